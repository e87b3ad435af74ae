// SPDX-License-Identifier: MIT
// The main window's grids with the clipboard and undo, driven through the real widgets, the real
// clipboard and the keys a user presses.

#include "TForm1.h"
#include "main_window_fixture.h"
#include "spin_edit.h"
#include "string_grid.h"
#include "ui_test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <memory>

using pelor::TForm1;
using pelor::TStringGrid;
using pelor::testing::FakeSeams;
using pelor::testing::ModalWatchdog;

namespace {

// Holds each separator a paste splits at (line feed, semicolon, tab, CR LF) and both decimal
// marks. The comma in 4,25 belongs to the value and is no separator, and the closing CR LF must
// not yield a fifth value.
const QString kMixedText = QStringLiteral("1.5\n2;3\t4,25\r\n");
// The same four values as the grid stores them: a decimal dot comes out as a comma, so 1.5 is read
// back as 1,5.
const QStringList kMixedValues = {QStringLiteral("1,5"), QStringLiteral("2"), QStringLiteral("3"),
                                  QStringLiteral("4,25")};

// Both ends are included, and rows count from 1 because row 0 is the header. With lastRow below
// firstRow the list is empty, which the undo check on zero typed values relies on. A row past the
// end of the grid is expected to read as an empty text.
QStringList Column(const TStringGrid* grid, int col, int firstRow, int lastRow) {
    QStringList texts;
    for (int row = firstRow; row <= lastRow; ++row)
        texts << grid->cell(col, row);
    return texts;
}

// Grid rows count the header as row 0 while the model starts below it, hence row - 1; columns are
// the same in both. The point is in viewport coordinates, so clicks have to go to the viewport and
// not to the grid itself.
QPoint CellCentre(const TStringGrid* grid, int col, int row) {
    return grid->visualRect(grid->model()->index(row - 1, col)).center();
}

// Selects by a plain click on one corner and a Shift click on the opposite one, both corners
// included. Only the first corner is scrolled to, so the block must be small enough for the second
// to be in view as well.
void SelectBlock(TStringGrid* grid, int left, int top, int right, int bottom) {
    grid->scrollTo(grid->model()->index(top - 1, left));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(grid, left, top));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                      CellCentre(grid, right, bottom));
}

// The extra modifiers are added to Ctrl, so passing ShiftModifier sends Ctrl+Shift with the key.
void Ctrl(QWidget* target, Qt::Key key, Qt::KeyboardModifiers extra = {}) {
    QTest::keyClick(target, key, Qt::ControlModifier | extra);
}

// Looks the action up by object name, so a changed caption does not break the lookup. The result
// is null if the menu has no such child, and the callers use it unchecked.
QAction* ActionNamed(const QMenu& menu, const char* name) {
    return menu.findChild<QAction*>(QLatin1String(name));
}

} // namespace

// Qt Test runs the private slots as tests, and a slot with the suffix _data fills the table for
// the test of the same name. The helpers stand under plain private so that they are not taken for
// tests.
class TestMainWindowClipboard : public QObject, private pelor::testing::MainWindowFixture {
    Q_OBJECT

private:
    TStringGrid* input() { return form_->inputGrid(); }
    pelor::TElSpinEdit* control() { return form_->sampleSizeEdit(); }

    // Types the values into rows first, first + 1, ... of the input grid, each committed with
    // Enter.
    void typeValues(int first, const QStringList& values) {
        // Keys go to whichever widget has the focus, so the grid must have it before the first
        // key. The focus widget is asked for again at each key because it changes from the grid to
        // the cell editor and back.
        input()->setFocus();
        input()->setCurrentCell(1, first);
        for (const QString& value : values) {
            for (QChar c : value) // the first key opens the cell editor, which takes the rest
                QTest::keyClicks(QApplication::focusWidget(), QString(c));
            // Enter commits the text and also moves the current cell one row down, which is why
            // the row is set only once, before the loop.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        // An editor left open would take the keys the test sends next, such as Ctrl+V or Ctrl+Z,
        // in place of the grid.
        QVERIFY(!input()->isEditing());
    }

    void pasteAt(int row, const QString& text) {
        QGuiApplication::clipboard()->setText(text);
        input()->setFocus();
        // Row 0 leaves the current cell as the caller set it, which lets a test paste with no
        // current cell at all.
        if (row > 0)
            input()->setCurrentCell(1, row);
        Ctrl(input(), Qt::Key_V);
    }

private slots:
    // Runs before each test and again before each row of its data table, so every case starts from
    // a new window: 101 grid rows counting the header, n at 100 and nothing to undo.
    void init() { openWindow(); }

    void cleanup() { closeWindow(); }

    // ----- paste -----

    void pasteWritesTheValuesDownFromTheCurrentRow_data() {
        QTest::addColumn<int>("currentRow"); // 0: no current cell
        QTest::addColumn<int>("firstRow");
        QTest::newRow("from the first row") << 1 << 1;
        QTest::newRow("from a middle row") << 50 << 50;
        QTest::newRow("from row 1 when no cell is current") << 0 << 1;
    }
    void pasteWritesTheValuesDownFromTheCurrentRow() {
        QFETCH(int, currentRow);
        QFETCH(int, firstRow);
        // The 9 stands right below the four pasted values: a paste from row 50 fills 50 to 53 and
        // must leave row 54 alone. Being a non-empty row further down, it also keeps n at 100.
        typeValues(firstRow + 4, {QStringLiteral("9")});
        // Typing the 9 has made a cell current, so an invalid index is set to clear that again.
        if (currentRow == 0)
            input()->setCurrentIndex({});
        pasteAt(currentRow, kMixedText);
        QCOMPARE(Column(input(), 1, firstRow, firstRow + 4), kMixedValues + QStringList{"9"});
        if (firstRow > 1)
            QCOMPARE(input()->cell(1, firstRow - 1), QString());
        // A header row and 100 value rows: a paste that fits must add none.
        QCOMPARE(input()->rowCount(), 101);
        QCOMPARE(control()->value(), 100);
    }

    // One reading of blank: QChar::isSpace and the characters that draw as nothing. Blanks at
    // the ends of a piece are no part of its value; a piece of blanks only is no value at all.
    void pasteDropsTheBlanksAroundAValueAndBlankPieces_data() {
        QTest::addColumn<QString>("text");
        // Most lists end with an empty text for the row after the last value, to show that a
        // dropped piece leaves no empty cell behind and nothing is written further down.
        QTest::addColumn<QStringList>("cells"); // rows 1, 2, ...
        // Splitting gives 2.5, a blank piece, an empty one, 3..5, another empty one between the
        // two CRs, and 7. In 3..5 only the first dot becomes a comma, and the text is kept
        // although it is no number, since the paste holds numbers too.
        QTest::newRow("plain blanks, an empty and a blank piece")
            << QStringLiteral(" 2.5 ;  ;\t3..5\r\r7")
            << QStringList{QStringLiteral("2,5"), QStringLiteral("3,.5"), QStringLiteral("7"),
                           QString()};
        QTest::newRow("a byte-order mark before the first value")
            << QStringLiteral("\uFEFF5\n6") << QStringList{"5", "6", QString()};
        QTest::newRow("a piece of a mark alone")
            << QStringLiteral("\uFEFF\n5") << QStringList{"5", QString()};
        QTest::newRow("a piece of a blank and a mark")
            << QStringLiteral(" \uFEFF\n5\n\uFEFF ") << QStringList{"5", QString()};
        QTest::newRow("no-break spaces from a spreadsheet")
            << QStringLiteral("\u00A01,5\u00A0;\u202F7;\u00A0")
            << QStringList{"1,5", "7", QString()};
        QTest::newRow("a zero-width space and a word joiner")
            << QStringLiteral("\u200B1\u2060\n\u200B") << QStringList{"1", QString()};
        // Only the ends of a piece are trimmed. The 2 after it gives the paste a number, without
        // which it would change nothing.
        QTest::newRow("a mark inside a value stays, so the value is no number")
            << QStringLiteral("1\uFEFF5;2") << QStringList{QStringLiteral("1\uFEFF5"), "2"};
    }
    void pasteDropsTheBlanksAroundAValueAndBlankPieces() {
        QFETCH(QString, text);
        QFETCH(QStringList, cells);
        pasteAt(1, text);
        QCOMPARE(Column(input(), 1, 1, int(cells.size())), cells);
    }

    // What a cell shows is what a compute reads, however the text came into it: pasted into the
    // grid, pasted into the open cell editor, or typed.
    void aCellShowsWhatAComputeReads_data() {
        QTest::addColumn<int>("way"); // 0 paste into the grid, 1 into the cell editor, 2 typed
        QTest::addColumn<QString>("text");
        // Compared with shownText(), what the cell displays, which can differ from the text that
        // cell() returns.
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("computes");
        QTest::newRow("a value pasted after a byte-order mark")
            << 0 << QStringLiteral("\uFEFF5") << QStringLiteral("5") << true;
        // The stored text keeps the mark, but the cell displays a blank in its place, so the user
        // can see why the compute refuses 1 5 as a number.
        QTest::newRow("a mark inside a pasted value shows as the blank it is")
            << 0 << QStringLiteral("1\uFEFF5;7") << QStringLiteral("1 5") << false;
        QTest::newRow("a value pasted into the cell editor after a mark")
            << 1 << QStringLiteral("\uFEFF5") << QStringLiteral("5") << true;
        // Each joiner shows as a blank here. Blanks at the ends do not stop the value from being
        // read as 5.
        QTest::newRow("a value pasted into the cell editor between word joiners")
            << 1 << QStringLiteral("\u20605\u2060") << QStringLiteral(" 5 ") << true;
        QTest::newRow("a value typed between no-break spaces")
            << 2 << QStringLiteral("\u00A05\u00A0") << QStringLiteral("\u00A05\u00A0") << true;
        QTest::newRow("a blank inside a typed value")
            << 2 << QStringLiteral("5\u00A00") << QStringLiteral("5\u00A00") << false;
    }
    void aCellShowsWhatAComputeReads() {
        QFETCH(int, way);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(bool, computes);
        // Sets n to 3, so that the compute reads rows 1 to 3. Selecting all first makes the typed
        // 3 replace the old number instead of being added to it.
        control()->setFocus();
        control()->selectAll();
        QTest::keyClicks(control(), QStringLiteral("3"));
        // With 1 and 9 in rows 1 and 2, a 5 read from row 3 gives the mean (1 + 9 + 5) / 3 = 5,
        // the text checked below.
        typeValues(1, {QStringLiteral("1"), QStringLiteral("9")});
        if (way == 0) {
            pasteAt(3, text);
        } else if (way == 1) {
            QGuiApplication::clipboard()->setText(text);
            input()->setCurrentCell(1, 3);
            // F2 opens the editor with no character typed, so the next Ctrl+V goes to the editor
            // and not to the grid's own paste.
            QTest::keyClick(input(), Qt::Key_F2);
            QVERIFY(input()->isEditing());
            Ctrl(QApplication::focusWidget(), Qt::Key_V);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            typeValues(3, {text});
        }
        QCOMPARE(input()->shownText(1, 3), shown);
        // Clears whatever was reported earlier, so that the messages counted below come from the
        // compute alone.
        seams_->clearMessages();
        QTest::mouseClick(form_->computeButton(), Qt::LeftButton);
        QCOMPARE(form_->resultsPanel()->isEnabled(), computes);
        if (computes) {
            QVERIFY(seams_->messages().empty());
            QCOMPARE(form_->meanLabel()->text(), QStringLiteral("5"));
        } else {
            // A refused value gives one message, not one per fault found, and the current cell
            // goes to the row at fault.
            QCOMPARE(seams_->messages().size(), std::size_t{1});
            QCOMPARE(input()->currentRow(), 3);
        }
    }

    // Into an empty grid: the paste ends the sample, so n becomes its last row, and the second
    // grid gets a row for every value of the series the next compute lists.
    void pasteSizesTheGridsAndSetsTheControlSilently_data() {
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("count");
        // Row counts include the header, so five values from row 99 end at row 103, which makes
        // 104 rows and n = 103.
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("seriesRows");
        QTest::newRow("five values from row 99 add four rows") << 99 << 5 << 104 << 103 << 104;
        QTest::newRow("three values from row 10 end the sample at row 12")
            << 10 << 3 << 13 << 12 << 13;
        // The grid takes all 600 values, but the control ends at its maximum of 500, and the
        // second grid follows the control: 500 + 1 rows.
        QTest::newRow("six hundred values stop the control at 500")
            << 1 << 600 << 601 << 500 << 501;
    }
    void pasteSizesTheGridsAndSetsTheControlSilently() {
        QFETCH(int, firstRow);
        QFETCH(int, count);
        QFETCH(int, rows);
        QFETCH(int, shown);
        QFETCH(int, seriesRows);
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QString::number(i) + QStringLiteral(".5");
        // The text ends with a line feed, as a copied column often does; it must not count as one
        // more row.
        pasteAt(firstRow, lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
        QCOMPARE(input()->rowCount(), rows);
        QCOMPARE(input()->cell(1, firstRow + count - 1), QString::number(count) + ",5");
        QCOMPARE(control()->value(), shown);
        // The control has moved but the sample size in the statistics is still 100: the paste sets
        // the control without the effect a user's change has, which does carry over to SampleSize.
        QCOMPARE(form_->SampleStats().SampleSize, 100);
        QCOMPARE(form_->resultsGrid()->rowCount(), seriesRows);
        // Every row in view is numbered, the rows the paste added as those of an import.
        for (int row = 1; row < rows; ++row)
            QCOMPARE(input()->cell(0, row), QString::number(row));
    }

    // After a paste with nothing but empty rows below it up to n, n is the last non-empty row,
    // within 3..500, as an import of the same values makes it; a text further down keeps n. One
    // undo takes the values and n back together.
    void pasteThatEndsTheSampleMakesNItsLastRow_data() {
        QTest::addColumn<QStringList>("typed"); // rows 1, 2, ... before the paste
        QTest::addColumn<int>("belowRow");      // a row typed further down, 0 for none
        QTest::addColumn<QString>("belowText");
        QTest::addColumn<int>("firstRow");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("rows");
        QTest::newRow("ten values into a fresh grid")
            << QStringList{} << 0 << QString() << 1 << 10 << 10 << 11;
        // The last non-empty row is 2, but n cannot go below 3, so row 3 stays in view as an empty
        // row.
        QTest::newRow("two values give the smallest sample, three")
            << QStringList{} << 0 << QString() << 1 << 2 << 3 << 4;
        QTest::newRow("values pasted below typed ones")
            << QStringList{"1", "2", "3", "4", "5"} << 0 << QString() << 6 << 3 << 8 << 9;
        QTest::newRow("a value further down keeps n")
            << QStringList{} << 50 << QStringLiteral("4") << 1 << 3 << 100 << 101;
        // Typed blanks count as empty by the same reading of blank as in a paste, so row 50 does
        // not hold n at 100.
        QTest::newRow("a row of blanks further down is empty")
            << QStringList{} << 50 << QStringLiteral("\u00A0 ") << 1 << 3 << 3 << 4;
        // The paste covers rows 98 to 100 and so overwrites the 4 in row 100. The undo has to
        // bring that 4 back.
        QTest::newRow("values over the last of n rows")
            << QStringList{} << 100 << QStringLiteral("4") << 98 << 3 << 100 << 101;
    }
    void pasteThatEndsTheSampleMakesNItsLastRow() {
        QFETCH(QStringList, typed);
        QFETCH(int, belowRow);
        QFETCH(QString, belowText);
        QFETCH(int, firstRow);
        QFETCH(int, count);
        QFETCH(int, n);
        QFETCH(int, rows);
        if (!typed.isEmpty())
            typeValues(1, typed);
        if (belowRow > 0)
            typeValues(belowRow, {belowText});
        // Each typed value has added its own step, so the paste is measured against this count: it
        // must add exactly one, for the texts, the rows and n together.
        const int steps = input()->undoStack()->count();
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QString::number(10 * i);
        pasteAt(firstRow, lines.join(QLatin1Char('\n')));
        QCOMPARE(control()->value(), n);
        QCOMPARE(input()->rowCount(), rows);
        QCOMPARE(input()->undoStack()->count(), steps + 1);

        Ctrl(input(), Qt::Key_Z);
        QCOMPARE(control()->value(), 100);
        QCOMPARE(input()->rowCount(), 101);
        QCOMPARE(Column(input(), 1, 1, int(typed.size())), typed);
        // The last pasted row was empty before, except where the paste ran over the text typed in
        // belowRow; in that case the undo must return that text.
        QCOMPARE(input()->cell(1, firstRow + count - 1),
                 firstRow + count - 1 == belowRow ? belowText : QString());
        Ctrl(input(), Qt::Key_Y);
        QCOMPARE(control()->value(), n);
        QCOMPARE(input()->rowCount(), rows);
    }

    // The values copied from a spreadsheet compute as they are, as an import of them does, and
    // the second grid lists them all; an undo brings the old size back to both grids.
    void aPasteIntoAFreshGridComputesTheValuesPasted() {
        // Three values make n = 3, so the compute finds no empty rows to complain about. They are
        // out of order on purpose: the second grid must list them as 1, 2, 3.
        pasteAt(1, QStringLiteral("3\r\n1\r\n2\r\n"));
        QTest::mouseClick(form_->computeButton(), Qt::LeftButton);
        QVERIFY(seams_->messages().empty());
        QVERIFY(form_->resultsPanel()->isEnabled());
        QCOMPARE(form_->meanLabel()->text(), QStringLiteral("2"));
        TStringGrid* second = form_->resultsGrid();
        QCOMPARE(second->rowCount(), 4);
        QCOMPARE(Column(second, 1, 1, 3), (QStringList{"1", "2", "3"}));

        input()->setFocus();
        Ctrl(input(), Qt::Key_Z);
        QCOMPARE(control()->value(), 100);
        QCOMPARE(input()->rowCount(), 101);
        QCOMPARE(second->rowCount(), 101);
        // The results belonged to the pasted values, so undoing the paste must also disable the
        // panel that shows them.
        QVERIFY(!form_->resultsPanel()->isEnabled());
    }

    // One number among the pieces is enough for a paste to go through, so these texts hold none.
    // In 1,2,3 the commas do not separate: it is a single piece with two decimal commas, and no
    // number.
    void textWithoutANumberChangesNothing_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("words") << QStringLiteral("abc\nX");
        QTest::newRow("separators only") << QStringLiteral("\r\n;\t\n");
        QTest::newRow("blanks") << QStringLiteral("  \t ");
        QTest::newRow("two commas") << QStringLiteral("1,2,3");
    }
    void textWithoutANumberChangesNothing() {
        QFETCH(QString, text);
        typeValues(1, {QStringLiteral("8")});
        const int steps = input()->undoStack()->count();
        pasteAt(1, text);
        QCOMPARE(input()->cell(1, 1), QStringLiteral("8"));
        QCOMPARE(input()->cell(1, 2), QString());
        QCOMPARE(input()->rowCount(), 101);
        QCOMPARE(control()->value(), 100);
        // A paste that changes nothing must not leave an empty step, or the user's next undo would
        // seem to do nothing.
        QCOMPARE(input()->undoStack()->count(), steps);
    }

    // ----- copy -----

    void copyGivesTheSelectedCellsOfTheInputGrid() {
        typeValues(1, {QStringLiteral("1.5"), QStringLiteral("-2"), QStringLiteral("3,25")});
        SelectBlock(input(), 1, 1, 1, 3);
        Ctrl(input(), Qt::Key_C);
        // The cells are joined by line feeds with none after the last, and the decimal comma is
        // kept as shown.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1,5\n-2\n3,25"));
    }

    // The series is in ascending order, so the largest number, typed first, comes last. It has 16
    // digits and is shown with 15, rounded: 1234567890123456 becomes 1,23456789012346E15, and the
    // copy gives this shown text, not the digits typed.
    void copyGivesTheVariationalSeriesAsShownInTheSecondGrid() {
        control()->setFocus();
        control()->selectAll();
        QTest::keyClicks(control(), QStringLiteral("3"));
        typeValues(
            1, {QStringLiteral("1234567890123456"), QStringLiteral("2.5"), QStringLiteral("-1")});
        QTest::mouseClick(form_->computeButton(), Qt::LeftButton);
        QVERIFY(form_->resultsPanel()->isEnabled());
        TStringGrid* second = form_->resultsGrid();
        SelectBlock(second, 1, 1, 1, 3);
        Ctrl(second, Qt::Key_C);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("-1\n2,5\n1,23456789012346E15"));
        // The cut number can be read whole.
        QCOMPARE(second->model()->index(2, 1).data(Qt::ToolTipRole).toString(),
                 QStringLiteral("1,23456789012346E15"));
        // A tooltip is there only for a text too wide for its cell; 2,5 fits and has none.
        QCOMPARE(second->model()->index(1, 1).data(Qt::ToolTipRole).toString(), QString());
        // The whole grid selected brings the header row and the row numbers.
        Ctrl(second, Qt::Key_A);
        Ctrl(second, Qt::Key_C);
        // The header text is copied with its leading spaces, unlike pasted values, which lose the
        // blanks at their ends.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("№\t           X\n1\t-1\n2\t2,5\n3\t1,23456789012346E15"));
    }

    // Uses a grid of its own, outside the main window. Without a fixed column, column 0 holds data
    // and can be part of a selected block.
    void copyGivesTheSelectedBlockOfATableWithoutAFixedColumn() {
        TStringGrid table;
        table.setFixedCols(0);
        table.setColCount(3);
        table.setRowCount(4);
        const QStringList header = {QStringLiteral("Интервал"), QStringLiteral("Частота"),
                                    QStringLiteral("Плотность")};
        for (int col = 0; col < 3; ++col) {
            table.setCell(col, 0, header[col]);
            // Each text names its own column and row, so 1,2 is column 1, row 2, and a swapped or
            // shifted copy shows up at once.
            for (int row = 1; row <= 3; ++row)
                table.setCell(col, row, QStringLiteral("%1,%2").arg(col).arg(row));
        }
        table.resize(300, 150);
        table.show();
        // The clicks need cells that are laid out on screen, so the test waits until the window is
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&table));
        SelectBlock(&table, 0, 2, 1, 3);
        Ctrl(&table, Qt::Key_C);
        // Tabs part the columns and line feeds the rows. A partial block comes without the header,
        // which is copied only when the whole grid is selected.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("0,2\t1,2\n0,3\t1,3"));
        Ctrl(&table, Qt::Key_A);
        Ctrl(&table, Qt::Key_C);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Интервал\tЧастота\tПлотность\n0,1\t1,1\t2,1\n0,2\t1,2\t2,2\n"
                                "0,3\t1,3\t2,3"));
    }

    // ----- undo -----

    void undoAndRedoTakeBackAndRepeatACellEdit() {
        typeValues(1, {QStringLiteral("2.5")});
        QCOMPARE(input()->cell(1, 1), QStringLiteral("2,5"));
        Ctrl(input(), Qt::Key_Z);
        QCOMPARE(input()->cell(1, 1), QString());
        Ctrl(input(), Qt::Key_Y);
        QCOMPARE(input()->cell(1, 1), QStringLiteral("2,5"));
    }

    // The paste overwrites 7 and 8 in rows 99 and 100 and adds rows 101 and 102. One undo must
    // return the old texts, drop the added rows and set n back from 102 to 100.
    void undoOfAPasteThatGrewTheGridRestoresTextsRowsAndControlAsOneStep() {
        typeValues(99, {QStringLiteral("7"), QStringLiteral("8")});
        pasteAt(99, kMixedText);
        QCOMPARE(Column(input(), 1, 99, 102), kMixedValues);
        QCOMPARE(input()->rowCount(), 103);
        QCOMPARE(control()->value(), 102);

        Ctrl(input(), Qt::Key_Z);
        QCOMPARE(Column(input(), 1, 99, 102), (QStringList{"7", "8", QString(), QString()}));
        QCOMPARE(input()->rowCount(), 101);
        QCOMPARE(control()->value(), 100);
        QCOMPARE(form_->SampleStats().SampleSize, 100);

        // Ctrl+Shift+Z is the second key for redo, next to Ctrl+Y.
        Ctrl(input(), Qt::Key_Z, Qt::ShiftModifier);
        QCOMPARE(Column(input(), 1, 99, 102), kMixedValues);
        QCOMPARE(input()->rowCount(), 103);
        QCOMPARE(control()->value(), 102);

        // Two undos more take back the two typed values, one each.
        Ctrl(input(), Qt::Key_Z);
        Ctrl(input(), Qt::Key_Z);
        // The first of these undos takes back the paste just redone and the second the typed 8, so
        // the 7 is still in row 99.
        QCOMPARE(Column(input(), 1, 99, 100), (QStringList{"7", QString()}));
    }

    // The paste sets n to 102 and the user then types 50. As n is no longer the value the paste
    // gave it, the undo must leave it and the row count alone.
    void undoOfAPasteLeavesASampleSizeTheUserChangedSince() {
        pasteAt(99, kMixedText);
        control()->setFocus();
        control()->selectAll();
        QTest::keyClicks(control(), QStringLiteral("50"));
        QCOMPARE(input()->rowCount(), 51);
        input()->setFocus();
        Ctrl(input(), Qt::Key_Z);
        QCOMPARE(Column(input(), 1, 99, 102),
                 (QStringList{QString(), QString(), QString(), QString()}));
        QCOMPARE(input()->rowCount(), 51);
        QCOMPARE(control()->value(), 50);
        // Typing in the control, unlike a paste, does reach the statistics, and the undo must not
        // turn this back to 100 either.
        QCOMPARE(form_->SampleStats().SampleSize, 50);
    }

    // ----- context menu -----

    void theInputGridsMenuPastesUndoesAndRedoes() {
        QGuiApplication::clipboard()->setText(QStringLiteral("6.5\n7"));
        input()->setFocus();
        input()->setCurrentCell(1, 5);
        // The caller owns the menu that createContextMenu() returns, so a smart pointer deletes it
        // even when a check fails and leaves the test early.
        std::unique_ptr<QMenu> menu(input()->createContextMenu());
        QVERIFY(!ActionNamed(*menu, "undoAction")->isEnabled());
        ActionNamed(*menu, "pasteAction")->trigger();
        QCOMPARE(Column(input(), 1, 5, 6), (QStringList{"6,5", "7"}));

        // The reset deletes the old menu along with its actions, so each action is looked up again
        // and no pointer to one is kept.
        menu.reset(input()->createContextMenu());
        // The caption must be this word alone, with no description of the step added to it.
        QCOMPARE(ActionNamed(*menu, "undoAction")->text(), QStringLiteral("Отменить"));
        ActionNamed(*menu, "undoAction")->trigger();
        QCOMPARE(Column(input(), 1, 5, 6), (QStringList{QString(), QString()}));

        menu.reset(input()->createContextMenu());
        QCOMPARE(ActionNamed(*menu, "redoAction")->text(), QStringLiteral("Повторить"));
        ActionNamed(*menu, "redoAction")->trigger();
        QCOMPARE(Column(input(), 1, 5, 6), (QStringList{"6,5", "7"}));
    }

    // The second grid shows results, so its menu must offer no paste, undo or redo. A separator
    // would count as an action too, so the size of 1 rules that out as well.
    void theSecondGridsMenuOnlyCopies() {
        std::unique_ptr<QMenu> menu(form_->resultsGrid()->createContextMenu());
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().front()->text(), QStringLiteral("Копировать"));
    }
};

// Supplies a main() that creates the QApplication the widgets and the clipboard need, then runs
// the tests of the class.
QTEST_MAIN(TestMainWindowClipboard)
#include "test_main_window_clipboard.moc"
