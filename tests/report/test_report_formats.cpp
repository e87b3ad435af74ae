// SPDX-License-Identifier: MIT
// The lab report in its formats: every number of the tables, as the windows show it, read back
// from the PDF (pdftotext), the ODT (its content.xml) and the HTML; the plain text byte for byte;
// the pages of a long report; the charts on data of every magnitude.
#include "lab_report.h"
#include "report_chart.h"
#include "report_formats.h"
#include "report_test_support.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>
#include <map>
#include <random>
#include <set>
#include <utility>
#include <variant>

using namespace pelor;
using namespace pelor::testing;

namespace {

/// A report source of the sample file's name and a fixed date, all else as by default.
pelor::ReportSource DatedSource(const std::string& fileName) {
    pelor::ReportSource source;
    source.fileName = fileName;
    source.date = "01.09.2026";
    return source;
}

LabReport ReportOf(const QStringList& values, const std::string& fileName = "выборка.txt") {
    return BuildLabReport(ComputedSample(values), DatedSource(fileName));
}

QString WriteBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// PDF text tools place a combining mark (the bar of x̄) where its glyph is drawn, with a blank
// after it: lines and expected cells are compared without such marks.
QString WithoutCombiningMarks(QString text) {
    text.remove(QRegularExpression(QStringLiteral("[\\x{0300}-\\x{036F}]")));
    return text;
}

QStringList Lines(const QByteArray& text) {
    QString lines = QString::fromUtf8(text);
    lines.remove(QRegularExpression(QStringLiteral("[\\x{0300}-\\x{036F}] ?")));
    return lines.split(QLatin1Char('\n'));
}

QStringList WithoutCombiningMarks(const QStringList& cells) {
    QStringList stripped;
    for (const QString& cell : cells)
        stripped << WithoutCombiningMarks(cell);
    return stripped;
}

bool SomeLineMatches(const QStringList& lines, const QString& pattern) {
    const QRegularExpression expression(pattern);
    for (const QString& line : lines) {
        if (expression.match(line).hasMatch())
            return true;
    }
    return false;
}

QStringList Split(const char* values) {
    return QString::fromUtf8(values).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// 500 values of a normal law with four decimals, the same on every run.
QStringList FiveHundredValues() {
    std::mt19937 generator(20261222);
    std::normal_distribution<double> law(10, 3);
    QStringList values;
    for (int i = 0; i < 500; ++i)
        values
            << QString::number(law(generator), 'f', 4).replace(QLatin1Char('.'), QLatin1Char(','));
    return values;
}

// 500 distinct negative values whose texts are `length` characters long, five digits before
// the comma.
QStringList FiveHundredValuesOfLength(int length) {
    QStringList values;
    for (int i = 0; i < 500; ++i) {
        QString text = QString::number(qint64(std::pow(10.0, length - 4)) + 7919LL * i);
        text += QLatin1Char('3');
        text.insert(5, QLatin1Char(','));
        values << QLatin1Char('-') + text;
    }
    return values;
}

// 500 distinct negative subnormal values: the longest texts FloatToStr gives, 22 characters.
QStringList FiveHundredSubnormalValues() {
    QStringList values;
    for (int i = 1000; i < 1500; ++i)
        values << QString::number(-i * 4.94065645841247E-324, 'g', 15)
                      .replace(QLatin1Char('.'), QLatin1Char(','))
                      .replace(QStringLiteral("e"), QStringLiteral("E"));
    return values;
}

// The text of an ODT's content.xml.
QString OdtContent(const QTemporaryDir& dir, const LabReport& report) {
    const QString odt = WriteBytes(dir, QStringLiteral("report.odt"), ReportOdt(report));
    return QString::fromUtf8(ToolOutput(
        QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("content.xml")}));
}

// The tables of an ODT as an office suite reads them: the columns' widths from their styles, and
// for each cell its span of columns, its padding, and its text as runs in their fonts.
struct OdtRun {
    QString text;
    double points = 10;
    bool bold = false;
    QString family;
};
struct OdtCell {
    int span = 1;
    double padding = 0;
    std::vector<OdtRun> runs;
    QString text() const {
        QString all;
        for (const OdtRun& run : runs)
            all += run.text;
        return all;
    }
};
struct OdtTable {
    QString style;
    std::vector<double> columns; // points; NaN where a column has no width of its own
    std::vector<std::vector<OdtCell>> rows;
};

std::vector<OdtTable> OdtTables(const QString& content) {
    std::map<QString, OdtRun> textStyles;
    std::map<QString, double> columnWidths;
    std::map<QString, double> paddings;
    auto points = [](QStringView length) {
        return length.endsWith(u"pt") ? length.chopped(2).toDouble() : std::nan("");
    };
    std::vector<OdtTable> tables;
    QXmlStreamReader xml(content);
    QString style;
    bool inCell = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement && xml.qualifiedName() == u"table:table-cell")
            inCell = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.qualifiedName();
        const QXmlStreamAttributes a = xml.attributes();
        if (name == u"style:style") {
            style = a.value(QStringLiteral("style:name")).toString();
        } else if (name == u"style:text-properties") {
            OdtRun& run = textStyles[style];
            run.points = points(a.value(QStringLiteral("fo:font-size")));
            run.bold = a.value(QStringLiteral("fo:font-weight")) == u"bold";
            run.family = a.value(QStringLiteral("fo:font-family")).toString();
        } else if (name == u"style:table-column-properties") {
            columnWidths[style] = points(a.value(QStringLiteral("style:column-width")));
        } else if (name == u"style:table-cell-properties") {
            const QStringView padding = a.value(QStringLiteral("fo:padding"));
            paddings[style] = padding.isEmpty() ? 0 : points(padding);
        } else if (name == u"table:table") {
            tables.push_back({a.value(QStringLiteral("table:style-name")).toString(), {}, {}});
        } else if (name == u"table:table-column") {
            const QString column = a.value(QStringLiteral("table:style-name")).toString();
            const int repeated =
                std::max(1, a.value(QStringLiteral("table:number-columns-repeated")).toInt());
            const auto found = columnWidths.find(column);
            for (int i = 0; i < repeated; ++i)
                tables.back().columns.push_back(found == columnWidths.end() ? std::nan("")
                                                                            : found->second);
        } else if (name == u"table:table-row") {
            tables.back().rows.emplace_back();
        } else if (name == u"table:table-cell") {
            OdtCell cell;
            cell.span =
                std::max(1, a.value(QStringLiteral("table:number-columns-spanned")).toInt());
            cell.padding = paddings[a.value(QStringLiteral("table:style-name")).toString()];
            tables.back().rows.back().push_back(cell);
            inCell = true;
        } else if (name == u"text:span" && inCell) {
            OdtRun run = textStyles[a.value(QStringLiteral("text:style-name")).toString()];
            run.text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            tables.back().rows.back().back().runs.push_back(run);
        }
    }
    return tables;
}

// The width of a run in points as an office suite lays it out: unhinted, near what Qt measures
// at ten times 72 dpi.
double RunPoints(const OdtRun& run, const QString& text) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(run.points);
    font.setBold(run.bold);
    QImage fine(1, 1, QImage::Format_RGB32);
    fine.setDotsPerMeterX(int(std::lround(720 / 0.0254)));
    fine.setDotsPerMeterY(int(std::lround(720 / 0.0254)));
    return QFontMetricsF(font, &fine).horizontalAdvance(text) / 10;
}

// One table row of the HTML as read by an XML reader: each cell's element, class and text.
struct HtmlCell {
    QString element;
    QString cssClass;
    QString text;
};
struct HtmlTable {
    QString cssClass;
    QString border;
    QString caption;
    std::vector<std::vector<HtmlCell>> rows;
};

// The texts of markup as each format's reader gives them back: the runs one after the other
// (HTML, PDF), in the ODT with the bar's combining macron after each letter under it.
QString RunsText(const std::string& markup, bool macrons = false) {
    QString text;
    for (const MathRun& run : ParseMath(markup)) {
        const QString runText = QString::fromStdString(run.Text);
        if (run.Style != MathStyle::Bar || !macrons) {
            text += runText;
            continue;
        }
        for (const QChar letter : runText)
            text += QString(letter) + QChar(0x0304);
    }
    return text;
}

bool IsPlain(const std::string& markup) {
    const std::vector<MathRun> runs = ParseMath(markup);
    return runs.empty() || (runs.size() == 1 && runs.front().Style == MathStyle::Plain);
}

// A report's working replaced by the fixture's, with its legend and conclusions.
void UseFixture(LabReport& report, std::size_t longRows = 4) {
    report.working = WorkingFixture(longRows);
    report.legend = LegendFixture();
    report.conclusions = ConclusionsFixture();
}

// The lines a reader shows, each with its blanks run together: a table row's cells one blank
// apart.
std::set<QString> SimplifiedLines(const QString& text) {
    std::set<QString> lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.insert(line.simplified());
    return lines;
}

// The texts of every element of an XML document named `name`, the tags inside dropped; empty
// with the parser's error when the document is not well-formed.
QStringList ElementTexts(const QString& xml, const QString& name, QString* error = nullptr) {
    QStringList texts;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.qualifiedName() == name)
            texts << reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    if (reader.hasError() && error != nullptr)
        *error = reader.errorString();
    return texts;
}
} // namespace

class TestReportFormats : public QObject {
    Q_OBJECT

private slots:
    void everyNumberIsInEveryFormat_data();
    void everyNumberIsInEveryFormat();
    void workedTablesKeepTheirTexts_data();
    void workedTablesKeepTheirTexts();
    void everyFormatFollowsTheOutline_data();
    void everyFormatFollowsTheOutline();
    void outlineFollowsTheLab_data();
    void outlineFollowsTheLab();
    void workingIsInEveryFormat_data();
    void workingIsInEveryFormat();
    void withoutTheWorkingNoFormatShowsIt();
    void titleBlockIsInEveryFormat();
    void pdfWorkingTablesGoOnWithTheirHeader();
    void plainTextIsExact_data();
    void plainTextIsExact();
    void pdfPagesRepeatHeadersAndKeepRowsWhole();
    void pdfEmbedsItsFontsOnA4();
    void chartsAreVectorsInThePdfAndPicturesInTheOdt();
    void odtSeriesTableSpansThePageInPoints_data();
    void odtSeriesTableSpansThePageInPoints();
    void odtNumbersStayOnOneLine_data();
    void odtNumbersStayOnOneLine();
    void meanSymbolHasItsBar();
    void htmlIsSelfContained();
    void htmlIsPlainWellFormedMarkup_data();
    void htmlIsPlainWellFormedMarkup();
    void formatFollowsTheExtension_data();
    void formatFollowsTheExtension();
    void chartsDrawDataOfEveryMagnitude_data();
    void chartsDrawDataOfEveryMagnitude();
};

// The worked samples of the engine's rules, and a long one.
void TestReportFormats::everyNumberIsInEveryFormat_data() {
    QTest::addColumn<QStringList>("values");
    QTest::newRow("three values 3, 1, 2") << Split("3 1 2");
    QTest::newRow("five tens, blanks around two of them") << Split("10 20 30 40 50");
    QTest::newRow("2,5 3,5 4,5 and 10") << Split("2,5 3,5 4,5 10");
    QTest::newRow("three equal values, both histograms stop") << Split("5 5 5");
    QTest::newRow("values of ten to the tenth") << Split("1E10 2E10 3E10");
    QTest::newRow("thousandths") << Split("0,001 0,002 0,004");
    QTest::newRow("series 0 1 1 2 of the distribution function") << Split("0 1 1 2");
    QTest::newRow("series 3 3 3 5 6, repeated smallest value") << Split("3 3 3 5 6");
    QTest::newRow("equal-interval sample with a value on a boundary")
        << Split("1 2 2,5 3 4 4 5,5 6 7 7");
    QTest::newRow("equal-interval sample with a rounded boundary")
        << Split("0 0,2 0,3 0,5 0,667 0,7 0,9 1 1");
    QTest::newRow("equal-probability sample of ten values")
        << Split("1,2 1,7 2,1 2,9 3,3 3,5 4,1 4,8 5,6 6,0");
    QTest::newRow("equal-probability interval of width 0") << Split("1 2 3 3 3 3 3 8 9");
    QTest::newRow("salaries with densities below the fourth decimal")
        << Split("25000 31000 47000 52000 78000");
    QTest::newRow("negative values and a subnormal one") << Split("-1,5 -0,25 4,9E-324 7 -1E-300");
    QTest::newRow("500 values of a normal law") << FiveHundredValues();
    // Rows never break: a row wider than the page would lose its last cells at the edge.
    QTest::newRow("500 values of 11 characters, five pairs") << FiveHundredValuesOfLength(11);
    QTest::newRow("500 values of 15 characters, four pairs") << FiveHundredValuesOfLength(15);
    QTest::newRow("500 subnormal values of 22 characters") << FiveHundredSubnormalValues();
}

void TestReportFormats::everyNumberIsInEveryFormat() {
    QFETCH(QStringList, values);
    const LabReport report = ReportOf(values);
    const std::vector<QStringList> expected = ExpectedRows(report);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());

    // PDF: each row on one line of the extracted text, cells in order.
    const QString pdf = WriteBytes(dir, QStringLiteral("report.pdf"), ReportPdf(report));
    QVERIFY(!pdf.isEmpty());
    const QStringList pdfLines = Lines(ToolOutput(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    // A value as long as a sentence ("не определён: коэффициент вариации имеет смысл для
    // положительных значений") cannot stand beside its name on one line of the page: it wraps
    // within its cell, so such a row may go on to the next line.
    QStringList joinedLines;
    for (qsizetype i = 0; i + 1 < pdfLines.size(); ++i)
        joinedLines << pdfLines[i] + QLatin1Char(' ') + pdfLines[i + 1].trimmed();
    for (const QStringList& row : expected) {
        const QString pattern = RowPattern(WithoutCombiningMarks(row));
        const bool sentence = row.size() == 2 && row.back().size() > 40;
        QVERIFY2(SomeLineMatches(pdfLines, pattern) ||
                     (sentence && SomeLineMatches(joinedLines, pattern)),
                 qPrintable(QStringLiteral("PDF lacks the row ") + row.join(QLatin1Char('|'))));
    }
    for (const ReportEstimate& estimate : report.estimates)
        QVERIFY2(
            SomeLineMatches(pdfLines,
                            QRegularExpression::escape(QString::fromStdString(estimate.caption)) +
                                QStringLiteral(".*= *") +
                                QRegularExpression::escape(QString::fromStdString(estimate.value)) +
                                QStringLiteral("\\s*$")),
            estimate.caption.c_str());

    // ODT and HTML: the same rows, cell for cell, in their table markup.
    const QString odt = WriteBytes(dir, QStringLiteral("report.odt"), ReportOdt(report));
    const QString content = QString::fromUtf8(ToolOutput(
        QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("content.xml")}));
    const std::vector<QStringList> odtRows =
        MarkupRows(content, QStringLiteral("table:table-row"), QStringLiteral("table:table-cell"));
    const std::vector<QStringList> htmlRows = MarkupRows(
        QString::fromUtf8(ReportHtml(report)), QStringLiteral("tr"), QStringLiteral("td|th"));
    for (const QStringList& row : expected) {
        QVERIFY2(std::find(odtRows.begin(), odtRows.end(), row) != odtRows.end(),
                 qPrintable(QStringLiteral("ODT lacks the row ") + row.join(QLatin1Char('|'))));
        QVERIFY2(std::find(htmlRows.begin(), htmlRows.end(), row) != htmlRows.end(),
                 qPrintable(QStringLiteral("HTML lacks the row ") + row.join(QLatin1Char('|'))));
    }
    for (const ReportEstimate& estimate : report.estimates) {
        QVERIFY(content.contains(QString::fromStdString(estimate.value)));
        QVERIFY(
            QString::fromUtf8(ReportHtml(report)).contains(QString::fromStdString(estimate.value)));
    }
}

// The texts the tables must show, as the windows show them (the engine's worked examples).
void TestReportFormats::workedTablesKeepTheirTexts_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("row");
    QTest::newRow("value on the boundary counts half in interval 1")
        << Split("1 2 2,5 3 4 4 5,5 6 7 7")
        << QStringLiteral("1 | 1,00 | 3,00 | 2,000 | 3,5 | 0,35 | 0,1750");
    QTest::newRow("two maxima count whole in interval 3")
        << Split("1 2 2,5 3 4 4 5,5 6 7 7")
        << QStringLiteral("3 | 5,00 | 7,00 | 2,000 | 4,0 | 0,40 | 0,2000");
    QTest::newRow("rounded boundary 0,667 shared by intervals 2 and 3")
        << Split("0 0,2 0,3 0,5 0,667 0,7 0,9 1 1")
        << QStringLiteral("2 | 0,33 | 0,67 | 0,333 | 1,5 | 0,17 | 0,5000");
    QTest::newRow("last equal-probability interval counts its four values")
        << Split("1,2 1,7 2,1 2,9 3,3 3,5 4,1 4,8 5,6 6,0")
        << QStringLiteral("3 | 3,80 | 6,00 | 2,200 | 4,0 | 0,40 | 0,1818");
    QTest::newRow("a density below the fourth decimal with four significant digits")
        << Split("25000 31000 47000 52000 78000")
        << QStringLiteral("1 | 25000,00 | 42666,70 | 17666,700 | 2,0 | 0,40 | 2,264E-5");
    QTest::newRow("distribution function between the ends in six decimals")
        << Split("0 1 1 2") << QStringLiteral("1 | 0,250000");
    QTest::newRow("distribution function at the largest value in the general format")
        << Split("1 2 4") << QStringLiteral("4 | 0,666666666666667");
    QTest::newRow("distribution function below a negative smallest value")
        << Split("-1,5 0 2") << QStringLiteral("<-1,5 | 0");
}

void TestReportFormats::workedTablesKeepTheirTexts() {
    QFETCH(QStringList, values);
    QFETCH(QString, row);
    const QStringList cells = row.split(QStringLiteral(" | "));
    const LabReport report = ReportOf(values);
    const QString text = QString::fromStdString(ReportPlainText(report));
    QVERIFY2(SomeLineMatches(text.split(QLatin1Char('\n')),
                             QStringLiteral("^") + RowPattern(cells) + QStringLiteral("$")),
             qPrintable(text));
}

// The captions and the notes of the outline stand in its order in every format: a chart's note
// beside its chart, also in the plain text, which draws no chart.
void TestReportFormats::everyFormatFollowsTheOutline_data() {
    QTest::addColumn<QStringList>("values");
    QTest::newRow("three equal values: the histograms stop") << Split("5 5 5");
    QTest::newRow("ten values") << Split("7 1 2 2,5 3 4 4 5,5 6 7");
}

void TestReportFormats::everyFormatFollowsTheOutline() {
    QFETCH(QStringList, values);
    const LabReport report = ReportOf(values);
    QStringList order;
    for (const ReportBlock& block : ReportOutline(report)) {
        std::string text;
        if (const auto* table = std::get_if<ReportTableBlock>(&block))
            text = table->caption;
        else if (const auto* estimates = std::get_if<ReportEstimatesBlock>(&block))
            text = estimates->caption;
        else if (const auto* paragraph = std::get_if<ReportParagraphBlock>(&block))
            text = paragraph->text;
        // The beginning is enough and stays on one line of a page; a chart's note begins with
        // the chart's title and the colon, which the chart's own title lacks.
        if (!text.empty())
            order << QString::fromStdString(text).left(40);
    }
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString pdf = WriteBytes(dir, QStringLiteral("report.pdf"), ReportPdf(report));
    const QString pdfText =
        QString::fromUtf8(ToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}))
            .replace(QLatin1Char('\n'), QLatin1Char(' '));
    const std::pair<const char*, QString> formats[] = {
        {"text", QString::fromStdString(ReportPlainText(report))},
        {"HTML", QString::fromUtf8(ReportHtml(report))},
        {"ODT", OdtContent(dir, report)},
        {"PDF", pdfText},
    };
    for (const auto& [format, text] : formats) {
        qsizetype from = 0;
        for (const QString& expected : order) {
            const qsizetype at = text.indexOf(expected, from);
            QVERIFY2(at >= 0, qPrintable(QString::fromLatin1(format) + QStringLiteral(": ") +
                                         expected + QStringLiteral(" out of order")));
            from = at + expected.size();
        }
    }
}

// A lab as it is handed in: the heading, the title block when a field is set, the sample, each
// task's results followed by their working, the legend once with the first working, then the
// conclusions. Without the working only the results and the conclusions stay, even where the
// report holds sections to show.
void TestReportFormats::outlineFollowsTheLab_data() {
    QTest::addColumn<bool>("working");
    QTest::addColumn<bool>("titled");
    QTest::addColumn<bool>("conclusions");
    QTest::addColumn<QStringList>("order");
    const QString sample = QStringLiteral("lines Исходные данные");
    auto lab = [&](bool working, bool titled, bool conclusions) {
        QStringList order = {QStringLiteral("heading")};
        if (titled)
            order << QStringLiteral("title");
        order << sample << QStringLiteral("table") << QStringLiteral("estimates");
        auto add = [&](const char* topic, bool legend = false) {
            if (working)
                order << QStringLiteral("working ") + QString::fromUtf8(topic) +
                             (legend ? QStringLiteral(" with legend") : QString());
        };
        add("Точечные оценки", true);
        order << QStringLiteral("table") << QStringLiteral("chart");
        add("Функция распределения");
        order << QStringLiteral("table") << QStringLiteral("chart") << QStringLiteral("table")
              << QStringLiteral("chart");
        add("Интервалы и гистограммы");
        order << QStringLiteral("table");
        add("Числовые характеристики");
        order << QStringLiteral("table");
        add("Критерий Пирсона");
        add("Критерий Колмогорова");
        if (conclusions)
            order << QStringLiteral("conclusions");
        return order;
    };
    QTest::newRow("title block, working and conclusions")
        << true << true << true << lab(true, true, true);
    QTest::newRow("no field set: no title block")
        << true << false << true << lab(true, false, true);
    QTest::newRow("without the working") << false << true << true << lab(false, true, true);
    QTest::newRow("nothing to conclude: no conclusions")
        << true << false << false << lab(true, false, false);
}

void TestReportFormats::outlineFollowsTheLab() {
    QFETCH(bool, working);
    QFETCH(bool, titled);
    QFETCH(bool, conclusions);
    QFETCH(QStringList, order);
    ReportSource source = DatedSource("выборка.txt");
    source.includeWorking = working;
    if (titled)
        source.group = "ПМ-21";
    LabReport report = BuildLabReport(ComputedSample(Split("1 2 2,5 3 4 4 5,5 6 7 7")), source);
    UseFixture(report);
    if (!conclusions)
        report.conclusions.clear();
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
                    return QStringLiteral("table");
                else if constexpr (std::is_same_v<Block, ReportEstimatesBlock>)
                    return QStringLiteral("estimates");
                else if constexpr (std::is_same_v<Block, ReportChartBlock>)
                    return QStringLiteral("chart");
                else if constexpr (std::is_same_v<Block, ReportParagraphBlock>)
                    return QStringLiteral("note");
                else if constexpr (std::is_same_v<Block, ReportWorkingBlock>)
                    return QStringLiteral("working ") + QString::fromStdString(b.section->Title) +
                           (b.legend != nullptr ? QStringLiteral(" with legend") : QString());
                else
                    return QStringLiteral("conclusions");
            },
            block);
    }
    QCOMPARE(kinds, order);
}

// Every line of every step and every row of its tables stands in every format: in the text as
// plain text, in the HTML and the ODT (both well-formed XML) with real subscripts and
// superscripts, on the PDF's pages; the conclusions too. On the engine's own working of the
// worked sample and of 500 values, and on the fixture's, whose table of 500 rows goes on over
// pages.
void TestReportFormats::workingIsInEveryFormat_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<bool>("fixture");
    QTest::newRow("the engine's working of ten values")
        << Split("1 2 2,5 3 4 4 5,5 6 7 7") << false;
    QTest::newRow("the engine's working of 500 values") << FiveHundredValues() << false;
    QTest::newRow("the fixture's working of ten values")
        << Split("1 2 2,5 3 4 4 5,5 6 7 7") << true;
    QTest::newRow("the fixture's working of 500 values") << FiveHundredValues() << true;
}

void TestReportFormats::workingIsInEveryFormat() {
    QFETCH(QStringList, values);
    QFETCH(bool, fixture);
    LabReport report = ReportOf(values);
    if (fixture)
        UseFixture(report, std::size_t(values.size()));
    QCOMPARE(report.working.size(), std::size(WorkingTopics));

    // What every format must show: each step's lines and rows, the legend, the conclusions.
    std::vector<std::string> lines; // markup
    std::vector<std::vector<std::string>> rows;
    for (const WorkingSection& section : report.working) {
        for (const WorkingStep& step : section.Steps) {
            for (const std::string& line : {step.What, StepEquation(step), StepCheckLine(step)}) {
                if (!line.empty())
                    lines.push_back(line);
            }
            rows.insert(rows.end(), step.Rows.begin(), step.Rows.end());
        }
    }
    if (report.legend.size() > 1)
        rows.insert(rows.end(), report.legend.begin(), report.legend.end());
    lines.insert(lines.end(), report.conclusions.begin(), report.conclusions.end());
    bool subscripts = false, superscripts = false;
    for (const std::string& line : lines) {
        subscripts = subscripts || line.find("_{") != std::string::npos;
        superscripts = superscripts || line.find("^{") != std::string::npos;
    }
    auto joined = [](const std::vector<std::string>& cells, auto text) {
        QStringList texts;
        for (const std::string& cell : cells)
            texts << text(cell);
        while (!texts.isEmpty() && texts.back().isEmpty())
            texts.removeLast();
        return texts;
    };

    // The text: each line whole, each row's cells in order on a line.
    const QString text = QString::fromStdString(ReportPlainText(report));
    const std::set<QString> textLines = SimplifiedLines(text);
    for (const std::string& line : lines)
        QVERIFY2(textLines.count(QString::fromStdString(MathPlainText(line)).simplified()),
                 line.c_str());
    for (const std::vector<std::string>& row : rows) {
        const QString cells = joined(row, [](const std::string& cell) {
                                  return QString::fromStdString(MathPlainText(cell));
                              }).join(QLatin1Char(' '));
        QVERIFY2(textLines.count(cells.simplified()), qPrintable(cells));
    }

    // The HTML: well-formed, the lines as paragraphs and the rows as table rows, with sub and sup.
    const QString html = QString::fromUtf8(ReportHtml(report));
    QString error;
    const QStringList paragraphs = ElementTexts(html, QStringLiteral("p"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (const std::string& line : lines)
        QVERIFY2(paragraphs.contains(RunsText(line)), line.c_str());
    QVERIFY(!subscripts || html.contains(QStringLiteral("<sub>")));
    QVERIFY(!superscripts || html.contains(QStringLiteral("<sup>")));
    const std::vector<QStringList> htmlRowList =
        MarkupRows(html, QStringLiteral("tr"), QStringLiteral("td|th"));
    const std::set<QStringList> htmlRows(htmlRowList.begin(), htmlRowList.end());
    for (const std::vector<std::string>& row : rows)
        QVERIFY2(htmlRows.count(joined(row, [](const std::string& c) { return RunsText(c); })),
                 row.front().c_str());

    // The ODT: well-formed, the lines as paragraphs, the rows as table rows, a subscript and a
    // superscript as spans in a style that places them so.
    QTemporaryDir dir;
    const QString content = OdtContent(dir, report);
    const QStringList odtParagraphs = ElementTexts(content, QStringLiteral("text:p"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    for (const std::string& line : lines)
        QVERIFY2(odtParagraphs.contains(RunsText(line, true)), line.c_str());
    std::map<QString, QString> positions; // style name → its text position
    {
        QXmlStreamReader xml(content);
        QString style;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.qualifiedName() == u"style:style")
                style = xml.attributes().value(QStringLiteral("style:name")).toString();
            else if (xml.qualifiedName() == u"style:text-properties")
                positions[style] =
                    xml.attributes().value(QStringLiteral("style:text-position")).toString();
        }
    }
    auto spanPlaced = [&](const QString& position) {
        const QRegularExpression span(QStringLiteral("<text:span text:style-name=\"([^\"]+)\""));
        for (auto m = span.globalMatch(content); m.hasNext();) {
            if (positions[m.next().captured(1)].startsWith(position))
                return true;
        }
        return false;
    };
    QVERIFY(!subscripts || spanPlaced(QStringLiteral("sub")));
    QVERIFY(!superscripts || spanPlaced(QStringLiteral("super")));
    const std::vector<QStringList> odtRowList =
        MarkupRows(content, QStringLiteral("table:table-row"), QStringLiteral("table:table-cell"));
    const std::set<QStringList> odtRows(odtRowList.begin(), odtRowList.end());
    for (const std::vector<std::string>& row : rows)
        QVERIFY2(odtRows.count(joined(row, [](const std::string& c) { return RunsText(c, true); })),
                 row.front().c_str());

    // The PDF: its lines of plain text in order (a long one wraps), its rows of plain cells on a
    // line. A reader of the PDF guesses the blanks between texts from the gaps: they are left out
    // on both sides.
    const QString pdf = WriteBytes(dir, QStringLiteral("working.pdf"), ReportPdf(report));
    const QString pdfText = QString::fromUtf8(ToolOutput(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    auto unspaced = [](QString text) {
        return text.remove(QRegularExpression(QStringLiteral("\\s+")));
    };
    std::set<QString> pdfLines;
    for (const QString& line : pdfText.split(QLatin1Char('\n')))
        pdfLines.insert(unspaced(line));
    // A paragraph may go on over a page, past the page's number at its foot.
    const QString pdfWords = unspaced(
        QString(pdfText).remove(QRegularExpression(QStringLiteral("Страница \\d+ из \\d+"))));
    for (const std::string& line : lines) {
        if (IsPlain(line))
            QVERIFY2(pdfWords.contains(unspaced(QString::fromStdString(line))), line.c_str());
    }
    for (const std::vector<std::string>& row : rows) {
        if (!std::all_of(row.begin(), row.end(), IsPlain))
            continue;
        const QString cells = joined(row, [](const std::string& c) {
                                  return QString::fromStdString(c);
                              }).join(QLatin1Char(' '));
        // A row's cells stand on one line; a long last cell may wrap within its column onto the
        // lines below, which then read on from it.
        QVERIFY2(pdfLines.count(unspaced(cells)) || pdfWords.contains(unspaced(cells)),
                 qPrintable(cells));
    }
}

// Without the working, no format shows a step, a legend or its caption, even where the report
// holds sections; the conclusions stay.
void TestReportFormats::withoutTheWorkingNoFormatShowsIt() {
    ReportSource source = DatedSource("выборка.txt");
    source.includeWorking = false;
    LabReport report = BuildLabReport(ComputedSample(Split("1 2 2,5 3 4 4 5,5 6 7 7")), source);
    QVERIFY(report.working.empty());
    QVERIFY(report.legend.empty());
    UseFixture(report);
    QTemporaryDir dir;
    const QString pdf = WriteBytes(dir, QStringLiteral("plain.pdf"), ReportPdf(report));
    const std::pair<const char*, QString> formats[] = {
        {"text", QString::fromStdString(ReportPlainText(report))},
        {"HTML", QString::fromUtf8(ReportHtml(report))},
        {"ODT", OdtContent(dir, report)},
        {"PDF",
         QString::fromUtf8(ToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}))},
    };
    for (const auto& [format, text] : formats) {
        for (const char* working : {"Ход решения", "Обозначения", "Сумма относительных частот",
                                    "Контроль выполнен", "Ширина интервала"})
            QVERIFY2(!text.contains(QString::fromUtf8(working)),
                     qPrintable(QString::fromLatin1(format) + QStringLiteral(": ") +
                                QString::fromUtf8(working)));
        QVERIFY2(text.contains(QStringLiteral("Выводы")), format);
        QVERIFY2(text.contains(QStringLiteral("выборка согласуется с нормальным")), format);
    }
}

// The title block's fields stand in every format as a label and the text, in their order; a field
// left empty has no label either.
void TestReportFormats::titleBlockIsInEveryFormat() {
    ReportSource source = DatedSource("выборка.txt");
    source.student = "Иванова А. С.";
    source.variant = "7";
    source.teacher = "Петров П. П.";
    const LabReport report =
        BuildLabReport(ComputedSample(Split("1 2 2,5 3 4 4 5,5 6 7 7")), source);
    QTemporaryDir dir;
    const QString pdf = WriteBytes(dir, QStringLiteral("titled.pdf"), ReportPdf(report));
    const std::pair<const char*, QString> formats[] = {
        {"text", QString::fromStdString(ReportPlainText(report))},
        {"HTML", QString::fromUtf8(ReportHtml(report))},
        {"ODT", OdtContent(dir, report)},
        {"PDF",
         QString::fromUtf8(ToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}))},
    };
    for (const auto& [format, text] : formats) {
        qsizetype from = 0;
        for (const char* field : {"Студент: Иванова А. С.", "Вариант: 7",
                                  "Преподаватель: Петров П. П.", "Исходные данные"}) {
            const qsizetype at = text.indexOf(QString::fromUtf8(field), from);
            QVERIFY2(at >= 0, qPrintable(QString::fromLatin1(format) + QStringLiteral(": ") +
                                         QString::fromUtf8(field)));
            from = at;
        }
        QVERIFY2(!text.contains(QStringLiteral("Группа:")), format);
    }
}

// A working's table as long as the sample goes on over pages: every page with its rows starts
// them under its header row, and every row shows whole on one line of one page.
void TestReportFormats::pdfWorkingTablesGoOnWithTheirHeader() {
    LabReport report = ReportOf(FiveHundredValues());
    UseFixture(report, 500);
    const std::vector<std::vector<std::string>>& table =
        report.working[std::size_t(WorkingTopic::DistributionFunction)].Steps.front().Rows;
    auto line = [](const std::vector<std::string>& cells) {
        QStringList texts;
        for (const std::string& cell : cells)
            texts << QString::fromStdString(cell);
        return texts.join(QLatin1Char(' '));
    };
    const QString header = line(table.front());
    std::map<QString, int> seen;
    for (std::size_t r = 1; r < table.size(); ++r)
        seen[line(table[r])] = 0;
    QTemporaryDir dir;
    const QString pdf = WriteBytes(dir, QStringLiteral("long.pdf"), ReportPdf(report));
    const QString info = QString::fromUtf8(ToolOutput(QStringLiteral("pdfinfo"), {pdf}));
    const int pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    int pagesWithRows = 0;
    QStringList pagesWithoutHeader;
    for (int page = 1; page <= pages; ++page) {
        const QStringList lines =
            QString::fromUtf8(
                ToolOutput(QStringLiteral("pdftotext"),
                           {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                            QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")}))
                .split(QLatin1Char('\n'));
        int headerAt = -1;
        int firstRow = -1;
        for (int i = 0; i < lines.size(); ++i) {
            const QString simplified = lines[i].simplified();
            if (simplified == header && headerAt < 0)
                headerAt = i;
            const auto found = seen.find(simplified);
            if (found != seen.end()) {
                ++found->second;
                if (firstRow < 0)
                    firstRow = i;
            }
        }
        if (firstRow >= 0) {
            ++pagesWithRows;
            if (headerAt < 0 || headerAt > firstRow)
                pagesWithoutHeader << QString::number(page);
        }
    }
    QVERIFY(pagesWithRows > 1);
    QVERIFY2(pagesWithoutHeader.isEmpty(), qPrintable(pagesWithoutHeader.join(QLatin1Char(' '))));
    for (const auto& [row, times] : seen)
        QVERIFY2(times == 1, qPrintable(row + QStringLiteral(": ") + QString::number(times)));
}

// The expected texts are files beside this test, UTF-8 with LF line ends; the tables' numbers
// in them are the ones the engine's worked examples give.
void TestReportFormats::plainTextIsExact_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("working");
    QTest::addColumn<bool>("titled");
    QTest::addColumn<QString>("expectedFile");
    QTest::newRow("ten values from a file")
        << Split("7 1 2 2,5 3 4 4 5,5 6 7") << QStringLiteral("выборка.txt") << true << false
        << QStringLiteral("ten-values-from-a-file.txt");
    QTest::newRow("three equal typed values: the histograms and the criteria stop")
        << Split("5 5 5") << QString() << true << false
        << QStringLiteral("three-equal-typed-values.txt");
    QTest::newRow("a title block with its group left empty, without the working")
        << Split("7 1 2 2,5 3 4 4 5,5 6 7") << QStringLiteral("выборка.txt") << false << true
        << QStringLiteral("ten-values-titled-without-working.txt");
}

// The working and the conclusions are the fixture's, so that the file fixes how the report lays
// them out, whatever the engine's own texts say.
void TestReportFormats::plainTextIsExact() {
    QFETCH(QStringList, values);
    QFETCH(QString, fileName);
    QFETCH(bool, working);
    QFETCH(bool, titled);
    QFETCH(QString, expectedFile);
    QFile file(QStringLiteral(PELOR_EXPECTED_DIR "/") + expectedFile);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray expected = file.readAll();
    ReportSource source = DatedSource(fileName.toStdString());
    source.includeWorking = working;
    if (titled) {
        source.student = "Иванова А. С.";
        source.variant = "7";
        source.teacher = "Петров П. П.";
    }
    LabReport report = BuildLabReport(ComputedSample(values), source);
    QCOMPARE(report.working.empty(), !working);
    if (working) {
        report.working = WorkingFixture();
        report.legend = LegendFixture();
    }
    report.conclusions = ConclusionsFixture();
    QCOMPARE(QString::fromStdString(ReportPlainText(report)), QString::fromUtf8(expected));
    QCOMPARE(ReportBytes(report, ReportFormat::Text), expected);
}

// A long report: every page that holds rows of a table starts them under its header row, and no
// row is cut between pages (each shows whole on one line of one page). The distribution
// function's 501 rows lie in column groups across the page as the series' 500 values do, so they
// take about as many pages, not a strip a page.
void TestReportFormats::pdfPagesRepeatHeadersAndKeepRowsWhole() {
    const LabReport report = ReportOf(FiveHundredValues());
    QTemporaryDir dir;
    const QString pdf = WriteBytes(dir, QStringLiteral("long.pdf"), ReportPdf(report));
    const QString info = QString::fromUtf8(ToolOutput(QStringLiteral("pdfinfo"), {pdf}));
    const int pages =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
    QVERIFY(pages > 3);

    QVERIFY(report.distributionFunctionColumnPairs > 1);
    const std::vector<std::vector<std::string>> function =
        InColumnGroups(report.distributionFunction.rows, report.distributionFunctionColumnPairs);
    QStringList functionHeader;
    for (const std::string& text : function.front())
        functionHeader << QString::fromStdString(text);
    QStringList seriesHeader;
    for (int p = 0; p < report.seriesColumnPairs; ++p)
        seriesHeader << QStringLiteral("№") << QStringLiteral("X");
    std::vector<QStringList> functionRows;
    for (std::size_t r = 1; r < function.size(); ++r) {
        QStringList cells;
        for (const std::string& text : function[r])
            cells << QString::fromStdString(text);
        functionRows.push_back(cells);
    }
    std::vector<QStringList> seriesRows = ExpectedRows(report);
    const auto pairs = std::size_t(report.seriesColumnPairs);
    seriesRows.resize((report.series.size() + pairs - 1) / pairs);

    std::size_t functionRowsSeen = 0;
    std::size_t seriesRowsSeen = 0;
    int pagesWithFunctionRows = 0;
    int pagesWithSeriesRows = 0;
    QStringList pagesWithoutHeader;
    for (int page = 1; page <= pages; ++page) {
        const QStringList lines = Lines(
            ToolOutput(QStringLiteral("pdftotext"),
                       {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                        QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")}));
        auto firstLineOf = [&](const QStringList& cells) {
            const QRegularExpression expression(QStringLiteral("^\\s*") + RowPattern(cells) +
                                                QStringLiteral("\\s*$"));
            for (int i = 0; i < lines.size(); ++i) {
                if (expression.match(lines[i]).hasMatch())
                    return i;
            }
            return -1;
        };
        auto check = [&](const std::vector<QStringList>& rows, const QStringList& header,
                         std::size_t& seen) {
            int first = -1;
            for (const QStringList& row : rows) {
                const int at = firstLineOf(row);
                if (at >= 0) {
                    ++seen;
                    first = first < 0 ? at : std::min(first, at);
                }
            }
            if (first >= 0) {
                const int headerAt = firstLineOf(header);
                if (headerAt < 0 || headerAt > first)
                    pagesWithoutHeader << QString::number(page);
            }
            return first >= 0;
        };
        if (check(functionRows, functionHeader, functionRowsSeen))
            ++pagesWithFunctionRows;
        if (check(seriesRows, seriesHeader, seriesRowsSeen))
            ++pagesWithSeriesRows;
    }
    QVERIFY2(pagesWithoutHeader.isEmpty(),
             qPrintable(QStringLiteral("rows without their header on pages ") +
                        pagesWithoutHeader.join(QLatin1Char(' '))));
    QCOMPARE(functionRowsSeen, functionRows.size());
    QCOMPARE(seriesRowsSeen, seriesRows.size());
    QVERIFY(pagesWithFunctionRows > 1);
    QVERIFY2(pagesWithFunctionRows <= pagesWithSeriesRows + 1,
             qPrintable(QStringLiteral("%1 pages of the distribution function, %2 of the series")
                            .arg(pagesWithFunctionRows)
                            .arg(pagesWithSeriesRows)));
}

void TestReportFormats::pdfEmbedsItsFontsOnA4() {
    QTemporaryDir dir;
    const QString pdf =
        WriteBytes(dir, QStringLiteral("fonts.pdf"), ReportPdf(ReportOf(Split("3 1 2"))));
    const QStringList fonts =
        Lines(ToolOutput(QStringLiteral("pdffonts"), {pdf})).mid(2); // below the heading
    int embedded = 0;
    for (const QString& line : fonts) {
        if (line.trimmed().isEmpty())
            continue;
        // name, type words, encoding, then "emb sub uni"
        QVERIFY2(
            line.contains(QRegularExpression(QStringLiteral("\\s(yes)\\s+(yes|no)\\s+yes\\s"))),
            qPrintable(line));
        ++embedded;
    }
    QVERIFY(embedded >= 1);
    const QString info = QString::fromUtf8(ToolOutput(QStringLiteral("pdfinfo"), {pdf}));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));
    // Cyrillic reads back as Cyrillic.
    const QString text =
        QString::fromUtf8(ToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
    QVERIFY(text.contains(QStringLiteral("Таблица для построения равновероятностной гистограммы")));
    QVERIFY(text.contains(QStringLiteral("Эмпирическая функция распределения")));
}

// A PDF holds no picture at all: its charts are drawn as lines and text. The ODT holds each
// chart as a PNG picture of twice the chart's size, framed where the chart stands, 192 dpi on
// paper: the chart as painted, pixel for pixel, in its grey levels.
void TestReportFormats::chartsAreVectorsInThePdfAndPicturesInTheOdt() {
    const LabReport report = ReportOf(Split("1 2 2,5 3 4 4 5,5 6 7 7"));
    QTemporaryDir dir;
    const QString pdf = WriteBytes(dir, QStringLiteral("charts.pdf"), ReportPdf(report));
    const QStringList images =
        Lines(ToolOutput(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}));
    QCOMPARE(images.size(), 3); // the heading, its rule and the empty end
    QVERIFY(images.back().isEmpty());
    const QString text = QString::fromUtf8(ToolOutput(
        QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    for (const ReportChart* chart :
         {&report.distributionChart, &report.equalIntervalChart, &report.equalProbabilityChart})
        QVERIFY(text.contains(QString::fromStdString(chart->title)));

    const QString odt = WriteBytes(dir, QStringLiteral("charts.odt"), ReportOdt(report));
    const QString content = QString::fromUtf8(ToolOutput(
        QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("content.xml")}));
    const QRegularExpression frame(
        QStringLiteral("<draw:frame [^>]*>\\s*<draw:image xlink:href=\"(Pictures/[^\"]+)\""));
    QStringList pictures;
    for (auto match = frame.globalMatch(content); match.hasNext();)
        pictures << match.next().captured(1);
    QCOMPARE(pictures.size(), 3);
    const ReportChart* charts[] = {&report.distributionChart, &report.equalIntervalChart,
                                   &report.equalProbabilityChart};
    for (int i = 0; i < pictures.size(); ++i) {
        const QImage image = QImage::fromData(
            ToolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), odt, pictures[i]}), "PNG");
        QCOMPARE(image.size(), QSize(2 * int(kReportChartWidth), 2 * int(kReportChartHeight)));
        QCOMPARE(image.dotsPerMeterX(), int(std::lround(192 / 0.0254)));
        QCOMPARE(image.dotsPerMeterY(), int(std::lround(192 / 0.0254)));
        const QImage painted = ReportChartImage(*charts[i], 2.0);
        int differing = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                differing += qGray(image.pixel(x, y)) != qGray(painted.pixel(x, y)) ? 1 : 0;
        }
        QCOMPARE(differing, 0);
    }
}

// An office suite lays the ODT out by the widths written in it: the series table must carry its
// width and its columns' in points, across the text width of A4 with 2 cm margins (a little more
// only where the longest values need it), each value column wide enough for the longest value on
// one line (9.5-point DejaVu Sans, 3 points of padding each side). Percentages come out of Qt's
// writer as a table 100 points wide, whose values wrap a digit or two a line.
void TestReportFormats::odtSeriesTableSpansThePageInPoints_data() {
    QTest::addColumn<QStringList>("values");
    QTest::newRow("ten short values, five column pairs") << Split("1 2 2,5 3 4 4 5,5 6 7 7");
    QTest::newRow("500 subnormal values of 22 characters, three pairs")
        << FiveHundredSubnormalValues();
}

void TestReportFormats::odtSeriesTableSpansThePageInPoints() {
    QFETCH(QStringList, values);
    const LabReport report = ReportOf(values);
    QTemporaryDir dir;
    const QString odt = WriteBytes(dir, QStringLiteral("series.odt"), ReportOdt(report));
    const QString content = QString::fromUtf8(ToolOutput(
        QStringLiteral("unzip"), {QStringLiteral("-p"), odt, QStringLiteral("content.xml")}));
    const QRegularExpressionMatch table =
        QRegularExpression(QStringLiteral("<table:table table:style-name=\"([^\"]+)\""))
            .match(content);
    QVERIFY(table.hasMatch());
    const QString style = QRegularExpression::escape(table.captured(1));
    auto points = [&](const QString& pattern) {
        std::vector<double> found;
        for (auto m = QRegularExpression(pattern).globalMatch(content); m.hasNext();)
            found.push_back(m.next().captured(1).toDouble());
        return found;
    };
    const std::vector<double> width = points(
        QStringLiteral("style:name=\"%1\" style:family=\"table\">\\s*<style:table-properties "
                       "[^>]*style:width=\"([0-9.]+)pt\"")
            .arg(style));
    QCOMPARE(width.size(), std::size_t(1));
    const double textWidth = 170 / 25.4 * 72;
    // Wider than the text width only by what the longest values need beyond it.
    QVERIFY2(width[0] > textWidth - 0.5 && width[0] < textWidth + 5,
             qPrintable(QString::number(width[0])));
    const std::vector<double> columns =
        points(QStringLiteral("style:name=\"%1\\.\\d+\" style:family=\"table-column\">\\s*"
                              "<style:table-column-properties style:column-width=\"([0-9.]+)pt\"")
                   .arg(style));
    QCOMPARE(int(columns.size()), 2 * report.seriesColumnPairs);
    double sum = 0;
    for (double column : columns)
        sum += column;
    QVERIFY2(std::abs(sum - width[0]) < 0.5, qPrintable(QString::number(sum)));

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(9.5);
    // Widths at ten times 72 dpi, close to the unhinted ones an office suite lays out.
    QImage fine(1, 1, QImage::Format_RGB32);
    fine.setDotsPerMeterX(int(std::lround(720 / 0.0254)));
    fine.setDotsPerMeterY(int(std::lround(720 / 0.0254)));
    const QFontMetricsF metrics(font, &fine);
    double longest = 0;
    for (const std::string& value : report.series)
        longest = std::max(longest, metrics.horizontalAdvance(QString::fromStdString(value)) / 10);
    for (std::size_t c = 1; c < columns.size(); c += 2)
        QVERIFY2(
            columns[c] >= longest + 6,
            qPrintable(QStringLiteral("%1 pt for a value of %2 pt").arg(columns[c]).arg(longest)));
}

// An office suite breaks a text that does not fit its column anywhere, a number too ("0,00052461"
// above "9" in a column cut into equal parts). Every table of the ODT carries its columns' widths
// in points, and in every cell but a note across the whole row each word of its text (a number
// is one) fits on a line within the padding: a text wraps at its blanks only.
void TestReportFormats::odtNumbersStayOnOneLine_data() {
    QTest::addColumn<QStringList>("values");
    QTest::newRow("ten values, every table short") << Split("1 2 2,5 3 4 4 5,5 6 7 7");
    QTest::newRow("500 values of a normal law") << FiveHundredValues();
    QTest::newRow("500 subnormal values of 22 characters") << FiveHundredSubnormalValues();
    QTest::newRow("salaries, densities in the general format")
        << Split("25000 31000 36500 41000 47000 52500 58000 63000 70500 78000");
    QTest::newRow("three equal values, the tables stop") << Split("5 5 5");
    QTest::newRow("negative values, a sentence for a value") << Split("-3 -1 0 2 5 7");
    QTest::newRow("ten to the 150th, long criteria numbers") << Split("1E150 -2E150 3E150 7E149");
    QTest::newRow("a skewed sample, small probabilities")
        << Split("0,001 0,002 0,002 0,003 0,005 0,008 0,013 0,021 0,034 0,055 0,089 0,144 "
                 "0,233 0,377 0,61 0,987 1,597 2,584 4,181 6,765");
}

void TestReportFormats::odtNumbersStayOnOneLine() {
    QFETCH(QStringList, values);
    QTemporaryDir dir;
    const std::vector<OdtTable> tables = OdtTables(OdtContent(dir, ReportOf(values)));
    QVERIFY(tables.size() >= 7);
    for (const OdtTable& table : tables) {
        for (const double column : table.columns)
            QVERIFY2(!std::isnan(column),
                     qPrintable(table.style + QStringLiteral(" has a column of no width")));
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            std::size_t first = 0;
            for (const OdtCell& cell : table.rows[r]) {
                const std::size_t end = first + std::size_t(cell.span);
                QVERIFY(end <= table.columns.size());
                double room = -2 * cell.padding;
                for (std::size_t c = first; c < end; ++c)
                    room += table.columns[c];
                const bool note = cell.span > 1 && cell.span == int(table.columns.size());
                if (!note) {
                    // A word of one run (a symbol's runs stand together: their sum).
                    double needed = 0;
                    double runs = 0;
                    for (const OdtRun& run : cell.runs) {
                        for (const QString& word : run.text.split(QLatin1Char(' ')))
                            needed = std::max(needed, RunPoints(run, word));
                        runs += RunPoints(run, run.text);
                    }
                    if (cell.runs.size() > 1)
                        needed = std::max(needed, runs);
                    QVERIFY2(needed <= room + 0.01,
                             qPrintable(QStringLiteral("%1 row %2: \"%3\" needs %4 pt, has %5 pt")
                                            .arg(table.style)
                                            .arg(r)
                                            .arg(cell.text())
                                            .arg(needed)
                                            .arg(room)));
                }
                first = end;
            }
        }
    }
}

// The mean's symbol is X with a bar in every format that has the estimates as text: the bar a
// combining macron after the X, in the ODT in a font named outright that has it (Qt's writer
// drops an overline, and names an unnamed font "Sans").
void TestReportFormats::meanSymbolHasItsBar() {
    const LabReport report = ReportOf(Split("1 2 2,5 3 4 4 5,5 6 7 7"));
    const QString caption = QString::fromStdString(report.estimates.front().caption);
    QTemporaryDir dir;
    bool inOdt = false;
    for (const OdtTable& table : OdtTables(OdtContent(dir, report))) {
        for (const std::vector<OdtCell>& row : table.rows) {
            if (row.size() != 3 || row[0].text() != caption)
                continue;
            QCOMPARE(row[1].text(), QStringLiteral("X\u0304 ="));
            QCOMPARE(row[1].runs.front().family, QStringLiteral("DejaVu Sans"));
            inOdt = true;
        }
    }
    QVERIFY(inOdt);
    const std::vector<QStringList> html = MarkupRows(QString::fromUtf8(ReportHtml(report)),
                                                     QStringLiteral("tr"), QStringLiteral("td"));
    QVERIFY(std::find(html.begin(), html.end(),
                      QStringList{caption, QStringLiteral("X\u0304 ="),
                                  QString::fromStdString(report.estimates.front().value)}) !=
            html.end());
}

void TestReportFormats::htmlIsSelfContained() {
    const QString html = QString::fromUtf8(ReportHtml(ReportOf(Split("1 2 2,5 3 4 4 5,5 6 7 7"))));
    QCOMPARE(html.count(QStringLiteral("src=\"data:image/svg+xml;base64,")), 3);
    QCOMPARE(html.count(QStringLiteral("src=\"")), 3);
    QVERIFY(html.contains(QRegularExpression(QStringLiteral("<meta charset=\"utf-8\"\\s*/>"))));
    QVERIFY(html.contains(QStringLiteral("<title>Пелор_9: Расчет параметров одномерной выборки")));
    // Each chart is an SVG drawing with its title.
    const QRegularExpression image(QStringLiteral("src=\"data:image/svg\\+xml;base64,([^\"]+)\""));
    int charts = 0;
    for (auto match = image.globalMatch(html); match.hasNext();) {
        const QString svg =
            QString::fromUtf8(QByteArray::fromBase64(match.next().captured(1).toLatin1()));
        QVERIFY(svg.contains(QStringLiteral("<svg")));
        QVERIFY(svg.contains(QStringLiteral("гистограмма")) ||
                svg.contains(QStringLiteral("функция распределения")));
        ++charts;
    }
    QCOMPARE(charts, 3);
}

// The HTML is plain markup a browser and an office suite both read: no preformatted or inline-
// styled text, one ruled table per part with its name as the caption, the header row in th
// cells, every number right-aligned by its class; texts from outside (the file's name) escaped,
// so the whole file reads as well-formed XML.
void TestReportFormats::htmlIsPlainWellFormedMarkup_data() {
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("ten values from a file named with markup")
        << Split("1 2 2,5 3 4 4 5,5 6 7 7") << QStringLiteral("a<b>&amp; \"c\" 'd'.txt");
    QTest::newRow("500 values of a normal law") << FiveHundredValues() << QStringLiteral("s.txt");
    QTest::newRow("500 subnormal values") << FiveHundredSubnormalValues() << QString();
    QTest::newRow("three equal values: notes where the tables stop")
        << Split("5 5 5") << QStringLiteral("equal.txt");
}

void TestReportFormats::htmlIsPlainWellFormedMarkup() {
    QFETCH(QStringList, values);
    QFETCH(QString, fileName);
    const LabReport report = ReportOf(values, fileName.toStdString());
    QXmlStreamReader xml(ReportHtml(report));
    std::vector<HtmlTable> tables;
    QStringList paragraphs;
    QStringList failures;
    QString title;
    QStringList unwanted;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString name = xml.name().toString();
        const QString cssClass = xml.attributes().value(QStringLiteral("class")).toString();
        if (name == QLatin1String("pre") || name == QLatin1String("br") ||
            xml.attributes().hasAttribute(QStringLiteral("style")))
            unwanted << name;
        if (name == QLatin1String("title")) {
            title = xml.readElementText();
        } else if (name == QLatin1String("table")) {
            tables.push_back(
                {cssClass, xml.attributes().value(QStringLiteral("border")).toString(), {}, {}});
        } else if (name == QLatin1String("caption")) {
            tables.back().caption = xml.readElementText();
        } else if (name == QLatin1String("tr")) {
            tables.back().rows.emplace_back();
        } else if (name == QLatin1String("td") || name == QLatin1String("th")) {
            tables.back().rows.back().push_back(
                {name, cssClass, xml.readElementText(QXmlStreamReader::IncludeChildElements)});
        } else if (name == QLatin1String("p")) {
            // A working's paragraph holds its subscripts and superscripts as elements.
            (cssClass == QLatin1String("failure") ? failures : paragraphs)
                << xml.readElementText(QXmlStreamReader::IncludeChildElements);
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QVERIFY2(unwanted.isEmpty(), qPrintable(unwanted.join(QLatin1Char(' '))));
    QCOMPARE(title, QString::fromStdString(report.programName + ": " + report.title));
    if (!fileName.isEmpty())
        QVERIFY(paragraphs.contains(QStringLiteral("Файл выборки: ") + fileName));

    // The working's tables follow their steps' paragraphs; only the legend has a caption.
    QStringList captions;
    QStringList workingCaptions;
    for (const HtmlTable& table : tables)
        (table.cssClass == QLatin1String("working") ? workingCaptions : captions) << table.caption;
    QStringList expectedWorkingCaptions;
    for (const ReportBlock& block : ReportOutline(report)) {
        if (const auto* working = std::get_if<ReportWorkingBlock>(&block)) {
            if (working->legend != nullptr)
                expectedWorkingCaptions << QStringLiteral("Обозначения");
            for (const WorkingStep& step : working->section->Steps) {
                if (!step.Rows.empty())
                    expectedWorkingCaptions << QString();
            }
        }
    }
    QCOMPARE(workingCaptions, expectedWorkingCaptions);
    QStringList expected = {QStringLiteral("Вариационный ряд"), QStringLiteral("Точечные оценки")};
    for (const ReportTable* table :
         {&report.distributionFunction, &report.equalInterval, &report.equalProbability,
          &report.characteristics, &report.goodnessOfFit})
        expected << QString::fromStdString(table->caption);
    QCOMPARE(captions, expected);

    const QRegularExpression number(
        QStringLiteral("^[<>]?[-−]?(\\d+(,\\d+)?(E-?\\d+)?|∞)$|^\\+∞$|^\\d+–\\d+$"));
    for (const HtmlTable& table : tables) {
        if (table.cssClass == QLatin1String("estimates"))
            continue;
        // Ruled by the attribute an office suite reads, not by the style sheet alone.
        QCOMPARE(table.border, QStringLiteral("1"));
        QVERIFY(!table.rows.empty());
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            for (const HtmlCell& cell : table.rows[r]) {
                QCOMPARE(cell.element, r == 0 ? QStringLiteral("th") : QStringLiteral("td"));
                if (r > 0 && number.match(cell.text).hasMatch())
                    QVERIFY2(
                        cell.cssClass.split(QLatin1Char(' ')).contains(QStringLiteral("number")),
                        qPrintable(table.caption + QStringLiteral(": ") + cell.text));
            }
        }
    }

    QStringList notes;
    for (const ReportTable* table :
         {&report.distributionFunction, &report.equalInterval, &report.equalProbability,
          &report.characteristics, &report.goodnessOfFit}) {
        if (!table->failure.empty())
            notes << QString::fromStdString(table->failure);
    }
    for (const ReportChart* chart :
         {&report.distributionChart, &report.equalIntervalChart, &report.equalProbabilityChart}) {
        if (!chart->failure.empty())
            notes << QString::fromStdString(chart->title + ": " + chart->failure);
    }
    std::sort(notes.begin(), notes.end());
    std::sort(failures.begin(), failures.end());
    QCOMPARE(failures, notes);
}

void TestReportFormats::formatFollowsTheExtension_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("format"); // -1: no format
    QTest::newRow("pdf") << QStringLiteral("отчёт.pdf") << int(ReportFormat::Pdf);
    QTest::newRow("upper-case PDF") << QStringLiteral("/tmp/Отчёт.PDF") << int(ReportFormat::Pdf);
    QTest::newRow("odt") << QStringLiteral("a.odt") << int(ReportFormat::Odt);
    QTest::newRow("html") << QStringLiteral("a.b.html") << int(ReportFormat::Html);
    QTest::newRow("htm") << QStringLiteral("a.htm") << int(ReportFormat::Html);
    QTest::newRow("txt") << QStringLiteral("a.txt") << int(ReportFormat::Text);
    QTest::newRow("no extension") << QStringLiteral("report") << -1;
    QTest::newRow("docx is not written") << QStringLiteral("report.docx") << -1;
    QTest::newRow("a folder named like a pdf") << QStringLiteral("x.pdf/report") << -1;
}

void TestReportFormats::formatFollowsTheExtension() {
    QFETCH(QString, name);
    QFETCH(int, format);
    const std::optional<ReportFormat> found = ReportFormatForFileName(name);
    QCOMPARE(found ? int(*found) : -1, format);
}

// The chart painter on data of every kind ends and draws a line; a chart the builder stopped
// draws its note.
void TestReportFormats::chartsDrawDataOfEveryMagnitude_data() {
    QTest::addColumn<QStringList>("values");
    QTest::newRow("subnormal values") << Split("4,9E-324 1E-320 2E-322");
    // Any two different values this large spread beyond a double: only equal ones compute.
    QTest::newRow("three values at the largest double") << Split("1,79E308 1,79E308 1,79E308");
    QTest::newRow("three values at the most negative double")
        << Split("-1,7976931348623157E308 -1,7976931348623157E308 -1,7976931348623157E308");
    QTest::newRow("values of ten to the 150th, the widest spread that computes")
        << Split("1E150 -2E150 3E150");
    QTest::newRow("a huge range with a tiny value") << Split("1E-300 1 1E150");
    QTest::newRow("values that differ in the last digit")
        << Split("1 1,0000000000000002 1,0000000000000004");
    QTest::newRow("all values equal") << Split("7 7 7");
    QTest::newRow("all values zero") << Split("0 0 0");
    QTest::newRow("negative values") << Split("-3 -2 -1 -1");
}

void TestReportFormats::chartsDrawDataOfEveryMagnitude() {
    QFETCH(QStringList, values);
    const LabReport report = BuildLabReport(ComputedSample(values), DatedSource(""));
    for (const ReportChart* chart :
         {&report.distributionChart, &report.equalIntervalChart, &report.equalProbabilityChart}) {
        const QImage image = ReportChartImage(*chart, 1.0);
        QCOMPARE(image.size(), QSize(int(kReportChartWidth), int(kReportChartHeight)));
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        }
        QVERIFY2(dark > 200, chart->title.c_str()); // frame, labels, line or note
        QVERIFY(!ReportChartSvg(*chart).isEmpty());
    }
}

QTEST_MAIN(TestReportFormats)
#include "test_report_formats.moc"
