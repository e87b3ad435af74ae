// SPDX-License-Identifier: MIT
// The main window's lab report: "Сохранить отчёт..." and "Печать отчёта..." in the "Файл" menu,
// there exactly while results are shown, saving through the safe writer and the error report,
// printing through the preview.
#include "TForm1.h"
#include "lab_report.h"
#include "main_window_fixture.h"
#include "random_variates.h"
#include "report_formats.h"
#include "sample_file.h"
#include "sample_fingerprint.h"
#include "sample_stats.h"
#include "string_grid.h"
#include "ui_test_support.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using pelor::BuildLabReport;
using pelor::ReportPlainText;
using pelor::TForm1;
using pelor::testing::FakeSeams;
using pelor::testing::ModalWatchdog;

namespace {

/// A report source of the sample file's name and a fixed date, all else as by default.
pelor::ReportSource DatedSource(const std::string& fileName) {
    // The fields not set here keep the defaults of ReportSource, so a change to those defaults
    // reaches each expected text built through plainTextOf().
    pelor::ReportSource source;
    source.fileName = fileName;
    // The same day as QDate(2026, 9, 1) in init(). The two must change together, or the whole-text
    // comparisons with plainTextOf() fail on the date line.
    source.date = "01.09.2026";
    return source;
}

// A file that cannot be opened reads as an empty array, just like an empty file. A check that some
// text is absent therefore also passes when nothing was written, and needs a second check that
// expected text is present.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly truncates a file already there. The result is true only when the open succeeds and the
// full byte count is accepted; the file is closed when the local QFile goes out of scope.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// Qt Test runs init() and cleanup() around each private slot, and around each row of a data-driven
// one, so no window state passes from one test to the next. The window, the seams that stand in
// for dialogs and the modal watchdog come from the fixture. The usual path is to compute a sample,
// preset the seams' answers, trigger the action, then examine the file and the recorded messages.
class TestMainWindowReport : public QObject, private pelor::testing::MainWindowFixture {
    Q_OBJECT

private:
    // One directory serves the whole run and is removed with this object. Files stay in it between
    // tests, so a new test should use a name of its own; tests that check a directory's full
    // contents make a separate one.
    QTemporaryDir dir_;

    // Enters a sample and computes it. The size is set first, then values[i] goes to column 1, row
    // i + 1: "3", "1", "2" fill rows 1 to 3. It does not check for success, because an error only
    // shows up in the seams' messages; a caller that cares must look there.
    void compute(const QStringList& values) {
        setSampleSizeByUser(int(values.size()));
        for (int i = 0; i < values.size(); ++i)
            form().inputGrid()->setCell(1, i + 1, values[i]);
        QTest::mouseClick(form().computeButton(), Qt::LeftButton);
    }

    // Not the opposite of reportWithheld(): with just one of the two actions enabled both
    // functions return false. Asserting one or the other, rather than a negation, also catches a
    // window that updates only one action.
    bool reportOffered() {
        return form().saveReportAction()->isEnabled() && form().printReportAction()->isEnabled();
    }
    bool reportWithheld() {
        return !form().saveReportAction()->isEnabled() && !form().printReportAction()->isEnabled();
    }

    // A preview of the report on A4 whose print button the user presses, printing to file.
    void previewInto(const QString& pdf) {
        // The lambda runs later, when the window asks for a preview, so it holds its own copy of
        // the path rather than a reference to this function's parameter.
        seams_->setPrintPreview(
            [pdf](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
                // A failed QCOMPARE returns from the lambda only. paint is then not called and no
                // PDF appears, so the calling test goes on and meets the missing file too.
                QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A4);
                // Format and file name are set before paint() because a QPrinter takes them at the
                // moment painting begins, not afterwards.
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                paint(&printer);
            });
    }

    // Builds the expected report without the window: the texts go through LoadSample(),
    // BuildLabReport() and ReportPlainText(). Comparing a saved file with this shows that the
    // window hands over the right sample, title and date; it does not test the report's wording,
    // which both sides take from the same functions.
    QString plainTextOf(const QStringList& values, const std::string& fileName,
                        const pelor::ReportTitle& title = {}) {
        std::vector<std::string> texts;
        for (const QString& value : values)
            texts.push_back(value.toStdString());
        pelor::TSampleStats stats;
        pelor::LoadSample(stats, std::int32_t(texts.size()), texts);
        pelor::ReportSource source = DatedSource(fileName);
        source.student = title.student.toStdString();
        source.group = title.group.toStdString();
        source.variant = title.variant.toStdString();
        source.teacher = title.teacher.toStdString();
        // Set even when the caller gives no title, so the default of ReportTitle decides here and
        // not the one of ReportSource.
        source.includeWorking = title.includeWorking;
        return QString::fromStdString(ReportPlainText(BuildLabReport(stats, source)));
    }

    // Types into the widget with the focus, Cyrillic included (keyClicks sends Latin-1 only).
    static void typeText(const QString& text) {
        // Each QChar is sent as a press and release that carries the letter as its text, with
        // Key_unknown as the key code. The focus widget is looked up anew for each letter, so some
        // widget must hold the focus all the way through.
        for (const QChar letter : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(letter), Qt::NoModifier);
    }

private slots:
    // Runs once, ahead of everything else. If the temporary directory could not be made, Qt Test
    // runs none of the test functions.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void init() {
        openWindow();
        // Fixes the day the window puts on its reports, so that saved texts can be compared whole
        // with those of DatedSource().
        form().setReportDay(QDate(2026, 9, 1));
    }

    // Qt Test calls this after a failed test as well, so the window is closed even when a check
    // returned early.
    void cleanup() { closeWindow(); }

    void menuOffersTheReportWithItsShortcuts() {
        // text() keeps the ampersand that marks the menu mnemonic, so moving the mnemonic to
        // another letter fails here too.
        QCOMPARE(form().saveReportAction()->text(), QStringLiteral("Сохранить &отчёт..."));
        QCOMPARE(form().saveReportAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(form().printReportAction()->text(), QStringLiteral("&Печать отчёта..."));
        QCOMPARE(form().printReportAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        QVERIFY(form().reportSeparator()->isSeparator());
    }

    // Until a compute succeeds, after a failed one, and while a changed size withdraws the
    // results, there is no report to make.
    void reportIsOfferedExactlyWhileResultsAreShown() {
        QVERIFY(reportWithheld());
        QKeySequence save(QStringLiteral("Ctrl+S"));
        // The shortcut of a disabled action must do nothing, which the dialog count of 0 confirms:
        // the key press did not get as far as asking for a file name.
        QTest::keySequence(form().windowHandle(), save);
        QCOMPARE(seams_->saveDialogCount(), 0);

        compute({QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")});
        QVERIFY(reportOffered());

        // Only the size changes, from 3 to 4, with no compute. That alone has to withdraw both
        // actions.
        setSampleSizeByUser(4);
        QVERIFY(reportWithheld());

        QTest::mouseClick(form().computeButton(), Qt::LeftButton); // row 4 is empty: the error
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QVERIFY(reportWithheld());

        // Only row 4 is filled in, so the compute that follows succeeds only if rows 1 to 3 have
        // kept 3, 1 and 2 through the size change and the failed attempt.
        form().inputGrid()->setCell(1, 4, QStringLiteral("5"));
        QTest::mouseClick(form().computeButton(), Qt::LeftButton);
        QVERIFY(reportOffered());
    }

    void savedTextIsTheReportOfTheShownResults() {
        // Unsorted, with ties (7 and 4 occur twice) and decimal commas, so that the comparison
        // covers more than a plain run of whole numbers.
        const QStringList values = {
            QStringLiteral("7"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("2,5"),
            QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("4"), QStringLiteral("5,5"),
            QStringLiteral("6"), QStringLiteral("7")};
        compute(values);
        const QString path = dir_.filePath(QStringLiteral("typed.txt"));
        // The answer has to be preset before the shortcut: the save asks for its name while the
        // key press is being handled.
        seams_->setNextSaveFileName(path);
        QTest::keySequence(form().windowHandle(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(seams_->saveDialogCount(), 1);
        QVERIFY(seams_->messages().empty());
        QCOMPARE(QString::fromUtf8(ReadFile(path)), plainTextOf(values, ""));

        const pelor::SaveFileOptions& options = seams_->lastSaveOptions();
        // The proposed name ends in .pdf, the format that a name typed without an extension also
        // gets.
        QCOMPARE(options.proposedName, QStringLiteral("Отчёт.pdf"));
        QCOMPARE(options.filters.size(), 4);
        QVERIFY(options.confirmOverwrite);
    }

    // After an import the report names the file; a typed value makes the sample the user's.
    void reportNamesTheImportedFileUntilTheSampleIsEdited() {
        const QString sample = dir_.filePath(QStringLiteral("вариант 7.txt"));
        QVERIFY(WriteFile(sample, "1\n2\n4\n"));
        seams_->setNextOpenFileName(sample);
        form().importAction()->trigger();
        QTest::mouseClick(form().computeButton(), Qt::LeftButton);
        const QString first = dir_.filePath(QStringLiteral("from-file.txt"));
        seams_->setNextSaveFileName(first);
        form().saveReportAction()->trigger();
        // The import was given a full path, yet the report is expected to carry the bare file
        // name, without its directory.
        QCOMPARE(QString::fromUtf8(ReadFile(first)),
                 plainTextOf({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")},
                             "вариант 7.txt"));

        // The user types over a value.
        pelor::TStringGrid* grid = form().inputGrid();
        grid->setFocus();
        // Column 1, row 3 holds the third imported value, 4. Typing 5 and pressing Return replaces
        // it, which makes the sample 1, 2, 5. The edit goes through the keyboard because it must
        // reach the grid as a user's change.
        grid->setCurrentCell(1, 3);
        QTest::keyClicks(grid, QStringLiteral("5"));
        QTest::keyClick(grid, Qt::Key_Return);
        QTest::mouseClick(form().computeButton(), Qt::LeftButton);
        const QString second = dir_.filePath(QStringLiteral("edited.txt"));
        seams_->setNextSaveFileName(second);
        form().saveReportAction()->trigger();
        // This would also hold for a file that was not written, since ReadFile() then returns
        // nothing; the next check rules that out.
        QVERIFY(!ReadFile(second).contains("Файл выборки"));
        // The line pairs each position with its value: 1 with 1, 2 with 2, 3 with 5. A digit
        // appended to the old value would give 45 and not match.
        QVERIFY(ReadFile(second).contains("\n1  1  2  2  3  5\n"));
    }

    // A student imports the variant file handed out, or types its values in another order and
    // spelling: the report's heading shows the code the variant's key and summary have.
    void reportOfAVariantShowsItsCode() {
        const pelor::VariateLaw law{pelor::TheoreticalLaw::Uniform, 0, 10};
        const std::vector<std::string> texts = pelor::VariantSampleTexts(law, 30, 2, 7, 3);
        pelor::TSampleStats stats;
        pelor::LoadSample(stats, std::int32_t(texts.size()), texts);
        // The expected code is computed from the same texts that go into the file, without the
        // window taking part.
        const QString code = QString::fromStdString(pelor::SampleFingerprint(stats));
        const QString sample = dir_.filePath(QStringLiteral("вариант-03.txt"));
        QVERIFY(WriteFile(sample, QByteArray::fromStdString(pelor::FormatSampleBytes(texts))));
        seams_->setNextOpenFileName(sample);
        form().importAction()->trigger();
        QTest::mouseClick(form().computeButton(), Qt::LeftButton);
        const QString imported = dir_.filePath(QStringLiteral("imported-variant.txt"));
        seams_->setNextSaveFileName(imported);
        form().saveReportAction()->trigger();
        QVERIFY(ReadFile(imported).contains(("\nКод выборки: " + code + "\n").toUtf8()));

        // Typed backwards, each value without its trailing zeros.
        QStringList typed;
        // Turns "2,50" into "2,5" and "3,00" first into "3," and then into "3". The zeros must go
        // before the comma, and the comma is what stops the loop: "0,00" ends as "0". This relies
        // on the texts having a decimal comma, for a plain "10" would shrink to "1".
        for (auto text = texts.rbegin(); text != texts.rend(); ++text) {
            QString value = QString::fromStdString(*text);
            while (value.endsWith(QLatin1Char('0')))
                value.chop(1);
            if (value.endsWith(QLatin1Char(',')))
                value.chop(1);
            typed << value;
        }
        // Computed in the same window, over the imported sample. The same code must come out, so
        // it may depend neither on the order of the values nor on how they are spelled.
        compute(typed);
        const QString typedReport = dir_.filePath(QStringLiteral("typed-variant.txt"));
        seams_->setNextSaveFileName(typedReport);
        form().saveReportAction()->trigger();
        QVERIFY(ReadFile(typedReport).contains(("\nКод выборки: " + code + "\n").toUtf8()));
    }

    // What the main window shows after a compute is, text for text, what its saved report
    // holds: the series, the four estimates, the distribution-function table.
    void savedReportHoldsTheTextsTheWindowShows_data() {
        QTest::addColumn<QStringList>("values");
        QTest::newRow("three values") << QStringList{"3", "1", "2"};
        // Twelve copies of one value: there is no spread, and the distribution function has a
        // single step.
        QTest::newRow("all values equal") << QStringList(12, QStringLiteral("7,25"));
        QTest::newRow("negative values with ties")
            << QStringList{"-1,5", "-0,25", "-1,5", "-7", "-0,25", "-1E-5", "-7"};
        // Magnitudes below about 2,2E-308, the smallest normal double, down to 4,9E-324, the
        // smallest positive one. They must come through both the window and the report with the
        // same text.
        QTest::newRow("subnormal values")
            << QStringList{"4,9E-324", "1E-320", "2,5E-310", "4,9E-324", "-1E-315"};
        // Squared, these values would pass the largest double, about 1,8E308, although the
        // variance of four equal values is 0.
        QTest::newRow("values at ten to the 300th")
            << QStringList{"1E300", "1E300", "1E300", "1E300"};
        QStringList many;
        // Gives a scrambled, repeatable sequence. For i = 1, 7919 % 1000 is 919, and 919 / 7.0
        // with 15 digits is "131.285714285714", entered as "131,285714285714". The largest
        // product, 499 * 7919, fits an int easily.
        for (int i = 0; i < 500; ++i)
            many << QString::number((i * 7919 % 1000) / 7.0, 'g', 15)
                        .replace(QLatin1Char('.'), QLatin1Char(','));
        QTest::newRow("500 values with ties") << many;
    }

    void savedReportHoldsTheTextsTheWindowShows() {
        QFETCH(QStringList, values);
        compute(values);
        QVERIFY(seams_->messages().empty());
        const int n = int(values.size());
        QStringList series;
        // The series has to be read before the click on the function view button below, because
        // that view shows its table in the same grid.
        for (int i = 1; i <= n; ++i)
            series << form().resultsGrid()->cell(1, i).trimmed();
        const QStringList estimates = {
            form().meanLabel()->text(), form().unbiasedVarianceLabel()->text(),
            form().biasedVarianceLabel()->text(), form().standardDeviationLabel()->text()};
        // From here on resultsGrid() holds the distribution-function table. Row 0 is skipped in
        // the loop, and the number of rows is taken from the grid, since it need not equal the
        // sample size.
        QTest::mouseClick(form().functionViewButton(), Qt::LeftButton);
        std::vector<QStringList> function;
        for (int row = 1; row < form().resultsGrid()->rowCount(); ++row)
            function.push_back({form().resultsGrid()->cell(0, row).trimmed(),
                                form().resultsGrid()->cell(1, row).trimmed()});

        const QString path = dir_.filePath(QStringLiteral("shown.txt"));
        seams_->setNextSaveFileName(path);
        form().saveReportAction()->trigger();
        QVERIFY(seams_->messages().empty());
        const QStringList lines = QString::fromUtf8(ReadFile(path)).split(QLatin1Char('\n'));
        // True when at least one line of the saved text matches the pattern. Matching line by line
        // lets ^ and $ in the patterns stand for the ends of a report line.
        auto hasLine = [&lines](const QString& pattern) {
            const QRegularExpression expression(pattern);
            return std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
                return expression.match(line).hasMatch();
            });
        };
        // Looks for the position, spaces, then the value, anywhere in a line, as one line can hold
        // several pairs. The bounds on both sides keep position 1 from matching inside 11, and the
        // value 2 from matching the start of "2,5".
        for (int i = 0; i < n; ++i)
            QVERIFY2(hasLine(QStringLiteral("(^|\\s)%1\\s+%2(\\s|$)")
                                 .arg(i + 1)
                                 .arg(QRegularExpression::escape(series[i]))),
                     qPrintable(series[i]));
        // The estimate must follow " = " and end its line, so a report that showed more digits
        // than the label would not match.
        for (const QString& estimate : estimates)
            QVERIFY2(hasLine(QStringLiteral(" = ") + QRegularExpression::escape(estimate) +
                             QStringLiteral("$")),
                     qPrintable(estimate));
        // Here the two cells must make up the entire line, with nothing but spaces between them.
        for (const QStringList& row : function)
            QVERIFY2(hasLine(QStringLiteral("^") + QRegularExpression::escape(row[0]) +
                             QStringLiteral(" +") + QRegularExpression::escape(row[1]) +
                             QStringLiteral("$")),
                     qPrintable(row.join(QLatin1Char(' '))));
    }

    void savedFormatFollowsTheExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("signature");
        // The signatures are the opening bytes of each format. "PK" further down is how a ZIP
        // archive starts, the container of an OpenDocument file.
        QTest::newRow("PDF") << QStringLiteral("r.pdf") << QByteArray("%PDF-");
        QTest::newRow("a name without extension becomes a PDF")
            << QStringLiteral("r") << QByteArray("%PDF-");
        QTest::newRow("OpenDocument") << QStringLiteral("r.odt") << QByteArray("PK");
        QTest::newRow("HTML") << QStringLiteral("r.html") << QByteArray("<!DOCTYPE html>");
    }

    void savedFormatFollowsTheExtension() {
        QFETCH(QString, name);
        QFETCH(QByteArray, signature);
        compute({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
        const QString path = dir_.filePath(name);
        seams_->setNextSaveFileName(path);
        form().saveReportAction()->trigger();
        QVERIFY(seams_->messages().empty());
        // For the name "r" the file is looked for as "r.pdf". QFileInfo takes the suffix from the
        // file name alone, so a dot in the temporary directory's path does not matter.
        const QString written =
            QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".pdf") : path;
        QVERIFY(ReadFile(written).startsWith(signature));
    }

    // A failure reaches the error report, and a file already there stays as it was.
    void failedSaveIsReportedAndKeepsTheOldFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");
        // Here the chosen name is that of the existing file, so this row checks the target itself;
        // in the other two rows old.docx is a bystander.
        QTest::newRow("a format that is not written")
            << QStringLiteral("old.docx")
            << QStringLiteral("Формат отчёта задаётся расширением имени файла: .pdf, .odt, "
                              ".html, .htm или .txt.");
        QTest::newRow("a folder in the name that does not exist")
            << QStringLiteral("нет/old.pdf") << QStringLiteral("File not found.\nФайл не найден.");
        // The extension is a supported one, so the name passes and the failure comes from the
        // directory that the test creates under it.
        QTest::newRow("a folder in place of the file")
            << QStringLiteral("folder.pdf")
            << QStringLiteral("File access denied.\nДоступ к файлу запрещён.");
    }

    void failedSaveIsReportedAndKeepsTheOldFile() {
        QFETCH(QString, name);
        QFETCH(QString, message);
        // A directory of its own instead of dir_, because the listing at the end is compared in
        // full.
        QTemporaryDir dir;
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("old.docx")), "old"));
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.pdf")));
        compute({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
        seams_->setNextSaveFileName(dir.filePath(name));
        form().saveReportAction()->trigger();
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QCOMPARE(seams_->messages().front().kind, pelor::MessageKind::Error);
        QCOMPARE(seams_->messages().front().text, message);
        QCOMPARE(ReadFile(dir.filePath(QStringLiteral("old.docx"))), QByteArray("old"));
        // Hidden entries are listed too, so a temporary file left behind by the failed save would
        // show up here. Sorting by name fixes the order of the expected list.
        QCOMPARE(QDir(dir.path())
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
                 QStringList({QStringLiteral("folder.pdf"), QStringLiteral("old.docx")}));
    }

    // The window dates a report the day it is made: the day a reproducible build fixes in the
    // environment is the command line's business.
    void reportIsDatedTodayWhateverTheEnvironmentSays() {
        // If the window heeded this variable, the report would bear 01.09.2026 instead of the
        // current day.
        qputenv("SOURCE_DATE_EPOCH", "1788220800"); // 1 September 2026
        // A null date takes back the fixed day that init() has set.
        form().setReportDay({});
        compute({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
        const QString path = dir_.filePath(QStringLiteral("today.txt"));
        seams_->setNextSaveFileName(path);
        // The day is read before and after the save, and either is accepted, so a run across
        // midnight does not fail.
        const QString before = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        form().saveReportAction()->trigger();
        const QString after = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        // Unset ahead of the checks: a failed QVERIFY2 returns at once and would otherwise leave
        // the variable in the process for the tests that follow.
        qunsetenv("SOURCE_DATE_EPOCH");
        const QString saved = QString::fromUtf8(ReadFile(path));
        QVERIFY2(saved.contains(QStringLiteral("Дата: ") + before) ||
                     saved.contains(QStringLiteral("Дата: ") + after),
                 qPrintable(saved.left(300)));
    }

    void cancelledSaveWritesNothing() {
        compute({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
        QTemporaryDir dir;
        form().saveReportAction()->trigger(); // no name preset: the user cancels
        // One dialog was opened, so the save got as far as asking for the name and stopped there,
        // not at an earlier step.
        QCOMPARE(seams_->saveDialogCount(), 1);
        QVERIFY(seams_->messages().empty());
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // The title block is asked for before the file's name; cancelling it cancels the save, and
    // the values stay as they were.
    void cancelledTitleCancelsTheSave() {
        compute({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
        // A usable name is preset on purpose. If the cancelled title were ignored, the save would
        // go through and never.txt would exist.
        seams_->setNextSaveFileName(dir_.filePath(QStringLiteral("never.txt")));
        QWidget* over = nullptr;
        // The handler changes the title and still returns false, as when a user types a name and
        // then cancels. The change must be dropped, which the comparison with an empty ReportTitle
        // below checks.
        seams_->setReportTitleAnswer([&over](QWidget* parent, pelor::ReportTitle& title) {
            over = parent;
            title.student = QStringLiteral("Иванов");
            return false;
        });
        QTest::keySequence(form().windowHandle(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(seams_->reportTitleDialogCount(), 1);
        QCOMPARE(over, static_cast<QWidget*>(&form()));
        QCOMPARE(seams_->saveDialogCount(), 0);
        QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("never.txt"))));
        QCOMPARE(form().reportTitle(), pelor::ReportTitle{});
        QVERIFY(seams_->messages().empty());
    }

    // The values taken reach the report and open the next dialog of the run, even when the file
    // dialog after them is cancelled; a window made anew starts without them.
    void titleReachesTheReportAndStaysForTheRun() {
        const QStringList values = {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2")};
        compute(values);
        // The final false is includeWorking, hence the later check that the heading of the working
        // is absent from the saved text.
        const pelor::ReportTitle typed = {QStringLiteral("Иванов И. И."), QStringLiteral("ПМ-21"),
                                          QStringLiteral("7"), QStringLiteral("Петрова А. С."),
                                          false};
        seams_->setReportTitleAnswer([&](QWidget*, pelor::ReportTitle& title) {
            title = typed;
            return true;
        });
        form().saveReportAction()->trigger(); // the file dialog cancelled
        QCOMPARE(seams_->saveDialogCount(), 1);
        // No file was written, yet the title is already stored: it is kept when the title dialog
        // is accepted, not when the save completes.
        QCOMPARE(form().reportTitle(), typed);

        seams_->setReportTitleAnswer({}); // the user takes what is shown
        const QString path = dir_.filePath(QStringLiteral("titled.txt"));
        seams_->setNextSaveFileName(path);
        form().saveReportAction()->trigger();
        QCOMPARE(seams_->reportTitleDialogCount(), 2);
        // What the second dialog was opened with, as opposed to what came out of it.
        QCOMPARE(seams_->lastReportTitleShown(), typed);
        const QString saved = QString::fromUtf8(ReadFile(path));
        QCOMPARE(saved, plainTextOf(values, "", typed));
        // Each field has to end its line, so a value that was cut short or run together with other
        // text is caught.
        for (const QString& field : {typed.student, typed.group, typed.variant, typed.teacher})
            QVERIFY2(saved.contains(field + QLatin1Char('\n')), qPrintable(field));
        QVERIFY(!saved.contains(QStringLiteral("\nХод решения")));

        // The print carries them too.
        const QString pdf = dir_.filePath(QStringLiteral("titled.pdf"));
        previewInto(pdf);
        form().printReportAction()->trigger();
        // Still 2 after printing: the print uses the stored title and does not ask for it again.
        QCOMPARE(seams_->reportTitleDialogCount(), 2);
        QVERIFY(QFile::exists(pdf));

        closeWindow();
        // The window is opened again not only for the check below but also for cleanup(), which
        // closes the one it finds.
        openWindow();
        QCOMPARE(form().reportTitle(), pelor::ReportTitle{});
    }

    // The real dialog, through the window and by the keyboard alone: Ctrl+S, the fields typed
    // with Tab between them, the box unchecked by Space, Enter, then the file dialog.
    void titleTypedByKeysInTheRealDialog() {
        const QStringList values = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")};
        compute(values);
        // Passes the request on to the real dialog in place of a ready answer. The file dialog
        // after it stays simulated.
        seams_->setReportTitleAnswer([this](QWidget* parent, pelor::ReportTitle& title) {
            return seams_->realReportTitleDialog(parent, title);
        });
        // A failed check inside the callback leaves only the callback, so the outcome is carried
        // out in this flag and verified in the test body.
        bool modalOverTheWindow = false;
        // Registered before Ctrl+S is sent: the title dialog has to be answered and closed before
        // the key press returns, so there is no later chance to send it keys.
        watchdog_->expectModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<pelor::ReportTitleDialog*>(modal);
            modalOverTheWindow = dialog != nullptr && modal->parentWidget() == &form();
            QVERIFY(dialog != nullptr);
            // The keys go where a person's would once the dialog is up and active: on a slow run
            // the focus can still be in the main window when the dialog first shows.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dialog->studentEdit()));
            typeText(QStringLiteral("Иванов И. И."));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            typeText(QStringLiteral("ПМ-21"));
            // This Tab leaves the group for the variant, the next goes to the teacher and the
            // third to the check box. Variant and teacher get no text, as the expected title
            // shows.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            // Sent while the check box has the focus, so Enter must accept the dialog from there
            // too.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        const QString path = dir_.filePath(QStringLiteral("keys.txt"));
        seams_->setNextSaveFileName(path);
        QTest::keySequence(form().windowHandle(), QKeySequence(QStringLiteral("Ctrl+S")));
        QVERIFY(modalOverTheWindow);
        // Exactly one real modal window appeared, the title dialog; a second one would mean that
        // the save had opened something beyond the seams.
        QCOMPARE(watchdog_->seen(), 1);
        const pelor::ReportTitle expected = {QStringLiteral("Иванов И. И."),
                                             QStringLiteral("ПМ-21"), QString(), QString(), false};
        QCOMPARE(form().reportTitle(), expected);
        QCOMPARE(seams_->saveDialogCount(), 1);
        const QString saved = QString::fromUtf8(ReadFile(path));
        QCOMPARE(saved, plainTextOf(values, "", expected));
        QVERIFY(saved.contains(QStringLiteral("Иванов И. И.\n")));
        QVERIFY(!saved.contains(QStringLiteral("\nХод решения")));
    }

    // Ctrl+P opens the preview; what it prints is the report, page for page as the PDF.
    void printGoesThroughThePreview() {
        compute({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
        const QString pdf = dir_.filePath(QStringLiteral("printed.pdf"));
        previewInto(pdf);
        QTest::keySequence(form().windowHandle(), QKeySequence(QStringLiteral("Ctrl+P")));
        QCOMPARE(seams_->printPreviewCount(), 1);
        QVERIFY(seams_->messages().empty());
        // pdftotext is a separate program and has to be on the PATH; if it cannot be started,
        // waitForFinished() returns false and the test fails. The lone "-" sends the text to
        // standard output.
        QProcess text;
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString printed = QString::fromUtf8(text.readAllStandardOutput());
        QVERIFY(printed.contains(QStringLiteral("Дата: 01.09.2026")));
        // Two of the three values 1, 2 and 4 lie below 4, so the distribution function takes the
        // value 2/3 there, written with 15 digits.
        QVERIFY(printed.contains(QStringLiteral("0,666666666666667")));
        // The total is left out of the check, so the test does not depend on how many pages the
        // report takes.
        QVERIFY(printed.contains(QStringLiteral("Страница 1 из")));
    }

    // Printed from the preview onto a printer that does not start, the report says so as the
    // results window's printing does, in the same words.
    void printerThatCannotStartIsReported() {
        compute({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")});
        // The folder "missing" is not created, so the printer cannot open its output file and
        // painting does not begin.
        const QString pdf = dir_.filePath(QStringLiteral("missing/printed.pdf"));
        previewInto(pdf);
        form().printReportAction()->trigger();
        QCOMPARE(seams_->printPreviewCount(), 1);
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QCOMPARE(seams_->messages().front().kind, pelor::MessageKind::Error);
        QCOMPARE(seams_->messages().front().text, QStringLiteral("Не удалось начать печать."));
        // The message must not come with a stray or half-written file.
        QVERIFY(!QFile::exists(pdf));
    }
};

// Makes the QApplication that widgets need and runs the private slots. The .moc file is included
// after it because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// translation unit.
QTEST_MAIN(TestMainWindowReport)
#include "test_main_window_report.moc"
