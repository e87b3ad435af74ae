// SPDX-License-Identifier: MIT
#pragma once

// The main window: the input grid and the sample size, the compute command, the four estimates,
// the second grid with its two views, the status-bar hints and the menu. It owns the sample state
// for the whole run; every number it shows comes from the engine, and every box goes through
// Seams().
//
// The window's parts are private; the tests read and drive them through the accessors, and the
// start-up joins this window to the others through its signals.

#include "answer_check_window.h"
#include "grouped_sample.h"
#include "lab_report.h"
#include "report_title_dialog.h"
#include "sample_stats.h"
#include "variants_dialog.h"

#include <QDate>
#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <exception>
#include <optional>

class QAction;
class QEvent;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace pelor {

struct FilePath;
class TStringGrid;
class TElSpinEdit;

class TForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    /// The shared sample state, read only: the results window and the export read it here.
    const TSampleStats& SampleStats() const { return SampleStats_; }
    /// The grouped sample of the results on show, when they were computed from grouped data
    /// ("Импорт сгруппированных данных..."); nullptr for a raw sample.
    const GroupedSample* computedGroups() const {
        return computedGroups_ ? &*computedGroups_ : nullptr;
    }

    /// The text of the status bar's one panel.
    QString statusText() const;

    // ----- the window's parts, for the tests: what a user reads is const -----
    QFrame* inputPanel() const { return ElPanel2; }
    const QLabel* inputCaption() const { return ElLabel10; }
    TStringGrid* inputGrid() const { return StringGrid1; }
    /// "Кол-во значений" / "выборки:", "n" and "=", in reading order.
    QList<const QLabel*> sampleSizeCaptions() const { return {Label14, Label15, Label16}; }
    TElSpinEdit* sampleSizeEdit() const { return ElSpinEdit1; }
    QPushButton* computeButton() const { return ElGraphicButton1; }
    /// The kind of groups the input grid holds; empty while it holds a raw sample.
    std::optional<GroupedKind> groupedInput() const { return groupedInput_; }
    /// n = Σni of the groups in the input grid, shown beside "n =" while it holds groups.
    const QLabel* groupedTotalLabel() const { return groupedTotal_; }
    /// The caption that marks the results as computed from grouped data; hidden otherwise.
    const QLabel* groupedCaption() const { return groupedCaption_; }

    QFrame* resultsPanel() const { return ElPanel1; }
    const QLabel* resultsCaption() const { return ElLabel9; }
    TStringGrid* resultsGrid() const { return StringGrid2; }
    const QLabel* viewCaption() const { return Label17; }
    QRadioButton* seriesViewButton() const { return ElRadioButton1; }
    QRadioButton* functionViewButton() const { return ElRadioButton2; }
    /// The two-line captions of the four estimates, in reading order.
    QList<const QLabel*> estimateCaptions() const {
        return {ElLabel1, ElLabel2, ElLabel3, ElLabel4};
    }
    const QLabel* meanLabel() const { return ElLabel5; }
    const QLabel* unbiasedVarianceLabel() const { return ElLabel6; }
    const QLabel* biasedVarianceLabel() const { return ElLabel7; }
    const QLabel* standardDeviationLabel() const { return ElLabel8; }
    QPushButton* moreButton() const { return ElGraphicButton2; }

    QMenu* fileMenu() const { return N1; }
    QAction* importAction() const { return N2; }
    QAction* importGroupedAction() const { return N13; }
    /// "Ввести сгруппированные данные" and its two items, a value series and an interval one.
    QMenu* enterGroupsMenu() const { return N15; }
    QAction* enterValueSeriesAction() const { return N16; }
    QAction* enterIntervalSeriesAction() const { return N17; }
    QAction* exportAction() const { return N3; }
    QAction* newSampleAction() const { return N14; }
    QAction* reportSeparator() const { return N8; }
    QAction* saveReportAction() const { return N9; }
    QAction* printReportAction() const { return N10; }
    QAction* checkAnswersAction() const { return N11; }
    /// The answer check opened last, while it is open; nullptr otherwise.
    AnswerCheckWindow* answerCheckWindow() const { return answerCheck_; }
    QAction* variantsAction() const { return N12; }
    /// The variants window opened last, while it is open; nullptr otherwise.
    VariantsDialog* variantsDialog() const { return variants_; }
    QAction* fileMenuSeparator() const { return N4; }
    QAction* exitAction() const { return N5; }
    QMenu* helpMenu() const { return N6; }
    QAction* aboutAction() const { return N7; }

    /// The law and the significance level of the report's criteria tables from now on (normal,
    /// 0,05 until set).
    /// The conventions chosen in the results window, for the report, the check of answers and
    /// the keys of the variants.
    void setReportConventions(const Conventions& conventions);
    void setReportCriteria(TheoreticalLaw law, double alpha) {
        reportLaw_ = law;
        reportAlpha_ = alpha;
    }

    /// The day the reports are dated: today unless set; an invalid date means today again.
    void setReportDay(QDate day) { reportDay_ = day; }

    /// The title block and the choice of the working of the reports, as last taken in the dialog
    /// before a save; empty, with the working, until then. Kept for the run only.
    const ReportTitle& reportTitle() const { return reportTitle_; }

signals:
    /// "Дополнительно": the main window has gone to the task bar; the results window is to come
    /// up on its charts, its table given `tableRows` rows (the header and one per interval).
    void resultsRequested(int tableRows);
    /// The results shown no longer belong to the sample in the grid (a compute has begun, the
    /// sample size changed, a value of the sample was edited, a sample was imported): the results
    /// window is to hide until they are back.
    void resultsWithdrawn();
    /// "О программе...": the About box is to show, not modal.
    void aboutRequested();

private:
    // ----- the window's parts, named as in the window layout -----

    // Input panel.
    QFrame* ElPanel2 = nullptr;
    QLabel* ElLabel10 = nullptr; // "Введите значения выборки:"
    TStringGrid* StringGrid1 = nullptr;
    QLabel* Label14 = nullptr; // "Кол-во значений" / "выборки:"
    QLabel* Label15 = nullptr; // "n"
    QLabel* Label16 = nullptr; // "="
    TElSpinEdit* ElSpinEdit1 = nullptr;
    QPushButton* ElGraphicButton1 = nullptr; // "Вычислить"

    // Results panel.
    QFrame* ElPanel1 = nullptr;
    QLabel* ElLabel9 = nullptr; // caption of the second grid
    TStringGrid* StringGrid2 = nullptr;
    QLabel* Label17 = nullptr; // "Отображать в таблице:"
    QRadioButton* ElRadioButton1 = nullptr;
    QRadioButton* ElRadioButton2 = nullptr;
    QFrame* Bevel1 = nullptr;
    // The two-line captions of the four estimates.
    QLabel* ElLabel1 = nullptr;
    QLabel* ElLabel2 = nullptr;
    QLabel* ElLabel3 = nullptr;
    QLabel* ElLabel4 = nullptr;
    // The symbols of the four estimates, each drawn as one label, and their "=" signs. A symbol
    // label carries the name of the first of the labels it stands for in the layout.
    QLabel* Label1 = nullptr;  // x with a bar
    QLabel* Label3 = nullptr;  // "="
    QLabel* Label4 = nullptr;  // S with superscript 2 and subscript o
    QLabel* Label7 = nullptr;  // "="
    QLabel* Label8 = nullptr;  // S with superscript 2
    QLabel* Label10 = nullptr; // "="
    QLabel* Label11 = nullptr; // S with subscript o
    QLabel* Label13 = nullptr; // "="
    // The estimates: mean, unbiased variance, biased variance, standard deviation.
    QLabel* ElLabel5 = nullptr;
    QLabel* ElLabel6 = nullptr;
    QLabel* ElLabel7 = nullptr;
    QLabel* ElLabel8 = nullptr;
    QPushButton* ElGraphicButton2 = nullptr; // "Дополнительно"
    // Shown only while the window works on grouped data.
    QLabel* groupedTotal_ = nullptr;   // the value of n = Σni
    QLabel* groupedCaption_ = nullptr; // "... по сгруппированным данным"

    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel0 = nullptr; // the status bar's one centred text

    // Menu.
    QMenu* N1 = nullptr;    // "&Файл"
    QAction* N2 = nullptr;  // "&Импорт выборки"
    QAction* N13 = nullptr; // "Импорт сгр&уппированных данных..."
    QMenu* N15 = nullptr;   // "&Ввести сгруппированные данные"
    QAction* N16 = nullptr; // "&Дискретный ряд (xi; ni)"
    QAction* N17 = nullptr; // "&Интервальный ряд (ai; bi; ni)"
    QAction* N3 = nullptr;  // "&Экспорт выборки"
    QAction* N14 = nullptr; // "&Новая выборка"
    QAction* N8 = nullptr;  // separator
    QAction* N9 = nullptr;  // "Сохранить &отчёт..."
    QAction* N10 = nullptr; // "&Печать отчёта..."
    QAction* N11 = nullptr; // "Проверить о&тветы..."
    QAction* N12 = nullptr; // "Варианты для &группы..."
    QAction* N4 = nullptr;  // separator
    QAction* N5 = nullptr;  // "В&ыход"
    QMenu* N6 = nullptr;    // "&Справка"
    QAction* N7 = nullptr;  // "&О программе..."

public slots:
    /// Sample size from the spin edit; header cells and row numbers of both grids.
    void FormCreate();
    /// The user changed the sample size: both grids to value + 1 rows, SampleSize := value, row
    /// numbers again. The last results no longer belong to the sample shown, so the results panel
    /// is disabled and the results window hidden until the next compute succeeds.
    void ElSpinEdit1Change(int value);
    /// The input grid's key hook: a typed "." becomes ",", every other key passes unchanged.
    QChar StringGrid1KeyPress(QChar key);
    /// Paste into the input grid (TForm1_clipboard.cpp): the values of the text, split at line
    /// ends, tabs and semicolons, without the blanks at their ends, each first "." made ",", go
    /// down column 1 from the current row. When the paste passes n, or leaves only empty rows
    /// below it up to n, n becomes its last row (within 3..500) and the grids follow, as after an
    /// import. One undo step, the sample size included. While the grid holds groups, the rows
    /// of the text (SplitPastedRows) go from the current cell to the right and down, and the
    /// number of groups follows as n does.
    void StringGrid1Paste(const QString& clipboardText);
    /// "Вычислить": read, sort and estimate; on any error the error box, and the input grid's
    /// current cell moves to the value that could not be read. While the grid holds groups:
    /// the grouped results (computedGroups()), or the error report naming the row that is
    /// wrong, which becomes the current cell.
    void ElGraphicButton1Click();
    /// "Дополнительно": the main window goes to the task bar and asks for the results window.
    void ElGraphicButton2Click();
    /// The variational-series view of the second grid.
    void ElRadioButton1Click();
    /// The distribution-function view of the second grid.
    void ElRadioButton2Click();
    /// Import and export of a sample file (TForm1_sample_files.cpp).
    void N2Click();
    void N3Click();
    /// The import of N2Click for the file chosen: its errors reach the error report, and a file
    /// that cannot be read leaves the grids as they were.
    void importSampleFile(const FilePath& name);
    /// "Импорт сгруппированных данных..." (TForm1_grouped.cpp): the input grid takes the groups
    /// of the file chosen. A file that is refused goes to the error report, the message naming
    /// its line, and leaves the window as it was.
    void N13Click();
    void importGroupedFile(const FilePath& name);
    /// "Ввести сгруппированные данные" (TForm1_grouped.cpp): an empty grid of groups of the
    /// kind chosen, to be typed in as a grid imported is edited; asking first when that would
    /// lose what the user typed.
    void enterGroups(GroupedKind kind);
    /// "Новая выборка": the empty raw input of the start, asking first when that would lose
    /// what the user typed.
    void N14Click();
    /// "Сохранить отчёт..." and "Печать отчёта..." (TForm1_report.cpp): the lab report of the
    /// results on show, to a file in the format its extension names, or to a printer through a
    /// preview. Both are enabled exactly while the results panel is. A save first asks for the
    /// title block (ReportTitleDialog, filled with the last values taken); cancelling it cancels
    /// the save. Both reports carry the values last taken.
    void N9Click();
    void N10Click();
    /// "Проверить ответы...": the answer check of the computed sample, at the report's law and
    /// level; a second call brings the open one to the front.
    void N11Click();
    /// "Варианты для группы...": the window that writes a group's samples with their keys; a
    /// second call brings the open one to the front.
    void N12Click();
    /// "Выход": closes the window, which ends the program.
    void N5Click();
    /// "О программе...": asks for the About box (aboutRequested).
    void N7Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// Refused while a set of variants is being written: the set ends by its own "Отмена", so
    /// that it leaves whole files only.
    void closeEvent(QCloseEvent* event) override;

private:
    void buildInputPanel();
    void buildResultsPanel();
    void buildMenu();
    void buildStatusBar();
    void arrangeTabOrder();
    void watchHints();
    void watchSecondGrid();
    void setHint(const QString& text);
    void showNotice(const QString& text);
    bool pointerStayedSinceNotice() const;
    void writeRowNumbers(bool secondGridToo = true);
    void revealMissingRows(std::int32_t n);
    void fitDistributionFunctionColumns();
    bool resultsOnShow() const;
    void withdrawResults();
    void sampleEdited();
    void updateReportActions();
    LabReport labReport();
    // Grouped data (TForm1_grouped.cpp).
    TStringGrid* makeInputGrid(int columns);
    TStringGrid* makeSecondGrid();
    void replaceInputGrid(int columns);
    bool mayDropInput(const QString& action);
    void startRawInput();
    void layOutInput();
    void showGroups(const GroupedSample& sample, int emptyRows = 0);
    int groupColumns() const;
    void groupCountChanged(int value);
    void pasteGroups(const QString& clipboardText);
    void computeGroups();
    void layOutGroupedResults();
    void showGroupedSeries();
    void showGroupedDistribution();
    void showGroupedTable(const std::vector<TableRow>& rows);
    void updateGroupedTotal();
    void exportGroups(const FilePath& name);
    std::vector<std::vector<std::string>> groupFields() const;
    static void setHeader(TStringGrid* grid);
    static void showEstimate(QLabel* label, const QString& text);
    /// The Russian sentence the error report shows beneath an error's message.
    static QString explained(const std::exception& error);

    TSampleStats SampleStats_;
    /// The kind of groups the input grid holds; empty while it holds a raw sample.
    std::optional<GroupedKind> groupedInput_;
    /// The user changed the input grid since it was last filled by the program (an import, a
    /// new sample) or written to a file: a switch of input asks before it drops those texts.
    bool inputEdited_ = false;
    /// Set by a compute from grouped data, reset by a compute of a raw sample.
    std::optional<GroupedSample> computedGroups_;
    /// The name (without folder) of the file the input grid's sample came from; empty once the
    /// user edits or pastes into it. computedFileName_ is its value at the last compute.
    QString sampleFileName_;
    QString computedFileName_;
    /// Where the pointer stood when the status bar took a notice of the program's own (what an
    /// import read). An Enter or Leave of a panel with the pointer still there comes from a
    /// window closing over it (the file dialog, the progress), not from the user pointing, and
    /// leaves the notice up.
    std::optional<QPoint> noticePointer_;
    TheoreticalLaw reportLaw_ = TheoreticalLaw::Normal;
    double reportAlpha_ = 0.05;
    Conventions reportConventions_;
    QDate reportDay_;
    ReportTitle reportTitle_;
    QPointer<AnswerCheckWindow> answerCheck_;
    QPointer<VariantsDialog> variants_;
};

/// The program's main window; the start-up creates it and sets this pointer.
extern TForm1* Form1;

} // namespace pelor
