// SPDX-License-Identifier: MIT
// The working of the characteristics on a sample of 500 values: the engine's share of showing
// it, which must leave most of a frame (16 ms) to the pane that lays it out. Its table of
// deviations formats every value's four powers, and each step checks its hand recomputation.
#include "student_sample.h"
#include "working.h"

#include <benchmark/benchmark.h>

namespace {

using namespace pelor;

const TSampleStats State = bench::StudentSample();

void BM_CharacteristicsWorking(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(CharacteristicsWorking(State, 0.05));
    }
}
BENCHMARK(BM_CharacteristicsWorking)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
