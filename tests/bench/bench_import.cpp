// SPDX-License-Identifier: MIT
// The main window's import of a sample file, as a user meets it: a fresh process shows the main
// window, and the clock runs from the chosen file name to the painted grid. Files of 1, 5 and 10
// million numbers, each against the plain C reader (fread, split the lines, strtod on each) in a
// fresh process of its own; both report their peak memory. Also a 100 MB file without a single
// number, in a window on show.
//
// Run it offscreen (it sets QT_QPA_PLATFORM=offscreen itself when nothing else is set).
#include "plain_c_reader.h"

#include "TForm1.h"
#include "string_grid.h"
#include "ui_test_support.h"

#include <QAction>
#include <QApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr char kImportOnce[] = "--import-once";
constexpr char kPlainOnce[] = "--plain-once";

// The generated files live in a folder of their own, removed when the benchmark ends.
class GeneratedFiles {
public:
    GeneratedFiles() {
        std::string pattern = (fs::temp_directory_path() / "bench_import.XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        dir_ = pattern;
    }
    ~GeneratedFiles() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    GeneratedFiles(const GeneratedFiles&) = delete;
    GeneratedFiles& operator=(const GeneratedFiles&) = delete;

    // `lines` values with full stops, which the plain C reader and the import both take whole.
    const std::string& Numbers(int lines) {
        std::string& path = numbers_[lines];
        if (path.empty()) {
            path = (dir_ / ("numbers" + std::to_string(lines) + ".txt")).string();
            std::FILE* file = std::fopen(path.c_str(), "wb");
            std::mt19937_64 random(2024);
            std::uniform_real_distribution<double> value(-1000.0, 1000.0);
            for (int i = 0; i < lines; ++i) {
                const int decimals = static_cast<int>(random() % 7);
                std::fprintf(file, "%.*f\r\n", decimals, value(random));
            }
            std::fclose(file);
        }
        return path;
    }

    // 100 MB of text lines, none of them a number.
    const std::string& NoNumbers() {
        if (no_numbers_.empty()) {
            no_numbers_ = (dir_ / "no_numbers.txt").string();
            std::FILE* file = std::fopen(no_numbers_.c_str(), "wb");
            static const std::string kLine =
                "Lorem ipsum dolor sit amet, consectetur adipiscing elit: E, e, +, -, ,\r\n";
            for (std::size_t written = 0; written < (std::size_t{100} << 20);
                 written += kLine.size()) {
                std::fwrite(kLine.data(), 1, kLine.size(), file);
            }
            std::fclose(file);
        }
        return no_numbers_;
    }

private:
    fs::path dir_;
    std::map<int, std::string> numbers_;
    std::string no_numbers_;
};

GeneratedFiles& Files() {
    static GeneratedFiles files;
    return files;
}

// The main window on show, with its open dialog answered by the benchmark.
struct Window {
    pelor::testing::FakeSeams seams;
    pelor::TForm1 form;
    Window() {
        form.show();
        QApplication::processEvents();
    }
    // Import as the menu item does, then let the grid show its new rows.
    void import(const std::string& path) {
        seams.setNextOpenFileName(QString::fromStdString(path));
        form.importAction()->trigger();
        QApplication::processEvents();
    }
};

// A 100 MB file without a number: read whole, nothing accepted, both grids cut to their header.
void BM_Import_100MBWithoutNumbers(benchmark::State& state) {
    const std::string& path = Files().NoNumbers();
    Window window;
    for (auto _ : state)
        window.import(path);
    if (window.form.inputGrid()->rowCount() != 1 || !window.seams.messages().empty())
        state.SkipWithError("the import accepted a line or failed");
}
BENCHMARK(BM_Import_100MBWithoutNumbers)->Unit(benchmark::kMillisecond);

// The peak resident size of this process in kB, as the kernel keeps it for its memory map.
long PeakResidentKb() {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr)
        return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    }
    std::fclose(status);
    return kb;
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The child of a fresh-process benchmark: `mode` is kImportOnce or kPlainOnce. It prints the
// seconds of the measured part and its peak resident size in kB.
struct ChildReport {
    double seconds = 0;
    double peakMb = 0;
    bool ok = false;
};

ChildReport RunChild(const char* mode, const std::string& path) {
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string flag = mode;
    std::string file = path;
    char* argv[] = {self.data(), flag.data(), file.data(), nullptr};
    int out[2];
    ChildReport report;
    if (::pipe2(out, O_CLOEXEC) != 0)
        return report;
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string reported;
    char buffer[128];
    for (ssize_t got = 0; spawned == 0 && (got = ::read(out[0], buffer, sizeof buffer)) > 0;)
        reported.append(buffer, static_cast<std::size_t>(got));
    ::close(out[0]);
    int status = 0;
    long kb = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0 ||
        std::sscanf(reported.c_str(), "%lf %ld", &report.seconds, &kb) != 2)
        return report;
    report.peakMb = static_cast<double>(kb) / 1024.0;
    report.ok = true;
    return report;
}

// Each iteration is one fresh process; the time is what the child measured, the memory its peak.
void RunFresh(benchmark::State& state, const char* mode) {
    const int lines = static_cast<int>(state.range(0));
    const std::string& path = Files().Numbers(lines);
    double peakMb = 0;
    for (auto _ : state) {
        const ChildReport report = RunChild(mode, path);
        if (!report.ok) {
            state.SkipWithError("the child program failed");
            return;
        }
        state.SetIterationTime(report.seconds);
        peakMb = std::max(peakMb, report.peakMb);
    }
    state.counters["lines"] = lines;
    state.counters["peak_rss_MB"] = peakMb;
    state.counters["peak_bytes_per_line"] = peakMb * 1024 * 1024 / lines;
}

// From the chosen name to the painted grid, in a fresh process with the main window on show.
void BM_Import_FreshProcess(benchmark::State& state) {
    RunFresh(state, kImportOnce);
}
BENCHMARK(BM_Import_FreshProcess)
    ->Arg(1'000'000)
    ->Arg(5'000'000)
    ->Arg(10'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The yardstick: read the file, split its lines, strtod on every one, keep the values.
void BM_PlainCReader_FreshProcess(benchmark::State& state) {
    RunFresh(state, kPlainOnce);
}
BENCHMARK(BM_PlainCReader_FreshProcess)
    ->Arg(1'000'000)
    ->Arg(5'000'000)
    ->Arg(10'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The import child: start, show the main window, then import one file and paint the grid.
int ImportOnce(int argc, char** argv, const char* path) {
    QApplication app(argc, argv);
    Window window;
    const Clock::time_point start = Clock::now();
    window.import(path);
    window.form.inputGrid()->viewport()->repaint();
    const double seconds = SecondsSince(start);
    if (window.form.inputGrid()->rowCount() <= 1 || !window.seams.messages().empty())
        return 1;
    std::printf("%.9f %ld\n", seconds, PeakResidentKb());
    return 0;
}

// The yardstick child.
int PlainOnce(const char* path) {
    const Clock::time_point start = Clock::now();
    const std::size_t count = pelor::bench::PlainCReadNumbers(path);
    const double seconds = SecondsSince(start);
    if (count == 0)
        return 1;
    std::printf("%.9f %ld\n", seconds, PeakResidentKb());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], kImportOnce) == 0)
        return ImportOnce(1, argv, argv[2]);
    if (argc == 3 && std::strcmp(argv[1], kPlainOnce) == 0)
        return PlainOnce(argv[2]);

    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
