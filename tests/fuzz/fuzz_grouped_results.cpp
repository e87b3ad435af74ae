// SPDX-License-Identifier: MIT
// The results of grouped data on any checked grouped sample: a value series or an interval series
// of up to 64 groups, values of every magnitude (subnormals to the edges of the range, long equal
// steps), frequencies from 0 to a total of 10^15. Every result must end without a sanitizer
// report and raise nothing but EOverflow where the raw results do. The values are checked too:
// a value series of at most 500 reads as the raw sample of its expanded values (every complete
// table row, every chart point, and a histogram is not applicable exactly where a raw builder
// fails); at any total the counts add up to n, F* rises to 1, an interval series's histogram
// stands on its own intervals.
#include "distribution_function.h"
#include "engine_errors.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "float_checks.h"
#include "grouped_results.h"
#include "number_texts.h"
#include "sample_stats.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace pelor;

// Aborting leaves no exception behind, so the calls made inside the try blocks below cannot be
// swallowed by their catch clauses; the fuzzer sees the abort as a crash and keeps the input.
[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_grouped_results: %s\n", what);
    std::abort();
}

// Infinities and NaN become 0.0. A NaN has no place in an ordering and would upset the sorted set
// that SampleOf builds.
double FiniteFromBits(std::uint64_t bits) {
    double value = 0;
    static_assert(sizeof value == sizeof bits);
    __builtin_memcpy(&value, &bits, sizeof value);
    return std::isfinite(value) ? value : 0.0;
}

// Draws one of eight cases; 5, 6 and 7 all land in the default, so small steps get three numbers
// out of eight. The result may equal the previous value (a step of 0.5 from 1e300 changes nothing)
// or lie below it, which SampleOf allows for.
double NextValue(FuzzedDataProvider& data, double previous) {
    constexpr double Max = std::numeric_limits<double>::max();
    switch (data.ConsumeIntegralInRange<int>(0, 7)) {
    case 0:
        return FiniteFromBits(data.ConsumeIntegral<std::uint64_t>());
    case 1: // a neighbouring double
        return std::nextafter(previous, Max);
    case 2: { // a decimal value of some magnitude
        // The largest product is 9999 * 10^304, about 1e308, still under the double limit of about
        // 1.8e308; the smallest powers are subnormal.
        const double mantissa = data.ConsumeIntegralInRange<int>(-9999, 9999);
        return mantissa * std::pow(10.0, data.ConsumeIntegralInRange<int>(-320, 304));
    }
    case 3: { // subnormals and the limits
        static constexpr double Limits[] = {0.0,
                                            std::numeric_limits<double>::denorm_min(),
                                            -std::numeric_limits<double>::denorm_min(),
                                            std::numeric_limits<double>::min(),
                                            1e-310,
                                            Max,
                                            -Max,
                                            Max / 2,
                                            1.0};
        return Limits[data.ConsumeIntegralInRange<std::size_t>(0, std::size(Limits) - 1)];
    }
    case 4: // a step on which values fall on boundaries
        return previous + 0.5;
    default: // small steps, as a typed sample has
        return previous + data.ConsumeIntegralInRange<int>(1, 20) * 0.001;
    }
}

// Builds a sample by drawing distinct ends first and frequencies after. The set sorts the ends and
// drops repeats, so groups come out in rising order without overlap, whatever order the values
// were drawn in.
GroupedSample SampleOf(FuzzedDataProvider& data) {
    GroupedSample sample;
    sample.Kind = data.ConsumeBool() ? GroupedKind::Values : GroupedKind::Intervals;
    const std::size_t groups = data.ConsumeIntegralInRange<std::size_t>(1, 64);
    const bool small = data.ConsumeBool();
    std::set<double> ends;
    double previous = 0;
    // One end more than groups, since n adjoining intervals have n + 1 ends. A repeated value does
    // not grow the set, but each draw uses up input, so the byte check is what guarantees an end
    // to the loop.
    while (ends.size() < groups + 1 && data.remaining_bytes() > 0) {
        previous = NextValue(data, previous);
        if (!std::isfinite(previous)) {
            previous = 0;
        }
        ends.insert(previous);
    }
    std::vector<double> sorted(ends.begin(), ends.end());
    // With too little input, or only repeats, there is no pair of ends to make a group from. The
    // fallback gives exactly one group, so Groups.back() below has an element.
    if (sorted.size() < 2) {
        sorted = {0.0, 1.0};
    }
    // Dividing by 64, the largest number of groups, keeps the sum within MaxGroupedTotal even if
    // every group draws the maximum. The small setting gives at most 64 * 20 = 1280, so many
    // samples are short enough for the comparison with the raw results.
    const std::int64_t most = small ? 20 : MaxGroupedTotal / 64;
    for (std::size_t g = 0; g + 1 < sorted.size() && g < groups; ++g) {
        const std::int64_t n = data.ConsumeIntegralInRange<std::int64_t>(0, most);
        // A value group has equal Low and High, and the largest end then goes unused; in an
        // interval series each High is the next group's Low.
        if (sample.Kind == GroupedKind::Values) {
            sample.Groups.push_back({sorted[g], sorted[g], n});
        } else {
            sample.Groups.push_back({sorted[g], sorted[g + 1], n});
        }
    }
    // Frequencies of 0 are allowed, but the total must reach the minimum. If the ends used up the
    // input, every frequency is drawn as 0 and the last group alone carries the sample.
    if (sample.Total() < MinGroupedTotal) {
        sample.Groups.back().Frequency += MinGroupedTotal;
    }
    return sample;
}

// A draw of 0 keeps the default conventions; only the typed rule needs a number of intervals.
Conventions ConventionsOf(FuzzedDataProvider& data) {
    Conventions c;
    switch (data.ConsumeIntegralInRange<int>(0, 2)) {
    case 1:
        c.Intervals = IntervalRule::Sturges;
        break;
    case 2:
        c.Intervals = IntervalRule::Typed;
        c.TypedIntervals = data.ConsumeIntegralInRange<std::int32_t>(2, 99);
        break;
    default:
        break;
    }
    return c;
}

using Rows = std::vector<std::vector<std::string>>;

// What the raw builders gave before they finished or threw. After a failure the points may be only
// the first part of a chart.
struct Raw {
    Rows rows; // the rows delivered whole
    bool failed = false;
    std::vector<ChartPoint> points;
};

// Runs a raw table and a raw chart and records what they deliver through their sinks. Division by
// zero and overflow count as failure; any other exception escapes and ends the run.
Raw RawOf(const std::function<void(const CellSink&)>& table,
          const std::function<void(const PointSink&)>& chart, std::size_t columns) {
    Raw raw;
    Rows rows;
    try {
        table([&](int row, int col, const std::string& text) {
            // Grows to fit the cell and never shrinks, so cells may arrive in any order; one that
            // was skipped stays empty and marks its row as incomplete.
            rows.resize(std::max(rows.size(), static_cast<std::size_t>(row) + 1));
            auto& cells = rows[static_cast<std::size_t>(row)];
            cells.resize(std::max(cells.size(), static_cast<std::size_t>(col) + 1));
            cells[static_cast<std::size_t>(col)] = text;
        });
    } catch (const EZeroDivide&) {
        raw.failed = true;
    } catch (const EOverflow&) {
        raw.failed = true;
    }
    // Keeps the rows before the first incomplete one. If a builder with 7 columns throws after 4
    // cells of its third row, two rows remain.
    for (const auto& row : rows) {
        if (row.size() != columns ||
            std::any_of(row.begin(), row.end(), [](const auto& t) { return t.empty(); })) {
            break;
        }
        raw.rows.push_back(row);
    }
    // A separate try, so the chart is still run when the table has thrown; a failure of either
    // sets the flag.
    try {
        chart([&](ChartPoint p) { raw.points.push_back(p); });
    } catch (const EZeroDivide&) {
        raw.failed = true;
    } catch (const EOverflow&) {
        raw.failed = true;
    }
    return raw;
}

// The note is a row of the grouped table that says why there is no histogram. It is dropped where
// the raw side reports the same thing by throwing.
Rows CellsOf(const std::vector<TableRow>& rows, bool dropNote) {
    Rows cells;
    for (const TableRow& row : rows) {
        if (!(dropNote && row.Kind == TableRowKind::Note)) {
            cells.push_back(row.Cells);
        }
    }
    return cells;
}

// The expanded sample in texts that read back as the same doubles.
std::vector<std::string> Expanded(const GroupedSample& sample) {
    std::vector<std::string> texts;
    for (const SampleGroup& g : sample.Groups) {
        char buffer[40];
        // Seventeen decimals in this form are 18 significant digits, one more than a double needs
        // to read back exactly. With the comma, 0.5 of frequency 3 becomes three texts
        // "5,00000000000000000e-01".
        std::snprintf(buffer, sizeof buffer, "%.17e", g.Low);
        std::string text = buffer;
        std::replace(text.begin(), text.end(), '.', ',');
        texts.insert(texts.end(), static_cast<std::size_t>(g.Frequency), text);
    }
    return texts;
}

// Requires a value series with a total of at most MaxSampleSize: Expanded makes one text per value
// from Low alone, and the total is narrowed to 32 bits.
void CompareWithRaw(const GroupedSample& sample, const Conventions& conventions,
                    const GroupedHistogram& interval, const GroupedHistogram& probability,
                    const GroupedDistribution& distribution) {
    TSampleStats stats;
    LoadSample(stats, static_cast<std::int32_t>(sample.Total()), Expanded(sample), nullptr,
               conventions);
    const std::pair<const GroupedHistogram*, Raw> histograms[] = {
        {&interval,
         RawOf([&](const CellSink& cell) { EqualIntervalTableRows(stats, cell); },
               [&](const PointSink& point) { EqualIntervalChartPoints(stats, point); }, 7)},
        {&probability,
         RawOf([&](const CellSink& cell) { EqualProbabilityTableRows(stats, cell); },
               [&](const PointSink& point) { EqualProbabilityChartPoints(stats, point); }, 7)},
    };
    for (const auto& [grouped, raw] : histograms) {
        // Equal flags mean disagreement: both true is a grouped histogram formed where the raw one
        // failed, both false is one refused where the raw one succeeded.
        if (grouped->NotApplicable.empty() == raw.failed) {
            Fail("a histogram not applicable where the raw one is, or the other way round");
        }
        // Compared after a failure too: the grouped table must hold the same complete rows as the
        // raw one delivered before it threw.
        if (CellsOf(TableOf(*grouped), true) != raw.rows) {
            Fail("a histogram table that is not the raw table of the expanded values");
        }
        if (!raw.failed && ChartPointsOf(*grouped) != raw.points) {
            Fail("a histogram chart that is not the raw chart of the expanded values");
        }
    }
    const Raw raw =
        RawOf([&](const CellSink& cell) { DistributionFunctionTableRows(stats, cell); },
              [&](const PointSink& point) { DistributionFunctionChartPoints(stats, point); }, 2);
    if (CellsOf(TableOf(distribution), false) != raw.rows) {
        Fail("a distribution-function table that is not the raw one");
    }
    try {
        // If the grouped chart returns, the raw side must not have failed; if it throws EOverflow,
        // the raw side must have failed as well.
        if (ChartPointsOf(distribution) != raw.points || raw.failed) {
            Fail("a distribution-function chart that is not the raw one");
        }
    } catch (const EOverflow&) {
        if (!raw.failed) {
            Fail("a distribution-function chart that overflows where the raw one does not");
        }
    }
}

} // namespace

// The conventions are drawn before the sample because the sample's ends may use up all the input
// that is left.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const Conventions conventions = ConventionsOf(data);
    const GroupedSample sample = SampleOf(data);
    const std::int64_t n = sample.Total();

    try {
        const GroupedEstimates e = GroupedEstimatesOf(sample);
        if (e.SampleSize != n || e.BiasedVariance < 0 || e.UnbiasedVariance < e.BiasedVariance) {
            Fail("estimates that are not those of n values");
        }
    } catch (const EOverflow&) {
    }

    // These calls stand outside any try, so an overflow here must come back as NotApplicable or
    // end the run.
    const GroupedHistogram interval = GroupedEqualIntervalHistogram(sample, conventions);
    const GroupedHistogram probability = GroupedEqualProbabilityHistogram(sample, conventions);
    const GroupedDistribution distribution = GroupedDistributionOf(sample);
    for (const GroupedHistogram* hist : {&interval, &probability}) {
        if (hist->SampleSize != n) {
            Fail("a histogram of another total");
        }
        const std::vector<TableRow> rows = TableOf(*hist);
        const std::vector<ChartPoint> points = ChartPointsOf(*hist);
        if (!hist->NotApplicable.empty()) {
            if (rows.back().Kind != TableRowKind::Note || !points.empty()) {
                Fail("a histogram that cannot be formed and does not say so");
            }
            continue;
        }
        // Totals up to 10^15 are below 2^53, so whole counts add up without rounding and can be
        // compared exactly. The chart has three points for each bin and one to close it: 5 bins
        // give 16.
        Extended total = 0;
        for (const GroupedBin& bin : hist->Bins) {
            total += bin.Count;
        }
        if (total != static_cast<Extended>(n) || points.size() != 3 * hist->Bins.size() + 1) {
            Fail("a histogram whose counts do not add up to n");
        }
        if (hist->Kind == GroupedKind::Intervals &&
            (hist->Bins.size() != sample.Groups.size() ||
             hist->Bounds.front() != sample.Groups.front().Low ||
             hist->Bounds.back() != sample.Groups.back().High)) {
            Fail("an interval series's histogram on other intervals");
        }
    }
    if (sample.Kind == GroupedKind::Intervals && probability.NotApplicable.empty()) {
        Fail("an equal-probability histogram of an interval series");
    }
    for (std::size_t i = 1; i < distribution.Points.size(); ++i) {
        if (distribution.Points[i].Accumulated < distribution.Points[i - 1].Accumulated) {
            Fail("an accumulated frequency that falls");
        }
    }
    // Compared with 1 exactly, without a tolerance: the last point must hold the whole total.
    if (distribution.Points.back().Accumulated != n || distribution.Points.back().Relative != 1) {
        Fail("F* that does not rise to 1");
    }
    // The results are discarded; the calls are made for the sanitizers. Only the chart may
    // overflow, so the table stays outside the try.
    TableOf(distribution);
    try {
        ChartPointsOf(distribution);
    } catch (const EOverflow&) {
    }

    if (sample.Kind == GroupedKind::Values && n <= MaxSampleSize) {
        CompareWithRaw(sample, conventions, interval, probability, distribution);
    }
    return 0;
}
