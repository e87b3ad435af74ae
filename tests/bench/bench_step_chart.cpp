// SPDX-License-Identifier: MIT
// Filling the results chart: clear, append the points of a builder, let the event loop turn
// once (the drawn path and the axes catch up there, and the window repaints), then render the
// chart into an image. Goal: a thousand points well under 16 ms, so a click redraws within a
// frame.
#include "step_chart.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

// A distribution function's list: two points per value, x never decreasing.
void fill(pelor::TChart& chart, int points) {
    chart.series().clear();
    const int values = points / 2;
    for (int i = 0; i < values; ++i) {
        const double x = -3.0 + 6.0 * i / values;
        chart.series().addXY(x, double(i) / values);
        chart.series().addXY(x, double(i + 1) / values);
    }
}

void BM_ClearFillAndPaint(benchmark::State& state) {
    pelor::TChart chart;
    chart.resize(557, 400);
    chart.setLeftAxisAutomaticMaximum(false);
    chart.setLeftAxisMaximum(1.02);
    chart.show();
    QApplication::processEvents();
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        fill(chart, int(state.range(0)));
        QApplication::processEvents();
        QPainter painter(&image);
        chart.render(&painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ClearFillAndPaint)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Points arriving in descending x: every one is inserted at the front.
void BM_AddInDescendingX(benchmark::State& state) {
    pelor::TChart chart;
    for (auto _ : state) {
        chart.series().clear();
        for (int i = int(state.range(0)); i > 0; --i)
            chart.series().addXY(i, i);
        benchmark::DoNotOptimize(chart.series().count());
    }
}
BENCHMARK(BM_AddInDescendingX)->Arg(1000)->Unit(benchmark::kMicrosecond);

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
