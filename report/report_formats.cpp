// SPDX-License-Identifier: MIT
#include "report_formats.h"

#include "lab_report.h"
#include "report_document.h"

#include <QBuffer>
#include <QDate>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>
#include <QTextDocumentWriter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pelor {

namespace {

// The width of a UTF-8 text in characters as a terminal shows them: combining marks (the bar
// over X) take no column of their own.
std::size_t DisplayWidth(const std::string& text) {
    std::size_t width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80)
            continue; // continuation byte
        // U+0300..U+036F are CC 80..CD AF.
        if ((byte == 0xCC || (byte == 0xCD && i + 1 < text.size() &&
                              static_cast<unsigned char>(text[i + 1]) <= 0xAF)))
            continue;
        ++width;
    }
    return width;
}

std::string Padded(const std::string& text, std::size_t width, bool left) {
    const std::size_t shown = DisplayWidth(text);
    const std::string fill(width > shown ? width - shown : 0, ' ');
    return left ? text + fill : fill + text;
}

std::vector<std::size_t> ColumnWidths(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::size_t> widths;
    for (const std::vector<std::string>& row : rows) {
        if (widths.size() < row.size())
            widths.resize(row.size(), 0);
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], DisplayWidth(row[c]));
    }
    return widths;
}

// One row in columns of `widths`, two blanks between them; the columns in `left` aligned left,
// the rest right; no blanks at the line's end.
void AppendRow(std::string& out, const std::vector<std::string>& row,
               const std::vector<std::size_t>& widths, const std::vector<std::size_t>& left) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
        if (c > 0)
            line += "  ";
        const bool alignLeft = std::find(left.begin(), left.end(), c) != left.end();
        line += Padded(row[c], widths[c], alignLeft);
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    out += line;
    out += '\n';
}

// Rows as aligned columns.
void AppendColumns(std::string& out, const std::vector<std::vector<std::string>>& rows,
                   const std::vector<std::size_t>& left) {
    const std::vector<std::size_t> widths = ColumnWidths(rows);
    for (const std::vector<std::string>& row : rows)
        AppendRow(out, row, widths, left);
}

void AppendTable(std::string& out, const ReportTable& table) {
    out += '\n';
    out += table.caption;
    out += '\n';
    AppendColumns(out, table.rows, {0});
    if (!table.failure.empty()) {
        out += table.failure;
        out += '\n';
    }
}

// A characteristics or criteria table: its full rows aligned with each other, its name/value
// rows as two aligned columns, a title, note or verdict on a line of its own.
void AppendSparseTable(std::string& out, const ReportTable& table) {
    out += '\n';
    out += table.caption;
    out += '\n';
    std::vector<std::vector<std::string>> cells;
    std::vector<std::vector<std::string>> pairs;
    for (const std::vector<std::string>& row : table.rows) {
        if (RowKind(row) == ReportRowKind::Cells)
            cells.push_back(row);
        else if (RowKind(row) == ReportRowKind::NameValue)
            pairs.push_back({row[0], row[4]});
    }
    const std::vector<std::size_t> cellWidths = ColumnWidths(cells);
    const std::vector<std::size_t> pairWidths = ColumnWidths(pairs);
    for (const std::vector<std::string>& row : table.rows) {
        switch (RowKind(row)) {
        case ReportRowKind::Note:
            out += row.front();
            out += '\n';
            break;
        case ReportRowKind::NameValue:
            AppendRow(out, {row[0], row[4]}, pairWidths, {0});
            break;
        case ReportRowKind::Cells:
            AppendRow(out, row, cellWidths, {0});
            break;
        }
    }
    if (!table.failure.empty()) {
        out += table.failure;
        out += '\n';
    }
}

std::string SymbolText(ReportEstimate::Symbol symbol) {
    using Symbol = ReportEstimate::Symbol;
    switch (symbol) {
    case Symbol::Mean:
        return "X\u0305"; // X with a combining overline
    case Symbol::UnbiasedVariance:
        return "S\u00B2\u2092"; // S, superscript two, subscript o
    case Symbol::BiasedVariance:
        return "S\u00B2";
    case Symbol::StandardDeviation:
        return "S\u2092";
    }
    return "S";
}

QByteArray DocumentBytes(const LabReport& report, const QByteArray& format) {
    const std::unique_ptr<QTextDocument> doc = LayOutReport(report);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QTextDocumentWriter writer(&buffer, format);
    writer.write(doc.get());
    return buffer.data();
}

} // namespace

std::optional<ReportFormat> ReportFormatForFileName(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return ReportFormat::Pdf;
    if (suffix == QLatin1String("odt"))
        return ReportFormat::Odt;
    if (suffix == QLatin1String("html") || suffix == QLatin1String("htm"))
        return ReportFormat::Html;
    if (suffix == QLatin1String("txt"))
        return ReportFormat::Text;
    return std::nullopt;
}

std::vector<std::pair<QString, QString>> ReportFileFilters() {
    return {
        {QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("*.pdf")},
        {QStringLiteral("Текстовый документ OpenDocument (*.odt)"), QStringLiteral("*.odt")},
        {QStringLiteral("Веб-страница HTML (*.html)"), QStringLiteral("*.html")},
        {QStringLiteral("Текстовый файл (*.txt)"), QStringLiteral("*.txt")},
    };
}

QByteArray ReportPdf(const LabReport& report) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         kReportPageMargins, QPageLayout::Millimeter));
        writer.setResolution(300);
        writer.setTitle(QString::fromUtf8(report.programName + ": " + report.title));
        writer.setCreator(QString::fromUtf8(report.programName));
        PrintReport(writer, report);
    }
    return buffer.data();
}

QByteArray ReportOdt(const LabReport& report) {
    return DocumentBytes(report, "ODF");
}

std::string ReportPlainText(const LabReport& report) {
    std::string out;
    out += report.programName + "\n";
    out += report.title + "\n";
    out += "Дата: " + report.date + "\n";
    if (!report.fileName.empty())
        out += "Файл выборки: " + report.fileName + "\n";
    out += "Объём выборки: n = " + std::to_string(report.sampleSize) + "\n";
    out += "Число интервалов гистограмм: k = " + std::to_string(report.intervalCount) + "\n";

    out += "\nВариационный ряд\n";
    std::vector<std::vector<std::string>> series;
    std::vector<std::string> header;
    const auto pairs = std::size_t(std::max(1, report.seriesColumnPairs));
    for (std::size_t p = 0; p < pairs; ++p) {
        header.push_back("№");
        header.push_back("X");
    }
    series.push_back(header);
    for (std::size_t first = 0; first < report.series.size(); first += pairs) {
        std::vector<std::string> row;
        for (std::size_t i = first; i < first + pairs && i < report.series.size(); ++i) {
            row.push_back(std::to_string(i + 1));
            row.push_back(report.series[i]);
        }
        series.push_back(row);
    }
    AppendColumns(out, series, {});

    out += "\nТочечные оценки\n";
    std::vector<std::vector<std::string>> estimates;
    for (const ReportEstimate& estimate : report.estimates)
        estimates.push_back({estimate.caption, SymbolText(estimate.symbol), "= " + estimate.value});
    AppendColumns(out, estimates, {0, 1, 2});

    AppendTable(out, report.distributionFunction);
    AppendTable(out, report.equalInterval);
    AppendTable(out, report.equalProbability);
    AppendSparseTable(out, report.characteristics);
    AppendSparseTable(out, report.goodnessOfFit);
    for (const ReportChart* chart :
         {&report.distributionChart, &report.equalIntervalChart, &report.equalProbabilityChart}) {
        if (!chart->failure.empty())
            out += "\n" + chart->title + ": " + chart->failure + "\n";
    }
    return out;
}

QByteArray ReportBytes(const LabReport& report, ReportFormat format) {
    switch (format) {
    case ReportFormat::Pdf:
        return ReportPdf(report);
    case ReportFormat::Odt:
        return ReportOdt(report);
    case ReportFormat::Html:
        return ReportHtml(report);
    case ReportFormat::Text: {
        const std::string text = ReportPlainText(report);
        return QByteArray(text.data(), qsizetype(text.size()));
    }
    }
    return {};
}

std::string ReportDateText(QDate day) {
    return day.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

} // namespace pelor
