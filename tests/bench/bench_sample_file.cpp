// SPDX-License-Identifier: MIT
// Reading sample files: a million numbers against a plain C reader (fread, then strtod on every
// line) on the same file, and a large file without a single number, to its refusal.
#include "plain_c_reader.h"
#include "temp_folder.h"

#include "sample_file.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The generated files live in a folder of their own, removed when the benchmark ends.
class GeneratedFiles {
public:
    // The same million values twice: with full stops, which both readers take whole, and with
    // commas, as the program's own export writes them.
    const std::string& Numbers(char separator) {
        std::string& path = separator == '.' ? points_ : commas_;
        if (path.empty()) {
            path = (dir_.path() / (separator == '.' ? "million_points.txt" : "million_commas.txt"))
                       .string();
            WriteNumbers(path, separator);
        }
        return path;
    }
    const std::string& NoNumbers() {
        if (no_numbers_.empty()) {
            no_numbers_ = (dir_.path() / "no_numbers.txt").string();
            WriteText(no_numbers_, std::size_t{100} << 20);
        }
        return no_numbers_;
    }

private:
    static void WriteNumbers(const std::string& path, char separator) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        std::fputs(pelor::FormatSampleBytes({}).c_str(), file);
        std::mt19937_64 random(2024);
        std::uniform_real_distribution<double> value(-1000.0, 1000.0);
        char line[64];
        for (int i = 0; i < 1'000'000; ++i) {
            const int decimals = static_cast<int>(random() % 7);
            const int length =
                std::snprintf(line, sizeof line, "%.*f\r\n", decimals, value(random));
            if (char* point = static_cast<char*>(std::memchr(line, '.', length));
                point != nullptr) {
                *point = separator;
            }
            std::fwrite(line, 1, static_cast<std::size_t>(length), file);
        }
        std::fclose(file);
    }

    static void WriteText(const std::string& path, std::size_t size) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        static const std::string kLine =
            "Lorem ipsum dolor sit amet, consectetur adipiscing elit: E, e, +, -, ,\r\n";
        for (std::size_t written = 0; written < size; written += kLine.size()) {
            std::fwrite(kLine.data(), 1, kLine.size(), file);
        }
        std::fclose(file);
    }

    pelor::bench::TempFolder dir_{"bench_sample_file"};
    std::string points_;
    std::string commas_;
    std::string no_numbers_;
};

GeneratedFiles& Files() {
    static GeneratedFiles files;
    return files;
}

void ReportPeakMemory(benchmark::State& state) {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void BM_ReadSampleFile_MillionNumbers(benchmark::State& state, char separator) {
    const std::string path = Files().Numbers(separator);
    std::size_t count = 0;
    for (auto _ : state) {
        const pelor::SampleTexts texts = pelor::ReadSampleFile(path);
        count = texts.size();
        benchmark::DoNotOptimize(texts.empty() ? nullptr : texts[count - 1].data());
    }
    if (count != 1'000'000) {
        state.SkipWithError("not every number was read");
    }
    state.counters["numbers"] = static_cast<double>(count);
    ReportPeakMemory(state);
}
BENCHMARK_CAPTURE(BM_ReadSampleFile_MillionNumbers, full_stops, '.')->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadSampleFile_MillionNumbers, commas, ',')->Unit(benchmark::kMillisecond);

// The yardstick: read the file with one fread, then strtod every line and keep the values of the
// lines that hold a number and nothing else.
void BM_PlainCReader_MillionNumbers(benchmark::State& state) {
    const std::string path = Files().Numbers('.');
    std::size_t count = 0;
    for (auto _ : state) {
        count = pelor::bench::PlainCReadNumbers(path);
    }
    if (count != 1'000'000) {
        state.SkipWithError("not every number was read");
    }
    state.counters["numbers"] = static_cast<double>(count);
}
BENCHMARK(BM_PlainCReader_MillionNumbers)->Unit(benchmark::kMillisecond);

// Read whole, then refused: a file without a number is an error, never an empty sample.
void BM_ReadSampleFile_100MBWithoutNumbers(benchmark::State& state) {
    const std::string path = Files().NoNumbers();
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(pelor::ReadSampleFile(path).size());
            state.SkipWithError("the file was not refused");
            break;
        } catch (const pelor::ESampleFileWithoutNumbers&) {
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(path)));
}
BENCHMARK(BM_ReadSampleFile_100MBWithoutNumbers)->Unit(benchmark::kMillisecond);

void BM_ParseSampleBytes_FiftyMegabyteLine(benchmark::State& state) {
    const std::string line(std::size_t{50} << 20, '7');
    for (auto _ : state) {
        benchmark::DoNotOptimize(pelor::ParseSampleBytes(line).size());
    }
}
BENCHMARK(BM_ParseSampleBytes_FiftyMegabyteLine)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
