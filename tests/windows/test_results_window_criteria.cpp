// SPDX-License-Identifier: MIT
// The results window's "Критерии" section and the theoretical law over the charts, driven
// through the real side bar, level selector and chart menu offscreen; what the grid and the chart
// hold is compared with the engine's builders called directly.
//
// Set PELOR_SHOW_CRITERIA=<item>[,<alpha index>] or PELOR_SHOW_CRITERIA=chart,<item>,<law> (the
// law as the chart's menu names it, e.g. "нормальный") to open the window on a sample of 80 values
// instead of running the tests (for screenshots, e.g. under xvfb-run with QT_QPA_PLATFORM=xcb);
// PELOR_SHOW_VALUES=<v1>;<v2>;... gives the sample.

#include "TForm2.h"
#include "characteristics.h"
#include "conventions.h"
#include "conventions_dialog.h"
#include "goodness_of_fit.h"
#include "loaded_samples.h"
#include "results_export.h"
#include "results_window_fixture.h"
#include "sample_stats.h"
#include "side_bar.h"
#include "step_chart.h"
#include "string_grid.h"
#include "theoretical_laws.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

using pelor::TForm2;
using pelor::TheoreticalLaw;
using pelor::TSampleStats;
using pelor::testing::FakeSeams;
using pelor::testing::Loaded;
using pelor::testing::Measurements;
using pelor::testing::ModalWatchdog;

namespace {

// The status text a criteria table is expected to leave: exactly four spaces, so an empty status
// would not compare equal to it.
const QString kTablesStatus = QStringLiteral("    ");

using Table = std::map<std::pair<int, int>, QString>;

// Runs the engine's builder with a sink that stores each cell under {row, column}, giving the
// expected table without the window. Keys have the same order as in GridTable, so the two maps
// compare directly. A cell written twice keeps its last text. An empty text would be stored here
// but left out by GridTable, so a match also means that the builder wrote no empty cell.
Table BuilderTable(const TSampleStats& stats, int item, double alpha,
                   const pelor::Conventions& conventions = {}) {
    Table table;
    const pelor::CellSink sink = [&](int row, int col, const std::string& text) {
        table[{row, col}] = QString::fromStdString(text);
    };
    // Any item but the characteristics is turned into a law by its distance from NormalLawItem, so
    // NormalLawItem itself gives the law whose value is 0 and the next item the law whose value is
    // 1. The items in the side bar and the enumerators of TheoreticalLaw must therefore stay in
    // the same order.
    if (item == TForm2::CharacteristicsItem)
        pelor::CharacteristicsTableRows(stats, alpha, sink, conventions);
    else
        pelor::GoodnessOfFitTableRows(stats, TheoreticalLaw(item - TForm2::NormalLawItem), alpha,
                                      sink, conventions);
    return table;
}

// Looks for the text as a part of a cell, because a convention may be named in the middle of a
// longer title or note.
bool AnyCellHolds(const Table& table, const QString& text) {
    return std::any_of(table.begin(), table.end(),
                       [&](const auto& cell) { return cell.second.contains(text); });
}

// One choice of "Методика" away from the program's own, with the text the tables name it by.
enum class Switch { MergeObserved, MergeToSmaller, SigmaBiased, KolmogorovBounds, QuartileHalves };

// Starts from the default conventions and changes a single field, so a difference in the table
// built under the result comes from that one choice.
pelor::Conventions Switched(Switch which) {
    pelor::Conventions c;
    switch (which) {
    case Switch::MergeObserved:
        c.Merge = pelor::MergeMeasure::Observed;
        break;
    case Switch::MergeToSmaller:
        c.MergeTo = pelor::MergeDirection::Smaller;
        break;
    case Switch::SigmaBiased:
        c.Sigma = pelor::SigmaEstimate::Biased;
        break;
    case Switch::KolmogorovBounds:
        c.KolmogorovAt = pelor::KolmogorovPoints::Bounds;
        break;
    case Switch::QuartileHalves:
        c.Quartiles = pelor::QuartileRule::Halves;
        break;
    }
    return c;
}

// The map is ordered by row first, so its last key holds the greatest row written; a last key of
// {12, 0} gives 13 rows. Blank rows before it are counted too, and an empty table gives 0 because
// rbegin() must not be read then.
int RowsOf(const Table& table) {
    return table.empty() ? 0 : table.rbegin()->first.first + 1;
}

// QVERIFY returns from the function it stands in, so a failure here marks the test as failed and
// skips the click, but the calling test goes on with its next line. The visibility check means
// that an item's section has to be open before the item is clicked.
void Click(QAbstractButton* button) {
    QVERIFY(button != nullptr);
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

// Compares the whole text and returns the first match, or nullptr when there is none. The action
// still belongs to the menu, so the caller has to keep the menu alive while using it.
QAction* FindAction(QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

} // namespace

class TestResultsWindowCriteria : public QObject, private pelor::testing::ResultsWindowFixture {
    Q_OBJECT

private:
    void clickSection(int section) { Click(form().sideBar()->sectionButton(section)); }
    void clickItem(int section, int item) { Click(form().sideBar()->itemButton(section, item)); }

    // Replaces the sample and the window together, so a test that calls this after init() drops
    // the window init() made. The expected tables are built from stats_ afterwards, which keeps
    // both sides of each comparison on the same sample.
    void useSample(const std::vector<std::string>& texts) {
        // The old window was built on stats_, so it is destroyed before stats_ is overwritten.
        form_.reset();
        stats_ = Loaded(texts);
        form_ = std::make_unique<TForm2>(stats_);
        mainWindow_->showMinimized();
        form().showOnCharts(stats_.IntervalCount + 1);
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
    }

    // The grid as the user reads it: every shown row, every column.
    Table GridTable() const {
        // The grid's cell() takes the column first, while the keys hold the row first as the
        // engine's sink does. Row 0 is the header row and is read like the others.
        Table table;
        const pelor::TStringGrid* grid = form_->tableGrid();
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int col = 0; col < grid->colCount(); ++col) {
                const QString text = grid->cell(col, row);
                // Empty cells are skipped because the builder's table holds only cells that were
                // written. A blank row at the end is thus invisible in this map, so tests that
                // care about the number of rows compare rowCount() as well.
                if (!text.isEmpty())
                    table[{row, col}] = text;
            }
        }
        return table;
    }

    // Picks a law in the chart's own context menu, as a right click shows it.
    void chooseLaw(const QString& name) {
        // The caller owns the menu it is given. It has to live until the law's action is
        // triggered, since the submenu and its actions go with it.
        std::unique_ptr<QMenu> menu(form().createChartContextMenu());
        QAction* submenu = FindAction(menu.get(), QStringLiteral("Теоретический закон"));
        QVERIFY(submenu != nullptr && submenu->menu() != nullptr);
        QAction* law = FindAction(submenu->menu(), name);
        QVERIFY2(law != nullptr, qPrintable(name));
        QVERIFY(law->isCheckable());
        law->trigger();
    }

    // Builds a new menu instead of keeping the one used in chooseLaw, so the mark read here comes
    // from the window's own state and not from an action that was just toggled. Returns an empty
    // string when no law is marked.
    QString checkedLaw() {
        std::unique_ptr<QMenu> menu(form().createChartContextMenu());
        QAction* submenu = FindAction(menu.get(), QStringLiteral("Теоретический закон"));
        for (QAction* action : submenu->menu()->actions()) {
            if (action->isChecked())
                return action->text();
        }
        return {};
    }

private slots:
    // Qt Test calls this before each test function and again for each data row, so the level, the
    // conventions and the law start from a new window's defaults. setUpWindows() goes first
    // because useSample() needs the main window.
    void init() {
        setUpWindows();
        useSample(Measurements(80));
    }

    void cleanup() { tearDownWindows(); }

    void theFourthSectionFollowsTheFirstThreeWithItsFourItems() {
        const pelor::TElSideBar* bar = form().sideBar();
        QCOMPARE(bar->sectionCount(), 5); // the working after them
        QCOMPARE(bar->sectionButton(0)->text(), QStringLiteral("Графики"));
        QCOMPARE(bar->sectionButton(1)->text(), QStringLiteral("Цвет"));
        QCOMPARE(bar->sectionButton(2)->text(), QStringLiteral("Таблицы"));
        QCOMPARE(bar->sectionButton(3)->text(), QStringLiteral("Критерии"));
        clickSection(3);
        const QStringList items{"Характеристики", "Нормальный", "Равномерный", "Показательный"};
        QCOMPARE(bar->itemCount(3), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(bar->itemButton(3, i)->text(), items[i]);
            QVERIFY(!bar->itemButton(3, i)->icon().isNull());
        }
    }

    // Qt Test finds this function by its name, the test's own plus _data. The values streamed into
    // a row must have exactly the column's type, hence the casts of the enumerators to int.
    void eachItemShowsItsTableWithItsCaption_data() {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("caption");
        QTest::newRow("the characteristics")
            << int(TForm2::CharacteristicsItem) << QStringLiteral("Числовые характеристики");
        QTest::newRow("the normal law")
            << int(TForm2::NormalLawItem)
            << QStringLiteral("Критерии согласия Пирсона и Колмогорова: нормальный закон");
        QTest::newRow("the uniform law")
            << int(TForm2::UniformLawItem)
            << QStringLiteral("Критерии согласия Пирсона и Колмогорова: равномерный закон");
        QTest::newRow("the exponential law")
            << int(TForm2::ExponentialLawItem)
            << QStringLiteral("Критерии согласия Пирсона и Колмогорова: показательный закон");
    }
    void eachItemShowsItsTableWithItsCaption() {
        QFETCH(int, item);
        QFETCH(QString, caption);
        clickSection(TForm2::CriteriaSection);
        clickItem(TForm2::CriteriaSection, item);
        QCOMPARE(form().windowTitle(), caption);
        QCOMPARE(form().statusText(), kTablesStatus);
        QVERIFY(form().tableGrid()->isVisible());
        QVERIFY(!form().chart()->isVisible());
        QVERIFY(form().levelSelector()->isVisible());
        // The expected cells come from the engine and not from literals, so this checks that the
        // window picks the right builder, sample and level, not that the numbers themselves are
        // right.
        const Table expected = BuilderTable(stats_, item, 0.05);
        QCOMPARE(GridTable(), expected);
        // The maps leave out blank cells, so rows left over at the bottom from an earlier, longer
        // table would show only in this count.
        QCOMPARE(form().tableGrid()->rowCount(), RowsOf(expected));
        QVERIFY(seams_->messages().empty());
    }

    void theSectionOpensOnTheCharacteristicsAtTheLevelPointZeroFive() {
        clickSection(TForm2::CriteriaSection);
        // No item is clicked here: opening the section is enough to select its first item and
        // build that table at the preset level.
        QCOMPARE(form().sideBar()->currentItem(), 0);
        QCOMPARE(form().windowTitle(), QStringLiteral("Числовые характеристики"));
        QComboBox* level = form().levelSelector();
        QCOMPARE(level->count(), 3);
        QCOMPARE(level->itemText(0), QStringLiteral("0,1"));
        QCOMPARE(level->itemText(1), QStringLiteral("0,05"));
        QCOMPARE(level->itemText(2), QStringLiteral("0,01"));
        QCOMPARE(level->currentText(), QStringLiteral("0,05"));
        QCOMPARE(GridTable(), BuilderTable(stats_, TForm2::CharacteristicsItem, 0.05));
    }

    void theLevelSelectorRebuildsTheTableShown_data() {
        QTest::addColumn<int>("item");
        QTest::newRow("the characteristics") << int(TForm2::CharacteristicsItem);
        QTest::newRow("the normal law") << int(TForm2::NormalLawItem);
    }
    void theLevelSelectorRebuildsTheTableShown() {
        QFETCH(int, item);
        clickSection(TForm2::CriteriaSection);
        clickItem(TForm2::CriteriaSection, item);
        QComboBox* level = form().levelSelector();
        level->setFocus();
        QTest::keyClick(level, Qt::Key_Down); // 0,05 -> 0,01
        QCOMPARE(level->currentText(), QStringLiteral("0,01"));
        QCOMPARE(GridTable(), BuilderTable(stats_, item, 0.01));
        // The selector stands at its last entry, index 2, and "0,1" is index 0, so two steps up
        // are needed; the stop at "0,05" between them is not compared.
        QTest::keyClick(level, Qt::Key_Up);
        QTest::keyClick(level, Qt::Key_Up); // -> 0,1
        QCOMPARE(level->currentText(), QStringLiteral("0,1"));
        QCOMPARE(GridTable(), BuilderTable(stats_, item, 0.1));
        // The level stays chosen for the next item.
        clickItem(TForm2::CriteriaSection, TForm2::UniformLawItem);
        QCOMPARE(GridTable(), BuilderTable(stats_, TForm2::UniformLawItem, 0.1));
    }

    // "Методика..." stands beside the level selector; the choices taken there make the table shown
    // again under them, its title naming the choice, and they hold for every later table.
    void aMethodTakenInTheDialogRebuildsTheTablesUnderIt_data() {
        QTest::addColumn<int>("item");
        // The choice travels as an int and is cast back in the test, so that Switch need not be
        // known to Qt's type system.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("mark");
        // Takes the mark from the engine's own naming function, applied to the changed
        // conventions. If the engine words a choice differently one day, the expected mark follows
        // without an edit here.
        const auto row = [](const char* name, TForm2::CriteriaItem item, Switch which,
                            std::string (*text)(const pelor::Conventions&)) {
            QTest::newRow(name) << int(item) << int(which)
                                << QString::fromStdString(text(Switched(which)));
        };
        // The characteristics say the rule in their note, in words of their own.
        row("merging by Vj", TForm2::NormalLawItem, Switch::MergeObserved,
            &pelor::MergeMeasureText);
        row("merging towards the smaller", TForm2::NormalLawItem, Switch::MergeToSmaller,
            &pelor::MergeDirectionText);
        row("biased sigma", TForm2::NormalLawItem, Switch::SigmaBiased, &pelor::SigmaText);
        row("D at the interval ends", TForm2::UniformLawItem, Switch::KolmogorovBounds,
            &pelor::KolmogorovPointsText);
        QTest::newRow("quartiles of halves")
            << int(TForm2::CharacteristicsItem) << int(Switch::QuartileHalves)
            << QStringLiteral("квартили: медианы половин выборки");
    }
    void aMethodTakenInTheDialogRebuildsTheTablesUnderIt() {
        QFETCH(int, item);
        QFETCH(int, which);
        QFETCH(QString, mark);
        const pelor::Conventions chosen = Switched(Switch(which));
        clickSection(TForm2::CriteriaSection);
        clickItem(TForm2::CriteriaSection, item);
        // Both checks are made before the dialog is opened. If the mark already stood in the
        // default table, finding it later would prove nothing about the choice.
        QVERIFY(form().conventions().IsDefault());
        QVERIFY(!AnyCellHolds(GridTable(), mark));
        pelor::Conventions shown{chosen}; // anything but the defaults the window starts with
        // Stands in for the dialog: it notes the conventions the window offers, puts the chosen
        // ones in their place and returns true, as if they had been accepted. It refers to locals
        // of this test, so it may only be called while the test runs.
        seams_->setConventionsAnswer([&](QWidget*, pelor::Conventions& conventions) {
            shown = conventions;
            conventions = chosen;
            return true;
        });
        // The spy records only what is emitted after it is made, so it has to exist before the
        // button is clicked.
        QSignalSpy told(&form(), &TForm2::conventionsChosen);
        Click(form().methodButton());
        QCOMPARE(seams_->conventionsDialogCount(), 1);
        // Since shown began as the changed conventions, finding the defaults in it proves both
        // that the answer was called and that the window passed in its current choice.
        QVERIFY(shown.IsDefault());
        QVERIFY(form().conventions() == chosen);
        QCOMPARE(told.count(), 1);
        const Table table = GridTable();
        QCOMPARE(table, BuilderTable(stats_, item, 0.05, chosen));
        QVERIFY2(AnyCellHolds(table, mark), qPrintable(mark));
        // The choice holds for the other tables and levels.
        const int other = item == TForm2::CharacteristicsItem ? TForm2::NormalLawItem
                                                              : TForm2::ExponentialLawItem;
        // The other item is never the one under test: the characteristics go to the normal law,
        // and the laws in the data, normal and uniform, go to the exponential one. The table is
        // thus really rebuilt before the first item is shown again.
        clickItem(TForm2::CriteriaSection, other);
        QCOMPARE(GridTable(), BuilderTable(stats_, other, 0.05, chosen));
        clickItem(TForm2::CriteriaSection, item);
        QCOMPARE(GridTable(), table);
    }

    // Cancelling the dialog keeps the conventions, the table and the signal as they were, even
    // when the user changed a box before cancelling.
    void aCancelledMethodChangesNothing() {
        clickSection(TForm2::CriteriaSection);
        clickItem(TForm2::CriteriaSection, TForm2::NormalLawItem);
        const Table before = GridTable();
        // The answer changes its argument and still returns false, so the test passes only if the
        // window goes by the returned value and does not keep what was written through the
        // reference.
        seams_->setConventionsAnswer([](QWidget*, pelor::Conventions& conventions) {
            conventions.Sigma = pelor::SigmaEstimate::Biased; // what a real dialog never does
            return false;
        });
        QSignalSpy told(&form(), &TForm2::conventionsChosen);
        Click(form().methodButton());
        QCOMPARE(seams_->conventionsDialogCount(), 1);
        QVERIFY(form().conventions().IsDefault());
        QCOMPARE(told.count(), 0);
        QCOMPARE(GridTable(), before);
        // The working, which does not follow the conventions, does not offer them.
        clickSection(TForm2::WorkingSection);
        QVERIFY(form().levelSelector()->isVisible());
        QVERIFY(!form().methodButton()->isVisible());
        clickSection(TForm2::CriteriaSection);
        QVERIFY(form().methodButton()->isVisible());
    }

    // The real dialog: arrow keys change a box, Enter takes the choices, Escape cancels them.
    void theRealDialogTakesItsChoicesOnEnterAndDropsThemOnEscape() {
        // A new dialog is made for each pass, so the second one, which ends with Escape, does not
        // start from the choice accepted in the first.
        for (const bool take : {true, false}) {
            pelor::ConventionsDialog dialog(&form());
            // Driven here without its modal loop: the fixture's watchdog would take a modal
            // dialog that a slow build keeps up past its interval for an unexpected one.
            dialog.setModal(false);
            pelor::Conventions start;
            start.Intervals = pelor::IntervalRule::Sturges; // untouched: returned as given
            dialog.setConventions(start);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            // Checks the starting entry by the text of the default sigma, so that the single Down
            // key below is known to leave the default.
            QCOMPARE(dialog.sigmaBox()->currentText(),
                     QString::fromStdString(pelor::SigmaText({})));
            dialog.sigmaBox()->setFocus();
            QTest::keyClick(dialog.sigmaBox(), Qt::Key_Down);
            QTest::keyClick(dialog.sigmaBox(), take ? Qt::Key_Return : Qt::Key_Escape);
            QCOMPARE(dialog.result(), take ? int(QDialog::Accepted) : int(QDialog::Rejected));
            // Only Sigma differs from what was put in. Comparing the whole value shows that the
            // interval rule, which no key touched, comes back as Sturges and is not reset to its
            // default.
            pelor::Conventions expected = start;
            expected.Sigma = pelor::SigmaEstimate::Biased;
            // The conventions are read back only after Enter. On the Escape pass the rejected
            // result is what tells a caller to drop them.
            if (take)
                QVERIFY(dialog.conventions() == expected);
        }
    }

    // The typed k: its box answers only while "k задано" is chosen, and the k typed leaves the
    // choice with it.
    void theRealDialogTakesATypedIntervalCount() {
        pelor::ConventionsDialog dialog(&form());
        dialog.setModal(false); // as above: the watchdog meets no modal dialog
        pelor::Conventions start;
        start.Intervals = pelor::IntervalRule::Typed;
        start.TypedIntervals = 12;
        dialog.setConventions(start);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The keys below rely on the order of these three entries: the course's rule, then
        // Sturges, then the typed k, so each Up from the last entry moves one rule back.
        QCOMPARE(dialog.intervalsBox()->count(), 3);
        QVERIFY(dialog.typedIntervalsBox()->isEnabled());
        QCOMPARE(dialog.typedIntervalsBox()->value(), 12);
        QCOMPARE(dialog.typedIntervalsBox()->minimum(), pelor::MinTypedIntervals);
        QCOMPARE(dialog.typedIntervalsBox()->maximum(), pelor::MaxTypedIntervals);
        dialog.typedIntervalsBox()->setFocus();
        // One step up takes the box from 12 to 13, the count expected in the next line.
        QTest::keyClick(dialog.typedIntervalsBox(), Qt::Key_Up);
        // The braces fill the first two fields of Conventions in order, the rule and then the
        // count, so the expression depends on their order of declaration. The extra parentheses
        // keep the comma from being taken for a separator of macro arguments.
        QVERIFY(dialog.conventions() == (pelor::Conventions{pelor::IntervalRule::Typed, 13}));

        dialog.intervalsBox()->setFocus();
        QTest::keyClick(dialog.intervalsBox(), Qt::Key_Up); // Sturges
        QVERIFY(!dialog.typedIntervalsBox()->isEnabled());
        // The expected value keeps the default typed count although 13 was entered, so a k left
        // behind by the disabled box is not part of what is expected.
        pelor::Conventions sturges;
        sturges.Intervals = pelor::IntervalRule::Sturges;
        QVERIFY(dialog.conventions() == sturges);
        QTest::keyClick(dialog.intervalsBox(), Qt::Key_Up); // the course's rule
        QVERIFY(dialog.conventions().IsDefault());
        QTest::keyClick(dialog.intervalsBox(), Qt::Key_Escape);
    }

    void theTablesOfTheTablesSectionComeBackAsTheyWere() {
        clickSection(TForm2::TablesSection);
        const Table before = GridTable();
        const int rows = form().tableGrid()->rowCount();
        QVERIFY(!form().levelSelector()->isVisible());
        clickSection(TForm2::CriteriaSection);
        clickItem(TForm2::CriteriaSection, TForm2::NormalLawItem);
        // Makes sure the criteria table has another number of rows. With equal counts, the check
        // after the return to the tables would pass even if the grid had never been resized.
        QVERIFY(form().tableGrid()->rowCount() != rows);
        clickSection(TForm2::TablesSection);
        QCOMPARE(form().windowTitle(),
                 QStringLiteral("Таблица для построения равноинтервальной гистограммы"));
        QCOMPARE(form().tableGrid()->rowCount(), rows);
        QCOMPARE(GridTable(), before);
        QVERIFY(!form().levelSelector()->isVisible());
        // columnSpan() counts from the first row under the header, while cell() and rowCount()
        // count the header as row 0. The last valid index is therefore rows - 2; a table of 10
        // rows is checked at 0 to 8. A span left from the criteria table would show as more than
        // 1.
        for (int row = 0; row < rows - 1; ++row)
            QCOMPARE(form().tableGrid()->columnSpan(row, 0), 1);
        clickSection(TForm2::ChartsSection);
        QVERIFY(!form().levelSelector()->isVisible());
        QVERIFY(form().chart()->isVisible());
    }

    // A criteria table's sentences wrap over taller rows; the tables of "Таблицы" keep one line a
    // row, as high as ever.
    void rowsMadeHighForWrappedSentencesComeBackToOneLine() {
        // The exponential law does not apply to a sample with negative values, and the sentences
        // shown in such a case are long enough to need more than one line.
        useSample({"-3,5", "-1", "0", "2,25", "4", "-2", "7"});
        clickSection(TForm2::CriteriaSection);
        clickItem(TForm2::CriteriaSection, TForm2::ExponentialLawItem);
        pelor::TStringGrid* grid = form().tableGrid();
        const int oneLine = grid->defaultRowHeight();
        int tallest = 0;
        for (int row = 0; row < grid->rowCount() - 1; ++row)
            tallest = std::max(tallest, grid->rowHeight(row));
        // Proves that some row really was raised. Without this, the check that the rows are back
        // at one line could pass on rows that were never taller.
        QVERIFY(tallest > oneLine);
        clickSection(TForm2::TablesSection);
        QVERIFY(!grid->wrapsLongTexts());
        for (int row = 0; row < grid->rowCount() - 1; ++row)
            QCOMPARE(grid->rowHeight(row), oneLine);
    }

    void longNamesAndVerdictsSpreadOverTheEmptyCellsBesideThem() {
        clickSection(TForm2::CriteriaSection);
        clickItem(TForm2::CriteriaSection, TForm2::NormalLawItem);
        const pelor::TStringGrid* grid = form().tableGrid();
        const Table table = GridTable();
        for (int row = 1; row < grid->rowCount(); ++row) {
            // A row's kind is told by which columns hold text. A note has text in column 0 but
            // none in columns 1 and 4; a name with its value has columns 0 and 4 but not 1; an
            // interval's row has column 1, where its bounds begin. A row that fits none of these
            // is not checked.
            const bool note = table.count({row, 0}) && table.size() && !table.count({row, 1}) &&
                              !table.count({row, 4});
            const bool nameValue =
                table.count({row, 0}) && table.count({row, 4}) && !table.count({row, 1});
            if (note)
                QCOMPARE(grid->columnSpan(row - 1, 0), 7);
            if (nameValue) {
                // The name takes columns 0 to 3 and the value columns 4 to 6, 4 + 3 = 7 together,
                // so the pair fills the row. The row is lowered by one because spans are counted
                // without the header.
                QCOMPARE(grid->columnSpan(row - 1, 0), 4);
                QCOMPARE(grid->columnSpan(row - 1, 4), 3);
            }
            if (table.count({row, 1}))
                QCOMPARE(grid->columnSpan(row - 1, 0), 1); // an interval's row
        }
    }

    // Too few groups for a verdict: a group's row has no term, so its n·pj takes the term's
    // column too, and the notes beneath it span the row.
    void aGroupWithoutItsTermSpreadsOverTheTermColumn() {
        useSample({"1", "2", "2,5", "3", "4", "4", "5,5", "6", "7", "7"});
        clickSection(TForm2::CriteriaSection);
        clickItem(TForm2::CriteriaSection, TForm2::NormalLawItem);
        const pelor::TStringGrid* grid = form().tableGrid();
        // Stays at -1 when no such row is found. The check after the loop then stops the test
        // before the value is used as an index.
        int group = -1;
        for (int row = 1; row < grid->rowCount(); ++row) {
            if (grid->cell(0, row) == QStringLiteral("1–3"))
                group = row;
        }
        QVERIFY(group > 0);
        for (int col = 0; col < 5; ++col)
            QCOMPARE(grid->columnSpan(group - 1, col), 1);
        // The group joins the intervals 1 to 3, which cover the whole law, so its pj sum to 1 and
        // n·pj is 10 · 1 = 10,00 for the ten values.
        QCOMPARE(grid->cell(5, group), QStringLiteral("10,00"));
        QCOMPARE(grid->columnSpan(group - 1, 5), 2);
        QCOMPARE(grid->cell(0, group + 1),
                 QStringLiteral("Соседние интервалы с n·pj < 5 объединены"));
        // Spans are counted without the header, so index group belongs to the text read at row
        // group + 1, and index group + 1 to the text at row group + 2.
        QCOMPARE(grid->columnSpan(group, 0), 7);
        QVERIFY(grid->cell(0, group + 2).startsWith(QStringLiteral("Вывод невозможен")));
        QCOMPARE(grid->columnSpan(group + 1, 0), 7);
    }

    // At the window's default size each row of each table, scrolled to as the user scrolls, is
    // wholly in view, and every text in it reads whole: the verdicts and notes as well as the
    // names and values beside them.
    void atTheDefaultSizeEveryRowOfEachTableReadsWhole_data() {
        QTest::addColumn<std::vector<std::string>>("values");
        QTest::addColumn<int>("item");
        const std::vector<std::string> negative{"-3,5", "-1", "0", "2,25", "4", "-2", "7"};
        const char* const names[] = {"characteristics", "normal law", "uniform law",
                                     "exponential law"};
        // The item also serves as the index into names, so the items must run from 0 to 3 in that
        // order. Four tables with two samples each make eight rows, and the sample of equal values
        // below adds a ninth.
        for (int item = TForm2::CharacteristicsItem; item <= TForm2::ExponentialLawItem; ++item) {
            QTest::addRow("%s, 80 measurements", names[item]) << Measurements(80) << item;
            QTest::addRow("%s, negative values", names[item]) << negative << item;
        }
        QTest::newRow("normal law, all values equal")
            << std::vector<std::string>{"5", "5", "5", "5"} << int(TForm2::NormalLawItem);
    }
    void atTheDefaultSizeEveryRowOfEachTableReadsWhole() {
        QFETCH(std::vector<std::string>, values);
        QFETCH(int, item);
        useSample(values);
        // What follows holds only for this window size, so a change of the default size fails here
        // first and not later as a text that looks cut.
        QCOMPARE(form().frameGeometry().size(), QSize(646, 443));
        clickSection(TForm2::CriteriaSection);
        clickItem(TForm2::CriteriaSection, item);
        pelor::TStringGrid* grid = form().tableGrid();
        QVERIFY(grid->isVisible());
        QVERIFY(grid->rowCount() > 1);
        for (int row = 1; row < grid->rowCount(); ++row) {
            const QModelIndex index = grid->model()->index(row - 1, 0);
            grid->scrollTo(index);
            // The rectangle is in the viewport's coordinates and is valid only after the scrolling
            // above. It has to lie wholly inside, so a row taller than the viewport could not pass
            // even when scrolled to.
            const QRect shown = grid->visualRect(index);
            QVERIFY2(grid->viewport()->rect().contains(shown),
                     qPrintable(QStringLiteral("row %1 \"%2\" at %3,%4 %5x%6 in a viewport of %7")
                                    .arg(row)
                                    .arg(grid->cell(0, row))
                                    .arg(shown.x())
                                    .arg(shown.y())
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(grid->viewport()->height())));
            for (int col = 0; col < grid->colCount(); ++col) {
                // Hidden columns are left out because they show no text of their own. For the
                // others, the text as displayed must equal the stored one, so a text shortened to
                // fit its cell fails.
                if (!grid->cell(col, row).isEmpty() && !grid->isColumnHidden(col))
                    QCOMPARE(grid->shownText(col, row), grid->cell(col, row));
            }
        }
    }

    // The side bar's captions stay on one line in the narrow bar without shrinking below the
    // window's font size by more than a point, also in bold as the current item.
    void everySideBarCaptionReadsWholeNearTheWindowsFontSize() {
        const pelor::TElSideBar* bar = form().sideBar();
        const double size = form().font().pointSizeF();
        // A font whose size was set in pixels reports -1 points, and the comparison with size - 1
        // below would then pass for nearly any button.
        QVERIFY(size > 0);
        for (int section = 0; section < bar->sectionCount(); ++section) {
            clickSection(section);
            for (int item = 0; item < bar->itemCount(section); ++item) {
                QAbstractButton* button = bar->itemButton(section, item);
                const QString caption = button->text();
                QVERIFY2(button->font().pointSizeF() >= size - 1,
                         qPrintable(QStringLiteral("%1: %2 pt beside %3 pt")
                                        .arg(caption)
                                        .arg(button->font().pointSizeF())
                                        .arg(size)));
                // Works on a copy, so the button keeps its own font. The bold form is measured for
                // each item because any of them may become the current one.
                QFont bold = button->font();
                bold.setBold(true);
                // Leaves 6 pixels of the button's width free: on a button 100 pixels wide the bold
                // caption may take up to 94.
                QVERIFY2(QFontMetrics(bold).horizontalAdvance(caption) <= button->width() - 6,
                         qPrintable(caption));
            }
        }
    }

    void anAllEqualSampleGivesMessagesAndNoErrorBox() {
        useSample({"5", "5", "5", "5"});
        clickSection(TForm2::CriteriaSection);
        for (int item = 0; item < 4; ++item) {
            clickItem(TForm2::CriteriaSection, item);
            QCOMPARE(GridTable(), BuilderTable(stats_, item, 0.05));
        }
        // The grid still shows the last item of the loop, the exponential law. Rows count from the
        // header, so this is the second row beneath it.
        QCOMPARE(form().tableGrid()->cell(0, 2),
                 QStringLiteral("Критерий неприменим: все значения выборки равны"));
        QVERIFY(seams_->messages().empty());
    }

    // A state no compute leaves (its squares overflow) reaches the window only by other means;
    // the engine's overflow then goes to the error report like any builder's error, with the
    // caption set and no cell written.
    void anOverflowOfTheEngineReachesTheErrorReport() {
        // The square of 1E200 would be 1E400, beyond the largest double of about 1.8E308, although
        // each value by itself can be held.
        useSample({"1E200", "-1E200", "0"});
        clickSection(TForm2::CriteriaSection);
        // Opening the section already builds the characteristics, so the one expected message
        // appears without an item being clicked.
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QCOMPARE(seams_->messages().front().kind, pelor::MessageKind::Error);
        // Only the beginning is compared, because the report may add more after the line break.
        QVERIFY(seams_->messages().front().text.startsWith(
            QStringLiteral("Floating point overflow.\n")));
        QCOMPARE(form().windowTitle(), QStringLiteral("Числовые характеристики"));
        QVERIFY(GridTable().empty());
    }

    void aCriteriaTableIsCopiedAndSavedLikeTheOtherTables() {
        clickSection(TForm2::CriteriaSection);
        clickItem(TForm2::CriteriaSection, TForm2::NormalLawItem);
        pelor::TStringGrid* grid = form().tableGrid();
        grid->setFocus();
        QTest::keySequence(grid, QKeySequence::SelectAll);
        QTest::keySequence(grid, QKeySequence::Copy);
        const QString copied = QGuiApplication::clipboard()->text();
        QVERIFY(copied.contains(QStringLiteral("Критерий Колмогорова")));
        QVERIFY(copied.contains(QStringLiteral("Вывод: ")));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("normal.txt"));
        // Gives the answer to the next request for a file name in advance, so that saving runs
        // through without waiting for a user.
        seams_->setNextSaveFileName(path);
        form().saveTable();
        QFile file(path);
        // The file is opened without text mode, so the line ends arrive as they were written and
        // the split at "\r\n" also checks that they are CR LF.
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString saved = QString::fromUtf8(file.readAll());
        const QStringList lines = saved.split(QStringLiteral("\r\n"));
        QCOMPARE(lines.first(), QStringLiteral("j\tAj\tBj\tVj\tpj\tn·pj\t(Vj − n·pj)²/(n·pj)"));
        QVERIFY(saved.contains(QStringLiteral("Критерий Пирсона χ²")));
        QVERIFY(seams_->messages().empty());
    }

    void aCriteriaTableIsPrintedWithItsVerdictWhole() {
        clickSection(TForm2::CriteriaSection);
        clickItem(TForm2::CriteriaSection, TForm2::NormalLawItem);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("normal.pdf"));
        // Takes the place of the print dialog: it sends the output to a PDF file and returns true
        // to let the printing go on. The path is captured by value, so the function does not
        // depend on this test's local variable.
        seams_->setPrinterSetup([pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
        form().printTable();
        QVERIFY(seams_->messages().empty());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file's signature is checked before the external tool is looked for, so a machine
        // without the tool still tests that a PDF was written.
        QVERIFY(file.readAll().startsWith("%PDF"));
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is not installed; the PDF was written");
        QProcess process;
        process.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(10000));
        // A long sentence is broken over several lines on paper. simplified() turns each run of
        // white space, line breaks included, into one space, so the sentence can be found as the
        // single line its cell holds.
        const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
        const pelor::TStringGrid* grid = form().tableGrid();
        for (int row = 1; row < grid->rowCount(); ++row) {
            const QString cell = grid->cell(0, row);
            if (cell.startsWith(QStringLiteral("Вывод")) ||
                cell.startsWith(QStringLiteral("Параметры")))
                QVERIFY2(text.contains(cell), qPrintable(cell));
        }
    }

    // Paper shows the headers the screen shows: the characteristics' two, each over the columns
    // hidden beside it; the laws' seven and the other tables' own, one column each.
    void printedHeadersCoverTheColumnsHiddenOnScreen() {
        clickSection(TForm2::CriteriaSection);
        const pelor::TStringGrid* grid = form().tableGrid();
        // An entry gives how many columns the header covers, and 0 marks a column hidden under the
        // one to its left. The first header covers columns 0 to 3 and the second columns 4 to 6.
        QCOMPARE(pelor::ShownSpans(*grid).front(), (std::vector<int>{4, 0, 0, 0, 3, 0, 0}));
        // Parentheses are needed here: they make a vector of colCount() ones, while braces would
        // make one of two numbers. The same vector is compared with the "Таблицы" section below,
        // so that table must have as many columns.
        const std::vector<int> single(std::size_t(grid->colCount()), 1);
        clickItem(TForm2::CriteriaSection, TForm2::NormalLawItem);
        QCOMPARE(pelor::ShownSpans(*grid).front(), single);
        clickSection(TForm2::TablesSection);
        QCOMPARE(pelor::ShownSpans(*grid).front(), single);
    }

    // ----- the theoretical law over the charts -----

    void withNoLawEveryChartIsAsBefore() {
        QCOMPARE(checkedLaw(), QStringLiteral("нет"));
        for (int item = 0; item < 3; ++item) {
            clickItem(TForm2::ChartsSection, item);
            QVERIFY(!form().chart()->hasCurve());
            QVERIFY(form().chart()->curveLegend().isEmpty());
        }
    }

    void theChosenLawIsDrawnOverEveryChart_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("law");
        QTest::newRow("the normal law")
            << QStringLiteral("нормальный") << int(TheoreticalLaw::Normal);
        QTest::newRow("the uniform law")
            << QStringLiteral("равномерный") << int(TheoreticalLaw::Uniform);
        QTest::newRow("the exponential law")
            << QStringLiteral("показательный") << int(TheoreticalLaw::Exponential);
    }
    void theChosenLawIsDrawnOverEveryChart() {
        QFETCH(QString, name);
        QFETCH(int, law);
        // The law is picked once, on this chart, and the loop then visits all three, which shows
        // that the choice belongs to the window and not to a single chart.
        clickItem(TForm2::ChartsSection, TForm2::DistributionFunctionItem);
        chooseLaw(name);
        QCOMPARE(checkedLaw(), name);
        const pelor::LawFit fit = pelor::FitLaw(stats_, TheoreticalLaw(law));
        for (int item = 0; item < 3; ++item) {
            clickItem(TForm2::ChartsSection, item);
            // Read after the click, because the points belong to the chart now shown. Their first
            // and last x are the ends between which the expected curve is computed.
            const QList<QPointF> steps = form().series()->points();
            QList<QPointF> expected;
            const pelor::PointSink sink = [&](pelor::ChartPoint p) {
                expected.append(QPointF(p.x, p.y));
            };
            // The distribution function is compared with the law's cumulative curve, the two
            // histograms with its density.
            if (item == TForm2::DistributionFunctionItem)
                pelor::LawDistributionPoints(fit, steps.front().x(), steps.back().x(), sink);
            else
                pelor::LawDensityPoints(fit, steps.front().x(), steps.back().x(), sink);
            QVERIFY(form().chart()->hasCurve());
            QCOMPARE(form().chart()->curvePoints(), expected);
            QCOMPARE(form().chart()->curveLegend().size(), 2);
            QVERIFY(form().chart()->curveLegend().at(1).endsWith(name + QStringLiteral(" закон")));
            QVERIFY(form().chart()->curveColor() != form().series()->color());
        }
        // The scheme without fill keeps the curve in its contrasting colour.
        clickSection(TForm2::ColourSection);
        clickItem(TForm2::ColourSection, TForm2::UnfilledItem);
        QVERIFY(form().chart()->hasCurve());
        QVERIFY(form().chart()->curveColor() != form().series()->color());
    }

    void choosingNoLawAgainGivesBackTheChartAsItWas() {
        clickItem(TForm2::ChartsSection, TForm2::EqualIntervalChartItem);
        // Lets pending layout and painting finish before the picture is taken. Otherwise the two
        // pictures could differ for reasons that have nothing to do with the law.
        QCoreApplication::processEvents();
        const QImage plain = form().chartImage();
        // The range is kept apart from the picture, since drawing a curve may stretch the axis.
        // Comparing it before the picture tells an axis that did not go back from some other
        // difference.
        const pelor::TChart::Range range = form().chart()->leftAxisRange();
        chooseLaw(QStringLiteral("нормальный"));
        QVERIFY(form().chart()->hasCurve());
        QCoreApplication::processEvents();
        // What the chart's copy, save and print take carries the curve and its legend.
        QVERIFY(form().chartImage() != plain);
        chooseLaw(QStringLiteral("нет"));
        QVERIFY(!form().chart()->hasCurve());
        QCoreApplication::processEvents();
        QCOMPARE(form().chart()->leftAxisRange(), range);
        QCOMPARE(form().chartImage(), plain);
    }

    void aLawThatDoesNotFitSaysSoInTheLegendWithoutAnErrorBox() {
        // The single value below zero is enough to rule out the exponential law. The legend then
        // holds one line, the reason, instead of the two lines that go with a drawn curve.
        useSample({"-1", "2", "3", "4,5", "6"});
        clickItem(TForm2::ChartsSection, TForm2::EqualIntervalChartItem);
        chooseLaw(QStringLiteral("показательный"));
        QVERIFY(!form().chart()->hasCurve());
        QCOMPARE(
            form().chart()->curveLegend(),
            QStringList{QStringLiteral(
                "В выборке есть отрицательные значения, показательный закон к ней неприменим")});
        QVERIFY(seams_->messages().empty());
    }
};

namespace {

// Opens the window for looking at it: PELOR_SHOW_CRITERIA=<item>[,<alpha index>] shows a table,
// PELOR_SHOW_CRITERIA=chart,<item>,<law>[,unfilled] a chart with the law the chart's menu names
// <law> over it.
int ShowForLooking(const QString& look) {
    // value() gives an empty string for a part that is not there, so the optional parts need no
    // check of the list's length.
    const QStringList parts = look.split(QLatin1Char(','));
    std::vector<std::string> values = Measurements(80);
    // Once the variable is set, its values replace the 80 measurements entirely. The semicolon
    // separates them because the comma is the decimal mark, as in "-3,5".
    if (qEnvironmentVariableIsSet("PELOR_SHOW_VALUES")) {
        values.clear();
        for (const QString& value : qEnvironmentVariable("PELOR_SHOW_VALUES").split(';'))
            values.push_back(value.toStdString());
    }
    // Static, so that the sample outlives this function's frame and is still there while the
    // window built on it is in use.
    static TSampleStats stats = Loaded(values);
    auto* form = new TForm2(stats);
    form->showOnCharts(stats.IntervalCount + 1);
    const pelor::TElSideBar* bar = form->sideBar();
    if (parts.value(0) == QStringLiteral("chart")) {
        // The colour is set first, then the charts section is opened again, because that is where
        // the chart's item is clicked next.
        if (parts.value(3) == QStringLiteral("unfilled")) {
            bar->itemButton(TForm2::ColourSection, 0); // built
            QTest::mouseClick(bar->sectionButton(TForm2::ColourSection), Qt::LeftButton);
            QTest::mouseClick(bar->itemButton(TForm2::ColourSection, TForm2::UnfilledItem),
                              Qt::LeftButton);
            QTest::mouseClick(bar->sectionButton(TForm2::ChartsSection), Qt::LeftButton);
        }
        QTest::mouseClick(bar->itemButton(TForm2::ChartsSection, parts.value(1).toInt()),
                          Qt::LeftButton);
        std::unique_ptr<QMenu> menu(form->createChartContextMenu());
        // No test runs here, so a law name the menu does not have is passed over and the chart
        // simply opens without a curve.
        if (QAction* laws = FindAction(menu.get(), QStringLiteral("Теоретический закон")))
            if (QAction* law = FindAction(laws->menu(), parts.value(2)))
                law->trigger();
    } else {
        QTest::mouseClick(bar->sectionButton(TForm2::CriteriaSection), Qt::LeftButton);
        // The level as the keys choose it, from 0,05 (index 1) up or down.
        const int level = parts.value(1, QStringLiteral("1")).toInt();
        // Presses one key for each step from the preset index 1. For level 2 that is one Down, for
        // level 0 one Up, and for level 1 none. A part that is not a number is read as 0 and so
        // gives "0,1". The level is set before the item is clicked and holds for the table then
        // built.
        for (int step = 1; step != level; step += level > 1 ? 1 : -1)
            QTest::keyClick(form->levelSelector(), level > 1 ? Qt::Key_Down : Qt::Key_Up);
        QTest::mouseClick(bar->itemButton(TForm2::CriteriaSection, parts.value(0).toInt()),
                          Qt::LeftButton);
    }
    return QApplication::exec();
}

} // namespace

// The application object has to exist before any window, so it is made before the choice between
// looking and testing. The exit code is that of the event loop in the first case; in the second it
// is 0 only if no test failed.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Пелор_9"));
    const QString look = qEnvironmentVariable("PELOR_SHOW_CRITERIA");
    // A variable that is set but empty counts as not set, and the tests run.
    if (!look.isEmpty())
        return ShowForLooking(look);
    TestResultsWindowCriteria test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_results_window_criteria.moc"
