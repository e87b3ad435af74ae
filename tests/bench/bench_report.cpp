// SPDX-License-Identifier: MIT
// The lab report of 500 values.
//
// - The PDF as "Сохранить отчёт..." writes it, with the working of every topic as it is by
//   default, from the computed sample to the file on disk (report and working gathered from the
//   engine, laid out, written as PDF, saved through the safe writer), measured in a fresh process
//   of this benchmark the first time it is done there, and, interleaved, the same without the
//   working and a yardstick in a fresh process of its own: Qt's own rich-text document of the
//   same table cells and working lines printed to a PDF by QPdfWriter, saved the same way. Also
//   the same report repeated in this process, with and without the working. Goal: under 300 ms
//   with the working (the run fails past that).
// - The ODT repeated in this process, with and without the working: the document's layout, its
//   three chart pictures and Qt's writer, without the start of a process (the command line below
//   has that too).
// - The whole command line, `pelor9 --report OUT SAMPLE` for a 500-value file, from the spawn to
//   the exit, in each format, against `pelor9 --version` run the same way: the same binary
//   loading the same libraries and answering at once. Reported: the medians, their ratio, the
//   peak memory. Goal: under 0.5 s and under 100 MB; the ODT, with its three chart pictures, at
//   most 100 ms.
// - The command line on large files: 10 million values, of which the report takes 500, and one
//   value of 128 MiB (PELOR_BENCH_LONG_LINE_MIB changes the size) with two short ones. Goal: the
//   command line holds only the values it reports on: its peak stays within `pelor9 --version`'s
//   plus 1.1 times their text plus 30 MB (the run fails past that).
// - The report of grouped data of 1 000 groups with a total of 10^9, a value series and an
//   interval series, in each format with the working, from the groups to the file on disk, in a
//   process that has made one already. An interval series keeps its thousand intervals, so its
//   report holds seven tables of a thousand rows (the series, the ogive, the histogram, Pearson's
//   table and three of its working), some 190 pages. Goal: within a second, the time a user
//   waits without losing the thread (the run fails past that).
#include "child_process.h"
#include "temp_folder.h"

#include "grouped_sample.h"
#include "lab_report.h"
#include "report_formats.h"
#include "safe_file.h"
#include "sample_stats.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.empty()           ? 0
           : values.size() % 2 == 1 ? values[mid]
                                    : (values[mid - 1] + values[mid]) / 2;
}

// 500 values of a normal law with four decimals, the same on every run, as a student's file
// would hold them.
std::vector<std::string> FiveHundredValues() {
    std::mt19937 generator(20261222);
    std::normal_distribution<double> law(10, 3);
    std::vector<std::string> values;
    for (int i = 0; i < 500; ++i) {
        char text[32];
        std::snprintf(text, sizeof text, "%.4f", law(generator));
        for (char* c = text; *c != 0; ++c) {
            if (*c == '.')
                *c = ',';
        }
        values.emplace_back(text);
    }
    return values;
}

pelor::TSampleStats ComputedSample() {
    const std::vector<std::string> values = FiveHundredValues();
    pelor::TSampleStats stats;
    pelor::LoadSample(stats, std::int32_t(values.size()), values);
    return stats;
}

pelor::ReportSource SampleSource() {
    pelor::ReportSource source;
    source.fileName = "выборка.txt";
    source.date = "22.12.2026";
    return source;
}
const pelor::ReportSource kSource = SampleSource();

pelor::ReportSource SourceWithoutWorking() {
    pelor::ReportSource source = SampleSource();
    source.includeWorking = false;
    return source;
}
const pelor::ReportSource kSourceWithoutWorking = SourceWithoutWorking();

// The first save of the report must be done within this, from the user's action to the file.
constexpr double kFirstPdfGoalMs = 300;

void Save(const std::string& path, const QByteArray& bytes) {
    pelor::WriteFileSafely(path, std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

void SaveReportPdf(const pelor::TSampleStats& stats, const std::string& path,
                   const pelor::ReportSource& source = kSource) {
    Save(path, pelor::ReportPdf(pelor::BuildLabReport(stats, source)));
}

// The yardstick: every cell of the report's tables in one table of Qt's own document, printed
// by QPdfWriter on A4 pages.
void SaveYardstickPdf(const pelor::TSampleStats& stats, const std::string& path) {
    const pelor::LabReport report = pelor::BuildLabReport(stats, kSource);
    QString html = QStringLiteral("<h1>Пелор_9</h1><table border=\"1\" cellspacing=\"0\">");
    auto row = [&html](const std::vector<std::string>& cells) {
        html += QStringLiteral("<tr>");
        for (const std::string& cell : cells)
            html += QStringLiteral("<td>") + QString::fromStdString(cell) + QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    };
    for (std::size_t i = 0; i < report.series.size(); ++i)
        row({std::to_string(i + 1), report.series[i]});
    for (const pelor::ReportTable* table :
         {&report.distributionFunction, &report.equalInterval, &report.equalProbability,
          &report.characteristics, &report.goodnessOfFit}) {
        for (const std::vector<std::string>& cells : table->rows)
            row(cells);
    }
    // The working's lines a row each and its tables' rows, as plain text.
    for (const pelor::WorkingSection& section : report.working) {
        for (const pelor::WorkingStep& step : section.Steps) {
            row({pelor::MathPlainText(step.What)});
            row({pelor::MathPlainText(pelor::StepEquation(step))});
            for (const std::vector<std::string>& cells : step.Rows) {
                std::vector<std::string> texts;
                for (const std::string& cell : cells)
                    texts.push_back(pelor::MathPlainText(cell));
                row(texts);
            }
        }
    }
    html += QStringLiteral("</table>");
    QTextDocument doc;
    doc.setHtml(html);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         pelor::kReportPageMargins, QPageLayout::Millimeter));
        writer.setResolution(300);
        doc.print(&writer);
    }
    Save(path, bytes);
}

// The child: in a fresh process with its application object, the first save of the report (or
// of the yardstick), then "painted <ms>" for the parent.
int RunChildMode(int argc, char** argv) {
    const bool yardstick = std::strcmp(argv[1], "--child-yardstick-pdf") == 0;
    const bool withoutWorking = std::strcmp(argv[1], "--child-report-pdf-without-working") == 0;
    const std::string path = argv[2];
    QGuiApplication app(argc, argv);
    const pelor::TSampleStats stats = ComputedSample();
    const auto start = Clock::now();
    if (yardstick)
        SaveYardstickPdf(stats, path);
    else
        SaveReportPdf(stats, path, withoutWorking ? kSourceWithoutWorking : kSource);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("%s%.3f\n", pelor::bench::kPaintedLine, ms);
    std::fflush(stdout);
    return 0;
}

const std::filesystem::path& TempFolder() {
    static const pelor::bench::TempFolder folder("pelor-bench");
    return folder.path();
}

std::string SelfPath() {
    return std::filesystem::read_symlink("/proc/self/exe").string();
}

void BM_FirstPdfReportOf500Values(benchmark::State& state) {
    const std::string self = SelfPath();
    const std::string out = (TempFolder() / "report.pdf").string();
    const std::string plainOut = (TempFolder() / "without-working.pdf").string();
    const std::string yardOut = (TempFolder() / "yardstick.pdf").string();
    std::vector<double> own, plain, yard, peak;
    int turn = 0;
    for (auto _ : state) {
        // The three in turn, each first as often as the others.
        pelor::bench::ChildRun runs[3];
        const char* const modes[3] = {"--child-report-pdf", "--child-report-pdf-without-working",
                                      "--child-yardstick-pdf"};
        const std::string* const outs[3] = {&out, &plainOut, &yardOut};
        for (int i = 0; i < 3; ++i) {
            const int which = (turn + i) % 3;
            runs[which] = pelor::bench::RunChild(self, {modes[which], *outs[which]});
        }
        turn = (turn + 1) % 3;
        for (const pelor::bench::ChildRun& run : runs) {
            if (!run.ok) {
                state.SkipWithError(run.error.c_str());
                return;
            }
        }
        state.SetIterationTime(runs[0].reportedMs / 1000.0);
        own.push_back(runs[0].reportedMs);
        plain.push_back(runs[1].reportedMs);
        yard.push_back(runs[2].reportedMs);
        peak.push_back(runs[0].peakRssMb);
    }
    auto& c = state.counters;
    c["report_ms"] = Median(own);
    c["without_working_ms"] = Median(plain);
    c["yardstick_ms"] = Median(yard);
    c["ratio"] = Median(own) / Median(yard);
    c["goal_ms"] = kFirstPdfGoalMs;
    c["pdf_kB"] = double(std::filesystem::file_size(out)) / 1024.0;
    c["without_working_pdf_kB"] = double(std::filesystem::file_size(plainOut)) / 1024.0;
    if (Median(own) > kFirstPdfGoalMs) {
        char told[120];
        std::snprintf(told, sizeof told,
                      "the first PDF with the working took %.0f ms, goal %.0f ms", Median(own),
                      kFirstPdfGoalMs);
        state.SkipWithError(told);
    }
}
BENCHMARK(BM_FirstPdfReportOf500Values)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The same save again in a process that has made one already, with the working (1) and without.
void BM_RepeatedPdfReportOf500Values(benchmark::State& state) {
    const bool working = state.range(0) != 0;
    state.SetLabel(working ? "with the working" : "without the working");
    const pelor::ReportSource& source = working ? kSource : kSourceWithoutWorking;
    const pelor::TSampleStats stats = ComputedSample();
    const std::string out = (TempFolder() / "repeated.pdf").string();
    SaveReportPdf(stats, out, source);
    for (auto _ : state)
        SaveReportPdf(stats, out, source);
}
BENCHMARK(BM_RepeatedPdfReportOf500Values)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The ODT report in a process that has made one already, from the computed sample to the file,
// with the working (1) and without.
void BM_RepeatedOdtReportOf500Values(benchmark::State& state) {
    const bool working = state.range(0) != 0;
    state.SetLabel(working ? "with the working" : "without the working");
    const pelor::ReportSource& source = working ? kSource : kSourceWithoutWorking;
    const pelor::TSampleStats stats = ComputedSample();
    const std::string out = (TempFolder() / "repeated.odt").string();
    Save(out, pelor::ReportOdt(pelor::BuildLabReport(stats, source)));
    for (auto _ : state)
        Save(out, pelor::ReportOdt(pelor::BuildLabReport(stats, source)));
    state.counters["odt_kB"] = double(std::filesystem::file_size(out)) / 1024.0;
}
BENCHMARK(BM_RepeatedOdtReportOf500Values)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// From the spawn to the exit, with the child's peak memory.
struct ProcessRun {
    bool ok = false;
    double wallMs = 0;
    double peakRssMb = 0;
};

ProcessRun RunToExit(const std::vector<std::string>& args) {
    std::vector<std::string> store = {PELOR_PROGRAM_PATH};
    store.insert(store.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : store)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addchdir_np(&actions, TempFolder().c_str());
    ProcessRun run;
    const auto start = Clock::now();
    pid_t pid = 0;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return run;
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.peakRssMb = double(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

const char* const kFormats[] = {"pdf", "odt", "html", "txt"};

void BM_CommandLineReportOf500Values(benchmark::State& state) {
    const std::string format = kFormats[state.range(0)];
    state.SetLabel(format);
    {
        std::ofstream sample(TempFolder() / "выборка.txt");
        for (const std::string& value : FiveHundredValues())
            sample << value << '\n';
    }
    const std::vector<std::string> report = {"--report", "отчёт." + format, "выборка.txt"};
    const std::vector<std::string> version = {"--version"};
    std::vector<double> wall, yardWall, peak, yardPeak;
    bool yardstickFirst = false;
    for (auto _ : state) {
        ProcessRun program, yardstick;
        if (yardstickFirst)
            yardstick = RunToExit(version);
        program = RunToExit(report);
        if (!yardstickFirst)
            yardstick = RunToExit(version);
        yardstickFirst = !yardstickFirst;
        if (!program.ok || !yardstick.ok) {
            state.SkipWithError(program.ok ? "pelor9 --version failed" : "pelor9 --report failed");
            return;
        }
        state.SetIterationTime(program.wallMs / 1000.0);
        wall.push_back(program.wallMs);
        yardWall.push_back(yardstick.wallMs);
        peak.push_back(program.peakRssMb);
        yardPeak.push_back(yardstick.peakRssMb);
    }
    auto& c = state.counters;
    c["process_ms"] = Median(wall);
    c["version_process_ms"] = Median(yardWall);
    c["process_ratio"] = Median(wall) / Median(yardWall);
    c["peak_rss_MB"] = *std::max_element(peak.begin(), peak.end());
    c["version_peak_rss_MB"] = *std::max_element(yardPeak.begin(), yardPeak.end());
}
BENCHMARK(BM_CommandLineReportOf500Values)
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// The large sample files, made once in the benchmark's folder: the 10 million values' file and
// the long value's, with the bytes of the texts the report takes from each.
struct LargeSample {
    std::string name;
    double keptBytes = 0;
};

LargeSample MakeLargeSample(int kind) {
    if (kind == 0) {
        const std::string name = "ten_million.txt";
        std::FILE* file = std::fopen((TempFolder() / name).c_str(), "wb");
        double kept = 0;
        for (int i = 0; i < 10'000'000; ++i) {
            char line[32];
            const int length = std::snprintf(line, sizeof line, "%d.%d\r\n", i % 1000, i % 7);
            std::fwrite(line, 1, std::size_t(length), file);
            if (i < 500)
                kept += length - 2;
        }
        std::fclose(file);
        return {name, kept};
    }
    const char* told = std::getenv("PELOR_BENCH_LONG_LINE_MIB");
    const long mib = told != nullptr && std::atol(told) > 0 ? std::atol(told) : 128;
    const std::string name = "long_value.txt";
    std::FILE* file = std::fopen((TempFolder() / name).c_str(), "wb");
    std::string digits(std::size_t{1} << 20, '0');
    std::mt19937 random(17);
    for (char& c : digits)
        c = char('0' + random() % 10);
    std::fputs("0,", file);
    for (long i = 0; i < mib; ++i)
        std::fwrite(digits.data(), 1, digits.size(), file);
    std::fputs("\r\n1\r\n2\r\n", file);
    std::fclose(file);
    return {name, 2.0 + double(mib) * double(digits.size()) + 2};
}

void BM_CommandLineReportOfLargeFiles(benchmark::State& state) {
    const LargeSample sample = MakeLargeSample(int(state.range(0)));
    state.SetLabel(state.range(0) == 0 ? "10 million values" : "one long value");
    std::vector<double> wall, peak, yardPeak;
    for (auto _ : state) {
        const ProcessRun yardstick = RunToExit({"--version"});
        const ProcessRun program = RunToExit({"--report", "large.txt", sample.name});
        if (!program.ok || !yardstick.ok) {
            state.SkipWithError(program.ok ? "pelor9 --version failed" : "pelor9 --report failed");
            return;
        }
        state.SetIterationTime(program.wallMs / 1000.0);
        wall.push_back(program.wallMs);
        peak.push_back(program.peakRssMb);
        yardPeak.push_back(yardstick.peakRssMb);
    }
    std::filesystem::remove(TempFolder() / sample.name);
    constexpr double kMb = 1024.0 * 1024.0;
    auto& c = state.counters;
    c["process_ms"] = Median(wall);
    c["peak_rss_MB"] = *std::max_element(peak.begin(), peak.end());
    c["version_peak_rss_MB"] = *std::max_element(yardPeak.begin(), yardPeak.end());
    c["kept_MB"] = sample.keptBytes / kMb;
    c["limit_MB"] = c["version_peak_rss_MB"].value + 1.1 * sample.keptBytes / kMb + 30e6 / kMb;
    if (c["peak_rss_MB"].value > c["limit_MB"].value) {
        char told[160];
        std::snprintf(told, sizeof told,
                      "the command line held more than the values it reports on: peak %.0f MB "
                      "in %.0f ms, limit %.0f MB",
                      c["peak_rss_MB"].value, c["process_ms"].value, c["limit_MB"].value);
        state.SkipWithError(told);
    }
}
BENCHMARK(BM_CommandLineReportOfLargeFiles)
    ->DenseRange(0, 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// 1 000 groups of a bell-shaped law whose frequencies add up to 10^9: values 10,00 to 19,99 a
// hundredth apart, or intervals of 0,5 from 100.
pelor::GroupedSample ThousandGroups(pelor::GroupedKind kind) {
    constexpr int kGroups = 1000;
    constexpr std::int64_t kTotal = 1'000'000'000;
    std::vector<double> weights;
    double sum = 0;
    for (int i = 0; i < kGroups; ++i) {
        const double z = (i - kGroups / 2) / 150.0;
        weights.push_back(std::exp(-z * z / 2));
        sum += weights.back();
    }
    pelor::GroupedSample sample;
    sample.Kind = kind;
    std::int64_t given = 0;
    for (int i = 0; i < kGroups; ++i) {
        const std::int64_t n =
            i + 1 == kGroups ? kTotal - given : std::int64_t(double(kTotal) * weights[i] / sum);
        given += n;
        if (kind == pelor::GroupedKind::Values) {
            const double x = 10 + i / 100.0;
            sample.Groups.push_back({x, x, n});
        } else {
            sample.Groups.push_back({100 + i * 0.5, 100 + (i + 1) * 0.5, n});
        }
    }
    return sample;
}

constexpr double kGroupedReportGoalMs = 1000;

void BM_GroupedReportOf1000Groups(benchmark::State& state) {
    const auto kind =
        state.range(0) == 0 ? pelor::GroupedKind::Values : pelor::GroupedKind::Intervals;
    const auto format = pelor::ReportFormat(state.range(1));
    const std::string extension = kFormats[state.range(1)];
    state.SetLabel((kind == pelor::GroupedKind::Values ? "value series, " : "interval series, ") +
                   extension);
    const pelor::GroupedSample sample = ThousandGroups(kind);
    const std::string out = (TempFolder() / ("grouped." + extension)).string();
    Save(out, pelor::ReportBytes(pelor::BuildLabReport(sample, kSource), format));
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = Clock::now();
        Save(out, pelor::ReportBytes(pelor::BuildLabReport(sample, kSource), format));
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    state.counters["report_ms"] = Median(times);
    state.counters["goal_ms"] = kGroupedReportGoalMs;
    state.counters["file_kB"] = double(std::filesystem::file_size(out)) / 1024.0;
    if (Median(times) > kGroupedReportGoalMs) {
        char told[120];
        std::snprintf(told, sizeof told, "the grouped report took %.0f ms, goal %.0f ms",
                      Median(times), kGroupedReportGoalMs);
        state.SkipWithError(told);
    }
}
BENCHMARK(BM_GroupedReportOf1000Groups)
    ->ArgsProduct({{0, 1}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strncmp(argv[1], "--child-", 8) == 0)
        return RunChildMode(argc, argv);
    // The PDF writer needs fonts and so an application object, offscreen.
    static char platformOption[] = "-platform";
    static char platformName[] = "offscreen";
    char* qtArgv[] = {argv[0], platformOption, platformName, nullptr};
    int qtArgc = 3;
    QGuiApplication app(qtArgc, qtArgv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
