// SPDX-License-Identifier: MIT
#include "answer_check.h"

#include "characteristics.h"
#include "equal_interval.h"
#include "goodness_of_fit.h"
#include "number_texts.h"
#include "sample_stats.h"
#include "theoretical_laws.h"

#include "case_name.h"
#include "criteria_test_support.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace pelor {
namespace {

// Ten values summing to 42, so the mean is exactly 4.2, and with 4 twice and 7 twice the sample
// has ties. It has to stay above the case tables: they copy it while the program starts, and
// objects at namespace scope in one file are initialised in the order they are defined.
const std::vector<double> Worked = {1, 2, 2.5, 3, 4, 4, 5.5, 6, 7, 7};

// Judges a single answer with no others beside it, so nothing can be derived from the student's
// earlier figures: what comes back depends on the sample, the law and this text alone.
AnswerJudgement JudgeOne(const TSampleStats& stats, const std::string& key, const std::string& text,
                         TheoreticalLaw law = TheoreticalLaw::Normal) {
    const std::vector<AnswerJudgement> judged =
        CheckAnswers(stats, law, DefaultSignificanceLevel, {{key, text}});
    EXPECT_EQ(judged.size(), 1u);
    // EXPECT_EQ reports a failure but lets the function go on, so an empty result is replaced by a
    // default judgement instead of calling front() on an empty vector.
    return judged.empty() ? AnswerJudgement{} : judged.front();
}

// Rounds to the number of decimals a student would write. 18 significant digits are asked for so
// that the cut is made by the decimals and not by the precision.
std::string Fixed(Extended value, int decimals) {
    return FloatToStrF(value, TFloatFormat::ffFixed, 18, decimals);
}

// ----- the digits given -----

struct RoundingCase {
    // Serves twice: it is printed when the case fails, and CaseName makes the test's name from it.
    // GoogleTest wants those names distinct, so two cases need sentences that still differ after
    // that conversion.
    const char* Sentence;
    std::vector<double> Values;
    const char* Key;
    // The text exactly as typed, with its blanks, sign and separator. The number of digits matters
    // as well as the value, since it sets the unit by which the answer is judged.
    const char* Answer;
    AnswerVerdict Verdict;
    const char* Explanation; // the start of it
};

// GoogleTest finds this operator through the type's namespace and prints the sentence for a
// parameter; without it a failure would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const RoundingCase& c) {
    return out << c.Sentence;
}

class Rounding : public ::testing::TestWithParam<RoundingCase> {};

// The worked sample: x̄ = 4,2, S²ₒ = 40,1 / 9 = 4,4555…, Q1 = 2,625 exactly.
const RoundingCase RoundingCases[] = {
    {"a mean at one decimal", Worked, "mean", "4,2", AnswerVerdict::Right, ""},
    {"a mean with a trailing zero", Worked, "mean", "4,20", AnswerVerdict::Right, ""},
    {"a mean with a point", Worked, "mean", "4.2", AnswerVerdict::Right, ""},
    {"a mean one unit off", Worked, "mean", "4,3", AnswerVerdict::RightWithinRounding,
     "отличается на единицу последнего знака (у программы 4,2)"},
    {"a mean two units off", Worked, "mean", "4,4", AnswerVerdict::Wrong, "ожидалось 4,2"},
    {"a variance rounded up at two decimals", Worked, "var", "4,46", AnswerVerdict::Right, ""},
    {"a variance cut instead of rounded", Worked, "var", "4,455",
     AnswerVerdict::RightWithinRounding, "отличается на единицу"},
    {"a variance cut two units below", Worked, "var", "4,454", AnswerVerdict::Wrong,
     "ожидалось 4,456"},
    {"a variance at one decimal is right only as 4,5", Worked, "var", "4,5", AnswerVerdict::Right,
     ""},
    {"a variance in E-notation", Worked, "var", "4,456E0", AnswerVerdict::Right, ""},
    {"a variance in E-notation with the point moved", Worked, "var", "44,56E-1",
     AnswerVerdict::Right, ""},
    {"a variance in E-notation of one mantissa decimal", Worked, "var", "0,5E1",
     AnswerVerdict::RightWithinRounding,
     "отличается на единицу последнего знака (у программы "
     "0,4E1)"},
    {"a variance in E-notation without a mantissa decimal", Worked, "var", "4456e-3",
     AnswerVerdict::Right, ""},
    {"the E-notation's digits give the unit: 4,5E0 is read at one decimal", Worked, "var", "4,4E+0",
     AnswerVerdict::RightWithinRounding, "отличается"},
    {"a half rounds away from zero: 2,625 reads 2,63", Worked, "q1", "2,63", AnswerVerdict::Right,
     ""},
    {"a half rounded to even is one unit off", Worked, "q1", "2,62",
     AnswerVerdict::RightWithinRounding, "отличается"},
    {"a negative mean", Scaled(Worked, -1), "mean", "-4,2", AnswerVerdict::Right, ""},
    {"a negative mean with the minus sign", Scaled(Worked, -1), "mean", "−4,2",
     AnswerVerdict::Right, ""},
    {"a negative mean without its sign", Scaled(Worked, -1), "mean", "4,2", AnswerVerdict::Wrong,
     "ожидалось -4,2"},
    {"a tiny mean in E-notation", Scaled(Worked, 1e-300), "mean", "4,20E-300", AnswerVerdict::Right,
     ""},
    {"a tiny mean written as zero at few decimals", Scaled(Worked, 1e-300), "mean", "0,000",
     AnswerVerdict::Right, ""},
    {"a huge mean", Scaled(Worked, 1e150), "mean", "4,2E150", AnswerVerdict::Right, ""},
    {"a huge mean one unit off", Scaled(Worked, 1e150), "mean", "4,1E150",
     AnswerVerdict::RightWithinRounding,
     "отличается на единицу последнего знака (у программы "
     "4,2E150)"},
    {"a count is exact: one off is wrong", Worked, "n", "11", AnswerVerdict::Wrong, "ожидалось 10"},
    {"a count with a decimal zero", Worked, "n", "10,0", AnswerVerdict::Right, ""},
    {"blanks around the value", Worked, "mean", "  4,2\t", AnswerVerdict::Right, ""},
    {"a text that is not a number", Worked, "mean", "4,2 ± 0,1", AnswerVerdict::Wrong,
     "«4,2 ± 0,1» — не число"},
    {"a key that names nothing", Worked, "average", "4,2", AnswerVerdict::Wrong,
     "нет такой величины"},
    {"a row beyond the table", Worked, "ei_V9", "1", AnswerVerdict::Wrong,
     "величина не проверяется: в таблице строк: "},
    {"a shape figure of a sample of equal values",
     {3, 3, 3},
     "skewness",
     "0",
     AnswerVerdict::Wrong,
     "величина не проверяется: не определена: все значения выборки равны"},
};

// The program's value is rounded to the decimals of the answer and the two are compared in units
// of the last digit. The variance 4.4555… against three decimals reads 4,456: 4,455 is one unit
// off and passes within rounding, 4,454 is two off and is wrong. In E-notation the unit moves with
// the exponent: for 0,5E1 it is 1, the program's value reads 0,4E1, and the answer is again one
// unit off.
TEST_P(Rounding, JudgesAtTheDigitsGiven) {
    const RoundingCase& c = GetParam();
    const AnswerJudgement judged = JudgeOne(SampleOf(c.Values), c.Key, c.Answer);
    EXPECT_EQ(judged.Verdict, c.Verdict) << JudgementText(judged);
    EXPECT_TRUE(judged.Explanation.starts_with(c.Explanation)) << judged.Explanation;
    // The key comes back as it was given, even when it names no quantity, so a caller can match
    // the judgement to the answer.
    EXPECT_EQ(judged.Key, c.Key);
}

// GoogleTest accepts only letters, digits and underscores in the name of a parameter, so the
// sentence, with its blanks and signs, goes through CaseName first.
INSTANTIATE_TEST_SUITE_P(AnswerCheck, Rounding, ::testing::ValuesIn(RoundingCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// ----- answers that follow from the student's own -----

struct ChainCase {
    const char* Sentence;
    // Given to the check together, in this order. A figure may be derived from an answer that
    // stands after it: one case puts the biased variance before the mean it was computed from.
    std::vector<StudentAnswer> Answers;
    // One verdict for each answer, at the same index; the test stops if the two lists differ in
    // length.
    std::vector<AnswerVerdict> Verdicts;
    // Compared with the judgement of the last answer only, so the answer whose derivation matters
    // goes last unless the verdicts alone make the point.
    std::string LastExplanation; // the start of it
};

std::ostream& operator<<(std::ostream& out, const ChainCase& c) {
    return out << c.Sentence;
}

// An answer that misses the program's value still passes if it follows from the student's own
// accepted answers. With mean 4, t 2,26 and error 0,67 the lower limit is 4 − 2.26·0.67 = 2.4858,
// so 2,486 passes although the program has about 2.690. A wrong answer is no such source: from the
// mean 3,0 the variance is 54.5 / 9 = 6.056, correctly computed, yet it is judged wrong.
class Chained : public ::testing::TestWithParam<ChainCase> {};

// From the mean 4 (right at no decimal): Σ(x − 4)² = 40,5, so S²ₒ = 4,5, S² = 4,05, Sₒ = 2,121;
// the program's are 4,456, 4,01 and 2,111.
const ChainCase ChainCases[] = {
    {"a variance from the rounded mean",
     {{"mean", "4"}, {"var", "4,500"}},
     {AnswerVerdict::Right, AnswerVerdict::RightWithinRounding},
     "получено из ваших ответов x̄ = 4"},
    {"the rounded mean given after the variance",
     {{"var_biased", "4,050"}, {"mean", "4"}},
     {AnswerVerdict::RightWithinRounding, AnswerVerdict::Right},
     ""},
    {"a deviation from a variance that followed from the mean",
     {{"mean", "4"}, {"var", "4,500"}, {"sd", "2,121"}},
     {AnswerVerdict::Right, AnswerVerdict::RightWithinRounding, AnswerVerdict::RightWithinRounding},
     "получено из ваших ответов x̄ = 4; S²ₒ = 4,500"},
    {"a variance of a rounded mean the student did not give",
     {{"var", "4,500"}},
     {AnswerVerdict::Wrong},
     "ожидалось 4,456"},
    {"a wrong mean leads nowhere",
     {{"mean", "3,0"}, {"var", "6,056"}},
     {AnswerVerdict::Wrong, AnswerVerdict::Wrong},
     "ожидалось 4,456"},
    {"a confidence interval of the student's rounded mean, t and error",
     {{"mean", "4"}, {"t", "2,26"}, {"se", "0,67"}, {"mean_ci_low", "2,486"}},
     {AnswerVerdict::Right, AnswerVerdict::Right, AnswerVerdict::Right,
      AnswerVerdict::RightWithinRounding},
     "получено из ваших ответов x̄ = 4; t = 2,26; S / √n = 0,67"},
};

TEST_P(Chained, FromTheStudentsRightAnswers) {
    const ChainCase& c = GetParam();
    const std::vector<AnswerJudgement> judged =
        CheckAnswers(SampleOf(Worked), TheoreticalLaw::Normal, 0.05, c.Answers);
    // ASSERT rather than EXPECT, because the loop below indexes both lists by the same counter.
    ASSERT_EQ(judged.size(), c.Verdicts.size());
    for (std::size_t i = 0; i < judged.size(); ++i) {
        EXPECT_EQ(judged[i].Verdict, c.Verdicts[i])
            << c.Answers[i].Key << ": " << JudgementText(judged[i]);
    }
    EXPECT_TRUE(judged.back().Explanation.starts_with(c.LastExplanation))
        << judged.back().Explanation;
}

INSTANTIATE_TEST_SUITE_P(AnswerCheck, Chained, ::testing::ValuesIn(ChainCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// ----- the slips -----

// The answer as a student who made the slip would compute it, by the textbook's formula.
struct SlipCase {
    const char* Sentence;
    std::vector<double> Values;
    TheoreticalLaw Law;
    // The quantity the student was asked for, not the one the slip confuses it with: the biased
    // variance is offered here under the key of the unbiased one.
    std::string Key;
    // Works out the slipped figure at full precision from the sample; rounding is left to the
    // test. It is computed here and not taken from the check, so the two have to agree by
    // themselves.
    std::function<Extended(const TSampleStats&)> Slipped;
    // Must leave the slipped value visibly apart from the right one. The biased variance 4.01 and
    // the unbiased 4.4555… read 4,01 and 4,46 at two decimals, but both read 4 with none, and the
    // slip could not be seen.
    int Decimals;
    const char* Slip; // the slip's words in the explanation
};

std::ostream& operator<<(std::ostream& out, const SlipCase& c) {
    return out << c.Sentence;
}

// The sum of squared deviations divided by n: 40.1 / 10 = 4.01 for the worked sample.
Extended Biased(const TSampleStats& stats) {
    return SampleSpread(stats, SampleMean(stats)).BiasedVariance;
}

// The same sum divided by n − 1: 40.1 / 9 = 4.4555… for the worked sample.
Extended Unbiased(const TSampleStats& stats) {
    return SampleSpread(stats, SampleMean(stats)).UnbiasedVariance;
}

// The id must be one that Find has for this sample, as its result is dereferenced at once. The
// level is the literal 0.05, while JudgeOne passes DefaultSignificanceLevel: the cases built on
// quantiles need the two to agree.
Extended Value(const TSampleStats& stats, CharacteristicId id) {
    return Characteristics(stats, 0.05).Find(id)->Value;
}

Extended Mean(const TSampleStats& stats) {
    return SampleMean(stats);
}

// The point with probability p to its left under χ² with r degrees of freedom. A critical value at
// level 0.05 therefore takes p = 0.95, and p = 0.05 gives the left-tail slip. Here r must be
// positive and p between 0 and 1.
Extended Quantile(int r, Extended p) {
    return boost::math::quantile(boost::math::chi_squared_distribution<Extended>(r), p);
}

// The two-sided normal quantile for level 0.05: 1 − 0.05 / 2 = 0.975, which gives about 1.960.
Extended Z() {
    return boost::math::quantile(boost::math::normal_distribution<Extended>(), 0.975L);
}

// Pearson's χ² over every interval of the histogram, none joined.
Extended UnmergedChiSquare(const TSampleStats& stats) {
    // Interval j runs from bounds[j − 1] to bounds[j].
    const std::vector<double> bounds = EqualIntervalBounds(stats);
    const std::vector<double> counts = EqualIntervalCounts(stats);
    const LawFit fit = FitLaw(stats, TheoreticalLaw::Normal);
    // The counts are numbered from 1 and element 0 is no interval, hence the one taken off the
    // size.
    const int k = static_cast<int>(counts.size()) - 1;
    Extended chi2 = 0;
    for (int j = 1; j <= k; ++j) {
        // The first interval is extended to minus infinity and the last to plus infinity. The
        // probabilities then add up to 1 and the expected counts to n; with the histogram's own
        // ends the tails of the law would be lost.
        const Extended low = j == 1 ? 0 : LawDistribution(fit, bounds[j - 1]);
        const Extended high = j == k ? 1 : LawDistribution(fit, bounds[j]);
        const Extended expected = stats.SampleSize * (high - low);
        // Divides by the expected count, so the law must give every interval a probability above
        // zero, however small; small ones are kept here, as leaving them unjoined is the slip.
        chi2 += (counts[j] - expected) * (counts[j] - expected) / expected;
    }
    return chi2;
}

// Counts of interval 1 with the values on its right boundary wholly on one side.
Extended FirstCountWholly(const TSampleStats& stats, bool left) {
    // Element 1 is the right end of interval 1. No lower end is tested below, since no value lies
    // under the first interval.
    const double boundary = EqualIntervalBounds(stats)[1];
    Extended count = 0;
    for (int i = 1; i <= stats.SampleSize; ++i) {
        const double x = stats.SortedValues[i];
        // The comparison is exact, so a case shows the slip only if a sample value equals the
        // boundary to the last bit. In the bell sample one value does: counted left it makes V1 =
        // 3, counted right V1 = 2, where the program, giving half to each side, has 2.5.
        count += x < boundary || (left && x == boundary) ? 1 : 0;
    }
    return count;
}

// Kolmogorov's D against a normal law that keeps the sample's mean but takes the given σ. It scans
// the whole sample for each value, which is quick enough for the hundred values it is used on.
Extended NormalD(const TSampleStats& stats, Extended sigma) {
    LawFit fit = FitLaw(stats, TheoreticalLaw::Normal);
    // For the normal law the second parameter is σ itself, not the variance, so callers pass a
    // square root.
    fit.Second = sigma;
    const int n = stats.SampleSize;
    Extended d = 0;
    for (int i = 1; i <= n; ++i) {
        const double x = stats.SortedValues[i];
        int before = 0;
        int upTo = 0;
        for (int j = 1; j <= n; ++j) {
            // Counting below and up to x separately handles ties: in the worked sample x = 4 has 4
            // values below it and 6 up to it, so the empirical function jumps there from 0.4 to
            // 0.6, whichever of the two equal values is looked at.
            before += stats.SortedValues[j] < x ? 1 : 0;
            upTo += stats.SortedValues[j] <= x ? 1 : 0;
        }
        const Extended f = LawDistribution(fit, x);
        // The empirical function is a step and the law is rising, so the largest gap is at one
        // side of a jump; both sides have to be tried. The conversion to Extended keeps the
        // quotient from being an integer division.
        d = std::max({d, std::fabs(Extended(before) / n - f), std::fabs(Extended(upTo) / n - f)});
    }
    return d;
}

// h = 6,37 / 3 = 2,1233…: to one decimal 2,1, so A3 = 1 + 2·2,1 = 5,2 where the program has 5,25.
const std::vector<double> Uneven = {1, 2, 2.5, 3, 4, 4, 5.5, 6, 7, 7.37};

// Each case carries its own sample because a slip shows only where the data let it: a value on a
// boundary, small groups to join, or an h that does not end at one decimal. A slip added to
// AnswerSlips() needs a case here, or EverySlipHasItsCase fails.
const SlipCase SlipCases[] = {
    {"the biased variance for the unbiased one", Worked, TheoreticalLaw::Normal, "var", Biased, 2,
     "взята смещённая оценка дисперсии (S² = 4,01)"},
    {"the unbiased variance for the biased one", Worked, TheoreticalLaw::Normal, "var_biased",
     Unbiased, 3, "взята несмещённая оценка дисперсии (S²ₒ = 4,456)"},
    {"the unbiased variance for m2", Worked, TheoreticalLaw::Normal, "m2", Unbiased, 3,
     "взята несмещённая оценка дисперсии"},
    {"the biased deviation", Worked, TheoreticalLaw::Normal, "sd",
     [](const TSampleStats& s) { return std::sqrt(Biased(s)); }, 3,
     "взята смещённая оценка с. к. о. (S = 2,002)"},
    {"the standard error of the biased deviation", Worked, TheoreticalLaw::Normal, "se",
     [](const TSampleStats& s) { return std::sqrt(Biased(s) / 10); }, 3,
     "с. к. о. взято из смещённой оценки дисперсии"},
    {"degrees of freedom without the estimated parameters", BellSample(), TheoreticalLaw::Normal,
     "df",
     [](const TSampleStats& s) {
         // Groups are the intervals after joining, so this is l − 1 with nothing taken off for the
         // mean and σ estimated from the sample.
         return Extended(PearsonCriterion(s, TheoreticalLaw::Normal, 0.05).Groups.size() - 1);
     },
     0, "число степеней свободы взято r = l − 1"},
    {"the critical value of r = l − 1", BellSample(), TheoreticalLaw::Normal, "chi2_critical",
     [](const TSampleStats& s) {
         const int l = int(PearsonCriterion(s, TheoreticalLaw::Normal, 0.05).Groups.size());
         return Quantile(l - 1, 0.95L);
     },
     3, "число степеней свободы взято r = l − 1"},
    {"the critical value of the left tail", BellSample(), TheoreticalLaw::Normal, "chi2_critical",
     [](const TSampleStats& s) {
         // Takes the right degrees of freedom and errs only in the tail, so the answer cannot be
         // mistaken for the r = l − 1 slip.
         return Quantile(PearsonCriterion(s, TheoreticalLaw::Normal, 0.05).DegreesOfFreedom, 0.05L);
     },
     3, "χ²кр взят как квантиль уровня α"},
    {"the normal quantile for Student's", Worked, TheoreticalLaw::Normal, "t",
     [](const TSampleStats&) { return Z(); }, 3,
     "вместо квантиля Стьюдента взят квантиль нормального закона (t = 1,960)"},
    {"a confidence interval with the normal quantile", Worked, TheoreticalLaw::Normal,
     "mean_ci_high",
     [](const TSampleStats& s) {
         // For the worked sample 4.2 + 1.960·0.6675 = 5.508, where Student's quantile for 9
         // degrees of freedom, 2.262, gives 5.710.
         return Mean(s) + Z() * Value(s, CharacteristicId::StandardError);
     },
     3, "вместо квантиля Стьюдента взят квантиль нормального закона"},
    {"the number of intervals for n in the standard error", Worked, TheoreticalLaw::Normal, "se",
     [](const TSampleStats& s) {
         return std::sqrt(Unbiased(s)) / std::sqrt(Extended(s.IntervalCount));
     },
     3, "вместо n взято число интервалов k"},
    {"the number of intervals for n in a confidence interval", Worked, TheoreticalLaw::Normal,
     "mean_ci_low",
     [](const TSampleStats& s) {
         // Only the divisor under the root is wrong; the quantile still belongs to n − 1 degrees
         // of freedom, so that a single slip is at work.
         return Mean(s) - Value(s, CharacteristicId::StudentQuantile) * std::sqrt(Unbiased(s)) /
                              std::sqrt(Extended(s.IntervalCount));
     },
     3, "вместо n взято число интервалов k"},
    {"n − 1 for n in the standard error", Worked, TheoreticalLaw::Normal, "se",
     [](const TSampleStats& s) { return std::sqrt(Unbiased(s)) / 3; }, 3, "вместо n взято n − 1"},
    {"n − 1 for n in λ", BellSample(), TheoreticalLaw::Normal, "lambda",
     [](const TSampleStats& s) {
         // The bell sample has 100 values, so n − 1 is 99 and λ = D·√n becomes D·√99.
         return KolmogorovCriterion(s, TheoreticalLaw::Normal, 0.05).D * std::sqrt(99.0L);
     },
     4, "вместо n взято n − 1"},
    {"no intervals joined", BellSample(), TheoreticalLaw::Normal, "chi2", UnmergedChiSquare, 3,
     "соседние интервалы с n·pj < 5 не объединены"},
    {"intervals joined by their counts", BellSample(), TheoreticalLaw::Exponential, "pearson_np1",
     [](const TSampleStats& s) {
         // Counts 2,5 and 4 make the first group of intervals 1 and 2 by Vj ≥ 5, where n·p1
         // of the exponential law alone is 17,3.
         return 100 *
                LawDistribution(FitLaw(s, TheoreticalLaw::Exponential), EqualIntervalBounds(s)[2]);
     },
     2, "интервалы объединены по Vj < 5"},
    {"values on a boundary counted wholly left", BellSample(), TheoreticalLaw::Normal, "ei_V1",
     [](const TSampleStats& s) { return FirstCountWholly(s, true); }, 0,
     "значение на границе интервалов отнесено целиком к левому интервалу (V1 = 3)"},
    {"values on a boundary counted wholly right", BellSample(), TheoreticalLaw::Normal, "ei_V1",
     [](const TSampleStats& s) { return FirstCountWholly(s, false); }, 0,
     "значение на границе интервалов отнесено целиком к правому интервалу (V1 = 2)"},
    {"a frequency of values counted wholly left", BellSample(), TheoreticalLaw::Normal, "ei_p1",
     [](const TSampleStats& s) { return FirstCountWholly(s, true) / 100; }, 3,
     "значение на границе интервалов отнесено целиком к левому интервалу"},
    {"h rounded before the boundaries", Uneven, TheoreticalLaw::Normal, "ei_A3",
     [](const TSampleStats&) { return 1 + 2 * 2.1L; }, 2,
     "h округлена до 1 знака после запятой до построения границ (A3 = 5,20)"},
    {"σ of the normal law from the biased variance", BellSample(), TheoreticalLaw::Normal, "D",
     [](const TSampleStats& s) { return NormalD(s, std::sqrt(Biased(s))); }, 4,
     "σ нормального закона взято из смещённой оценки дисперсии"},
    {"the lower quartile as the median of the lower half", Worked, TheoreticalLaw::Normal, "q1",
     [](const TSampleStats&) { return 2.5L; }, 2,
     "квартили взяты как медианы половин выборки (Q1 = 2,50)"},
    {"the upper quartile as the median of the upper half", Worked, TheoreticalLaw::Normal, "q3",
     [](const TSampleStats&) { return 6.0L; }, 2, "квартили взяты как медианы половин выборки"},
    {"quartiles of an odd sample from the halves without the median",
     {1, 2, 4, 7, 8, 9, 15},
     TheoreticalLaw::Normal,
     "q1",
     [](const TSampleStats&) { return 2.0L; },
     1,
     "квартили взяты как медианы половин выборки (Q1 = 2,0)"},
};

class Slips : public ::testing::TestWithParam<SlipCase> {};

// Plays the student: computes the figure under the slip, writes it at the case's decimals and
// expects the check to recognise it. The verdict stays wrong; naming the slip changes only the
// explanation, which then opens with «похоже, ».
TEST_P(Slips, AnAnswerComputedUnderTheSlipIsNamedAsIt) {
    const SlipCase& c = GetParam();
    const TSampleStats stats = SampleOf(c.Values);
    const std::string answer = Fixed(c.Slipped(stats), c.Decimals);
    const AnswerJudgement judged = JudgeOne(stats, c.Key, answer, c.Law);
    EXPECT_EQ(judged.Verdict, AnswerVerdict::Wrong) << answer << ": " << JudgementText(judged);
    EXPECT_TRUE(judged.Explanation.starts_with(std::string("похоже, ") + c.Slip))
        << answer << ": " << judged.Explanation;
}

INSTANTIATE_TEST_SUITE_P(AnswerCheck, Slips, ::testing::ValuesIn(SlipCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// Returns void because ASSERT_EQ leaves by a plain return. That ends this helper alone, so the
// calling test goes on with its next comparison; `when` tells which of them failed.
void ExpectSameJudgements(const std::vector<AnswerJudgement>& judged,
                          const std::vector<AnswerJudgement>& expected, const char* when) {
    ASSERT_EQ(judged.size(), expected.size()) << when;
    for (std::size_t i = 0; i < judged.size(); ++i) {
        EXPECT_EQ(judged[i].Key, expected[i].Key) << when;
        // The text holds both verdict and explanation, so comparing it covers the two at once and
        // shows them readably.
        EXPECT_EQ(JudgementText(judged[i]), JudgementText(expected[i]))
            << when << ", " << judged[i].Key;
    }
}

// A check keeps what its slips recompute for the judgements after, whichever answer needed it
// first: every slip's answer of a sample, judged forwards on one check and backwards on another,
// each twice, reads as each judged alone on a check of its own.
TEST(AnswerCheck, JudgesTheSameAnswersAlikeAgainAndInAnyOrder) {
    // Grouped by values and law, since one AnswerCheck serves one sample under one law; slips that
    // share both end up on the same check and can meet each other's kept results.
    std::map<std::pair<std::vector<double>, TheoreticalLaw>, std::vector<StudentAnswer>> bySample;
    for (const SlipCase& c : SlipCases) {
        bySample[{c.Values, c.Law}].push_back(
            {c.Key, Fixed(c.Slipped(SampleOf(c.Values)), c.Decimals)});
    }
    for (const auto& [sample, answers] : bySample) {
        const TSampleStats stats = SampleOf(sample.first);
        // The reference: a fresh check for each answer, with nothing kept from another. Judging
        // the answers together can match it because they are all wrong, and a wrong answer is not
        // used to derive others.
        std::vector<AnswerJudgement> alone;
        for (const StudentAnswer& answer : answers) {
            alone.push_back(JudgeOne(stats, answer.Key, answer.Text, sample.second));
        }
        const AnswerCheck forwards(stats, sample.second, DefaultSignificanceLevel);
        ExpectSameJudgements(forwards.judge(answers), alone, "forwards");
        ExpectSameJudgements(forwards.judge(answers), alone, "forwards again");
        const AnswerCheck backwards(stats, sample.second, DefaultSignificanceLevel);
        for (const char* when : {"backwards", "backwards again"}) {
            // Judged from last to first, so a different answer is the first to need each
            // recomputed figure.
            const std::vector<AnswerJudgement> judged =
                backwards.judge({answers.rbegin(), answers.rend()});
            // Turned round again to stand in the order of the reference, as the comparison goes
            // index by index.
            ExpectSameJudgements({judged.rbegin(), judged.rend()}, alone, when);
        }
        ExpectSameJudgements(backwards.judge(answers), alone, "forwards after backwards");
    }
}

// Every slip of the list is shown by a case above.
TEST(AnswerCheck, EverySlipHasItsCase) {
    std::set<std::string> named;
    for (const SlipCase& c : SlipCases) {
        named.insert(c.Slip);
    }
    for (const AnswerSlip& slip : AnswerSlips()) {
        if (std::string(slip.Name).starts_with("h округлена до 3") ||
            std::string(slip.Name).starts_with("h округлена до 2")) {
            continue; // the same rule at other decimals
        }
        // The prefix is tried both ways: a case may go on past the slip's name with the value in
        // brackets, as in «(S² = 4,01)», or stop before the name ends.
        EXPECT_TRUE(std::any_of(named.begin(), named.end(), [&](const std::string& s) {
            return s.starts_with(slip.Name) || slip.Name.starts_with(s);
        })) << slip.Name;
        // Also catches a misspelt key in the list of slips. A key ending in <j> stands for the
        // rows of a table and is no answer key by itself, so row 1 is put in: ei_V<j> is tried as
        // ei_V1.
        for (const std::string_view key : slip.Keys) {
            std::string row(key);
            if (row.ends_with("<j>")) {
                row.replace(row.size() - 3, 3, "1");
            }
            EXPECT_TRUE(IsAnswerKey(row)) << key;
        }
    }
}

// A wrong answer that no slip gives says what was expected, at its own digits.
TEST(AnswerCheck, AnAnswerOfNoSlipShowsTheExpectedValue) {
    // At one decimal the program's variance reads 4,5, and the biased one would read 4,0, so 3,7
    // is well away from both.
    const AnswerJudgement judged = JudgeOne(SampleOf(Worked), "var", "3,7");
    EXPECT_EQ(JudgementText(judged), "неверно: ожидалось 4,5");
}

// ----- the keys -----

struct KeyCase {
    const char* Key;
    bool Known;
    const char* Name;
};

TEST(AnswerCheck, KeysAndTheirNames) {
    // A row number runs from 1 to 999 without leading zeros, so ei_V0, ei_V03 and ei_V1000 are
    // refused. Keys are matched exactly: neither a capital letter nor a trailing blank is
    // forgiven. A name can be had for a row such as 999 with no sample at hand to say whether it
    // exists.
    const KeyCase cases[] = {
        {"mean", true, "Выборочное среднее x̄"},
        {"var_biased", true, "Смещённая оценка дисперсии S²"},
        {"ei_V3", true, "Частота V3 равноинтервальной гистограммы"},
        {"pearson_np12", true, "Теоретическая частота n·p12 группы 12 критерия Пирсона"},
        {"ep_A999", true, "Левая граница A999 интервала 999 равновероятностной гистограммы"},
        {"ei_V", false, ""},
        {"ei_V0", false, ""},
        {"ei_V03", false, ""},
        {"ei_V1000", false, ""},
        {"ei_V<j>", false, ""},
        {"Mean", false, ""},
        {"mean ", false, ""},
        {"", false, ""},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(IsAnswerKey(c.Key), c.Known) << c.Key;
        EXPECT_EQ(AnswerKeyName(c.Key), c.Name) << c.Key;
    }
    std::set<std::string_view> keys;
    for (const AnswerKey& key : AnswerKeys()) {
        // insert reports false for a key already in the set, which is how a duplicate shows.
        EXPECT_TRUE(keys.insert(key.Key).second) << key.Key << " twice";
        EXPECT_FALSE(key.Name.empty()) << key.Key;
    }
}

TEST(AnswerCheck, NumbersAnAnswerMayBe) {
    // One separator, comma or point, with digits on at least one side of it; blanks around the
    // number but not inside; an exponent, if there is one, needs digits, and four are accepted.
    for (const char* text :
         {"4,2", "4.2", " -4,2 ", "−4,2", "+1E5", "1e-5", ",5", "5,", "0", "1,25E+0012"}) {
        EXPECT_TRUE(IsAnswerNumber(text)) << text;
    }
    // Five digits of exponent are too many, and forms that C's own parsers would take, such as
    // 0x10, inf and NaN, are refused as well.
    for (const char* text : {"", " ", "-", ",", "4,2,1", "4.2.1", "4,2.1", "1E", "1E+", "1E12345",
                             "4 2", "1,2E3.5", "abc", "4,2%", "--4", "0x10", "inf", "NaN"}) {
        EXPECT_FALSE(IsAnswerNumber(text)) << text;
    }
    // The limit on length is 100 characters; both sides of it are tried.
    EXPECT_TRUE(IsAnswerNumber(std::string(100, '7')));
    EXPECT_FALSE(IsAnswerNumber(std::string(101, '7')));
}

// ----- the program's own values -----

// Every quantity the program has, written as its tables write it (six significant digits) or
// with many decimals, is right: over samples of every kind and both ends of a double's range.
TEST(AnswerCheck, TheProgramsOwnValuesAreRight) {
    // The scaled samples go to the ends of the range: squares of values near 1e-300 underflow a
    // double, fourth powers of values near 1e150 overflow it, and 4.9e-322 is subnormal, where a
    // double has only a few significant bits left.
    const std::vector<std::vector<double>> samples = {Worked,
                                                      Scaled(Worked, -1),
                                                      Scaled(Worked, 1e-300),
                                                      Scaled(Worked, 1e150),
                                                      Scaled(Worked, 4.9e-322),
                                                      BellSample(),
                                                      WideSample(),
                                                      {1, 2, 3}};
    for (const auto& values : samples) {
        for (const TheoreticalLaw law :
             {TheoreticalLaw::Normal, TheoreticalLaw::Uniform, TheoreticalLaw::Exponential}) {
            const TSampleStats stats = SampleOf(values);
            const AnswerCheck check(stats, law, 0.05);
            std::vector<StudentAnswer> answers;
            for (const AnswerKey& key : AnswerKeys()) {
                // A plain key is taken once, at row 0, and left at row 1; a key ending in <j>
                // skips row 0 and is tried for rows 1 to 12.
                for (int row = 0; row <= 12; ++row) {
                    std::string name(key.Key);
                    if (name.ends_with("<j>")) {
                        if (row == 0) {
                            continue;
                        }
                        name = name.substr(0, name.size() - 3) + IntToStr(row);
                    } else if (row > 0) {
                        break;
                    }
                    // A quantity the sample does not have, such as a row beyond its table, gives
                    // no value and is passed over.
                    if (const auto value = check.programValue(name)) {
                        answers.push_back(
                            {name, FloatToStrF(*value, TFloatFormat::ffGeneral, 6, 0)});
                        // The same key is answered a second time with 18 digits, more than a
                        // double can tell apart, so both a short and a very long text must be
                        // judged right.
                        answers.push_back(
                            {name, FloatToStrF(*value, TFloatFormat::ffGeneral, 18, 0)});
                    }
                }
            }
            // Guards against an empty run: if programValue gave almost nothing, the loop below
            // would pass without testing anything.
            ASSERT_GT(answers.size(), 40u);
            for (const AnswerJudgement& judged : check.judge(answers)) {
                EXPECT_EQ(judged.Verdict, AnswerVerdict::Right)
                    << judged.Key << ": " << JudgementText(judged) << " (sample of "
                    << values.size() << ", x(1) = " << values.front() << ")";
            }
        }
    }
}

TEST(AnswerCheck, ProgramValuesAreTheTypedResults) {
    // Compares for exact equality throughout: the check has to hand on the engine's results, not a
    // second computation that comes close.
    const TSampleStats stats = SampleOf(BellSample());
    const AnswerCheck check(stats, TheoreticalLaw::Normal, 0.05);
    const PearsonResult pearson = PearsonCriterion(stats, TheoreticalLaw::Normal, 0.05);
    const KolmogorovResult kolmogorov = KolmogorovCriterion(stats, TheoreticalLaw::Normal, 0.05);
    EXPECT_EQ(check.programValue("chi2"), pearson.ChiSquare);
    EXPECT_EQ(check.programValue("df"), pearson.DegreesOfFreedom);
    EXPECT_EQ(check.programValue("chi2_critical"), pearson.Critical);
    // The keys count groups from 1 and the vector from 0, so np2 is Groups[1]; the interval counts
    // further down do start at 1, so ei_V1 is element 1.
    EXPECT_EQ(check.programValue("pearson_np2"), pearson.Groups[1].Expected);
    EXPECT_EQ(check.programValue("lambda"), kolmogorov.Lambda);
    EXPECT_EQ(check.programValue("median"), Value(stats, CharacteristicId::Median));
    EXPECT_EQ(check.programValue("var_biased"), Biased(stats));
    EXPECT_EQ(check.programValue("ei_V1"), EqualIntervalCounts(stats)[1]);
    // The sample has ten intervals of width 2, so the right end of the last is its left end plus
    // 2, and row 11 has no value.
    EXPECT_EQ(check.programValue("ei_B10"), check.programValue("ei_A10").value() + 2);
    EXPECT_EQ(check.programValue("ei_V11"), std::nullopt);
    // One past the last group, worked out from the result because the number of groups depends on
    // how the intervals were joined.
    EXPECT_EQ(check.programValue("pearson_np" + IntToStr(int(pearson.Groups.size()) + 1)),
              std::nullopt);
}

} // namespace
} // namespace pelor
