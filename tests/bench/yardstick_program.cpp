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
//   pelor_bench_yardstick criteria       from filling a table widget with the 27 rows of names and
//                                        values of the characteristics (their Greek letters,
//                                        combining bar and root signs included) to its first paint
#include "paint_watch.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTableWidget>

#include <cstdio>
#include <cstring>
#include <functional>
#include <iterator>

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

// The characteristics' texts, names and values alike, as a table of that section shows them.
void FillCharacteristics(QTableWidget& table) {
    static const char* const kRows[][2] = {
        {"Характеристика", "Значение"},
        {"Объём выборки n", "100"},
        {"Минимум x(1)", "8,02"},
        {"Максимум x(n)", "15,94"},
        {"Размах R = x(n) − x(1)", "7,92"},
        {"Выборочное среднее x̄", "12,0089"},
        {"Исправленное с. к. о. S", "2,07866"},
        {"Медиана Me", "11,805"},
        {"Нижний квартиль Q1", "10,535"},
        {"Верхний квартиль Q3", "13,6575"},
        {"Модальный интервал", "4: [11,112; 12,166]"},
        {"Мода Mo интервального ряда", "11,7662"},
        {"Центральный момент m2", "4,26682"},
        {"Центральный момент m3", "0,362039"},
        {"Центральный момент m4", "39,3101"},
        {"Асимметрия A = m3 / m2^(3/2)", "0,0410771"},
        {"Эксцесс E = m4 / m2² − 3", "-0,840783"},
        {"Коэффициент вариации V = S / x̄, %", "17,3094"},
        {"Стандартная ошибка среднего S / √n", "0,207866"},
        {"Уровень значимости α", "0,05"},
        {"Доверительная вероятность γ = 1 − α", "0,95"},
        {"Квантиль Стьюдента t(1 − α/2; n − 1)", "1,9842"},
        {"Доверительный интервал для среднего", "(11,5965; 12,4213)"},
        {"Квантили χ²(α/2; n − 1) и χ²(1 − α/2; n − 1)", "(73,361; 128,422)"},
        {"Доверительный интервал для дисперсии", "(3,33108; 5,83109)"},
        {"Доверительный интервал для с. к. о.", "(1,82512; 2,41477)"},
        {"Квантили: линейная интерполяция между порядковыми статистиками", ""},
    };
    table.setColumnCount(2);
    table.setRowCount(int(std::size(kRows)));
    for (int row = 0; row < int(std::size(kRows)); ++row) {
        for (int col = 0; col < 2; ++col)
            table.setItem(row, col, new QTableWidgetItem(QString::fromUtf8(kRows[row][col])));
    }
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
    } else if (std::strcmp(scenario, "criteria") == 0) {
        // The program has drawn these letters before the click (the main window's estimates, the
        // charts' captions), so their fonts are found before the measure here too.
        label.setText(label.text() + QStringLiteral(" x̄ S² χ² α γ √ −"));
        label.adjustSize();
        // Made with the window, hidden, as the results window makes its grid and hides it
        // under a chart.
        auto* table = new QTableWidget(&window);
        table->setGeometry(96, 32, 550, 400);
        table->hide();
        next = [&window, &watch, table] {
            watch.arm(Clock::now(), PaintWatch::Window(&window), ReportPaintedAndQuit);
            FillCharacteristics(*table);
            table->show();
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
