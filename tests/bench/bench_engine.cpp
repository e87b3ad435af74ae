// SPDX-License-Identifier: MIT
// The compute command's engine work for the largest sample: reading and sorting 500 value texts,
// the mean and spread, the four estimate texts and the 500 texts of the variational series.
#include "number_texts.h"
#include "sample_stats.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Both benchmarks build their input here before timing starts, so generating the texts is not
// measured. The fixed seed repeats the same texts on each run of a build, which keeps timings
// comparable. The first benchmark times loading plus formatting and estimates; the second times
// loading alone, so their difference shows what follows the load. The fraction is not zero-padded:
// -12 and 7 give "-12,7".
std::vector<std::string> RandomValueTexts(std::int32_t n) {
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> whole(-99999, 99999);
    std::uniform_int_distribution<int> fraction(0, 9999);
    std::vector<std::string> texts;
    texts.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) {
        texts.push_back(std::to_string(whole(random)) + "," + std::to_string(fraction(random)));
    }
    return texts;
}

void BM_WholeComputeOf500Values(benchmark::State& state) {
    const std::vector<std::string> texts = RandomValueTexts(pelor::MaxSampleSize);
    pelor::TSampleStats stats;
    // One extra element because the loop below counts from 1, as SortedValues does; element 0
    // stays empty.
    std::vector<std::string> series(pelor::MaxSampleSize + 1);
    std::string estimates[4];
    for (auto _ : state) {
        // The texts are const, so each iteration loads the same unsorted input into the reused
        // stats.
        pelor::LoadSample(stats, pelor::MaxSampleSize, texts);
        for (std::int32_t i = 1; i <= stats.SampleSize; ++i) {
            const auto row = static_cast<std::size_t>(i);
            series[row] = pelor::FloatToStr(stats.SortedValues[row]);
        }
        const double mean = pelor::SampleMean(stats);
        // The spread takes the mean as an argument, so the mean must be computed first.
        const pelor::SampleSpreadResult spread = pelor::SampleSpread(stats, mean);
        estimates[0] = pelor::EstimateText(mean);
        estimates[1] = pelor::EstimateText(spread.UnbiasedVariance);
        estimates[2] = pelor::EstimateText(spread.BiasedVariance);
        estimates[3] = pelor::EstimateText(spread.StandardDeviation);
        // Passing the pointer lets the buffer escape; ClobberMemory then makes the compiler treat
        // the stored texts as read, so the work is not optimised away.
        benchmark::DoNotOptimize(series.data());
        benchmark::DoNotOptimize(estimates);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_WholeComputeOf500Values)->Unit(benchmark::kMicrosecond);

void BM_LoadSampleOf500Values(benchmark::State& state) {
    const std::vector<std::string> texts = RandomValueTexts(pelor::MaxSampleSize);
    pelor::TSampleStats stats;
    for (auto _ : state) {
        pelor::LoadSample(stats, pelor::MaxSampleSize, texts);
        benchmark::DoNotOptimize(stats.SortedValues.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_LoadSampleOf500Values)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
