// SPDX-License-Identifier: MIT
// The main window on grouped data: a grouped file imported through its menu item, the groups
// edited, pasted and computed in the grid, the results checked against the engine's, and the way
// back to raw input; the file dialogs and the questions answered by FakeSeams.

#include "TForm1.h"
#include "grouped_file.h"
#include "grouped_results.h"
#include "grouped_sample.h"
#include "lab_report.h"
#include "main_window_fixture.h"
#include "number_texts.h"
#include "report_formats.h"
#include "spin_edit.h"
#include "string_grid.h"
#include "ui_test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

using pelor::GroupedKind;
using pelor::GroupedSample;
using pelor::SampleGroup;
using pelor::TStringGrid;

// QTest::addColumn and QFETCH carry table values in a QVariant, which needs these two types
// registered as metatypes. The macro has to stand in the global namespace and ahead of the first
// use of the type in a data function, hence its place above the anonymous namespace.
Q_DECLARE_METATYPE(pelor::GroupedKind)
Q_DECLARE_METATYPE(pelor::GroupedSample)

namespace {

// The length is passed along with the pointer, so the text isn't cut at a zero byte. The expected
// texts from the engine go through here, since it speaks UTF-8 std::string and the widgets speak
// QString.
QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Cells are addressed column first, row second, throughout the grid. Row 0 is the header and
// column 0 the row number, so an expected list for the second group of a value series reads "2",
// "2,5", "3".
QStringList RowTexts(const TStringGrid* grid, int row) {
    QStringList texts;
    for (int col = 0; col < grid->colCount(); ++col)
        texts << grid->cell(col, row);
    return texts;
}

// The second grid's shown rows, as the table rows they came from read there: every column of
// every row, an absent cell read as empty.
bool GridShows(const TStringGrid* grid, const std::vector<pelor::TableRow>& rows) {
    // The row counts are compared first, so the loops below can index both sides without running
    // past either. A table with a header and three groups has to meet a grid of exactly four rows.
    if (grid->rowCount() != static_cast<int>(rows.size()))
        return false;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int col = 0; col < grid->colCount(); ++col) {
            const auto c = static_cast<std::size_t>(col);
            const QString want = c < rows[r].Cells.size() ? FromUtf8(rows[r].Cells[c]) : QString();
            if (grid->cell(col, static_cast<int>(r)) != want) {
                // A QVERIFY around a bool says no more than that it was false, so the first cell
                // that differs is printed here with its place and both texts.
                qWarning() << "row" << r << "col" << col << grid->cell(col, static_cast<int>(r))
                           << "want" << want;
                return false;
            }
        }
    }
    return true;
}

// One file with the spellings the import has to accept together: a comment line, semicolon and tab
// as separators, comma and point as decimal signs, a blank after a separator and CR LF line ends.
// It holds 1.5 twice, 2.5 three times and 4 five times, so n = 10.
const QByteArray kValueFile = "# xi; ni\r\n1,5; 2\r\n2.5;3\r\n4\t5\r\n";
// Three intervals that touch: the end of one is the start of the next, which counts as sorted and
// not as overlapping. The frequencies 4, 6 and 10 give n = 20.
const QByteArray kIntervalFile = "0;10;4\n10;20;6\n20;30;10\n";

// The groups of kValueFile as the engine holds them. A group of a value series carries its value
// in both leading fields, so 1.5 stands there twice before its frequency 2. The comparisons with
// computedGroups() depend on both being filled.
GroupedSample ValueSample() {
    return {GroupedKind::Values, {{1.5, 1.5, 2}, {2.5, 2.5, 3}, {4, 4, 5}}};
}

// The groups of kIntervalFile: lower bound, upper bound, frequency. Keep the two in step, as the
// tests import the file and compare with this sample.
GroupedSample IntervalSample() {
    return {GroupedKind::Intervals, {{0, 10, 4}, {10, 20, 6}, {20, 30, 10}}};
}

} // namespace

// Drives a real main window through its actions, keys and mouse clicks and reads the outcome from
// the widgets. The fixture supplies form_ and the fakes in seams_, which take the answer to a
// dialog beforehand and record what was asked or reported. QTest runs init and cleanup around each
// data row, so no row sees the grid of another. QObject has to stay the first base, as moc
// requires.
class TestMainWindowGrouped : public QObject, private pelor::testing::MainWindowFixture {
    Q_OBJECT

private:
    // Shared by the tests of the run and removed with its contents when the test object goes.
    // Files of the same name overwrite one another, so a test can't count on a file of an earlier
    // one, and a file that should not appear needs a name of its own.
    QTemporaryDir folder_;

    // Asked of the form at each call and not kept, because init opens a new window for each test
    // and a stored pointer would outlive its grid.
    TStringGrid* input() { return form_->inputGrid(); }
    pelor::TElSpinEdit* control() { return form_->sampleSizeEdit(); }

    // The file is closed when the local QFile goes out of scope, so its bytes are on disk before
    // the import opens it. A failed write ends the whole run: QVERIFY can't be used in a function
    // that returns a value, and going on would test the import of a stale or missing file.
    QString writeFile(const QString& name, const QByteArray& bytes) {
        const QString path = folder_.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // The file name has to be handed to the fake dialog before the action is triggered, as the
    // dialog is answered inside the trigger. A test that expects a question sets its answer before
    // calling this. The name groups.txt reappears as the source name in the report test.
    void importGrouped(const QByteArray& bytes) {
        seams_->setNextOpenFileName(writeFile(QStringLiteral("groups.txt"), bytes));
        form_->importGroupedAction()->trigger();
    }

    // The raw counterpart of importGrouped, with a file name of its own; the same order of name
    // first, trigger second applies.
    void importRaw(const QByteArray& bytes) {
        seams_->setNextOpenFileName(writeFile(QStringLiteral("sample.txt"), bytes));
        form_->importAction()->trigger();
    }

    // Types a text into a cell, committed with Enter.
    void typeInto(int col, int row, const QString& text) {
        // The grid needs the focus first, because the keys below go to whichever widget has it at
        // that moment: the grid for the first character, the cell editor it opens for the others
        // and for Enter.
        input()->setFocus();
        input()->setCurrentCell(col, row);
        for (QChar c : text) // the first key opens the cell editor, which takes the rest
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Enter must have closed the editor, or the text would not be in the cell yet. A failure
        // here returns from this helper alone: the test is marked failed, but its next lines still
        // run.
        QVERIFY(!input()->isEditing());
    }

    // Ctrl+V goes to the grid itself, with no cell editor open, so the text is spread over cells
    // from (col, row) onwards and not put into one cell. The text passes through the application's
    // clipboard, replacing what was there.
    void pasteAt(int col, int row, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        input()->setFocus();
        input()->setCurrentCell(col, row);
        QTest::keyClick(input(), Qt::Key_V, Qt::ControlModifier);
    }

    // A real click on the button, so that a compute runs the way a user starts it. It returns when
    // the click has been handled, and the callers read the labels and messages right after it.
    void compute() { QTest::mouseClick(form_->computeButton(), Qt::LeftButton); }

    void enter(GroupedKind kind) {
        (kind == GroupedKind::Values ? form_->enterValueSeriesAction()
                                     : form_->enterIntervalSeriesAction())
            ->trigger();
    }

    // The window's four estimates beside the engine's texts of the same groups.
    void compareEstimates(const GroupedSample& sample) {
        // The expected texts are worked out afresh by the engine from the sample given, so the
        // comparison covers both the numbers and their formatting. The engine throws where it
        // refuses a sample, so callers first make sure that the compute ended without a message.
        const pelor::GroupedEstimates estimates = pelor::GroupedEstimatesOf(sample);
        QCOMPARE(form_->meanLabel()->text(), FromUtf8(pelor::EstimateText(estimates.Mean)));
        QCOMPARE(form_->unbiasedVarianceLabel()->text(),
                 FromUtf8(pelor::EstimateText(estimates.UnbiasedVariance)));
        QCOMPARE(form_->biasedVarianceLabel()->text(),
                 FromUtf8(pelor::EstimateText(estimates.BiasedVariance)));
        QCOMPARE(form_->standardDeviationLabel()->text(),
                 FromUtf8(pelor::EstimateText(estimates.StandardDeviation)));
    }

    // The raw input of the start, as a fresh window shows it.
    void verifyRawInputOfTheStart() {
        // Called after a new sample has replaced groups, it goes through what the grouped mode
        // alters: columns, captions, the spin edit's range, the hidden labels, the views and the
        // results. A property that the grouped mode starts to change should be added here, or its
        // restoration goes untested.
        QVERIFY(!form_->groupedInput().has_value());
        QVERIFY(form_->computedGroups() == nullptr);
        QCOMPARE(input()->colCount(), 2);
        // The header row and one row for each of the 100 values of the start.
        QCOMPARE(input()->rowCount(), 101);
        QCOMPARE(RowTexts(input(), 0), QStringList({"№", "           X"}));
        QCOMPARE(RowTexts(input(), 1), QStringList({"1", ""}));
        QCOMPARE(RowTexts(input(), 100), QStringList({"100", ""}));
        QCOMPARE(input()->geometry(), QRect(12, 32, 129, 313));
        QCOMPARE(form_->inputCaption()->text(), QStringLiteral("Введите значения выборки:"));
        QCOMPARE(form_->sampleSizeCaptions().front()->text(),
                 QStringLiteral("Кол-во значений\nвыборки:"));
        QCOMPARE(control()->value(), 100);
        // The raw range is 3 to 500 values, while a grid of groups counts from 1 to MaxGroups. A
        // range left over from groups would let the user ask for a sample of one value.
        QCOMPARE(control()->minimum(), 3);
        QCOMPARE(control()->maximum(), 500);
        QCOMPARE(form_->SampleStats().SampleSize, 100);
        QVERIFY(form_->groupedTotalLabel()->isHidden());
        QVERIFY(form_->groupedCaption()->isHidden());
        QVERIFY(!form_->resultsPanel()->isEnabled());
        QVERIFY(!form_->moreButton()->isEnabled());
        QVERIFY(form_->seriesViewButton()->isChecked());
        QCOMPARE(form_->seriesViewButton()->text(), QStringLiteral("Вариационный &ряд"));
        QCOMPARE(form_->resultsCaption()->text(), QStringLiteral("Вариационный ряд:"));
        QCOMPARE(form_->resultsGrid()->colCount(), 2);
        QCOMPARE(RowTexts(form_->resultsGrid(), 0), QStringList({"№", "           X"}));
        QCOMPARE(RowTexts(form_->resultsGrid(), 1), QStringList({"1", ""}));
        QCOMPARE(form_->meanLabel()->text(), QString());
    }

private slots:
    // When this check fails, QTest runs none of the test functions, so they don't each fail over a
    // folder that isn't there.
    void initTestCase() { QVERIFY(folder_.isValid()); }

    // Runs before each data row too. Tests that expect exactly one dialog or one question count on
    // starting with a new window and nothing recorded.
    void init() { openWindow(); }

    void cleanup() { closeWindow(); }

    void theMenuOffersTheGroupedImportAndANewSample() {
        QCOMPARE(form_->importGroupedAction()->text(),
                 QStringLiteral("Импорт сгр&уппированных данных..."));
        QCOMPARE(form_->newSampleAction()->text(), QStringLiteral("&Новая выборка"));
        const QList<QAction*> actions = form_->fileMenu()->actions();
        // The grouped import stands directly below the raw one, so the two are found together; an
        // item put between them breaks this.
        QCOMPARE(actions.indexOf(form_->importGroupedAction()),
                 actions.indexOf(form_->importAction()) + 1);
        QVERIFY(form_->importGroupedAction()->isEnabled());
        QVERIFY(form_->newSampleAction()->isEnabled());
    }

    // ----- import -----

    void anImportShowsTheGroupsWithTheFrequencyLast_data() {
        // The columns are filled by position in the rows below, so the order of addColumn and the
        // order of the values after each newRow have to agree. The names are what QFETCH looks up.
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<GroupedKind>("kind");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("total");
        QTest::newRow("a value series, comma, point and tab alike")
            << kValueFile << GroupedKind::Values << QStringList{"№", "xi", "ni"}
            << QList<QStringList>{{"1", "1,5", "2"}, {"2", "2,5", "3"}, {"3", "4", "5"}}
            << QStringLiteral("10");
        QTest::newRow("an interval series")
            << kIntervalFile << GroupedKind::Intervals << QStringList{"№", "ai", "bi", "ni"}
            << QList<QStringList>{{"1", "0", "10", "4"},
                                  {"2", "10", "20", "6"},
                                  {"3", "20", "30", "10"}}
            << QStringLiteral("20");
    }
    void anImportShowsTheGroupsWithTheFrequencyLast() {
        QFETCH(QByteArray, file);
        QFETCH(GroupedKind, kind);
        QFETCH(QStringList, header);
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, total);
        importGrouped(file);
        QVERIFY(seams_->messages().empty());
        QCOMPARE(seams_->openDialogCount(), 1);
        QCOMPARE(form_->groupedInput(), std::optional<GroupedKind>(kind));
        // The expected sizes come from the table: a value series has three columns, an interval
        // series four. One row is added for the header, so three groups make four rows.
        QCOMPARE(input()->colCount(), static_cast<int>(header.size()));
        QCOMPARE(input()->rowCount(), static_cast<int>(rows.size()) + 1);
        QCOMPARE(RowTexts(input(), 0), header);
        for (int row = 1; row <= rows.size(); ++row)
            QCOMPARE(RowTexts(input(), row), rows[row - 1]);
        // Imported groups can be corrected in place, just as typed ones.
        QVERIFY(input()->editingEnabled());
        // The spin edit counts the groups now, and says so.
        QCOMPARE(control()->value(), static_cast<int>(rows.size()));
        QCOMPARE(control()->minimum(), 1);
        QCOMPARE(control()->maximum(), static_cast<int>(pelor::MaxGroups));
        QCOMPARE(form_->sampleSizeCaptions().front()->text(), QStringLiteral("Кол-во групп:"));
        QCOMPARE(form_->inputCaption()->text(), QStringLiteral("Введите сгруппированные данные:"));
        QVERIFY(form_->groupedTotalLabel()->isVisible());
        QCOMPARE(form_->groupedTotalLabel()->text(), total);
        // The message names both counts, which differ: for kValueFile it reports 3 groups and n =
        // 10.
        QCOMPARE(
            form_->statusText(),
            QStringLiteral("Из файла прочитано групп: %1, n = %2").arg(rows.size()).arg(total));
        // Every column of the grid in view, the number column as in the raw grid.
        QCOMPARE(input()->colWidth(0), 30);
        // One pixel is counted on top of each column's width, so a number column of 30 takes 31.
        // Were the sum wider than the viewport, the frequency, which comes last, would be the
        // column pushed out of view.
        int width = 0;
        for (int col = 0; col < input()->colCount(); ++col)
            width += input()->colWidth(col) + 1;
        QVERIFY(width <= input()->maximumViewportSize().width());
        // An import fills the grid and stops there: no results are shown until the user asks for a
        // compute.
        QVERIFY(!form_->resultsPanel()->isEnabled());
        QVERIFY(form_->computedGroups() == nullptr);
    }

    // A refused file changes nothing: neither a raw grid nor a grid of groups.
    void aRefusedFileGoesToTheErrorReportAndLeavesTheGrid_data() {
        QTest::addColumn<bool>("groupsFirst");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("line");
        QTest::newRow("two kinds mixed, over a raw grid")
            << false << QByteArray("1;2\n2;3\n1;2;3\n") << QStringLiteral("строка 3");
        QTest::newRow("a frequency that is no whole number, over groups")
            << true << QByteArray("# groups\n1;2\n2;2,5\n") << QStringLiteral("строка 3");
        QTest::newRow("unsorted values, over a raw grid")
            << false << QByteArray("3;1\n1;5\n") << QStringLiteral("строка 2");
        // The second interval starts at 5, before the first has ended at 10. A start at exactly 10
        // would be accepted, as kIntervalFile shows.
        QTest::newRow("overlapping intervals, over groups")
            << true << QByteArray("0;10;4\n5;20;6\n") << QStringLiteral("строка 2");
    }
    void aRefusedFileGoesToTheErrorReportAndLeavesTheGrid() {
        QFETCH(bool, groupsFirst);
        QFETCH(QByteArray, file);
        QFETCH(QString, line);
        if (groupsFirst)
            importGrouped(kIntervalFile);
        // A typed text makes the check stronger, since it would be lost if the refused file had
        // cleared the grid even for a moment. In the interval grid it turns the first row into
        // 7,25 to 10.
        typeInto(1, 1, QStringLiteral("7.25"));
        const QList<QStringList> before = {RowTexts(input(), 0), RowTexts(input(), 1),
                                           RowTexts(input(), 2), RowTexts(input(), 3)};
        const int rows = input()->rowCount();
        const int count = control()->value();
        const std::optional<GroupedKind> kind = form_->groupedInput();
        // Drops whatever was reported up to here, so that the one message counted below belongs to
        // the refused file.
        seams_->clearMessages();
        importGrouped(file);
        QCOMPARE(seams_->messages().size(), std::size_t{1});
        QCOMPARE(seams_->messages().front().kind, pelor::MessageKind::Error);
        QVERIFY2(seams_->messages().front().text.startsWith(line + QLatin1Char(':')),
                 qPrintable(seams_->messages().front().text));
        // No question comes up although a typed text stands in the grid: the file is found wrong
        // before the user would be asked to give that text up.
        QVERIFY(seams_->questions().empty());
        QCOMPARE(form_->groupedInput(), kind);
        QCOMPARE(input()->rowCount(), rows);
        QCOMPARE(control()->value(), count);
        const QList<QStringList> after = {RowTexts(input(), 0), RowTexts(input(), 1),
                                          RowTexts(input(), 2), RowTexts(input(), 3)};
        QCOMPARE(after, before);
        QCOMPARE(input()->cell(1, 1), QStringLiteral("7,25"));
    }

    // An empty name is what a file dialog returns on Cancel. The count of one dialog proves that
    // the action got as far as asking, so the unchanged grid is the result of the cancel and not
    // of an action that did nothing.
    void aCancelledDialogChangesNothing() {
        seams_->setNextOpenFileName(QString());
        form_->importGroupedAction()->trigger();
        QCOMPARE(seams_->openDialogCount(), 1);
        QVERIFY(!form_->groupedInput().has_value());
        QVERIFY(seams_->messages().empty());
    }

    // ----- a series typed in -----

    // The empty grid of groups an item of "Ввести сгруппированные данные" leaves, whatever the
    // grid held before: raw values, groups of either kind, computed groups.
    void anEnteredSeriesStartsAsAnEmptyGridOfItsKind_data() {
        QTest::addColumn<GroupedKind>("kind");
        QTest::addColumn<QByteArray>("before"); // a grouped file imported first, or none
        QTest::addColumn<bool>("computed");
        QTest::addColumn<QStringList>("header");
        const QStringList values{"№", "xi", "ni"};
        const QStringList intervals{"№", "ai", "bi", "ni"};
        // The rows pair each kind with a different starting state: the raw grid, groups of the
        // other kind, and computed groups of the same kind. The last matter because an unchanged
        // kind could be mistaken for nothing to do, leaving old texts or results in place.
        QTest::newRow("a value series over the raw grid of the start")
            << GroupedKind::Values << QByteArray() << false << values;
        QTest::newRow("an interval series over the raw grid of the start")
            << GroupedKind::Intervals << QByteArray() << false << intervals;
        QTest::newRow("a value series over imported intervals")
            << GroupedKind::Values << kIntervalFile << false << values;
        QTest::newRow("an interval series over imported values")
            << GroupedKind::Intervals << kValueFile << false << intervals;
        QTest::newRow("a value series over computed values")
            << GroupedKind::Values << kValueFile << true << values;
        QTest::newRow("an interval series over computed intervals")
            << GroupedKind::Intervals << kIntervalFile << true << intervals;
    }
    void anEnteredSeriesStartsAsAnEmptyGridOfItsKind() {
        QFETCH(GroupedKind, kind);
        QFETCH(QByteArray, before);
        QFETCH(bool, computed);
        QFETCH(QStringList, header);
        if (!before.isEmpty())
            importGrouped(before);
        // The check makes sure that there are results to drop; without it a compute that failed
        // would let the later checks pass for the wrong reason.
        if (computed) {
            compute();
            QVERIFY(form_->computedGroups() != nullptr);
        }
        // Moves the focus away from the grid, so that the last check of this test shows that
        // entering a series brought it back.
        form_->computeButton()->setFocus();
        enter(kind);
        // Imported groups are not typed texts, so they are replaced without a question, computed
        // or not.
        QVERIFY(seams_->questions().empty());
        QVERIFY(seams_->messages().empty());
        QCOMPARE(form_->groupedInput(), std::optional<GroupedKind>(kind));
        QCOMPARE(input()->colCount(), static_cast<int>(header.size()));
        QCOMPARE(RowTexts(input(), 0), header);
        // The header and five empty groups, the number that the spin edit shows as well.
        QCOMPARE(input()->rowCount(), 6);
        for (int row = 1; row <= 5; ++row) {
            QStringList empty(header.size(), QString());
            empty[0] = QString::number(row);
            QCOMPARE(RowTexts(input(), row), empty);
        }
        QVERIFY(input()->editingEnabled());
        QCOMPARE(control()->value(), 5);
        QCOMPARE(control()->minimum(), 1);
        QCOMPARE(control()->maximum(), static_cast<int>(pelor::MaxGroups));
        QCOMPARE(form_->sampleSizeCaptions().front()->text(), QStringLiteral("Кол-во групп:"));
        QCOMPARE(form_->inputCaption()->text(), QStringLiteral("Введите сгруппированные данные:"));
        QVERIFY(form_->groupedTotalLabel()->isVisible());
        // With no frequency entered the total is blank rather than 0: n is unknown until every row
        // has one.
        QCOMPARE(form_->groupedTotalLabel()->text(), QString());
        // Nothing computed is left on show, and the first cell takes the keys.
        QVERIFY(form_->computedGroups() == nullptr);
        QVERIFY(!form_->resultsPanel()->isEnabled());
        QVERIFY(!form_->moreButton()->isEnabled());
        QVERIFY(form_->groupedCaption()->isHidden());
        QCOMPARE(form_->meanLabel()->text(), QString());
        // Column 0 holds the row numbers, so the first cell to type into is column 1 of row 1.
        QCOMPARE(input()->currentCol(), 1);
        QCOMPARE(input()->currentRow(), 1);
        QVERIFY(input()->hasFocus());
    }

    // The items are reached from the keyboard, under the Russian layout and the Latin one.
    void theItemsAnswerToTheirLetters_data() {
        QTest::addColumn<GroupedKind>("kind");
        QTest::addColumn<QList<int>>("keys"); // the menu's, the submenu's, the item's
        QTest::addColumn<QStringList>("texts");
        // For letters Qt's key codes are the code points of the capitals: 0x0424 is Ф, 0x0412 is
        // В, 0x0414 is Д and 0x0418 is И. On the Russian layout these sit on the keys A, D, L and
        // B, so the Latin rows further down press the same physical keys and have to reach the
        // same items.
        QTest::newRow("Alt+Ф, В, Д") << GroupedKind::Values << QList<int>{0x0424, 0x0412, 0x0414}
                                     << QStringList{"ф", "в", "д"};
        QTest::newRow("Alt+Ф, В, И") << GroupedKind::Intervals << QList<int>{0x0424, 0x0412, 0x0418}
                                     << QStringList{"ф", "в", "и"};
        QTest::newRow("Alt+A, D, L under a Latin layout")
            << GroupedKind::Values << QList<int>{Qt::Key_A, Qt::Key_D, Qt::Key_L}
            << QStringList{"a", "d", "l"};
        QTest::newRow("Alt+A, D, B under a Latin layout")
            << GroupedKind::Intervals << QList<int>{Qt::Key_A, Qt::Key_D, Qt::Key_B}
            << QStringList{"a", "d", "b"};
    }
    void theItemsAnswerToTheirLetters() {
        QFETCH(GroupedKind, kind);
        QFETCH(QList<int>, keys);
        QFETCH(QStringList, texts);
        form_->computeButton()->setFocus();
        // sendKeyEvent takes the key code and the text separately, which the Cyrillic letters
        // need: their text can't be derived from an ASCII key.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(),
                            static_cast<Qt::Key>(keys[0]), texts[0], Qt::AltModifier);
        // A menu may open some time after the key, through the event loop, so the test waits until
        // it is visible. A letter sent sooner would arrive at a menu that isn't taking keys yet.
        QTRY_VERIFY(form_->fileMenu()->isVisible());
        QTest::sendKeyEvent(QTest::Click, form_->fileMenu(), static_cast<Qt::Key>(keys[1]),
                            texts[1], Qt::NoModifier);
        QTRY_VERIFY(form_->enterGroupsMenu()->isVisible());
        QTest::sendKeyEvent(QTest::Click, form_->enterGroupsMenu(), static_cast<Qt::Key>(keys[2]),
                            texts[2], Qt::NoModifier);
        QTRY_COMPARE(form_->groupedInput(), std::optional<GroupedKind>(kind));
        // The menus must have closed again after the choice; an open popup would still be holding
        // the keyboard.
        QTRY_VERIFY(!form_->fileMenu()->isVisible());
    }

    // Typed groups compute as imported ones do: the engine's estimates of the series typed.
    void aTypedSeriesComputesToTheEnginesEstimates_data() {
        QTest::addColumn<GroupedKind>("kind");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<GroupedSample>("sample");
        QTest::addColumn<QString>("total");
        // The three cases sit on either side of the five rows an entered series starts with: three
        // groups need rows taken away, five fit, and seven need rows added.
        QTest::newRow("fewer values than the empty rows")
            << GroupedKind::Values << QList<QStringList>{{"1.5", "2"}, {"2,5", "3"}, {"4", "5"}}
            << ValueSample() << QStringLiteral("10");
        QTest::newRow("as many intervals as the empty rows")
            << GroupedKind::Intervals
            << QList<QStringList>{{"0", "10", "4"},
                                  {"10", "20", "6"},
                                  {"20", "30", "10"},
                                  {"30", "40", "7"},
                                  {"40", "50", "3"}}
            << GroupedSample{GroupedKind::Intervals,
                             {{0, 10, 4}, {10, 20, 6}, {20, 30, 10}, {30, 40, 7}, {40, 50, 3}}}
            << QStringLiteral("30");
        // The values reach the edge of what doubles hold. The square of 2E150 is 4E300, and times
        // its frequency of 1E12 that is 4E312, past the largest double of about 1.8E308; the
        // compute is still expected to succeed. The total is 1+4+6+4+1+1 = 17 on top of 1E12.
        QTest::newRow("more values than the empty rows, negative and large")
            << GroupedKind::Values
            << QList<QStringList>{{"-2", "1"},
                                  {"-1", "4"},
                                  {"0", "6"},
                                  {"1", "4"},
                                  {"2", "1"},
                                  {"1E150", "1"},
                                  {"2E150", "1000000000000"}}
            << GroupedSample{GroupedKind::Values,
                             {{-2, -2, 1},
                              {-1, -1, 4},
                              {0, 0, 6},
                              {1, 1, 4},
                              {2, 2, 1},
                              {1E150, 1E150, 1},
                              {2E150, 2E150, 1000000000000}}}
            << QStringLiteral("1000000000017");
    }
    void aTypedSeriesComputesToTheEnginesEstimates() {
        QFETCH(GroupedKind, kind);
        QFETCH(QList<QStringList>, rows);
        QFETCH(GroupedSample, sample);
        QFETCH(QString, total);
        enter(kind);
        // The rows left over have to go, as an empty one makes the compute fail. The case with
        // five groups leaves the spin edit alone.
        if (rows.size() != control()->value())
            setSampleSizeByUser(static_cast<int>(rows.size()));
        for (int row = 1; row <= rows.size(); ++row) {
            // The field index starts at 0 but column 0 is the row number, hence the shift by one:
            // the frequency of a value series is field 1 and goes into column 2.
            for (int field = 0; field < rows[row - 1].size(); ++field)
                typeInto(field + 1, row, rows[row - 1][field]);
        }
        // The total is read before the compute, so it has to follow from the typing alone.
        QCOMPARE(form_->groupedTotalLabel()->text(), total);
        compute();
        // The message is passed as an argument and may be evaluated even when the check holds, so
        // front() is kept away from an empty list.
        QVERIFY2(seams_->messages().empty(),
                 seams_->messages().empty() ? "" : qPrintable(seams_->messages().front().text));
        QVERIFY(form_->computedGroups() != nullptr);
        // The doubles are compared exactly: the window must have read "2,5" and "1.5" to the same
        // values as the literals in the table, with no rounding on the way through the cell text.
        QCOMPARE(*form_->computedGroups(), sample);
        compareEstimates(sample);
        QVERIFY(form_->resultsPanel()->isEnabled());
        QVERIFY(form_->groupedCaption()->isVisible());
        QVERIFY(GridShows(form_->resultsGrid(), pelor::GroupsTable(sample)));
    }

    // Typed texts go only when the user says so; an empty or imported grid goes without asking.
    void anEnteredSeriesAsksBeforeDroppingTypedTexts_data() {
        QTest::addColumn<QByteArray>("before"); // a grouped file imported first, or none
        QTest::addColumn<bool>("typed");
        QTest::addColumn<GroupedKind>("kind");
        QTest::addColumn<bool>("yes");
        // Both answers are tried over raw values and over groups, including a switch to the kind
        // already shown, which still empties the grid and so still has to ask. In the last row
        // nothing was typed; no question is due and the answer in the table plays no part.
        QTest::newRow("raw values typed, no")
            << QByteArray() << true << GroupedKind::Values << false;
        QTest::newRow("raw values typed, yes")
            << QByteArray() << true << GroupedKind::Intervals << true;
        QTest::newRow("groups typed, the other kind, no")
            << kValueFile << true << GroupedKind::Intervals << false;
        QTest::newRow("groups typed, the same kind, no")
            << kValueFile << true << GroupedKind::Values << false;
        QTest::newRow("groups typed, the same kind, yes")
            << kIntervalFile << true << GroupedKind::Intervals << true;
        QTest::newRow("groups as imported")
            << kIntervalFile << false << GroupedKind::Values << true;
    }
    void anEnteredSeriesAsksBeforeDroppingTypedTexts() {
        QFETCH(QByteArray, before);
        QFETCH(bool, typed);
        QFETCH(GroupedKind, kind);
        QFETCH(bool, yes);
        if (!before.isEmpty())
            importGrouped(before);
        if (typed)
            typeInto(1, 1, QStringLiteral("0.5"));
        const std::optional<GroupedKind> kindBefore = form_->groupedInput();
        const int rowsBefore = input()->rowCount();
        seams_->setNextAnswer(yes);
        enter(kind);
        QCOMPARE(seams_->questions().size(), std::size_t(typed ? 1 : 0));
        if (typed)
            QCOMPARE(seams_->questions().front().text,
                     QStringLiteral("Введённые данные не сохранены и будут потеряны. Продолжить?"));
        // After a no, the kind, the number of rows and the typed text must be as they were. The
        // other cases, a yes or nothing typed, go on to the empty grid of five groups.
        if (typed && !yes) {
            QCOMPARE(form_->groupedInput(), kindBefore);
            QCOMPARE(input()->rowCount(), rowsBefore);
            QCOMPARE(input()->cell(1, 1), QStringLiteral("0,5"));
            return;
        }
        QCOMPARE(form_->groupedInput(), std::optional<GroupedKind>(kind));
        QCOMPARE(input()->rowCount(), 6);
        QCOMPARE(input()->cell(1, 1), QString());
    }

    // From typed groups back to raw input: "Новая выборка" asks, then gives the grid of the start.
    void aTypedSeriesGivesWayToANewSample() {
        enter(GroupedKind::Intervals);
        // An empty grid of groups goes without a question.
        form_->newSampleAction()->trigger();
        QVERIFY(seams_->questions().empty());
        verifyRawInputOfTheStart();
        enter(GroupedKind::Intervals);
        // The grid is cut to the single group typed below, from 0 to 1 with frequency 3. One group
        // is enough for a compute as long as the total reaches 3, the smallest n accepted.
        setSampleSizeByUser(1);
        typeInto(1, 1, QStringLiteral("0"));
        typeInto(2, 1, QStringLiteral("1"));
        typeInto(3, 1, QStringLiteral("3"));
        compute();
        QVERIFY(form_->computedGroups() != nullptr);
        // The question is due although the groups have been computed: a compute doesn't save what
        // was typed.
        seams_->setNextAnswer(true);
        form_->newSampleAction()->trigger();
        QCOMPARE(seams_->questions().size(), std::size_t{1});
        verifyRawInputOfTheStart();
    }

    // ----- editing and paste -----

    void typedGroupsReadAsTheRawGridsDoAndTheTotalFollows() {
        importGrouped(kValueFile);
        typeInto(2, 2, QStringLiteral("30"));
        QCOMPARE(input()->cell(2, 2), QStringLiteral("30"));
        // The second group went from 3 to 30, so n = 2 + 30 + 5 = 37.
        QCOMPARE(form_->groupedTotalLabel()->text(), QStringLiteral("37"));
        typeInto(1, 1, QStringLiteral("1.25"));
        QCOMPARE(input()->cell(1, 1), QStringLiteral("1,25")); // a typed "." is a comma
        // A frequency that is no whole number leaves n unknown, not wrong.
        typeInto(2, 1, QStringLiteral("2.5"));
        QCOMPARE(form_->groupedTotalLabel()->text(), QString());
        typeInto(2, 1, QStringLiteral("2"));
        QCOMPARE(form_->groupedTotalLabel()->text(), QStringLiteral("37"));
        // More groups: the new row is numbered and empty; fewer: its texts stay for later.
        form_->sampleSizeEdit()->setFocus();
        // The total goes blank with the fourth row because its frequency is still empty, although
        // the other three add up to 37.
        QTest::keyClick(control(), Qt::Key_Up);
        QCOMPARE(control()->value(), 4);
        QCOMPARE(input()->rowCount(), 5);
        QCOMPARE(RowTexts(input(), 4), QStringList({"4", "", ""}));
        QCOMPARE(form_->groupedTotalLabel()->text(), QString());
        QTest::keyClick(control(), Qt::Key_Down);
        // Two steps down from four leave two groups, and n covers the rows in view alone: 2 + 30 =
        // 32.
        QTest::keyClick(control(), Qt::Key_Down);
        QCOMPARE(input()->rowCount(), 3);
        QCOMPARE(form_->groupedTotalLabel()->text(), QStringLiteral("32"));
        QTest::keyClick(control(), Qt::Key_Up);
        // The third group returns with its texts 4 and 5, so a step too far on the spin edit costs
        // the user nothing.
        QCOMPARE(RowTexts(input(), 3), QStringList({"3", "4", "5"}));
    }

    void aPasteFillsFieldsFromTheCurrentCell_data() {
        // The first three columns say where and what to paste; count and rows are what the grid
        // should hold afterwards, starting from the three groups of kValueFile.
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::newRow("rows of both fields, tab and semicolon")
            << 1 << 2 << QStringLiteral("7.5\t4\r\n8;5\r\n") << 3
            << QList<QStringList>{{"1", "1,5", "2"}, {"2", "7,5", "4"}, {"3", "8", "5"}};
        QTest::newRow("a column of frequencies")
            << 2 << 1 << QStringLiteral("9\n8\n") << 3
            << QList<QStringList>{{"1", "1,5", "9"}, {"2", "2,5", "8"}, {"3", "4", "5"}};
        // The paste starts in the frequency column, the last one: 6 replaces 5 there, while 99 and
        // 98 have no column and are not wrapped into a next row.
        QTest::newRow("fields past the last column are left out")
            << 2 << 3 << QStringLiteral("6;99;98") << 3
            << QList<QStringList>{{"1", "1,5", "2"}, {"2", "2,5", "3"}, {"3", "4", "6"}};
        // The two lines start at row 3, so the second needs a row 4 and the number of groups grows
        // from 3 to 4. The last line holds a single blank and adds no fifth group.
        QTest::newRow("past the last group, which the paste's last row becomes")
            << 1 << 3 << QStringLiteral("5\t1\n6\t2\n \n") << 4
            << QList<QStringList>{
                   {"1", "1,5", "2"}, {"2", "2,5", "3"}, {"3", "5", "1"}, {"4", "6", "2"}};
        // The text before the semicolon is empty, so it clears the value of row 1, and 7 still
        // lands in the frequency. Skipping empty fields would put 7 in the value's place.
        QTest::newRow("an empty field keeps its cell's place")
            << 1 << 1 << QStringLiteral(";7") << 3
            << QList<QStringList>{{"1", "", "7"}, {"2", "2,5", "3"}, {"3", "4", "5"}};
    }
    void aPasteFillsFieldsFromTheCurrentCell() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QList<QStringList>, rows);
        importGrouped(kValueFile);
        const QList<QStringList> before = {RowTexts(input(), 1), RowTexts(input(), 2),
                                           RowTexts(input(), 3)};
        pasteAt(col, row, text);
        QCOMPARE(control()->value(), count);
        QCOMPARE(input()->rowCount(), count + 1);
        for (int r = 1; r <= rows.size(); ++r)
            QCOMPARE(RowTexts(input(), r), rows[r - 1]);
        // One undo takes the whole paste back, the number of groups included.
        QTest::keyClick(input(), Qt::Key_Z, Qt::ControlModifier);
        // In the row that grew the grid to four groups, the spin edit and the row count both have
        // to come back to three; undoing the cell texts alone would leave an empty fourth group.
        QCOMPARE(control()->value(), 3);
        QCOMPARE(input()->rowCount(), 4);
        const QList<QStringList> undone = {RowTexts(input(), 1), RowTexts(input(), 2),
                                           RowTexts(input(), 3)};
        QCOMPARE(undone, before);
    }

    void aPasteWithoutANumberChangesNothing() {
        importGrouped(kValueFile);
        pasteAt(1, 1, QStringLiteral("x\ty\n"));
        QCOMPARE(RowTexts(input(), 1), QStringList({"1", "1,5", "2"}));
        // The refused paste leaves no entry to undo. The count of 0 also shows that the import
        // before it put nothing on the stack.
        QCOMPARE(input()->undoStack()->count(), 0);
    }

    // ----- compute -----

    void aComputeShowsTheEstimatesOfTheGroupsMarkedAsSuch_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<GroupedSample>("sample");
        QTest::newRow("a value series") << kValueFile << ValueSample();
        QTest::newRow("an interval series") << kIntervalFile << IntervalSample();
    }
    void aComputeShowsTheEstimatesOfTheGroupsMarkedAsSuch() {
        QFETCH(QByteArray, file);
        QFETCH(GroupedSample, sample);
        importGrouped(file);
        compute();
        QVERIFY(seams_->messages().empty());
        QVERIFY(form_->computedGroups() != nullptr);
        QCOMPARE(*form_->computedGroups(), sample);
        compareEstimates(sample);
        QVERIFY(form_->resultsPanel()->isEnabled());
        QVERIFY(form_->moreButton()->isEnabled());
        QVERIFY(form_->groupedCaption()->isVisible());
        // The mark tells the reader that the estimates come from groups and not from single
        // values. It must be in the caption whatever else the caption says.
        QVERIFY(
            form_->groupedCaption()->text().contains(FromUtf8(std::string(pelor::GroupedMark))));
        // The statistical series, and what grouped data cannot give said once beside it.
        QVERIFY(form_->seriesViewButton()->isChecked());
        QCOMPARE(form_->resultsCaption()->text(), QStringLiteral("Статистический ряд:"));
        QVERIFY(GridShows(form_->resultsGrid(), pelor::GroupsTable(sample)));
        // The engine has such a text for interval series and none for value series. It is expected
        // once in the caption beside the series and not at all beside the function, while the
        // caption itself stays visible in both views.
        const QString limits = FromUtf8(pelor::GroupedLimitsText(sample));
        QCOMPARE(limits.isEmpty(), sample.Kind == GroupedKind::Values);
        if (!limits.isEmpty())
            QCOMPARE(form_->groupedCaption()->text().count(limits), 1);
        // The distribution function, or the ogive of an interval series.
        QTest::mouseClick(form_->functionViewButton(), Qt::LeftButton);
        QVERIFY(form_->functionViewButton()->isChecked());
        QVERIFY(
            GridShows(form_->resultsGrid(), pelor::TableOf(pelor::GroupedDistributionOf(sample))));
        if (!limits.isEmpty())
            QVERIFY(!form_->groupedCaption()->text().contains(limits));
        QVERIFY(form_->groupedCaption()->isVisible());
        // Back to the series; a compute in the function view shows the function again.
        QTest::mouseClick(form_->seriesViewButton(), Qt::LeftButton);
        QVERIFY(GridShows(form_->resultsGrid(), pelor::GroupsTable(sample)));
        // The view is switched before the compute on purpose: a new compute has to fill the view
        // the user has chosen and not fall back to the series.
        QTest::mouseClick(form_->functionViewButton(), Qt::LeftButton);
        compute();
        QVERIFY(
            GridShows(form_->resultsGrid(), pelor::TableOf(pelor::GroupedDistributionOf(sample))));
    }

    // A row that is wrong is named and becomes the current cell; nothing typed is lost.
    void aComputeErrorNamesTheRowAndMovesTheCellThere_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("failedRow"); // 0: the whole is wrong, the cell stays
        QTest::newRow("a frequency that is no whole number")
            << 2 << 2 << QStringLiteral("2,5") << 2;
        QTest::newRow("an empty value") << 1 << 3 << QString() << 3;
        QTest::newRow("a value that is no number") << 1 << 1 << QStringLiteral("abc") << 1;
        // The value 2 in row 3 equals the one in row 2, so equal neighbours are refused as well as
        // falling ones, and the later row is named.
        QTest::newRow("values out of order") << 1 << 3 << QStringLiteral("2") << 3;
        QTest::newRow("a negative frequency") << 2 << 1 << QStringLiteral("-1") << 1;
        // A frequency of 0 is accepted for its row; what fails is the sum 1 + 1 + 0 = 2. No single
        // row is at fault, so the message names none.
        QTest::newRow("a total below three") << 2 << 3 << QStringLiteral("0") << 0;
    }
    void aComputeErrorNamesTheRowAndMovesTheCellThere() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(int, failedRow);
        importGrouped("1;1\n2;1\n3;1\n");
        // An empty text has no keys to type, and so would open no editor. Delete on the grid
        // clears the cell instead.
        if (text.isEmpty()) {
            input()->setCurrentCell(col, row);
            QTest::keyClick(input(), Qt::Key_Delete);
        } else {
            typeInto(col, row, text);
        }
        QCOMPARE(input()->cell(col, row), text);
        // Puts the current cell on row 1 before the compute. A current row of 2 or 3 afterwards is
        // then the work of the error, and a row still at 1 in the case without a row shows that
        // the cell was left alone.
        input()->setCurrentCell(1, 1);
        input()->setCurrentCell(2, 1);
        compute();
        QCOMPARE(seams_->messages().size(), std::size_t{1});
        const QString message = seams_->messages().front().text;
        QCOMPARE(seams_->messages().front().kind, pelor::MessageKind::Error);
        if (failedRow > 0) {
            QVERIFY2(message.startsWith(QStringLiteral("строка %1: ").arg(failedRow)),
                     qPrintable(message));
            QCOMPARE(input()->currentRow(), failedRow);
        } else {
            QVERIFY2(!message.startsWith(QStringLiteral("строка")), qPrintable(message));
            QCOMPARE(input()->currentRow(), 1);
        }
        // The faulty text stays in its cell, so the user can correct it instead of typing it
        // again.
        QCOMPARE(input()->cell(col, row), text);
        QCOMPARE(control()->value(), 3);
        QVERIFY(!form_->resultsPanel()->isEnabled());
        QVERIFY(form_->computedGroups() == nullptr);
    }

    // Generated groups of every scale: the window's estimates are the engine's, digit for digit.
    void theEstimatesOfGeneratedGroupsAreTheEnginesTexts() {
        // A fixed seed, and plain remainders rather than the library's distributions, whose
        // results differ between implementations: a round that fails can be run again with the
        // same groups.
        std::mt19937_64 random(20270102);
        const int exponents[] = {-320, -12, -3, 0, 2, 7, 15, 290};
        for (int round = 0; round < 24; ++round) {
            // Odd rounds are intervals, even ones values, and an exponent is kept for three
            // rounds, so 24 rounds go through the eight exponents once. Round 4, for example, is a
            // value series at 4 / 3 = 1, the exponent -12. At -320 the numbers are subnormal; at
            // 290 their squares go past the range of a double.
            const bool intervals = round % 2 == 1;
            const int exponent = exponents[static_cast<std::size_t>(round / 3) % 8];
            const int groups = 1 + static_cast<int>(random() % 40);
            QByteArray file;
            std::int64_t next = static_cast<std::int64_t>(random() % 2001) - 1000;
            for (int g = 0; g < groups; ++g) {
                // The next group begins where this one ends and the step is at least 1, so the
                // values rise strictly and the intervals touch without overlapping. From a low of
                // 7 and a step of 5 comes the interval 7 to 12 or the value 7.
                const std::int64_t low = next;
                next += 1 + static_cast<std::int64_t>(random() % 50);
                // About one frequency in five is large, up to just under 1E9; the others lie
                // between 0 and 19, so groups with no values occur as well.
                const std::int64_t frequency =
                    random() % 5 == 0 ? static_cast<std::int64_t>(random() % 1000000000)
                                      : static_cast<std::int64_t>(random() % 20);
                // Written as a whole number with an exponent, such as -37E-12, so that the text is
                // made without rounding and both readers of the file start from the same digits.
                const auto number = [&](std::int64_t mantissa) {
                    return QByteArray::number(static_cast<qlonglong>(mantissa)) + "E" +
                           QByteArray::number(exponent);
                };
                file += number(low) + ";";
                if (intervals)
                    file += number(next) + ";";
                // Three are added to the first group, so that n reaches the smallest accepted
                // total even when the other frequencies come out as 0.
                file += QByteArray::number(static_cast<qlonglong>(frequency + (g == 0 ? 3 : 0)));
                file += "\n";
            }
            // The expected groups are parsed from the same bytes as the window imports. This comes
            // first, so a file the engine refuses would end the test here and not look like a
            // window error.
            const GroupedSample sample = pelor::ParseGroupedBytes(file.toStdString());
            importGrouped(file);
            QVERIFY2(seams_->messages().empty(), file.constData());
            compute();
            // A message is accepted only if the engine throws for the same sample, so the window
            // can't refuse on its own account. The messages are then cleared, because the next
            // round begins by checking that there are none.
            if (!seams_->messages().empty()) {
                // Only where the engine itself refuses the sums.
                QVERIFY_THROWS_EXCEPTION(pelor::Exception, pelor::GroupedEstimatesOf(sample));
                seams_->clearMessages();
                continue;
            }
            QVERIFY2(form_->computedGroups() != nullptr, file.constData());
            QCOMPARE(*form_->computedGroups(), sample);
            compareEstimates(sample);
            QCOMPARE(form_->groupedTotalLabel()->text(), QString::number(sample.Total()));
        }
    }

    // A value series of at most 500 values is the raw sample with each value repeated ni
    // times: the estimates and the distribution function read as those of the expanded values
    // typed into the raw grid, in any order.
    void aSmallValueSeriesReadsAsItsExpandedValues() {
        std::mt19937_64 random(500);
        for (int round = 0; round < 12; ++round) {
            const int groups = 1 + static_cast<int>(random() % 12);
            QByteArray file;
            QStringList expanded;
            int value = static_cast<int>(random() % 200) - 100;
            int total = 0;
            for (int g = 0; g < groups; ++g) {
                value += 1 + static_cast<int>(random() % 30);
                // The first group gets 3 to 42 values, the others 0 to 40; a frequency of 0 adds
                // no line to the expanded values.
                int frequency = static_cast<int>(random() % (g == 0 ? 40 : 41)) + (g == 0 ? 3 : 0);
                // Keeps the total within the 500 values a raw grid can take, with room for one in
                // each group still to come. With at most 12 groups the present ranges reach 42 +
                // 11 * 40 = 482; the limit matters once they are widened.
                frequency = std::min(frequency, 500 - total - (groups - g - 1));
                total += frequency;
                // The three spellings take turns by round. With a value of -12 they give -12,
                // -12,5 and -12E-4. The base value rises by at least 1 from group to group, so the
                // order stays strict in each of them, negative numbers included.
                const QString text = round % 3 == 0   ? QString::number(value)
                                     : round % 3 == 1 ? QStringLiteral("%1,5").arg(value)
                                                      : QStringLiteral("%1E-4").arg(value);
                file += text.toUtf8() + ";" + QByteArray::number(frequency) + "\n";
                for (int i = 0; i < frequency; ++i)
                    expanded << text;
            }
            // A raw sample may be entered in any order, so the estimates must not depend on the
            // values arriving group by group.
            std::shuffle(expanded.begin(), expanded.end(), random);

            seams_->setNextAnswer(true); // over the values pasted in the round before
            importGrouped(file);
            compute();
            QVERIFY2(seams_->messages().empty(), file.constData());
            // Copied out now, because the raw compute further down writes to the same labels.
            const QStringList grouped = {
                form_->meanLabel()->text(), form_->unbiasedVarianceLabel()->text(),
                form_->biasedVarianceLabel()->text(), form_->standardDeviationLabel()->text()};
            QTest::mouseClick(form_->functionViewButton(), Qt::LeftButton);
            QList<QStringList> groupedFunction;
            for (int row = 0; row < form_->resultsGrid()->rowCount(); ++row)
                groupedFunction << RowTexts(form_->resultsGrid(), row);

            // The questions of earlier rounds are still counted, so the number is remembered and
            // compared. Replacing imported groups must add none to it.
            const std::size_t asked = seams_->questions().size();
            form_->newSampleAction()->trigger();
            QCOMPARE(seams_->questions().size(), asked);
            // One value to a line from the first row on. The grid holds 100 rows at this point,
            // and the paste has to set the number of values to the total, whether that is less or
            // more.
            pasteAt(1, 1, expanded.join(QLatin1Char('\n')));
            QCOMPARE(control()->value(), total);
            compute();
            QVERIFY2(seams_->messages().empty(), file.constData());
            const QStringList raw = {
                form_->meanLabel()->text(), form_->unbiasedVarianceLabel()->text(),
                form_->biasedVarianceLabel()->text(), form_->standardDeviationLabel()->text()};
            QCOMPARE(grouped, raw);
            QTest::mouseClick(form_->functionViewButton(), Qt::LeftButton);
            QList<QStringList> rawFunction;
            for (int row = 0; row < form_->resultsGrid()->rowCount(); ++row)
                rawFunction << RowTexts(form_->resultsGrid(), row);
            // The whole tables are compared, header included, so the steps for repeated values in
            // the raw sample must collapse into one row per distinct value, as the groups have it.
            QCOMPARE(groupedFunction, rawFunction);
            // The window is shared by the rounds, so the view is set back to the series before the
            // next one starts.
            QTest::mouseClick(form_->seriesViewButton(), Qt::LeftButton);
        }
    }

    // ----- the way back -----

    void oneActionBringsTheRawInputBack_data() {
        QTest::addColumn<bool>("rawImport");
        QTest::newRow("Новая выборка") << false;
        QTest::newRow("the import of a raw sample") << true;
    }
    void oneActionBringsTheRawInputBack() {
        QFETCH(bool, rawImport);
        importGrouped(kIntervalFile);
        compute();
        QVERIFY(form_->computedGroups() != nullptr);
        if (!rawImport) {
            // The grid holds groups as imported, with nothing typed, so the check further down
            // finds no question for either way back.
            form_->newSampleAction()->trigger();
            verifyRawInputOfTheStart();
        } else {
            importRaw("1\r\n2\r\n4\r\n");
            QVERIFY(!form_->groupedInput().has_value());
            QVERIFY(form_->computedGroups() == nullptr);
            QCOMPARE(input()->colCount(), 2);
            QCOMPARE(RowTexts(input(), 0), QStringList({"№", "           X"}));
            // Three values and the header; the grid takes the length of the file and not the 100
            // rows of the start.
            QCOMPARE(input()->rowCount(), 4);
            QCOMPARE(RowTexts(input(), 3), QStringList({"3", "4"}));
            QCOMPARE(control()->maximum(), 500);
            QCOMPARE(control()->value(), 3);
            QVERIFY(form_->groupedTotalLabel()->isHidden());
            QVERIFY(form_->groupedCaption()->isHidden());
        }
        QVERIFY(seams_->questions().empty());
        // A raw compute of the raw grid, as ever.
        if (!rawImport) {
            // The three values of the raw file, typed into the empty grid, so that both ways end
            // in the same sample. The size is then cut from 100 to 3 to leave out the empty rows.
            typeInto(1, 1, QStringLiteral("1"));
            typeInto(1, 2, QStringLiteral("2"));
            typeInto(1, 3, QStringLiteral("4"));
            setSampleSizeByUser(3);
        }
        compute();
        QVERIFY(seams_->messages().empty());
        QVERIFY(form_->computedGroups() == nullptr);
        // The mean of 1, 2 and 4 is 7 / 3 = 2.3333, shown with a comma and three decimals. The
        // result grid is back to two columns, the number and the value.
        QCOMPARE(form_->meanLabel()->text(), QStringLiteral("2,333"));
        QCOMPARE(RowTexts(form_->resultsGrid(), 3), QStringList({"3", "4"}));
        QCOMPARE(form_->resultsGrid()->colCount(), 2);
    }

    // What the user typed is dropped only when the user says so; a grid filled by the program
    // goes without a question.
    void aSwitchNeverDropsTypedTextsWithoutAsking_data() {
        QTest::addColumn<bool>("groupsFirst");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<int>("action"); // 0 new sample, 1 grouped import, 2 raw import
        QTest::addColumn<bool>("yes");
        // The rows combine what is in the grid, whether it was typed, which action replaces it and
        // what the user answers. The last two have nothing typed, so there the switch goes through
        // without a question.
        QTest::newRow("groups typed, new sample, no") << true << true << 0 << false;
        QTest::newRow("groups typed, new sample, yes") << true << true << 0 << true;
        // The word "computed" in this tag is what makes the test run a compute first; renaming the
        // row changes what it tests.
        QTest::newRow("groups typed and computed, new sample, no") << true << true << 0 << false;
        QTest::newRow("groups typed, raw import, no") << true << true << 2 << false;
        QTest::newRow("groups typed, raw import, yes") << true << true << 2 << true;
        QTest::newRow("groups typed, grouped import, no") << true << true << 1 << false;
        QTest::newRow("raw values typed, grouped import, no") << false << true << 1 << false;
        QTest::newRow("raw values typed, grouped import, yes") << false << true << 1 << true;
        QTest::newRow("raw values typed, new sample, no") << false << true << 0 << false;
        QTest::newRow("groups as imported, new sample") << true << false << 0 << true;
        QTest::newRow("the grid of the start, grouped import") << false << false << 1 << true;
    }
    void aSwitchNeverDropsTypedTextsWithoutAsking() {
        QFETCH(bool, groupsFirst);
        QFETCH(bool, typed);
        QFETCH(int, action);
        QFETCH(bool, yes);
        if (groupsFirst)
            importGrouped(kValueFile);
        // As the first value, 0.5 stays below the next one, 2.5, so the groups are still in order
        // and the row that computes them gets no error.
        if (typed)
            typeInto(1, 1, QStringLiteral("0.5"));
        if (QByteArray(QTest::currentDataTag()).contains("computed"))
            compute();
        const std::optional<GroupedKind> kind = form_->groupedInput();
        seams_->setNextAnswer(yes);
        switch (action) {
        case 0:
            form_->newSampleAction()->trigger();
            break;
        case 1:
            importGrouped(kIntervalFile);
            break;
        default:
            importRaw("5\r\n6\r\n7\r\n");
            break;
        }
        // Neither a refused switch nor a completed one is an error to report.
        QVERIFY(seams_->messages().empty());
        QCOMPARE(seams_->questions().size(), std::size_t(typed ? 1 : 0));
        if (typed)
            QCOMPARE(seams_->questions().front().text,
                     QStringLiteral("Введённые данные не сохранены и будут потеряны. Продолжить?"));
        if (typed && !yes) {
            QCOMPARE(form_->groupedInput(), kind);
            QCOMPARE(input()->cell(1, 1), QStringLiteral("0,5"));
            return;
        }
        // Of the three actions only the grouped import leaves groups, here intervals; a new sample
        // and a raw import both end in raw input.
        const std::optional<GroupedKind> after =
            action == 1 ? std::optional<GroupedKind>(GroupedKind::Intervals) : std::nullopt;
        QCOMPARE(form_->groupedInput(), after);
        QVERIFY(input()->cell(1, 1) != QStringLiteral("0,5"));
    }

    // A text still in the cell editor when a shortcut asks for a new sample is typed too.
    void aTextStillBeingTypedIsAskedFor() {
        importGrouped(kValueFile);
        input()->setFocus();
        input()->setCurrentCell(2, 3);
        // The first key goes to the grid and opens the editor, the second to the editor itself, so
        // "17" exists in the editor while the cell hasn't received it yet.
        QTest::keyClicks(input(), QStringLiteral("1"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
        QVERIFY(input()->isEditing());
        seams_->setNextAnswer(false);
        // The shortcut is pressed inside the editor. The window has to take the open text into
        // account before deciding whether to ask; judged by the committed cells alone, the
        // imported groups would have gone without a question.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
        QCOMPARE(seams_->questions().size(), std::size_t{1});
        QCOMPARE(form_->groupedInput(), std::optional<GroupedKind>(GroupedKind::Values));
        // After a no the text is in its cell, so the user loses nothing by having pressed the
        // shortcut halfway through.
        QCOMPARE(input()->cell(2, 3), QStringLiteral("17"));
    }

    void aGridWrittenToAFileGoesWithoutAQuestion() {
        importGrouped(kValueFile);
        typeInto(2, 1, QStringLiteral("12"));
        const QString path = folder_.filePath(QStringLiteral("written.txt"));
        seams_->setNextSaveFileName(path);
        form_->exportAction()->trigger();
        QVERIFY(seams_->messages().empty());
        // Read back by the engine's own reader, which shows that an export can be imported again
        // and that it carries the typed 12 and not the 2 of the original file.
        GroupedSample written = pelor::ReadGroupedFile(path.toStdString());
        GroupedSample expected = ValueSample();
        expected.Groups[0].Frequency = 12;
        QCOMPARE(written, expected);
        // The typed 12 would call for a question, but it has been written to a file and nothing is
        // lost by dropping it.
        form_->newSampleAction()->trigger();
        QVERIFY(seams_->questions().empty());
        QVERIFY(!form_->groupedInput().has_value());
    }

    // A cell accepts a text that is no number; it is found out when the groups are needed as a
    // whole. The row named is the grid's own number, 2. The groups have to be checked before the
    // file is opened for writing, or an empty file would be left behind.
    void anExportOfWrongGroupsNamesTheRowAndWritesNothing() {
        importGrouped(kValueFile);
        typeInto(2, 2, QStringLiteral("x"));
        const QString path = folder_.filePath(QStringLiteral("not-written.txt"));
        seams_->setNextSaveFileName(path);
        form_->exportAction()->trigger();
        QCOMPARE(seams_->messages().size(), std::size_t{1});
        QVERIFY(seams_->messages().front().text.startsWith(QStringLiteral("строка 2: ")));
        QVERIFY(!QFile::exists(path));
    }

    // ----- what the results feed -----

    // The answer check of the groups on show: a new compute of other groups, or of a raw
    // sample, makes the check of the old ones give way.
    void theAnswerCheckChecksTheGroupsOnShow() {
        importGrouped(kIntervalFile);
        compute();
        QVERIFY(form_->checkAnswersAction()->isEnabled());
        form_->checkAnswersAction()->trigger();
        QVERIFY(seams_->messages().empty());
        QVERIFY(form_->answerCheckWindow() != nullptr);
        // The default conventions, the normal law and a level of 0.05 are what the check window is
        // expected to work with when the user has chosen nothing else. A change of those defaults
        // has to be followed here.
        const pelor::Conventions conventions;
        const auto law = pelor::TheoreticalLaw::Normal;
        QVERIFY(form_->answerCheckWindow()->checks(IntervalSample(), law, 0.05, conventions));

        // Column 3 is the frequency of an interval series. The typing drops the results on show,
        // so the compute has to come before the check is asked for again.
        typeInto(3, 3, QStringLiteral("11"));
        compute();
        form_->checkAnswersAction()->trigger();
        GroupedSample changed = IntervalSample();
        changed.Groups[2].Frequency = 11;
        QVERIFY(form_->answerCheckWindow()->checks(changed, law, 0.05, conventions));
        // Without this negative check a window that answered yes to every sample would pass.
        QVERIFY(!form_->answerCheckWindow()->checks(IntervalSample(), law, 0.05, conventions));

        // The typed 11 hasn't been saved, so the new sample asks, and the answer has to be ready
        // before the action is triggered.
        seams_->setNextAnswer(true);
        form_->newSampleAction()->trigger();
        typeInto(1, 1, QStringLiteral("1"));
        typeInto(1, 2, QStringLiteral("2"));
        typeInto(1, 3, QStringLiteral("4"));
        setSampleSizeByUser(3);
        compute();
        form_->checkAnswersAction()->trigger();
        // The same question put with raw statistics instead of groups: the check must have gone
        // over to the raw sample and let go of the groups.
        QVERIFY(form_->answerCheckWindow()->checks(form_->SampleStats(), law, 0.05, conventions));
        QVERIFY(!form_->answerCheckWindow()->checks(changed, law, 0.05, conventions));
        QVERIFY(seams_->messages().empty());
    }

    // The report, saved or printed, is that of the groups on show, marked as such.
    void theReportIsOfTheGroupsOnShow() {
        // The day is fixed, so the saved text can be compared as a whole whatever the date of the
        // run. It has to match the date given to the source below.
        form_->setReportDay(QDate(2026, 9, 1));
        importGrouped(kIntervalFile);
        compute();
        QVERIFY(form_->saveReportAction()->isEnabled());
        QVERIFY(form_->printReportAction()->isEnabled());
        pelor::ReportSource source;
        // The bare name of the file that importGrouped writes, without its folder, is what the
        // report should show as its source.
        source.fileName = "groups.txt";
        source.date = "01.09.2026";
        const QString expected =
            FromUtf8(pelor::ReportPlainText(pelor::BuildLabReport(IntervalSample(), source)));
        // Checks the expected text itself, so the comparison below also proves that the saved
        // report carries the mark.
        QVERIFY(expected.contains(FromUtf8(std::string(pelor::GroupedMark))));

        const QString path = folder_.filePath(QStringLiteral("report.txt"));
        seams_->setNextSaveFileName(path);
        form_->saveReportAction()->trigger();
        QVERIFY(seams_->messages().empty());
        QFile report(path);
        QVERIFY(report.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(report.readAll()), expected);

        int pages = 0;
        // Stands in for the preview dialog: it sends the printer's output to a PDF file, so no
        // device is needed, and calls the paint function as a preview would. It captures locals by
        // reference, so it may run only while this test function does.
        seams_->setPrintPreview(
            [&](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(folder_.filePath(QStringLiteral("report.pdf")));
                paint(&printer);
                ++pages;
            });
        form_->printReportAction()->trigger();
        QVERIFY(seams_->messages().empty());
        // Counts the calls of the preview and not the sheets of the report.
        QCOMPARE(pages, 1);
        QVERIFY(QFile(folder_.filePath(QStringLiteral("report.pdf"))).size() > 0);
    }

    void theResultsGoWhenTheGroupsChange() {
        importGrouped(kValueFile);
        compute();
        QVERIFY(form_->resultsPanel()->isEnabled());
        // One changed frequency is enough to make the shown estimates stale. They are disabled at
        // once, without a compute, and the status line tells the user how to get new ones.
        typeInto(2, 3, QStringLiteral("6"));
        QVERIFY(!form_->resultsPanel()->isEnabled());
        QCOMPARE(form_->statusText(), QStringLiteral("Данные изменены: нажмите «Вычислить»"));
        compute();
        QVERIFY(form_->resultsPanel()->isEnabled());
        QCOMPARE(form_->computedGroups()->Groups[2].Frequency, std::int64_t{6});
    }
};

// Supplies a main with a QApplication, which the widgets need, and runs the private slots. The
// include after it brings in the moc output, since the Q_OBJECT class is declared in a source file
// and not in a header.
QTEST_MAIN(TestMainWindowGrouped)
#include "test_main_window_grouped.moc"
