// SPDX-License-Identifier: MIT
// A set of variants for a group, the whole command line from the spawn to the exit:
// `pelor9 --variants 30 --law normal --mean 50 --sd 8 --size 500 --key-format F --out ПАПКА
// --force`, which writes 30 samples of 500 values, their 30 keys and the summary.
// Goal: with text keys under 1 s; with PDF keys (some fifty pages each, the working included)
// under 3 s. Reported: the median of the runs and the goal.
#include "temp_folder.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace {

// The program's exit status, -1 when it could not run or did not end normally.
int RunProgram(const std::vector<std::string>& arguments) {
    std::vector<std::string> store{PELOR_PROGRAM_PATH};
    store.insert(store.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : store)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, store.front().c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    if (::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void BM_ThirtyVariantsOf500(benchmark::State& state, const char* format, double goalSeconds) {
    const pelor::bench::TempFolder folder("pelor-bench-variants");
    const std::vector<std::string> arguments = {"--variants",   "30",
                                                "--law",        "normal",
                                                "--mean",       "50",
                                                "--sd",         "8",
                                                "--size",       "500",
                                                "--key-format", format,
                                                "--out",        (folder.path() / "набор").string(),
                                                "--force"};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const int status = RunProgram(arguments);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        if (status != 0) {
            state.SkipWithError("pelor9 --variants failed");
            return;
        }
        state.SetIterationTime(took.count());
    }
    state.counters["goal_s"] = goalSeconds;
}

BENCHMARK_CAPTURE(BM_ThirtyVariantsOf500, text_keys, "txt", 1.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(BM_ThirtyVariantsOf500, pdf_keys, "pdf", 3.0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace

BENCHMARK_MAIN();
