// SPDX-License-Identifier: MIT
#include "distribution_function.h"
#include "engine_errors.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "float_checks.h"
#include "grouped_results.h"
#include "number_texts.h"
#include "random_variates.h"
#include "sample_stats.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pelor {
namespace {

// ----- fixtures -----

GroupedSample Values(const std::vector<std::pair<double, std::int64_t>>& groups) {
    GroupedSample sample;
    sample.Kind = GroupedKind::Values;
    for (const auto& [x, n] : groups) {
        // A value group is stored with both ends equal to x, so code that later expands a sample
        // can read Low alone. Groups keep the order given, and the callers list them in ascending
        // order.
        sample.Groups.push_back({x, x, n});
    }
    return sample;
}

// Makes conventions with a fixed k and leaves the other settings at their defaults. The tests use
// k from 2 to 99; a k of 100 is expected to be refused with std::out_of_range.
Conventions Typed(std::int32_t k) {
    Conventions c;
    c.Intervals = IntervalRule::Typed;
    c.TypedIntervals = k;
    return c;
}

Conventions Sturges() {
    Conventions c;
    c.Intervals = IntervalRule::Sturges;
    return c;
}

// Keeps only the texts, so a comparison through this helper says nothing about a row's Kind. A
// test that cares about the kind, as for the closing note row, must compare whole TableRow
// objects.
std::vector<std::vector<std::string>> CellsOf(const std::vector<TableRow>& rows) {
    std::vector<std::vector<std::string>> cells;
    for (const TableRow& row : rows) {
        cells.push_back(row.Cells);
    }
    return cells;
}

// ----- the estimates, against R on rep() of the values or midpoints -----

struct EstimateCase {
    // CaseName turns this into the test's name. GoogleTest needs such names to be unique within a
    // suite, so two cases must not share one.
    const char* name;
    GroupedKind kind;
    std::vector<SampleGroup> groups;
    // The standard deviation is the root of the unbiased variance, not of the biased one. For the
    // heights, n = 100 gives 31,16 · 100 / 99 = 31,4747…, whose root is 5,6102….
    std::array<double, 4> figures; // x̄, S²ₒ, S², Sₒ
    // Texts carry four significant digits, a decimal comma and no trailing zeros:
    // 165,30000000000001 reads "165,3" and 0,000707106… reads "0,0007071". Small figures turn to
    // an exponent, as in "5E-7".
    std::array<const char*, 4> texts;
};

// grouped_reference.R, "estimates".
const EstimateCase EstimateCases[] = {
    {"a value series of 30",
     GroupedKind::Values,
     {{1, 1, 3}, {2, 2, 7}, {3, 3, 12}, {4, 4, 6}, {5, 5, 2}},
     {2.8999999999999999, 1.1275862068965519, 1.0900000000000001, 1.0618786215460558},
     {"2,9", "1,128", "1,09", "1,062"}},
    {"heights of 100 students in 5-cm classes",
     GroupedKind::Intervals,
     {{150, 155, 4}, {155, 160, 12}, {160, 165, 30}, {165, 170, 36}, {170, 175, 14}, {175, 180, 4}},
     {165.30000000000001, 31.474747474747474, 31.16, 5.6102359553540593},
     {"165,3", "31,47", "31,16", "5,61"}},
    {"a single group",
     GroupedKind::Values,
     {{2.5, 2.5, 10}},
     {2.5, 0, 0, 0},
     {"2,5", "0", "0", "0"}},
    {"zero frequencies at both ends and inside",
     GroupedKind::Values,
     {{-1.5, -1.5, 0}, {0, 0, 5}, {0.25, 0.25, 0}, {7, 7, 3}, {9, 9, 0}},
     {2.625, 13.125, 11.484375, 3.6228441865473595},
     // 13,125 is a tie of the binary value itself: the program's texts round it away from 0,
     // R's printf to the even digit ("13,12").
     {"2,625", "13,13", "11,48", "3,623"}},
    {"a total of 10 000",
     GroupedKind::Values,
     {{10, 10, 1234}, {20, 20, 4321}, {30, 30, 3000}, {40, 40, 1445}},
     {24.655999999999999, 78.469510951095117, 78.461663999999999, 8.8583018096639226},
     {"24,66", "78,47", "78,46", "8,858"}},
    {"a mean just below a tie of its fourth digit",
     GroupedKind::Values,
     {{1, 1, 1}, {1.001, 1.001, 1}},
     {1.0004999999999999, 4.9999999999988986e-07, 2.4999999999994493e-07, 0.00070710678118646967},
     {"1", "5E-7", "2,5E-7", "0,0007071"}},
    {"an interval series of 10 000 with an empty interval",
     GroupedKind::Intervals,
     {{-0.5, 0.5, 2500}, {0.5, 1.5, 0}, {1.5, 2.5, 6000}, {2.5, 3.5, 1500}},
     {1.6500000000000001, 1.0276027602760278, 1.0275000000000001, 1.0137074332745262},
     {"1,65", "1,028", "1,028", "1,014"}},
    {"frequencies on a tie of their last decimal",
     GroupedKind::Intervals,
     {{0, 2, 1}, {2, 4, 3}, {4, 6, 4}},
     {3.75, 2.2142857142857144, 1.9375, 1.4880476182856899},
     {"3,75", "2,214", "1,938", "1,488"}},
    {"intervals of unequal widths",
     GroupedKind::Intervals,
     {{0, 1, 2}, {1, 3, 6}, {3, 7, 4}},
     {2.75, 3.0681818181818183, 2.8125, 1.7516226243634268},
     // S² = 2,8125 is a tie of the binary value: R's printf reads "2,812".
     {"2,75", "3,068", "2,813", "1,752"}},
    {"a single interval",
     GroupedKind::Intervals,
     {{2.2, 2.4, 3}},
     {2.2999999999999998, 0, 0, 0},
     {"2,3", "0", "0", "0"}},
};

class GroupedEstimatesAgainstR : public testing::TestWithParam<EstimateCase> {};

TEST_P(GroupedEstimatesAgainstR, AgreeToTheLastDigitsAndReadAsR) {
    const EstimateCase& c = GetParam();
    const GroupedSample sample{c.kind, c.groups};
    const GroupedEstimates e = GroupedEstimatesOf(sample);
    EXPECT_EQ(e.SampleSize, sample.Total());
    // The order here must follow that of EstimateCase::figures and texts, since all three are
    // walked with one index.
    const std::array<Extended, 4> got = {e.Mean, e.UnbiasedVariance, e.BiasedVariance,
                                         e.StandardDeviation};
    for (std::size_t i = 0; i < got.size(); ++i) {
        // R sums in doubles; 1E-14 of the figure is a few of its last digits. A spread of 0 is
        // exactly 0.
        EXPECT_NEAR(static_cast<double>(got[i]), c.figures[i], 1e-14 * std::fabs(c.figures[i]))
            << "estimate " << i;
        EXPECT_EQ(EstimateText(got[i]), c.texts[i]) << "estimate " << i;
    }
}

// The lambda replaces GoogleTest's numeric suffixes with names made from the case, so a failure
// shows which sample it belongs to.
INSTANTIATE_TEST_SUITE_P(Samples, GroupedEstimatesAgainstR, testing::ValuesIn(EstimateCases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(GroupedEstimates, AgreeWithTheRawEstimatesOfTheExpandedSample) {
    // 0,1 + 0,2 + 0,7 is where a running double sum loses a unit: the groups keep the exact
    // mean, so only the last bits of a raw estimate may differ.
    const GroupedSample sample = Values({{0.1, 120}, {0.2, 200}, {0.7, 180}});
    // The raw path takes one text per observation, so each value is repeated as often as its
    // frequency says: 120 + 200 + 180 = 500 texts, the same count that LoadSample is given below.
    std::vector<std::string> texts;
    for (const SampleGroup& g : sample.Groups) {
        texts.insert(texts.end(), static_cast<std::size_t>(g.Frequency), FloatToStr(g.Low));
    }
    TSampleStats stats;
    LoadSample(stats, 500, texts);
    const double mean = SampleMean(stats);
    const SampleSpreadResult raw = SampleSpread(stats, mean);
    const GroupedEstimates grouped = GroupedEstimatesOf(sample);
    // The exact mean is (12 + 40 + 126) / 500 = 178 / 500. Equality with the literal holds only if
    // Mean carries precisely the double nearest to 0,356, with no extra bits left over from the
    // summation.
    EXPECT_EQ(grouped.Mean, 0.356);
    EXPECT_NEAR(static_cast<double>(grouped.Mean), mean, 1e-14);
    EXPECT_NEAR(static_cast<double>(grouped.UnbiasedVariance),
                static_cast<double>(raw.UnbiasedVariance), 1e-14);
    // The figures may differ in their last bits, but the texts a user reads must not differ at
    // all.
    EXPECT_EQ(EstimateText(grouped.Mean), EstimateText(mean));
    EXPECT_EQ(EstimateText(grouped.StandardDeviation), EstimateText(raw.StandardDeviation));
}

TEST(GroupedEstimates, LargeTotalsAndExtremeValuesKeepTheirFiguresOrOverflowAsTheRawOnesDo) {
    // A total of 10^15 at the two values 1 and 3 in equal parts: x̄ = 2, S² = 1 exactly.
    const GroupedSample huge = Values({{1, 500'000'000'000'000}, {3, 500'000'000'000'000}});
    const GroupedEstimates e = GroupedEstimatesOf(huge);
    // The total stands exactly on the limit, so this also shows that the limit itself is accepted.
    EXPECT_EQ(e.SampleSize, MaxGroupedTotal);
    EXPECT_EQ(e.Mean, 2);
    EXPECT_EQ(e.BiasedVariance, 1);
    // The unbiased variance is n / (n − 1), about 1 + 1E-15, and so not exactly 1. Only its text
    // is compared, because four significant digits hide the difference.
    EXPECT_EQ(EstimateText(e.UnbiasedVariance), "1");

    // One value far from a heavy one: its share 1E-15 of the mean still shows.
    const GroupedSample tail = Values({{0, 999'999'999'999'999}, {1e15, 1}});
    // The mean is 1E15 · 1 / 1E15 = 1. Dropping the lone value as negligible next to the heavy
    // zero would give 0 instead.
    EXPECT_DOUBLE_EQ(static_cast<double>(GroupedEstimatesOf(tail).Mean), 1.0);

    // Deviations of 1E300 square beyond a double, as in the raw sample.
    EXPECT_THROW(GroupedEstimatesOf(Values({{-1e300, 5}, {1e300, 5}})), EOverflow);
    // Values near the largest double sum beyond it, yet their mean lies within it.
    const GroupedEstimates top = GroupedEstimatesOf(Values({{1.79e308, 4}}));
    // The plain sum would be 4 · 1,79E308 = 7,16E308, beyond the largest double of about
    // 1,797E308, so the mean cannot be had by adding up in doubles and dividing last.
    EXPECT_EQ(top.Mean, 1.79e308);
    EXPECT_EQ(top.UnbiasedVariance, 0);
}

// ----- k and M -----

struct ChoiceCase {
    // Each expected pair is {k, M}. In the rows below M is n / k rounded to the nearest whole
    // number, with the tie 100 / 8 = 12,5 going to the even 12; 101 / 6 = 16,83 gives 17.
    std::int64_t n;
    // The choice under default conventions. It does not grow steadily with n: k is 10 at n = 100
    // but 6 at n = 101, which is why both sides of that step have a row.
    WideIntervalChoice course;
    WideIntervalChoice sturges;
    // A typed k is held down to n when the sample is smaller: 7 intervals asked of n = 3 give {3,
    // 1}, and of n = 4 give {4, 1}.
    WideIntervalChoice typed7;
};

// grouped_reference.R, "k and M".
const ChoiceCase ChoiceCases[] = {
    {3, {1, 3}, {3, 1}, {3, 1}},
    {4, {2, 2}, {3, 1}, {4, 1}},
    {99, {9, 11}, {8, 12}, {7, 14}},
    {100, {10, 10}, {8, 12}, {7, 14}},
    {101, {6, 17}, {8, 13}, {7, 14}},
    {10000, {16, 625}, {14, 714}, {7, 1429}},
    {123457, {20, 6173}, {18, 6859}, {7, 17637}},
    {1000000000, {27, 37037037}, {31, 32258065}, {7, 142857143}},
    {999999999999999, {45, 22222222222222}, {51, 19607843137255}, {7, 142857142857143}},
    {1000000000000000, {45, 22222222222222}, {51, 19607843137255}, {7, 142857142857143}},
};

TEST(GroupedIntervalCount, FollowsEachRuleForTotalsUpTo10To15) {
    for (const ChoiceCase& c : ChoiceCases) {
        const std::pair<Conventions, WideIntervalChoice> rules[] = {
            {Conventions{}, c.course}, {Sturges(), c.sturges}, {Typed(7), c.typed7}};
        // Both functions are checked against the same expected pair: the wide one must match it in
        // full, the narrow one in k and in M as far as M fits its type.
        for (const auto& [conventions, expected] : rules) {
            const WideIntervalChoice wide = ChooseWideIntervalCount(c.n, conventions);
            EXPECT_EQ(wide.IntervalCount, expected.IntervalCount) << "n = " << c.n;
            EXPECT_EQ(wide.ValuesPerInterval, expected.ValuesPerInterval) << "n = " << c.n;
            // The limit for M is 2147483647. At n = 10^9 and k = 7 the M of 142857143 passes
            // through unchanged, while at n = 10^15 and k = 45 the M of 22222222222222 is expected
            // to read 2147483647.
            const IntervalChoice narrow = GroupedIntervalCount(c.n, conventions);
            EXPECT_EQ(narrow.IntervalCount, expected.IntervalCount) << "n = " << c.n;
            // An M beyond 32 bits is held, never wrapped to a small or negative number.
            EXPECT_EQ(narrow.ValuesPerInterval,
                      std::min<std::int64_t>(expected.ValuesPerInterval,
                                             std::numeric_limits<std::int32_t>::max()))
                << "n = " << c.n;
        }
    }
}

TEST(GroupedIntervalCount, IsTheRawChoiceForEverySizeOfARawSample) {
    const Conventions rules[] = {Conventions{}, Sturges(), Typed(2), Typed(13), Typed(99)};
    for (const Conventions& conventions : rules) {
        // Every permitted raw size is tried, so a rule that changes at some n cannot differ
        // unnoticed between the two functions. The ASSERTs stop at the first difference instead of
        // repeating it for the sizes that follow.
        for (std::int32_t n = MinSampleSize; n <= MaxSampleSize; ++n) {
            const IntervalChoice raw = ChooseIntervalCount(n, conventions);
            const IntervalChoice grouped = GroupedIntervalCount(n, conventions);
            ASSERT_EQ(grouped.IntervalCount, raw.IntervalCount) << "n = " << n;
            ASSERT_EQ(grouped.ValuesPerInterval, raw.ValuesPerInterval) << "n = " << n;
        }
    }
    // The empty braces stand for default conventions. A size of 2 is refused.
    EXPECT_THROW(GroupedIntervalCount(2, {}), std::out_of_range);
    // The sample is large enough for 100 intervals, so the refusal comes from the bound on the
    // typed k itself. Typed(99) in the loop above is accepted.
    EXPECT_THROW(GroupedIntervalCount(1000, Typed(100)), std::out_of_range);
}

// ----- an interval series keeps its own intervals -----

struct IntervalSeriesCase {
    const char* name;
    std::vector<SampleGroup> groups;
    // The columns are j, both ends, width, count, relative frequency and density. With unequal
    // widths the density is not proportional to the count: 6 of 12 values over a width of 2 give
    // 0,50 / 2 = 0,2500, while 4 of 12 over a width of 4 give 0,0833.
    std::vector<std::vector<std::string>> histogram; // rows 1..k
    // There is one row more than there are intervals, because the first row stands at the left end
    // of the first interval with nothing accumulated yet. Frequencies of exactly 0 and 1 read "0"
    // and "1", without six decimals.
    std::vector<std::vector<std::string>> ogive;     // rows 1..k + 1
};

// grouped_reference.R, "the histogram on the given intervals".
const IntervalSeriesCase IntervalSeriesCases[] = {
    {"heights of 100 students in 5-cm classes",
     {{150, 155, 4}, {155, 160, 12}, {160, 165, 30}, {165, 170, 36}, {170, 175, 14}, {175, 180, 4}},
     {{"1", "150,00", "155,00", "5,000", "4,0", "0,04", "0,0080"},
      {"2", "155,00", "160,00", "5,000", "12,0", "0,12", "0,0240"},
      {"3", "160,00", "165,00", "5,000", "30,0", "0,30", "0,0600"},
      {"4", "165,00", "170,00", "5,000", "36,0", "0,36", "0,0720"},
      {"5", "170,00", "175,00", "5,000", "14,0", "0,14", "0,0280"},
      {"6", "175,00", "180,00", "5,000", "4,0", "0,04", "0,0080"}},
     {{"150", "0", "0"},
      {"155", "4", "0,040000"},
      {"160", "16", "0,160000"},
      {"165", "46", "0,460000"},
      {"170", "82", "0,820000"},
      {"175", "96", "0,960000"},
      {"180", "100", "1"}}},
    {"an interval series of 10 000 with an empty interval",
     {{-0.5, 0.5, 2500}, {0.5, 1.5, 0}, {1.5, 2.5, 6000}, {2.5, 3.5, 1500}},
     {{"1", "-0,50", "0,50", "1,000", "2500,0", "0,25", "0,2500"},
      {"2", "0,50", "1,50", "1,000", "0,0", "0,00", "0,0000"},
      {"3", "1,50", "2,50", "1,000", "6000,0", "0,60", "0,6000"},
      {"4", "2,50", "3,50", "1,000", "1500,0", "0,15", "0,1500"}},
     {{"-0,5", "0", "0"},
      {"0,5", "2500", "0,250000"},
      {"1,5", "2500", "0,250000"},
      {"2,5", "8500", "0,850000"},
      {"3,5", "10000", "1"}}},
    {"frequencies on a tie of their last decimal",
     {{0, 2, 1}, {2, 4, 3}, {4, 6, 4}},
     // p*1 = 0,125 is a tie of the binary value itself: the program's texts round it away from
     // 0, R's printf to the even digit ("0,12").
     {{"1", "0,00", "2,00", "2,000", "1,0", "0,13", "0,0625"},
      {"2", "2,00", "4,00", "2,000", "3,0", "0,38", "0,1875"},
      {"3", "4,00", "6,00", "2,000", "4,0", "0,50", "0,2500"}},
     {{"0", "0", "0"}, {"2", "1", "0,125000"}, {"4", "4", "0,500000"}, {"6", "8", "1"}}},
    {"intervals of unequal widths",
     {{0, 1, 2}, {1, 3, 6}, {3, 7, 4}},
     {{"1", "0,00", "1,00", "1,000", "2,0", "0,17", "0,1667"},
      {"2", "1,00", "3,00", "2,000", "6,0", "0,50", "0,2500"},
      {"3", "3,00", "7,00", "4,000", "4,0", "0,33", "0,0833"}},
     {{"0", "0", "0"}, {"1", "2", "0,166667"}, {"3", "8", "0,666667"}, {"7", "12", "1"}}},
    {"a single interval",
     {{2.2, 2.4, 3}},
     {{"1", "2,20", "2,40", "0,200", "3,0", "1,00", "5,0000"}},
     {{"2,2", "0", "0"}, {"2,4", "3", "1"}}},
};

class IntervalSeriesAgainstR : public testing::TestWithParam<IntervalSeriesCase> {};

TEST_P(IntervalSeriesAgainstR, HistogramStandsOnTheGivenIntervals) {
    const IntervalSeriesCase& c = GetParam();
    const GroupedSample sample{GroupedKind::Intervals, c.groups};
    // The conventions' k does not apply to given intervals.
    for (const Conventions& conventions : {Conventions{}, Typed(2)}) {
        // Typed(2) would give two intervals if it were obeyed, yet the result must have as many as
        // there are groups, six for the heights.
        const GroupedHistogram hist = GroupedEqualIntervalHistogram(sample, conventions);
        EXPECT_TRUE(hist.NotApplicable.empty()) << hist.NotApplicable;
        EXPECT_EQ(hist.IntervalCount, static_cast<std::int32_t>(c.groups.size()));
        std::vector<std::vector<std::string>> expected = {
            {"j", "Aj", "Bj", "hj", "Vj", "p*j", "f*j"}};
        expected.insert(expected.end(), c.histogram.begin(), c.histogram.end());
        // The whole table is compared, header included, so a surplus row such as a note at the end
        // would fail here too.
        EXPECT_EQ(CellsOf(TableOf(hist)), expected);

        // The bars stand on the given ends at the heights nj / (n·hj).
        const std::vector<ChartPoint> points = ChartPointsOf(hist);
        // A bar takes three points: the baseline at its left end, its height, and its right end.
        // One last point brings the line back to the axis, so six intervals give 3 · 6 + 1 = 19
        // points.
        ASSERT_EQ(points.size(), 3 * c.groups.size() + 1);
        const double n = static_cast<double>(sample.Total());
        for (std::size_t j = 0; j < c.groups.size(); ++j) {
            const SampleGroup& g = c.groups[j];
            // The width is subtracted in Extended, so that where this type is wider than double, a
            // difference such as 2,4 − 2,2 is not rounded before it enters the division.
            const double f = static_cast<double>(g.Frequency) /
                             (n * static_cast<double>(static_cast<Extended>(g.High) - g.Low));
            // The ends are compared exactly because they must be the given numbers. Ends rebuilt
            // by adding widths to the first one could drift by a last digit.
            EXPECT_EQ(points[3 * j], (ChartPoint{g.Low, 0}));
            EXPECT_DOUBLE_EQ(points[3 * j + 1].y, f);
            EXPECT_EQ(points[3 * j + 2].x, g.High);
        }
        EXPECT_EQ(points.back(), (ChartPoint{c.groups.back().High, 0}));
    }
}

TEST_P(IntervalSeriesAgainstR, OgiveAccumulatesAtTheIntervalEnds) {
    const IntervalSeriesCase& c = GetParam();
    const GroupedSample sample{GroupedKind::Intervals, c.groups};
    const GroupedDistribution ogive = GroupedDistributionOf(sample);
    std::vector<std::vector<std::string>> expected = {{"x", "Накопленная частота", "F*(x)"}};
    expected.insert(expected.end(), c.ogive.begin(), c.ogive.end());
    // The middle column is headed "accumulated frequency" and holds counts. The last column is
    // that count over n, so for the heights 16 values up to 160 give 0,160000.
    EXPECT_EQ(CellsOf(TableOf(ogive)), expected);

    // A broken line through (a1, 0), (b1, F1), …, (bk, 1).
    const std::vector<ChartPoint> points = ChartPointsOf(ogive);
    ASSERT_EQ(points.size(), c.groups.size() + 1);
    EXPECT_EQ(points.front(), (ChartPoint{c.groups.front().Low, 0}));
    EXPECT_EQ(points.back(), (ChartPoint{c.groups.back().High, 1}));
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Point i belongs to the right end of group i − 1, since point 0 is taken by the left end
        // of the first group.
        EXPECT_EQ(points[i].x, c.groups[i - 1].High);
        // Equal neighbours are allowed: an empty interval leaves the line level, as between 0,5
        // and 1,5 in the series of 10 000, where 2500 stays 2500.
        EXPECT_LE(points[i - 1].y, points[i].y);
    }
}

INSTANTIATE_TEST_SUITE_P(Series, IntervalSeriesAgainstR, testing::ValuesIn(IntervalSeriesCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// ----- what cannot be formed is said -----

struct NotApplicableCase {
    const char* name;
    GroupedSample sample;
    // Selects which of the two histogram builders is run on the sample; both are called with their
    // default conventions.
    bool equalProbability;
    // Only a fragment is matched, so the rest of the sentence can be reworded without touching the
    // tests.
    const char* says; // a part of the sentence
};

// Each sample breaks one step of the calculation. Groups with frequency 0 do not widen the range,
// so 4,5 and 9 leave 7,25 as the only value. From −1,7E308 to 1,7E308 the range is 3,4E308, above
// the largest double. Half of a sample in a width of 1E-310 has a density of 5E309. Ten 2s in the
// middle of 14 values let neighbouring boundaries both fall on 2.
const NotApplicableCase NotApplicableCases[] = {
    {"all values of a value series equal", Values({{4.5, 0}, {7.25, 12}, {9, 0}}), false,
     "Все значения выборки равны 7,25"},
    {"all values equal, equal-probability", Values({{7.25, 12}}), true,
     "Все значения выборки равны 7,25"},
    {"a range that makes h round to 0",
     Values({{0, 2}, {std::numeric_limits<double>::denorm_min(), 3}}), false,
     "округляется до нуля"},
    {"a range beyond the largest double", Values({{-1.7e308, 1}, {1.7e308, 2}}), false,
     "размах выборки слишком велик"},
    {"subnormal values whose densities leave the range", Values({{0, 5}, {1e-320, 5}, {2e-320, 5}}),
     false, "слишком узок"},
    {"an interval of subnormal width",
     GroupedSample{GroupedKind::Intervals, {{0, 1e-310, 3}, {1e-310, 1, 3}}}, false,
     "Плотность f*1"},
    {"an interval series asked for its equal-probability histogram",
     GroupedSample{GroupedKind::Intervals, {{0, 1, 3}, {1, 2, 3}}}, true, "интервальному ряду"},
    {"a tie across a boundary of the equal-probability histogram",
     Values({{1, 2}, {2, 10}, {3, 2}}), true, "нулевую ширину"},
};

class GroupedHistogramNotApplicable : public testing::TestWithParam<NotApplicableCase> {};

TEST_P(GroupedHistogramNotApplicable, SaysWhyInItsLastRowAndDrawsNoBars) {
    const NotApplicableCase& c = GetParam();
    const GroupedHistogram hist = c.equalProbability ? GroupedEqualProbabilityHistogram(c.sample)
                                                     : GroupedEqualIntervalHistogram(c.sample);
    EXPECT_NE(hist.NotApplicable.find(c.says), std::string::npos) << hist.NotApplicable;
    const std::vector<TableRow> rows = TableOf(hist);
    // The header and the note are present even when no interval could be formed. As an ASSERT this
    // also guards the call to back() that follows.
    ASSERT_GE(rows.size(), 2u);
    // The whole row is compared, so the text must stand in a single cell and the row must be
    // marked as a note.
    EXPECT_EQ(rows.back(), (TableRow{TableRowKind::Note, {hist.NotApplicable}}));
    // Besides the header and the note there is one row per bin held in Bins. Intervals worked out
    // before the failure may therefore remain in the table, although the chart shows none of them.
    EXPECT_EQ(rows.size(), hist.Bins.size() + 2);
    EXPECT_TRUE(ChartPointsOf(hist).empty());
}

INSTANTIATE_TEST_SUITE_P(Samples, GroupedHistogramNotApplicable,
                         testing::ValuesIn(NotApplicableCases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(GroupedLimits, AreSaidForAnIntervalSeriesOnly) {
    EXPECT_EQ(GroupedLimitsText(Values({{1, 3}})), "");
    // The text for an interval series has to name the two results looked for below, the variation
    // series and the equal-probability histogram.
    const std::string text =
        GroupedLimitsText(GroupedSample{GroupedKind::Intervals, {{0, 1, 3}, {1, 2, 4}}});
    EXPECT_NE(text.find("вариационный ряд"), std::string::npos);
    EXPECT_NE(text.find("равновероятностная гистограмма"), std::string::npos);
}

TEST(GroupedDistribution, ValueSeriesStepsAtTheValuesItHolds) {
    // Zero frequencies make no step; F* just right of each value accumulates the frequencies.
    const GroupedSample sample = Values({{-2, 0}, {0.5, 3}, {1, 0}, {4, 1}, {6.25, 4}, {8, 0}});
    const GroupedDistribution f = GroupedDistributionOf(sample);
    // Of the six groups three have a frequency above 0, so indexes into Points do not match
    // indexes into Groups.
    ASSERT_EQ(f.Points.size(), 3u);
    EXPECT_EQ(f.Points[0].X, 0.5);
    EXPECT_EQ(f.Points[0].Accumulated, 3);
    EXPECT_EQ(f.Points[1].Accumulated, 4);
    // The accumulated count is 3 + 1 = 4 out of n = 8. The division is done in Extended to match
    // the type of Relative.
    EXPECT_EQ(f.Points[1].Relative, Extended{4} / 8);
    EXPECT_EQ(f.Points[2].Relative, 1);
    // The table reads differently from Points: a row at x gives the share of values below x,
    // without x itself. The row "4" therefore shows 3 / 8 = 0,375, while the point at 4 holds 0,5,
    // and a closing row past the largest value is needed to reach 1.
    const std::vector<std::vector<std::string>> table = {
        {"     X", "     F*(x)"}, {"<0,5", "0"},   {"0,5", "0"},
        {"4", "0,375000"},        {"6,25", "0,5"}, {">6,25", "1"}};
    EXPECT_EQ(CellsOf(TableOf(f)), table);
    // The margin w = (x(n) − x(1)) / (n / 2) = 1,4375.
    const std::vector<ChartPoint> steps = {{-0.9375, 0}, {0.5, 0},    {0.5, 0.375}, {4, 0.375},
                                           {4, 0.5},     {6.25, 0.5}, {6.25, 1},    {7.6875, 1}};
    // Each value gives two points at the same x, before and after its jump, and the margin adds
    // one point at either end: 2 · 3 + 2 = 8. The ends are 0,5 − 1,4375 = −0,9375 and 6,25 +
    // 1,4375 = 7,6875. These numbers are exact in binary, so plain equality works.
    EXPECT_EQ(ChartPointsOf(f), steps);

    // A margin beyond the largest double overflows as the raw chart's does.
    EXPECT_THROW(ChartPointsOf(GroupedDistributionOf(Values({{-1.7e308, 1}, {1.7e308, 2}}))),
                 EOverflow);
}

TEST(GroupsTable, ListsTheGroupsAsTheGridShowsThem) {
    // The group with frequency 0 keeps its row here, unlike in the distribution function. The
    // count of 10^15 must be written out in full, not in exponent form.
    const std::vector<std::vector<std::string>> values = {
        {"j", "xj", "nj"}, {"1", "2,5", "3"}, {"2", "4", "0"}, {"3", "10", "1000000000000000"}};
    EXPECT_EQ(CellsOf(GroupsTable(Values({{2.5, 3}, {4, 0}, {10, 1'000'000'000'000'000}}))),
              values);
    // An interval series has four columns instead of three, as its two ends are shown separately.
    const std::vector<std::vector<std::string>> intervals = {
        {"j", "aj", "bj", "nj"}, {"1", "150", "155", "4"}, {"2", "155", "160", "12"}};
    EXPECT_EQ(CellsOf(GroupsTable(
                  GroupedSample{GroupedKind::Intervals, {{150, 155, 4}, {155, 160, 12}}})),
              intervals);
}

// ----- a large total is counted per group -----

// The same value series with every frequency times c, under a typed k (the equal-probability
// one with k dividing n, so that M scales too): the same boundaries, the
// counts times c, the same frequencies and densities. Up to a total of 10^15 nothing is counted
// value by value, and nothing overflows.
TEST(GroupedValueSeries, ScaledFrequenciesScaleTheCountsOnly) {
    // 0,4 and 0,8 lie on inner boundaries of k = 5 over 0..2 and count half to each side.
    const std::vector<std::pair<double, std::int64_t>> base = {{0, 1},   {0.3, 2}, {0.4, 3},
                                                               {0.8, 1}, {1.1, 3}, {2, 2}};
    // The last factor brings the total to 12 · 76923076923076 = 923076923076912, just under the
    // limit. The factor 1 checks that building the same histogram twice gives the same result.
    const std::int64_t factors[] = {1, 1000, 12'345'678, 76'923'076'923'076}; // 12·c ≤ 10^15
    GroupedSample one = Values(base);
    const GroupedHistogram baseInterval = GroupedEqualIntervalHistogram(one, Typed(5));
    // With n = 12 and k = 3 each interval takes M = 4 values, and with the factor c it takes 4 ·
    // c. If k did not divide n, rounding M could move the boundaries between the scaled and the
    // base series.
    const GroupedHistogram baseProbability = GroupedEqualProbabilityHistogram(one, Typed(3));
    ASSERT_TRUE(baseInterval.NotApplicable.empty()) << baseInterval.NotApplicable;
    ASSERT_TRUE(baseProbability.NotApplicable.empty()) << baseProbability.NotApplicable;
    // The width is 2 / 5 = 0,4. The first interval gets 1 + 2 and half of the three values at 0,4,
    // so 4,5. The second gets the other 1,5 and half of the one at 0,8, so 2. The third gets 0,5 +
    // 3 = 3,5, the fourth nothing, the last 2. Together they make 12.
    const std::vector<Extended> halves = {4.5, 2, 3.5, 0, 2};
    for (std::size_t j = 0; j < 5; ++j) {
        EXPECT_EQ(baseInterval.Bins[j].Count, halves[j]) << "interval " << j + 1;
    }
    for (const std::int64_t c : factors) {
        std::vector<std::pair<double, std::int64_t>> scaled = base;
        for (auto& group : scaled) {
            group.second *= c;
        }
        const GroupedSample sample = Values(scaled);
        for (const bool probability : {false, true}) {
            const GroupedHistogram& reference = probability ? baseProbability : baseInterval;
            const GroupedHistogram hist = probability
                                              ? GroupedEqualProbabilityHistogram(sample, Typed(3))
                                              : GroupedEqualIntervalHistogram(sample, Typed(5));
            ASSERT_TRUE(hist.NotApplicable.empty()) << hist.NotApplicable;
            EXPECT_EQ(hist.SampleSize, 12 * c);
            EXPECT_EQ(hist.Bounds, reference.Bounds) << "c = " << c;
            ASSERT_EQ(hist.Bins.size(), reference.Bins.size());
            for (std::size_t j = 0; j < hist.Bins.size(); ++j) {
                // Exact equality is possible because whole and half counts up to 10^15 are held
                // without rounding even in a double.
                EXPECT_EQ(hist.Bins[j].Count, reference.Bins[j].Count * c) << "c = " << c;
                // Count and total grow by the same factor and both are exact, so their quotient
                // rounds to the same number.
                EXPECT_EQ(hist.Bins[j].Relative, reference.Bins[j].Relative) << "c = " << c;
                // n·h is rounded in Extended once n has more digits than h leaves room for.
                EXPECT_DOUBLE_EQ(static_cast<double>(hist.Bins[j].Density),
                                 static_cast<double>(reference.Bins[j].Density))
                    << "c = " << c;
            }
        }
        const GroupedDistribution f = GroupedDistributionOf(sample);
        ASSERT_EQ(f.Points.size(), base.size());
        // The third value is 0,4, and 1 + 2 + 3 = 6 values lie at or below it. No base frequency
        // is 0, so here points and groups do share their indexes.
        EXPECT_EQ(f.Points[2].Accumulated, 6 * c);
        EXPECT_EQ(f.Points.back().Relative, 1);
    }
}

// ----- a value series of at most 500 reads as the raw sample of its expanded values -----

struct RawOutput {
    std::vector<std::vector<std::string>> rows; // the rows delivered whole
    bool tableFailed = false;
    std::vector<ChartPoint> points;
    bool chartFailed = false;
};

// Runs the raw table and chart builders, which hand over their output piece by piece and may throw
// midway, and keeps what arrived before a failure. The two run separately, so a failed table still
// lets the chart be examined.
RawOutput RawOf(const std::function<void(const CellSink&)>& table,
                const std::function<void(const PointSink&)>& chart, std::size_t columns) {
    RawOutput out;
    std::vector<std::vector<std::string>> rows;
    try {
        table([&](int row, int col, const std::string& text) {
            // Cells arrive addressed by row and column, so the storage grows on demand. Cells that
            // were skipped stay empty, which the filter below relies on.
            if (static_cast<std::size_t>(row) >= rows.size()) {
                rows.resize(static_cast<std::size_t>(row) + 1);
            }
            auto& cells = rows[static_cast<std::size_t>(row)];
            if (static_cast<std::size_t>(col) >= cells.size()) {
                cells.resize(static_cast<std::size_t>(col) + 1);
            }
            cells[static_cast<std::size_t>(col)] = text;
        });
    } catch (const EZeroDivide&) {
        // Only division by zero and overflow count as an expected failure of the raw calculation.
        // Another exception leaves this function and fails the test.
        out.tableFailed = true;
    } catch (const EOverflow&) {
        out.tableFailed = true;
    }
    for (auto& row : rows) {
        // A row counts only when it has the expected number of cells and none is empty. If the
        // seventh cell of a row throws, its six delivered cells are discarded, and reading stops
        // at that row so no later one can follow a gap.
        if (row.size() == columns &&
            std::none_of(row.begin(), row.end(), [](const auto& t) { return t.empty(); })) {
            out.rows.push_back(row);
        } else {
            break;
        }
    }
    try {
        chart([&](ChartPoint p) { out.points.push_back(p); });
    } catch (const EZeroDivide&) {
        out.chartFailed = true;
    } catch (const EOverflow&) {
        out.chartFailed = true;
    }
    return out;
}

// Value texts of every kind: decimals of a typed sample, magnitudes from 1E-300 to 1E300,
// subnormals, the edges of the range; steps that put values on the histograms' boundaries.
std::string ValueText(VariateGenerator& random, std::int64_t index, int style, int exponent) {
    // Truncation gives a whole number from 0 to count − 1, provided unit() stays below 1.
    const auto pick = [&](std::int64_t count) {
        return static_cast<std::int64_t>(random.unit() * static_cast<Extended>(count));
    };
    switch (style) {
    case 0: // a typed sample: two decimals on a coarse step
        // The multiplier is drawn anew for each value, so steps are uneven and repeats can occur:
        // index 3 times 2 and index 6 times 1 both give 6E-2. The set in the caller merges them.
        return IntToStr(static_cast<std::int32_t>(index * (1 + pick(3)))) + "E-2";
    case 1: // four significant digits at some magnitude
        // The digits run from −9999 to 9999. Even with the largest exponent the value stays in
        // range: 9999E300 is 9,999E303.
        return IntToStr(static_cast<std::int32_t>(pick(19999) - 9999)) + "E" + IntToStr(exponent);
    case 2: // whole numbers on a step, so values fall on equal-interval boundaries
        return IntToStr(static_cast<std::int32_t>(index * 5));
    case 3: // subnormals
        // The largest is 900E-323 = 9E-321, still far below the smallest normal double of about
        // 2,2E-308.
        return IntToStr(static_cast<std::int32_t>(1 + pick(900))) + "E-323";
    default: // near the ends of the range
        // Values run from −89E306 to 89E306, so the widest range is 1,78E308 and just fits a
        // double, while a margin added outside it, or a product formed from it, may not.
        return IntToStr(static_cast<std::int32_t>(pick(179) - 89)) + "E306";
    }
}

GroupedSample RandomValueSeries(VariateGenerator& random) {
    // Style, exponent and the upper limit on distinct values are drawn once and shared by the
    // whole series. The exponent runs from −300 to 300.
    const int style = static_cast<int>(random.unit() * 5);
    const int exponent = static_cast<int>(random.unit() * 601) - 300;
    const std::int64_t distinct = 1 + static_cast<std::int64_t>(random.unit() * 40);
    // The set puts the values in ascending order and drops repeats, so there may be fewer groups
    // than the number drawn above.
    std::set<double> xs;
    for (std::int64_t i = 0; i < distinct; ++i) {
        xs.insert(StoreDouble(StrToFloat(ValueText(random, i, style, exponent))));
    }
    GroupedSample sample;
    const bool manyTies = random.unit() < 0.5;
    for (const double x : xs) {
        // Zero frequencies now and then; heavy ties or single values.
        const Extended u = random.unit();
        // About 15 % of the groups get frequency 0. The others get 1 to 40 in a series with many
        // ties and 1 to 3 otherwise, so a total can reach 40 · 40 = 1600 and exceed what a raw
        // sample holds.
        const std::int64_t n =
            u < 0.15 ? 0 : 1 + static_cast<std::int64_t>(random.unit() * (manyTies ? 40 : 3));
        sample.Groups.push_back({x, x, n});
    }
    return sample;
}

TEST(GroupedValueSeriesOfAtMost500, ReadsAsTheRawSampleOfItsExpandedValues) {
    // The seed is fixed, so each run sees the same samples and a trial number in a failure can be
    // reproduced. Adding, removing or reordering a draw in the helpers changes all samples after
    // it.
    VariateGenerator random(20270102);
    int compared = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        GroupedSample sample = RandomValueSeries(random);
        const std::int64_t n = sample.Total();
        // A series outside the raw sample's sizes has nothing to be compared with, so it is passed
        // over and does not count as compared.
        if (n < MinSampleSize || n > MaxSampleSize) {
            continue;
        }
        ++compared;
        Conventions conventions;
        // The rules take turns: default, Sturges, then a typed k. The typed k is 2 + trial % 98
        // and so stays within 2 to 99; trial 2 uses 4, and trial 98 uses 2.
        switch (trial % 3) {
        case 1:
            conventions = Sturges();
            break;
        case 2:
            conventions = Typed(2 + trial % 98);
            break;
        default:
            break;
        }
        std::vector<std::string> texts;
        for (const SampleGroup& g : sample.Groups) {
            // FloatToStr keeps 15 digits: the 17 of a round trip are written out instead.
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, "%.17e", g.Low);
            std::string text = buffer;
            // snprintf writes a point here, while the number texts in this program use a comma.
            std::replace(text.begin(), text.end(), '.', ',');
            // Confirms that the text leads back to the very same double. Otherwise the two samples
            // would differ from the start and each later mismatch would mislead.
            ASSERT_EQ(StoreDouble(StrToFloat(text)), g.Low);
            texts.insert(texts.end(), static_cast<std::size_t>(g.Frequency), text);
        }
        TSampleStats stats;
        LoadSample(stats, static_cast<std::int32_t>(n), texts, nullptr, conventions);
        // Reading texts.front() needs at least one observation, which the size check above
        // ensures.
        SCOPED_TRACE("trial " + std::to_string(trial) + ", n = " + std::to_string(n) +
                     ", first value " + texts.front());

        // Pairs a finished grouped histogram with the raw builders it must match. The lambdas hold
        // stats by reference and run only when RawOf calls them, so a Builder must not outlive the
        // current trial.
        struct Builder {
            const char* name;
            GroupedHistogram grouped;
            std::function<void(const CellSink&)> table;
            std::function<void(const PointSink&)> chart;
        };
        const Builder builders[] = {
            {"equal-interval", GroupedEqualIntervalHistogram(sample, conventions),
             [&](const CellSink& cell) { EqualIntervalTableRows(stats, cell); },
             [&](const PointSink& point) { EqualIntervalChartPoints(stats, point); }},
            {"equal-probability", GroupedEqualProbabilityHistogram(sample, conventions),
             [&](const CellSink& cell) { EqualProbabilityTableRows(stats, cell); },
             [&](const PointSink& point) { EqualProbabilityChartPoints(stats, point); }},
        };
        for (const Builder& b : builders) {
            SCOPED_TRACE(b.name);
            const RawOutput raw = RawOf(b.table, b.chart, 7);
            const bool failed = raw.tableFailed || raw.chartFailed;
            // The grouped histogram must decline exactly when the raw table or the raw chart
            // fails, neither more nor less often.
            EXPECT_EQ(!b.grouped.NotApplicable.empty(), failed) << b.grouped.NotApplicable;
            std::vector<std::vector<std::string>> grouped = CellsOf(TableOf(b.grouped));
            if (!b.grouped.NotApplicable.empty()) {
                // The raw table has no note row, so the grouped one drops its own. What remains,
                // the header and the completed intervals, must equal the rows the raw builder
                // delivered before it failed.
                grouped.pop_back();
            }
            EXPECT_EQ(grouped, raw.rows);
            // After a failure the raw chart may have handed over some points, whereas the grouped
            // chart gives none, so the two are comparable only on success.
            if (!failed) {
                EXPECT_EQ(ChartPointsOf(b.grouped), raw.points);
            }
            EXPECT_EQ(b.grouped.IntervalCount, stats.IntervalCount);
            // M is compared only for the equal-probability histogram; k is compared for both.
            if (b.grouped.EqualProbability) {
                EXPECT_EQ(b.grouped.ValuesPerInterval, stats.ValuesPerInterval);
            }
        }

        const GroupedDistribution distribution = GroupedDistributionOf(sample);
        const RawOutput raw = RawOf(
            [&](const CellSink& cell) { DistributionFunctionTableRows(stats, cell); },
            [&](const PointSink& point) { DistributionFunctionChartPoints(stats, point); }, 2);
        // The table is compared whether or not the chart fails, because the chart alone needs the
        // margin outside the range that can overflow.
        EXPECT_EQ(CellsOf(TableOf(distribution)), raw.rows);
        if (raw.chartFailed) {
            // Unlike the histograms, the distribution function has no sentence to explain itself
            // with here, so its chart is expected to throw as the raw one does.
            EXPECT_THROW(ChartPointsOf(distribution), EOverflow);
        } else {
            EXPECT_EQ(ChartPointsOf(distribution), raw.points);
        }
    }
    // The generator must reach the raw sample's sizes often enough to mean something.
    EXPECT_GT(compared, 500);
}

} // namespace
} // namespace pelor
