// SPDX-License-Identifier: MIT
// The report's "Выводы" quote the results: every number a sentence names is the text the main
// window or a table shows for it, read here from those texts rather than formatted again.
#include "case_name.h"
#include "characteristics.h"
#include "criteria_test_support.h"
#include "engine_errors.h"
#include "failure_explanation.h"
#include "goodness_of_fit.h"
#include "statistics_texts.h"
#include "working.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace pelor {
namespace {

// The value cell of the row whose first cell is `name`, as the window's table shows it.
std::string TableValue(const std::vector<TableRow>& rows, const std::string& name) {
    for (const TableRow& row : rows) {
        if (!row.Cells.empty() && row.Cells.front() == name) {
            return row.Cells.back();
        }
    }
    ADD_FAILURE() << "no row " << name;
    return {};
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// What a criterion's sentence must say.
enum class Verdict { Agrees, Rejects, NotApplicable, TooFewGroups };

struct ConclusionsCase {
    std::string Name;
    std::vector<double> Values;
    TheoreticalLaw Law;
    double Alpha;
    Verdict Pearson;
    Verdict Kolmogorov;
};

class ConclusionsTest : public ::testing::TestWithParam<ConclusionsCase> {};

const std::vector<double> WorkedSample = {1, 2, 2.5, 3, 4, 4, 5.5, 6, 7, 7};

TEST_P(ConclusionsTest, quoteTheEstimatesIntervalsAndVerdictsAsShown) {
    const ConclusionsCase& c = GetParam();
    const TSampleStats stats = SampleOf(c.Values);
    const std::vector<std::string> sentences = Conclusions(stats, c.Law, c.Alpha);
    ASSERT_EQ(sentences.size(), 4u);
    for (const std::string& sentence : sentences) {
        ASSERT_FALSE(sentence.empty());
        EXPECT_EQ(sentence.back(), '.') << sentence;
    }

    // The estimates as the main window shows them, beside the window's own symbols.
    const double mean = SampleMean(stats);
    const SampleSpreadResult spread = SampleSpread(stats, mean);
    const std::string& estimates = sentences[0];
    EXPECT_TRUE(Contains(estimates, "n = " + IntToStr(stats.SampleSize))) << estimates;
    EXPECT_TRUE(Contains(estimates, "\\bar{x} = " + EstimateText(mean) + ",")) << estimates;
    EXPECT_TRUE(Contains(estimates, "S^{2}_{о} = " + EstimateText(spread.UnbiasedVariance) + ","))
        << estimates;
    EXPECT_TRUE(Contains(estimates, "S^{2} = " + EstimateText(spread.BiasedVariance) + ","))
        << estimates;
    EXPECT_TRUE(Contains(estimates, "S_{о} = " + EstimateText(spread.StandardDeviation) + "."))
        << estimates;

    // The intervals at γ as the characteristics table writes them.
    const std::vector<TableRow> characteristics = TableOf(Characteristics(stats, c.Alpha));
    const std::string& intervals = sentences[1];
    EXPECT_TRUE(Contains(
        intervals,
        "γ = 1 − α = " + TableValue(characteristics, "Доверительная вероятность γ = 1 − α") + " "))
        << intervals;
    for (const char* name :
         {"Доверительный интервал для среднего", "Доверительный интервал для дисперсии",
          "Доверительный интервал для с. к. о."}) {
        EXPECT_TRUE(Contains(intervals, "интервале " + TableValue(characteristics, name)))
            << name << ": " << intervals;
    }

    const std::string agrees = "выборка согласуется с " + LawInstrumental(c.Law) + " законом";
    const std::string rejects = "выборка не согласуется с " + LawInstrumental(c.Law) + " законом";

    const PearsonResult pearson = PearsonCriterion(stats, c.Law, c.Alpha);
    const std::vector<TableRow> pearsonTable = TableOf(pearson);
    const std::string& pearsonSentence = sentences[2];
    EXPECT_TRUE(Contains(pearsonSentence, "Критерий Пирсона")) << pearsonSentence;
    switch (c.Pearson) {
    case Verdict::Agrees:
    case Verdict::Rejects: {
        ASSERT_TRUE(pearson.Decides());
        EXPECT_EQ(pearson.Agrees, c.Pearson == Verdict::Agrees);
        const std::string chi = TableValue(pearsonTable, "Наблюдаемое значение χ²набл");
        const std::string critical = TableValue(pearsonTable, "Критическое значение χ²кр(α; r)");
        const std::string r =
            TableValue(pearsonTable, "Число степеней свободы r = l − 1 − " +
                                         IntToStr(pearson.Fit.EstimatedParameters));
        EXPECT_TRUE(Contains(pearsonSentence, "= " + chi + (pearson.Agrees ? " < " : " ≥ ")))
            << pearsonSentence;
        EXPECT_TRUE(Contains(pearsonSentence,
                             "(" + FloatToStr(c.Alpha) + "; " + r + ") = " + critical + ":"))
            << pearsonSentence;
        EXPECT_TRUE(Contains(pearsonSentence, pearson.Agrees ? agrees : rejects))
            << pearsonSentence;
        if (const std::string verdict = PearsonVerdictText(pearson); !verdict.empty()) {
            EXPECT_TRUE(Contains(pearsonSentence, verdict)) << pearsonSentence;
        }
        break;
    }
    case Verdict::NotApplicable:
        ASSERT_FALSE(pearson.NotApplicable.empty());
        EXPECT_TRUE(Contains(pearsonSentence, "Критерий Пирсона неприменим: ")) << pearsonSentence;
        EXPECT_TRUE(Contains(pearsonSentence,
                             pearson.NotApplicable.substr(pearson.NotApplicable.find(": ") + 2)))
            << pearsonSentence;
        break;
    case Verdict::TooFewGroups:
        ASSERT_TRUE(pearson.NotApplicable.empty());
        ASSERT_FALSE(pearson.Decides());
        EXPECT_TRUE(Contains(pearsonSentence, "не даёт вывода")) << pearsonSentence;
        EXPECT_TRUE(Contains(pearsonSentence, "l = " + IntToStr(int(pearson.Groups.size()))))
            << pearsonSentence;
        break;
    }
    if (c.Pearson != Verdict::Agrees && c.Pearson != Verdict::Rejects) {
        EXPECT_FALSE(Contains(pearsonSentence, "согласуется")) << pearsonSentence;
    }

    const KolmogorovResult kolmogorov = KolmogorovCriterion(stats, c.Law, c.Alpha);
    const std::vector<TableRow> kolmogorovTable = TableOf(kolmogorov);
    const std::string& kolmogorovSentence = sentences[3];
    EXPECT_TRUE(Contains(kolmogorovSentence, "Критерий Колмогорова")) << kolmogorovSentence;
    if (c.Kolmogorov == Verdict::NotApplicable) {
        ASSERT_FALSE(kolmogorov.NotApplicable.empty());
        EXPECT_TRUE(Contains(kolmogorovSentence, "Критерий Колмогорова неприменим: "))
            << kolmogorovSentence;
        EXPECT_TRUE(Contains(kolmogorovSentence, kolmogorov.NotApplicable.substr(
                                                     kolmogorov.NotApplicable.find(": ") + 2)))
            << kolmogorovSentence;
        EXPECT_FALSE(Contains(kolmogorovSentence, "согласуется")) << kolmogorovSentence;
    } else {
        ASSERT_TRUE(kolmogorov.NotApplicable.empty());
        // The verdict quoted is the Monte-Carlo criterion's, with its numbers as its table rows
        // show them.
        const GoodnessOfFitResult all = GoodnessOfFit(stats, c.Law, c.Alpha);
        const MonteCarloKolmogorovResult& honest = all.MonteCarlo;
        const std::vector<TableRow> honestTable = TableOf(honest, all.Fingerprint);
        EXPECT_EQ(honest.Agrees, c.Kolmogorov == Verdict::Agrees);
        const std::string p = TableValue(honestTable, "p-значение (1 + m)/(B + 1)");
        const std::string critical = TableValue(honestTable, "Критическое значение Dкр(α)");
        EXPECT_TRUE(Contains(kolmogorovSentence, "параметры оценены по выборке"))
            << kolmogorovSentence;
        EXPECT_TRUE(Contains(kolmogorovSentence, "D = " + QuantileText(honest.D, 4) +
                                                     (honest.Agrees ? " ≤ " : " > ") +
                                                     "D_{кр} = " + critical + ", "))
            << kolmogorovSentence;
        EXPECT_TRUE(
            Contains(kolmogorovSentence, "p = " + p + (honest.Agrees ? " > " : " ≤ ") + "α: "))
            << kolmogorovSentence;
        EXPECT_TRUE(Contains(kolmogorovSentence, honest.Agrees ? agrees : rejects))
            << kolmogorovSentence;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Samples, ConclusionsTest,
    ::testing::Values(
        ConclusionsCase{"worked ten values, normal law", WorkedSample, TheoreticalLaw::Normal, 0.05,
                        Verdict::TooFewGroups, Verdict::Agrees},
        ConclusionsCase{"worked ten values, uniform law at 0,1", WorkedSample,
                        TheoreticalLaw::Uniform, 0.1, Verdict::TooFewGroups, Verdict::Agrees},
        ConclusionsCase{"all values equal",
                        {3, 3, 3, 3, 3},
                        TheoreticalLaw::Normal,
                        0.05,
                        Verdict::NotApplicable,
                        Verdict::NotApplicable},
        ConclusionsCase{"exponential law of negative values",
                        {-1, 2, 4, 5},
                        TheoreticalLaw::Exponential,
                        0.05,
                        Verdict::NotApplicable,
                        Verdict::NotApplicable},
        ConclusionsCase{"bell-shaped sample, normal law", BellSample(), TheoreticalLaw::Normal,
                        0.05, Verdict::Agrees, Verdict::Agrees},
        ConclusionsCase{"bell-shaped sample, exponential law rejected", BellSample(),
                        TheoreticalLaw::Exponential, 0.05, Verdict::Rejects, Verdict::Rejects},
        // λкр of the limiting law kept this law; with its parameters estimated from the sample
        // Kolmogorov's criterion rejects it, as Pearson's does
        ConclusionsCase{"500 values, uniform law", WideSample(), TheoreticalLaw::Uniform, 0.05,
                        Verdict::Rejects, Verdict::Rejects}),
    [](const ::testing::TestParamInfo<ConclusionsCase>& info) {
        return CaseName(info.param.Name);
    });

// A result that cannot be formed ends its own sentence only: the others still quote theirs.
TEST(Conclusions, sayWhyAnEstimateOverflowsAndGoOn) {
    const TSampleStats stats = SampleOf({-1.5e308, 1.5e308, 1e308});
    const std::vector<std::string> sentences = Conclusions(stats, TheoreticalLaw::Normal, 0.05);
    ASSERT_EQ(sentences.size(), 4u);
    // The program's explanation of the overflow, continued after the colon with a small letter.
    std::string why = ErrorExplanation(EOverflow());
    ASSERT_TRUE(why.starts_with("Результат ")) << why;
    why = "результат " + why.substr(std::string("Результат ").size(),
                                    why.size() - 1 - std::string("Результат ").size());
    EXPECT_TRUE(Contains(sentences[0], "Точечные оценки не вычислены: " + why + "."))
        << sentences[0];
    EXPECT_TRUE(Contains(sentences[1], "не построены: " + why + ".")) << sentences[1];
    EXPECT_TRUE(Contains(sentences[2], "Критерий Пирсона")) << sentences[2];
    EXPECT_TRUE(Contains(sentences[3], "Критерий Колмогорова")) << sentences[3];
}

TEST(Conclusions, refuseALevelOutsideZeroToOne) {
    const TSampleStats stats = SampleOf(WorkedSample);
    for (const double alpha : {0.0, 1.0, -0.05}) {
        EXPECT_THROW(Conclusions(stats, TheoreticalLaw::Normal, alpha), std::invalid_argument)
            << alpha;
    }
}

} // namespace
} // namespace pelor
