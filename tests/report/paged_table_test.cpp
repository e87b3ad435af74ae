// SPDX-License-Identifier: MIT
// Where a table's rows fall on pages: between rows, the header again at the top of every page
// the table goes on to, never a page of nothing but a header.
#include "paged_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelor {
namespace {

// A laid row: its index (0, the header), its page and its top.
struct Laid {
    std::size_t row;
    int page;
    double top;
    bool operator==(const Laid&) const = default;
};

struct Case {
    std::string name;
    std::vector<double> heights;
    double pageHeight;
    PagePosition start;
    std::vector<Laid> expected;
    PagePosition end;
};

std::ostream& operator<<(std::ostream& out, const Laid& laid) {
    return out << "{row " << laid.row << ", page " << laid.page << ", top " << laid.top << "}";
}

class LayTableRowsTest : public testing::TestWithParam<Case> {};

TEST_P(LayTableRowsTest, LaysEveryRowWhereItFits) {
    const Case& c = GetParam();
    std::vector<Laid> laid;
    PagePosition at = c.start;
    LayTableRows(c.heights, c.pageHeight, at, [&laid](std::size_t row, PagePosition position) {
        laid.push_back({row, position.page, position.top});
    });
    EXPECT_EQ(laid, c.expected);
    EXPECT_EQ(at.page, c.end.page);
    EXPECT_DOUBLE_EQ(at.top, c.end.top);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, LayTableRowsTest,
    testing::Values(
        Case{"OnePage", {2, 3, 3}, 10, {0, 1}, {{0, 0, 1}, {1, 0, 3}, {2, 0, 6}}, {0, 9}},
        // A row that just fits stays; the next starts a page with the header.
        Case{"HeaderAgainOnTheNextPage",
             {2, 4, 4, 4},
             10,
             {0, 0},
             {{0, 0, 0}, {1, 0, 2}, {2, 0, 6}, {0, 1, 0}, {3, 1, 2}},
             {1, 6}},
        // Over three pages, from a page other than the first.
        Case{"EveryPageStartsWithTheHeader",
             {1, 5, 5, 5},
             6,
             {3, 0},
             {{0, 3, 0}, {1, 3, 1}, {0, 4, 0}, {2, 4, 1}, {0, 5, 0}, {3, 5, 1}},
             {5, 6}},
        // No room under what is on the page for the header: the table starts the next page,
        // with its header once.
        Case{"HeaderThatDoesNotFitStartsAPage", {2, 1}, 10, {0, 9}, {{0, 1, 0}, {1, 1, 2}}, {1, 3}},
        // A row higher than a page is laid on a page of its own rather than never.
        Case{"RowHigherThanAPage", {1, 20}, 10, {0, 0}, {{0, 0, 0}, {0, 1, 0}, {1, 1, 1}}, {1, 21}},
        Case{"NoRows", {}, 10, {2, 4}, {}, {2, 4}}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

} // namespace
} // namespace pelor
