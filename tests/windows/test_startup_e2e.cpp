// SPDX-License-Identifier: MIT
// The start-up in process, offscreen: the windows main.cpp creates, the application title, and
// which closes end the event loop. test_startup_e2e.sh starts the real program on an X server.

#include "TAboutBox.h"
#include "TForm1.h"
#include "TForm2.h"
#include "application_shell.h"
#include "error_report.h"
#include "side_bar.h"
#include "spin_edit.h"
#include "step_chart.h"
#include "string_grid.h"
#include "ui_test_support.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

using pelor::ApplicationWindows;

namespace {

// The title names the application and the caption names the main window. They differ on purpose in
// these tests, which check where each of the two appears.
const QString kTitle = QStringLiteral("Пелор_9");
const QString kCaption = QStringLiteral("Расчет параметров одномерной выборки");

// Runs the event loop with `act` posted into it; returns exec()'s status, or -1 when the loop
// was still running after the timeout.
int RunLoop(const std::function<void()>& act, int timeoutMs = 5000) {
    // A zero timer fires only once exec() is running, so a quit requested inside act reaches a
    // live loop. Requested before exec(), it would have no loop to end.
    QTimer::singleShot(0, act);
    // The timer is local and is destroyed on return, so a timeout left over from one run cannot
    // end the loop of a later one.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // -1 differs from the 0 of a normal quit and from the 7 that a test below uses, so the status
    // alone tells how the loop ended.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    watchdog.start(timeoutMs);
    return QCoreApplication::exec();
}

} // namespace

class TestStartUp : public QObject {
    Q_OBJECT

private:
    // Optional, so that init() can fill it and cleanup() can destroy the windows at a known
    // moment, while the QApplication is still alive.
    std::optional<ApplicationWindows> windows_;

    // The main window shown, with the sample 1, 2, 3 computed.
    pelor::TForm1& shownAndComputed() {
        pelor::TForm1& form1 = *windows_->form1;
        form1.show();
        form1.sampleSizeEdit()->setValueSilently(3);
        form1.ElSpinEdit1Change(3);
        for (int row = 1; row <= 3; ++row)
            form1.inputGrid()->setCell(1, row, QString::number(row));
        QTest::mouseClick(form1.computeButton(), Qt::LeftButton);
        return form1;
    }

private slots:
    void init() { windows_.emplace(pelor::CreateApplicationWindows(*qApp)); }
    // Destroying the windows must also clear the global pointers. Otherwise the next test, or code
    // that reaches a form through them, would follow a pointer to a destroyed window.
    void cleanup() {
        windows_.reset();
        QCOMPARE(pelor::Form1, nullptr);
        QCOMPARE(pelor::AboutBox, nullptr);
    }

    // The other two windows are made, hidden, when they are first opened: until then none
    // exists to be shown.
    void startUpCreatesTheMainWindowAndTheOtherTwoOnTheirFirstOpening() {
        // These are the holders for two of the three, which exist from the start; the null checks
        // further down concern the windows inside them.
        QVERIFY(windows_->form1 && windows_->form2 && windows_->aboutBox);
        QCOMPARE(pelor::Form1, windows_->form1.get());
        // Creation leaves the main window hidden, so showing it is a separate step for the caller.
        QVERIFY(!windows_->form1->isVisible());
        QCOMPARE(windows_->form2->madeWindow(), nullptr);
        QCOMPARE(windows_->aboutBox->madeWindow(), nullptr);
        QCOMPARE(pelor::AboutBox, nullptr);
        QVERIFY(!QApplication::windowIcon().isNull());
    }

    void theApplicationTitleCaptionsTheErrorReportAndNoWindowTitleCarriesIt() {
        QCOMPARE(QCoreApplication::applicationName(), kTitle);
        QCOMPARE(pelor::ErrorReportTitle(), kTitle);
        // The window must be shown first, because windowHandle() is null until the native window
        // has been created.
        windows_->form1->show();
        QCOMPARE(windows_->form1->windowTitle(), kCaption);
        // The widget's title and that of its native window are read separately, as the second is
        // what goes to the window system.
        QCOMPARE(windows_->form1->windowHandle()->title(), kCaption);
    }

    // Each row is a lookup in Qt's own catalogues. The context and the English source must match
    // Qt's text to the character, including the ampersand of a shortcut and the final colon; a
    // near miss finds nothing.
    void qtsOwnTextsAreRussian_data() {
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("russian");
        QTest::newRow("a standard Cancel button") << "QPlatformTheme"
                                                  << "Cancel" << QStringLiteral("Отмена");
        QTest::newRow("a standard Open button") << "QPlatformTheme"
                                                << "Open" << QStringLiteral("Открыть");
        QTest::newRow("the cell editor's Undo in its context menu")
            << "QLineEdit"
            << "&Undo" << QStringLiteral("&Отменить действие");
        QTest::newRow("the file dialog's folder field")
            << "QFileDialog"
            << "Look in:" << QStringLiteral("Перейти к:");
        QTest::newRow("the file dialog's type of a folder, which qtbase_ru lacks")
            << "QAbstractFileIconProvider"
            << "Folder" << QStringLiteral("Папка");
        QTest::newRow("the print dialog's Print button") << "QPrintDialog"
                                                         << "&Print" << QStringLiteral("&Печать");
        QTest::newRow("the print preview's page setup")
            << "QPrintPreviewDialog"
            << "Page setup" << QStringLiteral("Параметры страницы");
    }
    void qtsOwnTextsAreRussian() {
        QFETCH(QString, context);
        QFETCH(QString, english);
        QFETCH(QString, russian);
        // translate() gives back the source text when it finds no translation, so a missing entry
        // fails here with the English words in the message. The temporary byte arrays live until
        // the call is over, which is as long as their pointers are needed.
        QCOMPARE(QCoreApplication::translate(context.toLatin1().constData(),
                                             english.toLatin1().constData()),
                 russian);
    }

    void theStandardButtonsOfADialogReadInRussian() {
        // Tests the real buttons and not just the lookup: the text of a standard button is chosen
        // by Qt, and must arrive translated without help from the dialog.
        QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Отмена"));
        // OK is OK in Russian too, as the message boxes have it.
        QCOMPARE(box.button(QDialogButtonBox::Ok)->text(), QStringLiteral("OK"));
    }

    void theAboutBoxItemShowsTheAboutBoxOfTheStartUp() {
        windows_->form1->show();
        // trigger() runs the connected slots before it returns, so the About box can be examined
        // at once. A box run modally would hold the test here until it was closed.
        windows_->form1->aboutAction()->trigger();
        pelor::TAboutBox* box = windows_->aboutBox->madeWindow();
        QVERIFY(box != nullptr);
        QCOMPARE(pelor::AboutBox, box);
        QVERIFY(box->isVisible());
        QVERIFY(!box->isModal());
        QVERIFY(box->timer()->isActive());
        // Asks the whole application, so a modal state brought in by any other window would be
        // noticed too.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // "Дополнительно" brings up the results window of the start-up, a table row for the header
    // and each interval; the next compute hides it again.
    void theMoreButtonShowsTheResultsWindowOfTheStartUp() {
        pelor::TForm1& form1 = shownAndComputed();
        QCOMPARE(windows_->form2->madeWindow(), nullptr); // a compute needs no results window
        QVERIFY(form1.moreButton()->isEnabled());
        QTest::mouseClick(form1.moreButton(), Qt::LeftButton);
        QVERIFY(form1.isMinimized());
        pelor::TForm2* form2 = windows_->form2->madeWindow();
        QVERIFY(form2 != nullptr);
        QVERIFY(form2->isVisible());
        QCOMPARE(form2->sideBar()->currentSection(), int(pelor::TForm2::ChartsSection));
        QCOMPARE(form2->sideBar()->currentItem(), int(pelor::TForm2::DistributionFunctionItem));
        // Opened the first time, it shows what a window made at start-up would: no chart yet.
        QCOMPARE(form2->windowTitle(), QStringLiteral("Панель отображения графиков"));
        QCOMPARE(form2->chart()->series().count(), 0);
        QCOMPARE(form2->tableGrid()->rowCount(), form1.SampleStats().IntervalCount + 1);
        QTest::mouseClick(form1.computeButton(), Qt::LeftButton);
        QVERIFY(!form2->isVisible());
        QCOMPARE(windows_->form2->madeWindow(), form2);
    }

    // The results window made on its first opening is joined as one made at start-up would be:
    // the criteria picked there reach the report, and closing it brings the main window back.
    void theResultsWindowMadeOnDemandIsJoinedToTheMainWindow() {
        pelor::testing::FakeSeams seams;
        pelor::TForm1& form1 = shownAndComputed();
        QTest::mouseClick(form1.moreButton(), Qt::LeftButton);
        pelor::TForm2* form2 = windows_->form2->madeWindow();
        QVERIFY(form2 != nullptr);
        QTest::mouseClick(form2->sideBar()->sectionButton(pelor::TForm2::CriteriaSection),
                          Qt::LeftButton);
        QTest::mouseClick(form2->sideBar()->itemButton(pelor::TForm2::CriteriaSection,
                                                       pelor::TForm2::ExponentialLawItem),
                          Qt::LeftButton);
        QVERIFY(form1.isMinimized());
        QVERIFY(form2->close());
        QVERIFY(!form1.isMinimized());
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("report.txt"));
        seams.setNextSaveFileName(path);
        form1.saveReportAction()->trigger();
        QFile report(path);
        QVERIFY(report.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(report.readAll())
                    .contains(QStringLiteral("Проверка согласия с показательным законом")));
    }

    // The window is brought back once by showNormal() and once by setWindowState(), so the title
    // has to follow the change of state itself and not one particular call.
    void theMainWindowShowsTheApplicationTitleOnlyWhileMinimised() {
        windows_->form1->show();
        windows_->form1->showMinimized();
        QCOMPARE(windows_->form1->windowTitle(), kTitle);
        windows_->form1->showNormal();
        QCOMPARE(windows_->form1->windowTitle(), kCaption);
        windows_->form1->showMinimized();
        QCOMPARE(windows_->form1->windowTitle(), kTitle);
        windows_->form1->setWindowState(Qt::WindowNoState);
        QCOMPARE(windows_->form1->windowTitle(), kCaption);
    }

    // By default Qt quits when the last visible window is closed, so an open About box or results
    // window would keep the loop going. These rows require the main window alone to decide.
    void closingTheMainWindowEndsTheRunWithStatusZero_data() {
        QTest::addColumn<bool>("aboutBoxOpen");
        QTest::addColumn<bool>("resultsWindowOpen");
        QTest::addColumn<bool>("byExitItem");
        QTest::newRow("the main window alone, closed") << false << false << false;
        QTest::newRow("the main window alone, by the exit item") << false << false << true;
        QTest::newRow("the About box still open") << true << false << false;
        QTest::newRow("the results window still open") << false << true << false;
        QTest::newRow("both other windows open, by the exit item") << true << true << true;
    }
    void closingTheMainWindowEndsTheRunWithStatusZero() {
        QFETCH(bool, aboutBoxOpen);
        QFETCH(bool, resultsWindowOpen);
        QFETCH(bool, byExitItem);
        windows_->form1->show();
        if (aboutBoxOpen)
            windows_->aboutBox->window().show();
        if (resultsWindowOpen)
            windows_->form2->window().show();
        // The lambda may capture locals by reference because RunLoop() does not return before the
        // loop has ended.
        const int status = RunLoop([&] {
            if (byExitItem)
                windows_->form1->exitAction()->trigger();
            else
                windows_->form1->close();
        });
        // A loop that the close failed to end would be stopped by the timeout and give -1.
        QCOMPARE(status, 0);
        QVERIFY(!windows_->form1->isVisible());
    }

    void aSampleFileGivenAtStartIsImportedIntoTheShownWindow_data() {
        QTest::addColumn<QByteArray>("name"); // the file given, by its bytes
        QTest::addColumn<bool>("made");       // whether the file exists
        QTest::addColumn<QString>("message"); // the error report, none when empty
        QTest::newRow("a sample file") << QByteArray("рост.txt") << true << QString();
        QTest::newRow("a name that is not UTF-8")
            << QByteArray("\xF0\xEE\xF1\xF2.txt") << true << QString();
        QTest::newRow("a file that does not exist")
            << QByteArray("нет.txt") << false << QStringLiteral("File not found.\nФайл не найден.");
    }
    // `pelor9 FILE` opens the window and then imports FILE as "Импорт выборки" would: the values
    // go into the grid and the sample size, or the import's error report comes up over the
    // window and the grid stays as it was.
    void aSampleFileGivenAtStartIsImportedIntoTheShownWindow() {
        QFETCH(QByteArray, name);
        QFETCH(bool, made);
        QFETCH(QString, message);
        pelor::testing::FakeSeams seams;
        const pelor::ScopedSeams scoped(seams);
        QTemporaryDir dir;
        const std::string path =
            pelor::FilePath::fromQString(dir.path()).bytes + "/" + name.toStdString();
        if (made)
            std::ofstream(path, std::ios::binary) << "1\n2.5\n3\n4\n";
        bool shownFirst = false;
        seams.setOnMessage([&](const pelor::testing::FakeSeams::Message&) {
            shownFirst = windows_->form1->isVisible();
        });
        pelor::ShowMainWindow(*windows_, path);
        QVERIFY(windows_->form1->isVisible());
        // The import waits for the event loop, so that the window is there to carry its report.
        QCOMPARE(windows_->form1->inputGrid()->rowCount(), 101);
        RunLoop([] { QTimer::singleShot(0, [] { QCoreApplication::exit(0); }); });
        std::filesystem::remove(path);
        if (message.isEmpty()) {
            QVERIFY(seams.messages().empty());
            QCOMPARE(windows_->form1->inputGrid()->rowCount(), 5);
            QCOMPARE(windows_->form1->inputGrid()->cell(1, 2), QStringLiteral("2,5"));
            QCOMPARE(windows_->form1->sampleSizeEdit()->value(), 4);
            QCOMPARE(windows_->form1->statusText(),
                     QStringLiteral("Из файла прочитано значений: 4"));
        } else {
            QCOMPARE(seams.messages().size(), std::size_t{1});
            QCOMPARE(seams.messages().front().text, message);
            QVERIFY(shownFirst);
            QCOMPARE(windows_->form1->inputGrid()->rowCount(), 101);
            QCOMPARE(windows_->form1->sampleSizeEdit()->value(), 100);
        }
    }

    void aGroupedFileGivenAtStartIsImportedAsGroups_data() {
        QTest::addColumn<QByteArray>("bytes"); // the file's
        QTest::addColumn<QString>("message");  // the error report, none when empty
        QTest::newRow("an interval series")
            << QByteArray("150;155;4\n155;160;12\n160;165;31\n") << QString();
        QTest::newRow("a refused line")
            << QByteArray("150;155;4\n155;160;2,5\n")
            << QStringLiteral("строка 2: частота «2,5» не целое число.");
    }
    // `pelor9 --grouped FILE` opens the window and then imports FILE as "Импорт сгруппированных
    // данных..." would: the groups go into the grid, or the refusal comes up over the window,
    // naming the line, and the raw input stays.
    void aGroupedFileGivenAtStartIsImportedAsGroups() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        pelor::testing::FakeSeams seams;
        const pelor::ScopedSeams scoped(seams);
        QTemporaryDir dir;
        const std::string path = pelor::FilePath::fromQString(dir.path()).bytes + "/рост.txt";
        std::ofstream(path, std::ios::binary) << bytes.toStdString();
        pelor::ShowMainWindow(*windows_, path, true);
        QVERIFY(windows_->form1->isVisible());
        RunLoop([] { QTimer::singleShot(0, [] { QCoreApplication::exit(0); }); });
        if (message.isEmpty()) {
            QVERIFY(seams.messages().empty());
            QCOMPARE(windows_->form1->groupedInput(),
                     std::optional<pelor::GroupedKind>(pelor::GroupedKind::Intervals));
            QCOMPARE(windows_->form1->statusText(),
                     QStringLiteral("Из файла прочитано групп: 3, n = 47"));
        } else {
            QCOMPARE(seams.messages().size(), std::size_t{1});
            QVERIFY2(seams.messages().front().text.contains(message),
                     qPrintable(seams.messages().front().text));
            QCOMPARE(windows_->form1->groupedInput(), std::optional<pelor::GroupedKind>());
            QCOMPARE(windows_->form1->inputGrid()->rowCount(), 101);
        }
    }

    void closingTheOtherWindowsLeavesTheRunGoing() {
        windows_->form1->show();
        windows_->aboutBox->window().show();
        windows_->form2->window().show();
        const int status = RunLoop([&] {
            windows_->aboutBox->window().close();
            windows_->form2->window().close();
            // A quit that the closes asked for is an event posted by now; the loop ends on the
            // turn that delivers it, before a call posted from that turn could run.
            QTimer::singleShot(0, [] { QTimer::singleShot(0, [] { QCoreApplication::exit(7); }); });
        });
        // 7 means the loop was still turning after both closes. Had either close asked for a quit,
        // the status would be 0; had the loop stuck, it would be -1.
        QCOMPARE(status, 7);
        QVERIFY(windows_->form1->isVisible() || windows_->form1->isMinimized());
    }
};

QTEST_MAIN(TestStartUp)
#include "test_startup_e2e.moc"
