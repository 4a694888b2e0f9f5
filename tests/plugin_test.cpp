#include "frame/plugin.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "frame/resource_access.h"
#include "frame/startup_service.h"
#include "host/host_objects.h"
#include "host/test_controls.h"
#include "service/class_list.h"
#include "service/rubydata.h"

namespace {

TEST(PlugIn, FixedAnswersAndAssignedID) {
    IPlugIn* plugIn = GetPlugIn();
    EXPECT_EQ(GetPlugIn(), plugIn);
    EXPECT_EQ(plugIn->GetAssignedID(), 0u);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(plugIn->FixedAnswerA(), 1);
        EXPECT_EQ(plugIn->FixedAnswerB(), 1);
        EXPECT_EQ(plugIn->FixedAnswerC(), 0);
        EXPECT_EQ(plugIn->FixedAnswerD(), 1);
        plugIn->EmptyOperation();
        plugIn->SetAssignedID(0xFFFFFFFF);
    }
    EXPECT_EQ(plugIn->GetAssignedID(), 0xFFFFFFFFu);
    plugIn->SetAssignedID(0);
}

class Registration : public ::testing::Test {
protected:
    void SetUp() override { host_test::SetExecutionContextSession(&session); }
    void TearDown() override { host_test::SetExecutionContextSession(nullptr); }

    host_test::RecordingRegistry registry;
    HostSession session{&registry};
};

TEST_F(Registration, RegistersBothClassesInListOrderAndReleasesOnce) {
    GetPlugIn()->RegisterClassesWithHost(42);
    ASSERT_EQ(registry.Registrations().size(), 2u);
    const auto& rubydata = registry.Registrations()[0];
    EXPECT_EQ(rubydata.identifier, 42u);
    EXPECT_EQ(rubydata.classID, 0x1E5D00u);
    EXPECT_EQ(rubydata.createProc, &CreateRubydata);
    EXPECT_EQ(rubydata.destroyProc, &DestroyRubydata);
    EXPECT_EQ(rubydata.sizeProc, &RubydataSize);
    EXPECT_EQ(rubydata.auxProc, &RubydataAuxProc);
    EXPECT_EQ(rubydata.value1, 0u);
    EXPECT_EQ(rubydata.value2, 0u);
    const auto& startShut = registry.Registrations()[1];
    EXPECT_EQ(startShut.identifier, 42u);
    EXPECT_EQ(startShut.classID, 0x1E5D01u);
    EXPECT_EQ(startShut.createProc, &CreateStartShut);
    EXPECT_EQ(startShut.destroyProc, &DestroyStartShut);
    EXPECT_EQ(startShut.sizeProc, &StartShutSize);
    EXPECT_EQ(startShut.auxProc, nullptr);
    EXPECT_EQ(startShut.value1, 0u);
    EXPECT_EQ(startShut.value2, 0u);
    EXPECT_EQ(registry.addRefs, 1);
    EXPECT_EQ(registry.releases, 1);

    GetPlugIn()->RegisterClassesWithHost(43);
    EXPECT_EQ(registry.Registrations().size(), 4u);
    EXPECT_EQ(registry.Registrations()[3].identifier, 43u);
}

TEST_F(Registration, WithoutSessionOrRegistryNothingHappens) {
    host_test::SetExecutionContextSession(nullptr);
    GetPlugIn()->RegisterClassesWithHost(1);
    HostSession withoutRegistry(nullptr);
    host_test::SetExecutionContextSession(&withoutRegistry);
    GetPlugIn()->RegisterClassesWithHost(1);
    EXPECT_TRUE(registry.Registrations().empty());
    EXPECT_EQ(registry.releases, 0);
}

TEST_F(Registration, RefusedSecondClassKeepsTheFirstReleasesAndRethrows) {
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

TEST_F(ResourceFile, NullReferenceRecordsOnlyTheFile) {
    GetPlugIn()->PrepareResourceFile(nullptr);
    EXPECT_NE(gResourceFileInfo.resourceFile, nullptr);
    EXPECT_EQ(gResourceFileInfo.fileState, 1);
    EXPECT_EQ(gResourceFileInfo.auxState, 0);
    EXPECT_EQ(gResourceFileInfo.auxIndex, -1);
    EXPECT_EQ(gResourceFileInfo.hasReference, 0);
    EXPECT_EQ(gResourceFileInfo.hostReference, nullptr);
}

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
    GetPlugIn()->PrepareResourceFile(nullptr);
    EXPECT_NE(gResourceFileInfo.resourceFile, nullptr);
    EXPECT_EQ(host_test::LiveFiles(), live) << "the replaced file must be deleted";
    EXPECT_EQ(gResourceFileInfo.fileState, 0);
    EXPECT_EQ(gResourceFileInfo.hasReference, 1);
    EXPECT_EQ(gResourceFileInfo.hostReference, &reference);
}

TEST_F(ResourceFile, FailingFileConstructionGivesTheBlockBackAndLeavesTheRecord) {
    GetPlugIn()->PrepareResourceFile(nullptr);
    ResourceFileInfo before = gResourceFileInfo;
    std::uint64_t taken = host_test::FileBlocksTaken(), givenBack = host_test::FileBlocksGivenBack();
    std::uint64_t hostBlocks = host_test::LiveBlocks();
    FzFile reference("other");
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
        FzFile first = GetPlugIn()->CopyResourceFile();
        FzFile second = GetPlugIn()->CopyResourceFile();
        EXPECT_NE(&first, &second);
        EXPECT_EQ(first.Path(), "Phonlet2023 resources");
        EXPECT_EQ(second.Path(), "Phonlet2023 resources");
        EXPECT_EQ(host_test::LiveFiles(), live + 2);
    }
    EXPECT_EQ(host_test::LiveFiles(), live);
    host_test::FailFileConstruction(1);
    EXPECT_THROW(GetPlugIn()->CopyResourceFile(), std::bad_alloc);
    EXPECT_EQ(host_test::LiveFiles(), live);
}

}  // namespace
