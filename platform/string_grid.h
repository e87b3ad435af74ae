// SPDX-License-Identifier: MIT
#pragma once

// A string grid in the manner of the windows' tables, addressed by (col, row) like the windows
// address it. Row 0 is the fixed header row: its cell texts are what the horizontal header shows,
// and it stays in view while the rows scroll. Columns 0..fixedCols()-1 (one unless set) are fixed:
// never editable, drawn in the fixed colour. Rows 1..rowCount()-1 are the data rows.
//
// Cell texts live in a store of their own, independent of the row and column counts: a smaller
// row count hides rows and a larger one shows their texts again, and a cell written beyond the row
// count is kept, just not shown. The store is a per-column UTF-8 buffer with one 8-byte entry per
// row, so appending rows is amortised O(1) and a million short texts take a few bytes each.
//
// Keyboard: the arrow keys, Home/End and PageUp/PageDown move between cells; Enter moves down, and
// while editing commits the edit first; Up/Down also commit an edit; Escape drops it. Typing a
// printable character in an editable cell starts editing with that character alone (the old text
// is replaced); F2 and a double click edit the cell's text. The key-press hook sees every typed
// character first, the one that starts editing included.
//
// Clipboard and undo, while no cell editor is open (an open editor keeps its own): Ctrl+C copies
// the selected block, Ctrl+V asks for a paste (pasteRequested), Delete clears the selected cells,
// Ctrl+Z undoes and Ctrl+Y or Ctrl+Shift+Z redoes. The right mouse button opens a menu with the
// same commands. A click on a column's header selects that column; a click on a fixed column's
// header selects the whole grid. The current cell is framed while the grid has the focus.
//
// What is shown: a text wider than the part of its cell in view is cut where it stops fitting and
// marked there with an ellipsis, so a number never loses its sign or its leading digits and never
// reads as another number; its tooltip holds the text. Qt is handed at most a bounded prefix of a
// text to lay out, for display and tooltip alike, so a cell of any length paints as fast as a
// short one; the whole text stays stored. While the horizontal scroll bar is off, the grid never
// scrolls sideways: the fixed column stays whole in view.

#include "text_column.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTableView>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QFontMetrics;
class QMenu;
class QUndoStack;

namespace pelor {

namespace detail {
class StringGridModel;
class StringGridDelegate;
class StringGridHeader;
} // namespace detail

/// A block of cells in grid terms, inclusive on every side.
struct GridRect {
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;
    bool isEmpty() const { return right < left || bottom < top; }
    friend bool operator==(const GridRect&, const GridRect&) = default;
};

class TStringGrid : public QTableView {
    Q_OBJECT

public:
    /// A grid of 5 columns and 5 rows (header row included), one fixed column, rows and header 24
    /// pixels high, columns 64 wide, grid lines, cell editing off, fixed colour sky blue (#A6CAF0).
    explicit TStringGrid(QWidget* parent = nullptr);
    ~TStringGrid() override;

    // ----- shape -----

    /// The number of columns, fixed ones included (at least 1).
    void setColCount(int count);
    int colCount() const;
    /// The number of rows counting the header row: 101 means the header and 100 data rows. Values
    /// below 1 are taken as 1. Texts of rows beyond the count are kept.
    void setRowCount(int count);
    int rowCount() const;
    /// How many columns from the left are fixed: 0 or 1 (the default 1).
    void setFixedCols(int count);
    int fixedCols() const;

    /// Width of a column's cells in pixels, not counting the one-pixel grid line the grid adds.
    void setColWidth(int col, int px);
    int colWidth(int col) const;
    /// Sets every column, present and future, to this width (grid line not counted).
    void setDefaultColWidth(int px);
    /// Height of every row, the header row included.
    void setDefaultRowHeight(int px);
    int defaultRowHeight() const;

    /// Turns cell editing on or off (the fixed column is never editable).
    void setEditingEnabled(bool enabled);
    bool editingEnabled() const;
    /// Colour of the header row and the fixed column.
    void setFixedColor(const QColor& color);
    QColor fixedColor() const;

    // ----- cell texts -----

    /// The text of a cell, shown or not; empty for a cell never written or a negative index.
    QString cell(int col, int row) const;
    /// Writes a cell (row 0 is the header). A cell beyond the counts is stored and shown once the
    /// counts cover it. A negative index is ignored. Emits no cellEdited.
    void setCell(int col, int row, const QString& text);
    /// Writes texts[i] into row firstRow + i of column `col` and raises the row count, if needed,
    /// to cover the last of them, with one model notification for the whole block. The texts are
    /// UTF-8 (plain ASCII is UTF-8). Emits no cellEdited. Throws std::length_error when the rows
    /// would pass the largest int.
    void appendColumnTexts(int col, int firstRow, const std::vector<std::string_view>& texts);
    /// As appendColumnTexts for texts that lie end to end in `bytes` (text i ends at ends[i]):
    /// the grid takes both buffers over instead of copying the texts, so that a file's million
    /// numbers cost no second copy. The texts are UTF-8.
    void adoptColumnTexts(int col, int firstRow, std::string&& bytes,
                          std::vector<std::uint32_t>&& ends);
    /// Rows firstRow..lastRow of column `col` show their row number ("1", "2", ...) as their text
    /// for as long as nothing else is written into them, at no cost per row. Emits no cellEdited.
    void numberRows(int col, int firstRow, int lastRow);
    /// The texts of rows firstRow..lastRow of one column as the user can see them, as UTF-8 byte
    /// strings (as the engine takes them): a row past the row count is hidden and reads as empty,
    /// whatever text the grid keeps for it. Empty when lastRow < firstRow.
    std::vector<std::string> shownColumnUtf8Texts(int col, int firstRow, int lastRow) const;
    /// The text of one cell as the user can see it, as a view of the grid's own UTF-8 bytes, so
    /// that a text of any length is read without a copy: empty for a row past the row count. The
    /// view holds until the grid changes or this is called again.
    std::string_view shownCellUtf8(int col, int row) const;
    /// A copy of `count` texts of one column from firstRow on, shown or not.
    TextColumn columnBlock(int col, int firstRow, std::size_t count) const;
    /// Whether the column holds exactly these texts from firstRow on.
    bool columnHolds(int col, int firstRow, const TextColumn& texts) const;
    /// Writes texts.text(i) into row firstRow + i of column `col` with one model notification; the
    /// row count stays as it is. Emits no cellEdited and records no undo step.
    void writeColumn(int col, int firstRow, const TextColumn& texts);

    /// The text of a shown cell as the grid draws it now: the whole text, or the part of it that
    /// fits followed by an ellipsis. Empty for a cell not shown.
    QString shownText(int col, int row) const;
    /// The same for the header row's cell of a column (the horizontal header).
    QString shownHeaderText(int col) const;
    /// Texts longer than their cell (a spanned cell counts as one) wrap at word ends over more
    /// lines instead of being cut with an ellipsis, where the row is high enough for them;
    /// fitRowsToTexts() makes it so. Off at start; turning it off gives every row the default
    /// height back.
    void setWrapLongTexts(bool wrap);
    bool wrapsLongTexts() const { return wrapLongTexts_; }
    /// With wrapping on, makes each row as high as its tallest wrapped text needs (never lower
    /// than the default row height), for the column widths and spans in force now. In a shown
    /// grid the rows from the top down to the bottom of the view are fitted at once and the rest
    /// right after the next paint (or before a scroll or a key that moves through them), so that
    /// a long table is seen within a frame; a hidden grid fits every row at once.
    void fitRowsToTexts();
    /// Fits at once the rows fitRowsToTexts() left for after the paint; nothing when none is left.
    void completeRowFit();

    /// The narrowest column width that shows `text` whole in the grid's font: the text's advance
    /// and the margins the grid keeps on either side of a cell's text.
    int colWidthFor(const QString& text) const;

    // ----- current cell, selection, keys -----

    /// Moves the current cell to (col, row) and selects it; ignored for a fixed or absent cell.
    void setCurrentCell(int col, int row);
    /// The current cell in grid terms, -1 when there is none.
    int currentCol() const;
    int currentRow() const;
    /// The selected block in grid terms (the current cell when nothing else is selected); empty
    /// when there is no current cell.
    GridRect selectedRange() const;

    /// A function applied to every printable character typed into the grid before the cell editor
    /// sees it, the character that starts editing included. It returns the character to use, or a
    /// null QChar to drop the key. An empty function passes every key unchanged.
    using KeyPressHook = std::function<QChar(QChar)>;
    void setKeyPressHook(KeyPressHook hook);

    /// True while a cell editor is open.
    bool isEditing() const;

    // ----- clipboard and undo -----

    /// The texts of the selected block exactly as shown, cells separated by tabs and rows by
    /// "\n", with no line end after the last row (a single cell copies as its bare text). Columns
    /// selected by a click on their header bring the header row along; the whole grid selected
    /// (Ctrl+A, a click on a fixed column's header) copies as a whole, header row and fixed
    /// columns included. Empty when nothing is selected.
    QString selectionText() const;
    /// Puts selectionText() on the clipboard; does nothing when nothing is selected.
    void copySelection();
    /// Emits pasteRequested with the clipboard's text, if the grid is editable and the clipboard
    /// holds text.
    void requestPaste();
    /// Empties the selected cells that can be edited, as one undo step; does nothing in a grid
    /// without editing or when they are empty already.
    void clearSelectedCells();

    /// The grid's undo history. Every cell edit made through the cell editor is one step; a
    /// caller may push steps of its own (a paste). A step whose cells were changed meanwhile by
    /// other means (setCell, an import) leaves them alone and drops out of the history.
    QUndoStack* undoStack() const { return undo_; }
    /// A new menu of the grid's commands, its actions enabled as they apply now: "Отменить" and
    /// "Повторить" (editable grids only), "Копировать", "Вставить" (editable grids only). The
    /// caller owns it; the grid shows one on a right click.
    QMenu* createContextMenu(QWidget* parent = nullptr);

    /// The grid does no keyboard search: typed keys are the cells' own.
    void keyboardSearch(const QString& search) override;
    /// Selects every cell; a copy then takes the whole grid.
    void selectAll() override;

signals:
    /// The user changed a cell's text through the cell editor (not emitted when the text stayed
    /// the same, nor for setCell or appendColumnTexts).
    void cellEdited(int col, int row, const QString& oldText, const QString& newText);
    /// The user asked to paste `clipboardText` (Ctrl+V or "Вставить") into an editable grid.
    void pasteRequested(const QString& clipboardText);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;
    using QTableView::edit;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    friend class detail::StringGridDelegate;
    friend class detail::StringGridModel;
    friend class detail::StringGridHeader;

    QChar applyHook(QChar c) const;
    QString applyHook(const QString& text) const;
    bool startEditingWith(const QString& text);
    void moveCurrentBy(CursorAction action);
    void applyHeaderLook();
    int sectionSize(int px) const;
    void headerPressed(int col);
    bool handleCommandKey(QKeyEvent* event);
    int textMargin() const;
    int wrappedTextHeight(const QString& text, int width) const;
    int fittedRowHeight(int row) const;
    void fitRows(int first, int last);
    bool showsWrapped(const QString& text, const QRect& cell) const;
    QRect visiblePart(const QRect& rect, const QRect& view) const;
    static QString fitText(const QString& text, bool whole, int width, const QFontMetrics& metrics);
    QString shownCellText(int col, int row) const;
    bool shownWhole(int col, int row) const;

    detail::StringGridModel* model_;
    detail::StringGridDelegate* delegate_;
    detail::StringGridHeader* header_;
    KeyPressHook hook_;
    QUndoStack* undo_;
    // How the selection was made, for what a copy takes along: cells, header-clicked columns or
    // the whole grid. Any other change of the selection makes it plain cells again.
    enum class Selected { Cells, Columns, All };
    Selected selected_ = Selected::Cells;
    bool selecting_ = false;
    bool typing_ = false; // an edit being started by a typed key

    QColor fixedColor_;
    int defaultColWidth_ = 64;
    int rowHeight_ = 24;
    bool wrapLongTexts_ = false;
    // The first row fitRowsToTexts() left for after the paint, -1 when every row is fitted.
    int unfittedFrom_ = -1;
    bool fitQueued_ = false;
};

} // namespace pelor
