// SPDX-License-Identifier: MIT
// Picking a side-bar item of the results window on a sample of 500 values: from the click to the
// chart or table filled and the window painted once (the event loop turns, so the chart's path
// and axes catch up, then the whole window is rendered into an image). Goal: each pick under
// 16 ms, within one frame.
#include "TForm2.h"
#include "sample_stats.h"
#include "side_bar.h"
#include "string_grid.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// 500 measurements with two decimals, spread unevenly, the same on every run.
const pelor::TSampleStats& Sample() {
    static const pelor::TSampleStats stats = [] {
        std::vector<std::string> texts;
        for (int i = 1; i <= pelor::MaxSampleSize; ++i) {
            const double v = 12.0 + 2.5 * std::sin(i * 1.7) + 1.5 * std::cos(i * 0.37) +
                             0.8 * std::sin(i * i * 0.013);
            texts.push_back(QString::number(v, 'f', 2).replace('.', ',').toStdString());
        }
        pelor::TSampleStats s;
        pelor::LoadSample(s, pelor::MaxSampleSize, texts);
        return s;
    }();
    return stats;
}

void BM_PickItem(benchmark::State& state) {
    const int section = int(state.range(0));
    const int item = int(state.range(1));
    QWidget mainWindow;
    pelor::TForm2 form(Sample(), &mainWindow);
    form.showOnCharts(Sample().IntervalCount + 1);
    if (section != form.sideBar()->currentSection())
        QTest::mouseClick(form.sideBar()->sectionButton(section), Qt::LeftButton);
    QApplication::processEvents();
    QAbstractButton* button = form.sideBar()->itemButton(section, item);
    QImage image(form.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        QPainter painter(&image);
        form.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_PickItem)
    ->ArgNames({"section", "item"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({0, 2})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({2, 0})
    ->Args({2, 1})
    ->Unit(benchmark::kMillisecond);

// Switching between the charts and the tables: the section change and its item change, the
// distribution function or the equal-interval table built, and one paint.
void BM_SwitchChartsAndTables(benchmark::State& state) {
    QWidget mainWindow;
    pelor::TForm2 form(Sample(), &mainWindow);
    form.showOnCharts(Sample().IntervalCount + 1);
    QApplication::processEvents();
    QImage image(form.size(), QImage::Format_ARGB32_Premultiplied);
    int next = 2;
    for (auto _ : state) {
        QTest::mouseClick(form.sideBar()->sectionButton(next), Qt::LeftButton);
        QApplication::processEvents();
        QPainter painter(&image);
        form.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
        next = 2 - next;
    }
}
BENCHMARK(BM_SwitchChartsAndTables)->Unit(benchmark::kMillisecond);

// The offscreen platform warns each time the window's minimum size changes (the side bar's
// sections hold two or three items); that says nothing about the figures.
QtMessageHandler previousHandler = nullptr;

void DropSizeHintWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (!text.contains(QLatin1String("propagateSizeHints")) && previousHandler != nullptr)
        previousHandler(type, context, text);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    previousHandler = qInstallMessageHandler(DropSizeHintWarnings);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
