// SPDX-License-Identifier: MIT
#include "report_document.h"

#include "lab_report.h"
#include "report_chart.h"
#include "report_formats.h"

#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextImageFormat>
#include <QTextTable>
#include <QTextTableFormat>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace pelor {

namespace {

constexpr double kDefaultDpi = 96.0;
// The text width of an office suite's default page, A4 with margins of 2 cm: 170 mm in points.
constexpr double kTextWidthPoints = 170 / 25.4 * 72;
// What Qt's OpenDocument writer makes of a ruled table's cell padding of 4.
constexpr double kOdtCellPaddingPoints = 3;

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A device of 96 dpi to measure texts on.
class LayoutDevice {
public:
    explicit LayoutDevice(double dpi = kDefaultDpi) : image_(1, 1, QImage::Format_RGB32) {
        const int dotsPerMeter = int(std::lround(dpi / 0.0254));
        image_.setDotsPerMeterX(dotsPerMeter);
        image_.setDotsPerMeterY(dotsPerMeter);
    }
    QPaintDevice* device() { return &image_; }

private:
    QImage image_;
};

class Layout {
public:
    Layout(const LabReport& report, ChartEmbedding charts)
        : report_(report), charts_(charts), doc_(std::make_unique<QTextDocument>()),
          cursor_(doc_.get()) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10);
        doc_->setDefaultFont(font);
        doc_->setMetaInformation(QTextDocument::DocumentTitle,
                                 Utf8(report.programName + ": " + report.title));
    }

    std::unique_ptr<QTextDocument> run() {
        heading();
        series();
        estimates();
        table(report_.distributionFunction, {0});
        chart(report_.distributionChart, 0);
        table(report_.equalInterval, {0});
        chart(report_.equalIntervalChart, 1);
        table(report_.equalProbability, {0});
        chart(report_.equalProbabilityChart, 2);
        table(report_.characteristics, {0}, true);
        table(report_.goodnessOfFit, {0}, true);
        return std::move(doc_);
    }

private:
    QTextCharFormat text(double points = 10, bool bold = false) const {
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("DejaVu Sans")});
        format.setFontPointSize(points);
        format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        return format;
    }

    // A new paragraph, except for the document's first, which exists already.
    void paragraph(const QTextBlockFormat& format = QTextBlockFormat()) {
        if (first_) {
            cursor_.setBlockFormat(format);
            first_ = false;
        } else {
            cursor_.insertBlock(format);
        }
    }

    void line(const QString& content, const QTextCharFormat& format, double topMargin = 0) {
        QTextBlockFormat block;
        block.setTopMargin(topMargin);
        paragraph(block);
        cursor_.setCharFormat(format);
        cursor_.insertText(content, format);
    }

    void section(const std::string& caption) { line(Utf8(caption), text(12, true), 14); }

    void heading() {
        line(Utf8(report_.programName), text(16, true));
        line(Utf8(report_.title), text(13, true), 4);
        line(QStringLiteral("Дата: ") + Utf8(report_.date), text(), 10);
        if (!report_.fileName.empty())
            line(QStringLiteral("Файл выборки: ") + Utf8(report_.fileName), text());
        line(QStringLiteral("Объём выборки: n = ") + QString::number(report_.sampleSize), text());
        line(QStringLiteral("Число интервалов гистограмм: k = ") +
                 QString::number(report_.intervalCount),
             text());
    }

    QTextTableFormat tableFormat(bool ruled) const {
        QTextTableFormat format;
        format.setCellPadding(ruled ? 4 : 2);
        format.setCellSpacing(0);
        format.setBorder(ruled ? 1 : 0);
        format.setBorderCollapse(true);
        format.setBorderStyle(ruled ? QTextFrameFormat::BorderStyle_Solid
                                    : QTextFrameFormat::BorderStyle_None);
        format.setBorderBrush(QBrush(QColor(0x40, 0x40, 0x40)));
        format.setHeaderRowCount(ruled ? 1 : 0);
        format.setTopMargin(4);
        format.setBottomMargin(4);
        format.setAlignment(Qt::AlignLeft);
        return format;
    }

    // A table of text rows, the first row its header; columns in `leftColumns` are aligned left,
    // the rest (the numbers) right. On pages the layout repeats the header row at the top of every
    // page the table reaches, and a row, being one line that cannot break, is never cut.
    void insertTable(const std::vector<std::vector<std::string>>& rows, int columns,
                     const std::vector<int>& leftColumns, const QList<QTextLength>& widths = {}) {
        insertTablePart(rows, 1, rows.size(), columns, leftColumns, widths);
    }

    QTextTable* insertTablePart(const std::vector<std::vector<std::string>>& rows,
                                std::size_t first, std::size_t end, int columns,
                                const std::vector<int>& leftColumns,
                                const QList<QTextLength>& widths) {
        paragraph();
        QTextTableFormat format = tableFormat(true);
        if (!widths.isEmpty()) {
            // Columns in points make a table of their sum; in shares, one across the page.
            double fixed = 0;
            for (const QTextLength& width : widths)
                fixed += width.type() == QTextLength::FixedLength ? width.rawValue() : 0;
            format.setWidth(fixed > 0 ? QTextLength(QTextLength::FixedLength, fixed)
                                      : QTextLength(QTextLength::PercentageLength, 100));
            format.setColumnWidthConstraints(widths);
        }
        QTextTable* table = cursor_.insertTable(int(end - first + 1), columns, format);
        const QTextCharFormat plain = text(9.5);
        const QTextCharFormat bold = text(9.5, true);
        // The cells are filled by walking one cursor through them: looking a cell up by row and
        // column rebuilds the table's grid after every edit.
        QTextCursor at = cursor_; // in the first cell
        auto fill = [&](const std::vector<std::string>& cells, bool header) {
            for (int c = 0; c < columns; ++c) {
                const bool left =
                    std::find(leftColumns.begin(), leftColumns.end(), c) != leftColumns.end();
                QTextBlockFormat block;
                block.setAlignment(header ? Qt::AlignHCenter
                                          : (left ? Qt::AlignLeft : Qt::AlignRight));
                // A row is one line that cannot break, so a page break falls between rows.
                block.setNonBreakableLines(true);
                at.setBlockFormat(block);
                if (std::size_t(c) < cells.size())
                    at.insertText(Utf8(cells[std::size_t(c)]), header ? bold : plain);
                at.movePosition(QTextCursor::NextCell);
            }
        };
        fill(rows.front(), true);
        for (std::size_t r = first; r < end; ++r)
            fill(rows[r], false);
        QTextTableCellFormat shaded;
        shaded.setBackground(kReportHeaderShade);
        for (int c = 0; c < columns; ++c)
            table->cellAt(0, c).setFormat(shaded);
        cursor_.movePosition(QTextCursor::End);
        return table;
    }

    void series() {
        section("Вариационный ряд");
        const int n = int(report_.series.size());
        const int pairs = std::max(1, report_.seriesColumnPairs);
        std::vector<std::vector<std::string>> rows;
        std::vector<std::string> header;
        for (int p = 0; p < pairs; ++p) {
            header.push_back("№");
            header.push_back("X");
        }
        rows.push_back(header);
        for (int first = 0; first < n; first += pairs) {
            std::vector<std::string> row;
            for (int i = first; i < first + pairs && i < n; ++i) {
                row.push_back(std::to_string(i + 1));
                row.push_back(report_.series[std::size_t(i)]);
            }
            rows.push_back(row);
        }
        // Each pair's share of the width split between its cells as their widest texts need,
        // so that a long value never leaves its cell.
        LayoutDevice measure;
        const QFontMetricsF metrics(text(9.5).font(), measure.device());
        const double padding = 2 * tableFormat(true).cellPadding() + 1;
        double valueWidth = metrics.horizontalAdvance(QStringLiteral("X"));
        for (const std::string& value : report_.series)
            valueWidth = std::max(valueWidth, metrics.horizontalAdvance(Utf8(value)));
        const double numberWidth = std::max(metrics.horizontalAdvance(QString::number(n)),
                                            metrics.horizontalAdvance(QStringLiteral("№")));
        const double numberShare =
            (numberWidth + padding) / (numberWidth + valueWidth + 2 * padding);
        QList<QTextLength> widths;
        if (charts_ == ChartEmbedding::Picture) {
            // Qt's OpenDocument writer writes a table's width in points whatever its kind (100 %
            // comes out as "100pt", a table too narrow for a digit a line) and the columns'
            // shares as lengths that office suites drop. So an OpenDocument file gets its
            // columns in points: the pairs across the text width of the default page, split as
            // on paper, each column at least what its widest text needs with the padding the
            // writer gives a cell (the table a little wider only when the longest values ask).
            // Measured at ten times 72 dpi, near the unhinted widths an office suite lays out.
            LayoutDevice fine(720);
            const QFontMetricsF points(text(9.5).font(), fine.device());
            double valuePoints = points.horizontalAdvance(QStringLiteral("X"));
            for (const std::string& v : report_.series)
                valuePoints = std::max(valuePoints, points.horizontalAdvance(Utf8(v)));
            const double numberPoints = std::max(points.horizontalAdvance(QString::number(n)),
                                                 points.horizontalAdvance(QStringLiteral("№")));
            const double valueNeed = valuePoints / 10 + 2 * kOdtCellPaddingPoints + 1;
            const double numberNeed = numberPoints / 10 + 2 * kOdtCellPaddingPoints + 1;
            const double pair = std::max(kTextWidthPoints / pairs, valueNeed + numberNeed);
            const double value = std::max(valueNeed, pair * (1 - numberShare));
            for (int p = 0; p < pairs; ++p)
                widths << QTextLength(QTextLength::FixedLength, pair - value)
                       << QTextLength(QTextLength::FixedLength, value);
        } else {
            for (int p = 0; p < pairs; ++p) {
                widths << QTextLength(QTextLength::PercentageLength, 100.0 / pairs * numberShare)
                       << QTextLength(QTextLength::PercentageLength,
                                      100.0 / pairs * (1 - numberShare));
            }
        }
        insertTable(rows, 2 * pairs, {}, widths);
    }

    void estimates() {
        section("Точечные оценки");
        paragraph();
        QTextTable* table =
            cursor_.insertTable(int(report_.estimates.size()), 3, tableFormat(false));
        for (std::size_t r = 0; r < report_.estimates.size(); ++r) {
            const ReportEstimate& estimate = report_.estimates[r];
            QTextCursor captionAt = table->cellAt(int(r), 0).firstCursorPosition();
            captionAt.insertText(Utf8(estimate.caption), text());
            symbol(table->cellAt(int(r), 1).firstCursorPosition(), estimate.symbol);
            QTextCursor valueAt = table->cellAt(int(r), 2).firstCursorPosition();
            valueAt.insertText(Utf8(estimate.value), text(10, true));
        }
        cursor_.movePosition(QTextCursor::End);
    }

    // The symbols as the main window draws them: X with a bar; S with 2 above and o below; S
    // with 2; S with o. Each followed by "=".
    void symbol(QTextCursor at, ReportEstimate::Symbol which) {
        QTextCharFormat letter = text(12);
        QTextCharFormat super = text(10);
        super.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        QTextCharFormat sub = text(10);
        sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        using Symbol = ReportEstimate::Symbol;
        switch (which) {
        case Symbol::Mean: {
            QTextCharFormat barred = letter;
            barred.setFontOverline(true);
            at.insertText(QStringLiteral("X"), barred);
            break;
        }
        case Symbol::UnbiasedVariance:
            at.insertText(QStringLiteral("S"), letter);
            at.insertText(QStringLiteral("2"), super);
            at.insertText(QStringLiteral("o"), sub);
            break;
        case Symbol::BiasedVariance:
            at.insertText(QStringLiteral("S"), letter);
            at.insertText(QStringLiteral("2"), super);
            break;
        case Symbol::StandardDeviation:
            at.insertText(QStringLiteral("S"), letter);
            at.insertText(QStringLiteral("o"), sub);
            break;
        }
        at.insertText(QStringLiteral(" ="), letter);
    }

    void failureNote(const std::string& failure) {
        if (failure.empty())
            return;
        QTextCharFormat format = text(10);
        format.setFontItalic(true);
        line(Utf8(failure), format, 2);
    }

    // `sparse`: a table whose titles, notes and verdicts span the whole row and whose name/value
    // rows have the name over columns 0..3 and the value over the rest.
    void table(const ReportTable& table, const std::vector<int>& leftColumns, bool sparse = false) {
        section(table.caption);
        std::size_t columns = 0;
        for (const std::vector<std::string>& row : table.rows)
            columns = std::max(columns, row.size());
        if (sparse)
            columns = std::max<std::size_t>(columns, 5);
        if (!table.rows.empty() && columns > 0) {
            QTextTable* grid =
                insertTablePart(table.rows, 1, table.rows.size(), int(columns), leftColumns, {});
            if (sparse) {
                for (std::size_t r = 0; r < table.rows.size(); ++r) {
                    switch (RowKind(table.rows[r])) {
                    case ReportRowKind::Note:
                        grid->mergeCells(int(r), 0, 1, int(columns));
                        break;
                    case ReportRowKind::NameValue:
                        grid->mergeCells(int(r), 0, 1, 4);
                        grid->mergeCells(int(r), 4, 1, int(columns) - 4);
                        break;
                    case ReportRowKind::Cells:
                        break;
                    }
                }
                // A title or verdict reads from the left.
                for (std::size_t r = 1; r < table.rows.size(); ++r) {
                    if (RowKind(table.rows[r]) != ReportRowKind::Note)
                        continue;
                    QTextCursor at = grid->cellAt(int(r), 0).firstCursorPosition();
                    QTextBlockFormat block = at.blockFormat();
                    block.setAlignment(Qt::AlignLeft);
                    block.setNonBreakableLines(false);
                    at.setBlockFormat(block);
                }
            }
        }
        failureNote(table.failure);
    }

    void chart(const ReportChart& chart, int index) {
        QTextBlockFormat block;
        block.setTopMargin(10);
        block.setAlignment(Qt::AlignHCenter);
        paragraph(block);
        switch (charts_) {
        case ChartEmbedding::Picture: {
            const QString name = QStringLiteral("chart-%1.png").arg(index + 1);
            doc_->addResource(QTextDocument::ImageResource, QUrl(name),
                              ReportChartImage(chart, 2.0));
            QTextImageFormat image;
            image.setName(name);
            image.setWidth(kReportChartWidth);
            image.setHeight(kReportChartHeight);
            cursor_.insertImage(image);
            break;
        }
        case ChartEmbedding::SvgDataUri: {
            const QString name = QStringLiteral("data:image/svg+xml;base64,") +
                                 QString::fromLatin1(ReportChartSvg(chart).toBase64());
            QTextImageFormat image;
            image.setName(name);
            image.setWidth(kReportChartWidth);
            image.setHeight(kReportChartHeight);
            // The document itself never draws it; an empty picture keeps it from looking.
            doc_->addResource(QTextDocument::ImageResource, QUrl(name), QImage());
            cursor_.insertImage(image);
            break;
        }
        }
        failureNote(chart.failure.empty() ? std::string() : chart.title + ": " + chart.failure);
    }

    const LabReport& report_;
    ChartEmbedding charts_;
    std::unique_ptr<QTextDocument> doc_;
    QTextCursor cursor_;
    bool first_ = true;
};

} // namespace

std::unique_ptr<QTextDocument> LayOutReport(const LabReport& report, ChartEmbedding charts) {
    return Layout(report, charts).run();
}

} // namespace pelor
