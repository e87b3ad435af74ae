// SPDX-License-Identifier: MIT
// Every result of grouped data this engine forms, on a value series and on an interval series of
// 1 000 groups with a total of 10^9: the engine's share of a compute, which must leave most of
// a frame (16 ms) to the windows. The work is per group, so the total costs nothing: about
// 0,8 ms for the value series and 1,6 ms for the interval series, most of it the texts of the
// 1 000 rows of F* or of the ogive.
#include "grouped_results.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using namespace pelor;

// 1 000 groups of a bell-shaped series: frequencies from 1 at the tails to some 2,7 million in
// the middle, adding up to 10^9 exactly.
GroupedSample Series(GroupedKind kind) {
    constexpr std::size_t groups = 1000;
    GroupedSample sample;
    sample.Kind = kind;
    std::int64_t total = 0;
    for (std::size_t i = 0; i < groups; ++i) {
        const double z = (static_cast<double>(i) - 499.5) / 150.0;
        const auto n = static_cast<std::int64_t>(1 + 2'650'000 * std::exp(-z * z / 2));
        const double low = 150.0 + 0.05 * static_cast<double>(i);
        sample.Groups.push_back({low, kind == GroupedKind::Values ? low : low + 0.05, n});
        total += n;
    }
    sample.Groups[groups / 2].Frequency += 1'000'000'000 - total;
    return sample;
}

void AllResults(benchmark::State& state, GroupedKind kind) {
    const GroupedSample sample = Series(kind);
    for (auto _ : state) {
        const GroupedEstimates estimates = GroupedEstimatesOf(sample);
        const IntervalChoice choice = GroupedIntervalCount(sample.Total(), {});
        const GroupedHistogram interval = GroupedEqualIntervalHistogram(sample);
        const GroupedHistogram probability = GroupedEqualProbabilityHistogram(sample);
        const GroupedDistribution distribution = GroupedDistributionOf(sample);
        benchmark::DoNotOptimize(estimates);
        benchmark::DoNotOptimize(choice);
        benchmark::DoNotOptimize(TableOf(interval));
        benchmark::DoNotOptimize(ChartPointsOf(interval));
        benchmark::DoNotOptimize(TableOf(probability));
        benchmark::DoNotOptimize(ChartPointsOf(probability));
        benchmark::DoNotOptimize(TableOf(distribution));
        benchmark::DoNotOptimize(ChartPointsOf(distribution));
        benchmark::DoNotOptimize(GroupedLimitsText(sample));
    }
}

void BM_GroupedValueSeriesAllResults(benchmark::State& state) {
    AllResults(state, GroupedKind::Values);
}
BENCHMARK(BM_GroupedValueSeriesAllResults)->Unit(benchmark::kMillisecond);

void BM_GroupedIntervalSeriesAllResults(benchmark::State& state) {
    AllResults(state, GroupedKind::Intervals);
}
BENCHMARK(BM_GroupedIntervalSeriesAllResults)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
