// SPDX-License-Identifier: MIT
// The new tables on a sample of 500 values: the characteristics and the three laws' criteria
// at one level, as a student meets them going down the "Критерии" section. Goal: all four
// together under 1 ms. The first call of the process is measured on its own (registered first,
// one iteration), the warm figure after it; the yardstick is the six described builders on the
// same sample, the comparable work of the described tables and charts.
#include "characteristics.h"
#include "distribution_function.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "goodness_of_fit.h"
#include "sample_stats.h"
#include "theoretical_laws.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <random>
#include <string>

namespace {

using namespace pelor;

// 500 values typed with two decimals, some of them repeated, as a student's sample has.
TSampleStats Sample() {
    TSampleStats stats;
    std::mt19937 rng(500);
    std::normal_distribution<double> value(50, 12);
    for (std::size_t i = 1; i <= 500; ++i) {
        stats.SortedValues[i] = static_cast<double>(static_cast<long>(value(rng) * 100)) / 100;
    }
    std::sort(stats.SortedValues.begin() + 1, stats.SortedValues.end());
    stats.SampleSize = 500;
    const IntervalChoice choice = ChooseIntervalCount(500);
    stats.IntervalCount = choice.IntervalCount;
    stats.ValuesPerInterval = choice.ValuesPerInterval;
    return stats;
}

const TSampleStats State = Sample();

struct Kept {
    std::size_t cells = 0;
    std::size_t chars = 0;
    double sum = 0;
};

CellSink CellsInto(Kept& kept) {
    return [&kept](int, int, const std::string& text) {
        ++kept.cells;
        kept.chars += text.size();
    };
}

PointSink PointsInto(Kept& kept) {
    return [&kept](ChartPoint p) { kept.sum += p.x + p.y; };
}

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

void BM_YardstickSixDescribedBuilders(benchmark::State& state) {
    for (auto _ : state) {
        Kept kept;
        DistributionFunctionTableRows(State, CellsInto(kept));
        DistributionFunctionChartPoints(State, PointsInto(kept));
        EqualIntervalChartPoints(State, PointsInto(kept));
        EqualIntervalTableRows(State, CellsInto(kept));
        EqualProbabilityChartPoints(State, PointsInto(kept));
        EqualProbabilityTableRows(State, CellsInto(kept));
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_YardstickSixDescribedBuilders)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
