// SPDX-License-Identifier: MIT
// The results window's "Критерии" section: the characteristics and the goodness-of-fit tables
// with their level selector, and the theoretical law drawn over the charts.
#include "TForm2.h"

#include "characteristics.h"
#include "error_report.h"
#include "goodness_of_fit.h"
#include "program_titles.h"
#include "side_bar.h"
#include "step_chart.h"
#include "string_grid.h"
#include "theoretical_laws.h"
#include "ui_seams.h"

#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <iterator>
#include <optional>

namespace pelor {

namespace {

// The curve's colour: orange reads against the white line on the navy gradient and against the
// black line on white alike.
const QColor kCurveColour(0xff, 0x8c, 0x00);

struct LawTexts {
    TheoreticalLaw law;
    const char* menu;    // the item of the chart's menu
    const char* caption; // the window caption over its table
    const char* legend;  // the curve's name in the chart's legend
};

const std::array<LawTexts, 3> kLaws = {{
    {TheoreticalLaw::Normal, "нормальный",
     "Критерии согласия Пирсона и Колмогорова: нормальный закон", "нормальный закон"},
    {TheoreticalLaw::Uniform, "равномерный",
     "Критерии согласия Пирсона и Колмогорова: равномерный закон", "равномерный закон"},
    {TheoreticalLaw::Exponential, "показательный",
     "Критерии согласия Пирсона и Колмогорова: показательный закон", "показательный закон"},
}};

QString Capitalised(const std::string& text) {
    QString result = QString::fromStdString(text);
    if (!result.isEmpty())
        result[0] = result[0].toUpper();
    return result;
}

} // namespace

void TForm2::buildLevelBar() {
    levelBar_ = new QWidget(this);
    auto* layout = new QHBoxLayout(levelBar_);
    layout->setContentsMargins(6, 3, 6, 3);
    auto* label = new QLabel(QStringLiteral("Уровень значимости α:"), levelBar_);
    levelBox_ = new QComboBox(levelBar_);
    for (const double alpha : SignificanceLevels)
        levelBox_->addItem(QString::fromStdString(FloatToStr(alpha)), alpha);
    const auto standard = std::find(std::begin(SignificanceLevels), std::end(SignificanceLevels),
                                    DefaultSignificanceLevel);
    levelBox_->setCurrentIndex(int(standard - std::begin(SignificanceLevels)));
    label->setBuddy(levelBox_);
    layout->addWidget(label);
    layout->addWidget(levelBox_);
    methodButton_ = new QPushButton(QStringLiteral("Методика..."), levelBar_);
    methodButton_->setAutoDefault(false);
    layout->addWidget(methodButton_);
    layout->addStretch(1);
    connect(methodButton_, &QPushButton::clicked, this, &TForm2::editConventions);
    levelBar_->hide();
    connect(levelBox_, &QComboBox::currentIndexChanged, this, [this] {
        if (ElSideBar1->currentSection() == CriteriaSection)
            guarded([this] { showCriteria(ElSideBar1->currentItem()); });
        if (ElSideBar1->currentSection() == WorkingSection)
            guarded([this] { showWorking(ElSideBar1->currentItem()); });
        tellCriteriaChosen();
    });
}

void TForm2::tellCriteriaChosen() {
    std::optional<TheoreticalLaw> law;
    const int item = ElSideBar1->currentItem();
    if (ElSideBar1->currentSection() == CriteriaSection && item >= NormalLawItem &&
        item <= ExponentialLawItem)
        law = kLaws[std::size_t(item - NormalLawItem)].law;
    emit criteriaChosen(law, significanceLevel());
}

void TForm2::editConventions() {
    Conventions chosen = conventions_;
    if (!Seams().editConventions(this, chosen) || chosen == conventions_)
        return;
    conventions_ = chosen;
    // The owner of the sample hears first: a new k re-cuts the intervals of the state this
    // window reads, and every view below is then built on them.
    const std::int32_t k = stats_.IntervalCount;
    emit conventionsChosen(conventions_);
    if (views_.groups() != nullptr) {
        // Grouped histograms are cut under the window's own conventions: the chart last drawn
        // is drawn again under the new ones.
        if (chartHasPoints_ && chartItemShown_ >= 0)
            guarded([this] { showChart(chartItemShown_); });
    } else if (stats_.IntervalCount != k) {
        // The tables keep one row per interval, as "Дополнительно" sized them, and the chart
        // last drawn is drawn again, so that going back to it shows the new histogram.
        sampleTableRows_ = stats_.IntervalCount + 1;
        if (chartHasPoints_ && chartItemShown_ >= 0)
            guarded([this] { showChart(chartItemShown_); });
    }
    if (ElSideBar1->currentSection() == CriteriaSection)
        guarded([this] { showCriteria(ElSideBar1->currentItem()); });
}

double TForm2::significanceLevel() const {
    return levelBox_->currentData().toDouble();
}

void TForm2::showCriteria(int item) {
    if (item < CharacteristicsItem || item > ExponentialLawItem)
        return;
    setWindowTitle(
        shownCaption(item == CharacteristicsItem
                         ? QString::fromUtf8(kCharacteristicsTitle)
                         : QString::fromUtf8(kLaws[std::size_t(item - NormalLawItem)].caption)));
    criteriaTableShown_ = true;
    clearTable();
    StringGrid1->clearSpans();
    // Notes, verdicts and reasons are sentences: one longer than its row wraps over more lines.
    StringGrid1->setWrapLongTexts(true);
    // Each row as it comes gets its room, so that the rows delivered before an error show.
    criteriaRows_.clear();
    const RowSink write = [this](int row, const TableRow& cells) {
        tableRowsWritten_ = std::max(tableRowsWritten_, row + 1);
        if (StringGrid1->rowCount() < row + 1)
            StringGrid1->setRowCount(row + 1);
        for (std::size_t col = 0; col < cells.Cells.size(); ++col) {
            if (!cells.Cells[col].empty())
                StringGrid1->setCell(int(col), row, QString::fromStdString(cells.Cells[col]));
        }
        if (criteriaRows_.size() <= std::size_t(row))
            criteriaRows_.resize(std::size_t(row) + 1);
        criteriaRows_[std::size_t(row)] = cells;
    };
    StringGrid1->setRowCount(1);
    criteriaItemShown_ = item;
    if (item != CharacteristicsItem)
        criteriaLaw_ = kLaws[std::size_t(item - NormalLawItem)].law;
    // Whatever was delivered when an error ends the table gets its layout all the same.
    struct LayoutOnExit {
        TForm2* form;
        ~LayoutOnExit() {
            form->spreadCriteriaCells();
            form->layoutCriteriaColumns();
            // Again with the rows as high as their wrapped sentences made them, which may need
            // the scroll bar's room; the rows are fitted again only if it narrows the columns.
            form->layoutCriteriaColumns(false);
        }
    } layout{this};
    const double alpha = significanceLevel();
    building_ =
        item == CharacteristicsItem ? BuilderKind::Characteristics : BuilderKind::GoodnessOfFit;
    if (item == CharacteristicsItem)
        views_.characteristicsTable(alpha, conventions_, write);
    else
        views_.criteriaTable(kLaws[std::size_t(item - NormalLawItem)].law, alpha, conventions_,
                             write);
}

// The names, notes and verdicts of these tables are longer than one column: a name spreads over
// the columns before its value and the value over the rest, a title, note or verdict over the
// whole row, and the last text of a row of fewer cells than the grid over the columns after it.
void TForm2::spreadCriteriaCells() {
    const int columns = StringGrid1->colCount();
    const auto spread = [this](int row, int first, int count) {
        if (count > 1)
            StringGrid1->setSpan(row - 1, first, 1, count);
    };
    for (std::size_t r = 1; r < criteriaRows_.size(); ++r) {
        const TableRow& row = criteriaRows_[r];
        const int at = int(r);
        switch (row.Kind) {
        case TableRowKind::Note:
            spread(at, 0, columns);
            break;
        case TableRowKind::NameValue:
            spread(at, 0, SummaryValueColumn);
            spread(at, SummaryValueColumn, columns - SummaryValueColumn);
            break;
        case TableRowKind::Cells: {
            const int last = int(row.Cells.size()) - 1;
            if (last >= 0)
                spread(at, last, columns - last);
            break;
        }
        }
    }
}

// The characteristics are names and values only: the name takes four sevenths of the width and
// the value the rest, the empty columns between them hidden. The criteria keep seven equal
// columns for their intervals. Both leave room for the vertical scroll bar their length needs,
// so that no sideways scrolling is ever needed.
void TForm2::layoutCriteriaColumns(bool refitAlways) {
    const int columns = StringGrid1->colCount();
    int width = StringGrid1->viewport()->width();
    const QScrollBar* bar = StringGrid1->verticalScrollBar();
    // The rows as high as their wrapped sentences make them at the widths without a bar.
    const auto rowsHeight = [this] {
        int height = 0;
        for (int row = 1; row < StringGrid1->rowCount(); ++row)
            height += StringGrid1->rowHeight(row - 1);
        return height;
    };
    if (!bar->isVisible() && rowsHeight() > StringGrid1->viewport()->height())
        width -= bar->sizeHint().width();
    const int unit = std::max(1, width / columns - 2);
    const bool characteristics = criteriaItemShown_ == CharacteristicsItem;
    for (int col = 0; col < columns; ++col) {
        const bool hidden = characteristics && col != 0 && col != SummaryValueColumn;
        StringGrid1->setColumnHidden(col, hidden);
    }
    // A fit measures every text of every row: over the hundreds of intervals of grouped data
    // it is what the layout costs.
    bool widened = refitAlways;
    const auto setWidth = [&](int col, int width) {
        widened = widened || StringGrid1->colWidth(col) != width;
        StringGrid1->setColWidth(col, width);
    };
    if (characteristics) {
        setWidth(0, SummaryValueColumn * (unit + 2) - 2);
        setWidth(SummaryValueColumn, (columns - SummaryValueColumn) * (unit + 2) - 2);
        if (widened)
            StringGrid1->fitRowsToTexts();
        return;
    }
    // j, Aj, Bj, Vj, pj, n·pj and the term, in sevenths: the numbers of six digits (the
    // boundaries and the terms) get the room that the interval number and the counts spare.
    static constexpr std::array<double, 7> kShares = {0.6, 1.1, 1.1, 0.8, 0.9, 0.9, 1.6};
    for (int col = 0; col < columns; ++col) {
        const double share = col < int(kShares.size()) ? kShares[std::size_t(col)] : 1.0;
        setWidth(col, std::max(1, int(share * (unit + 2)) - 2));
    }
    if (widened)
        StringGrid1->fitRowsToTexts();
}

// The tables of "Таблицы" show as they always have: their row count, their columns, no spread
// cells.
void TForm2::leaveCriteriaTable() {
    if (!criteriaTableShown_)
        return;
    criteriaTableShown_ = false;
    criteriaItemShown_ = -1;
    criteriaRows_.clear();
    StringGrid1->clearSpans();
    StringGrid1->setWrapLongTexts(false);
    for (int col = 0; col < StringGrid1->colCount(); ++col)
        StringGrid1->setColumnHidden(col, false);
    StringGrid1->setRowCount(sampleTableRows_);
}

void TForm2::setTheoreticalLaw(std::optional<TheoreticalLaw> law) {
    if (law == theoreticalLaw_)
        return;
    theoreticalLaw_ = law;
    guarded([this] { drawTheoreticalCurve(); });
    emit drawnLawChosen(law);
}

void TForm2::addTheoreticalLawMenu(QMenu* menu) {
    QMenu* laws = menu->addMenu(QStringLiteral("Теоретический закон"));
    auto* group = new QActionGroup(laws);
    group->setExclusive(true);
    const auto add = [&](const QString& name, std::optional<TheoreticalLaw> law) {
        QAction* action = laws->addAction(name);
        action->setCheckable(true);
        action->setChecked(law == theoreticalLaw_);
        group->addAction(action);
        connect(action, &QAction::triggered, this, [this, law] { setTheoreticalLaw(law); });
    };
    add(QStringLiteral("нет"), std::nullopt);
    for (const LawTexts& texts : kLaws)
        add(QString::fromUtf8(texts.menu), texts.law);
}

// Over the chart shown now: the law's density over a histogram, its distribution function over
// the empirical one, across the x range of the chart's own points.
void TForm2::drawTheoreticalCurve() {
    if (!theoreticalLaw_ || chartItemShown_ < 0 || Series1->count() == 0) {
        Chart1->clearCurve();
        return;
    }
    const LawTexts& texts = *std::find_if(kLaws.begin(), kLaws.end(), [this](const LawTexts& t) {
        return t.law == *theoreticalLaw_;
    });
    building_ = BuilderKind::TheoreticalCurve;
    const LawFit fit = views_.lawFit(texts.law);
    if (!fit.Defined) {
        Chart1->setCurveNote(Capitalised(fit.Reason));
        return;
    }
    const QList<QPointF> steps = Series1->points();
    const bool distribution = chartItemShown_ == DistributionFunctionItem;
    QList<QPointF> curve;
    const PointSink append = [&curve](ChartPoint p) { curve.append(QPointF(p.x, p.y)); };
    if (distribution)
        LawDistributionPoints(fit, steps.front().x(), steps.back().x(), append);
    else
        LawDensityPoints(fit, steps.front().x(), steps.back().x(), append);
    Chart1->setCurve(curve, kCurveColour,
                     distribution ? QStringLiteral("F*(x) выборки") : QStringLiteral("гистограмма"),
                     (distribution ? QStringLiteral("F(x): ") : QStringLiteral("f(x): ")) +
                         QString::fromUtf8(texts.legend));
}

} // namespace pelor
