// SPDX-License-Identifier: MIT
// The working of the estimates, of both histograms and of F*(x) on a sample of 500 values: the
// engine's share of showing the working, which must leave most of a frame (16 ms) to the pane
// that lays it out. Most of the time goes to the 500-row tables of squares and of F*(x).
#include "student_sample.h"
#include "working.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pelor;

const TSampleStats State = bench::StudentSample();

void BM_EstimatesWorking(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(EstimatesWorking(State));
    }
}
BENCHMARK(BM_EstimatesWorking)->Unit(benchmark::kMicrosecond);

void BM_IntervalsWorking(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(IntervalsWorking(State));
    }
}
BENCHMARK(BM_IntervalsWorking)->Unit(benchmark::kMicrosecond);

void BM_DistributionFunctionWorking(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(DistributionFunctionWorking(State));
    }
}
BENCHMARK(BM_DistributionFunctionWorking)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
