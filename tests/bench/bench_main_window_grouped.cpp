// SPDX-License-Identifier: MIT
// The compute of grouped data through the main window: a grouped file of 1 000 groups with a
// total of 10^9 imported (and painted before the clock starts), then from the click on
// "Вычислить" to the window repainted with the four estimates and the statistical series in the
// second grid, for a value series and an interval series. Goal: within one frame, 16 ms.
//
// The yardstick does comparable work in the plainest Qt way: the 1 000 rows' texts read as
// numbers and summed, a QTableWidget of the same shape filled with the series' texts and four
// labels set, to the finished paint of its window.
//
// Run it offscreen (it sets QT_QPA_PLATFORM=offscreen itself when nothing else is set).
#include "paint_watch.h"
#include "temp_folder.h"

#include "TForm1.h"
#include "number_texts.h"
#include "string_grid.h"
#include "ui_seams.h"
#include "widget_benchmark_main.h"

#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

using pelor::bench::Clock;
using pelor::bench::PaintWatch;

constexpr int kGroups = 1000;
constexpr long long kFrequency = 1'000'000; // 1 000 groups of 10^6: a total of 10^9

// The open-file dialog answers the file of the run; no box may block it.
class FileSeams final : public pelor::UiSeams {
public:
    explicit FileSeams(std::string path) : path_(std::move(path)) {}
    void showMessage(QWidget*, pelor::MessageKind, const QString&, const QString&) override {
        ++messages;
    }
    pelor::FilePath getOpenFileName(QWidget*, const pelor::OpenFileOptions&) override {
        return {path_};
    }
    pelor::FilePath getSaveFileName(QWidget*, const pelor::SaveFileOptions&) override { return {}; }
    bool setUpPrinter(QWidget*, QPrinter&) override { return false; }
    void showPrintPreview(QWidget*, QPrinter&, const std::function<void(QPrinter*)>&) override {}
    int messages = 0;

private:
    std::string path_;
};

// The fields of group g: values with decimals and signs, as a course problem gives them.
std::vector<std::string> Fields(bool intervals, int g) {
    const auto at = [](int i) { return std::to_string(i * 5 - 2500) + ",25"; };
    if (intervals)
        return {at(g), at(g + 1), std::to_string(kFrequency + (g % 2 == 0 ? 7 : -7))};
    return {at(g), std::to_string(kFrequency + (g % 2 == 0 ? 7 : -7))};
}

std::string GroupedFile(const pelor::bench::TempFolder& folder, bool intervals) {
    const std::string path = (folder.path() / "groups.txt").string();
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return {};
    for (int g = 0; g < kGroups; ++g) {
        std::string line;
        for (const std::string& field : Fields(intervals, g))
            line += (line.empty() ? "" : "; ") + field;
        std::fputs((line + "\r\n").c_str(), file);
    }
    std::fclose(file);
    return path;
}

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

// state.range(0): 0 a value series, 1 an interval series.
void BM_ComputeGroupedToRepaint(benchmark::State& state) {
    const bool intervals = state.range(0) == 1;
    const pelor::bench::TempFolder folder("bench_main_window_grouped");
    FileSeams seams(GroupedFile(folder, intervals));
    pelor::ScopedSeams inForce(seams);
    PaintWatch watch;
    auto form = std::make_unique<pelor::TForm1>();
    form->show();
    WaitForPaint(watch, form.get());
    form->importGroupedAction()->trigger();
    form->update();
    WaitForPaint(watch, form.get());
    if (seams.messages != 0 || !form->groupedInput()) {
        state.SkipWithError("the grouped file was not imported");
        return;
    }

    pelor::TStringGrid* grid = form->inputGrid();
    const int frequencyCol = grid->colCount() - 1;
    int round = 0;
    for (auto _ : state) {
        // A new sample each time: one frequency changed, which withdraws the results shown.
        ++round;
        grid->setCell(frequencyCol, 1 + round % kGroups, QString::number(kFrequency + round % 3));
        form->update();
        WaitForPaint(watch, form.get());
        double ms = 0;
        const Clock::time_point start = Clock::now();
        QTest::mouseClick(form->computeButton(), Qt::LeftButton);
        WaitForPaint(watch, form.get(), &ms, start);
        state.SetIterationTime(ms / 1000.0);
    }
    if (seams.messages != 0 || form->computedGroups() == nullptr ||
        form->meanLabel()->text().isEmpty())
        state.SkipWithError("the compute failed");
    state.counters["goal_ms"] = 16;
    state.SetItemsProcessed(state.iterations() * kGroups);
}
BENCHMARK(BM_ComputeGroupedToRepaint)
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_YardstickGroupedTable(benchmark::State& state) {
    const bool intervals = state.range(0) == 1;
    std::vector<std::vector<std::string>> rows;
    for (int g = 0; g < kGroups; ++g)
        rows.push_back(Fields(intervals, g));
    PaintWatch watch;
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* table = new QTableWidget(&window);
    layout->addWidget(table);
    QLabel* labels[4];
    for (QLabel*& label : labels) {
        label = new QLabel(&window);
        layout->addWidget(label);
    }
    window.resize(760, 420);
    window.show();
    WaitForPaint(watch, &window);
    int round = 0;
    for (auto _ : state) {
        ++round;
        table->clear();
        window.update();
        WaitForPaint(watch, &window);
        double ms = 0;
        const Clock::time_point start = Clock::now();
        pelor::Extended sum = 0;
        pelor::Extended weights = 0;
        const auto columns = static_cast<int>(rows.front().size());
        table->setColumnCount(columns);
        table->setRowCount(kGroups);
        for (int g = 0; g < kGroups; ++g) {
            const std::vector<std::string>& fields = rows[static_cast<std::size_t>(g)];
            const pelor::Extended n = pelor::StrToFloat(fields.back());
            sum += pelor::StrToFloat(fields.front()) * n;
            weights += n;
            for (int col = 0; col < columns; ++col)
                table->setItem(g, col,
                               new QTableWidgetItem(
                                   QString::fromStdString(fields[static_cast<std::size_t>(col)])));
        }
        for (QLabel* label : labels)
            label->setText(QString::fromStdString(pelor::EstimateText(sum / weights + round)));
        WaitForPaint(watch, &window, &ms, start);
        state.SetIterationTime(ms / 1000.0);
    }
    state.SetItemsProcessed(state.iterations() * kGroups);
}
BENCHMARK(BM_YardstickGroupedTable)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return pelor::bench::RunWidgetBenchmarks(argc, argv);
}
