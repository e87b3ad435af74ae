// SPDX-License-Identifier: MIT
// The command line, run as the installed program runs: `pelor9 --report OUT SAMPLE`, its help
// and version, the exit status and message of every kind of failure, the window's start without
// a display, and file names that are not UTF-8.
#include "file_path.h"
#include "lab_report.h"
#include "report_formats.h"
#include "report_test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <string>

#include <sys/stat.h>

using namespace pelor;
using namespace pelor::testing;

namespace {

/// A report source of the sample file's name and a fixed date, all else as by default.
pelor::ReportSource DatedSource(const std::string& fileName) {
    // The date must be the day that `kFixedDate` stands for, since `Run` hands that moment to the
    // program and the tests compare the two reports byte for byte: change one and the other has to
    // follow.
    pelor::ReportSource source;
    source.fileName = fileName;
    source.date = "01.09.2026";
    return source;
}

// 1 September 2026, 00:00 UTC.
const QString kFixedDate = QStringLiteral("1788220800");

// What one run left behind. `status` stays -1, and both outputs stay empty, when the program did
// not start, did not end in time or was ended by a signal; a normal exit gives 0 to 255, so no
// expected status can match that by chance. `out` is kept as raw bytes because reports are
// compared exactly, while `err` is decoded for comparison with Russian text.
struct Outcome {
    int status = -1;
    QByteArray out;
    QString err;
};

// Starts `program` in `folder`, waits for it and collects its status and both outputs. All the
// runs here pass through this function, so the fixed date and the time limit hold for each of
// them. An empty `standardOutputFile` means that standard output is captured into the outcome.
Outcome Run(const QString& program, const QString& folder, const QStringList& arguments,
            const QString& standardOutputFile, const QProcessEnvironment& environment) {
    QProcess process;
    // The arguments name files relative to this folder, so the messages quote short names such as
    // «s.txt» instead of a temporary path that changes with each run.
    process.setWorkingDirectory(folder);
    // A copy, as the caller's environment is const. The date is inserted last and so replaces any
    // SOURCE_DATE_EPOCH that the caller or the system had set.
    QProcessEnvironment env = environment;
    env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), kFixedDate);
    process.setProcessEnvironment(env);
    // The redirection has to be set before `start`. With it the output goes to the file and
    // `outcome.out` stays empty.
    if (!standardOutputFile.isEmpty())
        process.setStandardOutputFile(standardOutputFile);
    process.start(program, arguments);
    Outcome outcome;
    // One minute bounds a program that hangs. The exit code means something only after a normal
    // exit, so a crash returns the untouched outcome with status -1. A process still running at
    // this return is killed by the destructor of `process`.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return outcome;
    outcome.status = process.exitCode();
    outcome.out = process.readAllStandardOutput();
    // Bytes that are not UTF-8 would become U+FFFD here, so an exact comparison also shows that
    // the program writes its messages in UTF-8.
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

Outcome
RunProgram(const QString& folder, const QStringList& arguments,
           const QString& standardOutputFile = QString(),
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    // The program's path is a macro that the build must define as a string literal.
    return Run(QStringLiteral(PELOR_PROGRAM_PATH), folder, arguments, standardOutputFile,
               environment);
}

// This environment with no display of any kind, and `platform` as Qt's platform (none when
// empty).
QProcessEnvironment WithoutDisplay(const QString& platform) {
    // Starts from the whole system environment, because the program still needs the rest of it,
    // and takes out what could lead Qt to a display. QT_QPA_PLATFORM goes too: a test run often
    // sets it to a platform such as offscreen, which would let the window open.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!platform.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    return env;
}

// The program with arguments of any bytes. QProcess hands its arguments over as UTF-8, which
// holds no name that is not UTF-8, so the shell makes each one from octal escapes.
Outcome RunProgramWithBytes(const QString& folder, const QList<QByteArray>& arguments) {
    // `$0` is the first word after the script, here the program's path. `exec` puts the program in
    // the place of the shell, so the exit status that `Run` sees is the program's own.
    QString script = QStringLiteral("exec \"$0\"");
    for (const QByteArray& argument : arguments) {
        // Every byte is escaped, plain letters too, so no quote or space in an argument can break
        // the script: `s` becomes \0163 and the byte FF becomes \0377. The cast through `uchar`
        // matters where `char` is signed, as FF would otherwise be -1 and turn into a huge number.
        QString escaped;
        for (const char c : argument)
            escaped += QStringLiteral("\\0%1").arg(uint(uchar(c)), 3, 8, QLatin1Char('0'));
        // `printf '%b'` turns the escapes back into bytes, and the double quotes keep the result
        // one argument even when it is empty or has spaces. Command substitution drops line ends
        // at the end of its text, so an argument must not end with one.
        script += QStringLiteral(" \"$(printf '%b' '") + escaped + QStringLiteral("')\"");
    }
    // The script itself is plain ASCII and passes through QProcess unchanged. The path after it
    // becomes `$0`.
    return Run(QStringLiteral("/bin/sh"), folder,
               {QStringLiteral("-c"), script, QStringLiteral(PELOR_PROGRAM_PATH)}, QString(),
               QProcessEnvironment::systemEnvironment());
}

// A temporary folder whose entries may have names that are not UTF-8: Qt lists no such name, so
// QTemporaryDir alone would leave them behind.
struct ByteNamedFolder : QTemporaryDir {
    // Runs before the destructor of QTemporaryDir, while the folder and `path()` still exist; the
    // base then has only an empty folder to remove. Opening the folder and removing its entries
    // report errors through `ignored` instead of throwing, since an exception leaving a destructor
    // ends the program.
    ~ByteNamedFolder() {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(
                 std::filesystem::path(FilePath::fromQString(path()).bytes), ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }
};

// A path inside `folder` by the bytes of its name.
std::filesystem::path BytePath(const QTemporaryDir& folder, const QByteArray& name) {
    // The name is joined as bytes and never passes through QString. It may hold a folder, as in
    // `folder/s.txt`, but must be relative: an absolute path on the right of `/` would replace the
    // temporary folder.
    return std::filesystem::path(FilePath::fromQString(folder.path()).bytes) / name.toStdString();
}

// Creates the file or empties an existing one, and counts a short write as a failure. The file is
// closed on return, so a program started afterwards reads all the bytes. The folder must exist
// already.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty file, so callers compare the
// result with content that is not empty.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A sample with the forms a real file may have at once: a heading, an empty line, CR LF line ends,
// a blank before a number, a point and a comma as decimal signs, a value given twice and values
// out of order.
const QByteArray kTenValues = "Значения одномерной выборки по Пелор:\r\n\r\n 7\r\n1\r\n2\r\n2.5\r\n"
                              "3\r\n4\r\n4\r\n5,5\r\n6\r\n7\r\n";
// The same ten values as the import should hand them on, in the order of `kTenValues`: the blank
// of " 7" stays, "2.5" has become "2,5" and both fours are kept. The two constants have to be
// changed together.
const QStringList kTenTexts = {QStringLiteral(" 7"),  QStringLiteral("1"),   QStringLiteral("2"),
                               QStringLiteral("2,5"), QStringLiteral("3"),   QStringLiteral("4"),
                               QStringLiteral("4"),   QStringLiteral("5,5"), QStringLiteral("6"),
                               QStringLiteral("7")};

// The end of each message about wrong arguments, those with status 2. Failures of the sample, the
// report file or the display do not carry it.
const QString kSeeHelp = QStringLiteral("\nПодробнее: pelor9 --help\n");

} // namespace

// Each test runs the real program in a temporary folder of its own, so the tests share no files
// and do not depend on their order. Qt Test calls the private slots in the order of their
// declaration; a slot named like a test with `_data` added is not a test itself but fills the
// table whose rows that test then runs through, one call for each row.
class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void reportToStandardOutputIsTheWindowsReport();
    void titleBlockAndWorkingReachTheReport_data();
    void titleBlockAndWorkingReachTheReport();
    void lawAndLevelChooseTheCriteria_data();
    void lawAndLevelChooseTheCriteria();
    void reportFilesInEveryFormat_data();
    void reportFilesInEveryFormat();
    void moreThan500ValuesTakeTheFirst500_data();
    void moreThan500ValuesTakeTheFirst500();
    void failuresHaveTheirStatusAndMessage_data();
    void failuresHaveTheirStatusAndMessage();
    void helpIsComplete();
    void theWindowWithoutADisplayEndsWithItsOwnStatus_data();
    void theWindowWithoutADisplayEndsWithItsOwnStatus();
    void namesThatAreNotUtf8KeepTheirBytes_data();
    void namesThatAreNotUtf8KeepTheirBytes();
    void versionIsOneLine();
    void needsNoDisplay_data();
    void needsNoDisplay();
};

// The file read as the import reads it (first "." made ",", header lines skipped, blanks kept),
// computed as "Вычислить" computes: the same text as the report built in process.
void TestCommandLine::reportToStandardOutputIsTheWindowsReport() {
    // Here `-` as the report's name means standard output, and the sample is named in Cyrillic, so
    // the name must survive both as an argument and as a line of the report.
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("выборка.txt")), kTenValues));
    const Outcome outcome = RunProgram(dir.path(), {QStringLiteral("--report"), QStringLiteral("-"),
                                                    QStringLiteral("выборка.txt")});
    // Standard error is compared before the status: a failed comparison ends the test, and the
    // program's own message says more about the cause than a number would.
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.status, 0);
    // Built from the texts typed in above and not from the file, so the comparison also covers how
    // the program reads the file.
    const std::string expected =
        ReportPlainText(BuildLabReport(ComputedSample(kTenTexts), DatedSource("выборка.txt")));
    QCOMPARE(outcome.out, QByteArray::fromStdString(expected));
    // A line written out by hand, which does not rest on the code that built `expected`: ten
    // values were counted, the heading was not and the second 4 was not dropped.
    QVERIFY(outcome.out.contains("Объём выборки: n = 10\n"));
}

// The values of a row must follow the columns in order and type; `options` is what the program
// gets, the rest is what the report should be built from.
void TestCommandLine::titleBlockAndWorkingReachTheReport_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("student");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("variant");
    QTest::addColumn<QString>("teacher");
    QTest::addColumn<bool>("includeWorking");
    // The group is given as one word with `=` and the other fields as two words, so both ways of
    // writing a value are used in one run.
    QTest::newRow("the whole title block, without the working")
        << QStringList{QStringLiteral("--student"),
                       QStringLiteral("Иванов И. И."),
                       QStringLiteral("--group=ПМ-21"),
                       QStringLiteral("--variant"),
                       QStringLiteral("7"),
                       QStringLiteral("--teacher"),
                       QStringLiteral("Петрова А. С."),
                       QStringLiteral("--no-working")}
        << QStringLiteral("Иванов И. И.") << QStringLiteral("ПМ-21") << QStringLiteral("7")
        << QStringLiteral("Петрова А. С.") << false;
    // The expected name differs from the option on purpose: the outer blanks are dropped and the
    // line break becomes one blank, since a field takes one line of the title block. The other
    // fields stay empty, and the working is included because `--no-working` is absent.
    QTest::newRow("a student on two lines, with the working")
        << QStringList{QStringLiteral("--student"), QStringLiteral(" Сидоров\nСидор ")}
        << QStringLiteral("Сидоров Сидор") << QString() << QString() << QString() << true;
}

// The options fill the report's source as the window's dialog fills it: the bytes are those of
// the report built in process from the same fields.
void TestCommandLine::titleBlockAndWorkingReachTheReport() {
    QFETCH(QStringList, options);
    QFETCH(QString, student);
    QFETCH(QString, group);
    QFETCH(QString, variant);
    QFETCH(QString, teacher);
    QFETCH(bool, includeWorking);
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("s.txt")), kTenValues));
    // The options stand between the report's name and the sample, whereas
    // `lawAndLevelChooseTheCriteria` puts them first; their place must not matter.
    const Outcome outcome =
        RunProgram(dir.path(), QStringList{QStringLiteral("--report"), QStringLiteral("-")} +
                                   options + QStringList{QStringLiteral("s.txt")});
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.status, 0);
    // Set field by field from the row's expected values, not from the options, so any tidying of
    // the text has to be done by the program.
    pelor::ReportSource source = DatedSource("s.txt");
    source.student = student.toStdString();
    source.group = group.toStdString();
    source.variant = variant.toStdString();
    source.teacher = teacher.toStdString();
    source.includeWorking = includeWorking;
    const std::string expected = ReportPlainText(BuildLabReport(ComputedSample(kTenTexts), source));
    QCOMPARE(outcome.out, QByteArray::fromStdString(expected));
    // And they do reach it: each field given is in the title block, the working as chosen.
    const QString text = QString::fromUtf8(outcome.out);
    // The line end after the field shows that nothing was added behind it. Empty fields are passed
    // over, because a lone line end is found in any report.
    for (const QString& field : {student, group, variant, teacher}) {
        if (!field.isEmpty())
            QVERIFY2(text.contains(field + QLatin1Char('\n')), qPrintable(field));
    }
    // Compares two truth values, so it fails both when the heading is missing although the working
    // was wanted and when it is there after `--no-working`. The line end in front asks for the
    // heading at the start of a line.
    QCOMPARE(text.contains(QStringLiteral("\nХод решения")), includeWorking);
}

// The captions show the level with a comma however it was typed: `0.1` and `0,01` are both
// accepted. The first row gives no options and so pins the defaults, the normal law at 0,05.
void TestCommandLine::lawAndLevelChooseTheCriteria_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("caption");
    QTest::newRow("normal at 0,05 unless told")
        << QStringList() << QStringLiteral("Проверка согласия с нормальным законом (α = 0,05)");
    QTest::newRow("uniform at 0.1")
        << QStringList{QStringLiteral("--law"), QStringLiteral("uniform"),
                       QStringLiteral("--alpha"), QStringLiteral("0.1")}
        << QStringLiteral("Проверка согласия с равномерным законом (α = 0,1)");
    QTest::newRow("exponential at 0,01 written with a comma, options as one word")
        << QStringList{QStringLiteral("--law=exponential"), QStringLiteral("--alpha=0,01")}
        << QStringLiteral("Проверка согласия с показательным законом (α = 0,01)");
}

void TestCommandLine::lawAndLevelChooseTheCriteria() {
    QFETCH(QStringList, options);
    QFETCH(QString, caption);
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("s.txt")), kTenValues));
    const Outcome outcome =
        RunProgram(dir.path(), options + QStringList{QStringLiteral("--report"),
                                                     QStringLiteral("-"), QStringLiteral("s.txt")});
    QCOMPARE(outcome.status, 0);
    const QString text = QString::fromUtf8(outcome.out);
    // With a line end on both sides the caption must be a whole line, so a longer heading that
    // merely contains it does not count.
    QVERIFY2(text.contains(QStringLiteral("\n") + caption + QStringLiteral("\n")),
             qPrintable(text));
    // `section` keeps what follows "α = " in the caption, for instance "0,05)", which makes the
    // heading "Числовые характеристики (α = 0,05)". The chosen level must reach this part of the
    // report as well as the test of the law.
    QVERIFY(text.contains(QStringLiteral("Числовые характеристики (α = ") +
                          caption.section(QStringLiteral("α = "), 1)));
}

// The extension alone chooses the format, and `.HTM` shows that its case does not matter. Each
// signature is the start of the file that the format must have; an OpenDocument file is a ZIP
// archive and so begins with PK.
void TestCommandLine::reportFilesInEveryFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("signature");
    QTest::newRow("PDF") << QStringLiteral("отчёт.pdf") << QByteArray("%PDF-");
    QTest::newRow("OpenDocument text") << QStringLiteral("отчёт.odt") << QByteArray("PK");
    QTest::newRow("HTML") << QStringLiteral("отчёт.html") << QByteArray("<!DOCTYPE html>");
    QTest::newRow("HTML with the short extension")
        << QStringLiteral("отчёт.HTM") << QByteArray("<!DOCTYPE html>");
    QTest::newRow("plain text") << QStringLiteral("отчёт.txt") << QByteArray("Пелор_9\n");
}

void TestCommandLine::reportFilesInEveryFormat() {
    QFETCH(QString, name);
    QFETCH(QByteArray, signature);
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("s.txt")), kTenValues));
    // An older file is already there under the report's name. Its text begins with none of the
    // signatures, so the check below passes only if the new report has replaced it.
    QVERIFY(WriteFile(dir.filePath(name), "an older report"));
    const Outcome outcome =
        RunProgram(dir.path(), {QStringLiteral("--law"), QStringLiteral("uniform"),
                                QStringLiteral("--alpha"), QStringLiteral("0,01"),
                                QStringLiteral("--report"), name, QStringLiteral("s.txt")});
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.status, 0);
    // A report written to a file leaves standard output empty, so nothing is mixed into a
    // pipeline.
    QCOMPARE(outcome.out, QByteArray());
    QVERIFY(ReadFile(dir.filePath(name)).startsWith(signature));
    // Nothing of the safe write is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

// The rows stand on both sides of the limit: 500 values give no note, 501 is the first count that
// does. The note gives the number found in the file, not the number used.
void TestCommandLine::moreThan500ValuesTakeTheFirst500_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("note");
    const QString big = QStringLiteral("big.txt");
    QTest::newRow("500 values, all in the report") << big << 500 << QString();
    QTest::newRow("501 values")
        << big << 501
        << QStringLiteral("pelor9: в файле «big.txt» найдено значений: 501; отчёт составлен по "
                          "первым 500\n");
    QTest::newRow("600 values")
        << big << 600
        << QStringLiteral("pelor9: в файле «big.txt» найдено значений: 600; отчёт составлен по "
                          "первым 500\n");
    // A name is the user's, not a template: its "%3" is no place for the count.
    QTest::newRow("a name with a per-cent sign and a digit")
        << QStringLiteral("big%3%4.txt") << 501
        << QStringLiteral("pelor9: в файле «big%3%4.txt» найдено значений: 501; отчёт составлен "
                          "по первым 500\n");
}

// The report takes the first 500 values, and says on standard error that there were more.
void TestCommandLine::moreThan500ValuesTakeTheFirst500() {
    QFETCH(QString, name);
    QFETCH(int, count);
    QFETCH(QString, note);
    QTemporaryDir dir;
    QByteArray file;
    // Value i is i itself and stands in line i, so the numbers in the report show directly which
    // lines were taken.
    for (int i = 1; i <= count; ++i)
        file += QByteArray::number(i) + "\n";
    QVERIFY(WriteFile(dir.filePath(name), file));
    const Outcome outcome =
        RunProgram(dir.path(), {QStringLiteral("--report"), QStringLiteral("-"), name});
    // The note goes to standard error, as standard output carries the report. The run still counts
    // as a success with status 0.
    QCOMPARE(outcome.err, note);
    QCOMPARE(outcome.status, 0);
    QVERIFY(outcome.out.contains("Объём выборки: n = 500\n"));
    const QString text = QString::fromUtf8(outcome.out);
    // The last row of a table that pairs equal numbers, since value i is i. The line end and the
    // empty line after the second 500 show that nothing follows; ` +` leaves the width of the
    // columns free.
    QVERIFY(text.contains(QRegularExpression(
        QStringLiteral("\\n496 +496 +497 +497 +498 +498 +499 +499 +500 +500\\n\\n"))));
    // With 501 or 600 numbers in the file the maximum would be larger if the values past the limit
    // still took part in the computation.
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\nМаксимум x\\(n\\) +500\\n"))));
}

// Each row is one run that must fail for a single reason, so everything else in it is valid.
void TestCommandLine::failuresHaveTheirStatusAndMessage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("sample"); // written to s.txt
    // What the test prepares besides s.txt and o.txt: nothing when empty, `stdout:` and a path to
    // send standard output there, `fifo:` and a name to make a named pipe, or a bare name to make
    // a folder.
    QTest::addColumn<QString>("setUp");
    // 2 stands for wrong arguments, 3 for a sample that cannot be read, 4 for too few values, 5
    // for values that cannot be computed with and 6 for a report that cannot be written.
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // Three values are the fewest the program accepts, so rows with this sample do not fail
    // because of its content.
    const QByteArray three = "1\n2\n3\n";
    const QString report = QStringLiteral("--report");
    const QString out = QStringLiteral("o.txt");
    const QString sample = QStringLiteral("s.txt");

    QTest::newRow("an option of the report without --report")
        << QStringList{QStringLiteral("--law"), QStringLiteral("normal"), sample} << three
        << QString() << 2
        << QStringLiteral("pelor9: не указан файл отчёта: --report ФАЙЛ") + kSeeHelp;
    QTest::newRow("a title field without --report")
        << QStringList{QStringLiteral("--student"), QStringLiteral("Иванов"), sample} << three
        << QString() << 2
        << QStringLiteral("pelor9: не указан файл отчёта: --report ФАЙЛ") + kSeeHelp;
    QTest::newRow("--no-working without --report")
        << QStringList{QStringLiteral("--no-working"), sample} << three << QString() << 2
        << QStringLiteral("pelor9: не указан файл отчёта: --report ФАЙЛ") + kSeeHelp;
    QTest::newRow("--no-working with a value")
        << QStringList{report, out, QStringLiteral("--no-working=yes"), sample} << three
        << QString() << 2
        << QStringLiteral("pelor9: у параметра «--no-working» не бывает значения") + kSeeHelp;
    QTest::newRow("a title field without its value")
        << QStringList{report, out, sample, QStringLiteral("--teacher")} << three << QString() << 2
        << QStringLiteral("pelor9: отсутствует значение после «--teacher»") + kSeeHelp;
    QTest::newRow("an unknown option")
        << QStringList{report, out, QStringLiteral("--colour"), sample} << three << QString() << 2
        << QStringLiteral("pelor9: неизвестный параметр «--colour»") + kSeeHelp;
    QTest::newRow("an unknown option alone, which would open the window")
        << QStringList{QStringLiteral("--bogus")} << three << QString() << 2
        << QStringLiteral("pelor9: неизвестный параметр «--bogus»") + kSeeHelp;
    QTest::newRow("an unknown short option before a file to open")
        << QStringList{QStringLiteral("-x"), sample} << three << QString() << 2
        << QStringLiteral("pelor9: неизвестный параметр «-x»") + kSeeHelp;
    QTest::newRow("a value given to an option that takes none")
        << QStringList{QStringLiteral("--help=yes")} << three << QString() << 2
        << QStringLiteral("pelor9: у параметра «--help» не бывает значения") + kSeeHelp;
    QTest::newRow("a Qt option of the window without its value")
        << QStringList{sample, QStringLiteral("-style")} << three << QString() << 2
        << QStringLiteral("pelor9: отсутствует значение после «-style»") + kSeeHelp;
    // After `--` the words `--report`, `-` and `s.txt` are three file names. The message therefore
    // complains of too many samples and not of a missing report.
    QTest::newRow("after -- the options are file names, and only one opens")
        << QStringList{QStringLiteral("--"), report, QStringLiteral("-"), sample} << three
        << QString() << 2
        << QStringLiteral("pelor9: указано больше одного файла выборки") + kSeeHelp;
    QTest::newRow("two files to open in the window")
        << QStringList{sample, sample} << three << QString() << 2
        << QStringLiteral("pelor9: указано больше одного файла выборки") + kSeeHelp;
    QTest::newRow("--report without its file name")
        << QStringList{report} << three << QString() << 2
        << QStringLiteral("pelor9: отсутствует значение после «--report»") + kSeeHelp;
    // An empty argument is still an argument: the option has its value, and so the message differs
    // from that of the row above, where nothing follows.
    QTest::newRow("an empty report name")
        << QStringList{report, QString(), sample} << three << QString() << 2
        << QStringLiteral("pelor9: пустое имя файла отчёта") + kSeeHelp;
    // The only name given belongs to `--report`, so it is not taken for the sample.
    QTest::newRow("no sample file") << QStringList{report, out} << three << QString() << 2
                                    << QStringLiteral("pelor9: не указан файл выборки") + kSeeHelp;
    QTest::newRow("two sample files")
        << QStringList{report, out, sample, sample} << three << QString() << 2
        << QStringLiteral("pelor9: указано больше одного файла выборки") + kSeeHelp;
    QTest::newRow("a report format that is not written")
        << QStringList{report, QStringLiteral("o.docx"), sample} << three << QString() << 2
        << QStringLiteral("pelor9: неизвестный формат отчёта «o.docx»: нужно расширение .pdf, "
                          ".odt, .html, .htm или .txt") +
               kSeeHelp;
    // The two names differ as text but lead to the same file, so comparing the arguments as
    // strings would not notice it, and the report would overwrite the sample.
    QTest::newRow("the report over its own sample")
        << QStringList{report, QStringLiteral("./s.txt"), sample} << three << QString() << 2
        << QStringLiteral("pelor9: файл отчёта «./s.txt» — это файл выборки") + kSeeHelp;
    QTest::newRow("an unknown law")
        << QStringList{QStringLiteral("--law"), QStringLiteral("cauchy"), report, out, sample}
        << three << QString() << 2
        << QStringLiteral("pelor9: неизвестный закон «cauchy»: normal, uniform или exponential") +
               kSeeHelp;
    // A valid number is not enough: only the three listed levels are accepted.
    QTest::newRow("a level that is not offered")
        << QStringList{QStringLiteral("--alpha"), QStringLiteral("0.2"), report, out, sample}
        << three << QString() << 2
        << QStringLiteral("pelor9: неверный уровень значимости «0.2»: 0.1, 0.05 или 0.01") +
               kSeeHelp;
    QTest::newRow("a sample file that does not exist")
        << QStringList{report, out, QStringLiteral("нет.txt")} << three << QString() << 3
        << QStringLiteral("pelor9: не удаётся прочитать файл выборки «нет.txt»: файл не найден\n");
    QTest::newRow("a folder as the sample")
        << QStringList{report, out, QStringLiteral("folder")} << three << QStringLiteral("folder")
        << 3
        << QStringLiteral("pelor9: «folder»: Выборку можно прочитать только из обычного файла, а "
                          "выбрана папка\n");
    // The kind of file has to be checked before reading, as this device gives bytes without end
    // and the run would last until the time limit in `Run`.
    QTest::newRow("a device as the sample, which would never end")
        << QStringList{report, out, QStringLiteral("/dev/zero")} << three << QString() << 3
        << QStringLiteral("pelor9: «/dev/zero»: Выборку можно прочитать только из обычного "
                          "файла, а выбрано устройство\n");
    // The heading does not count as a value, and both decimal signs do, which makes two.
    QTest::newRow("two values in the file")
        << QStringList{report, out, sample} << QByteArray("Выборка\n1,5\n2.5\n") << QString() << 4
        << QStringLiteral("pelor9: в файле «s.txt» найдено значений: 2, а нужно не меньше 3\n");
    QTest::newRow("no number in the file")
        << QStringList{report, out, sample} << QByteArray("один\nдва\n") << QString() << 4
        << QStringLiteral("pelor9: в файле «s.txt» найдено значений: 0, а нужно не меньше 3\n");
    // The largest double is about 1.8E308. The message counts values from 1 and quotes the text as
    // it stands in the file.
    QTest::newRow("a value beyond a double")
        << QStringList{report, out, sample} << QByteArray("1\n1E309\n3\n") << QString() << 5
        << QStringLiteral("pelor9: Некорректно введены данные: значение № 2 («1E309») не "
                          "умещается в диапазон чисел\n");
    // The value is a 1 with 400 zeros. The message quotes its first 40 characters, the 1 and 39
    // zeros, and then an ellipsis, so a very long line cannot flood the message.
    QTest::newRow("a long value beyond a double, quoted by its start")
        << QStringList{report, out, sample} << QByteArray("1\n2\n1" + QByteArray(400, '0') + "\n")
        << QString() << 5
        << QStringLiteral("pelor9: Некорректно введены данные: значение № 3 («1%1…») не "
                          "умещается в диапазон чисел\n")
               .arg(QString(39, QLatin1Char('0')));
    // Each value fits a double, but their spread does not: the mean is 1E154, and the squared
    // deviations add up to 1E308 + 1E308 + 4E308 = 6E308, beyond the limit of about 1.8E308.
    QTest::newRow("a spread beyond a double")
        << QStringList{report, out, sample} << QByteArray("0\n0\n3E154\n") << QString() << 5
        << QStringLiteral("pelor9: Некорректно введены данные: разброс значений не умещается в "
                          "диапазон чисел\n");
    // The program does not make the missing folder; the list of files at the end of the test would
    // show it.
    QTest::newRow("a report into a folder that does not exist")
        << QStringList{report, QStringLiteral("нет/o.pdf"), sample} << three << QString() << 6
        << QStringLiteral("pelor9: не удаётся записать отчёт «нет/o.pdf»: файл не найден\n");
    // The folder's name ends in .pdf so that the check of the format passes and the failure comes
    // from the writing.
    QTest::newRow("a report onto a folder")
        << QStringList{report, QStringLiteral("folder.pdf"), sample} << three
        << QStringLiteral("folder.pdf") << 6
        << QStringLiteral("pelor9: не удаётся записать отчёт «folder.pdf»: доступ запрещён\n");
    // Opening a pipe for writing normally waits until someone opens it for reading. Here the
    // program has to give up with a message instead of hanging.
    QTest::newRow("a report into a named pipe that nobody reads")
        << QStringList{report, QStringLiteral("pipe.txt"), sample} << three
        << QStringLiteral("fifo:pipe.txt") << 6
        << QStringLiteral("pelor9: не удаётся записать отчёт «pipe.txt»: канал никто не читает\n");
    // Writing to /dev/full fails as on a disk without space. The output may be buffered, so the
    // error can show up only when it is flushed, and the status has to reflect that too.
    QTest::newRow("standard output on a full disk")
        << QStringList{report, QStringLiteral("-"), sample} << three
        << QStringLiteral("stdout:/dev/full") << 6
        << QStringLiteral("pelor9: не удаётся записать отчёт в стандартный вывод\n");
}

// Every failure ends with its own status and one Russian message, and leaves the report file as
// it was: an older report stays, and none is made.
void TestCommandLine::failuresHaveTheirStatusAndMessage() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, sample);
    QFETCH(QString, setUp);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // Both files are made for every row, even where the arguments do not name them, because the
    // checks after the run expect them unchanged.
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("s.txt")), sample));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("o.txt")), "an older report"));
    QString standardOutput;
    // The two prefixes are looked for first, as any other text that is not empty is taken for a
    // folder's name. `mid` skips the 7 characters of `stdout:` or the 5 of `fifo:`.
    if (setUp.startsWith(QStringLiteral("stdout:")))
        standardOutput = setUp.mid(7);
    else if (setUp.startsWith(QStringLiteral("fifo:")))
        QCOMPARE(::mkfifo(FilePath::fromQString(dir.filePath(setUp.mid(5))).bytes.c_str(), 0600),
                 0);
    else if (!setUp.isEmpty())
        QVERIFY(QDir(dir.path()).mkdir(setUp));
    const Outcome outcome = RunProgram(dir.path(), arguments, standardOutput);
    QCOMPARE(outcome.err, message);
    QCOMPARE(outcome.status, status);
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("o.txt"))), QByteArray("an older report"));
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("s.txt"))), sample);
    // The folder must hold these entries and no others, so a partly written report or a leftover
    // temporary file fails the test. For `fifo:pipe.txt` the part after the colon is added, for
    // `folder` the whole text, and for a redirected output nothing, as it lies outside the folder.
    QStringList expectedFiles = {QStringLiteral("o.txt"), QStringLiteral("s.txt")};
    if (!setUp.isEmpty() && standardOutput.isEmpty())
        expectedFiles.append(setUp.section(QLatin1Char(':'), -1));
    // Sorted because the listing below comes sorted by name and the lists are compared in order.
    // `QDir::System` is needed there, as Qt leaves a named pipe out without it.
    expectedFiles.sort();
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDir::Name),
             expectedFiles);
}

// Asks for the help in both spellings, in an empty folder and without a sample. It must come on
// standard output with status 0, and each part has to occur exactly as written, blanks included;
// the parts may come in any order.
void TestCommandLine::helpIsComplete() {
    QTemporaryDir dir;
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const Outcome outcome = RunProgram(dir.path(), {option});
        QCOMPARE(outcome.status, 0);
        QCOMPARE(outcome.err, QString());
        const QString help = QString::fromUtf8(outcome.out);
        for (const QString& part :
             {QStringLiteral("--report <ФАЙЛ>"),
              QStringLiteral("--law <ЗАКОН>"),
              QStringLiteral("--alpha <УРОВЕНЬ>"),
              QStringLiteral("--student <ТЕКСТ>"),
              QStringLiteral("--group <ТЕКСТ>"),
              QStringLiteral("--variant <ТЕКСТ>"),
              QStringLiteral("--teacher <ТЕКСТ>"),
              QStringLiteral("--no-working"),
              QStringLiteral("-h, --help"),
              QStringLiteral("-v, --version"),
              QStringLiteral("ВЫБОРКА"),
              QStringLiteral(".pdf"),
              QStringLiteral(".odt"),
              QStringLiteral(".html"),
              QStringLiteral(".txt"),
              QStringLiteral("Использование: pelor9 [ВЫБОРКА]\n"),
              QStringLiteral("  --                 Конец параметров"),
              QStringLiteral("Коды завершения:"),
              QStringLiteral("  6  отчёт не удаётся записать"),
              QStringLiteral("  7  окно не открыть: нет графического дисплея"),
              QStringLiteral("SOURCE_DATE_EPOCH")})
            QVERIFY2(help.contains(part), qPrintable(part));
    }
}

void TestCommandLine::theWindowWithoutADisplayEndsWithItsOwnStatus_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform"); // QT_QPA_PLATFORM, unset when empty
    QTest::addColumn<QString>("display");  // DISPLAY, unset when empty
    QTest::addColumn<QString>("reason");
    // Expected for every row without DISPLAY, whichever platform is asked for, Wayland included.
    const QString unset = QStringLiteral("нет графического дисплея (не заданы переменные DISPLAY "
                                         "и WAYLAND_DISPLAY)");
    const QString xcb = QStringLiteral("xcb");
    const QString sample = QStringLiteral("s.txt");
    QTest::newRow("no arguments, Qt's own choice of platform")
        << QStringList() << QString() << QString() << unset;
    QTest::newRow("no arguments, the X11 platform") << QStringList() << xcb << QString() << unset;
    QTest::newRow("the Wayland platform")
        << QStringList() << QStringLiteral("wayland") << QString() << unset;
    QTest::newRow("a sample file to open") << QStringList{sample} << xcb << QString() << unset;
    // Without `--` this would be a report option lacking its value, with status 2. Behind it the
    // word is a file to open, so the program gets as far as starting the window.
    QTest::newRow("a file named like an option, after --")
        << QStringList{QStringLiteral("--"), QStringLiteral("--report")} << xcb << QString()
        << unset;
    // `fusion` belongs to `-style`. Were it taken for a file name, there would be two samples and
    // the status would be 2.
    QTest::newRow("a Qt option for the window")
        << QStringList{QStringLiteral("-style"), QStringLiteral("fusion"), sample} << xcb
        << QString() << unset;
    // Here the variable is set but nothing answers, so the reason names the display. The row
    // relies on no X server running under this number.
    QTest::newRow("a display that no server serves")
        << QStringList{sample} << xcb << QStringLiteral(":4093")
        << QStringLiteral("графический дисплей «:4093» недоступен");
}

// Qt ends a program whose platform cannot start by abort() and an English text; the window's
// start says why in Russian and ends with status 7, and a file to open is left as it was.
void TestCommandLine::theWindowWithoutADisplayEndsWithItsOwnStatus() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("s.txt")), kTenValues));
    // DISPLAY is put in only after `WithoutDisplay` has removed the one of the session, so the row
    // alone decides what the program sees.
    QProcessEnvironment env = WithoutDisplay(platform);
    if (!display.isEmpty())
        env.insert(QStringLiteral("DISPLAY"), display);
    const Outcome outcome = RunProgram(dir.path(), arguments, QString(), env);
    // The whole text is compared, so a line from Qt itself on standard error would fail the test.
    // The message ends with the way to get a report without a display.
    QCOMPARE(outcome.err, QStringLiteral("pelor9: окно программы не открыть: ") + reason +
                              QStringLiteral(".\nОтчёт о выборке записывается и без дисплея: "
                                             "pelor9 --report ФАЙЛ ВЫБОРКА\n"));
    // If Qt aborted the program, `Run` would return -1 here and not 7.
    QCOMPARE(outcome.status, 7);
    QCOMPARE(outcome.out, QByteArray());
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("s.txt"))), kTenValues);
}

// The names are byte arrays because a QString could not hold them. Where a row makes no new file,
// `written` names the sample itself, which must still be there.
void TestCommandLine::namesThatAreNotUtf8KeepTheirBytes_data() {
    QTest::addColumn<QList<QByteArray>>("arguments");
    QTest::addColumn<QByteArray>("sampleName"); // the sample file made, by its bytes
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QByteArray>("written"); // the file that must exist after, by its bytes
    QTest::addColumn<QString>("shown");      // a line of the report on standard output
    const QByteArray report = "--report";
    // The byte FF does not occur in UTF-8 at all, so this name cannot be taken for a valid one.
    QTest::newRow("a report named in Latin-1")
        << QList<QByteArray>{report, "r\xFF.txt", "s.txt"} << QByteArray("s.txt") << 0 << QString()
        << QByteArray("r\xFF.txt") << QString();
    QTest::newRow("a sample named in Latin-1, named readably in the report")
        << QList<QByteArray>{report, "-", "q\xFE.txt"} << QByteArray("q\xFE.txt") << 0 << QString()
        << QByteArray("q\xFE.txt") << QStringLiteral("Файл выборки: q\uFFFD.txt\n");
    // The bytes that are not UTF-8 stand in the folder's part of both paths, so the report has to
    // find its way into the same folder as the sample.
    QTest::newRow("a sample and a report in a folder named in Windows-1251")
        << QList<QByteArray>{report, "\xE4\xE0\xED\xED\xFB\xE5/o.pdf",
                             "\xE4\xE0\xED\xED\xFB\xE5/s.txt"}
        << QByteArray("\xE4\xE0\xED\xED\xFB\xE5/s.txt") << 0 << QString()
        << QByteArray("\xE4\xE0\xED\xED\xFB\xE5/o.pdf") << QString();
    // The file made is s.txt, not the one asked for, so the sample is missing and the message has
    // to show its name with U+FFFD for the invalid byte.
    QTest::newRow("a missing sample named in Latin-1, named readably in the message")
        << QList<QByteArray>{report, "-", "n\xFD.txt"} << QByteArray("s.txt") << 3
        << QStringLiteral("pelor9: не удаётся прочитать файл выборки «n\uFFFD.txt»: файл не "
                          "найден\n")
        << QByteArray("s.txt") << QString();
    // The literal is split before `d`, which is a hexadecimal digit: `\xE4d` in one piece would be
    // read as a single escape.
    QTest::newRow("an unknown option in Latin-1, shown readably")
        << QList<QByteArray>{"--b\xE4"
                             "d",
                             "s.txt"}
        << QByteArray("s.txt") << 2
        << QStringLiteral("pelor9: неизвестный параметр «--b\uFFFDd»") + kSeeHelp
        << QByteArray("s.txt") << QString();
}

// A name's bytes go from the arguments to the file system unchanged; only the messages and the
// report show invalid bytes as U+FFFD.
void TestCommandLine::namesThatAreNotUtf8KeepTheirBytes() {
    QFETCH(QList<QByteArray>, arguments);
    QFETCH(QByteArray, sampleName);
    QFETCH(int, status);
    QFETCH(QString, message);
    QFETCH(QByteArray, written);
    QFETCH(QString, shown);
    ByteNamedFolder dir;
    const std::filesystem::path sample = BytePath(dir, sampleName);
    // For a plain name the parent is the temporary folder, which exists, and nothing happens; only
    // a name with a folder in it needs this step.
    std::filesystem::create_directories(sample.parent_path());
    // `WriteFile` takes a QString and could not name this file. The unnamed stream is closed at
    // the end of the statement, so the sample is complete before the program starts.
    std::ofstream(sample, std::ios::binary) << kTenValues.toStdString();
    const Outcome outcome = RunProgramWithBytes(dir.path(), arguments);
    QCOMPARE(outcome.err, message);
    QCOMPARE(outcome.status, status);
    QVERIFY(std::filesystem::is_regular_file(BytePath(dir, written)));
    if (!shown.isEmpty())
        QVERIFY2(QString::fromUtf8(outcome.out).contains(shown), outcome.out.constData());
    // Nothing was written under the name with U+FFFD.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             std::filesystem::path(FilePath::fromQString(dir.path()).bytes)))
        QVERIFY2(entry.path().string().find("\xEF\xBF\xBD") == std::string::npos,
                 entry.path().c_str());
}

// The version is joined to the text at compile time from PELOR_VERSION, so the test and the
// program have to be built with the same value. The comparison is exact: one line, with its line
// end and nothing more.
void TestCommandLine::versionIsOneLine() {
    QTemporaryDir dir;
    const Outcome outcome = RunProgram(dir.path(), {QStringLiteral("--version")});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.out, QByteArray("pelor9 " PELOR_VERSION "\n"));
    QCOMPARE(outcome.err, QString());
}

void TestCommandLine::needsNoDisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("platform");   // QT_QPA_PLATFORM, unset when empty
    QTest::addColumn<QByteArray>("written"); // the start of r.pdf, or of standard output
    const QStringList report = {QStringLiteral("--report"), QStringLiteral("r.pdf"),
                                QStringLiteral("s.txt")};
    QTest::newRow("a report") << report << QString() << QByteArray("%PDF-");
    // The same setting makes the start of the window fail with status 7 in the test above. A
    // report has to succeed under it, so it must not depend on that platform starting.
    QTest::newRow("a report with a platform that wants a display")
        << report << QStringLiteral("xcb") << QByteArray("%PDF-");
    QTest::newRow("the help") << QStringList{QStringLiteral("--help")} << QString()
                              << QByteArray("Использование:");
    QTest::newRow("the version") << QStringList{QStringLiteral("--version")} << QString()
                                 << QByteArray("pelor9 " PELOR_VERSION "\n");
}

// No display at all: the report, the help and the version are written all the same.
void TestCommandLine::needsNoDisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, platform);
    QFETCH(QByteArray, written);
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("s.txt")), kTenValues));
    const QProcessEnvironment env = WithoutDisplay(platform);
    const Outcome outcome = RunProgram(dir.path(), arguments, QString(), env);
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.status, 0);
    // The start is looked for in r.pdf when a report was asked for, and otherwise on standard
    // output, where the help and the version go.
    if (arguments.contains(QStringLiteral("--report")))
        QVERIFY(ReadFile(dir.filePath(QStringLiteral("r.pdf"))).startsWith(written));
    else
        QVERIFY(outcome.out.startsWith(written));
}

// Creates a QCoreApplication and no GUI application, so the test itself runs without a display
// too; QProcess needs no more than that. The include below brings in the code that moc generates
// for a class with Q_OBJECT declared in a .cpp file.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
