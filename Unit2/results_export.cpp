// SPDX-License-Identifier: MIT
#include "results_export.h"

#include "TForm2.h"
#include "engine_errors.h"
#include "error_report.h"
#include "paged_table.h"
#include "safe_file.h"
#include "step_chart.h"
#include "string_grid.h"
#include "ui_seams.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QSvgGenerator>

#include <algorithm>
#include <string>
#include <string_view>

namespace pelor {

// Collects the grid's texts by row and column, with row 0 as the header. Each row holds colCount()
// entries, hidden columns included, so an index here matches the same index in ShownSpans().
// saveTable() turns the result into tab-separated text, and paintTable() hands it to PrintTable()
// together with the spans.
std::vector<QStringList> ShownRows(const TStringGrid& grid) {
    std::vector<QStringList> rows;
    rows.reserve(std::size_t(grid.rowCount()));
    for (int row = 0; row < grid.rowCount(); ++row) {
        QStringList cells;
        for (int col = 0; col < grid.colCount(); ++col)
            cells << grid.cell(col, row);
        rows.push_back(cells);
    }
    return rows;
}

// Builds one list of widths per row, the header by a rule of its own and the rows below it from
// the grid's column spans. A spread cell carries its width and the cells it covers carry 0, which
// PrintTable() reads as "draw nothing here".
std::vector<std::vector<int>> ShownSpans(const TStringGrid& grid) {
    std::vector<std::vector<int>> spans;
    spans.reserve(std::size_t(grid.rowCount()));
    // The header row: a column hidden on screen goes under the shown header to its left, so that
    // paper shows the headers the screen shows.
    std::vector<int> header(std::size_t(grid.colCount()), 1);
    // -1 means that no header has been placed yet. A hidden first column therefore goes to the
    // else branch and keeps a place of its own, as there is nothing to its left to join. With four
    // columns of which 1 and 2 are hidden, the header becomes 3, 0, 0, 1.
    int shown = -1;
    for (int col = 0; col < grid.colCount(); ++col) {
        if (shown >= 0 && grid.isColumnHidden(col)) {
            header[std::size_t(col)] = 0;
            ++header[std::size_t(shown)];
        } else {
            shown = col;
        }
    }
    spans.push_back(std::move(header));
    for (int row = 1; row < grid.rowCount(); ++row) {
        std::vector<int> widths(std::size_t(grid.colCount()), 1);
        for (int col = 0; col < grid.colCount();) {
            // The grid is asked with row - 1, as row 1 here is the first one below the header. The
            // lower bound of 1 keeps the loop moving: a span of 0 would leave col where it is for
            // ever.
            const int span = std::max(1, grid.columnSpan(row - 1, col));
            for (int covered = 1; covered < span && col + covered < grid.colCount(); ++covered)
                widths[std::size_t(col + covered)] = 0;
            // The span is stored as the grid gives it, even where it reaches past the last column;
            // only the zeros are kept within the row. PrintTable() cuts it to the table's width
            // when it adds up the columns.
            widths[std::size_t(col)] = span;
            col += span;
        }
        spans.push_back(std::move(widths));
    }
    return spans;
}

void WriteFileSafely(const FilePath& path, const QByteArray& bytes) {
    // The length is passed along with the pointer, so zero bytes inside a picture do not end the
    // data early. The view borrows the bytes, which outlive the call.
    WriteFileSafely(path.bytes,
                    std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

// Works in two stages: the column widths are settled first, from single cells, then spread cells,
// then the page's width, and only after that are the caption and rows drawn. All measures are in
// the printer's pixels.
bool PrintTable(QPrinter& printer, const QString& caption, const std::vector<QStringList>& rows,
                const std::vector<std::vector<int>>& spans) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
    // Only the size of the printable area is used: the painter's origin already lies at its
    // corner, so keeping the offset would shift everything by the margins a second time.
    const QRectF area(QPointF(0, 0), page.size());

    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPointSizeF(13);
    captionFont.setBold(true);
    QFont cellFont(QStringLiteral("Arial"));
    cellFont.setPointSizeF(10);
    // Point sizes follow the printer's resolution once the painter is on the printer.
    const QFontMetricsF captionMetrics(captionFont, &printer);
    const QFontMetricsF cellMetrics(cellFont, &printer);

    int columns = 0;
    // Rows may differ in length; the longest one sets the number of columns.
    for (const QStringList& row : rows)
        columns = std::max(columns, int(row.size()));
    const double padding = cellMetrics.averageCharWidth();
    // A row or column that the spans do not mention counts as a single cell, so a caller that
    // passes no spans gets a plain table.
    const auto spanOf = [&](std::size_t row, int col) {
        if (row >= spans.size() || col >= int(spans[row].size()))
            return 1;
        return spans[row][std::size_t(col)];
    };
    std::vector<double> widths(std::size_t(columns), 0.0);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const QStringList& row = rows[r];
        for (int col = 0; col < row.size(); ++col) {
            // Covered cells (0) and spread cells (above 1) are left out here, so that a long
            // spread text does not blow up its first column.
            if (spanOf(r, col) == 1)
                widths[std::size_t(col)] =
                    std::max(widths[std::size_t(col)], cellMetrics.horizontalAdvance(row[col]));
        }
    }
    for (double& w : widths)
        w += 2 * padding;
    // A spreading text too wide for its columns widens the last of them, so that a verdict is
    // printed whole rather than cut.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (int col = 0; col < rows[r].size(); ++col) {
            const int span = spanOf(r, col);
            if (span <= 1)
                continue;
            // The span is cut at the last column. If three columns have 50, 30 and 40 and the text
            // needs 150, the last one grows by 30 to 70. Later rows see the new width and add only
            // what they still lack.
            const int last = std::min(columns, col + span) - 1;
            double have = 0;
            for (int c = col; c <= last; ++c)
                have += widths[std::size_t(c)];
            const double need = cellMetrics.horizontalAdvance(rows[r][col]) + 2 * padding;
            if (need > have)
                widths[std::size_t(last)] += need - have;
        }
    }
    double tableWidth = 0;
    for (const double w : widths)
        tableWidth += w;
    // The table fills the width of the page: a narrower one is widened to it, a wider one
    // narrowed, every column alike.
    if (tableWidth > 0) {
        // A table without columns has no width, and the check above keeps it out of this division.
        // A table 8000 wide on a page of 6000 gets the factor 0.75.
        const double scale = area.width() / tableWidth;
        for (double& w : widths)
            w *= scale;
    }
    // One height serves every row, which is why LayTableRows() below gets a list of equal values.
    const double rowHeight = cellMetrics.height() * 1.6;

    double y = 0;
    painter.setFont(captionFont);
    const QRectF captionRect(0, y, area.width(), captionMetrics.height() * 3);
    // The caption may wrap, so its real height is measured within a frame three lines high. The
    // table then starts one caption line below the text rather than below the whole frame.
    const QRectF used =
        painter.boundingRect(captionRect, Qt::AlignLeft | Qt::TextWordWrap, caption);
    painter.drawText(captionRect, Qt::AlignLeft | Qt::TextWordWrap, caption);
    y += used.height() + captionMetrics.height();

    painter.setFont(cellFont);
    // Draws row r with its upper edge at top. It depends on the widths being final, since it adds
    // them up afresh for each cell.
    auto drawRow = [&](std::size_t r, double top) {
        const bool header = r == 0;
        const QStringList& row = rows[r];
        double x = 0;
        // Runs over all columns of the table rather than the cells of this row, so a short row is
        // still ruled to the right edge, with empty cells.
        for (int col = 0; col < columns; ++col) {
            const int span = spanOf(r, col);
            if (span == 0)
                continue; // drawn with the cell to its left
            // A spread cell takes the widths of all its columns and moves x past them at once; the
            // covered cells are skipped and must not move x again.
            double width = 0;
            for (int c = col; c < std::min(columns, col + span); ++c)
                width += widths[std::size_t(c)];
            const QRectF cell(x, top, width, rowHeight);
            if (header)
                painter.fillRect(cell, kTableHeaderColour);
            painter.setPen(Qt::black);
            painter.drawRect(cell);
            const QString text = col < row.size() ? row[col] : QString();
            const QRectF inner = cell.adjusted(padding, 0, -padding, 0);
            if (header)
                painter.drawText(inner, Qt::AlignVCenter | Qt::AlignHCenter, text);
            else if (span > 1)
                painter.drawText(inner, Qt::AlignVCenter | Qt::AlignLeft,
                                 cellMetrics.elidedText(text, Qt::ElideRight, inner.width()));
            else
                painter.drawText(inner, Qt::AlignVCenter | Qt::AlignRight, text);
            x += width;
        }
    };
    // The pages break as the lab report's do: between rows, the header again on every page.
    PagePosition at{0, y};
    // The number of page breaks made so far. A new page is started only when a row is about to be
    // drawn on it, so no blank page follows the last row. The loop catches up if the position is
    // more than one page ahead.
    int printed = 0;
    LayTableRows(std::vector<double>(rows.size(), rowHeight), area.height(), at,
                 [&](std::size_t r, PagePosition position) {
                     for (; printed < position.page; ++printed)
                         printer.newPage();
                     drawRow(r, position.top);
                 });
    return painter.end();
}

} // namespace pelor

namespace pelor {

// ----- the results window: copy, save and print -----

namespace {

const QString kCopy = QStringLiteral("Копировать");
const QString kSaveImage = QStringLiteral("Сохранить изображение...");
const QString kSaveTable = QStringLiteral("Сохранить таблицу...");
const QString kPrint = QStringLiteral("Печать...");
const QString kPreview = QStringLiteral("Предварительный просмотр...");
// The chart's picture in a file is twice the chart's size, for print quality.
constexpr double kFileImageScale = 2.0;

// A proposed file name from a title: characters no file name may hold become blanks.
QString FileNameFrom(QString title, const QString& fallback) {
    // For example, "a/b: c" becomes "a b  c" here, and simplified() below then leaves "a b c". A
    // title made only of such characters ends up empty and gives way to the fallback.
    for (QChar& c : title) {
        if (QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char(' ');
    }
    title = title.simplified();
    return title.isEmpty() ? fallback : title;
}

// Shows a new menu at a position of `view`'s viewport and lets it go when it closes.
void PopUp(QMenu* menu, QWidget* viewport, QPoint pos) {
    // popup() returns while the menu is still open, so the menu cannot be deleted here and has to
    // delete itself.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // A position outside the viewport is replaced by its centre, so that the menu opens over the
    // widget it belongs to.
    if (!viewport->rect().contains(pos))
        pos = viewport->rect().center();
    menu->popup(viewport->mapToGlobal(pos));
}

} // namespace

// Connects the requests to menus that are made afresh each time, so a menu reflects the state at
// the moment it opens. Call this once: a second call would connect again and open two menus per
// request.
void TForm2::buildContextMenus() {
    Chart1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Chart1, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { PopUp(createChartContextMenu(this), Chart1->viewport(), pos); });
    // The table's menu takes the grid's own commands and adds its own, in place of the grid's.
    StringGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(StringGrid1, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        PopUp(createTableContextMenu(this), StringGrid1->viewport(), pos);
    });
}

QMenu* TForm2::createChartContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->addAction(kCopy, this, &TForm2::copyChart);
    menu->addAction(kSaveImage, this, &TForm2::saveChartImage);
    menu->addSeparator();
    menu->addAction(kPrint, this, &TForm2::printChart);
    menu->addAction(kPreview, this, &TForm2::previewChart);
    menu->addSeparator();
    addTheoreticalLawMenu(menu);
    return menu;
}

QMenu* TForm2::createTableContextMenu(QWidget* parent) {
    // The grid's own menu may be empty; the separator is added only when there is something above
    // it to separate.
    QMenu* menu = StringGrid1->createContextMenu(parent);
    if (!menu->isEmpty())
        menu->addSeparator();
    menu->addAction(kSaveTable, this, &TForm2::saveTable);
    menu->addSeparator();
    menu->addAction(kPrint, this, &TForm2::printTable);
    menu->addAction(kPreview, this, &TForm2::previewTable);
    return menu;
}

// Draws the chart's visible area into a picture scale times as large in each direction. A viewport
// of 400 by 300 at a scale of 2.0 gives 800 by 600 pixels, drawn anew rather than stretched.
QImage TForm2::chartImage(double scale) const {
    (void)Chart1->isZoomed(); // brings a pending rebuild of the drawn path in first
    const QSize size = (QSizeF(Chart1->viewport()->size()) * scale).toSize();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be filled before anything is painted on
    // it.
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    Chart1->render(&painter, QRectF(QPointF(), QSizeF(size)), Chart1->viewport()->rect());
    return image;
}

void TForm2::copyChart() {
    QGuiApplication::clipboard()->setImage(chartImage());
}

// The picture is made completely in memory and handed to WriteFileSafely() last, so a failure
// while drawing or encoding leaves an existing file as it was. An empty path means the dialog was
// cancelled.
void TForm2::saveChartImage() {
    guarded([this] {
        SaveFileOptions options;
        options.caption = QStringLiteral("Сохранить изображение");
        options.proposedName = FileNameFrom(Chart1->title(), QStringLiteral("График"));
        options.filters = {{QStringLiteral("Рисунок PNG (*.png)"), QStringLiteral("*.png")},
                           {QStringLiteral("Рисунок SVG (*.svg)"), QStringLiteral("*.svg")}};
        options.defaultExtension = QStringLiteral("png");
        options.confirmOverwrite = true;
        const FilePath path = Seams().getSaveFileName(this, options);
        if (path.isEmpty())
            return;
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The ending of the chosen name decides the format, not the filter picked in the dialog.
        // Any ending other than .svg, in whatever case, gives a PNG.
        if (path.shownFileName().endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
            (void)Chart1->isZoomed();
            const QSize size = Chart1->viewport()->size();
            QSvgGenerator svg;
            svg.setOutputDevice(&buffer);
            // Size and view box are equal, so one unit of the drawing is one pixel of the
            // viewport.
            svg.setSize(size);
            svg.setViewBox(QRect(QPoint(), size));
            svg.setTitle(Chart1->title());
            QPainter painter(&svg);
            Chart1->render(&painter, QRectF(QPointF(), QSizeF(size)), Chart1->viewport()->rect());
            // The generator writes its document to the buffer when painting ends, so this must
            // come before the bytes are saved.
            painter.end();
        } else if (!chartImage(kFileImageScale).save(&buffer, "PNG")) {
            throw EInOutError(kDiskWriteError);
        }
        WriteFileSafely(path, bytes);
    });
}

void TForm2::saveTable() {
    guarded([this] {
        SaveFileOptions options;
        options.caption = QStringLiteral("Сохранить таблицу");
        options.proposedName = FileNameFrom(windowTitle(), QStringLiteral("Таблица"));
        options.filters = {{QStringLiteral("Текстовый файл (*.txt)"), QStringLiteral("*.txt")}};
        options.defaultExtension = QStringLiteral("txt");
        options.confirmOverwrite = true;
        const FilePath path = Seams().getSaveFileName(this, options);
        if (path.isEmpty())
            return;
        // The rows are read after the dialog has closed. Spans play no part in the text file,
        // where each column keeps its own field.
        WriteFileSafely(path, TabSeparatedText(ShownRows(*StringGrid1)));
    });
}

bool TForm2::paintChart(QPrinter& printer) const {
    (void)Chart1->isZoomed();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page(QPointF(), printer.pageLayout().paintRectPixels(printer.resolution()).size());
    // The chart keeps its proportions and fills the width of the page, in the light look that
    // saves ink.
    QSizeF size = QSizeF(Chart1->viewport()->size());
    // Whichever side of the page is reached first sets the size. A viewport of 800 by 400 becomes
    // 4000 by 2000 on a page of 4000 by 6000; on a low, wide page the height is the limit.
    size.scale(page.size(), Qt::KeepAspectRatio);
    Chart1->renderInkSaving(&painter, QRectF(QPointF(), size));
    return painter.end();
}

bool TForm2::paintTable(QPrinter& printer) const {
    return PrintTable(printer, windowTitle(), ShownRows(*StringGrid1), ShownSpans(*StringGrid1));
}

// Shared by the chart and the table, which differ only in the paint method passed in. That method
// returns false when the printer cannot be started, and this is turned into PrintNotStarted inside
// guarded(). Declining the printer setup ends quietly.
void TForm2::print(bool (TForm2::*paint)(QPrinter&) const) {
    guarded([this, paint] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(windowTitle());
        if (!Seams().setUpPrinter(this, printer))
            return;
        if (!(this->*paint)(printer))
            throw PrintNotStarted();
    });
}

// Works like print(), but painting happens in a callback that may run more than once, so the paint
// method must leave the window unchanged. It paints on the printer handed to the callback. The
// local printer must stay alive for as long as the preview uses it.
void TForm2::preview(bool (TForm2::*paint)(QPrinter&) const) {
    guarded([this, paint] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(windowTitle());
        // The preview calls back from its own event loop, so a printer that does not start is
        // reported there.
        Seams().showPrintPreview(this, printer, [this, paint](QPrinter* p) {
            guarded([this, paint, p] {
                if (!(this->*paint)(*p))
                    throw PrintNotStarted();
            });
        });
    });
}

void TForm2::printChart() {
    print(&TForm2::paintChart);
}

void TForm2::printTable() {
    print(&TForm2::paintTable);
}

void TForm2::previewChart() {
    preview(&TForm2::paintChart);
}

void TForm2::previewTable() {
    preview(&TForm2::paintTable);
}

} // namespace pelor
