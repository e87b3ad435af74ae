// SPDX-License-Identifier: MIT
#pragma once

// The results window: a side bar on the left picks what the rest of the window shows, the step
// chart of the distribution function or of one of the two histograms, or the table behind one of
// the histograms; a second side-bar section switches the chart between two colour schemes. The
// fourth shows the characteristics and the goodness-of-fit criteria, the fifth the working of
// each result ("Ход решения"). Every
// number shown comes from the engine's builders, called afresh on each pick; the window computes
// nothing itself. Builder errors go to the application's error report, and whatever the builder
// delivered before the error stays shown.
//
// The window's parts are private; the tests read and drive them through the accessors, and the
// start-up opens the window through showOnCharts(). What the user chooses here, and the closing,
// the window tells by its signals; it knows no other window.

#include "builder_output.h"
#include "conventions.h"
#include "failure_explanation.h"
#include "grouped_sample.h"
#include "results_views.h"
#include "sample_stats.h"
#include "theoretical_laws.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QCloseEvent;
class QComboBox;
class QImage;
class QPushButton;
class QLabel;
class QMenu;
class QPrinter;
class QResizeEvent;
class QStatusBar;

namespace pelor {

class TChart;
class TElSideBar;
class TLineSeries;
class TStringGrid;
class TWorkingPane;

class TForm2 : public QWidget {
    Q_OBJECT

public:
    /// Side-bar sections and their items.
    enum Section {
        ChartsSection = 0,
        ColourSection = 1,
        TablesSection = 2,
        CriteriaSection = 3,
        WorkingSection = 4
    };
    enum ChartItem {
        DistributionFunctionItem = 0,
        EqualIntervalChartItem = 1,
        EqualProbabilityChartItem = 2
    };
    enum ColourItem { FilledItem = 0, UnfilledItem = 1 };
    enum TableItem { EqualIntervalTableItem = 0, EqualProbabilityTableItem = 1 };
    enum CriteriaItem {
        CharacteristicsItem = 0,
        NormalLawItem = 1,
        UniformLawItem = 2,
        ExponentialLawItem = 3
    };
    /// The items of "Ход решения": the topics in the order of WorkingTopics, then the legend.
    enum WorkingItem {
        EstimatesWorkingItem = 0,
        IntervalsWorkingItem = 1,
        DistributionFunctionWorkingItem = 2,
        CharacteristicsWorkingItem = 3,
        PearsonWorkingItem = 4,
        KolmogorovWorkingItem = 5,
        LegendWorkingItem = 6,
        /// "Проверить ответы...": a command among the views, which leaves the working shown.
        CheckAnswersWorkingItem = 7
    };

    /// A top-level window over the sample state `stats` (read only, it must outlive the window).
    /// Created with the side bar on section 0, item 0, an empty chart, and the table hidden; no
    /// handler runs while it is built.
    explicit TForm2(const TSampleStats& stats, QWidget* parent = nullptr);
    ~TForm2() override;

    /// What "Дополнительно" opens: section "Графики" selected by the program, the window shown
    /// and brought to the front, and the table given `tableRows` rows (its header and one row per
    /// interval).
    void showOnCharts(int tableRows);
    /// As showOnCharts, for the results of a checked grouped sample (kept by the window until the
    /// next call of either): every view then shows the grouped results (grouped_results.h).
    void showGroupedOnCharts(const GroupedSample& sample);

    /// The text of the status bar's one line.
    QString statusText() const;
    /// True while the "Без заливки" scheme is applied.
    bool noFillScheme() const { return NoFillScheme; }

    // ----- the window's parts, for the tests: what a user only reads is const -----
    const TElSideBar* sideBar() const { return ElSideBar1; }
    TChart* chart() const { return Chart1; }
    const TLineSeries* series() const { return Series1; }
    TStringGrid* tableGrid() const { return StringGrid1; }
    const QStatusBar* statusBar() const { return ElStatusBar1; }
    /// The level selector above the criteria tables: α = 0,1 / 0,05 / 0,01.
    QComboBox* levelSelector() const { return levelBox_; }
    /// "Методика..." beside the level selector: the dialog of the textbook's conventions.
    QPushButton* methodButton() const { return methodButton_; }
    /// The conventions the characteristics and criteria tables follow: those last taken in the
    /// dialog, the program's own until then.
    const Conventions& conventions() const { return conventions_; }
    /// The pane of "Ход решения".
    TWorkingPane* workingPane() const { return workingPane_; }
    /// The law whose criteria the working shows: the one last shown in "Критерии", else the one
    /// drawn over the charts, else the normal law.
    TheoreticalLaw workingLaw() const;
    /// Chooses the law drawn over the charts ("Теоретический закон" in the chart's menu; none for
    /// "нет", as at start) and redraws the curve over the chart shown.
    void setTheoreticalLaw(std::optional<TheoreticalLaw> law);

    // ----- for lab reports: copy, save and print (results_export.cpp) -----

    /// A new menu for the chart: "Копировать", "Сохранить изображение...", "Печать...",
    /// "Предварительный просмотр...". The caller owns it; a right click or the Menu key on the
    /// chart shows one.
    QMenu* createChartContextMenu(QWidget* parent = nullptr);
    /// A new menu for the table: the grid's own commands ("Копировать"), then "Сохранить
    /// таблицу...", "Печать...", "Предварительный просмотр...". Shown on a right click.
    QMenu* createTableContextMenu(QWidget* parent = nullptr);

    /// The chart as drawn now, `scale` times the chart's size.
    QImage chartImage(double scale = 1.0) const;
    /// Puts chartImage() on the clipboard.
    void copyChart();
    /// Asks for a file name and writes the chart there: SVG for a name ending in ".svg", PNG at
    /// twice the chart's size otherwise. Errors reach the error report.
    void saveChartImage();
    /// Asks for a file name and writes the shown rows of the table, tab-separated (see
    /// TabSeparatedText). Errors reach the error report.
    void saveTable();
    /// Prints the chart, or the table below the window caption, after the print dialog agrees.
    void printChart();
    void printTable();
    /// The same through the print preview.
    void previewChart();
    void previewTable();
    /// Draws the chart, or the caption and the table, onto `printer`; false when it could not
    /// be started.
    bool paintChart(QPrinter& printer) const;
    bool paintTable(QPrinter& printer) const;

    /// A new menu for the working: "Копировать" (the selection as plain text), "Выделить всё",
    /// "Печать...", "Предварительный просмотр...". Shown on a right click or the Menu key.
    QMenu* createWorkingContextMenu(QWidget* parent = nullptr);
    /// Prints the working shown, page after page, after the print dialog agrees; or previews it.
    void printWorking();
    void previewWorking();
    /// Draws the working shown onto `printer`, page after page; false when it could not be
    /// started.
    bool paintWorking(QPrinter& printer) const;

signals:
    /// What "Критерии" shows changed, or its level: `law` is the law whose criteria are shown,
    /// none while the window shows anything else (the characteristics included); `alpha` is the
    /// level chosen above the tables, kept while other sections show.
    void criteriaChosen(std::optional<pelor::TheoreticalLaw> law, double alpha);
    /// The law drawn over the charts changed; none for "нет".
    void drawnLawChosen(std::optional<pelor::TheoreticalLaw> law);
    /// The window was closed: it is hidden, not destroyed.
    void closed();
    /// "Проверить ответы..." was picked under "Ход решения": the student's answers are to be
    /// checked against the results shown.
    void answersCheckRequested();
    /// Other conventions were taken in "Методика"; they hold until the program closes.
    void conventionsChosen(const pelor::Conventions& conventions);

private:
    // ----- the window's parts, named as in the window layout -----
    TElSideBar* ElSideBar1 = nullptr;
    TChart* Chart1 = nullptr;
    TLineSeries* Series1 = nullptr; ///< Chart1's only series
    TStringGrid* StringGrid1 = nullptr;
    QStatusBar* ElStatusBar1 = nullptr;

private slots:
    // Only the side bar's signals run these: a test picks by clicking, as the user does.
    /// The side bar's current section changed (or its current header was clicked again):
    /// chart or table, caption and status text; on "Цвет" the item of the scheme in force.
    void ElSideBar1SectionChange();
    /// An item was picked: draw the chart, apply a colour scheme, or fill the table.
    void ElSideBar1ItemChange();

protected:
    /// FormResize: the table's columns are spread again over the grid's width.
    void resizeEvent(QResizeEvent* event) override;
    /// FormClose: hidden, not destroyed; closed() tells it.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildSideBar();
    void buildGrid();
    void setStatusText(const QString& text);
    bool guarded(const std::function<void()>& body);
    void keepRoomAtTheSmallestSize();
    void keepRoomForTheSideBar();

    void showChart(int item);
    void applyColourScheme(int item);
    void showTable(int item);
    // ----- the "Критерии" section (TForm2_criteria.cpp) -----
    void buildLevelBar();
    void showCriteria(int item);
    /// The α chosen in the level selector.
    double significanceLevel() const;
    void tellCriteriaChosen();
    /// "Методика...": the dialog, then the table shown made again under the choices taken.
    void editConventions();
    void spreadCriteriaCells();
    void leaveCriteriaTable();
    /// Spreads the columns, then fits the rows to their texts; with `refitAlways` off, only
    /// where a column's width changed (the rows already fit the widths in force).
    void layoutCriteriaColumns(bool refitAlways = true);
    void addTheoreticalLawMenu(QMenu* menu);
    void drawTheoreticalCurve();
    void spreadTableColumns();
    void clearTable();
    void forgetChartOfAnotherSample();
    void buildContextMenus();
    // ----- the "Ход решения" section (TForm2_working.cpp) -----
    void buildWorkingPane(QWidget* area);
    /// On entering the section: the item of the topic the window showed last.
    void pickWorkingOfTheViewShown();
    void showWorking(int item);
    /// The working shown was made for another sample, level or law.
    bool workingIsStale() const;
    /// "Дополнительно" of either kind, once the sample to show is chosen.
    void open(int tableRows);
    /// `caption` as it reads over the sample shown: marked for grouped data.
    QString shownCaption(const QString& caption) const;
    /// The status text of the charts, the longest the window shows for the sample shown.
    QString chartsStatus() const;
    /// The status text of a table, said beneath it; marked for grouped data.
    QString tablesStatus() const;
    // ----- grouped data (TForm2_grouped.cpp) -----
    /// More room beneath the side bar where the status text shown needs it at the smallest
    /// width.
    void keepRoomForTheStatusShown();
    /// An equal-probability chart that grouped data cannot give: the words instead of the bars.
    void sayWhatIsNotShown(const std::string& words);
    /// Note rows of a histogram's table across the grid, its other rows as they are.
    void spreadHistogramNotes();
    /// The grid without those notes' spans and wrapping.
    void leaveHistogramNotes();
    void print(bool (TForm2::*paint)(QPrinter&) const);
    void preview(bool (TForm2::*paint)(QPrinter&) const);

    const TSampleStats& stats_;
    /// What every view shows: the raw sample of stats_, or the grouped sample last given.
    ResultsViews views_;
    QLabel* statusLine_ = nullptr;
    /// The status bar's height when the longest status text wraps at the smallest width.
    int statusRoom_ = 0;

    /// The sample the chart's points were built from, to tell a chart of an earlier compute.
    ResultsViews::Made chartMade_;
    bool chartHasPoints_ = false;
    /// Rows 0..tableRowsWritten_-1 of the grid hold texts of the last table.
    int tableRowsWritten_ = 0;
    /// The rows of a grouped histogram's table that are notes across the grid.
    std::vector<int> tableNoteRows_;
    bool NoFillScheme = false;
    /// The builder running now, so that the error report can say which one stopped and why.
    BuilderKind building_ = BuilderKind::None;

    QWidget* levelBar_ = nullptr;
    QComboBox* levelBox_ = nullptr;
    QPushButton* methodButton_ = nullptr;
    Conventions conventions_;
    /// The row count "Дополнительно" gave the table, which the criteria tables change.
    int sampleTableRows_ = 11;
    bool criteriaTableShown_ = false;
    int criteriaItemShown_ = -1;
    /// The rows of the characteristics or criteria table shown, with the kinds that lay them out.
    std::vector<TableRow> criteriaRows_;
    std::optional<TheoreticalLaw> theoreticalLaw_;
    /// The item of "Графики" whose chart is drawn, -1 for none.
    int chartItemShown_ = -1;
    /// The law of the criteria table last shown, kept while other sections show.
    std::optional<TheoreticalLaw> criteriaLaw_;
    /// The section whose view was shown before the current one's.
    int sectionShown_ = ChartsSection;

    TWorkingPane* workingPane_ = nullptr;
    /// What the working shown was made of, to tell when it must be made again.
    struct WorkingShown {
        ResultsViews::Made made;
        int item = -1;
        TheoreticalLaw law = TheoreticalLaw::Normal;
        double alpha = 0;
    };
    WorkingShown workingShown_;
};

} // namespace pelor
