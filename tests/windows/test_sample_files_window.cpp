// SPDX-License-Identifier: MIT
// The main window's import and export of sample files, driven through its menu items with the
// file dialogs answered by FakeSeams, and checked on the grids, the sample-size control, the
// error report and the bytes on disk.

#include "TForm1.h"
#include "bound_user.h"
#include "file_size_limit.h"
#include "spin_edit.h"
#include "string_grid.h"
#include "ui_test_support.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using pelor::FileSizeLimit;
using pelor::TForm1;
using pelor::testing::FakeSeams;
using pelor::testing::ModalWatchdog;

namespace {

// Set as the application name before the first test, and expected as the title of the error
// messages, so both sides of that comparison come from this one constant.
const QString kTitle = QStringLiteral("Пелор_9");

// The three header lines of a written file, in Windows-1251.
const QByteArray kHeaderBytes(
    "\xC7\xED\xE0\xF7\xE5\xED\xE8\xFF \xEE\xE4\xED\xEE\xEC\xE5\xF0\xED\xEE\xE9 "
    "\xE2\xFB\xE1\xEE\xF0\xEA\xE8 \xEF\xEE \xCF\xE5\xEB\xEE\xF0:\r\n"
    "(\xEC\xEE\xE6\xED\xEE \xE2\xFB\xE4\xE5\xEB\xE8\xF2\xFC \xE2\xF1\xE5 "
    "\xE7\xED\xE0\xF7\xE5\xED\xE8\xFF \xE8 \xE2\xF1\xF2\xE0\xE2\xE8\xF2\xFC \xE2 Excel)\r\n"
    " \r\n");

// Bytes of every kind around two numbers: NUL, control bytes, bytes beyond ASCII.
const char kBinary[] = "\x00\x01\xff\xfe\r\n5\r\n\x80\x98\xc0\n6\x00\r\n-7\n";

// Returns a marker text when the file cannot be opened, so a missing file differs from an empty
// one and a failed comparison shows why.
QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<cannot be read>");
    return file.readAll();
}

// True when the file opened and write() took the full length. A file that is already there is cut
// to nothing first, so no old bytes remain behind shorter new ones.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Builds count CR LF lines holding i + 0.5 with a decimal point: 3 gives 1.5, 2.5 and 3.5. The
// grid shows these with a comma after an import, so the tests expect "1,5" where the file holds
// "1.5".
QByteArray Numbers(int count) {
    QByteArray bytes;
    for (int i = 1; i <= count; ++i)
        bytes += QByteArray::number(i) + ".5\r\n";
    return bytes;
}

// Collects the cells of one column from row first to row last, both included; an empty list comes
// back when last is below first. The grid takes the column before the row, and row 0 holds the
// headings, so the values start at row 1.
QStringList Texts(const pelor::TStringGrid& grid, int col, int first, int last) {
    QStringList texts;
    for (int row = first; row <= last; ++row)
        texts << grid.cell(col, row);
    return texts;
}

} // namespace

// Each test gets its own form, fakes and empty folder from init(), and cleanup() takes them down
// again. A test usually types or writes a sample, queues a dialog answer, triggers the menu
// action, and then reads the grids, the sample-size control, the recorded messages and the files.
class TestSampleFilesWindow : public QObject {
    Q_OBJECT

private:
    // Made before the form and released after it, so the faked dialogs are in place for the form's
    // whole life.
    std::unique_ptr<FakeSeams> seams_;
    std::unique_ptr<ModalWatchdog> watchdog_;
    std::unique_ptr<TForm1> form_;
    // A new folder for each test and each data row; QTemporaryDir deletes it with its contents
    // when it is destroyed, which keeps one test's files out of the next.
    std::unique_ptr<QTemporaryDir> dir_;

    QString path(const QString& name) const { return dir_->filePath(name); }
    // The test's folder as the system names it.
    std::string folderBytes() const { return QFile::encodeName(dir_->path()).toStdString(); }

    // What a user does by hand: set the sample size with the control, then type the values.
    void typeSample(const QStringList& values) {
        const int n = static_cast<int>(values.size());
        // The value and the change handler are driven separately: the control gets n silently,
        // then the handler is called with the same n. Both come before the cells are filled, so
        // the form already has its n rows when the values arrive in rows 1 to n.
        form_->sampleSizeEdit()->setValueSilently(n);
        form_->ElSpinEdit1Change(n);
        for (int i = 0; i < n; ++i)
            form_->inputGrid()->setCell(1, i + 1, values.at(i));
    }

    // The answer is queued before the trigger because the dialog asks for it while the action
    // runs. An empty name plays the user cancelling the dialog. The callers check the outcome
    // straight after this returns.
    void importFile(const QString& name) {
        seams_->setNextOpenFileName(name);
        form_->importAction()->trigger();
    }

    // Works as importFile() does, with the save dialog's answer; again an empty name means a
    // cancelled dialog.
    void exportFile(const QString& name) {
        seams_->setNextSaveFileName(name);
        form_->exportAction()->trigger();
    }

    // The typed state an import must keep when it fails, and its check.
    QStringList typed_;
    // Remembers the five texts in typed_ for verifyKeptSample(), so this must be called first. The
    // texts mix signs, whole numbers and decimal commas, which makes a cell that was changed or
    // rewritten easy to tell.
    void typeKeptSample() {
        typed_ = {QStringLiteral("4,5"), QStringLiteral("-1"), QStringLiteral("7"),
                  QStringLiteral("0,25"), QStringLiteral("12")};
        typeSample(typed_);
    }
    // Both grids must still have 6 rows, the heading and five values, and the control and the
    // form's sample size must still say 5. A failed check returns from this helper alone: the
    // failure is recorded, but the calling test goes on with its next statement.
    void verifyKeptSample() {
        QCOMPARE(form_->inputGrid()->rowCount(), 6);
        QCOMPARE(form_->resultsGrid()->rowCount(), 6);
        QCOMPARE(Texts(*form_->inputGrid(), 1, 1, 5), typed_);
        QCOMPARE(form_->sampleSizeEdit()->value(), 5);
        QCOMPARE(form_->SampleStats().SampleSize, 5);
    }

private slots:
    // Qt Test runs this once, before the first init(), so every form is made with the application
    // name already set.
    void initTestCase() { QCoreApplication::setApplicationName(kTitle); }

    // Runs before each test function and before each row of a data-driven one, so no row sees the
    // grid or the files of the row before.
    void init() {
        seams_ = std::make_unique<FakeSeams>();
        watchdog_ = std::make_unique<ModalWatchdog>();
        form_ = std::make_unique<TForm1>();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
    }

    void cleanup() {
        // The form goes first, while the fakes it was built with still exist; the folder goes
        // last.
        form_.reset();
        watchdog_.reset();
        seams_.reset();
        dir_.reset();
        // An override cursor is application-wide and would outlive the form. Checking here, after
        // each test, catches an import or export that set a busy cursor and did not restore it on
        // some path.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    }

    // ----- the dialogs -----

    void theImportDialogHasNoSettingsOfItsOwn() {
        importFile(QString());
        QCOMPARE(seams_->openDialogCount(), 1);
        const pelor::OpenFileOptions& options = seams_->lastOpenOptions();
        QVERIFY(options.filters.isEmpty());
        QVERIFY(options.defaultExtension.isEmpty());
        QVERIFY(options.proposedName.isEmpty());
        // The dialog lets a name through whose file does not exist; the import itself then reports
        // it, as the missing-file row further down expects.
        QVERIFY(!options.mustExist);
    }

    void theExportDialogProposesTheNameAndTheTextFilterWithoutAnOverwriteQuestion() {
        exportFile(QString());
        QCOMPARE(seams_->saveDialogCount(), 1);
        const pelor::SaveFileOptions& options = seams_->lastSaveOptions();
        QCOMPARE(options.proposedName, QStringLiteral("Одномерная выборка"));
        QCOMPARE(options.filters.size(), 1);
        QCOMPARE(options.filters.at(0).caption, QStringLiteral("Текстовый файл (*.txt)"));
        QCOMPARE(options.filters.at(0).pattern, QStringLiteral("*.txt"));
        QCOMPARE(options.defaultExtension, QStringLiteral("*.txt"));
        // No question is asked about overwriting, which goes together with
        // anExportReplacesAnExistingFileWithoutAQuestion below.
        QVERIFY(!options.confirmOverwrite);
    }

    void cancellingTheImportChangesNothing() {
        typeKeptSample();
        importFile(QString());
        verifyKeptSample();
        QVERIFY(seams_->messages().empty());
    }

    void cancellingTheExportWritesNothing() {
        exportFile(QString());
        QVERIFY(QDir(dir_->path()).isEmpty());
        QVERIFY(seams_->messages().empty());
    }

    // ----- export, then import -----

    void theExampleSampleIsWrittenByteForByteAndReadsBack() {
        // The decimal commas must reach the file as typed, without being turned into points.
        typeSample({QStringLiteral("1,5"), QStringLiteral("2"), QStringLiteral("3,25")});
        const QString file = path(QStringLiteral("sample.txt"));
        exportFile(file);
        QCOMPARE(ReadBytes(file), kHeaderBytes + "1,5\r\n2\r\n3,25\r\n");

        // The cells are emptied and the control is set to 50 so that the values, the row count and
        // the 3 checked below can come from the import alone and are not left over from typing.
        for (int row = 1; row <= 3; ++row)
            form_->inputGrid()->setCell(1, row, QString());
        form_->sampleSizeEdit()->setValueSilently(50);
        importFile(file);
        QCOMPARE(Texts(*form_->inputGrid(), 1, 1, 3),
                 QStringList({QStringLiteral("1,5"), QStringLiteral("2"), QStringLiteral("3,25")}));
        QCOMPARE(form_->inputGrid()->rowCount(), 4);
        QCOMPARE(form_->resultsGrid()->rowCount(), 4);
        QCOMPARE(form_->sampleSizeEdit()->value(), 3);
        QVERIFY(seams_->messages().empty());
    }

    // Qt would read the name with U+FFFD and so name another file: the dialogs' names reach the
    // file system by their bytes.
    void namesThatAreNotUtf8AreWrittenAndReadByTheirBytes() {
        typeSample({QStringLiteral("1,5"), QStringLiteral("2"), QStringLiteral("3,25")});
        // The byte FF cannot occur in valid UTF-8, so this name does not survive a trip through
        // QString. It is therefore built, opened and removed as plain bytes in this test, with the
        // standard library instead of QFile.
        const std::string file = pelor::FilePath::fromQString(dir_->path()).bytes + "/v\xFF.txt";
        seams_->setNextSaveFile({file});
        form_->exportAction()->trigger();
        std::ifstream written(file, std::ios::binary);
        QVERIFY(written.is_open());
        written.close();
        // A name that had gone through QString on its way to the disk would have left a file with
        // the replacement character in place of the byte.
        QVERIFY(!QFile::exists(path(QStringLiteral("v\uFFFD.txt"))));

        typeSample({QString(), QString(), QString()});
        seams_->setNextOpenFile({file});
        form_->importAction()->trigger();
        // Removed before the checks that follow, since a failing one ends the test at once.
        std::remove(file.c_str());
        QVERIFY(seams_->messages().empty());
        QCOMPARE(Texts(*form_->inputGrid(), 1, 1, 3),
                 QStringList({QStringLiteral("1,5"), QStringLiteral("2"), QStringLiteral("3,25")}));
    }

    // A new form has a sample size of 100 and no values, and an empty cell still takes a line of
    // its own, so the header is followed by exactly 100 line ends.
    void anExportRightAfterStartUpWritesTheHeaderAndAHundredEmptyLines() {
        const QString file = path(QStringLiteral("empty.txt"));
        exportFile(file);
        QCOMPARE(ReadBytes(file), kHeaderBytes + QByteArray("\r\n").repeated(100));
    }

    void anExportWritesCyrillicCellTextsInWindows1251() {
        typeSample({QStringLiteral("один"), QStringLiteral("2"), QStringLiteral("½")});
        const QString file = path(QStringLiteral("cyrillic.txt"));
        exportFile(file);
        // "½" has no Windows-1251 byte: it becomes one '?'.
        QCOMPARE(ReadBytes(file), kHeaderBytes + "\xEE\xE4\xE8\xED\r\n2\r\n?\r\n");
    }

    void anExportReplacesAnExistingFileWithoutAQuestion() {
        const QString file = path(QStringLiteral("old.txt"));
        // The old content is 342 bytes and the new file 101, so a rewrite that did not cut the old
        // file would leave a tail that the comparison finds.
        QVERIFY(
            WriteBytes(file, QByteArray("an old file, longer than the new one\r\n").repeated(9)));
        typeSample({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        exportFile(file);
        QCOMPARE(ReadBytes(file), kHeaderBytes + "1\r\n2\r\n3\r\n");
        QVERIFY(seams_->messages().empty());
    }

    // After an import the control shows the count held within 3 to 500, and the export writes that
    // many rows: 600 becomes 500, 2 becomes 3, and 7 stays 7.
    void anExportAfterAnImportWritesTheRowsTheControlShows_data() {
        QTest::addColumn<int>("imported");
        QTest::addColumn<int>("written");
        QTest::newRow("six hundred imported numbers give the first 500 rows") << 600 << 500;
        QTest::newRow("two imported numbers give three rows, the third empty, as a compute reads")
            << 2 << 3;
        QTest::newRow("seven imported numbers give seven rows, not the hundred of the old size")
            << 7 << 7;
    }
    void anExportAfterAnImportWritesTheRowsTheControlShows() {
        QFETCH(int, imported);
        QFETCH(int, written);
        // Row 3 holds a typed text that a two-number import hides: kept, but not written.
        form_->inputGrid()->setCell(1, 3, QStringLiteral("9"));
        const QString source = path(QStringLiteral("source.txt"));
        QVERIFY(WriteBytes(source, Numbers(imported)));
        importFile(source);
        // The sample size in the statistics is still the 100 of a new form, so the number of rows
        // written below cannot be taken from it.
        QCOMPARE(form_->SampleStats().SampleSize, 100);

        const QString target = path(QStringLiteral("target.txt"));
        exportFile(target);
        QByteArray expected = kHeaderBytes;
        // Rows past the imported ones are expected as bare line ends. With 2 imported and 3
        // written, the lines are "1,5", "2,5" and an empty one; the "9" typed into row 3 must not
        // appear.
        for (int i = 1; i <= written; ++i)
            expected += i <= imported ? QByteArray::number(i) + ",5\r\n" : QByteArray("\r\n");
        QCOMPARE(ReadBytes(target), expected);
    }

    void aComputeAfterAnImportReadsOnlyTheRowsInView() {
        // 1, 2, 3 typed and computed; an import of 10 and 20 shows two rows while the control
        // shows 3 and the grid keeps the hidden "3". The compute must not read it.
        typeSample({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        form_->computeButton()->click();
        QVERIFY(form_->resultsPanel()->isEnabled());
        const QString source = path(QStringLiteral("two.txt"));
        QVERIFY(WriteBytes(source, "10\r\n20\r\n"));
        importFile(source);
        // Three grid rows are the heading and two values, while the control cannot go below 3.
        // This gap between the rows in view and the control is what the compute below has to
        // handle.
        QCOMPARE(form_->inputGrid()->rowCount(), 3);
        QCOMPARE(form_->sampleSizeEdit()->value(), 3);

        // Cleared so that the single message counted below belongs to the second compute.
        seams_->clearMessages();
        form_->computeButton()->click();
        QCOMPARE(seams_->messages().size(), std::size_t{1});
        QCOMPARE(seams_->messages().front().text, QStringLiteral("Некорректно введены данные"));
        QVERIFY(!form_->resultsPanel()->isEnabled());
        // The missing row comes into view, empty, as the current cell.
        QCOMPARE(form_->inputGrid()->rowCount(), 4);
        // The "3" typed earlier is gone from the cell, so neither the user nor a later compute
        // meets a value that is not in the file.
        QCOMPARE(form_->inputGrid()->cell(1, 3), QString());
        QCOMPARE(form_->inputGrid()->cell(0, 3), QStringLiteral("3"));
        QCOMPARE(form_->inputGrid()->currentRow(), 3);
        QCOMPARE(Texts(*form_->inputGrid(), 1, 1, 2),
                 (QStringList{QStringLiteral("10"), QStringLiteral("20")}));
    }

    // ----- import -----

    void anImportFillsTheValueColumn_data() {
        // Each row gives the file's bytes, the texts expected in the value column, and the number
        // the control should show, which is 3 even when fewer values were read.
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("control");

        QTest::newRow("line feeds alone end lines like CR LF")
            << QByteArray("1.5\n2\n3,25\n") << QStringList{"1,5", "2", "3,25"} << 3;
        // "1\r5" closes up to "15", and the carriage return at the very end of the file is dropped
        // from "-3" in the same way.
        QTest::newRow("a carriage return without a line feed is dropped from its line")
            << QByteArray("1\r5\r\n2\r\n-3\r") << QStringList{"15", "2", "-3"} << 3;
        // The literal is split after the Ctrl+Z because the digit 4 would otherwise be read as
        // part of the hexadecimal escape. The numbers 4, 5 and 6 lie behind the end mark and must
        // not be read.
        QTest::newRow("a Ctrl+Z at the start of a line ends the file")
            << QByteArray("1\r\n2\r\n3\r\n\x1a"
                          "4\r\n5\r\n6\r\n")
            << QStringList{"1", "2", "3"} << 3;
        // With the Ctrl+Z in it, the first line is no longer a number and is skipped, while
        // reading goes on to 2, 3 and 4.
        QTest::newRow("a Ctrl+Z inside a line is an ordinary character")
            << QByteArray("1\x1a\r\n2\r\n3\r\n4\r\n") << QStringList{"2", "3", "4"} << 3;
        // "2.5.1" has two points and is skipped. "1.0e2" counts as a number and keeps its written
        // form, with just the point changed to a comma, so the cell holds "1,0e2" and not 100.
        QTest::newRow("header lines, empty lines and other text are skipped")
            << (kHeaderBytes + "\r\nabc\r\n7\r\n\r\n8,5\r\n2.5.1\r\n1.0e2\r\n")
            << QStringList{"7", "8,5", "1,0e2"} << 3;
        QTest::newRow("two numbers fill two rows and the control shows three")
            << QByteArray("10\r\n20\r\n") << QStringList{"10", "20"} << 3;
        QTest::newRow("the last line needs no line end")
            << QByteArray("1\r\n2\r\n3\r\n4") << QStringList{"1", "2", "3", "4"} << 4;
        // The lines are binary bytes, "5", more binary bytes, "6" with a NUL behind it, and "-7";
        // the NUL keeps the 6 from being a number. The length is passed because the array contains
        // NUL bytes, and the subtraction leaves out the terminator.
        QTest::newRow("binary bytes are skipped and the numbers among them are read")
            << QByteArray(kBinary, sizeof kBinary - 1) << QStringList{"5", "-7"} << 3;
    }
    void anImportFillsTheValueColumn() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, values);
        QFETCH(int, control);
        const QString file = path(QStringLiteral("in.txt"));
        QVERIFY(WriteBytes(file, bytes));
        importFile(file);

        const int count = static_cast<int>(values.size());
        QCOMPARE(form_->inputGrid()->rowCount(), count + 1);
        QCOMPARE(form_->resultsGrid()->rowCount(), count + 1);
        QCOMPARE(Texts(*form_->inputGrid(), 1, 1, count), values);
        QCOMPARE(form_->sampleSizeEdit()->value(), control);
        // An import changes the grid and the control but not the computed statistics, so this is
        // still the starting value of the form.
        QCOMPARE(form_->SampleStats().SampleSize, 100);
        QVERIFY(seams_->messages().empty());
    }

    void sixHundredNumbersGiveSixHundredRowsAndTheControlShowsFiveHundred() {
        const QString file = path(QStringLiteral("600.txt"));
        QVERIFY(WriteBytes(file, Numbers(600)));
        importFile(file);
        // The grid takes every number in the file, 600 and the heading row, although the control
        // stops at 500; no imported value is dropped.
        QCOMPARE(form_->inputGrid()->rowCount(), 601);
        QCOMPARE(form_->resultsGrid()->rowCount(), 601);
        QCOMPARE(form_->inputGrid()->cell(1, 1), QStringLiteral("1,5"));
        QCOMPARE(form_->inputGrid()->cell(1, 600), QStringLiteral("600,5"));
        QCOMPARE(form_->sampleSizeEdit()->value(), 500);
        // Every filled row of the input grid is numbered; the second grid is not written.
        QCOMPARE(form_->inputGrid()->cell(0, 100), QStringLiteral("100"));
        QCOMPARE(form_->inputGrid()->cell(0, 101), QStringLiteral("101"));
        QCOMPARE(form_->inputGrid()->cell(0, 600), QStringLiteral("600"));
        QCOMPARE(form_->resultsGrid()->cell(0, 600), QString());
    }

    void aLargeFileFillsEveryRowInFileOrder() {
        const int count = 150'000;
        const QString file = path(QStringLiteral("large.txt"));
        QVERIFY(WriteBytes(file, Numbers(count)));
        importFile(file);
        QCOMPARE(form_->inputGrid()->rowCount(), count + 1);
        QCOMPARE(form_->resultsGrid()->rowCount(), count + 1);
        // The rows lie on both sides of 65'536 and 131'072, and 84'464 is 150'000 less 65'536. An
        // order that slipped by a block of 65'536 rows would show a wrong text in one of them.
        for (int row : {1, 2, 65'535, 65'536, 65'537, 84'464, 84'465, 131'072, 131'073, count})
            QCOMPARE(form_->inputGrid()->cell(1, row), QString::number(row) + QStringLiteral(",5"));
        QCOMPARE(form_->sampleSizeEdit()->value(), 500);
    }

    // A file in which no line is a number would leave nothing of what was typed: the import
    // says so and changes nothing.
    void aFileWithoutNumbersKeepsTheTypedSampleAndSaysSo_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("an empty file") << QByteArray();
        // "1,2,3" has two commas and so is no number, just like the header, the letters and the
        // empty line.
        QTest::newRow("a file of text lines") << (kHeaderBytes + "abc\r\n\r\n1,2,3\r\n");
        // The Ctrl+Z stands at the start of the first line and ends the file there, so the 1 and 2
        // behind it do not count.
        QTest::newRow("a Ctrl+Z before the first number") << QByteArray("\x1a\r\n1\r\n2\r\n");
        // Digits alone do not make a line acceptable: this one, 50 MiB without a line end, must be
        // turned down like any other text.
        QTest::newRow("a single line of fifty million digits") << QByteArray(50 * 1024 * 1024, '7');
        // Each character is followed by a NUL, so no line is a plain number. The length 14 is
        // given because the text would otherwise end at its first NUL.
        QTest::newRow("numbers written in UTF-16") << QByteArray("\xff\xfe"
                                                                 "1\0\r\0\n\0"
                                                                 "2\0\r\0\n\0",
                                                                 14);
        QTest::newRow("NUL bytes") << QByteArray(1000, '\0');
        QTest::newRow("binary bytes without a number")
            << QByteArray("\x7f"
                          "ELF\x02\x01\x01\0\0\0\0\0\xff\xfe\r\n\x80",
                          18);
    }
    void aFileWithoutNumbersKeepsTheTypedSampleAndSaysSo() {
        QFETCH(QByteArray, bytes);
        typeKeptSample();
        const QString file = path(QStringLiteral("none.txt"));
        QVERIFY(WriteBytes(file, bytes));
        importFile(file);
        verifyKeptSample();
        // The heading of the value column must be untouched too.
        QCOMPARE(form_->inputGrid()->cell(1, 0), QStringLiteral("           X"));
        QCOMPARE(seams_->messages().size(), std::size_t{1});
        QCOMPARE(seams_->messages().at(0).kind, pelor::MessageKind::Error);
        QCOMPARE(seams_->messages().at(0).title, kTitle);
        QCOMPARE(seams_->messages().at(0).text,
                 QStringLiteral("В файле нет ни одной строки с числом. Введённые значения не "
                                "изменены."));
    }

    // Without the skip, the three mark bytes would belong to the first line, "1,5" would not be a
    // number, and the sample would begin with 2.
    void aLeadingUtf8ByteOrderMarkIsSkipped() {
        const QString file = path(QStringLiteral("bom.txt"));
        QVERIFY(WriteBytes(file, QByteArray("\xef\xbb\xbf"
                                            "1,5\r\n2\r\n3\r\n")));
        importFile(file);
        QCOMPARE(Texts(*form_->inputGrid(), 1, 1, 3),
                 (QStringList{QStringLiteral("1,5"), QStringLiteral("2"), QStringLiteral("3")}));
        QVERIFY(seams_->messages().empty());
    }

    void theStatusBarSaysHowManyValuesWereRead_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("status");
        QTest::newRow("three values") << 3 << QStringLiteral("Из файла прочитано значений: 3");
        // The boundary case: at exactly 500 nothing is left out, so the second sentence must not
        // appear. At 600 it names the remaining 600 - 500 = 100.
        QTest::newRow("exactly five hundred")
            << 500 << QStringLiteral("Из файла прочитано значений: 500");
        QTest::newRow("more than five hundred")
            << 600
            << QStringLiteral("Из файла прочитано значений: 600. В выборку входят первые 500, "
                              "остальные 100 в неё не входят");
    }
    void theStatusBarSaysHowManyValuesWereRead() {
        QFETCH(int, count);
        QFETCH(QString, status);
        const QString file = path(QStringLiteral("in.txt"));
        QVERIFY(WriteBytes(file, Numbers(count)));
        importFile(file);
        QCOMPARE(form_->statusText(), status);
    }

    // The file dialog closing over a panel gives that panel an Enter while the pointer stands
    // still, as the X server does: the count stays up until the pointer moves to a panel.
    void theCountStaysUpUntilThePointerMoves() {
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QWidget* input = form_->inputPanel();
        // The pointer is put over the panel before the import, so the crossing events sent
        // afterwards find it at the same spot.
        QCursor::setPos(input->mapToGlobal(QPoint(10, 10)));
        QCoreApplication::processEvents();
        const QString file = path(QStringLiteral("in.txt"));
        QVERIFY(WriteBytes(file, Numbers(3)));
        importFile(file);
        const QString count = QStringLiteral("Из файла прочитано значений: 3");
        QCOMPARE(form_->statusText(), count);
        for (QEvent::Type type : {QEvent::Leave, QEvent::Enter}) {
            QEvent crossing(type);
            QApplication::sendEvent(input, &crossing);
            QCOMPARE(form_->statusText(), count);
        }
        // Two pixels to the right are enough to count as a move; the next Enter then replaces the
        // count with the panel's own hint.
        QCursor::setPos(input->mapToGlobal(QPoint(12, 10)));
        QEvent entered(QEvent::Enter);
        QApplication::sendEvent(input, &entered);
        QCOMPARE(form_->statusText(), QStringLiteral("Здесь осуществляется ввод данных"));
    }

    void everyImportedRowIsNumbered() {
        const QString file = path(QStringLiteral("large.txt"));
        QVERIFY(WriteBytes(file, Numbers(150'000)));
        importFile(file);
        // The rows lie around the 100 rows of a new form and the 500 of the control's upper end,
        // then far beyond both, where numbering tied to either size would stop.
        for (int row : {1, 100, 101, 500, 501, 65'536, 150'000})
            QCOMPARE(form_->inputGrid()->cell(0, row), QString::number(row));
        QCOMPARE(form_->inputGrid()->cell(0, 0), QStringLiteral("№"));
        // A row the import did not fill has no number of its own.
        QCOMPARE(form_->inputGrid()->cell(0, 150'001), QString());
    }

    // A read that lasts shows its progress; cancelling it changes nothing.
    void aLongReadReportsItsProgress() {
        const QString file = path(QStringLiteral("large.txt"));
        const QByteArray bytes = Numbers(400'000);
        QVERIFY(WriteBytes(file, bytes));
        importFile(file);
        QCOMPARE(seams_->progressLabels(),
                 std::vector<QString>{QStringLiteral("Чтение выборки из файла...")});
        QVERIFY(!seams_->progressAdvances().empty());
        // The last report must have the bytes read equal to the file size, so the progress ends at
        // its full length and not at the last step before it.
        QCOMPARE(seams_->progressAdvances().back(),
                 (std::pair<qint64, qint64>(bytes.size(), bytes.size())));
        QCOMPARE(form_->inputGrid()->rowCount(), 400'001);
    }
    void cancellingALongReadKeepsTheTypedSample() {
        const QString file = path(QStringLiteral("large.txt"));
        QVERIFY(WriteBytes(file, Numbers(400'000)));
        typeKeptSample();
        seams_->cancelProgressAfter(1);
        importFile(file);
        verifyKeptSample();
        // Exactly one advance shows that the read stopped at the cancel instead of running on to
        // the end of the file.
        QCOMPARE(seams_->progressAdvances().size(), std::size_t{1});
        QVERIFY(seams_->messages().empty());
    }

    // An import is a new sample: the results of the old one are withdrawn as after a change of
    // n, while the computed state and the estimates wait, greyed, for the next compute.
    void anImportKeepsTheComputedStateAndTheEstimatesAndWithdrawsTheResults() {
        // Stands in for an open results window: it hides itself when the form emits
        // resultsWithdrawn, so its visibility shows whether the signal came.
        QWidget results;
        QObject::connect(form_.get(), &pelor::TForm1::resultsWithdrawn, &results, &QWidget::hide);
        typeSample({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")});
        form_->ElGraphicButton1Click();
        QVERIFY(form_->resultsPanel()->isEnabled());
        form_->functionViewButton()->click();
        const QString mean = form_->meanLabel()->text();
        const QString spread = form_->standardDeviationLabel()->text();
        const QString secondGridCell = form_->resultsGrid()->cell(1, 1);
        const pelor::TSampleStats before = form_->SampleStats();
        // Shown only after the compute and the change of view, so that hiding it can be put down
        // to the import.
        results.show();

        const QString file = path(QStringLiteral("in.txt"));
        QVERIFY(WriteBytes(file, QByteArray("100\r\n200\r\n300\r\n400\r\n")));
        importFile(file);

        QCOMPARE(form_->sampleSizeEdit()->value(), 4);
        QCOMPARE(form_->SampleStats().SampleSize, before.SampleSize);
        QVERIFY(form_->SampleStats().SortedValues == before.SortedValues);
        QCOMPARE(form_->SampleStats().IntervalCount, before.IntervalCount);
        QCOMPARE(form_->meanLabel()->text(), mean);
        QCOMPARE(form_->standardDeviationLabel()->text(), spread);
        QVERIFY(!form_->resultsPanel()->isEnabled());
        QVERIFY(!results.isVisible());
        QVERIFY(!form_->saveReportAction()->isEnabled());
        // Asked relative to the panel, this ignores the panel's own greyed state: the button was
        // not disabled itself and comes back as soon as the panel is enabled.
        QVERIFY(form_->moreButton()->isEnabledTo(form_->resultsPanel()));
        QVERIFY(form_->functionViewButton()->isChecked());
        // The second grid only grows; its cells are not written.
        QCOMPARE(form_->resultsGrid()->rowCount(), 5);
        QCOMPARE(form_->resultsGrid()->cell(1, 1), secondGridCell);
        // A compute afterwards reads the imported rows.
        form_->ElGraphicButton1Click();
        QCOMPARE(form_->SampleStats().SampleSize, 4);
        // The sorted values are read from index 1, so with four values the largest, 400, is at
        // index 4.
        QCOMPARE(form_->SampleStats().SortedValues[4], 400.0);
        QVERIFY(form_->resultsPanel()->isEnabled());
    }

    // ----- failures -----

    void aFileThatCannotBeReadLeavesTheTypedSampleAndShowsTheErrorReport_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("a missing file")
            << QStringLiteral("missing.txt") << QStringLiteral("File not found.\nФайл не найден.");
        // The parent of this path is a file and not a folder, and the user gets the same report as
        // for a missing file.
        QTest::newRow("a path under a regular file")
            << QStringLiteral("plain.txt/x") << QStringLiteral("File not found.\nФайл не найден.");
        QTest::newRow("a folder")
            << QStringLiteral("folder")
            << QStringLiteral("Выборку можно прочитать только из обычного файла, а выбрана папка.");
        // The device would deliver bytes without end, so it has to be refused for its kind and not
        // after reading it.
        QTest::newRow("endless zeros")
            << QStringLiteral("/dev/zero")
            << QStringLiteral(
                   "Выборку можно прочитать только из обычного файла, а выбрано устройство.");
        QTest::newRow("endless random bytes")
            << QStringLiteral("/dev/urandom")
            << QStringLiteral(
                   "Выборку можно прочитать только из обычного файла, а выбрано устройство.");
        QTest::newRow("a named pipe whose writer stays silent")
            << QStringLiteral("pipe")
            << QStringLiteral("Выборку можно прочитать только из обычного файла, а выбран канал.");
    }
    void aFileThatCannotBeReadLeavesTheTypedSampleAndShowsTheErrorReport() {
        QFETCH(QString, name);
        QFETCH(QString, text);
        // The file, the folder and the pipe are made for every row, although a row uses at most
        // one of them.
        QVERIFY(WriteBytes(path(QStringLiteral("plain.txt")), "1\r\n2\r\n3\r\n"));
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder")));
        const std::string pipe = pelor::FilePath::fromQString(path(QStringLiteral("pipe"))).bytes;
        QCOMPARE(::mkfifo(pipe.c_str(), 0600), 0);
        // A writer that never writes nor closes: reading the pipe would never end.
        const int writer = ::open(pipe.c_str(), O_RDWR | O_NONBLOCK);
        QVERIFY(writer >= 0);
        typeKeptSample();
        // Starts as true so that the check at the end also fails if no message is shown and the
        // callback does not run.
        bool busyDuringReport = true;
        seams_->setOnMessage([&](const FakeSeams::Message&) {
            busyDuringReport = QGuiApplication::overrideCursor() != nullptr;
        });

        // The device names are absolute and used as they stand; the others are placed in this
        // test's folder.
        importFile(name.startsWith(QLatin1Char('/')) ? name : path(name));
        ::close(writer);

        verifyKeptSample();
        QCOMPARE(seams_->messages().size(), std::size_t{1});
        const FakeSeams::Message& shown = seams_->messages().at(0);
        QCOMPARE(shown.kind, pelor::MessageKind::Error);
        QCOMPARE(shown.title, kTitle);
        QCOMPARE(shown.text, text);
        QVERIFY2(!busyDuringReport, "the busy cursor ends before the error report shows");
    }

    // Root reads a file whatever its permissions: a test run by root imports as the user nobody.
    void anUnreadableFileLeavesTheTypedSampleAndShowsAccessDenied() {
        const QString file = path(QStringLiteral("locked.txt"));
        QVERIFY(WriteBytes(file, "1\r\n2\r\n3\r\n"));
        QVERIFY(QFile::setPermissions(file, QFileDevice::Permissions()));
        typeKeptSample();
        {
            const pelor::BoundUserScope user(folderBytes());
            // AT_EACCESS asks for the effective user, whose rights decide whether the file opens.
            // If it can still be read, a refusal cannot be provoked and the test is skipped.
            if (!user.bound() ||
                ::faccessat(AT_FDCWD, QFile::encodeName(file).constData(), R_OK, AT_EACCESS) == 0)
                QSKIP("this user may read any file");
            importFile(file);
        }
        verifyKeptSample();
        QCOMPARE(seams_->messages().size(), std::size_t{1});
        QCOMPARE(seams_->messages().at(0).text,
                 QStringLiteral("File access denied.\nДоступ к файлу запрещён."));
    }

    void anExportThatFailsShowsTheErrorReport_data() {
        // Data functions run before init() has made the folder, so "@" holds its place in the
        // targets and the test function puts the real path in.
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("text");
        // Linux lets this device be opened but fails writes to it for lack of space, which gives a
        // write error without filling a real disk.
        QTest::newRow("a full device") << QStringLiteral("/dev/full")
                                       << QStringLiteral("I/O error 101.\nОшибка записи на диск.");
        QTest::newRow("a path under a regular file")
            << QStringLiteral("@/plain.txt/x.txt")
            << QStringLiteral("File not found.\nФайл не найден.");
        QTest::newRow("a missing folder") << QStringLiteral("@/no such folder/x.txt")
                                          << QStringLiteral("File not found.\nФайл не найден.");
    }
    void anExportThatFailsShowsTheErrorReport() {
        QFETCH(QString, target);
        QFETCH(QString, text);
        target.replace(QStringLiteral("@"), dir_->path());
        QVERIFY(WriteBytes(path(QStringLiteral("plain.txt")), "kept\r\n"));
        typeSample({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        exportFile(target);
        QCOMPARE(seams_->messages().size(), std::size_t{1});
        const FakeSeams::Message& shown = seams_->messages().at(0);
        QCOMPARE(shown.kind, pelor::MessageKind::Error);
        QCOMPARE(shown.title, kTitle);
        QCOMPARE(shown.text, text);
        // Serving as a folder in the target's path must not have changed this file.
        QCOMPARE(ReadBytes(path(QStringLiteral("plain.txt"))), QByteArray("kept\r\n"));
    }

    void anExportThatCannotBeWrittenWholeLeavesTheExistingFileAsItWas() {
        const QString file = path(QStringLiteral("existing.txt"));
        const QByteArray old("an existing sample\r\n1\r\n2\r\n");
        QVERIFY(WriteBytes(file, old));
        typeSample({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
        {
            // The header alone is longer than this, so the write fails part way, root or not.
            const FileSizeLimit limit(40);
            exportFile(file);
        }
        QCOMPARE(seams_->messages().size(), std::size_t{1});
        QCOMPARE(seams_->messages().at(0).title, kTitle);
        QCOMPARE(seams_->messages().at(0).text,
                 QStringLiteral("I/O error 101.\nОшибка записи на диск."));
        QCOMPARE(ReadBytes(file), old);
        // The old file must be the one file listed, with no partly written one left beside it.
        QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"existing.txt"});
    }

    // No temporary file can be made there, so the writable file is rewritten in place, silently.
    // Root writes into a folder whatever its permissions: a test run by root exports as the user
    // nobody.
    void anExportIntoAReadOnlyFolderWritesTheExistingFileInPlace() {
        const QString folder = path(QStringLiteral("locked"));
        QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("locked")));
        const QString file = folder + QStringLiteral("/existing.txt");
        QVERIFY(WriteBytes(file, "old\r\n"));
        // The folder can be listed and entered but not written to, while the file in it stays
        // writable.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        {
            const pelor::BoundUserScope user(folderBytes());
            // Skipped when the switch of user did not succeed, or when the folder can be written
            // to anyway, since the export would then not be forced to rewrite in place.
            if (!user.bound() ||
                ::faccessat(AT_FDCWD, QFile::encodeName(folder).constData(), W_OK, AT_EACCESS) == 0)
                QSKIP("this user may write into any folder");
            exportFile(file);
        }
        // Write permission is given back so that the file inside can be deleted together with the
        // temporary folder.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner));
        QVERIFY(seams_->messages().empty());
        QCOMPARE(ReadBytes(file), kHeaderBytes + QByteArray("\r\n").repeated(100));
        // Hidden files are listed as well, so a leftover temporary file with a leading dot would
        // be noticed.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"existing.txt"});
    }
};

// Supplies main() with the application object the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSampleFilesWindow)
#include "test_sample_files_window.moc"
