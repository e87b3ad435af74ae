// SPDX-License-Identifier: MIT
// The results window on grouped data, driven through the real side bar, level selector and
// "Методика..." offscreen: every section shows the grouped results (the chart's points, the
// tables' rows and the working as the engine makes them of the same groups), says in words what
// grouped data cannot give, and a raw sample shown after it is shown as before.
//
// Set PELOR_SHOW_GROUPED=<section>,<item> to open the window on an interval series of heights
// instead of running the tests (for screenshots, e.g. under xvfb-run with QT_QPA_PLATFORM=xcb).

#include "TForm1.h"
#include "TForm2.h"
#include "application_shell.h"
#include "distribution_function.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "grouped_results.h"
#include "grouped_sample.h"
#include "grouped_working.h"
#include "loaded_samples.h"
#include "results_window_fixture.h"
#include "sample_stats.h"
#include "side_bar.h"
#include "step_chart.h"
#include "string_grid.h"
#include "theoretical_laws.h"
#include "ui_test_support.h"
#include "working.h"
#include "working_pane.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

using pelor::GroupedKind;
using pelor::GroupedSample;
using pelor::TableRow;
using pelor::TForm2;
using pelor::TheoreticalLaw;
using pelor::TSampleStats;
using pelor::WorkingTopic;
using pelor::testing::Loaded;
using pelor::testing::Measurements;

// Qt needs these declarations before the types can be columns of test data and be read with
// QFETCH. The macro specialises a Qt template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(GroupedSample)
Q_DECLARE_METATYPE(pelor::Conventions)

namespace {

// Built from the pointer and the length, so the mark need not end in a null character.
const QString kMark =
    QString::fromUtf8(pelor::GroupedMark.data(), qsizetype(pelor::GroupedMark.size()));

QString Marked(const char* caption) {
    return QString::fromUtf8(caption) + QLatin1Char(' ') + kMark;
}

// Marks of a test in halves: xi with ni, as a course problem gives them.
GroupedSample ValueSeries() {
    // A group is its lower end, its upper end and its frequency. In a value series both ends are
    // the value itself. The frequencies add up to 26.
    return {GroupedKind::Values,
            {{1.5, 1.5, 2},
             {2, 2, 3},
             {2.5, 2.5, 4},
             {3, 3, 6},
             {3.5, 3.5, 5},
             {4, 4, 3},
             {4.5, 4.5, 2},
             {5, 5, 1}}};
}

// So few values so often that two boundaries of the equal-probability histogram coincide.
GroupedSample TiedValueSeries() {
    // The value 4 alone makes up 12 of the 36 values, a third of the sample. When that share spans
    // more than one interval of equal probability, two neighbouring boundaries both land on 4.
    return {GroupedKind::Values,
            {{2, 2, 3}, {3, 3, 7}, {4, 4, 12}, {5, 5, 9}, {6, 6, 4}, {8, 8, 1}}};
}

// Heights of 100 students in 5-cm classes.
GroupedSample IntervalSeries() {
    // Each interval begins exactly where the one before it ends, as an interval series requires.
    // The frequencies add up to 100.
    return {GroupedKind::Intervals,
            {{150, 155, 6},
             {155, 160, 14},
             {160, 165, 25},
             {165, 170, 29},
             {170, 175, 17},
             {175, 180, 7},
             {180, 185, 2}}};
}

using Table = std::map<std::pair<int, int>, QString>;

// Empty cells are left out, just as gridTable leaves them out, so the two maps can be compared
// directly. For the same reason the maps cannot show a surplus empty row, and the row count has to
// be compared separately.
Table TableOfRows(const std::vector<TableRow>& rows) {
    Table table;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t col = 0; col < rows[row].Cells.size(); ++col) {
            if (!rows[row].Cells[col].empty())
                table[{int(row), int(col)}] = QString::fromStdString(rows[row].Cells[col]);
        }
    }
    return table;
}

// Seventeen significant digits tell any two different doubles apart, so equal texts mean equal
// points with no tolerance. For instance 0.1 is written as 0.10000000000000001. A failed
// comparison then prints the numbers themselves.
QString Describe(const std::vector<pelor::ChartPoint>& points) {
    QStringList parts;
    for (const pelor::ChartPoint& p : points)
        parts << QStringLiteral("(%1; %2)").arg(p.x, 0, 'g', 17).arg(p.y, 0, 'g', 17);
    return parts.join(QStringLiteral(", "));
}

// The engine's points of a chart item for these groups.
std::vector<pelor::ChartPoint> EnginePoints(const GroupedSample& sample, int item,
                                            const pelor::Conventions& conventions = {}) {
    // The expected points come from the engine's functions and not from the window. Any item other
    // than the first two named here is taken as the equal-probability histogram.
    switch (item) {
    case TForm2::DistributionFunctionItem:
        return pelor::ChartPointsOf(pelor::GroupedDistributionOf(sample));
    case TForm2::EqualIntervalChartItem:
        return pelor::ChartPointsOf(pelor::GroupedEqualIntervalHistogram(sample, conventions));
    default:
        return pelor::ChartPointsOf(pelor::GroupedEqualProbabilityHistogram(sample, conventions));
    }
}

std::vector<TableRow> EngineTable(const GroupedSample& sample, int item,
                                  const pelor::Conventions& conventions = {}) {
    // The table items count separately from the chart items: index 0 is the equal-interval table
    // and 1 the equal-probability one. Several tests pass these numbers directly.
    return pelor::TableOf(item == TForm2::EqualIntervalTableItem
                              ? pelor::GroupedEqualIntervalHistogram(sample, conventions)
                              : pelor::GroupedEqualProbabilityHistogram(sample, conventions));
}

std::vector<TableRow> EngineCriteria(const GroupedSample& sample, int item, double alpha,
                                     const pelor::Conventions& conventions = {}) {
    if (item == TForm2::CharacteristicsItem)
        return pelor::TableOf(pelor::GroupedCharacteristics(sample, alpha, conventions));
    // The law is the item's distance from the normal law's item, so the items of the criteria
    // section must stand in the same order as the laws of the enumeration.
    return pelor::TableOf(pelor::GroupedGoodnessOfFit(
        sample, TheoreticalLaw(item - TForm2::NormalLawItem), alpha, conventions));
}

// QTest can send a click to a button the user could not see, so visibility is checked first. This
// obliges the tests to open a section before they click its items. A failed check leaves this
// helper alone; the calling test goes on.
void Click(QAbstractButton* button) {
    QVERIFY(button != nullptr);
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

// The working's heading as the window words it for a topic, law and level.
pelor::WorkingHeading HeadingOf(WorkingTopic topic, TheoreticalLaw law, double alpha) {
    pelor::WorkingHeading heading;
    const QString level = QString::fromStdString(pelor::FloatToStr(alpha));
    // Indexed by the numeric value of the law, so the order must stay that of the enumeration:
    // normal, uniform, exponential.
    static const char* const laws[] = {"нормальный", "равномерный", "показательный"};
    // These two topics depend on both the law and the level, the characteristics on the level
    // alone. There a level of 0,05 gives a confidence probability of 1 - 0,05 = 0,95. Topics with
    // no branch here keep an empty heading.
    if (topic == WorkingTopic::Pearson || topic == WorkingTopic::Kolmogorov)
        heading.context = QStringLiteral("Теоретический закон: %1; уровень значимости α = %2")
                              .arg(QString::fromUtf8(laws[int(law)]), level)
                              .toStdString();
    else if (topic == WorkingTopic::Characteristics)
        heading.context =
            QStringLiteral("Уровень значимости α = %1; доверительная вероятность γ = %2")
                .arg(level, QString::fromStdString(pelor::FloatToStr(1 - pelor::Extended(alpha))))
                .toStdString();
    if (topic == WorkingTopic::Estimates)
        heading.context = "Обозначения программы и учебника — в пункте «Обозначения»";
    return heading;
}

QString WorkingText(const GroupedSample& sample, WorkingTopic topic, TheoreticalLaw law,
                    double alpha) {
    // The engine's working is laid out by a pane of the same class as the window's, so both sides
    // are plain texts made in the same way and differ only if the working or its heading does.
    pelor::TWorkingPane pane;
    pane.showWorking(pelor::GroupedTopicWorking(sample, topic, law, alpha),
                     HeadingOf(topic, law, alpha));
    return pane.wholePlainText();
}

// Grouped samples of both kinds, the same on every run: 1 to 40 groups, frequencies from 0 (a
// total of at least 3), values and interval ends of a few decimals, negative ones among them;
// ascending and touching as a checked sample's are, by their making.
std::vector<GroupedSample> GeneratedSamples(int count) {
    // The fixed seed makes a failure repeatable: running the test again meets the same samples.
    std::mt19937_64 random(20270102);
    std::vector<GroupedSample> samples;
    for (int s = 0; s < count; ++s) {
        GroupedSample sample;
        // The kinds alternate, so half of an even count are value series and half interval series.
        sample.Kind = s % 2 == 0 ? GroupedKind::Values : GroupedKind::Intervals;
        const int groups = 1 + int(random() % 40);
        // The step is from 0,01 to 4,00 in hundredths, so it is not zero; the line below starts
        // the sample anywhere from -100,00 to 100,00.
        const double step = double(1 + random() % 400) / 100.0;
        double at = (double(random() % 20001) - 10000.0) / 100.0;
        std::int64_t total = 0;
        for (int g = 0; g < groups; ++g) {
            // Rounding to hundredths at each group keeps the binary error of repeated adding from
            // growing and the texts of the values short. From 1,10 with a step of 0,25 the next
            // value is 135 / 100 = 1,35.
            const double next = double(qRound64((at + step) * 100.0)) / 100.0;
            // The first part is 0 to 59. In about one group of four 60 is taken away, which makes
            // the number negative, and it is turned into 0 below. Empty groups thus come up often,
            // which a plain draw would rarely give.
            const std::int64_t frequency =
                std::int64_t(random() % 60) - (random() % 4 == 0 ? 60 : 0);
            pelor::SampleGroup group;
            group.Low = at;
            // A value series repeats the value as both ends, while an interval ends at the number
            // from which the next group starts.
            group.High = sample.Kind == GroupedKind::Values ? at : next;
            group.Frequency = frequency < 0 ? 0 : frequency;
            total += group.Frequency;
            sample.Groups.push_back(group);
            at = next;
        }
        // Adding the whole minimum to the last group is enough whatever the total was. With a
        // minimum of 3, a total of 2 becomes 5 and a total of 0 becomes 3.
        if (total < pelor::MinGroupedTotal)
            sample.Groups.back().Frequency += pelor::MinGroupedTotal;
        samples.push_back(sample);
    }
    return samples;
}

// A thousand 0,2-wide intervals around 100, a total of 10^9: far more rows than the view holds.
GroupedSample ThousandIntervals() {
    GroupedSample sample;
    sample.Kind = GroupedKind::Intervals;
    std::int64_t total = 0;
    for (int g = 0; g < 1000; ++g) {
        const std::int64_t frequency = 1'000'000 + std::int64_t(400'000 * std::sin(g * 0.013));
        // The upper end of one interval and the lower end of the next come from the same
        // expression, so they are the same double and the intervals touch exactly. Adding 0.2 step
        // by step would let the ends drift: interval 10 starts at 100 + 10 * 0.2 = 102.
        sample.Groups.push_back({100.0 + g * 0.2, 100.0 + (g + 1) * 0.2, frequency});
        total += frequency;
    }
    sample.Groups[500].Frequency += 1'000'000'000 - total;
    return sample;
}

} // namespace

// The fixture gives the windows, the fakes and the raw sample that the tests share. A test shows
// groups through useGroups, clicks through the side bar, and compares what the window holds
// (gridTable, seriesPoints, the working's text) with what the helpers above compute from the same
// groups through the engine. Expected values are not read back from the window under test. QObject
// has to be the first base class, as Qt's meta-object compiler requires.
class TestResultsWindowGrouped : public QObject, private pelor::testing::ResultsWindowFixture {
    Q_OBJECT

private:
    GroupedSample shown_;

    void clickSection(int section) { Click(form().sideBar()->sectionButton(section)); }
    // The item's section must already be open, because Click fails on a button that is not
    // visible.
    void clickItem(int section, int item) { Click(form().sideBar()->itemButton(section, item)); }

    void useGroups(const GroupedSample& sample) {
        // The window is made on the first call and reused later, so a second call in the same test
        // exercises reopening it with other data. Tests that do so close the window in between.
        // The constructor takes the raw sample even when groups are to be shown.
        if (!form_) {
            form_ = std::make_unique<TForm2>(stats_);
            mainWindow_->showMinimized();
        }
        shown_ = sample;
        form().showGroupedOnCharts(sample);
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
    }

    // The grid as the user reads it: every shown row, every column.
    Table gridTable() const {
        Table table;
        const pelor::TStringGrid* grid = form_->tableGrid();
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int col = 0; col < grid->colCount(); ++col) {
                // The grid's cell takes the column first, whereas the map's key has the row first,
                // as in TableOfRows. Mixing up the two would compare a transposed table.
                const QString text = grid->cell(col, row);
                if (!text.isEmpty())
                    table[{row, col}] = text;
            }
        }
        return table;
    }

    std::vector<pelor::ChartPoint> seriesPoints() const {
        std::vector<pelor::ChartPoint> points;
        for (const QPointF& p : form_->series()->points())
            points.push_back({p.x(), p.y()});
        return points;
    }

    // The table shown for a "Таблицы" or "Критерии" item is the engine's, row by row.
    void compareShownTable(const std::vector<TableRow>& rows) {
        // The maps ignore empty cells, so the row count is compared as well to catch empty rows
        // left over from a longer table.
        QCOMPARE(gridTable(), TableOfRows(rows));
        QCOMPARE(form().tableGrid()->rowCount(), int(rows.size()));
    }

    // Picks a law in the chart's own context menu, as a right click shows it.
    void chooseLaw(const QString& name) {
        // The law is picked through a menu made for this call, whose actions live as long as the
        // menu does. A name that matches no entry triggers nothing and leaves the law as it was,
        // so the callers' names must match the menu's texts letter for letter.
        std::unique_ptr<QMenu> menu(form().createChartContextMenu());
        for (QAction* action : menu->actions()) {
            // The laws stand in a submenu, so the outer loop looks for its title and the inner one
            // for the law.
            if (action->text() != QStringLiteral("Теоретический закон"))
                continue;
            for (QAction* law : action->menu()->actions()) {
                if (law->text() == name)
                    law->trigger();
            }
        }
    }

private slots:
    void init() { setUpWindows(); }
    void cleanup() { tearDownWindows(); }

    void openingSaysTheResultsAreOfGroupedData() {
        useGroups(IntervalSeries());
        QCOMPARE(form().windowTitle(), Marked("Панель отображения графиков"));
        QVERIFY(form().statusText().contains(kMark));
        QVERIFY(form().statusText().contains(QStringLiteral("выделите мышкой")));
        // Nothing drawn yet, as on a raw sample's first opening.
        QCOMPARE(form().series()->count(), 0);
        QVERIFY(!form().sideBar()->isItemDrawnSelected(TForm2::ChartsSection, 0));
        // A row per given interval, beneath the header.
        QCOMPARE(form().tableGrid()->rowCount(), int(IntervalSeries().Groups.size()) + 1);
        // Away from the charts the hint about selecting an area with the mouse no longer applies,
        // and just the mark of grouped data remains in the status.
        clickSection(TForm2::TablesSection);
        QCOMPARE(form().statusText(), QStringLiteral("    Результаты ") + kMark);
    }

    // The "straight" column tells the ogive, whose points are joined by sloping lines, from the
    // charts drawn in steps. An interval series has no equal-probability row here, because it
    // gives words instead of points and is tested on its own.
    void chartsHoldTheEnginesPoints_data() {
        QTest::addColumn<GroupedSample>("sample");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("straight");
        QTest::newRow("value series: F*(x) in steps")
            << ValueSeries() << int(TForm2::DistributionFunctionItem)
            << Marked("Эмпирическая функция распределения") << false;
        QTest::newRow("value series: the equal-interval histogram")
            << ValueSeries() << int(TForm2::EqualIntervalChartItem)
            << Marked("Равноинтервальная гистограмма") << false;
        QTest::newRow("value series: the equal-probability histogram")
            << ValueSeries() << int(TForm2::EqualProbabilityChartItem)
            << Marked("Равновероятностная гистограмма") << false;
        QTest::newRow("interval series: the ogive, joined straight")
            << IntervalSeries() << int(TForm2::DistributionFunctionItem)
            << Marked("Кумулята (накопленные относительные частоты)") << true;
        QTest::newRow("interval series: the histogram on its own intervals")
            << IntervalSeries() << int(TForm2::EqualIntervalChartItem)
            << Marked("Равноинтервальная гистограмма") << false;
    }

    void chartsHoldTheEnginesPoints() {
        QFETCH(GroupedSample, sample);
        QFETCH(int, item);
        QFETCH(QString, title);
        QFETCH(bool, straight);
        useGroups(sample);
        // Another chart first, so that these points are not left over from it.
        clickItem(TForm2::ChartsSection, item == 0 ? 1 : 0);
        clickItem(TForm2::ChartsSection, item);
        QCOMPARE(Describe(seriesPoints()), Describe(EnginePoints(sample, item)));
        QCOMPARE(form().chart()->title(), title);
        QCOMPARE(form().windowTitle(), Marked("Расчетные данные"));
        // The points could be right and still be joined wrongly: the ogive's points drawn as steps
        // would look like the distribution function of a value series.
        QCOMPARE(form().series()->joinedStraight(), straight);
        QCOMPARE(form().chart()->emptyText(), QString());
        QVERIFY(seams_->messages().empty());
    }

    // An interval series's values within an interval are unknown: no equal-probability
    // histogram, and the words why on the chart and beneath it, not an empty chart alone.
    void whatAnIntervalSeriesCannotGiveIsSaidInWords() {
        useGroups(IntervalSeries());
        // A chart that can be drawn comes first, so the test also proves that its points are taken
        // away when the next one has none.
        clickItem(TForm2::ChartsSection, TForm2::EqualIntervalChartItem);
        clickItem(TForm2::ChartsSection, TForm2::EqualProbabilityChartItem);
        const QString words = QString::fromStdString(pelor::GroupedLimitsText(IntervalSeries()));
        // Every text contains the empty string, so without this check the search in the status
        // text would pass even if no words were given.
        QVERIFY(!words.isEmpty());
        QCOMPARE(form().series()->count(), 0);
        QVERIFY(!form().chart()->hasCurve());
        QCOMPARE(form().chart()->emptyText(), words);
        QVERIFY(form().statusText().contains(words));
        QCOMPARE(form().chart()->title(), Marked("Равновероятностная гистограмма"));
        QVERIFY(seams_->messages().empty());
        // A chart that can be drawn takes the words and the status back.
        clickItem(TForm2::ChartsSection, TForm2::DistributionFunctionItem);
        QCOMPARE(form().chart()->emptyText(), QString());
        QVERIFY(!form().statusText().contains(words));
        // The table says it once, in a note across the grid.
        clickSection(TForm2::TablesSection);
        clickItem(TForm2::TablesSection, TForm2::EqualProbabilityTableItem);
        const std::vector<TableRow> rows = EngineTable(IntervalSeries(), 1);
        compareShownTable(rows);
        // The engine's rows include the header as row 0, while columnSpan counts the rows beneath
        // it. The last of 5 rows has index 4 here and 3 for the span.
        const int note = int(rows.size()) - 1;
        QCOMPARE(rows.back().Kind, pelor::TableRowKind::Note);
        QCOMPARE(form().tableGrid()->columnSpan(note - 1, 0), form().tableGrid()->colCount());
        // The other table has no such note, and no cell spans.
        clickItem(TForm2::TablesSection, TForm2::EqualIntervalTableItem);
        compareShownTable(EngineTable(IntervalSeries(), 0));
        // The same place is checked again: a span left from the other table would stretch the
        // first cell over the whole row and hide the rest.
        QCOMPARE(form().tableGrid()->columnSpan(note - 1, 0), 1);
    }

    // At the smallest size the longer status texts of grouped data still read whole beneath a
    // side bar that is not squeezed.
    void atItsSmallestTheStatusTextReadsWhole_data() {
        QTest::addColumn<int>("item");
        QTest::newRow("the charts' hint") << int(TForm2::EqualIntervalChartItem);
        QTest::newRow("what an interval series cannot give")
            << int(TForm2::EqualProbabilityChartItem);
    }

    void atItsSmallestTheStatusTextReadsWhole() {
        QFETCH(int, item);
        useGroups(IntervalSeries());
        clickItem(TForm2::ChartsSection, item);
        // A size below the minimum is raised to the minimum, which is what this asks for. The new
        // size and the layout settle in the event loop, hence the retried check and processEvents
        // before anything is measured.
        form().resize(1, 1);
        QTRY_COMPARE(form().size(), form().minimumSize());
        QCoreApplication::processEvents();
        const auto* line = form().statusBar()->findChild<QLabel*>();
        QVERIFY(line != nullptr);
        // heightForWidth gives the height that the wrapped text needs at the label's present
        // width, so a smaller label would cut off its last line.
        QVERIFY(line->height() >= line->heightForWidth(line->width()));
        int lowest = 0;
        for (const QAbstractButton* button : form().sideBar()->findChildren<QAbstractButton*>()) {
            if (!button->isVisible())
                continue;
            // A button lower than its size hint has been squeezed to make room for the status
            // text.
            QCOMPARE(button->height(), button->sizeHint().height());
            // Keeps the lowest bottom edge of the visible buttons in the window's own coordinates,
            // so that it can be compared with the top of the status bar although the two have
            // different parents.
            lowest = std::max(lowest, button->mapTo(&form(), QPoint(0, button->height())).y());
        }
        QVERIFY(lowest <= form().statusBar()->mapTo(&form(), QPoint()).y());
    }

    void theCurveIsTheLawFittedToTheGroups() {
        useGroups(IntervalSeries());
        clickItem(TForm2::ChartsSection, TForm2::EqualIntervalChartItem);
        chooseLaw(QStringLiteral("нормальный"));
        QVERIFY(form().chart()->hasCurve());
        // The fit is made here anew from the groups. Were it undefined, there would be no curve to
        // expect and the comparison would say nothing, so that is checked first.
        const pelor::LawFit fit = pelor::FitGroupedLaw(IntervalSeries(), TheoreticalLaw::Normal);
        QVERIFY(fit.Defined);
        std::vector<pelor::ChartPoint> expected;
        const QList<QPointF> steps = form().series()->points();
        // The curve is expected from the first to the last x of the histogram on show, so the
        // range is taken from the drawn series, while the density itself comes from the engine's
        // fit.
        pelor::LawDensityPoints(fit, steps.front().x(), steps.back().x(),
                                [&](pelor::ChartPoint p) { expected.push_back(p); });
        std::vector<pelor::ChartPoint> curve;
        for (const QPointF& p : form().chart()->curvePoints())
            curve.push_back({p.x(), p.y()});
        QCOMPARE(Describe(curve), Describe(expected));
    }

    void tablesHoldTheEnginesRows_data() {
        QTest::addColumn<GroupedSample>("sample");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("caption");
        QTest::newRow("value series: equal-interval")
            << ValueSeries() << int(TForm2::EqualIntervalTableItem)
            << Marked("Таблица для построения равноинтервальной гистограммы");
        QTest::newRow("value series: equal-probability")
            << ValueSeries() << int(TForm2::EqualProbabilityTableItem)
            << Marked("Таблица для построения равновероятностной гистограммы");
        QTest::newRow("interval series: its own intervals")
            << IntervalSeries() << int(TForm2::EqualIntervalTableItem)
            << Marked("Таблица для построения равноинтервальной гистограммы");
    }

    void tablesHoldTheEnginesRows() {
        QFETCH(GroupedSample, sample);
        QFETCH(int, item);
        QFETCH(QString, caption);
        useGroups(sample);
        clickSection(TForm2::TablesSection);
        // The items are 0 and 1, so 1 - item is the other table. Showing it first makes sure that
        // the cells compared were written by the second click and not already there.
        clickItem(TForm2::TablesSection, 1 - item);
        clickItem(TForm2::TablesSection, item);
        compareShownTable(EngineTable(sample, item));
        QCOMPARE(form().windowTitle(), caption);
        QVERIFY(seams_->messages().empty());
    }

    // The level column is an index shared by the selector and the engine's list of levels, so one
    // number sets the window and finds the expected alpha. The texts name the level for the reader
    // alone.
    void criteriaHoldTheEnginesRowsAtTheLevelChosen_data() {
        QTest::addColumn<GroupedSample>("sample");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("level"); // the selector's index: 0,1 / 0,05 / 0,01
        QTest::addColumn<QString>("caption");
        const QString characteristics = Marked("Числовые характеристики");
        const QString normal = Marked("Критерии согласия Пирсона и Колмогорова: нормальный закон");
        const QString uniform =
            Marked("Критерии согласия Пирсона и Колмогорова: равномерный закон");
        const QString exponential =
            Marked("Критерии согласия Пирсона и Колмогорова: показательный закон");
        // Six rows are added for either kind of series, twelve in all. The samples are copied into
        // the rows, so the temporary pairs may go when the loop ends.
        for (const auto& [name, sample] : {std::pair{"value series", ValueSeries()},
                                           std::pair{"interval series", IntervalSeries()}}) {
            QTest::addRow("%s: characteristics at 0,05", name)
                << sample << int(TForm2::CharacteristicsItem) << 1 << characteristics;
            QTest::addRow("%s: characteristics at 0,01", name)
                << sample << int(TForm2::CharacteristicsItem) << 2 << characteristics;
            QTest::addRow("%s: normal law at 0,05", name)
                << sample << int(TForm2::NormalLawItem) << 1 << normal;
            QTest::addRow("%s: normal law at 0,1", name)
                << sample << int(TForm2::NormalLawItem) << 0 << normal;
            QTest::addRow("%s: uniform law", name)
                << sample << int(TForm2::UniformLawItem) << 1 << uniform;
            QTest::addRow("%s: exponential law", name)
                << sample << int(TForm2::ExponentialLawItem) << 1 << exponential;
        }
    }

    void criteriaHoldTheEnginesRowsAtTheLevelChosen() {
        QFETCH(GroupedSample, sample);
        QFETCH(int, item);
        QFETCH(int, level);
        QFETCH(QString, caption);
        useGroups(sample);
        clickSection(TForm2::CriteriaSection);
        clickItem(TForm2::CriteriaSection, item);
        // The level changed with the table on show remakes it.
        form().levelSelector()->setCurrentIndex(level);
        const double alpha = pelor::SignificanceLevels[level];
        // The table was first filled at the selector's earlier level, so for the rows with another
        // level an unchanged table would fail here.
        compareShownTable(EngineCriteria(sample, item, alpha));
        QCOMPARE(form().windowTitle(), caption);
        QCOMPARE(form().statusText(), QStringLiteral("    Результаты ") + kMark);
        QVERIFY(seams_->messages().empty());
    }

    // "Методика..." remakes what its choices change: the intervals of a value series (its
    // table and the chart last drawn) and the criteria on show.
    void aMethodTakenRemakesTheGroupedResults_data() {
        QTest::addColumn<GroupedSample>("sample");
        QTest::addColumn<int>("item");
        QTest::addColumn<pelor::Conventions>("chosen");
        // Starts from the default conventions and changes what is needed to type in a count of
        // intervals; the other choices stay at their defaults, so a difference in the results can
        // be put down to this one.
        pelor::Conventions fourTyped;
        fourTyped.Intervals = pelor::IntervalRule::Typed;
        fourTyped.TypedIntervals = 4;
        pelor::Conventions observed;
        observed.Merge = pelor::MergeMeasure::Observed;
        pelor::Conventions halves;
        halves.Quartiles = pelor::QuartileRule::Halves;
        QTest::newRow("value series: four intervals typed")
            << ValueSeries() << int(TForm2::NormalLawItem) << fourTyped;
        QTest::newRow("interval series: merged by Vj")
            << IntervalSeries() << int(TForm2::NormalLawItem) << observed;
        QTest::newRow("interval series: quartiles as medians of halves")
            << IntervalSeries() << int(TForm2::CharacteristicsItem) << halves;
    }

    void aMethodTakenRemakesTheGroupedResults() {
        QFETCH(GroupedSample, sample);
        QFETCH(int, item);
        QFETCH(pelor::Conventions, chosen);
        useGroups(sample);
        // Draws the histogram before moving on to the criteria, so that there is a last drawn
        // chart for the method to remake while another section is on show.
        clickItem(TForm2::ChartsSection, TForm2::EqualIntervalChartItem);
        clickSection(TForm2::CriteriaSection);
        clickItem(TForm2::CriteriaSection, item);
        // The spy must exist before the button is clicked, since it records just the signals sent
        // after it was made.
        QSignalSpy told(&form(), &TForm2::conventionsChosen);
        // Stands in for the dialog: it writes the choice into the window's conventions and returns
        // true, as accepting it would. The answer has to be set before the click, because the
        // dialog is asked within it.
        seams_->setConventionsAnswer([&](QWidget*, pelor::Conventions& conventions) {
            conventions = chosen;
            return true;
        });
        Click(form().methodButton());
        QCOMPARE(told.count(), 1);
        QCOMPARE(form().conventions(), chosen);
        // This test does not touch the level selector, so the expected rows are those at the
        // default level.
        compareShownTable(EngineCriteria(sample, item, pelor::DefaultSignificanceLevel, chosen));
        // The chart last drawn is drawn again at once, for going back to it.
        QCOMPARE(Describe(seriesPoints()),
                 Describe(EnginePoints(sample, TForm2::EqualIntervalChartItem, chosen)));
        // The table of intervals was not on show when the method changed, so opening it now must
        // use the new conventions and not those the window started with.
        clickSection(TForm2::TablesSection);
        clickItem(TForm2::TablesSection, TForm2::EqualIntervalTableItem);
        compareShownTable(EngineTable(sample, TForm2::EqualIntervalTableItem, chosen));
        QVERIFY(seams_->messages().empty());
    }

    void workingIsTheGroupedWorkingOfEachTopic_data() {
        QTest::addColumn<GroupedSample>("sample");
        QTest::addColumn<int>("item");
        for (const auto& [name, sample] : {std::pair{"value series", ValueSeries()},
                                           std::pair{"interval series", IntervalSeries()}}) {
            // The test uses one number both as the item's place in the section and as the index
            // into WorkingTopics, so the two orders must agree. A topic added to the list gets its
            // rows here without further work.
            for (int item = 0; item < int(std::size(pelor::WorkingTopics)); ++item)
                QTest::addRow("%s: %s", name,
                              pelor::WorkingTitle(pelor::WorkingTopics[item]).c_str())
                    << sample << item;
        }
    }

    // At the law drawn over the charts and the level chosen above the working.
    void workingIsTheGroupedWorkingOfEachTopic() {
        QFETCH(GroupedSample, sample);
        QFETCH(int, item);
        useGroups(sample);
        // The uniform law is chosen over the charts, before the working is opened. The working
        // must pick it up from there, and a window that went on using the normal law would fail
        // for the topics that name a law.
        chooseLaw(QStringLiteral("равномерный"));
        clickSection(TForm2::WorkingSection);
        // The level is changed while the characteristics are on show and must carry over to the
        // topic opened next. Since 0,01 is not the default level, a topic that fell back to the
        // default would show other numbers.
        clickItem(TForm2::WorkingSection, TForm2::CharacteristicsWorkingItem);
        form().levelSelector()->setCurrentIndex(2); // 0,01
        clickItem(TForm2::WorkingSection, item);
        const WorkingTopic topic = pelor::WorkingTopics[item];
        QCOMPARE(form().workingPane()->wholePlainText(),
                 WorkingText(sample, topic, TheoreticalLaw::Uniform, 0.01));
        QCOMPARE(form().windowTitle(),
                 QStringLiteral("Ход решения: ") + Marked(pelor::WorkingTitle(topic).c_str()));
        QVERIFY(seams_->messages().empty());
    }

    // Reopened from "Ход решения" on other groups, the window draws their F* (as it does for a
    // raw sample), and the working then shown is of them; clicking the header again keeps it.
    void aNewGroupedSampleIsWorkedAfresh() {
        useGroups(IntervalSeries());
        clickSection(TForm2::WorkingSection);
        clickItem(TForm2::WorkingSection, TForm2::DistributionFunctionWorkingItem);
        const QString first = form().workingPane()->wholePlainText();
        // The window is closed while the working is still selected, so that reopening it has an
        // earlier item and an earlier text to deal with.
        QVERIFY(form().close());
        GroupedSample second = IntervalSeries();
        // The third frequency goes from 25 to 35 and the total from 100 to 110, which changes the
        // accumulated frequencies while the intervals stay the same.
        second.Groups[2].Frequency += 10;
        useGroups(second);
        QCOMPARE(Describe(seriesPoints()),
                 Describe(EnginePoints(second, TForm2::DistributionFunctionItem)));
        clickSection(TForm2::WorkingSection);
        // No item is clicked after reopening: opening the section by itself must return to the
        // topic shown last.
        QCOMPARE(form().sideBar()->currentItem(), int(TForm2::DistributionFunctionWorkingItem));
        const QString expected =
            WorkingText(second, WorkingTopic::DistributionFunction, TheoreticalLaw::Normal, 0.05);
        // Makes sure that the two samples really give different workings; otherwise an old text
        // left in the pane would pass the next check.
        QVERIFY(expected != first);
        QCOMPARE(form().workingPane()->wholePlainText(), expected);
        clickSection(TForm2::WorkingSection);
        QCOMPARE(form().workingPane()->wholePlainText(), expected);
        QVERIFY(seams_->messages().empty());
    }

    // The legend names the symbols of the grouped working too; "Проверить..." asks for the
    // check and leaves the working shown.
    void theLegendOfGroupedDataAndTheCheckOfAnswers() {
        useGroups(IntervalSeries());
        clickSection(TForm2::WorkingSection);
        clickItem(TForm2::WorkingSection, TForm2::KolmogorovWorkingItem);
        const QString working = form().workingPane()->wholePlainText();
        QSignalSpy asked(&form(), &TForm2::answersCheckRequested);
        // This entry acts as a command and not as a page. It sends its signal, but the selection
        // and the text must stay with the topic that was open.
        clickItem(TForm2::WorkingSection, TForm2::CheckAnswersWorkingItem);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(form().sideBar()->currentItem(), int(TForm2::KolmogorovWorkingItem));
        QCOMPARE(form().workingPane()->wholePlainText(), working);
        clickItem(TForm2::WorkingSection, TForm2::LegendWorkingItem);
        QCOMPARE(form().windowTitle(), QStringLiteral("Ход решения: Обозначения"));
        pelor::TWorkingPane pane;
        pane.showLegend("Обозначения", pelor::GroupedWorkingLegend());
        QCOMPARE(form().workingPane()->wholePlainText(), pane.wholePlainText());
        // The legend for raw samples has to read differently; if both were the same, the
        // comparison above could not tell which of them the window shows.
        pelor::TWorkingPane raw;
        raw.showLegend("Обозначения", pelor::WorkingLegend());
        QVERIFY(form().workingPane()->wholePlainText() != raw.wholePlainText());
    }

    // "Дополнительно" again: the same groups keep the chart drawn of them; other groups drop
    // it, and the chart then drawn is of the groups given last.
    void reopeningKeepsOnlyTheChartOfTheSameGroups_data() {
        QTest::addColumn<GroupedSample>("second");
        QTest::addColumn<bool>("kept");
        QTest::newRow("the same groups again keep the chart") << IntervalSeries() << true;
        // Each changed sample differs from the first in one respect: here a frequency goes from 29
        // to 30, below all the intervals move by 1 with the frequencies kept. A comparison of the
        // groups that looked at just one of the two would miss a case.
        GroupedSample moved = IntervalSeries();
        moved.Groups[3].Frequency += 1;
        QTest::newRow("a frequency changed drops it") << moved << false;
        GroupedSample shifted = IntervalSeries();
        for (pelor::SampleGroup& group : shifted.Groups) {
            group.Low += 1;
            group.High += 1;
        }
        QTest::newRow("the intervals moved drop it") << shifted << false;
        QTest::newRow("a value series drops it") << ValueSeries() << false;
    }

    void reopeningKeepsOnlyTheChartOfTheSameGroups() {
        QFETCH(GroupedSample, second);
        QFETCH(bool, kept);
        useGroups(IntervalSeries());
        clickItem(TForm2::ChartsSection, TForm2::EqualIntervalChartItem);
        const QString first = Describe(seriesPoints());
        QVERIFY(form().close());
        useGroups(second);
        // Checked before any click, because the click further down draws the chart whether it was
        // kept or not.
        QCOMPARE(form().series()->count() > 0, kept);
        if (kept)
            QCOMPARE(Describe(seriesPoints()), first);
        else
            QCOMPARE(form().chart()->title(), QString());
        QCOMPARE(form().sideBar()->isItemDrawnSelected(TForm2::ChartsSection,
                                                       TForm2::EqualIntervalChartItem),
                 kept);
        // Drawing again must use the groups given last in every row of the data, including the row
        // where the chart was kept.
        clickItem(TForm2::ChartsSection, TForm2::EqualIntervalChartItem);
        QCOMPARE(Describe(seriesPoints()),
                 Describe(EnginePoints(second, TForm2::EqualIntervalChartItem)));
    }

    void aRawSampleAfterGroupsIsShownAsBefore() {
        useGroups(IntervalSeries());
        // These steps leave traces that the raw sample must clear: a cell spanning the grid,
        // wrapped texts, a series joined by straight lines, and the mark in the titles and the
        // status.
        clickSection(TForm2::TablesSection);
        clickItem(TForm2::TablesSection, TForm2::EqualProbabilityTableItem); // a note row
        clickSection(TForm2::ChartsSection);
        clickItem(TForm2::ChartsSection, TForm2::DistributionFunctionItem); // the ogive
        QVERIFY(form().close());

        // The window was built on stats_, so the new sample is put into that same object and
        // showOnCharts gets just the row count. Replacing the object by another would leave the
        // window with the old one.
        stats_ = Loaded(Measurements(80));
        form().showOnCharts(stats_.IntervalCount + 1);
        QCOMPARE(form().windowTitle(), QStringLiteral("Панель отображения графиков"));
        QVERIFY(!form().statusText().contains(kMark));
        QCOMPARE(form().series()->count(), 0);
        QCOMPARE(form().chart()->title(), QString());
        QCOMPARE(form().tableGrid()->rowCount(), stats_.IntervalCount + 1);
        // No cell of the grouped tables is left before a table is picked.
        QVERIFY(gridTable().empty());

        clickItem(TForm2::ChartsSection, TForm2::DistributionFunctionItem);
        std::vector<pelor::ChartPoint> raw;
        // The raw engine hands out its points one at a time through a callback, so they are
        // collected before they are compared.
        pelor::DistributionFunctionChartPoints(stats_,
                                               [&](pelor::ChartPoint p) { raw.push_back(p); });
        QCOMPARE(Describe(seriesPoints()), Describe(raw));
        QVERIFY(!form().series()->joinedStraight());
        QCOMPARE(form().chart()->title(), QStringLiteral("Эмпирическая функция распределения"));
        QCOMPARE(form().windowTitle(), QStringLiteral("Расчетные данные"));
        QCOMPARE(form().statusText(),
                 QStringLiteral("    Чтобы увеличить/уменьшить масштаб изображения, выделите "
                                "мышкой область на графике сверху вниз/снизу вверх"));

        clickSection(TForm2::TablesSection);
        QCOMPARE(form().statusText(), QStringLiteral("    "));
        clickItem(TForm2::TablesSection, TForm2::EqualProbabilityTableItem);
        // Filled under the same key of row and column as gridTable uses, so the two maps compare
        // directly.
        Table expected;
        pelor::EqualProbabilityTableRows(stats_, [&](int row, int col, const std::string& text) {
            expected[{row, col}] = QString::fromStdString(text);
        });
        QCOMPARE(gridTable(), expected);
        QCOMPARE(form().tableGrid()->rowCount(), stats_.IntervalCount + 1);
        // The first cell may have spanned the grid for the note of the interval series; in a raw
        // table it must be an ordinary cell again.
        QCOMPARE(form().tableGrid()->columnSpan(0, 0), 1);
        QVERIFY(!form().tableGrid()->wrapsLongTexts());
        QCOMPARE(form().windowTitle(),
                 QStringLiteral("Таблица для построения равновероятностной гистограммы"));

        clickSection(TForm2::WorkingSection);
        clickItem(TForm2::WorkingSection, TForm2::IntervalsWorkingItem);
        pelor::TWorkingPane pane;
        // The topic of intervals has no line of context about a law or a level, so the pane is
        // filled without a heading.
        pane.showWorking(
            pelor::TopicWorking(stats_, WorkingTopic::Intervals, TheoreticalLaw::Normal, 0.05));
        QCOMPARE(form().workingPane()->wholePlainText(), pane.wholePlainText());
        QCOMPARE(form().windowTitle(),
                 QStringLiteral("Ход решения: ") +
                     QString::fromStdString(pelor::WorkingTitle(WorkingTopic::Intervals)));
        QVERIFY(seams_->messages().empty());
    }

    // A value series whose values repeat so often that two boundaries of the equal-probability
    // histogram coincide: the bars before that interval, and the engine's reason beneath them
    // and in a note across the table.
    void aHistogramCutShortSaysWhy() {
        useGroups(TiedValueSeries());
        const pelor::GroupedHistogram histogram =
            pelor::GroupedEqualProbabilityHistogram(TiedValueSeries());
        const QString why = QString::fromStdString(histogram.NotApplicable);
        // The test has a meaning just as long as the sample really cuts the histogram short. An
        // empty reason would mean that all the boundaries are distinct.
        QVERIFY(!why.isEmpty());
        clickItem(TForm2::ChartsSection, TForm2::EqualProbabilityChartItem);
        QCOMPARE(Describe(seriesPoints()), Describe(pelor::ChartPointsOf(histogram)));
        // The reason takes the place of the usual hint and the mark: the status is the indent and
        // the engine's words, nothing more.
        QCOMPARE(form().statusText(), QStringLiteral("    ") + why);
        clickSection(TForm2::TablesSection);
        clickItem(TForm2::TablesSection, TForm2::EqualProbabilityTableItem);
        const std::vector<TableRow> rows = pelor::TableOf(histogram);
        compareShownTable(rows);
        QCOMPARE(rows.back().Kind, pelor::TableRowKind::Note);
        // The note is the last row, with index size - 1 when the header is counted, and columnSpan
        // does not count the header, which gives size - 2. With 6 rows the note is row 5 of the
        // table and row 4 for the span.
        QCOMPARE(form().tableGrid()->columnSpan(int(rows.size()) - 2, 0),
                 form().tableGrid()->colCount());
        QVERIFY(seams_->messages().empty());
    }

    // A value series of at most 500 values is the raw sample with each value repeated ni times:
    // the window shows its tables and charts as it shows those of the expanded values (the
    // histograms count the values alike; no running sum enters them), except where the raw
    // table stops at an error.
    void aSmallValueSeriesReadsAsItsValuesTyped() {
        int compared = 0; // tables and charts that the raw window finished
        for (const GroupedSample& sample : GeneratedSamples(40)) {
            // Interval series have no single values to type out, and a raw sample takes no more
            // values than this maximum, so both are passed over.
            if (sample.Kind != GroupedKind::Values || sample.Total() > pelor::MaxSampleSize)
                continue;
            std::vector<std::string> texts;
            // The value's text is repeated as often as its frequency says: a value 2 with
            // frequency 3 becomes "2", "2", "2", and a frequency of 0 adds nothing.
            for (const pelor::SampleGroup& group : sample.Groups)
                texts.insert(texts.end(), std::size_t(group.Frequency),
                             pelor::FloatToStr(group.Low));
            // Declared before the raw window that is built on it, so that it outlives that window
            // on each pass of the loop.
            const TSampleStats expanded = Loaded(texts);
            TForm2 raw(expanded);
            raw.showOnCharts(expanded.IntervalCount + 1);
            useGroups(sample);
            const QByteArray which = "n = " + QByteArray::number(qlonglong(sample.Total()));
            for (int item : {0, 1, 2}) {
                clickItem(TForm2::ChartsSection, item);
                // Both windows report through the same fakes. The count is taken after the click
                // in the grouped window and before the click in the raw one, so a message added
                // between the two readings comes from the raw window.
                const std::size_t messages = seams_->messages().size();
                QTest::mouseClick(raw.sideBar()->itemButton(TForm2::ChartsSection, item),
                                  Qt::LeftButton);
                if (seams_->messages().size() != messages)
                    continue;
                QVERIFY2(Describe(seriesPoints()) == Describe([&] {
                             std::vector<pelor::ChartPoint> points;
                             for (const QPointF& p : raw.series()->points())
                                 points.push_back({p.x(), p.y()});
                             return points;
                         }()),
                         which.constData());
            }
            clickSection(TForm2::TablesSection);
            QTest::mouseClick(raw.sideBar()->sectionButton(TForm2::TablesSection), Qt::LeftButton);
            for (int item : {0, 1}) {
                clickItem(TForm2::TablesSection, item);
                const std::size_t messages = seams_->messages().size();
                QTest::mouseClick(raw.sideBar()->itemButton(TForm2::TablesSection, item),
                                  Qt::LeftButton);
                // Where the raw table stops at an error (an interval of width 0), the grouped
                // one says why in a note instead: the tables differ there by design.
                if (seams_->messages().size() != messages) {
                    QVERIFY2(form().tableGrid()->wrapsLongTexts(), which.constData());
                    continue;
                }
                // Read in the way gridTable reads the grouped window, with the empty cells left
                // out and the row first in the key.
                Table rawTable;
                for (int row = 0; row < raw.tableGrid()->rowCount(); ++row) {
                    for (int col = 0; col < raw.tableGrid()->colCount(); ++col) {
                        if (!raw.tableGrid()->cell(col, row).isEmpty())
                            rawTable[{row, col}] = raw.tableGrid()->cell(col, row);
                    }
                }
                QVERIFY2(gridTable() == rawTable, which.constData());
                ++compared;
                QVERIFY2(form().tableGrid()->rowCount() == raw.tableGrid()->rowCount(),
                         which.constData());
            }
            // The next pass clicks a chart item straight after reopening, and Click needs that
            // button to be visible, so the window is left on the charts.
            clickSection(TForm2::ChartsSection);
            QVERIFY(form().close());
        }
        // Raw tables that stop at an error are passed over above. This makes sure that the loop
        // did not pass over all of them and end without having compared a table.
        QVERIFY(compared > 0);
    }

    // A long table shows its first screen before the rows below are fitted to their texts; once
    // they are (after the paint, or at once when the user scrolls to them), every row is as high
    // as fitting the whole table at once makes it, the notes at its foot included.
    void aLongTableIsLaidOutAsAWholeFitGivesIt_data() {
        QTest::addColumn<bool>("grouped");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("scrollAtOnce");
        QTest::addColumn<bool>("wrapsBelow"); // a sentence wraps below the first screen
        // Two ways of reaching the rows below and four tables give eight rows of data. The names
        // carry the way, so a failure tells whether the fitting after the paint or the one forced
        // by scrolling went wrong.
        for (const bool scroll : {false, true}) {
            const char* how = scroll ? "scrolled to the end at once" : "after the paint";
            QTest::addRow("raw characteristics, %s", how)
                << false << int(TForm2::CharacteristicsItem) << scroll << false;
            QTest::addRow("raw criteria, %s", how)
                << false << int(TForm2::NormalLawItem) << scroll << false;
            QTest::addRow("1000 intervals, criteria, %s", how)
                << true << int(TForm2::NormalLawItem) << scroll << true;
            QTest::addRow("1000 intervals, characteristics, %s", how)
                << true << int(TForm2::CharacteristicsItem) << scroll << false;
        }
    }

    void aLongTableIsLaidOutAsAWholeFitGivesIt() {
        QFETCH(bool, grouped);
        QFETCH(int, item);
        QFETCH(bool, scrollAtOnce);
        QFETCH(bool, wrapsBelow);
        if (grouped) {
            useGroups(ThousandIntervals());
        } else {
            // Made here as useGroups makes it for groups, with the sample loaded before the window
            // is shown on it.
            stats_ = Loaded(Measurements(500));
            if (!form_) {
                form_ = std::make_unique<TForm2>(stats_);
                mainWindow_->showMinimized();
            }
            form().showOnCharts(stats_.IntervalCount + 1);
            QVERIFY(QTest::qWaitForWindowExposed(&form()));
        }
        clickSection(TForm2::CriteriaSection);
        clickItem(TForm2::CriteriaSection, item);
        pelor::TStringGrid* grid = form().tableGrid();
        // Scrolling asks for the rows at the foot before the deferred fitting has had its turn.
        // The other branch lets the event loop run for 50 ms, so that the paint and the fitting
        // after it can happen by themselves.
        if (scrollAtOnce)
            grid->scrollToBottom();
        else
            QTest::qWait(50);
        // Lists the column widths and then the row heights, so one comparison covers the whole
        // layout. A hidden column is entered as -1, which no width can equal. The row loop stops
        // one short of rowCount, because the header is counted there but has no height among these
        // rows.
        const auto layout = [grid] {
            std::vector<int> sizes;
            for (int col = 0; col < grid->colCount(); ++col)
                sizes.push_back(grid->isColumnHidden(col) ? -1 : grid->colWidth(col));
            for (int row = 0; row < grid->rowCount() - 1; ++row)
                sizes.push_back(grid->rowHeight(row));
            return sizes;
        };
        // The sizes must be read now, since fitting all the rows further down overwrites them.
        const std::vector<int> shown = layout();
        if (wrapsBelow) {
            // rowAt gives the row just beneath the visible part, or -1 when there is none at that
            // height, as after scrolling to the end. In that case the search starts from row 0 and
            // covers the whole table.
            const int below = grid->rowAt(grid->viewport()->height()) + 1;
            int tallest = 0;
            for (int row = std::max(below, 0); row < grid->rowCount() - 1; ++row)
                tallest = std::max(tallest, grid->rowHeight(row));
            // Confirms that a row has wrapped and grown. If all the rows kept the default height,
            // the two layouts would agree without any fitting having been done.
            QVERIFY(tallest > grid->defaultRowHeight());
        }
        // Hidden, the grid fits every row at once.
        form().hide();
        grid->fitRowsToTexts();
        QCOMPARE(shown, layout());
    }

    // Over generated groups of both kinds, every chart and table the window shows is the
    // engine's, the characteristics and criteria included.
    void everyChartAndTableShownIsTheEnginesOverGeneratedGroups() {
        for (const GroupedSample& sample : GeneratedSamples(24)) {
            useGroups(sample);
            // Names the kind, the number of groups and the total in each failure, as the loop has
            // no data rows whose names would tell which sample it was.
            const QByteArray which =
                QByteArray(sample.Kind == GroupedKind::Values ? "values" : "intervals") + " of " +
                QByteArray::number(qsizetype(sample.Groups.size())) +
                " groups, n = " + QByteArray::number(qlonglong(sample.Total()));
            for (int item : {0, 1, 2}) {
                clickItem(TForm2::ChartsSection, item);
                // The engine has no equal-probability histogram for intervals, so the window must
                // hold no points there, including none left from the chart clicked just before.
                const std::vector<pelor::ChartPoint> expected =
                    sample.Kind == GroupedKind::Intervals && item == 2
                        ? std::vector<pelor::ChartPoint>{}
                        : EnginePoints(sample, item);
                QVERIFY2(Describe(seriesPoints()) == Describe(expected), which.constData());
            }
            clickSection(TForm2::TablesSection);
            for (int item : {0, 1}) {
                clickItem(TForm2::TablesSection, item);
                QVERIFY2(gridTable() == TableOfRows(EngineTable(sample, item)), which.constData());
                QVERIFY2(form().tableGrid()->rowCount() == int(EngineTable(sample, item).size()),
                         which.constData());
            }
            clickSection(TForm2::CriteriaSection);
            for (int item : {int(TForm2::CharacteristicsItem), int(TForm2::NormalLawItem),
                             int(TForm2::UniformLawItem), int(TForm2::ExponentialLawItem)}) {
                clickItem(TForm2::CriteriaSection, item);
                // The level selector is left alone, so the rows are compared at the level 0,05
                // that it starts with.
                QVERIFY2(gridTable() == TableOfRows(EngineCriteria(sample, item, 0.05)),
                         which.constData());
            }
            QVERIFY2(seams_->messages().empty(), which.constData());
            // The next sample starts with a chart item, which has to be visible when it is
            // clicked, so the charts are opened again before the window is closed.
            clickSection(TForm2::ChartsSection);
            QVERIFY(form().close());
        }
    }
};

// ----- opened from the main window -----

class TestResultsWindowGroupedFromMainWindow : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<pelor::testing::FakeSeams> seams_;
    std::unique_ptr<pelor::testing::ModalWatchdog> watchdog_;
    std::unique_ptr<QTemporaryDir> dir_;
    // Owns the raw sample's statistics on which form2_ is built, so it must outlive form2_. Both
    // the order of the members and cleanup see to that.
    std::unique_ptr<pelor::TForm1> form1_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<QWidget> about_; // stands in for the About box

    // Takes the bytes along the user's way: a file on disk, a name given to the open dialog, the
    // menu's action, then the compute button. Raw and grouped data differ just in the action
    // passed in, and the same file name is used again for the second import of a test.
    void import(QAction* action, const QByteArray& bytes) {
        const QString path = dir_->filePath(QStringLiteral("sample.txt"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
        // Closing writes out what is buffered, so the window reads the whole file when the action
        // runs.
        file.close();
        seams_->setNextOpenFileName(path);
        action->trigger();
        QTest::mouseClick(form1_->computeButton(), Qt::LeftButton);
        QVERIFY(seams_->messages().empty());
        // openResults clicks this button, and a click on a disabled one would do nothing, so a
        // failed computation is caught here and not as a window that does not open.
        QVERIFY(form1_->moreButton()->isEnabled());
    }

    // By the second call in a test the main window may be minimised from the first opening, so it
    // is brought back before its button is clicked.
    void openResults() {
        form1_->showNormal();
        QTest::mouseClick(form1_->moreButton(), Qt::LeftButton);
        QVERIFY(QTest::qWaitForWindowExposed(form2_.get()));
    }

    std::vector<pelor::ChartPoint> seriesPoints() const {
        std::vector<pelor::ChartPoint> points;
        for (const QPointF& p : form2_->series()->points())
            points.push_back({p.x(), p.y()});
        return points;
    }

private slots:
    void init() {
        seams_ = std::make_unique<pelor::testing::FakeSeams>();
        watchdog_ = std::make_unique<pelor::testing::ModalWatchdog>();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        form1_ = std::make_unique<pelor::TForm1>();
        form2_ = std::make_unique<TForm2>(form1_->SampleStats());
        about_ = std::make_unique<QWidget>();
        // Connects the windows through the application's own function, so the test does not make
        // connections of its own that the program might lack.
        pelor::ConnectWindows(*form1_, *form2_, *about_);
        form1_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form1_.get()));
    }

    void cleanup() {
        // Before form1_, because this window is built on the statistics that form1_ holds. The
        // watchdog is asked when all the windows are gone.
        form2_.reset();
        about_.reset();
        form1_.reset();
        QCOMPARE(watchdog_->unexpected(), 0);
        watchdog_.reset();
        dir_.reset();
        seams_.reset();
    }

    // "Дополнительно" opens the results of what was computed last: the groups while the main
    // window computed them, the raw sample once it computes one again.
    void moreOpensTheResultsOfTheDataComputed() {
        import(form1_->importGroupedAction(), "150;160;10\n160;170;25\n170;180;15\n");
        // The pointer leads to the main window's own groups, so it is used just until the next
        // import; after a raw sample has been computed, computedGroups gives nullptr.
        const pelor::GroupedSample* groups = form1_->computedGroups();
        QVERIFY(groups != nullptr);
        openResults();
        QCOMPARE(form2_->windowTitle(), Marked("Панель отображения графиков"));
        // Three intervals and the header.
        QCOMPARE(form2_->tableGrid()->rowCount(), 4);
        Click(form2_->sideBar()->itemButton(TForm2::ChartsSection, TForm2::EqualIntervalChartItem));
        QCOMPARE(Describe(seriesPoints()),
                 Describe(EnginePoints(*groups, TForm2::EqualIntervalChartItem)));
        QVERIFY(form2_->close());

        import(form1_->importAction(), "1\r\n2\r\n4\r\n7\r\n");
        // The earlier groups must be dropped when a raw sample is computed, or the button would go
        // on opening the results of the groups.
        QVERIFY(form1_->computedGroups() == nullptr);
        openResults();
        QCOMPARE(form2_->windowTitle(), QStringLiteral("Панель отображения графиков"));
        QCOMPARE(form2_->series()->count(), 0);
        QCOMPARE(form2_->tableGrid()->rowCount(), form1_->SampleStats().IntervalCount + 1);
        Click(form2_->sideBar()->itemButton(TForm2::ChartsSection, TForm2::EqualIntervalChartItem));
        std::vector<pelor::ChartPoint> raw;
        pelor::EqualIntervalChartPoints(form1_->SampleStats(),
                                        [&](pelor::ChartPoint p) { raw.push_back(p); });
        QCOMPARE(Describe(seriesPoints()), Describe(raw));
        QCOMPARE(form2_->chart()->title(), QStringLiteral("Равноинтервальная гистограмма"));
        QVERIFY(seams_->messages().empty());
    }

    // The working of the groups computed, and of other groups computed after them.
    void theWorkingFollowsTheGroupsComputed() {
        import(form1_->importGroupedAction(), "1;4\n2;6\n3;5\n");
        openResults();
        Click(form2_->sideBar()->sectionButton(TForm2::WorkingSection));
        Click(form2_->sideBar()->itemButton(TForm2::WorkingSection, TForm2::EstimatesWorkingItem));
        // The expected text is made from what the main window holds, so the test covers the whole
        // way from the typed lines to the working shown.
        QCOMPARE(form2_->workingPane()->wholePlainText(),
                 WorkingText(*form1_->computedGroups(), WorkingTopic::Estimates,
                             TheoreticalLaw::Normal, 0.05));
        QVERIFY(form2_->close());
        import(form1_->importGroupedAction(), "1;4\n2;6\n3;9\n");
        // The last frequency is now 9 where it was 5, so the total goes from 15 to 19. A working
        // kept from the first opening would show the old numbers.
        openResults();
        Click(form2_->sideBar()->sectionButton(TForm2::WorkingSection));
        Click(form2_->sideBar()->itemButton(TForm2::WorkingSection, TForm2::EstimatesWorkingItem));
        QCOMPARE(form2_->workingPane()->wholePlainText(),
                 WorkingText(*form1_->computedGroups(), WorkingTopic::Estimates,
                             TheoreticalLaw::Normal, 0.05));
        QVERIFY(seams_->messages().empty());
    }
};

namespace {

// Opens the window on the heights of 100 students for looking at it:
// PELOR_SHOW_GROUPED=<section>,<item>.
int ShowForLooking(const QString& look) {
    // A part that is missing or is not a number reads as 0, so "2" opens the first item of section
    // 2.
    const QStringList parts = look.split(QLatin1Char(','));
    // Static, so that it outlives the function's own variables: the window built on it is not
    // deleted here and stays until the process ends.
    static TSampleStats stats;
    auto* form = new TForm2(stats);
    form->showGroupedOnCharts(IntervalSeries());
    const pelor::TElSideBar* bar = form->sideBar();
    const int section = parts.value(0).toInt();
    // The window opens with the charts section open, so its header needs no click.
    if (section != TForm2::ChartsSection)
        QTest::mouseClick(bar->sectionButton(section), Qt::LeftButton);
    QTest::mouseClick(bar->itemButton(section, parts.value(1).toInt()), Qt::LeftButton);
    return QApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Пелор_9"));
    const QString look = qEnvironmentVariable("PELOR_SHOW_GROUPED");
    // An empty value counts as not set, and the tests run.
    if (!look.isEmpty())
        return ShowForLooking(look);
    TestResultsWindowGrouped test;
    TestResultsWindowGroupedFromMainWindow fromMainWindow;
    const int status = QTest::qExec(&test, argc, argv);
    // The second class runs even when the first has failed, and the result is nonzero if either
    // run was. The combined number is not a count of failures: 1 and 2 give 3, but 1 and 1 give 1.
    return QTest::qExec(&fromMainWindow, argc, argv) | status;
}

#include "test_results_window_grouped.moc"
