// SPDX-License-Identifier: MIT
#include "engine_errors.h"
#include "equal_interval.h"
#include "number_texts.h"
#include "sample_stats.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace pelor {
namespace {

// Stores the values in the order given, without sorting, from slot 1 on, because SortedValues is
// indexed from 1. Tests of ordinary samples must therefore pass an ascending series. The interval
// count is set directly to k, so each case can pick its own.
TSampleStats StateOf(const std::vector<double>& values, std::int32_t k) {
    TSampleStats stats;
    stats.SampleSize = static_cast<std::int32_t>(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        stats.SortedValues[i + 1] = values[i];
    }
    stats.IntervalCount = k;
    return stats;
}

using Row = std::vector<std::string>;
using Table = std::vector<Row>;

// Row 0 of every full table; expected tables start with it, so interval j stands in table row j.
const Row Header = {"j", "Aj", "Bj", "hj", "Vj", "p*j", "f*j"};

// Collects the cells, checking that they come row by row and column by column.
Table TableOf(const TSampleStats& stats) {
    Table table;
    EqualIntervalTableRows(stats, [&](int row, int col, const std::string& text) {
        // Column 0 opens a row, and its number must equal the count of rows so far, so rows start
        // at 0 and leave no gap.
        if (col == 0) {
            ASSERT_EQ(row, static_cast<int>(table.size()));
            table.emplace_back();
        }
        // Runs before table.back() is touched: a first cell outside column 0 meets an empty table,
        // fails here and leaves the callback. ASSERT returns from the callback only, so collecting
        // goes on with the next cell.
        ASSERT_EQ(row, static_cast<int>(table.size()) - 1);
        ASSERT_EQ(col, static_cast<int>(table.back().size()));
        table.back().push_back(text);
    });
    return table;
}

// An error raised by the chart passes through and the points gathered so far are lost. Tests that
// need the points delivered before an error keep their own vector instead.
std::vector<ChartPoint> PointsOf(const TSampleStats& stats) {
    std::vector<ChartPoint> points;
    EqualIntervalChartPoints(stats, [&](ChartPoint p) { points.push_back(p); });
    return points;
}

// f = V / (n * h) as the histogram forms it: in Extended, stored as a double.
double Density(double count, int n, double h) {
    // The count of values n is widened first, so the product and the quotient are formed in long
    // double and rounded once on the way to double. The chart points are compared exactly, so
    // another order of rounding could miss by one unit in the last place.
    return static_cast<double>(count / (static_cast<long double>(n) * h));
}

// The bar outline over the given boundaries and densities: 3k + 1 points.
std::vector<ChartPoint> Bars(const std::vector<double>& bounds,
                             const std::vector<double>& densities) {
    // Each interval adds its left foot, its top left and its top right corner, and one last foot
    // closes the outline. Boundaries {2, 7} with density {0.2} give (2, 0), (2, 0.2), (7, 0.2),
    // (7, 0). There must be one density fewer than boundaries.
    std::vector<ChartPoint> points;
    for (std::size_t j = 1; j < bounds.size(); ++j) {
        points.push_back({bounds[j - 1], 0});
        points.push_back({bounds[j - 1], densities[j - 1]});
        points.push_back({bounds[j], densities[j - 1]});
    }
    points.push_back({bounds.back(), 0});
    return points;
}

// The value a decimal text stands for, as StrToFloat and a store into a double give it.
double Typed(long long digits, int decimals) {
    // Dividing two whole numbers that a double holds exactly rounds only once, so Typed(9, 5) is
    // the double nearest to 0.00009. Multiplying by 0.00001, itself already rounded, could land on
    // a neighbour.
    return static_cast<double>(digits) / std::pow(10.0, decimals);
}

// ---------------------------------------------------------------------------------------------
// Worked samples

struct SampleCase {
    // A case with K intervals needs K + 1 boundaries, K densities and K rows. The name also
    // becomes the test's name through CaseName.
    const char* Name;
    std::vector<double> Values;
    std::int32_t K;
    std::vector<double> Bounds;
    std::vector<double> Densities;
    Table Rows; // after the header
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in
// messages instead of the raw bytes of the struct.
void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.Name;
}

class EqualIntervalSample : public testing::TestWithParam<SampleCase> {};

TEST_P(EqualIntervalSample, CountingBoundariesMatchExactly) {
    const SampleCase& c = GetParam();
    // Vectors of doubles compare with ==, without tolerance, so the boundaries in the cases must
    // be written to the last digit that matters.
    EXPECT_EQ(EqualIntervalBounds(StateOf(c.Values, c.K)), c.Bounds);
}

TEST_P(EqualIntervalSample, ChartPointsOutlineTheBarsExactly) {
    const SampleCase& c = GetParam();
    EXPECT_EQ(PointsOf(StateOf(c.Values, c.K)), Bars(c.Bounds, c.Densities));
}

TEST_P(EqualIntervalSample, TableTextsMatchCellByCell) {
    const SampleCase& c = GetParam();
    Table expected = {Header};
    expected.insert(expected.end(), c.Rows.begin(), c.Rows.end());
    EXPECT_EQ(TableOf(StateOf(c.Values, c.K)), expected);
}

// 49 values in steps of 0.09375 with seven intervals of 4.5 / 7 = 0.642857. Each inner boundary
// after the first is the previous one plus the width, rounded to three decimals: 1.842857 +
// 0.642857 gives 2.486, then 3.129, 3.772, 4.415 and 5.058. The nominal fifth inner one is
// 5.057143, so the rounding adds up, yet no value is near enough to change its interval.
std::vector<double> Drifting() {
    std::vector<double> values;
    for (int i = 0; i < 49; ++i) {
        values.push_back(Typed(120000 + 9375LL * i, 5)); // 1,2 1,29375 1,3875 ... 5,7
    }
    return values;
}

const double Third = 1.0 / 3.0;
// Interval widths of the samples below, as (largest - smallest) / k: (8 - 1) / 3, (5.7 - 1.2) / 7
// and 1.0003 / 3. They stay unrounded because the densities are formed from the full width, not
// from the difference of two rounded boundaries.
const double SevenThirds = 7.0 / 3.0;
const double Nine7 = 4.5 / 7.0;
const double Spread5 = 1.0003 / 3.0;

// In the first case h = (7 - 1) / 3 = 2. Interval 1 holds 1, 2, 2.5 and half of the 3, so V = 3.5,
// p = 3.5 / 10 = 0.35 and f = 3.5 / (10 * 2) = 0.175. In the second, the second inner boundary is
// 0.666667 rounded to 0.667, so the typed 0.667 lies on it and splits into halves: 1.5 and 4.5.
// Unrounded, it would count whole in interval 3.
INSTANTIATE_TEST_SUITE_P(
    Samples, EqualIntervalSample,
    testing::Values(
        SampleCase{"A value on an inner boundary counts one half on each side",
                   {1, 2, 2.5, 3, 4, 4, 5.5, 6, 7, 7},
                   3,
                   {1, 3, 5, 7},
                   {7.0 / 40.0, 0.125, 0.2},
                   {{"1", "1,00", "3,00", "2,000", "3,5", "0,35", "0,1750"},
                    {"2", "3,00", "5,00", "2,000", "2,5", "0,25", "0,1250"},
                    {"3", "5,00", "7,00", "2,000", "4,0", "0,40", "0,2000"}}},
        SampleCase{"A value typed like a rounded boundary equals it",
                   {0, 0.2, 0.3, 0.5, 0.667, 0.7, 0.9, 1, 1},
                   3,
                   {0, 0.3333333333333333, 0.667, 1},
                   {1, 0.5, 1.5},
                   {{"1", "0,00", "0,33", "0,333", "3,0", "0,33", "1,0000"},
                    {"2", "0,33", "0,67", "0,333", "1,5", "0,17", "0,5000"},
                    {"3", "0,67", "1,00", "0,333", "4,5", "0,50", "1,5000"}}},
        SampleCase{"One interval runs from the smallest to the largest value",
                   {2, 4, 7},
                   1,
                   {2, 7},
                   {0.2},
                   {{"1", "2,00", "7,00", "5,000", "3,0", "1,00", "0,2000"}}},
        SampleCase{
            "A repeated smallest value counts whole in the first interval",
            {1, 1, 2, 3, 4, 5, 6, 7, 7, 8},
            3,
            {1, 3.3333333333333335, 5.667, 8},
            {Density(4, 10, SevenThirds), Density(2, 10, SevenThirds), Density(4, 10, SevenThirds)},
            {{"1", "1,00", "3,33", "2,333", "4,0", "0,40", "0,1714"},
             {"2", "3,33", "5,67", "2,333", "2,0", "0,20", "0,0857"},
             {"3", "5,67", "8,00", "2,333", "4,0", "0,40", "0,1714"}}},
        SampleCase{"The last boundary is the largest value with all its decimals",
                   {0, 0.1, 0.2, 0.4, 0.5, 0.6, 0.8, 0.9, 1.0003},
                   3,
                   {0, Spread5, 0.667, 1.0003},
                   {Density(3, 9, Spread5), Density(3, 9, Spread5), Density(3, 9, Spread5)},
                   {{"1", "0,00", "0,33", "0,333", "3,0", "0,33", "0,9997"},
                    {"2", "0,33", "0,67", "0,333", "3,0", "0,33", "0,9997"},
                    {"3", "0,67", "1,00", "0,333", "3,0", "0,33", "0,9997"}}},
        SampleCase{"Rounded boundaries drift above the nominal ones yet count seven each",
                   Drifting(),
                   7,
                   {1.2, 1.842857142857143, 2.486, 3.129, 3.772, 4.415, 5.058, 5.7},
                   std::vector<double>(7, Density(7, 49, Nine7)),
                   {{"1", "1,20", "1,84", "0,643", "7,0", "0,14", "0,2222"},
                    {"2", "1,84", "2,49", "0,643", "7,0", "0,14", "0,2222"},
                    {"3", "2,49", "3,13", "0,643", "7,0", "0,14", "0,2222"},
                    {"4", "3,13", "3,77", "0,643", "7,0", "0,14", "0,2222"},
                    {"5", "3,77", "4,41", "0,643", "7,0", "0,14", "0,2222"},
                    {"6", "4,41", "5,06", "0,643", "7,0", "0,14", "0,2222"},
                    {"7", "5,06", "5,70", "0,643", "7,0", "0,14", "0,2222"}}}),
    [](const testing::TestParamInfo<SampleCase>& info) { return CaseName(info.param.Name); });

TEST(EqualIntervalTable, FrequencyIsFormattedFromItsDouble) {
    // n = 100, k = 10, h = 1: interval 1 holds 0, fourteen values inside and half of the value
    // on its right boundary, 15,5 in all; 0.155 as a double lies below the half and reads 0,15.
    std::vector<double> values = {0};
    for (int i = 1; i <= 14; ++i) {
        // 0.05 to 0.70, all strictly inside the first interval, so each counts whole there.
        values.push_back(i / 20.0);
    }
    values.push_back(1);
    // Pads with 83 copies of 5.5, which lie strictly inside interval 6 and so change no count near
    // the first boundary. The 10 added next brings n to 100 and the width to exactly 1.
    values.resize(99, 5.5);
    values.push_back(10);
    const Table table = TableOf(StateOf(values, 10));
    // The header and ten intervals; stops the test before the rows are indexed.
    ASSERT_EQ(table.size(), 11u);
    EXPECT_EQ(table[1], (Row{"1", "0,00", "1,00", "1,000", "15,5", "0,15", "0,1550"}));
    // Interval 2 holds nothing but the other half of the value 1.
    EXPECT_EQ(table[2][4], "0,5");
}

// ---------------------------------------------------------------------------------------------
// Widths, frequencies and densities too small for their decimals

struct SmallQuantityCase {
    const char* Name;
    std::vector<double> Values;
    std::int32_t K;
    Table Rows; // after the header
};

void PrintTo(const SmallQuantityCase& c, std::ostream* os) {
    *os << c.Name;
}

class EqualIntervalSmallQuantity : public testing::TestWithParam<SmallQuantityCase> {};

// A cell that its decimals would show as zeros only takes four significant digits instead; a
// zero count keeps its zeros, and every other cell its fixed text.
TEST_P(EqualIntervalSmallQuantity, ShowsEveryNonZeroValueWithADigit) {
    const SmallQuantityCase& c = GetParam();
    Table expected = {Header};
    expected.insert(expected.end(), c.Rows.begin(), c.Rows.end());
    EXPECT_EQ(TableOf(StateOf(c.Values, c.K)), expected);
}

// The width is (10000 - 1) / 5 = 1999.8, so 1 to 499 all fall into interval 1, intervals 2 to 4
// stay empty and the outlier is alone in interval 5 with a share of 1 / 500 = 0.002.
std::vector<double> OneOutlierAmong500() {
    std::vector<double> values;
    for (int i = 1; i <= 499; ++i) {
        values.push_back(i);
    }
    values.push_back(10000);
    return values;
}

// The salaries have a density of 0.4 / 17666.67 = 0.00002264, which four decimals would show as
// 0,0000, so the cell reads 2,264E-5. The outlier's share of 0.002 would read 0,00 and shows as
// 0,002, while the empty intervals keep 0,00 and 0,0000. Boundaries are not zero in the last case,
// so they stay 1,00 although they differ, and only the width of 0.00001333 changes its form.
INSTANTIATE_TEST_SUITE_P(
    Cells, EqualIntervalSmallQuantity,
    testing::Values(
        SmallQuantityCase{"Salaries from 25000 to 78000 show their densities",
                          {25000, 31000, 47000, 52000, 78000},
                          3,
                          {{"1", "25000,00", "42666,70", "17666,700", "2,0", "0,40", "2,264E-5"},
                           {"2", "42666,70", "60333,30", "17666,700", "2,0", "0,40", "2,264E-5"},
                           {"3", "60333,30", "78000,00", "17666,700", "1,0", "0,20", "1,132E-5"}}},
        SmallQuantityCase{"A single value among 500 shows its frequency",
                          OneOutlierAmong500(),
                          5,
                          {{"1", "1,00", "2000,80", "1999,800", "499,0", "1,00", "0,0005"},
                           {"2", "2000,80", "4000,60", "1999,800", "0,0", "0,00", "0,0000"},
                           {"3", "4000,60", "6000,40", "1999,800", "0,0", "0,00", "0,0000"},
                           {"4", "6000,40", "8000,20", "1999,800", "0,0", "0,00", "0,0000"},
                           {"5", "8000,20", "10000,00", "1999,800", "1,0", "0,002", "1E-6"}}},
        SmallQuantityCase{"A spread of a few hundred-thousandths shows its width",
                          {1.00001, 1.00002, 1.00003, 1.00004, 1.00005},
                          3,
                          {{"1", "1,00", "1,00", "1,333E-5", "2,0", "0,40", "30000,0000"},
                           {"2", "1,00", "1,00", "1,333E-5", "1,0", "0,20", "15000,0000"},
                           {"3", "1,00", "1,00", "1,333E-5", "2,0", "0,40", "30000,0000"}}}),
    [](const testing::TestParamInfo<SmallQuantityCase>& info) {
        return CaseName(info.param.Name);
    });

// ---------------------------------------------------------------------------------------------
// Zero width and densities beyond a double: the output before the error

struct FailureCase {
    // FirstRow has six cells, one fewer than the header, because the density in the last column is
    // where the error arises.
    const char* Name;
    std::vector<double> Values;
    std::int32_t K;
    bool Overflow; // EOverflow rather than EZeroDivide
    Row FirstRow;  // the cells j..p*j delivered before the error
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.Name;
}

class EqualIntervalFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(EqualIntervalFailure, ChartDeliversItsFirstPointThenRaises) {
    const FailureCase& c = GetParam();
    // Declared outside the lambda so that the points delivered before the error survive the
    // unwinding and can be checked.
    std::vector<ChartPoint> points;
    const auto build = [&] {
        EqualIntervalChartPoints(StateOf(c.Values, c.K),
                                 [&](ChartPoint p) { points.push_back(p); });
    };
    if (c.Overflow) {
        EXPECT_THROW(build(), EOverflow);
    } else {
        EXPECT_THROW(build(), EZeroDivide);
    }
    // Exactly one point: the left foot of the first bar needs no density, while the next point
    // does.
    EXPECT_EQ(points, (std::vector<ChartPoint>{{c.Values.front(), 0}}));
}

TEST_P(EqualIntervalFailure, TableDeliversTheFirstRowUpToItsFrequencyThenRaises) {
    const FailureCase& c = GetParam();
    Table table;
    const auto build = [&] {
        EqualIntervalTableRows(StateOf(c.Values, c.K),
                               [&](int row, int col, const std::string& text) {
                                   if (col == 0) {
                                       table.emplace_back();
                                   }
                                   // Only column 0 adds a row, so this holds if each cell belongs
                                   // to the newest row. It also keeps table.back() from being
                                   // called on an empty table.
                                   ASSERT_EQ(row + 1, static_cast<int>(table.size()));
                                   table.back().push_back(text);
                               });
    };
    if (c.Overflow) {
        EXPECT_THROW(build(), EOverflow);
    } else {
        EXPECT_THROW(build(), EZeroDivide);
    }
    // The comparison covers the whole table, so a seventh cell in the first row, or a second row,
    // would fail as well.
    EXPECT_EQ(table, (Table{Header, c.FirstRow}));
}

// A third of the smallest positive double cannot be stored and rounds to 0, so a spread that is
// not 0 still gives a width of 0.
const double Tiniest = std::numeric_limits<double>::denorm_min();

// The first three cases reach a width of 0, two by equal values and one by rounding. In the last
// one the width 2e-310 is stored as a denormal number, but the density 3 / (3 * 2e-310) = 5e309
// exceeds the largest double, about 1.8e308. Its width still shows as 2E-310, since only a true
// zero reads 0,000.
INSTANTIATE_TEST_SUITE_P(
    Failures, EqualIntervalFailure,
    testing::Values(FailureCase{"All values equal count in the first interval and divide by zero",
                                {4, 4, 4, 4, 4, 4, 4},
                                3,
                                false,
                                {"1", "4,00", "4,00", "0,000", "7,0", "1,00"}},
                    FailureCase{"All values equal with one interval divide by zero",
                                {2.5, 2.5, 2.5},
                                1,
                                false,
                                {"1", "2,50", "2,50", "0,000", "3,0", "1,00"}},
                    FailureCase{"A width that rounds to zero divides by zero",
                                {0, Tiniest, Tiniest},
                                3,
                                false,
                                {"1", "0,00", "0,00", "0,000", "1,0", "0,33"}},
                    FailureCase{"A density beyond a double overflows",
                                {0, 1e-310, 2e-310},
                                1,
                                true,
                                {"1", "0,00", "0,00", "2E-310", "3,0", "1,00"}}),
    [](const testing::TestParamInfo<FailureCase>& info) { return CaseName(info.param.Name); });

// ---------------------------------------------------------------------------------------------
// Boundaries that do not rise strictly

// The count of every interval, read from the Vj texts (one decimal, a multiple of 0.5).
std::vector<double> CountsOf(const Table& table) {
    // Starts at row 1 to leave out the header. Multiples of 0.5 are exact in binary, so the
    // results can be compared and added up without a tolerance.
    std::vector<double> counts;
    for (std::size_t r = 1; r < table.size(); ++r) {
        counts.push_back(static_cast<double>(StrToFloat(table[r][4])));
    }
    return counts;
}

struct CrowdedCase {
    // Bounds has K + 1 entries and Counts has K. Densities are not listed, since the test only
    // asks that the bars be finite.
    const char* Name;
    std::vector<double> Values;
    std::int32_t K;
    std::vector<double> Bounds;
    std::vector<double> Counts;
};

void PrintTo(const CrowdedCase& c, std::ostream* os) {
    *os << c.Name;
}

class EqualIntervalCrowded : public testing::TestWithParam<CrowdedCase> {};

TEST_P(EqualIntervalCrowded, CountsEveryValueOnceOverAscendingBoundaries) {
    const CrowdedCase& c = GetParam();
    const TSampleStats stats = StateOf(c.Values, c.K);
    EXPECT_EQ(EqualIntervalBounds(stats), c.Bounds);
    const Table table = TableOf(stats);
    ASSERT_EQ(table.size(), static_cast<std::size_t>(c.K) + 1);
    EXPECT_EQ(CountsOf(table), c.Counts);

    const std::vector<ChartPoint> points = PointsOf(stats);
    ASSERT_EQ(points.size(), 3u * static_cast<std::size_t>(c.K) + 1);
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Equal neighbours are allowed: the foot and the top of a bar share their x, and here
        // whole boundaries may repeat.
        EXPECT_LE(points[i - 1].x, points[i].x) << "point " << i;
    }
    for (const ChartPoint& p : points) {
        // Heights divide by the common width, not by the distance between two boundaries, so an
        // interval whose boundaries coincide must still get a finite bar.
        EXPECT_TRUE(std::isfinite(p.y));
    }
}

// 1e-5 .. 9e-5: h = 8e-5 / 3, and A(2) would read back as 0,000.
const double TinyH = static_cast<double>((static_cast<long double>(Typed(9, 5)) - Typed(1, 5)) / 3);
// 1e16 and 1e16 + 2 are neighbouring doubles: the nominal boundaries repeat.
const double Huge = 1e16;
const double One = 1.0;
// The next two doubles above 1. With three intervals the width is two thirds of such a step, so
// both inner boundaries, at 2/3 and 4/3 of a step, round to OneUp and the middle interval has no
// extent.
const double OneUp = std::nextafter(1.0, 2.0);
const double OneUp2 = std::nextafter(OneUp, 2.0);

// With h = 0.00002667 the inner boundaries are about 0.0000367 and 0.0000633, so the nine values
// fall three to each interval.
std::vector<double> Ninths() {
    std::vector<double> values;
    for (int i = 1; i <= 9; ++i) {
        values.push_back(Typed(i, 5));
    }
    return values;
}

// In the second case 0.000667 rounded to three decimals would be 0.001, the largest value itself,
// leaving the last interval empty of extent, so the unrounded boundaries are expected. In the
// third the boundaries repeat and halves no longer apply: both Huge values are reached by the
// first right boundary, the three Huge + 2 by the second, and the third interval gets 0.
INSTANTIATE_TEST_SUITE_P(
    Crowded, EqualIntervalCrowded,
    testing::Values(
        CrowdedCase{
            "Tiny magnitudes count with the nominal boundaries",
            Ninths(),
            3,
            {Typed(1, 5), static_cast<double>(Typed(1, 5) + static_cast<long double>(TinyH)),
             static_cast<double>(Typed(1, 5) + 2 * static_cast<long double>(TinyH)), Typed(9, 5)},
            {3, 3, 3}},
        CrowdedCase{
            "A last rounded boundary at the largest value counts with the nominal ones",
            {0, 0.0001, 0.0002, 0.0004, 0.0005, 0.0006, 0.0008, 0.0009, 0.001},
            3,
            {0, 0.001 / 3.0, static_cast<double>(2 * static_cast<long double>(0.001 / 3.0)), 0.001},
            {3, 3, 3}},
        CrowdedCase{"Neighbouring doubles put each value into the first interval that reaches it",
                    {Huge, Huge, Huge + 2, Huge + 2, Huge + 2},
                    3,
                    {Huge, Huge, Huge + 2, Huge + 2},
                    {2, 3, 0}},
        CrowdedCase{"A spread of two units in the last place leaves an empty middle interval",
                    {One, OneUp, OneUp2},
                    3,
                    {One, OneUp, OneUp, OneUp2},
                    {2, 0, 1}}),
    [](const testing::TestParamInfo<CrowdedCase>& info) { return CaseName(info.param.Name); });

// ---------------------------------------------------------------------------------------------
// States not written by one compute

struct MixedStateCase {
    const char* Name;
    // Kept apart from the number of Values so that the two can disagree.
    std::int32_t SampleSize;
    std::int32_t K;
    std::vector<double> Values;
};

void PrintTo(const MixedStateCase& c, std::ostream* os) {
    *os << c.Name;
}

class EqualIntervalMixedState : public testing::TestWithParam<MixedStateCase> {};

TEST_P(EqualIntervalMixedState, EndsWithFiniteOutputAndNoForeignError) {
    const MixedStateCase& c = GetParam();
    TSampleStats stats = StateOf(c.Values, c.K);
    // Must follow StateOf, which sets the size from the number of values.
    stats.SampleSize = c.SampleSize;
    // Two endings pass: finite points, or an error caught as Exception. An error of another type
    // escapes the test body and GoogleTest reports it as a failure.
    try {
        for (const ChartPoint& p : PointsOf(stats)) {
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        }
    } catch (const Exception&) {
    }
    // A block of its own, so that an error from the chart does not keep the table from being
    // checked.
    try {
        for (std::size_t r = 1; const Row& row : TableOf(stats)) {
            // The first pass is the header, which holds no numbers.
            if (r++ == 1) {
                continue;
            }
            for (const std::string& text : row) {
                // INF and NAN in either case contain one of these letters, while the E of an
                // exponent is not among them.
                EXPECT_EQ(text.find_first_of("nNiI"), std::string::npos) << text;
            }
        }
    } catch (const Exception&) {
    }
}

// The descending series has h = (3 - 9) / 2 = -3. The cases differ in how the state is
// inconsistent, but the test asks the same of all of them and does not pin the boundaries or
// counts that result.
INSTANTIATE_TEST_SUITE_P(
    States, EqualIntervalMixedState,
    testing::Values(
        MixedStateCase{"A sample size raised since the compute reads zeros after the values",
                       40,
                       3,
                       {5, 6, 7, 8}},
        MixedStateCase{"A descending series gives a negative width", 4, 2, {9, 7, 5, 3}},
        MixedStateCase{"An interval count of zero counts as one", 3, 0, {1, 2, 3}},
        MixedStateCase{"A negative interval count counts as one", 3, -5, {1, 2, 3}},
        MixedStateCase{
            "An interval count beyond the count table is held to it", 5, 100000, {1, 2, 3, 4, 5}},
        MixedStateCase{
            "A sample size above the capacity reads only the stored values", 9999, 4, {1, 2, 3}}),
    [](const testing::TestParamInfo<MixedStateCase>& info) { return CaseName(info.param.Name); });

// ---------------------------------------------------------------------------------------------
// Properties over generated samples

// The count of every interval by the rule per value: over strictly rising boundaries, x(1)
// counts in interval 1, x(n) in interval k, a value inside an interval in it and a value on an
// inner boundary one half on each side; otherwise each value whole in the first interval whose
// right boundary reaches it.
std::vector<double> CountPerValue(const std::vector<double>& values,
                                  const std::vector<double>& bounds) {
    // Needs at least two boundaries. Walking value by value gives a plain second reckoning to hold
    // the table's counts against.
    const std::size_t k = bounds.size() - 1;
    std::vector<double> counts(k, 0);
    // Looks for a neighbouring pair whose left boundary is not below its right one; finding none
    // means the boundaries rise strictly.
    const bool strict = std::adjacent_find(bounds.begin(), bounds.end(),
                                           std::greater_equal<double>()) == bounds.end();
    for (const double x : values) {
        if (!strict) {
            std::size_t j = 1;
            // Stops at k at the latest, so the last interval takes whatever no earlier one
            // reaches. Over {Huge, Huge, Huge + 2, Huge + 2} the value Huge + 2 passes bounds[1]
            // and stops at j = 2.
            while (j < k && bounds[j] < x) {
                ++j;
            }
            counts[j - 1] += 1;
        } else if (x == values.front()) {
            // Copies of the smallest value lie on the outer left boundary, which the strict
            // comparison further down would leave uncounted. The largest value has the same need
            // at the right end.
            counts[0] += 1;
        } else if (x == values.back()) {
            counts[k - 1] += 1;
        } else {
            for (std::size_t j = 1; j <= k; ++j) {
                if (bounds[j - 1] < x && x < bounds[j]) {
                    counts[j - 1] += 1;
                } else if (j < k && x == bounds[j]) {
                    // With boundaries {1, 3, 5, 7} the value 3 meets this at j = 1 and gives 0.5
                    // to intervals 1 and 2. The condition j < k keeps counts[j] within range.
                    counts[j - 1] += 0.5;
                    counts[j] += 0.5;
                }
            }
        }
    }
    return counts;
}

TEST(EqualIntervalProperty, GeneratedSamplesCountEveryValueOnce) {
    // The fixed seed makes a run repeatable with one standard library; the distributions may draw
    // other numbers with another, so no check relies on particular samples.
    std::mt19937_64 rng(77031);
    std::uniform_int_distribution<int> sizes(3, 500);
    std::uniform_int_distribution<int> intervals(1, 11);
    std::uniform_int_distribution<int> exponents(-12, 12);
    std::uniform_int_distribution<int> levelCounts(1, 400);
    int completed = 0;
    for (int trial = 0; trial < 400; ++trial) {
        const int n = sizes(rng);
        const int k = intervals(rng);
        const double scale = std::pow(10.0, exponents(rng));
        const double offset = std::uniform_real_distribution<double>(-5, 5)(rng) * scale;
        // A low top level leaves few distinct values and so many ties, and possibly a sample of
        // equal values; a high one gives mostly distinct values.
        std::uniform_int_distribution<int> level(0, levelCounts(rng));
        std::vector<double> values;
        for (int i = 0; i < n; ++i) {
            // Dividing by 7 gives values that are mostly not short decimals, at magnitudes from
            // tiny to huge depending on scale.
            values.push_back(offset + level(rng) * scale / 7);
        }
        // Needed because StateOf keeps the order it is given.
        std::sort(values.begin(), values.end());
        SCOPED_TRACE("trial " + std::to_string(trial) + ", n = " + std::to_string(n) +
                     ", k = " + std::to_string(k));
        const TSampleStats stats = StateOf(values, k);
        const std::vector<double> bounds = EqualIntervalBounds(stats);
        ASSERT_EQ(bounds.size(), static_cast<std::size_t>(k) + 1);
        EXPECT_EQ(bounds.front(), values.front());
        EXPECT_EQ(bounds.back(), values.back());

        // Equal values give a width of 0, so there are no bars or rows to check, and the trial
        // does not count as completed.
        if (values.front() == values.back()) {
            EXPECT_THROW(PointsOf(stats), EZeroDivide);
            continue;
        }
        const std::vector<ChartPoint> points = PointsOf(stats);
        ASSERT_EQ(points.size(), 3u * static_cast<std::size_t>(k) + 1);
        for (std::size_t i = 1; i < points.size(); ++i) {
            EXPECT_LE(points[i - 1].x, points[i].x) << "point " << i;
        }
        const Table table = TableOf(stats);
        ASSERT_EQ(table.size(), static_cast<std::size_t>(k) + 1);
        const std::vector<double> counts = CountsOf(table);
        // Both sides use the boundaries the engine returned, so this checks the counting rule and
        // not the boundaries themselves.
        EXPECT_EQ(counts, CountPerValue(values, bounds));
        double total = 0;
        for (std::size_t j = 0; j < counts.size(); ++j) {
            total += counts[j];
            // The table's density is the chart's bar height.
            EXPECT_EQ(table[j + 1][6], FixedOrGeneral(points[3 * j + 1].y, 6, 4, 4));
            // A width, share or density that is not 0 shows a digit that is not 0.
            const Row& row = table[j + 1];
            // The smallest and largest values differ here, so the width must not read as zero at
            // any scale.
            EXPECT_NE(row[3].find_first_of("123456789"), std::string::npos) << row[3];
            for (std::size_t col : {5u, 6u}) {
                // Comparing the two truth values checks both directions: a filled interval must
                // show a digit other than 0 in its share and density, and an empty one must show
                // zeros only.
                EXPECT_EQ(counts[j] != 0, row[col].find_first_of("123456789") != std::string::npos)
                    << "row " << j + 1 << ": " << row[col];
            }
        }
        // Halves add up exactly, so a value lost or counted twice shows as a difference from n.
        EXPECT_EQ(total, n);
        ++completed;
    }
    // Fails if too many of the 400 trials were skipped for equal values, which would leave the
    // checks above nearly unused.
    EXPECT_GT(completed, 300);
}

} // namespace
} // namespace pelor
