#include "service/rubydata.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <new>

#include "host/test_controls.h"
#include "service/class_list.h"

namespace {

// Generators of the test's own: rows for U+4E00, U+4E01 and U+4E02, one of
// them with a text long enough to need a heap block.
void AppendFirstRow(Rubydata& object) {
    AppendTableString(*object.tableRecord, WideString(U"yī", 0x7FFFFFFF));
    AppendTableString(*object.tableRecord, WideString(U"Yī", 0x7FFFFFFF));
    AppendTableString(*object.tableRecord, WideString(U"YĪ", 0x7FFFFFFF));
    AppendTableString(*object.tableRecord, WideString(U"ㄧ", 0x7FFFFFFF));
    AppendTableString(*object.tableRecord, WideString("1", -1));
    AppendTableString(*object.tableRecord, WideString("YI1,01;", -1));
}

void AppendNextTwoRows(Rubydata& object) {
    for (const char* key : {"DING1,02; and a long tail", "KAO3,02;"}) {
        AppendTableString(*object.tableRecord, WideString(U"dīng", 0x7FFFFFFF));
        AppendTableString(*object.tableRecord, WideString(U"Dīng", 0x7FFFFFFF));
        AppendTableString(*object.tableRecord, WideString(U"DĪNG", 0x7FFFFFFF));
        AppendTableString(*object.tableRecord, WideString(U"ㄉㄧㄥ", 0x7FFFFFFF));
        AppendTableString(*object.tableRecord, WideString("2", -1));
        AppendTableString(*object.tableRecord, WideString(key, -1));
    }
}

constexpr std::array<ReadingGenerator, 2> kTestGenerators{AppendFirstRow, AppendNextTwoRows};

using ServicePointer = std::unique_ptr<Rubydata, void (*)(IKxUnknown*)>;

ServicePointer Create(IKxUnknown* owner = nullptr) {
    return ServicePointer(CreateRubydataWith(owner, kTestGenerators), DestroyRubydata);
}

TEST(Rubydata, LookupsAnswerTheirEntryOfTheRow) {
    ServicePointer service = Create();
    std::uint32_t first = 0x4E00, second = 0x4E01;
    EXPECT_EQ(service->GetPinyin(first), std::u32string_view(U"yī"));
    EXPECT_EQ(service->GetPinyinCapitalized(first), std::u32string_view(U"Yī"));
    EXPECT_EQ(service->GetPinyinUpper(first), std::u32string_view(U"YĪ"));
    EXPECT_EQ(service->GetZhuyin(first), std::u32string_view(U"ㄧ"));
    EXPECT_EQ(service->GetStrokeCount(first), std::u32string_view(U"1"));
    EXPECT_EQ(service->GetSortKey(first), std::u32string_view(U"YI1,01;"));
    EXPECT_EQ(service->GetPinyin(second), std::u32string_view(U"dīng"));
    EXPECT_EQ(service->GetSortKey(second), std::u32string_view(U"DING1,02; and a long tail"));
    EXPECT_EQ(service->tableRecord->entryCount, 18u);
    EXPECT_EQ(service->tableRecord->entryCapacity, kReadingTableEntries);
}

TEST(Rubydata, CodePointsOutsideTheTableAnswerEmpty) {
    ServicePointer service = Create();
    for (std::uint32_t c : {0u, 0x4DFFu, 0x4E03u, 0x9FA5u, 0x9FA6u, 0xFFFFFFFFu}) {
        EXPECT_TRUE(service->GetPinyin(c).Empty()) << std::hex << c;
        EXPECT_TRUE(service->GetSortKey(c).Empty()) << std::hex << c;
    }
}

TEST(Rubydata, AnsweredStringsAreTheCallersAndOutliveTheObject) {
    ServicePointer service = Create();
    std::uint32_t c = 0x4E01;
    WideString key = service->GetSortKey(c);
    key.SetAt(0, U'X');
    EXPECT_EQ(service->GetSortKey(c), std::u32string_view(U"DING1,02; and a long tail"));
    WideString pinyin = service->GetPinyin(c);
    service.reset();
    EXPECT_EQ(pinyin, std::u32string_view(U"dīng"));
    EXPECT_EQ(key[1], U'I');
}

TEST(Rubydata, SizeAndBlocksComeFromTheHost) {
    std::uint64_t bytes = host_test::LiveBytes();
    ServicePointer service(CreateRubydataWith(nullptr, {}), DestroyRubydata);
    EXPECT_EQ(RubydataSize(), sizeof(Rubydata));
    EXPECT_EQ(host_test::LiveBytes() - bytes,
              RubydataSize() + sizeof(ReadingTable) + std::uint64_t{kReadingTableEntries} * sizeof(WideString));
    service.reset();
    EXPECT_EQ(host_test::LiveBytes(), bytes);
    DestroyRubydata(nullptr);
}

// Every allocation and every string construction of a construction in turn
// fails: the exception reaches the caller and nothing stays allocated.
TEST(Rubydata, ConstructionFailingAtAnyStepLeavesNothingAllocated) {
    host_test::FailureScope failures;
    std::uint64_t allocations = host_test::AllocationCount(), strings = host_test::StringCount();
    Create().reset();
    allocations = host_test::AllocationCount() - allocations;
    strings = host_test::StringCount() - strings;
    ASSERT_GE(allocations, 4u);
    ASSERT_EQ(strings, 36u);

    std::uint64_t blocks = host_test::LiveBlocks(), bytes = host_test::LiveBytes();
    for (auto arm : {host_test::FailAllocation, host_test::FailString}) {
        for (std::uint64_t nth = 1; nth <= (arm == host_test::FailString ? strings : allocations); ++nth) {
            arm(nth);
            EXPECT_THROW(Create(), std::bad_alloc) << "failure " << nth;
            host_test::DisarmFailures();
            EXPECT_EQ(host_test::LiveBlocks(), blocks) << "failure " << nth;
            EXPECT_EQ(host_test::LiveBytes(), bytes) << "failure " << nth;
        }
    }
}

TEST(Rubydata, ClassNodeHoldsTheClassFunctions) {
    ClassNode node{};
    ClassNode* head = gClassNodeList;
    gClassNodeList = nullptr;
    LinkRubydataClassNode();
    ASSERT_NE(gClassNodeList, nullptr);
    node = *gClassNodeList;
    gClassNodeList = head;
    EXPECT_EQ(node.classID, 0x1E5D00u);
    EXPECT_EQ(node.createProc, &CreateRubydata);
    EXPECT_EQ(node.destroyProc, &DestroyRubydata);
    EXPECT_EQ(node.sizeProc, &RubydataSize);
    EXPECT_EQ(node.auxProc, &RubydataAuxProc);
    EXPECT_EQ(node.value1, 0u);
    EXPECT_EQ(node.value2, 0u);
    EXPECT_EQ(node.nextNode, nullptr);
}

}  // namespace
