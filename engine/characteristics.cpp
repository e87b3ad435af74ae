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
void ModeRows(const TSampleStats& stats, int& row, const CellSink& cell) {
    const std::vector<double> bounds = EqualIntervalBounds(stats);
    const std::vector<double> counts = EqualIntervalCounts(stats);
    const int k = static_cast<int>(counts.size()) - 1;
    if (X(stats, 1) == X(stats, stats.SampleSize)) {
        SummaryRow(cell, row++, "Модальный интервал", "не определён: все значения равны");
        SummaryRow(cell, row++, "Мода Mo интервального ряда", "не определена: все значения равны");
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
    const std::vector<std::string> ends = EndTexts({left, right});
    SummaryRow(cell, row++, "Модальный интервал",
               IntToStr(m) + ": [" + ends[0] + "; " + ends[1] + "]");
    SummaryRow(cell, row++, "Мода Mo интервального ряда", ScaleText(CheckedExtended(mode)));
}

std::string Interval(Extended low, Extended high) {
    const std::vector<std::string> ends = EndTexts({low, high});
    return "(" + ends[0] + "; " + ends[1] + ")";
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

void CharacteristicsTableRows(const TSampleStats& stats, double alpha, const CellSink& cell) {
    CheckSignificanceLevel(alpha);
    const std::int32_t n = stats.SampleSize;
    const CentralMoments m = SampleMoments(stats);
    const Extended mean = m.Mean;
    const Extended s = m.StandardDeviation;
    const Extended first = X(stats, 1);
    const Extended last = X(stats, n);
    const bool allEqual = first == last;

    cell(0, 0, "Характеристика");
    cell(0, SummaryValueColumn, "Значение");
    int row = 1;
    SummaryRow(cell, row++, "Объём выборки n", IntToStr(n));
    SummaryRow(cell, row++, "Минимум x(1)", ScaleText(first));
    SummaryRow(cell, row++, "Максимум x(n)", ScaleText(last));
    SummaryRow(cell, row++, "Размах R = x(n) − x(1)", ScaleText(last - first));
    SummaryRow(cell, row++, "Выборочное среднее x̄", ScaleText(mean));
    SummaryRow(cell, row++, "Исправленное с. к. о. S", ScaleText(s));
    SummaryRow(cell, row++, "Медиана Me", ScaleText(SampleQuantile(stats, 0.5L)));
    SummaryRow(cell, row++, "Нижний квартиль Q1", ScaleText(SampleQuantile(stats, 0.25L)));
    SummaryRow(cell, row++, "Верхний квартиль Q3", ScaleText(SampleQuantile(stats, 0.75L)));
    ModeRows(stats, row, cell);

    SummaryRow(cell, row++, "Центральный момент m2", GeneralText(m.M2));
    SummaryRow(cell, row++, "Центральный момент m3", GeneralText(m.M3));
    SummaryRow(cell, row++, "Центральный момент m4", GeneralText(m.M4));
    if (allEqual) {
        SummaryRow(cell, row++, "Асимметрия A = m3 / m2^(3/2)",
                   "не определена: все значения равны");
        SummaryRow(cell, row++, "Эксцесс E = m4 / m2² − 3", "не определён: все значения равны");
    } else {
        // Two different values give m2 > 0 in Extended, whose range holds their squares.
        SummaryRow(cell, row++, "Асимметрия A = m3 / m2^(3/2)",
                   GeneralText(CheckedDivide(m.M3, m.M2 * std::sqrt(m.M2))));
        SummaryRow(cell, row++, "Эксцесс E = m4 / m2² − 3",
                   GeneralText(CheckedExtended(CheckedDivide(m.M4, m.M2 * m.M2) - 3)));
    }
    // A ratio to the mean measures spread only on a scale that starts at 0: for values of either
    // sign the mean may be near 0 and V any size.
    if (first > 0) {
        SummaryRow(cell, row++, "Коэффициент вариации V = S / x̄, %",
                   GeneralText(CheckedExtended(s / mean * 100)));
    } else {
        SummaryRow(cell, row++, "Коэффициент вариации V = S / x̄, %",
                   "не определён: коэффициент вариации имеет смысл для положительных значений");
    }
    const Extended error = s / std::sqrt(static_cast<Extended>(n));
    SummaryRow(cell, row++, "Стандартная ошибка среднего S / √n", ScaleText(error));

    const Extended a = alpha;
    SummaryRow(cell, row++, "Уровень значимости α", FloatToStr(a));
    SummaryRow(cell, row++, "Доверительная вероятность γ = 1 − α", FloatToStr(1 - a));
    const auto df = static_cast<Extended>(n - 1);
    const Extended t = BoostChecked([&] {
        return boost::math::quantile(boost::math::students_t_distribution<Extended>(df), 1 - a / 2);
    });
    SummaryRow(cell, row++, "Квантиль Стьюдента t(1 − α/2; n − 1)", QuantileText(t, 4));
    SummaryRow(cell, row++, "Доверительный интервал для среднего",
               Interval(mean - t * error, mean + t * error));
    const boost::math::chi_squared_distribution<Extended> chi2(df);
    const Extended lowQuantile = BoostChecked([&] { return boost::math::quantile(chi2, a / 2); });
    const Extended highQuantile =
        BoostChecked([&] { return boost::math::quantile(chi2, 1 - a / 2); });
    SummaryRow(cell, row++, "Квантили χ²(α/2; n − 1) и χ²(1 − α/2; n − 1)",
               "(" + QuantileText(lowQuantile, 3) + "; " + QuantileText(highQuantile, 3) + ")");
    const Extended squares = df * m.UnbiasedVariance;
    const Extended varianceLow = CheckedDivide(squares, highQuantile);
    const Extended varianceHigh = CheckedDivide(squares, lowQuantile);
    SummaryRow(cell, row++, "Доверительный интервал для дисперсии",
               Interval(varianceLow, varianceHigh));
    SummaryRow(cell, row++, "Доверительный интервал для с. к. о.",
               Interval(std::sqrt(varianceLow), std::sqrt(varianceHigh)));
    NoteRow(cell, row++, "Квантили: линейная интерполяция между порядковыми статистиками");
}

} // namespace pelor
