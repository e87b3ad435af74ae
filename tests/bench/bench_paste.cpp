// SPDX-License-Identifier: MIT
// A paste of a million lines into the main window's input grid and its undo, each from the key
// press (Ctrl+V, Ctrl+Z) to the finished repaint of the grid, in a newly opened window: the
// clipboard holds the lines before the window opens, as when they were copied from elsewhere.
// Reports the heap the paste adds. The paste's yardstick reads the clipboard's text and splits it
// into lines (BM_SplitTheClipboardText); the paste benchmark times it too, in each iteration, and
// reports the ratio of the medians. Goals: the paste under 200 ms with under 60 MB added, the undo
// under 50 ms.

#include "TForm1.h"
#include "string_grid.h"
#include "widget_benchmark_main.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTest>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kLines = 1000000;

QString ClipboardText() {
    QString text;
    text.reserve(kLines * 9);
    for (int i = 0; i < kLines; ++i) {
        text += QString::number(i % 100000);
        text += QLatin1Char('.');
        text += QString::number(125 * (i % 8));
        text += QStringLiteral("\r\n");
    }
    return text;
}

// The yardstick's work: the clipboard's text read and split into its lines, nothing kept.
qsizetype SplitTheClipboardText() {
    const QString text = QGuiApplication::clipboard()->text();
    qsizetype lines = 0;
    for (QStringView line : QStringView(text).split(QLatin1Char('\n')))
        lines += line.isEmpty() ? 0 : 1;
    return lines;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double HeapInUse() {
    return static_cast<double>(mallinfo2().uordblks);
}

pelor::TStringGrid* InputGrid(pelor::TForm1& form) {
    return form.findChild<pelor::TStringGrid*>(QStringLiteral("StringGrid1"));
}

void Repaint(pelor::TStringGrid& grid) {
    grid.viewport()->repaint();
    grid.horizontalHeader()->viewport()->repaint();
}

// Which step is timed: the paste alone, or the undo that follows it.
enum class Timed { Paste, Undo };

void RunPaste(benchmark::State& state, Timed timed) {
    QGuiApplication::clipboard()->setText(ClipboardText());
    double added = 0;
    std::vector<double> measured, yardstick;
    for (auto _ : state) {
        state.PauseTiming();
        if (timed == Timed::Paste) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(SplitTheClipboardText());
            yardstick.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        {
            auto form = std::make_unique<pelor::TForm1>();
            form->show();
            QApplication::setActiveWindow(form.get());
            pelor::TStringGrid* grid = InputGrid(*form);
            grid->setFocus();
            QApplication::processEvents();
            const double before = HeapInUse();
            if (timed == Timed::Paste)
                state.ResumeTiming();
            auto start = std::chrono::steady_clock::now();
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            Repaint(*grid);
            if (timed == Timed::Paste) {
                state.PauseTiming();
                measured.push_back(std::chrono::duration<double, std::milli>(
                                       std::chrono::steady_clock::now() - start)
                                       .count());
            }
            added = HeapInUse() - before;
            if (grid->rowCount() != kLines + 1)
                state.SkipWithError("the paste did not fill a million rows");
            if (timed == Timed::Undo)
                state.ResumeTiming();
            start = std::chrono::steady_clock::now();
            QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
            Repaint(*grid);
            if (timed == Timed::Undo) {
                state.PauseTiming();
                measured.push_back(std::chrono::duration<double, std::milli>(
                                       std::chrono::steady_clock::now() - start)
                                       .count());
            }
            if (grid->rowCount() != 101)
                state.SkipWithError("the undo did not take the rows back");
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["heap_added_MB"] = added / 1e6;
    state.counters["median_ms"] = Median(measured);
    if (timed == Timed::Paste) {
        state.counters["yardstick_ms"] = Median(yardstick);
        state.counters["ratio"] = Median(measured) / Median(yardstick);
    }
}

void BM_PasteAMillionLines(benchmark::State& state) {
    RunPaste(state, Timed::Paste);
}
BENCHMARK(BM_PasteAMillionLines)->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_UndoAPasteOfAMillionLines(benchmark::State& state) {
    RunPaste(state, Timed::Undo);
}
BENCHMARK(BM_UndoAPasteOfAMillionLines)->Iterations(3)->Unit(benchmark::kMillisecond);

// The yardstick: the clipboard's text read and split into its lines, nothing kept.
void BM_SplitTheClipboardText(benchmark::State& state) {
    QGuiApplication::clipboard()->setText(ClipboardText());
    for (auto _ : state)
        benchmark::DoNotOptimize(SplitTheClipboardText());
}
BENCHMARK(BM_SplitTheClipboardText)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return pelor::bench::RunWidgetBenchmarks(argc, argv);
}
