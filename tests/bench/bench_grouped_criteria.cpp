// SPDX-License-Identifier: MIT
// The characteristics and both criteria of every law on grouped data of 1 000 groups with a
// total of 10^9, with their tables: the engine's share of a compute, which must leave most of a
// frame (16 ms) to the windows. The work is per group, never per value: about 0,9 ms for the
// value series and 6,9 ms for the interval series, whose Pearson's table keeps all its 1 000
// intervals (some 2 ms a law, nearly all of it the texts of those rows; a law's item shows one).
// Beside it the largest input, 10 000 groups with a total of 10^15, merged towards the smaller
// neighbour: about 65 ms, the merging itself linear in the groups.
#include "goodness_of_fit.h"
#include "grouped_results.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

using namespace pelor;

// A bell-shaped series of `groups` groups 0,05 apart whose frequencies add up to `total`.
GroupedSample Series(GroupedKind kind, std::size_t groups, std::int64_t total) {
    GroupedSample sample;
    sample.Kind = kind;
    const double middle = (static_cast<double>(groups) - 1) / 2;
    const double spread = static_cast<double>(groups) / 6.65;
    const double peak = static_cast<double>(total) / (spread * std::sqrt(2 * M_PI));
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < groups; ++i) {
        const double z = (static_cast<double>(i) - middle) / spread;
        const auto n = static_cast<std::int64_t>(1 + peak * std::exp(-z * z / 2));
        const double low = 150.0 + 0.05 * static_cast<double>(i);
        sample.Groups.push_back({low, kind == GroupedKind::Values ? low : low + 0.05, n});
        sum += n;
    }
    sample.Groups[groups / 2].Frequency += total - sum;
    return sample;
}

void Criteria(benchmark::State& state, const GroupedSample& sample,
              const Conventions& conventions) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(TableOf(GroupedCharacteristics(sample, 0.05, conventions)));
        for (const TheoreticalLaw law :
             {TheoreticalLaw::Normal, TheoreticalLaw::Uniform, TheoreticalLaw::Exponential}) {
            benchmark::DoNotOptimize(TableOf(GroupedGoodnessOfFit(sample, law, 0.05, conventions)));
        }
    }
}

void BM_GroupedValueSeriesCriteria(benchmark::State& state) {
    Criteria(state, Series(GroupedKind::Values, 1000, 1'000'000'000), {});
}
BENCHMARK(BM_GroupedValueSeriesCriteria)->Unit(benchmark::kMillisecond);

void BM_GroupedIntervalSeriesCriteria(benchmark::State& state) {
    Criteria(state, Series(GroupedKind::Intervals, 1000, 1'000'000'000), {});
}
BENCHMARK(BM_GroupedIntervalSeriesCriteria)->Unit(benchmark::kMillisecond);

void BM_GroupedLargestIntervalSeriesCriteria(benchmark::State& state) {
    Criteria(state, Series(GroupedKind::Intervals, 10'000, MaxGroupedTotal),
             {.MergeTo = MergeDirection::Smaller});
}
BENCHMARK(BM_GroupedLargestIntervalSeriesCriteria)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
