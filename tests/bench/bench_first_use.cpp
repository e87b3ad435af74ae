// SPDX-License-Identifier: MIT
// First uses in a fresh process, each from the user's action to the finished paint of what it
// shows (program_probe.cpp), against a minimal Qt Widgets program doing the same where there is
// one (yardstick_program.cpp):
//   - the compute of 500 pasted values, from the click on "Вычислить" to the main window
//     repainted with the estimates and the series (goal: within one frame, 16 ms);
//   - the first open-file dialog, from Ctrl+I to its paint with the folder listed, against a plain
//     QFileDialog;
//   - the first print preview of the distribution-function chart, from the chart menu's
//     "Предварительный просмотр..." to the dialog's first paint with its page, against a preview
//     of a page holding a 500-step line and ten labels;
//   - the first table of the criteria, from the click on "Критерии" after a chart to the results
//     window painted with the characteristics (goal: within one frame, 16 ms), against a table
//     widget filled with the same texts.
#include "first_use.h"
#include "temp_folder.h"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// The folder the file dialogs open in: thirty sample files and a sub-folder, as a student's folder
// of lab work might hold; removed when the benchmark ends.
class SampleFolder {
public:
    SampleFolder() {
        fs::create_directory(dir_.path() / "Лабораторная 1");
        for (int i = 1; i <= 30; ++i) {
            const fs::path name = dir_.path() / ("выборка " + std::to_string(i) + ".txt");
            if (std::FILE* file = std::fopen(name.c_str(), "wb")) {
                std::fputs("1,5\r\n2,25\r\n-3\r\n", file);
                std::fclose(file);
            }
        }
    }
    std::string path() const { return dir_.path().string(); }

private:
    pelor::bench::TempFolder dir_{"bench_first_use"};
};

void BM_FirstCompute(benchmark::State& state) {
    pelor::bench::RunFirstUse(state, {"compute", false, false});
}
BENCHMARK(BM_FirstCompute)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

void BM_FirstFileDialog(benchmark::State& state) {
    const SampleFolder folder;
    pelor::bench::RunFirstUse(state, {"file-dialog", false, true, folder.path()});
}
BENCHMARK(BM_FirstFileDialog)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

void BM_FirstPrintPreview(benchmark::State& state) {
    pelor::bench::RunFirstUse(state, {"print-preview", false, true});
}
BENCHMARK(BM_FirstPrintPreview)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

void BM_FirstCriteriaTable(benchmark::State& state) {
    pelor::bench::RunFirstUse(state, {"criteria", false, true});
}
BENCHMARK(BM_FirstCriteriaTable)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(25);

} // namespace

BENCHMARK_MAIN();
