// SPDX-License-Identifier: MIT
// The six builders on a sample of 500 values, as the views call them: the engine's share of a
// click on a side-bar item, which must leave the rest of a frame (16 ms) to the widgets. All six
// took about 80 microseconds while the formatter had digit code of its own; with the standard
// library's conversion they take about a quarter of a millisecond, almost all of it the 500 F*
// texts of the distribution-function table.
#include "student_sample.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pelor;
using namespace pelor::bench;

const TSampleStats State = StudentSample();

void BM_DistributionFunctionTableRows(benchmark::State& state) {
    for (auto _ : state) {
        Kept kept;
        DistributionFunctionTableRows(State, CellsInto(kept));
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_DistributionFunctionTableRows);

void BM_DistributionFunctionChartPoints(benchmark::State& state) {
    for (auto _ : state) {
        Kept kept;
        DistributionFunctionChartPoints(State, PointsInto(kept));
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_DistributionFunctionChartPoints);

void BM_EqualIntervalChartPoints(benchmark::State& state) {
    for (auto _ : state) {
        Kept kept;
        EqualIntervalChartPoints(State, PointsInto(kept));
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_EqualIntervalChartPoints);

void BM_EqualIntervalTableRows(benchmark::State& state) {
    for (auto _ : state) {
        Kept kept;
        EqualIntervalTableRows(State, CellsInto(kept));
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_EqualIntervalTableRows);

void BM_EqualProbabilityChartPoints(benchmark::State& state) {
    for (auto _ : state) {
        Kept kept;
        EqualProbabilityChartPoints(State, PointsInto(kept));
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_EqualProbabilityChartPoints);

void BM_EqualProbabilityTableRows(benchmark::State& state) {
    for (auto _ : state) {
        Kept kept;
        EqualProbabilityTableRows(State, CellsInto(kept));
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_EqualProbabilityTableRows);

void BM_AllSixBuilders(benchmark::State& state) {
    for (auto _ : state) {
        Kept kept;
        AllSixBuilders(State, kept);
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_AllSixBuilders)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
