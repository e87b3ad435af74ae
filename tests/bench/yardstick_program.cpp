// SPDX-License-Identifier: MIT
// The yardsticks of the program's first-use benchmarks, as children of child_process.h: what a
// minimal Qt Widgets program spends on the same steps. Each prints "painted <ms>" once the measured
// paint has finished, and ends.
//
//   pelor_bench_yardstick start-up       from the top of main to the first painted window of the
//                                        main window's size showing one label (so it pays the
//                                        font set-up, as the program does for its texts)
//   pelor_bench_yardstick file-dialog    from the call to the open-file dialog painted with its
//                                        folder listed
//   pelor_bench_yardstick print-preview  from the call to the first painted preview dialog of a
//                                        page holding a 500-step line and ten axis labels
#include "paint_watch.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <cstdio>
#include <cstring>
#include <functional>

namespace {

using pelor::bench::Clock;
using pelor::bench::PaintWatch;
using pelor::bench::ReportPaintedAndQuit;

// A page of about the work of a printed step chart: ten axis labels and a line of 500 steps.
void PaintChartPage(QPrinter* printer) {
    QPainter painter(printer);
    const QRectF page(QPointF(),
                      printer->pageLayout().paintRectPixels(printer->resolution()).size());
    const QRectF plot = page.adjusted(page.width() * 0.1, page.height() * 0.05,
                                      -page.width() * 0.05, -page.height() * 0.6);
    painter.drawRect(plot);
    for (int i = 0; i <= 9; ++i) {
        const double x = plot.left() + plot.width() * i / 9.0;
        painter.drawText(
            QPointF(x, plot.bottom() + painter.fontMetrics().height()),
            QString::number(i * 0.1, 'f', 1).replace(QLatin1Char('.'), QLatin1Char(',')));
    }
    QPainterPath steps(plot.bottomLeft());
    for (int i = 1; i <= 500; ++i) {
        const double x = plot.left() + plot.width() * i / 500.0;
        steps.lineTo(x, steps.currentPosition().y());
        steps.lineTo(x, plot.bottom() - plot.height() * i / 500.0);
    }
    painter.drawPath(steps);
}

} // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    const char* scenario = argc > 1 ? argv[1] : "start-up";

    QApplication app(argc, argv);
    QWidget window;
    window.resize(760, 440);
    QLabel label(QStringLiteral("Расчет параметров одномерной выборки"), &window);
    label.move(16, 8);
    PaintWatch watch;
    pelor::bench::ListedFileDialogWatch listed(watch);

    std::function<void()> next;
    if (std::strcmp(scenario, "file-dialog") == 0) {
        next = [&] {
            listed.arm(Clock::now(), ReportPaintedAndQuit);
            QFileDialog dialog(&window);
            dialog.setAcceptMode(QFileDialog::AcceptOpen);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.exec();
        };
    } else if (std::strcmp(scenario, "print-preview") == 0) {
        next = [&] {
            watch.arm(
                Clock::now(),
                [](const QWidget* w) { return qobject_cast<const QPrintPreviewDialog*>(w); },
                ReportPaintedAndQuit);
            QPrinter printer(QPrinter::HighResolution);
            QPrintPreviewDialog dialog(&printer, &window);
            QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                             PaintChartPage);
            dialog.exec();
        };
    } else if (std::strcmp(scenario, "start-up") != 0) {
        std::fprintf(stderr, "pelor_bench_yardstick: unknown scenario %s\n", scenario);
        return 2;
    }
    watch.arm(start, PaintWatch::Window(&window), [&next](double ms) {
        if (next)
            QTimer::singleShot(0, next);
        else
            ReportPaintedAndQuit(ms);
    });
    window.show();
    return QApplication::exec();
}
