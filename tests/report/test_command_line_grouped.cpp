// SPDX-License-Identifier: MIT
// `pelor9 --grouped ГРУППЫ` run as the installed program runs: the report and the check of a file
// of groups are those of its grouped results, a refused file ends with the status of its kind of
// fault and a message naming its line, and the window takes the option as it takes a sample.
#include "answer_check.h"
#include "characteristics.h"
#include "grouped_file.h"
#include "lab_report.h"
#include "report_formats.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

using namespace pelor;

namespace {

// Standard output stays as raw bytes, so a report can be compared byte for byte with one built in
// process. The status remains -1 unless the program ended normally.
struct Outcome {
    int status = -1;
    QByteArray out;
    QString err;
};

// 1 September 2026, 00:00 UTC.
const QString kFixedDate = QStringLiteral("1788220800");

// Runs the program in folder with a fixed date. SOURCE_DATE_EPOCH goes in after the caller's
// environment is copied, so it overrides any value inherited from the machine; without it the date
// in the report would change from day to day and the comparison with DatedSource would fail.
Outcome
RunProgram(const QString& folder, const QStringList& arguments,
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment env = environment;
    env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), kFixedDate);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(PELOR_PROGRAM_PATH), arguments);
    Outcome outcome;
    // After a failed start, a run beyond 60 seconds or a crash there is no meaningful exit code,
    // so the default Outcome goes back and the status comparison fails.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return outcome;
    outcome.status = process.exitCode();
    outcome.out = process.readAllStandardOutput();
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

// Bytes go out untranslated, so CRLF ends and the byte order mark stay as written. Empty bytes
// count as success, since 0 written equals size 0, and leave an empty file.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives an empty array, so a match with non-empty bytes also proves
// that the file exists.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Heights of 100 students in 5-cm classes: the midpoints give x̄ = 16580 / 100 = 165,8.
const QByteArray kHeights = "# Рост студентов, см\r\n"
                            "150;155;4\r\n155;160;12\r\n160;165;31\r\n"
                            "165;170;28\r\n170;175;17\r\n175;180;8\r\n";

// Marks of 50 students: x̄ = (2·3 + 3·12 + 4·20 + 5·15) / 50 = 197 / 50 = 3,94.
const QByteArray kMarks = "\xEF\xBB\xBF# xi; ni\n2; 3\n3; 12\n4; 20\n5; 15\n";

// The view only borrows bytes, which the caller keeps alive during the call. Its length is passed
// along, so parsing does not rely on a closing zero byte.
GroupedSample Groups(const QByteArray& bytes) {
    return ParseGroupedBytes(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// The expected side of the report comparison. Its date must be the day of kFixedDate, 1788220800
// seconds being 1 September 2026 in UTC; change both together.
ReportSource DatedSource(const std::string& fileName) {
    ReportSource source;
    source.fileName = fileName;
    source.date = "01.09.2026";
    return source;
}

// Builds the text the program should print for these answers, one "key: verdict" line each, from
// the same judging code called in process. It uses the default significance level, so it matches
// only runs without --alpha, and law must be the one the run uses.
QString Judged(const GroupedSample& sample, TheoreticalLaw law,
               const std::vector<StudentAnswer>& answers) {
    QString text;
    for (const AnswerJudgement& judgement :
         AnswerCheck(sample, law, DefaultSignificanceLevel).judge(answers))
        text += QString::fromStdString(judgement.Key) + QStringLiteral(": ") +
                QString::fromStdString(JudgementText(judgement)) + QLatin1Char('\n');
    return text;
}

const QString kSeeHelp = QStringLiteral("\nПодробнее: pelor9 --help\n");

} // namespace

// Expected values come from two sources: numbers worked by hand, which do not depend on the
// program's code, and results built in process by Groups, DatedSource and Judged, which show that
// the command line passes its input on unaltered.
class TestCommandLineGrouped : public QObject {
    Q_OBJECT

private slots:
    void reportIsTheGroupedReport_data();
    void reportIsTheGroupedReport();
    void reportFileOfGroups();
    void checkJudgesByTheGroupedValues();
    void aReportWithTheCheckOfGroupsHasItsSection();
    void failuresHaveTheirStatusAndMessage_data();
    void failuresHaveTheirStatusAndMessage();
    void theWindowTakesTheOptionWithoutADisplayToo();
    void helpTellsTheGroupedFile();
};

// options are appended after the file name and --grouped, so the second row also shows that an
// option may follow the file.
void TestCommandLineGrouped::reportIsTheGroupedReport_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("options");
    QTest::newRow("an interval series") << kHeights << QStringList();
    QTest::newRow("a value series, the option after the file, another law")
        << kMarks << QStringList{QStringLiteral("--law=uniform")};
}

// The report of a file of groups is the one built in process from the groups it holds, marked
// as made from grouped data; its file name is the groups' file.
void TestCommandLineGrouped::reportIsTheGroupedReport() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, options);
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("группы.txt")), file));
    // --grouped is a switch and takes no value: the file is a separate argument and may stand
    // before it, as here, or after it, as in the tests below.
    const Outcome outcome = RunProgram(
        dir.path(), QStringList{QStringLiteral("--report"), QStringLiteral("-"),
                                QStringLiteral("группы.txt"), QStringLiteral("--grouped")} +
                        options);
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.status, 0);
    ReportSource source = DatedSource("группы.txt");
    // This holds because the only non-empty list in the table is --law=uniform. A row with another
    // option needs its own change to source.
    if (!options.isEmpty())
        source.law = TheoreticalLaw::Uniform;
    const std::string expected = ReportPlainText(BuildLabReport(Groups(file), source));
    QCOMPARE(outcome.out, QByteArray::fromStdString(expected));
    // Both sides of the comparison above come from the same report code, so this checks separately
    // that the mark of grouped data is there at all.
    QVERIFY(QString::fromUtf8(outcome.out).contains(QStringLiteral("по сгруппированным данным")));
}

// The .pdf name must yield a real PDF, known by its opening signature, and the groups' file must
// keep its bytes.
void TestCommandLineGrouped::reportFileOfGroups() {
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("g.txt")), kHeights));
    const Outcome outcome =
        RunProgram(dir.path(), {QStringLiteral("--grouped"), QStringLiteral("g.txt"),
                                QStringLiteral("--report"), QStringLiteral("рост.pdf")});
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.status, 0);
    QVERIFY(ReadFile(dir.filePath(QStringLiteral("рост.pdf"))).startsWith("%PDF-"));
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("g.txt"))), kHeights);
}

// n and x̄ of the groups, worked by hand above, are right; the raw sample of the lines would have
// none of these. A wrong answer ends with 8.
void TestCommandLineGrouped::checkJudgesByTheGroupedValues() {
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("g.txt")), kHeights));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("a.txt")), "n = 100\nmean = 165,8\n"));
    const Outcome right =
        RunProgram(dir.path(), {QStringLiteral("--check"), QStringLiteral("a.txt"),
                                QStringLiteral("--grouped"), QStringLiteral("g.txt")});
    QCOMPARE(right.err, QString());
    QCOMPARE(QString::fromUtf8(right.out), QStringLiteral("n: верно\nmean: верно\n"));
    QCOMPARE(right.status, 0);

    // These must repeat b.txt, answer for answer and in order, because Judged works from them and
    // the program from the file. Over the midpoints Σnᵢ(xᵢ − x̄)² = 3811 with n = 100, a variance
    // near 38, so var = 1 is far off.
    const std::vector<StudentAnswer> answers = {{"n", "100"}, {"mean", "165,8"}, {"var", "1"}};
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("b.txt")), "n = 100\nmean = 165,8\nvar = 1\n"));
    const Outcome wrong =
        RunProgram(dir.path(), {QStringLiteral("--check"), QStringLiteral("b.txt"),
                                QStringLiteral("--grouped"), QStringLiteral("g.txt")});
    QCOMPARE(QString::fromUtf8(wrong.out),
             Judged(Groups(kHeights), TheoreticalLaw::Normal, answers));
    // The comparison above would also pass if both sides called var right, so the verdict itself
    // is checked too.
    QVERIFY(QString::fromUtf8(wrong.out).contains(QStringLiteral("var: неверно")));
    QCOMPARE(wrong.status, 8);
}

// With a report the check is its section, and a wrong answer still ends with 8.
void TestCommandLineGrouped::aReportWithTheCheckOfGroupsHasItsSection() {
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("g.txt")), kHeights));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("b.txt")), "n = 100\nmean = 165,8\nvar = 1\n"));
    // The status speaks of the wrong answer, not of a failed report: r.txt must be written in full
    // view of status 8.
    const Outcome reported =
        RunProgram(dir.path(),
                   {QStringLiteral("--check"), QStringLiteral("b.txt"), QStringLiteral("--report"),
                    QStringLiteral("r.txt"), QStringLiteral("--grouped"), QStringLiteral("g.txt")});
    QCOMPARE(reported.err, QString());
    QCOMPARE(reported.status, 8);
    QVERIFY(QString::fromUtf8(ReadFile(dir.filePath(QStringLiteral("r.txt"))))
                .contains(QStringLiteral("Проверка ответов")));
}

// Values are streamed in column order: arguments, groups, status, message. Status 2 covers refused
// arguments and malformed groups, 3 a file that cannot be read or is too large, 4 too little data,
// 5 values that cannot be computed with; only the messages of status 2 end with kSeeHelp.
void TestCommandLineGrouped::failuresHaveTheirStatusAndMessage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("groups"); // written to g.txt
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QString grouped = QStringLiteral("--grouped");
    const QString report = QStringLiteral("--report");
    const QString out = QStringLiteral("o.txt");
    const QString file = QStringLiteral("g.txt");
    const QStringList reportOfGroups = {report, out, grouped, file};

    QTest::newRow("a frequency that is not whole, by its line")
        << reportOfGroups << QByteArray("# xi; ni\n1;2\n2;2,5\n") << 2
        << QStringLiteral("pelor9: файл сгруппированных данных «g.txt», строка 3: частота «2,5» "
                          "не целое число") +
               kSeeHelp;
    QTest::newRow("a raw sample file given as groups")
        << reportOfGroups << QByteArray("1\n2\n3\n") << 2
        << QStringLiteral("pelor9: файл сгруппированных данных «g.txt», строка 1: 1 поле вместо "
                          "двух (xi; ni) или трёх (ai; bi; ni)") +
               kSeeHelp;
    // The first interval ends at 5 and the next begins at 6. This row goes through --check,
    // showing that the groups are refused there as for a report.
    QTest::newRow("intervals with a gap, in a check")
        << QStringList{QStringLiteral("--check"), QStringLiteral("a.txt"), grouped, file}
        << QByteArray("0;5;1\n6;8;2\n") << 2
        << QStringLiteral("pelor9: файл сгруппированных данных «g.txt», строка 2: между "
                          "интервалом [6; 8) и предыдущим [0; 5) пропуск: каждый интервал "
                          "начинается там, где кончился предыдущий") +
               kSeeHelp;
    // The loop includes 10000, which makes 10 001 groups, one above the limit. The values rise and
    // the frequencies are whole, so nothing but the count is at fault.
    QTest::newRow("more groups than allowed")
        << reportOfGroups <<
        [] {
            QByteArray bytes;
            for (int i = 0; i <= 10000; ++i)
                bytes += QByteArray::number(i) + ";1\n";
            return bytes;
        }()
        << 2
        << QStringLiteral("pelor9: файл сгруппированных данных «g.txt»: в файле групп больше "
                          "10 000") +
               kSeeHelp;
    // The frequencies count, not the lines: 1 + 1 = 2 is below 3.
    QTest::newRow("a total below three, as a sample of too few values")
        << reportOfGroups << QByteArray("1;1\n2;1\n") << 4
        << QStringLiteral("pelor9: файл сгруппированных данных «g.txt»: в файле сумма частот "
                          "n = 2, а нужно не меньше 3\n");
    QTest::newRow("no group at all")
        << reportOfGroups << QByteArray("# пусто\n") << 4
        << QStringLiteral("pelor9: файл сгруппированных данных «g.txt»: в файле нет ни одной "
                          "группы\n");
    // 16 · 2²⁰ + 1 = 16 777 217 bytes, one above 16 MiB. The file is nothing but line breaks, so
    // status 3 rather than the 4 of a file without groups shows that size is judged before
    // content.
    QTest::newRow("a file too large, as a sample too large")
        << reportOfGroups << QByteArray((16 << 20) + 1, '\n') << 3
        << QStringLiteral("pelor9: файл сгруппированных данных «g.txt»: файл больше 16 МиБ: "
                          "столько не занимают и 10 000 групп\n");
    QTest::newRow("a file that does not exist")
        << QStringList{report, out, grouped, QStringLiteral("нет.txt")} << QByteArray() << 3
        << QStringLiteral("pelor9: не удаётся прочитать файл сгруппированных данных «нет.txt»: "
                          "файл не найден\n");
    // The dot is the working directory, that is, the test's temporary folder.
    QTest::newRow("a folder as the file")
        << QStringList{report, out, grouped, QStringLiteral(".")} << QByteArray() << 3
        << QStringLiteral("pelor9: «.»: Выборку можно прочитать только из обычного файла, а "
                          "выбрана папка\n");
    // Each value fits a double, but their spread, 2E308, exceeds the largest one, about 1,8E308.
    // The three frequencies add up to 3, so the row does not end with 4 instead.
    QTest::newRow("a spread beyond a double")
        << reportOfGroups << QByteArray("-1E308;1\n0;1\n1E308;1\n") << 5
        << QStringLiteral("pelor9: Некорректно введены данные: разброс значений не умещается в "
                          "диапазон чисел\n");
    // The two names differ as text but mean one file, so comparing the strings would not be enough
    // to protect the groups from being overwritten.
    QTest::newRow("the report over its own groups")
        << QStringList{report, QStringLiteral("./g.txt"), grouped, file} << kMarks << 2
        << QStringLiteral("pelor9: файл отчёта «./g.txt» — это файл выборки") + kSeeHelp;
    QTest::newRow("the option without a file")
        << QStringList{report, out, grouped} << kMarks << 2
        << QStringLiteral("pelor9: не указан файл сгруппированных данных") + kSeeHelp;
    QTest::newRow("the option with a value")
        << QStringList{report, out, QStringLiteral("--grouped=g.txt")} << kMarks << 2
        << QStringLiteral("pelor9: у параметра «--grouped» не бывает значения") + kSeeHelp;
}

// Each refusal ends with its status and one Russian message, and leaves the files as they were.
void TestCommandLineGrouped::failuresHaveTheirStatusAndMessage() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, groups);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("g.txt")), groups));
    // The report's target already exists with known bytes, so the check at the end catches a
    // refusal that comes only after the file was opened for writing and emptied.
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("o.txt")), "an older report"));
    // Valid answers for the row that uses --check, so that only its groups can cause the refusal.
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("a.txt")), "n = 3\n"));
    const Outcome outcome = RunProgram(dir.path(), arguments);
    QCOMPARE(outcome.err, message);
    QCOMPARE(outcome.status, status);
    QCOMPARE(outcome.out, QByteArray());
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("o.txt"))), QByteArray("an older report"));
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("g.txt"))), groups);
}

// `pelor9 --grouped ГРУППЫ` is the window's start, which without a display ends with its own
// status, not a refusal of the arguments.
void TestCommandLineGrouped::theWindowTakesTheOptionWithoutADisplayToo() {
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("g.txt")), kMarks));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both display variables go and the xcb platform is forced. With an inherited setting such as
    // offscreen the window could open, and the run would last until the 60-second limit and come
    // back as -1.
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const Outcome outcome =
        RunProgram(dir.path(), {QStringLiteral("--grouped"), QStringLiteral("g.txt")}, env);
    QCOMPARE(outcome.status, 7);
    // Only the start of the message is fixed; the reason after the colon is left open.
    QVERIFY2(outcome.err.startsWith(QStringLiteral("pelor9: окно программы не открыть: ")),
             qPrintable(outcome.err));
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("g.txt"))), kMarks);
}

// The leading and trailing spaces are part of the comparison and pin the columns of the help. The
// limits quoted, 10 000 groups and code 4 for a total below 3, must agree with the rows of the
// failure table.
void TestCommandLineGrouped::helpTellsTheGroupedFile() {
    QTemporaryDir dir;
    const Outcome outcome = RunProgram(dir.path(), {QStringLiteral("--help")});
    QCOMPARE(outcome.status, 0);
    const QString help = QString::fromUtf8(outcome.out);
    for (const QString& part :
         {QStringLiteral("               pelor9 --grouped ГРУППЫ\n"),
          QStringLiteral("  --grouped          "), QStringLiteral("  ГРУППЫ             "),
          QStringLiteral("«xi; ni»"), QStringLiteral("«ai; bi; ni»"),
          QStringLiteral("групп не больше 10 000"), QStringLiteral("сумма частот меньше 3 — код 4"),
          QStringLiteral("pelor9 --report рост.pdf --grouped рост.txt\n")})
        QVERIFY2(help.contains(part), qPrintable(part));
}

// Needs only a QCoreApplication, so the tests themselves run without a display, even the one that
// starts the window.
QTEST_GUILESS_MAIN(TestCommandLineGrouped)
#include "test_command_line_grouped.moc"
