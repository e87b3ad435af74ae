// SPDX-License-Identifier: MIT
#include "report_document.h"

#include "lab_report.h"
#include "paged_table.h"
#include "report_chart.h"
#include "report_formats.h"

#include <QBrush>
#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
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
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <numeric>
#include <string>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

namespace pelor {

namespace {

// The text width of an office suite's default page, A4 with margins of 2 cm: 170 mm in points.
constexpr double kTextWidthPoints = 170 / 25.4 * 72;
// What Qt's OpenDocument writer makes of a ruled table's cell padding of 4, and of 2.
constexpr double kOdtCellPaddingPoints = 3;
constexpr double kOdtPlainPaddingPoints = 1.5;
// A cell's room beyond its text: the padding each side and the rule.
constexpr double kRuledCellPoints = 2 * kOdtCellPaddingPoints + 1;
constexpr double kPlainCellPoints = 2 * kOdtPlainPaddingPoints;
// The charts' pictures: twice their size at 96 dpi, 192 dpi on paper.
constexpr double kChartPictureScale = 2.0;

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Text widths in points as an office suite lays them out: measured at ten times 72 dpi, near
// the unhinted widths it uses, with one set of metrics per font. A text is shaped once per font:
// a report measures the same numbers in its tables and again in their working.
class PointWidths {
public:
    PointWidths() : image_(1, 1, QImage::Format_RGB32) {
        const int dotsPerMeter = int(std::lround(720 / 0.0254));
        image_.setDotsPerMeterX(dotsPerMeter);
        image_.setDotsPerMeterY(dotsPerMeter);
    }

    double of(const QString& text, const QTextCharFormat& format) {
        const std::pair<double, bool> key{format.fontPointSize(),
                                          format.fontWeight() >= QFont::Bold};
        auto found = fonts_.find(key);
        if (found == fonts_.end())
            found = fonts_.emplace(key, Font{QFontMetricsF(format.font(), &image_), {}}).first;
        Font& font = found->second;
        const auto known = font.widths.constFind(text);
        if (known != font.widths.cend())
            return *known;
        const double width = font.metrics.horizontalAdvance(text) / 10;
        font.widths.insert(text, width);
        return width;
    }

private:
    struct Font {
        QFontMetricsF metrics;
        QHash<QString, double> widths;
    };
    QImage image_;
    std::map<std::pair<double, bool>, Font> fonts_;
};

// Widens columns first..end-1 alike until together they hold `needed`.
void Widen(std::vector<double>& widths, std::size_t first, std::size_t end, double needed) {
    double have = 0;
    for (std::size_t c = first; c < end; ++c)
        have += widths[c];
    if (needed > have && end > first) {
        for (std::size_t c = first; c < end; ++c)
            widths[c] += (needed - have) / double(end - first);
    }
}

QList<QTextLength> InPoints(const std::vector<double>& widths) {
    QList<QTextLength> lengths;
    for (const double width : widths)
        lengths << QTextLength(QTextLength::FixedLength, width);
    return lengths;
}

// Column groups of two columns across the text width, each group split between its columns as
// their widest texts need (and a little wider than the text width only when those ask it).
QList<QTextLength> GroupWidths(double first, double second, int groups) {
    const double pair = std::max(kTextWidthPoints / groups, first + second);
    const double left = pair * first / (first + second);
    std::vector<double> widths;
    for (int g = 0; g < groups; ++g) {
        widths.push_back(left);
        widths.push_back(pair - left);
    }
    return InPoints(widths);
}

// Runs jobs one after another on a thread of its own, in the order they come.
class Worker {
public:
    Worker() : thread_([this] { loop(); }) {}
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;
    ~Worker() { stop(); }

    void post(std::function<void()> job) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            jobs_.push_back(std::move(job));
        }
        wake_.notify_one();
    }

    // Waits for every job posted, then passes on the first one's failure.
    void finish() {
        stop();
        if (failure_)
            std::rethrow_exception(failure_);
    }

private:
    void stop() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        if (thread_.joinable())
            thread_.join();
    }

    void loop() {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock<std::mutex> lock(mutex_);
                wake_.wait(lock, [this] { return done_ || !jobs_.empty(); });
                if (jobs_.empty())
                    return;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            try {
                if (!failure_)
                    job();
            } catch (...) {
                failure_ = std::current_exception();
            }
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool done_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};

class Layout {
public:
    explicit Layout(const LabReport& report)
        : report_(report), doc_(std::make_unique<QTextDocument>()), cursor_(doc_.get()) {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSizeF(10);
        doc_->setDefaultFont(font);
        doc_->setMetaInformation(QTextDocument::DocumentTitle,
                                 Utf8(report.programName + ": " + report.title));
    }

    std::unique_ptr<QTextDocument> run() {
        doc_->setUndoRedoEnabled(false);
        cursor_.beginEditBlock();
        outline_ = ReportOutline(report_);
        // The charts' pictures are painted and compressed meanwhile, each on a thread of its own:
        // they need nothing of the document.
        for (const ReportBlock& block : outline_) {
            if (const auto* chart = std::get_if<ReportChartBlock>(&block))
                pictures_.push_back(std::async(std::launch::async, ReportChartPng,
                                               std::cref(*chart->chart), kChartPictureScale));
        }
        for (const ReportBlock& block : outline_)
            std::visit([this](const auto& b) { draw(b); }, block);
        measurer_.finish();
        for (Pending& pending : pending_) {
            setWidths(pending.format, pending.widths);
            pending.table->setFormat(pending.format);
        }
        cursor_.endEditBlock();
        return std::move(doc_);
    }

private:
    QTextCharFormat text(double points = 10, bool bold = false) const {
        QTextCharFormat format;
        format.setFontFamilies({QStringLiteral("DejaVu Sans")});
        // Qt 6.4's OpenDocument writer names a text's font by the single family of old only
        // (otherwise "Sans", whatever the office suite makes of it): the font with the bar of x̄
        // and every Cyrillic letter is named outright.
        format.setProperty(QTextFormat::OldFontFamily, QStringLiteral("DejaVu Sans"));
        format.setFontPointSize(points);
        format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
        return format;
    }

    // Moves from the end of a cell's text to the start of the next cell, which holds a paragraph
    // of its own right after it. The document is built as one edit, so that it finds its frames
    // once at the end rather than after every step; until then a cursor cannot tell which table
    // it is in, and so cannot move by cell.
    static void nextCell(QTextCursor& at) { at.setPosition(at.position() + 1); }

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

    void draw(const ReportHeadingBlock& heading) {
        line(Utf8(heading.programName), text(16, true));
        line(Utf8(heading.title), text(13, true), 4);
        for (std::size_t i = 0; i < heading.lines.size(); ++i)
            line(Utf8(heading.lines[i]), text(), i == 0 ? 10 : 0);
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

    // Sets the widths of a table's columns, in points: Qt's OpenDocument writer writes a table's
    // width in points whatever its kind (100 % comes out as "100pt", a table too narrow for a
    // digit a line) and the columns' shares as lengths that office suites drop, and a table with
    // no widths is cut into equal columns, too narrow for a long number beside short ones.
    static void setWidths(QTextTableFormat& format, const QList<QTextLength>& widths) {
        double sum = 0;
        for (const QTextLength& width : widths)
            sum += width.rawValue();
        format.setWidth(QTextLength(QTextLength::FixedLength, sum));
        format.setColumnWidthConstraints(widths);
    }

    // Inserts a table whose columns get their widths once `measure` has measured its texts: that
    // is done on a thread of its own while the document is built, and the widths set at its end.
    QTextTable* insertMeasuredTable(int rows, int columns, const QTextTableFormat& format,
                                    std::function<QList<QTextLength>()> measure) {
        QTextTable* table = cursor_.insertTable(rows, columns, format);
        Pending& pending = pending_.emplace_back(Pending{table, format, {}});
        measurer_.post([&pending, measure = std::move(measure)] { pending.widths = measure(); });
        return table;
    }

    // The widest text of each column on one line, with the room the writer gives a cell: a
    // number never breaks. In a spanning table a name over columns 0..3 and a value over
    // the rest widen their columns alike; a value as long as a sentence gets what the names leave
    // of the text width and wraps at its blanks there, and a note across the row wraps. The
    // headers get their whole texts too where the text width holds them all, and otherwise wrap
    // at their blanks. The table then spans the text width, each column widened in proportion.
    QList<QTextLength> columnWidths(const ReportTableBlock& table) {
        const std::vector<ReportRow>& rows = table.rows;
        const std::size_t columns = table.columns();
        const QTextCharFormat plain = text(9.5);
        const QTextCharFormat bold = text(9.5, true);
        std::vector<double> cells(columns, 0);
        std::vector<double> headers(columns, 0);
        // A value's whole text and its longest word.
        struct Value {
            double whole, word;
        };
        std::vector<double> names, headerNames;
        std::vector<Value> values, headerValues;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const ReportRow& row = rows[r];
            const QTextCharFormat& format = r == 0 ? bold : plain;
            auto need = [&](const QString& cell) {
                return points_.of(cell, format) + kRuledCellPoints;
            };
            switch (row.kind) {
            case ReportRowKind::Note:
                break;
            case ReportRowKind::NameValue: {
                (r == 0 ? headerNames : names).push_back(need(Utf8(row.name())));
                const QString value = Utf8(row.value());
                double word = 0;
                for (const QString& piece : value.split(QLatin1Char(' ')))
                    word = std::max(word, need(piece));
                (r == 0 ? headerValues : values).push_back({need(value), word});
                break;
            }
            case ReportRowKind::Cells:
                for (std::size_t c = 0; c < row.cells.size() && c < columns; ++c) {
                    double& widest = (r == 0 ? headers : cells)[c];
                    widest = std::max(widest, need(Utf8(row.cells[c])));
                }
                break;
            }
        }
        const std::size_t nameEnd = std::min<std::size_t>(4, columns);
        auto spans = [&](std::vector<double>& widths, const std::vector<double>& nameNeeds,
                         const std::vector<Value>& valueNeeds) {
            for (const double needed : nameNeeds)
                Widen(widths, 0, nameEnd, needed);
            const double left =
                kTextWidthPoints - std::accumulate(widths.begin(), widths.begin() + nameEnd, 0.0);
            for (const Value& needed : valueNeeds)
                Widen(widths, nameEnd, columns,
                      needed.whole <= left ? needed.whole : std::max(needed.word, left));
        };
        spans(cells, names, values);
        std::vector<double> whole = cells;
        for (std::size_t c = 0; c < columns; ++c)
            whole[c] = std::max(whole[c], headers[c]);
        spans(whole, headerNames, headerValues);
        std::vector<double> widths =
            std::accumulate(whole.begin(), whole.end(), 0.0) <= kTextWidthPoints ? whole : cells;
        for (double& width : widths)
            width = std::max(width, kRuledCellPoints);
        const double sum = std::accumulate(widths.begin(), widths.end(), 0.0);
        if (sum < kTextWidthPoints) {
            for (double& width : widths)
                width *= kTextWidthPoints / sum;
        }
        return InPoints(widths);
    }

    // A table of text rows, the first row its header, columns in points; columns in
    // `leftColumns` are aligned left, the rest (the numbers) right.
    QTextTable* insertTable(const std::vector<ReportRow>& rows, int columns,
                            const std::vector<int>& leftColumns,
                            std::function<QList<QTextLength>()> widths) {
        paragraph();
        QTextTable* table =
            insertMeasuredTable(int(rows.size()), columns, tableFormat(true), std::move(widths));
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
                // A row is kept together on one page.
                block.setNonBreakableLines(true);
                at.setBlockFormat(block);
                if (std::size_t(c) < cells.size())
                    at.insertText(Utf8(cells[std::size_t(c)]), header ? bold : plain);
                nextCell(at);
            }
        };
        for (std::size_t r = 0; r < rows.size(); ++r)
            fill(rows[r].cells, r == 0);
        QTextTableCellFormat shaded;
        shaded.setBackground(kReportHeaderShade);
        for (int c = 0; c < columns; ++c)
            table->cellAt(0, c).setFormat(shaded);
        cursor_.movePosition(QTextCursor::End);
        return table;
    }

    // Column groups of two across the text width, each group split between its columns as
    // their widest texts need.
    QList<QTextLength> groupWidths(const ReportTableBlock& table) {
        double first = 0, second = 0;
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const std::vector<std::string>& cells = table.rows[r].cells;
            const QTextCharFormat format = text(9.5, r == 0);
            for (std::size_t c = 0; c < cells.size(); ++c) {
                double& widest = c % 2 == 0 ? first : second;
                widest = std::max(widest, points_.of(Utf8(cells[c]), format));
            }
        }
        return GroupWidths(first + kRuledCellPoints, second + kRuledCellPoints,
                           std::max(1, table.groups));
    }

    void draw(const ReportEstimatesBlock& block) {
        const std::vector<ReportEstimate>& estimates = *block.estimates;
        section(block.caption);
        paragraph();
        // Each column as wide as its widest text, with a blank's room between them.
        auto widths = [this, &estimates] {
            const QTextCharFormat caption = text();
            const QTextCharFormat value = text(10, true);
            double captionWidth = 0, valueWidth = 0;
            for (const ReportEstimate& estimate : estimates) {
                captionWidth = std::max(captionWidth, points_.of(Utf8(estimate.caption), caption));
                valueWidth = std::max(valueWidth, points_.of(Utf8(estimate.value), value));
            }
            const double symbolWidth = points_.of(QStringLiteral("S"), text(12)) +
                                       2 * points_.of(QStringLiteral("2"), text(10)) +
                                       points_.of(QStringLiteral(" ="), text(12));
            const double gap = points_.of(QStringLiteral(" "), caption);
            return InPoints({captionWidth + kPlainCellPoints + gap,
                             symbolWidth + kPlainCellPoints + gap, valueWidth + kPlainCellPoints});
        };
        QTextTable* table =
            insertMeasuredTable(int(estimates.size()), 3, tableFormat(false), widths);
        const QTextCharFormat caption = text();
        const QTextCharFormat value = text(10, true);
        for (std::size_t r = 0; r < estimates.size(); ++r) {
            const ReportEstimate& estimate = estimates[r];
            QTextCursor captionAt = table->cellAt(int(r), 0).firstCursorPosition();
            captionAt.insertText(Utf8(estimate.caption), caption);
            symbol(table->cellAt(int(r), 1).firstCursorPosition(), estimate.symbol);
            QTextCursor valueAt = table->cellAt(int(r), 2).firstCursorPosition();
            valueAt.insertText(Utf8(estimate.value), value);
        }
        cursor_.movePosition(QTextCursor::End);
    }

    // The symbols as the main window draws them: X with a bar; S with 2 above and o below; S
    // with 2; S with o. Each followed by "=". The bar is a combining macron after the X: Qt's
    // writer drops an overline, and every office suite places the mark over its letter.
    void symbol(QTextCursor at, ReportEstimate::Symbol which) {
        QTextCharFormat letter = text(12);
        QTextCharFormat super = text(10);
        super.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        QTextCharFormat sub = text(10);
        sub.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        using Symbol = ReportEstimate::Symbol;
        switch (which) {
        case Symbol::Mean:
            at.insertText(QStringLiteral("X\u0304"), letter);
            break;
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

    void draw(const ReportParagraphBlock& paragraph) {
        QTextCharFormat format = text(10);
        format.setFontItalic(true);
        line(Utf8(paragraph.text), format, 2);
    }

    // A spanning table's titles, notes and verdicts span the whole row and its name/value rows
    // have the name over columns 0..3 and the value over the rest.
    void draw(const ReportTableBlock& table) {
        section(table.caption);
        const std::size_t columns = table.columns();
        if (table.rows.empty() || columns == 0)
            return;
        const bool groups = table.layout == ReportTableLayout::Groups;
        QTextTable* grid =
            insertTable(table.rows, int(columns), table.leftColumns, [this, &table, groups] {
                return groups ? groupWidths(table) : columnWidths(table);
            });
        if (table.layout != ReportTableLayout::Spanning)
            return;
        // The merges as one edit: the document otherwise rescans every frame it holds after each
        // of them, which behind the working's many tables took longer than all else.
        cursor_.beginEditBlock();
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            switch (table.rows[r].kind) {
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
        cursor_.endEditBlock();
        // A title or verdict reads from the left.
        for (std::size_t r = 1; r < table.rows.size(); ++r) {
            if (table.rows[r].kind != ReportRowKind::Note)
                continue;
            QTextCursor at = grid->cellAt(int(r), 0).firstCursorPosition();
            QTextBlockFormat block = at.blockFormat();
            block.setAlignment(Qt::AlignLeft);
            block.setNonBreakableLines(false);
            at.setBlockFormat(block);
        }
    }

    // The chart as a PNG picture held by the document, which the writer stores as it stands.
    void draw(const ReportChartBlock&) {
        QTextBlockFormat block;
        block.setTopMargin(10);
        block.setAlignment(Qt::AlignHCenter);
        paragraph(block);
        const QString name = QStringLiteral("chart-%1.png").arg(++charts_);
        doc_->addResource(QTextDocument::ImageResource, QUrl(name),
                          pictures_[std::size_t(charts_ - 1)].get());
        QTextImageFormat image;
        image.setName(name);
        image.setWidth(kReportChartWidth);
        image.setHeight(kReportChartHeight);
        cursor_.insertImage(image);
    }

    // Markup as runs at `at`: a subscript and a superscript by their vertical alignment, which the
    // writer keeps as a span's text position; a bar as a combining macron after each of its
    // letters, since the writer drops an overline.
    static void insertMath(QTextCursor& at, const std::string& markup,
                           const QTextCharFormat& base) {
        for (const MathRun& run : ParseMath(markup)) {
            QTextCharFormat format = base;
            QString text = Utf8(run.Text);
            switch (run.Style) {
            case MathStyle::Plain:
                break;
            case MathStyle::Subscript:
                format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
                break;
            case MathStyle::Superscript:
                format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
                break;
            case MathStyle::Bar: {
                QString barred;
                for (const QChar letter : text) {
                    barred += letter;
                    if (!letter.isHighSurrogate())
                        barred += QChar(0x0304);
                }
                text = barred;
                break;
            }
            }
            at.insertText(text, format);
        }
    }

    // The width of markup on one line, and its longest piece between blanks: what a cell must
    // hold however narrow it is. A subscript or superscript is measured at its full size, as an
    // office suite lays out a number in a cell before it sets it smaller; a cell of several runs
    // (a symbol with its indices) is kept whole.
    std::pair<double, double> mathWidths(const std::string& markup, const QTextCharFormat& format) {
        const std::vector<MathRun> runs = ParseMath(markup);
        double whole = 0;
        for (const MathRun& run : runs)
            whole += points_.of(Utf8(run.Text), format);
        if (runs.size() > 1 || markup.find(' ') == std::string::npos)
            return {whole, whole};
        double word = 0;
        for (const QString& piece : Utf8(markup).split(QLatin1Char(' ')))
            word = std::max(word, points_.of(piece, format));
        return {whole, word};
    }

    void mathLine(const std::string& markup, const QTextCharFormat& format, double topMargin = 0,
                  double indent = 0) {
        QTextBlockFormat block;
        block.setTopMargin(topMargin);
        block.setLeftMargin(indent);
        paragraph(block);
        cursor_.setCharFormat(format);
        insertMath(cursor_, markup, format);
    }

    void draw(const ReportTitleBlock& title) {
        for (std::size_t i = 0; i < title.fields.size(); ++i)
            line(Utf8(title.fields[i].first + ": " + title.fields[i].second), text(11),
                 i == 0 ? 10 : 0);
    }

    void draw(const ReportLinesBlock& lines) {
        section(lines.caption);
        for (const std::string& text : lines.lines)
            line(Utf8(text), this->text(), 0);
    }

    // The columns of a working's table in points: each as wide as its widest cell on one line
    // where the text width holds them all; otherwise the widest are cut to one level, never
    // below the longest word of a cell, and wrap at their blanks there.
    QList<QTextLength> markupWidths(const std::vector<std::vector<std::string>>& rows,
                                    std::size_t columns, double room) {
        const QTextCharFormat plain = text(9.5);
        const QTextCharFormat bold = text(9.5, true);
        std::vector<double> whole(columns, kRuledCellPoints), word(columns, kRuledCellPoints);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const QTextCharFormat& format = r == 0 ? bold : plain;
            for (std::size_t c = 0; c < rows[r].size() && c < columns; ++c) {
                const auto [cellWhole, cellWord] = mathWidths(rows[r][c], format);
                whole[c] = std::max(whole[c], cellWhole + kRuledCellPoints);
                word[c] = std::max(word[c], cellWord + kRuledCellPoints);
            }
        }
        return InPoints(FitColumnWidths(whole, word, room));
    }

    // A working's table, rows[0] its header: cells of markup, numbers aligned right.
    void markupTable(const std::vector<std::vector<std::string>>& rows, double indent) {
        std::size_t columns = 0;
        for (const std::vector<std::string>& row : rows)
            columns = std::max(columns, row.size());
        if (rows.empty() || columns == 0)
            return;
        paragraph();
        QTextTableFormat format = tableFormat(true);
        format.setLeftMargin(indent);
        QTextTable* table = insertMeasuredTable(
            int(rows.size()), int(columns), format, [this, &rows, columns, indent] {
                return markupWidths(rows, columns, kTextWidthPoints - indent);
            });
        const QTextCharFormat plain = text(9.5);
        const QTextCharFormat bold = text(9.5, true);
        const std::vector<int> left = TextColumns(rows);
        QTextCursor at = cursor_;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < columns; ++c) {
                const bool header = r == 0;
                const bool alignLeft = std::find(left.begin(), left.end(), int(c)) != left.end();
                QTextBlockFormat block;
                block.setAlignment(header ? Qt::AlignHCenter
                                          : (alignLeft ? Qt::AlignLeft : Qt::AlignRight));
                at.setBlockFormat(block);
                if (c < rows[r].size())
                    insertMath(at, rows[r][c], header ? bold : plain);
                nextCell(at);
            }
        }
        QTextTableCellFormat shaded;
        shaded.setBackground(kReportHeaderShade);
        for (int c = 0; c < int(columns); ++c)
            table->cellAt(0, c).setFormat(shaded);
        cursor_.movePosition(QTextCursor::End);
    }

    // A step: what is computed in bold, beneath it and indented its equation, its control and
    // note, its table. Every line is a paragraph of its own and every table a table, so that a
    // student can edit and add to them.
    void draw(const ReportWorkingBlock& block) {
        constexpr double kIndent = 14;
        section(block.caption);
        if (block.legend != nullptr) {
            line(QStringLiteral("Обозначения"), text(10, true), 4);
            markupTable(*block.legend, 0);
        }
        for (const WorkingStep& step : block.section->Steps) {
            if (!step.What.empty())
                mathLine(step.What, text(10, true), 8);
            const std::string equation = StepEquation(step);
            if (!equation.empty())
                mathLine(equation, text(10), 2, kIndent);
            const std::string check = StepCheckLine(step);
            if (!check.empty()) {
                QTextCharFormat format = text(10, step.Check == WorkingCheck::Fails);
                format.setFontItalic(step.Check == WorkingCheck::None);
                mathLine(check, format, 2, kIndent);
            }
            if (!step.Rows.empty())
                markupTable(step.Rows, kIndent);
        }
    }

    void draw(const ReportConclusionsBlock& block) {
        section(block.caption);
        for (const std::string& sentence : *block.sentences)
            mathLine(sentence, text(10), 4);
    }

    const LabReport& report_;
    std::unique_ptr<QTextDocument> doc_;
    QTextCursor cursor_;
    bool first_ = true;
    int charts_ = 0;
    std::vector<std::future<QByteArray>> pictures_;
    // A table with the format to give it once its widths are measured.
    struct Pending {
        QTextTable* table;
        QTextTableFormat format;
        QList<QTextLength> widths;
    };
    // Used by the measurer's thread only, until it finishes; so is what its jobs read.
    std::vector<ReportBlock> outline_;
    PointWidths points_;
    std::deque<Pending> pending_;
    Worker measurer_; // last: it stops before what its jobs use goes
};

} // namespace

std::unique_ptr<QTextDocument> LayOutReport(const LabReport& report) {
    return Layout(report).run();
}

} // namespace pelor
