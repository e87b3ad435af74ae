// SPDX-License-Identifier: MIT
// The lab report of grouped data in every format: the statistical series in place of the
// variational series, every row of its tables read back from the PDF (pdftotext), the ODT's
// content.xml and the HTML, the plain text byte for byte, what grouped data cannot give said once,
// the working and the conclusions, totals of 10^9, and a value series that reads as the raw sample
// it stands for.
#include "grouped_results.h"
#include "lab_report.h"
#include "report_chart.h"
#include "report_formats.h"
#include "report_test_support.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <algorithm>
#include <random>
#include <variant>

using namespace pelor;
using namespace pelor::testing;

namespace {

GroupedSample Values(std::vector<std::pair<double, std::int64_t>> groups) {
    GroupedSample sample;
    sample.Kind = GroupedKind::Values;
    for (const auto& [x, n] : groups)
        sample.Groups.push_back({x, x, n});
    return sample;
}

// Intervals touching end to end from `first`, each `width` wide.
GroupedSample Intervals(double first, double width, const std::vector<std::int64_t>& counts) {
    GroupedSample sample;
    sample.Kind = GroupedKind::Intervals;
    for (std::size_t i = 0; i < counts.size(); ++i)
        sample.Groups.push_back(
            {first + width * double(i), first + width * double(i + 1), counts[i]});
    return sample;
}

// A value series of a course's problem: x 1..5 with n 2, 3, 5, 3, 2.
GroupedSample FiveValues() {
    return Values({{1, 2}, {2, 3}, {3, 5}, {4, 3}, {5, 2}});
}

// Heights of 50 students in 5-cm classes from 150 cm.
GroupedSample FiftyHeights() {
    return Intervals(150, 5, {4, 10, 18, 11, 5, 2});
}

// A factory's output by weight class: a total of 10^9.
GroupedSample BillionValues() {
    return Values({{10, 100'000'000}, {20, 350'000'000}, {30, 400'000'000}, {40, 150'000'000}});
}

GroupedSample BillionIntervals() {
    return Intervals(0, 0.5, {123'456'789, 400'000'000, 376'543'211, 100'000'000});
}

ReportSource DatedSource(bool working = true) {
    ReportSource source;
    source.fileName = "ряд.txt";
    source.date = "01.09.2026";
    source.includeWorking = working;
    return source;
}

QString WriteBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// A PDF's text without the combining marks a text tool places apart from their letters.
QString PdfText(const QTemporaryDir& dir, const LabReport& report, bool layout) {
    const QString pdf = WriteBytes(dir, QStringLiteral("report.pdf"), ReportPdf(report));
    QStringList arguments{pdf, QStringLiteral("-")};
    if (layout)
        arguments.prepend(QStringLiteral("-layout"));
    QString text = QString::fromUtf8(ToolOutput(QStringLiteral("pdftotext"), arguments));
    text.remove(QRegularExpression(QStringLiteral("[\\x{0300}-\\x{036F}] ?")));
    return text;
}

QString OdtContent(const QTemporaryDir& dir, const LabReport& report) {
    const QString odt = WriteBytes(dir, QStringLiteral("report.odt"), ReportOdt(report));
    return QString::fromUtf8(ToolOutput(
        QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("content.xml")}));
}

// The report's text in each format, the PDF's runs of blanks and line ends as one blank, so
// that a sentence wrapped over lines reads as one.
struct FormatTexts {
    QString text, html, odt, pdf;
};

FormatTexts AllFormats(const QTemporaryDir& dir, const LabReport& report) {
    return {QString::fromStdString(ReportPlainText(report)), QString::fromUtf8(ReportHtml(report)),
            OdtContent(dir, report), PdfText(dir, report, false).simplified()};
}

QString XmlError(const QString& xml) {
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    return reader.hasError() ? reader.errorString() : QString();
}

QStringList Cells(const std::vector<std::string>& row) {
    QStringList cells;
    for (const std::string& text : row)
        cells << QString::fromStdString(text);
    while (!cells.isEmpty() && cells.back().isEmpty())
        cells.removeLast();
    return cells;
}

// Every row of the report's tables as the formats must show it: the statistical series, the
// distribution function (a value series's in its column groups), the histograms, then the
// characteristics and criteria (a spanning note as one text, a name and its value as two).
std::vector<QStringList> ExpectedGroupedRows(const LabReport& report) {
    std::vector<QStringList> rows;
    const std::vector<std::vector<std::string>> function =
        report.grouped == GroupedKind::Values
            ? InColumnGroups(report.distributionFunction.rows,
                             report.distributionFunctionColumnPairs)
            : report.distributionFunction.rows;
    for (const std::vector<std::vector<std::string>>* table :
         {&report.groups.rows, &function, &report.equalInterval.rows,
          &report.equalProbability.rows}) {
        for (const std::vector<std::string>& row : *table)
            rows.push_back(Cells(row));
    }
    for (const ReportTable* table : {&report.characteristics, &report.goodnessOfFit}) {
        for (std::size_t r = 0; r < table->rows.size(); ++r) {
            const std::vector<std::string>& row = table->rows[r];
            switch (RowKind(*table, r)) {
            case ReportRowKind::Note:
                rows.push_back({QString::fromStdString(row[0])});
                break;
            case ReportRowKind::NameValue:
                rows.push_back({QString::fromStdString(row[0]), QString::fromStdString(row[4])});
                break;
            case ReportRowKind::Cells:
                if (!Cells(row).isEmpty())
                    rows.push_back(Cells(row));
                break;
            }
        }
    }
    return rows;
}

bool SomeLineMatches(const QStringList& lines, const QString& pattern) {
    const QRegularExpression expression(pattern);
    return std::any_of(lines.begin(), lines.end(),
                       [&](const QString& line) { return expression.match(line).hasMatch(); });
}

QStringList WithoutCombiningMarks(QStringList cells) {
    for (QString& cell : cells)
        cell.remove(QRegularExpression(QStringLiteral("[\\x{0300}-\\x{036F}]")));
    return cells;
}

qsizetype Occurrences(const QString& text, const QString& what) {
    qsizetype count = 0;
    for (qsizetype at = text.indexOf(what); at >= 0; at = text.indexOf(what, at + what.size()))
        ++count;
    return count;
}

// The segments of the last path of an SVG (the chart's line, painted last), as vertex pairs.
std::vector<std::pair<QPointF, QPointF>> LastPathSegments(const QByteArray& svg) {
    QXmlStreamReader xml(svg);
    QString d;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"path")
            d = xml.attributes().value(QStringLiteral("d")).toString();
    }
    std::vector<QPointF> vertices;
    const QRegularExpression number(QStringLiteral("(-?\\d+(?:\\.\\d+)?)[ ,](-?\\d+(?:\\.\\d+)?)"));
    for (auto m = number.globalMatch(d); m.hasNext();) {
        const auto match = m.next();
        vertices.emplace_back(match.captured(1).toDouble(), match.captured(2).toDouble());
    }
    std::vector<std::pair<QPointF, QPointF>> segments;
    for (std::size_t i = 1; i < vertices.size(); ++i)
        segments.emplace_back(vertices[i - 1], vertices[i]);
    return segments;
}

} // namespace

Q_DECLARE_METATYPE(pelor::GroupedSample)

class TestGroupedReport : public QObject {
    Q_OBJECT

private slots:
    void outlineFollowsTheLab_data();
    void outlineFollowsTheLab();
    void everyRowIsInEveryFormat_data();
    void everyRowIsInEveryFormat();
    void plainTextIsExact_data();
    void plainTextIsExact();
    void whatGroupedDataCannotGiveIsSaidOnce_data();
    void whatGroupedDataCannotGiveIsSaidOnce();
    void workingAndConclusionsAreInEveryFormat_data();
    void workingAndConclusionsAreInEveryFormat();
    void answersAreCheckedAgainstTheGroupedResults();
    void ogiveIsABrokenLine();
    void longLineIsWholeWhereItsRunsMeet();
    void valueSeriesReadsAsItsExpandedSample();
    void reportStandsWhereASumLeavesTheDouble();
};

// A lab of grouped data: the heading, the data with its statistical series, then each task's
// results followed by their working, the conclusions last; an interval series's ogive in place
// of the distribution function, and the words of what it cannot give in place of its
// equal-probability histogram.
void TestGroupedReport::outlineFollowsTheLab_data() {
    QTest::addColumn<GroupedSample>("sample");
    QTest::addColumn<QStringList>("order");
    auto lab = [](bool intervals) {
        QStringList order = {QStringLiteral("heading"), QStringLiteral("lines Исходные данные"),
                             QStringLiteral("table Статистический ряд"),
                             QStringLiteral("estimates Точечные оценки по сгруппированным данным"),
                             QStringLiteral("working Estimates")};
        order << (intervals ? QStringLiteral("table Накопленные частоты на концах интервалов по "
                                             "сгруппированным данным")
                            : QStringLiteral(
                                  "table Значения функции распределения по сгруппированным данным"))
              << QStringLiteral("chart") << QStringLiteral("working DistributionFunction")
              << QStringLiteral("table Таблица для построения равноинтервальной гистограммы по "
                                "сгруппированным данным")
              << QStringLiteral("chart");
        if (intervals)
            order << QStringLiteral("lines Равновероятностная гистограмма");
        else
            order << QStringLiteral("table Таблица для построения равновероятностной "
                                    "гистограммы по сгруппированным данным")
                  << QStringLiteral("chart");
        order << QStringLiteral("working Intervals")
              << QStringLiteral("table Числовые характеристики по сгруппированным данным (α = "
                                "0,05)")
              << QStringLiteral("working Characteristics")
              << QStringLiteral("table Проверка согласия с нормальным законом по сгруппированным "
                                "данным (α = 0,05)")
              << QStringLiteral("working Pearson") << QStringLiteral("working Kolmogorov")
              << QStringLiteral("conclusions");
        return order;
    };
    QTest::newRow("value series") << FiveValues() << lab(false);
    QTest::newRow("interval series") << FiftyHeights() << lab(true);
}

void TestGroupedReport::outlineFollowsTheLab() {
    QFETCH(GroupedSample, sample);
    QFETCH(QStringList, order);
    const LabReport report = BuildLabReport(sample, DatedSource());
    // In the order of WorkingTopic.
    static const char* const topics[] = {"Estimates",       "Intervals", "DistributionFunction",
                                         "Characteristics", "Pearson",   "Kolmogorov"};
    QStringList kinds;
    for (const ReportBlock& block : ReportOutline(report)) {
        kinds << std::visit(
            [](const auto& b) -> QString {
                using Block = std::decay_t<decltype(b)>;
                if constexpr (std::is_same_v<Block, ReportHeadingBlock>)
                    return QStringLiteral("heading");
                else if constexpr (std::is_same_v<Block, ReportTitleBlock>)
                    return QStringLiteral("title");
                else if constexpr (std::is_same_v<Block, ReportLinesBlock>)
                    return QStringLiteral("lines ") + QString::fromStdString(b.caption);
                else if constexpr (std::is_same_v<Block, ReportTableBlock>)
                    return QStringLiteral("table ") + QString::fromStdString(b.caption);
                else if constexpr (std::is_same_v<Block, ReportEstimatesBlock>)
                    return QStringLiteral("estimates ") + QString::fromStdString(b.caption);
                else if constexpr (std::is_same_v<Block, ReportChartBlock>)
                    return QStringLiteral("chart");
                else if constexpr (std::is_same_v<Block, ReportParagraphBlock>)
                    return QStringLiteral("note ") + QString::fromStdString(b.text);
                else if constexpr (std::is_same_v<Block, ReportWorkingBlock>)
                    return QStringLiteral("working ") +
                           QString::fromLatin1(topics[std::size_t(b.section->Topic)]);
                else
                    return QStringLiteral("conclusions");
            },
            block);
    }
    QCOMPARE(kinds, order);
}

void TestGroupedReport::everyRowIsInEveryFormat_data() {
    QTest::addColumn<GroupedSample>("sample");
    QTest::addColumn<QString>("total");
    QTest::newRow("value series of 15") << FiveValues() << QStringLiteral("15");
    QTest::newRow("interval series of 50 heights") << FiftyHeights() << QStringLiteral("50");
    QTest::newRow("value series of 10^9") << BillionValues() << QStringLiteral("1000000000");
    QTest::newRow("interval series of 10^9") << BillionIntervals() << QStringLiteral("1000000000");
    QTest::newRow("one value seven times: the histograms say why they stop")
        << Values({{4, 7}}) << QStringLiteral("7");
}

// Each row of every table on one line of the PDF's text, cells in order, and cell for cell in
// the ODT's and the HTML's tables, both well-formed; the heading says the results are of
// grouped data, with their n and the number of groups, in every format.
void TestGroupedReport::everyRowIsInEveryFormat() {
    QFETCH(GroupedSample, sample);
    QFETCH(QString, total);
    const LabReport report = BuildLabReport(sample, DatedSource(false));
    QVERIFY(report.series.empty());
    QVERIFY(!report.groups.rows.empty());
    const std::vector<QStringList> expected = ExpectedGroupedRows(report);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    const QStringList pdfLines = PdfText(dir, report, true).split(QLatin1Char('\n'));
    // A value as long as a sentence wraps within its cell onto the next line.
    QStringList joinedLines;
    for (qsizetype i = 0; i + 1 < pdfLines.size(); ++i)
        joinedLines << pdfLines[i] + QLatin1Char(' ') + pdfLines[i + 1].trimmed();
    for (const QStringList& row : expected) {
        const QString pattern = RowPattern(WithoutCombiningMarks(row));
        QVERIFY2(SomeLineMatches(pdfLines, pattern) || SomeLineMatches(joinedLines, pattern),
                 qPrintable(QStringLiteral("PDF lacks the row ") + row.join(QLatin1Char('|'))));
    }

    const QString content = OdtContent(dir, report);
    const QString html = QString::fromUtf8(ReportHtml(report));
    QCOMPARE(XmlError(content), QString());
    QCOMPARE(XmlError(html), QString());
    const std::vector<QStringList> odtRows =
        MarkupRows(content, QStringLiteral("table:table-row"), QStringLiteral("table:table-cell"));
    const std::vector<QStringList> htmlRows =
        MarkupRows(html, QStringLiteral("tr"), QStringLiteral("td|th"));
    for (const QStringList& row : expected) {
        QVERIFY2(std::find(odtRows.begin(), odtRows.end(), row) != odtRows.end(),
                 qPrintable(QStringLiteral("ODT lacks the row ") + row.join(QLatin1Char('|'))));
        QVERIFY2(std::find(htmlRows.begin(), htmlRows.end(), row) != htmlRows.end(),
                 qPrintable(QStringLiteral("HTML lacks the row ") + row.join(QLatin1Char('|'))));
    }

    const QString heading = QStringLiteral("Результаты по сгруппированным данным: n = Σnᵢ = ") +
                            total + QStringLiteral(", число групп ") +
                            QString::number(sample.Groups.size());
    const FormatTexts formats = AllFormats(dir, report);
    for (const auto& [format, text] : {std::pair{"text", formats.text},
                                       {"HTML", formats.html},
                                       {"ODT", formats.odt},
                                       {"PDF", formats.pdf}}) {
        QVERIFY2(text.contains(heading), format);
        QVERIFY2(text.contains(QStringLiteral("Статистический ряд")), format);
        QVERIFY2(!text.contains(QStringLiteral("Вариационный ряд")), format);
        for (const ReportEstimate& estimate : report.estimates)
            QVERIFY2(text.contains(QString::fromStdString(estimate.value)), format);
        for (const ReportTable* table :
             {&report.groups, &report.distributionFunction, &report.equalInterval,
              &report.equalProbability, &report.characteristics, &report.goodnessOfFit})
            QVERIFY2(text.contains(QString::fromStdString(table->failure).toHtmlEscaped()),
                     qPrintable(QString::fromLatin1(format) + QStringLiteral(": ") +
                                QString::fromStdString(table->failure)));
    }
}

// The whole report without the working, byte for byte: the heading, the data, the statistical
// series, the estimates, the distribution function or ogive, the histograms (or the words of what
// an interval series cannot give), the characteristics, the criteria and the conclusions. The
// files are UTF-8 with LF line ends beside this test; their estimates, tables, median and mode
// were worked by hand from the groups.
void TestGroupedReport::plainTextIsExact_data() {
    QTest::addColumn<GroupedSample>("sample");
    QTest::addColumn<QString>("expectedFile");
    QTest::newRow("value series of 15") << FiveValues() << QStringLiteral("grouped-values.txt");
    QTest::newRow("interval series of 50 heights")
        << FiftyHeights() << QStringLiteral("grouped-intervals.txt");
}

void TestGroupedReport::plainTextIsExact() {
    QFETCH(GroupedSample, sample);
    QFETCH(QString, expectedFile);
    QFile file(QStringLiteral(PELOR_EXPECTED_DIR "/") + expectedFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray expected = file.readAll();
    const LabReport report = BuildLabReport(sample, DatedSource(false));
    QCOMPARE(QString::fromStdString(ReportPlainText(report)), QString::fromUtf8(expected));
    QCOMPARE(ReportBytes(report, ReportFormat::Text), expected);
}

void TestGroupedReport::whatGroupedDataCannotGiveIsSaidOnce_data() {
    QTest::addColumn<GroupedSample>("sample");
    QTest::newRow("value series") << FiveValues();
    QTest::newRow("interval series") << FiftyHeights();
    QTest::newRow("interval series of one group") << Intervals(0, 1, {7});
}

// An interval series has no values one by one: in place of its equal-probability histogram
// the report says once what it cannot give, and has no such table or chart. A value series's
// statistical series is its variational series with the frequencies: nothing is missing. (The
// working, when the report has it, says so again in its own step on the histograms.)
void TestGroupedReport::whatGroupedDataCannotGiveIsSaidOnce() {
    QFETCH(GroupedSample, sample);
    const bool intervals = sample.Kind == GroupedKind::Intervals;
    const LabReport report = BuildLabReport(sample, DatedSource(false));
    const QString limits = QString::fromStdString(GroupedLimitsText(sample));
    QCOMPARE(limits.isEmpty(), !intervals);
    QCOMPARE(QString::fromStdString(report.groupedLimits), limits);

    QStringList captions;
    int charts = 0;
    for (const ReportBlock& block : ReportOutline(report)) {
        if (const auto* table = std::get_if<ReportTableBlock>(&block))
            captions << QString::fromStdString(table->caption);
        else if (const auto* lines = std::get_if<ReportLinesBlock>(&block))
            captions << QString::fromStdString(lines->caption);
        else if (std::holds_alternative<ReportChartBlock>(block))
            ++charts;
    }
    const QString equalProbability =
        QStringLiteral("Таблица для построения равновероятностной гистограммы");
    QCOMPARE(captions.filter(equalProbability).size(), intervals ? 0 : 1);
    QCOMPARE(charts, intervals ? 2 : 3);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const FormatTexts formats = AllFormats(dir, report);
    for (const auto& [format, text] : {std::pair{"text", formats.text},
                                       {"HTML", formats.html},
                                       {"ODT", formats.odt},
                                       {"PDF", formats.pdf}}) {
        if (intervals)
            QVERIFY2(Occurrences(text, limits) == 1, format);
        QVERIFY2(text.contains(equalProbability) != intervals, format);
    }
}

void TestGroupedReport::workingAndConclusionsAreInEveryFormat_data() {
    QTest::addColumn<GroupedSample>("sample");
    QTest::addColumn<bool>("working");
    QTest::newRow("value series with the working") << FiveValues() << true;
    QTest::newRow("interval series with the working") << FiftyHeights() << true;
    QTest::newRow("interval series without the working") << FiftyHeights() << false;
}

// The working of every topic, as the engine works grouped data, follows its results, each
// step's line in every format; "Выводы" close the report with or without it.
void TestGroupedReport::workingAndConclusionsAreInEveryFormat() {
    QFETCH(GroupedSample, sample);
    QFETCH(bool, working);
    const LabReport report = BuildLabReport(sample, DatedSource(working));
    QCOMPARE(report.working.size(), working ? std::size(WorkingTopics) : 0);
    QVERIFY(!report.conclusions.empty());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const FormatTexts formats = AllFormats(dir, report);
    for (const auto& [format, text] : {std::pair{"text", formats.text},
                                       {"HTML", formats.html},
                                       {"ODT", formats.odt},
                                       {"PDF", formats.pdf}}) {
        QVERIFY2(text.contains(QStringLiteral("Ход решения")) == working, format);
        QVERIFY2(text.contains(QStringLiteral("Выводы")), format);
    }
    // The plain text holds every line as it stands; the other formats set the markup as
    // subscripts and superscripts, so they are read for the sections' titles.
    for (const WorkingSection& section : report.working) {
        const QString title =
            QStringLiteral("Ход решения: ") + QString::fromStdString(section.Title);
        QVERIFY2(formats.text.contains(title), qPrintable(title));
        QVERIFY2(formats.html.contains(title.toHtmlEscaped()), qPrintable(title));
        QVERIFY2(formats.pdf.contains(title), qPrintable(title));
        for (const WorkingStep& step : section.Steps)
            QVERIFY2(formats.text.contains(QString::fromStdString(MathPlainText(step.What))),
                     step.What.c_str());
    }
    for (const std::string& sentence : report.conclusions)
        QVERIFY2(formats.text.contains(QString::fromStdString(MathPlainText(sentence))),
                 sentence.c_str());
}

// A student's answers are judged against the values of the grouped results: the estimates'
// texts are right, a value off by far is wrong, each answer a row of "Проверка ответов".
void TestGroupedReport::answersAreCheckedAgainstTheGroupedResults() {
    const GroupedSample sample = FiftyHeights();
    ReportSource source = DatedSource(false);
    const LabReport plain = BuildLabReport(sample, source);
    QVERIFY(!plain.estimates.empty());
    source.answers = {{"mean", plain.estimates.front().value}, {"mean", "1000"}};
    const LabReport report = BuildLabReport(sample, source);
    QCOMPARE(report.answerCheck.failure, std::string());
    QCOMPARE(report.answerCheck.rows.size(), std::size_t(3));
    QVERIFY2(report.answerCheck.rows[1][4] == "верно", report.answerCheck.rows[1][4].c_str());
    QVERIFY2(report.answerCheck.rows[2][4].starts_with("неверно"),
             report.answerCheck.rows[2][4].c_str());
    const QString text = QString::fromStdString(ReportPlainText(report));
    QVERIFY(text.contains(QStringLiteral("\nПроверка ответов\n")));
}

// The accumulated frequencies of an interval series rise from end to end of each interval: the
// chart joins its points by straight lines, where a distribution function's steps would be
// level and upright.
void TestGroupedReport::ogiveIsABrokenLine() {
    const LabReport report = BuildLabReport(FiftyHeights(), DatedSource(false));
    const ReportChart& ogive = report.distributionChart;
    QCOMPARE(ogive.failure, std::string());
    QVERIFY(ogive.brokenLine);
    QCOMPARE(ogive.points.size(), std::size_t(7));
    const auto segments = LastPathSegments(ReportChartSvg(ogive));
    QCOMPARE(segments.size(), ogive.points.size() - 1);
    for (const auto& [from, to] : segments) {
        QVERIFY(to.x() > from.x());
        QVERIFY(to.y() < from.y()); // upwards on the page
    }
    ReportChart steps = ogive;
    steps.brokenLine = false;
    for (const auto& [from, to] : LastPathSegments(ReportChartSvg(steps)))
        QVERIFY(from.x() == to.x() || from.y() == to.y());
}

// A value series's distribution function of thousands of values is stroked in runs of corners:
// a right-angle corner where two runs meet is as full as in one path. The corner stands after
// every count of corners up to 140, so that it falls where runs meet whatever their length.
void TestGroupedReport::longLineIsWholeWhereItsRunsMeet() {
    ReportChart step;
    step.title = "Ступень";
    step.points = {{0, 0.2}, {5, 0.6}, {10, 1}};
    const QImage whole = ReportChartImage(step, 3).convertToFormat(QImage::Format_Grayscale8);
    for (std::size_t before = 1; before <= 70; ++before) {
        ReportChart runs = step;
        runs.points.assign(before, ChartPoint{0, 0.2});
        runs.points.push_back({5, 0.6});
        // Enough points after it for the line to be stroked in runs: more than any raw chart has.
        runs.points.resize(before + 1100, ChartPoint{10, 1});
        const QImage image = ReportChartImage(runs, 3).convertToFormat(QImage::Format_Grayscale8);
        QCOMPARE(image.size(), whole.size());
        for (int y = 0; y < whole.height(); ++y) {
            const uchar* expected = whole.constScanLine(y);
            const uchar* actual = image.constScanLine(y);
            for (int x = 0; x < whole.width(); ++x) {
                if (expected[x] < 64 && actual[x] >= 128)
                    QFAIL(qPrintable(QStringLiteral("a gap at (%1, %2) after %3 points")
                                         .arg(x)
                                         .arg(y)
                                         .arg(before)));
            }
        }
    }
}

// A value series of at most 500 is the raw sample with each value repeated ni times: the
// report's estimates, distribution function and histograms read as that sample's report does.
void TestGroupedReport::valueSeriesReadsAsItsExpandedSample() {
    std::mt19937 random(20270102);
    for (int trial = 0; trial < 40; ++trial) {
        const int groups = 2 + int(random() % 30);
        GroupedSample sample;
        QStringList expanded;
        // Whole hundredths, each the double that its text reads as: a raw sample holds what
        // its texts say, and so must the groups it is compared with.
        std::int64_t hundredths = -5000 + std::int64_t(random() % 10000);
        for (int g = 0; g < groups; ++g) {
            hundredths += 1 + std::int64_t(random() % 400);
            const double x = double(hundredths) / 100;
            // A frequency of 0 now and then: such a value is not in the sample.
            const std::int64_t n = random() % 5 == 0 ? 0 : 1 + std::int64_t(random() % 15);
            sample.Groups.push_back({x, x, n});
            for (std::int64_t i = 0; i < n; ++i)
                expanded << QString::fromStdString(FloatToStr(x));
        }
        if (expanded.size() < 3 || expanded.size() > 500)
            continue;
        const QString label = QStringLiteral("trial %1: ").arg(trial) + expanded.join(' ');
        const LabReport grouped = BuildLabReport(sample, DatedSource(false));
        ReportSource source = DatedSource(false);
        const LabReport raw = BuildLabReport(ComputedSample(expanded), source);
        QCOMPARE(grouped.intervalCount, raw.intervalCount);
        QCOMPARE(grouped.estimates.size(), raw.estimates.size());
        for (std::size_t i = 0; i < raw.estimates.size(); ++i)
            QVERIFY2(grouped.estimates[i].value == raw.estimates[i].value, qPrintable(label));
        const std::pair<const ReportTable*, const ReportTable*> tables[] = {
            {&grouped.distributionFunction, &raw.distributionFunction},
            {&grouped.equalInterval, &raw.equalInterval},
            {&grouped.equalProbability, &raw.equalProbability},
        };
        for (const auto& [mine, theirs] : tables) {
            if (!theirs->failure.empty() || !mine->failure.empty())
                continue;
            QVERIFY2(mine->rows == theirs->rows,
                     qPrintable(label + QStringLiteral(" in ") +
                                QString::fromStdString(theirs->caption)));
        }
        QCOMPARE(grouped.distributionFunctionColumnPairs, raw.distributionFunctionColumnPairs);
    }
}

// Values near the double's end whose sums leave its range: the report is still written in every
// format, the estimates give the reason in their place, and the statistical series stands.
void TestGroupedReport::reportStandsWhereASumLeavesTheDouble() {
    const GroupedSample sample = Values({{-1E308, 3}, {1E308, 5}, {1.7E308, 4}});
    const LabReport report = BuildLabReport(sample, DatedSource());
    QVERIFY(report.estimates.empty());
    QVERIFY(!report.estimatesFailure.empty());
    QCOMPARE(report.groups.rows.size(), std::size_t(4));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const FormatTexts formats = AllFormats(dir, report);
    const QString failure = QString::fromStdString(report.estimatesFailure);
    for (const auto& [format, text] : {std::pair{"text", formats.text},
                                       {"HTML", formats.html},
                                       {"ODT", formats.odt},
                                       {"PDF", formats.pdf}}) {
        QVERIFY2(text.contains(QStringLiteral("Точечные оценки по сгруппированным данным")),
                 format);
        QVERIFY2(text.contains(failure.left(30)), format);
    }
}

QTEST_MAIN(TestGroupedReport)
#include "test_grouped_report.moc"
