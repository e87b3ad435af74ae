// SPDX-License-Identifier: MIT
// The working of Pearson's and Kolmogorov's criteria, from their typed results.
//
// Digits: every number that the criteria table shows (a, σ, b, λ, Aj, Bj, Vj, pj, n·pj, the
// terms, χ², χ²кр, D, λ, λкр, p) is substituted as that table's text. Where a recomputation by
// hand from those texts would miss the next shown result (n·pj from a pj of 4 decimals, a term
// from an n·pj of 2), the intermediate value is written with more digits: the fewest, from the
// table's own, with which the recomputation from the texts as written gives the shown result.
// The step's Note says so.
#include "working.h"

#include "equal_interval.h"
#include "failure_explanation.h"
#include "statistics_texts.h"
#include "working_parts.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace pelor {
namespace {

// More decimals than this no longer change what a recomputation by hand gives.
constexpr int MostDigits = 18;

// The length of a sample whose Kolmogorov rows are shown whole; a longer one shows the rows
// around the largest gap, RowsAroundGap on each side.
constexpr int WholeJumpRows = 20;
constexpr int RowsAroundGap = 5;

// The length of a sum written out whole; a longer one shows its first three and last two terms.
constexpr std::size_t WholeSumTerms = 8;

// The precision argument stays at MostDigits, so the number of decimals alone decides the text.
// The digit searches rely on this when they raise decimals step by step.
std::string FixedDigits(Extended value, int decimals) {
    return FloatToStrF(value, TFloatFormat::ffFixed, MostDigits, decimals);
}

// Here digits counts significant digits, while in FixedDigits the count is of places after the
// decimal separator. The two are not interchangeable: 0.012345 with 4 gives 0,01235 or so here and
// 0,0123 there.
std::string GeneralDigits(Extended value, int digits) {
    return FloatToStrF(value, TFloatFormat::ffGeneral, digits, 0);
}

// The value a shown text stands for, as a hand recomputation reads it.
Extended Read(const std::string& text) {
    // The success flag of the parse is not looked at, so the argument has to be a text that one of
    // the number helpers produced. Formula texts with "−∞" or "…" must not be passed in.
    Extended value = 0;
    TryStrToFloat(text, value);
    return value;
}

// The smallest digits from `least` up to MostDigits for which `reproduces(digits)` holds, or
// MostDigits where none does.
int FewestDigits(int least, const std::function<bool(int)>& reproduces) {
    // The scan goes upwards one digit at a time because the predicate need not be monotone: a
    // rounding may happen to fit at 5 digits, miss at 6 and fit again at 7, so a binary search
    // could skip the smallest fit. MostDigits itself is returned untested, so a result of 18 does
    // not tell whether the predicate holds there.
    for (int digits = least; digits < MostDigits; ++digits) {
        if (reproduces(digits)) {
            return digits;
        }
    }
    return MostDigits;
}

// The texts of the criteria table, and the same values with more digits where the working needs
// them; at the table's digits they are the table's texts.
std::string ProbabilityText(Extended value, int decimals) {
    // The test for 4 sends the table's own precision through the table's own formatter. DigitsOf
    // starts its search at 4, so the first candidate it tries is exactly the text that the
    // criteria table shows.
    return decimals == 4 ? QuantileText(value, 4) : FixedDigits(value, decimals);
}

// The same arrangement for n·pj, whose table precision is 2 decimals. AgainstFive also starts from
// it, so an ordinary value is written as in the table.
std::string ExpectedText(Extended value, int decimals) {
    return decimals == 2 ? QuantileText(value, 2) : FixedDigits(value, decimals);
}

// The count is of significant digits, not decimals, because the terms may differ by orders of
// magnitude within one sum. Six of them is the table's form.
std::string ChiTermText(Extended value, int digits) {
    return digits == 6 ? GeneralText(value) : GeneralDigits(value, digits);
}

std::string AlphaText(double alpha) {
    return FloatToStr(static_cast<Extended>(alpha));
}

// Ties a value to the text that a step shows for it. Callers pass the very string that they
// substituted, so a widened text must be handed over here as well, or the step's list of numbers
// would disagree with its formula.
WorkingNumber Number(std::string symbol, Extended value, std::string text) {
    return {std::move(symbol), value, std::move(text)};
}

// The terms of a sum, "a + b + c", or its first three and last two with "…" between.
std::string SumText(const std::vector<std::string>& terms, const std::string& sign = " + ") {
    std::string text;
    // The sign is put before a term only when something has been written already, so the sum
    // neither starts nor ends with it.
    const auto add = [&](const std::string& term) {
        if (!text.empty()) {
            text += sign;
        }
        text += term;
    };
    // Eight terms are still written whole. Nine become t1 + t2 + t3 + … + t8 + t9, where the dots
    // stand for t4 to t7.
    if (terms.size() <= WholeSumTerms) {
        for (const std::string& term : terms) {
            add(term);
        }
        return text;
    }
    // The fixed indices need no check of their own: this point is reached with more than
    // WholeSumTerms terms, so the first three and the last two exist and do not overlap.
    for (std::size_t i = 0; i < 3; ++i) {
        add(terms[i]);
    }
    add("…");
    add(terms[terms.size() - 2]);
    add(terms[terms.size() - 1]);
    return text;
}

std::string Agreement(bool agrees, TheoreticalLaw law) {
    return std::string("выборка ") + (agrees ? "согласуется" : "не согласуется") + " с " +
           LawInstrumental(law) + " законом";
}

// The statistic and its critical value as the table shows them, or, where those texts round
// to a relation the values do not have (5,9915 against 5,9915), both with the fewest more digits
// that show it.
std::pair<std::string, std::string> RelationTexts(Extended statistic, std::string statisticText,
                                                  Extended critical, std::string criticalText,
                                                  bool below) {
    // Judges the texts as a reader would, by parsing them back and comparing the rounded numbers.
    // The parameter below is the criterion's decision, so the texts are fitted to the decision and
    // never change it.
    const auto shows = [&] {
        const Extended s = Read(statisticText);
        const Extended c = Read(criticalText);
        return below ? s < c : s >= c;
    };
    // Starts at 7 because the table's general form already has 6 significant digits. With 5,99149
    // against 5.991465, shown as 5,9915, the texts read "less" although the statistic is larger;
    // at 7 digits they become 5,99149 and 5,991465, which reads correctly. Both sides are
    // rewritten together so that they have the same precision. If 18 digits do not separate them,
    // the last pair is returned as it is.
    for (int digits = 7; !shows() && digits <= MostDigits; ++digits) {
        statisticText = GeneralDigits(statistic, digits);
        criticalText = GeneralDigits(critical, digits);
    }
    return {statisticText, criticalText};
}

// There is no default branch, so a law added to the enumeration without a case here falls through
// to an empty name, and its heading would begin with the colon.
std::string LawName(TheoreticalLaw law) {
    switch (law) {
    case TheoreticalLaw::Normal:
        return "Нормальный закон";
    case TheoreticalLaw::Uniform:
        return "Равномерный закон";
    case TheoreticalLaw::Exponential:
        return "Показательный закон";
    }
    return {};
}

// The law's parameters by the method of moments, each as LawParametersText writes it, and the
// law's F with them substituted.
void LawSteps(const LawFit& fit, std::int64_t n, const Conventions& conventions,
              std::vector<WorkingStep>& steps) {
    // The heading is pushed before the fit is examined, so even a law without usable parameters is
    // named in the working. For such a fit it is the one step added here, and the caller goes on
    // to state the reason.
    WorkingStep heading;
    heading.What = LawName(fit.Law) + ": оценки параметров по методу моментов";
    steps.push_back(std::move(heading));
    if (!fit.Defined) {
        // The criterion's own step says why, in its words.
        return;
    }
    // Each text is made once and shared by the cases below, so the mean and S look the same in the
    // parameter equations and in the lists of numbers.
    const std::string mean = ScaleText(fit.Mean);
    const std::string s = ScaleText(fit.StandardDeviation);
    const WorkingNumber meanNumber = Number("\\bar{x}", fit.Mean, mean);
    const WorkingNumber sNumber = Number("S", fit.StandardDeviation, s);
    WorkingStep function;
    function.What = "Функция распределения закона";
    // The meaning of First and Second depends on the law: a and σ for the normal law, the ends a
    // and b for the uniform one, and λ in First for the exponential one. Each case adds its
    // parameter steps and fills in the function step, which is pushed after the switch.
    switch (fit.Law) {
    case TheoreticalLaw::Normal: {
        const std::string a = ScaleText(fit.First);
        const std::string sigma = ScaleText(fit.Second);
        steps.push_back(EquationStep("Параметр a — выборочное среднее", "a = \\bar{x}", {}, a,
                                     {meanNumber, Number("a", fit.First, a)}));
        if (conventions.Sigma == SigmaEstimate::Biased) {
            // The biased estimate from S: Σ(x − x̄)² / n = S²·(n − 1) / n.
            // S with the fewest digits from which the product gives the shown σ.
            const Extended ratio = std::sqrt(static_cast<Extended>(n - 1) / n);
            // The multiplication is replayed with the rounded S until it gives the shown σ. For n
            // = 10 the ratio is 0.948683. With S = 2.345676, the 6-digit 2,34568 gives 2,22531
            // while the true product rounds to 2,22530, so the search moves on to 7 digits, where
            // 2,345676 gives the right text.
            const int digits = FewestDigits(6, [&](int d) {
                return ScaleText(Read(GeneralDigits(fit.StandardDeviation, d)) * ratio) == sigma;
            });
            // At 6 digits the text already made for S is reused, so the substitution matches the S
            // shown elsewhere. Otherwise the widened text goes into both the substitution and the
            // list of numbers.
            const std::string sLong =
                digits == 6 ? s : GeneralDigits(fit.StandardDeviation, digits);
            WorkingStep biased = EquationStep(
                "Параметр σ — смещённая оценка с. к. о.",
                "σ = √(Σ(x_{i} − \\bar{x})^{2} / n) = S·√((n − 1) / n)",
                sLong + "·√((" + working::CountText(n) + " − 1) / " + working::CountText(n) + ")",
                sigma,
                {Number("S", fit.StandardDeviation, sLong),
                 Number("n", static_cast<Extended>(n), working::CountText(n)),
                 Number("σ", fit.Second, sigma)});
            // The note opens with the convention in force. The remark on precision is appended
            // after it, and only when S had to be widened.
            biased.Note = SigmaText(conventions);
            if (digits != 6) {
                biased.Note += "; промежуточные значения с " + IntToStr(digits) +
                               " значащими цифрами; результат округлён до 6";
            }
            steps.push_back(std::move(biased));
        } else {
            steps.push_back(EquationStep("Параметр σ — исправленное с. к. о.", "σ = S", {}, sigma,
                                         {sNumber, Number("σ", fit.Second, sigma)}));
        }
        function.Formula = "F(x) = Φ((x − a) / σ)";
        function.Substituted = "Φ((x − " + TermText(a) + ") / " + sigma + ")";
        function.Note = "Φ(z) — функция распределения стандартного нормального закона; "
                        "на краях F(−∞) = 0, F(+∞) = 1";
        function.Numbers = {Number("a", fit.First, a), Number("σ", fit.Second, sigma)};
        break;
    }
    case TheoreticalLaw::Uniform: {
        // Both ends go to EndTexts in one call so that they share a precision. ParameterTextsOf
        // makes the same call, which keeps these texts equal to the ones in the worked group.
        const std::vector<std::string> ends = EndTexts({fit.First, fit.Second});
        WorkingStep a =
            EquationStep("Левый конец a", "a = \\bar{x} − √3·S", mean + " − √3·" + s, ends[0],
                         {meanNumber, sNumber, Number("a", fit.First, ends[0])});
        WorkingStep b =
            EquationStep("Правый конец b", "b = \\bar{x} + √3·S", mean + " + √3·" + s, ends[1],
                         {meanNumber, sNumber, Number("b", fit.Second, ends[1])});
        // The root is quoted in the notes because the substitution keeps it as the symbol √3 and a
        // reader needs a number to multiply S by.
        a.Note = b.Note = "√3 ≈ 1,7320508";
        steps.push_back(std::move(a));
        steps.push_back(std::move(b));
        function.Formula = "F(x) = (x − a) / (b − a)";
        function.Substituted =
            "(x − " + TermText(ends[0]) + ") / (" + ends[1] + " − " + TermText(ends[0]) + ")";
        function.Note = "при a ≤ x ≤ b; F(x) = 0 при x < a, F(x) = 1 при x > b";
        function.Numbers = {Number("a", fit.First, ends[0]), Number("b", fit.Second, ends[1])};
        break;
    }
    case TheoreticalLaw::Exponential: {
        const std::string lambda = GeneralText(fit.First);
        steps.push_back(EquationStep("Параметр λ", "λ = 1 / \\bar{x}", "1 / " + mean, lambda,
                                     {meanNumber, Number("λ", fit.First, lambda)}));
        // exp() rather than a superscript: e^{−λx} would read as e−λx in the plain text.
        function.Formula = "F(x) = 1 − exp(−λx)";
        function.Substituted = "1 − exp(−" + lambda + "·x)";
        function.Note = "при x ≥ 0; F(x) = 0 при x < 0, F(+∞) = 1";
        function.Numbers = {Number("λ", fit.First, lambda)};
        break;
    }
    }
    // Pushed last, so the function with numbers in it follows the steps that obtained those
    // numbers.
    steps.push_back(std::move(function));
}

// The law's parameters as LawParametersText writes them: a and σ, a and b, or λ and nothing.
struct ParameterTexts {
    std::string a;
    std::string b;
};

// Every case has to use the same formatter as the matching case of LawSteps. Otherwise the worked
// example of the first group would substitute a parameter with other digits than the step that
// derived it.
ParameterTexts ParameterTextsOf(const LawFit& fit) {
    switch (fit.Law) {
    case TheoreticalLaw::Normal:
        return {ScaleText(fit.First), ScaleText(fit.Second)};
    case TheoreticalLaw::Uniform: {
        const std::vector<std::string> ends = EndTexts({fit.First, fit.Second});
        return {ends[0], ends[1]};
    }
    case TheoreticalLaw::Exponential:
        // The second text stays empty for λ. The worked example reads b for the normal and uniform
        // laws alone, so the gap never reaches a formula.
        return {GeneralText(fit.First), {}};
    }
    return {};
}

// Builds a step of words alone, with no formula, result or numbers. It serves where the working
// stops: a criterion that does not apply, too few intervals, or a failure while computing.
WorkingStep ReasonStep(const std::string& what, const std::string& reason) {
    WorkingStep step;
    step.What = what;
    step.Note = reason;
    return step;
}

// A criterion's p-value: the chance of a statistic at least as large as the one observed.
WorkingStep PValueStep(std::string formula, std::string substituted, const WorkingNumber& statistic,
                       Extended p) {
    // The result text is formed once and reused in the list of numbers, so p cannot appear in two
    // roundings within the step. The statistic is listed too because it is what the formula
    // substitutes.
    WorkingStep step;
    step.What = "p-значение";
    step.Formula = std::move(formula);
    step.Substituted = std::move(substituted);
    step.Result = PValueText(p);
    step.Numbers = {statistic, Number("p", p, step.Result)};
    return step;
}

// A criterion's verdict: its statistic against the critical value.
WorkingStep VerdictStep(std::string verdict, std::string rule, const WorkingNumber& statistic,
                        const WorkingNumber& critical) {
    // The verdict goes to Result and the decision rule to Note. Formula and Substituted stay
    // empty, since the verdict text itself carries the compared numbers.
    WorkingStep step;
    step.What = "Вывод";
    step.Note = std::move(rule);
    step.Result = std::move(verdict);
    step.Numbers = {statistic, critical};
    return step;
}

// ----- Pearson -----

// The ends of the counting intervals, the outer ones at the edges of the law's support (or the
// uniform law's a and b), as texts at one precision.
struct IntervalEnds {
    // Both vectors hold k texts, and index j − 1 belongs to interval j. The upper end of one
    // interval and the lower end of the next come from the same string, so neighbouring rows of a
    // table always meet.
    std::vector<std::string> Lower;
    std::vector<std::string> Upper;
};

// The histogram's own outermost bounds are not used: the first and last intervals are widened to
// the edges of the law. With k = 4 and a normal law, Lower becomes −∞, b1, b2, b3 and Upper
// becomes b1, b2, b3, +∞.
IntervalEnds IntervalEndTexts(const std::vector<double>& bounds, int k, const LawFit& fit) {
    const bool uniform = fit.Law == TheoreticalLaw::Uniform;
    std::vector<Extended> values;
    // The uniform law's outer ends are finite numbers, so they join the list before formatting and
    // get the same precision as the inner bounds. The other laws have fixed texts for the edges.
    if (uniform) {
        values.push_back(fit.First);
    }
    // Runs over the inner bounds 1 to k − 1, so bounds must have at least k elements. With a
    // single interval nothing is added.
    for (int j = 1; j < k; ++j) {
        values.push_back(bounds[static_cast<std::size_t>(j)]);
    }
    if (uniform) {
        values.push_back(fit.Second);
    }
    const std::vector<std::string> texts = EndTexts(values);
    // Takes the uniform law's a and b off again, which leaves the k − 1 inner texts whichever law
    // it is. The offsets here must mirror the two conditional insertions above.
    std::vector<std::string> inner(texts.begin() + (uniform ? 1 : 0),
                                   texts.end() - (uniform ? 1 : 0));
    IntervalEnds ends;
    ends.Lower.push_back(uniform                                  ? texts.front()
                         : fit.Law == TheoreticalLaw::Exponential ? "0"
                                                                  : "−∞");
    ends.Lower.insert(ends.Lower.end(), inner.begin(), inner.end());
    ends.Upper = inner;
    ends.Upper.push_back(uniform ? texts.back() : "+∞");
    return ends;
}

// A group of one interval is named by its number, as "3", and a longer one by its range, as "3–5".
// These names also become the subscripts in the formulas.
std::string GroupName(int first, int last) {
    return first == last ? IntToStr(first) : IntToStr(first) + "–" + IntToStr(last);
}

// An n·p compared with 5, written so that the text shows which side of 5 it lies on.
std::string AgainstFive(Extended value) {
    // Guards the borderline case: 4.996 with 2 decimals would read 5,00 beside the decision "< 5".
    // The search rejects that text and takes 4,996. A value such as 7.126 keeps its 2 decimals.
    const int decimals =
        FewestDigits(2, [&](int d) { return (Read(ExpectedText(value, d)) < 5) == (value < 5); });
    return ExpectedText(value, decimals);
}

// A group's figure compared with 5 under the chosen measure: Vj as a count, n·pj by AgainstFive.
std::string FigureText(Extended value, bool observed) {
    // A count is written as it is, because no rounding can move it across 5.
    return observed ? FloatToStr(value) : AgainstFive(value);
}

// The merging under another measure or direction than the program's own, decided as the
// criterion decides it: the figures of the groups, and what joins what, step by step.
WorkingStep ChosenMergeStep(const working::CriterionSample& sample, const PearsonResult& result) {
    // Replays the merging from the sample's bounds and counts, because the result holds the final
    // groups and not the moves that led to them. The number of groups is still taken from the
    // result. MergeStep sends here every combination except merging by n·pj from left to right,
    // which it words itself.
    const Conventions& c = result.Choices;
    const bool observed = c.Merge == MergeMeasure::Observed;
    const LawFit& fit = result.Fit;
    const std::int64_t n = sample.SampleSize;
    const int k = result.Intervals;
    const int l = static_cast<int>(result.Groups.size());
    const std::string measure = observed ? "V_{j}" : "n·p_{j}";
    WorkingStep step;
    step.What = "Объединение интервалов с малым " + measure;
    step.Formula = "l";
    step.Result = IntToStr(l);
    step.Numbers = {Number("k", k, IntToStr(k)), Number("l", l, IntToStr(l))};
    // Bounds and Counts are calls that may build the histogram anew, so each is made once and its
    // vector kept for the lambdas below.
    const std::vector<double> bounds = sample.Bounds();
    // Counts are addressed by interval number: interval j is at index j, and element 0 is not
    // read.
    const std::vector<double> counts = sample.Counts();
    // The first and last intervals take in the tails of the law, which is why F is set to 0 and 1
    // there instead of being computed at the histogram's outer bounds. This makes the
    // probabilities of the intervals add up to 1.
    const auto edge = [&](int j) -> Extended {
        if (j <= 0) {
            return 0;
        }
        if (j >= k) {
            return 1;
        }
        return LawDistribution(fit, bounds[static_cast<std::size_t>(j)]);
    };
    struct Span {
        int First;
        int Last;
        Extended Count;
    };
    // The span's probability is one difference of F, not a sum over its intervals: for intervals 2
    // to 4 it is F at bound 4 less F at bound 1. Extending a span therefore needs nothing but a
    // new Last.
    const auto probability = [&](const Span& g) { return edge(g.Last) - edge(g.First - 1); };
    // The one place that chooses between Vj and n·pj. The Count field has to be kept up to date by
    // whoever extends a span, while the expected figure follows from First and Last.
    const auto figure = [&](const Span& g) -> Extended {
        return observed ? g.Count : static_cast<Extended>(n) * probability(g);
    };
    // By Vj a group where the law expects nothing has no term: it is merged as well.
    const auto below = [&](const Span& g) { return figure(g) < 5 || !(probability(g) > 0); };
    const auto count = [&](int j) {
        return static_cast<Extended>(counts[static_cast<std::size_t>(j)]);
    };
    const std::string rule = observed ? "объединение по V_{j} < 5" : "объединение по n·p_{j} < 5";
    // Each merge lowers the number of groups by one, so equal numbers mean that nothing was
    // joined, and the note alone is enough without a table of moves.
    if (l == k) {
        step.Note = "У всех интервалов " + measure + " ≥ 5: интервалы не объединяются, l = k (" +
                    rule + ")";
        return step;
    }
    if (c.MergeTo == MergeDirection::Left) {
        step.Note = "Из k = " + IntToStr(k) + " интервалов (" + rule +
                    "). Слева направо соседние интервалы объединяются, пока " + measure +
                    " группы не достигнет 5; последняя группа с " + measure +
                    " < 5 присоединяется к предыдущей";
        const IntervalEnds ends = IntervalEndTexts(bounds, k, fit);
        const std::string own = observed ? "V_{j}" : "n·p_{j}";
        const std::string sum = observed ? "V группы" : "n·p группы";
        step.Rows.push_back({"j", "A_{j}", "B_{j}", own, sum, "решение"});
        // The group being gathered. It starts with a zero count because each pass adds its own
        // interval first. With Vj of 7, 3, 4, 2 the passes close group 1 at 7 and group 2–3 at 3 +
        // 4 = 7, and the remaining 2 joins the previous group, giving 1 and 2–4.
        Span open{1, 1, 0};
        for (int j = 1; j <= k; ++j) {
            open.Last = j;
            open.Count += count(j);
            const Span single{j, j, count(j)};
            const std::string ownText = FigureText(figure(single), observed);
            const Extended groupFigure = figure(open);
            const std::string groupText = FigureText(groupFigure, observed);
            std::string decision;
            // Saved before the branch below, since closing a group moves open on to the next
            // interval while the number recorded at the end of the pass still needs the old first
            // interval.
            const int groupFirst = open.First;
            // A group closes as soon as it is large enough, and the next one starts empty at j +
            // 1. After the last interval that start lies beyond k and is not used again. The order
            // of the remaining branches matters: first whether intervals are left, then whether
            // there is an earlier group to join.
            if (!below(open)) {
                decision = "≥ 5: группа " + GroupName(open.First, j);
                open = Span{j + 1, j + 1, 0};
            } else if (j < k) {
                decision = "< 5: присоединяется следующий интервал";
            } else if (open.First == 1) {
                decision = "< 5, других интервалов нет: одна группа";
            } else {
                decision = "< 5: присоединяется к предыдущей группе";
            }
            step.Rows.push_back({IntToStr(j), ends.Lower[static_cast<std::size_t>(j - 1)],
                                 ends.Upper[static_cast<std::size_t>(j - 1)], ownText, groupText,
                                 decision});
            const std::string symbol = observed ? "V_{" : "n·p_{";
            step.Numbers.push_back(Number(symbol + IntToStr(j) + "}", figure(single), ownText));
            step.Numbers.push_back(
                Number(symbol + GroupName(groupFirst, j) + "}", groupFigure, groupText));
        }
        return step;
    }
    step.Note = "Из k = " + IntToStr(k) + " интервалов (" + rule +
                ", с меньшим соседом). Самая левая группа с " + measure +
                " < 5 присоединяется к соседней: у крайней — к единственной, иначе к той, у "
                "которой " +
                measure + " меньше (при равных — к левой); так до тех пор, пока все " + measure +
                " ≥ 5 или не останется одна группа";
    // Starts with one group per interval. The vector stays in order from left to right without
    // gaps, so the elements next to a group are its real neighbours on the axis.
    std::vector<Span> groups;
    for (int j = 1; j <= k; ++j) {
        groups.push_back(Span{j, j, count(j)});
    }
    step.Rows.push_back({"шаг", "группа", measure, "левый сосед", "правый сосед", "решение"});
    int move = 0;
    while (groups.size() > 1) {
        // The search restarts from the left after every merge, because a joined group may still be
        // too small. Each pass removes one group, so there are at most k − 1 passes.
        const auto low = std::find_if(groups.begin(), groups.end(), below);
        if (low == groups.end()) {
            break;
        }
        // The leftmost group has just a right neighbour, which exists because at least two groups
        // remain. Elsewhere the left one is the default and the right one wins only when strictly
        // smaller, so ties go left. With Vj of 6, 2, 4, 3, 8 the 2 joins the 4, then the 3 joins
        // the resulting 6 instead of the 8, leaving 1, 2–4 and 5.
        auto other = low == groups.begin() ? low + 1 : low - 1;
        if (low != groups.begin() && low + 1 != groups.end() &&
            figure(*(low + 1)) < figure(*(low - 1))) {
            other = low + 1;
        }
        // Describes one side of the small group as its name and figure, or a dash where the group
        // stands at that edge of the axis. The edge test comes first so that no iterator outside
        // the vector is read.
        const auto neighbour = [&](bool right) -> std::string {
            if (right ? low + 1 == groups.end() : low == groups.begin()) {
                return "—";
            }
            const Span& g = right ? *(low + 1) : *(low - 1);
            return GroupName(g.First, g.Last) + ": " + FigureText(figure(g), observed);
        };
        // The texts, the row and the number of this move are all made before the groups are joined
        // below: the join alters the left span, and the erase invalidates iterators from the
        // removed element on.
        const std::string lowText = FigureText(figure(*low), observed);
        // Puts the pair in axis order, whichever of them was the small one. The left group then
        // survives and takes over the right one's last interval.
        const auto first = std::min(low, other);
        const auto second = std::max(low, other);
        const std::string joined = GroupName(first->First, second->Last);
        ++move;
        step.Rows.push_back({IntToStr(move), GroupName(low->First, low->Last), lowText,
                             neighbour(false), neighbour(true),
                             "< 5: присоединяется к " + GroupName(other->First, other->Last) +
                                 ", группа " + joined});
        step.Numbers.push_back(
            Number((observed ? "V_{" : "n·p_{") + GroupName(low->First, low->Last) + "}",
                   figure(*low), lowText));
        // Both the range and the count must grow together: the figure by n·pj follows from the
        // range, the one by Vj from the count.
        first->Last = second->Last;
        first->Count += second->Count;
        groups.erase(second);
    }
    // The closing row lists the groups that remain, in the decision column alone. The rows above
    // show single moves, from which the final partition would have to be pieced together.
    std::vector<std::string> names;
    for (const Span& g : groups) {
        names.push_back(GroupName(g.First, g.Last));
    }
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "" : ", ") + name;
    }
    step.Rows.push_back({"", "", "", "", "", "группы: " + list});
    return step;
}

// Which intervals were joined and why: the rule the criterion follows, interval by interval.
WorkingStep MergeStep(const working::CriterionSample& sample, const PearsonResult& result) {
    // The default choice has its own wording and its own source of F at the interval ends. Any
    // other measure or direction is worked by ChosenMergeStep.
    if (result.Choices.Merge != MergeMeasure::Expected ||
        result.Choices.MergeTo != MergeDirection::Left) {
        return ChosenMergeStep(sample, result);
    }
    const LawFit& fit = result.Fit;
    const std::int64_t n = sample.SampleSize;
    const int k = result.Intervals;
    const int l = static_cast<int>(result.Groups.size());
    WorkingStep step;
    step.What = "Объединение интервалов с малым n·p_{j}";
    // The number of groups as the step's equation; the rule that makes it, in words.
    step.Formula = "l";
    step.Result = IntToStr(l);
    step.Numbers = {Number("k", k, IntToStr(k)), Number("l", l, IntToStr(l))};
    // Without merges the remaining work, including the reading of the bounds, is skipped.
    if (l == k) {
        step.Note = "У всех интервалов n·p_{j} ≥ 5: интервалы не объединяются, l = k";
        return step;
    }
    step.Note = "Из k = " + IntToStr(k) +
                " интервалов. Слева направо соседние интервалы объединяются, пока n·p группы "
                "не достигнет 5; последняя группа с n·p < 5 присоединяется к предыдущей";
    const std::vector<double> bounds = sample.Bounds();
    const IntervalEnds ends = IntervalEndTexts(bounds, k, fit);
    // F at the interval ends as the criterion takes it.
    const auto edge = [&](int j) { return IntervalEndDistribution(fit, bounds, k, j); };
    step.Rows.push_back({"j", "A_{j}", "B_{j}", "n·p_{j}", "n·p группы", "решение"});
    // First interval of the group being gathered. With n·pj of 3, 4, 9, 2 the group reaches 7 at j
    // = 2 and closes as 1–2, the 9 closes as 3, and the last 2 stays below 5 with first = 4, so it
    // joins the previous group and l is 2.
    int first = 1;
    for (int j = 1; j <= k; ++j) {
        // The interval's own figure and the group's differ only in the lower end used. Taking the
        // group as one difference of F avoids adding up the rounding errors of its intervals.
        const Extended own = static_cast<Extended>(n) * (edge(j) - edge(j - 1));
        const Extended group = static_cast<Extended>(n) * (edge(j) - edge(first - 1));
        // Kept for the number recorded at the end of the pass, because closing the group moves
        // first on to j + 1.
        const int groupFirst = first;
        std::string decision;
        if (group >= 5) {
            decision = "≥ 5: группа " + GroupName(first, j);
            first = j + 1;
        } else if (j < k) {
            decision = "< 5: присоединяется следующий интервал";
        } else if (first == 1) {
            decision = "< 5, других интервалов нет: одна группа";
        } else {
            decision = "< 5: присоединяется к предыдущей группе";
        }
        // Both figures go through AgainstFive, so the row can never show 5,00 beside a decision
        // that says "< 5".
        const std::string ownText = AgainstFive(own);
        const std::string groupText = AgainstFive(group);
        step.Rows.push_back({IntToStr(j), ends.Lower[static_cast<std::size_t>(j - 1)],
                             ends.Upper[static_cast<std::size_t>(j - 1)], ownText, groupText,
                             decision});
        step.Numbers.push_back(Number("n·p_{" + IntToStr(j) + "}", own, ownText));
        step.Numbers.push_back(Number("n·p_{" + GroupName(groupFirst, j) + "}", group, groupText));
    }
    return step;
}

// The digits of the working's columns: the table's where they suffice.
struct PearsonDigits {
    // The initial values are the table's precisions. Term, Expected and Square keep them when the
    // criterion reaches no decision; the working then ends before these three are used.
    int Term = 6;         // significant digits of the terms
    int Expected = 2;     // decimals of n·pj
    int Probability = 4;  // decimals of pj
    int Distribution = 4; // decimals of F(Aj), F(Bj)
    // For the normal law DigitsOf searches this one from 2 decimals, so it may end below the value
    // given here.
    int Standardised = 4; // decimals of zj (normal law)
    int Square = 4;       // decimals of Vj²/(n·pj)
};

// Reads First as a and Second as σ, so it has a meaning for the normal law alone. Its callers test
// for that law first.
Extended Standardised(const LawFit& fit, Extended x) {
    return (x - fit.First) / fit.Second;
}

// Φ is obtained from LawDistribution with a = 0 and σ = 1, the same function that gives F for the
// fitted law. When DigitsOf compares the two, a difference then comes from the rounding of z and
// not from another approximation of Φ.
Extended StandardNormal(Extended z) {
    LawFit standard;
    standard.Law = TheoreticalLaw::Normal;
    standard.Defined = true;
    standard.First = 0;
    standard.Second = 1;
    return LawDistribution(standard, z);
}

// F at a group's end: exactly 0 or 1 at the edges of the support.
Extended EndDistribution(const LawFit& fit, const PearsonGroup& group, bool upper) {
    // The flags decide, not the stored end: at an edge of the support the group's Upper or Lower
    // is not evaluated at all.
    if (upper) {
        return group.UpperIsSupportEdge ? Extended{1} : LawDistribution(fit, group.Upper);
    }
    return group.LowerIsSupportEdge ? Extended{0} : LawDistribution(fit, group.Lower);
}

// F can reach 0 or 1 exactly at a finite end too, not just at a flagged edge. The search for the
// digits of z leaves such ends out.
bool IsExact(Extended f) {
    return f == 0 || f == 1;
}

// Exact values are written without decimals, so they can be told from rounded ones: a true 1 reads
// "1", while 0.99998 with 4 decimals reads 1,0000.
std::string DistributionText(Extended f, int decimals) {
    if (f == 0) {
        return "0";
    }
    if (f == 1) {
        return "1";
    }
    return FixedDigits(f, decimals);
}

PearsonDigits DigitsOf(const PearsonResult& result, std::int64_t n) {
    const std::vector<PearsonGroup>& groups = result.Groups;
    const LawFit& fit = result.Fit;
    PearsonDigits digits;
    // The searches run backwards from result to input: terms from χ², then n·pj from the terms,
    // later F from pj and z from F. Each one uses the precision found before it, so their order
    // cannot be changed freely.
    if (result.Decides()) {
        // Terms: so that their shown sum gives the shown χ².
        const std::string chi = GeneralText(result.ChiSquare);
        // Two terms of 1.000004 show the need: with 6 digits each reads as 1 and the sum gives 2,
        // but χ² = 2.000008 is shown as 2,00001. With 7 digits the texts add up to 2,000008, which
        // rounds to the shown value.
        digits.Term = FewestDigits(6, [&](int d) {
            Extended sum = 0;
            for (const PearsonGroup& g : groups) {
                sum += Read(ChiTermText(g.Term, d));
            }
            return GeneralText(sum) == chi;
        });
        // n·pj: so that each term recomputed from it gives its shown text.
        digits.Expected = FewestDigits(2, [&](int d) {
            // For V = 10 and n·p = 7.126 the table's 7,13 gives a term of 1.155245 instead of
            // 1.159118, so 2 decimals are refused and 3 are taken. One precision serves the whole
            // column, hence the test over all groups.
            return std::all_of(groups.begin(), groups.end(), [&](const PearsonGroup& g) {
                const Extended e = Read(ExpectedText(g.Expected, d));
                // A small n·pj can round to 0,00, and the division below needs a positive divisor.
                // Rejecting such a text makes the search go on to more decimals.
                if (!(e > 0)) {
                    return false;
                }
                const Extended deviation = g.Count - e;
                return ChiTermText(deviation * deviation / e, digits.Term) ==
                       ChiTermText(g.Term, digits.Term);
            });
        });
        // Vj²/(n·pj): so that their shown sum less n gives the shown control.
        Extended control = 0;
        // Summed from unrounded values, the same way as PearsonSteps later sums its control, so
        // the text compared here is the one that the control step shows.
        for (const PearsonGroup& g : groups) {
            control += g.Count * g.Count / g.Expected;
        }
        const std::string controlText = GeneralText(control - n);
        digits.Square = FewestDigits(4, [&](int d) {
            Extended sum = 0;
            for (const PearsonGroup& g : groups) {
                sum += Read(FixedDigits(g.Count * g.Count / g.Expected, d));
            }
            return GeneralText(sum - n) == controlText;
        });
    }
    // pj: so that n·pj recomputed from it gives the table's text.
    digits.Probability = FewestDigits(4, [&](int d) {
        // Compared at 2 decimals, since the table of probabilities shows n·pj so even where the
        // table of terms widens it. For n = 200 and p = 0.12347 the 4-decimal 0,1235 gives 24,70
        // against the shown 24,69, and 0,12347 gives it correctly.
        return std::all_of(groups.begin(), groups.end(), [&](const PearsonGroup& g) {
            return ExpectedText(static_cast<Extended>(n) * Read(ProbabilityText(g.Probability, d)),
                                2) == ExpectedText(g.Expected, 2);
        });
    });
    // F at the ends: so that their difference gives the shown pj.
    digits.Distribution = FewestDigits(4, [&](int d) {
        return std::all_of(groups.begin(), groups.end(), [&](const PearsonGroup& g) {
            // F is subtracted as the reader sees it. Between z = −0.5 and 0.5 the 4-decimal texts
            // give 0,6915 − 0,3085 = 0,3830, while p = 0.382925 shows as 0,3829. With 5 decimals,
            // 0,69146 − 0,30854 = 0,38292 agrees.
            const Extended lower = Read(DistributionText(EndDistribution(fit, g, false), d));
            const Extended upper = Read(DistributionText(EndDistribution(fit, g, true), d));
            return ProbabilityText(upper - lower, digits.Probability) ==
                   ProbabilityText(g.Probability, digits.Probability);
        });
    });
    // zj: so that Φ of it gives the shown F.
    if (fit.Law == TheoreticalLaw::Normal) {
        // Starts at 2 decimals, so z is written as briefly as the shown F allows. A single pair of
        // ends that fails raises the precision of the whole column.
        digits.Standardised = FewestDigits(2, [&](int d) {
            return std::all_of(groups.begin(), groups.end(), [&](const PearsonGroup& g) {
                for (const bool upper : {false, true}) {
                    const bool edge = upper ? g.UpperIsSupportEdge : g.LowerIsSupportEdge;
                    const Extended f = EndDistribution(fit, g, upper);
                    // An infinite end has no z in digits. Where F is exactly 0 or 1 its text has
                    // no decimals, and Φ of a rounded z could fail to match that form at every
                    // precision.
                    if (edge || IsExact(f)) {
                        continue;
                    }
                    const Extended z = Standardised(fit, upper ? g.Upper : g.Lower);
                    if (DistributionText(StandardNormal(Read(FixedDigits(z, d))),
                                         digits.Distribution) !=
                        DistributionText(f, digits.Distribution)) {
                        return false;
                    }
                }
                return true;
            });
        });
    }
    return digits;
}

// The rows of Pearson's table as it shows them: the texts of Aj, Bj and Vj come from there.
std::vector<std::vector<std::string>> GroupTexts(const PearsonResult& result) {
    // Picks the rows of cells out of the criteria table and drops the first one, the header.
    // PearsonSteps indexes the outcome by group and reads cells 0 to 3 as name, Aj, Bj and Vj, so
    // the table must keep one such row per group, in the order of the groups, with these columns
    // in front.
    std::vector<std::vector<std::string>> texts;
    bool header = true;
    for (const TableRow& row : TableOf(result)) {
        if (row.Kind != TableRowKind::Cells) {
            continue;
        }
        if (header) {
            header = false;
            continue;
        }
        texts.push_back(row.Cells);
    }
    return texts;
}

} // namespace

namespace working {

// Appends to the caller's list and stops early in two cases: after the parameters when the
// criterion does not apply, and after the degrees of freedom when there are too few groups.
// Otherwise it runs from the merging through probabilities, terms and χ² to the verdict.
void PearsonSteps(const CriterionSample& sample, const PearsonResult& result,
                  std::vector<WorkingStep>& steps) {
    const LawFit& fit = result.Fit;
    LawSteps(fit, sample.SampleSize, result.Choices, steps);
    if (!result.NotApplicable.empty()) {
        steps.push_back(ReasonStep("Критерий неприменим", result.NotApplicable));
        return;
    }
    const std::int64_t n = sample.SampleSize;
    const std::string nText = CountText(n);
    const std::vector<PearsonGroup>& groups = result.Groups;
    const int l = static_cast<int>(groups.size());
    const bool normal = fit.Law == TheoreticalLaw::Normal;
    const std::vector<std::vector<std::string>> table = GroupTexts(result);
    // Fixed once before any table is written, because a column's precision depends on all of its
    // groups and on the columns derived from it.
    const PearsonDigits digits = DigitsOf(result, n);
    const ParameterTexts law = ParameterTextsOf(fit);

    steps.push_back(MergeStep(sample, result));

    // Probabilities of the groups.
    WorkingStep probabilities;
    probabilities.What = "Вероятности попадания в интервалы и ожидаемые частоты";
    probabilities.Formula =
        normal ? "p_{j} = Φ(z(B_{j})) − Φ(z(A_{j}))" : "p_{j} = F(B_{j}) − F(A_{j})";
    // The first group worked in full after the table.
    std::vector<WorkingStep> examples;
    // The normal law has two extra columns for z. The rows below must insert their cells at the
    // same place, between the ends and the values of F.
    if (normal) {
        probabilities.Rows.push_back({"j", "A_{j}", "B_{j}", "z(A_{j})", "z(B_{j})", "Φ(z(A_{j}))",
                                      "Φ(z(B_{j}))", "p_{j}", "n·p_{j}"});
    } else {
        probabilities.Rows.push_back(
            {"j", "A_{j}", "B_{j}", "F(A_{j})", "F(B_{j})", "p_{j}", "n·p_{j}"});
    }
    std::vector<std::string> pTexts;
    std::vector<std::string> eTexts;
    Extended pSum = 0;
    Extended eSum = 0;
    for (int g = 0; g < l; ++g) {
        const PearsonGroup& group = groups[static_cast<std::size_t>(g)];
        const std::vector<std::string>& cells = table[static_cast<std::size_t>(g)];
        const std::string& name = cells[0];
        const Extended lower = EndDistribution(fit, group, false);
        const Extended upper = EndDistribution(fit, group, true);
        const std::string lowerText = DistributionText(lower, digits.Distribution);
        const std::string upperText = DistributionText(upper, digits.Distribution);
        const std::string p = ProbabilityText(group.Probability, digits.Probability);
        // Always 2 decimals in this table. The table of terms formats the same n·pj again with the
        // precision that its own recomputation needs.
        const std::string e = ExpectedText(group.Expected, 2);
        pTexts.push_back(p);
        eTexts.push_back(e);
        // The controls further down are judged on these unrounded sums. The texts are collected
        // separately to be written out as a sum.
        pSum += group.Probability;
        eSum += group.Expected;
        std::vector<std::string> row = {cells[0], cells[1], cells[2]};
        if (normal) {
            // At an edge of the support z is infinite and is written as a sign, since the stored
            // end is not a number to standardise there. Elsewhere the unrounded end is used.
            const auto zText = [&](bool isUpper) -> std::string {
                if (isUpper ? group.UpperIsSupportEdge : group.LowerIsSupportEdge) {
                    return isUpper ? "+∞" : "−∞";
                }
                return FixedDigits(Standardised(fit, isUpper ? group.Upper : group.Lower),
                                   digits.Standardised);
            };
            row.push_back(zText(false));
            row.push_back(zText(true));
        }
        // Appended after the optional z cells, so the row lines up with either header.
        row.insert(row.end(), {lowerText, upperText, p, e});
        probabilities.Numbers.push_back(Number("F(A_{" + name + "})", lower, lowerText));
        probabilities.Numbers.push_back(Number("F(B_{" + name + "})", upper, upperText));
        probabilities.Numbers.push_back(Number("p_{" + name + "}", group.Probability, p));
        probabilities.Numbers.push_back(Number("n·p_{" + name + "}", group.Expected, e));
        // One group is worked in full as a pattern. Its steps are collected in examples because
        // the table they refer to is still being filled.
        if (g == 0) {
            // The first group with the law's F written out at both ends.
            const auto written = [&](bool isUpper, const std::string& end,
                                     const std::string& value) -> std::string {
                const bool edge = isUpper ? group.UpperIsSupportEdge : group.LowerIsSupportEdge;
                // The uniform law's own a and b give F = 0 and 1 as they stand.
                const bool outer = isUpper ? group.Last == result.Intervals : group.First == 1;
                // The form depends on the law. The normal law keeps Φ even at an infinite end, the
                // exponential law replaces an edge by its value, and the uniform law goes by the
                // interval number instead of the edge flag, since its outermost ends are a and b
                // themselves.
                switch (fit.Law) {
                case TheoreticalLaw::Normal:
                    return edge ? "Φ(" + end + ")"
                                : "Φ((" + end + " − " + TermText(law.a) + ") / " + law.b + ")";
                case TheoreticalLaw::Uniform:
                    return outer ? value
                                 : "(" + end + " − " + TermText(law.a) + ") / (" + law.b + " − " +
                                       TermText(law.a) + ")";
                case TheoreticalLaw::Exponential:
                    return edge ? value : "(1 − exp(−" + law.a + "·" + TermText(end) + "))";
                }
                return value;
            };
            // F written out, Φ of the standardised ends, their values; a stage that reads as
            // the one before it (at the edges of the support) is said once.
            std::vector<std::string> stages = {written(true, cells[2], upperText) + " − " +
                                               written(false, cells[1], lowerText)};
            // Inserts the middle stage for the normal law; row[4] and row[3] are z at the upper
            // and lower end. With a = 10, σ = 2 and a first group up to 12, the stages read Φ((12
            // − 10) / 2) − Φ(−∞) = Φ(1,00) − Φ(−∞) = 0,8413 − 0.
            if (normal) {
                stages.push_back("Φ(" + row[4] + ") − Φ(" + row[3] + ")");
            }
            stages.push_back(upperText + " − " + lowerText);
            // Drops repeats that stand next to each other, which is where they arise. A uniform
            // group that spans every interval, for example, is already written as 1 − 0 in its
            // first stage and would otherwise say so twice.
            stages.erase(std::unique(stages.begin(), stages.end()), stages.end());
            std::string substituted;
            for (const std::string& stage : stages) {
                substituted += (substituted.empty() ? "" : " = ") + stage;
            }
            const std::string sub = "_{" + name + "}";
            examples.push_back(
                EquationStep("Вероятность для группы " + name,
                             normal ? "p" + sub + " = Φ(z(B" + sub + ")) − Φ(z(A" + sub + "))"
                                    : "p" + sub + " = F(B" + sub + ") − F(A" + sub + ")",
                             substituted, p,
                             {Number("F(A" + sub + ")", lower, lowerText),
                              Number("F(B" + sub + ")", upper, upperText),
                              Number("p" + sub, group.Probability, p)}));
            // The product uses pj with the precision that DigitsOf chose for exactly this
            // multiplication, so n times the written text gives the shown result.
            examples.push_back(
                EquationStep("Ожидаемая частота группы " + name, "n·p" + sub, nText + "·" + p, e,
                             {Number("n", n, nText), Number("p" + sub, group.Probability, p),
                              Number("n·p" + sub, group.Expected, e)}));
        }
        // The row is moved away last, because the worked example above still reads its z cells.
        probabilities.Rows.push_back(std::move(row));
    }
    // The remark is needed only when merging took place; otherwise the rows are the intervals
    // themselves.
    if (l < result.Intervals) {
        probabilities.Note = "Строки — группы после объединения, j — номера их интервалов";
    }
    std::string widenedNote;
    if (digits.Probability != 4) {
        widenedNote = "p_{j} с " + IntToStr(digits.Probability) + " знаками вместо 4";
    }
    if (!widenedNote.empty()) {
        if (!probabilities.Note.empty()) {
            probabilities.Note += ". ";
        }
        probabilities.Note += "Промежуточные значения с большим числом знаков, чем в таблице "
                              "критерия (" +
                              widenedNote +
                              " после запятой), чтобы пересчёт по ним давал показанные n·p_{j}";
    }
    if (normal) {
        if (!probabilities.Note.empty()) {
            probabilities.Note += ". ";
        }
        probabilities.Note += "z(x) = (x − a) / σ, вычислены по неокруглённым A_{j}, B_{j}, a и σ";
    }
    // The table goes in first and the worked group after it, so the examples explain a row that
    // the reader has already seen.
    steps.push_back(std::move(probabilities));
    std::move(examples.begin(), examples.end(), std::back_inserter(steps));

    // The controls of the probabilities.
    {
        WorkingStep control;
        control.What = "Контроль: сумма вероятностей";
        control.Formula = "Σp_{j}";
        const std::string sum = ProbabilityText(pSum, digits.Probability);
        control.Substituted = SumText(pTexts);
        control.Result = sum;
        control.Numbers.push_back(Number("Σp_{j}", pSum, sum));
        // The check looks at the unrounded sum with a tolerance for floating-point error alone.
        // The rounding of the texts does not count as a failure and is handled in the note.
        const bool holds = std::fabs(pSum - 1) <= 1e-12L;
        control.Check = holds ? WorkingCheck::Holds : WorkingCheck::Fails;
        Extended shown = 0;
        // Adds the numbers as written. Three probabilities of 1/3 shown as 0,3333 give 0,9999, and
        // the note then puts the difference down to rounding so that a reader does not take it for
        // a mistake.
        for (const std::string& p : pTexts) {
            shown += Read(p);
        }
        if (!holds) {
            control.Note = "должна равняться 1, а отличается от 1 на " + GeneralText(pSum - 1);
        } else if (ProbabilityText(shown, digits.Probability) != sum) {
            control.Note = "должна равняться 1; сумма округлённых p_{j} равна " +
                           ProbabilityText(shown, digits.Probability) + " от округления";
        } else {
            control.Note = "должна равняться 1";
        }
        steps.push_back(std::move(control));
    }
    {
        WorkingStep control;
        control.What = "Контроль: сумма ожидаемых частот";
        control.Formula = "Σn·p_{j}";
        const std::string sum = ExpectedText(eSum, 2);
        control.Substituted = SumText(eTexts);
        control.Result = sum;
        control.Numbers.push_back(Number("Σn·p_{j}", eSum, sum));
        control.Numbers.push_back(Number("n", n, nText));
        // The tolerance is relative: the sum is of the size of n, so its floating-point error
        // grows with n. For n = 200 the limit is 2e-10.
        const bool holds = std::fabs(eSum - n) <= 1e-12L * n;
        control.Check = holds ? WorkingCheck::Holds : WorkingCheck::Fails;
        Extended shown = 0;
        for (const std::string& e : eTexts) {
            shown += Read(e);
        }
        if (!holds) {
            control.Note =
                "должна равняться n = " + nText + ", а отличается от n на " + GeneralText(eSum - n);
        } else if (ExpectedText(shown, 2) != sum) {
            control.Note = "должна равняться n = " + nText + "; сумма округлённых n·p_{j} равна " +
                           ExpectedText(shown, 2) + " от округления";
        } else {
            control.Note = "должна равняться n = " + nText;
        }
        steps.push_back(std::move(control));
    }

    // Degrees of freedom.
    const int s = fit.EstimatedParameters;
    // Built here but pushed later when the criterion decides: the working shows it after χ² and
    // its control, just before the critical value that needs r. With l = 5 and s = 2 it gives r =
    // 2.
    WorkingStep freedom;
    freedom.What = "Число степеней свободы";
    freedom.Formula = "r = l − 1 − s";
    freedom.Substituted = IntToStr(l) + " − 1 − " + IntToStr(s);
    // Below 1 it may be negative: written with the minus sign of the formulas.
    const std::string freedomText = result.DegreesOfFreedom < 0
                                        ? "−" + IntToStr(-result.DegreesOfFreedom)
                                        : IntToStr(result.DegreesOfFreedom);
    freedom.Result = freedomText;
    freedom.Note = "l — число групп интервалов, s — число параметров закона, оценённых по выборке";
    freedom.Numbers = {Number("l", l, IntToStr(l)), Number("s", s, IntToStr(s)),
                       Number("r", result.DegreesOfFreedom, freedomText)};
    // The smallest usable number of groups follows from r = l − 1 − s ≥ 1, that is l ≥ s + 2. With
    // two estimated parameters it takes 4 groups. The terms and χ² are left out in this case,
    // since there is no critical value to compare them with.
    if (!result.Decides()) {
        freedom.Note += ". r < 1: вывод невозможен, мало интервалов (l = " + IntToStr(l) +
                        ", нужно не меньше " + IntToStr(s + 2) + ")";
        steps.push_back(std::move(freedom));
        steps.push_back(ReasonStep("Вывод невозможен", "Мало интервалов (l = " + IntToStr(l) +
                                                           ", нужно не меньше " + IntToStr(s + 2) +
                                                           ")"));
        return;
    }

    // The terms.
    WorkingStep terms;
    terms.What = "Слагаемые критерия";
    terms.Formula = "(V_{j} − n·p_{j})^{2} / (n·p_{j})";
    terms.Rows.push_back(
        {"j", "V_{j}", "n·p_{j}", "(V_{j} − n·p_{j})^{2} / (n·p_{j})", "V_{j}^{2} / (n·p_{j})"});
    std::vector<std::string> termTexts;
    std::vector<std::string> squareTexts;
    WorkingStep termExample;
    // Two sums of the same column are kept: squares from the unrounded values decides whether the
    // control holds, and shownSquares from the texts is what the substitution writes.
    Extended squares = 0;
    Extended shownSquares = 0;
    for (int g = 0; g < l; ++g) {
        const PearsonGroup& group = groups[static_cast<std::size_t>(g)];
        const std::string& name = table[static_cast<std::size_t>(g)][0];
        const std::string v = table[static_cast<std::size_t>(g)][3];
        // Unlike in the table of probabilities, n·pj has here the decimals from which each term
        // can be recomputed.
        const std::string e = ExpectedText(group.Expected, digits.Expected);
        const std::string term = ChiTermText(group.Term, digits.Term);
        const Extended square = group.Count * group.Count / group.Expected;
        const std::string squareText = FixedDigits(square, digits.Square);
        squares += square;
        shownSquares += Read(squareText);
        termTexts.push_back(term);
        squareTexts.push_back(squareText);
        terms.Rows.push_back({name, v, e, term, squareText});
        terms.Numbers.push_back(Number("V_{" + name + "}", group.Count, v));
        terms.Numbers.push_back(
            Number("(V_{" + name + "} − n·p_{" + name + "})^{2} / (n·p_{" + name + "})", group.Term,
                   term));
        terms.Numbers.push_back(
            Number("V_{" + name + "}^{2} / (n·p_{" + name + "})", square, squareText));
        // The first group again serves as the pattern. Its substitution uses the widened n·pj, so
        // working it by hand ends at the shown term.
        if (g == 0) {
            const std::string sub = "_{" + name + "}";
            termExample = EquationStep(
                "Слагаемое группы " + name,
                "(V" + sub + " − n·p" + sub + ")^{2} / (n·p" + sub + ")",
                "(" + v + " − " + e + ")^{2} / " + e, term,
                {Number("V" + sub, group.Count, v), Number("n·p" + sub, group.Expected, e),
                 Number("(V" + sub + " − n·p" + sub + ")^{2} / (n·p" + sub + ")", group.Term,
                        term)});
        }
    }
    // Both remarks are independent: either, both or neither may apply, and the separator is added
    // only when the first one is present.
    if (digits.Expected != 2) {
        terms.Note = "n·p_{j} с " + IntToStr(digits.Expected) +
                     " знаками после запятой (в таблице критерия — 2), чтобы слагаемые "
                     "пересчитывались по ним";
    }
    if (digits.Term != 6) {
        terms.Note += std::string(terms.Note.empty() ? "" : "; ") + "слагаемые с " +
                      IntToStr(digits.Term) +
                      " значащими цифрами (в таблице критерия — 6), чтобы их сумма давала "
                      "показанное χ²_{набл}";
    }
    // Copied before the table is moved into the list on the next line, after which its Note could
    // no longer be relied on.
    termExample.Note = terms.Note;
    steps.push_back(std::move(terms));
    steps.push_back(std::move(termExample));

    WorkingStep chi;
    chi.What = "Наблюдаемое значение критерия";
    chi.Formula = "χ²_{набл} = Σ(V_{j} − n·p_{j})^{2} / (n·p_{j})";
    const std::string chiText = GeneralText(result.ChiSquare);
    chi.Substituted = SumText(termTexts);
    chi.Result = chiText;
    chi.Numbers.push_back(Number("χ²_{набл}", result.ChiSquare, chiText));
    // Needed when the terms carry more digits than the result, since their written sum then has
    // more digits than the χ² beside it.
    if (digits.Term != 6) {
        chi.Note = "Результат округлён до 6 значащих цифр";
    }
    steps.push_back(std::move(chi));

    // Expanding the square gives ΣV²/(n·p) − 2ΣV + Σn·p. Both plain sums equal n, so the statistic
    // must equal ΣV²/(n·p) − n. This makes it an independent check of the terms.
    WorkingStep control;
    control.What = "Контроль: χ²_{набл} по второй формуле";
    control.Formula = "ΣV_{j}^{2} / (n·p_{j}) − n";
    // Taken from the unrounded squares, while the substitution below subtracts n from the sum of
    // the written column. DigitsOf chose the column's decimals so that both give the same text.
    const Extended controlValue = squares - n;
    const std::string controlText = GeneralText(controlValue);
    control.Substituted = "(" + SumText(squareTexts) + ") − " + nText + " = " +
                          FixedDigits(shownSquares, digits.Square) + " − " + nText;
    control.Result = controlText;
    // The sum is the one of the column as written, so that the subtraction reads true.
    control.Numbers = {
        Number("ΣV_{j}^{2} / (n·p_{j})", shownSquares, FixedDigits(shownSquares, digits.Square)),
        Number("n", n, nText), Number("ΣV_{j}^{2} / (n·p_{j}) − n", controlValue, controlText),
        Number("χ²_{набл}", result.ChiSquare, chiText)};
    // The tolerance grows with n because two numbers of about that size are subtracted and their
    // rounding error remains in the small difference. For n = 99 the limit is 1e-7.
    const bool holds =
        std::fabs(controlValue - result.ChiSquare) <= 1e-9L * (static_cast<Extended>(n) + 1);
    control.Check = holds ? WorkingCheck::Holds : WorkingCheck::Fails;
    control.Note =
        "должно совпасть с χ²_{набл} = " + chiText +
        (holds ? ": совпадает с точностью до округления; V_{j}^{2} / (n·p_{j}) "
                 "вычислены по неокруглённым n·p_{j}"
               : ": не совпадает, разность " + GeneralText(controlValue - result.ChiSquare) +
                     " больше погрешности округления");
    steps.push_back(std::move(control));
    // The degrees of freedom prepared earlier take their place here, directly before the critical
    // value.
    steps.push_back(std::move(freedom));

    WorkingStep critical;
    critical.What = "Критическое значение";
    critical.Formula = "χ²_{кр}(α; r)";
    const std::string alpha = AlphaText(result.Alpha);
    const std::string r = IntToStr(result.DegreesOfFreedom);
    // The text with 4 decimals is used in this step and in the numbers of the verdict, so both
    // name the same critical value.
    const std::string criticalText = QuantileText(result.Critical, 4);
    critical.Substituted = "χ²_{кр}(" + alpha + "; " + r + ")";
    critical.Result = criticalText;
    critical.Note = "Квантиль порядка 1 − α распределения χ² с r степенями свободы";
    critical.Numbers = {Number("α", result.Alpha, alpha), Number("r", result.DegreesOfFreedom, r),
                        Number("χ²_{кр}", result.Critical, criticalText)};
    steps.push_back(std::move(critical));

    const WorkingNumber chiNumber = Number("χ²_{набл}", result.ChiSquare, chiText);
    steps.push_back(
        PValueStep("p = P(χ² ≥ χ²_{набл})", "P(χ² ≥ " + chiText + ")", chiNumber, result.PValue));
    // The sentence comes from PearsonVerdictText, so the working and any other user of that
    // function give the same wording. It may write the two compared numbers with more digits than
    // the steps above when their rounded texts would hide the relation.
    steps.push_back(VerdictStep(PearsonVerdictText(result),
                                "При χ²_{набл} < χ²_{кр} закон не отвергается, при χ²_{набл} ≥ "
                                "χ²_{кр} отвергается",
                                chiNumber, Number("χ²_{кр}", result.Critical, criticalText)));
}

} // namespace working

namespace {

// ----- Kolmogorov -----

using Jump = working::CriterionJump;

// Reduces the sample to its distinct values with F* on both sides of each. For 2, 3, 3, 5 the
// jumps are 0 to 0.25 at x = 2, 0.25 to 0.75 at x = 3 and 0.75 to 1 at x = 5. Equal values must be
// adjacent for this, so the sample has to be read in sorted order.
std::vector<Jump> JumpsOf(const TSampleStats& stats, const LawFit& fit) {
    const std::int32_t n = stats.SampleSize;
    std::vector<Jump> jumps;
    // The loop has no increment of its own: i moves past the whole run of equal values at the end
    // of the body. Positions count from 1.
    for (std::int32_t i = 1; i <= n;) {
        const double x = builder::X(stats, i);
        std::int32_t j = i;
        // The test of j against n comes first, so the element after the last one is never asked
        // for. Equality is exact, and values that differ in the last bit make separate jumps.
        while (j < n && builder::X(stats, j + 1) == x) {
            ++j;
        }
        // The casts come before the divisions; without them both quotients would be integer
        // divisions and give 0 for nearly every value.
        jumps.push_back({i, j, x, static_cast<Extended>(i - 1) / n, static_cast<Extended>(j) / n,
                         LawDistribution(fit, x)});
        i = j + 1;
    }
    return jumps;
}

// D at the ends of the equal intervals: F* there is the accumulated relative frequency of the
// histogram, and the largest |F* − F| over the ends is D, as the criterion seeks it.
void BoundsSteps(const working::CriterionSample& sample, const KolmogorovResult& result,
                 std::vector<WorkingStep>& steps) {
    // Forms F* and F at every end, finds the end that the result names, and writes the table and
    // the step for D. D itself is taken from the result and not determined anew.
    const LawFit& fit = result.Fit;
    const auto n = static_cast<Extended>(sample.SampleSize);
    const std::vector<double> bounds = sample.Bounds();
    const std::vector<double> counts = sample.Counts();
    struct End {
        double X;
        Extended Accumulated;
        Extended Empirical;
        Extended Law;
    };
    std::vector<End> ends;
    Extended accumulated = 0;
    // The first end is visited before any count is added, so F* is 0 there, and counts[j] is the
    // interval that closes at end j. Counts of 4, 6 and 10 with n = 20 give 0, 0.2, 0.5 and 1.
    for (std::size_t j = 0; j < bounds.size(); ++j) {
        if (j > 0) {
            accumulated += counts[j];
        }
        // F is evaluated at the outer ends as well and not replaced by 0 and 1 as in Pearson's
        // merging. The law can have weight outside the intervals, so the first and last gaps may
        // differ from zero.
        ends.push_back({bounds[j], accumulated, accumulated / n, LawDistribution(fit, bounds[j])});
    }
    const auto gapText = [](Extended gap) { return QuantileText(gap, 4); };
    // One precision for both columns. With F* = 1/3 and F = 0.31826 the 4-decimal texts give
    // 0,3333 − 0,3183 = 0,0150 against a shown gap of 0,0151, so 5 decimals are taken: 0,33333 −
    // 0,31826 = 0,01507.
    const int decimals = FewestDigits(4, [&](int d) {
        return std::all_of(ends.begin(), ends.end(), [&](const End& end) {
            return gapText(std::fabs(Read(FixedDigits(end.Empirical, d)) -
                                     Read(FixedDigits(end.Law, d)))) ==
                   gapText(std::fabs(end.Empirical - end.Law));
        });
    });
    // Formatting all ends in one call gives the column a single precision. The step for D and its
    // numbers reuse these strings.
    const std::vector<std::string> xs =
        EndTexts(std::vector<Extended>(bounds.begin(), bounds.end()));
    WorkingStep table;
    table.What = "Эмпирическая и теоретическая функции распределения на концах интервалов";
    table.Rows.push_back(
        {"j", "A_{j}", "Σm", "F^{*}(A_{j})", "F(A_{j})", "|F^{*}(A_{j}) − F(A_{j})|"});
    std::size_t at = 0;
    for (std::size_t j = 0; j < ends.size(); ++j) {
        const End& end = ends[j];
        const Extended gap = std::fabs(end.Empirical - end.Law);
        const std::string empirical = FixedDigits(end.Empirical, decimals);
        const std::string law = FixedDigits(end.Law, decimals);
        const std::string sum = FloatToStr(end.Accumulated);
        table.Rows.push_back(
            {IntToStr(static_cast<std::int32_t>(j)), xs[j], sum, empirical, law, gapText(gap)});
        table.Numbers.push_back(
            Number("A_{" + IntToStr(static_cast<std::int32_t>(j)) + "}", end.X, xs[j]));
        table.Numbers.push_back(Number("Σm", end.Accumulated, sum));
        table.Numbers.push_back(Number("F^{*}(A_{j})", end.Empirical, empirical));
        table.Numbers.push_back(Number("F(A_{j})", end.Law, law));
        table.Numbers.push_back(Number("|F^{*}(A_{j}) − F(A_{j})|", gap, gapText(gap)));
    }
    // The first end where D is reached, as the criterion keeps it.
    for (std::size_t j = 0; j < ends.size(); ++j) {
        // The comparison is exact, so the point in the result has to be one of these very bounds.
        // The first match wins, and at stays 0 when there is none.
        if (ends[j].X == result.At) {
            at = j;
            break;
        }
    }
    // The two wordings give different reasons for looking at the ends: with given intervals the
    // values inside them are unknown, and with a histogram it is a chosen convention, which the
    // note names.
    table.Note = sample.GivenIntervals
                     ? "Σm — накопленная частота заданных интервалов ряда, F^{*}(A_{j}) = Σm / "
                       "n; значения внутри интервалов неизвестны, поэтому D ищется на концах "
                       "интервалов"
                     : "Σm — накопленная частота гистограммы с равными интервалами, "
                       "F^{*}(A_{j}) = Σm / n; D ищется только на концах интервалов (" +
                           KolmogorovPointsText(result.Choices) + "), а не в скачках F*";
    if (decimals != 4) {
        table.Note += ". F* и F с " + IntToStr(decimals) +
                      " знаками после запятой, чтобы разности пересчитывались по ним";
    }
    steps.push_back(std::move(table));

    const std::string dText = QuantileText(result.D, 4);
    WorkingStep d;
    d.What = "Наибольшее отклонение";
    d.Formula = "D = max|F^{*}(A_{j}) − F(A_{j})|";
    // The substitution takes F* and F of the row found above, at the table's decimals, so the
    // reader can find the same two numbers there and subtract them.
    const End& end = ends[at];
    d.Substituted =
        "|" + FixedDigits(end.Empirical, decimals) + " − " + FixedDigits(end.Law, decimals) + "|";
    d.Note = "Достигается на конце A_{" + IntToStr(static_cast<std::int32_t>(at)) + "} = " + xs[at];
    if (sample.GivenIntervals && xs[at] != ScaleText(result.At)) {
        // The ends of a series's own intervals are written at one precision, x as the table
        // of the criterion writes it.
        d.Note += " (x = " + ScaleText(result.At) + ")";
    }
    d.Result = dText;
    // x as the note and the table write that end, at the one precision of all the ends.
    d.Numbers = {Number("x", result.At, xs[at]), Number("D", result.D, dText)};
    steps.push_back(std::move(d));
}

} // namespace

namespace working {

// Derives D first, by one of two routes, and then goes on the same way for both: λ from D, the
// critical value, p and the verdict. When the criterion does not apply, the parameters and the
// reason are all that is added.
void KolmogorovSteps(const CriterionSample& sample, const KolmogorovResult& result,
                     std::vector<WorkingStep>& steps) {
    const LawFit& fit = result.Fit;
    LawSteps(fit, sample.SampleSize, result.Choices, steps);
    if (!result.NotApplicable.empty()) {
        steps.push_back(ReasonStep("Критерий неприменим", result.NotApplicable));
        return;
    }
    const std::int64_t n = sample.SampleSize;
    const std::string nText = CountText(n);
    const std::string dText = QuantileText(result.D, 4);
    // Given intervals force the search at their ends whatever the convention says, because the
    // jumps need single values. Jumps is not called on this branch.
    if (sample.GivenIntervals || result.Choices.KolmogorovAt == KolmogorovPoints::Bounds) {
        BoundsSteps(sample, result, steps);
    } else {
        const std::vector<Jump> jumps = sample.Jumps(fit);
        const auto gapText = [](Extended gap) { return QuantileText(gap, 4); };
        // F* and F with the decimals at which each difference recomputed from them gives its text.
        const int decimals = FewestDigits(4, [&](int d) {
            return std::all_of(jumps.begin(), jumps.end(), [&](const Jump& jump) {
                // Each jump has two gaps against the same F, and both must survive the rounding.
                // The test covers every jump, including those that the shortened table will not
                // show.
                const Extended f = Read(FixedDigits(jump.Law, d));
                return gapText(std::fabs(Read(FixedDigits(jump.Before, d)) - f)) ==
                           gapText(std::fabs(jump.Before - jump.Law)) &&
                       gapText(std::fabs(Read(FixedDigits(jump.After, d)) - f)) ==
                           gapText(std::fabs(jump.After - jump.Law));
            });
        });
        // Finds the row of the largest gap by the exact value of x. The jumps have distinct
        // values, so there is at most one match.
        std::size_t at = 0;
        for (std::size_t i = 0; i < jumps.size(); ++i) {
            if (jumps[i].X == result.At) {
                at = i;
                break;
            }
        }
        const bool whole = jumps.size() <= static_cast<std::size_t>(WholeJumpRows);
        // The test against RowsAroundGap comes before the subtraction because the index is
        // unsigned and would wrap round below zero. Of 100 jumps, a gap at index 30 shows rows 25
        // to 35, one at index 2 shows 0 to 7, and one at index 98 shows 93 to 99.
        const std::size_t from = whole || at < RowsAroundGap ? 0 : at - RowsAroundGap;
        const std::size_t to =
            whole ? jumps.size() : std::min(jumps.size(), at + RowsAroundGap + 1);

        WorkingStep table;
        table.What = "Эмпирическая и теоретическая функции распределения в точках скачков";
        table.Rows.push_back({"x", "F^{*}(x − 0)", "F^{*}(x)", "F(x)", "|F^{*}(x − 0) − F(x)|",
                              "|F^{*}(x) − F(x)|"});
        const std::vector<std::string> gapRow(6, "…");
        if (from > 0) {
            table.Rows.push_back(gapRow);
        }
        for (std::size_t i = from; i < to; ++i) {
            const Jump& jump = jumps[i];
            const std::string x = ScaleText(jump.X);
            const std::string before = FixedDigits(jump.Before, decimals);
            const std::string after = FixedDigits(jump.After, decimals);
            const std::string law = FixedDigits(jump.Law, decimals);
            // Both gaps come from the unrounded values; the chosen decimals make the written
            // columns lead to the same texts.
            const Extended gapBefore = std::fabs(jump.Before - jump.Law);
            const Extended gapAfter = std::fabs(jump.After - jump.Law);
            table.Rows.push_back({x, before, after, law, gapText(gapBefore), gapText(gapAfter)});
            table.Numbers.push_back(Number("x", jump.X, x));
            table.Numbers.push_back(Number("F^{*}(x − 0)", jump.Before, before));
            table.Numbers.push_back(Number("F^{*}(x)", jump.After, after));
            table.Numbers.push_back(Number("F(x)", jump.Law, law));
            table.Numbers.push_back(Number("|F^{*}(x − 0) − F(x)|", gapBefore, gapText(gapBefore)));
            table.Numbers.push_back(Number("|F^{*}(x) − F(x)|", gapAfter, gapText(gapAfter)));
        }
        if (to < jumps.size()) {
            table.Rows.push_back(gapRow);
        }
        table.Note =
            "F^{*}(x − 0) = (i − 1) / n, F^{*}(x) = m / n, где i — номер первого из "
            "значений, равных x, m — число значений, не больших x; F* скачет в каждом различном "
            "значении, поэтому разности берутся по обе стороны скачка";
        // Says that D is the maximum over all jumps, since a reader who sees just the rows of the
        // window could not confirm it from them.
        if (!whole) {
            table.Note += ". Показаны строки около наибольшего отклонения; D — наибольшая из "
                          "разностей по всем " +
                          IntToStr(static_cast<std::int32_t>(jumps.size())) + " скачкам";
        }
        if (decimals != 4) {
            table.Note += ". F* и F с " + IntToStr(decimals) +
                          " знаками после запятой, чтобы разности пересчитывались по ним";
        }
        steps.push_back(std::move(table));

        WorkingStep d;
        d.What = "Наибольшее отклонение";
        d.Formula = "D = max|F^{*}(x) − F(x)|";
        // Without jumps there is nothing to substitute, and jumps[at] would not exist. The step
        // then states D alone.
        if (!jumps.empty()) {
            const Jump& jump = jumps[at];
            // Picks the side of the jump where the larger gap lies, from unrounded values. On a
            // tie the left side is reported. The choice drives both the substituted F* and the
            // wording of the note.
            const bool before =
                std::fabs(jump.Before - jump.Law) >= std::fabs(jump.After - jump.Law);
            d.Substituted = "|" + FixedDigits(before ? jump.Before : jump.After, decimals) + " − " +
                            FixedDigits(jump.Law, decimals) + "|";
            d.Note = "Достигается при x = " + ScaleText(result.At) +
                     (before ? ", слева от скачка" : ", в точке скачка");
        }
        d.Result = dText;
        d.Numbers = {Number("x", result.At, ScaleText(result.At)), Number("D", result.D, dText)};
        steps.push_back(std::move(d));
    }

    const std::string lambdaText = QuantileText(result.Lambda, 4);
    const Extended root = std::sqrt(static_cast<Extended>(n));
    // The root is taken exactly and only D is rounded, because the formula keeps √n as a symbol.
    // With n = 100 and D = 0.12347 the 4-decimal 0,1235 gives 1,2350 against the shown 1,2347, so
    // D is written with 5 decimals.
    const int dDecimals = FewestDigits(4, [&](int digits) {
        return QuantileText(Read(FixedDigits(result.D, digits)) * root, 4) == lambdaText;
    });
    const std::string dLong = dDecimals == 4 ? dText : FixedDigits(result.D, dDecimals);
    WorkingStep lambda;
    lambda.What = "Статистика критерия";
    lambda.Formula = "λ = D·√n";
    lambda.Substituted = dLong + "·√" + nText;
    lambda.Result = lambdaText;
    lambda.Numbers = {Number("D", result.D, dLong), Number("n", static_cast<Extended>(n), nText),
                      Number("λ", result.Lambda, lambdaText)};
    // Explains why D has more digits here than in the step that found it. Without the remark the
    // two texts would seem to contradict each other.
    if (dDecimals != 4) {
        lambda.Note = "D с " + IntToStr(dDecimals) +
                      " знаками после запятой (в таблице критерия — 4), чтобы произведение "
                      "давало показанное λ; результат округлён до 4 знаков";
    }
    steps.push_back(std::move(lambda));

    const std::string alpha = AlphaText(result.Alpha);
    const std::string criticalText = QuantileText(result.Critical, 4);
    WorkingStep critical;
    critical.What = "Критическое значение";
    critical.Formula = "λ_{кр}(α)";
    critical.Substituted = "λ_{кр}(" + alpha + ")";
    critical.Result = criticalText;
    // The order of the quantile is written as a number as well as in symbols: for α = 0.05 it is
    // 0.95, the value to look up in a table of K.
    critical.Note = "Квантиль порядка 1 − α = " + FloatToStr(1 - Extended{result.Alpha}) +
                    " предельного распределения Колмогорова K: K(λ_{кр}) = 1 − α";
    critical.Numbers = {
        Number("α", result.Alpha, alpha),
        Number("1 − α", 1 - Extended{result.Alpha}, FloatToStr(1 - Extended{result.Alpha})),
        Number("λ_{кр}", result.Critical, criticalText)};
    steps.push_back(std::move(critical));

    const WorkingNumber lambdaNumber = Number("λ", result.Lambda, lambdaText);
    steps.push_back(
        PValueStep("p = 1 − K(λ)", "1 − K(" + lambdaText + ")", lambdaNumber, result.PValue));
    steps.push_back(VerdictStep(KolmogorovVerdictText(result),
                                "При λ < λ_{кр} закон не отвергается, при λ ≥ λ_{кр} отвергается. "
                                "Параметры оценены по этой же выборке: критерий приближённый",
                                lambdaNumber, Number("λ_{кр}", result.Critical, criticalText)));
}

} // namespace working

namespace {

// What the criteria read of a raw sample: the equal-interval histogram and the jumps of F*.
working::CriterionSample CriterionSampleOf(const TSampleStats& stats) {
    // The three functions compute when called, so a working that needs the jumps alone does not
    // build the histogram. They hold a reference to stats, and the returned object must not
    // outlive it.
    working::CriterionSample sample;
    sample.SampleSize = stats.SampleSize;
    sample.Bounds = [&stats] { return EqualIntervalBounds(stats); };
    sample.Counts = [&stats] { return EqualIntervalCounts(stats); };
    sample.Jumps = [&stats](const LawFit& fit) { return JumpsOf(stats, fit); };
    return sample;
}

// A criterion that could not be computed at all says why, in place of its steps.
template <typename Criterion, typename Steps>
WorkingSection Section(WorkingTopic topic, const TSampleStats& stats, Criterion criterion,
                       Steps stepsOf) {
    // Runs the criterion and the writer of its steps under one handler, so a section always comes
    // back with its topic and title. The callers differ only in whether criterion returns a ready
    // result or computes it now.
    WorkingSection section{topic, WorkingTitle(topic), {}};
    try {
        // The criterion runs first, so if it throws, the list is still empty and holds nothing but
        // the reason. Steps already written when the writer itself throws stay in the list, with
        // the reason after them.
        stepsOf(criterion(), section.Steps);
    } catch (const std::exception& error) {
        // An explanation in terms of the sample is preferred. When there is none for this error,
        // the exception's own text is used, so the reason is taken from one of the two sources.
        std::string reason = FailureExplanation(stats, BuilderKind::GoodnessOfFit, error);
        if (reason.empty()) {
            reason = error.what();
        }
        section.Steps.push_back(ReasonStep("Критерий не вычислен", reason));
    }
    return section;
}

} // namespace

WorkingSection PearsonWorking(const TSampleStats& stats, const PearsonResult& result) {
    // The ready result is handed over through a function that returns a copy, which lets both
    // overloads share Section. The copy lives until the steps are written.
    return Section(
        WorkingTopic::Pearson, stats, [&] { return result; },
        [&](const PearsonResult& r, std::vector<WorkingStep>& steps) {
            working::PearsonSteps(CriterionSampleOf(stats), r, steps);
        });
}

WorkingSection PearsonWorking(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                              const Conventions& conventions) {
    // The criterion is computed inside Section, not before it, so that an exception becomes a step
    // of the working. Capturing by reference is enough because Section calls both functions before
    // it returns.
    return Section(
        WorkingTopic::Pearson, stats,
        [&] { return PearsonCriterion(stats, law, alpha, conventions); },
        [&](const PearsonResult& r, std::vector<WorkingStep>& steps) {
            working::PearsonSteps(CriterionSampleOf(stats), r, steps);
        });
}

WorkingSection KolmogorovWorking(const TSampleStats& stats, const KolmogorovResult& result) {
    return Section(
        WorkingTopic::Kolmogorov, stats, [&] { return result; },
        [&](const KolmogorovResult& r, std::vector<WorkingStep>& steps) {
            working::KolmogorovSteps(CriterionSampleOf(stats), r, steps);
        });
}

WorkingSection KolmogorovWorking(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                                 const Conventions& conventions) {
    // As in Pearson's overload, the computation is passed as a function so that it runs under
    // Section's handler.
    return Section(
        WorkingTopic::Kolmogorov, stats,
        [&] { return KolmogorovCriterion(stats, law, alpha, conventions); },
        [&](const KolmogorovResult& r, std::vector<WorkingStep>& steps) {
            working::KolmogorovSteps(CriterionSampleOf(stats), r, steps);
        });
}

std::string PearsonVerdictText(const PearsonResult& result) {
    // An empty text tells the caller that there is no verdict. The fields compared below are read
    // only when the criterion has decided.
    if (!result.Decides()) {
        return {};
    }
    // The statistic starts from its table form with 6 significant digits and the critical value
    // from 4 decimals; they are widened together only if these texts hide the relation.
    const auto [chi, critical] =
        RelationTexts(result.ChiSquare, GeneralText(result.ChiSquare), result.Critical,
                      QuantileText(result.Critical, 4), result.Agrees);
    // The sign comes from the same flag that RelationTexts was given, so sign and numbers are
    // matched to one decision. An example is 3,21 < 5,9915 for α = 0.05 and r = 2, followed by the
    // words that the sample agrees with the law.
    return "χ²_{набл} = " + chi + (result.Agrees ? " < " : " ≥ ") + "χ²_{кр}(" +
           AlphaText(result.Alpha) + "; " + IntToStr(result.DegreesOfFreedom) + ") = " + critical +
           ": " + Agreement(result.Agrees, result.Fit.Law);
}

std::string KolmogorovVerdictText(const KolmogorovResult& result) {
    // Kolmogorov's criterion has no degrees of freedom that could run out, so the one case without
    // a verdict is a criterion that does not apply.
    if (!result.NotApplicable.empty()) {
        return {};
    }
    // Both numbers start with 4 decimals here, as λ is shown that way in the table. The widening
    // works as for Pearson's verdict.
    const auto [lambda, critical] =
        RelationTexts(result.Lambda, QuantileText(result.Lambda, 4), result.Critical,
                      QuantileText(result.Critical, 4), result.Agrees);
    return "λ = " + lambda + (result.Agrees ? " < " : " ≥ ") + "λ_{кр}(" + AlphaText(result.Alpha) +
           ") = " + critical + ": " + Agreement(result.Agrees, result.Fit.Law);
}

} // namespace pelor
