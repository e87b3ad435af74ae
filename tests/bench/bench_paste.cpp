// SPDX-License-Identifier: MIT
// A paste of a million lines into the main window's input grid and its undo, each from the key
// press (Ctrl+V, Ctrl+Z) to the finished repaint of the grid, in a newly opened window: the
// clipboard holds the lines before the window opens, as when they were copied from elsewhere.
// Reports the heap the paste adds, against a yardstick that only splits the same text into lines.

#include "TForm1.h"
#include "string_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QTest>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
#include <memory>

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
    for (auto _ : state) {
        state.PauseTiming();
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
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            Repaint(*grid);
            if (timed == Timed::Paste)
                state.PauseTiming();
            added = HeapInUse() - before;
            if (grid->rowCount() != kLines + 1)
                state.SkipWithError("the paste did not fill a million rows");
            if (timed == Timed::Undo)
                state.ResumeTiming();
            QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
            Repaint(*grid);
            if (timed == Timed::Undo)
                state.PauseTiming();
            if (grid->rowCount() != 101)
                state.SkipWithError("the undo did not take the rows back");
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["heap_added_MB"] = added / 1e6;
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
    for (auto _ : state) {
        const QString text = QGuiApplication::clipboard()->text();
        qsizetype lines = 0;
        for (QStringView line : QStringView(text).split(QLatin1Char('\n')))
            lines += line.isEmpty() ? 0 : 1;
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_SplitTheClipboardText)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
