// SPDX-License-Identifier: MIT
// The check of a student's answers on grouped data: a value series is the raw sample with each
// value repeated, and is judged as that sample is; an interval series is judged by the grouped
// formulas, with the slips that grouped data can show, and what it cannot give said in words.
#include "answer_check.h"

#include "characteristics.h"
#include "equal_interval.h"
#include "grouped_sample.h"
#include "number_texts.h"
#include "random_variates.h"
#include "sample_stats.h"
#include "theoretical_laws.h"

#include "case_name.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace pelor {
namespace {

std::string General(Extended value, int digits) {
    return FloatToStrF(value, TFloatFormat::ffGeneral, digits, 0);
}

std::string Fixed(Extended value, int decimals) {
    return FloatToStrF(value, TFloatFormat::ffFixed, 18, decimals);
}

// Every key with its rows 1..15.
std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    for (const AnswerKey& key : AnswerKeys()) {
        const std::string name(key.Key);
        if (!name.ends_with("<j>")) {
            keys.push_back(name);
            continue;
        }
        for (int row = 1; row <= 15; ++row) {
            keys.push_back(name.substr(0, name.size() - 3) + IntToStr(row));
        }
    }
    return keys;
}

// ----- a value series is its expanded sample -----

struct Expanded {
    TSampleStats Stats;
    GroupedSample Groups;
};

// A sample drawn as a variant's texts (rounded, so full of ties), loaded as the main window
// loads it, and the same values as a value series.
Expanded Draw(const VariateLaw& law, int size, int decimals, int variant,
              const Conventions& conventions) {
    const std::vector<std::string> texts = VariantSampleTexts(law, size, decimals, 23, variant);
    Expanded out;
    LoadSample(out.Stats, size, texts, nullptr, conventions);
    out.Groups.Kind = GroupedKind::Values;
    for (std::int32_t i = 1; i <= size; ++i) {
        const double x = out.Stats.SortedValues[i];
        if (out.Groups.Groups.empty() || out.Groups.Groups.back().Low != x) {
            out.Groups.Groups.push_back({x, x, 0});
        }
        ++out.Groups.Groups.back().Frequency;
    }
    return out;
}

// Answers of the slips that count or order the values themselves, worked on the raw sample by
// the textbook's rules: the quartiles as medians of halves, the values on a boundary wholly on
// one side, D of the normal law with the biased σ.
std::vector<StudentAnswer> ValueSlips(const TSampleStats& stats, TheoreticalLaw law) {
    std::vector<StudentAnswer> answers = {
        {"q1", General(HalfQuartile(stats, false), 4)},
        {"q3", General(HalfQuartile(stats, true), 4)},
    };
    const std::vector<double> bounds = EqualIntervalBounds(stats);
    const int k = static_cast<int>(bounds.size()) - 1;
    for (int j = 1; j <= k; ++j) {
        int left = 0;  // (A(j − 1); A(j)]
        int right = 0; // [A(j − 1); A(j))
        for (std::int32_t i = 1; i <= stats.SampleSize; ++i) {
            const double x = stats.SortedValues[i];
            left += (j == 1 || x > bounds[j - 1]) && (j == k || x <= bounds[j]) ? 1 : 0;
            right += (j == 1 || x >= bounds[j - 1]) && (j == k || x < bounds[j]) ? 1 : 0;
        }
        answers.push_back({"ei_V" + IntToStr(j), IntToStr(left)});
        answers.push_back({"ei_V" + IntToStr(j), IntToStr(right)});
    }
    if (law == TheoreticalLaw::Normal) {
        const int n = stats.SampleSize;
        LawFit fit = FitLaw(stats, TheoreticalLaw::Normal);
        fit.Second = std::sqrt(SampleSpread(stats, SampleMean(stats)).BiasedVariance);
        fit.StandardDeviation = fit.Second;
        Extended d = 0;
        for (int i = 1; i <= n; ++i) {
            const double x = stats.SortedValues[i];
            int below = 0;
            int upTo = 0;
            for (int j = 1; j <= n; ++j) {
                below += stats.SortedValues[j] < x ? 1 : 0;
                upTo += stats.SortedValues[j] <= x ? 1 : 0;
            }
            const Extended f = LawDistribution(fit, x);
            d = std::max(
                {d, std::fabs(Extended(below) / n - f), std::fabs(Extended(upTo) / n - f)});
        }
        answers.push_back({"D", Fixed(d, 4)});
        answers.push_back({"lambda", Fixed(d * std::sqrt(Extended(n)), 4)});
    }
    return answers;
}

// The unit of an answer's last digit: 10^(exponent − decimals).
Extended UnitOf(const std::string& text) {
    const std::size_t e = text.find('E');
    const std::string mantissa = text.substr(0, e);
    const std::size_t comma = mantissa.find(',');
    const int decimals =
        comma == std::string::npos ? 0 : static_cast<int>(mantissa.size() - comma - 1);
    const int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    return std::pow(10.0L, exponent - decimals);
}

// Whether two figures may round to different multiples of the answer's unit: there an answer may
// be right of one and one unit off (or two) of the other. The quotient by the unit is itself
// rounded, so a figure within a tenth of a unit of a half counts as on the edge.
bool RoundApart(Extended a, Extended b, const std::string& answer) {
    if (a == b) {
        return false;
    }
    const Extended unit = UnitOf(answer);
    const auto onEdge = [&](Extended x) {
        const Extended units = x / unit;
        return std::fabs(units - std::floor(units) - 0.5L) < 0.1L;
    };
    return std::floor(a / unit + 0.5L) != std::floor(b / unit + 0.5L) || onEdge(a) || onEdge(b);
}

struct SeriesCase {
    const char* Sentence;
    VariateLaw Law;
    int Size;
    int Decimals;
    Conventions Choices;
};

std::ostream& operator<<(std::ostream& out, const SeriesCase& c) {
    return out << c.Sentence;
}

Conventions Chosen(IntervalRule rule, MergeMeasure merge, SigmaEstimate sigma,
                   QuartileRule quartiles) {
    Conventions c;
    c.Intervals = rule;
    c.Merge = merge;
    c.Sigma = sigma;
    c.Quartiles = quartiles;
    return c;
}

const SeriesCase SeriesCases[] = {
    {"a normal sample of 100 at one decimal", {TheoreticalLaw::Normal, 20, 3}, 100, 1, {}},
    {"a normal sample of 500 in whole numbers", {TheoreticalLaw::Normal, 50, 6}, 500, 0, {}},
    {"a uniform sample of 37 at one decimal", {TheoreticalLaw::Uniform, 0, 5}, 37, 1, {}},
    {"an exponential sample of 60 at two decimals", {TheoreticalLaw::Exponential, 2, 0}, 60, 2, {}},
    {"three values", {TheoreticalLaw::Normal, 0, 1}, 3, 1, {}},
    {"negative values under other conventions",
     {TheoreticalLaw::Normal, -1000, 40},
     250,
     0,
     Chosen(IntervalRule::Sturges, MergeMeasure::Observed, SigmaEstimate::Biased,
            QuartileRule::Halves)},
};

class ValueSeries : public ::testing::TestWithParam<SeriesCase> {};

// The program's values agree, and every answer is judged alike: right, one unit off, wrong
// with the slip named, wrong as no slip gives it, and answers that follow from the student's
// own rounded mean. The raw mean is the main window's running sum of x(i)/n, whose last bits
// the grouped Σ xi·ni / n need not share, and the figures built on it follow: where the raw and
// the grouped figure round apart at an answer's digits (an answer of 18 digits, or one on the
// edge of its rounding), that answer may be judged otherwise; every other one exactly alike.
TEST_P(ValueSeries, IsJudgedAsItsExpandedSample) {
    const SeriesCase& c = GetParam();
    for (int variant = 1; variant <= 3; ++variant) {
        const Expanded sample = Draw(c.Law, c.Size, c.Decimals, variant, c.Choices);
        for (const TheoreticalLaw law :
             {TheoreticalLaw::Normal, TheoreticalLaw::Uniform, TheoreticalLaw::Exponential}) {
            SCOPED_TRACE(testing::Message() << "variant " << variant << ", law " << int(law));
            const AnswerCheck raw(sample.Stats, law, 0.05, c.Choices);
            const AnswerCheck grouped(sample.Groups, law, 0.05, c.Choices);
            std::vector<std::string> keys;
            std::map<std::string, Extended> values;
            std::map<std::string, Extended> groupedValues;
            for (const std::string& key : AllKeys()) {
                const auto r = raw.programValue(key);
                const auto g = grouped.programValue(key);
                ASSERT_EQ(r.has_value(), g.has_value()) << key;
                EXPECT_TRUE(grouped.hasQuantity(key)) << key;
                if (!r) {
                    continue;
                }
                EXPECT_LE(std::fabs(*r - *g), 1e-12L * std::max(std::fabs(*r), 1e-300L))
                    << key << ": " << General(*r, 18) << " and " << General(*g, 18);
                keys.push_back(key);
                values[key] = *r;
                groupedValues[key] = *g;
            }

            std::vector<std::vector<StudentAnswer>> sets;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const Extended x = values[keys[i]];
                for (const std::string& text :
                     {General(x, 3), General(x, 6), General(x, 18), General(x * 1.01L, 6)}) {
                    sets.push_back({{keys[i], text}});
                }
                // Another quantity's figure in its place: how most slips show.
                for (std::size_t j = i % 3; j < keys.size(); j += 3) {
                    if (j != i) {
                        sets.push_back({{keys[i], General(values[keys[j]], 4)}});
                    }
                }
            }
            std::vector<StudentAnswer> chained = {{"mean", Fixed(values["mean"], 1)}};
            for (const std::string& key : keys) {
                chained.push_back({key, General(values[key] * 1.0004L, 5)});
            }
            sets.push_back(chained);
            for (const StudentAnswer& answer : ValueSlips(sample.Stats, law)) {
                sets.push_back({answer});
            }

            for (const std::vector<StudentAnswer>& answers : sets) {
                const std::vector<AnswerJudgement> expected = raw.judge(answers);
                const std::vector<AnswerJudgement> judged = grouped.judge(answers);
                ASSERT_EQ(judged.size(), expected.size());
                for (std::size_t i = 0; i < judged.size(); ++i) {
                    const AnswerJudgement& e = expected[i];
                    const AnswerJudgement& g = judged[i];
                    if (e.Verdict == g.Verdict && e.Explanation == g.Explanation) {
                        continue;
                    }
                    const std::string& key = answers[i].Key;
                    EXPECT_TRUE(RoundApart(values[key], groupedValues[key], answers[i].Text))
                        << key << " = " << answers[i].Text << ": raw «" << JudgementText(e)
                        << "», grouped «" << JudgementText(g) << "»; the figures "
                        << General(values[key], 18) << " and " << General(groupedValues[key], 18);
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(GroupedAnswerCheck, ValueSeries, ::testing::ValuesIn(SeriesCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// ----- an interval series -----

// The heights of 100 students in 5-cm classes.
const SampleGroup Heights[] = {
    {150, 155, 4},  {155, 160, 12}, {160, 165, 25}, {165, 170, 30},
    {170, 175, 18}, {175, 180, 8},  {180, 185, 3},
};

GroupedSample IntervalSeries(std::int64_t scale = 1) {
    GroupedSample sample;
    sample.Kind = GroupedKind::Intervals;
    for (SampleGroup group : Heights) {
        group.Frequency *= scale;
        sample.Groups.push_back(group);
    }
    return sample;
}

// The grouped formulas worked by hand: the midpoints 152,5 … 182,5 stand for their intervals.
struct HandWorked {
    Extended N = 0;
    Extended Mean = 0;
    Extended Unbiased = 0;
    Extended Biased = 0;
};

// Σ (mi − centre)²·ni.
Extended SquaresAbout(const GroupedSample& sample, Extended centre) {
    Extended squares = 0;
    for (const SampleGroup& g : sample.Groups) {
        const Extended d = (g.Low + g.High) / 2 - centre;
        squares += d * d * g.Frequency;
    }
    return squares;
}

HandWorked Work(const GroupedSample& sample) {
    HandWorked w;
    Extended sum = 0;
    for (const SampleGroup& g : sample.Groups) {
        w.N += g.Frequency;
        sum += (g.Low + g.High) / 2 * g.Frequency;
    }
    w.Mean = sum / w.N;
    const Extended squares = SquaresAbout(sample, w.Mean);
    w.Unbiased = squares / (w.N - 1);
    w.Biased = squares / w.N;
    return w;
}

const HandWorked H = Work(IntervalSeries());

Extended Z() {
    return boost::math::quantile(boost::math::normal_distribution<Extended>(), 0.975L);
}

// Pearson's χ² over the seven given intervals, none joined, for the normal law of x̄ and Sₒ,
// the outer intervals reaching to ±∞.
Extended UnmergedChiSquare() {
    const boost::math::normal_distribution<Extended> law(H.Mean, std::sqrt(H.Unbiased));
    Extended chi2 = 0;
    const int k = static_cast<int>(std::size(Heights));
    for (int j = 0; j < k; ++j) {
        const Extended low = j == 0 ? 0 : boost::math::cdf(law, Heights[j].Low);
        const Extended high = j == k - 1 ? 1 : boost::math::cdf(law, Heights[j].High);
        const Extended expected = H.N * (high - low);
        const Extended deviation = Heights[j].Frequency - expected;
        chi2 += deviation * deviation / expected;
    }
    return chi2;
}

struct IntervalCase {
    const char* Sentence;
    std::vector<StudentAnswer> Answers;
    AnswerVerdict Verdict;   // of the last answer
    std::string Explanation; // the start of the last answer's explanation
};

std::ostream& operator<<(std::ostream& out, const IntervalCase& c) {
    return out << c.Sentence;
}

// Me = 165 + 5·(50 − 41)/30 = 166,5; Q1 = 160 + 5·(25 − 16)/25 = 161,8;
// Mo = 165 + 5·(30 − 25)/((30 − 25) + (30 − 18)) = 166,4706.
const IntervalCase IntervalCases[] = {
    {"the grouped mean", {{"mean", Fixed(H.Mean, 2)}}, AnswerVerdict::Right, ""},
    {"the grouped mean one unit off",
     {{"mean", Fixed(H.Mean + 0.01L, 2)}},
     AnswerVerdict::RightWithinRounding,
     "отличается на единицу последнего знака"},
    {"the grouped unbiased variance", {{"var", Fixed(H.Unbiased, 3)}}, AnswerVerdict::Right, ""},
    {"n as the sum of the frequencies", {{"n", "100"}}, AnswerVerdict::Right, ""},
    {"k as the number of given intervals", {{"k", "7"}}, AnswerVerdict::Right, ""},
    {"h as their width", {{"h", "5"}}, AnswerVerdict::Right, ""},
    {"a count of a given interval", {{"ei_V3", "25"}}, AnswerVerdict::Right, ""},
    {"a relative frequency", {{"ei_p3", "0,25"}}, AnswerVerdict::Right, ""},
    {"a density over the interval's width", {{"ei_f3", "0,05"}}, AnswerVerdict::Right, ""},
    {"the interval's ends", {{"ei_A4", "165"}, {"ei_B4", "170"}}, AnswerVerdict::Right, ""},
    {"the median by the grouped formula", {{"median", "166,5"}}, AnswerVerdict::Right, ""},
    {"the lower quartile by the grouped formula", {{"q1", "161,8"}}, AnswerVerdict::Right, ""},
    {"the mode of the modal interval", {{"mode", "166,47"}}, AnswerVerdict::Right, ""},
    // x̄ = 166,6 rounded to 167: S²ₒ = 4585 / 99 = 46,31 where the program has 46,15.
    {"a variance from the student's rounded mean",
     {{"mean", "167"}, {"var", Fixed(SquaresAbout(IntervalSeries(), 167) / 99, 2)}},
     AnswerVerdict::RightWithinRounding,
     "получено из ваших ответов x̄ = 167"},
    {"the biased variance for the unbiased one",
     {{"var", Fixed(H.Biased, 3)}},
     AnswerVerdict::Wrong,
     "похоже, взята смещённая оценка дисперсии (S² = " + Fixed(H.Biased, 3) + ")"},
    {"the unbiased variance for the biased one",
     {{"var_biased", Fixed(H.Unbiased, 3)}},
     AnswerVerdict::Wrong,
     "похоже, взята несмещённая оценка дисперсии"},
    {"the biased deviation",
     {{"sd", Fixed(std::sqrt(H.Biased), 3)}},
     AnswerVerdict::Wrong,
     "похоже, взята смещённая оценка с. к. о."},
    {"the normal quantile for Student's",
     {{"t", Fixed(Z(), 3)}},
     AnswerVerdict::Wrong,
     "похоже, вместо квантиля Стьюдента взят квантиль нормального закона"},
    {"the number of intervals for n",
     {{"se", Fixed(std::sqrt(H.Unbiased / 7), 3)}},
     AnswerVerdict::Wrong,
     "похоже, вместо n взято число интервалов k"},
    {"n − 1 for n",
     {{"se", Fixed(std::sqrt(H.Unbiased / 99), 4)}},
     AnswerVerdict::Wrong,
     "похоже, вместо n взято n − 1"},
    {"a relative frequency over k",
     {{"ei_p3", Fixed(25.0L / 7, 3)}},
     AnswerVerdict::Wrong,
     "похоже, вместо n взято число интервалов k"},
    {"no intervals joined",
     {{"chi2", Fixed(UnmergedChiSquare(), 3)}},
     AnswerVerdict::Wrong,
     "похоже, соседние интервалы с n·pj < 5 не объединены"},
    // The midpoints of the lower half's middle values, x(25) and x(26), are both 162,5: but the
    // values inside an interval are not known, so no median of halves is taken from them.
    {"no quartile of halves from the midpoints",
     {{"q1", "162,5"}},
     AnswerVerdict::Wrong,
     "ожидалось 161,8"},
    {"no value on a boundary to count wholly on one side",
     {{"ei_V3", "26"}},
     AnswerVerdict::Wrong,
     "ожидалось 25"},
};

class IntervalSeriesAnswers : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(IntervalSeriesAnswers, AreJudgedByTheGroupedFormulas) {
    const IntervalCase& c = GetParam();
    const AnswerCheck check(IntervalSeries(), TheoreticalLaw::Normal, 0.05);
    const std::vector<AnswerJudgement> judged = check.judge(c.Answers);
    ASSERT_EQ(judged.size(), c.Answers.size());
    for (std::size_t i = 0; i + 1 < judged.size(); ++i) {
        EXPECT_NE(judged[i].Verdict, AnswerVerdict::Wrong) << JudgementText(judged[i]);
    }
    EXPECT_EQ(judged.back().Verdict, c.Verdict) << JudgementText(judged.back());
    EXPECT_TRUE(judged.back().Explanation.starts_with(c.Explanation)) << judged.back().Explanation;
}

INSTANTIATE_TEST_SUITE_P(GroupedAnswerCheck, IntervalSeriesAnswers,
                         ::testing::ValuesIn(IntervalCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// A check keeps what its slips recompute over the intervals for the judgements after, whichever
// answer needed it first: the wrong answers of the cases above, judged forwards on one check and
// backwards on another, each twice, read as each judged alone on a check of its own.
TEST(GroupedAnswerCheck, JudgesTheSameAnswersAlikeAgainAndInAnyOrder) {
    std::vector<StudentAnswer> answers;
    std::vector<std::string> alone;
    for (const IntervalCase& c : IntervalCases) {
        if (c.Answers.size() == 1 && c.Verdict == AnswerVerdict::Wrong) {
            answers.push_back(c.Answers.front());
            const AnswerCheck own(IntervalSeries(), TheoreticalLaw::Normal, 0.05);
            alone.push_back(JudgementText(own.judge(c.Answers).front()));
        }
    }
    const auto expect = [&](const std::vector<AnswerJudgement>& judged, bool backwards,
                            const char* when) {
        ASSERT_EQ(judged.size(), alone.size()) << when;
        for (std::size_t i = 0; i < judged.size(); ++i) {
            const std::size_t at = backwards ? judged.size() - 1 - i : i;
            EXPECT_EQ(judged[at].Key, answers[i].Key) << when;
            EXPECT_EQ(JudgementText(judged[at]), alone[i]) << when << ", " << answers[i].Key;
        }
    };
    const std::vector<StudentAnswer> reversed(answers.rbegin(), answers.rend());
    const AnswerCheck forwards(IntervalSeries(), TheoreticalLaw::Normal, 0.05);
    expect(forwards.judge(answers), false, "forwards");
    expect(forwards.judge(answers), false, "forwards again");
    const AnswerCheck backwards(IntervalSeries(), TheoreticalLaw::Normal, 0.05);
    expect(backwards.judge(reversed), true, "backwards");
    expect(backwards.judge(reversed), true, "backwards again");
    expect(backwards.judge(answers), false, "forwards after backwards");
}

// The criteria's slips need only the given intervals and the fit.
TEST(GroupedAnswerCheck, TheCriteriaSlipsOfAnIntervalSeries) {
    const AnswerCheck check(IntervalSeries(), TheoreticalLaw::Normal, 0.05);
    const std::optional<Extended> r = check.programValue("df");
    ASSERT_TRUE(r.has_value());
    const auto quantile = [](Extended degrees, Extended p) {
        return boost::math::quantile(boost::math::chi_squared_distribution<Extended>(degrees), p);
    };
    const std::vector<AnswerJudgement> judged = check.judge({
        {"df", Fixed(*r + 2, 0)},
        {"chi2_critical", Fixed(quantile(*r, 0.05L), 3)},
    });
    EXPECT_TRUE(judged[0].Explanation.starts_with("похоже, число степеней свободы взято r = l − 1"))
        << judged[0].Explanation;
    EXPECT_TRUE(judged[1].Explanation.starts_with("похоже, χ²кр взят как квантиль уровня α"))
        << judged[1].Explanation;
}

// A total far beyond a raw sample's: nothing is counted one value at a time, and n is exact.
TEST(GroupedAnswerCheck, ATotalOfTenToTheFifteenth) {
    const GroupedSample sample = IntervalSeries(10'000'000'000'000);
    ASSERT_EQ(sample.Total(), MaxGroupedTotal);
    const AnswerCheck check(sample, TheoreticalLaw::Normal, 0.05);
    const std::vector<AnswerJudgement> judged = check.judge({
        {"n", "1000000000000000"},
        {"mean", Fixed(H.Mean, 3)},
        {"var_biased", Fixed(H.Biased, 3)},
        {"ei_p3", "0,25"},
        {"var", Fixed(H.Biased, 4)},
    });
    for (std::size_t i = 0; i + 1 < judged.size(); ++i) {
        EXPECT_EQ(judged[i].Verdict, AnswerVerdict::Right)
            << judged[i].Key << ": " << JudgementText(judged[i]);
    }
    // S²ₒ and S² differ by n/(n − 1) = 1 + 10^-15 there: the biased one is right within its
    // digits.
    EXPECT_EQ(judged.back().Verdict, AnswerVerdict::Right) << JudgementText(judged.back());
}

// ----- what grouped data cannot give -----

struct AbsentCase {
    const char* Sentence;
    GroupedSample Sample;
    const char* Key;
    bool Has;                // whether the kind of sample has the quantity at all
    const char* Explanation; // the start of the judgement of an answer to it
};

std::ostream& operator<<(std::ostream& out, const AbsentCase& c) {
    return out << c.Sentence;
}

GroupedSample Uneven() {
    GroupedSample sample;
    sample.Kind = GroupedKind::Intervals;
    sample.Groups = {{0, 10, 5}, {10, 15, 20}, {15, 20, 25}, {20, 40, 10}};
    return sample;
}

GroupedSample SmallValueSeries() {
    GroupedSample sample;
    sample.Kind = GroupedKind::Values;
    sample.Groups = {{1, 1, 3}, {2, 2, 0}, {4, 4, 5}, {7, 7, 2}};
    return sample;
}

const AbsentCase AbsentCases[] = {
    {"the equal-probability rows of an interval series", IntervalSeries(), "ep_V1", false,
     "величина не проверяется: "},
    {"their left ends", IntervalSeries(), "ep_A2", false, "величина не проверяется: "},
    {"M of an interval series", IntervalSeries(), "M", false, "величина не проверяется: "},
    {"h of intervals of unequal width", Uneven(), "h", false,
     "величина не проверяется: интервалы ряда разной ширины"},
    {"a row beyond the given intervals", IntervalSeries(), "ei_V8", true,
     "величина не проверяется: в таблице строк: 7"},
    {"a row beyond a value series's table", SmallValueSeries(), "ei_V40", true,
     "величина не проверяется: в таблице строк: "},
};

class Absent : public ::testing::TestWithParam<AbsentCase> {};

TEST_P(Absent, HasNoValueAndSaysWhy) {
    const AbsentCase& c = GetParam();
    const AnswerCheck check(c.Sample, TheoreticalLaw::Normal, 0.05);
    EXPECT_EQ(check.programValue(c.Key), std::nullopt);
    EXPECT_EQ(check.hasQuantity(c.Key), c.Has);
    const AnswerJudgement judged = check.judge({{c.Key, "1"}}).front();
    EXPECT_EQ(judged.Verdict, AnswerVerdict::Wrong);
    EXPECT_TRUE(judged.Explanation.starts_with(c.Explanation)) << judged.Explanation;
    // Said in words, not left as the bare prefix.
    EXPECT_GT(judged.Explanation.size(), std::string("величина не проверяется: ").size() + 10)
        << judged.Explanation;
}

INSTANTIATE_TEST_SUITE_P(GroupedAnswerCheck, Absent, ::testing::ValuesIn(AbsentCases),
                         [](const auto& info) { return CaseName(info.param.Sentence); });

// The equal-probability rows and M say why in one sentence of an interval series's own, and the
// densities of unequal intervals are each over their own width.
TEST(GroupedAnswerCheck, AnIntervalSeriesOfUnequalWidths) {
    const AnswerCheck check(Uneven(), TheoreticalLaw::Normal, 0.05);
    const std::vector<AnswerJudgement> judged = check.judge({
        {"M", "5"},
        {"ei_f1", "0,0083"}, // 5 / (60·10)
        {"ei_f4", "0,0083"}, // 10 / (60·20)
        {"ei_f2", "0,0667"}, // 20 / (60·5)
        {"ei_p2", "0,33"},
        {"ei_f2", "0,0660"}, // from p*2 = 0,33 over h2 = 5
    });
    EXPECT_TRUE(judged[0].Explanation.find("интервальн") != std::string::npos)
        << judged[0].Explanation;
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(judged[i].Verdict, AnswerVerdict::Right)
            << judged[i].Key << ": " << JudgementText(judged[i]);
    }
    EXPECT_EQ(judged[5].Verdict, AnswerVerdict::RightWithinRounding) << JudgementText(judged[5]);
    EXPECT_TRUE(judged[5].Explanation.starts_with("получено из ваших ответов p*2 = 0,33"))
        << judged[5].Explanation;
}

} // namespace
} // namespace pelor
