// SPDX-License-Identifier: MIT
// One benchmark loop for the first uses that are measured in a fresh process: each iteration
// starts the program's child and, where there is one, the yardstick's child, alternating which
// goes first, so that a machine that grows busier or quieter weighs on both alike. Reports the
// medians and their ratio besides the mean time.
#pragma once

#include "child_process.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pelor::bench {

struct FirstUse {
    /// The scenario argument both children take.
    const char* scenario;
    /// Whether the benchmark's time is the whole process's (from the spawn) or the child's own
    /// measure (from its start point to the finished paint).
    bool wholeProcess;
    bool withYardstick;
    /// The folder both children start in (the file dialog lists it); empty for this process's.
    std::string workingDir = {};
    /// The X display both children show on; empty for the offscreen platform.
    std::string display = {};
};

inline void RunFirstUse(benchmark::State& state, const FirstUse& use) {
    std::vector<double> wall, own, peak, yardWall, yardOwn, yardPeak;
    bool yardstickFirst = false;
    for (auto _ : state) {
        ChildRun program, yardstick;
        if (use.withYardstick && yardstickFirst)
            yardstick =
                RunChild(PELOR_YARDSTICK_PATH, {use.scenario}, use.workingDir, 60, use.display);
        program = RunChild(PELOR_PROBE_PATH, {use.scenario}, use.workingDir, 60, use.display);
        if (use.withYardstick && !yardstickFirst)
            yardstick =
                RunChild(PELOR_YARDSTICK_PATH, {use.scenario}, use.workingDir, 60, use.display);
        yardstickFirst = !yardstickFirst;
        if (!program.ok || (use.withYardstick && !yardstick.ok)) {
            state.SkipWithError((program.ok ? yardstick.error : program.error).c_str());
            return;
        }
        const double measured = use.wholeProcess ? program.wallMs : program.reportedMs;
        state.SetIterationTime(measured / 1000.0);
        wall.push_back(program.wallMs);
        own.push_back(program.reportedMs);
        peak.push_back(program.peakRssMb);
        if (use.withYardstick) {
            yardWall.push_back(yardstick.wallMs);
            yardOwn.push_back(yardstick.reportedMs);
            yardPeak.push_back(yardstick.peakRssMb);
        }
    }
    auto& c = state.counters;
    if (use.wholeProcess)
        c["process_ms"] = Median(wall);
    c["in_process_ms"] = Median(own);
    c["peak_rss_MB"] = *std::max_element(peak.begin(), peak.end());
    if (use.withYardstick) {
        if (use.wholeProcess) {
            c["yardstick_process_ms"] = Median(yardWall);
            c["process_ratio"] = Median(wall) / Median(yardWall);
        }
        c["yardstick_in_process_ms"] = Median(yardOwn);
        c["in_process_ratio"] = Median(own) / Median(yardOwn);
        c["yardstick_peak_rss_MB"] = *std::max_element(yardPeak.begin(), yardPeak.end());
    }
}

} // namespace pelor::bench
