// SPDX-License-Identifier: MIT
// Filling the results chart: clear, append the points of a builder, let the event loop turn
// once (the drawn path and the axes catch up there, and the window repaints), then render the
// chart into an image. Goal: a thousand points well under 16 ms, so a click redraws within a
// frame.
#include "chart_samples.h"
#include "distribution_function.h"
#include "engine_errors.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "step_chart.h"
#include "widget_benchmark_main.h"

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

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

// ----- the charts of the property test, each in a newly shown chart -----

// One chart of a sample as the results window draws it: clear, settings, the builder's points
// (an error of the builder ends it, as in the window).
void DrawChart(pelor::TChart& chart, const pelor::TSampleStats& stats, int kind) {
    const pelor::PointSink append = [&chart](pelor::ChartPoint p) {
        chart.series().addXY(p.x, p.y);
    };
    chart.series().clear();
    chart.setLeftAxisAutomaticMaximum(kind != 0);
    if (kind == 0)
        chart.setLeftAxisMaximum(1.02);
    pelor::testing::DeliverChartPoints(stats, kind, append);
}

// From the points to the finished paint of the chart's surface, in a chart shown (and painted
// empty) just before, as the results window's chart is on its first opening.
double FirstChartMilliseconds(const pelor::TSampleStats& stats, int kind) {
    pelor::TChart chart;
    chart.setLeftAxisMinimumIncrement(0.01);
    chart.resize(557, 376);
    chart.show();
    QApplication::processEvents();
    QEventLoop loop;
    double milliseconds = 0;
    const auto start = std::chrono::steady_clock::now();
    struct Watch : QObject {
        std::function<void()> done;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint && done)
                QTimer::singleShot(0, this, [this] {
                    if (done)
                        std::exchange(done, nullptr)();
                });
            return false;
        }
    } watch;
    watch.done = [&] {
        milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        loop.quit();
    };
    chart.viewport()->installEventFilter(&watch);
    DrawChart(chart, stats, kind);
    loop.exec();
    return milliseconds;
}

// The slowest of the property test's charts (every generated sample, all three charts, found
// by one untimed pass), measured again and again. Goal: within one frame, 16 ms.
void BM_SlowestChartOfThePropertyTest(benchmark::State& state) {
    static const auto slowest = [] {
        const auto samples = pelor::testing::GeneratedChartSamples();
        std::pair<std::size_t, int> worst{0, 0};
        double worstMs = -1;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            for (int kind = 0; kind < 3; ++kind) {
                const double ms = FirstChartMilliseconds(samples[i].stats, kind);
                if (ms > worstMs) {
                    worstMs = ms;
                    worst = {i, kind};
                }
            }
        }
        return std::make_pair(samples[worst.first], worst.second);
    }();
    for (auto _ : state)
        state.SetIterationTime(FirstChartMilliseconds(slowest.first.stats, slowest.second) / 1000);
    const char* kinds[] = {"distribution function", "equal-interval", "equal-probability"};
    state.SetLabel(std::string(kinds[slowest.second]) + " of " + slowest.first.name);
}
BENCHMARK(BM_SlowestChartOfThePropertyTest)->UseManualTime()->Unit(benchmark::kMillisecond);

// The first chart of each of the samples users reported and of the extremes, by kind.
void BM_FirstChartOfASample(benchmark::State& state) {
    static const auto samples = pelor::testing::GeneratedChartSamples();
    const auto& sample = samples[samples.size() - 1 - std::size_t(state.range(0))];
    for (auto _ : state)
        state.SetIterationTime(FirstChartMilliseconds(sample.stats, int(state.range(1))) / 1000);
    state.SetLabel(sample.name);
}
BENCHMARK(BM_FirstChartOfASample)
    ->ArgNames({"sample", "chart"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1, 2}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return pelor::bench::RunWidgetBenchmarks(argc, argv);
}
