// SPDX-License-Identifier: MIT
#include "results_export.h"

#include "engine_errors.h"
#include "string_grid.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>

#include <algorithm>

namespace pelor {

namespace {

constexpr int kFileNotFound = 2;
constexpr int kAccessDenied = 5;
constexpr int kDiskWriteError = 101;

// Why a file could not be opened for writing, in the numbering of the error messages.
int OpenFailureCode(const QString& path) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists() || !folder.isDir())
        return kFileNotFound;
    if (target.isDir() || !folder.isWritable() || (target.exists() && !target.isWritable()))
        return kAccessDenied;
    return kDiskWriteError;
}

void WriteDirectly(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EInOutError(OpenFailureCode(path));
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw EInOutError(kDiskWriteError);
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw EInOutError(kDiskWriteError);
}

} // namespace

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

QByteArray TabSeparatedText(const std::vector<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        text += row.join(QLatin1Char('\t'));
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

void WriteFileSafely(const QString& path, const QByteArray& bytes) {
    if (path.isEmpty() || path.contains(QChar(0)))
        throw EInOutError(kFileNotFound);
    const QFileInfo target(path);
    if (target.isDir())
        throw EInOutError(kAccessDenied);
    // A device or a pipe cannot be replaced by renaming a file over it, nor should it be.
    if (target.exists() && !target.isFile()) {
        WriteDirectly(path, bytes);
        return;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw EInOutError(OpenFailureCode(path));
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        throw EInOutError(kDiskWriteError);
    }
    if (!file.commit())
        throw EInOutError(kDiskWriteError);
}

bool PrintTable(QPrinter& printer, const QString& caption, const std::vector<QStringList>& rows) {
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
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
    for (const QStringList& row : rows)
        columns = std::max(columns, int(row.size()));
    const double padding = cellMetrics.averageCharWidth();
    std::vector<double> widths(std::size_t(columns), 0.0);
    for (const QStringList& row : rows) {
        for (int col = 0; col < row.size(); ++col)
            widths[std::size_t(col)] =
                std::max(widths[std::size_t(col)], cellMetrics.horizontalAdvance(row[col]));
    }
    double tableWidth = 0;
    for (double& w : widths) {
        w += 2 * padding;
        tableWidth += w;
    }
    // A table wider than the page is narrowed to it, every column alike.
    if (tableWidth > area.width() && tableWidth > 0) {
        const double scale = area.width() / tableWidth;
        for (double& w : widths)
            w *= scale;
    }
    const double rowHeight = cellMetrics.height() * 1.6;

    double y = 0;
    painter.setFont(captionFont);
    const QRectF captionRect(0, y, area.width(), captionMetrics.height() * 3);
    const QRectF used =
        painter.boundingRect(captionRect, Qt::AlignLeft | Qt::TextWordWrap, caption);
    painter.drawText(captionRect, Qt::AlignLeft | Qt::TextWordWrap, caption);
    y += used.height() + captionMetrics.height();

    painter.setFont(cellFont);
    const QColor headerColour(0xCE, 0xE4, 0xFD);
    auto drawRow = [&](const QStringList& row, bool header) {
        double x = 0;
        for (int col = 0; col < columns; ++col) {
            const QRectF cell(x, y, widths[std::size_t(col)], rowHeight);
            if (header)
                painter.fillRect(cell, headerColour);
            painter.setPen(Qt::black);
            painter.drawRect(cell);
            const QString text = col < row.size() ? row[col] : QString();
            painter.drawText(cell.adjusted(padding, 0, -padding, 0),
                             Qt::AlignVCenter | (header ? Qt::AlignHCenter : Qt::AlignRight), text);
            x += widths[std::size_t(col)];
        }
        y += rowHeight;
    };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (y + rowHeight > area.height() && i > 0) {
            printer.newPage();
            y = 0;
            drawRow(rows.front(), true); // the header again on every page
        }
        drawRow(rows[i], i == 0);
    }
    return painter.end();
}

} // namespace pelor
