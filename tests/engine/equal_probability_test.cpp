// SPDX-License-Identifier: MIT
#include "engine_errors.h"
#include "equal_probability.h"
#include "number_texts.h"
#include "sample_stats.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace pelor {
namespace {

// Checks the boundaries, chart outline and table rows that the equal-probability builders derive
// from a sorted sample split into k groups of M values. StateOf copies values in the order given,
// so they must already be ascending, and stores them from index 1. TableOf and PointsOf run a
// builder through its callback and keep both what was delivered and the message of any error, so a
// test can check how far the output got before it stopped. Worked samples compare exact numbers
// and texts, mixed states set sizes that contradict the stored values, and generated samples check
// general properties such as a total area of 1.
TSampleStats StateOf(const std::vector<double>& values, std::int32_t k, std::int32_t m) {
    TSampleStats stats;
    stats.SampleSize = static_cast<std::int32_t>(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        stats.SortedValues[i + 1] = values[i];
    }
    stats.IntervalCount = k;
    stats.ValuesPerInterval = m;
    return stats;
}

using Row = std::vector<std::string>;
using Table = std::vector<Row>;

// Listed by column number, which is also the position GridOf gives each cell. The header is row 0
// of a delivered table, so interval j stands in row j.
const Row Header = {"j", "Aj", "Bj", "hj", "Vj", "p*j", "f*j"};

// The cells as delivered, each row in the order of delivery, and each cell's column.
struct Delivered {
    Table texts;                        // texts[row] in delivery order
    std::vector<std::vector<int>> cols; // the column of each of them
    std::optional<std::string> error;   // the message of the error raised at the end, if any
};

// Cells received before an exception stay in the result, which is how the tests see a row that was
// cut short.
Delivered TableOf(const TSampleStats& stats) {
    Delivered d;
    try {
        EqualProbabilityTableRows(stats, [&](int row, int col, const std::string& text) {
            // The first cell of a new row carries an index equal to the number of rows so far, and
            // that opens the row.
            if (row == static_cast<int>(d.texts.size())) {
                d.texts.emplace_back();
                d.cols.emplace_back();
            }
            // Cells may only go to the newest row, so a skipped row or a return to an earlier one
            // fails here. The assertion leaves only the lambda, so the builder runs on while the
            // misplaced cell is not stored.
            ASSERT_EQ(row + 1, static_cast<int>(d.texts.size()));
            d.texts.back().push_back(text);
            d.cols.back().push_back(col);
        });
    } catch (const Exception& e) {
        d.error = e.what();
    }
    return d;
}

// The table in grid order: each row's texts placed by their column.
Table GridOf(const Delivered& d) {
    Table grid;
    for (std::size_t r = 0; r < d.texts.size(); ++r) {
        // Seven empty cells, one per column. The checked access below throws on a column outside 0
        // to 6 instead of writing past the row.
        Row row(7);
        for (std::size_t i = 0; i < d.texts[r].size(); ++i) {
            row.at(static_cast<std::size_t>(d.cols[r][i])) = d.texts[r][i];
        }
        // Cuts the row at its first empty cell. A row that stopped before its density has columns
        // 0 to 5 filled and shrinks to six cells, which matches the six-cell rows in the cases.
        row.resize(static_cast<std::size_t>(std::find(row.begin(), row.end(), std::string()) -
                                            row.begin()));
        grid.push_back(row);
    }
    return grid;
}

// Points in the order of delivery. An error does not clear them, so their number shows where the
// chart stopped.
struct Chart {
    std::vector<ChartPoint> points;
    std::optional<std::string> error;
};

Chart PointsOf(const TSampleStats& stats) {
    Chart chart;
    try {
        EqualProbabilityChartPoints(stats, [&](ChartPoint p) { chart.points.push_back(p); });
    } catch (const Exception& e) {
        chart.error = e.what();
    }
    return chart;
}

// f = V / ((B - A) * n) as the chart forms it: in Extended, stored as a double.
double Density(double count, double left, double right, int n) {
    // The subtraction, product and quotient are all done in long double and rounded to double
    // once, so the result can be compared for equality. For example, 3 values between 1.2 and 2.5
    // in a sample of 10 give 3 / (1.3 * 10) = 0.2308.
    return static_cast<double>(count / ((static_cast<long double>(right) - left) * n));
}

// Delivered and Chart keep only the message of an error, so failures are recognised by comparing
// with this text.
const std::string ZeroDivide = EZeroDivide().what();

// ---------------------------------------------------------------------------------------------
// Worked samples

struct SampleCase {
    const char* Name;
    std::vector<double> Values;
    std::int32_t K;
    std::int32_t M;
    std::vector<double> Bounds;
    // The counts add up to the sample size. Each group before the last holds M values and the last
    // takes the rest: 10 values with k = 3 and M = 3 give 3, 3 and 4.
    std::vector<double> Counts;    // the values each interval holds
    Table Rows;                    // after the header, in grid order
    std::size_t PointsBeforeError; // all 3k + 1 when there is no error
    bool Fails;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in messages
// instead of the bytes of the struct.
void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.Name;
}

class EqualProbabilitySample : public testing::TestWithParam<SampleCase> {};

TEST_P(EqualProbabilitySample, BoundariesLieMidwayBetweenGroups) {
    const SampleCase& c = GetParam();
    // The outer boundaries are the smallest and largest value, and an inner one is the mean of the
    // two values on either side of a group's end. With M = 3 the third and fourth values 2.1 and
    // 2.9 give 2.5.
    EXPECT_EQ(EqualProbabilityBounds(StateOf(c.Values, c.K, c.M)), c.Bounds);
}

TEST_P(EqualProbabilitySample, ChartPointsOutlineEqualAreasExactly) {
    const SampleCase& c = GetParam();
    const int n = static_cast<int>(c.Values.size());
    std::vector<ChartPoint> expected;
    // Each interval adds three points: the foot of its left side, the top of that side and the top
    // of its right side. The drop back to zero is the first point of the next interval, or the
    // closing point after the loop.
    for (std::size_t j = 1; j < c.Bounds.size(); ++j) {
        const double f = Density(c.Counts.at(j - 1), c.Bounds[j - 1], c.Bounds[j], n);
        expected.push_back({c.Bounds[j - 1], 0});
        expected.push_back({c.Bounds[j - 1], f});
        expected.push_back({c.Bounds[j], f});
    }
    expected.push_back({c.Values.back(), 0});
    // Drops the points from the first zero-width interval onwards, so the infinite density
    // computed for it above never reaches the comparison. If the second interval has width zero,
    // only the three points of the first remain.
    expected.resize(c.PointsBeforeError);

    const Chart chart = PointsOf(StateOf(c.Values, c.K, c.M));
    EXPECT_EQ(chart.points, expected);
    EXPECT_EQ(chart.error, c.Fails ? std::optional(ZeroDivide) : std::nullopt);
}

TEST_P(EqualProbabilitySample, TableTextsMatchCellByCell) {
    const SampleCase& c = GetParam();
    Table expected = {Header};
    expected.insert(expected.end(), c.Rows.begin(), c.Rows.end());
    const Delivered d = TableOf(StateOf(c.Values, c.K, c.M));
    EXPECT_EQ(GridOf(d), expected);
    EXPECT_EQ(d.error, c.Fails ? std::optional(ZeroDivide) : std::nullopt);
}

TEST_P(EqualProbabilitySample, RowCellsComeInTheOrderJAjHjBjVjPjFj) {
    const SampleCase& c = GetParam();
    const Delivered d = TableOf(StateOf(c.Values, c.K, c.M));
    ASSERT_FALSE(d.cols.empty());
    // The header arrives in plain column order, unlike the rows below it, where the width hj
    // (column 3) comes before the right boundary Bj (column 2).
    EXPECT_EQ(d.cols[0], (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    for (std::size_t r = 1; r < d.cols.size(); ++r) {
        const std::vector<int> order = {0, 1, 3, 2, 4, 5, 6};
        // Only as much of the order as the row has cells is compared, so a row that ends before
        // its density still has to deliver its first six cells in this order.
        EXPECT_EQ(d.cols[r], std::vector<int>(order.begin(), order.begin() + d.cols[r].size()))
            << "row " << r;
    }
}

// 1000, 2000, ..., n * 1000.
std::vector<double> Thousands(int n) {
    std::vector<double> values;
    for (int i = 1; i <= n; ++i) {
        // Whole numbers of this size are exact in a double, so boundaries such as (100000 +
        // 101000) / 2 = 100500 can be compared without a tolerance.
        values.push_back(i * 1000.0);
    }
    return values;
}

// In the failing cases repeated values put two neighbouring boundaries on the same number. For 1,
// 2, 3, 3, 3, 3, 3, 8, 9 with M = 3 both inner boundaries are (3 + 3) / 2 = 3, so interval 2 has
// width zero: the chart stops after 3 points, while the table still delivers six cells of row 2.
// GoogleTest needs unique test names of letters, digits and underscores, hence the conversion of
// the sentences by CaseName.
INSTANTIATE_TEST_SUITE_P(
    Samples, EqualProbabilitySample,
    testing::Values(
        SampleCase{"A last group of four values counts four",
                   {1.2, 1.7, 2.1, 2.9, 3.3, 3.5, 4.1, 4.8, 5.6, 6.0},
                   3,
                   3,
                   {1.2, 2.5, 3.8, 6.0},
                   {3, 3, 4},
                   {{"1", "1,20", "2,50", "1,300", "3,0", "0,30", "0,2308"},
                    {"2", "2,50", "3,80", "1,300", "3,0", "0,30", "0,2308"},
                    {"3", "3,80", "6,00", "2,200", "4,0", "0,40", "0,1818"}},
                   10,
                   false},
        SampleCase{"A last group of one value counts one",
                   {1, 2, 3, 4, 5},
                   3,
                   2,
                   {1, 2.5, 4.5, 5},
                   {2, 2, 1},
                   {{"1", "1,00", "2,50", "1,500", "2,0", "0,40", "0,2667"},
                    {"2", "2,50", "4,50", "2,000", "2,0", "0,40", "0,2000"},
                    {"3", "4,50", "5,00", "0,500", "1,0", "0,20", "0,4000"}},
                   10,
                   false},
        SampleCase{"Salaries from 25000 to 78000 show their densities",
                   {25000, 31000, 47000, 52000, 78000},
                   3,
                   2,
                   {25000, 39000, 65000, 78000},
                   {2, 2, 1},
                   {{"1", "25000,00", "39000,00", "14000,000", "2,0", "0,40", "2,857E-5"},
                    {"2", "39000,00", "65000,00", "26000,000", "2,0", "0,40", "1,538E-5"},
                    {"3", "65000,00", "78000,00", "13000,000", "1,0", "0,20", "1,538E-5"}},
                   10,
                   false},
        SampleCase{"Five hundred values across 500000 show their densities",
                   Thousands(500),
                   5,
                   100,
                   {1000, 100500, 200500, 300500, 400500, 500000},
                   {100, 100, 100, 100, 100},
                   {{"1", "1000,00", "100500,00", "99500,000", "100,0", "0,20", "2,01E-6"},
                    {"2", "100500,00", "200500,00", "100000,000", "100,0", "0,20", "2E-6"},
                    {"3", "200500,00", "300500,00", "100000,000", "100,0", "0,20", "2E-6"},
                    {"4", "300500,00", "400500,00", "100000,000", "100,0", "0,20", "2E-6"},
                    {"5", "400500,00", "500000,00", "99500,000", "100,0", "0,20", "2,01E-6"}},
                   16,
                   false},
        SampleCase{"One interval has no inner boundary",
                   {2, 4, 7},
                   1,
                   3,
                   {2, 7},
                   {3},
                   {{"1", "2,00", "7,00", "5,000", "3,0", "1,00", "0,2000"}},
                   4,
                   false},
        SampleCase{"A group boundary on a repeated value leaves the widths positive",
                   {1, 2, 3, 3, 5, 6, 7, 8, 9},
                   3,
                   3,
                   {1, 3, 6.5, 9},
                   {3, 3, 3},
                   {{"1", "1,00", "3,00", "2,000", "3,0", "0,33", "0,1667"},
                    {"2", "3,00", "6,50", "3,500", "3,0", "0,33", "0,0952"},
                    {"3", "6,50", "9,00", "2,500", "3,0", "0,33", "0,1333"}},
                   10,
                   false},
        SampleCase{"An inner interval of width zero stops at its density",
                   {1, 2, 3, 3, 3, 3, 3, 8, 9},
                   3,
                   3,
                   {1, 3, 3, 9},
                   {3, 3, 3},
                   {{"1", "1,00", "3,00", "2,000", "3,0", "0,33", "0,1667"},
                    {"2", "3,00", "3,00", "0,000", "3,0", "0,33"}},
                   3,
                   true},
        SampleCase{"A last interval of width zero stops at its density",
                   {1, 2, 3, 4, 4, 4, 4},
                   3,
                   2,
                   {1, 2.5, 4, 4},
                   {2, 2, 3},
                   {{"1", "1,00", "2,50", "1,500", "2,0", "0,29", "0,1905"},
                    {"2", "2,50", "4,00", "1,500", "2,0", "0,29", "0,1905"},
                    {"3", "4,00", "4,00", "0,000", "3,0", "0,43"}},
                   6,
                   true},
        SampleCase{"All values equal deliver no point and the first row without density",
                   {5, 5, 5, 5},
                   2,
                   2,
                   {5, 5, 5},
                   {2, 2},
                   {{"1", "5,00", "5,00", "0,000", "2,0", "0,50"}},
                   0,
                   true}),
    [](const testing::TestParamInfo<SampleCase>& info) { return CaseName(info.param.Name); });

TEST(EqualProbabilityChart, ThreePointsAtAnInnerBoundaryComeClosingFirst) {
    const Chart chart = PointsOf(StateOf({1.2, 1.7, 2.1, 2.9, 3.3, 3.5, 4.1, 4.8, 5.6, 6.0}, 3, 3));
    // Points 3(j - 1) to 3(j - 1) + 2 belong to interval j and point 9 closes the outline. The
    // size is asserted first because the checks below index up to 8.
    ASSERT_EQ(chart.points.size(), 10u);
    const double f1 = chart.points[1].y;
    EXPECT_EQ(chart.points[2], (ChartPoint{2.5, f1}));
    EXPECT_EQ(chart.points[3], (ChartPoint{2.5, 0}));
    // Points 4 and 5 are the two ends of the second interval's top edge, so they must share one
    // height.
    EXPECT_EQ(chart.points[4], (ChartPoint{2.5, chart.points[5].y}));
    EXPECT_EQ(FloatToStrF(f1, TFloatFormat::ffFixed, 6, 6), "0,230769");
    // The last interval holds four values: 4 / (2,2 * 10).
    EXPECT_EQ(FloatToStrF(chart.points[8].y, TFloatFormat::ffFixed, 6, 6), "0,181818");
}

TEST(EqualProbabilityTable, FrequencyIsFormattedFromTheExtendedQuotient) {
    // 31 / 200 = 0,155: the extended quotient lies above the half and reads 0,16, while the
    // same quotient stored as a double would read 0,15.
    std::vector<double> values;
    for (int i = 1; i <= 200; ++i) {
        values.push_back(i);
    }
    // With k = 2 and M = 31 the first interval holds 31 values and the last the other 169, so row
    // 1 carries the quotient 31 / 200.
    const Delivered d = TableOf(StateOf(values, 2, 31));
    ASSERT_FALSE(d.error);
    ASSERT_EQ(d.texts.size(), 3u);
    EXPECT_EQ(d.texts[1][5], "0,16");
    EXPECT_EQ(FloatToStrF(31.0 / 200.0, TFloatFormat::ffFixed, 6, 2), "0,15");
}

TEST(EqualProbabilityTable, WidthAndDensityAreFormattedFromTheExtendedDifference) {
    // x(n) - x(1) of 2^-52 above 1: the density 2^52 comes out in the general format, and so
    // does the width, which three decimals would show as 0,000.
    const double up = std::nextafter(1.0, 2.0);
    const Delivered d = TableOf(StateOf({1, up, up}, 1, 3));
    ASSERT_FALSE(d.error);
    ASSERT_EQ(d.texts.size(), 2u);
    // These texts are in delivery order, so the width 2,22E-16 stands before the right boundary
    // 1,00. The density is 3 / (2^-52 * 3) = 2^52, about 4,5036E15.
    EXPECT_EQ(d.texts[1], (Row{"1", "1,00", "2,22E-16", "1,00", "3,0", "1,00", "4,5036E15"}));
}

// ---------------------------------------------------------------------------------------------
// States not written by one compute

struct MixedStateCase {
    const char* Name;
    // Set apart from the number of Values, so the state can claim more or fewer values than were
    // stored.
    std::int32_t SampleSize;
    std::int32_t K;
    std::int32_t M;
    std::vector<double> Values;
    std::size_t Intervals; // intervals the builders still deliver
};

void PrintTo(const MixedStateCase& c, std::ostream* os) {
    *os << c.Name;
}

class EqualProbabilityMixedState : public testing::TestWithParam<MixedStateCase> {};

TEST_P(EqualProbabilityMixedState, StopsBeforeTheFirstGroupBeyondTheSample) {
    const MixedStateCase& c = GetParam();
    TSampleStats stats = StateOf(c.Values, c.K, c.M);
    // StateOf has set the size to the number of values; this replaces it with the size the case
    // claims.
    stats.SampleSize = c.SampleSize;
    // Interval j exists only if its first value, number (j - 1) * M + 1, is within the sample. For
    // n = 7 and M = 3 the third starts at value 7 and is kept; for n = 4 and M = 40 the second
    // would start at 41 and is dropped.
    EXPECT_EQ(EqualProbabilityBounds(stats).size(), c.Intervals + 1);

    const Chart chart = PointsOf(stats);
    // Such states may also contain an interval of width zero, which ends the chart early. The
    // number of points is then left open, but those delivered must still be finite.
    if (!chart.error) {
        EXPECT_EQ(chart.points.size(), 3 * c.Intervals + 1);
    }
    for (const ChartPoint& p : chart.points) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    const Delivered d = TableOf(stats);
    if (!d.error) {
        EXPECT_EQ(d.texts.size(), c.Intervals + 1);
    }
    for (std::size_t r = 1; r < d.texts.size(); ++r) {
        for (const std::string& text : d.texts[r]) {
            // Looks for the letters of "nan" and "inf" in either case. The E of an exponent is not
            // among them, so the general format passes.
            EXPECT_EQ(text.find_first_of("nNiI"), std::string::npos) << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, EqualProbabilityMixedState,
    testing::Values(
        MixedStateCase{"A sample size lowered since the compute drops the groups beyond it",
                       4,
                       5,
                       40,
                       {1, 2, 3, 4},
                       1},
        MixedStateCase{"A sample size lowered by a few values keeps the groups that exist",
                       7,
                       3,
                       3,
                       {1, 2, 3, 4, 5, 6, 7},
                       3},
        MixedStateCase{"A sample size raised since the compute reads the zeros after the values",
                       12,
                       3,
                       3,
                       {4, 5, 6, 7, 8, 9},
                       3},
        MixedStateCase{"A count per interval of zero counts as one", 5, 3, 0, {1, 2, 3, 4, 5}, 3},
        MixedStateCase{
            "An interval count beyond the boundary table is held to it", 500, 1000, 1, {}, 99},
        MixedStateCase{"A sample size above the capacity reads only the stored values",
                       1 << 30,
                       4,
                       1 << 30,
                       {1, 2, 3},
                       1}),
    [](const testing::TestParamInfo<MixedStateCase>& info) { return CaseName(info.param.Name); });

// ---------------------------------------------------------------------------------------------
// Properties over generated samples

TEST(EqualProbabilityProperty, GeneratedSamplesStopExactlyAtTheFirstIntervalOfWidthZero) {
    // The fixed seed makes the generator's stream the same on every run, though the distributions
    // drawn from it may differ between standard libraries.
    std::mt19937_64 rng(5150);
    std::uniform_int_distribution<int> sizes(3, 500);
    std::uniform_int_distribution<int> intervals(1, 11);
    std::uniform_int_distribution<int> exponents(-20, 20);
    std::uniform_int_distribution<int> levelCounts(1, 300);
    for (int trial = 0; trial < 400; ++trial) {
        const int n = sizes(rng);
        const int k = std::min(intervals(rng), n);
        // M is n / k rounded to the nearest whole number, so the last group may be larger or
        // smaller than the others: n = 10 and k = 3 give 3, 3, 4, while n = 5 and k = 3 give 2, 2,
        // 1.
        const int m = static_cast<int>(std::lround(static_cast<double>(n) / k));
        // Rounding up can leave nothing for the last group: n = 6 and k = 4 give M = 2, and the
        // fourth group would start at value 7. The builders would then deliver fewer than k
        // intervals, so the trial is skipped.
        if ((k - 1) * m + 1 > n) {
            continue;
        }
        const double scale = std::pow(10.0, exponents(rng));
        // The lower end is at most -1 and the upper at least 1, so the range is valid for each
        // draw. A narrow range spread over many values gives long runs of ties, and with them
        // intervals of width zero.
        std::uniform_int_distribution<int> level(-levelCounts(rng), levelCounts(rng));
        std::vector<double> values;
        for (int i = 0; i < n; ++i) {
            // Equal levels multiplied by one scale give identical doubles, so ties stay exact at
            // each magnitude.
            values.push_back(level(rng) * scale);
        }
        // StateOf does not sort, and the boundary checks below also read values as ascending.
        std::sort(values.begin(), values.end());
        SCOPED_TRACE("trial " + std::to_string(trial) + ", n = " + std::to_string(n) +
                     ", k = " + std::to_string(k) + ", M = " + std::to_string(m));
        const TSampleStats stats = StateOf(values, k, m);

        const std::vector<double> bounds = EqualProbabilityBounds(stats);
        ASSERT_EQ(bounds.size(), static_cast<std::size_t>(k) + 1);
        for (int j = 2; j <= k; ++j) {
            // Counted from 1 this is the last value of group j - 1; used as an index from 0 it is
            // the first value of group j. For j = 2 and m = 3 the boundary must lie between
            // values[2] and values[3], and may equal either when they are tied.
            const std::size_t lastOfGroup = static_cast<std::size_t>((j - 1) * m);
            EXPECT_LE(values[lastOfGroup - 1], bounds[j - 1]);
            EXPECT_GE(values[lastOfGroup], bounds[j - 1]);
        }
        std::size_t zeroWidth = 0; // first interval of width 0, 1-based; 0 when none
        for (std::size_t j = 1; j < bounds.size() && zeroWidth == 0; ++j) {
            // Compared without a tolerance, because only a difference of exactly zero makes the
            // density a division by zero. A tiny positive width still has a density.
            if (bounds[j - 1] == bounds[j]) {
                zeroWidth = j;
            }
        }

        const Chart chart = PointsOf(stats);
        const Delivered d = TableOf(stats);
        if (zeroWidth == 0) {
            EXPECT_FALSE(chart.error);
            EXPECT_FALSE(d.error);
            ASSERT_EQ(chart.points.size(), 3u * static_cast<std::size_t>(k) + 1);
            ASSERT_EQ(d.texts.size(), static_cast<std::size_t>(k) + 1);
        } else {
            EXPECT_EQ(chart.error, ZeroDivide);
            EXPECT_EQ(d.error, ZeroDivide);
            // The chart delivers nothing for the failing interval, while the table delivers its
            // row without the density. With zeroWidth = 2 that makes 3 points and 3 rows, the
            // header included.
            ASSERT_EQ(chart.points.size(), 3 * (zeroWidth - 1));
            ASSERT_EQ(d.texts.size(), zeroWidth + 1);
            EXPECT_EQ(d.texts.back().size(), 6u);
            // Index 2 in delivery order is the width hj, not the right boundary.
            EXPECT_EQ(d.texts.back()[2], "0,000");
        }
        // Equal neighbours are allowed, since the vertical sides of the bars repeat an x.
        for (std::size_t i = 1; i < chart.points.size(); ++i) {
            EXPECT_LE(chart.points[i - 1].x, chart.points[i].x) << "point " << i;
        }
        // Every bar but the last has the area M / n; the last one covers the rest of the
        // sample, so that the areas add up to 1, and the table's Vj to n.
        const int last = n - (k - 1) * m;
        long double area = 0;
        // Takes one interval per step. The bound leaves out the closing point, and after an early
        // stop it covers just the intervals completed before the error.
        for (std::size_t i = 0; i + 2 < chart.points.size(); i += 3) {
            const double width = chart.points[i + 2].x - chart.points[i].x;
            // i / 3 + 1 is the interval's number from 1. Comparing it with k rather than with the
            // number of delivered points keeps M as the count of a bar that is last only because
            // the chart stopped.
            const double count = i / 3 + 1 < static_cast<std::size_t>(k) ? m : last;
            // The tolerance is relative to the bar's own area, so it is equally strict for small
            // and large bars.
            EXPECT_NEAR(chart.points[i + 1].y * width, count / n, 1e-12 * count / n);
            area += static_cast<long double>(chart.points[i + 1].y) * width;
        }
        // After an early stop the areas and counts cover only part of the sample, so the totals
        // are checked only for complete output.
        if (zeroWidth == 0) {
            EXPECT_NEAR(static_cast<double>(area), 1.0, 1e-12);
            double total = 0;
            for (std::size_t r = 1; r < d.texts.size(); ++r) {
                // Vj is the fifth cell in both delivery and column order. It is read back from its
                // text, and since counts are whole numbers one decimal loses nothing and the sum
                // can be compared exactly with n.
                total += static_cast<double>(StrToFloat(d.texts[r][4]));
            }
            EXPECT_EQ(total, n);
            EXPECT_EQ(d.texts.back()[4], std::to_string(last) + ",0");
        }
    }
}

} // namespace
} // namespace pelor
