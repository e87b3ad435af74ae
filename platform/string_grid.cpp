// SPDX-License-Identifier: MIT
#include "string_grid.h"

#include "palette.h"
#include "string_grid_model.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QUndoStack>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <unordered_map>
#include <utility>

namespace pelor {

namespace {

// The cell editor is a line edit, which lays out its whole text too: a few million characters
// take it tens of milliseconds, a hundred million crash it. Longer texts are not opened for
// editing; typing over such a cell replaces it as it replaces any other.
constexpr std::size_t kEditableBytes = std::size_t{4} << 20;
// The lines of the header row and of the fixed cells, darker than the grid's own.
constexpr QColor kFixedLineColour(0xA0, 0xA0, 0xA0);

} // namespace

using detail::ClearCellsCommand;
using detail::FromUtf8;
using detail::IsWhole;
using detail::kCutRole;
using detail::kEllipsis;

namespace detail {

// Plain line editors for the cells, and the keys the grid takes from them while editing.
class StringGridDelegate final : public QStyledItemDelegate {
public:
    explicit StringGridDelegate(TStringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        // The line edit's default limit of 32767 characters would cut a long number silently
        // into another number.
        editor->setMaxLength(std::numeric_limits<int>::max());
        // Kept so that startEditingWith and setEditingEnabled can reach the line edit the view has
        // just opened.
        editor_ = editor;
        return editor;
    }

    // typing_ is true only while startEditingWith is inside edit(), which is when the view loads
    // the new editor. An editor opened by a double click or the edit key finds it false and gets
    // the cell's full text from the model.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line == nullptr)
            return;
        // Editing that starts with a typed key replaces the text: there is nothing to load.
        if (grid_->typing_)
            line->clear();
        else
            line->setText(index.data(Qt::EditRole).toString());
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            model->setData(index, line->text(), Qt::EditRole);
    }

    // The line edit created last, or null once it has been destroyed. A closed editor may live on
    // until its deferred deletion, so a non-null result does not prove that editing is going on:
    // callers first check the EditingState or the result of edit().
    QLineEdit* lastEditor() const { return editor_.data(); }

    // The base class draws from its own copy of the option, the one initStyleOption changes. Here
    // option still has the cell's full rectangle and the view's state flags, so the frame and the
    // lines follow the real cell edges even when the text was laid out in a smaller visible part.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyledItemDelegate::paint(painter, option, index);
        if (option.state & QStyle::State_HasFocus) {
            // The current cell of a focused grid, framed so that it stands out also inside a
            // selected block and on any style.
            painter->save();
            painter->setPen(QPen(option.palette.color(QPalette::Active, QPalette::Text), 2));
            painter->setBrush(Qt::NoBrush);
            // The pen is 2 wide and centred on its path, so the rectangle is moved in by 1 to keep
            // the frame inside the cell. For a cell of 60 by 20 at the origin the path runs from 1
            // to 59 across, and the stroke covers 0 to 60.
            painter->drawRect(option.rect.adjusted(1, 1, -1, -1));
            painter->restore();
        }
        if (index.flags() & Qt::ItemIsEnabled)
            return;
        // Fixed cells get the darker lines of the header row, so that rows read apart on the
        // fixed colour.
        painter->save();
        painter->setPen(kFixedLineColour);
        const QRect cell = option.rect;
        painter->drawLine(cell.bottomLeft(), cell.bottomRight());
        painter->drawLine(cell.topRight(), cell.bottomRight());
        painter->restore();
    }

protected:
    // Decides how a cell's text is drawn: wrapped over the whole cell if the model gives it uncut
    // and the lines fit, otherwise on one line shortened to the visible width. shownCellText
    // repeats this decision to report what is on screen, so a change here needs the same change
    // there.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        // Fixed cells take no part in selection or editing, yet read like enabled text while the
        // grid is enabled.
        if (!(index.flags() & Qt::ItemIsEnabled)) {
            if (grid_->isEnabled())
                option->state |= QStyle::State_Enabled;
            // Cleared after the base class has filled the state, so that the style paints neither
            // the selection colour nor a focus mark on a fixed cell.
            option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        }
        // Only the part of the cell in view is drawn, and the text is cut to it here, marked
        // where it stops; the style would cut it unmarked.
        const QRect whole = option->rect;
        option->rect = grid_->visiblePart(option->rect, grid_->viewport()->rect());
        option->textElideMode = Qt::ElideNone;
        if (!index.data(kCutRole).toBool() && grid_->showsWrapped(option->text, whole)) {
            // Over the lines the row was made high for, the whole cell drawn (the view clips it).
            option->rect = whole;
            option->features |= QStyleOptionViewItem::WrapText;
            return;
        }
        // The second argument says whether the model gave the text uncut. A text already cut by
        // the model gets its ellipsis even where the remaining characters would fit the width.
        option->text =
            grid_->fitText(option->text, !index.data(kCutRole).toBool(),
                           option->rect.width() - 2 * grid_->textMargin(), option->fontMetrics);
    }

    // Runs before the editor sees a key. Plain Return, Enter, Up and Down commit and move to
    // another row, and typed characters pass through the key hook. Anything else, including those
    // keys with Shift or Ctrl, goes on to the base class.
    bool eventFilter(QObject* object, QEvent* event) override {
        auto* editor = qobject_cast<QLineEdit*>(object);
        if (editor == nullptr || event->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(object, event);
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped so that Enter on the numeric keypad counts as an unmodified
        // key.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (mods == Qt::NoModifier)
                return leave(editor, QAbstractItemView::MoveDown);
            break;
        case Qt::Key_Up:
            if (mods == Qt::NoModifier)
                return leave(editor, QAbstractItemView::MoveUp);
            break;
        case Qt::Key_Down:
            if (mods == Qt::NoModifier)
                return leave(editor, QAbstractItemView::MoveDown);
            break;
        default:
            break;
        }
        const QString typed = key->text();
        // A text the hook leaves alone takes the normal route into the editor. A changed one is
        // inserted by hand, replacing any selected text, and the key is swallowed so that the
        // original character does not follow it. With a hook that turns a comma into a point, the
        // point goes in and the comma never arrives. An empty result drops the key.
        if (IsTyping(*key)) {
            const QString mapped = grid_->applyHook(typed);
            if (mapped != typed) {
                if (!mapped.isEmpty())
                    editor->insert(mapped);
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

public:
    // Used both by the editor's filter and by keyPressEvent, so the two agree on what typing is.
    // Shift and the keypad flag are allowed. Backspace, Tab and Escape carry control characters,
    // which are not printable. The test for empty text is needed because all_of is true for an
    // empty range, which would make a bare Shift or an arrow key count as typing.
    static bool IsTyping(const QKeyEvent& key) {
        if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString text = key.text();
        return !text.isEmpty() &&
               std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
    }

private:
    // The order matters: the text is committed while the editor still belongs to its cell, then
    // the editor is closed, and only then does the current cell move. NoHint keeps the view from
    // making a move of its own on top of that. The true result tells the event filter to swallow
    // the key.
    bool leave(QLineEdit* editor, QAbstractItemView::CursorAction action) {
        emit commitData(editor);
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        grid_->moveCurrentBy(action);
        return true;
    }

    TStringGrid* grid_;
    // The view owns the editor and deletes it; QPointer then turns null by itself. Mutable because
    // createEditor, which sets it, is const.
    mutable QPointer<QLineEdit> editor_;
};

// The horizontal header, which shows the header row. It draws its sections itself: the base class
// asks the selection model of every section and its neighbours whether their whole column is
// selected, which for a fixed column of unselectable cells scans every row, ten million of them
// in a big grid, on every repaint. The header row takes no part in selection, so none of that
// is needed.
class StringGridHeader final : public QHeaderView {
public:
    explicit StringGridHeader(TStringGrid* grid) : QHeaderView(Qt::Horizontal, grid), grid_(grid) {}

    // Where a section's text goes, within the part of the section in view.
    QRect labelRect(int section) const {
        // The position is in viewport coordinates and goes negative when the header is scrolled. A
        // section 100 wide at -30 spans -30 to 69; without the padding and the line it is -27 to
        // 68, and in a shown grid with a wide enough view 0 to 68 is left for the text.
        const QRect rect(sectionViewportPosition(section), 0, sectionSize(section), height());
        return grid_->visiblePart(rect.adjusted(kPadding, 0, -kLineWidth, -kLineWidth),
                                  viewport()->rect());
    }

    // paintSection draws this text, and shownHeaderText and shownWhole report it, so the answer
    // about the header row matches what is painted. Without a model there is nothing to show.
    QString shownText(int section) const {
        const QAbstractItemModel* items = model();
        if (items == nullptr)
            return {};
        const QString text = items->headerData(section, Qt::Horizontal).toString();
        const bool whole = !items->headerData(section, Qt::Horizontal, kCutRole).toBool();
        return TStringGrid::fitText(text, whole, labelRect(section).width(), fontMetrics());
    }

protected:
    // As high as a row, whatever the texts: the base class would measure them in a bold font
    // that nothing draws with, and load that font only to learn it.
    QSize sectionSizeFromContents(int section) const override {
        return QSize(sectionSize(section), grid_->defaultRowHeight());
    }

    // Paints the section from scratch and never calls the base class, which is where the scan of
    // the selection would happen. The fill comes first, since it covers the whole section, then
    // the lines, then the text.
    void paintSection(QPainter* painter, const QRect& rect, int section) const override {
        if (!rect.isValid())
            return;
        painter->save();
        painter->fillRect(rect, grid_->fixedColor());
        painter->setPen(kFixedLineColour);
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
        painter->setPen(group == QPalette::Active ? QColor(Qt::black)
                                                  : palette().color(group, QPalette::WindowText));
        painter->setFont(font());
        const QRect label = labelRect(section);
        // fitText can return a bare ellipsis that is wider than a very narrow label. The clip
        // keeps it from running into the next section.
        painter->setClipRect(rect);
        painter->drawText(label, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          shownText(section));
        painter->restore();
    }

private:
    // The gap between the section's left edge and its text.
    static constexpr int kPadding = 3;
    // The last pixel on the right and at the bottom, which labelRect leaves free for the section's
    // lines.
    static constexpr int kLineWidth = 1;
    TStringGrid* grid_;
};

} // namespace detail

// The model, delegate, header and undo stack are children of the grid, so Qt deletes them with it.
// The order of the steps below matters: the headers are settled before the model arrives, and the
// selection model exists only after setModel.
TStringGrid::TStringGrid(QWidget* parent)
    : QTableView(parent), model_(new detail::StringGridModel(this)),
      delegate_(new detail::StringGridDelegate(this)), header_(new detail::StringGridHeader(this)),
      undo_(new QUndoStack(this)), fixedColor_(palette::kSkyBlue) {
    setHorizontalHeader(header_);
    // Hidden before it meets the model, which a shown row header would measure in a bold font.
    verticalHeader()->hide();
    // This also creates the selection model that the connection further down listens to. Another
    // setModel call would bring a new selection model without that connection, and selected_ would
    // no longer return to Cells.
    setModel(model_);
    setItemDelegate(delegate_);
    model_->setFixedColor(fixedColor_);

    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // Starting an edit by a typed key is left out on purpose from the view's triggers:
    // keyPressEvent does it through startEditingWith, so that the key hook sees the character
    // first.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    setTabKeyNavigation(false);
    setShowGrid(true);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone); // the delegate cuts and marks texts itself
    setCornerButtonEnabled(false);
    setAutoScroll(true);

    QPalette colors = palette();
    // Read before the changes below, because setColor without a group sets the colour for all
    // groups, the disabled one included.
    const QColor disabledText = colors.color(QPalette::Disabled, QPalette::Text);
    colors.setColor(QPalette::Base, Qt::white);
    colors.setColor(QPalette::Text, Qt::black);
    // A disabled grid reads as disabled, in the platform's own colour.
    colors.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    setPalette(colors);

    QHeaderView* vertical = verticalHeader();
    // Lets a row be as low as the 1 pixel that setDefaultRowHeight accepts; a larger style minimum
    // would win over it.
    vertical->setMinimumSectionSize(1);
    vertical->setSectionResizeMode(QHeaderView::Fixed);
    vertical->setDefaultSectionSize(rowHeight_);

    QHeaderView* horizontal = horizontalHeader();
    // A header click selects its column, or the whole grid for a fixed column; the view's own
    // column selection would make a fixed cell current.
    disconnect(horizontal, &QHeaderView::sectionPressed, this, nullptr);
    disconnect(horizontal, &QHeaderView::sectionEntered, this, nullptr);
    horizontal->setSectionsClickable(true);
    connect(horizontal, &QHeaderView::sectionPressed, this, &TStringGrid::headerPressed);
    // A selection changed by anything but headerPressed or selectAll is one of plain cells. Those
    // two set selecting_ around their own changes, so that this handler does not undo the kind
    // they are about to record.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!selecting_)
            selected_ = Selected::Cells;
    });
    horizontal->setHighlightSections(false);
    horizontal->setSectionsMovable(false);
    // A column of width 0 still has a section of 1 pixel, see sectionSize.
    horizontal->setMinimumSectionSize(1);
    horizontal->setSectionResizeMode(QHeaderView::Fixed);
    horizontal->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontal->setTextElideMode(Qt::ElideNone);
    horizontal->setStretchLastSection(false);
    horizontal->setDefaultSectionSize(sectionSize(defaultColWidth_));
    for (int col = 0; col < model_->cols(); ++col)
        horizontal->resizeSection(col, sectionSize(defaultColWidth_));
    applyHeaderLook();
}

TStringGrid::~TStringGrid() = default;

// Column widths given to the grid do not count the grid line, while the header's sections do. A
// width of 64 becomes a section of 65, and 0 or a negative width becomes 1. colWidth goes back by
// subtracting sectionSize(0), so 65 reads as 64 again.
int TStringGrid::sectionSize(int px) const {
    return std::max(px, 0) + 1;
}

// Needed after a change of rowHeight_ or fixedColor_: the header row is kept as high as a default
// row, and the header reads the colour only when it paints.
void TStringGrid::applyHeaderLook() {
    horizontalHeader()->setFixedHeight(rowHeight_);
    horizontalHeader()->viewport()->update();
}

void TStringGrid::setColCount(int count) {
    const int before = model_->cols();
    model_->setCols(count);
    // Only added columns get the default width; the others keep theirs. Going from 3 to 5 columns
    // sizes columns 3 and 4, and when the count shrinks the loop does not run.
    for (int col = before; col < model_->cols(); ++col)
        horizontalHeader()->resizeSection(col, sectionSize(defaultColWidth_));
}

int TStringGrid::colCount() const {
    return model_->cols();
}

// The count includes the header row: with 11 rows the view has 10, the header showing the
// remaining one.
void TStringGrid::setRowCount(int count) {
    model_->setRows(count);
}

int TStringGrid::rowCount() const {
    return model_->rows();
}

void TStringGrid::setFixedCols(int count) {
    // The widths are read before the model changes and written back after it, so they hold
    // whatever the header does with its sections in between.
    QList<int> widths;
    for (int col = 0; col < model_->cols(); ++col)
        widths << horizontalHeader()->sectionSize(col);
    model_->setFixedCols(count);
    for (int col = 0; col < widths.size(); ++col)
        horizontalHeader()->resizeSection(col, widths[col]);
}

int TStringGrid::fixedCols() const {
    return model_->fixedCols();
}

void TStringGrid::setColWidth(int col, int px) {
    if (col >= 0 && col < model_->cols())
        horizontalHeader()->resizeSection(col, sectionSize(px));
}

int TStringGrid::colWidth(int col) const {
    if (col < 0 || col >= model_->cols())
        return 0;
    return horizontalHeader()->sectionSize(col) - sectionSize(0);
}

// Applies to existing columns too, so it overrides widths given earlier through setColWidth. Call
// it first, then set the exceptions.
void TStringGrid::setDefaultColWidth(int px) {
    defaultColWidth_ = std::max(px, 0);
    horizontalHeader()->setDefaultSectionSize(sectionSize(defaultColWidth_));
    for (int col = 0; col < model_->cols(); ++col)
        horizontalHeader()->resizeSection(col, sectionSize(defaultColWidth_));
}

void TStringGrid::setDefaultRowHeight(int px) {
    rowHeight_ = std::max(px, 1);
    verticalHeader()->setDefaultSectionSize(rowHeight_);
    applyHeaderLook();
}

int TStringGrid::defaultRowHeight() const {
    return rowHeight_;
}

void TStringGrid::setEditingEnabled(bool enabled) {
    // An open editor is closed before the flag changes, and no commitData is sent, so what was
    // typed in it is dropped and the cell keeps its old text.
    if (!enabled && state() == EditingState) {
        if (QLineEdit* editor = delegate_->lastEditor())
            emit delegate_->closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    }
    model_->setEditing(enabled);
}

bool TStringGrid::editingEnabled() const {
    return model_->editing();
}

void TStringGrid::setFixedColor(const QColor& color) {
    // The header takes the colour from this field through fixedColor(), while the model is told
    // separately. Both must be set, or the header row and the fixed cells would differ.
    fixedColor_ = color;
    model_->setFixedColor(color);
    applyHeaderLook();
}

QColor TStringGrid::fixedColor() const {
    return fixedColor_;
}

QString TStringGrid::cell(int col, int row) const {
    return FromUtf8(model_->text(col, row));
}

void TStringGrid::setCell(int col, int row, const QString& text) {
    if (col < 0 || row < 0)
        return;
    // The bytes need a named owner, since the string_view passed to store only points into them.
    const QByteArray utf8 = text.toUtf8();
    model_->store(col, row,
                  std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    model_->announce(col, row);
}

// Writes the texts down one column from firstRow and adds rows if they reach past the end. Rows
// are numbered with the header as row 0. Despite the name, texts already in those rows are
// replaced.
void TStringGrid::appendColumnTexts(int col, int firstRow,
                                    const std::vector<std::string_view>& texts) {
    if (col < 0 || firstRow < 0 || texts.empty())
        return;
    // Keeps firstRow plus the count, which may become the new row count, within int. With firstRow
    // 5 and 3 texts the last row is 7 and the grid needs 8 rows.
    if (texts.size() > static_cast<std::size_t>(INT_MAX - firstRow))
        throw std::length_error("too many grid rows");
    const int lastRow = firstRow + static_cast<int>(texts.size()) - 1;

    TextColumn& column = model_->column(col);
    std::size_t bytes = 0;
    for (std::string_view text : texts)
        bytes += text.size();
    // Room for the rows and bytes is asked for once, before the loop. The larger of the two row
    // counts is taken because the block may lie inside a longer column.
    column.reserve(std::max(column.size(), static_cast<std::size_t>(lastRow) + 1), bytes);
    // The texts are stored before the row count grows, so the new rows already have their content
    // when the view learns of them.
    for (std::size_t i = 0; i < texts.size(); ++i)
        column.set(static_cast<std::size_t>(firstRow) + i, texts[i]);

    // Rows already shown get one change notice; the new ones arrive with one insertion.
    model_->announceBlock(col, firstRow, lastRow);
    if (lastRow >= model_->rows())
        model_->setRows(lastRow + 1);
}

// Does the work of appendColumnTexts with one ready buffer instead of separate texts: ends has one
// entry for each row, and both containers are handed over to the column. The caller should not
// rely on their contents afterwards.
void TStringGrid::adoptColumnTexts(int col, int firstRow, std::string&& bytes,
                                   std::vector<std::uint32_t>&& ends) {
    if (col < 0 || firstRow < 0 || ends.empty())
        return;
    if (ends.size() > static_cast<std::size_t>(INT_MAX - firstRow))
        throw std::length_error("too many grid rows");
    // Worked out before ends is moved from, since its size cannot be relied on after that.
    const int lastRow = firstRow + static_cast<int>(ends.size()) - 1;
    model_->column(col).adopt(static_cast<std::size_t>(firstRow), std::move(bytes),
                              std::move(ends));
    model_->announceBlock(col, firstRow, lastRow);
    if (lastRow >= model_->rows())
        model_->setRows(lastRow + 1);
}

// Unlike the two methods above, this does not add rows to the grid; it writes to the column and
// announces the range.
void TStringGrid::numberRows(int col, int firstRow, int lastRow) {
    if (col < 0 || firstRow < 0 || lastRow < firstRow)
        return;
    model_->column(col).numberRows(static_cast<std::size_t>(firstRow),
                                   static_cast<std::size_t>(lastRow));
    model_->announceBlock(col, firstRow, lastRow);
}

// Gives one entry for each row asked for, the last one included, so positions match rows: entry i
// belongs to firstRow + i. Rows past the end of the grid come back as empty strings instead of
// shortening the result.
std::vector<std::string> TStringGrid::shownColumnUtf8Texts(int col, int firstRow,
                                                           int lastRow) const {
    std::vector<std::string> texts;
    if (lastRow < firstRow)
        return texts;
    texts.reserve(static_cast<std::size_t>(lastRow - firstRow) + 1);
    for (int row = firstRow; row <= lastRow; ++row) {
        if (row < model_->rows())
            texts.emplace_back(model_->text(col, row));
        else
            texts.emplace_back();
    }
    return texts;
}

std::string_view TStringGrid::shownCellUtf8(int col, int row) const {
    return row < model_->rows() ? model_->text(col, row) : std::string_view();
}

// Copies count cells into a block whose index 0 is firstRow. The first pass only measures, so that
// the second can fill storage reserved once. For the texts "ab", "", "c" and "" it finds 3 bytes
// and a last text at 3, so the empty tail asks for no room.
TextColumn TStringGrid::columnBlock(int col, int firstRow, std::size_t count) const {
    TextColumn block;
    if (count == 0)
        return block;
    std::size_t bytes = 0;
    std::size_t lastText = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t size = model_->text(col, firstRow + static_cast<int>(i)).size();
        bytes += size;
        if (size != 0)
            lastText = i + 1;
    }
    block.reserve(lastText, bytes);
    for (std::size_t i = 0; i < count; ++i)
        block.set(i, model_->text(col, firstRow + static_cast<int>(i)));
    return block;
}

// Compares only as many rows as the block has and stops at the first difference. An empty block
// matches any place.
bool TStringGrid::columnHolds(int col, int firstRow, const TextColumn& texts) const {
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (model_->text(col, firstRow + static_cast<int>(i)) != texts.text(i))
            return false;
    }
    return true;
}

// Writes a block back in the layout columnBlock produces, index 0 going to firstRow. Empty texts
// are written as well, which is how clearSelectedCells empties cells. The grid's row count is left
// as it is.
void TStringGrid::writeColumn(int col, int firstRow, const TextColumn& texts) {
    if (col < 0 || firstRow < 0 || texts.size() == 0)
        return;
    if (texts.size() > static_cast<std::size_t>(INT_MAX - firstRow))
        throw std::length_error("too many grid rows");
    TextColumn& column = model_->column(col);
    std::size_t bytes = 0;
    // Here the row just after the last non-empty text, counted in the grid and not in the block:
    // for "a" and "" written at row 10 it is 11. The column is asked to make room only that far.
    std::size_t lastText = 0;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        bytes += texts.text(i).size();
        if (!texts.text(i).empty())
            lastText = static_cast<std::size_t>(firstRow) + i + 1;
    }
    column.reserve(std::max(column.size(), lastText), bytes);
    for (std::size_t i = 0; i < texts.size(); ++i)
        column.set(static_cast<std::size_t>(firstRow) + i, texts.text(i));
    model_->announceBlock(col, firstRow, firstRow + static_cast<int>(texts.size()) - 1);
}

void TStringGrid::clearSelectedCells() {
    if (!editingEnabled())
        return;
    // The range is cut to cells that may be changed: right of the fixed columns, below the header
    // row and within the rows. If nothing is left of it, nothing happens.
    GridRect range = selectedRange();
    range.left = std::max(range.left, model_->fixedCols());
    range.top = std::max(range.top, 1);
    range.bottom = std::min(range.bottom, model_->rows() - 1);
    if (range.isEmpty())
        return;
    const auto count = static_cast<std::size_t>(range.bottom - range.top) + 1;
    // The old texts, one block per column from left to right, are what the undo command needs to
    // put them back. They must be copied before the cells are overwritten.
    std::vector<TextColumn> old;
    bool anyText = false;
    for (int col = range.left; col <= range.right; ++col) {
        old.push_back(columnBlock(col, range.top, count));
        for (std::size_t i = 0; i < count && !anyText; ++i)
            anyText = !old.back().text(i).empty();
    }
    // Clearing cells that are already empty would add an undo step that visibly does nothing.
    if (!anyText)
        return;
    // Setting the last index is meant to stretch the block over all rows of the range, so one
    // block of empty texts serves each column in turn.
    TextColumn empty;
    empty.set(count - 1, {});
    for (int col = range.left; col <= range.right; ++col)
        writeColumn(col, range.top, empty);
    // The stack takes ownership of the command and calls its redo() at once, so redo runs for the
    // first time on cells that have just been cleared.
    undo_->push(new ClearCellsCommand(this, range.left, range.top, std::move(old)));
}

void TStringGrid::setCurrentCell(int col, int row) {
    if (row < 1 || row >= model_->rows() || col < 0 || col >= model_->cols() ||
        model_->isFixed(col))
        return;
    // The header row is not part of the model's indexes, so grid row 5 is model row 4. currentRow
    // and selectedRange add the 1 back.
    setCurrentIndex(model_->index(row - 1, col));
}

int TStringGrid::currentCol() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.column() : -1;
}

int TStringGrid::currentRow() const {
    const QModelIndex index = currentIndex();
    return index.isValid() ? index.row() + 1 : -1;
}

// The smallest rectangle around the selection, in grid rows and with both ends included: model
// rows 2 to 4 give 3 to 5. With nothing selected it is the current cell alone, and with no current
// cell the default GridRect, which callers test with isEmpty().
GridRect TStringGrid::selectedRange() const {
    GridRect range;
    const QItemSelection selection = selectionModel()->selection();
    if (selection.isEmpty()) {
        const QModelIndex index = currentIndex();
        if (index.isValid())
            range = {index.column(), index.row() + 1, index.column(), index.row() + 1};
        return range;
    }
    // Starts inside out, so that the first part of the selection replaces all four sides.
    range = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const QItemSelectionRange& part : selection) {
        range.left = std::min(range.left, part.left());
        range.top = std::min(range.top, part.top() + 1);
        range.right = std::max(range.right, part.right());
        range.bottom = std::max(range.bottom, part.bottom() + 1);
    }
    return range;
}

void TStringGrid::setKeyPressHook(KeyPressHook hook) {
    hook_ = std::move(hook);
}

bool TStringGrid::isEditing() const {
    return state() == EditingState;
}

// The view's own search would jump to a cell that begins with the typed letters. Typing in this
// grid means editing, so the search does nothing.
void TStringGrid::keyboardSearch(const QString&) {}

QChar TStringGrid::applyHook(QChar c) const {
    return hook_ ? hook_(c) : c;
}

// The hook is asked about one character at a time, and a null character from it means that the
// character is dropped. The result can therefore be shorter than the text, or empty.
QString TStringGrid::applyHook(const QString& text) const {
    QString mapped;
    mapped.reserve(text.size());
    for (QChar c : text) {
        const QChar out = applyHook(c);
        if (!out.isNull())
            mapped += out;
    }
    return mapped;
}

// False means that the current cell cannot be edited or that no editor opened; true means the key
// was dealt with, even when the hook left nothing of it. The text must already have gone through
// the hook.
bool TStringGrid::startEditingWith(const QString& text) {
    const QModelIndex index = currentIndex();
    if (!index.isValid() || !(model_->flags(index) & Qt::ItemIsEditable))
        return false;
    if (text.isEmpty())
        return true; // the hook dropped the key
    // While set, setEditorData does not load the old text, and edit() lets a cell through whatever
    // its length, since that text is about to be replaced. It is reset straight after, so later
    // edits load the cell as usual.
    typing_ = true;
    // AllEditTriggers forces the editor open, although typing is not among the grid's own
    // triggers.
    const bool editing = edit(index, QAbstractItemView::AllEditTriggers, nullptr);
    typing_ = false;
    if (!editing)
        return false;
    // setText leaves the cursor at the end, so the next key typed continues the text.
    if (QLineEdit* editor = delegate_->lastEditor())
        editor->setText(text);
    return true;
}

void TStringGrid::moveCurrentBy(CursorAction action) {
    // Goes through the grid's own moveCursor, so Enter and the arrows in an editor keep out of the
    // fixed columns as navigation does.
    const QModelIndex next = moveCursor(action, Qt::NoModifier);
    if (next.isValid())
        setCurrentIndex(next);
}

int TStringGrid::textMargin() const {
    // The delegate keeps this margin on either side of a cell's text.
    return style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
}

// Turning wrapping on only changes how texts may be drawn; rows grow when fitRowsToTexts is
// called. Turning it off cancels a pending fit and returns all rows to the default height.
void TStringGrid::setWrapLongTexts(bool wrap) {
    if (wrap == wrapLongTexts_)
        return;
    wrapLongTexts_ = wrap;
    if (!wrap) {
        unfittedFrom_ = -1;
        for (int row = 0; row < model_->rowCount(); ++row)
            verticalHeader()->resizeSection(row, rowHeight_);
    }
    viewport()->update();
}

int TStringGrid::wrappedTextHeight(const QString& text, int width) const {
    // The text is laid out in a box of the given width and practically unlimited height, so only
    // the width forces line breaks. With a row height of 20, a font height of 16 and lines that
    // take 48 together, the result is 48 + 4 = 52.
    const QRect lines = fontMetrics().boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20),
                                                   int(Qt::AlignLeft | Qt::TextWordWrap), text);
    // Above and below the lines the room a one-line row leaves around its text.
    return lines.height() + std::max(rowHeight_ - fontMetrics().height(), 0);
}

// Whether `text` is drawn wrapped, and whole, in a cell (or span) with this rectangle.
bool TStringGrid::showsWrapped(const QString& text, const QRect& cell) const {
    if (!wrapLongTexts_ || text.isEmpty())
        return false;
    const int width = cell.width() - 2 * textMargin();
    if (fontMetrics().horizontalAdvance(text) <= width)
        return false; // one line: drawn as any other text
    // A row that has not been fitted yet is too low for its lines. The text is then drawn on one
    // line with an ellipsis until the row gets its height.
    return wrappedTextHeight(text, width) <= cell.height();
}

// Takes a model row, without the header, and returns the largest height that any visible column's
// text needs, but never less than the default. Texts that fit on one line do not raise it.
int TStringGrid::fittedRowHeight(int r) const {
    int height = rowHeight_;
    for (int col = 0; col < model_->cols(); ++col) {
        if (isColumnHidden(col))
            continue;
        const QString text = model_->index(r, col).data(Qt::DisplayRole).toString();
        if (text.isEmpty())
            continue;
        int width = 0;
        // A cell that spans columns has the width of all its visible columns. Two columns of 50
        // and 30 with a text margin of 3 and a grid line leave 80 - 6 - 1 = 73 pixels for the
        // text.
        for (int c = col; c < col + std::max(columnSpan(r, col), 1); ++c) {
            if (!isColumnHidden(c))
                width += columnWidth(c);
        }
        // The grid line takes the last pixel of a cell, across and down.
        const int line = showGrid() ? 1 : 0;
        width -= 2 * textMargin() + line;
        if (fontMetrics().horizontalAdvance(text) > width)
            height = std::max(height, wrappedTextHeight(text, width) + line);
    }
    return height;
}

void TStringGrid::fitRows(int first, int last) {
    for (int r = first; r <= last; ++r) {
        const int height = fittedRowHeight(r);
        // Resizing a section makes the view lay out again, so rows that already have the right
        // height are left alone.
        if (rowHeight(r) != height)
            verticalHeader()->resizeSection(r, height);
    }
}

void TStringGrid::fitRowsToTexts() {
    unfittedFrom_ = -1;
    if (!wrapLongTexts_)
        return;
    const int rows = model_->rowCount();
    // A hidden grid gets no paint event to finish the work later, so all rows are fitted now.
    if (!isVisible()) {
        fitRows(0, rows - 1);
        return;
    }
    // Measuring a text is what a fit costs, and a table of a thousand rows takes longer than a
    // frame: the rows down to the bottom of the view are fitted now, the rest right after the
    // first paint. The rows above the top count, since their heights place the rows in view.
    const bool perItem = verticalScrollMode() == ScrollPerItem;
    // The scroll bar counts rows in per-item mode and pixels otherwise. In per-item mode the
    // bottom is therefore unknown, -1, until the loop reaches the top row and knows its y.
    const int top = verticalScrollBar()->value();
    int bottom = perItem ? -1 : top + viewport()->height();
    int y = 0;
    int r = 0;
    // Per item, with row 3 on top, a view 100 high and rows of 20, rows 0 to 2 bring y to 60, the
    // bottom becomes 160, and the loop stops at row 8, which is where the postponed part begins.
    for (; r < rows && (bottom < 0 || y < bottom); ++r) {
        if (perItem && r == top)
            bottom = y + viewport()->height();
        fitRows(r, r);
        y += rowHeight(r);
    }
    if (r < rows) {
        unfittedFrom_ = r;
        // The remaining rows are queued by paintEvent, so a paint must be sure to come.
        viewport()->update();
    }
}

void TStringGrid::completeRowFit() {
    if (unfittedFrom_ < 0)
        return;
    const int first = unfittedFrom_;
    // Cleared before the rows are resized: that can scroll the view and lead back here through
    // scrollContentsBy, and the nested call must find nothing to do.
    unfittedFrom_ = -1;
    if (wrapLongTexts_)
        fitRows(first, model_->rowCount() - 1);
}

void TStringGrid::paintEvent(QPaintEvent* event) {
    QTableView::paintEvent(event);
    if (unfittedFrom_ < 0 || fitQueued_)
        return;
    // Several paints may come before the timer fires; the flag keeps it to one queued call. The
    // zero delay lets the current paint finish first, and with the grid as context the call is
    // dropped if the grid is destroyed.
    fitQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        fitQueued_ = false;
        completeRowFit();
    });
}

void TStringGrid::scrollContentsBy(int dx, int dy) {
    // Rows scrolled into view get their heights first.
    if (dy != 0)
        completeRowFit();
    QTableView::scrollContentsBy(dx, dy);
}

// The reverse of the sum in fittedRowHeight: a text 40 wide with a margin of 3 and a grid line
// needs 47, and a column of 47 leaves exactly 40 for it.
int TStringGrid::colWidthFor(const QString& text) const {
    // The grid line takes the last pixel of the cell.
    return fontMetrics().horizontalAdvance(text) + 2 * textMargin() + (showGrid() ? 1 : 0);
}

QRect TStringGrid::visiblePart(const QRect& rect, const QRect& view) const {
    // A grid not yet shown has no laid-out viewport; its cells count as wholly in view.
    return isVisible() ? rect.intersected(view) : rect;
}

QString TStringGrid::fitText(const QString& text, bool whole, int width,
                             const QFontMetrics& metrics) {
    if (text.isEmpty())
        return text;
    // The mark is added before measuring, so that its own width counts. elidedText returns a text
    // that fits unchanged, and otherwise shortens it from the right with an ellipsis.
    const QString marked = whole ? text : text + kEllipsis;
    const QString shown = metrics.elidedText(marked, Qt::ElideRight, std::max(width, 0));
    // Too narrow for even one character and the ellipsis: the ellipsis alone, cut by the cell.
    return shown.isEmpty() ? QString(kEllipsis) : shown;
}

QString TStringGrid::shownCellText(int col, int row) const {
    const QModelIndex index = model_->index(row - 1, col);
    const QRect whole = visualRect(index);
    const QRect cell = visiblePart(whole, viewport()->rect());
    const QString text = index.data(Qt::DisplayRole).toString();
    // A wrapped text counts as shown in full only if the whole cell is in view. When part of the
    // cell is scrolled out, the answer falls back to the text that would fit on one line.
    if (!index.data(kCutRole).toBool() && showsWrapped(text, whole) && cell == whole)
        return text;
    return fitText(index.data(Qt::DisplayRole).toString(), !index.data(kCutRole).toBool(),
                   cell.width() - 2 * textMargin(), fontMetrics());
}

QString TStringGrid::shownText(int col, int row) const {
    if (row < 1 || row >= model_->rows() || col < 0 || col >= model_->cols())
        return {};
    return shownCellText(col, row);
}

QString TStringGrid::shownHeaderText(int col) const {
    if (col < 0 || col >= model_->cols())
        return {};
    return header_->shownText(col);
}

bool TStringGrid::shownWhole(int col, int row) const {
    if (!IsWhole(model_->text(col, row)))
        return false;
    const QString shown = row == 0 ? header_->shownText(col) : shownCellText(col, row);
    return shown.size() == static_cast<qsizetype>(cell(col, row).size());
}

bool TStringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // The limit is 4194304 bytes of UTF-8, and a text of exactly that size still opens. The other
    // conditions keep the tooltip to real attempts: a cell that can be edited, an actual trigger
    // and no editor open already. Typing over the cell is let through because it never loads the
    // old text.
    if (!typing_ && index.isValid() && trigger != NoEditTriggers && state() != EditingState &&
        (model_->flags(index) & Qt::ItemIsEditable) &&
        model_->text(index.column(), index.row() + 1).size() > kEditableBytes) {
        // Refused where the user looks, with the way that works instead.
        QToolTip::showText(viewport()->mapToGlobal(visualRect(index).bottomLeft()),
                           QStringLiteral("Текст ячейки слишком длинный для правки: введите "
                                          "значение поверх него или вставьте новое."),
                           viewport(), visualRect(index));
        return false;
    }
    return QTableView::edit(index, trigger, event);
}

void TStringGrid::updateGeometries() {
    // Comes first because the base class sets the scroll bar's range, which would otherwise
    // replace the one set below.
    QTableView::updateGeometries();
    // Without a horizontal scroll bar nothing may scroll sideways: a click on a cell wider than
    // the view, or Ctrl+End, would otherwise push the fixed column out of view for good.
    if (horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff)
        horizontalScrollBar()->setRange(0, 0);
}

void TStringGrid::headerPressed(int col) {
    // The last model row: with 11 grid rows, header included, it is 9. A grid with only the header
    // row gives -1, and there is nothing to select.
    const int lastRow = model_->rows() - 2;
    if (lastRow < 0 || col < 0 || col >= model_->cols())
        return;
    if (model_->isFixed(col)) {
        selectAll();
        return;
    }
    const QModelIndex top = model_->index(0, col);
    selecting_ = true;
    // NoUpdate moves the current cell without touching the selection, which the next call then
    // replaces with the whole column.
    selectionModel()->setCurrentIndex(top, QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(top, model_->index(lastRow, col)),
                             QItemSelectionModel::ClearAndSelect);
    selecting_ = false;
    // selectionText reads this to add the header to the copied text. It holds until another
    // selection change puts it back to Cells.
    selected_ = Selected::Columns;
}

// Remembers the current cell and restores it afterwards, unless it lay in a fixed column, so that
// selecting everything does not lose the user's place.
void TStringGrid::selectAll() {
    const QModelIndex current = currentIndex();
    selecting_ = true;
    QTableView::selectAll();
    if (current.isValid() && !model_->isFixed(current.column()))
        selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    selecting_ = false;
    selected_ = Selected::All;
}

// Cells are joined by tabs and rows by line breaks, with none after the last row. Whole columns
// start from row 0, so a column headed A with 1 and 2 below gives A, 1 and 2 on three lines. For
// the whole grid the fixed columns are added too, since their cells cannot be selected and may be
// absent from the range.
QString TStringGrid::selectionText() const {
    GridRect range = selectedRange();
    if (range.isEmpty())
        return {};
    if (selected_ != Selected::Cells)
        range.top = 0;
    if (selected_ == Selected::All) {
        range.left = 0;
        range.right = model_->cols() - 1;
    }
    QStringList lines;
    for (int row = range.top; row <= range.bottom; ++row) {
        QStringList cells;
        for (int col = range.left; col <= range.right; ++col)
            cells << cell(col, row);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void TStringGrid::copySelection() {
    if (!selectedRange().isEmpty())
        QGuiApplication::clipboard()->setText(selectionText());
}

void TStringGrid::requestPaste() {
    if (!editingEnabled())
        return;
    const QString text = QGuiApplication::clipboard()->text();
    // The grid does not write the text itself: whoever is connected to the signal decides how it
    // is split and where it goes.
    if (!text.isEmpty())
        emit pasteRequested(text);
}

// What is enabled is worked out once, from the undo stack, the selection and the clipboard as they
// are now, so a menu should be built anew each time it is shown. The parent owns it.
QMenu* TStringGrid::createContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    const auto add = [menu](const QString& caption, const char* name, const QKeySequence& keys,
                            bool enabled) {
        QAction* action = menu->addAction(caption);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetShortcut); // shown for the user; the grid's keys act
        action->setEnabled(enabled);
        return action;
    };
    const bool editable = editingEnabled();
    if (editable) {
        QAction* undo = add(QStringLiteral("Отменить"), "undoAction",
                            QKeySequence(Qt::CTRL | Qt::Key_Z), undo_->canUndo());
        connect(undo, &QAction::triggered, undo_, &QUndoStack::undo);
        QAction* redo = add(QStringLiteral("Повторить"), "redoAction",
                            QKeySequence(Qt::CTRL | Qt::Key_Y), undo_->canRedo());
        connect(redo, &QAction::triggered, undo_, &QUndoStack::redo);
        menu->addSeparator();
    }
    QAction* copy = add(QStringLiteral("Копировать"), "copyAction",
                        QKeySequence(Qt::CTRL | Qt::Key_C), !selectedRange().isEmpty());
    connect(copy, &QAction::triggered, this, &TStringGrid::copySelection);
    if (editable) {
        QAction* paste =
            add(QStringLiteral("Вставить"), "pasteAction", QKeySequence(Qt::CTRL | Qt::Key_V),
                !QGuiApplication::clipboard()->text().isEmpty());
        connect(paste, &QAction::triggered, this, &TStringGrid::requestPaste);
    }
    return menu;
}

void TStringGrid::contextMenuEvent(QContextMenuEvent* event) {
    // During editing the menu is left to the base class, since the commands here act on the grid's
    // cells and not on the text being typed.
    if (state() == EditingState) {
        QTableView::contextMenuEvent(event);
        return;
    }
    QMenu* menu = createContextMenu(this);
    // popup() returns at once, so the menu has to delete itself when it closes. Otherwise each one
    // would stay until the grid is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
    event->accept();
}

// Returns true if the key was a command, even one with no effect, such as pasting into a read-only
// grid, so that it is not treated as anything else. Undo is Ctrl+Z; redo is Ctrl+Y or
// Ctrl+Shift+Z.
bool TStringGrid::handleCommandKey(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        copySelection();
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        requestPaste();
        return true;
    }
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool undo = event->key() == Qt::Key_Z && mods == Qt::ControlModifier;
    const bool redo =
        (event->key() == Qt::Key_Y && mods == Qt::ControlModifier) ||
        (event->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier));
    if (undo)
        undo_->undo();
    else if (redo)
        undo_->redo();
    return undo || redo;
}

void TStringGrid::keyPressEvent(QKeyEvent* event) {
    // Ctrl+End and PageDown place the current cell by the rows' heights.
    completeRowFit();
    if (state() != EditingState && handleCommandKey(event)) {
        event->accept();
        return;
    }
    // Without an open editor, plain Enter moves down, plain Delete clears the selection and
    // printable keys start an edit. The rest, such as arrows and paging, goes to the view.
    if (state() != EditingState) {
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            mods == Qt::NoModifier) {
            moveCurrentBy(MoveDown);
            event->accept();
            return;
        }
        if (event->key() == Qt::Key_Delete && mods == Qt::NoModifier) {
            clearSelectedCells();
            event->accept();
            return;
        }
        if (detail::StringGridDelegate::IsTyping(*event)) {
            startEditingWith(applyHook(event->text()));
            event->accept(); // never a keyboard search, even where nothing can be typed
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

QModelIndex TStringGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    QModelIndex next = QTableView::moveCursor(action, modifiers);
    const int fixed = model_->fixedCols();
    // Moves a target inside the fixed columns to the first column after them, in the same row:
    // with one fixed column, Home lands on column 1 instead of 0. If all columns are fixed there
    // is no such column, and the view's own target stands.
    if (next.isValid() && next.column() < fixed && fixed < model_->cols())
        next = model_->index(next.row(), fixed);
    return next;
}

} // namespace pelor
