// SPDX-License-Identifier: MIT
// The compute command through the main window, as a user meets it again and again: a new sample of
// 500 values in the input grid (put in and painted before the clock starts), then from the click on
// "Вычислить" to the window repainted with the series in the second grid and the four estimates.
// The window is driven through its real widgets, found by the names of the window layout. Goal:
// within one frame, 16 ms. The first compute of a fresh process is in bench_first_use.
//
// Run it offscreen (it sets QT_QPA_PLATFORM=offscreen itself when nothing else is set).
#include "paint_watch.h"

#include "TForm1.h"
#include "string_grid.h"
#include "ui_seams.h"
#include "widget_benchmark_main.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

using pelor::bench::Clock;
using pelor::bench::PaintWatch;

// No box may block the run; a failed compute is reported as an error of the benchmark.
class CountingSeams final : public pelor::UiSeams {
public:
    void showMessage(QWidget*, pelor::MessageKind, const QString&, const QString&) override {
        ++messages;
    }
    pelor::FilePath getOpenFileName(QWidget*, const pelor::OpenFileOptions&) override { return {}; }
    pelor::FilePath getSaveFileName(QWidget*, const pelor::SaveFileOptions&) override { return {}; }
    bool setUpPrinter(QWidget*, QPrinter&) override { return false; }
    void showPrintPreview(QWidget*, QPrinter&, const std::function<void(QPrinter*)>&) override {}
    int messages = 0;
};

// Value i of sample `round`: whole numbers, decimal commas, negative values, exponents.
QString ValueText(int round, int i) {
    const int k = i + 7 * round;
    switch (i % 4) {
    case 0:
        return QString::number((k * 7919) % 1000);
    case 1:
        return QStringLiteral("%1,%2").arg((k * 104729) % 97).arg(k % 10);
    case 2:
        return QStringLiteral("-%1,25").arg((k * 31) % 50);
    default:
        return QStringLiteral("%1E-3").arg(k);
    }
}

// Turns the event loop until `window` has finished its next paint; with `start`, the time from
// there to that paint's end goes to `milliseconds`.
void WaitForPaint(PaintWatch& watch, QWidget* window, double* milliseconds = nullptr,
                  Clock::time_point start = Clock::now()) {
    QEventLoop loop;
    watch.arm(start, PaintWatch::Window(window), [&](double ms) {
        if (milliseconds != nullptr)
            *milliseconds = ms;
        loop.quit();
    });
    loop.exec();
}

void BM_ComputeNewSampleToRepaint(benchmark::State& state) {
    CountingSeams seams;
    pelor::ScopedSeams inForce(seams);
    PaintWatch watch;
    auto form = std::make_unique<pelor::TForm1>();
    form->show();
    WaitForPaint(watch, form.get());

    auto* grid = form->findChild<pelor::TStringGrid*>(QStringLiteral("StringGrid1"));
    auto* button = form->findChild<QPushButton*>(QStringLiteral("ElGraphicButton1"));
    auto* mean = form->findChild<QLabel*>(QStringLiteral("ElLabel5"));
    if (grid == nullptr || button == nullptr || mean == nullptr) {
        state.SkipWithError("the main window has no StringGrid1, ElGraphicButton1 or ElLabel5");
        return;
    }
    // The first sample is pasted, so that the grid and the sample size grow to 500 as a user
    // makes them grow.
    QStringList first;
    for (int i = 1; i <= 500; ++i)
        first << ValueText(0, i);
    QGuiApplication::clipboard()->setText(first.join(QLatin1Char('\n')));
    grid->setFocus();
    grid->setCurrentCell(1, 1);
    QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
    form->update();
    WaitForPaint(watch, form.get());

    int round = 0;
    for (auto _ : state) {
        ++round;
        for (int i = 1; i <= 500; ++i)
            grid->setCell(1, i, ValueText(round, i));
        form->update();
        WaitForPaint(watch, form.get());
        double ms = 0;
        const Clock::time_point start = Clock::now();
        QTest::mouseClick(button, Qt::LeftButton);
        WaitForPaint(watch, form.get(), &ms, start);
        state.SetIterationTime(ms / 1000.0);
    }
    if (seams.messages != 0 || mean->text().isEmpty())
        state.SkipWithError("the compute failed");
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_ComputeNewSampleToRepaint)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return pelor::bench::RunWidgetBenchmarks(argc, argv);
}
