// SPDX-License-Identifier: MIT
// The working of the four point estimates of the main window, and the legend of the symbols.
#include "working.h"

#include "builder_helpers.h"
#include "failure_explanation.h"
#include "float_checks.h"
#include "working_parts.h"

#include <cmath>
#include <cstddef>
#include <exception>
#include <utility>

namespace pelor {

namespace {

using builder::X;
using working::DigitsNote;
using working::EnoughDigits;
using working::ResultNote;
using working::Substitute;

// A term of the table of squares: 12 significant digits, enough for any sum of 500 of them to
// give the estimates' four, and free of the last binary digits (0,04 rather than
// 0,0400000000000001).
std::string TermDigits(Extended value) {
    return FloatToStrF(value, TFloatFormat::ffGeneral, 12, 0);
}

// The returned step has no Result and no Numbers, just the heading, the formula and the
// explanation of the error in Note. EstimatesWorking adds it as the last step and returns at once,
// since the later steps would divide the very quantity that could not be formed.
WorkingStep Failed(std::string what, std::string formula, const std::exception& error) {
    WorkingStep step;
    step.What = std::move(what);
    step.Formula = std::move(formula);
    step.Note = ErrorExplanation(error);
    return step;
}

// The sum of the values in the order of the variational series, in Extended: the value a hand
// sum of the shown values comes to, up to their fifteenth digit.
Extended SumOfValues(const TSampleStats& stats) {
    Extended sum = 0;
    for (std::int32_t i = 1; i <= stats.SampleSize; ++i) {
        sum += X(stats, i);
    }
    return CheckedExtended(sum);
}

// Σ(x(i) - mean)² exactly as the spread estimates form it: each square in Extended, the running
// sum rounded to double after every addition, so that the divisions below give the shown
// estimates to the last digit.
double SumOfSquares(const TSampleStats& stats, double mean) {
    double s = 0.0;
    for (std::int32_t i = 1; i <= stats.SampleSize; ++i) {
        // The cast comes before the subtraction, so the difference is formed in Extended. The mean
        // is the double the program holds, not a quotient of the long sum: SampleSpread is given
        // the same mean, and both must be about the same deviations.
        const Extended deviation = static_cast<Extended>(X(stats, i)) - mean;
        s = StoreDouble(static_cast<Extended>(s) + deviation * deviation);
    }
    return s;
}

} // namespace

namespace working {

// Looks for the shortest text, from 6 to 18 significant digits, that still leads to the printed
// result. The predicate receives the value read back from the text, not the original, so the
// number tested is the one a reader would enter. For a sum of 10 with n = 3 the first try passes:
// the text is "10", Digits is 6 and Rounded is false.
Substitute EnoughDigits(Extended value, const std::function<bool(Extended)>& reproduces) {
    for (int digits = 6; digits <= 18; ++digits) {
        std::string text = FloatToStrF(value, TFloatFormat::ffGeneral, digits, 0);
        Extended shown = 0;
        if (TryStrToFloat(text, shown) && reproduces(shown)) {
            // Rounded compares the two numbers as doubles, so a text that departs from the value
            // beyond the precision of a double does not count as rounded, and DigitsNote then adds
            // nothing.
            return {std::move(text), digits,
                    static_cast<double>(shown) != static_cast<double>(value)};
        }
    }
    // No text reproduces it: the program's own rounding made the result, and the step that
    // substitutes this says so.
    std::string text = FloatToStr(value);
    return {text, 15, static_cast<double>(StrToFloat(text)) != static_cast<double>(value)};
}

// Returns a fragment ending in "; ", which the caller can put straight before the rest of a note,
// or an empty string when the text stands for the same double. The participle is passed in because
// it must agree in gender with the Russian noun behind the symbol: «подставлена» for the sum,
// «подставлено» for the mean.
std::string DigitsNote(const std::string& symbol, const char* participle,
                       const Substitute& substitute) {
    if (!substitute.Rounded) {
        return {};
    }
    return symbol + " " + participle + " с " + IntToStr(substitute.Digits) + " значащими цифрами; ";
}

} // namespace working

// Terms are numbered from 1, and the callback is asked just for those shown, at most five. Up to
// five terms appear in full; with six the result holds terms 1, 2, 3, the ellipsis, 5 and 6. A
// count of 0 gives an empty string.
std::string ElidedTerms(std::int32_t count, const std::function<std::string(std::int32_t)>& term,
                        std::string_view separator) {
    std::string text;
    const auto add = [&](const std::string& piece) {
        if (!text.empty()) {
            text += separator;
        }
        text += piece;
    };
    if (count <= 5) {
        for (std::int32_t i = 1; i <= count; ++i) {
            add(term(i));
        }
        return text;
    }
    for (std::int32_t i = 1; i <= 3; ++i) {
        add(term(i));
    }
    add("…");
    add(term(count - 1));
    add(term(count));
    return text;
}

// Brackets go around a negative number so that its sign does not follow an operator: "-3" becomes
// "(-3)". An empty string comes back unchanged, and is tested first because front() needs at least
// one character.
std::string TermText(const std::string& number) {
    return !number.empty() && number.front() == '-' ? "(" + number + ")" : number;
}

// Builds the steps in the order in which the quantities depend on one another: n, the sum, the
// mean, the squares, both variances, the standard deviation. The four estimates are the program's
// own results passed through EstimateText; the sums are formed here to show how a reader gets to
// them. If the mean or the spread cannot be computed, the section ends with an explaining step and
// keeps what came before it.
WorkingSection EstimatesWorking(const TSampleStats& stats) {
    WorkingSection section{WorkingTopic::Estimates, WorkingTitle(WorkingTopic::Estimates), {}};
    std::vector<WorkingStep>& steps = section.Steps;
    const std::int32_t n = stats.SampleSize;
    // Past this check n is at least 3 by the range the note states, so both n and n − 1 can serve
    // as divisors below, and x(1) to x(n) can be read.
    if (n < MinSampleSize || n > MaxSampleSize) {
        WorkingStep step;
        step.What = "Объём выборки";
        step.Formula = "n";
        step.Result = IntToStr(n);
        step.Note = "выборка не вычислена: объём должен быть от 3 до 500";
        steps.push_back(std::move(step));
        return section;
    }
    const std::string nText = IntToStr(n);

    {
        WorkingStep step;
        step.What = "Объём выборки";
        step.Formula = "n";
        step.Result = nText;
        step.Numbers = {{"n", static_cast<Extended>(n), nText}};
        steps.push_back(std::move(step));
    }

    double mean = 0;
    Extended sum = 0;
    // Sum and mean come from separate calculations: the sum is formed here for display, the mean
    // is the program's own from SampleMean. Later steps use both, hence the declarations outside
    // the block, and an error in either one closes the section at the mean.
    try {
        sum = SumOfValues(stats);
        mean = SampleMean(stats);
    } catch (const std::exception& error) {
        steps.push_back(Failed("Выборочное среднее", "\\bar{x} = Σx_{i} / n", error));
        return section;
    }
    const std::string meanText = EstimateText(mean);
    const Substitute sumShown =
        EnoughDigits(sum, [&](Extended v) { return EstimateText(v / n) == meanText; });
    const std::string& sumText = sumShown.Text;
    {
        WorkingStep step;
        step.What = "Сумма значений выборки (в порядке вариационного ряда)";
        step.Formula = "Σx_{i}";
        step.Substituted =
            ElidedTerms(n, [&](std::int32_t i) { return TermText(FloatToStr(X(stats, i))); });
        step.Result = sumText;
        // This limit repeats the one in ElidedTerms. If one changed without the other, the note
        // would announce omitted terms that are all there, or say nothing when some are left out.
        if (n > 5) {
            step.Note = "показаны первые три и последние два слагаемых из " + nText;
        }
        step.Numbers = {{"Σx_{i}", sum, sumText}};
        steps.push_back(std::move(step));
    }
    {
        WorkingStep step;
        step.What = "Выборочное среднее, несмещённая оценка математического ожидания";
        step.Formula = "\\bar{x} = Σx_{i} / n";
        step.Substituted = TermText(sumText) + " / " + nText;
        step.Result = meanText;
        step.Note = DigitsNote("Σx_{i}", "подставлена", sumShown) + ResultNote;
        // Where the values cancel (large ones of both signs) the rounded partial sums can leave
        // a remainder that the exact sum has not; the main window shows the program's mean, and
        // the step says why it differs from the quotient.
        const Extended quotient = CheckedDivide(sum, static_cast<Extended>(n));
        if (EstimateText(quotient) != meanText) {
            step.Note += "; здесь Σx_{i} / n = " + EstimateText(quotient) +
                         ", а программа, складывая частные x_{i} / n по порядку и округляя "
                         "каждую частичную сумму до double, получает " +
                         meanText +
                         ": значения почти взаимно уничтожаются, и остаток суммы меньше её "
                         "ошибок округления";
        }
        step.Numbers = {{"Σx_{i}", sum, sumText},
                        {"n", static_cast<Extended>(n), nText},
                        {"\\bar{x}", mean, meanText}};
        steps.push_back(std::move(step));
    }

    double squares = 0;
    SampleSpreadResult spread{};
    try {
        squares = SumOfSquares(stats, mean);
        spread = SampleSpread(stats, mean);
    } catch (const std::exception& error) {
        steps.push_back(
            Failed("Сумма квадратов отклонений от среднего", "Σ(x_{i} − \\bar{x})^{2}", error));
        // Appends to the step that Failed has just built; the leading space separates this
        // sentence from the error's explanation already in Note. Both variances and the deviation
        // rest on this sum, so the section ends here.
        steps.back().Note += " Оценки дисперсии и среднего квадратического отклонения не "
                             "вычисляются, главное окно их не показывает.";
        return section;
    }
    const std::string unbiasedText = EstimateText(spread.UnbiasedVariance);
    const std::string biasedText = EstimateText(spread.BiasedVariance);
    // One text of the sum of squares serves two divisions, by n − 1 and by n, so both printed
    // variances have to come out right. The same test settles the digits of the mean and those of
    // the sum.
    const auto reproducesVariances = [&](Extended s) {
        return EstimateText(s / (n - 1)) == unbiasedText && EstimateText(s / n) == biasedText;
    };
    // x̄ with the digits that give, substituted into every square, the estimates shown.
    const Substitute meanShown = EnoughDigits(mean, [&](Extended m) {
        // Each number of digits tried costs one pass over the sample, at most 13 passes. The
        // partial sums stay in Extended here, unlike in SumOfSquares: this follows a hand
        // calculation, not the program's storage.
        Extended s = 0;
        for (std::int32_t i = 1; i <= n; ++i) {
            const Extended deviation = static_cast<Extended>(X(stats, i)) - m;
            s += deviation * deviation;
        }
        return reproducesVariances(s);
    });
    const std::string& meanLong = meanShown.Text;
    const Substitute squaresShown = EnoughDigits(squares, reproducesVariances);
    const std::string& squaresText = squaresShown.Text;
    {
        WorkingStep step;
        step.What = "Сумма квадратов отклонений от среднего";
        step.Formula = "Σ(x_{i} − \\bar{x})^{2}";
        step.Substituted = ElidedTerms(n, [&](std::int32_t i) {
            return "(" + TermText(FloatToStr(X(stats, i))) + " − " + TermText(meanLong) + ")^{2}";
        });
        step.Result = squaresText;
        step.Note = DigitsNote("\\bar{x}", "подставлено", meanShown) +
                    DigitsNote("сумма", "записана", squaresShown) +
                    (n > 5 ? "показаны первые три и последние два слагаемых из " + nText +
                                 "; все слагаемые — в таблице, с 12 значащими цифрами"
                           : std::string("слагаемые в таблице — с 12 значащими цифрами"));
        // Each partial sum is stored as a double: squares beneath the smallest double (values
        // of about 1E-160 and less) vanish from it, and the step says so rather than showing
        // terms that do not add up to their sum.
        Extended exact = 0;
        for (std::int32_t i = 1; i <= n; ++i) {
            const Extended deviation = static_cast<Extended>(X(stats, i)) - mean;
            exact += deviation * deviation;
        }
        // The loop above differs from SumOfSquares in keeping its partial sums in Extended.
        // Comparing the printed texts limits the remark to cases where storage in double changes
        // the digits a reader sees.
        if (EstimateText(exact) != EstimateText(squares)) {
            step.Note += "; точная сумма слагаемых " + EstimateText(exact) +
                         ", но программа хранит каждую частичную сумму как число double (от "
                         "4,9E-324 до 1,8E308 по модулю) и получает " +
                         squaresText;
        }
        step.Numbers = {{"\\bar{x}", mean, meanLong},
                        {"Σ(x_{i} − \\bar{x})^{2}", squares, squaresText}};
        step.Rows.reserve(static_cast<std::size_t>(n) + 1);
        step.Rows.push_back({"i", "x(i)", "x(i) − \\bar{x}", "(x(i) − \\bar{x})^{2}"});
        for (std::int32_t i = 1; i <= n; ++i) {
            const Extended deviation = static_cast<Extended>(X(stats, i)) - mean;
            // These columns use the program's double mean, while the substituted line shows
            // meanLong, which may be shorter. A square worked out from that line can therefore
            // differ from the table in its last digits.
            step.Rows.push_back({IntToStr(i), FloatToStr(X(stats, i)), TermDigits(deviation),
                                 TermDigits(deviation * deviation)});
        }
        steps.push_back(std::move(step));
    }

    const std::string nMinusOne = IntToStr(n - 1);
    {
        WorkingStep step;
        step.What = "Несмещённая (исправленная) оценка дисперсии";
        step.Formula = "S^{2}_{о} = Σ(x_{i} − \\bar{x})^{2} / (n − 1)";
        step.Substituted = squaresText + " / (" + nText + " − 1)";
        step.Result = unbiasedText;
        step.Note = DigitsNote("Σ(x_{i} − \\bar{x})^{2}", "подставлена", squaresShown) + ResultNote;
        step.Numbers = {{"Σ(x_{i} − \\bar{x})^{2}", squares, squaresText},
                        {"n − 1", static_cast<Extended>(n - 1), nMinusOne},
                        {"S^{2}_{о}", spread.UnbiasedVariance, unbiasedText}};
        steps.push_back(std::move(step));
    }
    {
        WorkingStep step;
        step.What = "Смещённая оценка дисперсии (выборочная дисперсия)";
        step.Formula = "S^{2} = Σ(x_{i} − \\bar{x})^{2} / n";
        step.Substituted = squaresText + " / " + nText;
        step.Result = biasedText;
        step.Note = DigitsNote("Σ(x_{i} − \\bar{x})^{2}", "подставлена", squaresShown) + ResultNote;
        step.Numbers = {{"Σ(x_{i} − \\bar{x})^{2}", squares, squaresText},
                        {"n", static_cast<Extended>(n), nText},
                        {"S^{2}", spread.BiasedVariance, biasedText}};
        steps.push_back(std::move(step));
    }
    {
        const std::string deviationText = EstimateText(spread.StandardDeviation);
        // The variance gets a digit search of its own, because unbiasedText is shortened for
        // display and its root need not print as the same deviation. This step can therefore show
        // more digits of the variance than the step that derived it.
        const Substitute unbiasedShown = EnoughDigits(spread.UnbiasedVariance, [&](Extended v) {
            return EstimateText(std::sqrt(v)) == deviationText;
        });
        const std::string& unbiasedLong = unbiasedShown.Text;
        WorkingStep step;
        step.What = "Оценка среднего квадратического отклонения";
        step.Formula = "S_{о} = √S^{2}_{о}";
        step.Substituted = "√" + unbiasedLong;
        step.Result = deviationText;
        step.Note = DigitsNote("S^{2}_{о}", "подставлено", unbiasedShown) + ResultNote;
        step.Numbers = {{"S^{2}_{о}", spread.UnbiasedVariance, unbiasedLong},
                        {"S_{о}", spread.StandardDeviation, deviationText}};
        steps.push_back(std::move(step));
    }
    return section;
}

// The first row is the header, and each later row is a symbol with its meaning, so every row has
// two cells. Adjacent string literals are joined into one, and a stray comma between the parts of
// a long meaning would add a third cell. The symbols repeat the markup of the steps and have to
// change together with it.
std::vector<std::vector<std::string>> WorkingLegend() {
    return {
        {"Обозначение", "Смысл"},
        {"\\bar{X} = \\bar{x}_{в}",
         "выборочное среднее, несмещённая оценка математического ожидания: X̄ в главном окне, "
         "x̄в в учебнике; в ходе решения — x̄"},
        {"S^{2}_{о} = s^{2}",
         "исправленная (несмещённая) выборочная дисперсия: S²ₒ в главном окне, s² в учебнике"},
        {"S^{2} = D_{в}", "выборочная (смещённая) дисперсия: S² в главном окне, Dв в учебнике"},
        {"S_{о} = s",
         "исправленное выборочное среднее квадратическое отклонение: Sₒ в главном окне, s в "
         "учебнике"},
        {"n", "объём выборки"},
        {"x_{i}, x(i)", "значения выборки; x(i) — i-е по порядку значение вариационного ряда"},
        {"k", "число интервалов обеих гистограмм"},
        {"M", "число значений в интервале равновероятностной гистограммы"},
        {"[q]", "ближайшее к q целое число (половина — к чётному)"},
        {"⌊q⌋, ⌈q⌉", "q, округлённое вниз и вверх до целого"},
        {"L", "lg n, десятичный логарифм объёма выборки"},
        {"c_{1}, c_{2}, c_{3}", "кандидаты в число интервалов k"},
        {"d(c)", "расстояние частного n / c до ближайшего целого: |[n / c] − n / c|"},
        {"h, h_{j}", "ширина интервала (у равноинтервальной гистограммы одна для всех)"},
        {"a_{j}",
         "границы подсчёта равноинтервальной гистограммы (внутренние — округлённые до трёх "
         "знаков после запятой)"},
        {"r(v)", "v, округлённое до трёх знаков после запятой"},
        {"A_{j}, B_{j}", "левая и правая границы интервала j, как их показывает таблица"},
        {"V_{j}", "частота: число значений в интервале j; значение на внутренней границе — по ½ в "
                  "каждый из двух интервалов"},
        {"p*_{j}", "относительная частота: V_{j} / n"},
        {"f*_{j}", "плотность относительной частоты, высота столбца: p*_{j} / h_{j}"},
        {"F*(x)", "эмпирическая функция распределения: доля значений выборки, меньших x"},
        {"n_{x}", "число значений выборки, меньших x"},
        {"S", "в таблице характеристик и в критериях — исправленное среднее квадратическое "
              "отклонение, то же, что S_{о} главного окна (не корень из S^{2})"},
        {"R", "размах выборки: x(n) − x(1)"},
        {"Me, Q_{1}, Q_{3}", "медиана, нижний и верхний квартили"},
        {"Mo", "мода интервального ряда"},
        {"m_{2}, m_{3}, m_{4}", "центральные моменты: Σ(x_{i} − \\bar{x})^{k} / n"},
        {"A, E, V", "асимметрия, эксцесс, коэффициент вариации"},
        {"α, γ", "уровень значимости и доверительная вероятность γ = 1 − α"},
        {"t(q; n − 1)", "квантиль уровня q распределения Стьюдента с n − 1 степенями свободы"},
        {"χ^{2}(q; r)", "квантиль уровня q распределения χ^{2} с r степенями свободы"},
        {"a, σ", "параметры нормального закона (у равномерного — концы a, b)"},
        {"F(x), Φ(z)", "функция распределения закона; Φ — стандартного нормального закона"},
        {"z_{j}", "стандартизованная граница (x − a) / σ"},
        {"p_{j}, n·p_{j}", "вероятность попасть в интервал j по закону и ожидаемая частота"},
        {"l, s, r", "число групп интервалов, число оценённых параметров, степени свободы "
                    "r = l − 1 − s"},
        {"χ^{2}_{набл}, χ^{2}_{кр}", "статистика Пирсона и её критическое значение"},
        {"D", "наибольшее расстояние между F*(x) и F(x)"},
        {"λ", "статистика Колмогорова D·√n; у показательного закона λ — также его параметр, "
              "1 / \\bar{x}"},
        {"K(λ), λ_{кр}", "предельное распределение Колмогорова и его квантиль порядка 1 − α"},
        {"p", "p-значение: вероятность при верном законе получить статистику не меньше "
              "наблюдённой"},
    };
}

} // namespace pelor
