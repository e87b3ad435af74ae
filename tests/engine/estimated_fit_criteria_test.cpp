// SPDX-License-Identifier: MIT
#include "estimated_fit_criteria.h"
#include "goodness_of_fit.h"
#include "number_texts.h"
#include "sample_fingerprint.h"
#include "sample_stats.h"
#include "statistics_texts.h"
#include "theoretical_laws.h"

#include "criteria_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <random>
#include <string>
#include <vector>

namespace pelor {
namespace {

std::vector<double> Formula(int n, double (*value)(int)) {
    std::vector<double> values;
    for (int i = 1; i <= n; ++i) {
        values.push_back(value(i));
    }
    return values;
}

double Bell(int i) {
    return (7 * i) % 23 + (11 * i) % 29 + (13 * i) % 31;
}

const std::vector<double> Worked = {1, 2, 2.5, 3, 4, 4, 5.5, 6, 7, 7};
const std::vector<double> Skewed = {0.1, 0.2, 0.2, 0.3, 0.5, 0.6, 0.8, 1.1,
                                    1.5, 1.9, 2.4, 3.1, 4.2, 5.9, 8.3, 12.5};
const std::vector<double> three = {2, 7, 4};
const std::vector<double> tied3 = {1, 2, 2};
const std::vector<double> centred = {-3, -1, 1, 3};
const std::vector<double> doubling = {1, 2, 4, 8, 16};
const std::vector<double> worked = Worked;
const std::vector<double> symmetric = {9, 10, 10, 11, 11, 11, 12, 12, 13};
const std::vector<double> outlier = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 30};
const std::vector<double> skewed = Skewed;
const std::vector<double> bell50 = Formula(50, Bell);
const std::vector<double> flat50 = Formula(50, [](int i) { return double((37 * i) % 101); });
const std::vector<double> squares50 = Formula(50, [](int i) { return double(i * i); });
const std::vector<double> bell = BellSample();
const std::vector<double> wide = Formula(500, Bell);
const std::vector<double> flat500 = Formula(500, [](int i) { return double((37 * i) % 1009); });
const std::vector<double> squares500 = Formula(500, [](int i) { return double(i * i); });
const std::vector<double> hugeWorked = Scaled(Worked, 1e150);
const std::vector<double> tinyWorked = Scaled(Worked, 1e-150);

struct ReferenceCase {
    const char* Name;
    std::vector<double> Values;
    const char* LillieforsD; ///< "" where n < 5
    const char* LillieforsP;
    const char* W;
    const char* ShapiroWilkP;
};

// nortest::lillie.test and shapiro.test of R 4.2 on each sample (estimated_fit_reference.R),
// written as the table writes them.
const ReferenceCase References[] = {
    // clang-format off
    {"three", three, "", "", "0,9868", "0,7804"},
    {"tied3", tied3, "", "", "0,7500", "0"},
    {"centred", centred, "", "", "0,9929", "0,9719"},
    {"doubling", doubling, "0,2408", "0,4433", "0,8761", "0,292"},
    {"worked", worked, "0,1377", "0,853", "0,9415", "0,5695"},
    {"symmetric", symmetric, "0,1667", "0,6683", "0,9631", "0,8299"},
    {"outlier", outlier, "0,2962", "0,007738", "0,6995", "0,0004602"},
    {"skewed", skewed, "0,2259", "0,02834", "0,7569", "0,0007711"},
    {"bell50", bell50, "0,1046", "0,1872", "0,9754", "0,3779"},
    {"flat50", flat50, "0,0782", "0,6236", "0,9549", "0,0542"},
    {"squares50", squares50, "0,1317", "0,02998", "0,8981", "0,0004169"},
    {"bell", bell, "0,0593", "0,5245", "0,9911", "0,749"},
    {"wide", wide, "0,0336", "0,1866", "0,9933", "0,02448"},
    {"flat500", flat500, "0,0616", "0,0001076", "0,9535", "1,934E-11"},
    {"squares500", squares500, "0,1317", "3,269E-23", "0,8953", "5,541E-18"},
    {"hugeWorked", hugeWorked, "0,1377", "0,853", "0,9415", "0,5695"},
    {"tinyWorked", tinyWorked, "0,1377", "0,853", "0,9415", "0,5695"},
    // clang-format on
};

class ReferenceTest : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(ReferenceTest, LillieforsAndShapiroWilkAgreeWithR) {
    const ReferenceCase& c = GetParam();
    const GoodnessOfFitResult result =
        GoodnessOfFit(SampleOf(c.Values), TheoreticalLaw::Normal, 0.05);
    ASSERT_TRUE(result.Normal);
    if (*c.LillieforsD == '\0') {
        EXPECT_EQ(result.Lilliefors.NotApplicable,
                  "Критерий неприменим: нужно не меньше 5 значений");
    } else {
        ASSERT_EQ(result.Lilliefors.NotApplicable, "");
        EXPECT_EQ(QuantileText(result.Lilliefors.D, 4), c.LillieforsD);
        EXPECT_EQ(PValueText(result.Lilliefors.PValue), c.LillieforsP);
        EXPECT_EQ(result.Lilliefors.Agrees, result.Lilliefors.PValue > 0.05L);
    }
    ASSERT_EQ(result.ShapiroWilk.NotApplicable, "");
    EXPECT_EQ(QuantileText(result.ShapiroWilk.W, 4), c.W);
    EXPECT_EQ(PValueText(result.ShapiroWilk.PValue), c.ShapiroWilkP);
    EXPECT_EQ(result.ShapiroWilk.Agrees, result.ShapiroWilk.PValue > 0.05L);
}

INSTANTIATE_TEST_SUITE_P(Samples, ReferenceTest, ::testing::ValuesIn(References),
                         [](const auto& info) { return std::string(info.param.Name); });

// Lilliefors' p stays a probability and falls as D grows, across the joins of Stephens' quartics
// (fitted piece by piece) and the switch to Dallal–Wilkinson's formula at 0,1, where the two
// approximations differ by up to 0,006 for small n: a rise beyond 0,01 is a wrong constant.
TEST(LillieforsPValue, FallsWithDAndKeepsWithinZeroAndOne) {
    for (const int n : {5, 11, 50, 100, 101, 500}) {
        Extended previous = 1;
        for (int i = 0; i <= 2000; ++i) {
            const Extended d = i / 2000.0L;
            const Extended p = LillieforsPValue(d, n);
            ASSERT_GE(p, 0) << "n = " << n << ", D = " << double(d);
            ASSERT_LE(p, previous + 0.01L) << "n = " << n << ", D = " << double(d);
            previous = p;
        }
    }
}

// The straightforward bootstrap the criterion stands for: samples drawn from the fitted law
// itself (not the standard one), by another generator, made into a sample as the program makes
// one, and Kolmogorov's D of the program's own criterion on each.
Extended IndependentPValue(const std::vector<double>& values, TheoreticalLaw law, int b,
                           unsigned seed) {
    const TSampleStats stats = SampleOf(values);
    const KolmogorovResult observed = KolmogorovCriterion(stats, law, 0.05);
    const LawFit& fit = observed.Fit;
    std::mt19937_64 bits(seed);
    std::normal_distribution<double> normal(double(fit.First), double(fit.Second));
    std::uniform_real_distribution<double> uniform(double(fit.First), double(fit.Second));
    std::exponential_distribution<double> exponential(double(fit.First));
    int atLeast = 0;
    std::vector<double> drawn(values.size());
    for (int r = 0; r < b; ++r) {
        for (double& v : drawn) {
            v = law == TheoreticalLaw::Normal    ? normal(bits)
                : law == TheoreticalLaw::Uniform ? uniform(bits)
                                                 : exponential(bits);
        }
        if (KolmogorovCriterion(SampleOf(drawn), law, 0.05).D >= observed.D) {
            ++atLeast;
        }
    }
    return (1 + Extended(atLeast)) / (b + 1);
}

struct MonteCarloCase {
    const char* Name;
    std::vector<double> Values;
    TheoreticalLaw Law;
};

class MonteCarloTest : public ::testing::TestWithParam<MonteCarloCase> {};

TEST_P(MonteCarloTest, AgreesWithAnIndependentSimulation) {
    const MonteCarloCase& c = GetParam();
    const TSampleStats stats = SampleOf(c.Values);
    const GoodnessOfFitResult result = GoodnessOfFit(stats, c.Law, 0.05);
    const MonteCarloKolmogorovResult& mc = result.MonteCarlo;
    ASSERT_EQ(mc.NotApplicable, "");
    EXPECT_EQ(mc.Repetitions, DefaultMonteCarloRepetitions);
    EXPECT_EQ(mc.D, result.Kolmogorov.D);
    constexpr int B = 4000;
    const Extended other = IndependentPValue(c.Values, c.Law, B, 20270102);
    const Extended otherError = std::sqrt(other * (1 - other) / B);
    const Extended bound =
        3 * std::sqrt(mc.StandardError * mc.StandardError + otherError * otherError);
    EXPECT_LE(std::fabs(mc.PValue - other), bound)
        << "Monte Carlo " << double(mc.PValue) << ", independent " << double(other);
    // The critical value splits the simulated D as the p-value does.
    ASSERT_TRUE(mc.HasCritical);
    EXPECT_EQ(mc.Agrees, mc.D <= mc.Critical);
    EXPECT_EQ(mc.Agrees, mc.PValue > 0.05L);
}

INSTANTIATE_TEST_SUITE_P(
    Samples, MonteCarloTest,
    ::testing::Values(MonteCarloCase{"worked_normal", Worked, TheoreticalLaw::Normal},
                      MonteCarloCase{"bell50_normal", bell50, TheoreticalLaw::Normal},
                      MonteCarloCase{"skewed_normal", Skewed, TheoreticalLaw::Normal},
                      MonteCarloCase{"flat50_uniform", flat50, TheoreticalLaw::Uniform},
                      MonteCarloCase{"worked_uniform", Worked, TheoreticalLaw::Uniform},
                      MonteCarloCase{"skewed_exponential", Skewed, TheoreticalLaw::Exponential},
                      MonteCarloCase{"bell50_exponential", bell50, TheoreticalLaw::Exponential}),
    [](const auto& info) { return std::string(info.param.Name); });

// For a right law the Monte-Carlo p with p = (1 + m)/(B + 1) is exact in level: P(p ≤ 0,05) is
// ⌊0,05·(B + 1)⌋/(B + 1) = 0,05 for B = 399, whatever B. So the rejections of N samples are
// binomial(N, 0,05): for N = 600 their rate has a standard deviation of 0,89 %, and [3 %; 7 %]
// is ±2,2 of it. B = 399 rather than 10 000 keeps the test short; it widens the p's own noise
// but not its level. The samples come from a fixed seed, so the rate is the same on every run.
TEST(MonteCarloKolmogorov, RejectsARightLawAtItsLevel) {
    constexpr int Samples = 600;
    constexpr int B = 399;
    for (const TheoreticalLaw law :
         {TheoreticalLaw::Normal, TheoreticalLaw::Uniform, TheoreticalLaw::Exponential}) {
        std::mt19937_64 bits(5);
        std::normal_distribution<double> normal(10, 2);
        std::uniform_real_distribution<double> uniform(3, 8);
        std::exponential_distribution<double> exponential(0.5);
        int rejected = 0;
        int lillieforsRejected = 0;
        std::vector<double> drawn(25);
        for (int s = 0; s < Samples; ++s) {
            for (double& v : drawn) {
                v = law == TheoreticalLaw::Normal    ? normal(bits)
                    : law == TheoreticalLaw::Uniform ? uniform(bits)
                                                     : exponential(bits);
            }
            const TSampleStats stats = SampleOf(drawn);
            const KolmogorovResult kolmogorov = KolmogorovCriterion(stats, law, 0.05);
            if (!MonteCarloKolmogorovOf(stats, kolmogorov, B).Agrees) {
                ++rejected;
            }
            if (law == TheoreticalLaw::Normal &&
                !LillieforsOf(kolmogorov, stats.SampleSize).Agrees) {
                ++lillieforsRejected;
            }
        }
        const double rate = double(rejected) / Samples;
        EXPECT_GE(rate, 0.03) << "law " << int(law);
        EXPECT_LE(rate, 0.07) << "law " << int(law);
        if (law == TheoreticalLaw::Normal) {
            EXPECT_GE(double(lillieforsRejected) / Samples, 0.03);
            EXPECT_LE(double(lillieforsRejected) / Samples, 0.07);
        }
    }
}

// Exponential data of n = 50 tested for normality: the limiting law's λкр rejects about a third
// of such samples, a criterion made for estimated parameters nearly all (about 96 % for
// Lilliefors'). 200 samples put a rate of 0,95 within ±1,5 % by one standard deviation, so 88 %
// is far below what a right criterion reaches and far above the limiting law's.
TEST(MonteCarloKolmogorov, RejectsExponentialDataForTheNormalLaw) {
    constexpr int Samples = 200;
    std::mt19937_64 bits(17);
    std::exponential_distribution<double> exponential(1);
    int monteCarlo = 0;
    int lilliefors = 0;
    int limiting = 0;
    std::vector<double> drawn(50);
    for (int s = 0; s < Samples; ++s) {
        for (double& v : drawn) {
            v = exponential(bits);
        }
        const TSampleStats stats = SampleOf(drawn);
        const KolmogorovResult kolmogorov =
            KolmogorovCriterion(stats, TheoreticalLaw::Normal, 0.05);
        monteCarlo += MonteCarloKolmogorovOf(stats, kolmogorov, 399).Agrees ? 0 : 1;
        lilliefors += LillieforsOf(kolmogorov, stats.SampleSize).Agrees ? 0 : 1;
        limiting += kolmogorov.Agrees ? 0 : 1;
    }
    EXPECT_GE(monteCarlo, Samples * 88 / 100);
    EXPECT_GE(lilliefors, Samples * 88 / 100);
    EXPECT_LE(limiting, Samples * 60 / 100);
}

// Where Dallal and Wilkinson's formula holds (p ≤ 0,1), Lilliefors' p and the Monte-Carlo p of
// the normal law estimate one probability: they agree within three standard errors of the
// latter and the formula's own error of a few thousandths.
TEST(MonteCarloKolmogorov, AgreesWithLillieforsWhereItsFormulaHolds) {
    for (const std::vector<double>& values : {outlier, skewed, squares50, flat500}) {
        const GoodnessOfFitResult result =
            GoodnessOfFit(SampleOf(values), TheoreticalLaw::Normal, 0.05);
        ASSERT_LE(result.Lilliefors.PValue, 0.1L);
        EXPECT_LE(std::fabs(result.MonteCarlo.PValue - result.Lilliefors.PValue),
                  3 * result.MonteCarlo.StandardError + 0.005L)
            << "n = " << values.size() << ": Monte Carlo " << double(result.MonteCarlo.PValue)
            << ", Lilliefors " << double(result.Lilliefors.PValue);
    }
}

TEST(MonteCarloKolmogorov, SameSampleSameP) {
    std::vector<double> reversed = Skewed;
    std::reverse(reversed.begin(), reversed.end());
    const GoodnessOfFitResult first =
        GoodnessOfFit(SampleOf(Skewed), TheoreticalLaw::Uniform, 0.05);
    const GoodnessOfFitResult again =
        GoodnessOfFit(SampleOf(reversed), TheoreticalLaw::Uniform, 0.05);
    EXPECT_EQ(first.MonteCarlo.Seed, again.MonteCarlo.Seed);
    EXPECT_EQ(first.MonteCarlo.AtLeastAsLarge, again.MonteCarlo.AtLeastAsLarge);
    EXPECT_EQ(first.MonteCarlo.Critical, again.MonteCarlo.Critical);
    EXPECT_EQ(first.Fingerprint, SampleFingerprint(SampleOf(Skewed)));
    // Another law, another stream.
    EXPECT_NE(first.MonteCarlo.Seed,
              GoodnessOfFit(SampleOf(Skewed), TheoreticalLaw::Normal, 0.05).MonteCarlo.Seed);
}

// Each repetition has its own seed, so the D* do not depend on how the repetitions are shared
// among threads: one run of all equals runs of the parts.
TEST(MonteCarloKolmogorov, RepetitionsDoNotDependOnTheirSharing) {
    constexpr int B = 300;
    constexpr int N = 40;
    for (const TheoreticalLaw law :
         {TheoreticalLaw::Normal, TheoreticalLaw::Uniform, TheoreticalLaw::Exponential}) {
        std::vector<double> whole(B);
        MonteCarloStatistics(law, N, 77, 0, B, whole.data());
        std::vector<double> parts(B);
        MonteCarloStatistics(law, N, 77, 0, 101, parts.data());
        MonteCarloStatistics(law, N, 77, 101, 250, parts.data() + 101);
        MonteCarloStatistics(law, N, 77, 250, B, parts.data() + 250);
        EXPECT_EQ(whole, parts);
        EXPECT_GT(*std::min_element(whole.begin(), whole.end()), 0);
        EXPECT_LT(*std::max_element(whole.begin(), whole.end()), 1);
    }
}

// The statistic of a repetition is the program's own D of that sample with the law fitted to it.
TEST(FittedKolmogorovD, IsTheCriterionsD) {
    for (const TheoreticalLaw law :
         {TheoreticalLaw::Normal, TheoreticalLaw::Uniform, TheoreticalLaw::Exponential}) {
        for (const std::vector<double>& values : {Skewed, flat50, squares50}) {
            std::vector<double> sorted = values;
            std::sort(sorted.begin(), sorted.end());
            const Extended expected = KolmogorovCriterion(SampleOf(values), law, 0.05).D;
            EXPECT_NEAR(FittedKolmogorovD(law, sorted.data(), int(sorted.size())), double(expected),
                        1e-12);
        }
    }
}

std::vector<std::string> Titles(const std::vector<TableRow>& rows) {
    std::vector<std::string> titles;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Kind == TableRowKind::Note &&
            rows[i].Cells.front().rfind("Критерий ", 0) == 0) {
            titles.push_back(rows[i].Cells.front());
        }
    }
    return titles;
}

// The table keeps Pearson's and Kolmogorov's rows as they were and adds the criteria for
// estimated parameters after them: all three for the normal law, the Monte-Carlo one for the
// others.
TEST(GoodnessOfFitTable, AddsTheCriteriaForEstimatedParametersAfterKolmogorovs) {
    const TSampleStats stats = SampleOf(Worked);
    for (const TheoreticalLaw law :
         {TheoreticalLaw::Normal, TheoreticalLaw::Uniform, TheoreticalLaw::Exponential}) {
        const GoodnessOfFitResult result = GoodnessOfFit(stats, law, 0.05);
        const std::vector<TableRow> rows = TableOf(result);
        std::vector<TableRow> before = TableOf(result.Pearson);
        before.emplace_back();
        for (TableRow& row : TableOf(result.Kolmogorov)) {
            before.push_back(row);
        }
        ASSERT_GT(rows.size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(rows[i].Cells, before[i].Cells) << "row " << i;
        }
        EXPECT_EQ(rows[before.size()].Cells.front(),
                  "λкр и 1 − K(λ) — для закона, заданного заранее");
        std::vector<std::string> expected = {"Критерий Пирсона χ²", "Критерий Колмогорова"};
        if (law == TheoreticalLaw::Normal) {
            expected.push_back("Критерий Лиллиефорса (параметры оценены по выборке)");
        }
        expected.push_back("Критерий Колмогорова, параметры оценены (Монте-Карло)");
        if (law == TheoreticalLaw::Normal) {
            expected.push_back("Критерий Шапиро–Уилка (нормальный закон)");
        }
        EXPECT_EQ(Titles(rows), expected);
    }
}

TEST(GoodnessOfFitTable, MonteCarloRows) {
    const GoodnessOfFitResult result =
        GoodnessOfFit(SampleOf(Worked), TheoreticalLaw::Normal, 0.05);
    const std::vector<TableRow> rows = TableOf(result.MonteCarlo, result.Fingerprint);
    ASSERT_EQ(rows.size(), 10u);
    EXPECT_EQ(rows[1].Cells.front(), "Число повторений B");
    EXPECT_EQ(rows[1].Cells.back(), "10000");
    EXPECT_EQ(rows[2].Cells.back(), QuantileText(result.MonteCarlo.Critical, 4));
    EXPECT_EQ(rows[3].Cells.back(), PValueText(result.MonteCarlo.PValue));
    EXPECT_EQ(rows[4].Cells.back(), PValueText(result.MonteCarlo.StandardError));
    EXPECT_EQ(rows[5].Cells.front(),
              "Вывод: выборка согласуется с нормальным законом при α = 0,05");
    EXPECT_EQ(rows[9].Cells.front(),
              "Датчик случайных чисел задан кодом выборки " + SampleFingerprint(SampleOf(Worked)));
}

// A sample the law cannot be fitted to gives each criterion Kolmogorov's reason; the table says
// it once, in Kolmogorov's rows, and adds nothing after them.
TEST(GoodnessOfFitTable, NotApplicableCriteriaSayWhy) {
    const GoodnessOfFitResult equal =
        GoodnessOfFit(SampleOf({5, 5, 5, 5, 5}), TheoreticalLaw::Normal, 0.05);
    const std::string reason = "Критерий неприменим: все значения выборки равны";
    EXPECT_EQ(equal.Lilliefors.NotApplicable, reason);
    EXPECT_EQ(equal.MonteCarlo.NotApplicable, reason);
    EXPECT_EQ(equal.ShapiroWilk.NotApplicable, reason);
    std::vector<TableRow> kolmogorov = TableOf(equal.Kolmogorov);
    const std::vector<TableRow> rows = TableOf(equal);
    EXPECT_EQ(rows.back(), kolmogorov.back());
    const GoodnessOfFitResult negative =
        GoodnessOfFit(SampleOf({-1, 2, 3, 4}), TheoreticalLaw::Exponential, 0.05);
    EXPECT_EQ(negative.MonteCarlo.NotApplicable, negative.Kolmogorov.NotApplicable);
    EXPECT_NE(negative.MonteCarlo.NotApplicable, "");
}

} // namespace
} // namespace pelor
