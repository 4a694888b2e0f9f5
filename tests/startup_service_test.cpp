// Both service classes forward query, add-ref and release to their owner.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/startup_service.h"
#include "host/test_controls.h"
#include "service/rubydata.h"

namespace {

// A service class as the host reaches it: its create and destroy functions.
struct ServiceClass {
    const char* name;
    IKxUnknown* (*create)(IKxUnknown* owner);
    void (*destroy)(IKxUnknown* object);
};

// The Rubydata entry goes through a lambda because its creator takes a second argument; the empty
// braces build it with nothing more.
const ServiceClass kServiceClasses[] = {
    {"Rubydata", [](IKxUnknown* owner) -> IKxUnknown* { return CreateRubydataWith(owner, {}); }, DestroyRubydata},
    {"VrnstartShut", CreateStartShut, DestroyStartShut},
};

class OwnerForwarding : public ::testing::TestWithParam<ServiceClass> {
protected:
    using Object = std::unique_ptr<IKxUnknown, void (*)(IKxUnknown*)>;
    // Pairs each created object with its own class's destroy function, so every test frees the
    // object when it leaves scope.
    static Object Make(IKxUnknown* owner) { return Object(GetParam().create(owner), GetParam().destroy); }
};

// The parameter's name becomes the test name, for example OwnerForwarding.Classes/Rubydata.
INSTANTIATE_TEST_SUITE_P(Classes, OwnerForwarding, ::testing::ValuesIn(kServiceClasses),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(OwnerForwarding, QueryForOwnerAddsOneReferenceAndAnswersTheOwner) {
    host_test::RecordingOwner owner;
    auto object = Make(&owner);
    // Querying for the owner interface answers the owner itself and adds one reference on it,
    // without passing the query on.
    EXPECT_EQ(object->QueryInterface(kOwnerInterfaceID), &owner);
    EXPECT_EQ(owner.addRefs, 1);
    EXPECT_EQ(owner.releases, 0);
    EXPECT_TRUE(owner.queries.empty());
}

TEST_P(OwnerForwarding, OtherQueriesAnswerWhatTheOwnerAnswers) {
    host_test::RecordingOwner owner, other;
    auto object = Make(&owner);
    // Every other query is passed to the owner, in call order, and answers whatever the owner
    // answers; passing it on adds no reference here.
    EXPECT_EQ(object->QueryInterface(77), nullptr);
    owner.answer = &other;
    EXPECT_EQ(object->QueryInterface(78), &other);
    EXPECT_EQ(owner.queries, (std::vector<std::uint32_t>{77, 78}));
    EXPECT_EQ(owner.addRefs, 0);
}

TEST_P(OwnerForwarding, AddRefAndReleaseAreTheOwners) {
    host_test::RecordingOwner owner;
    auto object = Make(&owner);
    object->AddRef();
    object->Release();
    object->Release();
    // One AddRef and two Release calls on the object land as exactly those counts on the owner.
    EXPECT_EQ(owner.addRefs, 1);
    EXPECT_EQ(owner.releases, 2);
}

TEST_P(OwnerForwarding, WithoutOwnerEveryQueryAnswersNull) {
    // With no owner, every query answers null and AddRef and Release must still return without
    // failing.
    auto object = Make(nullptr);
    EXPECT_EQ(object->QueryInterface(kOwnerInterfaceID), nullptr);
    EXPECT_EQ(object->QueryInterface(77), nullptr);
    object->AddRef();
    object->Release();
}

TEST_P(OwnerForwarding, DestroyingNullDoesNothing) {
    std::uint64_t blocks = host_test::LiveBlocks();
    // Destroying null must free no block.
    GetParam().destroy(nullptr);
    EXPECT_EQ(host_test::LiveBlocks(), blocks);
}

TEST(VrnstartShut, LivesInABlockOfItsSizeFromTheHost) {
    host_test::RecordingOwner owner;
    std::uint64_t bytes = host_test::LiveBytes(), blocks = host_test::LiveBlocks();
    IKxUnknown* object = CreateStartShut(&owner);
    // The live-byte growth equals StartShutSize, which shows the object is one host block of
    // exactly its own size.
    EXPECT_EQ(host_test::LiveBytes() - bytes, StartShutSize());
    EXPECT_EQ(StartShutSize(), sizeof(VrnstartShut));
    auto* service = static_cast<IStartupShutdownService*>(object);
    service->Startup();
    service->Shutdown();
    // A second Shutdown is tolerated.
    service->Shutdown();
    DestroyStartShut(object);
    EXPECT_EQ(host_test::LiveBlocks(), blocks);
    // Creating, starting, stopping and destroying the object never touch the owner's counts.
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
        // Each round adds two references (the owner query and AddRef), one release and one
        // forwarded query, so after round 2 the counts are 4, 2 and 2.
        EXPECT_EQ(owner.addRefs, 2 * round);
        EXPECT_EQ(owner.releases, round);
        EXPECT_EQ(owner.queries.size(), static_cast<std::size_t>(round));
    }
    DestroyStartShut(object);
}

TEST(VrnstartShut, FailedAllocationCreatesNothing) {
    host_test::FailureScope failures;
    std::uint64_t blocks = host_test::LiveBlocks();
    // The first host allocation fails: the create call must throw bad_alloc and leave no block
    // behind.
    host_test::FailAllocation(1);
    EXPECT_THROW(CreateStartShut(nullptr), std::bad_alloc);
    EXPECT_EQ(host_test::LiveBlocks(), blocks);
}

}  // namespace
