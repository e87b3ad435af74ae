// SPDX-License-Identifier: MIT
// The main window on grouped data: the input grid holds the groups of a value series (xi, ni) or
// an interval series (ai, bi, ni), "Вычислить" computes from them, and the results panel shows
// the grouped results, marked as such. "Новая выборка" and the import of a raw sample bring the
// raw input of the start back.
#include "TForm1.h"

#include "blank_text.h"
#include "error_report.h"
#include "grouped_file.h"
#include "grouped_results.h"
#include "number_texts.h"
#include "pasted_rows.h"
#include "program_titles.h"
#include "spin_edit.h"
#include "string_grid.h"
#include "ui_seams.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QUndoCommand>
#include <QUndoStack>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelor {

namespace {

constexpr int kNumberCol = 0;
constexpr int kEmptyGroupRows = 5; // of a grid of groups to be typed in

const QString kRawInputCaption = QStringLiteral("Введите значения выборки:");
const QString kGroupedInputCaption = QStringLiteral("Введите сгруппированные данные:");
const QString kRawSizeCaption = QStringLiteral("Кол-во значений\nвыборки:");
const QString kGroupCountCaption = QStringLiteral("Кол-во групп:");
const QString kRawSeriesButton = QStringLiteral("Вариационный &ряд");
const QString kGroupedSeriesButton = QStringLiteral("Статистический &ряд");
const QString kGroupedSeriesCaption = QStringLiteral("Статистический ряд:");
const QString kOgiveButton = QStringLiteral("&Накопленные частоты (огива)");
const QString kOgiveCaption = QStringLiteral("Накопленные частоты:");
const QString kFunctionCaption = QStringLiteral("Функция распределения:");
const QString kDropQuestion = QStringLiteral("Введённые данные не сохранены и будут потеряны. "
                                             "Продолжить?");

QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The header of the input grid's columns for a kind of groups, the frequency last.
QStringList InputHeader(GroupedKind kind) {
    if (kind == GroupedKind::Values)
        return {QStringLiteral("№"), QStringLiteral("xi"), QStringLiteral("ni")};
    return {QStringLiteral("№"), QStringLiteral("ai"), QStringLiteral("bi"), QStringLiteral("ni")};
}

int ColumnsOf(GroupedKind kind) {
    return kind == GroupedKind::Values ? 3 : 4;
}

// A frequency as the grid shows it: a whole number from 0 on, in any of the forms a number may
// be typed in ("12", "12,0", "1,2E1"); -1 for any other text.
std::int64_t FrequencyOf(std::string_view text) {
    Extended value = 0;
    if (!TryStrToFloat(WithoutOuterBlanks(text), value))
        return -1;
    if (!(value >= 0) || value > static_cast<Extended>(MaxGroupedTotal) ||
        std::floor(value) != value)
        return -1;
    return static_cast<std::int64_t>(value);
}

// The width of a column's widest text, measured once: the digits of a number are equally wide
// in the fonts the grid is drawn in, so the longest of its texts below the header stands for
// the widest, and the header is measured beside it.
int FittedWidth(const TStringGrid* grid, const std::vector<TableRow>& rows, std::size_t col) {
    std::size_t longest = 0;
    const std::string* widest = nullptr;
    int width = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const TableRow& row = rows[r];
        if (col >= row.Cells.size())
            continue;
        if (r == 0)
            width = grid->colWidthFor(FromUtf8(row.Cells[col]));
        else if (widest == nullptr || row.Cells[col].size() > longest) {
            widest = &row.Cells[col];
            longest = widest->size();
        }
    }
    if (widest != nullptr)
        width = std::max(width, grid->colWidthFor(FromUtf8(*widest)));
    return width;
}

// One paste into the grid of groups: the fields written from the current cell to the right and
// down, the rows and the number of groups set, all of it taken back by one undo. As with a raw
// paste, each part is taken back only while it is still as the paste left it, and a paste that
// passes the last group, or leaves only empty rows below it, makes its last row the last group.
class GroupsPasteCommand final : public QUndoCommand {
public:
    GroupsPasteCommand(TStringGrid* grid, TElSpinEdit* control, int firstRow, int firstCol,
                       const std::vector<std::vector<std::string>>& rows,
                       std::function<void()> countChanged)
        : grid_(grid), control_(control), firstRow_(firstRow), firstCol_(firstCol),
          countChanged_(std::move(countChanged)) {
        setText(QStringLiteral("Вставка"));
        const int lastCol = grid_->colCount() - 1;
        const std::size_t count = rows.size();
        for (int col = firstCol_; col <= lastCol; ++col) {
            TextColumn texts;
            texts.reserve(count, 0);
            bool any = false;
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t field = static_cast<std::size_t>(col - firstCol_);
                const bool given = field < rows[i].size();
                // A row shorter than the block keeps what its cells hold.
                texts.set(i, given ? std::string_view(rows[i][field])
                                   : grid_->shownCellUtf8(col, firstRow_ + static_cast<int>(i)));
                any = any || given;
            }
            if (!any)
                break;
            old_.push_back(grid_->columnBlock(col, firstRow_, count));
            new_.push_back(std::move(texts));
        }
        const int lastRow = firstRow_ + static_cast<int>(count) - 1;
        rowsBefore_ = grid_->rowCount();
        countBefore_ = control_->value();
        bool endsTheSample = true;
        for (int row = lastRow + 1; row <= countBefore_ && endsTheSample; ++row)
            endsTheSample = blankRow(row);
        if (endsTheSample) {
            countAfter_ = std::clamp(lastRow, 1, static_cast<int>(MaxGroups));
            rowsAfter_ = std::max(lastRow, countAfter_) + 1;
            for (int row = rowsBefore_ - 1; row >= rowsAfter_; --row) {
                if (!blankRow(row)) {
                    rowsAfter_ = row + 1;
                    break;
                }
            }
        } else {
            countAfter_ = countBefore_;
            rowsAfter_ = std::max(rowsBefore_, lastRow + 1);
        }
    }

    void redo() override {
        if (!first_ && !holds(old_)) {
            setObsolete(true);
            return;
        }
        const bool rows = first_ || grid_->rowCount() == rowsBefore_;
        const bool count = first_ || control_->value() == countBefore_;
        first_ = false;
        if (rows && rowsAfter_ < grid_->rowCount())
            grid_->setRowCount(rowsAfter_);
        write(new_);
        if (rows) {
            grid_->setRowCount(rowsAfter_);
            if (rowsAfter_ > rowsBefore_)
                grid_->numberRows(kNumberCol, rowsBefore_, rowsAfter_ - 1);
        }
        if (count)
            setCount(countAfter_);
    }

    void undo() override {
        if (!holds(new_)) {
            setObsolete(true);
            return;
        }
        const bool rows = grid_->rowCount() == rowsAfter_;
        if (rows && rowsBefore_ < rowsAfter_)
            grid_->setRowCount(rowsBefore_);
        write(old_);
        if (rows)
            grid_->setRowCount(rowsBefore_);
        if (control_->value() == countAfter_)
            setCount(countBefore_);
    }

    bool empty() const { return new_.empty(); }

private:
    bool blankRow(int row) const {
        for (int col = 1; col < grid_->colCount(); ++col) {
            if (!WithoutOuterBlanks(grid_->shownCellUtf8(col, row)).empty())
                return false;
        }
        return true;
    }
    bool holds(const std::vector<TextColumn>& block) const {
        for (std::size_t i = 0; i < block.size(); ++i) {
            if (!grid_->columnHolds(firstCol_ + static_cast<int>(i), firstRow_, block[i]))
                return false;
        }
        return true;
    }
    void write(const std::vector<TextColumn>& block) {
        for (std::size_t i = 0; i < block.size(); ++i)
            grid_->writeColumn(firstCol_ + static_cast<int>(i), firstRow_, block[i]);
    }
    void setCount(int value) {
        if (control_->value() == value)
            return;
        control_->setValueSilently(value);
        if (countChanged_)
            countChanged_();
    }

    TStringGrid* grid_;
    TElSpinEdit* control_;
    int firstRow_;
    int firstCol_;
    std::vector<TextColumn> new_;
    std::vector<TextColumn> old_;
    std::function<void()> countChanged_;
    int rowsBefore_ = 0;
    int rowsAfter_ = 0;
    int countBefore_ = 0;
    int countAfter_ = 0;
    bool first_ = true;
};

} // namespace

// ----- switching between raw and grouped input -----

// A switch of input drops the grid's texts: those the user typed and has not written to a file
// go only when the user says so.
bool TForm1::mayDropInput(const QString& action) {
    // A text still in the cell editor (a menu shortcut leaves it open) is typed too: it is
    // committed first, as leaving the cell would commit it.
    if (StringGrid1->isEditing()) {
        QWidget* editor = QApplication::focusWidget();
        if (editor != nullptr && StringGrid1->isAncestorOf(editor))
            editor->clearFocus();
    }
    if (!inputEdited_)
        return true;
    return Seams().askYesNo(this, action, kDropQuestion);
}

void TForm1::replaceInputGrid(int columns) {
    TStringGrid* old = StringGrid1;
    const bool hadFocus = old->hasFocus() || old->isAncestorOf(QApplication::focusWidget());
    StringGrid1 = makeInputGrid(columns);
    StringGrid1->show();
    delete old;
    TStringGrid* oldSecond = StringGrid2;
    StringGrid2 = makeSecondGrid();
    StringGrid2->show();
    delete oldSecond;
    watchSecondGrid();
    arrangeTabOrder();
    inputEdited_ = false;
    if (hadFocus)
        StringGrid1->setFocus(Qt::OtherFocusReason);
}

// The input panel's controls where the input kind puts them. Raw input keeps the layout of the
// start; groups need a wider grid, so the controls beside it go below it.
void TForm1::layOutInput() {
    const bool grouped = groupedInput_.has_value();
    ElLabel10->setText(grouped ? kGroupedInputCaption : kRawInputCaption);
    Label14->setText(grouped ? kGroupCountCaption : kRawSizeCaption);
    StringGrid1->setAccessibleName(grouped ? QStringLiteral("Сгруппированные данные")
                                           : QStringLiteral("Значения выборки"));
    ElSpinEdit1->setAccessibleName(grouped ? QStringLiteral("Кол-во групп")
                                           : QStringLiteral("Кол-во значений выборки"));
    groupedTotal_->setVisible(grouped);
    ElRadioButton1->setText(grouped ? kGroupedSeriesButton : kRawSeriesButton);
    ElRadioButton1->setAccessibleName(grouped ? kGroupedSeriesCaption.chopped(1)
                                              : QString::fromUtf8(kSeriesTitle));
    const bool ogive = grouped && *groupedInput_ == GroupedKind::Intervals;
    const QString function = QString::fromUtf8(kDistributionFunctionTableTitle);
    ElRadioButton2->setText(ogive ? kOgiveButton : QLatin1Char('&') + function);
    ElRadioButton2->setAccessibleName(ogive ? kOgiveButton.mid(1) : function);
    if (!grouped) {
        StringGrid1->setGeometry(12, 32, 129, 313);
        Label14->setGeometry(150, 32, 102, 32);
        Label15->setGeometry(150, 72, 12, 24);
        Label16->setGeometry(163, 72, 14, 24);
        ElSpinEdit1->setGeometry(180, 72, 66, 24);
        ElGraphicButton1->setGeometry(150, 317, 96, 28);
        return;
    }
    StringGrid1->setGeometry(12, 32, 233, 265);
    Label14->setGeometry(12, 305, 86, 24);
    ElSpinEdit1->setGeometry(100, 305, 70, 24);
    Label15->setGeometry(12, 337, 12, 24);
    Label16->setGeometry(25, 337, 14, 24);
    groupedTotal_->setGeometry(42, 337, 104, 24);
    ElGraphicButton1->setGeometry(150, 335, 96, 28);
    // The number column as in the raw grid; the fields share the rest of the grid's width.
    const int columns = StringGrid1->colCount();
    const QStringList header = InputHeader(*groupedInput_);
    StringGrid1->setColWidth(0, 30);
    const int room = StringGrid1->maximumViewportSize().width() - 31;
    for (int col = 1; col < columns; ++col)
        StringGrid1->setColWidth(col, room / (columns - 1) - 1);
    for (int col = 0; col < columns; ++col)
        StringGrid1->setCell(col, 0, header[col]);
}

// The window as it starts: an empty raw grid of 100 values, no results.
void TForm1::startRawInput() {
    groupedInput_.reset();
    computedGroups_.reset();
    withdrawResults();
    ElGraphicButton2->setEnabled(false);
    replaceInputGrid(2);
    ElSpinEdit1->setRangeSilently(MinSampleSize, MaxSampleSize);
    ElSpinEdit1->setValueSilently(100);
    layOutInput();
    ElRadioButton1->setChecked(true);
    ElLabel9->move(32, 8);
    ElLabel9->setText(QString::fromUtf8(kSeriesTitle) + QLatin1Char(':'));
    groupedCaption_->hide();
    Bevel1->setGeometry(156, 80, 295, 236);
    for (QLabel* label : {ElLabel5, ElLabel6, ElLabel7, ElLabel8})
        showEstimate(label, QString());
    FormCreate();
    StringGrid1->setCurrentCell(1, 1);
    sampleFileName_.clear();
    computedFileName_.clear();
    inputEdited_ = false;
}

void TForm1::N14Click() {
    if (!mayDropInput(QStringLiteral("Новая выборка")))
        return;
    startRawInput();
    setHint(QString());
}

// The input grid takes the groups, and empty rows below them up to `emptyRows` rows in all;
// the results of what it held before go.
void TForm1::showGroups(const GroupedSample& sample, int emptyRows) {
    groupedInput_ = sample.Kind;
    computedGroups_.reset();
    withdrawResults();
    ElGraphicButton2->setEnabled(false);
    const int columns = ColumnsOf(sample.Kind);
    replaceInputGrid(columns);
    StringGrid2->setRowCount(1);
    groupedCaption_->hide();
    for (QLabel* label : {ElLabel5, ElLabel6, ElLabel7, ElLabel8})
        showEstimate(label, QString());

    const std::size_t count = sample.Groups.size();
    std::vector<std::vector<std::string>> texts(static_cast<std::size_t>(columns - 1));
    for (std::vector<std::string>& column : texts)
        column.reserve(count);
    for (std::size_t group = 0; group < count; ++group) {
        std::vector<std::string> fields = GroupFieldTexts(sample, group);
        for (std::size_t field = 0; field < texts.size() && field < fields.size(); ++field)
            texts[field].push_back(std::move(fields[field]));
    }
    const int rows = std::max(static_cast<int>(count), emptyRows);
    StringGrid1->setRowCount(rows + 1);
    for (std::size_t field = 0; field < texts.size(); ++field) {
        const std::vector<std::string_view> views(texts[field].begin(), texts[field].end());
        StringGrid1->appendColumnTexts(static_cast<int>(field) + 1, 1, views);
    }
    StringGrid1->numberRows(kNumberCol, 1, rows);
    ElSpinEdit1->setRangeSilently(1, static_cast<int>(MaxGroups));
    ElSpinEdit1->setValueSilently(rows);
    layOutInput();
    updateGroupedTotal();
    StringGrid1->setCurrentCell(1, 1);
    inputEdited_ = false;
}

void TForm1::N13Click() {
    OpenFileOptions options;
    options.caption = QStringLiteral("Импорт сгруппированных данных");
    const FilePath name = Seams().getOpenFileName(this, options);
    if (name.isEmpty())
        return;
    importGroupedFile(name);
}

void TForm1::importGroupedFile(const FilePath& name) {
    std::optional<GroupedSample> sample;
    // The whole file is read and checked before anything changes: a refused file leaves the
    // window as the user left it.
    if (!Guarded(this, explained, [&] { sample = ReadGroupedFile(name.bytes); }) || !sample)
        return;
    if (!mayDropInput(QStringLiteral("Импорт сгруппированных данных")))
        return;
    showGroups(*sample);
    sampleFileName_ = name.shownFileName();
    showNotice(QStringLiteral("Из файла прочитано групп: %1, n = %2")
                   .arg(sample->Groups.size())
                   .arg(FromUtf8(std::to_string(sample->Total()))));
}

// A series typed in from a problem's text: a few empty rows to begin with, as many as a short
// series has; "Кол-во групп" or a paste makes more.
void TForm1::enterGroups(GroupedKind kind) {
    if (!mayDropInput(QStringLiteral("Ввести сгруппированные данные")))
        return;
    GroupedSample empty;
    empty.Kind = kind;
    showGroups(empty, kEmptyGroupRows);
    sampleFileName_.clear();
    computedFileName_.clear();
    setHint(QString());
    // The user chose the item to type: the first cell takes the keys at once.
    StringGrid1->setFocus(Qt::OtherFocusReason);
}

// ----- the grid of groups -----

int TForm1::groupColumns() const {
    return StringGrid1->colCount() - 1;
}

void TForm1::groupCountChanged(int value) {
    StringGrid1->setRowCount(value + 1);
    StringGrid1->numberRows(kNumberCol, 1, value);
    updateGroupedTotal();
    withdrawResults();
}

// n = Σni of the rows in view, while every frequency among them reads as one.
void TForm1::updateGroupedTotal() {
    const int last = StringGrid1->colCount() - 1;
    const int count = ElSpinEdit1->value();
    std::int64_t total = 0;
    bool known = true;
    for (int row = 1; row <= count && known; ++row) {
        const std::int64_t frequency = FrequencyOf(StringGrid1->shownCellUtf8(last, row));
        known = frequency >= 0 && frequency <= MaxGroupedTotal - total;
        if (known)
            total += frequency;
    }
    const QString text = known ? FromUtf8(std::to_string(total)) : QString();
    // In the size of "n =" beside it while it fits, else in the window's own.
    QFont font = groupedTotal_->font();
    font.setPixelSize(16);
    if (QFontMetrics(font).horizontalAdvance(text) > groupedTotal_->width())
        font.setPixelSize(11);
    groupedTotal_->setFont(font);
    groupedTotal_->setText(text);
    groupedTotal_->setAccessibleName(QStringLiteral("n = Σni = ") +
                                     (known ? text : QStringLiteral("не определено")));
}

std::vector<std::vector<std::string>> TForm1::groupFields() const {
    const int count = ElSpinEdit1->value();
    const int columns = groupColumns();
    std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(count));
    for (int row = 1; row <= count; ++row) {
        std::vector<std::string>& fields = rows[static_cast<std::size_t>(row - 1)];
        fields.reserve(static_cast<std::size_t>(columns));
        for (int col = 1; col <= columns; ++col)
            fields.emplace_back(WithoutOuterBlanks(StringGrid1->shownCellUtf8(col, row)));
    }
    return rows;
}

void TForm1::pasteGroups(const QString& clipboardText) {
    const QByteArray utf8 = clipboardText.toUtf8();
    const PastedRows pasted =
        SplitPastedRows(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (!pasted.holdsANumber)
        return;
    const int firstRow = std::max(1, StringGrid1->currentRow());
    const int firstCol = std::max(1, StringGrid1->currentCol());
    if (pasted.rows.size() > static_cast<std::size_t>(INT_MAX - firstRow))
        return; // more rows than a grid can count
    auto* command =
        new GroupsPasteCommand(StringGrid1, ElSpinEdit1, firstRow, firstCol, pasted.rows, [this] {
            updateGroupedTotal();
            sampleEdited();
        });
    if (command->empty()) {
        delete command;
        return;
    }
    StringGrid1->undoStack()->push(command);
}

// ----- the compute and the views -----

// "Вычислить" on groups. A row that is wrong is named in the error report and becomes the
// current cell; the grid keeps every text.
void TForm1::computeGroups() {
    ElPanel1->setEnabled(false);
    computedGroups_.reset();
    emit resultsWithdrawn();
    int failedRow = 0;
    GroupedSample sample;
    const bool done = Guarded(this, explained, [&] {
        try {
            sample = GroupsOfFields(groupFields());
        } catch (const EGroupedData& error) {
            if (error.Row < 0)
                throw;
            failedRow = error.Row + 1;
            throw Exception("строка " + std::to_string(failedRow) + ": " + error.what());
        }
        const GroupedEstimates estimates = GroupedEstimatesOf(sample);
        computedGroups_ = sample;
        if (ElRadioButton2->isChecked())
            showGroupedDistribution();
        else
            showGroupedSeries();
        showEstimate(ElLabel5, FromUtf8(EstimateText(estimates.Mean)));
        showEstimate(ElLabel6, FromUtf8(EstimateText(estimates.UnbiasedVariance)));
        showEstimate(ElLabel7, FromUtf8(EstimateText(estimates.BiasedVariance)));
        showEstimate(ElLabel8, FromUtf8(EstimateText(estimates.StandardDeviation)));
    });
    if (!done) {
        computedGroups_.reset();
        if (failedRow >= 1 && failedRow < StringGrid1->rowCount()) {
            StringGrid1->setCurrentCell(1, failedRow);
            StringGrid1->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    computedFileName_ = sampleFileName_;
    ElGraphicButton2->setEnabled(true);
    ElPanel1->setEnabled(true);
    if (statusText() == QStringLiteral("Данные изменены: нажмите «Вычислить»"))
        setHint(QString());
}

// The rows of a grouped table in the second grid, each column as wide as its widest text; the
// grid scrolls sideways when they pass its width.
void TForm1::showGroupedTable(const std::vector<TableRow>& rows) {
    std::size_t columns = 2;
    for (const TableRow& row : rows)
        columns = std::max(columns, row.Cells.size());
    StringGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    StringGrid2->setColCount(static_cast<int>(columns));
    StringGrid2->setRowCount(static_cast<int>(std::max<std::size_t>(rows.size(), 1)));
    for (std::size_t col = 0; col < columns; ++col) {
        std::vector<std::string_view> texts;
        texts.reserve(rows.size());
        for (const TableRow& row : rows)
            texts.emplace_back(col < row.Cells.size() ? std::string_view(row.Cells[col])
                                                      : std::string_view());
        if (!texts.empty()) {
            StringGrid2->setCell(static_cast<int>(col), 0, FromUtf8(texts.front()));
            texts.erase(texts.begin());
        }
        StringGrid2->appendColumnTexts(static_cast<int>(col), 1, texts);
    }
    // Each column as wide as its texts. Where they pass the grid's width, the letters narrow, as
    // in the raw distribution-function view, never their height; what the grid then has to
    // spare goes to the columns of numbers, and what it still lacks is scrolled to.
    const int room = StringGrid2->maximumViewportSize().width();
    std::vector<int> widths(columns);
    int total = 0;
    for (int stretch = QFont::Unstretched; stretch >= QFont::Condensed; stretch -= 5) {
        QFont narrowed;
        if (stretch != QFont::Unstretched)
            narrowed.setStretch(stretch);
        StringGrid2->setFont(narrowed);
        total = 0;
        for (std::size_t col = 0; col < columns; ++col) {
            widths[col] = std::max(1, FittedWidth(StringGrid2, rows, col));
            total += widths[col] + 1;
        }
        if (total <= room)
            break;
    }
    const int spare = room - total;
    if (spare > 0) {
        const int share = spare / static_cast<int>(columns - 1);
        for (std::size_t col = 1; col < columns; ++col)
            widths[col] += share;
        widths[columns - 1] += spare - share * static_cast<int>(columns - 1);
    }
    for (std::size_t col = 0; col < columns; ++col)
        StringGrid2->setColWidth(static_cast<int>(col), widths[col]);
}

// Grouped results leave room below the second grid and the estimates for the caption that
// marks them, which may run over several lines.
void TForm1::layOutGroupedResults() {
    StringGrid2->setGeometry(16, 32, 129, 265);
    Bevel1->setGeometry(156, 80, 295, 218);
    groupedCaption_->setGeometry(16, 302, 290, 80);
}

void TForm1::showGroupedSeries() {
    if (!computedGroups_)
        return;
    layOutGroupedResults();
    ElLabel9->move(16, 8);
    ElLabel9->setText(kGroupedSeriesCaption);
    showGroupedTable(GroupsTable(*computedGroups_));
    // Said once, where the variational series would stand.
    const std::string limits = GroupedLimitsText(*computedGroups_);
    QString caption = QStringLiteral("Результаты ") + FromUtf8(GroupedMark);
    if (!limits.empty())
        caption += QStringLiteral(". ") + FromUtf8(limits);
    groupedCaption_->setText(caption);
    groupedCaption_->setToolTip(caption);
    groupedCaption_->show();
}

void TForm1::showGroupedDistribution() {
    if (!computedGroups_)
        return;
    layOutGroupedResults();
    ElLabel9->move(16, 8);
    ElLabel9->setText(computedGroups_->Kind == GroupedKind::Intervals ? kOgiveCaption
                                                                      : kFunctionCaption);
    showGroupedTable(TableOf(GroupedDistributionOf(*computedGroups_)));
    const QString caption = QStringLiteral("Результаты ") + FromUtf8(GroupedMark);
    groupedCaption_->setText(caption);
    groupedCaption_->setToolTip(caption);
    groupedCaption_->show();
}

// ----- export -----

void TForm1::exportGroups(const FilePath& name) {
    Guarded(this, explained, [&] {
        GroupedSample sample;
        try {
            sample = GroupsOfFields(groupFields());
        } catch (const EGroupedData& error) {
            if (error.Row < 0)
                throw;
            throw Exception("строка " + std::to_string(error.Row + 1) + ": " + error.what());
        }
        WriteGroupedFile(name.bytes, sample);
        inputEdited_ = false;
    });
}

} // namespace pelor
