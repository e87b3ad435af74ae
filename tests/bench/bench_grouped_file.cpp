// SPDX-License-Identifier: MIT
// Reading grouped files: interval series of 1 000 and of 10 000 groups (the most a file may hold),
// with decimal commas and a comment on every line, and a file of the largest size, 16 MiB of
// blank lines, to its refusal.
#include "grouped_file.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>

namespace {

// Touching intervals of width 0,25 from 150, each of a frequency up to 10^6, every line ending in
// a comment, as a file typed or exported by hand has them.
std::string IntervalFile(int groups) {
    std::mt19937_64 random(2027);
    std::string bytes = "# ai; bi; ni\r\n";
    for (int i = 0; i < groups; ++i) {
        const std::string low = std::to_string(150 + i / 4) + "," + std::to_string(i % 4 * 25);
        const int j = i + 1;
        const std::string high = std::to_string(150 + j / 4) + "," + std::to_string(j % 4 * 25);
        bytes += low + "; " + high + "; " + std::to_string(random() % 1'000'000) + " # класс " +
                 std::to_string(i + 1) + "\r\n";
    }
    return bytes;
}

void BM_ParseGroupedBytes(benchmark::State& state) {
    const std::string bytes = IntervalFile(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        pelor::GroupedSample sample = pelor::ParseGroupedBytes(bytes);
        benchmark::DoNotOptimize(sample);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_ParseGroupedBytes)->Arg(1'000)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_RefuseTheLargestFile(benchmark::State& state) {
    const std::string bytes(pelor::kMaxGroupedFileBytes, '\n');
    for (auto _ : state) {
        try {
            pelor::ParseGroupedBytes(bytes);
            state.SkipWithError("a file of blank lines was accepted");
        } catch (const pelor::EGroupedFile&) {
        }
    }
}
BENCHMARK(BM_RefuseTheLargestFile)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
