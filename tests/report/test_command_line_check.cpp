// SPDX-License-Identifier: MIT
// `pelor9 --check ОТВЕТЫ ВЫБОРКА` run as the installed program runs: one line per answer, the exit
// status of right and wrong answers, the refusal of a bad answers file naming its line, and
// `--check-keys`.
#include "answer_check.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace pelor;

namespace {

// What one run left behind. RunProgram fills it only after a normal exit, so -1 with empty texts
// means the program did not start, crashed or ran past the limit. No test expects -1, so comparing
// the status exposes such a run.
struct Outcome {
    int status = -1;
    QString out;
    QString err;
};

// Starts the program in folder, so bare names such as s.txt resolve there. The arguments go over
// one by one without a shell and need no quoting. A failure comes back as the default Outcome
// because QVERIFY's bare return does not fit a function that returns a value.
Outcome RunProgram(const QString& folder, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral(PELOR_PROGRAM_PATH), arguments);
    Outcome outcome;
    // The wait gives false if the program did not start or still runs after 60 seconds. A crash
    // ends the wait normally but leaves no meaningful exit code, hence the second condition.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return outcome;
    outcome.status = process.exitCode();
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

// Without QIODevice::Text the CRLF ends and the byte order mark reach the program unchanged. A
// short write gives false, and the file is closed on return, so a run started afterwards reads it
// whole.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The worked sample of ten values, as the window saves it.
const QByteArray kTenValues = "Значения одномерной выборки по Пелор:\r\n\r\n 7\r\n1\r\n2\r\n2.5\r\n"
                              "3\r\n4\r\n4\r\n5,5\r\n6\r\n7\r\n";

// A student's right answers for it: x̄ = 4,2, S²ₒ = 40,1 / 9, S² = 4,01, t(0,975; 9) = 2,2622.
const QByteArray kRightAnswers = "\xEF\xBB\xBF# Лабораторная работа 1\r\n"
                                 "n = 10\r\n"
                                 "mean = 4,2\r\n"
                                 "var = 4,46\r\n"
                                 "var_biased = 4.01   # с точкой\r\n"
                                 "\r\n"
                                 "sd = 2,11\r\n"
                                 "median = 4\r\n"
                                 "t = 2,262\r\n";

// The tail of messages that end with status 2. Those about the sample itself, statuses 3 and 4,
// end with a plain line break, so a new row must choose its tail along with its status.
const QString kSeeHelp = QStringLiteral("\nПодробнее: pelor9 --help\n");

} // namespace

// Each test works in its own QTemporaryDir, so none depends on files of another. QTest runs the
// private slots in order of declaration and calls a slot ending in _data only to fill the table of
// the test it is named after.
class TestCommandLineCheck : public QObject {
    Q_OBJECT

private slots:
    void rightAnswersEndWithZero();
    void aBiasedVarianceIsNamedAndEndsWithEight();
    void answersChainedFromARoundedMeanAreRight();
    void lawAndLevelChooseWhatIsChecked();
    void conventionsChooseWhatIsChecked();
    void aReportWithTheCheckHasItsSection();
    void failuresHaveTheirStatusAndMessage_data();
    void failuresHaveTheirStatusAndMessage();
    void checkKeysListsEveryKeyWithItsName();
    void helpTellsTheCheck();
};

// The byte order mark, comments, blank line and mixed decimal signs of the answers must not
// disturb the judging. Values pass at the digits given: 40,1 / 9 = 4,4556 as 4,46, its root 2,1108
// as 2,11.
void TestCommandLineCheck::rightAnswersEndWithZero() {
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("выборка.txt")), kTenValues));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("ответы.txt")), kRightAnswers));
    const Outcome outcome =
        RunProgram(dir.path(), {QStringLiteral("--check"), QStringLiteral("ответы.txt"),
                                QStringLiteral("выборка.txt")});
    // QCOMPARE leaves the test at the first mismatch, so comparing the error text first puts the
    // program's own message in the log when it refuses the files.
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.out, QStringLiteral("n: верно\nmean: верно\nvar: верно\nvar_biased: верно\n"
                                         "sd: верно\nmedian: верно\nt: верно\n"));
    QCOMPARE(outcome.status, 0);
}

// Dividing 40,1 by 10 instead of 9 gives 4,01, and the program must name that slip. sd stays right
// because 2,11 is judged against the root of 4,4556, not of the wrong var beside it, which would
// give 2,00.
void TestCommandLineCheck::aBiasedVarianceIsNamedAndEndsWithEight() {
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("s.txt")), kTenValues));
    QVERIFY(
        WriteFile(dir.filePath(QStringLiteral("a.txt")), "mean = 4,2\nvar = 4,01\nsd = 2,11\n"));
    const Outcome outcome =
        RunProgram(dir.path(), {QStringLiteral("--check=a.txt"), QStringLiteral("s.txt")});
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.out,
             QStringLiteral("mean: верно\n"
                            "var: неверно: похоже, взята смещённая оценка дисперсии (S² = 4,01)\n"
                            "sd: верно\n"));
    QCOMPARE(outcome.status, 8);
}

// mean = 4 is 4,2 rounded to a whole number. var = 4,500 disagrees with 4,456 at three decimals
// and is accepted only as drawn from the student's own mean, with a remark; the status must still
// be 0.
void TestCommandLineCheck::answersChainedFromARoundedMeanAreRight() {
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("s.txt")), kTenValues));
    // From x̄ = 4: Σ(x − 4)² = 40,5, so S²ₒ = 4,5 where the program has 4,456.
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("a.txt")), "mean = 4\nvar = 4,500\n"));
    const Outcome outcome = RunProgram(
        dir.path(), {QStringLiteral("--check"), QStringLiteral("a.txt"), QStringLiteral("s.txt")});
    QCOMPARE(outcome.out, QStringLiteral("mean: верно\nvar: верно с точностью округления: "
                                         "получено из ваших ответов x̄ = 4\n"));
    QCOMPARE(outcome.status, 0);
}

// The same answers of the criteria are right for the law and level they were computed for.
void TestCommandLineCheck::lawAndLevelChooseWhatIsChecked() {
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("s.txt")), kTenValues));
    QVERIFY(
        WriteFile(dir.filePath(QStringLiteral("a.txt")), "t = 3,250\nlambda_critical = 1,0727\n"));
    // At the default level the quantile for nine degrees of freedom is 2,2622, so 3,250 is wrong
    // here.
    const Outcome atTheDefault = RunProgram(
        dir.path(), {QStringLiteral("--check"), QStringLiteral("a.txt"), QStringLiteral("s.txt")});
    QCOMPARE(atTheDefault.status, 8);
    QVERIFY2(atTheDefault.out.startsWith(QStringLiteral("t: неверно: ")),
             qPrintable(atTheDefault.out));
    // 1,0727 is the Kolmogorov critical value for 0,2, as 2·exp(−2·1,0727²) ≈ 0,2. This run must
    // end with 2, a refusal, and not with 8, a judged wrong answer.
    const Outcome atTheLevel = RunProgram(
        dir.path(), {QStringLiteral("--check"), QStringLiteral("a.txt"), QStringLiteral("--law"),
                     QStringLiteral("uniform"), QStringLiteral("--alpha"), QStringLiteral("0,2"),
                     QStringLiteral("s.txt")});
    QCOMPARE(atTheLevel.status, 2);
    // At 0.01 the two answers part: t(0,995; 9) = 3,2498 rounds to 3,250, while lambda_critical is
    // held against 1,6276. One wrong answer is enough for 8.
    const Outcome at001 =
        RunProgram(dir.path(), {QStringLiteral("--check"), QStringLiteral("a.txt"),
                                QStringLiteral("--law"), QStringLiteral("uniform"),
                                QStringLiteral("--alpha=0.01"), QStringLiteral("s.txt")});
    QCOMPARE(at001.out, QStringLiteral("t: верно\nlambda_critical: неверно: ожидалось 1,6276\n"));
    QCOMPARE(at001.status, 8);
}

// A student of a textbook that takes Sturges' k and quartiles as medians of halves is right by
// those conventions: k = 4 (1 + 3,322·lg 10 = 4,3; the course's rule takes 3) and Q1 = 2,5, the
// median of 1, 2, 2,5, 3, 4 (interpolation gives 2,625, at two decimals 2,63).
void TestCommandLineCheck::conventionsChooseWhatIsChecked() {
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("s.txt")), kTenValues));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("a.txt")), "k = 4\nq1 = 2,50\n"));
    const Outcome byDefault = RunProgram(
        dir.path(), {QStringLiteral("--check"), QStringLiteral("a.txt"), QStringLiteral("s.txt")});
    QCOMPARE(byDefault.status, 8);
    QVERIFY2(byDefault.out.startsWith(QStringLiteral("k: неверно")), qPrintable(byDefault.out));
    // The leading line break makes sure that q1 has a line of its own and is not merely mentioned
    // in the text about k.
    QVERIFY2(byDefault.out.contains(QStringLiteral("\nq1: неверно")), qPrintable(byDefault.out));
    const Outcome byTheirs =
        RunProgram(dir.path(), {QStringLiteral("--check"), QStringLiteral("a.txt"),
                                QStringLiteral("--k"), QStringLiteral("sturges"),
                                QStringLiteral("--quartiles=halves"), QStringLiteral("s.txt")});
    QCOMPARE(byTheirs.err, QString());
    QCOMPARE(byTheirs.out, QStringLiteral("k: верно\nq1: верно\n"));
    QCOMPARE(byTheirs.status, 0);
    // 0 is neither a named rule nor within 2 to 99, so the option itself is refused, and the
    // message must quote the value and list what is accepted.
    const Outcome refused = RunProgram(dir.path(), {QStringLiteral("--check"),
                                                    QStringLiteral("a.txt"), QStringLiteral("--k"),
                                                    QStringLiteral("0"), QStringLiteral("s.txt")});
    QCOMPARE(refused.status, 2);
    QCOMPARE(refused.err,
             QStringLiteral("pelor9: неверное значение «0» параметра «--k»: course, sturges или "
                            "целое число от 2 до 99") +
                 kSeeHelp);
}

// The report written as without the check, with "Проверка ответов" before "Выводы"; the status
// tells the wrong answer after the report is written.
void TestCommandLineCheck::aReportWithTheCheckHasItsSection() {
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("s.txt")), kTenValues));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("a.txt")), "mean = 4,2\nvar = 4,01\n"));
    // A dash as the report's file sends the report to standard output. This run without the check
    // supplies the text that the other is compared with below.
    const Outcome plain = RunProgram(
        dir.path(), {QStringLiteral("--report"), QStringLiteral("-"), QStringLiteral("s.txt")});
    const Outcome checked = RunProgram(
        dir.path(), {QStringLiteral("--report"), QStringLiteral("-"), QStringLiteral("--check"),
                     QStringLiteral("a.txt"), QStringLiteral("s.txt")});
    QCOMPARE(checked.err, QString());
    QCOMPARE(checked.status, 8);
    // A missing heading gives -1, which the next line rejects. Later searches start from this
    // position, so the same words earlier in the report cannot satisfy them.
    const qsizetype section = checked.out.indexOf(QStringLiteral("Проверка ответов"));
    QVERIFY2(section > 0, qPrintable(checked.out));
    QVERIFY(checked.out.indexOf(QStringLiteral("Выборочное среднее x̄ = 4,2"), section) > section);
    QVERIFY(checked.out.indexOf(QStringLiteral("неверно: похоже, взята смещённая оценка "
                                               "дисперсии (S² = 4,01)"),
                                section) > section);
    QVERIFY(checked.out.indexOf(QStringLiteral("Выводы")) > section);
    QVERIFY(!plain.out.contains(QStringLiteral("Проверка ответов")));
    // All that precedes the conclusions in the plain report must open the checked one unchanged.
    // Were that heading missing, indexOf would give -1 and left(-1) the whole text, so the
    // comparison would become stricter, not empty.
    QVERIFY(checked.out.startsWith(plain.out.left(plain.out.indexOf(QStringLiteral("Выводы")))));

    // The second line lacks its equals sign. The refusal must come without leaving a report file,
    // not even an empty one.
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("b.txt")), "mean = 4,2\nvar 4,01\n"));
    const Outcome refused = RunProgram(
        dir.path(), {QStringLiteral("--report"), QStringLiteral("r.txt"), QStringLiteral("--check"),
                     QStringLiteral("b.txt"), QStringLiteral("s.txt")});
    QCOMPARE(refused.status, 2);
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("r.txt"))));
}

// Rows stream their values in the order of the columns and with exactly their types, or QTest
// stops. Status 2 means refused arguments or answers, 3 a sample that cannot be read, 4 one with
// too few values.
void TestCommandLineCheck::failuresHaveTheirStatusAndMessage_data() {
    QTest::addColumn<QByteArray>("answers");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    const QStringList usual = {QStringLiteral("--check"), QStringLiteral("a.txt"),
                               QStringLiteral("s.txt")};
    QTest::newRow("a line that is not key = value")
        << QByteArray("mean = 4,2\n# ok\nvar 4,5\n") << usual << 2
        << QStringLiteral("pelor9: файл ответов «a.txt», строка 3: нужно «ключ = значение», а "
                          "не «var 4,5»") +
               kSeeHelp;
    QTest::newRow("an unknown key")
        << QByteArray("average = 4,2\n") << usual << 2
        << QStringLiteral("pelor9: файл ответов «a.txt», строка 1: неизвестный ключ «average» "
                          "(список ключей: pelor9 --check-keys)") +
               kSeeHelp;
    QTest::newRow("a value that is not a number")
        << QByteArray("mean = четыре\n") << usual << 2
        << QStringLiteral("pelor9: файл ответов «a.txt», строка 1: значение «четыре» — не число") +
               kSeeHelp;
    QTest::newRow("an answers file without answers")
        << QByteArray("# пока ничего\n") << usual << 2
        << QStringLiteral("pelor9: в файле ответов «a.txt» нет ни одного ответа") + kSeeHelp;
    // Empty bytes leave a.txt unwritten, and the named file is never created. A missing answers
    // file gives 2, whereas a missing sample, further down, gives 3.
    QTest::newRow("no answers file")
        << QByteArray()
        << QStringList{QStringLiteral("--check"), QStringLiteral("нет.txt"),
                       QStringLiteral("s.txt")}
        << 2
        << QStringLiteral("pelor9: не удаётся прочитать файл ответов «нет.txt»: файл не найден") +
               kSeeHelp;
    QTest::newRow("an empty answers file name")
        << QByteArray() << QStringList{QStringLiteral("--check="), QStringLiteral("s.txt")} << 2
        << QStringLiteral("pelor9: пустое имя файла ответов") + kSeeHelp;
    QTest::newRow("no sample") << QByteArray("mean = 4\n")
                               << QStringList{QStringLiteral("--check"), QStringLiteral("a.txt")}
                               << 2 << QStringLiteral("pelor9: не указан файл выборки") + kSeeHelp;
    // --student fills in a report, and a check alone writes none, so the option is refused instead
    // of being ignored.
    QTest::newRow("a title option without a report")
        << QByteArray("mean = 4\n")
        << QStringList{QStringLiteral("--check"), QStringLiteral("a.txt"),
                       QStringLiteral("--student"), QStringLiteral("Иванов"),
                       QStringLiteral("s.txt")}
        << 2 << QStringLiteral("pelor9: не указан файл отчёта: --report ФАЙЛ") + kSeeHelp;
    QTest::newRow("a sample that cannot be read")
        << QByteArray("mean = 4\n")
        << QStringList{QStringLiteral("--check"), QStringLiteral("a.txt"),
                       QStringLiteral("нет.txt")}
        << 3
        << QStringLiteral("pelor9: не удаётся прочитать файл выборки «нет.txt»: файл не найден\n");
    QTest::newRow("a sample of two values")
        << QByteArray("mean = 4\n")
        << QStringList{QStringLiteral("--check"), QStringLiteral("a.txt"),
                       QStringLiteral("two.txt")}
        << 4
        << QStringLiteral("pelor9: в файле «two.txt» найдено значений: 2, а нужно не меньше 3\n");
}

// s.txt and two.txt exist for every row, so rows naming them fail for the reason in their title.
// Standard output must stay empty: no verdict may be printed before a refusal.
void TestCommandLineCheck::failuresHaveTheirStatusAndMessage() {
    QFETCH(QByteArray, answers);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir dir;
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("s.txt")), kTenValues));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("two.txt")), "1\n2\n"));
    if (!answers.isEmpty())
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("a.txt")), answers));
    const Outcome outcome = RunProgram(dir.path(), arguments);
    QCOMPARE(outcome.err, message);
    QCOMPARE(outcome.out, QString());
    QCOMPARE(outcome.status, status);
}

// The expected list comes from AnswerKeys(), so a key added there is covered without a change
// here, as long as the program prints the keys in that order.
void TestCommandLineCheck::checkKeysListsEveryKeyWithItsName() {
    QTemporaryDir dir;
    const Outcome outcome = RunProgram(dir.path(), {QStringLiteral("--check-keys")});
    QCOMPARE(outcome.status, 0);
    QCOMPARE(outcome.err, QString());
    // SkipEmptyParts drops the empty item after the last line break, which would spoil the count.
    // The one extra line stands above the keys, so key i is on line i + 1.
    const QStringList lines = outcome.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), qsizetype(AnswerKeys().size()) + 1);
    for (std::size_t i = 0; i < AnswerKeys().size(); ++i) {
        const AnswerKey& key = AnswerKeys()[i];
        const QString line = lines[qsizetype(i) + 1];
        const QString name = QString::fromUtf8(key.Key.data(), qsizetype(key.Key.size()));
        // The space after the key keeps a longer key from passing for one it begins with, such as
        // var_biased for var.
        QVERIFY2(line.startsWith(QStringLiteral("  ") + name + QLatin1Char(' ')), qPrintable(line));
        QVERIFY2(line.endsWith(QString::fromUtf8(key.Name.data(), qsizetype(key.Name.size()))),
                 qPrintable(line));
    }
    // These literals pin the layout, with keys padded to 17 columns: var_biased takes 10
    // characters and 7 spaces, ei_V<j> takes 7 and 10.
    QVERIFY(
        outcome.out.contains(QStringLiteral("  var_biased       Смещённая оценка дисперсии S²\n")));
    QVERIFY(
        outcome.out.contains(QStringLiteral("  ei_V<j>          Частота Vj равноинтервальной")));
}

// Only parts of the help are compared, so other text may change freely. The line about status 8
// must agree with what the tests above expect for wrong answers.
void TestCommandLineCheck::helpTellsTheCheck() {
    QTemporaryDir dir;
    const Outcome outcome = RunProgram(dir.path(), {QStringLiteral("--help")});
    QCOMPARE(outcome.status, 0);
    for (const QString& part :
         {QStringLiteral("pelor9 --check ОТВЕТЫ [--law ЗАКОН] [--alpha УРОВЕНЬ] ВЫБОРКА"),
          QStringLiteral("  --check <ОТВЕТЫ>"), QStringLiteral("  --check-keys"),
          QStringLiteral("  8  среди проверенных ответов есть неверные")})
        QVERIFY2(outcome.out.contains(part), qPrintable(part));
}

// This main creates a QCoreApplication, so the tests need no display. The moc file below it
// supplies the meta-object code that Q_OBJECT requires for a class declared in a .cpp.
QTEST_GUILESS_MAIN(TestCommandLineCheck)
#include "test_command_line_check.moc"
