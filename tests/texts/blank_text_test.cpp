// SPDX-License-Identifier: MIT
// The one reading of blank on the bytes a cell holds: blanks of every kind go from the ends of a
// text, and bytes that are not well-formed UTF-8 are never taken for blanks, wherever they stand.
#include "blank_text.h"

#include <gtest/gtest.h>

#include <string_view>

namespace pelor {
namespace {

struct Case {
    const char* name;
    std::string_view text;
    std::string_view value;
};

class WithoutOuterBlanksTest : public ::testing::TestWithParam<Case> {};

TEST_P(WithoutOuterBlanksTest, KeepsThePartThatCanBeAValue) {
    EXPECT_EQ(WithoutOuterBlanks(GetParam().text), GetParam().value);
}

const Case kCases[] = {
    {"Empty", "", ""},
    {"PlainBlanksAndTabs", " \t5,5 \r", "5,5"},
    {"ByteOrderMarkBeforeAValue",
     "\xEF\xBB\xBF"
     "5",
     "5"},
    {"ByteOrderMarkAlone", "\xEF\xBB\xBF", ""},
    {"BlankThenMark", " \xEF\xBB\xBF", ""},
    {"NoBreakSpacesAround",
     "\xC2\xA0"
     "1\xE2\x80\xAF",
     "1"},
    {"ZeroWidthSpaceAndWordJoiner",
     "\xE2\x80\x8B"
     "7\xE2\x81\xA0",
     "7"},
    {"IdeographicSpace",
     "\xE3\x80\x80"
     "2\xE3\x80\x80",
     "2"},
    {"MarkInsideStays",
     "1\xEF\xBB\xBF"
     "5",
     "1\xEF\xBB\xBF"
     "5"},
    {"OverlongSpaceIsNoBlank",
     "\xC0\xA0"
     "5\xC0\xA0",
     "\xC0\xA0"
     "5\xC0\xA0"},
    {"TruncatedSpaceAtTheEndIsNoBlank", "5\xE2\x80", "5\xE2\x80"},
    {"LoneContinuationBytesAreNoBlank", "\x80\x80", "\x80\x80"},
    {"EncodedSurrogateIsNoBlank", "\xED\xA0\x80", "\xED\xA0\x80"},
    {"FourByteCharacterAfterABlankStays", " \xF0\x9F\x98\x80 ", "\xF0\x9F\x98\x80"},
    {"LetterWithAccentStays", "\xC3\xA9", "\xC3\xA9"},
};

INSTANTIATE_TEST_SUITE_P(Texts, WithoutOuterBlanksTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

TEST(ZeroWidthBlanksTest, ShowAsSpacesAndNothingElseChanges) {
    EXPECT_EQ(WithZeroWidthBlanksShown(QStringLiteral("1\uFEFF5\u200B\u2060\u00A0")),
              QStringLiteral("1 5  \u00A0"));
    EXPECT_EQ(WithZeroWidthBlanksShown(QStringLiteral("5,5")), QStringLiteral("5,5"));
}

} // namespace
} // namespace pelor
