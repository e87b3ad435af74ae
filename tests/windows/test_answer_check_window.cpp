// SPDX-License-Identifier: MIT
// "Проверка ответов": opened from the main window's "Файл" menu once results are shown, a table of
// the sample's quantities whose answers are typed, pasted as a column or loaded from a file, and
// judged as they come, in words and colour; the first wrong step explained, all of them on
// "Показать все"; the sample itself untouched.
#include "TForm1.h"
#include "answer_check_window.h"
#include "main_window_fixture.h"
#include "string_grid.h"
#include "ui_test_support.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using pelor::AnswerCheckWindow;

namespace {

// Sum 42, so the mean is 4,2; the squared deviations add up to 40,1, which gives 40,1 / 10 = 4,01
// for the biased variance and 40,1 / 9 ≈ 4,46 for the unbiased one. The answers and verdicts
// expected below rest on these numbers, so a changed value means working them out again.
const QStringList kTenValues = {"1", "2", "2,5", "3", "4", "4", "5,5", "6", "7", "7"};

// The row is found by its key, so the tests don't depend on row numbers. The key must have a row:
// for an unknown one rowOf gives -1, and there is no item to read.
QString Verdict(const AnswerCheckWindow& window, const char* key) {
    return window.table()->item(window.rowOf(key), AnswerCheckWindow::kVerdictColumn)->text();
}

// Colours are only compared with one another, so the palette can change as long as the verdicts
// stay distinct.
QColor VerdictColour(const AnswerCheckWindow& window, const char* key) {
    return window.table()
        ->item(window.rowOf(key), AnswerCheckWindow::kVerdictColumn)
        ->foreground()
        .color();
}

} // namespace

class TestAnswerCheckWindow : public QObject, private pelor::testing::MainWindowFixture {
    Q_OBJECT

private:
    // Values go into column 1 from row 1 down: of the ten, "1" lands in cell (1, 1) and the last
    // "7" in (1, 10).
    void compute(const QStringList& values) {
        setSampleSizeByUser(int(values.size()));
        for (int i = 0; i < values.size(); ++i)
            form().inputGrid()->setCell(1, i + 1, values[i]);
        QTest::mouseClick(form().computeButton(), Qt::LeftButton);
    }

    // Goes through the menu action, and a disabled action ignores trigger(), so the result can be
    // null and callers check it before use.
    AnswerCheckWindow* open() {
        form().checkAnswersAction()->trigger();
        AnswerCheckWindow* window = form().answerCheckWindow();
        if (window != nullptr)
            (void)QTest::qWaitForWindowExposed(window);
        return window;
    }

    // Types an answer into its cell as a user does: the cell chosen, F2, the text typed, Enter.
    static bool type(AnswerCheckWindow& window, const char* key, const QString& text) {
        QTableWidget* table = window.table();
        table->setFocus();
        table->setCurrentCell(window.rowOf(key), AnswerCheckWindow::kAnswerColumn);
        QTest::keyClick(table, Qt::Key_F2);
        // The focus widget may not be the editor, for instance when the window isn't the active
        // one; the editor is then looked for in the viewport, where item views place their
        // editors.
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (editor == nullptr)
            editor = table->viewport()->findChild<QLineEdit*>();
        if (editor == nullptr)
            return false;
        // Selecting everything makes the new text replace an earlier answer instead of joining it.
        // Empty text sends no key clicks, so clearing a cell takes an explicit Delete.
        editor->selectAll();
        if (text.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        else
            QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The delegate commits the editor's text from the event loop.
        QCoreApplication::processEvents();
        // True only if the cell ends up holding exactly the typed text, so a lost keystroke or an
        // uncommitted edit fails the calling test.
        return table->item(window.rowOf(key), AnswerCheckWindow::kAnswerColumn)->text() == text;
    }

private slots:
    // QTest calls init before and cleanup after each test slot, so every test has to compute its
    // own sample first.
    void init() { openWindow(); }
    void cleanup() { closeWindow(); }

    void offeredOnlyWithResults() {
        QVERIFY(!form().checkAnswersAction()->isEnabled());
        form().checkAnswersAction()->trigger();
        QVERIFY(form().answerCheckWindow() == nullptr);
        compute(kTenValues);
        QVERIFY(form().checkAnswersAction()->isEnabled());
        // The ampersand marks the menu mnemonic and is part of what text() returns.
        QCOMPARE(form().checkAnswersAction()->text(), QStringLiteral("Проверить о&тветы..."));
        AnswerCheckWindow* window = open();
        QVERIFY(window != nullptr);
        QCOMPARE(window->windowTitle(), QStringLiteral("Проверка ответов"));
        QCOMPARE(window->settingLabel()->text(),
                 QStringLiteral("Выборка объёма n = 10; критерии согласия — с нормальным "
                                "законом, α = 0,05"));
        // Asking again for an unchanged sample gives back the same window object.
        QVERIFY(open() == window);
        // A new compute makes the next check one of the new sample.
        compute({"1", "2", "3"});
        // QPointer turns null once its object is destroyed, which a raw pointer couldn't show.
        QPointer<AnswerCheckWindow> old = window;
        AnswerCheckWindow* fresh = open();
        QVERIFY(fresh != nullptr);
        QVERIFY(fresh != old);
        // Deferred deletions aren't carried out by ordinary event processing here, so they are
        // delivered explicitly; the null pointer then proves that the old window is destroyed and
        // not merely hidden.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(old.isNull());
        QVERIFY2(fresh->settingLabel()->text().startsWith(QStringLiteral("Выборка объёма n = 3;")),
                 qPrintable(fresh->settingLabel()->text()));
    }

    void everyQuantityOfTheSampleHasARow() {
        compute(kTenValues);
        AnswerCheckWindow* window = open();
        QVERIFY(window != nullptr);
        const QTableWidget* table = window->table();
        QCOMPARE(table->item(window->rowOf("mean"), 0)->text(),
                 QStringLiteral("Выборочное среднее x̄"));
        QCOMPARE(table->item(window->rowOf("ei_V1"), 0)->text(),
                 QStringLiteral("Частота V1 равноинтервальной гистограммы"));
        QVERIFY(window->rowOf("ei_V1") >= 0);
        // The count comes from the computed sample, so both edges are checked whatever it is: the
        // last interval has a row, the one after it has none.
        const int k = form().SampleStats().IntervalCount;
        QVERIFY(window->rowOf(("ei_V" + std::to_string(k)).c_str()) >= 0);
        QCOMPARE(window->rowOf(("ei_V" + std::to_string(k + 1)).c_str()), -1);
        // Only the answers can be typed.
        QVERIFY(!(table->item(0, AnswerCheckWindow::kNameColumn)->flags() & Qt::ItemIsEditable));
        QVERIFY(table->item(0, AnswerCheckWindow::kAnswerColumn)->flags() & Qt::ItemIsEditable);
        QVERIFY(!(table->item(0, AnswerCheckWindow::kVerdictColumn)->flags() & Qt::ItemIsEditable));
    }

    void typedAnswersAreJudgedInWordsAndColour() {
        compute(kTenValues);
        AnswerCheckWindow* window = open();
        QVERIFY(window != nullptr);
        QVERIFY(type(*window, "mean", QStringLiteral("4,2")));
        QCOMPARE(Verdict(*window, "mean"), QStringLiteral("верно"));
        QVERIFY(type(*window, "var", QStringLiteral("4,01")));
        QCOMPARE(Verdict(*window, "var"),
                 QStringLiteral("неверно: похоже, взята смещённая оценка дисперсии (S² = 4,01)"));
        // The unbiased variance 40,1 / 9 has the root 2,1108, which rounds to 2,11; 2,12 is one
        // unit off in the last digit and gets the verdict between right and wrong.
        QVERIFY(type(*window, "sd", QStringLiteral("2,12")));
        QVERIFY(Verdict(*window, "sd").startsWith(QStringLiteral("верно с точностью округления")));
        // Three pairwise comparisons, since inequality doesn't carry over from two pairs to the
        // third.
        QVERIFY(VerdictColour(*window, "mean") != VerdictColour(*window, "var"));
        QVERIFY(VerdictColour(*window, "sd") != VerdictColour(*window, "var"));
        QVERIFY(VerdictColour(*window, "sd") != VerdictColour(*window, "mean"));
        // An answer cleared has no verdict.
        QVERIFY(type(*window, "var", QString()));
        QCOMPARE(Verdict(*window, "var"), QString());
    }

    void onlyTheFirstWrongStepIsExplainedUnlessAllAreAsked() {
        compute(kTenValues);
        AnswerCheckWindow* window = open();
        QVERIFY(window != nullptr);
        // The two variances are swapped, so both are wrong and each has a recognisable cause.
        // "var" comes first in this list and in the table alike.
        window->setAnswers({{"var", "4,01"}, {"var_biased", "4,46"}, {"mean", "4,2"}});
        QCOMPARE(Verdict(*window, "mean"), QStringLiteral("верно"));
        QCOMPARE(Verdict(*window, "var"),
                 QStringLiteral("неверно: похоже, взята смещённая оценка дисперсии (S² = 4,01)"));
        QCOMPARE(Verdict(*window, "var_biased"), QStringLiteral("неверно"));
        QTest::mouseClick(window->showAllBox(), Qt::LeftButton);
        // Makes sure the click really landed on the box before the longer text is expected.
        QVERIFY(window->showAllBox()->isChecked());
        QCOMPARE(
            Verdict(*window, "var_biased"),
            QStringLiteral("неверно: похоже, взята несмещённая оценка дисперсии (S²ₒ = 4,46)"));
    }

    void aPastedColumnFillsTheRowsDownwards() {
        compute(kTenValues);
        AnswerCheckWindow* window = open();
        QVERIFY(window != nullptr);
        QTableWidget* table = window->table();
        // Line ends as a spreadsheet copies them, the last value ending in one too: three values
        // fill mean, var and var_biased, and sd below them stays empty.
        QApplication::clipboard()->setText(QStringLiteral("4,2\r\n4,46\r\n4,01\r\n"));
        table->setFocus();
        table->setCurrentCell(window->rowOf("mean"), AnswerCheckWindow::kAnswerColumn);
        QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(table->item(window->rowOf("mean"), 1)->text(), QStringLiteral("4,2"));
        QCOMPARE(table->item(window->rowOf("var"), 1)->text(), QStringLiteral("4,46"));
        QCOMPARE(table->item(window->rowOf("var_biased"), 1)->text(), QStringLiteral("4,01"));
        QCOMPARE(table->item(window->rowOf("sd"), 1)->text(), QString());
        QCOMPARE(Verdict(*window, "var_biased"), QStringLiteral("верно"));
    }

    void answersLoadFromAFileAndABadOneIsRefusedByItsLine() {
        compute(kTenValues);
        AnswerCheckWindow* window = open();
        QVERIFY(window != nullptr);
        QTemporaryDir dir;
        QFile good(dir.filePath(QStringLiteral("ответы.txt")));
        QVERIFY(good.open(QIODevice::WriteOnly));
        good.write("# вариант 7\nmean = 4,2\nvar = 4,01\n");
        good.close();
        // The file name is set before the click, because the click handler runs before mouseClick
        // returns.
        seams_->setNextOpenFileName(good.fileName());
        QTest::mouseClick(window->loadButton(), Qt::LeftButton);
        QCOMPARE(window->table()->item(window->rowOf("var"), 1)->text(), QStringLiteral("4,01"));
        QVERIFY(Verdict(*window, "var").startsWith(QStringLiteral("неверно: похоже")));

        QFile bad(dir.filePath(QStringLiteral("плохие.txt")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("mean = 4,2\nvar 4,01\n");
        bad.close();
        seams_->setNextOpenFileName(bad.fileName());
        QTest::mouseClick(window->loadButton(), Qt::LeftButton);
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QCOMPARE(seams_->messages().front().text,
                 QStringLiteral("Файл ответов «плохие.txt», строка 2: нужно «ключ = значение», а "
                                "не «var 4,01»"));
        // The answers before stay as they were.
        QCOMPARE(window->table()->item(window->rowOf("var"), 1)->text(), QStringLiteral("4,01"));

        // A file that is not there is reported as an import reports it.
        seams_->clearMessages();
        // A name in the temporary directory that was never created.
        seams_->setNextOpenFileName(dir.filePath(QStringLiteral("нет.txt")));
        QTest::mouseClick(window->loadButton(), Qt::LeftButton);
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QVERIFY2(seams_->messages().front().text.startsWith(QStringLiteral("File not found.")),
                 qPrintable(seams_->messages().front().text));
        QCOMPARE(window->table()->item(window->rowOf("var"), 1)->text(), QStringLiteral("4,01"));
    }

    void nothingTypedChangesTheSample() {
        compute(kTenValues);
        // A copy, not a reference, or the later comparison would set the sample against itself.
        const pelor::TSampleStats before = form().SampleStats();
        AnswerCheckWindow* window = open();
        QVERIFY(window != nullptr);
        // Both answers differ from the sample's own 10 and 4,2, so one leaking into it would show.
        QVERIFY(type(*window, "n", QStringLiteral("11")));
        QVERIFY(type(*window, "mean", QStringLiteral("5")));
        // Comparing bytes covers every field without naming it, which suits TSampleStats only
        // while it is trivially copyable.
        QVERIFY(std::memcmp(&before, &form().SampleStats(), sizeof before) == 0);
        QCOMPARE(form().inputGrid()->cell(1, 1), QStringLiteral("1"));
        QCOMPARE(form().meanLabel()->text(), QStringLiteral("4,2"));
    }
};

QTEST_MAIN(TestAnswerCheckWindow)
#include "test_answer_check_window.moc"
