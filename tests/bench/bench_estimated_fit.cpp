// SPDX-License-Identifier: MIT
// The criteria for estimated parameters on a student's sample of 500 values. Goal: the
// Monte-Carlo p of Kolmogorov's D (10 000 repetitions) under 300 ms for each law, so that the
// criteria of a law show without a progress indication. Measured on the threads the criterion
// takes (up to 4) and, to show what a machine of one core would see, on one thread.
#include "estimated_fit_criteria.h"
#include "goodness_of_fit.h"
#include "student_sample.h"
#include "theoretical_laws.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace pelor;

const TSampleStats State = pelor::bench::StudentSample();

void BM_MonteCarloKolmogorov(benchmark::State& state) {
    const auto law = static_cast<TheoreticalLaw>(state.range(0));
    const KolmogorovResult kolmogorov = KolmogorovCriterion(State, law, 0.05);
    // The criterion keeps the D* of its last six runs; B cycling through eight values next to
    // 10 000 makes every iteration draw its samples anew.
    int cycle = 0;
    for (auto _ : state) {
        const int repetitions = DefaultMonteCarloRepetitions + cycle++ % 8;
        benchmark::DoNotOptimize(MonteCarloKolmogorovOf(State, kolmogorov, repetitions));
    }
}
BENCHMARK(BM_MonteCarloKolmogorov)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MonteCarloKolmogorovOneThread(benchmark::State& state) {
    const auto law = static_cast<TheoreticalLaw>(state.range(0));
    std::vector<double> statistics(DefaultMonteCarloRepetitions);
    for (auto _ : state) {
        MonteCarloStatistics(law, State.SampleSize, 1, 0, DefaultMonteCarloRepetitions,
                             statistics.data());
        benchmark::DoNotOptimize(statistics);
    }
}
BENCHMARK(BM_MonteCarloKolmogorovOneThread)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_ShapiroWilk(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(ShapiroWilkCriterion(State, 0.05));
    }
}
BENCHMARK(BM_ShapiroWilk)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
