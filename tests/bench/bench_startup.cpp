// SPDX-License-Identifier: MIT
// Start-up: from starting the process to the main window's first finished paint, for the program
// (program_probe.cpp, on the shell library the program's main uses) and, interleaved, for a Qt
// Widgets program that shows one label in a window of the same size (yardstick_program.cpp). Both
// pay the font set-up before their first paint ends. Reported: the whole process (spawn to the
// report) and in process (top of main to the finished paint), the medians, their ratios to the
// yardstick, and the peak memory.
//   - offscreen: goal at most 1.5 times the yardstick, under 35 MB;
//   - on an X display (a virtual X server of the benchmark's own, when Xvfb is installed; skipped
//     otherwise), where the platform also sets up the window's icon and the X resources before
//     the first paint: goal at most 1.2 times the yardstick, under 32 MB.
#include "first_use.h"
#include "virtual_x_server.h"

#include <cstdio>

namespace {

void BM_StartUpToFirstPaint(benchmark::State& state) {
    pelor::bench::RunFirstUse(state, {"start-up", true, true});
}
BENCHMARK(BM_StartUpToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_StartUpToFirstPaintOnX(benchmark::State& state) {
    const pelor::bench::VirtualXServer server;
    if (server.display().empty()) {
        state.SkipWithError(server.error().c_str());
        return;
    }
    pelor::bench::RunFirstUse(state, {"start-up", true, true, {}, server.display()});
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (pelor::bench::OnPath("Xvfb")) {
        benchmark::RegisterBenchmark("BM_StartUpToFirstPaintOnX", BM_StartUpToFirstPaintOnX)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(40);
    } else {
        std::fprintf(stderr, "BM_StartUpToFirstPaintOnX skipped: Xvfb is not installed "
                             "(scripts/test installs xvfb)\n");
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
