/*
 * Checks the Rubydata service, which answers six texts for a code point: pinyin in three cases,
 * zhuyin, stroke count and sort key. It reads them from a table with six entries per row, one row
 * per code point from kFirstCodePoint on. Tests build the service either from all the module's
 * generators or from their own, which append rows in order, so a partial table holds only its
 * first rows while the whole table is reserved up front. Lookups are checked across classes of
 * 32-bit code points, including those whose row index wraps, and against text planted in reserved
 * but unbuilt storage. Other tests count host allocations, string constructions and lengths to
 * check failure handling, ownership of answers and the class node the service registers.
 */
#include "service/rubydata.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <new>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "host/test_controls.h"
#include "host/wide_string_text.h"
#include "host_string_printers.h"
#include "service/class_list.h"

namespace {

// Generators of the test's own: rows for U+4E00, U+4E01 and U+4E02, one of
// them with a text long enough to need a heap block.
void AppendFirstRow(Rubydata& object) {
    // 0x7FFFFFFF with UTF-32 text, like -1 with 8-bit text below, asks for the text up to its
    // terminator.
    AppendTableString(*object.tableRecord, WideString(U"yī", 0x7FFFFFFF));
    AppendTableString(*object.tableRecord, WideString(U"Yī", 0x7FFFFFFF));
    AppendTableString(*object.tableRecord, WideString(U"YĪ", 0x7FFFFFFF));
    AppendTableString(*object.tableRecord, WideString(U"ㄧ", 0x7FFFFFFF));
    AppendTableString(*object.tableRecord, WideString("1", -1));
    AppendTableString(*object.tableRecord, WideString("YI1,01;", -1));
}

void AppendNextTwoRows(Rubydata& object) {
    // Both rows share every text but the key, and the first key's tail makes it long enough to
    // need a heap block.
    for (const char* key : {"DING1,02; and a long tail", "KAO3,02;"}) {
        AppendTableString(*object.tableRecord, WideString(U"dīng", 0x7FFFFFFF));
        AppendTableString(*object.tableRecord, WideString(U"Dīng", 0x7FFFFFFF));
        AppendTableString(*object.tableRecord, WideString(U"DĪNG", 0x7FFFFFFF));
        AppendTableString(*object.tableRecord, WideString(U"ㄉㄧㄥ", 0x7FFFFFFF));
        AppendTableString(*object.tableRecord, WideString("2", -1));
        AppendTableString(*object.tableRecord, WideString(key, -1));
    }
}

// Generators run in order, so AppendFirstRow fills row 0 and AppendNextTwoRows rows 1 and 2: 18
// entries in all.
constexpr std::array<ReadingGenerator, 2> kTestGenerators{AppendFirstRow, AppendNextTwoRows};

using ServicePointer = std::unique_ptr<Rubydata, void (*)(IKxUnknown*)>;

// The deleter is DestroyRubydata, so each test's service is released through the module's own
// destroy path.
ServicePointer Create(IKxUnknown* owner = nullptr) {
    return ServicePointer(CreateRubydataWith(owner, kTestGenerators), DestroyRubydata);
}

TEST(Rubydata, LookupsAnswerTheirEntryOfTheRow) {
    ServicePointer service = Create();
    std::uint32_t first = kFirstCodePoint, second = kFirstCodePoint + 1;
    EXPECT_EQ(service->GetPinyin(first), std::u32string_view(U"yī"));
    EXPECT_EQ(service->GetPinyinCapitalized(first), std::u32string_view(U"Yī"));
    EXPECT_EQ(service->GetPinyinUpper(first), std::u32string_view(U"YĪ"));
    EXPECT_EQ(service->GetZhuyin(first), std::u32string_view(U"ㄧ"));
    EXPECT_EQ(service->GetStrokeCount(first), std::u32string_view(U"1"));
    EXPECT_EQ(service->GetSortKey(first), std::u32string_view(U"YI1,01;"));
    EXPECT_EQ(service->GetPinyin(second), std::u32string_view(U"dīng"));
    EXPECT_EQ(service->GetSortKey(second), std::u32string_view(U"DING1,02; and a long tail"));
    // Only three rows are built, yet the whole table of kEntryCount entries has been reserved.
    EXPECT_EQ(service->tableRecord->entryCount, 18u);
    EXPECT_EQ(service->tableRecord->entryCapacity, kEntryCount);
}

struct Lookup {
    const char* name;
    // Each lookup takes the code point by reference and answers a new string by value.
    WideString (Rubydata::*get)(const std::uint32_t&);
};
constexpr Lookup kLookups[] = {
    {"GetPinyin", &Rubydata::GetPinyin},
    {"GetPinyinCapitalized", &Rubydata::GetPinyinCapitalized},
    {"GetPinyinUpper", &Rubydata::GetPinyinUpper},
    {"GetZhuyin", &Rubydata::GetZhuyin},
    {"GetStrokeCount", &Rubydata::GetStrokeCount},
    {"GetSortKey", &Rubydata::GetSortKey},
};

// Every lookup of the code points that answers a text, as "GetPinyin U+4E00 yī".
std::vector<std::string> Answers(Rubydata& service, const std::vector<std::uint32_t>& codePoints) {
    std::vector<std::string> answers;
    for (std::uint32_t c : codePoints) {
        for (const Lookup& lookup : kLookups) {
            WideString text = (service.*lookup.get)(c);
            // Empty answers are skipped, so a code point that answers nothing adds no line and a
            // passing check compares equal to an empty list.
            if (View(text).empty()) continue;
            char where[32];
            // With up to eight hex digits, 0xFFFFFFFF gives " U+FFFFFFFF ", 12 characters plus the
            // terminator, well within 32 bytes.
            std::snprintf(where, sizeof where, " U+%04X ", c);
            answers.push_back(lookup.name + std::string(where) + ToUtf8(text));
        }
    }
    return answers;
}

const std::vector<std::string> kNoAnswers;

// Code points outside U+4E00..U+9FA5 of each class of 32-bit value: the
// range's neighbours, the ends of the 32 bits, values about 2^31, those whose
// row index (6 entries a row) wraps around 2^32 onto the first rows, and a
// fixed-seed sample of the whole 32 bits and of the Unicode range.
std::vector<std::uint32_t> CodePointsOutsideTheRange() {
    std::vector<std::uint32_t> codePoints{0,          1,          kFirstCodePoint - 1, kLastCodePoint + 1,
                                          0xFFFF,     0x10FFFF,   0x7FFFFFFE,          0x7FFFFFFF,
                                          0x80000000, 0x80000001, 0xFFFFFFFE,          0xFFFFFFFF};
    for (std::uint64_t wraps = 1; wraps < kTextsPerRow; ++wraps)
        codePoints.push_back(static_cast<std::uint32_t>(kFirstCodePoint + ((wraps << 32) + kTextsPerRow - 1) / kTextsPerRow));
    std::mt19937 random(0x4DFF);
    for (std::uint32_t range : {0xFFFFFFFFu, 0x10FFFFu}) {
        for (int drawn = 0; drawn < 500;) {
            // The modulus is widened to 64 bits because 0xFFFFFFFF + 1 would wrap to zero in 32.
            std::uint32_t c = static_cast<std::uint32_t>(random() % (std::uint64_t{range} + 1));
            // Only code points that InTable rejects count toward the 500, so every sample lies
            // outside the table.
            if (!InTable(c)) {
                codePoints.push_back(c);
                ++drawn;
            }
        }
    }
    return codePoints;
}

TEST(Rubydata, CodePointsOutsideTheTableAnswerEmpty) {
    ServicePointer service = Create();
    EXPECT_EQ(Answers(*service, CodePointsOutsideTheRange()), kNoAnswers);
    // 0x4E03 is the first row after the three built and kLastCodePoint is the table's last row,
    // both unbuilt here.
    EXPECT_EQ(Answers(*service, {0x4E03, kLastCodePoint}), kNoAnswers) << "rows the table does not hold";
}

TEST(Rubydata, CompleteTableAnswersEmptyOutsideItsRange) {
    ServicePointer service(static_cast<Rubydata*>(CreateRubydata(nullptr)), DestroyRubydata);
    EXPECT_EQ(Answers(*service, CodePointsOutsideTheRange()), kNoAnswers);
    // With every generator the first and the last rows each answer all six lookups, twelve lines
    // in all.
    EXPECT_EQ(Answers(*service, {kFirstCodePoint, kLastCodePoint}).size(), 2 * kTextsPerRow) << "the first and last rows answer every lookup";
}

// The stand-in's string reads to the terminator for any negative length and
// for 0x7FFFFFFF alike; the host's own string need not. The module passes
// 0x7FFFFFFF with UTF-32 text and -1 with 8-bit text, nothing else.
TEST(Rubydata, BuildsHostStringsWithTheLengthsThatMeanToTheTerminator) {
    // Each string constructed while recording reports the length it was given, with UTF-32 and
    // 8-bit texts kept apart.
    host_test::RecordStringLengths();
    ServicePointer service(static_cast<Rubydata*>(CreateRubydata(nullptr)), DestroyRubydata);
    host_test::StringLengths creation = host_test::TakeStringLengths();
    EXPECT_EQ(creation.utf32, std::set<std::int32_t>{0x7FFFFFFF});
    EXPECT_EQ(creation.narrow, std::set<std::int32_t>{-1});

    host_test::RecordStringLengths();
    EXPECT_EQ(Answers(*service, {kFirstCodePoint - 1, kLastCodePoint + 1}), kNoAnswers);
    host_test::StringLengths outOfRange = host_test::TakeStringLengths();
    // Out-of-range lookups still construct their empty answers, all as UTF-32 with 0x7FFFFFFF and
    // none as 8-bit text.
    EXPECT_EQ(outOfRange.utf32, std::set<std::int32_t>{0x7FFFFFFF});
    EXPECT_EQ(outOfRange.narrow, std::set<std::int32_t>{});
}

// Text constructed in the reserved storage of rows the table does not hold,
// where a lookup bounded by the capacity instead of the count would find it
// (fresh storage reads as empty text and would hide that).
class TextBehindRows {
public:
    // Constructs text in place in storage that is reserved but lies past entryCount. Each text
    // sits at the index the lookups compute, six per absent row.
    TextBehindRows(ReadingTable& table, const std::vector<std::uint32_t>& codePoints) {
        for (std::uint32_t c : codePoints) {
            for (std::uint32_t k = 0; k < kTextsPerRow; ++k) {
                WideString* entry = &table.entryStorage[kTextsPerRow * (c - kFirstCodePoint) + k];
                entries_.push_back(new (entry) WideString("not built", -1));
            }
        }
    }
    TextBehindRows(const TextBehindRows&) = delete;
    TextBehindRows& operator=(const TextBehindRows&) = delete;
    // Ends only the texts constructed here. The object has to go before the service that frees
    // that storage, which the declaration order in the test gives.
    ~TextBehindRows() {
        for (WideString* entry : entries_) entry->~WideString();
    }

private:
    std::vector<WideString*> entries_;
};

TEST(Rubydata, RowsAPartialTableDoesNotHoldAnswerEmpty) {
    // The first two generators build a prefix of the rows and leave reserved room behind them.
    ServicePointer service(CreateRubydataWith(nullptr, AllReadingGenerators().first(2)), DestroyRubydata);
    ReadingTable& table = *service->tableRecord;
    ASSERT_LT(table.entryCount, table.entryCapacity);
    // Rows are built whole only, so entryCount divided by six is the number of rows built.
    ASSERT_EQ(table.entryCount % kTextsPerRow, 0u);
    std::uint32_t firstAbsent = kFirstCodePoint + table.entryCount / kTextsPerRow;
    std::set<std::uint32_t> drawn{firstAbsent, firstAbsent + 1, kLastCodePoint};
    std::mt19937 random(0x4EC8);
    while (drawn.size() < 200) drawn.insert(firstAbsent + random() % (kLastCodePoint - firstAbsent));
    std::vector<std::uint32_t> absent(drawn.begin(), drawn.end());
    TextBehindRows behind(table, absent);

    EXPECT_EQ(Answers(*service, absent), kNoAnswers);
    EXPECT_EQ(Answers(*service, CodePointsOutsideTheRange()), kNoAnswers);
    // The row just before firstAbsent is the last one built and answers all six lookups.
    EXPECT_EQ(Answers(*service, {firstAbsent - 1}).size(), 6u) << "the last row built answers every lookup";
}

TEST(Rubydata, AnsweredStringsAreTheCallersAndOutliveTheObject) {
    ServicePointer service = Create();
    std::uint32_t c = 0x4E01;
    WideString key = service->GetSortKey(c);
    // Changing the caller's copy must leave the table's text as it was.
    SetAt(key, 0, U'X');
    EXPECT_EQ(service->GetSortKey(c), std::u32string_view(U"DING1,02; and a long tail"));
    WideString pinyin = service->GetPinyin(c);
    // The pinyin answer stays readable after the service is destroyed, since it was copied out.
    service.reset();
    EXPECT_EQ(pinyin, std::u32string_view(U"dīng"));
    EXPECT_EQ(View(key)[1], U'I');
}

TEST(Rubydata, SizeAndBlocksComeFromTheHost) {
    std::uint64_t bytes = host_test::LiveBytes();
    // With no generators no text is built, so the only blocks are the object, the table record and
    // the reserved storage.
    ServicePointer service(CreateRubydataWith(nullptr, {}), DestroyRubydata);
    EXPECT_EQ(RubydataSize(), sizeof(Rubydata));
    EXPECT_EQ(host_test::LiveBytes() - bytes,
              RubydataSize() + sizeof(ReadingTable) + std::uint64_t{kEntryCount} * sizeof(WideString));
    service.reset();
    EXPECT_EQ(host_test::LiveBytes(), bytes);
    // A null pointer is passed to check that destroy accepts it.
    DestroyRubydata(nullptr);
}

// Every allocation and every string construction of a construction in turn
// fails: the exception reaches the caller and nothing stays allocated.
TEST(Rubydata, ConstructionFailingAtAnyStepLeavesNothingAllocated) {
    host_test::FailureScope failures;
    // A first run without failures counts the allocations and string constructions that the later
    // runs fail one at a time.
    std::uint64_t allocations = host_test::AllocationCount(), strings = host_test::StringCount();
    Create().reset();
    allocations = host_test::AllocationCount() - allocations;
    strings = host_test::StringCount() - strings;
    ASSERT_GE(allocations, 4u);
    // 36 is the 18 texts, each constructed once and copied once into the table.
    ASSERT_EQ(strings, 36u);

    std::uint64_t blocks = host_test::LiveBlocks(), bytes = host_test::LiveBytes();
    for (auto arm : {host_test::FailAllocation, host_test::FailString}) {
        // Each armed run fails one numbered step. arm is compared by function address to pick
        // which count bounds nth.
        for (std::uint64_t nth = 1; nth <= (arm == host_test::FailString ? strings : allocations); ++nth) {
            arm(nth);
            EXPECT_THROW(Create(), std::bad_alloc) << "failure " << nth;
            host_test::DisarmFailures();
            // After every failed step, blocks and bytes must return to the counts taken before the
            // loop.
            EXPECT_EQ(host_test::LiveBlocks(), blocks) << "failure " << nth;
            EXPECT_EQ(host_test::LiveBytes(), bytes) << "failure " << nth;
        }
    }
}

std::vector<std::u32string> Texts(const ReadingTable& table) {
    std::vector<std::u32string> texts;
    for (std::uint32_t i = 0; i < table.entryCount; ++i) texts.emplace_back(View(table.entryStorage[i]));
    return texts;
}

// The failed copy of an answer reaches the caller, never as an answer.
TEST(Rubydata, LookupWhoseCopyFailsPassesTheFailureOn) {
    host_test::FailureScope failures;
    ServicePointer service = Create();
    // A snapshot of every built entry, so the check after the failures can show that no lookup
    // changed the table.
    std::vector<std::u32string> texts = Texts(*service->tableRecord);
    std::uint32_t c = 0x4E01;
    for (const Lookup& lookup : kLookups) {
        // The first string construction of each lookup is the copy of its answer, and that copy
        // fails.
        host_test::FailString(1);
        EXPECT_THROW((service.get()->*lookup.get)(c), std::bad_alloc) << lookup.name;
    }
    host_test::FailAllocation(1);
    // The sort key of 0x4E01 is long, so its copy needs a heap block, and that allocation fails
    // here.
    EXPECT_THROW(service->GetSortKey(c), std::bad_alloc) << "the block of a long answer";
    host_test::DisarmFailures();
    EXPECT_EQ(Texts(*service->tableRecord), texts);
}

const char32_t* const kLongTexts[] = {U"a first text too long to be kept inline", U"a second text too long to be kept inline",
                                      U"a third text too long to be kept inline"};

void AppendLongTexts(Rubydata& object) {
    for (const char32_t* text : kLongTexts) AppendTableString(*object.tableRecord, WideString(text, 0x7FFFFFFF));
}

TEST(Rubydata, DestroyReleasesTheEntriesInAscendingOrder) {
    // Each text is long enough to own a heap block, so its destruction shows as an event.
    static constexpr ReadingGenerator kGenerators[] = {AppendLongTexts};
    Rubydata* service = CreateRubydataWith(nullptr, kGenerators);
    host_test::RecordStringEvents();
    // Destroying the service must release the entries from first to last.
    DestroyRubydata(service);
    std::vector<host_test::StringEvent> expected;
    for (const char32_t* text : kLongTexts) expected.push_back({host_test::StringEvent::kDestruction, text});
    EXPECT_EQ(host_test::TakeStringEvents(), expected);
}

TEST(Rubydata, AuxProcDoesNothing) {
    std::uint64_t allocations = host_test::AllocationCount(), strings = host_test::StringCount();
    std::uint64_t blocks = host_test::LiveBlocks();
    // RubydataAuxProc must change no count of allocations, strings or live blocks.
    RubydataAuxProc();
    EXPECT_EQ(host_test::AllocationCount(), allocations);
    EXPECT_EQ(host_test::StringCount(), strings);
    EXPECT_EQ(host_test::LiveBlocks(), blocks);
}

TEST(Rubydata, ClassNodeHoldsTheClassFunctions) {
    ClassNode node{};
    ClassNode* head = ClassNodeList;
    // The list is emptied so that the linked node is the only one and its next pointer can be
    // checked as null. The node is copied out and the old head restored before any field is
    // checked.
    ClassNodeList = nullptr;
    LinkRubydataClassNode();
    ASSERT_NE(ClassNodeList, nullptr);
    node = *ClassNodeList;
    ClassNodeList = head;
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
