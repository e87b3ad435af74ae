// SPDX-License-Identifier: MIT
#include "distribution_function.h"
#include "engine_errors.h"
#include "number_texts.h"
#include "sample_stats.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelor {
namespace {

// Stores the values as given and does not sort, so callers pass them in ascending order unless a
// disordered state is what they test. The interval count and the values per interval are not set
// here.
TSampleStats StateOf(const std::vector<double>& values) {
    TSampleStats stats;
    stats.SampleSize = static_cast<std::int32_t>(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // The sorted series is counted from 1, so values[0] goes to entry 1 and entry n is the
        // largest value.
        stats.SortedValues[i + 1] = values[i];
    }
    return stats;
}

using Row = std::pair<std::string, std::string>;

// Collects the table as rows of (X, F*) and checks that the cells come row by row, column 0
// before column 1.
struct TableRecorder {
    // Doubles as the record of progress: its size tells which row has to come next.
    std::vector<Row> rows;
    void operator()(int row, int col, const std::string& text) {
        // A cell of column 0 opens row rows.size(); the following cell of column 1 belongs to the
        // row just opened, hence the minus one. For row 2, column 0 arrives with size 2 and column
        // 1 with size 3. A column 1 cell before anything else fails here, before back() could
        // touch an empty vector.
        ASSERT_EQ(row, static_cast<int>(rows.size()) - (col == 1 ? 1 : 0));
        if (col == 0) {
            rows.push_back({text, ""});
        } else {
            // Rejects any third column. A failed ASSERT only leaves this call, so the builder goes
            // on and delivers its remaining cells.
            ASSERT_EQ(col, 1);
            rows.back().second = text;
        }
    }
};

// The lambda refers to the recorder instead of handing it over, since a copied recorder would
// collect the rows where this function cannot see them.
std::vector<Row> TableOf(const TSampleStats& stats) {
    TableRecorder recorder;
    DistributionFunctionTableRows(stats,
                                  [&](int r, int c, const std::string& t) { recorder(r, c, t); });
    return recorder.rows;
}

// Returns the points in order of delivery. An exception from the builder discards what was
// gathered, so the overflow test keeps its own vector.
std::vector<ChartPoint> PointsOf(const TSampleStats& stats) {
    std::vector<ChartPoint> points;
    DistributionFunctionChartPoints(stats, [&](ChartPoint p) { points.push_back(p); });
    return points;
}

// ---------------------------------------------------------------------------------------------
// Worked samples: the whole table and the whole point list.

struct SampleCase {
    const char* Name;
    // Must be ascending, because StateOf does not sort.
    std::vector<double> Values;
    std::vector<Row> Rows; // after the header
    // Runs from left to right, both margin points included, and is compared without tolerance.
    std::vector<ChartPoint> Points;
};

void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.Name;
}

// Two tests share this fixture, so every sample is checked both as a table and as a chart.
class DistributionFunctionSample : public testing::TestWithParam<SampleCase> {};

TEST_P(DistributionFunctionSample, TableTextsMatchRowByRow) {
    const SampleCase& c = GetParam();
    // The header texts carry five leading spaces, which belong to the expected output.
    std::vector<Row> expected = {{"     X", "     F*(x)"}};
    expected.insert(expected.end(), c.Rows.begin(), c.Rows.end());
    EXPECT_EQ(TableOf(StateOf(c.Values)), expected);
}

TEST_P(DistributionFunctionSample, ChartPointsMatchExactly) {
    const SampleCase& c = GetParam();
    EXPECT_EQ(PointsOf(StateOf(c.Values)), c.Points);
}

// x(1) - w and x(n) + w as the chart forms them: in Extended, rounded to double once.
double Below(double first, double last, int n) {
    // The margin is the range divided by half the sample size: Below(3, 6, 5) is 3 - 3 / 2.5 =
    // 1.8. Dividing by 2.0L keeps the half; an integer 5 / 2 would give 1.5 instead.
    return static_cast<double>(first - (static_cast<long double>(last) - first) / (n / 2.0L));
}
// Mirrors Below on the right: Above(3, 6, 5) is 6 + 1.2 = 7.2.
double Above(double first, double last, int n) {
    return static_cast<double>(last + (static_cast<long double>(last) - first) / (n / 2.0L));
}

// A row shows the share of values strictly below its x, so in 0, 1, 1, 2 the row of 1 has 1/4 and
// the row of 2 has 3/4. Inner rows use six fixed decimals, the largest value the general format,
// hence 0,250000 beside 0,75. The chart draws each distinct value as a vertical pair, at 1 from
// 0.25 to 0.75, and adds margins of 2 / 2 = 1 at both ends.
INSTANTIATE_TEST_SUITE_P(
    Samples, DistributionFunctionSample,
    testing::Values(
        SampleCase{"A repeated inner value rises by its whole count",
                   {0, 1, 1, 2},
                   {{"<0", "0"}, {"0", "0"}, {"1", "0,250000"}, {"2", "0,75"}, {">2", "1"}},
                   {{-1, 0}, {0, 0}, {0, 0.25}, {1, 0.25}, {1, 0.75}, {2, 0.75}, {2, 1}, {3, 1}}},
        SampleCase{
            "Thirds show six decimals inside and fifteen digits at the largest value",
            {1, 2, 4},
            {{"<1", "0"}, {"1", "0"}, {"2", "0,333333"}, {"4", "0,666666666666667"}, {">4", "1"}},
            {{-1, 0},
             {1, 0},
             {1, 1.0 / 3.0},
             {2, 1.0 / 3.0},
             {2, 2.0 / 3.0},
             {4, 2.0 / 3.0},
             {4, 1},
             {6, 1}}},
        SampleCase{"A repeated smallest value makes the first rise reach its share",
                   {3, 3, 3, 5, 6},
                   {{"<3", "0"}, {"3", "0"}, {"5", "0,600000"}, {"6", "0,8"}, {">6", "1"}},
                   {{Below(3, 6, 5), 0},
                    {3, 0},
                    {3, 0.6},
                    {5, 0.6},
                    {5, 0.8},
                    {6, 0.8},
                    {6, 1},
                    {Above(3, 6, 5), 1}}},
        SampleCase{"Two distinct values give no row between them",
                   {5, 5, 5, 7},
                   {{"<5", "0"}, {"5", "0"}, {"7", "0,75"}, {">7", "1"}},
                   {{4, 0}, {5, 0}, {5, 0.75}, {7, 0.75}, {7, 1}, {8, 1}}},
        SampleCase{"All values equal give four rows and five points on one x",
                   {2, 2, 2},
                   {{"<2", "0"}, {"2", "0"}, {"2", "0"}, {">2", "1"}},
                   {{2, 0}, {2, 0}, {2, 1}, {2, 1}, {2, 1}}},
        SampleCase{"Negative values keep their sign after the angle brackets",
                   {-1.5, 0, 2},
                   {{"<-1,5", "0"},
                    {"-1,5", "0"},
                    {"0", "0,333333"},
                    {"2", "0,666666666666667"},
                    {">2", "1"}},
                   {{Below(-1.5, 2, 3), 0},
                    {-1.5, 0},
                    {-1.5, 1.0 / 3.0},
                    {0, 1.0 / 3.0},
                    {0, 2.0 / 3.0},
                    {2, 2.0 / 3.0},
                    {2, 1},
                    {Above(-1.5, 2, 3), 1}}}),
    [](const testing::TestParamInfo<SampleCase>& info) { return CaseName(info.param.Name); });

// ---------------------------------------------------------------------------------------------
// Texts of longer samples

std::vector<double> OneTo(int n) {
    std::vector<double> values;
    for (int i = 1; i <= n; ++i) {
        values.push_back(i);
    }
    return values;
}

TEST(DistributionFunctionTable, HundredDistinctValuesRunFromOneHundredthToNinetyNineHundredths) {
    const std::vector<Row> rows = TableOf(StateOf(OneTo(100)));
    // The header, the row below the smallest value, 100 values and the row above the largest make
    // 103, so value v stands at index v + 1.
    ASSERT_EQ(rows.size(), 103u);
    EXPECT_EQ(rows[3], (Row{"2", "0,010000"}));
    EXPECT_EQ(rows[50], (Row{"49", "0,480000"}));
    EXPECT_EQ(rows[100], (Row{"99", "0,980000"}));
    // The largest value switches to the general format, so 99/100 reads 0,99 and not 0,990000.
    EXPECT_EQ(rows[101], (Row{"100", "0,99"}));
    EXPECT_EQ(rows[102], (Row{">100", "1"}));
}

TEST(DistributionFunctionTable, LargestValueShareIsFormattedFromTheExtendedQuotient) {
    // 53/54 stored as a double would read 0,981481481481482.
    const std::vector<Row> rows = TableOf(StateOf(OneTo(54)));
    // The last row is ">54", so the row of 54 itself is the one before it.
    EXPECT_EQ(rows.at(rows.size() - 2), (Row{"54", "0,981481481481481"}));
}

// ---------------------------------------------------------------------------------------------
// Entries after n

TEST(DistributionFunctionState, EntriesAfterTheSampleSizeAreNeverRead) {
    TSampleStats stats = StateOf({2, 2, 2});
    // The leftovers are larger than the sample, so reading even one would bring a 9 into the rows
    // or the points.
    for (std::size_t i = 4; i <= 500; ++i) {
        stats.SortedValues[i] = 9; // what an earlier, larger compute left behind
    }
    // Header, "<2", the value as smallest, the value again as largest, and ">2".
    EXPECT_EQ(TableOf(stats).size(), 5u);
    EXPECT_EQ(PointsOf(stats), (std::vector<ChartPoint>{{2, 0}, {2, 0}, {2, 1}, {2, 1}, {2, 1}}));
}

// ---------------------------------------------------------------------------------------------
// Margins beyond the range of a double

struct OverflowCase {
    const char* Name;
    std::vector<double> Values;
    // Shows where the error arises, as the points are handed over one at a time and those already
    // delivered stay with the receiver.
    std::size_t DeliveredBefore; // points delivered before the error
};

void PrintTo(const OverflowCase& c, std::ostream* os) {
    *os << c.Name;
}

class DistributionFunctionMarginOverflow : public testing::TestWithParam<OverflowCase> {};

// Checks that an overflowing margin raises the engine's own error and that no infinite point
// reaches the receiver first.
TEST_P(DistributionFunctionMarginOverflow, RaisesOverflowAfterThePointsBeforeIt) {
    const OverflowCase& c = GetParam();
    const TSampleStats stats = StateOf(c.Values);
    std::vector<ChartPoint> points;
    EXPECT_THROW(DistributionFunctionChartPoints(stats, [&](ChartPoint p) { points.push_back(p); }),
                 EOverflow);
    // Tells a left margin that fails at once from a right one that fails last.
    ASSERT_EQ(points.size(), c.DeliveredBefore);
    for (const ChartPoint& p : points) {
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    // The table has no margins and never fails.
    EXPECT_NO_THROW(TableOf(stats));
}

INSTANTIATE_TEST_SUITE_P(
    Margins, DistributionFunctionMarginOverflow,
    testing::Values(
        OverflowCase{"The left margin overflows before any point", {-1e308, 0, 1e308}, 0},
        OverflowCase{"The right margin overflows after all other points", {0, 1, 1.7e308}, 7}),
    [](const testing::TestParamInfo<OverflowCase>& info) { return CaseName(info.param.Name); });

TEST(DistributionFunctionChart, MarginsNearTheLimitStayFiniteWhenTheyFit) {
    // Dividing by powers of two is exact here, so the ends can be compared for equality. The range
    // is big and n is 4, which makes the margin big / 2.
    const double big = std::numeric_limits<double>::max() / 4;
    const std::vector<ChartPoint> points = PointsOf(StateOf({0, big, big, big}));
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points.front().x, -big / 2);
    EXPECT_EQ(points.back().x, big + big / 2);
}

// ---------------------------------------------------------------------------------------------
// States not written by one compute

struct MixedStateCase {
    const char* Name;
    // Replaces the size StateOf derives from Values, so the two may disagree.
    std::int32_t SampleSize;
    std::vector<double> Values; // entries 1.. as stored
};

void PrintTo(const MixedStateCase& c, std::ostream* os) {
    *os << c.Name;
}

class DistributionFunctionMixedState : public testing::TestWithParam<MixedStateCase> {};

// Asks for little: finite output or an engine error. The exact rows of such a state are not
// pinned.
TEST_P(DistributionFunctionMixedState, EndsWithFiniteOutputAndNoForeignError) {
    const MixedStateCase& c = GetParam();
    TSampleStats stats = StateOf(c.Values);
    stats.SampleSize = c.SampleSize;
    // An exception of another type leaves the body, and GoogleTest reports it as a failure. If the
    // table itself ends in an engine error, the chart is not examined.
    try {
        for (const Row& row : TableOf(stats)) {
            // These letters catch INF and NAN in either case, while the headers and the number
            // texts contain none of them.
            EXPECT_EQ(row.first.find_first_of("nNiI"), std::string::npos) << row.first;
            EXPECT_EQ(row.second.find_first_of("nNiI"), std::string::npos) << row.second;
        }
        for (const ChartPoint& p : PointsOf(stats)) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    } catch (const Exception&) {
        // an engine error is an acceptable end
    }
}

INSTANTIATE_TEST_SUITE_P(
    States, DistributionFunctionMixedState,
    testing::Values(
        MixedStateCase{
            "A sample size raised since the compute reads zeros after the values", 40, {5, 6, 7}},
        MixedStateCase{"A sample size lowered since the compute reads a prefix", 2, {1, 2, 3}},
        MixedStateCase{
            "A sample size above the capacity reads only the stored values", 100000, {3, 1, 2}},
        MixedStateCase{"A sample size of zero reads only the first value", 0, {4, 5}},
        MixedStateCase{"A descending series ends without a row between", 4, {9, 7, 5, 3}}),
    [](const testing::TestParamInfo<MixedStateCase>& info) { return CaseName(info.param.Name); });

// ---------------------------------------------------------------------------------------------
// Properties over generated samples

std::vector<double> RandomSortedSample(std::mt19937_64& rng) {
    std::uniform_int_distribution<int> sizes(3, 500);
    // Scales from 1e-30 to 1e30 keep values and margins far inside the range of a double, so no
    // trial may overflow.
    std::uniform_int_distribution<int> exponents(-30, 30);
    // Drawn twice below, separately for the lower and the upper bound. Both are at least 1, so the
    // bounds cannot cross and zero is always among the possible values.
    std::uniform_int_distribution<int> levels(1, 60);
    const int n = sizes(rng);
    const double scale = std::pow(10.0, exponents(rng));
    // few levels give many duplicates
    std::uniform_int_distribution<int> value(-levels(rng), levels(rng));
    std::vector<double> values;
    for (int i = 0; i < n; ++i) {
        // Equal integers times one scale give identical doubles, so duplicates stay exact
        // duplicates.
        values.push_back(value(rng) * scale);
    }
    std::sort(values.begin(), values.end());
    return values;
}

TEST(DistributionFunctionProperty, GeneratedSamplesGiveOneRowAndTwoPointsPerDistinctValue) {
    // The fixed seed repeats the same trials on each run with one standard library; the
    // distributions may draw other numbers with another.
    std::mt19937_64 rng(20240611);
    for (int trial = 0; trial < 300; ++trial) {
        const std::vector<double> values = RandomSortedSample(rng);
        const TSampleStats stats = StateOf(values);
        const int n = static_cast<int>(values.size());
        std::vector<double> distinct = values;
        // unique drops only adjacent repeats, which is enough because the values are sorted.
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        const std::size_t m = distinct.size();
        SCOPED_TRACE("trial " + std::to_string(trial) + ", n = " + std::to_string(n) +
                     ", m = " + std::to_string(m));

        const std::vector<Row> rows = TableOf(stats);
        // A small sample with few levels can come out all equal, and that case has its own row
        // count.
        if (m >= 2) {
            // One row for each distinct value, plus the header and the two open-ended rows.
            ASSERT_EQ(rows.size(), m + 3);
            // Inner rows: each distinct value with the share of values below it.
            for (std::size_t r = 3; r + 2 < rows.size(); ++r) {
                // Row 2 belongs to distinct[0], so row r belongs to distinct[r - 2]. The loop
                // starts at the second distinct value and stops before the largest, whose text has
                // another format.
                const double v = distinct[r - 2];
                const auto less =
                    std::lower_bound(values.begin(), values.end(), v) - values.begin();
                EXPECT_EQ(rows[r].first, FloatToStr(v));
                // The cast comes before the division: it avoids an integer quotient and keeps the
                // extra precision of Extended until formatting.
                EXPECT_EQ(rows[r].second, FloatToStrF(static_cast<Extended>(less) / n,
                                                      TFloatFormat::ffFixed, 6, 6));
            }
            const auto lessThanLast =
                std::lower_bound(values.begin(), values.end(), values.back()) - values.begin();
            // Index m + 1 is the row of the largest value, formatted like the 53/54 case above.
            EXPECT_EQ(rows[m + 1].second, FloatToStr(static_cast<Extended>(lessThanLast) / n));
        } else {
            ASSERT_EQ(rows.size(), 5u);
        }

        const std::vector<ChartPoint> points = PointsOf(stats);
        // Two points for each distinct value and two margins; a single distinct value gives five
        // points, not four.
        ASSERT_EQ(points.size(), m >= 2 ? 2 * m + 2 : 5u);
        for (std::size_t i = 1; i < points.size(); ++i) {
            // Equal neighbours are allowed, since a rise keeps x and a level stretch keeps y.
            EXPECT_LE(points[i - 1].x, points[i].x) << "point " << i;
            EXPECT_LE(points[i - 1].y, points[i].y) << "point " << i;
        }
        EXPECT_EQ(points.front().y, 0.0);
        EXPECT_EQ(points.back().y, 1.0);
        // Every rise at a distinct value reaches the share of values not greater than it.
        for (std::size_t i = 2; i + 1 < points.size(); i += 2) {
            // Even indices hold the upper end of each rise: 0 is the left margin, 1 the foot and 2
            // the top at the smallest value. upper_bound counts the values up to and including x,
            // where the table's lower_bound leaves x out.
            const auto upto =
                std::upper_bound(values.begin(), values.end(), points[i].x) - values.begin();
            EXPECT_EQ(points[i].y, static_cast<double>(upto) / n) << "point " << i;
            // The foot and the top share one x, which makes the rise vertical.
            EXPECT_EQ(points[i].x, points[i - 1].x) << "point " << i;
        }
    }
}

} // namespace
} // namespace pelor
