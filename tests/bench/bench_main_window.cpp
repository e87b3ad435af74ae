// SPDX-License-Identifier: MIT
// The compute command through the main window: 500 value texts in the input grid to the series in
// the second grid and the four estimate labels, by the button's click handler. Runs offscreen.

#include "TForm1.h"
#include "spin_edit.h"
#include "string_grid.h"
#include "ui_seams.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

// No box may block the run; a failed compute is reported as an error of the benchmark.
class CountingSeams final : public pelor::UiSeams {
public:
    void showMessage(QWidget*, pelor::MessageKind, const QString&, const QString&) override {
        ++messages;
    }
    QString getOpenFileName(QWidget*, const pelor::OpenFileOptions&) override { return {}; }
    QString getSaveFileName(QWidget*, const pelor::SaveFileOptions&) override { return {}; }
    bool setUpPrinter(QWidget*, QPrinter&) override { return false; }
    void showPrintPreview(QWidget*, QPrinter&, const std::function<void(QPrinter*)>&) override {}
    int messages = 0;
};

// Texts of the kinds a student types: whole numbers, decimal commas, negative values, exponents,
// in no particular order.
QString ValueText(int i) {
    switch (i % 4) {
    case 0:
        return QString::number((i * 7919) % 1000);
    case 1:
        return QStringLiteral("%1,%2").arg((i * 104729) % 97).arg(i % 10);
    case 2:
        return QStringLiteral("-%1,25").arg((i * 31) % 50);
    default:
        return QStringLiteral("%1E-3").arg(i);
    }
}

void BM_ComputeFiveHundredValues(benchmark::State& state) {
    CountingSeams seams;
    pelor::ScopedSeams inForce(seams);
    auto form = std::make_unique<pelor::TForm1>();
    form->sampleSizeEdit()->setValueSilently(500);
    form->ElSpinEdit1Change(500);
    for (int i = 1; i <= 500; ++i)
        form->inputGrid()->setCell(1, i, ValueText(i));
    form->show();
    QApplication::processEvents();

    for (auto _ : state) {
        form->ElGraphicButton1Click();
        benchmark::DoNotOptimize(form->standardDeviationLabel()->text());
    }
    if (seams.messages != 0)
        state.SkipWithError("the compute showed its error box");
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_ComputeFiveHundredValues)->Unit(benchmark::kMillisecond);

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
