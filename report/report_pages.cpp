// SPDX-License-Identifier: MIT
// The lab report on pages (a PDF, a printer, the print preview): laid out here line by line and
// row by row and painted straight onto the device. Every row of a table is one line, so a page
// break falls between rows, and a table that goes on over a page starts it with its header row.
// Rich-text tables would do the same, but lay out and paint each cell at a tenth of a
// millisecond twice over: half a second for a sample of 500 values.
#include "lab_report.h"
#include "paged_table.h"
#include "report_chart.h"
#include "report_formats.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pelor {

namespace {

// Pages are laid out in pixels at 96 dpi, whatever the device, and painted scaled: a PDF, a
// printer and the preview then break the pages at the same rows.
constexpr double kLayoutDpi = 96.0;
// The band under the text of every page that holds the page number.
constexpr double kFooterMillimetres = 8.0;
// Added on each side of a cell's text, in layout pixels: a column is 8 wider than its widest text
// and a row 8 higher than its line. columnWidths(), heightOf() and paintRow() must agree on it, or
// a text measured to fit no longer does.
constexpr double kCellPadding = 4;
// The padding of the estimates' unruled rows, and the unit of the gaps between caption, symbol and
// value.
constexpr double kPlainCellPadding = 2;
const QColor kRuleColour(0x40, 0x40, 0x40);

QString Utf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A font by its size in points at 96 dpi (or in pixels), unhinted, so that widths measured at
// 96 dpi hold on a device of any resolution.
struct FontStyle {
    double size = 10;
    bool bold = false;
    bool italic = false;
    bool overline = false;
    // With this set, `size` counts layout pixels: 16 becomes 16 * 72 / 96 = 12 points.
    bool pixels = false;

    // Scale 1 gives the font for measuring; for painting, the factor the painter is scaled by is
    // passed. At 1200 dpi that is 12.5: 9.5 points become 0.76, which the painter resolves to
    // 12.67 pixels and its transformation enlarges to 158.3, the size of 9.5 points on that
    // device.
    QFont font(double scale = 1) const {
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setHintingPreference(QFont::PreferNoHinting);
        // A painter resolves a font in points at its device's resolution and then scales it with
        // its transformation: the font for painting is as many times smaller.
        const double points = pixels ? size * 72.0 / kLayoutDpi : size;
        font.setPointSizeF(points / scale);
        font.setBold(bold);
        font.setItalic(italic);
        font.setOverline(overline);
        return font;
    }
};

// The device the pages are measured on: 96 dpi.
class MeasureDevice {
public:
    // One pixel is enough, for nothing is drawn on the image: it only lends its resolution to the
    // metrics. 96 / 0.0254 is 3779.5 and rounds to 3780 dots per metre.
    MeasureDevice() : image_(1, 1, QImage::Format_RGB32) {
        const int dotsPerMeter = int(std::lround(kLayoutDpi / 0.0254));
        image_.setDotsPerMeterX(dotsPerMeter);
        image_.setDotsPerMeterY(dotsPerMeter);
    }
    QFontMetricsF metrics(const FontStyle& style) { return QFontMetricsF(style.font(), &image_); }

    // The metrics of a style, made once, with the widths of the texts measured in it: a
    // working's texts measure thousands of pieces in a few styles, many of them alike ("+ ",
    // "= ", "…", small numbers).
    struct Measured {
        FontStyle style;
        QFontMetricsF metrics;
        double blank;
        QHash<QString, double> widths;

        double width(const QString& text) {
            const auto found = widths.constFind(text);
            if (found != widths.constEnd())
                return *found;
            const double measured = metrics.horizontalAdvance(text);
            widths.insert(text, measured);
            return measured;
        }
    };

    Measured& measured(const FontStyle& style) {
        for (Measured& known : cache_) {
            if (known.style.size == style.size && known.style.bold == style.bold &&
                known.style.italic == style.italic && known.style.overline == style.overline &&
                known.style.pixels == style.pixels)
                return known;
        }
        QFontMetricsF fontMetrics = metrics(style);
        const double blank = fontMetrics.horizontalAdvance(QLatin1Char(' '));
        return cache_.emplace_back(Measured{style, fontMetrics, blank, {}});
    }

    const QFontMetricsF& cached(const FontStyle& style) { return measured(style).metrics; }

private:
    QImage image_;
    std::deque<Measured> cache_;
};

// A piece of markup placed on a line: its text in its style, `x` from the line's start.
struct PlacedRun {
    QString text;
    MathStyle style = MathStyle::Plain;
    double x = 0;
};

// One line of a text of markup as it is painted, and its width without the blanks at its end.
struct MathLine {
    std::vector<PlacedRun> runs;
    double width = 0;
};

// The font of a run: a subscript and a superscript smaller, a bar as an overline.
FontStyle RunStyle(const FontStyle& base, MathStyle style) {
    FontStyle font = base;
    if (style == MathStyle::Subscript || style == MathStyle::Superscript)
        font.size = base.size * 0.72;
    if (style == MathStyle::Bar)
        font.overline = true;
    return font;
}

// What is painted on one page, in layout pixels from the page's top left corner.
struct Piece {
    // Counted from 0. Pieces are recorded in ascending page order, and PrintReport() depends on
    // that to paint them in one pass.
    int page;
    // Runs after the layout is done, on a painter already scaled to layout pixels; `scale` is
    // there for FontStyle::font(). The closures may hold pointers to the PageLayout and into the
    // report, so both must outlive them.
    std::function<void(QPainter&, double scale)> paint;
};

class PageLayout {
public:
    // `page` is the room for text in layout pixels, without the footer's band. The report is kept
    // by reference, not copied.
    PageLayout(const LabReport& report, const QSizeF& page)
        : report_(report), page_(page), plain_{9.5}, bold_{9.5, true},
          plainMetrics_(measure_.metrics(plain_)), boldMetrics_(measure_.metrics(bold_)) {}

    std::vector<Piece> run() {
        for (const ReportBlock& block : ReportOutline(report_))
            std::visit([this](const auto& b) { draw(b); }, block);
        return std::move(pieces_);
    }

    // Final only once run() has returned; before that it is 1.
    int pageCount() const { return pageIndex_ + 1; }

private:
    struct Cell {
        QString text;
        QRectF rect;
        Qt::Alignment align;
        bool header;
        bool wrap;
    };

    // Room for `height` on this page, or a new page. A margin above is dropped at a page's top.
    double place(double height, double marginAbove = 0) {
        // A block higher than a whole page is put at the top of one and runs over its end; without
        // the test for y_ > 0 it could leave an empty page before it. On a page 979 high, with y_
        // at 960, a block of 25 goes to the top of the next page.
        if (y_ > 0 && y_ + marginAbove + height > page_.height()) {
            ++pageIndex_;
            y_ = 0;
        }
        if (y_ > 0)
            y_ += marginAbove;
        const double top = y_;
        y_ += height;
        return top;
    }

    // The same test as in place(), without moving the cursor. At a page's top it holds for any
    // height, so a caller that breaks the page when it fails leaves no empty page behind.
    bool fits(double height, double marginAbove = 0) const {
        return y_ == 0 || y_ + marginAbove + height <= page_.height();
    }

    // The rectangle is 1e6 high so that the width alone limits the text.
    double wrappedHeight(const QString& text, const FontStyle& style, double width) {
        return measure_.metrics(style)
            .boundingRect(QRectF(0, 0, width, 1e6), int(Qt::TextWordWrap), text)
            .height();
    }

    // `keepWith` is the height of what should follow on the same page. It is tested but not taken:
    // the cursor moves past the text alone. If the two do not fit together, the page is broken
    // here, and place() then finds y_ at 0 and drops the margin.
    void line(const QString& text, const FontStyle& style, double marginAbove = 0,
              double keepWith = 0) {
        const double height = wrappedHeight(text, style, page_.width());
        if (!fits(height + keepWith, marginAbove)) {
            ++pageIndex_;
            y_ = 0;
        }
        const double top = place(height, marginAbove);
        const QRectF rect(0, top, page_.width(), height);
        // Text, style and rectangle are copied in, since the piece is painted long after this
        // call. No pen is set: the text relies on PrintReport() giving each piece a painter with
        // its initial black pen.
        pieces_.push_back({pageIndex_, [text, style, rect](QPainter& painter, double scale) {
                               painter.setFont(style.font(scale));
                               painter.drawText(rect, int(Qt::AlignLeft | Qt::TextWordWrap), text);
                           }});
    }

    void section(const std::string& caption, double keepWith) {
        line(Utf8(caption), {12, true}, 14, keepWith);
    }

    void draw(const ReportHeadingBlock& heading) {
        line(Utf8(heading.programName), {16, true});
        line(Utf8(heading.title), {13, true}, 4);
        for (std::size_t i = 0; i < heading.lines.size(); ++i)
            line(Utf8(heading.lines[i]), {}, i == 0 ? 10 : 0);
    }

    // columnWidths() and paintRow() both measure with this, so a centred or right-aligned text is
    // placed by the same width its column was made for.
    double textWidth(const QString& text, bool header) const {
        return (header ? boldMetrics_ : plainMetrics_).horizontalAdvance(text);
    }

    double rowHeight() const { return plainMetrics_.height() + 2 * kCellPadding; }

    // A row of ruled cells, each with its text in its place.
    void paintRow(std::vector<Cell> cells) {
        // The piece captures `this` for the fonts and metrics, and takes the cells over by moving
        // them.
        pieces_.push_back(
            {pageIndex_, [this, cells = std::move(cells)](QPainter& painter, double scale) {
                 const QFont plain = plain_.font(scale);
                 const QFont bold = bold_.font(scale);
                 painter.setPen(QPen(kRuleColour, 1));
                 // The shades and outlines of the whole row come first and the texts in a second
                 // pass, so that a cell's shade cannot cover its neighbour's text.
                 for (const Cell& cell : cells) {
                     if (cell.header)
                         painter.fillRect(cell.rect, kReportHeaderShade);
                     painter.drawRect(cell.rect);
                 }
                 painter.setPen(Qt::black);
                 for (const Cell& cell : cells) {
                     if (cell.text.isEmpty())
                         continue;
                     painter.setFont(cell.header ? bold : plain);
                     const QRectF inner = cell.rect.adjusted(kCellPadding, kCellPadding,
                                                             -kCellPadding, -kCellPadding);
                     // rowCells() asks for wrapping in notes alone; heightOf() has measured the
                     // note at this same inner width.
                     if (cell.wrap) {
                         painter.drawText(inner, int(cell.align | Qt::TextWordWrap), cell.text);
                         continue;
                     }
                     // One line: placed by the width measured at 96 dpi.
                     const double width = textWidth(cell.text, cell.header);
                     // In a cell 100 wide from x = 0, the inner part runs from 4 to 96. A text 30
                     // wide starts at 4 on the left, at 66 on the right and at 35 in the centre.
                     double x = inner.left();
                     if (cell.align & Qt::AlignRight)
                         x = inner.right() - width;
                     else if (cell.align & Qt::AlignHCenter)
                         x = inner.left() + (inner.width() - width) / 2;
                     // Drawing at a point takes the baseline, not the top, hence the ascent. The
                     // plain font's ascent serves header cells too, as rowHeight() serves header
                     // rows.
                     painter.drawText(QPointF(x, inner.top() + plainMetrics_.ascent()), cell.text);
                 }
             }});
    }

    // The columns' widths: each as wide as its widest text of a full row; in a spanning table a
    // name's columns 0..3 and a value's columns 4.. are widened to hold them.
    std::vector<double> columnWidths(const ReportTableBlock& table) {
        const std::size_t columns = table.columns();
        const bool sparse = table.layout == ReportTableLayout::Spanning;
        std::vector<double> widths(columns, 0);
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const ReportRow& row = table.rows[r];
            if (row.kind != ReportRowKind::Cells)
                continue;
            for (std::size_t c = 0; c < row.cells.size(); ++c)
                widths[c] = std::max(widths[c], textWidth(Utf8(row.cells[c]), r == 0));
        }
        for (double& width : widths)
            width += 2 * kCellPadding;
        if (!sparse)
            return widths;
        auto widen = [&widths](std::size_t first, std::size_t end, double needed) {
            double have = 0;
            for (std::size_t c = first; c < end; ++c)
                have += widths[c];
            if (needed > have) {
                for (std::size_t c = first; c < end; ++c)
                    widths[c] += (needed - have) / double(end - first);
            }
        };
        double notes = 0;
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const ReportRow& row = table.rows[r];
            switch (row.kind) {
            case ReportRowKind::NameValue:
                widen(0, 4, textWidth(Utf8(row.name()), r == 0) + 2 * kCellPadding);
                break;
            case ReportRowKind::Note:
                notes = std::max(notes, textWidth(Utf8(row.note()), r == 0) + 2 * kCellPadding);
                break;
            case ReportRowKind::Cells:
                break;
            }
        }
        // A value as long as a sentence wraps within what the names leave of the page.
        double names = 0;
        for (std::size_t c = 0; c < 4 && c < columns; ++c)
            names += widths[c];
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const ReportRow& row = table.rows[r];
            if (row.kind == ReportRowKind::NameValue)
                widen(4, columns,
                      std::min(textWidth(Utf8(row.value()), r == 0) + 2 * kCellPadding,
                               std::max(0.0, page_.width() - names)));
        }
        // A note is a line of its own as far as the page allows; past that it wraps.
        widen(0, columns, std::min(notes, page_.width()));
        return widths;
    }

    // Column groups of two across the whole width, each group's width split between its
    // columns as their widest texts need.
    std::vector<double> groupWidths(const ReportTableBlock& table) {
        double first = 0, second = 0;
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const std::vector<std::string>& cells = table.rows[r].cells;
            for (std::size_t c = 0; c < cells.size(); ++c) {
                double& widest = c % 2 == 0 ? first : second;
                widest = std::max(widest, textWidth(Utf8(cells[c]), r == 0));
            }
        }
        const int groups = std::max(1, table.groups);
        const double share = (first + 2 * kCellPadding) / (first + second + 4 * kCellPadding);
        const double groupWidth = page_.width() / groups;
        std::vector<double> widths;
        for (int g = 0; g < groups; ++g) {
            widths.push_back(groupWidth * share);
            widths.push_back(groupWidth * (1 - share));
        }
        return widths;
    }

    // The cells of one row over columns of `widths`, at `top`, `height` high.
    std::vector<Cell> rowCells(const ReportRow& row, bool header, const std::vector<double>& widths,
                               double top, double height, const std::vector<int>& leftColumns) {
        std::vector<Cell> cells;
        auto span = [&widths](std::size_t first, std::size_t end) {
            double x = 0, width = 0;
            for (std::size_t c = 0; c < end; ++c)
                (c < first ? x : width) += widths[c];
            return std::pair{x, width};
        };
        const Qt::Alignment nameAlign = header ? Qt::AlignHCenter : Qt::AlignLeft;
        const Qt::Alignment valueAlign = header ? Qt::AlignHCenter : Qt::AlignRight;
        switch (row.kind) {
        case ReportRowKind::Note: {
            const auto [x, width] = span(0, widths.size());
            const QString text = Utf8(row.note());
            cells.push_back({text, QRectF(x, top, width, height), nameAlign, header,
                             wraps(text, header, width)});
            break;
        }
        case ReportRowKind::NameValue: {
            const auto [nameX, nameWidth] = span(0, 4);
            const auto [valueX, valueWidth] = span(4, widths.size());
            const QString value = Utf8(row.value());
            cells.push_back({Utf8(row.name()), QRectF(nameX, top, nameWidth, height), nameAlign,
                             header, false});
            cells.push_back({value, QRectF(valueX, top, valueWidth, height), valueAlign, header,
                             wraps(value, header, valueWidth)});
            break;
        }
        case ReportRowKind::Cells: {
            double x = 0;
            for (std::size_t c = 0; c < widths.size(); ++c) {
                const bool left =
                    std::find(leftColumns.begin(), leftColumns.end(), int(c)) != leftColumns.end();
                const Qt::Alignment align =
                    header ? Qt::AlignHCenter : (left ? Qt::AlignLeft : Qt::AlignRight);
                cells.push_back({c < row.cells.size() ? Utf8(row.cells[c]) : QString(),
                                 QRectF(x, top, widths[c], height), align, header, false});
                x += widths[c];
            }
            break;
        }
        }
        return cells;
    }

    // Whether a text wraps in a cell `width` wide. Decided once, on the widths measured here: a
    // text that fits is painted as one line, so that the printer's slightly different advances
    // never break a line the layout kept whole.
    bool wraps(const QString& text, bool header, double width) const {
        // Half a pixel for the rounding of the widths summed from their columns.
        return textWidth(text, header) > width - 2 * kCellPadding + 0.5;
    }

    double heightOf(const ReportRow& row, const std::vector<double>& widths) {
        if (row.kind == ReportRowKind::Cells)
            return rowHeight();
        const std::size_t first = row.kind == ReportRowKind::Note ? 0 : 4;
        double width = 0;
        for (std::size_t c = first; c < widths.size(); ++c)
            width += widths[c];
        const QString text = Utf8(row.cells[first]);
        if (!wraps(text, false, width))
            return rowHeight();
        return std::max(rowHeight(),
                        wrappedHeight(text, plain_, width - 2 * kCellPadding) + 2 * kCellPadding);
    }

    // A ruled table whose rows[0] is its header: the caption kept with the header and the first
    // row, the header again at the top of every page the table goes on to.
    void rows(const ReportTableBlock& table, const std::vector<double>& widths) {
        constexpr double kTableMargin = 4;
        const std::vector<ReportRow>& rows = table.rows;
        const double first = rows.size() > 1 ? heightOf(rows[1], widths) : 0;
        section(table.caption, kTableMargin + rowHeight() + first);
        if (rows.empty())
            return;
        place(0, kTableMargin);
        std::vector<double> heights;
        heights.reserve(rows.size());
        heights.push_back(rowHeight());
        for (std::size_t r = 1; r < rows.size(); ++r)
            heights.push_back(heightOf(rows[r], widths));
        PagePosition at{pageIndex_, y_};
        LayTableRows(heights, page_.height(), at, [&](std::size_t r, PagePosition position) {
            pageIndex_ = position.page;
            paintRow(
                rowCells(rows[r], r == 0, widths, position.top, heights[r], table.leftColumns));
        });
        pageIndex_ = at.page;
        y_ = at.top;
        y_ += kTableMargin;
    }

    void draw(const ReportParagraphBlock& paragraph) {
        line(Utf8(paragraph.text), {10, false, true}, 2);
    }

    void draw(const ReportTableBlock& table) {
        if (table.rows.empty() || table.columns() == 0)
            section(table.caption, 0);
        else
            rows(table, table.layout == ReportTableLayout::Groups ? groupWidths(table)
                                                                  : columnWidths(table));
    }

    // The symbols as the main window draws them: X with a bar; S with 2 above and o below it;
    // S with 2; S with o. Each followed by "=".
    void draw(const ReportEstimatesBlock& block) {
        const std::vector<ReportEstimate>& estimates = *block.estimates;
        const FontStyle caption{10};
        const FontStyle letter{16, false, false, false, true};
        const FontStyle small{11, false, false, false, true};
        const FontStyle value{10, true};
        const QFontMetricsF captionMetrics = measure_.metrics(caption);
        const QFontMetricsF letterMetrics = measure_.metrics(letter);
        const QFontMetricsF smallMetrics = measure_.metrics(small);
        double captionWidth = 0;
        for (const ReportEstimate& estimate : estimates)
            captionWidth =
                std::max(captionWidth, captionMetrics.horizontalAdvance(Utf8(estimate.caption)));
        const double symbolWidth = letterMetrics.horizontalAdvance(QStringLiteral("S")) +
                                   smallMetrics.horizontalAdvance(QStringLiteral("2")) +
                                   letterMetrics.horizontalAdvance(QStringLiteral(" = "));
        const double height = 2 * smallMetrics.height() + 2 * kPlainCellPadding;
        const double keep = height * double(estimates.size());
        section(block.caption, 4 + keep);
        place(0, 4);
        for (const ReportEstimate& estimate : estimates) {
            const double top = place(height);
            const QString captionText = Utf8(estimate.caption);
            const QString valueText = Utf8(estimate.value);
            const double left = kPlainCellPadding;
            const double symbolX = left + captionWidth + 4 * kPlainCellPadding;
            const double valueX = symbolX + symbolWidth + 2 * kPlainCellPadding;
            const double middle = top + height / 2;
            const ReportEstimate::Symbol symbol = estimate.symbol;
            pieces_.push_back(
                {pageIndex_, [=](QPainter& painter, double scale) {
                     const QFontMetricsF cm = captionMetrics;
                     const QFontMetricsF lm = letterMetrics;
                     const QFontMetricsF sm = smallMetrics;
                     painter.setPen(Qt::black);
                     const double textBaseline = middle - cm.height() / 2 + cm.ascent();
                     painter.setFont(caption.font(scale));
                     painter.drawText(QPointF(left, textBaseline), captionText);
                     const double letterBaseline = middle - lm.height() / 2 + lm.ascent();
                     using Symbol = ReportEstimate::Symbol;
                     FontStyle letterFont = letter;
                     letterFont.overline = symbol == Symbol::Mean;
                     painter.setFont(letterFont.font(scale));
                     const QString name =
                         symbol == Symbol::Mean ? QStringLiteral("X") : QStringLiteral("S");
                     painter.drawText(QPointF(symbolX, letterBaseline), name);
                     double x = symbolX + lm.horizontalAdvance(name);
                     painter.setFont(small.font(scale));
                     const double smallTop = middle - sm.height();
                     if (symbol == Symbol::UnbiasedVariance || symbol == Symbol::BiasedVariance)
                         painter.drawText(QPointF(x, smallTop + sm.ascent()), QStringLiteral("2"));
                     if (symbol == Symbol::UnbiasedVariance || symbol == Symbol::StandardDeviation)
                         painter.drawText(QPointF(x, smallTop + sm.height() + sm.ascent()),
                                          QStringLiteral("o"));
                     x = symbolX + lm.horizontalAdvance(QStringLiteral("S")) +
                         sm.horizontalAdvance(QStringLiteral("2"));
                     painter.setFont(letter.font(scale));
                     painter.drawText(QPointF(x, letterBaseline), QStringLiteral(" ="));
                     painter.setFont(value.font(scale));
                     painter.drawText(QPointF(valueX, textBaseline), valueText);
                 }});
        }
    }

    void draw(const ReportChartBlock& block) {
        const double top = place(kReportChartHeight, 10);
        const QRectF area((page_.width() - kReportChartWidth) / 2, top, kReportChartWidth,
                          kReportChartHeight);
        const ReportChart* shown = block.chart;
        pieces_.push_back({pageIndex_, [shown, area](QPainter& painter, double) {
                               PaintReportChart(painter, area, *shown);
                           }});
    }

    // ----- texts of markup -----

    // The height of a line of markup in `base`: room above for a superscript and below for a
    // subscript.
    double mathLineHeight(const FontStyle& base) { return measure_.cached(base).height() * 1.25; }

    // Markup broken into lines at most `width` wide, at its blanks only: a subscript or
    // superscript stays with its letter, and a word longer than the width stands alone.
    std::vector<MathLine> wrapMath(const std::string& markup, const FontStyle& base, double width,
                                   double* longestWord = nullptr) {
        std::vector<MathLine> lines(1);
        std::vector<PlacedRun> word;
        double wordWidth = 0;
        double blanks = 0; // the word's blanks at its end
        double x = 0;
        auto flush = [&] {
            if (word.empty())
                return;
            if (longestWord != nullptr)
                *longestWord = std::max(*longestWord, wordWidth - blanks);
            if (x > 0 && x + wordWidth - blanks > width) {
                lines.emplace_back();
                x = 0;
            }
            // Runs of one style side by side are painted as one text, so that a reader of the
            // PDF finds its blanks.
            MathLine& line = lines.back();
            for (PlacedRun& run : word) {
                if (!line.runs.empty() && line.runs.back().style == run.style)
                    line.runs.back().text += run.text;
                else
                    line.runs.push_back({std::move(run.text), run.style, run.x + x});
            }
            x += wordWidth;
            line.width = x - blanks;
            word.clear();
            wordWidth = 0;
            blanks = 0;
        };
        for (const MathRun& run : ParseMath(markup)) {
            MeasureDevice::Measured& measured = measure_.measured(RunStyle(base, run.Style));
            const QString text = Utf8(run.Text);
            qsizetype from = 0;
            while (from < text.size()) {
                qsizetype end = text.indexOf(QLatin1Char(' '), from);
                end = end < 0 ? text.size() : end;
                qsizetype after = end;
                while (after < text.size() && text[after] == QLatin1Char(' '))
                    ++after;
                blanks = double(after - end) * measured.blank;
                const double pieceWidth = measured.width(text.mid(from, end - from)) + blanks;
                word.push_back({text.mid(from, after - from), run.Style, wordWidth});
                wordWidth += pieceWidth;
                if (after > end)
                    flush();
                from = after;
            }
        }
        flush();
        return lines;
    }

    // Paints a line of markup with its baseline at `baseline`, starting at `left`.
    static void paintMath(QPainter& painter, double scale, const MathLine& line,
                          const FontStyle& base, double left, double baseline, double ascent) {
        for (const PlacedRun& run : line.runs) {
            double shift = 0;
            if (run.style == MathStyle::Superscript)
                shift = -0.38 * ascent;
            else if (run.style == MathStyle::Subscript)
                shift = 0.22 * ascent;
            painter.setFont(RunStyle(base, run.style).font(scale));
            painter.drawText(QPointF(left + run.x, baseline + shift), run.text);
        }
    }

    // A paragraph of markup, line by line: a page break falls between its lines, never within
    // one. The first line is kept with `keepWith` below it.
    void mathParagraph(const std::string& markup, const FontStyle& style, double indent,
                       double marginAbove, double keepWith = 0) {
        const std::vector<MathLine> lines = wrapMath(markup, style, page_.width() - indent);
        const double height = mathLineHeight(style);
        const QFontMetricsF& metrics = measure_.cached(style);
        const double ascent = metrics.ascent();
        const double offset = (height - metrics.height()) / 2 + ascent;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const double margin = i == 0 ? marginAbove : 0;
            if (i == 0 && !fits(height + keepWith, margin)) {
                ++pageIndex_;
                y_ = 0;
            }
            const double top = place(height, margin);
            pieces_.push_back({pageIndex_, [line = lines[i], style, indent, top, offset,
                                            ascent](QPainter& painter, double scale) {
                                   painter.setPen(Qt::black);
                                   paintMath(painter, scale, line, style, indent, top + offset,
                                             ascent);
                               }});
        }
    }

    // A cell of a working's table as it is painted.
    struct MathCell {
        QRectF rect;
        bool header = false;
        bool right = false;
        std::vector<MathLine> lines;
    };

    // The widths of a working's table from its cells laid on one line: each column as wide as
    // its widest cell when the page holds them all; otherwise the widest are cut to one level,
    // never below a cell's longest word, and wrap at their blanks.
    static std::vector<double> mathColumnWidths(const std::vector<std::vector<MathCell>>& cells,
                                                const std::vector<std::vector<double>>& words,
                                                std::size_t columns, double room) {
        std::vector<double> whole(columns, 2 * kCellPadding), word(columns, 2 * kCellPadding);
        for (std::size_t r = 0; r < cells.size(); ++r) {
            for (std::size_t c = 0; c < columns; ++c) {
                const std::vector<MathLine>& lines = cells[r][c].lines;
                if (!lines.empty())
                    whole[c] = std::max(whole[c], lines.front().width + 2 * kCellPadding);
                word[c] = std::max(word[c], words[r][c] + 2 * kCellPadding);
            }
        }
        return FitColumnWidths(whole, word, room);
    }

    // A working's table, rows[0] its header, `indent` from the left: ruled as the report's other
    // tables, its header again at the top of every page it goes on to, no row cut by a page.
    // Each cell is measured once on one line; only a cell wider than its column is laid again.
    void mathTable(const std::vector<std::vector<std::string>>& rows, double indent) {
        constexpr double kTableMargin = 4;
        std::size_t columns = 0;
        for (const std::vector<std::string>& row : rows)
            columns = std::max(columns, row.size());
        if (rows.empty() || columns == 0)
            return;
        const std::vector<int> left = TextColumns(rows);
        std::vector<std::vector<MathCell>> cells(rows.size());
        std::vector<std::vector<double>> words(rows.size(), std::vector<double>(columns, 0));
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (std::size_t c = 0; c < columns; ++c) {
                MathCell& cell = cells[r].emplace_back();
                cell.header = r == 0;
                cell.right = r > 0 && std::find(left.begin(), left.end(), int(c)) == left.end();
                if (c < rows[r].size())
                    cell.lines =
                        wrapMath(rows[r][c], cell.header ? bold_ : plain_, 1e9, &words[r][c]);
            }
        }
        const std::vector<double> widths =
            mathColumnWidths(cells, words, columns, page_.width() - indent);
        // A row of plain texts is as high as the report's other table rows; one with a subscript
        // or a superscript gets room for them.
        const QFontMetricsF& metrics = measure_.cached(plain_);
        const double ascent = metrics.ascent();
        std::vector<double> heights(rows.size());
        std::vector<double> lineHeights(rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::size_t most = 1;
            bool scripts = false;
            double x = indent;
            for (std::size_t c = 0; c < columns; ++c) {
                MathCell& cell = cells[r][c];
                const double room = widths[c] - 2 * kCellPadding + 0.5;
                if (!cell.lines.empty() && cell.lines.front().width > room)
                    cell.lines = wrapMath(rows[r][c], cell.header ? bold_ : plain_, room);
                most = std::max(most, cell.lines.size());
                for (const MathLine& line : cell.lines) {
                    for (const PlacedRun& run : line.runs)
                        scripts = scripts || run.style == MathStyle::Subscript ||
                                  run.style == MathStyle::Superscript;
                }
                cell.rect = QRectF(x, 0, widths[c], 0);
                x += widths[c];
            }
            lineHeights[r] = scripts ? mathLineHeight(plain_) : metrics.height();
            heights[r] = double(most) * lineHeights[r] + 2 * kCellPadding;
        }
        place(0, kTableMargin);
        PagePosition at{pageIndex_, y_};
        LayTableRows(heights, page_.height(), at, [&](std::size_t r, PagePosition position) {
            std::vector<MathCell> row = cells[r];
            for (MathCell& cell : row)
                cell.rect = QRectF(cell.rect.left(), position.top, cell.rect.width(), heights[r]);
            const double lineHeight = lineHeights[r];
            const double offset = (lineHeight - metrics.height()) / 2 + ascent;
            pieces_.push_back(
                {position.page, [this, row = std::move(row), lineHeight, offset,
                                 ascent](QPainter& painter, double scale) {
                     painter.setPen(QPen(kRuleColour, 1));
                     for (const MathCell& cell : row) {
                         if (cell.header)
                             painter.fillRect(cell.rect, kReportHeaderShade);
                         painter.drawRect(cell.rect);
                     }
                     painter.setPen(Qt::black);
                     for (const MathCell& cell : row) {
                         const QRectF inner = cell.rect.adjusted(kCellPadding, kCellPadding,
                                                                 -kCellPadding, -kCellPadding);
                         double top = inner.top();
                         for (const MathLine& line : cell.lines) {
                             double x = inner.left();
                             if (cell.header)
                                 x += (inner.width() - line.width) / 2;
                             else if (cell.right)
                                 x = inner.right() - line.width;
                             paintMath(painter, scale, line, cell.header ? bold_ : plain_, x,
                                       top + offset, ascent);
                             top += lineHeight;
                         }
                     }
                 }});
        });
        pageIndex_ = at.page;
        y_ = at.top + kTableMargin;
    }

    void draw(const ReportTitleBlock& title) {
        for (std::size_t i = 0; i < title.fields.size(); ++i)
            line(Utf8(title.fields[i].first + ": " + title.fields[i].second), {11},
                 i == 0 ? 10 : 0);
    }

    void draw(const ReportLinesBlock& lines) {
        section(lines.caption, mathLineHeight({}) * double(lines.lines.size()));
        for (const std::string& text : lines.lines)
            line(Utf8(text), {});
    }

    // A step: what is computed, in bold, kept with its first line below; beneath it, indented,
    // its equation, its control and note, and its table.
    void draw(const ReportWorkingBlock& block) {
        constexpr double kIndent = 18;
        const FontStyle what{10, true};
        const FontStyle text{10};
        const double lineHeight = mathLineHeight(text);
        section(block.caption, 2 * lineHeight);
        if (block.legend != nullptr) {
            line(QStringLiteral("Обозначения"), what, 4, rowHeight() * 2);
            mathTable(*block.legend, 0);
        }
        for (const WorkingStep& step : block.section->Steps) {
            const std::string equation = StepEquation(step);
            const std::string check = StepCheckLine(step);
            if (!step.What.empty())
                mathParagraph(step.What, what, 0, 8,
                              equation.empty() && check.empty() ? rowHeight() * 2 : lineHeight);
            if (!equation.empty())
                mathParagraph(equation, text, kIndent, 2);
            if (!check.empty()) {
                FontStyle style = text;
                style.bold = step.Check == WorkingCheck::Fails;
                style.italic = step.Check == WorkingCheck::None;
                mathParagraph(check, style, kIndent, 2);
            }
            if (!step.Rows.empty())
                mathTable(step.Rows, kIndent);
        }
    }

    void draw(const ReportConclusionsBlock& block) {
        section(block.caption, mathLineHeight({}));
        for (const std::string& sentence : *block.sentences)
            mathParagraph(sentence, {}, 0, 4);
    }

    const LabReport& report_;
    QSizeF page_;
    // Must stay declared before the metrics, as must the two font styles: members are initialised
    // in the order of declaration, and the metrics are made from these.
    MeasureDevice measure_;
    FontStyle plain_;
    FontStyle bold_;
    QFontMetricsF plainMetrics_;
    QFontMetricsF boldMetrics_;
    std::vector<Piece> pieces_;
    int pageIndex_ = 0;
    // The next free height on the current page. 0 means that nothing stands on the page yet, which
    // place() and fits() rely on.
    double y_ = 0;
};

} // namespace

bool PrintReport(QPagedPaintDevice& device, const LabReport& report) {
    const QRectF paintRect = device.pageLayout().paintRectPixels(device.logicalDpiY());
    const double scale = device.logicalDpiY() / kLayoutDpi;
    const double footer = kFooterMillimetres / 25.4 * kLayoutDpi;
    const QSizeF page(paintRect.width() / scale, paintRect.height() / scale - footer);
    PageLayout layout(report, page);
    const std::vector<Piece> pieces = layout.run();
    const int pages = layout.pageCount();

    QPainter painter;
    if (!painter.begin(&device))
        return false;
    const FontStyle footerFont{11, false, false, false, true};
    auto next = pieces.begin();
    for (int index = 0; index < pages; ++index) {
        if (index > 0)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        painter.setClipRect(QRectF(QPointF(0, 0), page));
        for (; next != pieces.end() && next->page == index; ++next) {
            painter.save();
            next->paint(painter, scale);
            painter.restore();
        }
        painter.setClipping(false);
        painter.setFont(footerFont.font(scale));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(0, page.height(), page.width(), footer),
                         int(Qt::AlignHCenter | Qt::AlignBottom),
                         QStringLiteral("Страница %1 из %2").arg(index + 1).arg(pages));
        painter.restore();
    }
    return painter.end();
}

} // namespace pelor
