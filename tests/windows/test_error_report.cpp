// SPDX-License-Identifier: MIT
// The standard error report, through fake seams and through the real message box, and the real
// file dialogs' settings.

#include "error_report.h"
#include "ui_seams.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

using pelor::MessageKind;
using pelor::testing::FakeSeams;
using pelor::testing::ModalWatchdog;

namespace {

// The display name for the whole run and the title the tests expect by default. Its Cyrillic
// letters make a title that lost its encoding on the way fail the comparison.
const QString kTitle = QStringLiteral("Пелор_9");

} // namespace

// Qt Test runs the private slots: initTestCase once, init and cleanup around each test and each
// data row. Tests that create a FakeSeams read back what would have been shown; the others open
// real modal windows and hand the watchdog a function that inspects and closes them.
class TestErrorReport : public QObject {
    Q_OBJECT

private slots:
    // The name is global to the process, so a test that changes it has to put it back for those
    // that run later.
    void initTestCase() { QGuiApplication::setApplicationDisplayName(kTitle); }
    void init() { watchdog_ = std::make_unique<ModalWatchdog>(); }
    // Runs after the body of each test, so a modal window that the test did not announce fails it
    // even when all its own checks passed.
    void cleanup() {
        QCOMPARE(watchdog_->unexpected(), 0);
        watchdog_.reset();
    }

    // The rule in rows: one full stop is added unless the message already ends in one. "I/O error
    // 103" becomes "I/O error 103.", "Done." stays, and an empty message gives ".". Messages are
    // bytes because what() returns bytes; the expected texts are QStrings, so the Cyrillic row
    // also checks that the bytes are read as UTF-8.
    void anErrorIsReportedWithItsMessageAndAFullStop_data() {
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QString>("text");
        QTest::newRow("division by zero") << QByteArray("Floating point division by zero")
                                          << QStringLiteral("Floating point division by zero.");
        QTest::newRow("a missing file")
            << QByteArray("File not found") << QStringLiteral("File not found.");
        QTest::newRow("an I/O error with its code ending in a digit")
            << QByteArray("I/O error 103") << QStringLiteral("I/O error 103.");
        QTest::newRow("a value text in quotes with a comma")
            << QByteArray("'1,5x' is not a valid floating point value")
            << QStringLiteral("'1,5x' is not a valid floating point value.");
        QTest::newRow("a message in UTF-8 Cyrillic")
            << QByteArray("Ошибка чтения") << QStringLiteral("Ошибка чтения.");
        QTest::newRow("a message ending in a full stop gets no second one")
            << QByteArray("Done.") << QStringLiteral("Done.");
        QTest::newRow("an empty message is a full stop alone")
            << QByteArray() << QStringLiteral(".");
    }
    void anErrorIsReportedWithItsMessageAndAFullStop() {
        QFETCH(QByteArray, message);
        QFETCH(QString, text);
        // Creating the object is enough to install it: while it lives, pelor::Seams() returns it
        // and no real box opens.
        FakeSeams seams;
        QWidget parent;
        pelor::ReportError(std::runtime_error(message.toStdString()), &parent);
        // The size comes first because a failing QCOMPARE returns from the function, so front() is
        // not reached on an empty list. The expected value is a std::size_t to have the same type
        // as size().
        QCOMPARE(seams.messages().size(), std::size_t{1});
        const FakeSeams::Message& shown = seams.messages().front();
        QCOMPARE(shown.kind, MessageKind::Error);
        QCOMPARE(shown.title, kTitle);
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.parent, &parent);
    }

    // The title is looked up when the error is reported, not remembered from the start of the
    // program.
    void theTitleFollowsTheApplicationTitle() {
        FakeSeams seams;
        QGuiApplication::setApplicationDisplayName(QStringLiteral("Другое имя"));
        pelor::ReportError(std::runtime_error("Floating point overflow"));
        // Restored before the checks: a failing QCOMPARE returns at once and would leave the other
        // name to the tests after this one.
        QGuiApplication::setApplicationDisplayName(kTitle);
        QCOMPARE(seams.messages().at(0).title, QStringLiteral("Другое имя"));
        QCOMPARE(seams.messages().at(0).text, QStringLiteral("Floating point overflow."));
    }

    // Guarded turns the exception into a false result and one message, but undoes nothing: the
    // list still holds "first point", and "never" is not reached because the throw leaves the
    // body.
    void theGuardReportsAnEscapedErrorAndKeepsWhatWasDoneBefore() {
        FakeSeams seams;
        QStringList done;
        const bool ok = pelor::Guarded(nullptr, [&] {
            done << QStringLiteral("first point");
            throw std::runtime_error("Floating point division by zero");
            done << QStringLiteral("never");
        });
        QVERIFY(!ok);
        QCOMPARE(done, QStringList{QStringLiteral("first point")});
        QCOMPARE(seams.messages().size(), std::size_t{1});
        QCOMPARE(seams.messages().at(0).text, QStringLiteral("Floating point division by zero."));
    }

    void theGuardShowsNothingWhenTheBodyEndsWell() {
        FakeSeams seams;
        int runs = 0;
        QVERIFY(pelor::Guarded(nullptr, [&] { ++runs; }));
        QCOMPARE(runs, 1);
        QVERIFY(seams.messages().empty());
    }

    // An int has no what() to read, so the guard needs a handler beyond the one for standard
    // exceptions, and a fixed text.
    void theGuardReportsAnErrorOfAnyOtherKindWithAGenericText() {
        FakeSeams seams;
        QVERIFY(!pelor::Guarded(nullptr, [] { throw 42; }));
        QCOMPARE(seams.messages().size(), std::size_t{1});
        QCOMPARE(seams.messages().at(0).kind, MessageKind::Error);
        QCOMPARE(seams.messages().at(0).title, kTitle);
        QCOMPARE(seams.messages().at(0).text, QStringLiteral("Unknown error."));
    }

    // The library's own words for memory that ran out never reach the user.
    void memoryThatRanOutIsReportedInRussian_data() {
        // The column holds the failing action itself; it is only stored here and throws later,
        // when the guard runs it.
        QTest::addColumn<std::function<void()>>("fail");
        QTest::newRow("an allocation that failed")
            << std::function<void()>([] { throw std::bad_alloc(); });
        QTest::newRow("a container asked to grow past its largest size")
            << std::function<void()>([] {
                   // Asking for more than max_size() throws std::length_error before any memory is
                   // requested. That type is not derived from std::bad_alloc, so this row needs
                   // handling of its own to give the same text.
                   std::vector<char> huge;
                   huge.reserve(huge.max_size() + std::size_t{1});
               });
    }
    void memoryThatRanOutIsReportedInRussian() {
        QFETCH(std::function<void()>, fail);
        FakeSeams seams;
        QVERIFY(!pelor::Guarded(nullptr, fail));
        QCOMPARE(seams.messages().size(), std::size_t{1});
        QCOMPARE(seams.messages().at(0).text,
                 QStringLiteral("Недостаточно памяти: действие не выполнено."));
    }

    void theGuardKeepsTheErrorKindsApartFromOneAnother() {
        // A derived error is reported with its own message, as the engine's errors are.
        struct EZeroDivide : std::runtime_error {
            using std::runtime_error::runtime_error;
        };
        FakeSeams seams;
        // The type is local to this test, so the guard can know it only through its base class;
        // the message must still be the object's own and not the generic one.
        pelor::Guarded(nullptr, [] { throw EZeroDivide("Floating point division by zero"); });
        QCOMPARE(seams.messages().at(0).text, QStringLiteral("Floating point division by zero."));
    }

    void theRealBoxHasTheErrorIconOneOkButtonTheTitleAndTheText() {
        bool inspected = false;
        // Set before the call below, since ReportError does not return until the box is closed,
        // and only this function closes it.
        watchdog_->expectModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            // A failing check inside the lambda leaves only the lambda. The flag set after it
            // tells the outer test whether a box of the right type was really looked at.
            QVERIFY2(box != nullptr, qPrintable(pelor::testing::DescribeModal(modal)));
            inspected = true;
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->windowTitle(), kTitle);
            QCOMPARE(box->text(), QStringLiteral("File not found."));
            QCOMPARE(box->buttons().size(), 1);
            QCOMPARE(box->buttons().front()->text(), QStringLiteral("OK"));
            // Comes last: the click closes the box and lets ReportError return.
            QTest::mouseClick(box->buttons().front(), Qt::LeftButton);
        });
        pelor::ReportError(std::runtime_error("File not found"));
        QVERIFY(inspected);
        QCOMPARE(watchdog_->seen(), 1);
    }

    void theRealMessageBoxUsesTheGivenIconAndTitle() {
        bool inspected = false;
        watchdog_->expectModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box != nullptr);
            inspected = true;
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->windowTitle(), QStringLiteral("Error"));
            QCOMPARE(box->text(), QStringLiteral("Некорректно введены данные"));
            QCOMPARE(box->buttons().size(), 1);
            box->buttons().front()->click();
        });
        // Calls the seam directly, so the title is the argument and not the application's name,
        // and the text gets no full stop: that is added by ReportError, not by the box.
        pelor::Seams().showMessage(nullptr, MessageKind::Error, QStringLiteral("Error"),
                                   QStringLiteral("Некорректно введены данные"));
        QVERIFY(inspected);
    }

    void theRealSaveDialogCarriesItsSettingsAndCancelGivesAnEmptyName() {
        pelor::SaveFileOptions options;
        options.proposedName = QStringLiteral("Одномерная выборка");
        options.filters = {{QStringLiteral("Текстовый файл (*.txt)"), QStringLiteral("*.txt")}};
        // Given as a pattern on purpose: the dialog must receive the bare suffix "txt", or Qt
        // would add the wrong ending to a typed name.
        options.defaultExtension = QStringLiteral("*.txt");
        bool inspected = false;
        watchdog_->expectModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog != nullptr);
            inspected = true;
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Текстовый файл (*.txt)")});
            QCOMPARE(dialog->defaultSuffix(), QStringLiteral("txt"));
            // With this option Qt's dialog does not ask before an existing file is chosen for
            // saving.
            QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            QVERIFY(!dialog->selectedFiles().isEmpty());
            // selectedFiles() gives full paths, hence the slash: the proposed name has to begin
            // the file name. What follows it is left open.
            QVERIFY2(
                dialog->selectedFiles().front().contains(QStringLiteral("/Одномерная выборка")),
                qPrintable(dialog->selectedFiles().front()));
            dialog->reject();
        });
        QCOMPARE(pelor::Seams().getSaveFileName(nullptr, options).shown(), QString());
        QVERIFY(inspected);
    }

    // A name typed without an extension takes the chosen filter's: the lab report's dialog
    // offers four formats and writes the one its file name says.
    void theRealSaveDialogGivesATypedNameTheChosenFiltersExtension() {
        QTemporaryDir dir;
        pelor::SaveFileOptions options;
        options.filters = {
            {QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("*.pdf")},
            {QStringLiteral("Текстовый документ OpenDocument (*.odt)"), QStringLiteral("*.odt")}};
        // The suffix of the first filter. If choosing the second one did not replace it, the
        // result below would be "отчёт.pdf".
        options.defaultExtension = QStringLiteral("pdf");
        watchdog_->expectModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog != nullptr);
            dialog->setDirectory(dir.path());
            // The object names belong to the dialog that Qt draws itself; a native dialog of the
            // desktop has no such children and the check for null would fail.
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types != nullptr);
            types->setFocus();
            QTest::keyClick(types, Qt::Key_Down); // as the user picks the second format
            // Makes sure the key press really moved the choice before a name is typed. The caption
            // already shows its pattern, so QtNameFilter returns it unchanged.
            QCOMPARE(dialog->selectedNameFilter(), pelor::QtNameFilter(options.filters[1]));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            QVERIFY(name != nullptr);
            name->setText(QStringLiteral("отчёт"));
            QTest::keyClick(name, Qt::Key_Return);
        });
        QCOMPARE(pelor::Seams().getSaveFileName(nullptr, options).shown(),
                 QDir(dir.path()).filePath(QStringLiteral("отчёт.odt")));
    }

    void theRealOpenDialogAcceptsANameThatDoesNotExist() {
        bool inspected = false;
        watchdog_->expectModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            QVERIFY(dialog != nullptr);
            inspected = true;
            QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
            // AnyFile, unlike ExistingFile, lets a name be accepted when no such file exists. The
            // empty suffix checked next means that nothing is added to what was typed.
            QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
            QCOMPARE(dialog->defaultSuffix(), QString());
            dialog->reject();
        });
        // A cancelled dialog gives an empty name; QString compares null and empty as equal, so
        // either passes.
        QCOMPARE(pelor::Seams().getOpenFileName(nullptr, {}).shown(), QString());
        QVERIFY(inspected);
    }

    void filterEntriesBecomeQtNameFilters_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("filter");
        // Qt Test stores these plain literals as QStrings read from UTF-8, which is why they fit
        // the QString columns.
        QTest::newRow("a caption that already shows its pattern stays as it is")
            << "Текстовый файл (*.txt)"
            << "*.txt"
            << "Текстовый файл (*.txt)";
        QTest::newRow("a caption without its pattern gets it appended") << "Текстовый файл"
                                                                        << "*.txt"
                                                                        << "Текстовый файл (*.txt)";
        // With one half empty, no stray space or empty pair of brackets may remain.
        QTest::newRow("a pattern alone is put in brackets") << ""
                                                            << "*.txt"
                                                            << "(*.txt)";
        QTest::newRow("a caption alone stays as it is") << "Все"
                                                        << ""
                                                        << "Все";
    }
    void filterEntriesBecomeQtNameFilters() {
        QFETCH(QString, caption);
        QFETCH(QString, pattern);
        QFETCH(QString, filter);
        QCOMPARE(pelor::QtNameFilter({caption, pattern}), filter);
    }

    // The leading "*" and "." are dropped, so "*.txt", ".txt" and "txt" all give "txt", and an
    // empty extension stays empty.
    void defaultExtensionsBecomeSuffixes_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("a pattern") << "*.txt"
                                   << "txt";
        QTest::newRow("a dotted extension") << ".txt"
                                            << "txt";
        QTest::newRow("a bare extension") << "txt"
                                          << "txt";
        QTest::newRow("nothing") << ""
                                 << "";
    }
    void defaultExtensionsBecomeSuffixes() {
        QFETCH(QString, extension);
        QFETCH(QString, suffix);
        QCOMPARE(pelor::DefaultSuffix(extension), suffix);
    }

    void fakeSeamsAnswerInOrderAndRestoreTheSeamsBefore() {
        pelor::UiSeams* before = &pelor::Seams();
        {
            FakeSeams seams;
            // The cast gives both sides the same pointer type, as QCOMPARE needs; what is compared
            // is which object is installed.
            QCOMPARE(&pelor::Seams(), static_cast<pelor::UiSeams*>(&seams));
            seams.setNextOpenFileName(QStringLiteral("/tmp/a.txt"));
            // An empty answer in the queue stands for a cancelled dialog.
            seams.setNextOpenFileName(QString());
            pelor::OpenFileOptions open;
            open.caption = QStringLiteral("Открыть");
            QCOMPARE(pelor::Seams().getOpenFileName(nullptr, open).shown(),
                     QStringLiteral("/tmp/a.txt"));
            QCOMPARE(pelor::Seams().getOpenFileName(nullptr, {}).shown(), QString());
            // The queue has run out by now: the call still answers with an empty name, and it is
            // counted, which makes three with only two answers set.
            QCOMPARE(pelor::Seams().getOpenFileName(nullptr, {}).shown(), QString());
            QCOMPARE(seams.openDialogCount(), 3);
            QCOMPARE(pelor::Seams().getSaveFileName(nullptr, {}).shown(), QString());
            QCOMPARE(seams.saveDialogCount(), 1);
            {
                // Fakes nest: the inner one takes over, and its end brings back the outer one
                // rather than the seams from before both.
                FakeSeams inner;
                QCOMPARE(&pelor::Seams(), static_cast<pelor::UiSeams*>(&inner));
            }
            QCOMPARE(&pelor::Seams(), static_cast<pelor::UiSeams*>(&seams));
        }
        QCOMPARE(&pelor::Seams(), before);
    }

private:
    // Created afresh by init, so the number of windows seen starts again for each test and each
    // data row.
    std::unique_ptr<ModalWatchdog> watchdog_;
};

// Supplies main() with the application object that widgets need. The moc file is included below it
// because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestErrorReport)
#include "test_error_report.moc"
