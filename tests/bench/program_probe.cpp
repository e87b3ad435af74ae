// SPDX-License-Identifier: MIT
// The program as a benchmark's child (child_process.h): the start-up of the shipped program, on
// the same shell library, followed by one first use that a user meets in a fresh process. It
// prints "painted <ms>" once the measured paint has finished, and ends.
//
//   pelor_bench_program start-up       from the top of main to the first painted main window
//   pelor_bench_program compute        500 pasted values; from the click on "Вычислить" to the
//                                      main window repainted with the estimates and the series
//   pelor_bench_program file-dialog    from Ctrl+I to the open-file dialog painted with its folder
//                                      listed
//   pelor_bench_program print-preview  after a compute of 100 measurements and their distribution-
//                                      function chart, from the chart menu's "Предварительный
//                                      просмотр..." to the first painted preview dialog
//   pelor_bench_program criteria       after a compute of 100 measurements and their distribution-
//                                      function chart, from the click on the side bar's "Критерии"
//                                      to the results window painted with the characteristics
//
// The user's actions go through the real widgets (keys, clicks, the clipboard, the menu), found by
// the names of the window layout.
#include "paint_watch.h"

#include "TForm1.h"
#include "application_shell.h"
#include "string_grid.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

using pelor::bench::Clock;
using pelor::bench::PaintWatch;
using pelor::bench::ReportPaintedAndQuit;

void Fail(const char* what) {
    std::fprintf(stderr, "pelor_bench_program: %s\n", what);
    QCoreApplication::exit(2);
}

template <class T> T* Find(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

// A visible top-level window other than `except` whose class is `className`.
QWidget* VisibleWindow(const char* className, const QWidget* except = nullptr) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w != except && w->isVisible() && w->inherits(className))
            return w;
    }
    return nullptr;
}

// 500 values of the kinds a student types: decimal commas and points, negative values, exponents,
// whole numbers.
QString FiveHundredValues() {
    QStringList lines;
    for (int i = 1; i <= 500; ++i) {
        switch (i % 4) {
        case 0:
            lines << QString::number((i * 7919) % 1000);
            break;
        case 1:
            lines << QStringLiteral("%1,%2").arg((i * 104729) % 97).arg(i % 10);
            break;
        case 2:
            lines << QStringLiteral("-%1.25").arg((i * 31) % 50);
            break;
        default:
            lines << QStringLiteral("%1E-3").arg(i);
        }
    }
    return lines.join(QLatin1Char('\n'));
}

// A classroom sample: 100 measurements with two decimals between 8 and 16.
QString HundredMeasurements() {
    QStringList lines;
    for (int i = 1; i <= 100; ++i) {
        const double v = 12.0 + 2.5 * std::sin(i * 1.7) + 1.5 * std::cos(i * 0.37);
        lines << QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    return lines.join(QLatin1Char('\n'));
}

class Scenario {
public:
    Scenario(QWidget* mainWindow, PaintWatch& watch)
        : main_(mainWindow), watch_(watch), listed_(watch) {}

    void compute(const QString& values, const std::function<void()>& next) {
        auto* grid = Find<pelor::TStringGrid>(main_, "StringGrid1");
        auto* button = Find<QPushButton>(main_, "ElGraphicButton1");
        if (grid == nullptr || button == nullptr)
            return Fail("no input grid or compute button");
        QGuiApplication::clipboard()->setText(values);
        grid->setFocus();
        grid->setCurrentCell(1, 1);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        afterPaint(main_, [this, button, next] {
            watch_.arm(Clock::now(), PaintWatch::Window(main_), [this, next](double ms) {
                // A compute that failed shows its box before this paint; it must not count.
                auto* mean = Find<QLabel>(main_, "ElLabel5");
                if (mean == nullptr || mean->text().isEmpty())
                    return Fail("the compute showed no mean");
                if (next)
                    next();
                else
                    ReportPaintedAndQuit(ms);
            });
            QTest::mouseClick(button, Qt::LeftButton);
        });
    }

    void fileDialog() {
        listed_.arm(Clock::now(), ReportPaintedAndQuit);
        QTest::keyClick(main_, Qt::Key_I, Qt::ControlModifier);
    }

    void printPreview() {
        compute(HundredMeasurements(), [this] { openResults([this](QWidget* r) { preview(r); }); });
    }

    void criteria() {
        compute(HundredMeasurements(),
                [this] { openResults([this](QWidget* r) { openCriteria(r); }); });
    }

private:
    // Runs `then` once `window` has finished its next paint (after a change that repaints it).
    void afterPaint(QWidget* window, std::function<void()> then) {
        watch_.arm(Clock::now(), PaintWatch::Window(window),
                   [then = std::move(then)](double) { QTimer::singleShot(0, then); });
    }

    // Opens the results window and picks "Ф-я распр."; `then` runs once that chart is painted.
    void openResults(std::function<void(QWidget*)> then) {
        auto* more = Find<QPushButton>(main_, "ElGraphicButton2");
        if (more == nullptr || !more->isEnabled())
            return Fail("\"Дополнительно\" is missing or disabled");
        QTest::mouseClick(more, Qt::LeftButton);
        QWidget* results = VisibleWindow("pelor::TForm2", main_);
        if (results == nullptr)
            return Fail("no results window");
        QAbstractButton* item = nullptr;
        for (QAbstractButton* b : results->findChildren<QAbstractButton*>()) {
            if (b->text() == QStringLiteral("Ф-я распр.") && b->isVisible())
                item = b;
        }
        if (item == nullptr)
            return Fail("no item \"Ф-я распр.\"");
        afterPaint(results, [results, then = std::move(then)] { then(results); });
        QTest::mouseClick(item, Qt::LeftButton);
    }

    void openCriteria(QWidget* results) {
        QAbstractButton* header = nullptr;
        for (QAbstractButton* b : results->findChildren<QAbstractButton*>()) {
            if (b->text() == QStringLiteral("Критерии") && b->isVisible())
                header = b;
        }
        if (header == nullptr)
            return Fail("no section \"Критерии\"");
        watch_.arm(Clock::now(), PaintWatch::Window(results), [results](double ms) {
            if (!results->windowTitle().startsWith(QStringLiteral("Числовые характеристики")))
                return Fail("the section did not show the characteristics");
            ReportPaintedAndQuit(ms);
        });
        QTest::mouseClick(header, Qt::LeftButton);
    }

    void preview(QWidget* results) {
        QAbstractScrollArea* chart = nullptr;
        for (auto* view : results->findChildren<QAbstractScrollArea*>()) {
            if (view->inherits("pelor::TChart"))
                chart = view;
        }
        if (chart == nullptr)
            return Fail("no chart");
        // A right click in the middle of the chart, as the mouse delivers it.
        QWidget* area = chart->viewport();
        const QPoint at = area->rect().center();
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, area->mapToGlobal(at));
        QCoreApplication::sendEvent(area, &request);
        QMenu* menu = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* m = qobject_cast<QMenu*>(w); m != nullptr && m->isVisible())
                menu = m;
        }
        if (menu == nullptr)
            return Fail("no chart menu");
        QAction* action = nullptr;
        for (QAction* a : menu->actions()) {
            if (a->text() == QStringLiteral("Предварительный просмотр..."))
                action = a;
        }
        if (action == nullptr)
            return Fail("no \"Предварительный просмотр...\" in the chart menu");
        watch_.arm(
            Clock::now(),
            [](const QWidget* w) { return qobject_cast<const QPrintPreviewDialog*>(w); },
            ReportPaintedAndQuit);
        // A click on the item: the menu closes, then the action runs.
        menu->hide();
        action->trigger();
    }

    QWidget* main_;
    PaintWatch& watch_;
    pelor::bench::ListedFileDialogWatch listed_;
};

} // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    const char* scenario = argc > 1 ? argv[1] : "start-up";

    QApplication app(argc, argv);
    pelor::ApplicationWindows windows = pelor::CreateApplicationWindows(app);
    QWidget* mainWindow = windows.form1.get();
    PaintWatch watch;
    Scenario run(mainWindow, watch);

    std::function<void()> next;
    if (std::strcmp(scenario, "compute") == 0) {
        next = [&run] { run.compute(FiveHundredValues(), {}); };
    } else if (std::strcmp(scenario, "file-dialog") == 0) {
        next = [&run] { run.fileDialog(); };
    } else if (std::strcmp(scenario, "print-preview") == 0) {
        next = [&run] { run.printPreview(); };
    } else if (std::strcmp(scenario, "criteria") == 0) {
        next = [&run] { run.criteria(); };
    } else if (std::strcmp(scenario, "start-up") != 0) {
        std::fprintf(stderr, "pelor_bench_program: unknown scenario %s\n", scenario);
        return 2;
    }
    watch.arm(start, PaintWatch::Window(mainWindow), [&next](double ms) {
        if (next)
            QTimer::singleShot(0, next);
        else
            ReportPaintedAndQuit(ms);
    });
    mainWindow->show();
    return QApplication::exec();
}
