#include "frame/plugin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <tuple>

#include "frame/resource_access.h"
#include "frame/startup_service.h"
#include "host/host_objects.h"
#include "host/test_controls.h"
#include "resource_record.h"
#include "service/class_list.h"
#include "service/rubydata.h"

namespace {

// The identifier must read 0 on entry, so this test depends on no earlier test leaving it changed.
TEST(PlugIn, FixedAnswersAndAssignedID) {
    IPlugIn* plugIn = GetPlugIn();
    EXPECT_EQ(GetPlugIn(), plugIn);
    EXPECT_EQ(plugIn->GetAssignedID(), 0u);
    // Both identifiers have the top bit set, and each must read back exactly as it was set.
    for (std::uint32_t identifier : {0xFFFFFFFFu, 0x80000001u}) {
        plugIn->SetAssignedID(identifier);
        // A byte copy taken before the five operations lets memcmp show that none of them wrote
        // any part of the record.
        ResourceFileInfo record = gResourceFileInfo;
        EXPECT_EQ(plugIn->FixedAnswerA(), 1);
        EXPECT_EQ(plugIn->FixedAnswerB(), 1);
        EXPECT_EQ(plugIn->FixedAnswerC(), 0);
        EXPECT_EQ(plugIn->FixedAnswerD(), 1);
        plugIn->EmptyOperation();
        EXPECT_EQ(plugIn->GetAssignedID(), identifier) << "the first five operations touch nothing";
        EXPECT_EQ(std::memcmp(&record, &gResourceFileInfo, sizeof record), 0);
    }
    plugIn->SetAssignedID(0);
}

// The session's references are the host's: registration leaves their count as it found it.
class Registration : public ::testing::Test {
protected:
    // The session stays installed for the whole test. TearDown clears it before checking the
    // count, and a count of 1 means every AddRef made by registration was matched by a Release.
    void SetUp() override { host_test::SetExecutionContextSession(&session); }
    void TearDown() override {
        host_test::SetExecutionContextSession(nullptr);
        EXPECT_EQ(session.References(), 1);
    }

    host_test::RecordingRegistry registry;
    HostSession session{&registry};
};

// What a registration passes besides the identifier.
auto ClassFields(const ClassRegistry::Registration& r) {
    // The identifier is left out, so one expected tuple fits both calls whatever identifier each
    // passes.
    return std::tuple(r.classID, r.createProc, r.destroyProc, r.sizeProc, r.auxProc, r.value1, r.value2);
}

TEST_F(Registration, RegistersBothClassesInListOrderAndReleasesOnce) {
    const auto rubydata = std::tuple(0x1E5D00u, &CreateRubydata, &DestroyRubydata, &RubydataSize,
                                     &RubydataAuxProc, std::uint64_t{0}, std::uint64_t{0});
    const auto startShut = std::tuple(0x1E5D01u, &CreateStartShut, &DestroyStartShut, &StartShutSize,
                                      ClassAuxProc{nullptr}, std::uint64_t{0}, std::uint64_t{0});
    // Identifiers with their high bits set, which pass unchanged; the second
    // call registers the same fields again.
    const std::uint32_t identifiers[] = {0xFEDCBA98, 0x80000001};
    // Registrations accumulate: the first call leaves entries 0 and 1, the second adds entries 2
    // and 3. addRefs and releases grow by one per call, reaching 2 after the second.
    for (std::size_t call = 0; call < 2; ++call) {
        GetPlugIn()->RegisterClassesWithHost(identifiers[call]);
        ASSERT_EQ(registry.Registrations().size(), 2 * (call + 1));
        const auto& first = registry.Registrations()[2 * call];
        const auto& second = registry.Registrations()[2 * call + 1];
        EXPECT_EQ(first.identifier, identifiers[call]);
        EXPECT_EQ(ClassFields(first), rubydata) << "call " << call + 1;
        EXPECT_EQ(second.identifier, identifiers[call]);
        EXPECT_EQ(ClassFields(second), startShut) << "call " << call + 1;
        EXPECT_EQ(registry.addRefs, call + 1);
        EXPECT_EQ(registry.releases, call + 1);
    }
}

// The first call finds no session and the second finds one without a registry. Neither reaches the
// fixture's registry, and the bare session's count stays at 1.
TEST_F(Registration, WithoutSessionOrRegistryNothingHappens) {
    host_test::SetExecutionContextSession(nullptr);
    GetPlugIn()->RegisterClassesWithHost(1);
    HostSession withoutRegistry(nullptr);
    host_test::SetExecutionContextSession(&withoutRegistry);
    GetPlugIn()->RegisterClassesWithHost(1);
    EXPECT_TRUE(registry.Registrations().empty());
    EXPECT_EQ(registry.releases, 0);
    EXPECT_EQ(withoutRegistry.References(), 1);
}

TEST_F(Registration, QueryThatThrowsReachesTheCaller) {
    // The session's query throws, and the exception must leave RegisterClassesWithHost unchanged
    // with nothing registered and the count back at 1.
    host_test::ThrowingSession throwing;
    host_test::SetExecutionContextSession(&throwing);
    EXPECT_THROW(GetPlugIn()->RegisterClassesWithHost(1), std::runtime_error);
    EXPECT_TRUE(registry.Registrations().empty());
    EXPECT_EQ(throwing.References(), 1);
}

TEST_F(Registration, RefusedSecondClassKeepsTheFirstReleasesAndRethrows) {
    // The registry throws on its second registration. The rubydata entry stays, the single release
    // still happens, and the exception reaches the caller.
    registry.throwOnCall = 2;
    EXPECT_THROW(GetPlugIn()->RegisterClassesWithHost(5), std::runtime_error);
    ASSERT_EQ(registry.Registrations().size(), 1u);
    EXPECT_EQ(registry.Registrations()[0].classID, kRubydataClassID);
    EXPECT_EQ(registry.releases, 1);
}

// Each test starts from the record as the library loads it and puts back what it found.
class ResourceFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The record is saved whole and reset to its load-time values. The live-file count is
        // taken now, so TearDown, after deleting whatever file the test left, can show that files
        // balance.
        saved = gResourceFileInfo;
        gResourceFileInfo = ResourceFileInfo{1, 0, -1, 0, {}, nullptr, nullptr};
        files = host_test::LiveFiles();
    }
    void TearDown() override {
        delete gResourceFileInfo.resourceFile;
        gResourceFileInfo = saved;
        EXPECT_EQ(host_test::LiveFiles(), files);
    }

    ResourceFileInfo saved{};
    std::int64_t files = 0;
    host_test::FailureScope failures;
};

// With no reference only resourceFile changes: fileState keeps 1 and hasReference keeps 0.
TEST_F(ResourceFile, NullReferenceRecordsOnlyTheFile) {
    GetPlugIn()->PrepareResourceFile(nullptr);
    EXPECT_NE(gResourceFileInfo.resourceFile, nullptr);
    EXPECT_EQ(gResourceFileInfo.fileState, 1);
    EXPECT_EQ(gResourceFileInfo.auxState, 0);
    EXPECT_EQ(gResourceFileInfo.auxIndex, -1);
    EXPECT_EQ(gResourceFileInfo.hasReference, 0);
    EXPECT_EQ(gResourceFileInfo.hostReference, nullptr);
}

// A reference sets fileState to 0 and hasReference to 1. The later null call makes a new file and
// deletes the old one, so the live count is unchanged and one block goes back. Every reference
// field keeps its value from the first call.
TEST_F(ResourceFile, ReferenceIsRecordedAndALaterCallReplacesOnlyTheFile) {
    FzFile reference("Phonlet2023 resources");
    GetPlugIn()->PrepareResourceFile(&reference);
    FzFile* first = gResourceFileInfo.resourceFile;
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(gResourceFileInfo.fileState, 0);
    EXPECT_EQ(gResourceFileInfo.auxState, 0);
    EXPECT_EQ(gResourceFileInfo.auxIndex, -1);
    EXPECT_EQ(gResourceFileInfo.hasReference, 1);
    EXPECT_EQ(gResourceFileInfo.hostReference, &reference);

    std::int64_t live = host_test::LiveFiles();
    std::uint64_t givenBack = host_test::FileBlocksGivenBack();
    GetPlugIn()->PrepareResourceFile(nullptr);
    EXPECT_NE(gResourceFileInfo.resourceFile, nullptr);
    EXPECT_EQ(host_test::LiveFiles(), live) << "the replaced file must be deleted";
    EXPECT_EQ(host_test::FileBlocksGivenBack(), givenBack + 1) << "through its deleting destructor";
    EXPECT_EQ(gResourceFileInfo.fileState, 0);
    EXPECT_EQ(gResourceFileInfo.hasReference, 1);
    EXPECT_EQ(gResourceFileInfo.hostReference, &reference);
}

TEST_F(ResourceFile, ReferenceSetsEveryFieldItStates) {
    // Nonzero starting values make each write visible: fileState 7→0, auxState 5→0, auxIndex 3→-1,
    // hasReference 2→1.
    gResourceFileInfo = ResourceFileInfo{7, 5, 3, 2, {}, nullptr, nullptr};
    FzFile reference("Phonlet2023 resources");
    GetPlugIn()->PrepareResourceFile(&reference);
    EXPECT_EQ(RecordFields(gResourceFileInfo),
              RecordFields({0, 0, -1, 1, {}, gResourceFileInfo.resourceFile, &reference}));
}

// The host may change the record at any time; every access reads it as it is then.
TEST_F(ResourceFile, CopiesFollowTheRecordAsTheHostChangesIt) {
    // Each copy reads hostReference when it is made, so writing the field directly changes the
    // path of the next copy.
    FzFile first("first"), second("second");
    GetPlugIn()->PrepareResourceFile(&first);
    EXPECT_EQ(GetPlugIn()->CopyResourceFile().Path(), "first");
    gResourceFileInfo.hostReference = &second;
    EXPECT_EQ(GetPlugIn()->CopyResourceFile().Path(), "second");
}

TEST_F(ResourceFile, FailingFileConstructionGivesTheBlockBackAndLeavesTheRecord) {
    GetPlugIn()->PrepareResourceFile(nullptr);
    ResourceFileInfo before = gResourceFileInfo;
    std::uint64_t taken = host_test::FileBlocksTaken(), givenBack = host_test::FileBlocksGivenBack();
    std::uint64_t hostBlocks = host_test::LiveBlocks();
    FzFile reference("other");
    // The next file construction throws bad_alloc. Its block is still taken and given back (both
    // counts +1), the general allocator's count is untouched, and the record stays byte-equal to
    // before.
    host_test::FailFileConstruction(1);
    EXPECT_THROW(GetPlugIn()->PrepareResourceFile(&reference), std::bad_alloc);
    EXPECT_EQ(host_test::FileBlocksTaken(), taken + 1);
    EXPECT_EQ(host_test::FileBlocksGivenBack(), givenBack + 1);
    EXPECT_EQ(host_test::LiveBlocks(), hostBlocks) << "ZFile's blocks never go through the general allocator";
    EXPECT_EQ(std::memcmp(&before, &gResourceFileInfo, sizeof before), 0);
}

TEST_F(ResourceFile, CopiesAreIndependentAndTheCallers) {
    FzFile reference("Phonlet2023 resources");
    GetPlugIn()->PrepareResourceFile(&reference);
    std::int64_t live = host_test::LiveFiles();
    {
        // Each copy is a separate FzFile owned by the caller. Two copies add two live files, and
        // leaving the scope removes both.
        FzFile first = GetPlugIn()->CopyResourceFile();
        FzFile second = GetPlugIn()->CopyResourceFile();
        EXPECT_NE(&first, &second);
        EXPECT_EQ(first.Path(), "Phonlet2023 resources");
        EXPECT_EQ(second.Path(), "Phonlet2023 resources");
        EXPECT_EQ(host_test::LiveFiles(), live + 2);
    }
    EXPECT_EQ(host_test::LiveFiles(), live);
    // The host's access object makes no file: the one that fails is the copy.
    host_test::FailFileConstruction(1);
    EXPECT_THROW(GetPlugIn()->CopyResourceFile(), std::bad_alloc);
    EXPECT_EQ(host_test::LiveFiles(), live);
}

}  // namespace
