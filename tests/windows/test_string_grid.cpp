// SPDX-License-Identifier: MIT
// The string grid driven through the keyboard and mouse as a user drives it.

#include "string_grid.h"
#include "ui_test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QUndoStack>

#include <memory>
#include <string>
#include <vector>

using pelor::GridRect;
using pelor::TStringGrid;

namespace {

// A grid shaped like the main window's input grid: row numbers in column 0, values in column 1,
// a full stop typed as a comma.
// The texts of rows firstRow..lastRow of one column, shown or not.
std::vector<QString> ColumnTexts(const TStringGrid& grid, int col, int firstRow, int lastRow) {
    // Reads go through cell(), which returns stored texts even for rows past the row count, so a
    // caller can check hidden rows too. Both ends are included: 1 to 4 gives four texts, and a
    // range with lastRow below firstRow gives an empty vector.
    std::vector<QString> texts;
    for (int row = firstRow; row <= lastRow; ++row)
        texts.push_back(grid.cell(col, row));
    return texts;
}

std::unique_ptr<TStringGrid> MakeInputGrid() {
    auto grid = std::make_unique<TStringGrid>();
    grid->setColCount(2);
    // The row count includes header row 0, so 101 means data rows 1 to 100, and the model, which
    // leaves the header out, reports 100 rows. The loop below numbers exactly those rows, and
    // tests rely on row 101 having no number.
    grid->setRowCount(101);
    grid->setColWidth(0, 30);
    grid->setColWidth(1, 76);
    grid->setEditingEnabled(true);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The hook takes one typed character and returns the one to use instead. This is why tests
    // that type "1.5" expect "1,5" in the cell.
    grid->setKeyPressHook([](QChar c) { return c == QLatin1Char('.') ? QLatin1Char(',') : c; });
    grid->setCell(0, 0, QStringLiteral("№"));
    grid->setCell(1, 0, QStringLiteral("           X"));
    for (int row = 1; row <= 100; ++row)
        grid->setCell(0, row, QString::number(row));
    // The columns take 30 + 76 = 106 of the 129 pixels. At 24 pixels a row only about a dozen rows
    // fit in the height, so scrolling tests have something to scroll. The fixed-column tests widen
    // column 0 to 45 to use the width up.
    grid->resize(129, 313);
    return grid;
}

// Shows the grid, gives it the focus and puts the current cell at (1, 1).
void ShowFocused(TStringGrid& grid) {
    // QVERIFY leaves the enclosing function with a plain return, so this helper must return void.
    // If the window never becomes active, the failure is recorded, the current cell is not set and
    // control goes back to the calling test. Tests that need another current cell must set it
    // after this call.
    grid.show();
    QApplication::setActiveWindow(&grid);
    grid.setFocus();
    QVERIFY(QTest::qWaitForWindowActive(&grid));
    grid.setCurrentCell(1, 1);
}

// Keys go where a user's keys go: to the focused widget (the grid or its open cell editor).
QWidget* KeyTarget(TStringGrid& grid) {
    // The focus has to be asked for again before each key: the first typed character opens a cell
    // editor, which takes the focus, and committing gives it back. The grid itself is used when no
    // widget has the focus.
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr ? focus : &grid;
}

// Only for Latin-1 text. toLatin1() gives 0 for a character outside that set, and a plain 'x' is
// sent in its place, so Cyrillic has to go through TypeUnicode. KeyTarget is called inside the
// loop so that the second character reaches the editor the first one opened.
void Type(TStringGrid& grid, const QString& text) {
    for (QChar c : text)
        QTest::keyClick(KeyTarget(grid), c.toLatin1() != 0 ? c.toLatin1() : 'x');
}

// The character travels only as the text of the key event, with Key_unknown as its code, much as a
// layout without a matching Qt key would deliver it. Code that looked at the key code alone would
// miss it.
void TypeUnicode(TStringGrid& grid, const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, KeyTarget(grid), Qt::Key_unknown, QString(c),
                            Qt::NoModifier);
}

// While an edit is open the key goes to the editor, not the grid. Shortcuts meant for the grid are
// sent with QTest::keyClick(grid.get(), ...) instead.
void Press(TStringGrid& grid, Qt::Key key) {
    QTest::keyClick(KeyTarget(grid), key);
}

// Reads what the view displays, not what is stored. The model has no header row, so grid row r is
// model row r - 1: Shown(grid, 1, 9) asks for model row 8. Header texts must be read with
// headerData.
QString Shown(const TStringGrid& grid, int col, int row) {
    return grid.model()->index(row - 1, col).data(Qt::DisplayRole).toString();
}

// The point is in viewport coordinates, so mouse events using it must be sent to grid.viewport().
// The row is shifted by one as in Shown.
QPoint CellCentre(const TStringGrid& grid, int col, int row) {
    return grid.visualRect(grid.model()->index(row - 1, col)).center();
}

// A small table with a fixed column of row numbers and two value columns, three data rows.
std::unique_ptr<TStringGrid> MakeSmallTable() {
    // Editing is not switched on here, and the context menu test relies on this being a read-only
    // grid. Row 2 reads "2", "2,5", "0,2", which is where the expected clipboard texts come from.
    auto grid = std::make_unique<TStringGrid>();
    grid->setColCount(3);
    grid->setRowCount(4);
    grid->setColWidth(0, 30);
    grid->setDefaultRowHeight(24);
    // The two leading blanks of "  X" matter: the copy tests expect them unchanged in the copied
    // header.
    const QStringList header = {QStringLiteral("№"), QStringLiteral("  X"),
                                QStringLiteral("F*(x)")};
    for (int col = 0; col < 3; ++col)
        grid->setCell(col, 0, header[col]);
    for (int row = 1; row <= 3; ++row) {
        grid->setCell(0, row, QString::number(row));
        grid->setCell(1, row, QStringLiteral("%1,5").arg(row));
        grid->setCell(2, row, QStringLiteral("0,%1").arg(row));
    }
    grid->resize(260, 140);
    return grid;
}

// A separator becomes "-", so one list comparison checks the texts, their order and their grouping
// together.
QStringList ActionTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Looks the action up by object name, not by its visible text, and only among the menu's own
// descendants. An unknown name gives null, and the callers use the result at once, so renaming an
// action means changing the tests too.
QAction* ActionNamed(const QMenu& menu, const char* name) {
    return menu.findChild<QAction*>(QLatin1String(name));
}

} // namespace

// Qt Test runs each private slot as a test, except that init and cleanup run around every test
// function and every data row, and a slot ending in _data supplies the rows for the slot of the
// same name. Each test builds its own grid, so none depends on the order; the clipboard is shared,
// and tests that read it write it first.
class TestStringGrid : public QObject {
    Q_OBJECT

private slots:
    // Every data row gets a watchdog of its own; cleanup destroys it before the next one is made.
    void init() { watchdog_ = std::make_unique<pelor::testing::ModalWatchdog>(); }
    void cleanup() { watchdog_.reset(); }

    void aSmallerRowCountHidesRowsAndALargerOneShowsTheirTextsAgain() {
        auto grid = MakeInputGrid();
        for (int row = 1; row <= 10; ++row)
            grid->setCell(1, row, QStringLiteral("%1,5").arg(row));
        // Four rows are the header and rows 1 to 3, so the model reports 3. Row 9 is no longer
        // shown, yet cell() still finds its text, because lowering the count does not erase the
        // store.
        grid->setRowCount(4);
        QCOMPARE(grid->rowCount(), 4);
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->cell(1, 3), QStringLiteral("3,5"));
        QCOMPARE(grid->cell(1, 9), QStringLiteral("9,5"));

        // Shown goes through the model, so these checks prove that the texts are displayed again
        // and not merely still stored. Row 10 is the last one shown at a count of 11.
        grid->setRowCount(11);
        QCOMPARE(grid->model()->rowCount(), 10);
        QCOMPARE(Shown(*grid, 1, 9), QStringLiteral("9,5"));
        QCOMPARE(Shown(*grid, 0, 10), QStringLiteral("10"));
    }

    // Taken-over texts read as if they had been written one by one, and the column's other
    // texts stay, however many there are.
    void adoptedTextsReadLikeWrittenOnesAndTheOtherTextsStay_data() {
        // otherRows sets how far old texts reach past row 3. The adopted block covers rows 1 to 4,
        // so 0 leaves only the header outside it, 10 leaves rows 5 to 13, and 200 leaves rows 5 to
        // 203, beyond the 101 rows shown.
        QTest::addColumn<int>("otherRows");
        QTest::newRow("a header alone beside them") << 0;
        QTest::newRow("a few rows past them") << 10;
        QTest::newRow("many rows past them") << 200;
    }
    void adoptedTextsReadLikeWrittenOnesAndTheOtherTextsStay() {
        QFETCH(int, otherRows);
        auto grid = MakeInputGrid();
        grid->setCell(1, 0, QStringLiteral("X"));
        for (int row = 1; row <= 3 + otherRows; ++row)
            grid->setCell(1, row, QStringLiteral("old %1").arg(row));
        // One digit and 17 MiB of blanks, 17,825,793 bytes, so a single text dwarfs its neighbours
        // in the same buffer.
        const std::string longText = "7" + std::string(std::size_t{17} << 20, ' ');
        std::string bytes = "1,5" + longText + "-2";
        // All texts lie end to end in one buffer, and each entry is the offset just past its text;
        // a text starts where the one before it ended. Here "1,5" is bytes 0 to 3, the second text
        // is empty because its end is 3 again, the long text follows, and "-2" ends at the
        // buffer's size, 17,825,798. The ends must be computed before bytes is moved from.
        std::vector<std::uint32_t> ends{3, 3, std::uint32_t(3 + longText.size()),
                                        std::uint32_t(bytes.size())};
        grid->adoptColumnTexts(1, 1, std::move(bytes), std::move(ends));
        QCOMPARE(grid->cell(1, 0), QStringLiteral("X"));
        QCOMPARE(grid->cell(1, 1), QStringLiteral("1,5"));
        QCOMPARE(grid->cell(1, 2), QString());
        QCOMPARE(grid->shownColumnUtf8Texts(1, 3, 3).at(0), longText);
        QCOMPARE(grid->cell(1, 4), QStringLiteral("-2"));
        // Adoption must stop after row 4. With otherRows 0 the last row is 3, so the loop has
        // nothing to check.
        for (int row = 5; row <= 3 + otherRows; ++row)
            QCOMPARE(grid->cell(1, row), QStringLiteral("old %1").arg(row));
        // With 200 other rows, texts are stored down to row 203, but neither setCell nor the
        // adoption of four rows that are already shown raises the row count.
        QCOMPARE(grid->rowCount(), 101);
        // Later writes go on as usual.
        grid->setCell(1, 2, QStringLiteral("8"));
        // One write fills an adopted empty text and the other empties an adopted full one. Row 4
        // is read afterwards to show that changing the lengths of earlier texts does not disturb a
        // later one.
        grid->setCell(1, 1, QString());
        QCOMPARE(grid->cell(1, 2), QStringLiteral("8"));
        QCOMPARE(grid->cell(1, 1), QString());
        QCOMPARE(grid->cell(1, 4), QStringLiteral("-2"));
    }

    void aRowCountBelowOneKeepsTheHeaderRow() {
        auto grid = MakeInputGrid();
        // A count of 0 is raised to 1, because the header row always exists. The model then has no
        // data rows but still answers for the header.
        grid->setRowCount(0);
        QCOMPARE(grid->rowCount(), 1);
        QCOMPARE(grid->model()->rowCount(), 0);
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(),
                 QStringLiteral("           X"));
    }

    void aCellWrittenBeyondTheRowCountIsKeptButNotShown() {
        TStringGrid grid;
        grid.setColCount(7);
        grid.setRowCount(3);
        // With a count of 3 the last row shown is 2. Writing to row 8 stores the text without
        // adding rows, and a count of 9 makes row 8 the last one shown, with the text already
        // there.
        grid.setCell(6, 8, QStringLiteral("0,125"));
        QCOMPARE(grid.model()->rowCount(), 2);
        QCOMPARE(grid.cell(6, 8), QStringLiteral("0,125"));
        grid.setRowCount(9);
        QCOMPARE(Shown(grid, 6, 8), QStringLiteral("0,125"));
    }

    void theHeaderRowTextsAreTheHorizontalHeaderAndStayInViewWhileScrolling() {
        auto grid = MakeInputGrid();
        ShowFocused(*grid);
        const QAbstractItemModel* model = grid->model();
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), QStringLiteral("№"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("           X"));
        QVERIFY(grid->horizontalHeader()->isVisible());
        QVERIFY(!grid->verticalHeader()->isVisible());
        QCOMPARE(grid->horizontalHeader()->height(), 24);

        // The scroll bar must really have moved, or the header checks after it would pass without
        // testing anything. The header's bottom lies above the viewport's top, so scrolled cells
        // cannot cover it.
        grid->scrollToBottom();
        QVERIFY(grid->verticalScrollBar()->value() > 0);
        QVERIFY(grid->horizontalHeader()->isVisible());
        QVERIFY(grid->horizontalHeader()->geometry().bottom() < grid->viewport()->geometry().top());

        // Writing to row 0 after the grid is on screen has to reach the horizontal header as well,
        // since that row exists in the model only as header data.
        grid->setCell(1, 0, QStringLiteral("     F*(x)"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("     F*(x)"));
    }

    void columnWidthsAndRowHeightsAreTheOnesSet() {
        auto grid = MakeInputGrid();
        QCOMPARE(grid->colWidth(0), 30);
        QCOMPARE(grid->colWidth(1), 76);
        QCOMPARE(grid->rowHeight(0), 24);
        QCOMPARE(grid->rowHeight(99), 24);
        grid->setColWidth(0, 45);
        QCOMPARE(grid->colWidth(0), 45);
        QCOMPARE(grid->colWidth(1), 76);

        // The default width replaces widths set one by one: columns 0 and 1 were 45 and 76 and
        // must now be 83 like the new ones.
        grid->setColCount(7);
        grid->setDefaultColWidth(83);
        for (int col = 0; col < 7; ++col)
            QCOMPARE(grid->colWidth(col), 83);
    }

    void theFixedColumnTakesNoEditNoCurrentCellAndNoArrowKey() {
        auto grid = MakeInputGrid();
        ShowFocused(*grid);
        const QModelIndex fixedCell = grid->model()->index(4, 0);
        QVERIFY(!(grid->model()->flags(fixedCell) & Qt::ItemIsEditable));
        QCOMPARE(fixedCell.data(Qt::BackgroundRole).value<QColor>(), QColor(0xA6, 0xCA, 0xF0));

        // The whole request is refused, row included: the current cell stays at (1, 1), where
        // ShowFocused put it, and does not become (1, 5).
        grid->setCurrentCell(0, 5);
        QCOMPARE(grid->currentCol(), 1);
        QCOMPARE(grid->currentRow(), 1);

        Press(*grid, Qt::Key_Left);
        QCOMPARE(grid->currentCol(), 1);

        // A click could make the fixed cell current, and a double click could also open an editor.
        // Neither may happen, and the row number must survive both.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 0, 3));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 0, 3));
        QVERIFY(!grid->isEditing());
        QCOMPARE(grid->currentCol(), 1);
        QCOMPARE(grid->cell(0, 3), QStringLiteral("3"));
    }

    void theFixedColourCanBeChangedAndAGridMayHaveNoFixedColumn() {
        TStringGrid grid;
        grid.setColCount(7);
        // With no fixed columns, column 0 behaves like a value column: it has no background of its
        // own even though a fixed colour is set, it can be selected, and it can hold the current
        // cell.
        grid.setFixedCols(0);
        grid.setFixedColor(QColor(0xCE, 0xE4, 0xFD));
        QCOMPARE(grid.fixedColor(), QColor(0xCE, 0xE4, 0xFD));
        QVERIFY(!grid.model()->index(0, 0).data(Qt::BackgroundRole).isValid());
        QVERIFY(grid.model()->flags(grid.model()->index(0, 0)) & Qt::ItemIsSelectable);
        grid.setCurrentCell(0, 1);
        QCOMPARE(grid.currentCol(), 0);
    }

    void typingStartsEditingWithTheHookApplied_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        // A full stop as the first key is handled while no editor is open yet, and in the next row
        // it arrives inside an open editor. Both paths need the hook. "1..2" shows that the grid
        // only maps characters and does not check that the result is a number.
        QTest::newRow("a full stop as the first key becomes a comma") << ""
                                                                      << ".5"
                                                                      << ",5";
        QTest::newRow("a full stop typed while editing becomes a comma") << ""
                                                                         << "1.25"
                                                                         << "1,25";
        QTest::newRow("every full stop typed becomes a comma") << ""
                                                               << "1..2"
                                                               << "1,,2";
        QTest::newRow("typing replaces the text the cell had") << "7"
                                                               << "3.5"
                                                               << "3,5";
        QTest::newRow("other keys pass unchanged") << ""
                                                   << "-1e5 x"
                                                   << "-1e5 x";
    }
    void typingStartsEditingWithTheHookApplied() {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        auto grid = MakeInputGrid();
        grid->setCell(1, 1, before);
        ShowFocused(*grid);
        QSignalSpy edited(grid.get(), &TStringGrid::cellEdited);

        // The first character is typed on its own so that the test can see the editor open before
        // the rest goes into it.
        Type(*grid, typed.left(1));
        QVERIFY(grid->isEditing());
        Type(*grid, typed.mid(1));
        QCOMPARE(grid->cell(1, 1), before); // nothing is stored before the edit ends
        Press(*grid, Qt::Key_Return);

        QVERIFY(!grid->isEditing());
        QCOMPARE(grid->cell(1, 1), after);
        QCOMPARE(Shown(*grid, 1, 1), after);
        // Return commits and also moves the current cell down from row 1 to row 2. The signal
        // still reports the cell that was edited, followed by its old and its new text.
        QCOMPARE(grid->currentRow(), 2);
        QCOMPARE(edited.count(), 1);
        const QList<QVariant> args = edited.front();
        QCOMPARE(args.at(0).toInt(), 1);
        QCOMPARE(args.at(1).toInt(), 1);
        QCOMPARE(args.at(2).toString(), before);
        QCOMPARE(args.at(3).toString(), after);
    }

    void typedCyrillicTextIsStoredExactly() {
        auto grid = MakeInputGrid();
        ShowFocused(*grid);
        // These letters lie outside Latin-1, so Type would have sent 'x' for them. The last check
        // compares UTF-8 bytes with a narrow literal, which holds only if the compiler encodes
        // such literals as UTF-8.
        TypeUnicode(*grid, QStringLiteral("ёж 1,5"));
        Press(*grid, Qt::Key_Enter);
        QCOMPARE(grid->cell(1, 1), QStringLiteral("ёж 1,5"));
        QCOMPARE(grid->shownColumnUtf8Texts(1, 1, 1).front(), std::string("ёж 1,5"));
    }

    void aHookReturningNoCharacterDropsTheKey() {
        auto grid = MakeInputGrid();
        // A null QChar from the hook means that the key is dropped. "x" therefore does not even
        // open the editor; of "1a2", the 1 opens it, the a is dropped inside it and the 2 is
        // added, giving "12".
        grid->setKeyPressHook([](QChar c) { return c.isDigit() ? c : QChar(); });
        ShowFocused(*grid);
        Type(*grid, "x");
        QVERIFY(!grid->isEditing());
        Type(*grid, "1a2");
        Press(*grid, Qt::Key_Return);
        QCOMPARE(grid->cell(1, 1), QStringLiteral("12"));
    }

    void keysMoveTheCurrentCell_data() {
        QTest::addColumn<int>("startRow");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("endCol");
        QTest::addColumn<int>("endRow");
        // Each row gives the start row in column 1, the keys in order, and the column and row
        // expected at the end. In the last case the column goes 1, 2, 1 and stays 1, because the
        // second Left meets the fixed column.
        QTest::newRow("Enter moves one row down") << 1 << QList<int>{Qt::Key_Return} << 1 << 2;
        QTest::newRow("the keypad Enter moves one row down")
            << 1 << QList<int>{Qt::Key_Enter} << 1 << 2;
        QTest::newRow("Down and Up come back")
            << 5 << QList<int>{Qt::Key_Down, Qt::Key_Up} << 1 << 5;
        QTest::newRow("Up on the first row stays on it") << 1 << QList<int>{Qt::Key_Up} << 1 << 1;
        QTest::newRow("Enter on the last row stays on it")
            << 100 << QList<int>{Qt::Key_Return} << 1 << 100;
        QTest::newRow("Left stops at the fixed column") << 3 << QList<int>{Qt::Key_Left} << 1 << 3;
        QTest::newRow("Right moves to the next column") << 3 << QList<int>{Qt::Key_Right} << 2 << 3;
        QTest::newRow("Right then Left comes back to the first value column")
            << 3 << QList<int>{Qt::Key_Right, Qt::Key_Left, Qt::Key_Left} << 1 << 3;
    }
    void keysMoveTheCurrentCell() {
        QFETCH(int, startRow);
        QFETCH(QList<int>, keys);
        QFETCH(int, endCol);
        QFETCH(int, endRow);
        auto grid = MakeInputGrid();
        // The input grid has one value column only; a third column gives Right somewhere to go.
        grid->setColCount(3);
        ShowFocused(*grid);
        grid->setCurrentCell(1, startRow);
        for (int key : keys)
            Press(*grid, static_cast<Qt::Key>(key));
        QCOMPARE(grid->currentCol(), endCol);
        QCOMPARE(grid->currentRow(), endRow);
        QVERIFY(!grid->isEditing());
        // Moving by key must leave exactly the current cell selected. GridRect takes left, top,
        // right, bottom, so one cell repeats its column and row.
        QCOMPARE(grid->selectedRange(), (GridRect{endCol, endRow, endCol, endRow}));
    }

    void arrowKeysWhileEditingCommitAndMove_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("endRow");
        QTest::newRow("Down commits and moves down") << int(Qt::Key_Down) << 6;
        QTest::newRow("Up commits and moves up") << int(Qt::Key_Up) << 4;
    }
    void arrowKeysWhileEditingCommitAndMove() {
        QFETCH(int, key);
        QFETCH(int, endRow);
        auto grid = MakeInputGrid();
        ShowFocused(*grid);
        // Starting in the middle at row 5 leaves room both ways, so Up must end at 4 and Down at
        // 6. The text has to land in row 5, the cell that was being edited, and not in the one
        // moved to.
        grid->setCurrentCell(1, 5);
        Type(*grid, "4.5");
        Press(*grid, static_cast<Qt::Key>(key));
        QVERIFY(!grid->isEditing());
        QCOMPARE(grid->cell(1, 5), QStringLiteral("4,5"));
        QCOMPARE(grid->currentRow(), endRow);
    }

    void leftAndRightWhileEditingMoveTheCaretNotTheCell() {
        auto grid = MakeInputGrid();
        ShowFocused(*grid);
        // Left puts the caret between 1 and 5, the full stop enters there as a comma, Right steps
        // over the 5 and 0 is added at the end: "15", "1,5", "1,50". Had either arrow left the
        // cell, the text would have been committed early.
        Type(*grid, "15");
        Press(*grid, Qt::Key_Left);
        Type(*grid, ".");
        Press(*grid, Qt::Key_Right);
        Type(*grid, "0");
        QVERIFY(grid->isEditing());
        Press(*grid, Qt::Key_Return);
        QCOMPARE(grid->cell(1, 1), QStringLiteral("1,50"));
    }

    void f2EditsTheTextTheCellHasAndEscapeDropsTheEdit() {
        auto grid = MakeInputGrid();
        grid->setCell(1, 1, QStringLiteral("12"));
        ShowFocused(*grid);
        QSignalSpy edited(grid.get(), &TStringGrid::cellEdited);

        Press(*grid, Qt::Key_F2);
        QVERIFY(grid->isEditing());
        // The open editor is the focused widget. The pointer is used only until Escape, since the
        // view may dispose of the editor once the edit closes.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        QVERIFY(editor != nullptr);
        QCOMPARE(editor->text(), QStringLiteral("12"));
        // End puts the caret after the existing text and drops any selection, so the typed keys
        // are added to "12" whatever state the editor opened in.
        Press(*grid, Qt::Key_End);
        Type(*grid, ".5");
        QCOMPARE(editor->text(), QStringLiteral("12,5"));
        // Escape must restore "12" without a cellEdited signal; the second round commits and
        // brings the count to exactly one.
        Press(*grid, Qt::Key_Escape);
        QVERIFY(!grid->isEditing());
        QCOMPARE(grid->cell(1, 1), QStringLiteral("12"));
        QCOMPARE(edited.count(), 0);

        Press(*grid, Qt::Key_F2);
        Press(*grid, Qt::Key_End);
        Type(*grid, "3");
        Press(*grid, Qt::Key_Return);
        QCOMPARE(grid->cell(1, 1), QStringLiteral("123"));
        QCOMPARE(edited.count(), 1);
    }

    void anEditThatChangesNothingReportsNothing() {
        auto grid = MakeInputGrid();
        grid->setCell(1, 1, QStringLiteral("7"));
        ShowFocused(*grid);
        QSignalSpy edited(grid.get(), &TStringGrid::cellEdited);
        // Typing replaces the old "7" with an equal "7". Return still moves down, but with no
        // difference between old and new text there is no signal.
        Type(*grid, "7");
        Press(*grid, Qt::Key_Return);
        QCOMPARE(edited.count(), 0);
        QCOMPARE(grid->currentRow(), 2);
    }

    void aGridWithoutEditingNeitherEditsNorSearchesOnTyping() {
        auto grid = MakeInputGrid();
        grid->setEditingEnabled(false);
        // Each row shows the last digit of its number, so Qt's built-in keyboard search would find
        // a match for any digit: "5" would jump to row 5 and "9" to row 9.
        for (int row = 1; row <= 100; ++row)
            grid->setCell(1, row, QString::number(row % 10));
        ShowFocused(*grid);
        Type(*grid, "5");
        Press(*grid, Qt::Key_F2);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 1, 2));
        QVERIFY(!grid->isEditing());
        QCOMPARE(grid->cell(1, 1), QStringLiteral("1"));
        // Row 2 became current through the double click, not through typing. The "9" typed next
        // must leave it there.
        QCOMPARE(grid->currentRow(), 2);
        Type(*grid, "9");
        QCOMPARE(grid->currentRow(), 2);
    }

    void settingCellsByProgramReportsNoEdit() {
        auto grid = MakeInputGrid();
        QSignalSpy edited(grid.get(), &TStringGrid::cellEdited);
        grid->setCell(1, 3, QStringLiteral("2,5"));
        // The call takes views of texts, so the string is a named variable that outlives it.
        // Neither way of writing may emit cellEdited or add an undo step; both belong to edits
        // made by the user.
        const std::string text = "3,5";
        grid->appendColumnTexts(1, 4, {text});
        QCOMPARE(edited.count(), 0);
        QCOMPARE(grid->undoStack()->count(), 0);
        QCOMPARE(Shown(*grid, 1, 3), QStringLiteral("2,5"));
        QCOMPARE(Shown(*grid, 1, 4), QStringLiteral("3,5"));
    }

    void aBulkAppendGrowsTheRowsWithOneInsertion() {
        auto grid = MakeInputGrid();
        // Only the header row is left, so all 600 rows have to be added by the append. Exactly one
        // rowsInserted signal is allowed, and no model reset.
        grid->setRowCount(1);
        QSignalSpy inserted(grid->model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy reset(grid->model(), &QAbstractItemModel::modelReset);

        std::vector<std::string> lines;
        for (int i = 0; i < 600; ++i)
            lines.push_back(std::to_string(i) + ",5");
        // The views point into the strings of lines, so they are made only after the last
        // push_back; growing the vector later could move the strings and leave the views dangling.
        const std::vector<std::string_view> texts(lines.begin(), lines.end());
        grid->appendColumnTexts(1, 1, texts);

        QCOMPARE(grid->rowCount(), 601);
        QCOMPARE(inserted.count(), 1);
        QCOMPARE(reset.count(), 0);
        QCOMPARE(Shown(*grid, 1, 1), QStringLiteral("0,5"));
        QCOMPARE(Shown(*grid, 1, 600), QStringLiteral("599,5"));
        // Column 0 keeps its row numbers, and rows past them stay empty.
        QCOMPARE(Shown(*grid, 0, 100), QStringLiteral("100"));
        // MakeInputGrid numbered rows up to 100 only, so row 101 is new and its fixed cell has no
        // text.
        QCOMPARE(Shown(*grid, 0, 101), QString());
    }

    void aBulkAppendOverShownRowsOverwritesThemWithoutNewRows() {
        auto grid = MakeInputGrid();
        QSignalSpy inserted(grid->model(), &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(grid->model(), &QAbstractItemModel::dataChanged);
        grid->setCell(1, 2, QStringLiteral("old"));
        // The setCell above has announced its own change. Clearing the spy makes the count of 1
        // stand for the append alone, three rows in one signal. The empty second text must
        // overwrite "old", and row 4 must stay untouched.
        changed.clear();
        const std::vector<std::string_view> texts{"1", "", "3"};
        grid->appendColumnTexts(1, 1, texts);
        QCOMPARE(grid->rowCount(), 101);
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(ColumnTexts(*grid, 1, 1, 4),
                 (std::vector<QString>{"1", QString(), "3", QString()}));
    }

    void hiddenRowsKeepTheirTextsButReadAsEmptyWhenShown() {
        auto grid = MakeInputGrid();
        grid->setCell(1, 1, QStringLiteral("а"));
        grid->setCell(1, 3, QStringLiteral("в"));
        // Only row 1 stays shown. cell() still returns the text of row 3, while
        // shownColumnUtf8Texts gives "" for every row past the count and still returns one entry
        // per row asked for.
        grid->setRowCount(2);
        QCOMPARE(ColumnTexts(*grid, 1, 1, 3), (std::vector<QString>{"а", QString(), "в"}));
        QCOMPARE(grid->shownColumnUtf8Texts(1, 1, 3), (std::vector<std::string>{"а", "", ""}));
        // A range that ends before it starts gives no entries. A negative column or a row far past
        // anything stored reads as an empty text and does not fail.
        QVERIFY(grid->shownColumnUtf8Texts(1, 3, 2).empty());
        QCOMPARE(grid->cell(-1, 1), QString());
        QCOMPARE(grid->cell(5, 1000000), QString());
    }

    void manyOverwritesKeepEveryCellRight() {
        // Churn in some rows makes the store rebuild its buffer; the rows left alone, short,
        // empty or not, must come through every rebuild unchanged.
        TStringGrid grid;
        grid.setRowCount(3001);
        // Texts of 0 to 3 letters, with Cyrillic ones, two bytes each in UTF-8, on every third
        // row. Row 1001 gives "n", row 1002 gives "кк" and row 1004 gives nothing, so character
        // counts and byte counts differ.
        const auto steady = [](int row) {
            if (row % 4 == 0)
                return QString();
            const QChar letter = row % 3 == 0 ? QChar(0x0430 + row % 32) : QChar('a' + row % 26);
            return QString(row % 4, letter);
        };
        for (int row = 1001; row <= 3000; ++row)
            grid.setCell(1, row, steady(row));
        // The length changes from round to round, so a new text often does not fit the place of
        // the old one. Row 1 is "a1" in round 0 and "hhhhh1" in round 59; row 7 in round 0 has no
        // letters and is just "7".
        const auto churn = [](int row, int round) {
            return QString(row % 7 + round % 5, QLatin1Char('a' + round % 26)) +
                   QString::number(row);
        };
        for (int round = 0; round < 60; ++round) {
            for (int row = 1; row <= 1000; ++row)
                grid.setCell(1, row, churn(row, round));
        }
        // Round 59 is the last of the 60, so only its texts may remain after the 60,000 writes.
        // The steady rows were written once, before the churn.
        for (int row = 1; row <= 1000; ++row)
            QCOMPARE(grid.cell(1, row), churn(row, 59));
        for (int row = 1001; row <= 3000; ++row)
            QCOMPARE(grid.cell(1, row), steady(row));
    }

    void aVeryLongTextIsKeptWhole() {
        TStringGrid grid;
        // The parentheses matter: this is the constructor that takes a count and a character,
        // giving 17 MiB of sevens. The short texts on both sides show whether the row after the
        // long one is still found, and replacing the long text must work as for any other.
        const std::string longText(17 * 1024 * 1024, '7');
        grid.appendColumnTexts(1, 1, {"1", longText, "3"});
        QCOMPARE(grid.shownColumnUtf8Texts(1, 2, 2).front().size(), longText.size());
        QCOMPARE(grid.cell(1, 3), QStringLiteral("3"));
        grid.setCell(1, 2, QStringLiteral("2"));
        QCOMPARE(grid.cell(1, 2), QStringLiteral("2"));
    }

    void selectedRangeCoversADraggedBlock() {
        auto grid = MakeInputGrid();
        grid->setColCount(3);
        ShowFocused(*grid);
        // The block is made by a click, which sets the anchor, and a Shift+click, which extends
        // the selection to the opposite corner. The third column is needed for a block two columns
        // wide.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 1, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          CellCentre(*grid, 2, 4));
        QCOMPARE(grid->selectedRange(), (GridRect{1, 2, 2, 4}));
    }

    // ----- clipboard -----

    void ctrlCCopiesTheSelectionAsTabSeparatedLines_data() {
        QTest::addColumn<GridRect>("block"); // empty: Ctrl+A
        QTest::addColumn<QString>("expected");
        // Tabs separate columns and line feeds separate rows, with nothing after the last row. A
        // block covering every data row of a column still leaves the header out; only Ctrl+A adds
        // the header and the fixed column here.
        QTest::newRow("the current cell alone, as its bare text")
            << GridRect{2, 2, 2, 2} << QStringLiteral("0,2");
        QTest::newRow("a block of data cells, no line end after the last row")
            << GridRect{1, 2, 2, 3} << QStringLiteral("2,5\t0,2\n3,5\t0,3");
        QTest::newRow("a dragged block over a whole column leaves the header row out")
            << GridRect{2, 1, 2, 3} << QStringLiteral("0,1\n0,2\n0,3");
        QTest::newRow("select all is the whole table, fixed column and header included")
            << GridRect{} << QStringLiteral("№\t  X\tF*(x)\n1\t1,5\t0,1\n2\t2,5\t0,2\n3\t3,5\t0,3");
    }
    void ctrlCCopiesTheSelectionAsTabSeparatedLines() {
        QFETCH(GridRect, block);
        QFETCH(QString, expected);
        auto grid = MakeSmallTable();
        ShowFocused(*grid);
        // A known text goes in first, so a copy that did nothing fails the comparison instead of
        // matching what an earlier data row left behind.
        QGuiApplication::clipboard()->setText(QStringLiteral("stale"));
        if (block.isEmpty()) {
            QTest::keyClick(grid.get(), Qt::Key_A, Qt::ControlModifier);
        } else {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              CellCentre(*grid, block.left, block.top));
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                              CellCentre(*grid, block.right, block.bottom));
        }
        QTest::keyClick(grid.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    }

    void aClickOnAColumnHeaderSelectsTheColumnAndTheFixedHeaderSelectsAll() {
        auto grid = MakeSmallTable();
        ShowFocused(*grid);
        QHeaderView* header = grid->horizontalHeader();
        // The point is relative to the header's own viewport, which is where the clicks below are
        // sent. sectionViewportPosition already allows for horizontal scrolling.
        const auto headerCentre = [header](int col) {
            return QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2,
                          header->height() / 2);
        };
        // selectedRange counts data rows only, so it gives rows 1 to 3, yet selectionText starts
        // with the header. A column picked by its header is thus copied differently from the same
        // cells picked as a block.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, headerCentre(1));
        QCOMPARE(grid->selectedRange(), (GridRect{1, 1, 1, 3}));
        QCOMPARE(grid->selectionText(), QStringLiteral("  X\n1,5\n2,5\n3,5"));

        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, headerCentre(0));
        QVERIFY(grid->selectionText().startsWith(QStringLiteral("№\t  X\tF*(x)\n1\t1,5")));
        QVERIFY2(grid->currentCol() >= 1, "a fixed cell never becomes current");

        // A click on a cell makes the selection plain cells again.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 2, 3));
        QCOMPARE(grid->selectionText(), QStringLiteral("0,3"));
    }

    void ctrlVAsksAnEditableGridToPasteTheClipboardText() {
        auto grid = MakeInputGrid();
        ShowFocused(*grid);
        QSignalSpy pastes(grid.get(), &TStringGrid::pasteRequested);
        QGuiApplication::clipboard()->setText(QStringLiteral("1.5\n2"));
        // The key goes to the grid with no editor open, so the grid emits pasteRequested with the
        // clipboard text as it is. The full stop in "1.5" stays, because the typing hook plays no
        // part here.
        QTest::keyClick(grid.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(pastes.count(), 1);
        QCOMPARE(pastes.at(0).at(0).toString(), QStringLiteral("1.5\n2"));
        QCOMPARE(grid->cell(1, 1), QString()); // the grid leaves the writing to its owner

        // With editing off the same shortcut must do nothing, so the spy still holds the one
        // earlier signal.
        grid->setEditingEnabled(false);
        QTest::keyClick(grid.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(pastes.count(), 1);
    }

    // ----- undo -----

    void ctrlZUndoesAnEditAndCtrlYOrCtrlShiftZRedoesIt() {
        auto grid = MakeInputGrid();
        ShowFocused(*grid);
        Type(*grid, QStringLiteral("1.5"));
        Press(*grid, Qt::Key_Return);
        // Return moved down to row 2, so the test goes back to edit the same cell again. The cell
        // then has the history "", "1,5", "2".
        grid->setCurrentCell(1, 1);
        Type(*grid, QStringLiteral("2"));
        Press(*grid, Qt::Key_Return);
        QCOMPARE(grid->cell(1, 1), QStringLiteral("2"));

        // Two undos walk back to "1,5" and then to the empty text. Ctrl+Y and Ctrl+Shift+Z each
        // redo one step, after which nothing is left to redo.
        QTest::keyClick(grid.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Shown(*grid, 1, 1), QStringLiteral("1,5"));
        QTest::keyClick(grid.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(Shown(*grid, 1, 1), QString());
        QTest::keyClick(grid.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(Shown(*grid, 1, 1), QStringLiteral("1,5"));
        QTest::keyClick(grid.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(Shown(*grid, 1, 1), QStringLiteral("2"));
        QVERIFY(!grid->undoStack()->canRedo());
    }

    void ctrlZInsideTheCellEditorBelongsToTheEditor() {
        auto grid = MakeInputGrid();
        ShowFocused(*grid);
        Type(*grid, QStringLiteral("7"));
        Press(*grid, Qt::Key_Return);
        grid->setCurrentCell(1, 2);
        Type(*grid, QStringLiteral("12"));
        // The grid has a step of its own to undo, the "7" in row 1. If it took the shortcut from
        // the open editor, that cell would be emptied and the check below would fail.
        QTest::keyClick(KeyTarget(*grid), Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(grid->isEditing());
        QCOMPARE(grid->cell(1, 1), QStringLiteral("7"));
    }

    void undoLeavesACellThatTheProgramRewroteAlone() {
        auto grid = MakeInputGrid();
        ShowFocused(*grid);
        Type(*grid, QStringLiteral("4"));
        Press(*grid, Qt::Key_Return);
        grid->setCell(1, 1, QStringLiteral("9,25")); // e.g. an import
        // The step recorded a change from empty to "4", but the cell no longer holds "4". Undo
        // leaves the newer text in place and the step is used up, so it cannot be offered again.
        QTest::keyClick(grid.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(grid->cell(1, 1), QStringLiteral("9,25"));
        QVERIFY(!grid->undoStack()->canUndo());
    }

    // ----- context menu -----

    void theContextMenuHoldsTheCommandsThatApply() {
        auto editable = MakeInputGrid();
        ShowFocused(*editable);
        // Text on the clipboard gives the paste command something to paste.
        QGuiApplication::clipboard()->setText(QStringLiteral("3"));
        std::unique_ptr<QMenu> menu(editable->createContextMenu());
        QCOMPARE(ActionTexts(*menu),
                 (QStringList{QStringLiteral("Отменить"), QStringLiteral("Повторить"),
                              QStringLiteral("-"), QStringLiteral("Копировать"),
                              QStringLiteral("Вставить")}));
        QVERIFY(!ActionNamed(*menu, "undoAction")->isEnabled());
        QVERIFY(!ActionNamed(*menu, "redoAction")->isEnabled());
        QVERIFY(ActionNamed(*menu, "copyAction")->isEnabled());
        QVERIFY(ActionNamed(*menu, "pasteAction")->isEnabled());

        Type(*editable, QStringLiteral("5"));
        Press(*editable, Qt::Key_Return);
        // The menu is built again after each change, because the enabled states checked here are
        // those found when it was created.
        menu.reset(editable->createContextMenu());
        QVERIFY(ActionNamed(*menu, "undoAction")->isEnabled());
        ActionNamed(*menu, "undoAction")->trigger();
        QCOMPARE(editable->cell(1, 1), QString());
        menu.reset(editable->createContextMenu());
        QVERIFY(ActionNamed(*menu, "redoAction")->isEnabled());

        QSignalSpy pastes(editable.get(), &TStringGrid::pasteRequested);
        ActionNamed(*menu, "pasteAction")->trigger();
        QCOMPARE(pastes.count(), 1);

        auto readOnly = MakeSmallTable();
        menu.reset(readOnly->createContextMenu());
        QCOMPARE(ActionTexts(*menu), QStringList{QStringLiteral("Копировать")});
        // ShowFocused was not called for this grid, so it has no current cell and nothing to copy.
        // Making (1, 2) current also selects it, which is enough for the copy of "2,5".
        QVERIFY(!ActionNamed(*menu, "copyAction")->isEnabled()); // nothing selected yet
        readOnly->setCurrentCell(1, 2);
        menu.reset(readOnly->createContextMenu());
        ActionNamed(*menu, "copyAction")->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("2,5"));
    }

    void aRightClickOpensTheMenu() {
        auto grid = MakeInputGrid();
        ShowFocused(*grid);
        const QPoint at = CellCentre(*grid, 1, 3);
        // The event carries the position twice, in viewport coordinates for finding the cell and
        // in screen coordinates for placing the menu.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &event);
        // The menu is found among the grid's children while it is still open, so handling the
        // event must not wait for the menu to close. The five entries include the separator.
        QMenu* menu = grid->findChild<QMenu*>();
        QVERIFY(menu != nullptr);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(ActionTexts(*menu).size(), 5);
        menu->close();
    }

    // ----- tooltips -----

    void aTextWiderThanItsColumnHasItAsTooltip_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("tooltip");
        QTest::newRow("a long number is cut and gets the tooltip")
            << QStringLiteral("1,23456789012346E15") << true;
        QTest::newRow("a short number fits and gets none") << QStringLiteral("1,5") << false;
        QTest::newRow("an empty cell gets none") << QString() << false;
    }
    void aTextWiderThanItsColumnHasItAsTooltip() {
        QFETCH(QString, text);
        QFETCH(bool, tooltip);
        auto grid = MakeInputGrid();
        grid->setCell(1, 2, text);
        // The header gets the same text, so one data row tests both places. For the empty case it
        // gets a short "X", which fits and must have no tooltip either.
        grid->setCell(1, 0, text.isEmpty() ? QStringLiteral("X") : text);
        const QVariant cellTip = grid->model()->index(1, 1).data(Qt::ToolTipRole);
        const QVariant headerTip = grid->model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole);
        QCOMPARE(cellTip.toString(), tooltip ? text : QString());
        QCOMPARE(headerTip.toString(), tooltip ? text : QString());
    }

    // ----- long texts, cut texts, the fixed column in view -----

    void aHugeCellHandsQtOnlyABoundedPrefixAndKeepsItsWholeText() {
        // A file line "1" followed by megabytes of blanks reads as a number; laying out such a
        // text froze the grid for seconds and crashed it inside Qt at 140 MiB.
        const std::string huge = "1" + std::string(20 * 1024 * 1024, ' ');
        auto grid = MakeInputGrid();
        grid->appendColumnTexts(1, 2, {huge});
        grid->setCell(1, 0, QString::fromStdString(huge));
        ShowFocused(*grid);

        // Model row 1 is grid row 2, where the append put the huge text.
        const QModelIndex index = grid->model()->index(1, 1);
        const QString display = index.data(Qt::DisplayRole).toString();
        const QString tip = index.data(Qt::ToolTipRole).toString();
        const QString headerDisplay =
            grid->model()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString();
        const QString headerTip =
            grid->model()->headerData(1, Qt::Horizontal, Qt::ToolTipRole).toString();
        // Display text and tooltip, for both cell and header, must stay within 2048 characters and
        // still begin like the real text.
        for (const QString& handed : {display, tip, headerDisplay, headerTip}) {
            QVERIFY2(handed.size() <= 2048, qPrintable(QString::number(handed.size())));
            QVERIFY(handed.startsWith(QStringLiteral("1   ")));
        }
        QVERIFY(tip.endsWith(QChar(0x2026)));
        QVERIFY(grid->shownText(1, 2).startsWith(QLatin1Char('1')));
        QVERIFY(grid->shownText(1, 2).endsWith(QChar(0x2026)));
        QVERIFY(grid->shownHeaderText(1).endsWith(QChar(0x2026)));
        // Grabbing the grid makes it paint itself, so the drawing code has to cope with the huge
        // texts here as well.
        QVERIFY(!grid->grab().isNull());

        // The bound applies to display and tooltip only. The edit role and the UTF-8 read return
        // all 20,971,521 characters, so a reader that needs the value must not take the display
        // text.
        QCOMPARE(index.data(Qt::EditRole).toString().size(), static_cast<qsizetype>(huge.size()));
        QCOMPARE(grid->shownColumnUtf8Texts(1, 2, 2).front(), huge);
    }

    void theCellEditorKeepsATextOfAnyLength() {
        // Longer than the line edit's default limit of 32767 characters, which cut it into 1.
        const QString longNumber =
            QStringLiteral("1,") + QString(99990, QLatin1Char('0')) + QStringLiteral("E300");
        auto grid = MakeInputGrid();
        grid->setCell(1, 1, longNumber);
        ShowFocused(*grid);

        // F2 loads the text and Return commits it at once, so an editor that cut it would store
        // the shortened text. The number has 2 + 99,990 + 4 = 99,996 characters, and losing the
        // "E300" would change its value entirely.
        Press(*grid, Qt::Key_F2);
        Press(*grid, Qt::Key_Return);
        QCOMPARE(grid->cell(1, 1).size(), longNumber.size());
        QCOMPARE(grid->cell(1, 1), longNumber);

        grid->setCurrentCell(1, 3);
        QGuiApplication::clipboard()->setText(longNumber);
        Press(*grid, Qt::Key_F2);
        // Pasting goes to the open editor here, not through the grid's pasteRequested signal, so
        // the editor has to accept the full length from the clipboard as well.
        QTest::keyClick(KeyTarget(*grid), Qt::Key_V, Qt::ControlModifier);
        Press(*grid, Qt::Key_Return);
        QCOMPARE(grid->cell(1, 3), longNumber);
    }

    void aCellTooLongForTheEditorRefusesF2VisiblyAndTakesTypingOver() {
        const std::string huge = "1" + std::string(5 * 1024 * 1024, ' ');
        auto grid = MakeInputGrid();
        grid->appendColumnTexts(1, 2, {huge});
        ShowFocused(*grid);
        grid->setCurrentCell(1, 2);

        // F2 and a double click would both load the old text into the editor. At 5 MiB both are
        // refused, F2 with a tooltip giving the reason, and the cell stays as it was.
        Press(*grid, Qt::Key_F2);
        QVERIFY(!grid->isEditing());
        QVERIFY(QToolTip::text().contains(QStringLiteral("слишком длинный")));
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 1, 2));
        QVERIFY(!grid->isEditing());
        QCOMPARE(grid->shownColumnUtf8Texts(1, 2, 2).front(), huge);

        // Typing replaces the text, so the editor never has to load the old one and opens
        // normally. The undo step must still hold the whole old text, since Ctrl+Z has to bring
        // back every byte.
        Type(*grid, QStringLiteral("7.5"));
        QVERIFY(grid->isEditing());
        Press(*grid, Qt::Key_Return);
        QCOMPARE(grid->cell(1, 2), QStringLiteral("7,5"));
        QTest::keyClick(grid.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(grid->shownColumnUtf8Texts(1, 2, 2).front(), huge);
    }

    void theFixedColumnNeverScrollsOutOfView_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Key 0 means that no key is pressed after the click, so the first row tests the click
        // alone.
        QTest::newRow("a click on a value cell wider than the view") << 0 << 0;
        QTest::newRow("Ctrl+End") << int(Qt::Key_End) << int(Qt::ControlModifier);
        QTest::newRow("End") << int(Qt::Key_End) << 0;
        QTest::newRow("Right") << int(Qt::Key_Right) << 0;
    }
    void theFixedColumnNeverScrollsOutOfView() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        // The second grid in the distribution-function view: 45 + 76 pixels of columns in a grid
        // of 129 with a vertical scroll bar and no horizontal one.
        auto grid = MakeInputGrid();
        grid->setEditingEnabled(false);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        grid->setColWidth(0, 45);
        for (int row = 1; row <= 100; ++row) {
            grid->setCell(0, row, QStringLiteral("-1234,5678"));
            grid->setCell(1, row, QStringLiteral("0,01"));
        }
        ShowFocused(*grid);
        // Checks the setup itself: 45 + 76 = 121 pixels of columns must exceed the viewport beside
        // the scroll bar. If they fitted, nothing could scroll and the checks below would prove
        // nothing.
        QVERIFY(grid->columnWidth(0) + grid->columnWidth(1) > grid->viewport()->width());

        // The clicked column is partly out of view, which is when a Qt table would normally scroll
        // sideways to reveal it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 1, 2));
        if (key != 0)
            QTest::keyClick(grid.get(), static_cast<Qt::Key>(key),
                            static_cast<Qt::KeyboardModifiers>(modifiers));
        // The scroll bar, the cells and the header are checked separately, since the header could
        // slip out of line with the cells.
        QCOMPARE(grid->horizontalScrollBar()->value(), 0);
        QCOMPARE(grid->columnViewportPosition(0), 0);
        QCOMPARE(grid->horizontalHeader()->sectionViewportPosition(0), 0);
        QVERIFY(grid->shownText(0, grid->currentRow()).startsWith(QStringLiteral("-1")));
    }

    void aTextWiderThanWhatIsInViewIsCutWithAMark_data() {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("cut");
        QTest::newRow("a negative number in the 45-pixel fixed column keeps its sign")
            << 0 << QStringLiteral("-1234,5678") << true;
        QTest::newRow("a number of eight digits before the comma, cut by the edge of the view")
            << 1 << QStringLiteral("98765432,1") << true;
        QTest::newRow("a number whose last digits alone do not fit")
            << 1 << QStringLiteral("4567890,0625") << true;
        QTest::newRow("a long exponent form")
            << 1 << QStringLiteral("-1,79769313486232E308") << true;
        QTest::newRow("a short number is shown whole") << 1 << QStringLiteral("187,3") << false;
        QTest::newRow("a short negative number in the fixed column is shown whole")
            << 0 << QStringLiteral("-12,5") << false;
    }
    void aTextWiderThanWhatIsInViewIsCutWithAMark() {
        QFETCH(int, col);
        QFETCH(QString, text);
        QFETCH(bool, cut);
        // The second grid in the distribution-function view, in the window's 11-pixel font.
        auto grid = MakeInputGrid();
        // Which texts fit depends on the font, so its size is fixed in pixels and does not follow
        // the screen's resolution.
        QFont font = grid->font();
        font.setPixelSize(11);
        grid->setFont(font);
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        grid->setColWidth(0, 45);
        grid->setCell(col, 4, text);
        grid->setCell(col, 0, text);
        ShowFocused(*grid);

        for (const QString& shown : {grid->shownText(col, 4), grid->shownHeaderText(col)}) {
            if (!cut) {
                QCOMPARE(shown, text);
                continue;
            }
            // A cut text must end in the ellipsis and keep at least two characters before it. With
            // the mark removed, the rest must be the beginning of the real text, so the sign and
            // the leading digits are never what gets lost.
            QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
            QVERIFY2(shown.size() >= 3, qPrintable(shown));
            QVERIFY2(text.startsWith(shown.chopped(1)), qPrintable(shown));
        }
        // The tooltip has to agree with the drawing: the whole text when it was cut and nothing
        // when it was not. Model row 3 is grid row 4.
        const QString tip = grid->model()->index(3, col).data(Qt::ToolTipRole).toString();
        QCOMPARE(tip, cut ? text : QString());
    }

    // ----- Delete, focus, disabled look -----

    void deleteClearsTheSelectedCellsAsOneUndoStep() {
        auto grid = MakeInputGrid();
        for (int row = 1; row <= 6; ++row)
            grid->setCell(1, row, QStringLiteral("%1,5").arg(row));
        ShowFocused(*grid);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, CellCentre(*grid, 1, 2));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier,
                          CellCentre(*grid, 1, 4));
        QSignalSpy edited(grid.get(), &TStringGrid::cellEdited);

        // Three cells are cleared in one undo step, and cellEdited stays silent, so code that
        // follows changes through that signal does not hear of a Delete.
        Press(*grid, Qt::Key_Delete);
        QCOMPARE(ColumnTexts(*grid, 1, 1, 5),
                 (std::vector<QString>{"1,5", QString(), QString(), QString(), "5,5"}));
        QCOMPARE(Shown(*grid, 1, 3), QString());
        QCOMPARE(grid->cell(0, 3), QStringLiteral("3"));
        QCOMPARE(grid->undoStack()->count(), 1);
        QCOMPARE(edited.count(), 0);

        QTest::keyClick(grid.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ColumnTexts(*grid, 1, 2, 4), (std::vector<QString>{"2,5", "3,5", "4,5"}));
        QTest::keyClick(grid.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(ColumnTexts(*grid, 1, 2, 4), (std::vector<QString>{{}, {}, {}}));

        // Nothing left to clear: no step.
        Press(*grid, Qt::Key_Delete);
        QCOMPARE(grid->undoStack()->count(), 1);

        // The whole grid: the fixed column keeps its numbers.
        QTest::keyClick(grid.get(), Qt::Key_A, Qt::ControlModifier);
        Press(*grid, Qt::Key_Delete);
        QCOMPARE(ColumnTexts(*grid, 1, 1, 6), (std::vector<QString>{{}, {}, {}, {}, {}, {}}));
        QCOMPARE(grid->cell(0, 100), QStringLiteral("100"));
        QTest::keyClick(grid.get(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(grid->cell(1, 1), QStringLiteral("1,5"));
        QCOMPARE(grid->cell(1, 6), QStringLiteral("6,5"));
    }

    void deleteChangesNothingInAGridWithoutEditing() {
        auto grid = MakeInputGrid();
        // The value is written by the program, which adds no undo step, so the count of 0 at the
        // end speaks for the Delete key alone.
        grid->setCell(1, 1, QStringLiteral("7"));
        grid->setEditingEnabled(false);
        ShowFocused(*grid);
        Press(*grid, Qt::Key_Delete);
        QCOMPARE(grid->cell(1, 1), QStringLiteral("7"));
        QCOMPARE(grid->undoStack()->count(), 0);
    }

    void theCurrentCellIsFramedWhileTheGridHasTheFocus() {
        auto grid = MakeInputGrid();
        // A second widget that can take the focus from the grid, one pixel in size so that it
        // hides nothing. It is made before the grid is shown, so it appears along with its parent.
        // Being declared after the grid, it is destroyed first and takes itself off the parent's
        // list of children.
        auto other = std::make_unique<QLineEdit>(grid.get());
        other->setGeometry(0, 0, 1, 1);
        ShowFocused(*grid);
        grid->setCurrentCell(1, 3);
        const QRect cell = grid->visualRect(grid->model()->index(2, 1));
        // One pixel inside the left edge at half height, where the frame runs and no text is
        // expected. The lambda grabs the viewport again on each call, so it sees the current focus
        // state.
        const QPoint edge(cell.left() + 1, cell.center().y());
        const auto colourAtEdge = [&] {
            return grid->viewport()->grab().toImage().pixelColor(edge);
        };
        QCOMPARE(colourAtEdge(), QColor(Qt::black));
        other->setFocus();
        QVERIFY(!grid->hasFocus());
        QVERIFY(colourAtEdge() != QColor(Qt::black));
    }

    void aDisabledGridDrawsNoTextInTheEnabledBlack() {
        auto grid = MakeInputGrid();
        for (int row = 1; row <= 10; ++row)
            grid->setCell(1, row, QStringLiteral("888,8"));
        ShowFocused(*grid);
        const auto blackPixels = [&] {
            return pelor::testing::PixelsOf(grid->grab().toImage(), Qt::black);
        };
        // The enabled grid is counted first to show that its text really is drawn in pure black;
        // without that, the count of zero after disabling would prove nothing.
        QVERIFY(blackPixels() > 100);
        grid->setEnabled(false);
        QCOMPARE(blackPixels(), 0);
    }

    void theAccessibleNameIsTheOneSet() {
        auto grid = MakeInputGrid();
        grid->setAccessibleName(QStringLiteral("Значения выборки"));
        QCOMPARE(grid->accessibleName(), QStringLiteral("Значения выборки"));
    }

private:
    // Set by init and emptied by cleanup, so it is null between tests.
    std::unique_ptr<pelor::testing::ModalWatchdog> watchdog_;
};

// Generates a main that creates the QApplication and runs the slots. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestStringGrid)
#include "test_string_grid.moc"
