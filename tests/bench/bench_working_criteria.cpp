// SPDX-License-Identifier: MIT
// The working of Pearson's and Kolmogorov's criteria on a sample of 500 values, for each law:
// the engine's share of showing it, which must leave most of a frame (16 ms) to the pane that
// lays it out. Kolmogorov's goes over every jump of F* to choose the digits of its rows.
#include "student_sample.h"
#include "working.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pelor;

const TSampleStats State = bench::StudentSample();

void BM_PearsonWorking(benchmark::State& state) {
    const auto law = static_cast<TheoreticalLaw>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(PearsonWorking(State, law, 0.05));
    }
}
BENCHMARK(BM_PearsonWorking)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

void BM_KolmogorovWorking(benchmark::State& state) {
    const auto law = static_cast<TheoreticalLaw>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(KolmogorovWorking(State, law, 0.05));
    }
}
BENCHMARK(BM_KolmogorovWorking)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
