// SPDX-License-Identifier: MIT
#pragma once

// What the results window hands out for lab reports: the table as a text file and on paper, the
// chart as a picture, and the one safe way every one of them reaches a file. The window's own
// copy, save and print commands (TForm2's context menus) are defined in results_export.cpp too.

#include "table_text.h"
#include "ui_seams.h"

#include <QByteArray>
#include <QColor>
#include <QString>
#include <QStringList>

#include <vector>

class QPainter;
class QRectF;
class QPrinter;

namespace pelor {

class TStringGrid;

/// The shade of the table's header row, on screen and on paper. The colour value 16639694 is
/// stored blue-green-red: 0xFDE4CE.
inline const QColor kTableHeaderColour(0xCE, 0xE4, 0xFD);

/// The texts of a grid's shown rows (0..rowCount()-1, the header row first) and all its columns,
/// exactly as shown.
std::vector<QStringList> ShownRows(const TStringGrid& grid);

/// The program's one safe writer (safe_file.h) for a chosen file and Qt bytes: an existing file
/// is replaced only by a complete one, a link is followed, owner and permissions are kept.
/// Throws EInOutError with the codes of file_errors.h.
void WriteFileSafely(const FilePath& path, const QByteArray& bytes);

/// How many columns each shown cell spreads over (1 for most; 0 for a cell covered by the one to
/// its left), row by row like ShownRows(); in the header row a column hidden on screen is covered
/// by the shown one to its left.
std::vector<std::vector<int>> ShownSpans(const TStringGrid& grid);

/// Prints `caption` and below it the rows as a ruled table, the first row shaded as a header,
/// page after page as needed. A cell that `spans` spreads over several columns is drawn across
/// them, left-aligned (a header centred), and does not widen its first column. Returns false when
/// the printer could not be started.
bool PrintTable(QPrinter& printer, const QString& caption, const std::vector<QStringList>& rows,
                const std::vector<std::vector<int>>& spans = {});

} // namespace pelor
