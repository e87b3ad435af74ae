// SPDX-License-Identifier: MIT
// Runs a benchmark's child program in a fresh process, on the offscreen platform or on a given X
// display, and waits for the one line it prints once the thing measured has been painted ("painted
// <ms>", the child's own measure from its start point). The parent keeps its own clock too, from
// the spawn to that line, and reads the child's peak memory when it ends.
#pragma once

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace pelor::bench {

struct ChildRun {
    bool ok = false;
    std::string error;
    /// From the spawn to the line that reports the paint, on the parent's clock.
    double wallMs = 0;
    /// What the child measured itself, from its own start point to the finished paint.
    double reportedMs = 0;
    /// The child's peak resident memory.
    double peakRssMb = 0;
    /// The rest of the report line after the milliseconds, for children that report more.
    std::string reportRest;
};

/// The median of `values`; 0 for none.
inline double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

/// The line a child prints once the measured paint has finished.
inline constexpr char kPaintedLine[] = "painted ";

namespace detail {

// This process's environment with the platform of Qt chosen: the X display `display` through the
// xcb platform, or the offscreen platform when `display` is empty.
inline std::vector<std::string> ChildEnvironment(const std::string& display) {
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (std::strncmp(*entry, "QT_QPA_PLATFORM=", 16) != 0 &&
            std::strncmp(*entry, "DISPLAY=", 8) != 0)
            env.emplace_back(*entry);
    }
    if (display.empty()) {
        env.emplace_back("QT_QPA_PLATFORM=offscreen");
    } else {
        env.emplace_back("QT_QPA_PLATFORM=xcb");
        env.emplace_back("DISPLAY=" + display);
    }
    return env;
}

} // namespace detail

/// Starts `program` with `args` (in `workingDir` when it is not empty), offscreen or, when
/// `display` is not empty, on that X display, and waits at most `timeoutSeconds` for its report,
/// then for its end; a child that does not end is killed.
inline ChildRun RunChild(const std::string& program, const std::vector<std::string>& args = {},
                         const std::string& workingDir = {}, int timeoutSeconds = 60,
                         const std::string& display = {}) {
    ChildRun run;
    std::vector<std::string> env = detail::ChildEnvironment(display);
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<std::string> argStore;
    argStore.push_back(program);
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argStore)
        argv.push_back(arg.data());
    argv.push_back(nullptr);

    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) {
        run.error = "pipe failed";
        return run;
    }
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    if (!workingDir.empty())
        ::posix_spawn_file_actions_addchdir_np(&actions, workingDir.c_str());

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned =
        ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (spawned != 0) {
        ::close(out[0]);
        run.error = "could not start " + program;
        return run;
    }

    const auto deadline = start + std::chrono::seconds(timeoutSeconds);
    std::string seen;
    bool reported = false;
    auto reportedAt = start;
    while (!reported) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd fd{out[0], POLLIN, 0};
        if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[256];
        const ssize_t got = ::read(out[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        seen.append(buffer, static_cast<std::size_t>(got));
        const std::size_t at = seen.find(kPaintedLine);
        if (at != std::string::npos && seen.find('\n', at) != std::string::npos) {
            reportedAt = std::chrono::steady_clock::now();
            reported = true;
            char* rest = nullptr;
            run.reportedMs = std::strtod(seen.c_str() + at + std::strlen(kPaintedLine), &rest);
            run.reportRest.assign(static_cast<const char*>(rest),
                                  seen.c_str() + seen.find('\n', at));
        }
    }
    ::close(out[0]);

    int status = 0;
    rusage usage{};
    pid_t ended = 0;
    while ((ended = ::wait4(pid, &status, WNOHANG, &usage)) == 0 &&
           std::chrono::steady_clock::now() < deadline)
        ::usleep(1000);
    if (ended == 0) {
        ::kill(pid, SIGKILL);
        ::wait4(pid, &status, 0, &usage);
        run.error = program + " did not end";
        return run;
    }
    run.wallMs = std::chrono::duration<double, std::milli>(reportedAt - start).count();
    run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = reported && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok)
        run.error = program + (reported ? " ended with an error" : " reported no paint");
    return run;
}

} // namespace pelor::bench
