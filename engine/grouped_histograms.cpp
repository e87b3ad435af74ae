// SPDX-License-Identifier: MIT
// The histograms of grouped data. A value series is counted by the raw builders' own rules
// (builder_cores.h), each value weighing its frequency, so that the work is per group and never
// per value; an interval series keeps its own intervals.
#include "builder_cores.h"
#include "builder_helpers.h"
#include "float_checks.h"
#include "grouped_results.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <limits>
#include <span>
#include <stdexcept>

namespace pelor {
namespace {

// Turns a GroupedSample into a GroupedHistogram, and that into table rows and chart points. Both
// public builders take a fresh result from Start and hand it by reference to a helper, which fills
// in k, the boundaries and the bins in that order. A histogram that cannot be formed is reported
// through NotApplicable: the helper sets the message and returns, leaving the bins finished so
// far. TableOf still prints those bins and adds the message as a last row, while ChartPointsOf
// returns nothing once a message is set.
constexpr const char* kBeyondDouble = "выходит за пределы чисел (больше 1,8E308 по модулю)";

// The values of a value series that the sample holds (a frequency of 0 is no value), ascending,
// with their frequencies and the frequencies accumulated up to each.
struct WeightedValues {
    // The three vectors run in parallel, one entry per value held. Frequencies 2, 0, 3 give
    // weights 2, 3, accumulated 2, 5 and n = 5.
    std::vector<double> values;
    std::vector<Extended> weights;
    // Strictly increasing, because groups of frequency 0 are left out; the binary search in
    // OrderStatisticOf needs this order.
    std::vector<std::int64_t> accumulated;
    std::int64_t n = 0;
};

WeightedValues ValuesOf(const GroupedSample& sample) {
    WeightedValues w;
    for (std::size_t g = 0; g < sample.Groups.size(); ++g) {
        const std::int64_t frequency = sample.Groups[g].Frequency;
        // Without this test a value of frequency 0 at either end would become values.front() or
        // values.back() and stretch the range x(1)..x(n).
        if (frequency > 0) {
            w.n += frequency;
            w.values.push_back(sample.Representative(g));
            w.weights.push_back(static_cast<Extended>(frequency));
            w.accumulated.push_back(w.n);
        }
    }
    return w;
}

// x(i) of the expanded series: the value of the first group whose accumulated frequency
// reaches i.
double OrderStatisticOf(const WeightedValues& w, std::int64_t i) {
    // With accumulated 2, 5 the index i = 2 finds the first value and i = 3 the second. i must lie
    // in 1..n: a larger one finds end(), and the read below would pass the last value.
    const auto at = std::lower_bound(w.accumulated.begin(), w.accumulated.end(), i);
    return w.values[static_cast<std::size_t>(at - w.accumulated.begin())];
}

// SampleSize has to be set here, since the helpers read n from the result and do not sum the
// frequencies again.
GroupedHistogram Start(const GroupedSample& sample, bool equalProbability) {
    GroupedHistogram hist;
    hist.Kind = sample.Kind;
    hist.EqualProbability = equalProbability;
    hist.SampleSize = sample.Total();
    return hist;
}

// M is kept twice: in full as 64 bits, and held to the 32-bit maximum. M = 3 000 000 000 stays so
// in ExactValuesPerInterval and becomes 2 147 483 647 in ValuesPerInterval.
void SetChoice(GroupedHistogram& hist, const WideIntervalChoice& choice) {
    hist.IntervalCount = choice.IntervalCount;
    hist.ExactValuesPerInterval = choice.ValuesPerInterval;
    hist.ValuesPerInterval = static_cast<std::int32_t>(
        std::min<std::int64_t>(choice.ValuesPerInterval, std::numeric_limits<std::int32_t>::max()));
}

// j counts from 1, as the table does; callers that loop from 0 pass j + 1.
std::string DensityBeyond(std::size_t j) {
    const std::string index = IntToStr(static_cast<std::int32_t>(j));
    return "Плотность f*" + index + " = V" + index + " / (n·h" + index + ") " + kBeyondDouble +
           ": интервал " + index + " слишком узок, гистограмма не строится.";
}

// The equal-interval histogram of a value series, by the raw rule on the weighted values.
void EqualIntervalOfValues(const GroupedSample& sample, const Conventions& conventions,
                           GroupedHistogram& hist) {
    const WeightedValues w = ValuesOf(sample);
    SetChoice(hist, ChooseWideIntervalCount(hist.SampleSize, conventions));
    const std::int32_t k = hist.IntervalCount;
    // front() and back() need at least one group of positive frequency. The order of the groups is
    // taken as ascending and is not checked here.
    const double first = w.values.front();
    const double last = w.values.back();
    // Tested before the width is computed, so that a single distinct value gets its own message
    // and not the one about rounding to zero below.
    if (first == last) {
        hist.NotApplicable = "Все значения выборки равны " + FloatToStr(first) +
                             ": ширина интервалов h = (x(n) − x(1)) / k равна нулю, гистограмма "
                             "не строится.";
        return;
    }
    double h = 0;
    try {
        h = builder::EqualIntervalWidth(first, last, k);
    } catch (const EOverflow&) {
        hist.NotApplicable = "Ширина интервалов h = (x(n) − x(1)) / k " +
                             std::string(kBeyondDouble) +
                             ": размах выборки слишком велик, гистограмма не строится.";
        return;
    }
    // Reached with first and last different: a range of the smallest positive double, divided by k
    // = 5, is below half of that double and rounds to 0.
    if (h == 0) {
        hist.NotApplicable =
            "Размах выборки x(n) − x(1) = " +
            FloatToStr(static_cast<Extended>(last) - static_cast<Extended>(first)) +
            " так мал, что ширина интервалов h = (x(n) − x(1)) / k округляется до нуля: "
            "гистограмма не строится.";
        return;
    }
    bool strict = false;
    std::vector<Extended> counts;
    try {
        // This call also sets strict, which EqualIntervalCounts needs together with these same
        // boundaries, so the bounds must come before the counts.
        hist.Bounds = builder::EqualIntervalCountingBounds(k, first, last, h, &strict);
    } catch (const EOverflow&) {
        hist.NotApplicable = "Границы интервалов " + std::string(kBeyondDouble) +
                             ": значения слишком близки к краю диапазона чисел, гистограмма не "
                             "строится.";
        return;
    }
    // The counts are Extended because a value on an inner boundary is split: one of frequency 3
    // gives 1.5 to each side.
    counts = builder::EqualIntervalCounts(hist.Bounds, strict, first, last, w.values, w.weights);

    // The table shows the nominal boundaries s(j) = s(j − 1) + h, each stored as a double, as
    // the raw table does; the chart stands on the counting boundaries.
    const Extended n = static_cast<Extended>(hist.SampleSize);
    // With first = 1 and h = 0.5 the rows read 1..1.5, 1.5..2 and so on. Rounding may leave the
    // last end slightly off x(n), which does not touch the counts, taken already.
    double left = first;
    for (std::int32_t j = 1; j <= k; ++j) {
        GroupedBin bin;
        // counts is read from index 1, so that j is the interval's own number.
        bin.Count = counts[static_cast<std::size_t>(j)];
        try {
            bin.Low = left;
            bin.High = StoreDouble(static_cast<Extended>(left) + h);
            bin.Width = h;
            bin.Relative = builder::EqualIntervalFrequency(bin.Count, n);
            bin.Density = builder::EqualIntervalDensity(bin.Count, n, h);
        } catch (const EOverflow&) {
            hist.NotApplicable = DensityBeyond(static_cast<std::size_t>(j));
            return;
        }
        // Reached only when each field above was computed, so an interval that overflows is never
        // left half filled in Bins.
        hist.Bins.push_back(bin);
        // The stored, rounded end starts the next interval, so adjoining rows show the same
        // boundary.
        left = bin.High;
    }
}

// An interval series's own intervals: Vj = nj, p*j = nj / n, f*j = nj / (n·hj).
void EqualIntervalOfIntervals(const GroupedSample& sample, GroupedHistogram& hist) {
    if (sample.Groups.empty()) {
        throw std::invalid_argument("a grouped sample without groups");
    }
    // Every given interval counts towards k, those of frequency 0 included; they become bars of
    // height 0.
    hist.IntervalCount = static_cast<std::int32_t>(sample.Groups.size());
    const Extended n = static_cast<Extended>(hist.SampleSize);
    // One low end and then each high end give k + 1 boundaries. This relies on each interval
    // starting where the one before it ended.
    hist.Bounds.push_back(sample.Groups.front().Low);
    for (const SampleGroup& group : sample.Groups) {
        hist.Bounds.push_back(group.High);
    }
    for (std::size_t j = 0; j < sample.Groups.size(); ++j) {
        const SampleGroup& group = sample.Groups[j];
        GroupedBin bin;
        bin.Low = group.Low;
        bin.High = group.High;
        // Subtracted in Extended, since the distance between two finite doubles can exceed the
        // largest double.
        bin.Width = static_cast<Extended>(group.High) - static_cast<Extended>(group.Low);
        bin.Count = static_cast<Extended>(group.Frequency);
        bin.Relative = builder::EqualIntervalFrequency(bin.Count, n);
        try {
            // For nj = 5, n = 20 and hj = 2 this is 5 / 40 = 0.125. A very narrow interval can
            // push the quotient past a double, and the intervals before it then stay in Bins.
            bin.Density = StoreDouble(CheckedDivide(bin.Count, n * bin.Width));
        } catch (const EOverflow&) {
            hist.NotApplicable = DensityBeyond(j + 1);
            return;
        }
        hist.Bins.push_back(bin);
    }
}

// The equal-probability histogram of a value series: groups of M of the ordered values, each
// boundary midway between the groups, found by the accumulated frequencies.
void EqualProbabilityOfValues(const GroupedSample& sample, const Conventions& conventions,
                              GroupedHistogram& hist) {
    const WeightedValues w = ValuesOf(sample);
    const WideIntervalChoice choice = ChooseWideIntervalCount(hist.SampleSize, conventions);
    const builder::ProbabilityGroups g = builder::FitProbabilityGroups(
        hist.SampleSize, choice.IntervalCount, choice.ValuesPerInterval);
    // The result reports k and M of the fitted groups, not of the first choice, because the
    // boundaries and the loop below follow g.
    SetChoice(hist, {g.k, g.m});
    // Each order statistic is looked up by binary search, so the series is never expanded to n
    // values.
    hist.Bounds =
        builder::EqualProbabilityBounds(g, [&w](std::int64_t i) { return OrderStatisticOf(w, i); });
    for (std::int32_t j = 1; j <= g.k; ++j) {
        GroupedBin bin;
        bin.Low = hist.Bounds[static_cast<std::size_t>(j) - 1];
        bin.High = hist.Bounds[static_cast<std::size_t>(j)];
        bin.Width = builder::EqualProbabilityWidth(bin.Low, bin.High);
        bin.Count = builder::EqualProbabilityCount(g, j);
        bin.Relative = CheckedDivide(bin.Count, static_cast<Extended>(g.n));
        // Must precede the density, which divides by the width. Values 1 and 2 with frequencies 1
        // and 9, in groups of 2, have x(2) = x(3) = 2 and x(4) = x(5) = 2, so interval 2 runs from
        // 2 to 2.
        if (bin.Width == 0) {
            hist.NotApplicable =
                w.values.front() == w.values.back()
                    ? "Все значения выборки равны " + FloatToStr(w.values.front()) +
                          ": интервал 1 имеет нулевую ширину, гистограмма не строится."
                    : "Интервал " + IntToStr(j) + " имеет нулевую ширину: его концы совпадают (" +
                          FloatToStr(bin.High) + "), гистограмма не строится.";
            return;
        }
        bin.Density = builder::EqualProbabilityDensity(g, bin.Count, bin.Width);
        hist.Bins.push_back(bin);
    }
    // The table shows a density beyond a double as the raw table does; only the bars cannot
    // be drawn.
    for (std::size_t j = 0; j < hist.Bins.size(); ++j) {
        // Written as a negated comparison so that a NaN is caught too, not only a density that is
        // too large. All bins are kept for the table.
        if (!(std::fabs(hist.Bins[j].Density) <= static_cast<Extended>(DBL_MAX))) {
            hist.NotApplicable = DensityBeyond(j + 1);
            return;
        }
    }
}

} // namespace

GroupedHistogram GroupedEqualIntervalHistogram(const GroupedSample& sample,
                                               const Conventions& conventions) {
    GroupedHistogram hist = Start(sample, false);
    if (sample.Kind == GroupedKind::Values) {
        EqualIntervalOfValues(sample, conventions, hist);
    } else {
        // The conventions play no part here, as k is the number of given intervals.
        EqualIntervalOfIntervals(sample, hist);
    }
    return hist;
}

GroupedHistogram GroupedEqualProbabilityHistogram(const GroupedSample& sample,
                                                  const Conventions& conventions) {
    GroupedHistogram hist = Start(sample, true);
    // Returns with no bins and k = 0, so the table is the header and the note alone.
    if (sample.Kind == GroupedKind::Intervals) {
        hist.NotApplicable = "Равновероятностная гистограмма по интервальному ряду не строится: "
                             "значения внутри интервалов неизвестны.";
        return hist;
    }
    EqualProbabilityOfValues(sample, conventions, hist);
    return hist;
}

std::vector<TableRow> TableOf(const GroupedHistogram& histogram) {
    using builder::Fixed;
    using builder::NonZeroFixed;
    std::vector<TableRow> rows;
    // Two more than the bins: the header and a possible note.
    rows.reserve(histogram.Bins.size() + 2);
    rows.push_back({TableRowKind::Cells, {"j", "Aj", "Bj", "hj", "Vj", "p*j", "f*j"}});
    for (std::size_t j = 0; j < histogram.Bins.size(); ++j) {
        const GroupedBin& bin = histogram.Bins[j];
        rows.push_back({TableRowKind::Cells,
                        {IntToStr(static_cast<std::int32_t>(j + 1)), Fixed(bin.Low, 2),
                         Fixed(bin.High, 2), NonZeroFixed(bin.Width, 3), Fixed(bin.Count, 1),
                         NonZeroFixed(bin.Relative, 2), NonZeroFixed(bin.Density, 4)}});
    }
    if (!histogram.NotApplicable.empty()) {
        rows.push_back({TableRowKind::Note, {histogram.NotApplicable}});
    }
    return rows;
}

std::vector<ChartPoint> ChartPointsOf(const GroupedHistogram& histogram) {
    std::vector<ChartPoint> points;
    // Besides hiding a partial histogram, this keeps Bounds.back() below from being called on an
    // empty vector.
    if (!histogram.NotApplicable.empty() || histogram.Bins.empty()) {
        return points;
    }
    points.reserve(3 * histogram.Bins.size() + 1);
    // Each bar gives its foot, its top left and its top right, and the next bar's foot closes it.
    // Bounds 0, 2, 4 with densities 0.1 and 0.3 give (0, 0), (0, 0.1), (2, 0.1), (2, 0), (2, 0.3),
    // (4, 0.3), and the point after the loop adds (4, 0): 3·2 + 1 = 7.
    for (std::size_t j = 0; j < histogram.Bins.size(); ++j) {
        const double density = static_cast<double>(histogram.Bins[j].Density);
        points.push_back({histogram.Bounds[j], 0.0});
        points.push_back({histogram.Bounds[j], density});
        points.push_back({histogram.Bounds[j + 1], density});
    }
    points.push_back({histogram.Bounds.back(), 0.0});
    return points;
}

} // namespace pelor
