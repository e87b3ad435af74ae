// SPDX-License-Identifier: MIT
// The new tables on a sample of 500 values: the characteristics and the three laws' criteria
// at one level, as a student meets them going down the "Критерии" section. Goal: all four
// together under 1 ms, apart from the Monte-Carlo criterion of each law, which takes the most
// of the time and has its own goal (bench_estimated_fit.cpp). The first call of the process is measured on its own (registered first,
// one iteration), the warm figure after it; the yardstick is the six builders of the
// first three sections on the same sample, the comparable work of their tables and charts.
#include "characteristics.h"
#include "goodness_of_fit.h"
#include "student_sample.h"
#include "theoretical_laws.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pelor;
using namespace pelor::bench;

const TSampleStats State = StudentSample();

void AllNewTables(Kept& kept) {
    CharacteristicsTableRows(State, 0.05, CellsInto(kept));
    for (const TheoreticalLaw law :
         {TheoreticalLaw::Normal, TheoreticalLaw::Uniform, TheoreticalLaw::Exponential}) {
        GoodnessOfFitTableRows(State, law, 0.05, CellsInto(kept));
    }
}

void BM_AllNewTablesFirstCallOfTheProcess(benchmark::State& state) {
    for (auto _ : state) {
        Kept kept;
        AllNewTables(kept);
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_AllNewTablesFirstCallOfTheProcess)->Iterations(1)->Unit(benchmark::kMicrosecond);

void BM_AllNewTables(benchmark::State& state) {
    for (auto _ : state) {
        Kept kept;
        AllNewTables(kept);
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_AllNewTables)->Unit(benchmark::kMicrosecond);

void BM_CharacteristicsTableRows(benchmark::State& state) {
    for (auto _ : state) {
        Kept kept;
        CharacteristicsTableRows(State, 0.05, CellsInto(kept));
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_CharacteristicsTableRows)->Unit(benchmark::kMicrosecond);

void BM_GoodnessOfFitTableRows(benchmark::State& state) {
    const auto law = static_cast<TheoreticalLaw>(state.range(0));
    for (auto _ : state) {
        Kept kept;
        GoodnessOfFitTableRows(State, law, 0.05, CellsInto(kept));
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_GoodnessOfFitTableRows)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// The overlay of one law on one chart: its fit and the curve's points.
void BM_LawDensityPoints(benchmark::State& state) {
    for (auto _ : state) {
        Kept kept;
        const LawFit fit = FitLaw(State, TheoreticalLaw::Normal);
        LawDensityPoints(fit, State.SortedValues[1], State.SortedValues[500], PointsInto(kept));
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_LawDensityPoints)->Unit(benchmark::kMicrosecond);

void BM_YardstickSixBuilders(benchmark::State& state) {
    for (auto _ : state) {
        Kept kept;
        AllSixBuilders(State, kept);
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_YardstickSixBuilders)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
