// SPDX-License-Identifier: MIT
#include "characteristics.h"

#include "builder_helpers.h"
#include "criteria_cores.h"
#include "engine_errors.h"
#include "equal_interval.h"
#include "float_checks.h"
#include "statistics_texts.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace pelor {
namespace {

using builder::X;

// x(i) of the raw sample, for the order-statistic rules of the cores.
core::OrderStatistic RawOrder(const TSampleStats& stats) {
    // The lambda holds a reference, so the function must not outlive stats. Narrowing the index is
    // sound because callers go through CheckRawSize first, which bounds n by MaxSampleSize.
    return [&stats](std::int64_t i) -> Extended { return X(stats, static_cast<std::int32_t>(i)); };
}

std::string Interval(Extended low, Extended high) {
    const std::vector<std::string> ends = EndTexts({low, high});
    return "(" + ends[0] + "; " + ends[1] + ")";
}

// How a characteristic is named and written.
enum class Format { Count, Scale, General, Level, Student, ModalInterval, Interval, Quantiles };

// The fixed wording of one characteristic. Its value and state come from the Characteristic with
// the same id.
struct Row {
    // Repeats the position in Rows on purpose, so that the order can be checked at compile time.
    CharacteristicId Id;
    const char* Name;
    Format Written;
    bool Masculine; // of the noun that "не определён" / "не определена" agrees with
};

// Indexed by the numeric value of the id, so a new characteristic takes the same place here as in
// CharacteristicId. The order of the printed table comes from the order in which
// AddCharacteristics appends items, not from this array.
constexpr Row Rows[] = {
    {CharacteristicId::SampleSize, "Объём выборки n", Format::Count, true},
    {CharacteristicId::Minimum, "Минимум x(1)", Format::Scale, true},
    {CharacteristicId::Maximum, "Максимум x(n)", Format::Scale, true},
    {CharacteristicId::Range, "Размах R = x(n) − x(1)", Format::Scale, true},
    {CharacteristicId::Mean, "Выборочное среднее x̄", Format::Scale, true},
    {CharacteristicId::StandardDeviation, "Исправленное с. к. о. S", Format::Scale, true},
    {CharacteristicId::Median, "Медиана Me", Format::Scale, false},
    {CharacteristicId::LowerQuartile, "Нижний квартиль Q1", Format::Scale, true},
    {CharacteristicId::UpperQuartile, "Верхний квартиль Q3", Format::Scale, true},
    {CharacteristicId::ModalInterval, "Модальный интервал", Format::ModalInterval, true},
    {CharacteristicId::Mode, "Мода Mo интервального ряда", Format::Scale, false},
    {CharacteristicId::M2, "Центральный момент m2", Format::General, true},
    {CharacteristicId::M3, "Центральный момент m3", Format::General, true},
    {CharacteristicId::M4, "Центральный момент m4", Format::General, true},
    {CharacteristicId::Skewness, "Асимметрия A = m3 / m2^(3/2)", Format::General, false},
    {CharacteristicId::Kurtosis, "Эксцесс E = m4 / m2² − 3", Format::General, true},
    {CharacteristicId::Variation, "Коэффициент вариации V = S / x̄, %", Format::General, true},
    {CharacteristicId::StandardError, "Стандартная ошибка среднего S / √n", Format::Scale, false},
    {CharacteristicId::Level, "Уровень значимости α", Format::Level, true},
    {CharacteristicId::Confidence, "Доверительная вероятность γ = 1 − α", Format::Level, false},
    {CharacteristicId::StudentQuantile, "Квантиль Стьюдента t(1 − α/2; n − 1)", Format::Student,
     true},
    {CharacteristicId::MeanInterval, "Доверительный интервал для среднего", Format::Interval, true},
    {CharacteristicId::ChiSquareQuantiles, "Квантили χ²(α/2; n − 1) и χ²(1 − α/2; n − 1)",
     Format::Quantiles, false},
    {CharacteristicId::VarianceInterval, "Доверительный интервал для дисперсии", Format::Interval,
     true},
    {CharacteristicId::DeviationInterval, "Доверительный интервал для с. к. о.", Format::Interval,
     true},
};

// Proves that the rows present stand where RowOf looks for them. It does not count the
// enumerators, so an id appended at the end of the enum needs its row added here by hand.
constexpr bool InTheOrderOfTheIds() {
    for (std::size_t i = 0; i < std::size(Rows); ++i) {
        if (static_cast<std::size_t>(Rows[i].Id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(InTheOrderOfTheIds());

const Row& RowOf(CharacteristicId id) {
    return Rows[static_cast<std::size_t>(id)];
}

// The state is settled before the format, because an undefined characteristic carries no number
// worth printing. Only Defined falls through to the second switch.
std::string ValueText(const Characteristic& item, const Row& row) {
    switch (item.State) {
    case CharacteristicState::AllValuesEqual:
        return row.Masculine ? "не определён: все значения равны"
                             : "не определена: все значения равны";
    // The text is fixed in the masculine and names the coefficient of variation, since
    // AddCharacteristics gives this state to that characteristic alone.
    case CharacteristicState::NotPositive:
        return "не определён: коэффициент вариации имеет смысл для положительных значений";
    case CharacteristicState::Defined:
        break;
    }
    switch (row.Written) {
    case Format::Count:
        // n of grouped data reaches 10^15, beyond a 32-bit text.
        return std::to_string(static_cast<std::int64_t>(item.Value));
    case Format::Scale:
        return ScaleText(item.Value);
    case Format::General:
        return GeneralText(item.Value);
    case Format::Level:
        return FloatToStr(item.Value);
    case Format::Student:
        return QuantileText(item.Value, 4);
    // The number of the interval precedes its ends, as in "3: [10; 20]". Square brackets set it
    // apart from the confidence intervals, which Interval writes in parentheses.
    case Format::ModalInterval: {
        const std::vector<std::string> ends = EndTexts({item.Low, item.High});
        return IntToStr(item.Number) + ": [" + ends[0] + "; " + ends[1] + "]";
    }
    case Format::Interval:
        return Interval(item.Low, item.High);
    case Format::Quantiles:
        return "(" + QuantileText(item.Low, 3) + "; " + QuantileText(item.High, 3) + ")";
    }
    return {};
}

// Degrees of freedom from which χ² quantiles come from the Cornish–Fisher expansion.
constexpr Extended ManyDegrees = 1e7L;

// The p-quantile of χ² with df degrees of freedom. Boost's inverse of the incomplete gamma
// function slows down beyond 10^7 degrees of freedom (a millisecond at 10^10) and gives up past
// 10^11, which grouped data reach; there the Cornish–Fisher expansion
// χ² = ν + z·√(2ν) + 2(z² − 1)/3 + (z³ − 7z)/(9√(2ν)) − (6z⁴ + 14z² − 32)/(405ν), z the normal
// quantile, whose next term is of order ν^(−3/2), agrees with Boost to the last bits of Extended
// from 10^7 on. A raw sample never has that many.
Extended ChiSquareQuantile(Extended df, Extended p) {
    if (df < ManyDegrees) {
        const boost::math::chi_squared_distribution<Extended> chi2(df);
        return BoostChecked([&] { return boost::math::quantile(chi2, p); });
    }
    // One formula serves both tails: z is negative for p below 0.5, which puts the result below
    // df.
    const Extended z = BoostChecked(
        [&] { return boost::math::quantile(boost::math::normal_distribution<Extended>(), p); });
    // √(2ν), used by the second and the fourth term. For df = 10^8 and p = 0.975, z is about 1.96
    // and root about 14 142, so the second term adds about 27 700 and the third only about 1.9.
    const Extended root = std::sqrt(2 * df);
    const Extended z2 = z * z;
    return df + z * root + 2 * (z2 - 1) / 3 + (z2 * z - 7 * z) / (9 * root) -
           (6 * z2 * z2 + 14 * z2 - 32) / (405 * df);
}

} // namespace

namespace core {

// Two passes: the mean first, then the powers of the deviations from it. n must be the total of
// the weights, not the number of values. Values 1 and 3 with weights 3 and 1 have n = 4, mean 6/4
// = 1.5 and squares 3·0.25 + 2.25 = 3, hence an unbiased variance of 1 and M2 = 0.75.
CentralMoments WeightedMoments(std::int64_t n, std::span<const double> values,
                               std::span<const std::int64_t> weights) {
    const auto weight = [&](std::size_t i) -> std::int64_t {
        return weights.empty() ? 1 : weights[i];
    };
    CentralMoments m;
    ExactSum sum;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A weight of 1 adds the value itself: the same sum without forming a product, which
        // spares a raw sample that work.
        if (weight(i) == 1) {
            sum.Add(values[i]);
        } else {
            sum.AddProduct(values[i], weight(i));
        }
    }
    // The sum is exact, so one division rounds it within a unit of Extended's last place: far
    // below the six digits shown, and 0 or x(1) exactly when the sample is centred or all equal.
    m.Mean = sum.Value() / static_cast<Extended>(n);
    // Unlike the sum for the mean, these add rounded powers. Compensation limits the loss, which
    // matters most for s3, whose terms have both signs and cancel.
    CompensatedSum s2;
    CompensatedSum s3;
    CompensatedSum s4;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Extended holds 10^15 times the fourth power of any double deviation, so nothing here
        // overflows.
        const Extended d = static_cast<Extended>(values[i]) - m.Mean;
        const Extended d2 = d * d;
        if (weight(i) == 1) {
            s2.Add(d2);
            s3.Add(d2 * d);
            s4.Add(d2 * d2);
        } else {
            const auto w = static_cast<Extended>(weight(i));
            s2.Add(w * d2);
            s3.Add(w * d2 * d);
            s4.Add(w * d2 * d2);
        }
    }
    // This undivided sum is what has to fit a double: StoreDouble is called only for its EOverflow
    // and its result is dropped. The divisions below go on from the extended value.
    const Extended squares = s2.Value();
    // The main window's spread estimates fail beyond a double; the table agrees with them.
    StoreDouble(squares);
    // A single observation has no n − 1 to divide by; its variance is set to 0 instead of forming
    // 0/0.
    m.UnbiasedVariance = n > 1 ? squares / static_cast<Extended>(n - 1) : 0;
    m.StandardDeviation = std::sqrt(m.UnbiasedVariance);
    m.M2 = squares / static_cast<Extended>(n);
    m.M3 = CheckedExtended(s3.Value() / static_cast<Extended>(n));
    m.M4 = CheckedExtended(s4.Value() / static_cast<Extended>(n));
    return m;
}

// Places p on the scale of ranks 1..n and interpolates between the two neighbours. For n = 10 and
// p = 0.25, h = 9·0.25 + 1 = 3.25, so the result is x(3) + 0.25·(x(4) − x(3)). Needs n ≥ 1 and p
// within 0..1.
Extended InterpolatedQuantile(std::int64_t n, const OrderStatistic& x, Extended p) {
    const Extended h = static_cast<Extended>(n - 1) * p + 1;
    const auto low = static_cast<std::int64_t>(std::floor(h));
    // Reached for p = 1 and for n = 1, where x(low + 1) would lie past the last value.
    if (low >= n) {
        return x(n);
    }
    const Extended fraction = h - static_cast<Extended>(low);
    const Extended a = x(low);
    const Extended b = x(low + 1);
    return a + fraction * (b - a);
}

// The median of the lower or upper n/2 values, the middle value of an odd n belonging to neither
// half. For n = 9 the halves are x(1)..x(4) and x(6)..x(9), giving (x(2) + x(3))/2 and (x(7) +
// x(8))/2; for n = 10 they hold five values each, giving x(3) and x(8). Needs n ≥ 2, or the halves
// are empty.
Extended HalfQuartileOf(std::int64_t n, const OrderStatistic& x, bool upper) {
    const std::int64_t half = n / 2;
    const std::int64_t first = upper ? n - half + 1 : 1;
    const std::int64_t last = first + half - 1;
    // Integer division picks the lower of the two middle ranks when the half is even, so its
    // partner is middle + 1.
    const std::int64_t middle = first + (last - first) / 2;
    if (half % 2 == 1) {
        return x(middle);
    }
    return (x(middle) + x(middle + 1)) / 2;
}

// Since m is the first largest figure and V0 = 0, Vm − Vm−1 > 0 and the divisor is never 0.
void AddMode(const std::vector<double>& bounds, const std::vector<Extended>& figures,
             std::vector<Characteristic>& items) {
    // Entry 0 of figures is only a placeholder, so k is one less than its size; bounds holds the k
    // + 1 ends, interval j running from bounds[j − 1] to bounds[j].
    const int k = static_cast<int>(figures.size()) - 1;
    int m = 1;
    for (int j = 2; j <= k; ++j) {
        // The strict comparison keeps the first of equal maxima. For figures 2, 5, 5 it selects m
        // = 2, where rise = 3 and fall = 0 put the mode at the right end of that interval.
        if (figures[static_cast<std::size_t>(j)] > figures[static_cast<std::size_t>(m)]) {
            m = j;
        }
    }
    // Neighbours beyond the first and last interval count as 0, which also keeps the placeholder
    // entry and the index k + 1 from being read.
    const auto figure = [&](int j) -> Extended {
        return j < 1 || j > k ? 0 : figures[static_cast<std::size_t>(j)];
    };
    const Extended left = bounds[static_cast<std::size_t>(m - 1)];
    const Extended right = bounds[static_cast<std::size_t>(m)];
    const Extended rise = figure(m) - figure(m - 1);
    const Extended fall = figure(m) - figure(m + 1);
    // The mode leans towards the taller neighbour. With figures 3, 8, 6 and a modal interval from
    // 10 to 20, rise = 5 and fall = 2 give 10 + 10·5/7 ≈ 17.14.
    const Extended mode = left + (right - left) * CheckedDivide(rise, rise + fall);
    Characteristic interval{CharacteristicId::ModalInterval};
    interval.Low = left;
    interval.High = right;
    interval.Number = m;
    items.push_back(interval);
    items.push_back({CharacteristicId::Mode, CharacteristicState::Defined, CheckedExtended(mode)});
}

// Appends to items as it goes, so whatever was computed before an exception stays with the caller.
// The sequence of the calls is therefore the row order of the table and also decides which rows
// survive an error.
void AddCharacteristics(const CharacteristicsSource& source, const CentralMoments& m, double alpha,
                        std::vector<Characteristic>& items) {
    const std::int64_t n = source.SampleSize;
    const Extended mean = m.Mean;
    const Extended s = m.StandardDeviation;
    const Extended first = source.First;
    const Extended last = source.Last;
    const auto add = [&items](CharacteristicId id, Extended value) {
        items.push_back({id, CharacteristicState::Defined, value});
    };
    const auto addInterval = [&items](CharacteristicId id, Extended low, Extended high) {
        Characteristic item{id};
        item.Low = low;
        item.High = high;
        items.push_back(item);
    };
    add(CharacteristicId::SampleSize, static_cast<Extended>(n));
    add(CharacteristicId::Minimum, first);
    add(CharacteristicId::Maximum, last);
    add(CharacteristicId::Range, last - first);
    add(CharacteristicId::Mean, mean);
    add(CharacteristicId::StandardDeviation, s);
    // The source is asked by id and not by a probability, because the rule for the quartiles is
    // its own choice.
    for (const CharacteristicId id : {CharacteristicId::Median, CharacteristicId::LowerQuartile,
                                      CharacteristicId::UpperQuartile}) {
        add(id, source.Quantile(id));
    }
    // The source appends the modal interval and the mode itself, so it must push both, in this
    // order, even when they are undefined.
    source.Mode(items);

    add(CharacteristicId::M2, m.M2);
    add(CharacteristicId::M3, m.M3);
    add(CharacteristicId::M4, m.M4);
    // Without spread M2 is 0 and both ratios would divide by it. Marking them undefined, instead
    // of letting the division throw, lets the rest of the list be computed.
    if (source.Spreadless) {
        items.push_back({CharacteristicId::Skewness, CharacteristicState::AllValuesEqual});
        items.push_back({CharacteristicId::Kurtosis, CharacteristicState::AllValuesEqual});
    } else {
        // Two different values give m2 > 0 in Extended, whose range holds their squares.
        add(CharacteristicId::Skewness, CheckedDivide(m.M3, m.M2 * std::sqrt(m.M2)));
        add(CharacteristicId::Kurtosis, CheckedExtended(CheckedDivide(m.M4, m.M2 * m.M2) - 3));
    }
    // A ratio to the mean measures spread only on a scale that starts at 0: for values of either
    // sign the mean may be near 0 and V any size.
    if (source.Positive) {
        // With all values above 0 the mean is above 0 too, so it can serve as the divisor.
        add(CharacteristicId::Variation, CheckedExtended(s / mean * 100));
    } else {
        items.push_back({CharacteristicId::Variation, CharacteristicState::NotPositive});
    }
    const Extended error = s / std::sqrt(static_cast<Extended>(n));
    add(CharacteristicId::StandardError, error);

    const Extended a = alpha;
    add(CharacteristicId::Level, a);
    add(CharacteristicId::Confidence, 1 - a);
    // Both distributions need df > 0, so everything from here on requires n ≥ 2; the items above
    // do not.
    const auto df = static_cast<Extended>(n - 1);
    // The interval is two-sided, with α/2 in each tail: α = 0.05 asks for the 0.975 quantile.
    const Extended t = BoostChecked([&] {
        return boost::math::quantile(boost::math::students_t_distribution<Extended>(df), 1 - a / 2);
    });
    add(CharacteristicId::StudentQuantile, t);
    addInterval(CharacteristicId::MeanInterval, mean - t * error, mean + t * error);
    const Extended lowQuantile = ChiSquareQuantile(df, a / 2);
    const Extended highQuantile = ChiSquareQuantile(df, 1 - a / 2);
    addInterval(CharacteristicId::ChiSquareQuantiles, lowQuantile, highQuantile);
    const Extended squares = df * m.UnbiasedVariance;
    // The ends cross over: dividing by the larger quantile gives the lower end. For n = 10, S² = 4
    // and α = 0.05, squares = 36 and the quantiles are about 2.70 and 19.02, so the interval is
    // about (1.89; 13.33).
    const Extended varianceLow = CheckedDivide(squares, highQuantile);
    const Extended varianceHigh = CheckedDivide(squares, lowQuantile);
    addInterval(CharacteristicId::VarianceInterval, varianceLow, varianceHigh);
    // The square root is increasing, so the roots of the variance's ends are the ends for the
    // deviation, in the same order.
    addInterval(CharacteristicId::DeviationInterval, std::sqrt(varianceLow),
                std::sqrt(varianceHigh));
}

} // namespace core

namespace {

// Guards the stored values before they are read by index. The upper limit stands in the message as
// a literal, so a change of MaxSampleSize has to be carried over to the text.
void CheckRawSize(std::int32_t n, std::int32_t least) {
    if (n < least || n > MaxSampleSize) {
        throw std::out_of_range("sample size outside " + std::to_string(least) + "..500");
    }
}

// x(i) is stored at index i, hence the skipped entry 0. The span only views stats, and its length
// is taken from SampleSize, so the size is checked before this is called.
std::span<const double> RawValues(const TSampleStats& stats) {
    return {stats.SortedValues.data() + 1, static_cast<std::size_t>(stats.SampleSize)};
}

} // namespace

// The same mean as in WeightedMoments without the second pass, so a spread too large for a double
// does not stop it.
Extended ExactMean(const TSampleStats& stats) {
    CheckRawSize(stats.SampleSize, 1);
    core::ExactSum sum;
    for (const double x : RawValues(stats)) {
        sum.Add(x);
    }
    return sum.Value() / static_cast<Extended>(stats.SampleSize);
}

CentralMoments SampleMoments(const TSampleStats& stats) {
    CheckRawSize(stats.SampleSize, 1);
    return core::WeightedMoments(stats.SampleSize, RawValues(stats));
}

Extended SampleQuantile(const TSampleStats& stats, Extended p) {
    CheckRawSize(stats.SampleSize, 1);
    return core::InterpolatedQuantile(stats.SampleSize, RawOrder(stats), p);
}

// At least two values are required, since half of a single one is empty.
Extended HalfQuartile(const TSampleStats& stats, bool upper) {
    CheckRawSize(stats.SampleSize, 2);
    return core::HalfQuartileOf(stats.SampleSize, RawOrder(stats), upper);
}

// Returns nullptr for an id the list does not hold, as when the computation stopped before
// reaching it. The pointer leads into Items and lasts only while that vector is left unchanged.
const Characteristic* CharacteristicsResult::Find(CharacteristicId id) const {
    for (const Characteristic& item : Items) {
        if (item.Id == id) {
            return &item;
        }
    }
    return nullptr;
}

// Errors come out in two ways: a bad level, a bad size or a failure of the moments is thrown at
// once, while one raised later, in building the list, is kept in Stopped beside the items already
// found.
CharacteristicsResult Characteristics(const TSampleStats& stats, double alpha,
                                      const Conventions& conventions) {
    CheckSignificanceLevel(alpha);
    CharacteristicsResult result;
    result.Alpha = alpha;
    result.Choices = conventions;
    // Comes before the reads of x(1) and x(n) below, because it is the call that checks
    // SampleSize.
    const CentralMoments m = SampleMoments(stats);
    result.Items.reserve(std::size(Rows));
    const std::int32_t n = stats.SampleSize;
    // The values are in ascending order, so equal ends mean that all of them are equal.
    const bool allEqual = X(stats, 1) == X(stats, n);
    const bool halves = conventions.Quartiles == QuartileRule::Halves;
    core::CharacteristicsSource source;
    source.SampleSize = n;
    source.First = X(stats, 1);
    source.Last = X(stats, n);
    source.Spreadless = allEqual;
    source.Positive = X(stats, 1) > 0;
    // Captures locals by reference, which is sound because source is used only within this
    // function. Its choice of rule has to agree with the wording of RawQuantileNote.
    source.Quantile = [&](CharacteristicId id) {
        switch (id) {
        case CharacteristicId::LowerQuartile:
            return halves ? HalfQuartile(stats, false) : SampleQuantile(stats, 0.25L);
        case CharacteristicId::UpperQuartile:
            return halves ? HalfQuartile(stats, true) : SampleQuantile(stats, 0.75L);
        default:
            return SampleQuantile(stats, 0.5L);
        }
    };
    // The modal interval of the equal-interval histogram, its counts half-counted on inner
    // boundaries as its table shows them.
    source.Mode = [&](std::vector<Characteristic>& items) {
        const std::vector<double> bounds = EqualIntervalBounds(stats);
        const std::vector<double> counts = EqualIntervalCounts(stats);
        // Both items are still appended, so the table keeps their rows, with the text for equal
        // values in place of numbers.
        if (allEqual) {
            items.push_back({CharacteristicId::ModalInterval, CharacteristicState::AllValuesEqual});
            items.push_back({CharacteristicId::Mode, CharacteristicState::AllValuesEqual});
            return;
        }
        core::AddMode(bounds, std::vector<Extended>(counts.begin(), counts.end()), items);
    };
    try {
        core::AddCharacteristics(source, m, alpha, result.Items);
    } catch (...) {
        // Nothing is lost here: the table functions rethrow it once the rows are delivered, and
        // other callers have to look at Stopped themselves.
        result.Stopped = std::current_exception();
    }
    return result;
}

namespace {

std::string RawQuantileNote(const Conventions& choices) {
    return choices.Quartiles == QuartileRule::Halves
               ? "Медиана: линейная интерполяция между порядковыми статистиками; "
                 "квартили: медианы половин выборки (при нечётном n медиана в "
                 "половины не входит)"
               : "Квантили: линейная интерполяция между порядковыми статистиками";
}

// What grouped data's table says of itself: the mark, then, once the list is complete, the
// rules of its quantiles and its mode.
std::vector<std::string> GroupedNotes(const CharacteristicsResult& result) {
    const std::string mark(GroupedMark);
    // Grouped is dereferenced without a test, so it must be set; FormatRows calls this only when
    // it is.
    if (*result.Grouped == GroupedKind::Values) {
        std::vector<std::string> notes{"Характеристики " + mark +
                                       ": каждое значение xi взято ni раз, x(i) — по "
                                       "накопленным частотам"};
        if (!result.Stopped) {
            notes.push_back(RawQuantileNote(result.Choices));
            notes.push_back("Модальный интервал и мода — по гистограмме равных интервалов "
                            "значений с их частотами");
        }
        return notes;
    }
    std::vector<std::string> notes{"Характеристики " + mark +
                                   ": значения интервала взяты в его середине; x(1) = a1, "
                                   "x(n) = bk"};
    if (result.Stopped) {
        return notes;
    }
    notes.push_back("Медиана и квартили: линейная интерполяция в первом интервале, где "
                    "накопленная частота достигает n·p: Q = a + h·(n·p − Nнак)/nm");
    // Halves cannot be applied to an interval series, so the note says which rule stands in for
    // the one chosen.
    if (result.Choices.Quartiles == QuartileRule::Halves) {
        notes.push_back("Квартили интервального ряда — при n/4 и 3n/4: медианы половин "
                        "требуют самих значений");
    }
    // With unequal widths a wide interval may hold the most values merely by being wide: 10 values
    // over a width of 10 have density 1, while 6 over a width of 2 have density 3, and the mode
    // belongs to the latter.
    notes.push_back(result.ModeByDensity
                        ? "Мода: интервалы разной ширины, поэтому по плотностям fi = ni/hi: "
                          "Mo = a + h·(fm − fm−1)/((fm − fm−1) + (fm − fm+1)) в интервале "
                          "наибольшей плотности"
                        : "Мода: Mo = a + h·(nm − nm−1)/((nm − nm−1) + (nm − nm+1)) в "
                          "интервале наибольшей частоты");
    return notes;
}

// The rows one by one through one row whose cells keep their room: the table is formatted on
// every change of the level, and a vector of cells per row would cost more than its texts.
template <typename Deliver> void FormatRows(const CharacteristicsResult& result, Deliver deliver) {
    // Only the first and the last cell are ever written, so columns 1..3 stay empty as NameValue
    // rows require. The next row overwrites this one, so a deliver that keeps a row must copy it.
    TableRow row{TableRowKind::NameValue, std::vector<std::string>(SummaryValueColumn + 1)};
    int index = 0;
    const auto nameValue = [&](const char* name, std::string value) {
        row.Cells.front() = name;
        row.Cells.back() = std::move(value);
        deliver(index++, row);
    };
    nameValue("Характеристика", "Значение");
    for (const Characteristic& item : result.Items) {
        const Row& format = RowOf(item.Id);
        nameValue(format.Name, ValueText(item, format));
    }
    // Grouped data gets its notes even after an error, since the first of them marks the table as
    // grouped; a raw table that stopped gets none.
    if (result.Grouped) {
        for (const std::string& note : GroupedNotes(result)) {
            deliver(index++, NoteRow(note));
        }
        return;
    }
    if (!result.Stopped) {
        deliver(index, NoteRow(RawQuantileNote(result.Choices)));
    }
}

} // namespace

std::vector<TableRow> TableOf(const CharacteristicsResult& result) {
    std::vector<TableRow> rows;
    // Room for the header and one note; grouped data may bring more notes, and the vector then
    // grows.
    rows.reserve(result.Items.size() + 2);
    FormatRows(result, [&rows](int, const TableRow& row) { rows.push_back(row); });
    return rows;
}

void CharacteristicsTableRows(const TSampleStats& stats, double alpha, const RowSink& row,
                              const Conventions& conventions) {
    const CharacteristicsResult result = Characteristics(stats, alpha, conventions);
    FormatRows(result, row);
    // Rethrown only after the rows have gone out, so the sink has the finished part of the table
    // before the caller sees the error.
    if (result.Stopped) {
        std::rethrow_exception(result.Stopped);
    }
}

void CharacteristicsTableRows(const TSampleStats& stats, double alpha, const CellSink& cell,
                              const Conventions& conventions) {
    const CharacteristicsResult result = Characteristics(stats, alpha, conventions);
    // DeliverCells leaves out empty cells, so this sink gets a name in column 0 and a value in
    // column SummaryValueColumn, with nothing for the columns between.
    FormatRows(result, [&cell](int index, const TableRow& row) { DeliverCells(row, index, cell); });
    if (result.Stopped) {
        std::rethrow_exception(result.Stopped);
    }
}

} // namespace pelor
