// SPDX-License-Identifier: MIT
// The line structure of sample files, on its own: what counts as a line end, what is dropped
// and where the file ends.
#include "sample_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace pelor {
namespace {

using namespace std::string_literals;

// The text is taken by value because ForEachSampleLine gets a mutable pointer and shifts bytes
// within the buffer, so each case's own bytes stay as written. Every line is copied into a string
// inside the callback.
std::vector<std::string> Lines(std::string bytes) {
    std::vector<std::string> lines;
    ForEachSampleLine(bytes.data(), bytes.size(),
                      [&](char* first, std::size_t length) { lines.emplace_back(first, length); });
    return lines;
}

struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case prints its name
// instead of raw control bytes.
void PrintTo(const LinesCase& c, std::ostream* os) {
    *os << c.name;
}

class SampleLines : public testing::TestWithParam<LinesCase> {};

TEST_P(SampleLines, SplitsAsTheReaderDoes) {
    EXPECT_EQ(Lines(GetParam().bytes), GetParam().lines);
}

// A hex escape swallows every hex digit after it, so "\x1A" is closed and the following "2" starts
// a new literal; joined, it would be read as \x1A2. The NUL row needs the s suffix, since a string
// built from a plain literal stops at the first NUL; its octal escape takes at most three digits,
// so \0002 is a NUL and then "2".
const LinesCase kLinesCases[] = {
    {"an_empty_file_has_no_lines", "", {}},
    {"line_feeds_end_lines", "1\n2\n", {"1", "2"}},
    {"cr_lf_ends_lines_like_a_line_feed", "1\r\n2\r\n", {"1", "2"}},
    {"a_last_line_without_an_end_is_read", "1\n2", {"1", "2"}},
    {"a_lone_cr_inside_a_line_is_dropped", "1\r5\n2", {"15", "2"}},
    {"a_cr_at_the_very_end_is_dropped", "1\n2\r", {"1", "2"}},
    {"several_crs_before_the_line_feed_are_all_dropped", "1\r\r\r\n2", {"1", "2"}},
    {"a_file_of_one_cr_has_one_empty_line", "\r", {""}},
    {"empty_lines_are_lines", "\n\r\n\n", {"", "", ""}},
    {"a_ctrl_z_at_the_start_of_a_line_ends_the_file",
     "1\n\x1A"
     "2\n3\n",
     {"1"}},
    {"a_ctrl_z_at_the_start_of_the_file_leaves_no_lines", "\x1A\n1\n", {}},
    {"a_ctrl_z_alone_on_the_last_line_ends_the_file", "1\r\n\x1A", {"1"}},
    {"a_ctrl_z_inside_a_line_is_an_ordinary_byte", "1\x1A\n2\n", {"1\x1A", "2"}},
    {"a_ctrl_z_after_a_dropped_cr_is_not_at_the_line_start",
     "1\n\r\x1A"
     "2\n3",
     {"1",
      "\x1A"
      "2",
      "3"}},
    {"a_nul_byte_belongs_to_its_line", "1\0002\n3"s, {"1\0002"s, "3"}},
    {"bytes_of_the_upper_half_pass_unchanged", "\xC7\xFF\n\x80", {"\xC7\xFF", "\x80"}},
};

// The name becomes part of the test's name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, SampleLines, testing::ValuesIn(kLinesCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SampleLinesInPlace, MovesLineBytesLeftAndNeverTouchesTheLineFeeds) {
    // The bytes are a 0, CR 1, b 2, CR 3, LF 4, c 5. Dropping the CRs moves b to offset 1, which
    // gives the spans (0, 2) and (5, 1).
    std::string bytes = "a\rb\r\nc";
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    ForEachSampleLine(bytes.data(), bytes.size(), [&](char* first, std::size_t length) {
        spans.emplace_back(static_cast<std::size_t>(first - bytes.data()), length);
    });
    // An assertion that ends the test, because the lines below index both spans.
    ASSERT_EQ(spans.size(), 2u);
    EXPECT_EQ(spans[0], std::make_pair(std::size_t{0}, std::size_t{2}));
    EXPECT_EQ(spans[1], std::make_pair(std::size_t{5}, std::size_t{1}));
    EXPECT_EQ(bytes.substr(0, 2), "ab");
    // Offsets 2 and 3 are left over once the line shrinks, and their content is deliberately not
    // checked.
    EXPECT_EQ(bytes[4], '\n');
}

struct DotCase {
    const char* name;
    std::string text;
    std::string read;
};

void PrintTo(const DotCase& c, std::ostream* os) {
    *os << c.name;
}

class FirstDot : public testing::TestWithParam<DotCase> {};

// The bytes of a file line and the UTF-16 characters of pasted text follow the same rule.
TEST_P(FirstDot, BecomesTheDecimalCommaInBytesAndInWideText) {
    std::string bytes = GetParam().text;
    FirstDotToComma(bytes.data(), bytes.size());
    EXPECT_EQ(bytes, GetParam().read);

    // Widening char by char is right only for ASCII, so the texts in kDotCases must stay ASCII.
    std::u16string wide(GetParam().text.begin(), GetParam().text.end());
    FirstDotToComma(wide.data(), wide.size());
    EXPECT_EQ(wide, std::u16string(GetParam().read.begin(), GetParam().read.end()));
}

const DotCase kDotCases[] = {
    {"a_text_without_a_dot_stays", "12,5", "12,5"},
    {"the_only_dot_becomes_a_comma", "12.5", "12,5"},
    {"only_the_first_of_two_dots_changes", "1.2.3", "1,2.3"},
    {"a_leading_dot_changes_too", ".5", ",5"},
    {"a_dot_after_a_comma_changes", "1,2.3", "1,2,3"},
    {"an_empty_text_stays_empty", "", ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, FirstDot, testing::ValuesIn(kDotCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FirstDotInPlace, LooksNoFurtherThanTheGivenLength) {
    std::string bytes = "12.5";
    // Length 2 covers offsets 0 and 1; the dot at offset 2 is the first character outside.
    FirstDotToComma(bytes.data(), 2);
    EXPECT_EQ(bytes, "12.5");
    std::u16string wide = u"12.5";
    FirstDotToComma(wide.data(), 2);
    EXPECT_EQ(wide, u"12.5");
}

} // namespace
} // namespace pelor
