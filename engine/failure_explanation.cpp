// SPDX-License-Identifier: MIT
#include "failure_explanation.h"

#include "builder_helpers.h"
#include "engine_errors.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "number_texts.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace pelor {
namespace {

using builder::X;

// The largest double, as a user reads it in the sentences below.
constexpr const char* kBeyondDouble = "выходит за пределы чисел (больше 1,8E308 по модулю)";

// "при построении <place>": the builder in the genitive.
const char* PlaceOf(BuilderKind builder) {
    // No default label: None and a value outside the enumerators both fall through to the null
    // return, which During turns into an empty string.
    switch (builder) {
    case BuilderKind::None:
        break;
    case BuilderKind::DistributionFunctionTable:
        return "таблицы функции распределения";
    case BuilderKind::DistributionFunctionChart:
        return "графика функции распределения";
    case BuilderKind::EqualIntervalChart:
        return "равноинтервальной гистограммы";
    case BuilderKind::EqualIntervalTable:
        return "таблицы равноинтервальной гистограммы";
    case BuilderKind::EqualProbabilityChart:
        return "равновероятностной гистограммы";
    case BuilderKind::EqualProbabilityTable:
        return "таблицы равновероятностной гистограммы";
    case BuilderKind::Characteristics:
        return "таблицы числовых характеристик";
    case BuilderKind::GoodnessOfFit:
        return "таблицы критериев согласия";
    case BuilderKind::TheoreticalCurve:
        return "кривой теоретического закона";
    }
    return nullptr;
}

// The phrase brings its own leading space, so callers join it straight to a word and a full stop:
// without a builder "Деление на нуль" + "" + "." still reads correctly.
std::string During(BuilderKind builder) {
    const char* place = PlaceOf(builder);
    return place == nullptr ? std::string() : std::string(" при построении ") + place;
}

std::string Text(Extended value) {
    return FloatToStr(value);
}

// x(i) as the sentences name it.
std::string Value(std::int32_t i) {
    return "x(" + IntToStr(i) + ")";
}

// The text between the first and the last apostrophe of a conversion error's message.
std::string QuotedText(const std::string& message) {
    // Searching from both ends keeps apostrophes inside the quoted text: 'a'b' has first = 0 and
    // last = 4, and the substring of length 3 from position 1 is a'b. With no apostrophe, or just
    // one, there is nothing between them and the result is empty.
    const auto first = message.find('\'');
    const auto last = message.rfind('\'');
    if (first == std::string::npos || last == first)
        return {};
    return message.substr(first + 1, last - first - 1);
}

// The codes of EInOutError in words.
std::string FileErrorSentence(int code) {
    // The cases yield whole sentences without a builder's place; a code not listed is still shown
    // to the user by its number.
    switch (code) {
    case kFileNotFound:
        return "Файл не найден.";
    case kTooManyOpenFiles:
        return "Открыто слишком много файлов.";
    case kAccessDenied:
        return "Доступ к файлу запрещён.";
    case kDiskReadError:
        return "Ошибка чтения с диска.";
    case kDiskWriteError:
        return "Ошибка записи на диск.";
    case kPipeWithoutReader:
        return "Канал никто не читает: записанное в него некому принять.";
    default:
        return "Ошибка ввода-вывода с кодом " + IntToStr(code) + ".";
    }
}

// What the error means, with the builder that met it where there is one.
std::string GenericSentence(BuilderKind builder, const std::exception& error) {
    // The types are tried in turn and the first match decides. An error of none of them gives an
    // empty string, which both public functions pass on, so their callers must be ready for it.
    if (dynamic_cast<const EZeroDivide*>(&error) != nullptr)
        return "Деление на нуль" + During(builder) + ".";
    if (dynamic_cast<const EOverflow*>(&error) != nullptr)
        return "Результат вычисления" + During(builder) + " " + kBeyondDouble + ".";
    if (dynamic_cast<const EInvalidOp*>(&error) != nullptr)
        return "Недопустимая операция" + During(builder) +
               ": её результат не определён (как у 0/0 или корня из отрицательного числа).";
    if (dynamic_cast<const EConvertError*>(&error) != nullptr) {
        const std::string text = QuotedText(error.what());
        return "Текст «" + text + "» не является числом: число записывается цифрами с десятичной " +
               "запятой, например 12,5 или -1,5E3.";
    }
    if (const auto* file = dynamic_cast<const EInOutError*>(&error))
        return FileErrorSentence(file->ErrorCode);
    return {};
}

// The number of values with x(1) and x(n), from which the functions below recompute widths and
// margins.
struct Sample {
    std::int32_t n;
    double first;
    double last;
};

Sample Ends(const TSampleStats& stats) {
    // Clamping n to 1..MaxSampleSize keeps the index of the last value in range even when the
    // sample's size is not. A size of 0 becomes n = 1, so first and last are then the same
    // element.
    const std::int32_t n = std::clamp(stats.SampleSize, std::int32_t{1}, MaxSampleSize);
    return {n, X(stats, 1), X(stats, n)};
}

std::string AllEqual(const Sample& s) {
    return "Все значения выборки равны " + Text(s.first);
}

// ----- division by zero: an interval of width zero -----

std::optional<std::string> EqualIntervalZeroWidth(const TSampleStats& stats) {
    const Sample s = Ends(stats);
    // Exact equality is meant: the values must coincide for this sentence. Ends that differ even
    // in the last bit go to the sentence about rounding below.
    if (s.first == s.last)
        return AllEqual(s) + ": ширина интервалов h = (x(n) − x(1)) / k равна нулю, плотность " +
               "f*j не определена.";
    // Here the range is positive but its k-th part is too small for a double. A range of 4,9E-324
    // divided by k = 10 rounds to 0, though the range itself does not.
    return "Размах выборки x(n) − x(1) = " +
           Text(static_cast<Extended>(s.last) - static_cast<Extended>(s.first)) +
           " так мал, что ширина интервалов h = (x(n) − x(1)) / k округляется до нуля: " +
           "плотность f*j не определена.";
}

// Names the first interval whose ends coincide, the same one at which the equal-probability
// builders throw EZeroDivide. Interval j lies between bounds[j - 1] and bounds[j], so the loop
// index is also the number shown to the user.
std::optional<std::string> EqualProbabilityZeroWidth(const TSampleStats& stats) {
    const Sample s = Ends(stats);
    const std::vector<double> bounds = EqualProbabilityBounds(stats);
    if (s.first == s.last)
        return AllEqual(s) + ": интервал 1 имеет нулевую ширину, плотность в нём не определена.";
    for (std::size_t j = 1; j < bounds.size(); ++j) {
        if (bounds[j - 1] != bounds[j])
            continue;
        const std::string interval = "Интервал " + IntToStr(std::int32_t(j));
        // The values that make both ends one: the run of values equal to that end.
        const double end = bounds[j];
        // Indices of values start at 1, so 0 marks "not found". For the values 1, 2, 2, 2, 5 and
        // an end at 2 the scan leaves from = 2 and to = 4. Since the values are in ascending
        // order, everything between the two is equal as well.
        std::int32_t from = 0;
        std::int32_t to = 0;
        for (std::int32_t i = 1; i <= s.n; ++i) {
            if (X(stats, i) == end) {
                if (from == 0)
                    from = i;
                to = i;
            }
        }
        // A run needs at least two equal values. One match or none does not explain the
        // coincidence, so the sentence then states just the common end.
        if (from != 0 && to > from)
            return interval + " имеет нулевую ширину: значения " + Value(from) + "…" + Value(to) +
                   " равны " + Text(end) + ", плотность в нём не определена.";
        return interval + " имеет нулевую ширину: его концы совпадают (" + Text(end) +
               "), плотность в нём не определена.";
    }
    return std::nullopt;
}

// ----- overflow: a result beyond the range of a double -----

bool BeyondDouble(Extended value) {
    // The comparison is negated so that NaN counts as beyond too: every comparison with NaN is
    // false. Infinities of either sign are caught through the absolute value.
    return !(std::fabs(value) <= static_cast<Extended>(DBL_MAX));
}

std::optional<std::string> DistributionFunctionOverflow(const TSampleStats& stats) {
    const Sample s = Ends(stats);
    // Dividing by n/2 gives w = 2·(x(n) − x(1))/n. With x(1) = 1E308, x(n) = 1,7E308 and n = 2 the
    // margin is 7E307: the left edge 3E307 fits, while the right edge 2,4E308 does not and is the
    // one reported.
    const Extended margin = (static_cast<Extended>(s.last) - static_cast<Extended>(s.first)) /
                            (static_cast<Extended>(s.n) / 2);
    const Extended left = static_cast<Extended>(s.first) - margin;
    const Extended right = static_cast<Extended>(s.last) + margin;
    const std::string why = ": отступ графика w = 2·(x(n) − x(1)) / n = " + Text(margin) +
                            " слишком велик для значений у края диапазона чисел.";
    // When both edges are out of range, only the left one is named.
    if (BeyondDouble(left))
        return "Левый край графика x(1) − w = " + Text(left) + " " + kBeyondDouble + why;
    if (BeyondDouble(right))
        return "Правый край графика x(n) + w = " + Text(right) + " " + kBeyondDouble + why;
    return std::nullopt;
}

std::optional<std::string> EqualIntervalOverflow(const TSampleStats& stats) {
    const Sample s = Ends(stats);
    // At least one interval, so that the division below never has a zero divisor.
    const std::int32_t k = std::max(stats.IntervalCount, std::int32_t{1});
    const Extended width =
        (static_cast<Extended>(s.last) - static_cast<Extended>(s.first)) / static_cast<Extended>(k);
    // This check must precede the narrowing to double below, since a width beyond the double's
    // range has no finite double to become.
    if (BeyondDouble(width))
        return "Ширина интервалов h = (x(n) − x(1)) / k = " + Text(width) + " " + kBeyondDouble +
               ": размах выборки слишком велик.";
    const double h = static_cast<double>(width);
    const std::vector<double> counts = EqualIntervalCounts(stats);
    // Element 0 is skipped, so j is the interval's number in the sentence. With n = 10, a count of
    // 2 and h = 1E-310 the density is 2/1E-309 = 2E309, beyond a double.
    for (std::size_t j = 1; j < counts.size(); ++j) {
        const Extended density = counts[j] / (static_cast<Extended>(s.n) * h);
        if (BeyondDouble(density))
            return "Плотность f*" + IntToStr(std::int32_t(j)) + " = Vj / (n·h) " + kBeyondDouble +
                   ": интервалы шириной h = " + Text(h) + " слишком узки.";
    }
    return std::nullopt;
}

std::optional<std::string> EqualProbabilityOverflow(const TSampleStats& stats) {
    const Sample s = Ends(stats);
    const std::vector<double> bounds = EqualProbabilityBounds(stats);
    // The group size is the numerator of the density M/(width·n). For M = 5, n = 100 and a width
    // of 1E-310 that is about 5E308, which is out of range.
    const Extended m = std::max(stats.ValuesPerInterval, std::int32_t{1});
    for (std::size_t j = 1; j < bounds.size(); ++j) {
        const Extended width = static_cast<Extended>(bounds[j]) - bounds[j - 1];
        // The builders stop with EZeroDivide at the first interval of width 0, so an overflow they
        // reported must lie before it. Searching further would blame an interval they never
        // reached, and would divide by zero here.
        if (width == 0)
            break;
        if (BeyondDouble(m / (width * static_cast<Extended>(s.n))))
            return "Плотность в интервале " + IntToStr(std::int32_t(j)) + " " + kBeyondDouble +
                   ": интервал шириной " + Text(width) + " слишком узок.";
    }
    return std::nullopt;
}

// The characteristics, the laws' parameters and so the criteria and the curves all start from
// the sample's variance.
std::optional<std::string> SpreadOverflow(const TSampleStats& stats) {
    // The spread is recomputed just to see whether it throws; its result is dropped. Errors other
    // than EOverflow leave this function and are caught in FailureExplanation.
    try {
        SampleSpread(stats, SampleMean(stats));
    } catch (const EOverflow&) {
        return std::string("Сумма квадратов отклонений значений от среднего ") + kBeyondDouble +
               ": дисперсия и моменты выборки не вычисляются.";
    }
    return std::nullopt;
}

std::optional<std::string> CharacteristicsOverflow(const TSampleStats& stats) {
    // The spread is tried first, so when both it and the histogram overflow, the user reads about
    // the variance.
    if (auto sentence = SpreadOverflow(stats))
        return sentence;
    // The modal interval is one of the equal-interval histogram's.
    if (auto sentence = EqualIntervalOverflow(stats))
        return "Модальный интервал не определяется. " + *sentence;
    return std::nullopt;
}

// Repeats the failed builder's critical arithmetic to find the values at fault. No sentence comes
// back when the builder and error type have no search here, or when the search finds nothing;
// FailureExplanation then uses the generic sentence.
std::optional<std::string> SampleSentence(const TSampleStats& stats, BuilderKind builder,
                                          const std::exception& error) {
    const bool zeroDivide = dynamic_cast<const EZeroDivide*>(&error) != nullptr;
    const bool overflow = dynamic_cast<const EOverflow*>(&error) != nullptr;
    switch (builder) {
    case BuilderKind::EqualIntervalChart:
    case BuilderKind::EqualIntervalTable:
        if (zeroDivide)
            return EqualIntervalZeroWidth(stats);
        if (overflow)
            return EqualIntervalOverflow(stats);
        break;
    case BuilderKind::EqualProbabilityChart:
    case BuilderKind::EqualProbabilityTable:
        if (zeroDivide)
            return EqualProbabilityZeroWidth(stats);
        if (overflow)
            return EqualProbabilityOverflow(stats);
        break;
    case BuilderKind::DistributionFunctionChart:
        if (overflow)
            return DistributionFunctionOverflow(stats);
        break;
    case BuilderKind::Characteristics:
        if (overflow)
            return CharacteristicsOverflow(stats);
        break;
    // Both start from the fitted parameters, so the variance is the one overflow looked for here;
    // one arising later gets the generic sentence.
    case BuilderKind::GoodnessOfFit:
    case BuilderKind::TheoreticalCurve:
        if (overflow)
            return SpreadOverflow(stats);
        break;
    default:
        break;
    }
    return std::nullopt;
}

} // namespace

std::string FailureExplanation(const TSampleStats& stats, BuilderKind builder,
                               const std::exception& error) {
    // Said from inside an error report: looking at the sample again must not fail in turn.
    try {
        // An exception thrown during this second look is swallowed, and the original error is
        // still explained by the generic sentence below.
        if (auto sentence = SampleSentence(stats, builder, error))
            return *sentence;
    } catch (const std::exception&) {
    }
    return GenericSentence(builder, error);
}

// For errors met outside a builder, such as reading a file or a number: no sample is examined and
// the sentence names no place.
std::string ErrorExplanation(const std::exception& error) {
    return GenericSentence(BuilderKind::None, error);
}

} // namespace pelor
