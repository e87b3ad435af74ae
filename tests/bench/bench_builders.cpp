// SPDX-License-Identifier: MIT
// The six builders on a sample of 500 values, as the views call them. Goal: all six together
// well under 100 microseconds.
#include "distribution_function.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "sample_stats.h"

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

// Sinks that keep what a grid or a series would keep, without the widgets.
struct Kept {
    std::size_t cells = 0;
    std::size_t chars = 0;
    double sum = 0;
};

PointSink PointsInto(Kept& kept) {
    return [&kept](ChartPoint p) { kept.sum += p.x + p.y; };
}

CellSink CellsInto(Kept& kept) {
    return [&kept](int, int, const std::string& text) {
        ++kept.cells;
        kept.chars += text.size();
    };
}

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
        DistributionFunctionTableRows(State, CellsInto(kept));
        DistributionFunctionChartPoints(State, PointsInto(kept));
        EqualIntervalChartPoints(State, PointsInto(kept));
        EqualIntervalTableRows(State, CellsInto(kept));
        EqualProbabilityChartPoints(State, PointsInto(kept));
        EqualProbabilityTableRows(State, CellsInto(kept));
        benchmark::DoNotOptimize(kept);
    }
}
BENCHMARK(BM_AllSixBuilders)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
