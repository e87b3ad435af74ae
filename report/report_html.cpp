// SPDX-License-Identifier: MIT
// The lab report as one HTML file of plain markup, for a browser to lay out and an office suite to
// take pasted: headings and paragraphs, one table per part with its name as the caption and its
// header row in th cells, numbers right-aligned and kept on one line, the charts as SVG pictures
// inside the file. Written by an XML writer, so every text is escaped and every element closed:
// the file reads as XML too.
#include "lab_report.h"
#include "report_chart.h"
#include "report_formats.h"

#include <QBuffer>
#include <QXmlStreamWriter>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace pelor {

namespace {

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The sizes and shades of the other formats. A caption stays on one line, widening a narrow table
// rather than wrapping in a column above it. Classes are selected alone (".number", not
// "td.number"): an office suite reading the HTML applies no other kind. Single quotes only: the
// writer escapes a double quote, which a style element does not read back.
QString StyleSheet() {
    return QStringLiteral(
               "\nbody { font-family: 'DejaVu Sans', Verdana, sans-serif; font-size: 10pt; }\n"
               "h1 { font-size: 16pt; margin: 0; }\n"
               "h2 { font-size: 13pt; margin: 4px 0 10px; }\n"
               "p { margin: 0; }\n"
               "table { border-collapse: collapse; margin: 14px 0 4px; }\n"
               "caption { text-align: left; white-space: nowrap; font-size: 12pt; "
               "font-weight: bold; padding-bottom: 4px; }\n"
               "th, td { border: 1px solid #404040; padding: 4px; font-size: 9.5pt; "
               "text-align: left; vertical-align: top; }\n"
               "th { background-color: %1; text-align: center; }\n"
               ".number { text-align: right; white-space: nowrap; }\n"
               ".estimates td { border: none; padding: 2px 4px; font-size: 10pt; "
               "vertical-align: middle; }\n"
               ".estimates .symbol { font-size: 12pt; white-space: nowrap; }\n"
               ".value { font-weight: bold; }\n"
               "sup, sub { font-size: 10pt; line-height: 0; }\n"
               ".failure { font-style: italic; margin-top: 2px; }\n"
               "h3 { font-size: 12pt; margin: 14px 0 4px; }\n"
               ".title { margin-top: 10px; font-size: 11pt; }\n"
               ".what { font-weight: bold; margin-top: 8px; }\n"
               ".equation, .check, .note { margin-left: 16px; }\n"
               ".note { font-style: italic; }\n"
               ".fails { font-weight: bold; }\n"
               ".bar { text-decoration: overline; }\n"
               ".working { margin: 4px 0 4px 16px; }\n"
               ".conclusion { margin-bottom: 4px; }\n"
               "figure { margin: 10px 0 0; text-align: center; }\n")
        .arg(kReportHeaderShade.name());
}

class HtmlWriter {
public:
    explicit HtmlWriter(const LabReport& report) : report_(report) {}

    QByteArray run() {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        xml_.setDevice(&buffer);
        xml_.writeDTD(QStringLiteral("<!DOCTYPE html>"));
        newline();
        xml_.writeStartElement(QStringLiteral("html"));
        xml_.writeAttribute(QStringLiteral("lang"), QStringLiteral("ru"));
        newline();
        head();
        xml_.writeStartElement(QStringLiteral("body"));
        newline();
        for (const ReportBlock& block : ReportOutline(report_))
            std::visit([this](const auto& b) { draw(b); }, block);
        xml_.writeEndElement(); // body
        newline();
        xml_.writeEndElement(); // html
        newline();
        buffer.close();
        return bytes;
    }

private:
    void newline() { xml_.writeCharacters(QStringLiteral("\n")); }

    // An element holding one text; an empty one is still written with its end tag, which HTML
    // needs for every element but the void ones.
    void element(const QString& name, const QString& text, const QString& cssClass = {},
                 int columnSpan = 1) {
        xml_.writeStartElement(name);
        if (!cssClass.isEmpty())
            xml_.writeAttribute(QStringLiteral("class"), cssClass);
        if (columnSpan > 1)
            xml_.writeAttribute(QStringLiteral("colspan"), QString::number(columnSpan));
        xml_.writeCharacters(text);
        xml_.writeEndElement();
    }

    void head() {
        xml_.writeStartElement(QStringLiteral("head"));
        newline();
        xml_.writeEmptyElement(QStringLiteral("meta"));
        xml_.writeAttribute(QStringLiteral("charset"), QStringLiteral("utf-8"));
        newline();
        element(QStringLiteral("title"), Utf8(report_.programName + ": " + report_.title));
        newline();
        element(QStringLiteral("style"), StyleSheet());
        newline();
        xml_.writeEndElement(); // head
        newline();
    }

    void paragraph(const QString& text) {
        element(QStringLiteral("p"), text);
        newline();
    }

    void draw(const ReportHeadingBlock& heading) {
        element(QStringLiteral("h1"), Utf8(heading.programName));
        newline();
        element(QStringLiteral("h2"), Utf8(heading.title));
        newline();
        for (const std::string& text : heading.lines)
            paragraph(Utf8(text));
    }

    // A ruled table also says so by its border attribute, the one an office suite reads.
    void startTable(const std::string& caption, const QString& cssClass = {}) {
        xml_.writeStartElement(QStringLiteral("table"));
        if (cssClass.isEmpty())
            xml_.writeAttribute(QStringLiteral("border"), QStringLiteral("1"));
        else
            xml_.writeAttribute(QStringLiteral("class"), cssClass);
        newline();
        element(QStringLiteral("caption"), Utf8(caption));
        newline();
    }

    void endTable() {
        xml_.writeEndElement(); // table
        newline();
    }

    void headerRow(const std::vector<std::string>& cells) {
        xml_.writeStartElement(QStringLiteral("thead"));
        xml_.writeStartElement(QStringLiteral("tr"));
        for (const std::string& cell : cells)
            element(QStringLiteral("th"), Utf8(cell));
        xml_.writeEndElement(); // tr
        xml_.writeEndElement(); // thead
        newline();
    }

    // A table of full rows, rows[0] its header. Every cell is a number, the intervals' numbers
    // in the first column too: all right-aligned.
    void table(const ReportTableBlock& table) {
        startTable(table.caption);
        const std::vector<ReportRow>& rows = table.rows;
        if (!rows.empty()) {
            headerRow(rows.front().cells);
            const std::size_t columns = rows.front().cells.size();
            xml_.writeStartElement(QStringLiteral("tbody"));
            newline();
            for (std::size_t r = 1; r < rows.size(); ++r) {
                const std::vector<std::string>& cells = rows[r].cells;
                xml_.writeStartElement(QStringLiteral("tr"));
                for (std::size_t c = 0; c < std::max(columns, cells.size()); ++c)
                    element(QStringLiteral("td"), c < cells.size() ? Utf8(cells[c]) : QString(),
                            QStringLiteral("number"));
                xml_.writeEndElement(); // tr
                newline();
            }
            xml_.writeEndElement(); // tbody
            newline();
        }
        endTable();
    }

    void draw(const ReportParagraphBlock& paragraph) {
        element(QStringLiteral("p"), Utf8(paragraph.text), QStringLiteral("failure"));
        newline();
    }

    void draw(const ReportTableBlock& table) {
        if (table.layout == ReportTableLayout::Spanning)
            spanningTable(table);
        else
            this->table(table);
    }

    // The symbols as the other formats show them: X with a bar (a combining macron), S with 2
    // above and o below, S with 2, S with o.
    void symbol(ReportEstimate::Symbol which) {
        xml_.writeStartElement(QStringLiteral("td"));
        xml_.writeAttribute(QStringLiteral("class"), QStringLiteral("symbol"));
        using Symbol = ReportEstimate::Symbol;
        xml_.writeCharacters(which == Symbol::Mean ? QStringLiteral("X\u0304")
                                                   : QStringLiteral("S"));
        if (which == Symbol::UnbiasedVariance || which == Symbol::BiasedVariance)
            element(QStringLiteral("sup"), QStringLiteral("2"));
        if (which == Symbol::UnbiasedVariance || which == Symbol::StandardDeviation)
            element(QStringLiteral("sub"), QStringLiteral("o"));
        xml_.writeCharacters(QStringLiteral(" ="));
        xml_.writeEndElement(); // td
    }

    void draw(const ReportEstimatesBlock& block) {
        startTable(block.caption, QStringLiteral("estimates"));
        xml_.writeStartElement(QStringLiteral("tbody"));
        newline();
        for (const ReportEstimate& estimate : *block.estimates) {
            xml_.writeStartElement(QStringLiteral("tr"));
            element(QStringLiteral("td"), Utf8(estimate.caption));
            symbol(estimate.symbol);
            element(QStringLiteral("td"), Utf8(estimate.value), QStringLiteral("number value"));
            xml_.writeEndElement(); // tr
            newline();
        }
        xml_.writeEndElement(); // tbody
        newline();
        endTable();
    }

    // A characteristics or criteria table: a title, note or verdict across the whole row, a
    // name over the first four columns and its value over the rest, full rows cell by cell.
    void spanningTable(const ReportTableBlock& table) {
        startTable(table.caption);
        const std::size_t columns = table.columns();
        const int span = int(columns);
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const ReportRow& row = table.rows[r];
            const bool header = r == 0;
            if (r == 0) {
                xml_.writeStartElement(QStringLiteral("thead"));
            } else if (r == 1) {
                xml_.writeStartElement(QStringLiteral("tbody"));
                newline();
            }
            const QString cell = header ? QStringLiteral("th") : QStringLiteral("td");
            xml_.writeStartElement(QStringLiteral("tr"));
            switch (row.kind) {
            case ReportRowKind::Note:
                element(cell, Utf8(row.note()), QString(), span);
                break;
            case ReportRowKind::NameValue:
                element(cell, Utf8(row.name()), QString(), 4);
                element(cell, Utf8(row.value()), header ? QString() : QStringLiteral("number"),
                        span - 4);
                break;
            case ReportRowKind::Cells:
                for (std::size_t c = 0; c < columns; ++c)
                    element(cell, c < row.cells.size() ? Utf8(row.cells[c]) : QString(),
                            header ? QString() : QStringLiteral("number"));
                break;
            }
            xml_.writeEndElement(); // tr
            if (r == 0)
                xml_.writeEndElement(); // thead
            newline();
        }
        if (table.rows.size() > 1) {
            xml_.writeEndElement(); // tbody
            newline();
        }
        endTable();
    }

    void draw(const ReportChartBlock& block) {
        const ReportChart& chart = *block.chart;
        xml_.writeStartElement(QStringLiteral("figure"));
        xml_.writeEmptyElement(QStringLiteral("img"));
        xml_.writeAttribute(QStringLiteral("src"),
                            QStringLiteral("data:image/svg+xml;base64,") +
                                QString::fromLatin1(ReportChartSvg(chart).toBase64()));
        xml_.writeAttribute(QStringLiteral("alt"), Utf8(chart.title));
        xml_.writeAttribute(QStringLiteral("width"), QString::number(int(kReportChartWidth)));
        xml_.writeAttribute(QStringLiteral("height"), QString::number(int(kReportChartHeight)));
        xml_.writeEndElement(); // figure
        newline();
    }

    // A text of markup: its subscripts and superscripts as sub and sup, its bars by the class
    // "bar" (the file has no inline style).
    void math(const std::string& markup) {
        for (const MathRun& run : ParseMath(markup)) {
            switch (run.Style) {
            case MathStyle::Plain:
                xml_.writeCharacters(Utf8(run.Text));
                break;
            case MathStyle::Subscript:
                element(QStringLiteral("sub"), Utf8(run.Text));
                break;
            case MathStyle::Superscript:
                element(QStringLiteral("sup"), Utf8(run.Text));
                break;
            case MathStyle::Bar:
                element(QStringLiteral("span"), Utf8(run.Text), QStringLiteral("bar"));
                break;
            }
        }
    }

    void mathElement(const QString& name, const std::string& markup, const QString& cssClass) {
        xml_.writeStartElement(name);
        if (!cssClass.isEmpty())
            xml_.writeAttribute(QStringLiteral("class"), cssClass);
        math(markup);
        xml_.writeEndElement();
    }

    void draw(const ReportTitleBlock& title) {
        xml_.writeStartElement(QStringLiteral("div"));
        xml_.writeAttribute(QStringLiteral("class"), QStringLiteral("title"));
        newline();
        for (const auto& [label, text] : title.fields)
            paragraph(Utf8(label + ": " + text));
        xml_.writeEndElement(); // div
        newline();
    }

    void draw(const ReportLinesBlock& lines) {
        element(QStringLiteral("h3"), Utf8(lines.caption));
        newline();
        for (const std::string& text : lines.lines)
            paragraph(Utf8(text));
    }

    // A working's table: ruled, rows[0] its header in th cells, every number right-aligned by
    // the class "number".
    void markupTable(const std::vector<std::vector<std::string>>& rows, const QString& caption) {
        xml_.writeStartElement(QStringLiteral("table"));
        xml_.writeAttribute(QStringLiteral("border"), QStringLiteral("1"));
        xml_.writeAttribute(QStringLiteral("class"), QStringLiteral("working"));
        newline();
        if (!caption.isEmpty()) {
            element(QStringLiteral("caption"), caption);
            newline();
        }
        std::size_t columns = 0;
        for (const std::vector<std::string>& row : rows)
            columns = std::max(columns, row.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r == 0) {
                xml_.writeStartElement(QStringLiteral("thead"));
            } else if (r == 1) {
                xml_.writeStartElement(QStringLiteral("tbody"));
                newline();
            }
            xml_.writeStartElement(QStringLiteral("tr"));
            for (std::size_t c = 0; c < columns; ++c) {
                const std::string& cell = c < rows[r].size() ? rows[r][c] : std::string();
                mathElement(r == 0 ? QStringLiteral("th") : QStringLiteral("td"), cell,
                            r > 0 && IsNumberText(cell) ? QStringLiteral("number") : QString());
            }
            xml_.writeEndElement(); // tr
            if (r == 0)
                xml_.writeEndElement(); // thead
            newline();
        }
        if (rows.size() > 1) {
            xml_.writeEndElement(); // tbody
            newline();
        }
        xml_.writeEndElement(); // table
        newline();
    }

    void draw(const ReportWorkingBlock& block) {
        element(QStringLiteral("h3"), Utf8(block.caption));
        newline();
        if (block.legend != nullptr)
            markupTable(*block.legend, QStringLiteral("Обозначения"));
        for (const WorkingStep& step : block.section->Steps) {
            if (!step.What.empty()) {
                mathElement(QStringLiteral("p"), step.What, QStringLiteral("what"));
                newline();
            }
            const std::string equation = StepEquation(step);
            if (!equation.empty()) {
                mathElement(QStringLiteral("p"), equation, QStringLiteral("equation"));
                newline();
            }
            const std::string check = StepCheckLine(step);
            if (!check.empty()) {
                const QString kind = step.Check == WorkingCheck::Fails
                                         ? QStringLiteral("check fails")
                                     : step.Check == WorkingCheck::Holds ? QStringLiteral("check")
                                                                         : QStringLiteral("note");
                mathElement(QStringLiteral("p"), check, kind);
                newline();
            }
            if (!step.Rows.empty())
                markupTable(step.Rows, {});
        }
    }

    void draw(const ReportConclusionsBlock& block) {
        element(QStringLiteral("h3"), Utf8(block.caption));
        newline();
        for (const std::string& sentence : *block.sentences) {
            mathElement(QStringLiteral("p"), sentence, QStringLiteral("conclusion"));
            newline();
        }
    }

    const LabReport& report_;
    QXmlStreamWriter xml_;
};

} // namespace

QByteArray ReportHtml(const LabReport& report) {
    return HtmlWriter(report).run();
}

} // namespace pelor
