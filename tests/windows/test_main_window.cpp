// SPDX-License-Identifier: MIT
// The main window driven through its real widgets: values typed into the input grid with key
// events, the compute button clicked, the estimates and the second grid read back as a student
// reads them.
//
// Set PELOR_SHOW_MAIN_WINDOW=1 to open the window with a computed sample instead of running the
// tests (for looking at it, e.g. under xvfb-run with QT_QPA_PLATFORM=xcb); =function shows the
// distribution-function view; PELOR_SHOW_VALUES=<v1>;<v2>;... gives the sample.

#include "TForm1.h"
#include "main_window_fixture.h"
#include "spin_edit.h"
#include "string_grid.h"
#include "ui_test_support.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <memory>

using pelor::MessageKind;
using pelor::TForm1;
using pelor::TStringGrid;
using pelor::testing::FakeSeams;
using pelor::testing::ModalWatchdog;

namespace {

// Expected both when a cell can't be read as a number and when the values are read but their
// spread overflows, so the tests of these two failures compare against one text.
const QString kErrorText = QStringLiteral("Некорректно введены данные");
// Both grids carry this header in the series view. The blanks are part of the compared text, and
// the distribution-function view puts "     F*(x)" in the same cell.
const QString kHeaderX = QStringLiteral("           X"); // eleven blanks

// The key events that type `text` into the focused widget, one character at a time.
void TypeKeys(const QString& text) {
    // The focused widget is looked up anew for each character because the first key opens a cell
    // editor, which takes the focus from the grid. Sending the whole text to the first target
    // would miss the editor.
    for (QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        // QVERIFY returns from this helper alone: the failure is recorded, but the calling test
        // goes on.
        QVERIFY(target != nullptr);
        QTest::keyClicks(target, QString(c));
    }
}

// Goes to whatever holds the focus: the open cell editor after TypeKeys, where it commits the
// text, or the grid itself when nothing has been typed.
void PressEnter() {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target != nullptr);
    QTest::keyClick(target, Qt::Key_Return);
}

// Both row bounds are inclusive and row 0 is the header, so the n values of a sample are
// Column(grid, 1, 1, n).
QStringList Column(const TStringGrid* grid, int col, int firstRow, int lastRow) {
    QStringList texts;
    for (int row = firstRow; row <= lastRow; ++row)
        texts << grid->cell(col, row);
    return texts;
}

// The ways an edit of the input grid is made.
enum class Edit { TypeOver, TypeTheSame, Paste, Delete, Undo, Redo };

// Gives the texts expected in the row-number column, both ends included: Numbers(1, 3) is "1",
// "2", "3".
QStringList Numbers(int first, int last) {
    QStringList texts;
    for (int i = first; i <= last; ++i)
        texts << QString::number(i);
    return texts;
}

} // namespace

// Lets Edit serve as a test data column: addColumn<Edit> and QFETCH handle values through their
// meta type. The macro has to stand at global scope, hence its place after the unnamed namespace.
Q_DECLARE_METATYPE(Edit)

class TestMainWindow : public QObject, private pelor::testing::MainWindowFixture {
    Q_OBJECT

private:
    // Types the values into rows 1, 2, ... of the input grid as a user does: each value typed key
    // by key into the cell and committed with Enter, which moves down a row.
    void typeValues(const QStringList& values) {
        // The focus goes to the grid first, since TypeKeys and PressEnter act on the focused
        // widget and not on a grid they are given. Typing over a filled cell replaces its text, so
        // a second call can enter a new sample over the old one.
        TStringGrid* grid = form().inputGrid();
        grid->setFocus();
        grid->setCurrentCell(1, 1);
        for (const QString& value : values) {
            if (value.isEmpty()) {
                PressEnter(); // an empty cell: move on, leave it as it is
                continue;
            }
            TypeKeys(value);
            PressEnter();
        }
        // The last Enter must have closed the editor. A text still being edited would not yet be
        // in the cell the caller goes on to read or compute from.
        QVERIFY(!grid->isEditing());
    }

    // Runs the user's whole path: size, values, button. The size comes first because it sets how
    // many rows the grids have and how many of them are computed. The spin edit goes no lower than
    // 3, so the lists passed hold at least three values.
    void compute(const QStringList& values) {
        setSampleSizeByUser(int(values.size()));
        typeValues(values);
        QTest::mouseClick(form().computeButton(), Qt::LeftButton);
    }

    // The order is mean, unbiased variance, biased variance, standard deviation, and the expected
    // lists follow it. For 3, 1, 2 the mean is 2 and the squared deviations sum to 2, giving 2/2 =
    // 1, 2/3 = 0,6667 and the root of 1, which is 1.
    QStringList estimates() {
        return {form().meanLabel()->text(), form().unbiasedVarianceLabel()->text(),
                form().biasedVarianceLabel()->text(), form().standardDeviationLabel()->text()};
    }

    // A real click, so the button's handler runs as well as its check mark changing. The callers
    // compute first, because the results are disabled until then.
    void clickView(QRadioButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and again for each row
    // of a data-driven one, so no test sees the sample, view or size another one left.
    void init() { openWindow(); }

    void cleanup() { closeWindow(); }

    // ----- start-up -----

    void startUpShowsTheWindowAsLaidOut() {
        QCOMPARE(form().windowTitle(), QStringLiteral("Расчет параметров одномерной выборки"));
        QCOMPARE(form().centralWidget()->width(), 760);
        // Just the sum is fixed: a status bar of another height changes the central widget's share
        // but not the 420 they fill together.
        QCOMPARE(form().centralWidget()->height() + form().statusBar()->height(), 420);
        // Equal minimum and maximum sizes are what keep the user from resizing the window. The
        // missing maximize button below belongs to the same rule.
        QCOMPARE(form().minimumSize(), form().maximumSize());
        const Qt::WindowFlags flags = form().windowFlags();
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

        QCOMPARE(form().inputPanel()->geometry(), QRect(16, 8, 257, 385));
        QCOMPARE(form().resultsPanel()->geometry(), QRect(288, 8, 457, 385));
        QCOMPARE(form().inputGrid()->size(), QSize(129, 313));
        QCOMPARE(form().resultsGrid()->size(), QSize(129, 313));
        QCOMPARE(form().resultsCaption()->x(), 32);
        QCOMPARE(form().resultsCaption()->text(), QStringLiteral("Вариационный ряд:"));
        QCOMPARE(form().inputCaption()->text(), QStringLiteral("Введите значения выборки:"));
        QCOMPARE(form().sampleSizeCaptions()[0]->text(),
                 QStringLiteral("Кол-во значений\nвыборки:"));
        QCOMPARE(form().sampleSizeCaptions()[1]->text(), QStringLiteral("n"));
        QCOMPARE(form().sampleSizeCaptions()[2]->text(), QStringLiteral("="));
        QCOMPARE(form().viewCaption()->text(), QStringLiteral("Отображать в таблице:"));
        QCOMPARE(form().estimateCaptions()[0]->text(),
                 QStringLiteral("Несмещенная состоятельная\nоценка мат. ожидания:"));
        QCOMPARE(form().estimateCaptions()[1]->text(),
                 QStringLiteral("Несмещённая состоятельная\nоценка дисперсии:"));
        QCOMPARE(form().estimateCaptions()[2]->text(),
                 QStringLiteral("Смещённая состоятельная\nоценка дисперсии:"));
        QCOMPARE(form().estimateCaptions()[3]->text(),
                 QStringLiteral("Оценка среднеквадратичного\nотклонения:"));
        QCOMPARE(form().seriesViewButton()->accessibleName(), QStringLiteral("Вариационный ряд"));
        QCOMPARE(form().functionViewButton()->accessibleName(),
                 QStringLiteral("Значения функции распределения"));
        QVERIFY(form().seriesViewButton()->isChecked());
        QVERIFY(!form().functionViewButton()->isChecked());
        QCOMPARE(form().computeButton()->accessibleName(), QStringLiteral("Вычислить"));
        QCOMPARE(form().moreButton()->accessibleName(), QStringLiteral("Дополнительно"));

        // Before the first compute there is nothing to show, so the results panel and the button
        // for more are off, while the compute button is ready for use.
        QVERIFY(!form().resultsPanel()->isEnabled());
        QVERIFY(!form().moreButton()->isEnabled());
        QVERIFY(form().computeButton()->isEnabled());
        QCOMPARE(estimates(), QStringList({"", "", "", ""}));
        QCOMPARE(form().statusText(), QString());
        // The stored sample size has to agree with the 100 the spin edit starts with, though no
        // change handler has been run by the user yet.
        QCOMPARE(form().SampleStats().SampleSize, 100);
    }

    void startUpGridsShowHeaderAndRowNumbersOneToHundred() {
        for (TStringGrid* grid : {form().inputGrid(), form().resultsGrid()}) {
            QCOMPARE(grid->colCount(), 2);
            // One header row and 100 value rows, numbered 0 to 100.
            QCOMPARE(grid->rowCount(), 101);
            QCOMPARE(grid->colWidth(0), 30);
            QCOMPARE(grid->colWidth(1), 76);
            QCOMPARE(grid->defaultRowHeight(), 24);
            QCOMPARE(grid->fixedColor(), QColor(0xA6, 0xCA, 0xF0));
            QCOMPARE(grid->cell(0, 0), QStringLiteral("№"));
            QCOMPARE(grid->cell(1, 0), kHeaderX);
            QCOMPARE(Column(grid, 0, 1, 100), Numbers(1, 100));
            // Row 101 lies just past the last row. Reading it gives an empty string, which also
            // shows that the numbering stops at 100.
            QCOMPARE(grid->cell(0, 101), QString());
            QCOMPARE(grid->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        }
        // The grids look alike but differ here: the sample is typed into the first, and the second
        // is for reading.
        QVERIFY(form().inputGrid()->editingEnabled());
        QVERIFY(!form().resultsGrid()->editingEnabled());
    }

    void startUpSpinEditHoldsHundredWithinThreeToFiveHundred() {
        const pelor::TElSpinEdit* spin = form().sampleSizeEdit();
        QCOMPARE(spin->value(), 100);
        // At least three values are needed and at most 500 are taken. A value set by the program
        // is held to the same limits, as sampleSizeSetByProgramRunsNothing checks with 2.
        QCOMPARE(spin->minimum(), 3);
        QCOMPARE(spin->maximum(), 500);
        QCOMPARE(spin->singleStep(), 1);
        QCOMPARE(spin->largeStep(), 10);
    }

    void menuHoldsItemsShortcutsAndImages() {
        QCOMPARE(form().fileMenu()->title(), QStringLiteral("&Файл"));
        QCOMPARE(form().importAction()->text(), QStringLiteral("&Импорт выборки"));
        QCOMPARE(form().importAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+I")));
        QCOMPARE(form().exportAction()->text(), QStringLiteral("&Экспорт выборки"));
        QCOMPARE(form().exportAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+E")));
        QVERIFY(form().fileMenuSeparator()->isSeparator());
        QCOMPARE(form().exitAction()->text(), QStringLiteral("В&ыход"));
        QCOMPARE(form().exitAction()->shortcut(), QKeySequence(QStringLiteral("Alt+F4")));
        QCOMPARE(form().helpMenu()->title(), QStringLiteral("&Справка"));
        QCOMPARE(form().aboutAction()->text(), QStringLiteral("&О программе..."));
        // The whole list is compared, so an item added, dropped or moved has to be entered here
        // too. A submenu appears in its parent's list as its menuAction().
        QCOMPARE(form().fileMenu()->actions(),
                 QList<QAction*>({form().importAction(), form().importGroupedAction(),
                                  form().enterGroupsMenu()->menuAction(), form().exportAction(),
                                  form().newSampleAction(), form().reportSeparator(),
                                  form().saveReportAction(), form().printReportAction(),
                                  form().checkAnswersAction(), form().variantsAction(),
                                  form().fileMenuSeparator(), form().exitAction()}));
        QCOMPARE(form().enterGroupsMenu()->title(),
                 QStringLiteral("&Ввести сгруппированные данные"));
        QCOMPARE(
            form().enterGroupsMenu()->actions(),
            QList<QAction*>({form().enterValueSeriesAction(), form().enterIntervalSeriesAction()}));
        QCOMPARE(form().enterValueSeriesAction()->text(),
                 QStringLiteral("&Дискретный ряд (xi; ni)"));
        QCOMPARE(form().enterIntervalSeriesAction()->text(),
                 QStringLiteral("&Интервальный ряд (ai; bi; ni)"));
        // Every item answers to a letter of its own: of two items with one letter, the key
        // only moves between them.
        const auto letterOf = [](const QAction* action) {
            // Takes the letter after the ampersand, in lower case because mnemonics ignore case:
            // "В&ыход" gives "ы". A text with no ampersand gives an empty string, which the loop
            // below reports as a failure.
            const qsizetype at = action->text().indexOf(QLatin1Char('&'));
            return at >= 0 ? action->text().mid(at + 1, 1).toLower() : QString();
        };
        QSet<QString> letters;
        for (const QAction* action : form().fileMenu()->actions()) {
            if (action->isSeparator())
                continue;
            const QString letter = letterOf(action);
            // The item's text goes into the failure message, so a clash names the later of the two
            // items that share a letter.
            QVERIFY2(!letter.isEmpty() && !letters.contains(letter), qPrintable(action->text()));
            letters.insert(letter);
        }
        // The submenu has a set of letters of its own: its two items must differ from each other
        // but may repeat a letter of the menu above.
        QVERIFY(letterOf(form().enterValueSeriesAction()) !=
                letterOf(form().enterIntervalSeriesAction()));
        QVERIFY(!form().importAction()->icon().pixmap(16, 16).isNull());
        QVERIFY(!form().exportAction()->icon().pixmap(16, 16).isNull());
        // Two valid pixmaps could still come from one shared icon, and the different cache keys
        // rule that out.
        QVERIFY(form().importAction()->icon().cacheKey() !=
                form().exportAction()->icon().cacheKey());
    }

    // ----- the compute -----

    void computeShowsSeriesAndEstimates_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("series");
        // The estimates in the order estimates() returns them.
        QTest::addColumn<QStringList>("shown");

        QTest::newRow("three values out of order are sorted")
            << QStringList{"3", "1", "2"} << QStringList{"1", "2", "3"}
            << QStringList{"2", "1", "0,6667", "1"};
        // The squared deviations from 30 sum to 1000, so the variances are 1000/4 = 250 and 1000/5
        // = 200. The last figure, 15,81, is the root of 250 and not of 200: the standard deviation
        // comes from the unbiased variance.
        QTest::newRow("blanks around a number are accepted")
            << QStringList{" 10", "20 ", "30", "40", "50"}
            << QStringList{"10", "20", "30", "40", "50"}
            << QStringList{"30", "250", "200", "15,81"};
        // The mean is 20,5/4 = 5,125 and the squared deviations sum to 33,6875. Divided by 3 and
        // by 4 that gives 11,229 and 8,4219, shown with four digits as 11,23 and 8,422.
        QTest::newRow("decimal commas give four significant digits")
            << QStringList{"2,5", "3,5", "4,5", "10"} << QStringList{"2,5", "3,5", "4,5", "10"}
            << QStringList{"5,125", "11,23", "8,422", "3,351"};
        QTest::newRow("three equal values have no spread")
            << QStringList{"5", "5", "5"} << QStringList{"5", "5", "5"}
            << QStringList{"5", "0", "0", "0"};
        // The series writes all eleven digits, while an estimate has four significant digits and
        // turns to an exponent here. The squared deviations sum to 2E20, giving 1E20 and 6,667E19.
        QTest::newRow("large values are listed in full and estimated in scientific notation")
            << QStringList{"1E10", "2E10", "3E10"}
            << QStringList{"10000000000", "20000000000", "30000000000"}
            << QStringList{"2E10", "1E20", "6,667E19", "1E10"};
        // 0,001528 is still written out and 2,333E-6 is not, so this one sample covers both sides
        // of the switch.
        QTest::newRow("small values switch to scientific notation below 0,0001")
            << QStringList{"0,001", "0,002", "0,004"} << QStringList{"0,001", "0,002", "0,004"}
            << QStringList{"0,002333", "2,333E-6", "1,556E-6", "0,001528"};
        QTest::newRow("minus zero is accepted and shown as 0")
            << QStringList{"-0", "2", "1"} << QStringList{"0", "1", "2"}
            << QStringList{"1", "1", "0,6667", "1"};
        // With the mean 1,5 each of the four values is 0,5 away, so the squares sum to 1 and the
        // variances are 1/3 and 1/4. Dropping the duplicates would leave 1 and 2 and change the
        // variances.
        QTest::newRow("duplicates are kept in the series")
            << QStringList{"2", "1", "2", "1"} << QStringList{"1", "1", "2", "2"}
            << QStringList{"1,5", "0,3333", "0,25", "0,5774"};
        // An underflow is taken as 0 and the compute goes on, unlike the overflow of 1E309, which
        // badValueShowsErrorBoxAndMovesToItsRow expects to be refused.
        QTest::newRow("a value below the smallest double becomes 0")
            << QStringList{"1E-400", "3", "-3"} << QStringList{"-3", "0", "3"}
            << QStringList{"0", "9", "6", "3"};
    }

    void computeShowsSeriesAndEstimates() {
        QFETCH(QStringList, values);
        QFETCH(QStringList, series);
        QFETCH(QStringList, shown);
        compute(values);

        // Checked before the figures, so that a sample that was refused shows up as an unexpected
        // message and not as a puzzling difference in a column.
        QVERIFY(seams_->messages().empty());
        const int n = int(values.size());
        // The input grid keeps the texts as typed, blanks and "-0" included. Just the series in
        // the second grid is rewritten in the uniform form.
        QCOMPARE(Column(form().inputGrid(), 1, 1, n), values);
        QCOMPARE(Column(form().resultsGrid(), 1, 1, n), series);
        QCOMPARE(estimates(), shown);
        QCOMPARE(form().resultsGrid()->rowCount(), n + 1);
        QCOMPARE(form().resultsGrid()->cell(1, 0), kHeaderX);
        QVERIFY(form().resultsPanel()->isEnabled());
        QVERIFY(form().moreButton()->isEnabled());
        QCOMPARE(form().SampleStats().SampleSize, n);
    }

    void computeReadsOnlyTheFirstNRows() {
        // Set while the grid has 100 rows. After the size drops to 3 the text lies below the last
        // row, where it is kept, as userChangeOfSampleSizeKeepsTheTexts shows, but must not be
        // read.
        form().inputGrid()->setCell(1, 4, QStringLiteral("not a number"));
        compute({"3", "1", "2"});
        QVERIFY(seams_->messages().empty());
        QCOMPARE(estimates(), QStringList({"2", "1", "0,6667", "1"}));
    }

    void computeOfHundredValuesUsesTheDefaultSize() {
        // Row i gets 101 - i, so the values run from 100 down to 1 and the series is right only if
        // it has been sorted. The size is left alone, which tests the starting value of 100.
        for (int i = 1; i <= 100; ++i)
            form().inputGrid()->setCell(1, i, QString::number(101 - i));
        QTest::mouseClick(form().computeButton(), Qt::LeftButton);
        QVERIFY(seams_->messages().empty());
        QCOMPARE(Column(form().resultsGrid(), 1, 1, 100), Numbers(1, 100));
        // The squared deviations of 1 to 100 sum to 83325. Divided by 99 that is 841,67, and by
        // 100 it is 833,25, a tie that is expected to round up to 833,3.
        QCOMPARE(estimates(), QStringList({"50,5", "841,7", "833,3", "29,01"}));
    }

    // ----- the error box -----

    void badValueShowsErrorBoxAndMovesToItsRow_data() {
        QTest::addColumn<QStringList>("cells");
        // Counted as the grid counts its rows, from 1, so it can be compared with currentRow()
        // directly.
        QTest::addColumn<int>("badRow");
        QTest::newRow("an empty cell") << QStringList{"1", "", "3"} << 2;
        // This text can't come from the keyboard, because a typed full stop turns into a comma. It
        // has to be put into the cell by the program.
        QTest::newRow("a decimal point instead of the comma") << QStringList{"1", "2", "1.5"} << 3;
        // The largest double is about 1,8E308, so 1E309 can't be held, although it is written as a
        // proper number.
        QTest::newRow("a value beyond the range of a double")
            << QStringList{"1E309", "2", "3"} << 1;
        QTest::newRow("a letter") << QStringList{"1", "x", "3", "4"} << 2;
        QTest::newRow("a second separator") << QStringList{"1", "2", "3", "1,2,3"} << 4;
    }

    void badValueShowsErrorBoxAndMovesToItsRow() {
        QFETCH(QStringList, cells);
        QFETCH(int, badRow);
        // A successful compute first, so that there are estimates to keep and a button to leave.
        compute({"3", "1", "2"});
        QVERIFY(form().resultsPanel()->isEnabled());

        setSampleSizeByUser(int(cells.size()));
        for (int i = 0; i < cells.size(); ++i)
            form().inputGrid()->setCell(1, i + 1, cells[i]); // texts a key could not type
        // The current cell starts on the last row. Where the bad value stands higher up, as in row
        // 2 of 3, the compute has to move it. Where the bad value is the last one, the cell has to
        // stay.
        form().inputGrid()->setCurrentCell(1, int(cells.size()));
        QTest::mouseClick(form().computeButton(), Qt::LeftButton);

        // Exactly one box has to appear. The size is checked first also because front() must not
        // be called on an empty list.
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        const FakeSeams::Message& box = seams_->messages().front();
        QCOMPARE(box.kind, MessageKind::Error);
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.text, kErrorText);
        QCOMPARE(box.parent, static_cast<QWidget*>(form_.get()));

        QVERIFY(!form().resultsPanel()->isEnabled());
        // isEnabledTo leaves out the disabled panel and asks for the button's own state.
        // isEnabled() would be false here whatever that state is, since a disabled parent disables
        // its children.
        QVERIFY(form().moreButton()->isEnabledTo(form().resultsPanel())); // keeps its state
        // These still belong to 3, 1, 2: a failed compute greys the old estimates and does not
        // clear them.
        QCOMPARE(estimates(), QStringList({"2", "1", "0,6667", "1"}));
        QCOMPARE(form().inputGrid()->currentCol(), 1);
        QCOMPARE(form().inputGrid()->currentRow(), badRow);
        QVERIFY(form().inputGrid()->hasFocus());
        // The size follows the spin edit and not the outcome of the compute, so it is already the
        // new one although this sample was refused.
        QCOMPARE(form().SampleStats().SampleSize, int(cells.size()));
    }

    void failedFirstComputeLeavesResultsDisabled() {
        compute({"1", "2", "3"});
        // Emptying a cell that has just been computed makes the next compute fail, which must
        // disable results that were enabled a moment ago.
        form().inputGrid()->setCell(1, 2, QString());
        QTest::mouseClick(form().computeButton(), Qt::LeftButton);
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QVERIFY(!form().resultsPanel()->isEnabled());

        form_ = std::make_unique<TForm1>(); // a fresh window: nothing computed yet
        form_->inputGrid()->setCell(1, 1, QStringLiteral("1.5"));
        // The new window is not shown, so its handler is called directly instead of through a
        // click. Its size is the starting 100, and the compute stops at the bad text in row 1.
        form_->ElGraphicButton1Click();
        // The count goes on from the first window's message, because the fake that collects them
        // outlives the window.
        QCOMPARE(seams_->messages().size(), std::size_t(2));
        QVERIFY(!form().resultsPanel()->isEnabled());
        // Here the button's own state is off too. After an earlier success it stays on, as
        // badValueShowsErrorBoxAndMovesToItsRow checks, and that difference separates "nothing
        // computed yet" from "results withdrawn".
        QVERIFY(!form().moreButton()->isEnabledTo(form().resultsPanel()));
        QCOMPARE(estimates(), QStringList({"", "", "", ""}));
    }

    void overflowingSpreadLeavesNewSeriesAndMeanButOldSpread() {
        compute({"3", "1", "2"});
        // The mean of 3E154, 0, 0 is 1E154, which a double holds. The first deviation is 2E154,
        // and its square, 4E308, is beyond the largest double, so the failure comes after the
        // reading, the sorting and the mean.
        form().inputGrid()->setCell(1, 1, QStringLiteral("3E154"));
        form().inputGrid()->setCell(1, 2, QStringLiteral("0"));
        form().inputGrid()->setCell(1, 3, QStringLiteral("0"));
        form().inputGrid()->setCurrentCell(1, 2);
        QTest::mouseClick(form().computeButton(), Qt::LeftButton);

        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QCOMPARE(seams_->messages().front().text, kErrorText);
        QCOMPARE(Column(form().resultsGrid(), 1, 1, 3), QStringList({"0", "0", "3E154"}));
        // The mean is new and the other three are those of 3, 1, 2. The order in which the compute
        // shows its results is fixed by this: series and mean are out before the spread is worked
        // out.
        QCOMPARE(estimates(), QStringList({"1E154", "1", "0,6667", "1"}));
        // The accessible name has to change together with the text, even when the compute breaks
        // off right after the mean.
        QCOMPARE(form().meanLabel()->accessibleName(), QStringLiteral("1E154"));
        QVERIFY(!form().resultsPanel()->isEnabled());
        QVERIFY(form().moreButton()->isEnabledTo(form().resultsPanel()));
        // Every value was read: the current cell stays where the user left it.
        QCOMPARE(form().inputGrid()->currentRow(), 2);
    }

    void computeAfterFailureSucceedsAndEnablesResults() {
        form().inputGrid()->setCell(1, 1, QStringLiteral("a"));
        setSampleSizeByUser(3);
        form().ElGraphicButton1Click();
        QVERIFY(!form().resultsPanel()->isEnabled());
        compute({"3", "1", "2"});
        // Still the one message from the failed attempt: the successful compute that followed
        // added none. Typing 3 replaced the "a" in row 1.
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QVERIFY(form().resultsPanel()->isEnabled());
        QVERIFY(form().moreButton()->isEnabled());
    }

    // ----- typing -----

    void fullStopTypedIntoInputGridBecomesComma_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("cell");
        QTest::newRow("a full stop while editing") << "1.5"
                                                   << "1,5";
        // The first key reaches the grid and opens the editor, while later keys go to the editor.
        // The full stop has to be changed on both ways, so this row covers the first and "1.5" the
        // second.
        QTest::newRow("a full stop as the key that starts editing") << ".5"
                                                                    << ",5";
        QTest::newRow("a comma stays a comma") << "2,25"
                                               << "2,25";
        QTest::newRow("other keys pass unchanged") << "-1E3"
                                                   << "-1E3";
    }

    void fullStopTypedIntoInputGridBecomesComma() {
        QFETCH(QString, keys);
        QFETCH(QString, cell);
        typeValues({keys});
        QCOMPARE(form().inputGrid()->cell(1, 1), cell);
        QCOMPARE(form().inputGrid()->currentRow(), 2); // Enter moved down
    }

    void valueTypedWithFullStopIsComputed() {
        compute({"2.5", "3.5", "4.5", "10"});
        QVERIFY(seams_->messages().empty());
        // The same figures as for these values typed with commas in
        // computeShowsSeriesAndEstimates, so the two ways of typing lead to the same numbers.
        QCOMPARE(estimates(), QStringList({"5,125", "11,23", "8,422", "3,351"}));
    }

    // ----- the sample size -----

    void userChangeOfSampleSizeKeepsTheTexts() {
        typeValues({"1", "2", "3", "4", "5"});
        // From 100 rows down to 3 and then up to 7: the first step hides the rows of 4 and 5, and
        // the second has to bring their texts back.
        setSampleSizeByUser(3);
        for (TStringGrid* grid : {form().inputGrid(), form().resultsGrid()}) {
            QCOMPARE(grid->rowCount(), 4);
            QCOMPARE(grid->cell(1, 0), kHeaderX);
        }
        QCOMPARE(form().SampleStats().SampleSize, 3);
        QCOMPARE(Column(form().inputGrid(), 1, 1, 3), QStringList({"1", "2", "3"}));

        setSampleSizeByUser(7);
        for (TStringGrid* grid : {form().inputGrid(), form().resultsGrid()}) {
            QCOMPARE(grid->rowCount(), 8);
            QCOMPARE(Column(grid, 0, 1, 7), Numbers(1, 7));
        }
        // 4 and 5 come back, because a shrink does not throw texts away. Rows 6 and 7 were never
        // filled and are empty.
        QCOMPARE(Column(form().inputGrid(), 1, 1, 7),
                 QStringList({"1", "2", "3", "4", "5", "", ""}));
        QCOMPARE(form().SampleStats().SampleSize, 7);
    }

    void sampleSizeGrowsBeyondHundredWithRowNumbers() {
        // Page Up moves by the large step of 10, from 100 to 110.
        QTest::keyClick(form().sampleSizeEdit(), Qt::Key_PageUp);
        QCOMPARE(form().sampleSizeEdit()->value(), 110);
        QCOMPARE(form().inputGrid()->rowCount(), 111);
        QCOMPARE(form().resultsGrid()->rowCount(), 111);
        // These rows did not exist at start-up, so their numbers must be written when the grid
        // grows.
        QCOMPARE(Column(form().resultsGrid(), 0, 101, 110), Numbers(101, 110));
        QCOMPARE(form().SampleStats().SampleSize, 110);
    }

    void sampleSizeSetByProgramRunsNothing() {
        // Two rules at once: 2 is raised to the minimum 3, and no change handler runs, so the grid
        // keeps its 101 rows and the stored size stays 100. A caller that wants the grids to
        // follow has to run the handler itself, as main() does.
        form().sampleSizeEdit()->setValueSilently(2);
        QCOMPARE(form().sampleSizeEdit()->value(), 3);
        QCOMPARE(form().inputGrid()->rowCount(), 101);
        QCOMPARE(form().SampleStats().SampleSize, 100);
    }

    // A change of the sample size after a compute disables the results and hides the results
    // window, as a failed compute does; the next compute brings them back.
    void sampleSizeChangeAfterComputeWithdrawsResultsUntilNextCompute() {
        // A plain widget plays the results window. The main window just emits resultsWithdrawn,
        // and hiding is up to whoever is connected.
        QWidget results;
        QObject::connect(&form(), &TForm1::resultsWithdrawn, &results, &QWidget::hide);
        compute({"3", "1", "2"});
        // Shown after the compute, because a compute hides an open results window and the check
        // below would then prove nothing.
        results.show();
        QVERIFY(form().resultsPanel()->isEnabled());

        setSampleSizeByUser(4);
        QVERIFY(!form().resultsPanel()->isEnabled());
        QVERIFY(!results.isVisible());
        QVERIFY(form().moreButton()->isEnabledTo(form().resultsPanel()));
        QCOMPARE(form().SampleStats().SampleSize, 4);
        // In the series view the second grid takes on the new size at once, with a header and 4
        // rows, even though its results are withdrawn.
        QCOMPARE(form().resultsGrid()->rowCount(), 5);
        QCOMPARE(estimates(), QStringList({"2", "1", "0,6667", "1"}));

        // The size is already 4, so the values are typed without the compute helper. Their mean is
        // 3 and the squared deviations sum to 0 + 4 + 1 + 9 = 14, giving 14/3 = 4,667, 14/4 = 3,5
        // and the root 2,16.
        typeValues({"3", "1", "2", "6"});
        QTest::mouseClick(form().computeButton(), Qt::LeftButton);
        QVERIFY(seams_->messages().empty());
        QVERIFY(form().resultsPanel()->isEnabled());
        QCOMPARE(estimates(), QStringList({"3", "4,667", "3,5", "2,16"}));
    }

    // An edit of the sample after a compute withdraws the results exactly as a change of n does,
    // whichever way it is made, and the status bar says why; the next compute brings them back.
    // An edit that leaves the text as it was withdraws nothing.
    void anEditOfTheSampleAfterAComputeWithdrawsTheResults_data() {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("withdrawn");
        QTest::addColumn<bool>("whole"); // the sample can be computed again
        QTest::newRow("a value typed over another") << Edit::TypeOver << true << true;
        QTest::newRow("the same value typed again") << Edit::TypeTheSame << false << true;
        QTest::newRow("a value pasted") << Edit::Paste << true << true;
        // The deleted cell is left empty, and an empty cell can't be computed.
        QTest::newRow("a value deleted") << Edit::Delete << true << false;
        // The last entry before the undo is the 2 in row 3. Taking it back leaves that row empty,
        // so the sample is not whole.
        QTest::newRow("an edit undone") << Edit::Undo << true << false;
        // The redo puts the 7 back into row 1, which makes the sample 7, 1, 2, changed but
        // complete.
        QTest::newRow("an edit redone") << Edit::Redo << true << true;
    }
    void anEditOfTheSampleAfterAComputeWithdrawsTheResults() {
        QFETCH(Edit, edit);
        QFETCH(bool, withdrawn);
        QFETCH(bool, whole);
        const QString notice = QStringLiteral("Данные изменены: нажмите «Вычислить»");
        QWidget results;
        QObject::connect(&form(), &TForm1::resultsWithdrawn, &results, &QWidget::hide);
        TStringGrid* grid = form().inputGrid();
        setSampleSizeByUser(3);
        typeValues({"3", "1", "2"});
        // A redo needs an undone edit waiting. The 7 is typed and taken back before the compute,
        // so the computed sample is again 3, 1, 2 and the later redo changes it.
        if (edit == Edit::Redo) {
            grid->setCurrentCell(1, 1);
            TypeKeys(QStringLiteral("7"));
            PressEnter();
            QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
            QCOMPARE(grid->cell(1, 1), QStringLiteral("3"));
        }
        QTest::mouseClick(form().computeButton(), Qt::LeftButton);
        QVERIFY(form().resultsPanel()->isEnabled());
        results.show();

        // The click on the button may have taken the focus, and the keys below need the grid. Row
        // 2 holds "1", so typing 5 changes it and typing 1 does not. Undo and redo act on their
        // own last step, whatever cell is current.
        grid->setFocus();
        grid->setCurrentCell(1, 2);
        switch (edit) {
        case Edit::TypeOver:
            TypeKeys(QStringLiteral("5"));
            PressEnter();
            break;
        case Edit::TypeTheSame:
            TypeKeys(QStringLiteral("1"));
            PressEnter();
            break;
        case Edit::Paste:
            QGuiApplication::clipboard()->setText(QStringLiteral("5"));
            QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
            break;
        case Edit::Delete:
            QTest::keyClick(grid, Qt::Key_Delete);
            break;
        case Edit::Undo:
            QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
            break;
        case Edit::Redo:
            QTest::keyClick(grid, Qt::Key_Y, Qt::ControlModifier);
            break;
        }
        QCOMPARE(form().resultsPanel()->isEnabled(), !withdrawn);
        QCOMPARE(results.isVisible(), !withdrawn);
        QCOMPARE(form().saveReportAction()->isEnabled(), !withdrawn);
        QCOMPARE(form().printReportAction()->isEnabled(), !withdrawn);
        // Compares two truth values, so it also fails when the notice appears although nothing was
        // withdrawn.
        QCOMPARE(form().statusText() == notice, withdrawn);
        // As after a change of n: "Дополнительно" and the estimates wait, greyed, as they were.
        QVERIFY(form().moreButton()->isEnabledTo(form().resultsPanel()));
        QCOMPARE(estimates(), QStringList({"2", "1", "0,6667", "1"}));
        // An edit withdraws the results but does not touch the sample size.
        QCOMPARE(form().SampleStats().SampleSize, 3);

        if (whole) {
            // Computing again must enable the panel and the report and also take the notice away,
            // or the status bar would go on asking for a click already made.
            QTest::mouseClick(form().computeButton(), Qt::LeftButton);
            QVERIFY(seams_->messages().empty());
            QVERIFY(form().resultsPanel()->isEnabled());
            QVERIFY(form().saveReportAction()->isEnabled());
            QVERIFY(form().statusText() != notice);
        }
    }

    void computeHidesVisibleResultsWindow() {
        QWidget results;
        QObject::connect(&form(), &TForm1::resultsWithdrawn, &results, &QWidget::hide);
        results.show();
        compute({"3", "1", "2"});
        // Even a compute that succeeds leaves the old results window hidden, since what it showed
        // belongs to an earlier state. The panel is enabled, so the window can be asked for again.
        QVERIFY(!results.isVisible());
        QVERIFY(form().resultsPanel()->isEnabled());
    }

    // ----- the second grid's two views -----

    void distributionFunctionViewShowsTable_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("xTexts");
        QTest::addColumn<QStringList>("fTexts");
        // F*(x) is the share of values strictly below x. For 0, 1, 1, 2 nothing lies below 0, one
        // of four lies below 1 and three of four below 2, giving 0, 0,25 and 0,75, and past the
        // largest value it is 1.
        QTest::newRow("series 0, 1, 1, 2")
            << QStringList{"1", "0", "2", "1"} << QStringList{"<0", "0", "1", "2", ">2"}
            << QStringList{"0", "0", "0,250000", "0,75", "1"};
        // The rows between the smallest and the largest value have six decimals, as 0,333333. The
        // row of the largest value is written with up to 15 digits, as 0,666666666666667.
        QTest::newRow("series 1, 2, 4")
            << QStringList{"4", "2", "1"} << QStringList{"<1", "1", "2", "4", ">4"}
            << QStringList{"0", "0", "0,333333", "0,666666666666667", "1"};
        QTest::newRow("largest value once, all others equal")
            << QStringList{"5", "7", "5", "5"} << QStringList{"<5", "5", "7", ">7"}
            << QStringList{"0", "0", "0,75", "1"};
        QTest::newRow("negative values keep their sign after the bracket")
            << QStringList{"-1.5", "0", "2.5"} << QStringList{"<-1,5", "-1,5", "0", "2,5", ">2,5"}
            << QStringList{"0", "0", "0,333333", "0,666666666666667", "1"};
    }

    void distributionFunctionViewShowsTable() {
        QFETCH(QStringList, values);
        QFETCH(QStringList, xTexts);
        QFETCH(QStringList, fTexts);
        compute(values);
        clickView(form().functionViewButton());

        TStringGrid* grid = form().resultsGrid();
        QVERIFY(form().functionViewButton()->isChecked());
        // One row for each distinct value, one before the smallest, one after the largest, and the
        // header. For 0, 1, 1, 2 that is 3 + 2 + 1 = 6.
        QCOMPARE(grid->rowCount(), int(xTexts.size()) + 1);
        QCOMPARE(grid->cell(0, 0), QStringLiteral("     X"));
        QCOMPARE(grid->cell(1, 0), QStringLiteral("     F*(x)"));
        QCOMPARE(Column(grid, 0, 1, int(xTexts.size())), xTexts);
        QCOMPARE(Column(grid, 1, 1, int(fTexts.size())), fTexts);
        // The two columns share the grid's width, the X column taking what F* does not need.
        QCOMPARE(grid->colWidth(0) + grid->colWidth(1), grid->viewport()->width());
        QVERIFY(grid->colWidth(0) > grid->colWidth(1));
        QCOMPARE(form().resultsCaption()->x(), 16);
        QCOMPARE(form().resultsCaption()->text(), QStringLiteral("Функция распределения:"));
    }

    // The X column gets the room an F* text (at most eight characters) leaves within the grid's
    // fixed width: X texts of up to eleven characters, the "<" and ">" rows included where they
    // fit, read whole, and so does every F* text of eight characters.
    void distributionFunctionViewShowsLongValuesWhole_data() {
        QTest::addColumn<QStringList>("values");
        QTest::newRow("nine characters") << QStringList{"9876543,2", "1", "2", "3", "4", "5", "6"};
        // With its bracket ">98765432,1" is exactly eleven characters long, the longest X text the
        // loop below requires to be whole.
        QTest::newRow("ten characters") << QStringList{"98765432,1", "-5", "0,125"};
        // The value itself has eleven characters. Its "<" row has twelve and is passed over by the
        // length check.
        QTest::newRow("eleven characters, negative")
            << QStringList{"-1234,56789", "-1234,56788", "0", "1"};
    }
    void distributionFunctionViewShowsLongValuesWhole() {
        QFETCH(QStringList, values);
        compute(values);
        clickView(form().functionViewButton());

        TStringGrid* grid = form().resultsGrid();
        QCOMPARE(grid->width(), 129);
        for (int row = 1; row < grid->rowCount(); ++row) {
            const QString x = grid->cell(0, row);
            // Longer texts need not fit, so they are skipped and not treated as failures. The same
            // holds below for F* texts such as 0,857142857142857 in the row of the largest of
            // seven values.
            if (x.size() <= 11)
                QCOMPARE(grid->shownText(0, row), x);
            const QString f = grid->cell(1, row);
            if (f.size() <= 8)
                QCOMPARE(grid->shownText(1, row), f);
        }
        QCOMPARE(grid->shownHeaderText(0), grid->cell(0, 0));
        QCOMPARE(grid->shownHeaderText(1), grid->cell(1, 0));
        // The widest eight-character F* text a sample of up to 500 values gives.
        grid->setCell(1, 3, QStringLiteral("0,888888"));
        QCOMPARE(grid->shownText(1, 3), QStringLiteral("0,888888"));
    }

    void variationalSeriesViewRestoresTheSeries() {
        compute({"1", "0", "2", "1"});
        clickView(form().functionViewButton());
        clickView(form().seriesViewButton());

        TStringGrid* grid = form().resultsGrid();
        QVERIFY(form().seriesViewButton()->isChecked());
        // Duplicates are back: four values and the header. The function table for the same sample
        // has six rows, so a view that did not reset the row count would fail here.
        QCOMPARE(grid->rowCount(), 5);
        // The function view sets its own column widths, header texts and caption place, and each
        // of them has to be put back.
        QCOMPARE(grid->colWidth(0), 30);
        QCOMPARE(grid->colWidth(1), 76);
        QCOMPARE(grid->font(), form().font());
        QCOMPARE(grid->cell(0, 0), QStringLiteral("№"));
        QCOMPARE(grid->cell(1, 0), kHeaderX);
        QCOMPARE(Column(grid, 0, 1, 4), Numbers(1, 4));
        QCOMPARE(Column(grid, 1, 1, 4), QStringList({"0", "1", "1", "2"}));
        QCOMPARE(form().resultsCaption()->x(), 32);
        QCOMPARE(form().resultsCaption()->text(), QStringLiteral("Вариационный ряд:"));
    }

    void computeInDistributionViewShowsTheTableOfTheNewSample() {
        compute({"4", "2", "1"});
        clickView(form().functionViewButton());
        compute({"9", "8", "7", "8"});

        TStringGrid* grid = form().resultsGrid();
        QVERIFY(form().functionViewButton()->isChecked());
        QCOMPARE(grid->cell(1, 0), QStringLiteral("     F*(x)"));
        QCOMPARE(grid->rowCount(), 6);
        // The new sample replaces the old table without the view being chosen again. 8 occurs
        // twice and gets a single row.
        QCOMPARE(Column(grid, 0, 1, 5), QStringList({"<7", "7", "8", "9", ">9"}));
        const QStringList shown = Column(grid, 1, 1, 5);
        QCOMPARE(form().resultsCaption()->text(), QStringLiteral("Функция распределения:"));

        clickView(form().functionViewButton()); // chosen again: the same table
        QCOMPARE(Column(grid, 1, 1, 5), shown);
        QCOMPARE(grid->rowCount(), 6);
    }

    void sampleSizeChangeInDistributionViewGreysItsTableAndLeavesItWhole() {
        compute({"4", "2", "1"});
        clickView(form().functionViewButton());
        TStringGrid* grid = form().resultsGrid();
        const QStringList xs = Column(grid, 0, 1, 4);
        const QStringList fs = Column(grid, 1, 1, 4);
        // Counts the black pixels of the grid as drawn. Enabled text is drawn in black and greyed
        // text must not be, so the count shows greying as the user sees it.
        const auto blackPixels = [grid] {
            return pelor::testing::PixelsOf(grid->grab().toImage(), Qt::black);
        };
        // Makes the later 0 meaningful: without black text beforehand that check would pass for
        // the wrong reason.
        QVERIFY(blackPixels() > 0);

        // Unlike in the series view, the second grid must not be resized and renumbered here,
        // because its first column holds X values and not row numbers. The input grid still
        // follows the new size.
        setSampleSizeByUser(6);
        QVERIFY(!form().resultsPanel()->isEnabled());
        QCOMPARE(Column(grid, 0, 1, 4), xs); // no row numbers beside the F* values
        QCOMPARE(Column(grid, 1, 1, 4), fs);
        QCOMPARE(blackPixels(), 0);
        QCOMPARE(form().inputGrid()->rowCount(), 7);
        QCOMPARE(form().inputGrid()->cell(0, 6), QStringLiteral("6"));
    }

    void viewsAreReachableByKeyboard() {
        compute({"4", "2", "1"});
        form().seriesViewButton()->setFocus();
        // An arrow key moves within a radio group and checks the button it reaches. The first
        // cell, "<1" in one view and "1" in the other, shows that the table was rebuilt too.
        QTest::keyClick(form().seriesViewButton(), Qt::Key_Down);
        QVERIFY(form().functionViewButton()->isChecked());
        QCOMPARE(form().resultsGrid()->cell(0, 1), QStringLiteral("<1"));
        QTest::keyClick(form().functionViewButton(), Qt::Key_Up);
        QVERIFY(form().seriesViewButton()->isChecked());
        QCOMPARE(form().resultsGrid()->cell(0, 1), QStringLiteral("1"));
    }

    // ----- keyboard -----

    void tabVisitsControlsInReadingOrder() {
        // Tab passes over disabled controls, so the results have to be enabled for the whole round
        // to be seen.
        compute({"3", "1", "2"});
        form().inputGrid()->setFocus();
        // The round ends where it began. The function view button is not listed because Tab stops
        // just at the checked button of the radio pair, and the arrow keys reach the other.
        const QList<QWidget*> expected = {form().sampleSizeEdit(),   form().computeButton(),
                                          form().seriesViewButton(), form().resultsGrid(),
                                          form().moreButton(),       form().inputGrid()};
        for (QWidget* next : expected) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focused = QApplication::focusWidget();
            // The spin edit's focus rests on its inner line edit.
            QVERIFY2(focused == next || focused->parentWidget() == next,
                     qPrintable(focused->objectName()));
        }
    }

    void mnemonicOfComputeButtonRunsTheCompute() {
        // A text that can't be computed makes the handler visible: the one error message proves
        // that it ran.
        form().inputGrid()->setCell(1, 1, QStringLiteral("x"));
        // Qt's key code for a letter outside Latin is its Unicode code point, and 0x0427 is "Ч".
        // keyClick takes plain characters or named keys, so the event is sent with its text
        // spelled out.
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), static_cast<Qt::Key>(0x0427),
                            QStringLiteral("Ч"), Qt::AltModifier); // Alt+Ч
        // Waits with the event loop running, as the click set off by a mnemonic need not be
        // finished when the key event returns.
        QTRY_COMPARE(seams_->messages().size(), std::size_t(1));
    }

    void enterPressesTheFocusedButton_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("the keypad's Enter") << int(Qt::Key_Enter);
    }
    void enterPressesTheFocusedButton() {
        QFETCH(int, key);
        // A real key press on the keypad carries this modifier, and a handler that demands no
        // modifiers at all would miss it.
        const auto modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        form().inputGrid()->setCell(1, 1, QStringLiteral("x"));
        form().computeButton()->setFocus();
        QTest::keyClick(form().computeButton(), static_cast<Qt::Key>(key), modifiers);
        QCOMPARE(seams_->messages().size(), std::size_t(1));

        // Replaces the "x" and makes the compute succeed, without which the button for more could
        // not be pressed.
        compute({"4", "2", "1"});
        QSignalSpy requested(&form(), &TForm1::resultsRequested);
        form().moreButton()->setFocus();
        QTest::keyClick(form().moreButton(), static_cast<Qt::Key>(key), modifiers);
        QCOMPARE(requested.count(), 1);
    }

    void mnemonicsAnswerToTheirKeysUnderALatinLayout() {
        // Under a Latin layout the key of "Ч" gives X: no shortcut matches Alt+X by itself.
        form().inputGrid()->setCell(1, 1, QStringLiteral("x"));
        // On a Russian keyboard X, A, B, P and H share their keys with Ч, Ф, И, З and Р. The
        // window has to find the mnemonic by the key's place, not by the character it gives.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
        QCOMPARE(seams_->messages().size(), std::size_t(1));

        // Alt+A opens "Файл"; B in it is "Импорт выборки".
        QSignalSpy imports(form().importAction(), &QAction::triggered);
        QTest::keyClick(form().computeButton(), Qt::Key_A, Qt::AltModifier);
        QTRY_VERIFY(form().fileMenu()->isVisible());
        // Inside an open menu the letter is pressed without Alt and goes to the menu itself.
        QTest::keyClick(form().fileMenu(), Qt::Key_B);
        QTRY_COMPARE(imports.count(), 1);

        // Alt+H picks "Вариационный ряд", Alt+P "Значения функции распределения".
        compute({"4", "2", "1"});
        QTest::keyClick(form().computeButton(), Qt::Key_P, Qt::AltModifier);
        QVERIFY(form().functionViewButton()->isChecked());
        QCOMPARE(form().resultsGrid()->cell(0, 1), QStringLiteral("<1"));
        QTest::keyClick(form().computeButton(), Qt::Key_H, Qt::AltModifier);
        QVERIFY(form().seriesViewButton()->isChecked());
        QCOMPARE(form().resultsGrid()->cell(0, 1), QStringLiteral("1"));

        // A key that names no mnemonic changes nothing.
        QTest::keyClick(form().computeButton(), Qt::Key_Q, Qt::AltModifier);
        QVERIFY(!form().fileMenu()->isVisible());
    }

    // A menu opened by its mnemonic comes up with its first item active, as any Qt menu does,
    // so that one Enter chooses it; under the Russian layout and the Latin one alike.
    void aMenuOpenedByItsMnemonicChoosesItsFirstItemWithOneEnter_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("help");
        QTest::newRow("Alt+Ф opens Файл") << 0x0424 << QStringLiteral("ф") << false;
        QTest::newRow("Alt+A under a Latin layout opens Файл")
            << int(Qt::Key_A) << QStringLiteral("a") << false;
        // This is the Cyrillic "С", code 0x0421, and not the Latin C it looks like. The row below
        // sends the Latin one, whose key code is another.
        QTest::newRow("Alt+С opens Справка") << 0x0421 << QStringLiteral("с") << true;
        QTest::newRow("Alt+C under a Latin layout opens Справка")
            << int(Qt::Key_C) << QStringLiteral("c") << true;
    }
    void aMenuOpenedByItsMnemonicChoosesItsFirstItemWithOneEnter() {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, help);
        QMenu* menu = help ? form().helpMenu() : form().fileMenu();
        QAction* first = help ? form().aboutAction() : form().importAction();
        QSignalSpy chosen(first, &QAction::triggered);
        form().computeButton()->setFocus();
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), static_cast<Qt::Key>(key),
                            text, Qt::AltModifier);
        QTRY_VERIFY(menu->isVisible());
        // Checked before Enter is pressed: a menu can be open with no active item, and Enter would
        // then choose nothing.
        QCOMPARE(menu->activeAction(), first);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_COMPARE(chosen.count(), 1);
        // Choosing an item also has to close the menu, or it would go on taking the keys.
        QTRY_VERIFY(!menu->isVisible());
    }

    // ----- accessibility -----

    void controlsCarryUniqueAccessibleNames() {
        QSet<QString> names;
        const QList<QWidget*> controls = {
            form().inputGrid(),          form().resultsGrid(),  form().sampleSizeEdit(),
            form().computeButton(),      form().moreButton(),   form().seriesViewButton(),
            form().functionViewButton(), form().resultsPanel(), form().inputPanel()};
        for (QWidget* control : controls) {
            const QString name = control->accessibleName();
            QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
            // A repeated name is reported by the name itself, an empty one by the control's object
            // name, since it has no other to show.
            QVERIFY2(!names.contains(name), qPrintable(name));
            names.insert(name);
        }
        QCOMPARE(form().inputGrid()->accessibleName(), QStringLiteral("Значения выборки"));
        QCOMPARE(form().resultsGrid()->accessibleName(),
                 QStringLiteral("Вариационный ряд и функция распределения"));
        QCOMPARE(form().sampleSizeEdit()->accessibleName(),
                 QStringLiteral("Кол-во значений выборки"));
    }

    void estimateLabelsAreNamedByTheirShownText() {
        compute({"2,5", "3,5", "4,5", "10"});
        QSet<QString> descriptions;
        for (const QLabel* label :
             {form().meanLabel(), form().unbiasedVarianceLabel(), form().biasedVarianceLabel(),
              form().standardDeviationLabel()}) {
            // The name is the figure itself, so a screen reader speaks the result. What the figure
            // means is in the description, which therefore has to be filled and different for the
            // four labels.
            QCOMPARE(label->accessibleName(), label->text());
            // Qt's accessibility asks for a non-const object, only to read it.
            QAccessibleInterface* face =
                QAccessible::queryAccessibleInterface(const_cast<QLabel*>(label));
            QVERIFY(face != nullptr);
            QCOMPARE(face->text(QAccessible::Name), label->text());
            QVERIFY(!label->accessibleDescription().isEmpty());
            descriptions.insert(label->accessibleDescription());
        }
        QCOMPARE(descriptions.size(), 4);
        QCOMPARE(form().meanLabel()->accessibleDescription(),
                 QStringLiteral("Несмещенная оценка мат. ожидания"));

        // A second compute on the same window, still with four values, shows that the names follow
        // the new texts and do not stay as first set.
        typeValues({"3", "1", "2", "6"});
        QTest::mouseClick(form().computeButton(), Qt::LeftButton);
        QCOMPARE(form().unbiasedVarianceLabel()->accessibleName(), QStringLiteral("4,667"));
    }

    // ----- hints -----

    void pointerEventsSetStatusHints_data() {
        // The rows carry a name and not a widget pointer, because the data are built before init()
        // opens the window, and each row gets a new window.
        QTest::addColumn<QString>("widget");
        QTest::addColumn<int>("eventType");
        QTest::addColumn<QString>("hint");
        QTest::newRow("entering the input panel")
            << "ElPanel2" << int(QEvent::Enter) << "Здесь осуществляется ввод данных";
        QTest::newRow("leaving the input panel") << "ElPanel2" << int(QEvent::Leave) << "";
        QTest::newRow("entering the results panel")
            << "ElPanel1" << int(QEvent::Enter) << "Здесь отображаютя статистические оценки";
        QTest::newRow("leaving the results panel") << "ElPanel1" << int(QEvent::Leave) << "";
        QTest::newRow("moving over the series view button")
            << "ElRadioButton1" << int(QEvent::MouseMove)
            << "Отобразить в таблице значения вариационного ряда";
        QTest::newRow("moving over the distribution view button")
            << "ElRadioButton2" << int(QEvent::MouseMove)
            << "Отобразить в таблице значения функции распределения для построения графика";
        QTest::newRow("moving over the second grid's cells")
            << "StringGrid2.viewport" << int(QEvent::MouseMove)
            << "Здесь отображаются значения вариационного ряда и функции рспределения";
        // An empty hint means that moving over this control clears the one shown before, even
        // though the pointer is still inside a panel.
        QTest::newRow("moving over the compute button")
            << "ElGraphicButton1" << int(QEvent::MouseMove) << "";
        QTest::newRow("moving over the more button")
            << "ElGraphicButton2" << int(QEvent::MouseMove) << "";
        QTest::newRow("entering the spin edit") << "ElSpinEdit1" << int(QEvent::Enter) << "";
        QTest::newRow("moving over the input grid keeps the hint of the panel around it")
            << "StringGrid1.viewport" << int(QEvent::MouseMove)
            << "Здесь осуществляется ввод данных";
    }

    void pointerEventsSetStatusHints() {
        QFETCH(QString, widget);
        QFETCH(int, eventType);
        QFETCH(QString, hint);
        const QHash<QString, QWidget*> widgets = {
            {"ElPanel1", form().resultsPanel()},
            {"ElPanel2", form().inputPanel()},
            {"ElRadioButton1", form().seriesViewButton()},
            {"ElRadioButton2", form().functionViewButton()},
            {"StringGrid2.viewport", form().resultsGrid()->viewport()},
            {"StringGrid1.viewport", form().inputGrid()->viewport()},
            {"ElGraphicButton1", form().computeButton()},
            {"ElGraphicButton2", form().moreButton()},
            {"ElSpinEdit1", form().sampleSizeEdit()},
        };
        QWidget* target = widgets.value(widget);
        // A name missing from the table gives a null pointer, so a misspelt row fails here instead
        // of crashing below.
        QVERIFY(target != nullptr);
        // A hint is up before the event (the pointer entered a panel), so that a row expecting no
        // change tells whether the event cleared or replaced it.
        QEvent entered(QEvent::Enter);
        // The input panel is entered first, except when it is itself the target. Then the results
        // panel is, so that a hint different from the expected one has to give way.
        QApplication::sendEvent(
            target == form().inputPanel() ? form().resultsPanel() : form().inputPanel(), &entered);
        QVERIFY(!form().statusText().isEmpty());
        if (eventType == QEvent::MouseMove) {
            const QPointF at(2, 2);
            // The event is built and sent by hand, so the result does not depend on where the real
            // pointer is or on mouse tracking.
            QMouseEvent move(QEvent::MouseMove, at, target->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &move);
        } else {
            QEvent event(static_cast<QEvent::Type>(eventType));
            QApplication::sendEvent(target, &event);
        }
        QCOMPARE(form().statusText(), hint);
    }

    // The hint stands in the status bar with no frame around its panel, in a style that frames
    // status panels as in one that does not: the line a style draws one pixel outside the panel is
    // the bar's own background.
    void statusPanelHasNoFrame_data() {
        QTest::addColumn<QString>("style");
        QTest::newRow("Fusion") << "Fusion";
        QTest::newRow("Windows, which frames status panels") << "Windows";
    }

    void statusPanelHasNoFrame() {
        QFETCH(QString, style);
        const QString before = QApplication::style()->name();
        // The style is changed while no window is open, so the window under test is built entirely
        // in the new one.
        closeWindow();
        QApplication::setStyle(style);
        openWindow();
        // QVERIFY and QCOMPARE leave the function on failure, so the old style is put back by a
        // guard that runs on every way out. It opens a window again because cleanup() expects one
        // to close.
        const auto restore = qScopeGuard([&] {
            closeWindow();
            QApplication::setStyle(before);
            openWindow();
        });
        QEvent entered(QEvent::Enter);
        QApplication::sendEvent(form().inputPanel(), &entered);
        QVERIFY(!form().statusText().isEmpty());
        QStatusBar* bar = form().statusBar();
        const auto* panel = bar->findChild<QLabel*>();
        QVERIFY(panel != nullptr && panel->isVisible());
        const QImage shot = bar->grab().toImage();
        // The panel's corner: its text is centred, so the corner shows the background.
        const QRgb background = shot.pixel(panel->geometry().topLeft() + QPoint(1, 1));
        // The panel reaches the bar's right edge, which clips that side of a frame.
        const QRect frame = panel->geometry().adjusted(-1, -1, 1, 1);
        int framed = 0;
        auto look = [&](int x, int y) {
            // Points beyond the picture are skipped: the panel touches the bar's right edge, so
            // that side of the rectangle lies outside, where pixel() has nothing valid to return.
            if (shot.rect().contains(x, y))
                framed += int(shot.pixel(x, y) != background);
        };
        // The corners are looked at twice, which doesn't matter when the total has to be 0.
        for (int x = frame.left(); x <= frame.right(); ++x) {
            look(x, frame.top());
            look(x, frame.bottom());
        }
        for (int y = frame.top(); y <= frame.bottom(); ++y) {
            look(frame.left(), y);
            look(frame.right(), y);
        }
        QCOMPARE(framed, 0);
    }

    // ----- menu -----

    // The start-up shows the About box on the request (test_startup_e2e); alone, the window
    // only asks, and opens nothing modal.
    void aboutItemAsksForTheAboutBox() {
        QSignalSpy asked(&form(), &TForm1::aboutRequested);
        form().aboutAction()->trigger();
        QCOMPARE(asked.size(), 1);
        // trigger() has returned by now, so a box opened modally by the window itself would have
        // blocked or would still be active.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void exitItemClosesTheWindow() {
        QVERIFY(form().isVisible());
        form().exitAction()->trigger();
        // Closing hides the window but does not destroy it here: the fixture still owns the
        // object, which is why it can be asked.
        QVERIFY(!form().isVisible());
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("PELOR_SHOW_MAIN_WINDOW")) {
        TForm1 form;
        QStringList values = {"2,5", "3,5", "4,5", "10", "7,25", "12,75", "0,001", "-3"};
        // Semicolons separate the values, because the comma is already the decimal sign:
        // "2,5;3,5;4" gives three values.
        if (qEnvironmentVariableIsSet("PELOR_SHOW_VALUES"))
            values = qEnvironmentVariable("PELOR_SHOW_VALUES").split(QLatin1Char(';'));
        // Setting the value silently runs no handler, so the next line calls it to give the grids
        // their rows. Both have to come before the cells are filled.
        form.sampleSizeEdit()->setValueSilently(int(values.size()));
        form.ElSpinEdit1Change(int(values.size()));
        for (int i = 0; i < values.size(); ++i)
            form.inputGrid()->setCell(1, i + 1, values[i]);
        form.show();
        form.ElGraphicButton1Click();
        if (qEnvironmentVariable("PELOR_SHOW_MAIN_WINDOW") == QStringLiteral("function")) {
            // setChecked() emits no click, so the handler that builds the function table is called
            // by hand after it.
            form.functionViewButton()->setChecked(true);
            form.ElRadioButton2Click();
        }
        return QApplication::exec();
    }
    TestMainWindow test;
    // The arguments are passed on, so the usual Qt Test options, such as the name of a single
    // test, work here.
    return QTest::qExec(&test, argc, argv);
}

#include "test_main_window.moc"
