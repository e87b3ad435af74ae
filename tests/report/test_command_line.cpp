// SPDX-License-Identifier: MIT
// The command line, run as the installed program runs: `pelor9 --report OUT SAMPLE`, its help
// and version, and the exit status and message of every kind of failure.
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

#include <sys/stat.h>

using namespace pelor;
using namespace pelor::testing;

namespace {

// 1 September 2026, 00:00 UTC.
const QString kFixedDate = QStringLiteral("1788220800");

struct Outcome {
    int status = -1;
    QByteArray out;
    QString err;
};

Outcome
RunProgram(const QString& folder, const QStringList& arguments,
           const QString& standardOutputFile = QString(),
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment env = environment;
    env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), kFixedDate);
    process.setProcessEnvironment(env);
    if (!standardOutputFile.isEmpty())
        process.setStandardOutputFile(standardOutputFile);
    process.start(QStringLiteral(PELOR_PROGRAM_PATH), arguments);
    Outcome outcome;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return outcome;
    outcome.status = process.exitCode();
    outcome.out = process.readAllStandardOutput();
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QByteArray kTenValues = "Значения одномерной выборки по Пелор:\r\n\r\n 7\r\n1\r\n2\r\n2.5\r\n"
                              "3\r\n4\r\n4\r\n5,5\r\n6\r\n7\r\n";
const QStringList kTenTexts = {QStringLiteral(" 7"),  QStringLiteral("1"),   QStringLiteral("2"),
                               QStringLiteral("2,5"), QStringLiteral("3"),   QStringLiteral("4"),
                               QStringLiteral("4"),   QStringLiteral("5,5"), QStringLiteral("6"),
                               QStringLiteral("7")};

const QString kSeeHelp = QStringLiteral("\nПодробнее: pelor9 --help\n");

} // namespace

class TestCommandLine : public QObject {
    Q_OBJECT

private slots:
    void reportToStandardOutputIsTheWindowsReport();
    void lawAndLevelChooseTheCriteria_data();
    void lawAndLevelChooseTheCriteria();
    void reportFilesInEveryFormat_data();
    void reportFilesInEveryFormat();
    void moreThan500ValuesTakeTheFirst500_data();
    void moreThan500ValuesTakeTheFirst500();
    void failuresHaveTheirStatusAndMessage_data();
    void failuresHaveTheirStatusAndMessage();
    void helpIsComplete();
    void versionIsOneLine();
    void needsNoDisplay_data();
    void needsNoDisplay();
};

// The file read as the import reads it (first "." made ",", header lines skipped, blanks kept),
// computed as "Вычислить" computes: the same text as the report built in process.
void TestCommandLine::reportToStandardOutputIsTheWindowsReport() {
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("выборка.txt")), kTenValues));
    const Outcome outcome = RunProgram(dir.path(), {QStringLiteral("--report"), QStringLiteral("-"),
                                                    QStringLiteral("выборка.txt")});
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.status, 0);
    const std::string expected =
        ReportPlainText(BuildLabReport(ComputedSample(kTenTexts), {"выборка.txt", "01.09.2026"}));
    QCOMPARE(outcome.out, QByteArray::fromStdString(expected));
    QVERIFY(outcome.out.contains("Объём выборки: n = 10\n"));
}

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
    QVERIFY2(text.contains(QStringLiteral("\n") + caption + QStringLiteral("\n")),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Числовые характеристики (α = ") +
                          caption.section(QStringLiteral("α = "), 1)));
}

void TestCommandLine::reportFilesInEveryFormat_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("signature");
    QTest::newRow("PDF") << QStringLiteral("отчёт.pdf") << QByteArray("%PDF-");
    QTest::newRow("OpenDocument text") << QStringLiteral("отчёт.odt") << QByteArray("PK");
    QTest::newRow("HTML") << QStringLiteral("отчёт.html") << QByteArray("<!DOCTYPE HTML");
    QTest::newRow("HTML with the short extension")
        << QStringLiteral("отчёт.HTM") << QByteArray("<!DOCTYPE HTML");
    QTest::newRow("plain text") << QStringLiteral("отчёт.txt") << QByteArray("Пелор_9\n");
}

void TestCommandLine::reportFilesInEveryFormat() {
    QFETCH(QString, name);
    QFETCH(QByteArray, signature);
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("s.txt")), kTenValues));
    QVERIFY(WriteFile(dir.filePath(name), "an older report"));
    const Outcome outcome =
        RunProgram(dir.path(), {QStringLiteral("--law"), QStringLiteral("uniform"),
                                QStringLiteral("--alpha"), QStringLiteral("0,01"),
                                QStringLiteral("--report"), name, QStringLiteral("s.txt")});
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.out, QByteArray());
    QVERIFY(ReadFile(dir.filePath(name)).startsWith(signature));
    // Nothing of the safe write is left beside it.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

void TestCommandLine::moreThan500ValuesTakeTheFirst500_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("note");
    QTest::newRow("500 values, all in the report") << 500 << QString();
    QTest::newRow("501 values")
        << 501
        << QStringLiteral("pelor9: в файле «big.txt» найдено значений: 501; отчёт составлен по "
                          "первым 500\n");
    QTest::newRow("600 values")
        << 600
        << QStringLiteral("pelor9: в файле «big.txt» найдено значений: 600; отчёт составлен по "
                          "первым 500\n");
}

// The report takes the first 500 values, and says on standard error that there were more.
void TestCommandLine::moreThan500ValuesTakeTheFirst500() {
    QFETCH(int, count);
    QFETCH(QString, note);
    QTemporaryDir dir;
    QByteArray file;
    for (int i = 1; i <= count; ++i)
        file += QByteArray::number(i) + "\n";
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("big.txt")), file));
    const Outcome outcome = RunProgram(
        dir.path(), {QStringLiteral("--report"), QStringLiteral("-"), QStringLiteral("big.txt")});
    QCOMPARE(outcome.err, note);
    QCOMPARE(outcome.status, 0);
    QVERIFY(outcome.out.contains("Объём выборки: n = 500\n"));
    const QString text = QString::fromUtf8(outcome.out);
    QVERIFY(text.contains(QRegularExpression(
        QStringLiteral("\\n496 +496 +497 +497 +498 +498 +499 +499 +500 +500\\n\\n"))));
    QVERIFY(text.contains(QRegularExpression(QStringLiteral("\\nМаксимум x\\(n\\) +500\\n"))));
}

void TestCommandLine::failuresHaveTheirStatusAndMessage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("sample"); // written to s.txt
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QByteArray three = "1\n2\n3\n";
    const QString report = QStringLiteral("--report");
    const QString out = QStringLiteral("o.txt");
    const QString sample = QStringLiteral("s.txt");

    QTest::newRow("an option of the report without --report")
        << QStringList{QStringLiteral("--law"), QStringLiteral("normal"), sample} << three
        << QString() << 2
        << QStringLiteral("pelor9: не указан файл отчёта: --report ФАЙЛ") + kSeeHelp;
    QTest::newRow("an unknown option")
        << QStringList{report, out, QStringLiteral("--colour"), sample} << three << QString() << 2
        << QStringLiteral("pelor9: Неизвестный параметр «colour».") + kSeeHelp;
    QTest::newRow("--report without its file name")
        << QStringList{report} << three << QString() << 2
        << QStringLiteral("pelor9: Отсутствует значение после «--report».") + kSeeHelp;
    QTest::newRow("an empty report name")
        << QStringList{report, QString(), sample} << three << QString() << 2
        << QStringLiteral("pelor9: пустое имя файла отчёта") + kSeeHelp;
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
    QTest::newRow("the report over its own sample")
        << QStringList{report, QStringLiteral("./s.txt"), sample} << three << QString() << 2
        << QStringLiteral("pelor9: файл отчёта «./s.txt» — это файл выборки") + kSeeHelp;
    QTest::newRow("an unknown law")
        << QStringList{QStringLiteral("--law"), QStringLiteral("cauchy"), report, out, sample}
        << three << QString() << 2
        << QStringLiteral("pelor9: неизвестный закон «cauchy»: normal, uniform или exponential") +
               kSeeHelp;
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
    QTest::newRow("a device as the sample, which would never end")
        << QStringList{report, out, QStringLiteral("/dev/zero")} << three << QString() << 3
        << QStringLiteral("pelor9: «/dev/zero»: Выборку можно прочитать только из обычного "
                          "файла, а выбрано устройство\n");
    QTest::newRow("two values in the file")
        << QStringList{report, out, sample} << QByteArray("Выборка\n1,5\n2.5\n") << QString() << 4
        << QStringLiteral("pelor9: в файле «s.txt» найдено значений: 2, а нужно не меньше 3\n");
    QTest::newRow("no number in the file")
        << QStringList{report, out, sample} << QByteArray("один\nдва\n") << QString() << 4
        << QStringLiteral("pelor9: в файле «s.txt» найдено значений: 0, а нужно не меньше 3\n");
    QTest::newRow("a value beyond a double")
        << QStringList{report, out, sample} << QByteArray("1\n1E309\n3\n") << QString() << 5
        << QStringLiteral("pelor9: Некорректно введены данные: значение № 2 («1E309») не "
                          "умещается в диапазон чисел\n");
    QTest::newRow("a long value beyond a double, quoted by its start")
        << QStringList{report, out, sample} << QByteArray("1\n2\n1" + QByteArray(400, '0') + "\n")
        << QString() << 5
        << QStringLiteral("pelor9: Некорректно введены данные: значение № 3 («1%1…») не "
                          "умещается в диапазон чисел\n")
               .arg(QString(39, QLatin1Char('0')));
    QTest::newRow("a spread beyond a double")
        << QStringList{report, out, sample} << QByteArray("0\n0\n3E154\n") << QString() << 5
        << QStringLiteral("pelor9: Некорректно введены данные: разброс значений не умещается в "
                          "диапазон чисел\n");
    QTest::newRow("a report into a folder that does not exist")
        << QStringList{report, QStringLiteral("нет/o.pdf"), sample} << three << QString() << 6
        << QStringLiteral("pelor9: не удаётся записать отчёт «нет/o.pdf»: файл не найден\n");
    QTest::newRow("a report onto a folder")
        << QStringList{report, QStringLiteral("folder.pdf"), sample} << three
        << QStringLiteral("folder.pdf") << 6
        << QStringLiteral("pelor9: не удаётся записать отчёт «folder.pdf»: доступ запрещён\n");
    QTest::newRow("a report into a named pipe that nobody reads")
        << QStringList{report, QStringLiteral("pipe.txt"), sample} << three
        << QStringLiteral("fifo:pipe.txt") << 6
        << QStringLiteral("pelor9: не удаётся записать отчёт «pipe.txt»: канал никто не читает\n");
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
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("s.txt")), sample));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("o.txt")), "an older report"));
    QString standardOutput;
    if (setUp.startsWith(QStringLiteral("stdout:")))
        standardOutput = setUp.mid(7);
    else if (setUp.startsWith(QStringLiteral("fifo:")))
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(setUp.mid(5))).constData(), 0600), 0);
    else if (!setUp.isEmpty())
        QVERIFY(QDir(dir.path()).mkdir(setUp));
    const Outcome outcome = RunProgram(dir.path(), arguments, standardOutput);
    QCOMPARE(outcome.err, message);
    QCOMPARE(outcome.status, status);
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("o.txt"))), QByteArray("an older report"));
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("s.txt"))), sample);
    QStringList expectedFiles = {QStringLiteral("o.txt"), QStringLiteral("s.txt")};
    if (!setUp.isEmpty() && standardOutput.isEmpty())
        expectedFiles.append(setUp.section(QLatin1Char(':'), -1));
    expectedFiles.sort();
    QCOMPARE(QDir(dir.path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                            QDir::Name),
             expectedFiles);
}

void TestCommandLine::helpIsComplete() {
    QTemporaryDir dir;
    for (const QString& option : {QStringLiteral("--help"), QStringLiteral("-h")}) {
        const Outcome outcome = RunProgram(dir.path(), {option});
        QCOMPARE(outcome.status, 0);
        QCOMPARE(outcome.err, QString());
        const QString help = QString::fromUtf8(outcome.out);
        for (const QString& part :
             {QStringLiteral("--report <ФАЙЛ>"), QStringLiteral("--law <ЗАКОН>"),
              QStringLiteral("--alpha <УРОВЕНЬ>"), QStringLiteral("-h, --help"),
              QStringLiteral("-v, --version"), QStringLiteral("ВЫБОРКА"), QStringLiteral(".pdf"),
              QStringLiteral(".odt"), QStringLiteral(".html"), QStringLiteral(".txt"),
              QStringLiteral("Коды завершения:"), QStringLiteral("  6  отчёт не удаётся записать"),
              QStringLiteral("SOURCE_DATE_EPOCH")})
            QVERIFY2(help.contains(part), qPrintable(part));
    }
}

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
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!platform.isEmpty())
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    const Outcome outcome = RunProgram(dir.path(), arguments, QString(), env);
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.status, 0);
    if (arguments.contains(QStringLiteral("--report")))
        QVERIFY(ReadFile(dir.filePath(QStringLiteral("r.pdf"))).startsWith(written));
    else
        QVERIFY(outcome.out.startsWith(written));
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_command_line.moc"
