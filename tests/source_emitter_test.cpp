/*
 * Checks the text that the emitter writes for reading rows and for the list of append functions.
 * Rows go into EmitGeneratorSource, and the result is counted for calls, function headers and
 * block comments. EmitGeneratorList is checked for the order of its entries, for an empty list,
 * and for ranges that do not start the table or do not join.
 */
#include "source_emitter.h"

#include <gtest/gtest.h>

namespace {

using readings::CodeRange;

// The search restarts one byte past each match, so overlapping matches count too.
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

TEST(SourceEmitter, OneStraightFunctionPerBlockOfAHundredRows) {
    std::vector<readings::DataRow> rows;
    // U+9DB0..U+9FA5 is 0x9FA5 - 0x9DB0 + 1 = 502 rows, all with the same reading, so every row
    // yields identical appended text.
    for (char32_t c = 0x9DB0; c <= 0x9FA5; ++c) rows.push_back({c, readings::ReadingRow(U"yī", 1, std::nullopt)});
    std::string source = readings::EmitGeneratorSource(rows, "readings_9DB0_9FA5.txt");
    // Six appends per row, one for each text of the row.
    EXPECT_EQ(Count(source, "AppendTableString("), 502 * 6);
    EXPECT_EQ(Count(source, "WideString(U\"yī\", 0x7FFFFFFF)"), 502);
    EXPECT_EQ(Count(source, "WideString(\"YI1,01;\", -1)"), 502);
    // Only function headers end in ") {" and a newline: the 502 rows make five blocks of a hundred
    // (the fifth starts at U+9F40) plus one block of two rows, U+9FA4..U+9FA5.
    EXPECT_EQ(Count(source, ") {\n"), 6);
    EXPECT_NE(source.find("void AppendReadings9F40(Rubydata& object) {"), std::string::npos);
    EXPECT_NE(source.find("// U+9FA4..U+9FA5: 2 rows, 12 appends."), std::string::npos);
    // The generated functions must be straight-line code, with no loops or branches.
    EXPECT_EQ(Count(source, "for ("), 0);
    EXPECT_EQ(Count(source, "if ("), 0);
}

TEST(SourceEmitter, ListRunsInRowOrderWithoutGaps) {
    std::string list = readings::EmitGeneratorList({{0x4E00, 0x52AF}, {0x52B0, 0x575F}});
    EXPECT_EQ(Count(list, "    AppendReadings"), 24);
    EXPECT_LT(list.find("    AppendReadings524C,"), list.find("    AppendReadings52B0,"));
    EXPECT_NE(readings::EmitGeneratorList({}).find("std::array<ReadingGenerator, 0>"), std::string::npos);
    EXPECT_THROW(readings::EmitGeneratorList({{0x52B0, 0x575F}}), std::invalid_argument);
    EXPECT_THROW(readings::EmitGeneratorList({{0x4E00, 0x52AF}, {0x5760, 0x5C0F}}), std::invalid_argument);
}

}  // namespace
