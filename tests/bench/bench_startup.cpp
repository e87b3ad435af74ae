// SPDX-License-Identifier: MIT
// Start-up: from starting the process to the main window's first finished paint, offscreen, for
// the program (program_probe.cpp, on the shell library the program's main uses) and, interleaved,
// for a Qt Widgets program that shows one label in a window of the same size
// (yardstick_program.cpp). Both pay the font set-up before their first paint ends. Reported: the
// whole process (spawn to the report) and in process (top of main to the finished paint), the
// medians, their ratios to the yardstick, and the peak memory. Goal: at most 1.5 times the
// yardstick, under 35 MB.
#include "first_use.h"

namespace {

void BM_StartUpToFirstPaint(benchmark::State& state) {
    pelor::bench::RunFirstUse(state, {"start-up", true, true});
}
BENCHMARK(BM_StartUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

} // namespace

BENCHMARK_MAIN();
