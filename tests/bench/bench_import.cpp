// SPDX-License-Identifier: MIT
// The main window's import of a sample file, as a user meets it the first time. In a fresh process
// the program starts as it does (its windows made by the application shell, the main window shown
// and painted); then "Импорт..." is triggered, its open dialog answers with the file's name, and
// the clock runs from that chosen name to the finished paint of the main window with the imported
// rows in its grid. The import's own progress dialog shows as it would for a user. Files of 1, 5
// and 10 million numbers, against a plain reader in a fresh process of its own (plain_c_reader.h:
// read the file, split its lines, strtod on each, keep the values); the two children alternate.
// Reported: both medians, their ratio, the nanoseconds per line (the time is linear when that
// holds over the sizes), the peak memory of both, and per line what the import added to the peak
// the shown window had before it. Goals: within 1.5 times the plain reader, at most about 26-30
// bytes a line.
//
// Also a 100 MB file without a single number, in a window on show, imported again and again: from
// the chosen name to the refusal.
//
// And memory at the limits: a file whose one number line is long (128 MiB unless
// PELOR_BENCH_LONG_LINE_MIB says otherwise; the reader takes up to 1 GiB), alone or with two short
// values, imported in a fresh process and then computed with "Вычислить". Goal: the window keeps
// one copy of a file's text, so its peak stays within 1.1 times the file's size, plus 30 bytes a
// line, plus 100 MB, after the import and after the compute alike (the run fails past that).
//
// Run it offscreen (it sets QT_QPA_PLATFORM=offscreen itself when nothing else is set).
#include "child_process.h"
#include "paint_watch.h"
#include "plain_c_reader.h"
#include "temp_folder.h"

#include "TForm1.h"
#include "application_shell.h"
#include "string_grid.h"
#include "ui_seams.h"
#include "ui_test_support.h"
#include "widget_benchmark_main.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QString>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr char kImportOnce[] = "--import-once";
constexpr char kPlainOnce[] = "--plain-once";

// The generated files live in a folder of their own, removed when the benchmark ends.
class GeneratedFiles {
public:
    // `lines` values with full stops, which the plain C reader and the import both take whole.
    const std::string& Numbers(int lines) {
        std::string& path = numbers_[lines];
        if (path.empty()) {
            path = (dir_.path() / ("numbers" + std::to_string(lines) + ".txt")).string();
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
            no_numbers_ = (dir_.path() / "no_numbers.txt").string();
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

    // A number line of `mib` MiB ("0," and digits), alone or followed by two short values.
    const std::string& LongLine(std::size_t mib, int lines) {
        std::string& path = longLines_[{mib, lines}];
        if (path.empty()) {
            path = (dir_.path() /
                    ("long" + std::to_string(mib) + "_" + std::to_string(lines) + ".txt"))
                       .string();
            std::FILE* file = std::fopen(path.c_str(), "wb");
            std::string digits(std::size_t{1} << 20, '0');
            std::mt19937 random(17);
            for (char& c : digits)
                c = static_cast<char>('0' + random() % 10);
            std::fputs("0,", file);
            for (std::size_t i = 0; i < mib; ++i)
                std::fwrite(digits.data(), 1, digits.size(), file);
            std::fputs(lines == 1 ? "\r\n" : "\r\n1\r\n2\r\n", file);
            std::fclose(file);
        }
        return path;
    }

private:
    pelor::bench::TempFolder dir_{"bench_import"};
    std::map<int, std::string> numbers_;
    std::map<std::pair<std::size_t, int>, std::string> longLines_;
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

// A 100 MB file without a number: read whole, refused with one message, the grids left as they
// were.
void BM_Import_100MBWithoutNumbers(benchmark::State& state) {
    const std::string& path = Files().NoNumbers();
    Window window;
    const int rows = window.form.inputGrid()->rowCount();
    for (auto _ : state)
        window.import(path);
    const auto& told = window.seams.messages();
    if (window.form.inputGrid()->rowCount() != rows ||
        told.size() != static_cast<std::size_t>(state.iterations()) ||
        !told.back().text.startsWith(QStringLiteral("В файле нет ни одной строки с числом")))
        state.SkipWithError("the import accepted a line or did not refuse the file once each time");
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

using pelor::bench::Clock;
using pelor::bench::Median;

// The child's report after the milliseconds: the peak memory in kB before the measured part and
// at its end.
struct Peaks {
    double beforeMb = 0;
    double endMb = 0;
};

Peaks ReadPeaks(const pelor::bench::ChildRun& run) {
    long before = 0, end = 0;
    if (std::sscanf(run.reportRest.c_str(), "%ld %ld", &before, &end) != 2)
        return {};
    return {before / 1024.0, end / 1024.0};
}

// The most the window may hold for a file of `bytes` bytes and `lines` lines, in MiB as the
// peaks are given: 1.1 times its size, 30 bytes a line and 100 MB.
double MemoryLimitMb(std::uintmax_t bytes, std::size_t lines) {
    return (1.1 * static_cast<double>(bytes) + 30.0 * static_cast<double>(lines) + 100e6) /
           (1024.0 * 1024.0);
}

// Both children in fresh processes, alternating which goes first, so that a machine that grows
// busier or quieter weighs on both alike.
void BM_ImportToPaintedGrid(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const std::string& path = Files().Numbers(lines);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    std::vector<double> importMs, plainMs, importPeak, importAdded, plainPeak;
    bool plainFirst = false;
    for (auto _ : state) {
        pelor::bench::ChildRun import, plain;
        const std::vector<std::string> plainArgs = {kPlainOnce, path};
        const std::vector<std::string> importArgs = {kImportOnce, path, std::to_string(lines)};
        if (plainFirst)
            plain = pelor::bench::RunChild(self, plainArgs, {}, 300);
        import = pelor::bench::RunChild(self, importArgs, {}, 300);
        if (!plainFirst)
            plain = pelor::bench::RunChild(self, plainArgs, {}, 300);
        plainFirst = !plainFirst;
        if (!import.ok || !plain.ok) {
            state.SkipWithError((import.ok ? plain.error : import.error).c_str());
            return;
        }
        state.SetIterationTime(import.reportedMs / 1000.0);
        const Peaks imported = ReadPeaks(import);
        importMs.push_back(import.reportedMs);
        plainMs.push_back(plain.reportedMs);
        importPeak.push_back(imported.endMb);
        importAdded.push_back(imported.endMb - imported.beforeMb);
        plainPeak.push_back(ReadPeaks(plain).endMb);
    }
    constexpr double kMb = 1024.0 * 1024.0;
    auto& c = state.counters;
    c["import_ms"] = Median(importMs);
    c["plain_reader_ms"] = Median(plainMs);
    c["ratio"] = Median(importMs) / Median(plainMs);
    c["import_ns_per_line"] = Median(importMs) * 1e6 / lines;
    c["peak_rss_MB"] = *std::max_element(importPeak.begin(), importPeak.end());
    c["plain_peak_rss_MB"] = *std::max_element(plainPeak.begin(), plainPeak.end());
    c["added_bytes_per_line"] = Median(importAdded) * kMb / lines;
    c["plain_bytes_per_line"] = c["plain_peak_rss_MB"].value * kMb / lines;
    c["limit_MB"] = MemoryLimitMb(fs::file_size(path), lines);
}
BENCHMARK(BM_ImportToPaintedGrid)
    ->ArgName("lines")
    ->Arg(1'000'000)
    ->Arg(5'000'000)
    ->Arg(10'000'000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4);

constexpr char kLongLineOnce[] = "--long-line-once";

std::size_t LongLineMib() {
    const char* told = std::getenv("PELOR_BENCH_LONG_LINE_MIB");
    const long mib = told != nullptr ? std::atol(told) : 0;
    return mib > 0 ? static_cast<std::size_t>(mib) : 128;
}

// The long line's import and compute in a fresh process; the child reports its peak before the
// import, after it and after the compute.
void BM_LongLineImportAndCompute(benchmark::State& state) {
    const int lines = static_cast<int>(state.range(0));
    const std::size_t mib = LongLineMib();
    const std::string& path = Files().LongLine(mib, lines);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    double before = 0, imported = 0, computed = 0;
    for (auto _ : state) {
        const pelor::bench::ChildRun run =
            pelor::bench::RunChild(self, {kLongLineOnce, path, std::to_string(lines)}, {}, 300);
        if (!run.ok) {
            state.SkipWithError(run.error.c_str());
            return;
        }
        state.SetIterationTime(run.reportedMs / 1000.0);
        long kb[3] = {};
        if (std::sscanf(run.reportRest.c_str(), "%ld %ld %ld", &kb[0], &kb[1], &kb[2]) != 3) {
            state.SkipWithError("the child reported no peaks");
            return;
        }
        before = std::max(before, kb[0] / 1024.0);
        imported = std::max(imported, kb[1] / 1024.0);
        computed = std::max(computed, kb[2] / 1024.0);
    }
    const std::uintmax_t bytes = fs::file_size(path);
    auto& c = state.counters;
    c["file_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    c["peak_before_MB"] = before;
    c["peak_after_import_MB"] = imported;
    c["peak_after_compute_MB"] = computed;
    c["limit_MB"] = MemoryLimitMb(bytes, static_cast<std::size_t>(lines));
    if (std::max(imported, computed) > c["limit_MB"].value) {
        char told[160];
        std::snprintf(told, sizeof told,
                      "the window held the long line more than once: peak %.0f MB after the "
                      "import, %.0f MB after the compute, limit %.0f MB",
                      imported, computed, c["limit_MB"].value);
        state.SkipWithError(told);
    }
}
BENCHMARK(BM_LongLineImportAndCompute)
    ->ArgName("lines")
    ->Arg(1)
    ->Arg(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The import child's boxes: the open dialog answers with the file's name and notes when it was
// chosen; every other box is counted and fails the run. The progress dialog is the program's own.
class ChosenFile final : public pelor::UiSeams {
public:
    explicit ChosenFile(pelor::FilePath name) : name_(std::move(name)) {}
    void showMessage(QWidget*, pelor::MessageKind, const QString&, const QString& text) override {
        std::fprintf(stderr, "bench_import: %s\n", qPrintable(text));
        ++messages;
    }
    pelor::FilePath getOpenFileName(QWidget*, const pelor::OpenFileOptions&) override {
        peakBeforeKb = PeakResidentKb();
        chosenAt = Clock::now();
        return name_;
    }
    pelor::FilePath getSaveFileName(QWidget*, const pelor::SaveFileOptions&) override { return {}; }
    bool setUpPrinter(QWidget*, QPrinter&) override { return false; }
    void showPrintPreview(QWidget*, QPrinter&, const std::function<void(QPrinter*)>&) override {}

    int messages = 0;
    long peakBeforeKb = 0;
    Clock::time_point chosenAt;

private:
    pelor::FilePath name_;
};

// The import child: the program's start-up and its first paint, then one import to the painted
// grid. Prints "painted <ms> <peak kB before> <peak kB at the end>".
int ImportOnce(int argc, char** argv, const char* path, int lines) {
    QApplication app(argc, argv);
    ChosenFile seams(pelor::FilePath{path});
    const pelor::ScopedSeams inForce(seams);
    pelor::ApplicationWindows windows = pelor::CreateApplicationWindows(app);
    pelor::TForm1* form = windows.form1.get();
    pelor::bench::PaintWatch watch;
    watch.arm(Clock::now(), pelor::bench::PaintWatch::Window(form), [&](double) {
        QTimer::singleShot(0, form, [&] {
            form->importAction()->trigger();
            if (seams.messages != 0 || form->inputGrid()->rowCount() != lines + 1) {
                std::fprintf(stderr, "bench_import: the import did not fill %d rows\n", lines);
                QCoreApplication::exit(2);
                return;
            }
            // The grid has changed, so the window's next paint shows the imported rows.
            watch.arm(seams.chosenAt, pelor::bench::PaintWatch::Window(form), [&](double ms) {
                std::printf("%s%.6f %ld %ld\n", pelor::bench::kPaintedLine, ms, seams.peakBeforeKb,
                            PeakResidentKb());
                std::fflush(stdout);
                QCoreApplication::exit(0);
            });
        });
    });
    form->show();
    return QApplication::exec();
}

// The long line's child: the program's windows on show, one import, one "Вычислить". Prints
// "painted <ms> <peak kB before> <after the import> <after the compute>". A compute may refuse
// the sample (a single value is too few): that is its answer, not a failure of the run.
int LongLineOnce(int argc, char** argv, const char* path, int lines) {
    QApplication app(argc, argv);
    ChosenFile seams(pelor::FilePath{path});
    const pelor::ScopedSeams inForce(seams);
    pelor::ApplicationWindows windows = pelor::CreateApplicationWindows(app);
    pelor::TForm1* form = windows.form1.get();
    form->show();
    QApplication::processEvents();
    form->importAction()->trigger();
    QApplication::processEvents();
    if (seams.messages != 0 || form->inputGrid()->rowCount() != lines + 1) {
        std::fprintf(stderr, "bench_import: the import did not fill %d rows\n", lines);
        return 2;
    }
    const long imported = PeakResidentKb();
    form->computeButton()->click();
    QApplication::processEvents();
    const long computed = PeakResidentKb();
    if ((seams.messages == 0) != (lines == 3)) {
        std::fprintf(stderr, "bench_import: the compute did not answer as expected\n");
        return 2;
    }
    std::printf("%s%.6f %ld %ld %ld\n", pelor::bench::kPaintedLine,
                pelor::bench::MillisecondsSince(seams.chosenAt), seams.peakBeforeKb, imported,
                computed);
    std::fflush(stdout);
    return 0;
}

// The yardstick child; prints as the import child does.
int PlainOnce(const char* path) {
    const long before = PeakResidentKb();
    const Clock::time_point start = Clock::now();
    const std::size_t count = pelor::bench::PlainCReadNumbers(path);
    const double ms = pelor::bench::MillisecondsSince(start);
    if (count == 0)
        return 1;
    std::printf("%s%.6f %ld %ld\n", pelor::bench::kPaintedLine, ms, before, PeakResidentKb());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    pelor::bench::PreferOffscreen();
    if (argc == 4 && std::strcmp(argv[1], kImportOnce) == 0)
        return ImportOnce(1, argv, argv[2], std::atoi(argv[3]));
    if (argc == 4 && std::strcmp(argv[1], kLongLineOnce) == 0)
        return LongLineOnce(1, argv, argv[2], std::atoi(argv[3]));
    if (argc == 3 && std::strcmp(argv[1], kPlainOnce) == 0)
        return PlainOnce(argv[2]);
    return pelor::bench::RunWidgetBenchmarks(argc, argv);
}
