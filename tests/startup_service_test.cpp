// Both service classes forward query, add-ref and release to their owner.
#include <gtest/gtest.h>

#include <memory>

#include "frame/startup_service.h"
#include "host/test_controls.h"
#include "service/rubydata.h"

// Outside the anonymous namespace, which test names would spell out.
namespace service_class {

struct Rubydata {
    static IKxUnknown* Create(IKxUnknown* owner) { return CreateRubydataWith(owner, {}); }
    static void Destroy(IKxUnknown* object) { DestroyRubydata(object); }
};

struct StartShut {
    static IKxUnknown* Create(IKxUnknown* owner) { return CreateStartShut(owner); }
    static void Destroy(IKxUnknown* object) { DestroyStartShut(object); }
};

}  // namespace service_class

namespace {

template <class Class>
class OwnerForwarding : public ::testing::Test {
protected:
    using Object = std::unique_ptr<IKxUnknown, void (*)(IKxUnknown*)>;
    static Object Make(IKxUnknown* owner) { return Object(Class::Create(owner), Class::Destroy); }
};

using ServiceClasses = ::testing::Types<service_class::Rubydata, service_class::StartShut>;
TYPED_TEST_SUITE(OwnerForwarding, ServiceClasses);

TYPED_TEST(OwnerForwarding, QueryForOwnerAddsOneReferenceAndAnswersTheOwner) {
    host_test::RecordingOwner owner;
    auto object = this->Make(&owner);
    EXPECT_EQ(object->QueryInterface(kOwnerInterfaceID), &owner);
    EXPECT_EQ(owner.addRefs, 1);
    EXPECT_EQ(owner.releases, 0);
    EXPECT_TRUE(owner.queries.empty());
}

TYPED_TEST(OwnerForwarding, OtherQueriesAnswerWhatTheOwnerAnswers) {
    host_test::RecordingOwner owner, other;
    auto object = this->Make(&owner);
    EXPECT_EQ(object->QueryInterface(77), nullptr);
    owner.answer = &other;
    EXPECT_EQ(object->QueryInterface(78), &other);
    EXPECT_EQ(owner.queries, (std::vector<std::uint32_t>{77, 78}));
    EXPECT_EQ(owner.addRefs, 0);
}

TYPED_TEST(OwnerForwarding, AddRefAndReleaseAreTheOwners) {
    host_test::RecordingOwner owner;
    auto object = this->Make(&owner);
    object->AddRef();
    object->Release();
    object->Release();
    EXPECT_EQ(owner.addRefs, 1);
    EXPECT_EQ(owner.releases, 2);
}

TYPED_TEST(OwnerForwarding, WithoutOwnerEveryQueryAnswersNull) {
    auto object = this->Make(nullptr);
    EXPECT_EQ(object->QueryInterface(kOwnerInterfaceID), nullptr);
    EXPECT_EQ(object->QueryInterface(77), nullptr);
    object->AddRef();
    object->Release();
}

TYPED_TEST(OwnerForwarding, DestroyingNullDoesNothing) {
    std::uint64_t blocks = host_test::LiveBlocks();
    TypeParam::Destroy(nullptr);
    EXPECT_EQ(host_test::LiveBlocks(), blocks);
}

TEST(VrnstartShut, LivesInABlockOfItsSizeFromTheHost) {
    host_test::RecordingOwner owner;
    std::uint64_t bytes = host_test::LiveBytes(), blocks = host_test::LiveBlocks();
    IKxUnknown* object = CreateStartShut(&owner);
    EXPECT_EQ(host_test::LiveBytes() - bytes, StartShutSize());
    EXPECT_EQ(StartShutSize(), sizeof(VrnstartShut));
    auto* service = static_cast<IStartupShutdownService*>(object);
    service->Startup();
    service->Shutdown();
    service->Shutdown();
    DestroyStartShut(object);
    EXPECT_EQ(host_test::LiveBlocks(), blocks);
    EXPECT_EQ(owner.addRefs + owner.releases, 0) << "the owner gets no reference";
    EXPECT_TRUE(owner.queries.empty());
}

// Start-up and shut-down leave the object as it was: it still answers for its owner.
TEST(VrnstartShut, ForwardsToItsOwnerAfterStartupAndShutdown) {
    host_test::RecordingOwner owner, other;
    owner.answer = &other;
    IKxUnknown* object = CreateStartShut(&owner);
    auto* service = static_cast<IStartupShutdownService*>(object);
    const std::pair<const char*, void (*)(IStartupShutdownService*)> calls[] = {
        {"Startup", [](IStartupShutdownService* s) { s->Startup(); }},
        {"Shutdown", [](IStartupShutdownService* s) { s->Shutdown(); }},
    };
    int round = 0;
    for (auto [name, call] : calls) {
        SCOPED_TRACE(name);
        ++round;
        call(service);
        EXPECT_EQ(object->QueryInterface(kOwnerInterfaceID), &owner);
        EXPECT_EQ(object->QueryInterface(77), &other);
        object->AddRef();
        object->Release();
        EXPECT_EQ(owner.addRefs, 2 * round);
        EXPECT_EQ(owner.releases, round);
        EXPECT_EQ(owner.queries.size(), static_cast<std::size_t>(round));
    }
    DestroyStartShut(object);
}

TEST(VrnstartShut, FailedAllocationCreatesNothing) {
    host_test::FailureScope failures;
    std::uint64_t blocks = host_test::LiveBlocks();
    host_test::FailAllocation(1);
    EXPECT_THROW(CreateStartShut(nullptr), std::bad_alloc);
    EXPECT_EQ(host_test::LiveBlocks(), blocks);
}

}  // namespace
