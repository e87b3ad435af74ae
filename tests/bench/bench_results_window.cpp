// SPDX-License-Identifier: MIT
// Picking side-bar items of the results window on a sample of 500 values.
//   - Again and again in one window (BM_PickItem, BM_SwitchChartsAndTables): from the click to the
//     chart or table filled and the window painted once (the event loop turns, so the chart's path
//     and axes catch up, then the whole window is rendered into an image).
//   - As a user meets them, each measurement in a newly opened window (BM_FirstPick, for samples of
//     spans from 1E-6 to 1E300; BM_FirstPickWithLaw; BM_FirstLevelChange): from the click to the
//     finished paint of the chart or the table it fills. The window's own first show, from
//     "Дополнительно"'s showOnCharts() to its finished paint, is the allowance beside them
//     (BM_FirstShow).
//   - The working of 500 values (BM_FirstWorkingPick): in a newly opened window, from the click on
//     an item of "Ход решения" to the finished paint of its pane, against a yardstick timed in the
//     same iterations: Qt's own rich-text view of the pane's size showing the sample's
//     distribution-function table, a row per value, from its setHtml() to its finished paint.
//   - The same first picks on grouped data of 1000 groups and a total of 10^9, of either kind
//     (BM_FirstGroupedPick).
// Goal: each pick within one frame, 16 ms, on top of the first show where the window is new.
#include "TForm2.h"
#include "distribution_function.h"
#include "grouped_sample.h"
#include "paint_watch.h"
#include "sample_stats.h"
#include "side_bar.h"
#include "step_chart.h"
#include "string_grid.h"
#include "widget_benchmark_main.h"
#include "working_pane.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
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
    pelor::TForm2 form(Sample());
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
    pelor::TForm2 form(Sample());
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

// ----- first use: a newly opened window -----

// 500 values spread over `span` around a centre of the same order, as a compute leaves them
// (the state is loaded directly: a span beyond about 1E154 is past what the estimates can
// square, yet the results window draws whatever the state holds).
pelor::TSampleStats SampleOfSpan(double span) {
    std::vector<double> values;
    for (int i = 0; i < pelor::MaxSampleSize; ++i) {
        const double u = 0.5 + 0.45 * std::sin(i * 1.7) + 0.05 * std::cos(i * 0.37);
        values.push_back(span + span * u);
    }
    std::sort(values.begin(), values.end());
    pelor::TSampleStats s;
    s.SampleSize = pelor::MaxSampleSize;
    std::copy(values.begin(), values.end(), s.SortedValues.begin() + 1);
    const pelor::IntervalChoice choice = pelor::ChooseIntervalCount(s.SampleSize);
    s.IntervalCount = choice.IntervalCount;
    s.ValuesPerInterval = choice.ValuesPerInterval;
    return s;
}

const double kSpans[] = {1e-6, 1, 83, 380, 53000, 1e15, 1e100, 1e300};

// Stops at the finished paint of one widget (the chart's or the table's surface): the window
// may paint before it (the clicked button), but what the user waits for is this one.
class WidgetPaintWatch : public QObject {
public:
    WidgetPaintWatch(QWidget* widget, std::function<void()> done)
        : widget_(widget), done_(std::move(done)) {
        widget_->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == widget_ && event->type() == QEvent::Paint && done_) {
            QTimer::singleShot(0, this, [this] {
                if (done_)
                    std::exchange(done_, nullptr)();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* widget_;
    std::function<void()> done_;
};

// Runs the event loop from `act` to the finished paint of `surface`; the milliseconds.
double ToFinishedPaint(QWidget* surface, const std::function<void()>& act) {
    QEventLoop loop;
    pelor::bench::Clock::time_point start;
    double milliseconds = 0;
    WidgetPaintWatch watch(surface, [&] {
        milliseconds = pelor::bench::MillisecondsSince(start);
        loop.quit();
    });
    start = pelor::bench::Clock::now();
    act();
    loop.exec();
    return milliseconds;
}

// What the pick shows: the chart, the table or the working.
QWidget* SurfaceOf(const pelor::TForm2& form, int section) {
    if (section == pelor::TForm2::WorkingSection)
        return form.workingPane()->viewport();
    return section == pelor::TForm2::TablesSection || section == pelor::TForm2::CriteriaSection
               ? form.tableGrid()->viewport()
               : form.chart()->viewport();
}

// The first pick of one side-bar item in a newly opened results window, from the click to the
// finished paint of the window. Each measurement has a window of its own, opened as
// "Дополнительно" opens it (shown on "Графики", nothing picked yet) and painted; an item of
// "Цвет" or "Таблицы" is picked after a click on its section's header, which is not measured.
// Goal: within one frame, 16 ms, for any span.
void BM_FirstPick(benchmark::State& state) {
    const int section = int(state.range(0));
    const int item = int(state.range(1));
    const pelor::TSampleStats stats = SampleOfSpan(kSpans[state.range(2)]);
    for (auto _ : state) {
        auto form = std::make_unique<pelor::TForm2>(stats);
        ToFinishedPaint(SurfaceOf(*form, 0), [&] { form->showOnCharts(stats.IntervalCount + 1); });
        if (section != 0) {
            QAbstractButton* header = form->sideBar()->sectionButton(section);
            ToFinishedPaint(SurfaceOf(*form, section),
                            [&] { QTest::mouseClick(header, Qt::LeftButton); });
        }
        QAbstractButton* button = form->sideBar()->itemButton(section, item);
        const double ms = ToFinishedPaint(SurfaceOf(*form, section),
                                          [&] { QTest::mouseClick(button, Qt::LeftButton); });
        state.SetIterationTime(ms / 1000.0);
        form.reset();
        QApplication::processEvents();
    }
    state.SetLabel("span " + QString::number(kSpans[state.range(2)], 'g', 3).toStdString());
}

void FirstPickArguments(benchmark::internal::Benchmark* b) {
    b->ArgNames({"section", "item", "span"});
    const int items[][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {2, 0},
                            {2, 1}, {3, 0}, {3, 1}, {3, 2}, {3, 3}};
    for (const auto& pick : items) {
        for (int span = 0; span < int(std::size(kSpans)); ++span) {
            // The colour scheme and the tables draw no axes: two spans are enough there. The
            // criteria square the values: a compute never leaves a state of spans beyond about
            // 1E154 (its estimates overflow), so their largest span is 1E100.
            const int largest =
                pick[0] == 3 ? int(std::size(kSpans)) - 2 : int(std::size(kSpans)) - 1;
            if (pick[0] != 0 && span != 0 && span != largest)
                continue;
            b->Args({pick[0], pick[1], span});
        }
    }
}
BENCHMARK(BM_FirstPick)
    ->Apply(FirstPickArguments)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// The first chart of a newly opened window with a theoretical law chosen in the chart's menu:
// the click on a "Графики" item to the finished paint of the steps and the law's curve over them.
// Goal: within one frame, 16 ms, like the chart alone (BM_FirstPick, section 0).
void BM_FirstPickWithLaw(benchmark::State& state) {
    const int item = int(state.range(0));
    const auto law = pelor::TheoreticalLaw(state.range(1));
    const pelor::TSampleStats stats = SampleOfSpan(kSpans[state.range(2)]);
    for (auto _ : state) {
        auto form = std::make_unique<pelor::TForm2>(stats);
        ToFinishedPaint(SurfaceOf(*form, 0), [&] { form->showOnCharts(stats.IntervalCount + 1); });
        form->setTheoreticalLaw(law);
        QAbstractButton* button = form->sideBar()->itemButton(0, item);
        const double ms = ToFinishedPaint(SurfaceOf(*form, 0),
                                          [&] { QTest::mouseClick(button, Qt::LeftButton); });
        state.SetIterationTime(ms / 1000.0);
        form.reset();
        QApplication::processEvents();
    }
    state.SetLabel("span " + QString::number(kSpans[state.range(2)], 'g', 3).toStdString());
}
BENCHMARK(BM_FirstPickWithLaw)
    ->ArgNames({"item", "law", "span"})
    ->Args({0, int(pelor::TheoreticalLaw::Normal), 1})
    ->Args({1, int(pelor::TheoreticalLaw::Normal), 1})
    ->Args({2, int(pelor::TheoreticalLaw::Normal), 1})
    ->Args({1, int(pelor::TheoreticalLaw::Uniform), 1})
    ->Args({1, int(pelor::TheoreticalLaw::Exponential), 1})
    ->Args({1, int(pelor::TheoreticalLaw::Normal), 6})
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// A new level in the selector over a criteria table just shown: the change to the finished
// paint of the rebuilt table. Goal: within one frame, 16 ms.
void BM_FirstLevelChange(benchmark::State& state) {
    const int item = int(state.range(0));
    const pelor::TSampleStats stats = SampleOfSpan(kSpans[1]);
    for (auto _ : state) {
        auto form = std::make_unique<pelor::TForm2>(stats);
        ToFinishedPaint(SurfaceOf(*form, 0), [&] { form->showOnCharts(stats.IntervalCount + 1); });
        QAbstractButton* header = form->sideBar()->sectionButton(pelor::TForm2::CriteriaSection);
        ToFinishedPaint(SurfaceOf(*form, pelor::TForm2::CriteriaSection),
                        [&] { QTest::mouseClick(header, Qt::LeftButton); });
        QAbstractButton* button = form->sideBar()->itemButton(pelor::TForm2::CriteriaSection, item);
        ToFinishedPaint(SurfaceOf(*form, pelor::TForm2::CriteriaSection),
                        [&] { QTest::mouseClick(button, Qt::LeftButton); });
        const double ms = ToFinishedPaint(SurfaceOf(*form, pelor::TForm2::CriteriaSection), [&] {
            // 0,05 -> 0,01, as the key chooses it
            QTest::keyClick(form->levelSelector(), Qt::Key_Down);
        });
        state.SetIterationTime(ms / 1000.0);
        form.reset();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FirstLevelChange)
    ->ArgName("item")
    ->DenseRange(0, 3)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// The sample's distribution-function table as one HTML table of Qt's own rich text.
QString DistributionTableHtml(const pelor::TSampleStats& stats) {
    std::vector<std::vector<QString>> rows;
    pelor::DistributionFunctionTableRows(stats, [&rows](int row, int col, const std::string& text) {
        if (rows.size() <= std::size_t(row))
            rows.resize(std::size_t(row) + 1);
        auto& cells = rows[std::size_t(row)];
        if (cells.size() <= std::size_t(col))
            cells.resize(std::size_t(col) + 1);
        cells[std::size_t(col)] = QString::fromStdString(text);
    });
    QString html = QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">");
    for (const auto& cells : rows) {
        html += QStringLiteral("<tr>");
        for (const QString& cell : cells)
            html += QStringLiteral("<td align=\"right\">") + cell.toHtmlEscaped() +
                    QStringLiteral("</td>");
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</table>");
}

// The first pick of an item of "Ход решения" in a newly opened window, from the click to the
// finished paint of its pane; the section's header is clicked first, unmeasured (it shows the
// first item). The pane paints the first screenfuls and writes the rest after that paint:
// complete_ms is the click to the whole working written (not the goal's measure). The yardstick in
// each iteration: a new QTextBrowser of the pane's size, shown and painted, then its setHtml() of
// the distribution-function table to its finished paint. Goal: within one frame, 16 ms.
void BM_FirstWorkingPick(benchmark::State& state) {
    const int item = int(state.range(0));
    const pelor::TSampleStats stats = SampleOfSpan(kSpans[state.range(1)]);
    const QString yardstickHtml = DistributionTableHtml(stats);
    std::vector<double> measured, complete, yardstick;
    for (auto _ : state) {
        auto form = std::make_unique<pelor::TForm2>(stats);
        ToFinishedPaint(SurfaceOf(*form, 0), [&] { form->showOnCharts(stats.IntervalCount + 1); });
        const pelor::TElSideBar* bar = form->sideBar();
        ToFinishedPaint(SurfaceOf(*form, pelor::TForm2::WorkingSection), [&] {
            QTest::mouseClick(bar->sectionButton(pelor::TForm2::WorkingSection), Qt::LeftButton);
        });
        QAbstractButton* button = bar->itemButton(pelor::TForm2::WorkingSection, item);
        pelor::bench::Clock::time_point start;
        const double ms = ToFinishedPaint(SurfaceOf(*form, pelor::TForm2::WorkingSection), [&] {
            start = pelor::bench::Clock::now();
            QTest::mouseClick(button, Qt::LeftButton);
        });
        state.SetIterationTime(ms / 1000.0);
        measured.push_back(ms);
        // The rest of the working, written after that paint, to its own paint.
        if (!form->workingPane()->isComplete())
            ToFinishedPaint(SurfaceOf(*form, pelor::TForm2::WorkingSection), [] {});
        while (!form->workingPane()->isComplete())
            QApplication::processEvents();
        complete.push_back(pelor::bench::MillisecondsSince(start));
        const QSize size = form->workingPane()->size();
        form.reset();
        QApplication::processEvents();

        state.PauseTiming();
        {
            QTextBrowser view;
            view.resize(size);
            ToFinishedPaint(view.viewport(), [&] { view.show(); });
            yardstick.push_back(
                ToFinishedPaint(view.viewport(), [&] { view.setHtml(yardstickHtml); }));
        }
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["median_ms"] = Median(measured);
    state.counters["complete_ms"] = Median(complete);
    state.counters["yardstick_ms"] = Median(yardstick);
    state.counters["ratio"] = Median(measured) / std::max(Median(yardstick), 1e-9);
    state.SetLabel("span " + QString::number(kSpans[state.range(1)], 'g', 3).toStdString());
}
BENCHMARK(BM_FirstWorkingPick)
    ->ArgNames({"item", "span"})
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 5}})
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// The window's own first show, the allowance beside the first pick: from "Дополнительно"'s
// showOnCharts() to the finished paint of a newly made window.
void BM_FirstShow(benchmark::State& state) {
    const pelor::TSampleStats stats = SampleOfSpan(kSpans[state.range(0)]);
    for (auto _ : state) {
        auto form = std::make_unique<pelor::TForm2>(stats);
        const double ms = ToFinishedPaint(SurfaceOf(*form, 0),
                                          [&] { form->showOnCharts(stats.IntervalCount + 1); });
        state.SetIterationTime(ms / 1000.0);
        form.reset();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FirstShow)
    ->ArgName("span")
    ->Arg(0)
    ->Arg(int(std::size(kSpans)) - 1)
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// ----- grouped data -----

// 1000 groups of a total of 10^9 (a million each, give or take), of either kind: values or
// intervals a fifth wide.
pelor::GroupedSample ManyGroups(pelor::GroupedKind kind) {
    pelor::GroupedSample sample;
    sample.Kind = kind;
    for (int g = 0; g < 1000; ++g) {
        const double low = 100.0 + g * 0.2;
        const double high = kind == pelor::GroupedKind::Values ? low : 100.0 + (g + 1) * 0.2;
        const std::int64_t frequency = 1'000'000 + std::int64_t(400'000 * std::sin(g * 0.013));
        sample.Groups.push_back({low, high, frequency});
    }
    // The total exactly 10^9.
    std::int64_t total = 0;
    for (const pelor::SampleGroup& group : sample.Groups)
        total += group.Frequency;
    sample.Groups[500].Frequency += 1'000'000'000 - total;
    return sample;
}

// The first pick of an item in a newly opened window on grouped data, from the click to the
// finished paint of the chart, table or working; the window opened as "Дополнительно" opens it
// for grouped data (showGroupedOnCharts), and a section's header clicked first, both unmeasured.
// Goal: within one frame, 16 ms.
void BM_FirstGroupedPick(benchmark::State& state) {
    const int section = int(state.range(0));
    const int item = int(state.range(1));
    const auto kind = pelor::GroupedKind(state.range(2));
    const pelor::GroupedSample sample = ManyGroups(kind);
    const pelor::TSampleStats stats;
    for (auto _ : state) {
        auto form = std::make_unique<pelor::TForm2>(stats);
        ToFinishedPaint(SurfaceOf(*form, 0), [&] { form->showGroupedOnCharts(sample); });
        if (section != 0) {
            QAbstractButton* header = form->sideBar()->sectionButton(section);
            ToFinishedPaint(SurfaceOf(*form, section),
                            [&] { QTest::mouseClick(header, Qt::LeftButton); });
        }
        QAbstractButton* button = form->sideBar()->itemButton(section, item);
        const double ms = ToFinishedPaint(SurfaceOf(*form, section),
                                          [&] { QTest::mouseClick(button, Qt::LeftButton); });
        state.SetIterationTime(ms / 1000.0);
        form.reset();
        QApplication::processEvents();
    }
    state.SetLabel(kind == pelor::GroupedKind::Values ? "value series" : "interval series");
}
BENCHMARK(BM_FirstGroupedPick)
    ->ArgNames({"section", "item", "kind"})
    ->ArgsProduct({{0}, {0, 1, 2}, {0, 1}})
    ->ArgsProduct({{2}, {0, 1}, {0, 1}})
    ->ArgsProduct({{3}, {0, 1}, {0, 1}})
    ->ArgsProduct({{4}, {0, 1, 3, 4}, {0, 1}})
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return pelor::bench::RunWidgetBenchmarks(argc, argv);
}
