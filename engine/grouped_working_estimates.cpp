// SPDX-License-Identifier: MIT
// The working of the point estimates of grouped data: by the method of products where the
// representative values are equally spaced, by the definitions otherwise.
//
// The method of products (Гмурман): a false zero C and the step h turn each representative value
// into a conditional variant ui = (xi − C)/h, a whole number; the conditional moments
// M1* = Σ ni·ui / n and M2* = Σ ni·ui² / n then give x̄ = M1*·h + C and S² = (M2* − M1*²)·h².
// C is the value of the greatest frequency (of several such, the first), which keeps the ui
// small. The sums are whole numbers and are kept exact, so that the control
// Σ ni·(ui + 1)² = Σ ni·ui² + 2·Σ ni·ui + n checks the table and not the rounding.
//
// Every estimate shown is the text GroupedEstimatesOf gives (the main window's); a number
// substituted is written with the fewest digits from which the estimate recomputes by hand.
#include "grouped_results.h"
#include "grouped_working_parts.h"
#include "working_parts.h"

#include "float_checks.h"
#include "statistics_texts.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace pelor::grouped_working {

namespace {

using working::DigitsNote;
using working::EnoughDigits;
using working::ResultNote;
using working::Substitute;

// Two representative values are a step apart when they differ from it by no more than this part
// of the step: the values of a file (0,1; 0,2; 0,3) are equally spaced although their doubles
// differ in the last bits.
constexpr Extended SpacingTolerance = 1e-9L;

// A term of a sum of squares: 12 significant digits, as the raw working's table writes them.
std::string TermDigits(Extended value) {
    return FloatToStrF(value, TFloatFormat::ffGeneral, 12, 0);
}

// The index is written as given, counted from 1 as in the formulas: callers holding a group index
// from 0 add 1.
std::string Indexed(const std::string& symbol, std::size_t i) {
    return symbol + "_{" + WholeText(static_cast<Whole>(i)) + "}";
}

// The estimates as they are displayed. They are both the results written in the steps and the
// targets that recomputed values must match, so comparisons here are between texts and not between
// floating-point numbers.
struct Texts {
    std::string Mean;
    std::string Unbiased;
    std::string Biased;
    std::string Deviation;
};

Texts TextsOf(const GroupedEstimates& estimates) {
    return {EstimateText(estimates.Mean), EstimateText(estimates.UnbiasedVariance),
            EstimateText(estimates.BiasedVariance), EstimateText(estimates.StandardDeviation)};
}

// The equal step of the representative values, or 0 where they are not equally spaced (one
// group included).
Extended EqualStep(const GroupedSample& sample) {
    const std::size_t k = sample.Groups.size();
    // A single value has no neighbour to take a step from, so it goes to the working by
    // definitions.
    if (k < 2) {
        return 0;
    }
    const Extended first = sample.Representative(0);
    const Extended h = static_cast<Extended>(sample.Representative(1)) - first;
    // Written as a negated comparison so that a NaN step is refused too, along with zero, negative
    // and infinite ones.
    if (!(h > 0) || !std::isfinite(h)) {
        return 0;
    }
    // Each value is compared with its place counted from the first, not with its neighbour, so
    // small drifts cannot add up unnoticed. The tolerance grows with i because an error in h is
    // multiplied by i. For 1; 2; 6 the step is 1 and the third value should be 3, so the result is
    // 0. Two values with a finite positive step always pass.
    for (std::size_t i = 2; i < k; ++i) {
        const Extended expected = first + static_cast<Extended>(i) * h;
        if (std::fabs(static_cast<Extended>(sample.Representative(i)) - expected) >
            SpacingTolerance * h * static_cast<Extended>(i)) {
            return 0;
        }
    }
    return h;
}

// S²ₒ = S²·n / (n − 1) and Sₒ = √S²ₒ, from the S² shown, as both ways of the estimates end.
void SpreadEnd(std::int64_t n, const GroupedEstimates& estimates, const Texts& texts,
               std::vector<WorkingStep>& steps) {
    // Both divisions by n − 1 rely on the total of a checked sample being at least
    // MinGroupedTotal, which is 3.
    const std::string nText = WholeText(n);
    const std::string nMinusOne = WholeText(n - 1);
    const auto nValue = static_cast<Extended>(n);
    {
        // A candidate rounding of S² is accepted when multiplying it by n / (n − 1) gives the
        // displayed S²ₒ. With S² = 43.75 and n = 8 that is 43.75·8 / 7 = 50.
        const Substitute biased = EnoughDigits(estimates.BiasedVariance, [&](Extended v) {
            return EstimateText(v * nValue / (nValue - 1)) == texts.Unbiased;
        });
        WorkingStep step = EquationStep(
            "Несмещённая (исправленная) оценка дисперсии", "S^{2}_{о} = S^{2}·n / (n − 1)",
            TermText(biased.Text) + "·" + nText + " / (" + nText + " − 1)", texts.Unbiased,
            {{"S^{2}", estimates.BiasedVariance, biased.Text},
             {"n", nValue, nText},
             {"n − 1", nValue - 1, nMinusOne},
             {"S^{2}_{о}", estimates.UnbiasedVariance, texts.Unbiased}});
        step.Note = DigitsNote("S^{2}", "подставлена", biased) + ResultNote;
        steps.push_back(std::move(step));
    }
    // The digits of S²ₒ are chosen anew against the displayed root, so the number under the root
    // may be written differently from the result of the step before.
    const Substitute unbiased = EnoughDigits(estimates.UnbiasedVariance, [&](Extended v) {
        return EstimateText(std::sqrt(v)) == texts.Deviation;
    });
    WorkingStep step = EquationStep("Оценка среднего квадратического отклонения",
                                    "S_{о} = √S^{2}_{о}", "√" + unbiased.Text, texts.Deviation,
                                    {{"S^{2}_{о}", estimates.UnbiasedVariance, unbiased.Text},
                                     {"S_{о}", estimates.StandardDeviation, texts.Deviation}});
    step.Note = DigitsNote("S^{2}_{о}", "подставлено", unbiased) + ResultNote;
    steps.push_back(std::move(step));
}

// Where the hand recomputation from the texts substituted misses the estimate shown, the note
// says so and why the program's own figure stands.
void NoteMiss(WorkingStep& step, const std::string& recomputed, const std::string& shown) {
    // The note is extended with a leading "; ", so the caller must have set step.Note already.
    // Equal texts leave it unchanged.
    if (recomputed != shown) {
        step.Note += "; по подставленным числам получается " + recomputed +
                     ", программа же находит оценку по определению, храня x̄ и сумму квадратов "
                     "отклонений как числа double (от 4,9E-324 до 1,8E308 по модулю), и "
                     "показывает " +
                     shown;
    }
}

// Needs the positive h found by EqualStep, and so at least two groups. The table gives whole sums,
// the control checks them, and the moments lead to the mean and S²; the results printed for those
// come from estimates, not from the method. Example used below: values 10; 20; 30 with frequencies
// 1; 4; 3 give n = 8, C = 20 and h = 10.
void ProductsSteps(const GroupedSample& sample, Extended h, const GroupedEstimates& estimates,
                   const Texts& texts, std::vector<WorkingStep>& steps) {
    const std::size_t k = sample.Groups.size();
    const std::int64_t n = estimates.SampleSize;
    const std::string nText = WholeText(n);
    const auto nValue = static_cast<Extended>(n);
    const bool intervals = sample.Kind == GroupedKind::Intervals;

    std::size_t zero = 0;
    for (std::size_t i = 1; i < k; ++i) {
        // The strict comparison keeps the first of several equal greatest frequencies, as the note
        // of the false zero step tells the reader.
        if (sample.Groups[i].Frequency > sample.Groups[zero].Frequency) {
            zero = i;
        }
    }
    const double c = sample.Representative(zero);
    const std::string cText = FloatToStr(c);
    const std::string hText = FloatToStr(h);
    // Taken from the positions, not by dividing (x − C) by h, so rounding in the values cannot
    // make it fractional; the equal spacing is what allows this. Both indices are converted before
    // subtracting, since the unsigned difference would wrap for groups before C. In the example u
    // is −1; 0; 1.
    const auto u = [&](std::size_t i) { return static_cast<Whole>(i) - static_cast<Whole>(zero); };
    // Widened before any multiplication: with two groups of 5·10^14 at the ends of 10,000 groups,
    // n·u² comes to about 5·10^22, beyond the range of std::int64_t.
    const auto frequency = [&](std::size_t i) { return Whole{sample.Groups[i].Frequency}; };

    {
        WorkingStep step;
        step.What = "Метод произведений";
        step.Note = std::string(intervals ? "середины интервалов" : "варианты") +
                    " равноотстоящие: каждое x_{i} заменяется условной вариантой u_{i} = (x_{i} "
                    "− C) / h, целым числом, и оценки получаются из условных моментов";
        steps.push_back(std::move(step));
    }
    {
        WorkingStep step = EquationStep(
            "Ложный нуль — " + std::string(intervals ? "середина интервала" : "варианта") +
                " с наибольшей частотой",
            "C", {}, cText,
            {{"C", c, cText},
             {Indexed("n", zero + 1), static_cast<Extended>(sample.Groups[zero].Frequency),
              WholeText(frequency(zero))}});
        step.Note = "n_{" + WholeText(static_cast<Whole>(zero + 1)) +
                    "} = " + WholeText(frequency(zero)) +
                    " — наибольшая частота (из равных берётся первая)";
        steps.push_back(std::move(step));
    }
    {
        // Groups 0 and 1 exist here, because EqualStep gives 0 for a sample of one group.
        const double x1 = sample.Representative(0);
        const double x2 = sample.Representative(1);
        WorkingStep step = EquationStep(
            "Шаг — разность соседних " + std::string(intervals ? "середин интервалов" : "вариант"),
            "h = x_{2} − x_{1}", FloatToStr(x2) + " − " + TermText(FloatToStr(x1)), hText,
            {{"x_{2}", x2, FloatToStr(x2)}, {"x_{1}", x1, FloatToStr(x1)}, {"h", h, hText}});
        if (intervals) {
            step.Note = "x_{i} = (a_{i} + b_{i}) / 2 — середина интервала; h — также длина "
                        "каждого интервала";
        }
        steps.push_back(std::move(step));
    }

    // The table, and its sums kept exact.
    Whole s1 = 0;
    Whole s2 = 0;
    Whole s3 = 0;
    // Runs over all groups, including those the table leaves out, so the Σ row holds for the full
    // sample. The example gives s1 = −1 + 0 + 3 = 2, s2 = 1 + 0 + 3 = 4 and s3 = 0 + 4 + 12 = 16.
    for (std::size_t i = 0; i < k; ++i) {
        const Whole ui = u(i);
        s1 += frequency(i) * ui;
        s2 += frequency(i) * ui * ui;
        // Summed from u + 1 itself and not derived from s1 and s2; otherwise the control further
        // down would compare a number with itself.
        s3 += frequency(i) * (ui + 1) * (ui + 1);
    }
    {
        WorkingStep step;
        step.What = "Условные варианты и произведения";
        step.Formula = "u_{i} = (x_{i} − C) / h";
        // Seven columns: the gap row of "…" and the Σ row below must keep the same width.
        step.Rows.push_back({"i", "x_{i}", "n_{i}", "u_{i}", "n_{i}·u_{i}", "n_{i}·u_{i}^{2}",
                             "n_{i}·(u_{i} + 1)^{2}"});
        const std::vector<std::size_t> shown = ShownRows(k);
        for (std::size_t r = 0; r < shown.size(); ++r) {
            const std::size_t i = shown[r];
            if (r > 0 && shown[r - 1] + 1 != i) {
                step.Rows.push_back(std::vector<std::string>(7, "…"));
            }
            const Whole ui = u(i);
            step.Rows.push_back(
                {WholeText(static_cast<Whole>(i + 1)), FloatToStr(sample.Representative(i)),
                 WholeText(frequency(i)), WholeText(ui), WholeText(frequency(i) * ui),
                 WholeText(frequency(i) * ui * ui), WholeText(frequency(i) * (ui + 1) * (ui + 1))});
        }
        step.Rows.push_back({"Σ", "", nText, "", WholeText(s1), WholeText(s2), WholeText(s3)});
        // The table counts i from 1, so the number subtracted is zero + 1. In the example the note
        // reads u = i − 2, which gives −1 for the first row.
        step.Note = "u_{i} = i − " + WholeText(static_cast<Whole>(zero + 1)) +
                    ": соседние варианты отстоят на h, у ложного нуля u = 0";
        const std::string elided = ElidedNote(k);
        if (!elided.empty()) {
            step.Note += "; " + elided;
        }
        steps.push_back(std::move(step));
    }
    // The sum arrives already computed over all groups; term supplies only the text of the
    // summands, which GroupTerms may shorten. Changing a term therefore does not change the result
    // shown, and the two must be kept in agreement by the calls below.
    const auto sumStep = [&](std::string what, std::string symbol, Whole sum,
                             const std::function<Whole(std::size_t)>& term) {
        WorkingStep step =
            EquationStep(std::move(what), symbol,
                         GroupTerms(k, [&](std::size_t i) { return TermText(WholeText(term(i))); }),
                         WholeText(sum), {{symbol, static_cast<Extended>(sum), WholeText(sum)}});
        if (k > 5) {
            step.Note = "показаны первые три и последние два слагаемых из " +
                        WholeText(static_cast<Whole>(k));
        }
        steps.push_back(std::move(step));
    };
    sumStep("Сумма произведений частот на условные варианты", "Σn_{i}·u_{i}", s1,
            [&](std::size_t i) { return frequency(i) * u(i); });
    sumStep("Сумма произведений частот на квадраты условных вариант", "Σn_{i}·u_{i}^{2}", s2,
            [&](std::size_t i) { return frequency(i) * u(i) * u(i); });
    sumStep("Сумма для контроля", "Σn_{i}·(u_{i} + 1)^{2}", s3,
            [&](std::size_t i) { return frequency(i) * (u(i) + 1) * (u(i) + 1); });
    {
        // Follows from (u + 1)² = u² + 2u + 1 weighted by the frequencies, whose sum is n. In the
        // example 4 + 2·2 + 8 = 16, which equals s3.
        const Whole right = s2 + 2 * s1 + Whole{n};
        WorkingStep step;
        step.What = "Контроль: Σn_{i}·(u_{i} + 1)^{2} = Σn_{i}·u_{i}^{2} + 2·Σn_{i}·u_{i} + n";
        step.Formula = "Σn_{i}·u_{i}^{2} + 2·Σn_{i}·u_{i} + n";
        step.Substituted = WholeText(s2) + " + 2·" + TermText(WholeText(s1)) + " + " + nText;
        step.Result = WholeText(right);
        // Exact equality is right here because both sides are whole numbers; no tolerance is
        // needed.
        step.Check = right == s3 ? WorkingCheck::Holds : WorkingCheck::Fails;
        step.Note = right == s3 ? "равно Σn_{i}·(u_{i} + 1)^{2} = " + WholeText(s3)
                                : "не равно Σn_{i}·(u_{i} + 1)^{2} = " + WholeText(s3) +
                                      ": в таблице произведений ошибка";
        step.Numbers = {{"Σn_{i}·u_{i}^{2}", static_cast<Extended>(s2), WholeText(s2)},
                        {"Σn_{i}·u_{i}", static_cast<Extended>(s1), WholeText(s1)},
                        {"n", nValue, nText},
                        {"Σn_{i}·(u_{i} + 1)^{2}", static_cast<Extended>(s3), WholeText(s3)}};
        steps.push_back(std::move(step));
    }

    // Extended division is the first place where the method leaves whole numbers. The example
    // gives M1* = 2 / 8 = 0.25 and M2* = 4 / 8 = 0.5.
    const Extended m1 = static_cast<Extended>(s1) / nValue;
    const Extended m2 = static_cast<Extended>(s2) / nValue;
    // The step is read back from its own text, so that the trials below use the h the reader sees
    // and not one with further hidden digits.
    const Extended hShown = StrToFloat(hText);
    const Extended cValue = c;
    // M1* gets the digits with which M1*·h + C gives the displayed mean: 0.25·10 + 20 = 22.5 in
    // the example.
    const Substitute m1Shown = EnoughDigits(
        m1, [&](Extended v) { return EstimateText(v * hShown + cValue) == texts.Mean; });
    // M1* must be settled before M2*: the variance subtracts its square, and a reader can only
    // square the digits written. Searching for M2* with the unrounded M1* could accept digits that
    // miss S² by hand.
    const Extended m1Read = StrToFloat(m1Shown.Text);
    // In the example (0.5 − 0.25²)·10² = 43.75. The difference can be much smaller than either
    // term, so S² may need more digits of the moments than the mean does.
    const auto biasedOf = [&](Extended first, Extended second) {
        return (second - first * first) * hShown * hShown;
    };
    const Substitute m2Shown = EnoughDigits(
        m2, [&](Extended v) { return EstimateText(biasedOf(m1Read, v)) == texts.Biased; });
    const Extended m2Read = StrToFloat(m2Shown.Text);
    {
        WorkingStep step =
            EquationStep("Условный момент первого порядка", "M^{*}_{1} = Σn_{i}·u_{i} / n",
                         TermText(WholeText(s1)) + " / " + nText, m1Shown.Text,
                         {{"Σn_{i}·u_{i}", static_cast<Extended>(s1), WholeText(s1)},
                          {"n", nValue, nText},
                          {"M^{*}_{1}", m1, m1Shown.Text}});
        // The count of digits is mentioned only when the moment was actually rounded; an exact
        // text needs no remark.
        if (m1Shown.Rounded) {
            step.Note = "M^{*}_{1} записан с " + WholeText(m1Shown.Digits) +
                        " значащими цифрами: их достаточно, чтобы получить \\bar{x}";
        }
        steps.push_back(std::move(step));
    }
    {
        WorkingStep step =
            EquationStep("Условный момент второго порядка", "M^{*}_{2} = Σn_{i}·u_{i}^{2} / n",
                         WholeText(s2) + " / " + nText, m2Shown.Text,
                         {{"Σn_{i}·u_{i}^{2}", static_cast<Extended>(s2), WholeText(s2)},
                          {"n", nValue, nText},
                          {"M^{*}_{2}", m2, m2Shown.Text}});
        if (m2Shown.Rounded) {
            step.Note = "M^{*}_{2} записан с " + WholeText(m2Shown.Digits) +
                        " значащими цифрами: их достаточно, чтобы получить S^{2}";
        }
        steps.push_back(std::move(step));
    }
    {
        WorkingStep step =
            EquationStep("Выборочное среднее, несмещённая оценка математического ожидания",
                         "\\bar{x} = M^{*}_{1}·h + C",
                         TermText(m1Shown.Text) + "·" + hText + " + " + TermText(cText), texts.Mean,
                         {{"M^{*}_{1}", m1, m1Shown.Text},
                          {"h", h, hText},
                          {"C", cValue, cText},
                          {"\\bar{x}", estimates.Mean, texts.Mean}});
        step.Note = ResultNote;
        // Recomputed from the text substituted in this step. ResultNote has to be assigned first,
        // because NoteMiss appends to it.
        NoteMiss(step, EstimateText(m1Read * hShown + cValue), texts.Mean);
        steps.push_back(std::move(step));
    }
    {
        WorkingStep step = EquationStep("Смещённая оценка дисперсии (выборочная дисперсия)",
                                        "S^{2} = (M^{*}_{2} − (M^{*}_{1})^{2})·h^{2}",
                                        "(" + m2Shown.Text + " − " + TermText(m1Shown.Text) +
                                            "^{2})·" + hText + "^{2}",
                                        texts.Biased,
                                        {{"M^{*}_{2}", m2, m2Shown.Text},
                                         {"M^{*}_{1}", m1, m1Shown.Text},
                                         {"h", h, hText},
                                         {"S^{2}", estimates.BiasedVariance, texts.Biased}});
        step.Note = ResultNote;
        // Both moments are taken as read back from their texts, which makes this the figure a
        // reader gets from the line above.
        NoteMiss(step, EstimateText(biasedOf(m1Read, m2Read)), texts.Biased);
        steps.push_back(std::move(step));
    }
    // S²ₒ and Sₒ are found from S² in the same way whichever method led to it, so both workings
    // finish here.
    SpreadEnd(n, estimates, texts, steps);
}

// Serves the samples for which EqualStep gave 0, a single group among them. The steps go from the
// weighted sum to the mean, then from the squared deviations to S². Example used below: values 1;
// 2; 6, each of frequency 1, so n = 3.
void DefinitionSteps(const GroupedSample& sample, const GroupedEstimates& estimates,
                     const Texts& texts, std::vector<WorkingStep>& steps) {
    const std::size_t k = sample.Groups.size();
    const std::int64_t n = estimates.SampleSize;
    const std::string nText = WholeText(n);
    const auto nValue = static_cast<Extended>(n);
    const bool intervals = sample.Kind == GroupedKind::Intervals;
    const auto x = [&](std::size_t i) { return static_cast<Extended>(sample.Representative(i)); };
    const auto f = [&](std::size_t i) { return static_cast<Extended>(sample.Groups[i].Frequency); };
    const auto xText = [&](std::size_t i) {
        return TermText(FloatToStr(sample.Representative(i)));
    };
    const auto fText = [&](std::size_t i) { return WholeText(sample.Groups[i].Frequency); };
    {
        WorkingStep step;
        step.What = "Оценки по определениям";
        step.Note = k == 1 ? "одна группа: все значения равны x_{1}, метод произведений не нужен"
                           : std::string(intervals ? "середины интервалов" : "варианты") +
                                 " не равноотстоящие, и метод произведений неприменим: оценки "
                                 "вычисляются по определениям, каждое значение x_{i} — с весом "
                                 "n_{i}";
        steps.push_back(std::move(step));
    }
    // Accumulated over all groups in Extended, whatever number of terms is displayed. The example
    // gives 1 + 2 + 6 = 9.
    Extended sum = 0;
    for (std::size_t i = 0; i < k; ++i) {
        sum += x(i) * f(i);
    }
    // The sum is written with digits that still give the displayed mean after division by n: 9 / 3
    // = 3.
    const Substitute sumShown =
        EnoughDigits(sum, [&](Extended v) { return EstimateText(v / nValue) == texts.Mean; });
    {
        WorkingStep step =
            EquationStep("Сумма значений с их частотами", "Σx_{i}·n_{i}",
                         GroupTerms(k, [&](std::size_t i) { return xText(i) + "·" + fText(i); }),
                         sumShown.Text, {{"Σx_{i}·n_{i}", sum, sumShown.Text}});
        if (k > 5) {
            step.Note = "показаны первые три и последние два слагаемых из " +
                        WholeText(static_cast<Whole>(k));
        }
        steps.push_back(std::move(step));
    }
    {
        WorkingStep step = EquationStep(
            "Выборочное среднее, несмещённая оценка математического ожидания",
            "\\bar{x} = Σx_{i}·n_{i} / n", TermText(sumShown.Text) + " / " + nText, texts.Mean,
            {{"Σx_{i}·n_{i}", sum, sumShown.Text},
             {"n", nValue, nText},
             {"\\bar{x}", estimates.Mean, texts.Mean}});
        step.Note = DigitsNote("Σx_{i}·n_{i}", "подставлена", sumShown) + ResultNote;
        steps.push_back(std::move(step));
    }
    // Takes the mean as a parameter so that rounded candidates can be tried. About the mean 3 the
    // example gives 4 + 1 + 9 = 14.
    const auto squaresAbout = [&](Extended mean) {
        Extended s = 0;
        for (std::size_t i = 0; i < k; ++i) {
            const Extended d = x(i) - mean;
            s += d * d * f(i);
        }
        return s;
    };
    // Obtained from the estimate itself and not summed again, so that dividing by n leads back to
    // the same S². In the example 14 / 3·3 = 14.
    const Extended squares = estimates.BiasedVariance * nValue;
    // One written sum has to serve both variances, so a candidate passes only if dividing by n and
    // by n − 1 gives both displayed texts: about 4.667 and 7 in the example.
    const auto reproduces = [&](Extended s) {
        return EstimateText(s / nValue) == texts.Biased &&
               EstimateText(s / (nValue - 1)) == texts.Unbiased;
    };
    // The mean is judged here by its effect on the squares, not by its own displayed text, so it
    // may carry other digits than in the step before. Each candidate costs one pass over all
    // groups.
    const Substitute meanShown =
        EnoughDigits(estimates.Mean, [&](Extended m) { return reproduces(squaresAbout(m)); });
    const Substitute squaresShown = EnoughDigits(squares, reproduces);
    {
        WorkingStep step = EquationStep(
            "Сумма квадратов отклонений от среднего с частотами", "Σ(x_{i} − \\bar{x})^{2}·n_{i}",
            GroupTerms(k,
                       [&](std::size_t i) {
                           return "(" + xText(i) + " − " + TermText(meanShown.Text) + ")^{2}·" +
                                  fText(i);
                       }),
            squaresShown.Text,
            {{"\\bar{x}", estimates.Mean, meanShown.Text},
             {"Σ(x_{i} − \\bar{x})^{2}·n_{i}", squares, squaresShown.Text}});
        step.Note = DigitsNote("\\bar{x}", "подставлено", meanShown) +
                    DigitsNote("сумма", "записана", squaresShown) +
                    "слагаемые в таблице — с 12 значащими цифрами";
        if (k > 5) {
            step.Note += "; показаны первые три и последние два слагаемых из " +
                         WholeText(static_cast<Whole>(k));
        }
        // Five columns, which the gap row below must match. There is no Σ row, as the sum is
        // already the result of this step.
        step.Rows.push_back(
            {"i", "x_{i}", "n_{i}", "x_{i} − \\bar{x}", "(x_{i} − \\bar{x})^{2}·n_{i}"});
        const std::vector<std::size_t> shown = ShownRows(k);
        for (std::size_t r = 0; r < shown.size(); ++r) {
            const std::size_t i = shown[r];
            if (r > 0 && shown[r - 1] + 1 != i) {
                step.Rows.push_back(std::vector<std::string>(5, "…"));
            }
            // Table deviations use the estimate's full mean, while the substituted line above uses
            // meanShown.
            const Extended d = x(i) - estimates.Mean;
            step.Rows.push_back({WholeText(static_cast<Whole>(i + 1)),
                                 FloatToStr(sample.Representative(i)), fText(i), TermDigits(d),
                                 TermDigits(d * d * f(i))});
        }
        const std::string elided = ElidedNote(k);
        if (!elided.empty()) {
            step.Note += "; " + elided;
        }
        steps.push_back(std::move(step));
    }
    {
        WorkingStep step =
            EquationStep("Смещённая оценка дисперсии (выборочная дисперсия)",
                         "S^{2} = Σ(x_{i} − \\bar{x})^{2}·n_{i} / n",
                         squaresShown.Text + " / " + nText, texts.Biased,
                         {{"Σ(x_{i} − \\bar{x})^{2}·n_{i}", squares, squaresShown.Text},
                          {"n", nValue, nText},
                          {"S^{2}", estimates.BiasedVariance, texts.Biased}});
        step.Note =
            DigitsNote("Σ(x_{i} − \\bar{x})^{2}·n_{i}", "подставлена", squaresShown) + ResultNote;
        steps.push_back(std::move(step));
    }
    SpreadEnd(n, estimates, texts, steps);
}

} // namespace

// Starts with the sample size, which needs only the frequencies, so the section has that step even
// when the estimates fail. EqualStep then chooses the method: a positive step leads to the
// products, 0 to the definitions. Exceptions from either stage become a last step instead of
// leaving the method.
WorkingSection EstimatesSection(const GroupedSample& sample) {
    WorkingSection section{WorkingTopic::Estimates, GroupedTitle(WorkingTopic::Estimates), {}};
    // A reference into the section, so steps appended by the helpers are kept on the early return
    // and after an exception.
    std::vector<WorkingStep>& steps = section.Steps;
    const std::size_t k = sample.Groups.size();
    const std::int64_t n = sample.Total();
    {
        WorkingStep step = EquationStep(
            "Объём выборки — сумма частот", "n = Σn_{i}",
            k > 1 ? GroupTerms(k,
                               [&](std::size_t i) { return WholeText(sample.Groups[i].Frequency); })
                  : std::string(),
            WholeText(n), {{"n", static_cast<Extended>(n), WholeText(n)}});
        if (k > 5) {
            step.Note = "показаны первые три и последние два слагаемых из " +
                        WholeText(static_cast<Whole>(k));
        }
        steps.push_back(std::move(step));
    }
    GroupedEstimates estimates;
    // Caught apart from the working below: without estimates there are no target texts, so the
    // section ends here.
    try {
        estimates = GroupedEstimatesOf(sample);
    } catch (const std::exception& error) {
        steps.push_back(FailedStep("Точечные оценки не вычислены", error));
        return section;
    }
    const Texts texts = TextsOf(estimates);
    try {
        const Extended h = EqualStep(sample);
        if (h > 0) {
            ProductsSteps(sample, h, estimates, texts, steps);
        } else {
            DefinitionSteps(sample, estimates, texts, steps);
        }
    } catch (const std::exception& error) {
        // Steps finished before the exception remain in the section, and this one is placed after
        // them to show where the working stopped.
        steps.push_back(FailedStep("Ход вычисления оценок прерван", error));
    }
    return section;
}

} // namespace pelor::grouped_working
