// SPDX-License-Identifier: MIT
// The string grid under an import-sized load: a million short value texts appended to a column
// and shown, the same rows added one by one, and the column read back; a key press that moves the
// current cell in a grid of ten million rows, to its finished repaint; the first paint of a grid
// one of whose cells holds a text of 100 MB.

#include "string_grid.h"
#include "widget_benchmark_main.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

using pelor::TStringGrid;

namespace {

// Texts like an imported sample's: "0,123" to "99999,875".
const std::vector<std::string>& Lines(std::size_t count) {
    static std::vector<std::string> lines;
    while (lines.size() < count) {
        const std::size_t i = lines.size();
        lines.push_back(std::to_string(i % 100000) + "," + std::to_string(125 * (i % 8)));
    }
    return lines;
}

std::vector<std::string_view> Views(std::size_t count) {
    const std::vector<std::string>& lines = Lines(count);
    return {lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count)};
}

void ShapeLikeTheInputGrid(TStringGrid& grid) {
    grid.setColCount(2);
    grid.setRowCount(1);
    grid.setColWidth(0, 30);
    grid.setColWidth(1, 76);
    grid.setEditingEnabled(true);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.resize(129, 313);
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

void BM_AppendColumnAndShow(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<std::string_view> texts = Views(count);
    double bytesPerRow = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        {
            TStringGrid grid;
            ShapeLikeTheInputGrid(grid);
            grid.appendColumnTexts(1, 1, texts);
            grid.show();
            grid.scrollToBottom();
            QApplication::processEvents();
            benchmark::DoNotOptimize(grid.verticalScrollBar()->value());
            bytesPerRow = static_cast<double>(HeapInUse() - before) / static_cast<double>(count);
            state.PauseTiming();
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["heap_bytes_per_row"] = bytesPerRow;
    state.counters["ns_per_row"] = benchmark::Counter(
        static_cast<double>(state.range(0)),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AppendColumnAndShow)->Arg(1000000)->Unit(benchmark::kMillisecond);

// One row and one cell at a time, as a row-by-row import loop would do it.
void BM_AppendRowByRow(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    const std::vector<std::string>& lines = Lines(count);
    for (auto _ : state) {
        TStringGrid grid;
        ShapeLikeTheInputGrid(grid);
        for (std::size_t i = 0; i < count; ++i) {
            grid.setRowCount(grid.rowCount() + 1);
            grid.setCell(1, grid.rowCount() - 1, QString::fromLatin1(lines[i]));
        }
        benchmark::DoNotOptimize(grid.rowCount());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AppendRowByRow)->Arg(100000)->Arg(400000)->Unit(benchmark::kMillisecond);

void BM_ReadColumnBack(benchmark::State& state) {
    const auto count = static_cast<std::size_t>(state.range(0));
    TStringGrid grid;
    ShapeLikeTheInputGrid(grid);
    grid.appendColumnTexts(1, 1, Views(count));
    for (auto _ : state) {
        std::vector<std::string> texts = grid.shownColumnUtf8Texts(1, 1, static_cast<int>(count));
        benchmark::DoNotOptimize(texts.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadColumnBack)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Shows the grid as a window of its own, focused, and waits until it has painted once.
void ShowFocused(TStringGrid& grid) {
    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    QApplication::processEvents();
}

// From the key press to the repaint it causes, in a newly shown grid of `count` value rows: the
// first press of Down after the grid opened. The milliseconds.
double FirstKeyPressMs(std::size_t count, benchmark::State& state) {
    TStringGrid grid;
    ShapeLikeTheInputGrid(grid);
    grid.appendColumnTexts(1, 1, Views(count));
    grid.setCurrentCell(1, 5);
    ShowFocused(grid);
    const auto start = std::chrono::steady_clock::now();
    QTest::keyClick(&grid, Qt::Key_Down);
    grid.viewport()->repaint();
    grid.horizontalHeader()->viewport()->repaint();
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (grid.currentRow() != 6)
        state.SkipWithError("Down did not move the current cell");
    return ms;
}

// The first key press in a grid of ten million rows, each iteration in a grid of its own, against
// the same press in a grid of a hundred rows (the yardstick, measured in the same iteration).
// Goal: within one frame, 16 ms.
void BM_KeyPressInTenMillionRows(benchmark::State& state) {
    std::vector<double> measured, yardstick;
    for (auto _ : state) {
        measured.push_back(FirstKeyPressMs(10'000'000, state));
        state.SetIterationTime(measured.back() / 1000.0);
        QApplication::processEvents();
        yardstick.push_back(FirstKeyPressMs(100, state));
        QApplication::processEvents();
    }
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["median_ms"] = median(measured);
    state.counters["yardstick_100_rows_ms"] = median(yardstick);
    state.counters["ratio"] = median(measured) / median(yardstick);
}
BENCHMARK(BM_KeyPressInTenMillionRows)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// From showing a grid to its finished first paint, with a 100 MB text in a shown cell (a file line
// "1" followed by blanks reads as a number), against the same grid with a short text there.
void BM_FirstPaintWithAHugeCell(benchmark::State& state) {
    const std::string huge = "1" + std::string(static_cast<std::size_t>(state.range(0)), ' ');
    for (auto _ : state) {
        state.PauseTiming();
        {
            TStringGrid grid;
            ShapeLikeTheInputGrid(grid);
            grid.setRowCount(101);
            grid.appendColumnTexts(1, 3, {huge});
            state.ResumeTiming();
            grid.show();
            grid.viewport()->repaint();
            benchmark::DoNotOptimize(grid.model()->index(2, 1).data(Qt::ToolTipRole));
            state.PauseTiming();
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstPaintWithAHugeCell)
    ->Arg(100 * 1000 * 1000)
    ->Arg(2 * 1000 * 1000)
    ->Arg(0)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return pelor::bench::RunWidgetBenchmarks(argc, argv);
}
