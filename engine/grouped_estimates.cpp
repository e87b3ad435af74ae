// SPDX-License-Identifier: MIT
// The estimates, k and M, the statistical series and the limits of grouped data.
#include "grouped_results.h"

#include "criteria_cores.h"
#include "float_checks.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace pelor {

// Neumaier's compensated sum keeps, over 10 000 groups and a total of 10^15, what the first terms
// contribute when later ones are far larger.
using core::CompensatedSum;

// The grouped formulas of the raw estimates: x̄ is stored as a double, as the raw mean is, and
// so is the sum of the squared deviations, whose leaving the range of a double is the raw
// estimates' EOverflow. Only the order of the additions differs: the raw sample rounds its
// running sums to a double at every value, the groups sum each term xi·ni exactly rounded once
// in Extended with compensation.
GroupedEstimates GroupedEstimatesOf(const GroupedSample& sample) {
    GroupedEstimates estimates;
    const std::int64_t n = sample.Total();
    estimates.SampleSize = n;
    const Extended size = static_cast<Extended>(n);

    CompensatedSum weighted;
    for (std::size_t g = 0; g < sample.Groups.size(); ++g) {
        const std::int64_t frequency = sample.Groups[g].Frequency;
        if (frequency > 0) {
            weighted.Add(static_cast<Extended>(sample.Representative(g)) *
                         static_cast<Extended>(frequency));
        }
    }
    const double mean = StoreDouble(CheckedDivide(weighted.Value(), size));

    CompensatedSum squares;
    for (std::size_t g = 0; g < sample.Groups.size(); ++g) {
        const std::int64_t frequency = sample.Groups[g].Frequency;
        if (frequency > 0) {
            const Extended deviation =
                static_cast<Extended>(sample.Representative(g)) - static_cast<Extended>(mean);
            squares.Add(deviation * deviation * static_cast<Extended>(frequency));
        }
    }
    const double s = StoreDouble(squares.Value());
    estimates.Mean = mean;
    estimates.UnbiasedVariance = CheckedDivide(s, size - 1);
    estimates.BiasedVariance = CheckedDivide(s, size);
    estimates.StandardDeviation = std::sqrt(estimates.UnbiasedVariance);
    return estimates;
}

IntervalChoice GroupedIntervalCount(std::int64_t n, const Conventions& conventions) {
    const WideIntervalChoice choice = ChooseWideIntervalCount(n, conventions);
    constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    return {choice.IntervalCount,
            static_cast<std::int32_t>(std::min(choice.ValuesPerInterval, largest))};
}

std::vector<TableRow> GroupsTable(const GroupedSample& sample) {
    std::vector<TableRow> rows;
    rows.reserve(sample.Groups.size() + 1);
    if (sample.Kind == GroupedKind::Values) {
        rows.push_back({TableRowKind::Cells, {"j", "xj", "nj"}});
    } else {
        rows.push_back({TableRowKind::Cells, {"j", "aj", "bj", "nj"}});
    }
    for (std::size_t g = 0; g < sample.Groups.size(); ++g) {
        TableRow row{TableRowKind::Cells, {IntToStr(static_cast<std::int32_t>(g + 1))}};
        for (std::string& text : GroupFieldTexts(sample, g)) {
            row.Cells.push_back(std::move(text));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string GroupedLimitsText(const GroupedSample& sample) {
    if (sample.Kind == GroupedKind::Values) {
        return {};
    }
    return "Интервальный ряд не содержит самих значений выборки: вариационный ряд и "
           "равновероятностная гистограмма по нему не строятся, значения внутри интервала "
           "представлены его серединой.";
}

} // namespace pelor
