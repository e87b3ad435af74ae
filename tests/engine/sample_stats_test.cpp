// SPDX-License-Identifier: MIT
#include "engine_errors.h"
#include "number_texts.h"
#include "sample_stats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelor {
namespace {

using Texts = std::vector<std::string>;

// Passed as the name generator of the suites below. GoogleTest accepts letters, digits and
// underscores in such names and wants them unique within a suite, so the name fields are written
// as single words without blanks.
template <typename Case> std::string CaseName(const testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

// Every case table prints as its name, in test listings and in failures.
template <typename Case>
requires requires(const Case& c) {
    // GoogleTest finds PrintTo by argument-dependent lookup, so without this constraint the
    // template would also be a candidate for other types of the namespace and fail to compile on
    // those without a name.
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

// Goes from 1 to SampleSize because the series is stored from index 1, and entries past SampleSize
// do not belong to the sample. The comparison in text form also shows how a value reads after its
// rounding to double.
std::vector<std::string> SeriesTexts(const TSampleStats& stats) {
    std::vector<std::string> texts;
    for (std::int32_t i = 1; i <= stats.SampleSize; ++i) {
        texts.push_back(FloatToStr(stats.SortedValues[static_cast<std::size_t>(i)]));
    }
    return texts;
}

// The two iterators select the vector's range constructor, since they do not convert to double and
// so cannot be taken as two elements. The + 1 skips entry 0, which is not part of the series.
std::vector<double> SeriesValues(const TSampleStats& stats) {
    return {stats.SortedValues.begin() + 1, stats.SortedValues.begin() + 1 + stats.SampleSize};
}

// ---------------------------------------------------------------------------------------------
// Interval count: the table of worked values.

struct IntervalCase {
    std::string name;
    std::int32_t n;
    // The expected number of intervals. For n = 150 the candidates are the integers nearest to 2,
    // 3 and 4 times lg 150, that is 4, 7 and 9; 150/4, 150/7 and 150/9 lie 1/2, 3/7 and 1/3 from
    // an integer, so k is 9.
    std::int32_t k;
    // The expected number of values per interval, n / k rounded to an integer: 150 / 9 is 16,67,
    // which gives 17.
    std::int32_t m;
};

class IntervalCountTable : public testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalCountTable, GivesTheWorkedIntervalCountAndValuesPerInterval) {
    const IntervalCase& c = GetParam();
    const IntervalChoice choice = ChooseIntervalCount(c.n);
    EXPECT_EQ(choice.IntervalCount, c.k) << "n = " << c.n;
    EXPECT_EQ(choice.ValuesPerInterval, c.m) << "n = " << c.n;
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, IntervalCountTable,
    testing::Values(IntervalCase{"n3IsTheOnlySampleWithOneInterval", 3, 1, 3},
                    IntervalCase{"n4IsASquare", 4, 2, 2},
                    IntervalCase{"n5PrefersTheCloserLargerCandidate", 5, 3, 2},
                    IntervalCase{"n6TieGoesToTheSmallerCandidate", 6, 2, 3},
                    IntervalCase{"n7PrefersTheLargerCandidate", 7, 3, 2},
                    IntervalCase{"n8DividesEvenlyByTheSmallerCandidate", 8, 2, 4},
                    IntervalCase{"n10LeavesOneValueOver", 10, 3, 3},
                    IntervalCase{"n12TieGoesToTheSmallerCandidate", 12, 3, 4},
                    IntervalCase{"n20TieGoesToTheSmallerCandidate", 20, 4, 5},
                    IntervalCase{"n50PrefersTheSmallerCandidate", 50, 7, 7},
                    IntervalCase{"n99DividesEvenlyByNine", 99, 9, 11},
                    IntervalCase{"n100IsTheLargestSquare", 100, 10, 10},
                    IntervalCase{"n101IsTheFirstOfTheLogarithmicRule", 101, 6, 17},
                    IntervalCase{"n116DividesEvenlyByFour", 116, 4, 29},
                    IntervalCase{"n120ThreeWayTieGoesToTheLast", 120, 8, 15},
                    IntervalCase{"n134PrefersTheThirdCandidate", 134, 9, 15},
                    IntervalCase{"n147DividesEvenlyBySeven", 147, 7, 21},
                    IntervalCase{"n150PrefersNineOverAHalfAwayFour", 150, 9, 17},
                    IntervalCase{"n177PrefersTheFirstCandidate", 177, 4, 44},
                    IntervalCase{"n178PrefersNine", 178, 9, 20},
                    IntervalCase{"n200DividesEvenlyByFive", 200, 5, 40},
                    IntervalCase{"n238DividesEvenlyBySeven", 238, 7, 34},
                    IntervalCase{"n300TieOfFirstAndLastGoesToTheLast", 300, 10, 30},
                    IntervalCase{"n317PrefersTen", 317, 10, 32},
                    IntervalCase{"n400ThreeWayTieGoesToTheLast", 400, 10, 40},
                    IntervalCase{"n422PrefersEight", 422, 8, 53},
                    IntervalCase{"n500HasTheLargestValuesPerInterval", 500, 5, 100}),
    CaseName<IntervalCase>);

// ---------------------------------------------------------------------------------------------
// Interval count: every n against a reference in exact integer arithmetic.

__extension__ using Wide = unsigned __int128;

// 128 bits are needed here: the largest power of a sample size is 500^8, about 3,9E21, while 64
// bits end near 1,8E19. The powers of ten it is compared with go up to 10^23, which fits as well.
Wide Power(Wide base, int exponent) {
    Wide result = 1;
    for (int i = 0; i < exponent; ++i) {
        result *= base;
    }
    return result;
}

// Counts up in integers, so a perfect square gets its exact root and no floating-point rounding
// can move 99 to 10 or 100 to 9.
std::int32_t ExactSquareRootFloor(std::int32_t n) {
    std::int32_t r = 0;
    while ((r + 1) * (r + 1) <= n) {
        ++r;
    }
    return r;
}

// nearest(a * lg n) is the j with 10^(2j-1) < n^(2a) < 10^(2j+1); equality never happens.
std::int32_t ExactNearestLogMultiple(std::int32_t n, int a) {
    // Squaring both sides turns the half in j + 1/2 into a whole exponent, so no logarithm is
    // taken. For n = 150 and a = 2, p is 506250000, between 10^7 and 10^9, hence j = 4.
    const Wide p = Power(static_cast<Wide>(n), 2 * a);
    std::int32_t j = 0;
    while (!(p < Power(10, 2 * j + 1))) {
        ++j;
    }
    return j;
}

// d(n / c) = numerator / c.
std::int32_t DistanceNumerator(std::int32_t n, std::int32_t c) {
    const std::int32_t r = n % c;
    return std::min(r, c - r);
}

// d(n / a) <= d(n / b), by cross multiplication.
bool CloserOrEqual(std::int32_t n, std::int32_t a, std::int32_t b) {
    // Both divisors are positive, so multiplying by them keeps the direction of the inequality.
    // With n = 150, a = 9 and b = 7 it compares 3 * 7 = 21 with 3 * 9 = 27, so 9 is the closer.
    return DistanceNumerator(n, a) * b <= DistanceNumerator(n, b) * a;
}

std::int32_t ExactNearestQuotient(std::int32_t n, std::int32_t k) {
    const std::int32_t q = n / k;
    const std::int32_t r = n % k;
    if (2 * r > k) {
        return q + 1;
    }
    // An exact half goes to the even quotient: 5 / 2 gives 2 and 7 / 2 gives 4. Comparing 2 * r
    // with k keeps the test in integers.
    if (2 * r == k) {
        return q % 2 == 0 ? q : q + 1;
    }
    return q;
}

// The reference for ChooseIntervalCount, built from the integer helpers above. It expects n within
// the sample size limits and does not check it: n = 0 would give k = 0 and a division by zero in
// the last line.
IntervalChoice ExactChoice(std::int32_t n) {
    std::int32_t k = 0;
    if (n <= 100) {
        // The candidates up to 100 are the floor of the root and the integer above it. For n = 5
        // they are 2 and 3, at distances 1/2 and 1/3, so 3 wins; for n = 6 both divide evenly and
        // 2 stays.
        const std::int32_t root = ExactSquareRootFloor(n);
        if (root * root == n) {
            k = root;
        } else {
            // The larger candidate only when strictly closer.
            k = CloserOrEqual(n, root, root + 1) ? root : root + 1;
        }
    } else {
        const std::int32_t c[3] = {ExactNearestLogMultiple(n, 2), ExactNearestLogMultiple(n, 3),
                                   ExactNearestLogMultiple(n, 4)};
        for (int i = 0; i < 3; ++i) {
            bool smallest = true;
            for (int j = 0; j < 3; ++j) {
                // The comparison of a candidate with itself holds, and one of the three distances
                // must be the least, so at least one candidate passes and k does not stay 0.
                smallest = smallest && CloserOrEqual(n, c[i], c[j]);
            }
            if (smallest) {
                // The loop goes on after a match, so the last of several equal candidates wins.
                // For n = 300 the candidates are 5, 7 and 10; 5 and 10 both divide evenly, and 10
                // overwrites 5.
                k = c[i];
            }
        }
    }
    return {k, ExactNearestQuotient(n, k)};
}

// The range of sizes is small enough to try in full, so a rounding slip in a square root, a
// logarithm or a tie shows at the very n where it happens.
TEST(IntervalCountForEverySampleSize, AgreesWithExactRationalArithmetic) {
    for (std::int32_t n = MinSampleSize; n <= MaxSampleSize; ++n) {
        const IntervalChoice expected = ExactChoice(n);
        const IntervalChoice actual = ChooseIntervalCount(n);
        EXPECT_EQ(actual.IntervalCount, expected.IntervalCount) << "n = " << n;
        EXPECT_EQ(actual.ValuesPerInterval, expected.ValuesPerInterval) << "n = " << n;
    }
}

TEST(IntervalCountForEverySampleSize, StaysInRangeAndCoversTheSampleWithTheLastGroupNonEmpty) {
    for (std::int32_t n = MinSampleSize; n <= MaxSampleSize; ++n) {
        // The names bind by the order of the members in IntervalChoice, interval count first.
        // Swapping those members would exchange k and m here without a compile error.
        const auto [k, m] = ChooseIntervalCount(n);
        if (n == 3) {
            EXPECT_EQ(k, 1);
        } else if (n <= 100) {
            EXPECT_GE(k, 2) << "n = " << n;
            EXPECT_LE(k, 10) << "n = " << n;
        } else {
            // The least candidate above 100 is 2 * lg 101, about 4,01, rounded to 4; the greatest
            // is 4 * lg 500, about 10,8, rounded to 11.
            EXPECT_GE(k, 4) << "n = " << n;
            EXPECT_LE(k, 11) << "n = " << n;
        }
        EXPECT_GE(m, 2) << "n = " << n;
        EXPECT_LE(m, 100) << "n = " << n;
        // Since m is rounded, k * m may miss n on either side: 9 * 17 = 153 for n = 150, and 3 * 3
        // = 9 for n = 10.
        EXPECT_LE(std::abs(k * m - n), 4) << "n = " << n;
        // The first k - 1 groups take m values each, and at least one must remain for the last.
        // For n = 5 with k = 3 and m = 2, two groups take 4 values and the fifth is left for the
        // third.
        EXPECT_LE((k - 1) * m + 1, n) << "n = " << n;
    }
}

TEST(IntervalCountForEverySampleSize, TiesBelow101FallOnProductsOfNeighboursAndGoToTheSmaller) {
    // For n = m(m + 1) the two candidates are m and m + 1, and both divide n evenly. The range
    // stops at 9 because 10 * 11 = 110 already falls under the logarithmic rule, and starts at 2
    // because 1 * 2 is below the least sample size.
    for (std::int32_t m = 2; m <= 9; ++m) {
        const auto [k, perInterval] = ChooseIntervalCount(m * (m + 1));
        EXPECT_EQ(k, m) << "n = " << m * (m + 1);
        EXPECT_EQ(perInterval, m + 1) << "n = " << m * (m + 1);
    }
}

TEST(IntervalCountForEverySampleSize, RejectsSizesOutsideThreeTo500) {
    // 2 and 501 sit right outside the limits; the negative size, zero and the far larger one check
    // that neither side is tested for by a single value.
    for (const std::int32_t n : {-1, 0, 1, 2, 501, 1000}) {
        EXPECT_THROW(ChooseIntervalCount(n), std::out_of_range) << "n = " << n;
    }
}

// ---------------------------------------------------------------------------------------------
// The whole compute: texts in, the variational series and the four estimate texts out.

struct ComputeCase {
    std::string name;
    Texts texts;
    // May be smaller than the number of texts; the rows beyond it must then have no effect,
    // whatever they contain.
    std::int32_t n;
    Texts series;
    std::string mean;
    // The sum of squared deviations over n - 1, while the next field divides the same sum by n.
    // For 1, 2, 3 the sum is 2, which gives 1 and 0,6667.
    std::string unbiasedVariance;
    std::string biasedVariance;
    std::string standardDeviation;
};

class ComputeTable : public testing::TestWithParam<ComputeCase> {};

TEST_P(ComputeTable, ShowsTheSeriesAndTheFourEstimates) {
    const ComputeCase& c = GetParam();
    TSampleStats stats;
    LoadSample(stats, c.n, c.texts);
    EXPECT_EQ(stats.SampleSize, c.n);
    EXPECT_EQ(SeriesTexts(stats), c.series);
    const double mean = SampleMean(stats);
    EXPECT_EQ(EstimateText(mean), c.mean);
    // The spread is computed from the mean that was just checked, so SampleMean has to come first.
    // The standard deviation is the root of the unbiased variance: for the 250 of one case below
    // it is 15,81.
    const SampleSpreadResult spread = SampleSpread(stats, mean);
    EXPECT_EQ(EstimateText(spread.UnbiasedVariance), c.unbiasedVariance);
    EXPECT_EQ(EstimateText(spread.BiasedVariance), c.biasedVariance);
    EXPECT_EQ(EstimateText(spread.StandardDeviation), c.standardDeviation);
}

// One case worked through: 2,5, 3,5, 4,5 and 10 have the mean 5,125 and squared deviations that
// add up to 33,6875; over 3 this is 11,23, over 4 it is 8,422, and the root of the first is 3,351.
// Estimates are shown to four significant digits, while the series keeps up to fifteen.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ComputeTable,
    testing::Values(
        ComputeCase{
            "ThreeTextsOutOfOrder", {"3", "1", "2"}, 3, {"1", "2", "3"}, "2", "1", "0,6667", "1"},
        ComputeCase{"BlanksAroundNumbersAreAccepted",
                    {" 10", "20 ", "30", "40", "50"},
                    5,
                    {"10", "20", "30", "40", "50"},
                    "30",
                    "250",
                    "200",
                    "15,81"},
        ComputeCase{"DecimalCommaFractions",
                    {"2,5", "3,5", "4,5", "10"},
                    4,
                    {"2,5", "3,5", "4,5", "10"},
                    "5,125",
                    "11,23",
                    "8,422",
                    "3,351"},
        ComputeCase{"ThreeEqualValuesHaveNoSpread",
                    {"5", "5", "5"},
                    3,
                    {"5", "5", "5"},
                    "5",
                    "0",
                    "0",
                    "0"},
        ComputeCase{"LargeValuesAreWrittenInFullAndEstimatesInScientificNotation",
                    {"1E10", "2E10", "3E10"},
                    3,
                    {"10000000000", "20000000000", "30000000000"},
                    "2E10",
                    "1E20",
                    "6,667E19",
                    "1E10"},
        ComputeCase{"SmallValuesGiveSmallEstimates",
                    {"0,001", "0,002", "0,004"},
                    3,
                    {"0,001", "0,002", "0,004"},
                    "0,002333",
                    "2,333E-6",
                    "1,556E-6",
                    "0,001528"},
        ComputeCase{"DuplicatesAreKept",
                    {"2", "1", "2", "1"},
                    4,
                    {"1", "1", "2", "2"},
                    "1,5",
                    "0,3333",
                    "0,25",
                    "0,5774"},
        ComputeCase{"NegativeZeroIsAcceptedAndShownAsZero",
                    {"-0", "2", "1"},
                    3,
                    {"0", "1", "2"},
                    "1",
                    "1",
                    "0,6667",
                    "1"},
        ComputeCase{"AValueBelowTheDoubleRangeBecomesZero",
                    {"2", "1E-400", "1"},
                    3,
                    {"0", "1", "2"},
                    "1",
                    "1",
                    "0,6667",
                    "1"},
        ComputeCase{"RowsAfterTheSampleSizeAreNeverRead",
                    {"3", "1", "2", "1.5", "", "1E309"},
                    3,
                    {"1", "2", "3"},
                    "2",
                    "1",
                    "0,6667",
                    "1"},
        ComputeCase{"NegativeValuesAreSortedBelowPositiveOnes",
                    {"1", "-3", "-1", "3"},
                    4,
                    {"-3", "-1", "1", "3"},
                    "0",
                    "6,667",
                    "5",
                    "2,582"},
        // Fifths are inexact: the mean rounded after every addition keeps a residue where a
        // single sum divided by n would give 0.
        ComputeCase{"RunningMeanRoundedAtEveryAdditionKeepsAResidue",
                    {"1", "-3", "0", "-1", "3"},
                    5,
                    {"-3", "-1", "0", "1", "3"},
                    "2,223E-17",
                    "5",
                    "4",
                    "2,236"},
        ComputeCase{"ThreeLargestDoublesAverageToTheLargestDouble",
                    {"1,7976931348623157E308", "1,7976931348623157E308", "1,7976931348623157E308"},
                    3,
                    {"1,79769313486232E308", "1,79769313486232E308", "1,79769313486232E308"},
                    "1,798E308",
                    "0",
                    "0",
                    "0"}),
    CaseName<ComputeCase>);

// As the grid hands its texts over: each one a view that holds only until the next row is asked
// for (a numbered row's text is made in one buffer, for one).
TEST(Compute, ReadsEachRowFromTheCallersStoreBeforeAskingForTheNext) {
    // One buffer serves all four rows. If the views were collected first and converted later, they
    // would all show the last text, 6, and the series could not be 6, 7, 8, 9.
    std::string shared;
    std::vector<std::int32_t> asked;
    TSampleStats stats;
    // This form of LoadSample takes a function from a row number, counted from 1, to the text of
    // that row. The texts come out as 9, 8, 7, 6, so the sort has work to do as well.
    LoadSample(stats, 4, [&](std::int32_t row) {
        asked.push_back(row);
        shared = std::to_string(10 - row);
        return std::string_view(shared);
    });
    EXPECT_EQ(asked, (std::vector<std::int32_t>{1, 2, 3, 4}));
    EXPECT_EQ(SeriesTexts(stats), (Texts{"6", "7", "8", "9"}));
}

TEST(Compute, StoresTheIntervalCountAndValuesPerIntervalForTheSampleSize) {
    TSampleStats stats;
    // 5 / 3 is nearer to an integer than 5 / 2, hence 3 intervals, and 1,67 rounds to 2 values in
    // each.
    LoadSample(stats, 5, {"1", "2", "3", "4", "5"});
    EXPECT_EQ(stats.IntervalCount, 3);
    EXPECT_EQ(stats.ValuesPerInterval, 2);
}

TEST(Compute, SpreadOfValuesFurtherThan1E154FromTheirMeanOverflowsAfterTheMeanIsShown) {
    TSampleStats stats;
    LoadSample(stats, 3, {"0", "0", "3E154"});
    EXPECT_EQ(SeriesTexts(stats), (Texts{"0", "0", "3E154"}));
    const double mean = SampleMean(stats);
    EXPECT_EQ(EstimateText(mean), "1E154");
    // The mean is 1E154, so the value 3E154 deviates by 2E154 and its square is 4E308, above the
    // largest double of about 1,8E308. The values and the mean themselves are in range, which is
    // why the failure comes this late.
    EXPECT_THROW(SampleSpread(stats, mean), EOverflow);
}

TEST(Compute, SpreadEstimatesKeepExtendedPrecisionWithoutRoundingToDouble) {
    TSampleStats stats;
    LoadSample(stats, 3, {"1", "2", "3"});
    const SampleSpreadResult spread = SampleSpread(stats, SampleMean(stats));
    // The sum of squares is 2; a double-rounded 2/3 or root would differ in the last bits.
    EXPECT_EQ(spread.UnbiasedVariance, 1.0L);
    // Loads into the same state again, so the three values of the first sample must be fully
    // replaced. The squared deviations of 1 to 4 add up to 5, giving 5/3 and 1.25.
    LoadSample(stats, 4, {"1", "2", "3", "4"});
    const SampleSpreadResult four = SampleSpread(stats, SampleMean(stats));
    EXPECT_EQ(four.UnbiasedVariance, 5.0L / 3.0L);
    // The inequality makes the equality above meaningful: it holds where Extended is wider than
    // double and shows that the quotient was not rounded to double on the way.
    EXPECT_NE(four.UnbiasedVariance, static_cast<Extended>(5.0 / 3.0));
    EXPECT_EQ(four.BiasedVariance, 1.25L);
    EXPECT_EQ(four.StandardDeviation, std::sqrt(5.0L / 3.0L));
    EXPECT_NE(four.StandardDeviation, static_cast<Extended>(std::sqrt(5.0 / 3.0)));
}

// ---------------------------------------------------------------------------------------------
// The mean of values near the largest double: the running sum overflows when stored.

struct MeanOverflowCase {
    std::string name;
    // Repeated n times to fill the sample, so the true mean is the value itself and overflow can
    // come only from the way the mean is built up.
    std::string text;
    std::int32_t n;
};

class MeanOverflow : public testing::TestWithParam<MeanOverflowCase> {};

TEST_P(MeanOverflow, RaisesOverflowInsteadOfAnInfiniteMean) {
    const MeanOverflowCase& c = GetParam();
    TSampleStats stats;
    // Stands outside the expectation on purpose of the check: each text fits a double, so loading
    // must succeed, and an exception here fails the test instead of passing for the expected one.
    LoadSample(stats, c.n, Texts(static_cast<std::size_t>(c.n), c.text));
    EXPECT_THROW(SampleMean(stats), EOverflow);
}

INSTANTIATE_TEST_SUITE_P(
    NearTheLargestDouble, MeanOverflow,
    testing::Values(MeanOverflowCase{"ElevenLargestDoubles", "1,7976931348623157E308", 11},
                    MeanOverflowCase{"TwelveLargestDoubles", "1,7976931348623157E308", 12},
                    MeanOverflowCase{"ElevenMostNegativeDoubles", "-1,7976931348623157E308", 11}),
    CaseName<MeanOverflowCase>);

// ---------------------------------------------------------------------------------------------
// Failures while reading: the row that failed and what the sample state holds afterwards.

enum class Failure { Convert, Overflow };

// n and row count from 1 like the rows of the sample, and failure selects which exception type the
// load must raise.
struct LoadFailureCase {
    std::string name;
    Texts texts;
    std::int32_t n;
    Failure failure;
    std::int32_t row;
    std::vector<double> readBefore; ///< SortedValues[1..row-1] afterwards
};

class LoadFailure : public testing::TestWithParam<LoadFailureCase> {
protected:
    // A state left by an earlier compute, so that what a failure overwrites shows.
    static constexpr double Earlier = 777.0;
    // GoogleTest builds a new fixture object for each test, so this initializer runs again every
    // time and no case sees what another left in the state.
    TSampleStats stats = [] {
        TSampleStats s;
        s.SampleSize = 7;
        s.SortedValues.fill(Earlier);
        // No sample size in the table below leads to 99, so finding it afterwards would mean that
        // the load had not stored its own choice.
        s.IntervalCount = 99;
        s.ValuesPerInterval = 99;
        return s;
    }();
};

TEST_P(LoadFailure, ReportsTheRowAndKeepsTheValuesReadBeforeItUnsorted) {
    const LoadFailureCase& c = GetParam();
    // Rows count from 1, so 0 stands for no row and cannot be mistaken for a reported one.
    std::int32_t failedRow = 0;
    if (c.failure == Failure::Convert) {
        EXPECT_THROW(LoadSample(stats, c.n, c.texts, &failedRow), EConvertError);
    } else {
        EXPECT_THROW(LoadSample(stats, c.n, c.texts, &failedRow), EOverflow);
    }
    EXPECT_EQ(failedRow, c.row);
    // The size and the interval choice are stored even though the load fails, so they describe the
    // new sample while the values are still incomplete.
    const IntervalChoice choice = ChooseIntervalCount(c.n);
    EXPECT_EQ(stats.SampleSize, c.n);
    EXPECT_EQ(stats.IntervalCount, choice.IntervalCount);
    EXPECT_EQ(stats.ValuesPerInterval, choice.ValuesPerInterval);
    // The entries before the failing row already hold the new values in the order they were read,
    // such as 9 before 4: sorting comes after the last row and is not reached.
    for (std::size_t i = 1; i < static_cast<std::size_t>(c.row); ++i) {
        EXPECT_EQ(stats.SortedValues[i], c.readBefore[i - 1]) << "entry " << i;
    }
    // From the failing row on, the earlier contents must survive, the failing entry included. The
    // bound is inclusive because the last sample value has the index MaxSampleSize.
    for (std::size_t i = static_cast<std::size_t>(c.row); i <= MaxSampleSize; ++i) {
        ASSERT_EQ(stats.SortedValues[i], Earlier) << "entry " << i;
    }
}

// The row parameter is optional, and the error must not depend on it: a caller who leaves it out
// still gets the same exception type.
TEST_P(LoadFailure, RaisesTheSameErrorWithoutARowOutParameter) {
    const LoadFailureCase& c = GetParam();
    if (c.failure == Failure::Convert) {
        EXPECT_THROW(LoadSample(stats, c.n, c.texts), EConvertError);
    } else {
        EXPECT_THROW(LoadSample(stats, c.n, c.texts), EOverflow);
    }
}

// The two failures arise at different points: a text such as 1.5 or an empty one is no number at
// all, while 1E309 is a valid number that does not fit a double. A value that rounds up past the
// largest double counts as the second kind.
INSTANTIATE_TEST_SUITE_P(
    BadTexts, LoadFailure,
    testing::Values(
        LoadFailureCase{"AnEmptyCellInTheSecondRow", {"1", "", "3"}, 3, Failure::Convert, 2, {1}},
        LoadFailureCase{
            "ADecimalPointInTheThirdRow", {"9", "4", "1.5", "2"}, 4, Failure::Convert, 3, {9, 4}},
        LoadFailureCase{"ATabBeforeTheFirstValue", {"\t1", "2", "3"}, 3, Failure::Convert, 1, {}},
        LoadFailureCase{
            "ALetterInTheLastRow", {"5", "3", "4", "x"}, 4, Failure::Convert, 4, {5, 3, 4}},
        LoadFailureCase{
            "ARowMissingFromTheTextsReadsAsEmpty", {"2", "1"}, 3, Failure::Convert, 3, {2, 1}},
        LoadFailureCase{"1E309IsBeyondADouble",
                        {"3", "2", "1", "1E309", "0"},
                        5,
                        Failure::Overflow,
                        4,
                        {3, 2, 1}},
        LoadFailureCase{
            "Minus1E309IsBeyondADouble", {"-1E309", "2", "1"}, 3, Failure::Overflow, 1, {}},
        LoadFailureCase{"AValueRoundingAboveTheLargestDoubleOverflows",
                        {"1", "1,797693134862315808E308", "1"},
                        3,
                        Failure::Overflow,
                        2,
                        {1}}),
    CaseName<LoadFailureCase>);

TEST(LoadSampleSize, ValuesJustBelowTheOverflowThresholdRoundToTheLargestDouble) {
    TSampleStats stats;
    // Doubles round to nearest, and the halfway point above the largest double is about
    // 1,79769313486231580794E308. This text lies just below it and rounds down, while the overflow
    // case in the table above, ending in 5808, lies just above.
    LoadSample(stats, 3, {"1,7976931348623158E308", "-1,7976931348623158E308", "0"});
    EXPECT_EQ(SeriesValues(stats), (std::vector<double>{-DBL_MAX, 0, DBL_MAX}));
}

TEST(LoadSampleSize, RejectsSizesOutsideThreeTo500WithoutChangingTheState) {
    for (const std::int32_t n : {0, 2, 501}) {
        TSampleStats stats;
        stats.SampleSize = 4;
        // 600 rows are enough for the largest n tried here, so the refusal comes from the size and
        // not from a row without text.
        const Texts texts(600, "1");
        EXPECT_THROW(LoadSample(stats, n, texts), std::out_of_range) << "n = " << n;
        EXPECT_EQ(stats.SampleSize, 4);
        // A default-constructed state has 0 here, which shows that the size is checked before the
        // interval choice or any value is stored.
        EXPECT_EQ(stats.IntervalCount, 0);
        EXPECT_EQ(stats.SortedValues[1], 0.0);
    }
}

// ---------------------------------------------------------------------------------------------
// The exchange sort.

struct SortCase {
    std::string name;
    std::vector<double> values;
};

class SortTable : public testing::TestWithParam<SortCase> {};

// Goes through an integer because std::to_string of a double writes a decimal point, which
// LoadSample refuses. The values must therefore be whole; 2.5 would be cut to 2 and no longer
// match the expected series.
Texts TextsOfIntegers(const std::vector<double>& values) {
    Texts texts;
    for (const double v : values) {
        texts.push_back(std::to_string(static_cast<long long>(v)));
    }
    return texts;
}

TEST_P(SortTable, GivesAscendingOrder) {
    const SortCase& c = GetParam();
    TSampleStats stats;
    LoadSample(stats, static_cast<std::int32_t>(c.values.size()), TextsOfIntegers(c.values));
    std::vector<double> expected = c.values;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(SeriesValues(stats), expected);
}

// Both ends are included and the direction follows from their order: Ramp(20, 1) gives 20 falling
// values, Ramp(250, -249) gives 500, and equal ends give one value.
std::vector<double> Ramp(int from, int to) {
    std::vector<double> v;
    for (int i = from; from <= to ? i <= to : i >= to; i += from <= to ? 1 : -1) {
        v.push_back(i);
    }
    return v;
}

// The orders vary where the extremes start and how often they occur, since an exchange sort can go
// wrong at the first or last entry or among equal values. The two long ramps fill the sample to
// its greatest size.
INSTANTIATE_TEST_SUITE_P(Orders, SortTable,
                         testing::Values(SortCase{"AlreadyAscending", Ramp(1, 20)},
                                         SortCase{"Descending", Ramp(20, 1)},
                                         SortCase{"AllEqual", std::vector<double>(17, 4.0)},
                                         SortCase{"AlternatingDuplicates", {2, 1, 2, 1, 2, 1}},
                                         SortCase{"LargestFirst", {9, 1, 2, 3}},
                                         SortCase{"LargestLast", {3, 1, 2, 9}},
                                         SortCase{"SeveralLargestValues", {9, 9, 1, 9, 2}},
                                         SortCase{"SmallestOnlyAtTheEnd", {5, 6, 7, 8, -1}},
                                         SortCase{"AscendingFiveHundred", Ramp(1, 500)},
                                         SortCase{"DescendingFiveHundred", Ramp(250, -249)}),
                         CaseName<SortCase>);

// Random texts of several kinds; the expected order is std::sort of the values as stored.
Texts RandomTexts(std::mt19937& random, std::int32_t n) {
    std::uniform_int_distribution<int> kind(0, 2);
    std::uniform_int_distribution<int> small(-8, 8);
    std::uniform_int_distribution<int> digits(0, 999999);
    // With one digit before the comma the greatest magnitude is 9,999999E307, below the largest
    // double, so no text overflows. Toward -320 the values become subnormal doubles or zero.
    std::uniform_int_distribution<int> exponent(-320, 307);
    Texts texts;
    for (std::int32_t i = 0; i < n; ++i) {
        switch (kind(random)) {
        case 0: // few distinct values: many duplicates
            texts.push_back(std::to_string(small(random)));
            break;
        case 1:
            // The order in which these calls draw from the generator is not fixed by the language,
            // and the distributions differ between standard libraries. The same seed may thus give
            // other texts elsewhere, so the tests take their expectations from the texts
            // themselves.
            texts.push_back((digits(random) % 2 ? "-" : "") +
                            std::to_string(digits(random) % 1000) + "," +
                            std::to_string(digits(random)));
            break;
        default:
            texts.push_back((digits(random) % 2 ? "-" : "") + std::to_string(digits(random) % 10) +
                            "," + std::to_string(digits(random)) + "E" +
                            std::to_string(exponent(random)));
            break;
        }
    }
    return texts;
}

TEST(SortOfRandomSamples, MatchesStdSortForManySizes) {
    std::mt19937 random(20240517);
    // Includes both limits, 3 and 500, and sizes on both sides of 100. The generator runs on
    // through the rounds, so each round sorts a new sample.
    for (const std::int32_t n : {3, 4, 5, 10, 33, 100, 257, 499, 500}) {
        for (int round = 0; round < 5; ++round) {
            const Texts texts = RandomTexts(random, n);
            std::vector<double> expected;
            for (const std::string& t : texts) {
                // Rounds to double before sorting, as the stored series does; values that differ
                // only in Extended precision, or vanish below the double range, must become equal
                // here too.
                expected.push_back(static_cast<double>(StrToFloat(t)));
            }
            std::sort(expected.begin(), expected.end());
            TSampleStats stats;
            LoadSample(stats, n, texts);
            ASSERT_EQ(SeriesValues(stats), expected) << "n = " << n << ", round " << round;
        }
    }
}

TEST(SortOfRandomSamples, MeanDoesNotDependOnTheInputOrder) {
    std::mt19937 random(7);
    Texts texts = RandomTexts(random, 200);
    // Keep the values moderate so that the mean and spread stay in range.
    for (std::string& t : texts) {
        if (t.find('E') != std::string::npos) {
            // Cutting off the exponent leaves the mantissa, so -3,25E-310 becomes -3,25, and all
            // magnitudes stay below 1000.
            t = t.substr(0, t.find('E'));
        }
    }
    TSampleStats stats;
    LoadSample(stats, 200, texts);
    const double mean = SampleMean(stats);
    const SampleSpreadResult spread = SampleSpread(stats, mean);
    for (int round = 0; round < 5; ++round) {
        std::shuffle(texts.begin(), texts.end(), random);
        TSampleStats shuffled;
        LoadSample(shuffled, 200, texts);
        // Exact equality is justified because the load sorts first: a floating-point sum depends
        // on the order of its terms, and every shuffle is brought back to the same order before
        // the mean is taken.
        EXPECT_EQ(SampleMean(shuffled), mean);
        // Uses the mean of the first load, so this line tests the spread alone and a deviation in
        // the mean is reported by the line above.
        EXPECT_EQ(SampleSpread(shuffled, mean).UnbiasedVariance, spread.UnbiasedVariance);
    }
}

} // namespace
} // namespace pelor
