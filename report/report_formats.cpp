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
#include <variant>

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
        // A lead byte CD followed by B0 or higher also arrives here, as it begins a letter beyond
        // the combining marks.
        ++width;
    }
    return width;
}

// Fills by shown width, not by bytes: "Да" is four bytes but two columns, so a width of 5 adds
// three blanks. The comparison guards the unsigned subtraction; a text wider than its column comes
// back whole.
std::string Padded(const std::string& text, std::size_t width, bool left) {
    const std::size_t shown = DisplayWidth(text);
    const std::string fill(width > shown ? width - shown : 0, ' ');
    return left ? text + fill : fill + text;
}

// Rows may differ in length: the result grows to the longest row, and a short row leaves the
// widths of its absent columns alone. No rows give no widths.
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
    // widths[c] is read unchecked, so the row must be one of those that ColumnWidths measured, or
    // no longer than the longest of them.
    for (std::size_t c = 0; c < row.size(); ++c) {
        if (c > 0)
            line += "  ";
        const bool alignLeft = std::find(left.begin(), left.end(), c) != left.end();
        line += Padded(row[c], widths[c], alignLeft);
    }
    // The blanks come from a left-aligned last cell or from empty cells at the end. A row with
    // nothing but blanks becomes an empty line.
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    out += line;
    out += '\n';
}

// Rows as aligned columns.
void AppendColumns(std::string& out, const std::vector<std::vector<std::string>>& rows,
                   const std::vector<std::size_t>& left) {
    // Every row is measured before the first is written, because a late row may hold a column's
    // widest cell.
    const std::vector<std::size_t> widths = ColumnWidths(rows);
    for (const std::vector<std::string>& row : rows)
        AppendRow(out, row, widths, left);
}

std::vector<std::vector<std::string>> Cells(const std::vector<ReportRow>& rows) {
    std::vector<std::vector<std::string>> cells;
    cells.reserve(rows.size());
    for (const ReportRow& row : rows)
        cells.push_back(row.cells);
    return cells;
}

// A spanning table: its full rows aligned with each other, its name/value rows as two aligned
// columns, a title, note or verdict on a line of its own.
void AppendSpanningTable(std::string& out, const ReportTableBlock& table) {
    // Full rows and name/value rows are measured apart, so that a long name doesn't widen the
    // first column of the full rows. Notes are not measured at all and may run past both.
    std::vector<std::vector<std::string>> cells;
    std::vector<std::vector<std::string>> pairs;
    for (const ReportRow& row : table.rows) {
        if (row.kind == ReportRowKind::Cells)
            cells.push_back(row.cells);
        else if (row.kind == ReportRowKind::NameValue)
            pairs.push_back({row.name(), row.value()});
    }
    const std::vector<std::size_t> cellWidths = ColumnWidths(cells);
    const std::vector<std::size_t> pairWidths = ColumnWidths(pairs);
    // The second pass goes over the rows in their own order, so notes, pairs and full rows stay
    // interleaved as in the report.
    for (const ReportRow& row : table.rows) {
        switch (row.kind) {
        case ReportRowKind::Note:
            out += row.note();
            out += '\n';
            break;
        case ReportRowKind::NameValue:
            AppendRow(out, {row.name(), row.value()}, pairWidths, {0});
            break;
        case ReportRowKind::Cells:
            AppendRow(out, row.cells, cellWidths, {0});
            break;
        }
    }
}

std::string SymbolText(ReportEstimate::Symbol symbol) {
    using Symbol = ReportEstimate::Symbol;
    switch (symbol) {
    case Symbol::Mean:
        return "X\u0305"; // X with a combining overline
    case Symbol::UnbiasedVariance:
        // Six bytes but three columns, which is why the estimates' columns are padded through
        // DisplayWidth.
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
    // The buffer owns its byte array; the returned QByteArray shares that data and stays valid
    // after the buffer is gone.
    return buffer.data();
}

// The text draws no charts: a chart's note stands where the chart would, a blank line apart.
class PlainText {
public:
    std::string run(const LabReport& report) {
        // The block's type picks the draw overload at compile time, so a new kind of block needs
        // its own overload here.
        for (const ReportBlock& block : ReportOutline(report))
            std::visit([this](const auto& b) { draw(b); }, block);
        // A member isn't moved on return by itself, hence the explicit move. It leaves out_ spent,
        // so one object serves one run.
        return std::move(out_);
    }

private:
    void draw(const ReportHeadingBlock& heading) {
        out_ += heading.programName + "\n";
        out_ += heading.title + "\n";
        for (const std::string& line : heading.lines)
            out_ += line + "\n";
    }

    void caption(const std::string& text) {
        out_ += '\n';
        out_ += text;
        out_ += '\n';
        // The blank line written above already sets the text off from a chart, so a paragraph that
        // follows must not add another.
        afterChart_ = false;
    }

    void draw(const ReportTableBlock& table) {
        caption(table.caption);
        if (table.layout == ReportTableLayout::Spanning) {
            AppendSpanningTable(out_, table);
        } else if (!table.entries.empty()) {
            // When a table has entries, they are printed in place of its rows, with the first
            // column to the left.
            AppendColumns(out_, Cells(table.entries), {0});
        } else {
            std::vector<std::size_t> left;
            for (const int column : table.leftColumns)
                left.push_back(std::size_t(column));
            AppendColumns(out_, Cells(table.rows), left);
        }
    }

    void draw(const ReportEstimatesBlock& block) {
        caption(block.caption);
        std::vector<std::vector<std::string>> estimates;
        // All three columns are aligned left and the sign opens the third, so the "=" signs stand
        // under each other whatever the symbol's width.
        for (const ReportEstimate& estimate : *block.estimates)
            estimates.push_back(
                {estimate.caption, SymbolText(estimate.symbol), "= " + estimate.value});
        AppendColumns(out_, estimates, {0, 1, 2});
    }

    // Several charts in a row still leave a single blank line, since they only set the flag again.
    void draw(const ReportChartBlock&) { afterChart_ = true; }

    void draw(const ReportTitleBlock& title) {
        out_ += '\n';
        for (const auto& [label, text] : title.fields)
            out_ += label + ": " + text + "\n";
        afterChart_ = false;
    }

    void draw(const ReportLinesBlock& lines) {
        caption(lines.caption);
        for (const std::string& line : lines.lines)
            out_ += line + "\n";
    }

    // Markup rows as aligned columns, each line indented.
    void markupTable(const std::vector<std::vector<std::string>>& rows, const std::string& indent) {
        // The markup is turned into plain text before the widths are taken, so markup signs don't
        // count as columns. The choice of left columns is still made from the original cells.
        std::vector<std::vector<std::string>> texts;
        texts.reserve(rows.size());
        for (const std::vector<std::string>& row : rows) {
            std::vector<std::string>& cells = texts.emplace_back();
            cells.reserve(row.size());
            for (const std::string& cell : row)
                cells.push_back(MathPlainText(cell));
        }
        std::vector<std::size_t> left;
        for (const int column : TextColumns(rows))
            left.push_back(std::size_t(column));
        // The table is built apart from out_ because the indent has to go in front of each
        // finished line.
        std::string table;
        AppendColumns(table, texts, left);
        for (std::size_t from = 0; from < table.size();) {
            // AppendRow ends every row with a line feed, so the search always finds one. Without
            // it, end + 1 would wrap round to 0 and the loop would start over. For "ab\ncd\n",
            // from goes 0, 3, 6 and stops.
            const std::size_t end = table.find('\n', from);
            // An empty line gets no indent, which would only be blanks at its end.
            if (end > from)
                out_ += indent;
            out_.append(table, from, end + 1 - from);
            from = end + 1;
        }
    }

    // A step: what is computed, then, indented beneath it, its equation, its control and note,
    // its table; a blank line before each.
    void draw(const ReportWorkingBlock& block) {
        caption(block.caption);
        if (block.legend != nullptr) {
            out_ += "Обозначения\n";
            markupTable(*block.legend, {});
        }
        for (const WorkingStep& step : block.section->Steps) {
            out_ += '\n';
            if (!step.What.empty())
                out_ += MathPlainText(step.What) + "\n";
            // Either text may be empty, and then it leaves no line. The equation comes before the
            // control.
            for (const std::string& line : {StepEquation(step), StepCheckLine(step)}) {
                if (!line.empty())
                    out_ += "  " + MathPlainText(line) + "\n";
            }
            if (!step.Rows.empty())
                markupTable(step.Rows, "  ");
        }
    }

    void draw(const ReportConclusionsBlock& block) {
        caption(block.caption);
        for (const std::string& sentence : *block.sentences)
            out_ += MathPlainText(sentence) + "\n";
    }

    void draw(const ReportParagraphBlock& paragraph) {
        // Paragraphs following one another stay together; only the first after a chart is set
        // apart.
        if (afterChart_)
            out_ += '\n';
        afterChart_ = false;
        out_ += paragraph.text;
        out_ += '\n';
    }

    std::string out_;
    // True from a chart until the next text block that starts with a blank line or is a paragraph.
    bool afterChart_ = false;
};

} // namespace

std::optional<ReportFormat> ReportFormatForFileName(const QString& fileName) {
    // Only the part after the last dot counts: "lab.v2.PDF" gives "pdf". A name without an
    // extension gives an empty suffix and so no format.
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

// Each extension offered here must be one that ReportFormatForFileName accepts; a new format also
// needs its case in ReportBytes.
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
        // The inner block ends the writer's life before the buffer is read, so the bytes returned
        // are the finished output.
        QPdfWriter writer(&buffer);
        // Page layout and resolution are set before PrintReport, which lays the rows out within
        // these margins.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         kReportPageMargins, QPageLayout::Millimeter));
        // In dots per inch: the A4 width of 210 mm becomes about 2480 dots, and the 175 mm between
        // the side margins about 2067.
        writer.setResolution(300);
        writer.setTitle(QString::fromUtf8(report.programName + ": " + report.title));
        writer.setCreator(QString::fromUtf8(report.programName));
        PrintReport(writer, report);
    }
    return buffer.data();
}

QByteArray ReportOdt(const LabReport& report) {
    // This is QTextDocumentWriter's name for the format, not the file extension.
    return DocumentBytes(report, "ODF");
}

std::string ReportPlainText(const LabReport& report) {
    return PlainText().run(report);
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
        // The size is passed along, so the bytes are copied by length and not up to a first zero
        // byte.
        return QByteArray(text.data(), qsizetype(text.size()));
    }
    }
    // Reached only by a value outside the enumeration; the result is then empty.
    return {};
}

std::string ReportDateText(QDate day) {
    // The pattern is fixed, so the date looks the same under every locale. An invalid date gives
    // an empty string.
    return day.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
}

} // namespace pelor
