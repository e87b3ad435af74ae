// SPDX-License-Identifier: MIT
// The rows of a paste into the grid of groups: a row per line, its fields between tabs and
// semicolons, the blanks around each field dropped and its first "." made ",", blank lines and
// the empty fields after a row's last text left out, and every other empty field kept in its place.
#include "pasted_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace pelor {
namespace {

using Rows = std::vector<std::vector<std::string>>;

struct Case {
    const char* name;
    std::string_view text;
    Rows rows;
    bool holdsANumber;
};

class SplitPastedRowsTest : public ::testing::TestWithParam<Case> {};

TEST_P(SplitPastedRowsTest, GivesTheRowsAndTheirFields) {
    const PastedRows pasted = SplitPastedRows(GetParam().text);
    EXPECT_EQ(pasted.rows, GetParam().rows);
    EXPECT_EQ(pasted.holdsANumber, GetParam().holdsANumber);
}

const Case kCases[] = {
    {"Empty", "", {}, false},
    {"OneField", "5", {{"5"}}, true},
    {"SpreadsheetRowsEndingInTabs", "1.5\t2\t\r\n2.5\t3\t\r\n", {{"1,5", "2"}, {"2,5", "3"}}, true},
    {"SemicolonsAndTabsMixed", "0;10\t4\n10\t20;6", {{"0", "10", "4"}, {"10", "20", "6"}}, true},
    {"LoneCarriageReturnsEndLines", "1;2\r3;4\r", {{"1", "2"}, {"3", "4"}}, true},
    {"BlankLinesAreNoRows", "\n  \n1;2\n\t;\n\r\n3;4", {{"1", "2"}, {"3", "4"}}, true},
    {"AnEmptyFieldKeepsItsPlace", ";7\n8;;9", {{"", "7"}, {"8", "", "9"}}, true},
    {"BlanksOfEveryKindAroundAField",
     " \xC2\xA0"
     "1.25\xE2\x80\x8B ;\xEF\xBB\xBF"
     "3",
     {{"1,25", "3"}},
     true},
    {"OnlyTheFirstPointOfAField", "1.2.3;4", {{"1,2.3", "4"}}, true},
    {"TextsThatAreNoNumbersStay", "xi;ni\nабв", {{"xi", "ni"}, {"абв"}}, false},
};

INSTANTIATE_TEST_SUITE_P(Pastes, SplitPastedRowsTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace pelor
