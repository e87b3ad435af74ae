// SPDX-License-Identifier: MIT
// Start-up: from starting the process to the main window's first paint under the offscreen
// platform, for the program and, side by side, for a Qt Widgets program that shows one empty
// window (minimal_window.cpp). Each run starts the executable with PELOR_EXIT_AFTER_SHOW=1, waits
// for the "shown" line it prints after the first paint, and reads its peak memory when it ends.
#include <benchmark/benchmark.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

struct Run {
    bool ok = false;
    double secondsToShown = 0;
    double peakMb = 0;
};

// The environment of this process with the platform and the exit hook set.
std::vector<std::string> ChildEnvironment() {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0 &&
            std::strncmp(*entry, "PELOR_EXIT_AFTER_SHOW=", 22) != 0)
            env.emplace_back(*entry);
    }
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    env.emplace_back("PELOR_EXIT_AFTER_SHOW=1");
    return env;
}

Run StartAndWaitForShown(const char* program) {
    Run run;
    std::vector<std::string> env = ChildEnvironment();
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        return run;
    }

    std::string seen;
    char buffer[256];
    bool shown = false;
    while (!shown) {
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        seen.append(buffer, static_cast<std::size_t>(got));
        shown = seen.find("shown\n") != std::string::npos;
    }
    const auto shownAt = std::chrono::steady_clock::now();
    ::close(out[0]);

    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.ok = shown && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    run.secondsToShown = std::chrono::duration<double>(shownAt - start).count();
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return run;
}

void BM_StartUpToFirstPaint(benchmark::State& state, const char* program) {
    double peakMb = 0;
    for (auto _ : state) {
        const Run run = StartAndWaitForShown(program);
        if (!run.ok) {
            state.SkipWithError("the program did not show its window and end with status 0");
            return;
        }
        state.SetIterationTime(run.secondsToShown);
        peakMb = std::max(peakMb, run.peakMb);
    }
    state.counters["peak_rss_MB"] = peakMb;
}
BENCHMARK_CAPTURE(BM_StartUpToFirstPaint, pelor9, PELOR_PROGRAM_PATH)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK_CAPTURE(BM_StartUpToFirstPaint, minimal_window, PELOR_MINIMAL_WINDOW_PATH)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
