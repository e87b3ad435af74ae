// SPDX-License-Identifier: MIT
#include "characteristics.h"

#include "builder_helpers.h"
#include "engine_errors.h"
#include "equal_interval.h"
#include "float_checks.h"
#include "statistics_texts.h"

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace pelor {
namespace {

using builder::X;

// A compensated (Neumaier) sum: the plain running sum of 500 terms loses enough of its last
// digits to turn a six-digit rounding the wrong way near a half.
class CompensatedSum {
public:
    void Add(Extended term) {
        const Extended next = sum_ + term;
        if (std::fabs(sum_) >= std::fabs(term)) {
            correction_ += (sum_ - next) + term;
        } else {
            correction_ += (term - next) + sum_;
        }
        sum_ = next;
    }
    Extended Value() const { return sum_ + correction_; }

private:
    Extended sum_ = 0;
    Extended correction_ = 0;
};

// The exact sum of doubles as Shewchuk's expansion: partials of increasing magnitude that do not
// overlap, each addition split by two-sum into its rounded value and its exact error. Extended
// has the range for 500 doubles, so no partial can overflow.
class ExactSum {
public:
    void Add(Extended x) {
        std::size_t kept = 0;
        for (Extended y : partials_) {
            if (std::fabs(x) < std::fabs(y)) {
                std::swap(x, y);
            }
            const Extended high = x + y;
            const Extended low = y - (high - x);
            if (low != 0) {
                partials_[kept++] = low;
            }
            x = high;
        }
        partials_.resize(kept);
        partials_.push_back(x);
    }
    // From the largest partial down: the partials do not overlap, so this rounds the exact sum
    // to within one unit of the last place, and an exact zero stays zero.
    Extended Value() const {
        Extended sum = 0;
        for (auto p = partials_.rbegin(); p != partials_.rend(); ++p) {
            sum += *p;
        }
        return sum;
    }

private:
    std::vector<Extended> partials_;
};

// The modal interval of the equal-interval histogram: the first interval with the largest
// count (the counts half-counted on inner boundaries, as its table shows them), and the
// interpolated mode Mo = A + h·(Vm − Vm−1) / ((Vm − Vm−1) + (Vm − Vm+1)), with V0 = Vk+1 = 0
// and A, h the counting interval's left end and width. Since m is the first largest count,
// Vm − Vm−1 > 0 and the divisor is never 0.
void AddMode(const TSampleStats& stats, std::vector<Characteristic>& items) {
    const std::vector<double> bounds = EqualIntervalBounds(stats);
    const std::vector<double> counts = EqualIntervalCounts(stats);
    const int k = static_cast<int>(counts.size()) - 1;
    if (X(stats, 1) == X(stats, stats.SampleSize)) {
        items.push_back({CharacteristicId::ModalInterval, CharacteristicState::AllValuesEqual});
        items.push_back({CharacteristicId::Mode, CharacteristicState::AllValuesEqual});
        return;
    }
    int m = 1;
    for (int j = 2; j <= k; ++j) {
        if (counts[static_cast<std::size_t>(j)] > counts[static_cast<std::size_t>(m)]) {
            m = j;
        }
    }
    const auto count = [&](int j) -> Extended {
        return j < 1 || j > k ? 0 : counts[static_cast<std::size_t>(j)];
    };
    const Extended left = bounds[static_cast<std::size_t>(m - 1)];
    const Extended right = bounds[static_cast<std::size_t>(m)];
    const Extended rise = count(m) - count(m - 1);
    const Extended fall = count(m) - count(m + 1);
    const Extended mode = left + (right - left) * CheckedDivide(rise, rise + fall);
    Characteristic interval{CharacteristicId::ModalInterval};
    interval.Low = left;
    interval.High = right;
    interval.Number = m;
    items.push_back(interval);
    items.push_back({CharacteristicId::Mode, CharacteristicState::Defined, CheckedExtended(mode)});
}

// Everything after the moments, in the table's order; an error leaves the items before it.
void AddCharacteristics(const TSampleStats& stats, const CentralMoments& m, double alpha,
                        const Conventions& conventions, std::vector<Characteristic>& items) {
    const std::int32_t n = stats.SampleSize;
    const Extended mean = m.Mean;
    const Extended s = m.StandardDeviation;
    const Extended first = X(stats, 1);
    const Extended last = X(stats, n);
    const bool allEqual = first == last;
    const auto add = [&items](CharacteristicId id, Extended value) {
        items.push_back({id, CharacteristicState::Defined, value});
    };
    const auto addInterval = [&items](CharacteristicId id, Extended low, Extended high) {
        Characteristic item{id};
        item.Low = low;
        item.High = high;
        items.push_back(item);
    };
    add(CharacteristicId::SampleSize, n);
    add(CharacteristicId::Minimum, first);
    add(CharacteristicId::Maximum, last);
    add(CharacteristicId::Range, last - first);
    add(CharacteristicId::Mean, mean);
    add(CharacteristicId::StandardDeviation, s);
    add(CharacteristicId::Median, SampleQuantile(stats, 0.5L));
    const bool halves = conventions.Quartiles == QuartileRule::Halves;
    add(CharacteristicId::LowerQuartile,
        halves ? HalfQuartile(stats, false) : SampleQuantile(stats, 0.25L));
    add(CharacteristicId::UpperQuartile,
        halves ? HalfQuartile(stats, true) : SampleQuantile(stats, 0.75L));
    AddMode(stats, items);

    add(CharacteristicId::M2, m.M2);
    add(CharacteristicId::M3, m.M3);
    add(CharacteristicId::M4, m.M4);
    if (allEqual) {
        items.push_back({CharacteristicId::Skewness, CharacteristicState::AllValuesEqual});
        items.push_back({CharacteristicId::Kurtosis, CharacteristicState::AllValuesEqual});
    } else {
        // Two different values give m2 > 0 in Extended, whose range holds their squares.
        add(CharacteristicId::Skewness, CheckedDivide(m.M3, m.M2 * std::sqrt(m.M2)));
        add(CharacteristicId::Kurtosis, CheckedExtended(CheckedDivide(m.M4, m.M2 * m.M2) - 3));
    }
    // A ratio to the mean measures spread only on a scale that starts at 0: for values of either
    // sign the mean may be near 0 and V any size.
    if (first > 0) {
        add(CharacteristicId::Variation, CheckedExtended(s / mean * 100));
    } else {
        items.push_back({CharacteristicId::Variation, CharacteristicState::NotPositive});
    }
    const Extended error = s / std::sqrt(static_cast<Extended>(n));
    add(CharacteristicId::StandardError, error);

    const Extended a = alpha;
    add(CharacteristicId::Level, a);
    add(CharacteristicId::Confidence, 1 - a);
    const auto df = static_cast<Extended>(n - 1);
    const Extended t = BoostChecked([&] {
        return boost::math::quantile(boost::math::students_t_distribution<Extended>(df), 1 - a / 2);
    });
    add(CharacteristicId::StudentQuantile, t);
    addInterval(CharacteristicId::MeanInterval, mean - t * error, mean + t * error);
    const boost::math::chi_squared_distribution<Extended> chi2(df);
    const Extended lowQuantile = BoostChecked([&] { return boost::math::quantile(chi2, a / 2); });
    const Extended highQuantile =
        BoostChecked([&] { return boost::math::quantile(chi2, 1 - a / 2); });
    addInterval(CharacteristicId::ChiSquareQuantiles, lowQuantile, highQuantile);
    const Extended squares = df * m.UnbiasedVariance;
    const Extended varianceLow = CheckedDivide(squares, highQuantile);
    const Extended varianceHigh = CheckedDivide(squares, lowQuantile);
    addInterval(CharacteristicId::VarianceInterval, varianceLow, varianceHigh);
    addInterval(CharacteristicId::DeviationInterval, std::sqrt(varianceLow),
                std::sqrt(varianceHigh));
}

std::string Interval(Extended low, Extended high) {
    const std::vector<std::string> ends = EndTexts({low, high});
    return "(" + ends[0] + "; " + ends[1] + ")";
}

// How a characteristic is named and written.
enum class Format { Count, Scale, General, Level, Student, ModalInterval, Interval, Quantiles };

struct Row {
    CharacteristicId Id;
    const char* Name;
    Format Written;
    bool Masculine; // of the noun that "не определён" / "не определена" agrees with
};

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

std::string ValueText(const Characteristic& item, const Row& row) {
    switch (item.State) {
    case CharacteristicState::AllValuesEqual:
        return row.Masculine ? "не определён: все значения равны"
                             : "не определена: все значения равны";
    case CharacteristicState::NotPositive:
        return "не определён: коэффициент вариации имеет смысл для положительных значений";
    case CharacteristicState::Defined:
        break;
    }
    switch (row.Written) {
    case Format::Count:
        return IntToStr(static_cast<std::int32_t>(item.Value));
    case Format::Scale:
        return ScaleText(item.Value);
    case Format::General:
        return GeneralText(item.Value);
    case Format::Level:
        return FloatToStr(item.Value);
    case Format::Student:
        return QuantileText(item.Value, 4);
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

} // namespace

Extended ExactMean(const TSampleStats& stats) {
    const std::int32_t n = stats.SampleSize;
    if (n < 1 || n > MaxSampleSize) {
        throw std::out_of_range("sample size outside 1..500");
    }
    ExactSum sum;
    for (std::int32_t i = 1; i <= n; ++i) {
        sum.Add(X(stats, i));
    }
    // The sum is exact, so one division rounds it within a unit of Extended's last place: far
    // below the six digits shown, and 0 or x(1) exactly when the sample is centred or all equal.
    return sum.Value() / static_cast<Extended>(n);
}

CentralMoments SampleMoments(const TSampleStats& stats) {
    CentralMoments m;
    m.Mean = ExactMean(stats);
    CompensatedSum s2;
    CompensatedSum s3;
    CompensatedSum s4;
    const std::int32_t n = stats.SampleSize;
    for (std::int32_t i = 1; i <= n; ++i) {
        // Extended holds the fourth power of any double deviation, so nothing here overflows.
        const Extended d = static_cast<Extended>(X(stats, i)) - m.Mean;
        const Extended d2 = d * d;
        s2.Add(d2);
        s3.Add(d2 * d);
        s4.Add(d2 * d2);
    }
    const Extended squares = s2.Value();
    // The main window's spread estimates fail beyond a double; the table agrees with them.
    StoreDouble(squares);
    m.UnbiasedVariance = n > 1 ? squares / static_cast<Extended>(n - 1) : 0;
    m.StandardDeviation = std::sqrt(m.UnbiasedVariance);
    m.M2 = squares / n;
    m.M3 = CheckedExtended(s3.Value() / n);
    m.M4 = CheckedExtended(s4.Value() / n);
    return m;
}

Extended SampleQuantile(const TSampleStats& stats, Extended p) {
    const std::int32_t n = stats.SampleSize;
    if (n < 1 || n > MaxSampleSize) {
        throw std::out_of_range("sample size outside 1..500");
    }
    const Extended h = static_cast<Extended>(n - 1) * p + 1;
    const auto low = static_cast<std::int32_t>(std::floor(h));
    if (low >= n) {
        return X(stats, n);
    }
    const Extended fraction = h - static_cast<Extended>(low);
    const Extended a = X(stats, low);
    const Extended b = X(stats, low + 1);
    return a + fraction * (b - a);
}

Extended HalfQuartile(const TSampleStats& stats, bool upper) {
    const std::int32_t n = stats.SampleSize;
    if (n < 2 || n > MaxSampleSize) {
        throw std::out_of_range("sample size outside 2..500");
    }
    const std::int32_t half = n / 2;
    const std::int32_t first = upper ? n - half + 1 : 1;
    const std::int32_t last = first + half - 1;
    const std::int32_t middle = (first + last) / 2;
    if (half % 2 == 1) {
        return X(stats, middle);
    }
    return (static_cast<Extended>(X(stats, middle)) + X(stats, middle + 1)) / 2;
}

const Characteristic* CharacteristicsResult::Find(CharacteristicId id) const {
    for (const Characteristic& item : Items) {
        if (item.Id == id) {
            return &item;
        }
    }
    return nullptr;
}

CharacteristicsResult Characteristics(const TSampleStats& stats, double alpha,
                                      const Conventions& conventions) {
    CheckSignificanceLevel(alpha);
    CharacteristicsResult result;
    result.Alpha = alpha;
    result.Choices = conventions;
    const CentralMoments m = SampleMoments(stats);
    result.Items.reserve(std::size(Rows));
    try {
        AddCharacteristics(stats, m, alpha, conventions, result.Items);
    } catch (...) {
        result.Stopped = std::current_exception();
    }
    return result;
}

namespace {

// The rows one by one through one row whose cells keep their room: the table is formatted on
// every change of the level, and a vector of cells per row would cost more than its texts.
template <typename Deliver> void FormatRows(const CharacteristicsResult& result, Deliver deliver) {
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
    if (!result.Stopped) {
        deliver(index,
                NoteRow(result.Choices.Quartiles == QuartileRule::Halves
                            ? "Медиана: линейная интерполяция между порядковыми статистиками; "
                              "квартили: медианы половин выборки (при нечётном n медиана в "
                              "половины не входит)"
                            : "Квантили: линейная интерполяция между порядковыми статистиками"));
    }
}

} // namespace

std::vector<TableRow> TableOf(const CharacteristicsResult& result) {
    std::vector<TableRow> rows;
    rows.reserve(result.Items.size() + 2);
    FormatRows(result, [&rows](int, const TableRow& row) { rows.push_back(row); });
    return rows;
}

void CharacteristicsTableRows(const TSampleStats& stats, double alpha, const RowSink& row,
                              const Conventions& conventions) {
    const CharacteristicsResult result = Characteristics(stats, alpha, conventions);
    FormatRows(result, row);
    if (result.Stopped) {
        std::rethrow_exception(result.Stopped);
    }
}

void CharacteristicsTableRows(const TSampleStats& stats, double alpha, const CellSink& cell,
                              const Conventions& conventions) {
    const CharacteristicsResult result = Characteristics(stats, alpha, conventions);
    FormatRows(result, [&cell](int index, const TableRow& row) { DeliverCells(row, index, cell); });
    if (result.Stopped) {
        std::rethrow_exception(result.Stopped);
    }
}

} // namespace pelor
