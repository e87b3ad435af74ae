// SPDX-License-Identifier: MIT
// `pelor9 --variants`, run as the installed program runs: the exact bytes of a set, the same set
// from the same command, the samples' values and their law, the keys against the report of each
// sample file, the codes of the summary against the keys', and every refusal with its status.
#include "names_file.h"
#include "number_texts.h"
#include "sample_file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cmath>
#include <string>

namespace {

// 1 September 2026, 00:00 UTC: every key dated alike.
const QString kFixedDate = QStringLiteral("1788220800");
// The build has to define this macro and PELOR_PROGRAM_PATH, used in Run, as string literals,
// since QStringLiteral takes nothing else.
const QString kExpectedDir = QStringLiteral(PELOR_EXPECTED_DIR);

// The status keeps its -1 when the program did not end normally, so a comparison with 0 or with a
// refusal's status then fails. The output stays raw bytes because reports are compared byte for
// byte; only the messages are decoded.
struct Outcome {
    int status = -1;
    QByteArray out;
    QString err;
};

// Each call is a new process working in `folder`, so relative paths such as `set` or `группа.txt`
// resolve inside the test's temporary directory. The environment is inherited with one variable
// replaced, which keeps the date in the keys from varying between runs.
Outcome Run(const QString& folder, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("SOURCE_DATE_EPOCH"), kFixedDate);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(PELOR_PROGRAM_PATH), arguments);
    Outcome outcome;
    // The wait is at most 120000 ms, and it also fails when the program could not be started.
    // After a crash the exit code means nothing, so in these cases the untouched Outcome with
    // status -1 is returned.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit)
        return outcome;
    outcome.status = process.exitCode();
    outcome.out = process.readAllStandardOutput();
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

// Splits at blanks, so no argument built this way can hold one. Skipping empty parts keeps a
// doubled or trailing blank from becoming an empty argument.
QStringList Words(const QString& line) {
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// A file that cannot be opened and an empty file both give an empty array. A test that compares
// two reads therefore also needs a check that the files are there, such as a folder listing, a
// count or isEmpty().
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is opened without text translation, so CR LF and a byte-order mark reach the disk as
// given. Comparing the count written with the size turns a short write into a failure.
bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Every file of a folder by name, with its bytes.
QMap<QString, QByteArray> FolderBytes(const QString& folder) {
    // The map is ordered by name, so comparing two of them compares both names and contents, and
    // keys() comes in a fixed order.
    QMap<QString, QByteArray> files;
    const QDir dir(folder);
    // Hidden files are listed too, so a leftover whose name starts with a dot would change the
    // count or the comparison.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        files.insert(name, ReadFile(dir.filePath(name)));
    return files;
}

// The value texts of a sample file as the import reads them.
std::vector<std::string> SampleTextsOf(const QString& path) {
    // encodeName turns the path, whose file name is Cyrillic, into the bytes the file system uses.
    const pelor::SampleTexts texts = pelor::ReadSampleFile(QFile::encodeName(path).toStdString());
    return {texts.begin(), texts.end()};
}

// The rows of the summary's table: the lines after its header line, split at blanks runs of two
// or more (a name has single blanks).
QList<QStringList> SummaryRows(const QByteArray& summary) {
    const QStringList lines = QString::fromUtf8(summary).split(QLatin1Char('\n'));
    QList<QStringList> rows;
    bool table = false;
    for (const QString& line : lines) {
        // Lines before the header are passed over and the header itself is not added; after it,
        // each line that is not empty is a row. Trimming comes before the split, because leading
        // padding of two blanks or more would otherwise give an empty first cell.
        if (line.startsWith(QStringLiteral("№ ")))
            table = true;
        else if (table && !line.isEmpty())
            rows.append(line.trimmed().split(QRegularExpression(QStringLiteral(" {2,}"))));
    }
    return rows;
}

// The lines of a text report that hold a point estimate or the sample's code.
QStringList EstimateLines(const QByteArray& report) {
    // The report is split into lines first, so `^` stands for the start of each line without a
    // multiline option. Both spellings, with «е» and with «ё», are accepted.
    static const QRegularExpression estimate(QStringLiteral(
        "^(Несмещенная состоятельная оценка|Несмещённая состоятельная оценка|Смещённая "
        "состоятельная оценка|Оценка среднеквадратичного отклонения:|Код выборки:)"));
    QStringList lines;
    for (const QString& line : QString::fromUtf8(report).split(QLatin1Char('\n'))) {
        if (estimate.match(line).hasMatch())
            lines.append(line);
    }
    return lines;
}

// Gives an empty string when the report has no code line, so two reports without one would compare
// equal; the summary test checks the length of the code for that reason. Without the multiline
// option the pattern could match only a report made of that single line.
QString CodeOf(const QByteArray& report) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^Код выборки: (\\S+)$"),
                           QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(report));
    return match.hasMatch() ? match.captured(1) : QString();
}

// Does for a literal what Words does for a QString; the literal is decoded as UTF-8 because some
// arguments are Cyrillic file names.
QStringList Args(const char* text) {
    return QString::fromUtf8(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

// Qt Test calls each private slot as a test, except that a slot ending in `_data` fills the table
// for the test of the same name, which then runs once per row. The tests share no state: each
// makes its own temporary directory, so their order does not matter.
class TestVariantsCommand : public QObject {
    Q_OBJECT

private slots:
    void aSetHasTheseExactBytes();
    void oneCommandGivesOneSet_data();
    void oneCommandGivesOneSet();
    void theSeedChoosesTheSamples();
    void everySampleHoldsItsLawsValues_data();
    void everySampleHoldsItsLawsValues();
    void everyKeyIsTheReportOfItsSample();
    void theSummaryNamesEachVariantByItsKeysCode();
    void refusalsHaveTheirStatusAndMessage_data();
    void refusalsHaveTheirStatusAndMessage();
    void aFolderWithVariantsIsReplacedOnlyWhenForced();
};

// A change of these bytes changes every set a teacher has already handed out. The values were
// checked against a second implementation of the generator's definitions in exact arithmetic.
void TestVariantsCommand::aSetHasTheseExactBytes() {
    QTemporaryDir dir;
    // The seed is given here, so the expected bytes do not rest on the seed the program derives by
    // default.
    const Outcome outcome =
        Run(dir.path(), Args("--variants 2 --law uniform --min 0 --max 10 --size 5 --decimals 1 "
                             "--seed 7 --out set"));
    // The messages are compared before the status, so that a failure shows what the program said
    // and not just a number.
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.status, 0);
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("set/вариант-01.txt"))),
             ReadFile(kExpectedDir + QStringLiteral("/uniform-seed-7-variant-01.txt")));
    QCOMPARE(ReadFile(dir.filePath(QStringLiteral("set/сводка.txt"))),
             ReadFile(kExpectedDir + QStringLiteral("/uniform-seed-7-summary.txt")));
    // The listing is sorted by name and has to match in full: 2 samples, 2 keys and 1 summary make
    // 5 files, and a sixth, even a hidden one, fails the test. It also proves that the second
    // variant and the keys exist, which the byte comparisons do not touch.
    QCOMPARE(QDir(dir.filePath(QStringLiteral("set"))).entryList(QDir::Files | QDir::Hidden),
             QStringList({QStringLiteral("вариант-01.txt"), QStringLiteral("вариант-02.txt"),
                          QStringLiteral("ключ-01.txt"), QStringLiteral("ключ-02.txt"),
                          QStringLiteral("сводка.txt")}));
}

void TestVariantsCommand::oneCommandGivesOneSet_data() {
    // The value serves both as the argument of --key-format and as the extension of the key files.
    QTest::addColumn<QString>("format");
    // A PDF's creation date and an ODT's ZIP entries hold a time of day, to the second or the
    // two seconds: the runs of those are further apart than that.
    QTest::addColumn<bool>("stampsTheTime");
    QTest::newRow("txt") << QStringLiteral("txt") << false;
    QTest::newRow("pdf") << QStringLiteral("pdf") << true;
    QTest::newRow("odt") << QStringLiteral("odt") << true;
    QTest::newRow("html") << QStringLiteral("html") << false;
}

void TestVariantsCommand::oneCommandGivesOneSet() {
    QFETCH(QString, format);
    QFETCH(bool, stampsTheTime);
    QTemporaryDir dir;
    // --key-format stands last so that the appended format becomes its value. No seed is given, so
    // the test also covers the derived one.
    const QStringList arguments =
        Args("--variants 3 --law normal --mean 50 --sd 7,5 --size 40 --key-format") << format;
    QCOMPARE(
        Run(dir.path(), QStringList(arguments) << QStringLiteral("--out") << QStringLiteral("a"))
            .status,
        0);
    // Without the pause both runs could fall into the same second, or the same two seconds of a
    // ZIP entry, and a stamp taken from the clock would go unnoticed.
    if (stampsTheTime)
        QThread::sleep(3);
    QCOMPARE(
        Run(dir.path(), QStringList(arguments) << QStringLiteral("--out") << QStringLiteral("b"))
            .status,
        0);
    const auto a = FolderBytes(dir.filePath(QStringLiteral("a")));
    // 3 samples, 3 keys and 1 summary make 7. Counting first keeps two empty folders from passing
    // as equal sets.
    QCOMPARE(a.size(), 7);
    QVERIFY(a.contains(QStringLiteral("ключ-03.") + format));
    QCOMPARE(a, FolderBytes(dir.filePath(QStringLiteral("b"))));
}

// Fills one folder per command and compares the files across them: two seeds against each other,
// five variants against three under the default seed, and at last the default seed against the
// same number given by hand.
void TestVariantsCommand::theSeedChoosesTheSamples() {
    QTemporaryDir dir;
    const auto run = [&](const char* arguments, const char* folder) {
        return Run(dir.path(), Args(arguments)
                                   << QStringLiteral("--out") << QString::fromLatin1(folder))
            .status;
    };
    const char* common = "--law exponential --mean 3 --size 30";
    const auto sample = [&](const char* folder, const char* file) {
        return ReadFile(
            dir.filePath(QString::fromLatin1(folder) + QLatin1Char('/') + QString::fromUtf8(file)));
    };
    // The joined string is a temporary that lives until the whole expression ends, so the pointer
    // from c_str() stays valid throughout the call of `run`.
    QCOMPARE(run((std::string("--variants 3 --seed 1 ") + common).c_str(), "one"), 0);
    QCOMPARE(run((std::string("--variants 3 --seed 2 ") + common).c_str(), "two"), 0);
    // Neither this command nor the next gives a seed. Their common variants can be equal only if
    // the number of variants changes neither the derived seed nor the draws of the earlier
    // variants.
    QCOMPARE(run((std::string("--variants 5 ") + common).c_str(), "default"), 0);
    QCOMPARE(run((std::string("--variants 3 ") + common).c_str(), "fewer"), 0);
    for (const char* file : {"вариант-01.txt", "вариант-02.txt", "вариант-03.txt"}) {
        // A missing file reads as empty, so this check has to accompany the comparisons below.
        QVERIFY(!sample("one", file).isEmpty());
        QVERIFY2(sample("one", file) != sample("two", file), file);
        // A set of more variants begins with the variants of a smaller one.
        QCOMPARE(sample("default", file), sample("fewer", file));
    }
    // Variants of one set have to differ from each other too, not only between seeds.
    QVERIFY(sample("one", "вариант-01.txt") != sample("one", "вариант-02.txt"));

    // The summary names the seed it derived, and that seed given makes the same set.
    const QString summary = QString::fromUtf8(sample("fewer", "сводка.txt"));
    // The summary of `fewer` is used because that run was given no seed; the text in brackets
    // marks the number as the default one.
    const QRegularExpressionMatch seed =
        QRegularExpression(QStringLiteral("Зерно: (\\d+) \\(по умолчанию\\)")).match(summary);
    QVERIFY2(seed.hasMatch(), qPrintable(summary));
    QCOMPARE(
        run((std::string("--variants 3 ") + common + " --seed " + seed.captured(1).toStdString())
                .c_str(),
            "given"),
        0);
    for (const char* file : {"вариант-01.txt", "вариант-03.txt", "ключ-02.txt"})
        QCOMPARE(sample("given", file), sample("fewer", file));
}

// The `law` column holds the law's name together with its parameters; the test places it right
// after --law and splits it at blanks. The last two columns are inclusive bounds.
void TestVariantsCommand::everySampleHoldsItsLawsValues_data() {
    QTest::addColumn<QString>("law");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("greatest");
    // Stands for no bound on a side where the law has none, while staying a finite double.
    const double huge = 1e300;
    QTest::newRow("normal, whole numbers")
        << QStringLiteral("normal --mean -20 --sd 4") << 0 << -huge << huge;
    // One bound is written with a comma and the other with a point, so both forms have to be
    // accepted, as does a negative number after an option.
    QTest::newRow("uniform, two decimals")
        << QStringLiteral("uniform --min -1,25 --max 2.5") << 2 << -1.25 << 2.5;
    // At six decimals this range holds just three values: 0, 0,000001 and 0,000002. With 500 draws
    // a rounding that steps over either end would very likely show.
    QTest::newRow("uniform, six decimals")
        << QStringLiteral("uniform --min 0 --max 0,000002") << 6 << 0.0 << 0.000002;
    QTest::newRow("exponential, six decimals")
        << QStringLiteral("exponential --mean 0,5") << 6 << 0.0 << huge;
}

void TestVariantsCommand::everySampleHoldsItsLawsValues() {
    QFETCH(QString, law);
    QFETCH(int, decimals);
    QFETCH(double, least);
    QFETCH(double, greatest);
    QTemporaryDir dir;
    // --decimals closes the list so that the number appended after it becomes its value.
    const Outcome outcome = Run(
        dir.path(),
        QStringList{QStringLiteral("--variants"), QStringLiteral("4"), QStringLiteral("--law")}
            << Words(law) << Args("--size 500 --out set --decimals") << QString::number(decimals));
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.status, 0);
    for (int number = 1; number <= 4; ++number) {
        const std::vector<std::string> texts =
            SampleTextsOf(dir.filePath(QStringLiteral("set/вариант-0%1.txt").arg(number)));
        // 500 is also the largest size the program accepts, as the refusal of 501 shows.
        QCOMPARE(texts.size(), std::size_t(500));
        for (const std::string& text : texts) {
            const auto comma = text.find(',');
            // Counts the characters after the comma: for "1,25" that is 4 - 1 - 1 = 2, and a text
            // without a comma has 0. The check is "at most", so a value written with fewer digits
            // than asked for passes.
            const int digits = comma == std::string::npos ? 0 : int(text.size() - comma - 1);
            QVERIFY2(digits <= decimals, text.c_str());
            const double value = double(pelor::StrToFloat(text));
            QVERIFY2(value >= least && value <= greatest, text.c_str());
        }
    }
}

// Each key is the report `--report -` makes of its own sample file: the same estimates and the
// same code, so a student's import of the variant matches the teacher's key.
void TestVariantsCommand::everyKeyIsTheReportOfItsSample() {
    QTemporaryDir dir;
    QCOMPARE(Run(dir.path(), Args("--variants 3 --law uniform --min 10 --max 20 --size 60 "
                                  "--decimals 3 --out set"))
                 .status,
             0);
    for (int number = 1; number <= 3; ++number) {
        const QString sample = QStringLiteral("set/вариант-0%1.txt").arg(number);
        // `-` sends the report to standard output, where Run collects it. The report is asked for
        // under the same law the set was drawn from.
        const Outcome report =
            Run(dir.path(), {QStringLiteral("--report"), QStringLiteral("-"),
                             QStringLiteral("--law"), QStringLiteral("uniform"), sample});
        QCOMPARE(report.status, 0);
        const QByteArray key =
            ReadFile(dir.filePath(QStringLiteral("set/ключ-0%1.txt").arg(number)));
        // Checked before the comparison, since two reports with no matching lines would give two
        // equal empty lists.
        QCOMPARE(EstimateLines(key).size(), 5);
        QCOMPARE(EstimateLines(key), EstimateLines(report.out));
        QVERIFY(key.contains(QStringLiteral("Вариант: %1\n").arg(number).toUtf8()));
        QVERIFY(key.contains("равномерным законом (α = 0,05)"));
    }
}

void TestVariantsCommand::theSummaryNamesEachVariantByItsKeysCode() {
    QTemporaryDir dir;
    // A group list as an office suite saves it: a byte-order mark, CR LF, a blank line.
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("группа.txt")),
                      "\xEF\xBB\xBFИванова Анна\r\n\r\nПетров Пётр\r\nСидоров Иван\r\n"));
    // No law is named, and --mean with --sd is accepted, because the normal law is the default.
    // The names file has four lines, one of them blank, and has to count as three names; a
    // byte-order mark or CR left in a name would fail the comparison with `names`.
    const Outcome outcome = Run(dir.path(), Args("--variants 3 --mean 5 --sd 1 --size 25 "
                                                 "--names группа.txt --out set"));
    QCOMPARE(outcome.err, QString());
    QCOMPARE(outcome.status, 0);
    const QList<QStringList> rows =
        SummaryRows(ReadFile(dir.filePath(QStringLiteral("set/сводка.txt"))));
    QCOMPARE(rows.size(), 3);
    const QStringList names = {QStringLiteral("Иванова Анна"), QStringLiteral("Петров Пётр"),
                               QStringLiteral("Сидоров Иван")};
    for (int i = 0; i < 3; ++i) {
        const QByteArray key =
            ReadFile(dir.filePath(QStringLiteral("set/ключ-0%1.txt").arg(i + 1)));
        const QStringList& row = rows[i];
        // The cells are reached by index below, so their number is settled first.
        QCOMPARE(row.size(), 8);
        QCOMPARE(row[0], QString::number(i + 1));
        QCOMPARE(row[1], names[i]);
        // The fixed length rules out an empty code, which would equal what CodeOf returns for a
        // key without a code line.
        QCOMPARE(row[2].size(), 8);
        QCOMPARE(row[2], CodeOf(key));
        QCOMPARE(row[3], QStringLiteral("25"));
        // Both texts are looked for in the key, the mean's with its closing newline, so that a
        // cell cut short, such as 5,1 for 5,12, does not match.
        QVERIFY(key.contains((QStringLiteral("Студент: ") + names[i]).toUtf8()));
        QVERIFY(key.contains((QStringLiteral("X̅    = ") + row[4] + QLatin1Char('\n')).toUtf8()));
        // The summary's code is the one a typed or imported copy of the sample has.
        const Outcome report = Run(dir.path(), {QStringLiteral("--report"), QStringLiteral("-"),
                                                QStringLiteral("set/вариант-0%1.txt").arg(i + 1)});
        QCOMPARE(CodeOf(report.out), row[2]);
    }
    // Different samples have to get different codes, or a code could not tell one student's
    // variant from another's.
    QVERIFY(rows[0][2] != rows[1][2]);
}

// Each row is one command line with the status and a part of the message it has to give. Some rows
// hold the whole sentence, others just the part that differs from a row before.
void TestVariantsCommand::refusalsHaveTheirStatusAndMessage_data() {
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // A complete command that is valid by itself, so the option added to it is the sole cause of
    // the refusal. The closing blank separates the two.
    const char* normal = "--variants 2 --size 10 --out set --mean 1 --sd 1 ";
    // The arguments come as std::string so that a row can pass either a plain literal or `normal`
    // joined with an addition.
    const auto add = [](const char* name, const std::string& arguments, int status,
                        const char* message) {
        QTest::newRow(name) << QString::fromStdString(arguments) << status
                            << QString::fromUtf8(message);
    };
    // 2 and 501 lie just outside the accepted 3 to 500, so a bound that slips by one is caught at
    // either end. The rows for 0 and 1000 variants do the same for 1 to 999.
    add("n of 2", "--variants 2 --size 2 --out set --mean 1 --sd 1", 2,
        "значение --size должно быть целым числом от 3 до 500, а не «2»");
    add("n of 501", "--variants 2 --size 501 --out set --mean 1 --sd 1", 2, "от 3 до 500");
    add("n not whole", "--variants 2 --size 10,5 --out set --mean 1 --sd 1", 2, "«10,5»");
    add("no variants", "--variants 0 --size 10 --out set --mean 1 --sd 1", 2,
        "значение --variants должно быть целым числом от 1 до 999, а не «0»");
    add("a thousand variants", "--variants 1000 --size 10 --out set --mean 1 --sd 1", 2,
        "от 1 до 999");
    add("a zero sd", "--variants 2 --size 10 --out set --mean 1 --sd 0", 2,
        "стандартное отклонение --sd должно быть больше 0, а не «0»");
    // The -2 has to be read as the value of --sd and refused for its sign, not taken for an
    // option.
    add("a negative sd", "--variants 2 --size 10 --out set --mean 1 --sd -2", 2, "«-2»");
    // Equal bounds are refused as well: --min has to be strictly less than --max.
    add("min equal to max", "--variants 2 --size 10 --out set --law uniform --min 3 --max 3", 2,
        "--min должен быть меньше --max, а заданы «3» и «3»");
    add("min above max", "--variants 2 --size 10 --out set --law uniform --min 4 --max 3", 2,
        "--min должен быть меньше --max");
    // 0,25 has two digits after the comma while the values are to have one, so the bound itself
    // could not be drawn.
    add("bounds finer than the values",
        "--variants 2 --size 10 --out set --law uniform --min 0,25 --max 1 --decimals 1", 2,
        "у границ --min и --max не больше знаков после запятой, чем у значений (1, "
        "--decimals)");
    add("an exponential mean of 0", "--variants 2 --size 10 --out set --law exponential --mean 0",
        2, "среднее --mean показательного закона должно быть больше 0, а не «0»");
    add("a negative exponential mean",
        "--variants 2 --size 10 --out set --law exponential --mean -1", 2, "больше 0");
    add("7 decimals", std::string(normal) + "--decimals 7", 2,
        "значение --decimals должно быть целым числом от 0 до 6, а не «7»");
    add("negative decimals", std::string(normal) + "--decimals -1", 2, "от 0 до 6");
    add("an unknown law", "--variants 2 --size 10 --out set --law cauchy --mean 1", 2,
        "неизвестный закон «cauchy»: normal, uniform или exponential");
    add("no folder", "--variants 2 --size 10 --mean 1 --sd 1", 2,
        "не указана папка вариантов: --out ПАПКА");
    add("no size", "--variants 2 --out set --mean 1 --sd 1", 2,
        "не указан объём выборки: --size n");
    add("no count", "--size 10 --out set --mean 1 --sd 1", 2,
        "не указано число вариантов: --variants N");
    // No law is named in this command, yet the message speaks of normal, the default.
    add("a parameter of another law", std::string(normal) + "--min 0", 2,
        "у закона normal нет параметра --min");
    add("a parameter missing", "--variants 2 --size 10 --out set --law uniform --min 0", 2,
        "для закона uniform нужен параметр --max");
    add("a parameter that is no number", "--variants 2 --size 10 --out set --mean a --sd 1", 2,
        "значение --mean «a» — не число");
    // 1E10 is 10 000 000 000, ten times the greatest magnitude allowed; the exponent form is read
    // as a number and refused for its size.
    add("a parameter too large", "--variants 2 --size 10 --out set --mean 1E10 --sd 1", 2,
        "больше 1 000 000 000 по модулю");
    add("a seed that is negative", std::string(normal) + "--seed -1", 2,
        "значение --seed должно быть целым числом от 0 до 18446744073709551615, а не «-1»");
    // This is 2 to the power of 64, one more than the largest unsigned 64-bit number, so a parser
    // that wraps around would take it for 0.
    add("a seed beyond 64 bits", std::string(normal) + "--seed 18446744073709551616", 2,
        "от 0 до 18446744073709551615");
    add("an unknown key format", std::string(normal) + "--key-format doc", 2,
        "неизвестный формат ключей «doc»: txt, pdf, odt или html");
    add("a report's option", std::string(normal) + "--alpha 0,01", 2,
        "с --variants не бывает файла выборки, --check и параметров отчёта");
    add("a sample file", std::string(normal) + "выборка.txt", 2,
        "с --variants не бывает файла выборки");
    add("a force with a value", std::string(normal) + "--force=yes", 2,
        "у параметра «--force» не бывает значения");
    // A names file that cannot be read, or that has a faulty line, ends with status 3. A readable
    // one whose count does not fit the command ends with status 2, as a wrong argument does.
    add("a names file that is missing", std::string(normal) + "--names нет.txt", 3,
        "не удаётся прочитать файл имён «нет.txt»: файл не найден");
    // The file holds three names, one per line, against two variants.
    add("a names file of other length", std::string(normal) + "--names группа.txt", 2,
        "в файле имён «группа.txt» имён: 3, а вариантов: 2");
    add("a names file with a name too long", std::string(normal) + "--names длинные.txt", 3,
        "файл имён «длинные.txt»: строка 2: имя длиннее 200 знаков");
    // The same plain file is used two ways: named as the folder itself it is refused with status
    // 2, while as the parent of a folder it makes the creation fail, which is status 6.
    add("a folder that is a file", "--variants 2 --size 10 --out файл --mean 1 --sd 1", 2,
        "«файл» — не папка");
    add("a folder under a file", "--variants 2 --size 10 --out файл/set --mean 1 --sd 1", 6,
        "не удаётся создать папку «файл/set»");
}

void TestVariantsCommand::refusalsHaveTheirStatusAndMessage() {
    QFETCH(QString, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    QTemporaryDir dir;
    // The three files are written for every row, though few rows name them, so each command meets
    // the same directory.
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("группа.txt")), "А\nБ\nВ\n"));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("длинные.txt")),
                      "А\n" + QByteArray(201, 'x') + "\n"));
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("файл")), "x"));
    const Outcome outcome = Run(dir.path(), Words(arguments));
    // This check comes first and prints the real message, which tells more than a wrong status
    // would.
    QVERIFY2(outcome.err.contains(message), qPrintable(outcome.err));
    QVERIFY(outcome.err.startsWith(QStringLiteral("pelor9: ")));
    QCOMPARE(outcome.status, status);
    // A refusal speaks on the error stream alone, so a caller reading standard output gets
    // nothing.
    QCOMPARE(outcome.out, QByteArray());
    // Nothing of a set is written on a refusal.
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("set"))));
}

void TestVariantsCommand::aFolderWithVariantsIsReplacedOnlyWhenForced() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("set")));
    // A folder of other files takes a set, and keeps them.
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("set/заметки.txt")), "x"));
    // This name begins like a sample's but has no number after the hyphen. It must neither count
    // as an existing variant, which would refuse the first run, nor be deleted by the forced one.
    QVERIFY(WriteFile(dir.filePath(QStringLiteral("set/вариант-черновик.txt")), "y"));
    const QStringList first = Args("--variants 2 --mean 1 --sd 1 --size 10 --out set");
    QCOMPARE(Run(dir.path(), first).status, 0);
    const auto before = FolderBytes(dir.filePath(QStringLiteral("set")));
    // 2 samples, 2 keys and 1 summary, with the 2 files that were there before, make 7.
    QCOMPARE(before.size(), 7);

    // A smaller set with keys of another format.
    const QStringList second =
        Args("--variants 1 --mean 1 --sd 1 --size 10 --seed 5 --key-format html --out set");
    const Outcome refused = Run(dir.path(), second);
    QCOMPARE(refused.status, 2);
    QVERIFY2(refused.err.contains(
                 QStringLiteral("в папке «set» уже есть варианты; чтобы заменить их, добавьте "
                                "--force")),
             qPrintable(refused.err));
    // The refusal has to come before any change: names and bytes are all as they were.
    QCOMPARE(FolderBytes(dir.filePath(QStringLiteral("set"))), before);

    QCOMPARE(Run(dir.path(), QStringList(second) << QStringLiteral("--force")).status, 0);
    // The old set's files are gone; what is not a set's stays.
    const auto after = FolderBytes(dir.filePath(QStringLiteral("set")));
    // вариант-02.txt and both text keys are gone, although the new set has no files of those names
    // to write over them. The new key has the html extension, and the two files that belong to no
    // set remain.
    QCOMPARE(after.keys(),
             QList<QString>({QStringLiteral("вариант-01.txt"),
                             QStringLiteral("вариант-черновик.txt"), QStringLiteral("заметки.txt"),
                             QStringLiteral("ключ-01.html"), QStringLiteral("сводка.txt")}));
    QCOMPARE(after.value(QStringLiteral("заметки.txt")), QByteArray("x"));
    // The second set has its own seed, so equal bytes would mean that the old sample was left in
    // place.
    QVERIFY(after.value(QStringLiteral("вариант-01.txt")) !=
            before.value(QStringLiteral("вариант-01.txt")));
}

// The tests need no window system, so the main function creates an application object without a
// GUI. The .moc file is included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestVariantsCommand)
#include "test_variants_command.moc"
