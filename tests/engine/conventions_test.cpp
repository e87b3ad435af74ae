// SPDX-License-Identifier: MIT
#include "characteristics.h"
#include "conventions.h"
#include "goodness_of_fit.h"
#include "sample_stats.h"
#include "theoretical_laws.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace pelor {
namespace {

TSampleStats Loaded(std::vector<double> values, const Conventions& conventions = {}) {
    std::sort(values.begin(), values.end());
    TSampleStats stats;
    stats.SampleSize = static_cast<std::int32_t>(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        stats.SortedValues[i + 1] = values[i];
    }
    ApplyIntervalRule(stats, conventions);
    return stats;
}

// Normal-looking and skewed samples, rounded to one decimal as a lab's are.
const std::vector<double> Skewed39 = {0.2, 0.5, 0.8, 0,   1.6, 0.7, 0.6, 2.3, 0.3, 1.5,
                                      0.2, 0.5, 0.4, 0.7, 0.2, 0.3, 0.3, 0.8, 0.6, 2,
                                      1.2, 0.3, 1.8, 1.3, 4.1, 1,   0.3, 3.9, 1,   1,
                                      0.5, 0.3, 0.3, 0.7, 0.4, 0.9, 1.7, 0,   0.9};
const std::vector<double> Skewed48 = {0.2, 0.9, 4,   0.4, 1.5, 0.3, 0.4, 2,   0.3, 4.1, 0.4, 1.6,
                                      1.3, 2.3, 1.4, 0.3, 0.6, 1.3, 0.2, 1.4, 1,   0.4, 0.5, 3.1,
                                      0.4, 1.6, 1.4, 1,   1.5, 1.2, 0.2, 0.1, 2.9, 0.4, 0.1, 1.7,
                                      2.6, 0.3, 0.9, 1.5, 0.2, 0.2, 0.3, 2.8, 1.9, 4,   1.8, 0.9};
// Interval 2 is short of 5 by n·pj: from the left it joins interval 3, towards the smaller
// neighbour interval 1, which turns the verdict.
const std::vector<double> Bell29 = {-1.2, -1,   -1,   -0.9, -0.9, -0.9, -0.8, -0.6, -0.5, -0.5,
                                    -0.4, -0.3, -0.2, -0.1, -0.1, 0.2,  0.5,  0.6,  0.8,  0.9,
                                    1,    1,    1.2,  1.2,  1.3,  1.4,  1.6,  1.6,  1.9};
const std::vector<double> Bell45 = {
    -0.5, -1.2, -1.3, 0.5,  0.6,  1.1,  0.7,  0.5, -1.1, -0.2, -0.3, 2,    -0.9, -1.3, -1,
    1,    -0.6, 0.7,  -0.5, 1,    -1.5, -0.5, 0.6, -0.2, -0.9, 1.4,  -1.4, -0.9, 1.1,  1.7,
    0,    -1.3, -1.3, -0.9, -0.1, 1.3,  0.9,  0.9, -0.5, 0.7,  0.8,  0.8,  0,    -0.4, 1.1};

// What a convention may change; everything else must stay as the default leaves it.
enum class Figure { Intervals, PearsonTable, PearsonVerdict, Sigma, KolmogorovD, Quartiles };

struct SwitchCase {
    const char* Name;
    std::vector<double> Values;
    TheoreticalLaw Law;
    Conventions Choice;
    std::set<Figure> Changes;
};

std::ostream& operator<<(std::ostream& out, const SwitchCase& c) {
    return out << c.Name;
}

Conventions With(auto change) {
    Conventions c;
    change(c);
    return c;
}

const SwitchCase SwitchCases[] = {
    {"Sturges' k differs from the course's for n = 39",
     Skewed39,
     TheoreticalLaw::Exponential,
     With([](Conventions& c) { c.Intervals = IntervalRule::Sturges; }),
     {Figure::Intervals, Figure::PearsonTable}},
    {"a typed k",
     Bell45,
     TheoreticalLaw::Normal,
     With([](Conventions& c) {
         c.Intervals = IntervalRule::Typed;
         c.TypedIntervals = 5;
     }),
     {Figure::Intervals, Figure::PearsonTable}},
    {"merging by Vj flips the verdict",
     Bell45,
     TheoreticalLaw::Normal,
     With([](Conventions& c) { c.Merge = MergeMeasure::Observed; }),
     {Figure::PearsonTable, Figure::PearsonVerdict}},
    {"merging towards the smaller neighbour flips the verdict",
     Bell29,
     TheoreticalLaw::Normal,
     With([](Conventions& c) { c.MergeTo = MergeDirection::Smaller; }),
     {Figure::PearsonTable, Figure::PearsonVerdict}},
    {"the biased σ of the normal law",
     Bell45,
     TheoreticalLaw::Normal,
     With([](Conventions& c) { c.Sigma = SigmaEstimate::Biased; }),
     {Figure::Sigma, Figure::PearsonTable, Figure::KolmogorovD}},
    {"the biased σ leaves the uniform law as it is",
     Bell45,
     TheoreticalLaw::Uniform,
     With([](Conventions& c) { c.Sigma = SigmaEstimate::Biased; }),
     {}},
    {"Kolmogorov's D at the interval ends",
     Skewed48,
     TheoreticalLaw::Exponential,
     With([](Conventions& c) { c.KolmogorovAt = KolmogorovPoints::Bounds; }),
     {Figure::KolmogorovD}},
    {"quartiles as medians of halves",
     Bell45,
     TheoreticalLaw::Normal,
     With([](Conventions& c) { c.Quartiles = QuartileRule::Halves; }),
     {Figure::Quartiles}},
};

class ConventionSwitch : public testing::TestWithParam<SwitchCase> {};

std::vector<std::string> PearsonFigures(const PearsonResult& r) {
    std::vector<std::string> texts;
    for (const PearsonGroup& g : r.Groups) {
        texts.push_back(std::to_string(g.First) + "-" + std::to_string(g.Last) + ":" +
                        std::to_string(static_cast<double>(g.Count)) + ":" +
                        std::to_string(static_cast<double>(g.Expected)));
    }
    texts.push_back(std::to_string(static_cast<double>(r.ChiSquare)));
    return texts;
}

TEST_P(ConventionSwitch, changesExactlyWhatItNames) {
    const SwitchCase& c = GetParam();
    const TSampleStats before = Loaded(c.Values);
    const TSampleStats after = Loaded(c.Values, c.Choice);
    const auto changed = [&](Figure f) { return c.Changes.count(f) > 0; };

    EXPECT_EQ(changed(Figure::Intervals), before.IntervalCount != after.IntervalCount);

    const PearsonResult p0 = PearsonCriterion(before, c.Law, 0.05);
    const PearsonResult p1 = PearsonCriterion(after, c.Law, 0.05, c.Choice);
    ASSERT_TRUE(p0.Decides());
    ASSERT_TRUE(p1.Decides());
    EXPECT_EQ(changed(Figure::PearsonTable), PearsonFigures(p0) != PearsonFigures(p1));
    EXPECT_EQ(changed(Figure::PearsonVerdict), p0.Agrees != p1.Agrees);
    EXPECT_EQ(changed(Figure::Sigma), p0.Fit.Second != p1.Fit.Second);

    const KolmogorovResult k0 = KolmogorovCriterion(before, c.Law, 0.05);
    const KolmogorovResult k1 = KolmogorovCriterion(after, c.Law, 0.05, c.Choice);
    EXPECT_EQ(changed(Figure::KolmogorovD), k0.D != k1.D);

    const CharacteristicsResult c0 = Characteristics(before, 0.05);
    const CharacteristicsResult c1 = Characteristics(after, 0.05, c.Choice);
    ASSERT_EQ(c0.Items.size(), c1.Items.size());
    std::vector<Extended> q0;
    std::vector<Extended> q1;
    for (std::size_t i = 0; i < c0.Items.size(); ++i) {
        const CharacteristicId id = c0.Items[i].Id;
        const bool quartile =
            id == CharacteristicId::LowerQuartile || id == CharacteristicId::UpperQuartile;
        // The modal interval and the mode come from the equal-interval histogram.
        const bool histogram =
            id == CharacteristicId::ModalInterval || id == CharacteristicId::Mode;
        if (quartile) {
            q0.push_back(c0.Items[i].Value);
            q1.push_back(c1.Items[i].Value);
        } else if (!histogram || !changed(Figure::Intervals)) {
            EXPECT_EQ(c0.Items[i].Value, c1.Items[i].Value) << static_cast<int>(id);
            EXPECT_EQ(c0.Items[i].Low, c1.Items[i].Low) << static_cast<int>(id);
        }
    }
    EXPECT_EQ(changed(Figure::Quartiles), q0 != q1);
}

INSTANTIATE_TEST_SUITE_P(Samples, ConventionSwitch, testing::ValuesIn(SwitchCases));

// The titles name a choice only when it is not the default, and name what it is.
TEST(ConventionLabels, nameOnlyTheChoicesThatDifferFromTheDefault) {
    const TSampleStats stats = Loaded(Bell45);
    const auto title = [&](const std::vector<TableRow>& rows, const char* start) {
        for (const TableRow& row : rows) {
            if (!row.Cells.empty() && row.Cells[0].rfind(start, 0) == 0) {
                return row.Cells[0];
            }
        }
        return std::string();
    };
    const auto titles = [&](const Conventions& c, TheoreticalLaw law) {
        // The sample loaded under the same conventions, as every caller loads it.
        const std::vector<TableRow> rows = TableOf(GoodnessOfFit(Loaded(Bell45, c), law, 0.05, c));
        return title(rows, "Критерий Пирсона") + " | " + title(rows, "Критерий Колмогорова");
    };
    EXPECT_EQ(titles({}, TheoreticalLaw::Normal), "Критерий Пирсона χ² | Критерий Колмогорова");
    Conventions biased;
    biased.Sigma = SigmaEstimate::Biased;
    EXPECT_EQ(titles(biased, TheoreticalLaw::Normal),
              "Критерий Пирсона χ² (σ по смещённой оценке) | Критерий Колмогорова (σ по "
              "смещённой оценке)");
    EXPECT_EQ(titles(biased, TheoreticalLaw::Uniform),
              "Критерий Пирсона χ² | Критерий Колмогорова");
    Conventions merged;
    merged.Merge = MergeMeasure::Observed;
    merged.MergeTo = MergeDirection::Smaller;
    merged.KolmogorovAt = KolmogorovPoints::Bounds;
    EXPECT_EQ(titles(merged, TheoreticalLaw::Normal),
              "Критерий Пирсона χ² (объединение по Vj < 5; объединение с меньшим соседом) | "
              "Критерий Колмогорова (D на концах интервалов)");
    Conventions typed;
    typed.Intervals = IntervalRule::Typed;
    typed.TypedIntervals = 5;
    typed.KolmogorovAt = KolmogorovPoints::Bounds;
    EXPECT_EQ(titles(typed, TheoreticalLaw::Exponential),
              "Критерий Пирсона χ² (k = 5 задано) | Критерий Колмогорова (k = 5 задано; D на "
              "концах интервалов)");

    // A typed k beyond n is held to n, and the title names the k used.
    Conventions many;
    many.Intervals = IntervalRule::Typed;
    many.TypedIntervals = 99;
    const TSampleStats held = Loaded(Bell45, many);
    EXPECT_EQ(held.IntervalCount, 45);
    EXPECT_EQ(title(TableOf(PearsonCriterion(held, TheoreticalLaw::Normal, 0.05, many)),
                    "Критерий Пирсона"),
              "Критерий Пирсона χ² (k = 45 задано)");

    const std::vector<TableRow> rows = TableOf(Characteristics(stats, 0.05));
    Conventions halves;
    halves.Quartiles = QuartileRule::Halves;
    const std::vector<TableRow> halved = TableOf(Characteristics(stats, 0.05, halves));
    EXPECT_EQ(rows.back().Cells[0],
              "Квантили: линейная интерполяция между порядковыми статистиками");
    EXPECT_NE(halved.back().Cells[0].find("медианы половин выборки (при нечётном n медиана в "
                                          "половины не входит)"),
              std::string::npos);
}

// k = 1 + 3,322·lg n rounded to the nearest whole number; M = n / k rounded as the course's rule
// rounds it, but never so large that the last equal-probability interval is left empty.
TEST(SturgesIntervals, roundToTheNearestWholeNumber) {
    struct Case {
        std::int32_t n;
        std::int32_t k; // 1 + 3,322·lg n
        std::int32_t m;
    };
    const Case cases[] = {
        {3, 3, 1},     // 2,585
        {4, 3, 1},     // 3,00004
        {10, 4, 2},    // 4,322; 10 / 4 = 2,5 goes to the even 2
        {30, 6, 5},    // 5,907
        {50, 7, 7},    // 6,644
        {100, 8, 12},  // 7,644; 12,5 goes to 12
        {500, 10, 50}, // 9,966
    };
    Conventions sturges;
    sturges.Intervals = IntervalRule::Sturges;
    for (const Case& c : cases) {
        const IntervalChoice choice = ChooseIntervalCount(c.n, sturges);
        EXPECT_EQ(choice.IntervalCount, c.k) << c.n;
        EXPECT_EQ(choice.ValuesPerInterval, c.m) << c.n;
    }
}

TEST(TypedIntervals, keepEveryIntervalOfBothHistogramsFilled) {
    struct Case {
        std::int32_t n;
        std::int32_t typed;
        std::int32_t k;
        std::int32_t m;
    };
    const Case cases[] = {
        {10, 6, 6, 1}, // 10 / 6 rounds to 2, which leaves x(11) for the last interval
        {10, 4, 4, 2}, // 2,5 to the even 2
        {3, 99, 3, 1}, // no more intervals than values
        {500, 2, 2, 250},
    };
    for (const Case& c : cases) {
        Conventions typed;
        typed.Intervals = IntervalRule::Typed;
        typed.TypedIntervals = c.typed;
        const IntervalChoice choice = ChooseIntervalCount(c.n, typed);
        EXPECT_EQ(choice.IntervalCount, c.k) << c.n << " " << c.typed;
        EXPECT_EQ(choice.ValuesPerInterval, c.m) << c.n << " " << c.typed;
        EXPECT_LE((choice.IntervalCount - 1) * choice.ValuesPerInterval + 1, c.n);
    }
    for (const std::int32_t bad : {0, 1, 100}) {
        Conventions typed;
        typed.Intervals = IntervalRule::Typed;
        typed.TypedIntervals = bad;
        EXPECT_THROW(ChooseIntervalCount(10, typed), std::out_of_range) << bad;
    }
}

TEST(LoadSampleConventions, setTheIntervalsByTheChosenRule) {
    Conventions sturges;
    sturges.Intervals = IntervalRule::Sturges;
    TSampleStats stats;
    std::vector<std::string> texts;
    for (int i = 0; i < 39; ++i) {
        texts.push_back(std::to_string(i));
    }
    LoadSample(stats, 39, texts);
    EXPECT_EQ(stats.IntervalCount, 7);
    LoadSample(stats, 39, texts, nullptr, sturges);
    EXPECT_EQ(stats.IntervalCount, 6);
    EXPECT_EQ(stats.ValuesPerInterval, 6);
}

// Medians of halves; for odd n the median belongs to neither half.
TEST(HalfQuartiles, areTheMediansOfTheHalvesWithoutTheMedianForOddN) {
    struct Case {
        std::vector<double> values;
        double q1;
        double q3;
    };
    const Case cases[] = {
        {{1, 2, 3}, 1, 3},
        {{1, 2, 3, 4}, 1.5, 3.5},
        {{1, 2, 4, 8, 16}, 1.5, 12},
        {{1, 2, 3, 4, 5, 6, 7}, 2, 6},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 2.5, 6.5},
        {{5, 5, 5, 5, 5, 5}, 5, 5},
        {{-1e308, -1, 0, 1, 1e308}, -5e307, 5e307},
    };
    for (const Case& c : cases) {
        const TSampleStats stats = Loaded(c.values);
        EXPECT_EQ(static_cast<double>(HalfQuartile(stats, false)), c.q1) << c.values.size();
        EXPECT_EQ(static_cast<double>(HalfQuartile(stats, true)), c.q3) << c.values.size();
    }
}

// 30 values in [0; 1) and 6 from 3 to 3,5: the last interval, [2,916; 3,5], holds 6 values
// and lies wholly beyond the fitted uniform law's b = 2,818, where the law expects none.
std::vector<double> BeyondTheUniformEnd() {
    std::vector<double> values;
    for (int i = 0; i < 30; ++i) {
        values.push_back(i / 30.0);
    }
    for (int i = 0; i < 6; ++i) {
        values.push_back(3 + i * 0.1);
    }
    return values;
}

// Whatever the figure that must reach 5, every group of a decided table reaches it, covers its
// intervals once, and has a probability its term can be divided by.
TEST(PearsonMerging, leavesNoGroupBelowFiveByTheChosenFigure) {
    struct Case {
        std::vector<double> values;
        TheoreticalLaw law;
    };
    const Case cases[] = {
        {Skewed39, TheoreticalLaw::Exponential},
        {Skewed48, TheoreticalLaw::Exponential},
        {Bell45, TheoreticalLaw::Normal},
        {Bell45, TheoreticalLaw::Uniform},
        {BeyondTheUniformEnd(), TheoreticalLaw::Uniform},
    };
    for (const Case& sample : cases) {
        for (const MergeMeasure measure : {MergeMeasure::Expected, MergeMeasure::Observed}) {
            for (const MergeDirection to : {MergeDirection::Left, MergeDirection::Smaller}) {
                Conventions c;
                c.Merge = measure;
                c.MergeTo = to;
                const PearsonResult r =
                    PearsonCriterion(Loaded(sample.values), sample.law, 0.05, c);
                if (r.Groups.size() < 2) {
                    continue;
                }
                int first = 1;
                for (const PearsonGroup& g : r.Groups) {
                    EXPECT_GT(g.Probability, 0);
                    EXPECT_GE(measure == MergeMeasure::Observed ? g.Count : g.Expected, 5);
                    EXPECT_EQ(g.First, first);
                    first = g.Last + 1;
                }
                EXPECT_EQ(first, r.Intervals + 1)
                    << static_cast<int>(measure) << static_cast<int>(to) << sample.values.size();
            }
        }
    }
}

} // namespace
} // namespace pelor
