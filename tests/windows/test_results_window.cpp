// SPDX-License-Identifier: MIT
// The results window driven through its side bar with mouse clicks, offscreen: what the chart and
// the table hold afterwards is compared with the engine's builders called directly, and every
// caption, title and status text is read back as the student reads it. The last tests open the
// window from the main window's "Дополнительно" and close it again.
//
// Set PELOR_SHOW_RESULTS_WINDOW=<section>,<item>[,unfilled] to open the window on a sample of 80
// values with that item picked instead of running the tests (for looking at it, e.g. under
// xvfb-run with QT_QPA_PLATFORM=xcb).

#include "TForm1.h"
#include "TForm2.h"
#include "answer_check_window.h"
#include "application_shell.h"
#include "distribution_function.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "error_report.h"
#include "goodness_of_fit.h"
#include "loaded_samples.h"
#include "pelor_resources.h"
#include "results_window_fixture.h"
#include "sample_stats.h"
#include "side_bar.h"
#include "spin_edit.h"
#include "step_chart.h"
#include "string_grid.h"
#include "ui_test_support.h"
#include "variants_dialog.h"
#include "working.h"
#include "working_pane.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChart>
#include <QComboBox>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using pelor::ChartPoint;
using pelor::MessageKind;
using pelor::TForm1;
using pelor::TForm2;
using pelor::TSampleStats;
using pelor::testing::FakeSeams;
using pelor::testing::Loaded;
using pelor::testing::Measurements;
using pelor::testing::ModalWatchdog;

// QVariant must know this type before a test table can hold it: addColumn, newRow's << and QFETCH
// all pass the samples through QVariant. The macro has to stand at global scope and ahead of the
// first use, which is why it comes before the unnamed namespace.
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

// The caption tells a picked item from a bare section header. Picking a chart or a colour item
// leaves this one, while clicking the charts or colour header once more gives kChartsCaption, so
// the tests use the pair to see which handler ran last.
const QString kResultsCaption = QStringLiteral("Расчетные данные");
const QString kChartsCaption = QStringLiteral("Панель отображения графиков");
const QString kEqualIntervalTableCaption =
    QStringLiteral("Таблица для построения равноинтервальной гистограммы");
const QString kEqualProbabilityTableCaption =
    QStringLiteral("Таблица для построения равновероятностной гистограммы");
const QString kChartsStatus =
    QStringLiteral("    Чтобы увеличить/уменьшить масштаб изображения, выделите мышкой "
                   "область на графике сверху вниз/снизу вверх");
// Four spaces, not an empty string. A window whose section handlers have not run yet has an empty
// status text, and the tests rely on that difference.
const QString kTablesStatus = QStringLiteral("    ");
const QString kApplicationTitle = QStringLiteral("Пелор_9");
// Expected row 0 of both tables. It stands as the first entry of each expected row list, so the
// size of such a list equals k + 1.
const QStringList kTableHeader{"j", "Aj", "Bj", "hj", "Vj", "p*j", "f*j"};

using ChartBuilder = void (*)(const TSampleStats&, const pelor::PointSink&);
using TableBuilder = void (*)(const TSampleStats&, const pelor::CellSink&);

// What a builder delivers, up to its error; the error's message goes to `error`.
std::vector<ChartPoint> BuilderPoints(ChartBuilder builder, const TSampleStats& stats,
                                      std::string* error = nullptr) {
    std::vector<ChartPoint> points;
    // The sink is called point by point, so what was pushed before an exception stays in the
    // vector. Tests of failing samples depend on this: the partial result is what the window has
    // to be showing after the same error.
    try {
        builder(stats, [&](ChartPoint p) { points.push_back(p); });
    } catch (const std::exception& e) {
        if (error != nullptr)
            *error = e.what();
    }
    return points;
}

// Keeps the sink's order of arguments, row before column. The grid's cell() takes the column
// first, so code that looks a Cell up has to swap the two.
struct Cell {
    int row, col;
    QString text;
};

std::vector<Cell> BuilderCells(TableBuilder builder, const TSampleStats& stats) {
    std::vector<Cell> cells;
    // As with the points, cells delivered before an exception are kept. The error itself is
    // dropped here, because this helper serves comparisons of what the table holds and not of what
    // was reported.
    try {
        builder(stats, [&](int row, int col, const std::string& text) {
            cells.push_back({row, col, QString::fromStdString(text)});
        });
    } catch (const std::exception&) {
    }
    return cells;
}

// Returns a copy, so a list taken before a click stays as it was while the window redraws. Several
// tests take such a snapshot first and compare the series with it afterwards.
std::vector<ChartPoint> SeriesPoints(const TForm2& form) {
    std::vector<ChartPoint> points;
    for (const QPointF& p : form.series()->points())
        points.push_back({p.x(), p.y()});
    return points;
}

// Reads the seven columns that both tables have. The column goes first in cell(), the opposite of
// the order in which the builders deliver their cells.
QStringList Row(const pelor::TStringGrid* grid, int row) {
    QStringList texts;
    for (int col = 0; col < 7; ++col)
        texts << grid->cell(col, row);
    return texts;
}

// Seventeen significant digits are enough to tell two different doubles apart, so equal texts mean
// equal values. Comparing texts also lets a failed QCOMPARE print the coordinates themselves,
// which it could not do for a vector of ChartPoint.
QString Describe(const std::vector<ChartPoint>& points) {
    QStringList parts;
    for (const ChartPoint& p : points)
        parts << QStringLiteral("(%1; %2)").arg(p.x, 0, 'g', 17).arg(p.y, 0, 'g', 17);
    return parts.join(QStringLiteral(", "));
}

// Exact comparison, double by double (QPointF's own comparison is fuzzy).
#define COMPARE_POINTS(actual, expected) QCOMPARE(Describe(actual), Describe(expected))

// QVERIFY returns from the function it stands in, so a failure here ends this helper and is
// recorded, but the calling test runs on to its next line. The visibility check keeps tests from
// pressing a button that a student could not reach in the current section.
void Click(QAbstractButton* button) {
    QVERIFY(button != nullptr);
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

// Drives a TForm2 without a real main window behind it. The windows, the sample stats_ and the
// recording seams_ come from the fixture and are set up afresh for each test and each data row. A
// test may call useSample() for its own values, then calls open(), clicks, and compares.
// useSample() has to precede open(), because it replaces the form.
class TestResultsWindow : public QObject, private pelor::testing::ResultsWindowFixture {
    Q_OBJECT

private:
    void clickSection(int section) { Click(form().sideBar()->sectionButton(section)); }
    void clickItem(int section, int item) { Click(form().sideBar()->itemButton(section, item)); }

    // What "Дополнительно" does to this window: section 0 by program, shown, k + 1 table rows
    // unless told otherwise.
    void open(int tableRows = -1) {
        // Minimising the main window first recreates the state in which the results window is
        // normally used. The closing tests need it, since they check that the main window comes
        // back from being minimised.
        mainWindow_->showMinimized();
        // A negative argument stands for "not given", which leaves 0 usable as a real row count.
        // The default of k + 1 is one header row plus one row per interval.
        form().showOnCharts(tableRows >= 0 ? tableRows : stats_.IntervalCount + 1);
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
    }

    // The statistics are replaced before the form, as the new form is constructed from them. The
    // link that restores the main window belongs to one form object, so it has to be made again
    // here; without it, closing the new form would leave the main window minimised.
    void useSample(const std::vector<std::string>& texts) {
        stats_ = Loaded(texts);
        form_ = std::make_unique<TForm2>(stats_);
        pelor::BringBackOnClose(*form_, *mainWindow_);
    }

private slots:
    // Runs once, before the first test. Error boxes are expected to carry this name as their
    // title, so it must be set before a test provokes one.
    void initTestCase() { QCoreApplication::setApplicationName(kApplicationTitle); }

    // Qt Test calls this before each test function and again before each data row, so no chart,
    // scheme or message carries over from one row to the next. Sixty measurements are the default;
    // a test that needs other values replaces them.
    void init() {
        setUpWindows();
        useSample(Measurements(60));
    }

    void cleanup() { tearDownWindows(); }

    // ----- as built -----

    void theElevenIconsAre32PixelsSquareAndAllDifferent() {
        QList<QImage> images;
        for (int i = 0; i < 11; ++i) {
            const QIcon icon = pelor::resources::SideBarIcon(i);
            QVERIFY2(!icon.isNull(), qPrintable(QString::number(i)));
            const QImage image = icon.pixmap(32, 32).toImage();
            QCOMPARE(image.size(), QSize(32, 32));
            // Each image is compared with those before it and appended afterwards, so it never
            // meets itself. For the eleven icons this covers all 55 pairs.
            for (const QImage& other : images)
                QVERIFY(image != other);
            images << image;
        }
        // The valid indexes run from 0 to 10. One step outside at either end must give a null
        // icon, not a neighbouring one.
        QVERIFY(pelor::resources::SideBarIcon(-1).isNull());
        QVERIFY(pelor::resources::SideBarIcon(11).isNull());
    }

    void windowIsBuiltAsLaidOutAndReportsNothingWhileBuilt() {
        TForm2& f = form();
        QCOMPARE(f.windowTitle(), kResultsCaption);
        QVERIFY(f.isWindow());
        QVERIFY(!f.isVisible());
        // Even the tables section would leave four spaces here, so an empty text proves that
        // building the window went through none of the section handlers.
        QCOMPARE(f.statusText(), QString()); // no section handler ran
        QCOMPARE(f.noFillScheme(), false);

        // The same 89 pixels return in the layout tests, as the left edge of the chart and as the
        // part of the window width that the table does not get.
        QCOMPARE(f.sideBar()->width(), 89);
        QCOMPARE(f.sideBar()->currentSection(), 0);
        QCOMPARE(f.sideBar()->currentItem(), 0);
        // The first three sections as they were; the criteria after them, and the working
        // (its own tests: test_results_window_working) last.
        QCOMPARE(f.sideBar()->sectionCount(), 5);
        QCOMPARE(f.sideBar()->sectionCaption(4), QStringLiteral("Ход решения"));
        const QStringList sections{"Графики", "Цвет", "Таблицы", "Критерии"};
        const QList<QStringList> items{
            {"Ф-я распр.", "Равноинт.", "Равновер."},
            {"С заливкой", "Без заливки"},
            {"Равноинт.", "Равновер."},
            {"Характеристики", "Нормальный", "Равномерный", "Показательный"}};
        // Index of the icon for each section and item. The order is not simply ascending: in the
        // tables section the equal-interval item has icon 6 and the equal-probability item icon 5.
        // Together the four lists use each index from 0 to 10 once.
        const QList<QList<int>> images{{0, 1, 2}, {3, 4}, {6, 5}, {7, 8, 9, 10}};
        for (int s = 0; s < 4; ++s) {
            QCOMPARE(f.sideBar()->sectionCaption(s), sections[s]);
            QCOMPARE(f.sideBar()->itemCount(s), int(items[s].size()));
            for (int i = 0; i < items[s].size(); ++i) {
                QCOMPARE(f.sideBar()->itemCaption(s, i), items[s][i]);
                // QIcon has no equality operator, so both icons are rendered at the same size and
                // their pixels are compared.
                const QImage shown = f.sideBar()->itemButton(s, i)->icon().pixmap(32).toImage();
                const QImage image =
                    pelor::resources::SideBarIcon(images[s][i]).pixmap(32).toImage();
                QVERIFY2(shown == image, qPrintable(items[s][i]));
            }
        }

        // Compares addresses: the form must hand out the chart's own series and not a second one,
        // otherwise the point checks in the other tests would look at something that is not drawn.
        // as_const selects the const overload of series().
        QCOMPARE(f.series(), &std::as_const(*f.chart()).series());
        QCOMPARE(f.series()->count(), 0);
        QCOMPARE(f.chart()->title(), QString());
        QVERIFY(!f.chart()->chart()->legend()->isVisible());
        QVERIFY(f.chart()->isBackgroundGradientVisible());
        QCOMPARE(f.chart()->titleColor(), QColor(Qt::white));
        QCOMPARE(f.chart()->titleFont().family(), QStringLiteral("Arial"));
        QCOMPARE(f.chart()->titleFont().pixelSize(), 13);
        QCOMPARE(f.chart()->bottomAxisLabelsFont().family(), QStringLiteral("Arial"));
        QCOMPARE(f.chart()->bottomAxisLabelsFont().pixelSize(), 11);
        QCOMPARE(f.chart()->bottomAxisLabelsColor(), QColor(Qt::white));
        QCOMPARE(f.chart()->bottomAxisTicksColor(), QColor(Qt::white));
        QCOMPARE(f.chart()->bottomAxisMinorTicksColor(), QColor(Qt::white));
        QCOMPARE(f.chart()->bottomAxisTickLength(), 7);
        QCOMPARE(f.chart()->leftAxisLabelsColor(), QColor(Qt::white));
        QCOMPARE(f.series()->color(), QColor(Qt::white));

        // isHidden() and not isVisible(), because the window itself has not been shown. Until it
        // is, no child counts as visible, and only the explicit hide state can tell the chart from
        // the table.
        QVERIFY(f.tableGrid()->isHidden());
        QVERIFY(!f.chart()->isHidden());
        QCOMPARE(f.tableGrid()->colCount(), 7);
        QCOMPARE(f.tableGrid()->fixedCols(), 0);
        // The row count of a fresh window. Opening it replaces the value with the number of rows
        // asked for, normally k + 1.
        QCOMPARE(f.tableGrid()->rowCount(), 11);
        for (int col = 0; col < 7; ++col)
            QCOMPARE(f.tableGrid()->colWidth(col), 64);
        QCOMPARE(f.tableGrid()->frameShape(), QFrame::NoFrame);
        QCOMPARE(f.tableGrid()->fixedColor(), QColor(0xCE, 0xE4, 0xFD));
        QVERIFY(f.statusBar() != nullptr);
    }

    void shownWindowPutsSideBarLeftStatusBarBottomAndViewsInTheRest() {
        open();
        TForm2& f = form();
        QCOMPARE(f.frameGeometry().size(), QSize(646, 443)); // decorations included
        const QRect bar = f.sideBar()->geometry();
        QCOMPARE(bar.left(), 0);
        QCOMPARE(bar.top(), 0);
        const QRect status = f.statusBar()->geometry();
        // QRect::bottom() is the last row inside the rectangle, top + height - 1. That explains
        // the - 1 here and the + 1 in the next check, where the side bar must end directly above
        // the status bar with no gap and no overlap.
        QCOMPARE(status.bottom(), f.height() - 1);
        QCOMPARE(bar.bottom() + 1, status.top());
        // The chart's position is mapped into window coordinates, so the comparison holds whatever
        // container it sits in. The expected rectangle is built from two inclusive corners, hence
        // the width - 1 and the top - 1.
        const QRect chart(f.chart()->mapTo(&f, QPoint()), f.chart()->size());
        QCOMPARE(chart, QRect(QPoint(89, 0), QPoint(f.width() - 1, status.top() - 1)));
        // Chart and table share one area and take turns in it, so switching sections must not move
        // the edges of the view.
        QCOMPARE(f.tableGrid()->geometry(), f.chart()->geometry());
        const QRect screen = f.screen()->availableGeometry();
        // Centres are whole pixels, and halving an odd width or height rounds. A difference of one
        // pixel is therefore allowed in each direction.
        QVERIFY(qAbs(f.frameGeometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(f.frameGeometry().center().y() - screen.center().y()) <= 1);
    }

    // ----- charts -----

    void firstOpeningShowsAnEmptyChartUnderTheChartsCaption() {
        open();
        QCOMPARE(form().windowTitle(), kChartsCaption);
        QCOMPARE(form().statusText(), kChartsStatus);
        // Opening selects the charts section by program, which picks no item. The chart stays
        // empty until the user clicks one, and the caption is that of the header rather than of an
        // item.
        QCOMPARE(form().series()->count(), 0);
        QCOMPARE(form().chart()->title(), QString());
        QVERIFY(form().chart()->isVisible());
        QVERIFY(!form().tableGrid()->isVisible());
    }

    void distributionFunctionItemDrawsTheFunctionUnderAFixedLeftMaximum() {
        open();
        clickItem(0, 0);
        QCOMPARE(form().windowTitle(), kResultsCaption);
        QCOMPARE(form().chart()->title(), QStringLiteral("Эмпирическая функция распределения"));
        QVERIFY(!form().chart()->leftAxisAutomaticMaximum());
        // The setting and the range in effect are checked separately, since an axis could store a
        // maximum without applying it. An empirical distribution function rises to 1, so 1.02
        // leaves a narrow margin above the line.
        QCOMPARE(form().chart()->leftAxisMaximum(), 1.02);
        QCOMPARE(form().chart()->leftAxisRange().max, 1.02);
        COMPARE_POINTS(SeriesPoints(form()),
                       BuilderPoints(pelor::DistributionFunctionChartPoints, stats_));
        QVERIFY(seams_->messages().empty());
    }

    void chartItemsHoldExactlyTheBuildersPointsInOrder_data() {
        QTest::addColumn<std::vector<std::string>>("values");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("automaticMaximum");

        const std::vector<std::string> measurements = Measurements(60);
        // Ten unsorted values with 4 entered twice. Ten values give three intervals, so h = (7 -
        // 1) / 3 = 2 and the inner boundaries are 3 and 5. The value 3 lies exactly on the first
        // of them.
        const std::vector<std::string> boundaryValues{"1",   "2", "2,5", "3", "4",
                                                      "4,5", "4", "5,5", "6", "7"};
        // Ten values do not divide into three equal groups. The groups hold 3, 3 and 4 values, the
        // longer one last.
        const std::vector<std::string> unevenGroups{"1,2", "1,7", "2,1", "2,9", "3,3",
                                                    "3,5", "4,1", "4,8", "5,6", "6"};
        const QString df = QStringLiteral("Эмпирическая функция распределения");
        const QString ei = QStringLiteral("Равноинтервальная гистограмма");
        const QString ep = QStringLiteral("Равновероятностная гистограмма");
        QTest::newRow("distribution function of sixty measurements")
            << measurements << 0 << df << false;
        QTest::newRow("equal-interval bars of sixty measurements")
            << measurements << 1 << ei << true;
        QTest::newRow("equal-probability bars of sixty measurements")
            << measurements << 2 << ep << true;
        QTest::newRow("distribution function with repeated values")
            << boundaryValues << 0 << df << false;
        QTest::newRow("equal-interval bars with a value on a boundary")
            << boundaryValues << 1 << ei << true;
        QTest::newRow("equal-probability bars with a longer last group")
            << unevenGroups << 2 << ep << true;
        QTest::newRow("equal-probability bars of the largest sample")
            << Measurements(500) << 2 << ep << true;
    }

    void chartItemsHoldExactlyTheBuildersPointsInOrder() {
        QFETCH(std::vector<std::string>, values);
        QFETCH(int, item);
        QFETCH(QString, title);
        QFETCH(bool, automaticMaximum);
        useSample(values);
        open();
        // Another chart first, so that the points of this one are not left over from it.
        clickItem(0, (item + 1) % 3);
        clickItem(0, item);

        // Indexed by the item's position in the charts section, so the order of this array must
        // follow the order of the side bar.
        const ChartBuilder builders[] = {pelor::DistributionFunctionChartPoints,
                                         pelor::EqualIntervalChartPoints,
                                         pelor::EqualProbabilityChartPoints};
        const std::vector<ChartPoint> expected = BuilderPoints(builders[item], stats_);
        COMPARE_POINTS(SeriesPoints(form()), expected);
        QCOMPARE(form().chart()->title(), title);
        QCOMPARE(form().windowTitle(), kResultsCaption);
        QCOMPARE(form().chart()->leftAxisAutomaticMaximum(), automaticMaximum);
        // An automatic maximum is not pinned to a number, only to limits: no bar may be cut off at
        // the top, and the tallest one must take up more than half of the axis. The distribution
        // function is left out because its maximum is fixed.
        if (automaticMaximum) {
            double highest = 0;
            for (const ChartPoint& p : expected)
                highest = std::max(highest, p.y);
            QVERIFY(form().chart()->leftAxisRange().max >= highest);
            QVERIFY(form().chart()->leftAxisRange().max < 2 * highest);
        }
        QVERIFY(seams_->messages().empty());
    }

    void clickingTheCurrentSectionHeaderAgainChangesOnlyCaptionAndStatus_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("chartShown");
        QTest::newRow("charts header gives the charts caption and zoom hint")
            << 0 << kChartsCaption << kChartsStatus << true;
        QTest::newRow("colour header gives the charts caption and zoom hint")
            << 1 << kChartsCaption << kChartsStatus << true;
        // Opening the tables section has already picked its first table, so the caption expected
        // after the second click is the one of that table.
        QTest::newRow("tables header keeps the table caption and blanks the status")
            << 2 << kEqualIntervalTableCaption << kTablesStatus << false;
    }

    void clickingTheCurrentSectionHeaderAgainChangesOnlyCaptionAndStatus() {
        QFETCH(int, section);
        QFETCH(QString, caption);
        QFETCH(QString, status);
        QFETCH(bool, chartShown);
        open();
        clickItem(0, 1);
        // The charts section is current from the opening, so for it the click under test is
        // already a repeated one. The other sections need a first click to become current; what
        // that click draws or picks is not what is being tested.
        if (section != 0)
            clickSection(section);
        // Taken after the section is open and before the repeated click, so a difference later on
        // can only come from that click.
        const std::vector<ChartPoint> before = SeriesPoints(form());
        const QString titleBefore = form().chart()->title();
        const int itemBefore = form().sideBar()->currentItem();

        clickSection(section);
        QCOMPARE(form().windowTitle(), caption);
        QCOMPARE(form().statusText(), status);
        QCOMPARE(form().chart()->isVisible(), chartShown);
        QCOMPARE(form().tableGrid()->isVisible(), !chartShown);
        QCOMPARE(form().sideBar()->currentItem(), itemBefore);
        COMPARE_POINTS(SeriesPoints(form()), before);
        QCOMPARE(form().chart()->title(), titleBefore);
    }

    void backToChartsDrawsTheDistributionFunctionAtOnce() {
        open();
        // Draws another chart first. If returning to the charts section merely uncovered the old
        // drawing, the equal-probability histogram would still be there and the checks of title
        // and points would fail.
        clickItem(0, 2);
        clickSection(2);
        QVERIFY(form().tableGrid()->isVisible());
        // Coming back from another section picks item 0 and draws it, unlike a click on the header
        // of a section that is already current, which leaves the chart alone.
        clickSection(0);
        QCOMPARE(form().sideBar()->currentItem(), 0);
        QCOMPARE(form().windowTitle(), kResultsCaption);
        QCOMPARE(form().statusText(), kChartsStatus);
        QVERIFY(form().chart()->isVisible());
        QVERIFY(!form().tableGrid()->isVisible());
        QCOMPARE(form().chart()->title(), QStringLiteral("Эмпирическая функция распределения"));
        COMPARE_POINTS(SeriesPoints(form()),
                       BuilderPoints(pelor::DistributionFunctionChartPoints, stats_));
    }

    void zoomByDraggingDownRightAndBackByDraggingUpLeft() {
        open();
        clickItem(0, 1);
        const pelor::TChart::Range full = form().chart()->bottomAxisRange();
        QVERIFY(!form().chart()->isZoomed());
        QWidget* surface = form().chart()->viewport();
        // Turns fractions of the plot area into pixels of the viewport: (0, 0) is the upper left
        // corner of the plot and (1, 1) the lower right one. Working from the plot area keeps both
        // ends of a drag inside the axes whatever the margins are.
        auto at = [this](double fx, double fy) {
            const QRectF plot = form().chart()->chart()->plotArea();
            return form().chart()->mapFromScene(
                QPointF(plot.left() + fx * plot.width(), plot.top() + fy * plot.height()));
        };
        // Mouse events go to the viewport, as a graphics view receives them there and not on its
        // frame. The stop halfway gives the chart a move while the button is held, as a real drag
        // would, before the final position is reached.
        auto drag = [surface](QPoint from, QPoint to) {
            QTest::mousePress(surface, Qt::LeftButton, {}, from);
            QTest::mouseMove(surface, (from + to) / 2);
            QTest::mouseMove(surface, to);
            QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
        };

        drag(at(0.25, 0.25), at(0.75, 0.75));
        QVERIFY(form().chart()->isZoomed());
        const pelor::TChart::Range zoomed = form().chart()->bottomAxisRange();
        QVERIFY(zoomed.min > full.min);
        QVERIFY(zoomed.max < full.max);

        // Only the direction matters on the way back. This rectangle is smaller than the first and
        // differs from it, yet the range must return to exactly the full one.
        drag(at(0.7, 0.7), at(0.3, 0.3));
        QVERIFY(!form().chart()->isZoomed());
        QCOMPARE(form().chart()->bottomAxisRange(), full);
        QCOMPARE(SeriesPoints(form()).size(), std::size_t(form().series()->count()));
    }

    // ----- colour schemes -----

    void colourSectionAutoSelectsTheFilledSchemeAndKeepsTheChart() {
        open();
        clickItem(0, 0);
        // The points on screen before the colour section is opened. Choosing colours may repaint
        // the line but must not recompute or clear it.
        const std::vector<ChartPoint> drawn = SeriesPoints(form());
        clickSection(1);
        QCOMPARE(form().sideBar()->currentItem(), 0);
        QCOMPARE(form().windowTitle(), kResultsCaption);
        QCOMPARE(form().statusText(), kChartsStatus);
        QVERIFY(form().chart()->isVisible());
        QVERIFY(form().chart()->isBackgroundGradientVisible());
        QCOMPARE(form().series()->color(), QColor(Qt::white));
        COMPARE_POINTS(SeriesPoints(form()), drawn);
    }

    void unfilledSchemeTurnsTheChartWhiteWithBlackTextsAndLine() {
        open();
        clickSection(1);
        clickItem(1, 1);
        pelor::TChart* chart = form().chart();
        QVERIFY(form().noFillScheme());
        QCOMPARE(form().windowTitle(), kResultsCaption);
        QVERIFY(!chart->isBackgroundGradientVisible());
        QCOMPARE(chart->chartColor(), QColor(Qt::white));
        QCOMPARE(chart->titleColor(), QColor(Qt::black));
        QCOMPARE(chart->leftAxisLabelsColor(), QColor(Qt::black));
        QCOMPARE(chart->bottomAxisLabelsColor(), QColor(Qt::black));
        QCOMPARE(chart->bottomAxisTicksColor(), QColor(Qt::black));
        QCOMPARE(chart->bottomAxisMinorTicksColor(), QColor(Qt::black));
        QCOMPARE(form().series()->color(), QColor(Qt::black));

        // Going back has to undo the unfilled scheme part by part. An element missed in either
        // direction would be left white on white or black on the gradient, so title, axis labels,
        // ticks and line are checked again one by one.
        clickItem(1, 0);
        QVERIFY(!form().noFillScheme());
        QVERIFY(chart->isBackgroundGradientVisible());
        QCOMPARE(chart->titleColor(), QColor(Qt::white));
        QCOMPARE(chart->leftAxisLabelsColor(), QColor(Qt::white));
        QCOMPARE(chart->bottomAxisLabelsColor(), QColor(Qt::white));
        QCOMPARE(chart->bottomAxisTicksColor(), QColor(Qt::white));
        QCOMPARE(chart->bottomAxisMinorTicksColor(), QColor(Qt::white));
        QCOMPARE(form().series()->color(), QColor(Qt::white));
    }

    void chosenSchemeStaysSelectedAcrossSectionSwitches_data() {
        QTest::addColumn<int>("scheme");
        QTest::addColumn<QColor>("line");
        QTest::newRow("unfilled scheme comes back with its item and black line")
            << 1 << QColor(Qt::black);
        QTest::newRow("filled scheme comes back with its item and white line")
            << 0 << QColor(Qt::white);
    }

    void chosenSchemeStaysSelectedAcrossSectionSwitches() {
        QFETCH(int, scheme);
        QFETCH(QColor, line);
        open();
        clickSection(1);
        // Picks the opposite scheme first, so that the next click is a real change in both data
        // rows. For scheme 0 the clicks go to item 1 and then to item 0; without the detour the
        // row would choose what is already in force.
        clickItem(1, 1 - scheme);
        clickItem(1, scheme);
        clickSection(0); // draws the distribution function in the scheme in force
        QCOMPARE(form().series()->color(), line);
        QCOMPARE(form().chart()->isBackgroundGradientVisible(), scheme == 0);
        clickSection(2);
        clickSection(1);
        // Reopening the section selects the item of the scheme in force and not simply item 0.
        // With item 0 the unfilled scheme would be lost as soon as the user visited another
        // section.
        QCOMPARE(form().sideBar()->currentItem(), scheme);
        QCOMPARE(form().noFillScheme(), scheme == 1);
        QCOMPARE(form().series()->color(), line);
        clickSection(1); // the current header again selects the scheme's item silently
        QCOMPARE(form().sideBar()->currentItem(), scheme);
        QCOMPARE(form().series()->color(), line);
    }

    // ----- tables -----

    void tablesShowTheBuildersRowsWithTheirCaption_data() {
        QTest::addColumn<std::vector<std::string>>("values");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QList<QStringList>>("rows");
        // Here h = (7 - 1) / 3 = 2, so the intervals are 1–3, 3–5 and 5–7. The value 3 lies on the
        // boundary and counts half to each side: 1, 2 and 2,5 plus a half make 3,5, and a half
        // plus the two fours make 2,5. The density is the share divided by the width, 0,35 / 2 =
        // 0,1750.
        QTest::newRow("equal-interval table with a value on the inner boundary")
            << std::vector<std::string>{"1", "2", "2,5", "3", "4", "4", "5,5", "6", "7", "7"} << 0
            << kEqualIntervalTableCaption
            << QList<QStringList>{kTableHeader,
                                  {"1", "1,00", "3,00", "2,000", "3,5", "0,35", "0,1750"},
                                  {"2", "3,00", "5,00", "2,000", "2,5", "0,25", "0,1250"},
                                  {"3", "5,00", "7,00", "2,000", "4,0", "0,40", "0,2000"}};
        // Groups of 3, 3 and 4 values. A boundary lies midway between the neighbours of two
        // groups: (2,1 + 2,9) / 2 = 2,50 and (3,5 + 4,1) / 2 = 3,80. The densities follow as 0,3 /
        // 1,3 = 0,2308 and 0,4 / 2,2 = 0,1818.
        QTest::newRow("equal-probability table with a longer last group")
            << std::vector<std::string>{"1,2", "1,7", "2,1", "2,9", "3,3",
                                        "3,5", "4,1", "4,8", "5,6", "6"}
            << 1 << kEqualProbabilityTableCaption
            << QList<QStringList>{kTableHeader,
                                  {"1", "1,20", "2,50", "1,300", "3,0", "0,30", "0,2308"},
                                  {"2", "2,50", "3,80", "1,300", "3,0", "0,30", "0,2308"},
                                  {"3", "3,80", "6,00", "2,200", "4,0", "0,40", "0,1818"}};
        // Three values give a single interval that spans the whole range, from 2 to 7, with the
        // share 1 and the density 1 / 5 = 0,2. The values are typed out of order, so the ends also
        // show that the smallest and the largest are used and not the first and the last.
        QTest::newRow("equal-probability table of one interval")
            << std::vector<std::string>{"2", "7", "4"} << 1 << kEqualProbabilityTableCaption
            << QList<QStringList>{kTableHeader,
                                  {"1", "2,00", "7,00", "5,000", "3,0", "1,00", "0,2000"}};
    }

    void tablesShowTheBuildersRowsWithTheirCaption() {
        QFETCH(std::vector<std::string>, values);
        QFETCH(int, item);
        QFETCH(QString, caption);
        QFETCH(QList<QStringList>, rows);
        useSample(values);
        open();
        clickSection(2); // item 0 is picked with the section
        if (item != 0)
            clickItem(2, item);
        QCOMPARE(form().windowTitle(), caption);
        QCOMPARE(form().statusText(), kTablesStatus);
        QVERIFY(form().tableGrid()->isVisible());
        QVERIFY(!form().chart()->isVisible());
        QCOMPARE(form().tableGrid()->rowCount(), int(rows.size())); // as opened: k + 1
        for (int r = 0; r < rows.size(); ++r)
            QCOMPARE(Row(form().tableGrid(), r), rows[r]);
        QVERIFY(seams_->messages().empty());
    }

    void switchingTablesRewritesEveryCellFromTheBuilder() {
        open();
        clickSection(2);
        clickItem(2, 1);
        const TableBuilder builders[] = {pelor::EqualIntervalTableRows,
                                         pelor::EqualProbabilityTableRows};
        // Equal-probability is already picked when the loop begins, so its first step repeats the
        // current item. The next two switch there and back, and each table has to replace the
        // texts that the other one left.
        for (int item : {1, 0, 1}) {
            clickItem(2, item);
            for (const Cell& c : BuilderCells(builders[item], stats_))
                QCOMPARE(form().tableGrid()->cell(c.col, c.row), c.text);
        }
    }

    void tableRowsAreWrittenWithoutChangingTheRowCount() {
        open(3); // fewer rows than the table has
        clickSection(2);
        QCOMPARE(form().tableGrid()->rowCount(), 3);
        const int k = stats_.IntervalCount;
        // Guards the next check: k must lie beyond the three rows on show, or reading row k would
        // prove nothing about cells outside the row count.
        QVERIFY(k > 3);
        // Column 0 holds the interval number j, so the last row of the table reads k. The grid
        // keeps this text although the row count stays at 3.
        QCOMPARE(form().tableGrid()->cell(0, k), QString::number(k)); // kept, not shown
    }

    void tableColumnsShareTheGridWidthWhenATableIsPicked_data() {
        QTest::addColumn<int>("item");
        QTest::newRow("equal-interval table spreads the columns") << 0;
        QTest::newRow("equal-probability table spreads the columns") << 1;
    }

    void tableColumnsShareTheGridWidthWhenATableIsPicked() {
        QFETCH(int, item);
        open();
        clickSection(2);
        // Gives the columns widths from 30 to 36, all different, so that columns the pick did not
        // touch would be noticed.
        for (int col = 0; col < 7; ++col)
            form().tableGrid()->setColWidth(col, 30 + col);
        clickItem(2, item);
        // The formula expected of the window: a seventh of the viewport less 2, cut down to a
        // whole pixel. The check after it makes sure that the result differs from the 64 of a
        // fresh grid and from the widths set above.
        const int expected = int(std::trunc(form().tableGrid()->viewport()->width() / 7.0 - 2));
        QVERIFY(expected > 64);
        for (int col = 0; col < 7; ++col)
            QCOMPARE(form().tableGrid()->colWidth(col), expected);
    }

    // At its smallest the window still shows the headers and items of the section whole, one
    // under the other above the status bar, the status text whole over its lines, and the
    // level selector of the criteria whole.
    void atItsSmallestNothingOverlaps_data() {
        QTest::addColumn<int>("section");
        QTest::newRow("charts") << 0;
        QTest::newRow("colour") << 1;
        QTest::newRow("tables") << 2;
        QTest::newRow("criteria") << 3;
        QTest::newRow("working") << 4;
    }
    void atItsSmallestNothingOverlaps() {
        QFETCH(int, section);
        open();
        if (section != 0)
            clickSection(section);
        form().resize(1, 1);
        // The window system applies sizes asynchronously, and a request below the minimum ends at
        // the minimum. QTRY_COMPARE waits for that, and the processEvents after it lets pending
        // layout work finish before positions are read.
        QTRY_COMPARE(form().size(), form().minimumSize());
        QCoreApplication::processEvents();

        std::vector<QRect> shown;
        for (const QAbstractButton* button : form().sideBar()->findChildren<QAbstractButton*>()) {
            if (!button->isVisible())
                continue;
            // A button lower than its size hint would be squeezed even though it overlaps nothing,
            // so the height is checked apart from the positions.
            QCOMPARE(button->height(), button->sizeHint().height());
            shown.emplace_back(button->mapTo(&form(), QPoint()), button->size());
        }
        // findChildren returns the buttons in the order of the object tree, not of the screen.
        // Sorting by the top edge makes neighbours in the list neighbours in the window, which the
        // pairwise check needs.
        std::sort(shown.begin(), shown.end(),
                  [](const QRect& a, const QRect& b) { return a.top() < b.top(); });
        const QRect status(form().statusBar()->mapTo(&form(), QPoint()),
                           form().statusBar()->size());
        // Appended after the sort on purpose: the status bar has to be last, so that the final
        // pair checks that the lowest button ends above it.
        shown.push_back(status);
        // Starts at 1 because each rectangle is compared with the one before it. bottom() is the
        // last row inside a rectangle, so < allows touching: a button on rows 0 to 19 may be
        // followed by one that starts at row 20.
        for (std::size_t i = 1; i < shown.size(); ++i)
            QVERIFY2(shown[i - 1].bottom() < shown[i].top(),
                     qPrintable(QStringLiteral("at %1 x %2, a part from %3 to %4 runs into the one "
                                               "from %5")
                                    .arg(form().width())
                                    .arg(form().height())
                                    .arg(shown[i - 1].top())
                                    .arg(shown[i - 1].bottom())
                                    .arg(shown[i].top())));
        const auto* line = form().statusBar()->findChild<QLabel*>();
        QVERIFY(line != nullptr);
        // The status text wraps, so its height depends on its width. heightForWidth gives what the
        // text needs at the present width; a lower label would cut off its last line.
        QVERIFY2(line->height() >= line->heightForWidth(line->width()),
                 qPrintable(QStringLiteral("status text of %1 px in %2")
                                .arg(line->heightForWidth(line->width()))
                                .arg(line->height())));
        for (const QWidget* part : form().findChildren<QWidget*>()) {
            // Looks at the direct children of the window alone, since the contents of each part
            // are its own concern. A widget without a valid minimum size hint states no width to
            // compare with and is passed over.
            if (part->isVisible() && part->parentWidget() == &form() &&
                part->minimumSizeHint().isValid())
                QVERIFY2(part->width() >= part->minimumSizeHint().width(),
                         qPrintable(part->metaObject()->className()));
        }
    }

    void resizingRespreadsTheSevenColumns_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("a larger window widens the columns") << QSize(900, 600);
        QTest::newRow("a narrower window narrows them") << QSize(400, 300);
        // Picked to tell truncation from rounding. The window is 648 wide, which leaves 559 for
        // the table; 559 / 7 - 2 = 77,86 must become 77, where rounding would give 78. In the
        // other rows 811 gives 113 and 311 gives 42.
        QTest::newRow("a width one short of a multiple of seven truncates")
            << QSize(89 + 7 * 80 - 1, 400);
    }

    void resizingRespreadsTheSevenColumns() {
        QFETCH(QSize, size);
        open();
        clickSection(2);
        form().resize(size);
        QTRY_COMPARE(form().size(), size);
        const int viewport = form().tableGrid()->viewport()->width();
        // The table takes the whole width to the right of the side bar. A frame or a vertical
        // scroll bar would make the viewport narrower, and the columns would be computed from
        // another number.
        QCOMPARE(viewport, size.width() - 89);
        const int expected = int(std::trunc(viewport / 7.0 - 2));
        for (int col = 0; col < 7; ++col)
            QCOMPARE(form().tableGrid()->colWidth(col), expected);
    }

    // ----- errors -----

    void builderErrorReachesTheReportAndThePartialOutputStays_data() {
        QTest::addColumn<std::vector<std::string>>("values");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("pointsKept");
        // Nine values make three groups of three: 1 2 3, 3 3 3 and 3 8 9. Both inner boundaries
        // are (3 + 3) / 2 = 3, so the second interval has width zero. The first bar has delivered
        // three points by then.
        const std::vector<std::string> zeroWidthGroup{"1", "2", "3", "3", "3", "3", "3", "8", "9"};
        const std::vector<std::string> allEqual{"2", "2", "2"};
        const QString zeroDivide = QStringLiteral("Floating point division by zero.");
        QTest::newRow("equal-probability bars stop before an interval of width zero")
            << zeroWidthGroup << 2 << QStringLiteral("Равновероятностная гистограмма") << zeroDivide
            << 3;
        // With all values equal h is zero. The point on the axis at the start of the bar needs no
        // density and is delivered; the next one divides by the width and fails. The
        // equal-probability builder fails before its first point, hence the 0 in the next row.
        QTest::newRow("equal-interval bars of equal values keep their first point")
            << allEqual << 1 << QStringLiteral("Равноинтервальная гистограмма") << zeroDivide << 1;
        QTest::newRow("equal-probability bars of equal values keep nothing")
            << allEqual << 2 << QStringLiteral("Равновероятностная гистограмма") << zeroDivide << 0;
        QTest::newRow("distribution function beyond the range of a double overflows")
            << std::vector<std::string>{"-1,7E308", "0", "1,7E308"} << 0
            << QStringLiteral("Эмпирическая функция распределения")
            << QStringLiteral("Floating point overflow.") << 0;
    }

    void builderErrorReachesTheReportAndThePartialOutputStays() {
        QFETCH(std::vector<std::string>, values);
        QFETCH(int, item);
        QFETCH(QString, title);
        QFETCH(QString, message);
        QFETCH(int, pointsKept);
        useSample(values);
        open();
        clickSection(2); // leaves the charts and comes back with item 0
        clickSection(0);
        // The two section clicks draw as well: the tables section fills a table and the charts
        // section draws the distribution function, and some of these samples make one of them
        // fail. Clearing here leaves the report of the clicked item alone in the list.
        seams_->clearMessages();
        clickItem(0, item);

        QCOMPARE(seams_->messages().size(), std::size_t(1));
        const FakeSeams::Message& report = seams_->messages().front();
        QCOMPARE(report.kind, MessageKind::Error);
        QCOMPARE(report.title, kApplicationTitle);
        QCOMPARE(report.title, pelor::ErrorReportTitle());
        // The message first, as it always read; the sentence beneath it has a test of its own.
        QVERIFY2(report.text.startsWith(message + QLatin1Char('\n')), qPrintable(report.text));
        // The box must belong to the results window, so that it opens over that window and not
        // over the minimised main one.
        QCOMPARE(report.parent, &form());

        const ChartBuilder builders[] = {pelor::DistributionFunctionChartPoints,
                                         pelor::EqualIntervalChartPoints,
                                         pelor::EqualProbabilityChartPoints};
        const std::vector<ChartPoint> delivered = BuilderPoints(builders[item], stats_);
        // The count is pinned separately. Comparing the series with the builder alone would also
        // pass if both delivered nothing.
        QCOMPARE(int(delivered.size()), pointsKept);
        COMPARE_POINTS(SeriesPoints(form()), delivered);
        QCOMPARE(form().chart()->title(), title);
        QCOMPARE(form().windowTitle(), kResultsCaption);
        // The axis mode has to follow the item even when its drawing fails: fixed for the
        // distribution function, automatic for the histograms.
        QCOMPARE(form().chart()->leftAxisAutomaticMaximum(), item != 0);
    }

    // The box keeps the error's message and says beneath it, in Russian, what in the sample caused
    // it and where: the interval and the values that give it width zero, the result that leaves
    // the range of a double.
    void aBuilderErrorIsExplainedInRussianBeneathItsMessage_data() {
        QTest::addColumn<std::vector<std::string>>("values");
        QTest::addColumn<int>("section");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("explanation");
        const QString zeroDivide = QStringLiteral("Floating point division by zero.");
        const QString overflow = QStringLiteral("Floating point overflow.");
        // The message names the whole run of equal values and not just the group. The second group
        // is x(4) to x(6), but the threes reach from x(3) to x(7), and that is the range expected
        // in the text.
        const std::vector<std::string> innerRun{"1", "2", "3", "3", "3", "3", "3", "8", "9"};
        const QString inner = QStringLiteral("Интервал 2 имеет нулевую ширину: значения x(3)…x(7) "
                                             "равны 3, плотность в нём не определена.");
        QTest::newRow("equal-probability chart, an inner interval")
            << innerRun << 0 << 2 << zeroDivide << inner;
        QTest::newRow("equal-probability table, an inner interval")
            << innerRun << 2 << 1 << zeroDivide << inner;
        // The first three values form the first group, and the boundary after it is (0,25 + 0,25)
        // / 2 = 0,25, the same as its start. The fourth 0,25 belongs to the next group but still
        // counts in the run x(1) to x(4).
        QTest::newRow("equal-probability chart, the first interval")
            << std::vector<std::string>{"0,25", "0,25", "0,25", "0,25", "5", "6", "7", "8", "9"}
            << 0 << 2 << zeroDivide
            << QStringLiteral("Интервал 1 имеет нулевую ширину: значения x(1)…x(4) равны 0,25, "
                              "плотность в нём не определена.");
        // Ten values, so the last group has four. The boundary between x(6) and x(7) is (9 + 9) /
        // 2 = 9, equal to the maximum, which leaves interval 3 without width.
        QTest::newRow("equal-probability table, the last interval")
            << std::vector<std::string>{"1", "2", "3", "4", "5", "9", "9", "9", "9", "9"} << 2 << 1
            << zeroDivide
            << QStringLiteral("Интервал 3 имеет нулевую ширину: значения x(6)…x(10) равны 9, "
                              "плотность в нём не определена.");
        const std::vector<std::string> allEqual{"2", "2", "2"};
        const QString equalWidths =
            QStringLiteral("Все значения выборки равны 2: ширина интервалов h = (x(n) − x(1)) / k "
                           "равна нулю, плотность f*j не определена.");
        QTest::newRow("equal-interval chart, all values equal")
            << allEqual << 0 << 1 << zeroDivide << equalWidths;
        QTest::newRow("equal-interval table, all values equal")
            << allEqual << 2 << 0 << zeroDivide << equalWidths;
        QTest::newRow("equal-probability chart, all values equal")
            << allEqual << 0 << 2 << zeroDivide
            << QStringLiteral("Все значения выборки равны 2: интервал 1 имеет нулевую ширину, "
                              "плотность в нём не определена.");
        // 5E-324 is read as the smallest positive double, about 4,94E-324. Nine values give three
        // intervals, and a third of that number rounds to zero. The values are not equal here, so
        // the text must blame the range and not equal values.
        QTest::newRow("equal-interval chart, a range that rounds the width to zero")
            << std::vector<std::string>{"0",      "0",      "0",      "0",     "0",
                                        "5E-324", "5E-324", "5E-324", "5E-324"}
            << 0 << 1 << zeroDivide
            << QStringLiteral("Размах выборки x(n) − x(1) = 4,94065645841247E-324 так мал, что "
                              "ширина интервалов h = (x(n) − x(1)) / k округляется до нуля: "
                              "плотность f*j не определена.");
        // One interval of width 1E-320 holds all three values, so the density is 3 / (3 · 1E-320),
        // about 1E320, above the largest double. The width is quoted as 9,99988867182683E-321
        // because numbers this small are stored with few digits.
        QTest::newRow("equal-interval chart, a density beyond a double")
            << std::vector<std::string>{"0", "1E-320", "1E-320"} << 0 << 1 << overflow
            << QStringLiteral("Плотность f*1 = Vj / (n·h) выходит за пределы чисел (больше "
                              "1,8E308 по модулю): интервалы шириной h = 9,99988867182683E-321 "
                              "слишком узки.");
        // Here w = 2 · 3,4E308 / 3 = 2,2667E308, and x(1) - w = -1,7E308 - 2,2667E308 =
        // -3,9667E308. Neither result fits into a double, yet the text has to quote both.
        QTest::newRow("distribution function chart beyond the range of a double")
            << std::vector<std::string>{"-1,7E308", "0", "1,7E308"} << 0 << 0 << overflow
            << QStringLiteral("Левый край графика x(1) − w = -3,96666666666667E308 выходит за "
                              "пределы чисел (больше 1,8E308 по модулю): отступ графика w = "
                              "2·(x(n) − x(1)) / n = 2,26666666666667E308 слишком велик для "
                              "значений у края диапазона чисел.");
        const QString squares =
            QStringLiteral("Сумма квадратов отклонений значений от среднего выходит за пределы "
                           "чисел (больше 1,8E308 по модулю): дисперсия и моменты выборки не "
                           "вычисляются.");
        // Each value fits easily, but the square of 1E200 is 1E400. The characteristics and the
        // criteria of a law both need this sum, so both are expected to give the same sentence.
        QTest::newRow("characteristics whose squares overflow")
            << std::vector<std::string>{"1E200", "-1E200", "0"} << 3 << 0 << overflow << squares;
        QTest::newRow("criteria of a law whose squares overflow")
            << std::vector<std::string>{"1E200", "-1E200", "0"} << 3 << 1 << overflow << squares;
    }

    void aBuilderErrorIsExplainedInRussianBeneathItsMessage() {
        QFETCH(std::vector<std::string>, values);
        QFETCH(int, section);
        QFETCH(int, item);
        QFETCH(QString, message);
        QFETCH(QString, explanation);
        useSample(values);
        open();
        if (section != 0)
            clickSection(section);
        // Opening a section picks an item of its own, which can fail with the very same error.
        // Clearing between the two clicks makes the single message expected below the one of the
        // clicked item.
        seams_->clearMessages();
        clickItem(section, item);

        QCOMPARE(seams_->messages().size(), std::size_t(1));
        const FakeSeams::Message& report = seams_->messages().front();
        QCOMPARE(report.kind, MessageKind::Error);
        QCOMPARE(report.title, kApplicationTitle);
        // Compares the whole text, so anything after the explanation, or a second line break,
        // fails as well.
        QCOMPARE(report.text, message + QLatin1Char('\n') + explanation);
    }

    void zeroWidthIntervalChartKeepsTheThreePointsOfTheFirstBar() {
        useSample({"1", "2", "3", "3", "3", "3", "3", "8", "9"});
        open();
        clickItem(0, 2);
        // The first bar runs from 1 to 3 and holds 3 of the 9 values, so its height is 3 / (2 · 9)
        // = 1/6. It rises and crosses to 3; the point that would bring it down again is not
        // delivered.
        const std::vector<ChartPoint> expected{{1, 0}, {1, 3.0 / (2.0 * 9)}, {3, 3.0 / (2.0 * 9)}};
        COMPARE_POINTS(SeriesPoints(form()), expected);
    }

    void zeroWidthIntervalTableKeepsRowOneAndRowTwoWithoutItsDensity() {
        useSample({"1", "2", "3", "3", "3", "3", "3", "8", "9"});
        open();
        clickSection(2); // the equal-interval table fills all three rows first
        // No cell of row 3 may be empty before the switch. Otherwise the blanks expected there at
        // the end could have been there all along, and would not show that the old row was
        // cleared.
        QCOMPARE(Row(form().tableGrid(), 3).count(QString()), 0);
        seams_->clearMessages();
        clickItem(2, 1);

        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QVERIFY(seams_->messages().front().text.startsWith(
            QStringLiteral("Floating point division by zero.\n")));
        QCOMPARE(seams_->messages().front().title, kApplicationTitle);
        QCOMPARE(form().windowTitle(), kEqualProbabilityTableCaption);
        QCOMPARE(Row(form().tableGrid(), 0), kTableHeader);
        // Three of nine values is a share shown as 0,33, but the density is 0,1667 and not 0,165:
        // it comes from the exact 1/3 divided by 2, not from the rounded text.
        QCOMPARE(Row(form().tableGrid(), 1),
                 (QStringList{"1", "1,00", "3,00", "2,000", "3,0", "0,33", "0,1667"}));
        // Nothing of the equal-interval table stays where this one stopped.
        QCOMPARE(Row(form().tableGrid(), 2),
                 (QStringList{"2", "3,00", "3,00", "0,000", "3,0", "0,33", ""}));
        QCOMPARE(Row(form().tableGrid(), 3), (QStringList{"", "", "", "", "", "", ""}));
    }

    // ----- closing -----

    void escapeClosesTheWindowAndRestoresTheMainWindow() {
        open();
        clickItem(0, 0);
        QVERIFY(mainWindow_->isMinimized());
        // The key goes to an item button, where the focus may be after a click, and not to the
        // window. Escape has to work from a child as well.
        QTest::keyClick(form().sideBar()->itemButton(0, 0), Qt::Key_Escape);
        QVERIFY(!form().isVisible());
        QVERIFY(!mainWindow_->isMinimized());
    }

    void closingHidesTheWindowAndRestoresTheMinimisedMainWindow() {
        open();
        clickItem(0, 1);
        QVERIFY(mainWindow_->isMinimized());
        // A QPointer turns null once its object is destroyed. Still set after close(), it shows
        // that the window is merely hidden, so what was drawn can be shown again.
        QPointer<TForm2> alive(&form());
        QVERIFY(form().close());
        QVERIFY(alive);
        QVERIFY(!form().isVisible());
        QVERIFY(!mainWindow_->isMinimized());
        QVERIFY(mainWindow_->isVisible());
        QCOMPARE(form().series()->count(),
                 int(BuilderPoints(pelor::EqualIntervalChartPoints, stats_).size()));
    }
};

// ----- opened from the main window -----

class TestResultsWindowFromMainWindow : public QObject {
    Q_OBJECT

private:
    // Here both windows are real and joined by ConnectWindows. The sample belongs to form1_:
    // compute() fills it through the input grid, and form2_ is built on it. The usual course of a
    // test is compute(), openResults(), clicks in form2_, then a look at either window or at a
    // saved report. Faked seams_ answer the dialogs, and watchdog_ counts modal windows that
    // nobody expected.
    std::unique_ptr<FakeSeams> seams_;
    std::unique_ptr<ModalWatchdog> watchdog_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<QWidget> about_; // stands in for the About box

    void compute(const std::vector<std::string>& values) {
        // The size is set first and then the cells are filled; the values go into column 1 from
        // row 1 on. Afterwards the button is pressed as a user would, so the statistics come from
        // the program's own path and not from the test.
        form1_->sampleSizeEdit()->setValueSilently(int(values.size()));
        for (int i = 0; i < int(values.size()); ++i)
            form1_->inputGrid()->setCell(1, i + 1, QString::fromStdString(values[i]));
        QTest::mouseClick(form1_->computeButton(), Qt::LeftButton);
        // The list holds whatever was reported since the test began, so this also fails on a
        // message left by an earlier step. A test that expects an error has to clear it before
        // computing again.
        QVERIFY(seams_->messages().empty());
        QVERIFY(form1_->moreButton()->isEnabled());
    }

    void openResults() {
        QTest::mouseClick(form1_->moreButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(form2_.get()));
    }

    void clickItem(int section, int item) { Click(form2_->sideBar()->itemButton(section, item)); }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(kApplicationTitle); }

    void init() {
        // The order matters: the seams and the watchdog exist before the windows that may call on
        // them, and form2_ needs the statistics of an existing form1_. Connecting comes last, when
        // all three windows are there.
        seams_ = std::make_unique<FakeSeams>();
        watchdog_ = std::make_unique<ModalWatchdog>();
        form1_ = std::make_unique<TForm1>();
        form2_ = std::make_unique<TForm2>(form1_->SampleStats());
        about_ = std::make_unique<QWidget>();
        pelor::ConnectWindows(*form1_, *form2_, *about_);
        form1_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form1_.get()));
    }

    void cleanup() {
        // Taken down against the order of construction, because form2_ was built on statistics
        // that belong to form1_.
        form2_.reset();
        about_.reset();
        form1_.reset();
        // Read after the windows are gone, so a dialog raised during their destruction is counted
        // too, and before the watchdog itself is released.
        QCOMPARE(watchdog_->unexpected(), 0);
        watchdog_.reset();
        seams_.reset();
    }

    void firstOpeningMinimisesTheMainWindowAndShowsAnEmptyChart() {
        // A window that has never drawn anything is the point of this test, hence no item is
        // clicked until the end, where one click is enough to make the item look picked.
        compute(Measurements(80));
        openResults();
        QVERIFY(form1_->isMinimized());
        QVERIFY(form2_->isVisible());
        QCOMPARE(form2_->windowTitle(), kChartsCaption);
        QCOMPARE(form2_->statusText(), kChartsStatus);
        QCOMPARE(form2_->sideBar()->currentSection(), 0);
        QCOMPARE(form2_->series()->count(), 0);
        QCOMPARE(form2_->tableGrid()->rowCount(), form1_->SampleStats().IntervalCount + 1);
        // Nothing is drawn, so no item looks picked, though item 0 stays current.
        QCOMPARE(form2_->sideBar()->currentItem(), 0);
        for (int item = 0; item < 3; ++item)
            QVERIFY(!form2_->sideBar()->isItemDrawnSelected(0, item));
        clickItem(0, 0);
        QVERIFY(form2_->sideBar()->isItemDrawnSelected(0, 0));
    }

    void openingFromAnotherSectionDrawsTheDistributionFunction_data() {
        QTest::addColumn<int>("section");
        QTest::newRow("from the colour section") << 1;
        QTest::newRow("from the tables section") << 2;
    }

    void openingFromAnotherSectionDrawsTheDistributionFunction() {
        QFETCH(int, section);
        compute(Measurements(80));
        openResults();
        // The window is closed while another section is current. Reopening then has to change the
        // section back to the charts, and that change draws item 0. Reopening with the charts
        // already current draws nothing new.
        Click(form2_->sideBar()->sectionButton(section));
        QVERIFY(form2_->close());
        openResults();
        QCOMPARE(form2_->sideBar()->currentSection(), 0);
        QCOMPARE(form2_->sideBar()->currentItem(), 0);
        QCOMPARE(form2_->windowTitle(), kResultsCaption);
        QVERIFY(form2_->chart()->isVisible());
        COMPARE_POINTS(SeriesPoints(*form2_), BuilderPoints(pelor::DistributionFunctionChartPoints,
                                                            form1_->SampleStats()));
    }

    // "Проверить..." under "Ход решения" opens the main window's answer check of the sample
    // shown, and the working on show stays with its item.
    void checkingAnswersFromTheWorkingOpensTheCheckOfTheSampleShown() {
        compute(Measurements(80));
        openResults();
        Click(form2_->sideBar()->sectionButton(TForm2::WorkingSection));
        clickItem(TForm2::WorkingSection, TForm2::CharacteristicsWorkingItem);
        const QString title = form2_->windowTitle();
        // The check window does not exist until it is first asked for, so the pointer changing
        // from null shows that the click below created it.
        QVERIFY(form1_->answerCheckWindow() == nullptr);
        clickItem(TForm2::WorkingSection, TForm2::CheckAnswersWorkingItem);
        QVERIFY(form1_->answerCheckWindow() != nullptr);
        QVERIFY(form1_->answerCheckWindow()->isVisible());
        // The check item acts as a command and not as a page. The selection, the caption and the
        // working shown must stay with the item picked before it.
        QCOMPARE(form2_->sideBar()->currentItem(), int(TForm2::CharacteristicsWorkingItem));
        QCOMPARE(form2_->windowTitle(), title);
        QCOMPARE(form2_->workingPane()->topic(), pelor::WorkingTopic::Characteristics);
        form1_->answerCheckWindow()->close();
    }

    // A method taken in "Критерии" reaches the main window: the report lists it under
    // "Соглашения" and the check of answers judges by it. Until then the report has no such
    // section.
    void aMethodTakenInTheResultsWindowReachesTheReportAndTheCheck() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const auto reportText = [&](const QString& name) {
            const QString path = dir.filePath(name);
            // The seam answers the save dialog with this name, so it must be set before the action
            // is triggered. The main window is restored first, as it is minimised while the
            // results are on show.
            seams_->setNextSaveFileName(path);
            form1_->showNormal();
            form1_->saveReportAction()->trigger();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                return QString();
            return QString::fromUtf8(file.readAll());
        };
        compute(Measurements(80));
        openResults();
        Click(form2_->sideBar()->sectionButton(TForm2::CriteriaSection));
        clickItem(TForm2::CriteriaSection, TForm2::NormalLawItem);
        QVERIFY(!reportText(QStringLiteral("before.txt")).contains(QStringLiteral("Соглашения")));

        // Differs from the defaults in one field, so the texts and checks below can be traced to
        // that choice alone.
        pelor::Conventions chosen;
        chosen.Sigma = pelor::SigmaEstimate::Biased;
        // Stands in for the dialog of the method button: it writes the choice into the caller's
        // object and returns true, as accepting the dialog would. The lambda refers to chosen,
        // which must therefore outlive the click.
        seams_->setConventionsAnswer([&](QWidget*, pelor::Conventions& conventions) {
            conventions = chosen;
            return true;
        });
        openResults();
        // Reopening always comes back to the charts, so the criteria have to be opened again
        // before their method button can be clicked.
        Click(form2_->sideBar()->sectionButton(TForm2::CriteriaSection));
        Click(form2_->methodButton());
        const QString report = reportText(QStringLiteral("after.txt"));
        QVERIFY(seams_->messages().empty());
        QVERIFY(report.contains(QStringLiteral("Соглашения")));
        // The expected wording is taken from the engine's own text for this choice, so a new
        // wording there does not break the test.
        QVERIFY(report.contains(QString::fromStdString(pelor::SigmaText(chosen))));

        openResults();
        Click(form2_->sideBar()->sectionButton(TForm2::WorkingSection));
        clickItem(TForm2::WorkingSection, TForm2::CheckAnswersWorkingItem);
        pelor::AnswerCheckWindow* check = form1_->answerCheckWindow();
        QVERIFY(check != nullptr);
        // Asked twice, with the choice and with the defaults. The second answer must be no;
        // otherwise a window that ignores the conventions would pass. The law is the one picked in
        // the criteria, and 0.05 is the level nobody changed.
        QVERIFY(check->checks(form1_->SampleStats(), pelor::TheoreticalLaw::Normal, 0.05, chosen));
        QVERIFY(!check->checks(form1_->SampleStats(), pelor::TheoreticalLaw::Normal, 0.05, {}));
        check->close();

        // The keys of a set written from the main window are computed by the same choice.
        form1_->showNormal();
        form1_->variantsAction()->trigger();
        pelor::VariantsDialog* variants = form1_->variantsDialog();
        QVERIFY(variants != nullptr);
        const QString folder = dir.filePath(QStringLiteral("set"));
        // A set of one variant with 30 values is enough, because the interest is in its key file.
        // The folder is new and lies inside the temporary directory, so the file found there was
        // written by this click.
        variants->sizeEdit()->setText(QStringLiteral("30"));
        variants->countEdit()->setText(QStringLiteral("1"));
        variants->seedEdit()->setText(QStringLiteral("7"));
        variants->folderEdit()->setText(folder);
        QTest::mouseClick(variants->createButton(), Qt::LeftButton);
        QFile key(folder + QStringLiteral("/ключ-01.txt"));
        QVERIFY(key.open(QIODevice::ReadOnly));
        const QString keyText = QString::fromUtf8(key.readAll());
        QVERIFY(keyText.contains(QStringLiteral("Соглашения")));
        QVERIFY(keyText.contains(QString::fromStdString(pelor::SigmaText(chosen))));
        variants->close();
    }

    // A k chosen in "Методика..." re-cuts the sample the main window keeps: the tables, the
    // histograms and the report all have the new intervals at once, and a new compute keeps the
    // rule.
    void aChosenIntervalCountReachesTheTablesTheChartAndTheReport_data() {
        // The rule travels as an int and is turned back into the enum in the test.
        QTest::addColumn<int>("rule");
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("k");
        QTest::newRow("typed k") << int(pelor::IntervalRule::Typed) << 5 << 5;
        // There cannot be more intervals than values, so 99 typed for a sample of 80 is held to
        // 80.
        QTest::newRow("typed k beyond n is held to n")
            << int(pelor::IntervalRule::Typed) << 99 << 80;
        // Sturges' rule for 80 values: 1 + log2(80) = 7,32, which gives 7. The typed number is 0
        // because this rule does not use it.
        QTest::newRow("Sturges") << int(pelor::IntervalRule::Sturges) << 0 << 7;
    }

    void aChosenIntervalCountReachesTheTablesTheChartAndTheReport() {
        QFETCH(int, rule);
        QFETCH(int, typed);
        QFETCH(int, k);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        compute(Measurements(80));
        const int courseK = form1_->SampleStats().IntervalCount;
        // If the default count already equalled the new one, the checks below would pass without
        // any change.
        QVERIFY(courseK != k);
        openResults();
        clickItem(TForm2::ChartsSection, 1); // the equal-interval histogram, drawn for course k
        // Remembered so that the redrawn histogram can be shown to differ. The criteria are opened
        // next, which puts the chart out of sight while the method is changed.
        const int coursePoints = form2_->series()->count();
        Click(form2_->sideBar()->sectionButton(TForm2::CriteriaSection));
        clickItem(TForm2::CriteriaSection, TForm2::NormalLawItem);

        pelor::Conventions chosen;
        chosen.Intervals = pelor::IntervalRule(rule);
        chosen.TypedIntervals = typed;
        seams_->setConventionsAnswer([&](QWidget*, pelor::Conventions& conventions) {
            conventions = chosen;
            return true;
        });
        Click(form2_->methodButton());
        QVERIFY(seams_->messages().empty());
        // Checked right after the click, with no new compute in between: accepting the method has
        // to re-cut the sample in the main window itself.
        QCOMPARE(form1_->SampleStats().IntervalCount, k);

        // The histogram drawn before is drawn again for the new intervals, ready behind the table.
        QCOMPARE(form2_->series()->count(),
                 int(BuilderPoints(pelor::EqualIntervalChartPoints, form1_->SampleStats()).size()));
        QVERIFY(form2_->series()->count() != coursePoints);

        // Pearson's table shown is built on the new intervals.
        const pelor::TSampleStats& stats = form1_->SampleStats();
        // The comparisons sit inside the callback and would be skipped without notice if the
        // builder delivered no cell. The counter rules that out.
        int pearsonCells = 0;
        pelor::GoodnessOfFitTableRows(
            stats, pelor::TheoreticalLaw::Normal, 0.05,
            [&](int row, int col, const std::string& text) {
                ++pearsonCells;
                QCOMPARE(form2_->tableGrid()->cell(col, row), QString::fromStdString(text));
            },
            chosen);
        QVERIFY(pearsonCells > 0);

        // The equal-interval table has one row per new interval.
        Click(form2_->sideBar()->sectionButton(TForm2::TablesSection));
        clickItem(TForm2::TablesSection, TForm2::EqualIntervalTableItem);
        QCOMPARE(form2_->tableGrid()->rowCount(), k + 1);
        QCOMPARE(form2_->tableGrid()->cell(0, k), QString::number(k));

        const QString path = dir.filePath(QStringLiteral("report.txt"));
        seams_->setNextSaveFileName(path);
        form1_->showNormal();
        form1_->saveReportAction()->trigger();
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString report = QString::fromUtf8(file.readAll());
        QVERIFY(report.contains(QStringLiteral("k = %1").arg(k)));
        QVERIFY(report.contains(QStringLiteral("Соглашения")));
        // The report has to name the rule as it was applied. This matters in the row where 99 was
        // typed and 80 is in force.
        QVERIFY(report.contains(
            QString::fromStdString(pelor::IntervalRuleText(pelor::AsApplied(chosen, k)))));

        // Enters the same values again. The chosen rule has to survive a new compute and not fall
        // back to the default count.
        compute(Measurements(80));
        QCOMPARE(form1_->SampleStats().IntervalCount, k);
    }

    void closingTheResultsWindowRestoresTheMainWindow() {
        compute(Measurements(80));
        openResults();
        QVERIFY(form1_->isMinimized());
        QVERIFY(form2_->close());
        QVERIFY(!form2_->isVisible());
        QVERIFY(!form1_->isMinimized());
        QVERIFY(form1_->isVisible());
    }

    void newComputeHidesTheResultsWindow() {
        compute(Measurements(80));
        openResults();
        // The main window is minimised while the results are shown, so it is brought back before
        // its button is pressed. The results on show belong to the sample being replaced, and so
        // the window must go.
        form1_->showNormal();
        QTest::mouseClick(form1_->computeButton(), Qt::LeftButton);
        QVERIFY(!form2_->isVisible());
    }

    void reopeningOnTheChartsSectionKeepsOnlyAChartOfTheSameSample_data() {
        QTest::addColumn<std::vector<std::string>>("second");
        QTest::addColumn<bool>("kept");
        QTest::newRow("the same values computed again keep the chart") << Measurements(80) << true;
        QTest::newRow("other values drop the chart of the earlier sample")
            << Measurements(81) << false;
        // The chart depends on the values and not on the order in which they were typed, so the
        // reversed sample counts as the same one. The lambda is called on the spot to build it.
        QTest::newRow("the same values in another order keep the chart") << [] {
            std::vector<std::string> v = Measurements(80);
            std::reverse(v.begin(), v.end());
            return v;
        }() << true;
    }

    void reopeningOnTheChartsSectionKeepsOnlyAChartOfTheSameSample() {
        QFETCH(std::vector<std::string>, second);
        QFETCH(bool, kept);
        compute(Measurements(80));
        openResults();
        clickItem(0, 0);
        const std::vector<ChartPoint> first = SeriesPoints(*form2_);
        QVERIFY(form2_->close());
        // Computed while the results window is closed but still holds its drawing. Whether that
        // drawing may be shown again is decided between here and the reopening.
        compute(second);
        openResults();
        QCOMPARE(form2_->windowTitle(), kChartsCaption);
        if (kept) {
            COMPARE_POINTS(SeriesPoints(*form2_), first);
            QCOMPARE(form2_->chart()->title(),
                     QStringLiteral("Эмпирическая функция распределения"));
        } else {
            QCOMPARE(form2_->series()->count(), 0);
            QCOMPARE(form2_->chart()->title(), QString());
        }
        // The item of the chart shown looks picked; with no chart, none does.
        QCOMPARE(form2_->sideBar()->isItemDrawnSelected(0, 0), kept);
        // Whatever was kept or dropped, a click must draw the sample computed last. In the row
        // with other values this proves that nothing of the first one lingers.
        clickItem(0, 0);
        COMPARE_POINTS(SeriesPoints(*form2_), BuilderPoints(pelor::DistributionFunctionChartPoints,
                                                            form1_->SampleStats()));
    }

    // What the user does in the results window, one step a word: "criteria" and "charts" click
    // those headers, "item:N" the criteria item N, "lower"/"higher" move the level selector
    // down or up one place, "law:NAME" picks NAME in the chart's menu of laws, "close" closes
    // the window, "reopen" opens it again with "Дополнительно".
    void reportHoldsTheCriteriaChosenInTheResultsWindow_data() {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("heading");
        // Builds the whole heading line, so law and level are checked together. The literals are
        // UTF-8 bytes and have to be decoded before they are put into the QString.
        const auto heading = [](const char* law, const char* level) {
            return QStringLiteral("Проверка согласия с %1 законом (α = %2)")
                .arg(QString::fromUtf8(law), QString::fromUtf8(level));
        };
        // The rows settle which law the report takes: that of the criteria on show, else the law
        // drawn over the charts, else the normal one. The level starts at 0,05 and is kept apart
        // from the law, so it survives a change of section.
        QTest::newRow("nothing chosen: the normal law at 0,05")
            << QStringLiteral("close") << heading("нормальным", "0,05");
        QTest::newRow("the law of the criteria shown")
            << QStringLiteral("criteria item:2 close") << heading("равномерным", "0,05");
        QTest::newRow("the law and the level of the criteria shown")
            << QStringLiteral("criteria lower item:3 close") << heading("показательным", "0,01");
        QTest::newRow("the criteria shown outweigh the law drawn")
            << QStringLiteral("law:равномерный criteria item:3 close")
            << heading("показательным", "0,05");
        QTest::newRow("with the characteristics shown, the law drawn")
            << QStringLiteral("law:равномерный criteria higher close")
            << heading("равномерным", "0,1");
        QTest::newRow("the law drawn over the charts")
            << QStringLiteral("law:показательный close") << heading("показательным", "0,05");
        // Leaving the criteria gives up item 2, and as no law was drawn over the chart the report
        // falls back to the normal law. The raised level 0,1 stays.
        QTest::newRow("the criteria left for the charts: the law drawn, the level kept")
            << QStringLiteral("criteria higher item:2 charts close")
            << heading("нормальным", "0,1");
        QTest::newRow("the law drawn taken back")
            << QStringLiteral("law:равномерный law:нет close") << heading("нормальным", "0,05");
        // Reopening lands on the charts, where the criteria item picked earlier no longer counts
        // and the law drawn does.
        QTest::newRow("reopened on the charts: the law drawn")
            << QStringLiteral("law:показательный criteria item:2 close reopen close")
            << heading("показательным", "0,05");
        QTest::newRow("the main window brought back with the criteria still shown")
            << QStringLiteral("criteria item:3") << heading("показательным", "0,05");
    }

    void reportHoldsTheCriteriaChosenInTheResultsWindow() {
        QFETCH(QString, steps);
        QFETCH(QString, heading);
        compute(Measurements(80));
        openResults();
        for (const QString& step : steps.split(QLatin1Char(' '))) {
            if (step == QStringLiteral("criteria") || step == QStringLiteral("charts")) {
                Click(form2_->sideBar()->sectionButton(step == QStringLiteral("charts")
                                                           ? int(TForm2::ChartsSection)
                                                           : int(TForm2::CriteriaSection)));
            } else if (step.startsWith(QStringLiteral("item:"))) {
                clickItem(TForm2::CriteriaSection, step.mid(5).toInt());
            } else if (step == QStringLiteral("lower") || step == QStringLiteral("higher")) {
                // Sent as keys to the selector. By the headings expected in the data, Down leads
                // from 0,05 to 0,01 and Up to 0,1.
                QTest::keyClick(form2_->levelSelector(),
                                step == QStringLiteral("lower") ? Qt::Key_Down : Qt::Key_Up);
            } else if (step.startsWith(QStringLiteral("law:"))) {
                const auto find = [](const QMenu* menu, const QString& text) -> QAction* {
                    for (QAction* action : menu->actions()) {
                        if (action->text() == text)
                            return action;
                    }
                    return nullptr;
                };
                // The test owns the menu, and the actions found in it live as long as it does. The
                // action is therefore triggered inside this block, before the menu is destroyed.
                std::unique_ptr<QMenu> menu(form2_->createChartContextMenu());
                QAction* laws = find(menu.get(), QStringLiteral("Теоретический закон"));
                QVERIFY(laws != nullptr && laws->menu() != nullptr);
                QAction* law = find(laws->menu(), step.mid(4));
                QVERIFY2(law != nullptr, qPrintable(step));
                law->trigger();
            } else if (step == QStringLiteral("close")) {
                QTest::keyClick(form2_.get(), Qt::Key_Escape);
                QVERIFY(!form2_->isVisible());
            } else {
                // The remaining word. Comparing it here makes a misspelt step fail, where skipping
                // it would let the row pass with a step missing.
                QCOMPARE(step, QStringLiteral("reopen"));
                openResults();
            }
        }
        // A shortcut reaches the active window, so the main window has to be restored and
        // activated, and the wait must succeed, before Ctrl+S is sent.
        form1_->showNormal();
        form1_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form1_.get()));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("report.txt"));
        seams_->setNextSaveFileName(path);
        // Sent to the native window and not to a widget, so the key passes through the shortcut
        // handling as it does when typed.
        QTest::keySequence(form1_->windowHandle(), QKeySequence(QStringLiteral("Ctrl+S")));
        // Exactly one save dialog shows that the shortcut fired once. Without this check a dead
        // shortcut would show up only as a file that cannot be opened.
        QCOMPARE(seams_->saveDialogCount(), 1);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // Searches by the part that the headings share and then compares the full line, so a wrong
        // law or level is printed next to the expected one.
        const auto found = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
            return line.startsWith(QStringLiteral("Проверка согласия с "));
        });
        QVERIFY(found != lines.end());
        QCOMPARE(*found, heading);
    }
};

namespace {

// Opens the window on a sample of 80 values with one item picked, for screenshots.
int ShowForLooking(const QString& request) {
    // value() gives an empty string for a missing part, and toInt() turns that into 0. A request
    // of "2" alone therefore opens section 2 with item 0.
    const QStringList parts = request.split(QLatin1Char(','));
    FakeSeams seams;
    // Declared before the form that is built on it, so it is destroyed after the form.
    const TSampleStats stats = Loaded(Measurements(80));
    TForm2 form(stats);
    form.showOnCharts(stats.IntervalCount + 1);
    const int section = parts.value(0).toInt();
    const int item = parts.value(1).toInt();
    if (parts.contains(QStringLiteral("unfilled"))) {
        QTest::mouseClick(form.sideBar()->sectionButton(1), Qt::LeftButton);
        QTest::mouseClick(form.sideBar()->itemButton(1, 1), Qt::LeftButton);
    }
    // Choosing the unfilled scheme has made the colour section current, so the test is against the
    // section as it now stands. A section already open is not clicked again, because a second
    // click on a header changes the caption.
    if (section != form.sideBar()->currentSection())
        QTest::mouseClick(form.sideBar()->sectionButton(section), Qt::LeftButton);
    QTest::mouseClick(form.sideBar()->itemButton(section, item), Qt::LeftButton);
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Read after the QApplication exists, since both ways from here create widgets. A variable
    // that is unset or empty means that the tests run.
    const QString look = qEnvironmentVariable("PELOR_SHOW_RESULTS_WINDOW");
    if (!look.isEmpty())
        return ShowForLooking(look);
    int failures = 0;
    {
        // Each test object lives in its own block, so the first is destroyed before the second is
        // created. qExec returns the number of failed tests; their sum is the exit code, and zero
        // means that both classes passed.
        TestResultsWindow alone;
        failures += QTest::qExec(&alone, argc, argv);
    }
    {
        TestResultsWindowFromMainWindow withMain;
        failures += QTest::qExec(&withMain, argc, argv);
    }
    return failures;
}

#include "test_results_window.moc"
