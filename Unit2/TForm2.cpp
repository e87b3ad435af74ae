// SPDX-License-Identifier: MIT
#include "TForm2.h"

#include "distribution_function.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "error_report.h"
#include "pelor_resources.h"
#include "program_titles.h"
#include "results_export.h"
#include "side_bar.h"
#include "step_chart.h"
#include "string_grid.h"
#include "window_placement.h"
#include "working.h"
#include "working_pane.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace pelor {

namespace {

constexpr int kOuterWidth = 646;
constexpr int kOuterHeight = 443;
constexpr int kTableColumns = 7;
constexpr int kTableRowsAtStart = 11;
constexpr int kColumnWidthAtStart = 64;
// Around the status text in the status bar, in pixels, with a few to spare (measured: the bar's
// margins and size grip take 26 beside the text and 5 above and below it).
constexpr int kBesideStatusLine = 30;
constexpr int kAroundStatusLine = 10;

const QString kChartsCaption = QStringLiteral("Панель отображения графиков");
const QString kResultsCaption = QStringLiteral("Расчетные данные");
const QString kChartsStatus =
    QStringLiteral("    Чтобы увеличить/уменьшить масштаб изображения, выделите мышкой "
                   "область на графике сверху вниз/снизу вверх");
const QString kTablesStatus = QStringLiteral("    ");

// Holds the chart and the table on top of each other, both always as large as the area, so that
// the table's width is right the moment it is shown.
class ViewArea : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        for (QObject* child : children()) {
            if (auto* widget = qobject_cast<QWidget*>(child))
                widget->setGeometry(rect());
        }
    }
};

} // namespace

TForm2::TForm2(const TSampleStats& stats, QWidget* parent)
    : QWidget(parent, Qt::Window), stats_(stats), views_(stats) {
    setWindowTitle(kResultsCaption);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    outer->addLayout(body, 1);

    buildSideBar();
    body->addWidget(ElSideBar1);

    // Escape closes the window, as it closes a dialog.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    // The level selector of the criteria tables stands above the area, hidden elsewhere.
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    body->addLayout(column, 1);
    buildLevelBar();
    column->addWidget(levelBar_);
    auto* area = new ViewArea(this);
    area->setMinimumSize(120, 80);
    column->addWidget(area, 1);
    Chart1 = new TChart(area);
    Series1 = &Chart1->series();
    // The chart is built with the look of the "С заливкой" scheme (see TChart); only the switch
    // of schemes changes it.
    StringGrid1 = new TStringGrid(area);
    buildGrid();
    buildWorkingPane(area);

    ElStatusBar1 = new QStatusBar(this);
    statusLine_ = new QLabel(ElStatusBar1);
    statusLine_->setTextFormat(Qt::PlainText);
    // A hint longer than the window is wide goes on over a second line rather than being cut
    // or widening the window.
    statusLine_->setWordWrap(true);
    statusLine_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ElStatusBar1->addWidget(statusLine_, 1);
    outer->addWidget(ElStatusBar1);

    resize(kOuterWidth, kOuterHeight);
    keepRoomAtTheSmallestSize();
    // Outer size 646 x 443, centred, once the window manager's frame is known.
    new FramePlacement(this, QSize(kOuterWidth, kOuterHeight));

    // Only now: building the bar reports nothing, and nothing is to run before this point.
    connect(ElSideBar1, &TElSideBar::sectionChanged, this, &TForm2::ElSideBar1SectionChange);
    connect(ElSideBar1, &TElSideBar::itemChanged, this, &TForm2::ElSideBar1ItemChange);
    // Told after the window has followed the pick; read afresh, so that a switch made within a
    // handler is told as it ends.
    connect(ElSideBar1, &TElSideBar::sectionChanged, this, &TForm2::tellCriteriaChosen);
    connect(ElSideBar1, &TElSideBar::itemChanged, this, &TForm2::tellCriteriaChosen);
    buildContextMenus();
}

TForm2::~TForm2() = default;

void TForm2::buildSideBar() {
    ElSideBar1 = new TElSideBar(this);
    ElSideBar1->setFixedWidth(TElSideBar::kWidth);
    const int charts = ElSideBar1->addSection(QStringLiteral("Графики"));
    ElSideBar1->addItem(charts, QStringLiteral("Ф-я распр."), resources::SideBarIcon(0));
    ElSideBar1->addItem(charts, QStringLiteral("Равноинт."), resources::SideBarIcon(1));
    ElSideBar1->addItem(charts, QStringLiteral("Равновер."), resources::SideBarIcon(2));
    const int colour = ElSideBar1->addSection(QStringLiteral("Цвет"));
    ElSideBar1->addItem(colour, QStringLiteral("С заливкой"), resources::SideBarIcon(3));
    ElSideBar1->addItem(colour, QStringLiteral("Без заливки"), resources::SideBarIcon(4));
    const int tables = ElSideBar1->addSection(QStringLiteral("Таблицы"));
    ElSideBar1->addItem(tables, QStringLiteral("Равноинт."), resources::SideBarIcon(6));
    ElSideBar1->addItem(tables, QStringLiteral("Равновер."), resources::SideBarIcon(5));
    const int criteria = ElSideBar1->addSection(QStringLiteral("Критерии"));
    ElSideBar1->addItem(criteria, QStringLiteral("Характеристики"), resources::SideBarIcon(7));
    ElSideBar1->addItem(criteria, QStringLiteral("Нормальный"), resources::SideBarIcon(8));
    ElSideBar1->addItem(criteria, QStringLiteral("Равномерный"), resources::SideBarIcon(9));
    ElSideBar1->addItem(criteria, QStringLiteral("Показательный"), resources::SideBarIcon(10));
    // Six topics under the four sections' headers: captions alone keep the bar within the
    // window's height. The pane's heading and the caption name each topic in full.
    const int working = ElSideBar1->addSection(QStringLiteral("Ход решения"));
    for (const char* caption :
         {"Оценки", "Интервалы", "Ф-я распр.", "Характеристики", "Пирсон", "Колмогоров"})
        ElSideBar1->addItem(working, QString::fromUtf8(caption));
    for (int item = 0; item < ElSideBar1->itemCount(working); ++item)
        ElSideBar1->itemButton(working, item)
            ->setToolTip(QString::fromStdString(WorkingTitle(WorkingTopics[item])));
    // The legend, said once for every topic, after them.
    ElSideBar1->addItem(working, QStringLiteral("Обозначения"));
    ElSideBar1->itemButton(working, LegendWorkingItem)->setToolTip(QStringLiteral("Обозначения"));
    // The check of a student's own numbers starts from the working it is checked against.
    ElSideBar1->addItem(working, QStringLiteral("Проверить..."));
    ElSideBar1->itemButton(working, CheckAnswersWorkingItem)
        ->setToolTip(QStringLiteral("Проверить ответы..."));
}

void TForm2::buildGrid() {
    StringGrid1->setColCount(kTableColumns);
    StringGrid1->setFixedCols(0);
    StringGrid1->setRowCount(kTableRowsAtStart);
    StringGrid1->setDefaultColWidth(kColumnWidthAtStart);
    StringGrid1->setFrameShape(QFrame::NoFrame);
    StringGrid1->setFixedColor(kTableHeaderColour);
    StringGrid1->hide();
}

void TForm2::showOnCharts(int tableRows) {
    if (views_.groups() != nullptr) {
        views_.showRaw();
        keepRoomAtTheSmallestSize();
        // No cell of a grouped table may pass for one of the raw sample's.
        leaveHistogramNotes();
        clearTable();
    }
    open(tableRows);
}

void TForm2::open(int tableRows) {
    ElSideBar1->setCurrentSection(ChartsSection);
    // The chart stays empty until an item is picked: no item may look picked before that.
    if (!chartHasPoints_)
        ElSideBar1->setSelectionShown(false);
    show();
    raise();
    activateWindow();
    sampleTableRows_ = tableRows;
    leaveCriteriaTable();
    StringGrid1->setRowCount(tableRows);
}

QString TForm2::shownCaption(const QString& caption) const {
    if (views_.groups() == nullptr)
        return caption;
    return caption + QLatin1Char(' ') +
           QString::fromUtf8(GroupedMark.data(), qsizetype(GroupedMark.size()));
}

// For grouped data the charts' hint begins by saying so; it stays the longest status text.
QString TForm2::chartsStatus() const {
    if (views_.groups() == nullptr)
        return kChartsStatus;
    return QStringLiteral("    Результаты ") +
           QString::fromUtf8(GroupedMark.data(), qsizetype(GroupedMark.size())) +
           QStringLiteral(". ") + kChartsStatus.trimmed();
}

QString TForm2::tablesStatus() const {
    if (views_.groups() == nullptr)
        return kTablesStatus;
    return QStringLiteral("    Результаты ") +
           QString::fromUtf8(GroupedMark.data(), qsizetype(GroupedMark.size()));
}

QString TForm2::statusText() const {
    return statusLine_->text();
}

void TForm2::setStatusText(const QString& text) {
    statusLine_->setText(text);
}

// The smallest width holds the criteria's level selector whole, whichever section shows, so
// that picking one never widens the window; the status text then wraps over more lines, and
// room for them at that width is kept below the side bar.
void TForm2::keepRoomAtTheSmallestSize() {
    const int width = TElSideBar::kWidth + levelBar_->minimumSizeHint().width();
    setMinimumWidth(width);
    const QString shown = statusLine_->text();
    statusLine_->setText(chartsStatus()); // the longest
    statusRoom_ = statusLine_->heightForWidth(width - kBesideStatusLine) + kAroundStatusLine;
    statusLine_->setText(shown);
    keepRoomForTheSideBar();
}

void TForm2::keepRoomForTheStatusShown() {
    const int room =
        statusLine_->heightForWidth(minimumWidth() - kBesideStatusLine) + kAroundStatusLine;
    if (room <= statusRoom_)
        return;
    statusRoom_ = room;
    keepRoomForTheSideBar();
}

// The smallest height holds the side bar's headers and items whole above the status text: the
// layout alone counts the text as one line and then squeezes the side bar.
void TForm2::keepRoomForTheSideBar() {
    setMinimumHeight(ElSideBar1->minimumSizeHint().height() + statusRoom_);
}

void TForm2::ElSideBar1SectionChange() {
    const int section = ElSideBar1->currentSection();
    keepRoomForTheSideBar();
    // The working shows the level it was made at, but not yet the conventions: "Методика..."
    // belongs to the tables it rebuilds.
    methodButton_->setVisible(section == CriteriaSection);
    if (section == ChartsSection || section == ColourSection) {
        setWindowTitle(shownCaption(kChartsCaption));
        setStatusText(chartsStatus());
        levelBar_->hide();
        StringGrid1->hide();
        workingPane_->hide();
        Chart1->show();
        forgetChartOfAnotherSample();
    }
    if (section == ColourSection)
        ElSideBar1->setCurrentItem(NoFillScheme ? UnfilledItem : FilledItem);
    if (section == TablesSection || section == CriteriaSection) {
        setStatusText(tablesStatus());
        levelBar_->setVisible(section == CriteriaSection);
        StringGrid1->show();
        workingPane_->hide();
        Chart1->hide();
    }
    if (section == WorkingSection)
        pickWorkingOfTheViewShown();
    sectionShown_ = section;
}

// An error a handler lets out reaches the error report, with the sentence beneath its message that
// says which builder stopped over which values.
bool TForm2::guarded(const std::function<void()>& body) {
    building_ = BuilderKind::None;
    const auto explain = [this](const std::exception& error) {
        return QString::fromStdString(views_.explanation(building_, error));
    };
    return Guarded(this, explain, body);
}

void TForm2::ElSideBar1ItemChange() {
    // An error of a builder ends the handler where it happens and reaches the error report;
    // what was shown and set before it stays.
    guarded([this] {
        if (ElSideBar1->currentSection() == ChartsSection) {
            setWindowTitle(shownCaption(kResultsCaption));
            showChart(ElSideBar1->currentItem());
        }
        if (ElSideBar1->currentSection() == ColourSection) {
            setWindowTitle(shownCaption(kResultsCaption));
            applyColourScheme(ElSideBar1->currentItem());
        }
        if (ElSideBar1->currentSection() == TablesSection)
            showTable(ElSideBar1->currentItem());
        if (ElSideBar1->currentSection() == CriteriaSection)
            showCriteria(ElSideBar1->currentItem());
        if (ElSideBar1->currentSection() == WorkingSection)
            showWorking(ElSideBar1->currentItem());
    });
}

void TForm2::showChart(int item) {
    const PointSink append = [this](ChartPoint p) { Series1->addXY(p.x, p.y); };
    auto startChart = [this, item](BuilderKind chart) {
        Series1->clear();
        Chart1->clearCurve();
        Chart1->setEmptyText(QString());
        Series1->setJoinedStraight(views_.joinsStraight(chart));
        chartItemShown_ = item;
        chartMade_ = views_.made();
        chartHasPoints_ = true;
    };
    const bool grouped = views_.groups() != nullptr;
    switch (item) {
    case DistributionFunctionItem:
        startChart(BuilderKind::DistributionFunctionChart);
        // The ogive of an interval series joins the accumulated frequencies at the interval
        // ends; it is no step function, and its title says so.
        Chart1->setTitle(views_.joinsStraight(BuilderKind::DistributionFunctionChart)
                             ? shownCaption(QString::fromUtf8(kOgiveChartTitle))
                             : shownCaption(QString::fromUtf8(kDistributionChartTitle)));
        Chart1->setLeftAxisAutomaticMaximum(false);
        Chart1->setLeftAxisMaximum(1.02);
        building_ = BuilderKind::DistributionFunctionChart;
        break;
    case EqualIntervalChartItem:
        Chart1->setLeftAxisAutomaticMaximum(true);
        startChart(BuilderKind::EqualIntervalChart);
        Chart1->setTitle(shownCaption(QString::fromUtf8(kEqualIntervalChartTitle)));
        building_ = BuilderKind::EqualIntervalChart;
        break;
    case EqualProbabilityChartItem:
        startChart(BuilderKind::EqualProbabilityChart);
        Chart1->setLeftAxisAutomaticMaximum(true);
        Chart1->setTitle(shownCaption(QString::fromUtf8(kEqualProbabilityChartTitle)));
        building_ = BuilderKind::EqualProbabilityChart;
        break;
    default:
        return;
    }
    // Over grouped data the status says what a chart cannot show, and the charts' hint again
    // once it shows all.
    if (grouped && ElSideBar1->currentSection() == ChartsSection)
        setStatusText(chartsStatus());
    const std::string words = views_.chartPoints(building_, conventions_, append);
    if (!words.empty())
        sayWhatIsNotShown(words);
    drawTheoreticalCurve();
}

void TForm2::applyColourScheme(int item) {
    if (item == UnfilledItem) {
        NoFillScheme = true;
        Chart1->setBottomAxisMinorTicksColor(Qt::black);
        Chart1->setBottomAxisTicksColor(Qt::black);
        Chart1->setBackgroundGradientVisible(false);
        Chart1->setChartColor(Qt::white);
        Chart1->setTitleColor(Qt::black);
        Chart1->setLeftAxisLabelsColor(Qt::black);
        Chart1->setBottomAxisLabelsColor(Qt::black);
        Series1->setColor(Qt::black);
    } else if (item == FilledItem) {
        NoFillScheme = false;
        Chart1->setBottomAxisMinorTicksColor(Qt::white);
        Chart1->setBottomAxisTicksColor(Qt::white);
        Chart1->setBackgroundGradientVisible(true);
        Chart1->setTitleColor(Qt::white);
        Chart1->setLeftAxisLabelsColor(Qt::white);
        Chart1->setBottomAxisLabelsColor(Qt::white);
        Series1->setColor(Qt::white);
    }
}

void TForm2::showTable(int item) {
    const bool grouped = views_.groups() != nullptr;
    const RowSink write = [this, grouped](int row, const TableRow& cells) {
        tableRowsWritten_ = std::max(tableRowsWritten_, row + 1);
        // The raw tables keep the row count "Дополнительно" gave them; a grouped table has as
        // many rows as it has intervals.
        if (grouped && StringGrid1->rowCount() < row + 1)
            StringGrid1->setRowCount(row + 1);
        DeliverCells(cells, row, [this](int r, int col, const std::string& text) {
            StringGrid1->setCell(col, r, QString::fromStdString(text));
        });
        if (cells.Kind == TableRowKind::Note)
            tableNoteRows_.push_back(row);
    };
    leaveCriteriaTable();
    leaveHistogramNotes();
    switch (item) {
    case EqualIntervalTableItem:
        setWindowTitle(shownCaption(QString::fromUtf8(kEqualIntervalTableTitle)));
        building_ = BuilderKind::EqualIntervalTable;
        break;
    case EqualProbabilityTableItem:
        setWindowTitle(shownCaption(QString::fromUtf8(kEqualProbabilityTableTitle)));
        building_ = BuilderKind::EqualProbabilityTable;
        break;
    default:
        return;
    }
    spreadTableColumns();
    clearTable();
    if (grouped)
        StringGrid1->setRowCount(1);
    // Whatever was delivered when an error ends the table gets its layout all the same.
    struct NotesOnExit {
        TForm2* form;
        ~NotesOnExit() { form->spreadHistogramNotes(); }
    } notes{this};
    views_.histogramTable(building_, conventions_, write);
}

// Each of the seven columns gets a seventh of the grid's inner width, less two pixels.
void TForm2::spreadTableColumns() {
    if (criteriaTableShown_) {
        layoutCriteriaColumns();
        return;
    }
    const double width = StringGrid1->viewport()->width();
    StringGrid1->setDefaultColWidth(int(std::trunc(width / kTableColumns - 2)));
}

// The texts of the table shown before go, so that a table cut short by an error never shows
// cells of another table or of another sample in the places it did not reach.
void TForm2::clearTable() {
    for (int row = 0; row < tableRowsWritten_; ++row) {
        for (int col = 0; col < kTableColumns; ++col)
            StringGrid1->setCell(col, row, QString());
    }
    tableRowsWritten_ = 0;
}

// The chart is drawn only when an item is picked; one drawn for an earlier compute must not
// pass for the chart of the sample computed since.
void TForm2::forgetChartOfAnotherSample() {
    if (!chartHasPoints_ || views_.isShown(chartMade_))
        return;
    Series1->clear();
    Chart1->clearCurve();
    Chart1->setEmptyText(QString());
    chartItemShown_ = -1;
    Chart1->setTitle(QString());
    chartHasPoints_ = false;
}

void TForm2::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    spreadTableColumns();
}

void TForm2::closeEvent(QCloseEvent* event) {
    event->accept(); // hidden, not destroyed
    emit closed();
}

} // namespace pelor
