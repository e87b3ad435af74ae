// SPDX-License-Identifier: MIT
// The main window's import of a sample file, from the chosen name to the filled grid on show,
// side by side with a plain C reader (fread, then strtod on every line) on the same file of a
// million numbers; a 100 MB file without a single number; and the peak memory of a program that
// imports the million numbers once.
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
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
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

constexpr int kMillion = 1'000'000;
constexpr char kImportOnce[] = "--import-once";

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

    // A million values with full stops, which the plain C reader and the import both take whole.
    const std::string& MillionNumbers() {
        if (numbers_.empty()) {
            numbers_ = (dir_ / "million.txt").string();
            std::FILE* file = std::fopen(numbers_.c_str(), "wb");
            std::mt19937_64 random(2024);
            std::uniform_real_distribution<double> value(-1000.0, 1000.0);
            for (int i = 0; i < kMillion; ++i) {
                const int decimals = static_cast<int>(random() % 7);
                std::fprintf(file, "%.*f\r\n", decimals, value(random));
            }
            std::fclose(file);
        }
        return numbers_;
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
    std::string numbers_;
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

void BM_Import_MillionNumbers(benchmark::State& state) {
    const std::string& path = Files().MillionNumbers();
    Window window;
    for (auto _ : state)
        window.import(path);
    if (window.form.inputGrid()->rowCount() != kMillion + 1 || !window.seams.messages().empty())
        state.SkipWithError("the import did not fill a million rows");
    state.counters["rows"] = window.form.inputGrid()->rowCount() - 1;
}
BENCHMARK(BM_Import_MillionNumbers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The yardstick: one fread, then strtod on every line, keeping the values of the lines that hold
// a number and nothing else.
void BM_PlainCReader_MillionNumbers(benchmark::State& state) {
    const std::string& path = Files().MillionNumbers();
    std::size_t count = 0;
    for (auto _ : state) {
        count = pelor::bench::PlainCReadNumbers(path);
    }
    if (count != kMillion)
        state.SkipWithError("not every number was read");
}
BENCHMARK(BM_PlainCReader_MillionNumbers)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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

// The peak memory of the whole program for one import of the million numbers: this executable
// run again with --import-once, so that nothing else of the benchmark counts. The child reports
// its own VmHWM: the rusage of a spawned child would also count the parent's pages, which the
// child shares until it replaces its image.
void BM_ImportPeakMemory_MillionNumbers(benchmark::State& state) {
    const std::string& path = Files().MillionNumbers();
    double peakMb = 0;
    for (auto _ : state) {
        std::string self = fs::read_symlink("/proc/self/exe").string();
        std::string flag = kImportOnce;
        std::string file = path;
        char* argv[] = {self.data(), flag.data(), file.data(), nullptr};
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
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
        if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
            WEXITSTATUS(status) != 0 || reported.empty()) {
            state.SkipWithError("the import program failed");
            return;
        }
        peakMb = std::max(peakMb, std::stod(reported) / 1024.0);
    }
    state.counters["peak_rss_MB"] = peakMb;
}
BENCHMARK(BM_ImportPeakMemory_MillionNumbers)->Unit(benchmark::kMillisecond)->Iterations(3);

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

// The program of BM_ImportPeakMemory: start, show the main window, import one file, print the
// peak resident size in kB, end.
int ImportOnce(int argc, char** argv, const char* path) {
    QApplication app(argc, argv);
    Window window;
    window.import(path);
    if (window.form.inputGrid()->rowCount() <= 1 || !window.seams.messages().empty())
        return 1;
    std::printf("%ld\n", PeakResidentKb());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3 && std::strcmp(argv[1], kImportOnce) == 0)
        return ImportOnce(1, argv, argv[2]);

    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
