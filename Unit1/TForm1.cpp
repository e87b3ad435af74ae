// SPDX-License-Identifier: MIT
#include "TForm1.h"

#include "blank_text.h"
#include "distribution_function.h"
#include "failure_explanation.h"
#include "latin_mnemonics.h"
#include "number_texts.h"
#include "pelor_resources.h"
#include "program_titles.h"
#include "spin_edit.h"
#include "string_grid.h"
#include "ui_seams.h"
#include "window_placement.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QFontMetricsF>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleFactory>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelor {

TForm1* Form1 = nullptr;

namespace {

const QString kInputPanelHint = QStringLiteral("Здесь осуществляется ввод данных");
const QString kResultsPanelHint = QStringLiteral("Здесь отображаютя статистические оценки");
const QString kSeriesViewHint = QStringLiteral("Отобразить в таблице значения вариационного ряда");
const QString kFunctionViewHint =
    QStringLiteral("Отобразить в таблице значения функции распределения для построения графика");
const QString kSecondGridHint =
    QStringLiteral("Здесь отображаются значения вариационного ряда и функции рспределения");

const QString kDataChangedNotice = QStringLiteral("Данные изменены: нажмите «Вычислить»");

// The status bar's panel has no frame, in every style. Said by a style of the bar's own, not by a
// style sheet: the first style sheet of a run loads Qt's style-sheet engine, 0,2 MiB of code and
// a rule match at every widget's polish, before the main window's first paint.
class FramelessStatusPanels final : public QProxyStyle {
public:
    // Over a style of the application's kind, not over its own object, which a proxy would own.
    FramelessStatusPanels() : QProxyStyle(QStyleFactory::create(ApplicationStyleName())) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_FrameStatusBarItem)
            QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

private:
    static QString ApplicationStyleName() {
        const QStyle* style = QApplication::style();
        if (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
            style = proxy->baseStyle();
        return style->name();
    }
};

const QString kSeriesCaption = QString::fromUtf8(kSeriesTitle) + QLatin1Char(':');
const QString kFunctionCaption = QStringLiteral("Функция распределения:");

constexpr int kClientWidth = 760;
constexpr int kClientHeight = 420; // the status bar included, the menu bar not
constexpr int kStatusBarHeight = 20;
constexpr int kGridRowHeight = 24;
constexpr int kSecondGridCaptionY = 8;
constexpr int kSeriesCaptionX = 32;
constexpr int kFunctionCaptionX = 16;

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QFont PixelFont(const QFont& base, int px) {
    QFont font = base;
    font.setPixelSize(px);
    return font;
}

QLabel* PlainLabel(QWidget* parent, const QString& text, const QRect& geometry) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

// An estimate's symbol: a letter in 16 pixels with an index in 11 pixels above and one below at
// its right, or with a bar over it. Drawn by hand: laid out as rich text, a table for the indices,
// the four symbols took a noticeable share of the start-up. The places are those that rich text
// gave (two 11-pixel lines one pixel right of the letter, the letter centred beside them, the
// whole centred in the label's height), and screen readers still read the letter and the indices
// line by line, as they read the rich text.
class EstimateSymbol final : public QLabel {
public:
    EstimateSymbol(QWidget* parent, const QRect& geometry, QString letter, QString above = {},
                   QString below = {}, bool bar = false)
        : QLabel(parent), letter_(std::move(letter)), above_(std::move(above)),
          below_(std::move(below)), bar_(bar) {
        setTextFormat(Qt::PlainText);
        setText(bar_ ? letter_
                     : QStringLiteral("\n%1\n%2\n%3\n")
                           .arg(letter_, above_.isEmpty() ? QStringLiteral(" ") : above_,
                                below_.isEmpty() ? QStringLiteral(" ") : below_));
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QFont big = PixelFont(font(), 16);
        const QFontMetricsF bigMetrics(big);
        if (bar_) {
            QFont overlined = big;
            overlined.setOverline(true);
            painter.setFont(overlined);
            const double top = std::floor((height() - std::ceil(bigMetrics.height())) / 2);
            painter.drawText(QPointF(0, top + bigMetrics.ascent()), letter_);
            return;
        }
        const QFont small = PixelFont(font(), 11);
        const QFontMetricsF smallMetrics(small);
        const double lines = 2 * smallMetrics.height();
        const double top = std::floor((height() - std::ceil(lines)) / 2);
        painter.setFont(big);
        painter.drawText(QPointF(0, top + (lines - bigMetrics.height()) / 2 + bigMetrics.ascent()),
                         letter_);
        painter.setFont(small);
        const double x = bigMetrics.horizontalAdvance(letter_) + 1;
        painter.drawText(QPointF(x, top + smallMetrics.ascent()), above_);
        painter.drawText(QPointF(x, top + smallMetrics.height() + smallMetrics.ascent()), below_);
    }

private:
    QString letter_;
    QString above_;
    QString below_;
    bool bar_;
};

// The input and the second grid share their shape: two columns, 101 rows of 24 pixels, the
// fixed row and column in the grid's own sky blue, vertical scroll bar only.
TStringGrid* MakeGrid(QWidget* parent, const QRect& geometry, bool editable) {
    auto* grid = new TStringGrid(parent);
    grid->setGeometry(geometry);
    grid->setColCount(2);
    grid->setRowCount(101);
    grid->setFixedCols(1);
    grid->setDefaultRowHeight(kGridRowHeight);
    grid->setColWidth(0, 30);
    grid->setColWidth(1, 76);
    grid->setEditingEnabled(editable);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grid->setTabKeyNavigation(false); // Tab leaves the grid; the arrow keys move inside it
    return grid;
}

QFrame* MakePanel(QWidget* parent, const QRect& geometry) {
    auto* panel = new QFrame(parent);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    panel->setGeometry(geometry);
    return panel;
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Form1"));
    // The layout is measured in pixels for an 11-pixel text, the size of the classic dialog font.
    setFont(PixelFont(font(), 11));
    setWindowTitle(QString::fromUtf8(kProgramTitle));
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);

    auto* client = new QWidget(this);
    client->setFixedSize(kClientWidth, kClientHeight - kStatusBarHeight);
    setCentralWidget(client);

    ElPanel2 = MakePanel(client, QRect(16, 8, 257, 385));
    ElPanel2->setObjectName(QStringLiteral("ElPanel2"));
    ElPanel2->setAccessibleName(QStringLiteral("Ввод данных"));
    ElPanel1 = MakePanel(client, QRect(288, 8, 457, 385));
    ElPanel1->setObjectName(QStringLiteral("ElPanel1"));
    ElPanel1->setAccessibleName(QStringLiteral("Статистические оценки"));

    buildInputPanel();
    buildResultsPanel();
    buildMenu();
    buildStatusBar();
    arrangeTabOrder();
    watchHints();

    ElPanel1->setEnabled(false);
    ElGraphicButton2->setEnabled(false);
    updateReportActions();

    setFixedSize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight);
    // Centred on the screen by its outer frame, once the window manager's frame is known.
    new FramePlacement(this);

    InstallLatinMnemonics(this);

    FormCreate();
    StringGrid1->setCurrentCell(1, 1);
    StringGrid1->setFocus();
}

TForm1::~TForm1() {
    if (Form1 == this)
        Form1 = nullptr;
    // The input grid goes with the window's children, after this window's own parts: its undo
    // history, cleared as it ends, must not tell a window that is gone.
    disconnect(StringGrid1->undoStack(), nullptr, this, nullptr);
    disconnect(StringGrid1->model(), nullptr, this, nullptr);
}

// The input grid of a raw sample (two columns) or of groups (one more per field); each new
// sample gets a grid of its own, with no texts and no undo history of the one before.
TStringGrid* TForm1::makeInputGrid(int columns) {
    auto* grid = MakeGrid(ElPanel2, QRect(12, 32, 129, 313), true);
    grid->setColCount(columns);
    grid->setObjectName(QStringLiteral("StringGrid1"));
    grid->setAccessibleName(QStringLiteral("Значения выборки"));
    grid->setKeyPressHook([this](QChar key) { return StringGrid1KeyPress(key); });
    connect(grid, &TStringGrid::pasteRequested, this, &TForm1::StringGrid1Paste);
    // A value typed or pasted makes the sample the user's own, no longer the imported file's.
    connect(grid, &TStringGrid::cellEdited, this, [this] { sampleFileName_.clear(); });
    connect(grid, &TStringGrid::pasteRequested, this, [this] { sampleFileName_.clear(); });
    // Every change of a value cell that the views are told of: typing, a paste, Delete, undo and
    // redo alike. Rows past n are no part of the sample.
    connect(grid->model(), &QAbstractItemModel::dataChanged, this,
            [this, columns](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                if (topLeft.column() <= columns - 1 && bottomRight.column() >= 1 &&
                    topLeft.row() + 1 <= ElSpinEdit1->value()) {
                    sampleEdited();
                    if (groupedInput_)
                        updateGroupedTotal();
                }
            });
    // Each of the user's changes is a step of the grid's history; the program's are not.
    connect(grid->undoStack(), &QUndoStack::indexChanged, this, [this] { inputEdited_ = true; });
    if (ElLabel10 != nullptr)
        ElLabel10->setBuddy(grid);
    return grid;
}

TStringGrid* TForm1::makeSecondGrid() {
    auto* grid = MakeGrid(ElPanel1, QRect(16, 32, 129, 313), false);
    grid->setObjectName(QStringLiteral("StringGrid2"));
    grid->setAccessibleName(QStringLiteral("Вариационный ряд и функция распределения"));
    return grid;
}

void TForm1::buildInputPanel() {
    ElLabel10 =
        PlainLabel(ElPanel2, QStringLiteral("Введите значения выборки:"), QRect(12, 8, 236, 20));

    StringGrid1 = makeInputGrid(2);

    Label14 =
        PlainLabel(ElPanel2, QStringLiteral("Кол-во значений\nвыборки:"), QRect(150, 32, 102, 32));
    const QFont big = PixelFont(font(), 16);
    Label15 = PlainLabel(ElPanel2, QStringLiteral("n"), QRect(150, 72, 12, 24));
    Label15->setFont(big);
    Label16 = PlainLabel(ElPanel2, QStringLiteral("="), QRect(163, 72, 14, 24));
    Label16->setFont(big);

    ElSpinEdit1 = new TElSpinEdit(ElPanel2);
    ElSpinEdit1->setObjectName(QStringLiteral("ElSpinEdit1"));
    ElSpinEdit1->setRangeSilently(MinSampleSize, MaxSampleSize);
    ElSpinEdit1->setValueSilently(100);
    ElSpinEdit1->setSingleStep(1);
    ElSpinEdit1->setLargeStep(10);
    ElSpinEdit1->setGeometry(180, 72, 66, 24);
    ElSpinEdit1->setAccessibleName(QStringLiteral("Кол-во значений выборки"));
    connect(ElSpinEdit1, &TElSpinEdit::userChanged, this, &TForm1::ElSpinEdit1Change);

    groupedTotal_ = PlainLabel(ElPanel2, QString(), QRect(42, 337, 104, 24));
    groupedTotal_->setObjectName(QStringLiteral("groupedTotal"));
    groupedTotal_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    groupedTotal_->setFocusPolicy(Qt::NoFocus);
    groupedTotal_->hide();

    ElGraphicButton1 = new QPushButton(QStringLiteral("Вы&числить"), ElPanel2);
    ElGraphicButton1->setObjectName(QStringLiteral("ElGraphicButton1"));
    ElGraphicButton1->setGeometry(150, 317, 96, 28);
    ElGraphicButton1->setAccessibleName(QStringLiteral("Вычислить"));
    ElGraphicButton1->setAutoDefault(true); // Enter and the keypad's Enter press it when focused
    connect(ElGraphicButton1, &QPushButton::clicked, this, &TForm1::ElGraphicButton1Click);
}

void TForm1::buildResultsPanel() {
    ElLabel9 =
        PlainLabel(ElPanel1, kSeriesCaption, QRect(kSeriesCaptionX, kSecondGridCaptionY, 150, 20));

    StringGrid2 = makeSecondGrid();

    Label17 = PlainLabel(ElPanel1, QStringLiteral("Отображать в таблице:"), QRect(172, 8, 270, 20));
    ElRadioButton1 = new QRadioButton(QStringLiteral("Вариационный &ряд"), ElPanel1);
    ElRadioButton1->setObjectName(QStringLiteral("ElRadioButton1"));
    ElRadioButton1->setGeometry(180, 28, 262, 22);
    ElRadioButton1->setAccessibleName(QString::fromUtf8(kSeriesTitle));
    ElRadioButton1->setChecked(true);
    ElRadioButton2 = new QRadioButton(
        QLatin1Char('&') + QString::fromUtf8(kDistributionFunctionTableTitle), ElPanel1);
    ElRadioButton2->setObjectName(QStringLiteral("ElRadioButton2"));
    ElRadioButton2->setGeometry(180, 50, 262, 22);
    ElRadioButton2->setAccessibleName(QString::fromUtf8(kDistributionFunctionTableTitle));
    // A click on a view, also on the one already chosen, shows it afresh; so do the arrow keys.
    connect(ElRadioButton1, &QRadioButton::clicked, this, [this] {
        if (ElRadioButton1->isChecked())
            ElRadioButton1Click();
    });
    connect(ElRadioButton2, &QRadioButton::clicked, this, [this] {
        if (ElRadioButton2->isChecked())
            ElRadioButton2Click();
    });

    Bevel1 = new QFrame(ElPanel1);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(156, 80, 295, 236);

    const QFont big = PixelFont(font(), 16);
    struct Row {
        QLabel** caption;
        QString captionText;
        QLabel** symbol;
        QString above;
        QString below;
        bool bar;
        QLabel** equals;
        QLabel** value;
        QString description;
    };
    // The symbols: X with a bar; S with 2 above o; S with 2; S with o.
    const Row rows[] = {
        {&ElLabel1, QStringLiteral("Несмещенная состоятельная\nоценка мат. ожидания:"), &Label1,
         QString(), QString(), true, &Label3, &ElLabel5,
         QStringLiteral("Несмещенная оценка мат. ожидания")},
        {&ElLabel2, QStringLiteral("Несмещённая состоятельная\nоценка дисперсии:"), &Label4,
         QStringLiteral("2"), QStringLiteral("o"), false, &Label7, &ElLabel6,
         QStringLiteral("Несмещенная оценка дисперсии")},
        {&ElLabel3, QStringLiteral("Смещённая состоятельная\nоценка дисперсии:"), &Label8,
         QStringLiteral("2"), QString(), false, &Label10, &ElLabel7,
         QStringLiteral("Смещенная оценка дисперсии")},
        {&ElLabel4, QStringLiteral("Оценка среднеквадратичного\nотклонения:"), &Label11, QString(),
         QStringLiteral("o"), false, &Label13, &ElLabel8,
         QStringLiteral("Оценка среднеквадратичного отклонения")},
    };
    int y = 90;
    for (const Row& row : rows) {
        *row.caption = PlainLabel(ElPanel1, row.captionText, QRect(162, y, 178, 36));
        *row.symbol = new EstimateSymbol(ElPanel1, QRect(342, y, 24, 36),
                                         row.bar ? QStringLiteral("X") : QStringLiteral("S"),
                                         row.above, row.below, row.bar);
        *row.equals = PlainLabel(ElPanel1, QStringLiteral("="), QRect(368, y, 12, 36));
        (*row.equals)->setFont(big);
        *row.value = PlainLabel(ElPanel1, QString(), QRect(384, y, 66, 36));
        (*row.value)->setAccessibleDescription(row.description);
        (*row.value)->setTextInteractionFlags(Qt::TextSelectableByMouse);
        y += 56;
    }
    ElLabel5->setObjectName(QStringLiteral("ElLabel5"));
    ElLabel6->setObjectName(QStringLiteral("ElLabel6"));
    ElLabel7->setObjectName(QStringLiteral("ElLabel7"));
    ElLabel8->setObjectName(QStringLiteral("ElLabel8"));

    groupedCaption_ = PlainLabel(ElPanel1, QString(), QRect(16, 348, 288, 34));
    groupedCaption_->setObjectName(QStringLiteral("groupedCaption"));
    groupedCaption_->setWordWrap(true);
    groupedCaption_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    groupedCaption_->hide();

    ElGraphicButton2 = new QPushButton(QStringLiteral("&Дополнительно"), ElPanel1);
    ElGraphicButton2->setObjectName(QStringLiteral("ElGraphicButton2"));
    ElGraphicButton2->setGeometry(311, 330, 140, 28);
    ElGraphicButton2->setAccessibleName(QStringLiteral("Дополнительно"));
    ElGraphicButton2->setAutoDefault(true);
    connect(ElGraphicButton2, &QPushButton::clicked, this, &TForm1::ElGraphicButton2Click);
}

void TForm1::buildMenu() {
    N1 = menuBar()->addMenu(QStringLiteral("&Файл"));
    N2 = N1->addAction(resources::MenuIcon(resources::kMenuImport),
                       QStringLiteral("&Импорт выборки"));
    N2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    N13 = N1->addAction(QStringLiteral("Импорт сгр&уппированных данных..."));
    N13->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    N15 = N1->addMenu(QStringLiteral("&Ввести сгруппированные данные"));
    N16 = N15->addAction(QStringLiteral("&Дискретный ряд (xi; ni)"));
    N17 = N15->addAction(QStringLiteral("&Интервальный ряд (ai; bi; ni)"));
    N3 = N1->addAction(resources::MenuIcon(resources::kMenuExport),
                       QStringLiteral("&Экспорт выборки"));
    N3->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    N14 = N1->addAction(QStringLiteral("&Новая выборка"));
    N14->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    N8 = N1->addSeparator();
    N9 = N1->addAction(QStringLiteral("Сохранить &отчёт..."));
    N9->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    N10 = N1->addAction(QStringLiteral("&Печать отчёта..."));
    N10->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    N11 = N1->addAction(QStringLiteral("Проверить о&тветы..."));
    N12 = N1->addAction(QStringLiteral("Варианты для &группы..."));
    N4 = N1->addSeparator();
    N5 = N1->addAction(QStringLiteral("В&ыход"));
    N5->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    N6 = menuBar()->addMenu(QStringLiteral("&Справка"));
    N7 = N6->addAction(QStringLiteral("&О программе..."));

    connect(N2, &QAction::triggered, this, &TForm1::N2Click);
    connect(N3, &QAction::triggered, this, &TForm1::N3Click);
    connect(N13, &QAction::triggered, this, &TForm1::N13Click);
    connect(N14, &QAction::triggered, this, &TForm1::N14Click);
    connect(N16, &QAction::triggered, this, [this] { enterGroups(GroupedKind::Values); });
    connect(N17, &QAction::triggered, this, [this] { enterGroups(GroupedKind::Intervals); });
    connect(N9, &QAction::triggered, this, &TForm1::N9Click);
    connect(N10, &QAction::triggered, this, &TForm1::N10Click);
    connect(N11, &QAction::triggered, this, &TForm1::N11Click);
    connect(N12, &QAction::triggered, this, &TForm1::N12Click);
    connect(N5, &QAction::triggered, this, &TForm1::N5Click);
    connect(N7, &QAction::triggered, this, &TForm1::N7Click);
}

void TForm1::buildStatusBar() {
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setFixedHeight(kStatusBarHeight);
    auto* frameless = new FramelessStatusPanels;
    frameless->setParent(StatusBar1);
    StatusBar1->setStyle(frameless);
    StatusPanel0 = new QLabel(StatusBar1);
    StatusPanel0->setTextFormat(Qt::PlainText);
    StatusPanel0->setAlignment(Qt::AlignCenter);
    StatusBar1->addWidget(StatusPanel0, 1);
    setStatusBar(StatusBar1);
}

void TForm1::arrangeTabOrder() {
    QWidget* order[] = {StringGrid1,    ElSpinEdit1, ElGraphicButton1, ElRadioButton1,
                        ElRadioButton2, StringGrid2, ElGraphicButton2};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    for (QLabel* label :
         {ElLabel1, ElLabel2, ElLabel3, ElLabel4, ElLabel5, ElLabel6, ElLabel7, ElLabel8})
        label->setFocusPolicy(Qt::NoFocus);
}

void TForm1::watchHints() {
    for (QWidget* widget : {static_cast<QWidget*>(ElPanel2), static_cast<QWidget*>(ElPanel1),
                            static_cast<QWidget*>(ElSpinEdit1)})
        widget->installEventFilter(this);
    for (QWidget* widget :
         {static_cast<QWidget*>(ElRadioButton1), static_cast<QWidget*>(ElRadioButton2),
          static_cast<QWidget*>(ElGraphicButton1), static_cast<QWidget*>(ElGraphicButton2)}) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }
    watchSecondGrid();
}

void TForm1::watchSecondGrid() {
    for (QWidget* widget : {static_cast<QWidget*>(StringGrid2), StringGrid2->viewport(),
                            static_cast<QWidget*>(StringGrid2->horizontalHeader()),
                            static_cast<QWidget*>(StringGrid2->verticalScrollBar()),
                            static_cast<QWidget*>(StringGrid2->horizontalScrollBar())}) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::EnabledChange:
        if (watched == ElPanel1)
            updateReportActions();
        break;
    case QEvent::Enter:
        if (pointerStayedSinceNotice())
            break;
        if (watched == ElPanel2)
            setHint(kInputPanelHint);
        else if (watched == ElPanel1)
            setHint(kResultsPanelHint);
        else if (watched == ElSpinEdit1)
            setHint(QString());
        break;
    case QEvent::Leave:
        if (pointerStayedSinceNotice())
            break;
        if (watched == ElPanel2 || watched == ElPanel1)
            setHint(QString());
        break;
    case QEvent::MouseMove:
        if (watched == ElRadioButton1)
            setHint(kSeriesViewHint);
        else if (watched == ElRadioButton2)
            setHint(kFunctionViewHint);
        else if (watched == ElGraphicButton1 || watched == ElGraphicButton2)
            setHint(QString());
        else if (watched == StringGrid2 || watched == StringGrid2->viewport() ||
                 watched == StringGrid2->horizontalHeader() ||
                 watched == StringGrid2->verticalScrollBar() ||
                 watched == StringGrid2->horizontalScrollBar())
            setHint(kSecondGridHint);
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::setHint(const QString& text) {
    noticePointer_.reset();
    StatusPanel0->setText(text);
}

void TForm1::showNotice(const QString& text) {
    StatusPanel0->setText(text);
    noticePointer_ = QCursor::pos();
}

bool TForm1::pointerStayedSinceNotice() const {
    return noticePointer_ && *noticePointer_ == QCursor::pos();
}

QString TForm1::statusText() const {
    return StatusPanel0->text();
}

void TForm1::setHeader(TStringGrid* grid) {
    grid->setCell(0, 0, QStringLiteral("№"));
    grid->setCell(1, 0, QStringLiteral("           X"));
}

void TForm1::writeRowNumbers(bool secondGridToo) {
    const std::int32_t n = SampleStats_.SampleSize;
    for (std::int32_t i = 1; i <= n; ++i) {
        const QString number = FromUtf8(IntToStr(i));
        StringGrid1->setCell(0, i, number);
        if (secondGridToo)
            StringGrid2->setCell(0, i, number);
    }
}

void TForm1::showEstimate(QLabel* label, const QString& text) {
    label->setText(text);
    // Screen readers over AT-SPI read a label's accessible name in place of its text: keep both
    // the same so that what is heard is what is shown.
    label->setAccessibleName(text);
}

void TForm1::FormCreate() {
    SampleStats_.SampleSize = ElSpinEdit1->value();
    setHeader(StringGrid1);
    setHeader(StringGrid2);
    writeRowNumbers();
}

void TForm1::ElSpinEdit1Change(int value) {
    if (groupedInput_) {
        groupCountChanged(value);
        return;
    }
    StringGrid1->setRowCount(value + 1);
    // In the distribution-function view the second grid holds a table whose column 0 is X, not
    // row numbers; it stays as it is, greyed with its panel, until the next compute rebuilds it.
    const bool functionView = ElRadioButton2->isChecked();
    if (!functionView)
        StringGrid2->setRowCount(value + 1);
    SampleStats_.SampleSize = value;
    writeRowNumbers(!functionView);
    // The shown results belong to the sample of the last compute; with another n every view
    // would mix the new size with the old values, so they wait for the next compute.
    withdrawResults();
}

bool TForm1::resultsOnShow() const {
    return !ElPanel1->testAttribute(Qt::WA_ForceDisabled);
}

QString TForm1::explained(const std::exception& error) {
    return QString::fromStdString(ErrorExplanation(error));
}

void TForm1::withdrawResults() {
    ElPanel1->setEnabled(false);
    emit resultsWithdrawn();
}

// A value of the sample changed. Shown results, and a report made of them, would describe a
// sample that is no longer in the grid: they go, as after a change of n, and the status bar says
// why they went.
void TForm1::sampleEdited() {
    sampleFileName_.clear();
    if (!resultsOnShow())
        return;
    withdrawResults();
    showNotice(kDataChangedNotice);
}

QChar TForm1::StringGrid1KeyPress(QChar key) {
    return key == QLatin1Char('.') ? QChar(QLatin1Char(',')) : key;
}

void TForm1::ElGraphicButton1Click() {
    if (groupedInput_) {
        computeGroups();
        return;
    }
    ElPanel1->setEnabled(false);
    computedGroups_.reset();
    emit resultsWithdrawn();
    const std::int32_t n = ElSpinEdit1->value();
    std::int32_t failedRow = 0;
    try {
        // Only the rows in view: texts kept for rows that a smaller row count hid are not the
        // user's sample now, and a row past the grid is an empty cell. Each text is parsed
        // where the grid keeps it: an imported value of a gigabyte is not copied. The blanks at
        // its ends, of any kind (a byte-order mark that came with a copied text, a no-break
        // space), are no part of the value, as the cell shows them and as a paste drops them.
        LoadSample(
            SampleStats_, n,
            [this](std::int32_t row) {
                return WithoutOuterBlanks(StringGrid1->shownCellUtf8(1, row));
            },
            &failedRow, reportConventions_);
        // The second grid shows the chosen view of the new sample: the series into column 1 as
        // it stands, or the distribution-function table built afresh.
        if (ElRadioButton2->isChecked()) {
            ElRadioButton2Click();
        } else {
            for (std::int32_t i = 1; i <= n; ++i)
                StringGrid2->setCell(1, i, FromUtf8(FloatToStr(SampleStats_.SortedValues[i])));
        }
        const double mean = SampleMean(SampleStats_);
        showEstimate(ElLabel5, FromUtf8(EstimateText(mean)));
        const SampleSpreadResult spread = SampleSpread(SampleStats_, mean);
        showEstimate(ElLabel6, FromUtf8(EstimateText(spread.UnbiasedVariance)));
        showEstimate(ElLabel7, FromUtf8(EstimateText(spread.BiasedVariance)));
        showEstimate(ElLabel8, FromUtf8(EstimateText(spread.StandardDeviation)));
    } catch (...) {
        Seams().showMessage(this, MessageKind::Error, QStringLiteral("Error"),
                            QStringLiteral("Некорректно введены данные"));
        if (failedRow >= 1 && failedRow <= n) {
            revealMissingRows(n);
            StringGrid1->setCurrentCell(1, failedRow);
            StringGrid1->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    computedFileName_ = sampleFileName_;
    ElGraphicButton2->setEnabled(true);
    ElPanel1->setEnabled(true);
    if (statusText() == kDataChangedNotice)
        setHint(QString()); // done
}

// The compute read rows past the input grid as empty cells; the grid grows to show them so that
// the user sees which row is missing. Whatever the grid kept for those rows is not what the
// compute read (an import replaced the sample it belonged to), so they come back empty.
void TForm1::revealMissingRows(std::int32_t n) {
    const int shown = StringGrid1->rowCount();
    if (n < shown)
        return;
    for (int row = shown; row <= n; ++row) {
        StringGrid1->setCell(1, row, QString());
        StringGrid1->setCell(0, row, FromUtf8(IntToStr(row)));
    }
    StringGrid1->setRowCount(n + 1);
}

void TForm1::ElRadioButton1Click() {
    if (groupedInput_) {
        showGroupedSeries();
        return;
    }
    ElLabel9->move(kSeriesCaptionX, kSecondGridCaptionY);
    ElLabel9->setText(kSeriesCaption);
    const std::int32_t n = SampleStats_.SampleSize;
    StringGrid2->setRowCount(n + 1);
    StringGrid2->setFont(QFont()); // the window's own, as before the other view
    StringGrid2->setColWidth(0, 30);
    StringGrid2->setColWidth(1, 76);
    setHeader(StringGrid2);
    for (std::int32_t i = 1; i <= n; ++i) {
        StringGrid2->setCell(0, i, FromUtf8(IntToStr(i)));
        StringGrid2->setCell(1, i, FromUtf8(FloatToStr(SampleStats_.SortedValues[i])));
    }
}

// An F* text has at most eight characters ("0,250000"); the X column takes the rest of the grid's
// fixed width, so that X texts of up to eleven characters (">98765432,1", "-1234,56789") read
// whole. Where the window's font is too wide for both, the view narrows its letters, never their
// height, just enough to fit them.
void TForm1::fitDistributionFunctionColumns() {
    static const QString kWidestX = QStringLiteral(">00000000,0");
    static const QString kWidestF = QStringLiteral("0,000000");
    const int room = StringGrid2->maximumViewportSize().width();
    for (int stretch = QFont::Unstretched; stretch >= QFont::Condensed; stretch -= 5) {
        QFont narrowed; // the window's font but for the width of its letters
        if (stretch != QFont::Unstretched)
            narrowed.setStretch(stretch);
        StringGrid2->setFont(narrowed);
        if (StringGrid2->colWidthFor(kWidestX) + StringGrid2->colWidthFor(kWidestF) <= room)
            break;
    }
    const int fWidth = StringGrid2->colWidthFor(kWidestF);
    StringGrid2->setColWidth(1, fWidth);
    StringGrid2->setColWidth(0, std::max(1, room - fWidth));
}

void TForm1::ElRadioButton2Click() {
    if (groupedInput_) {
        showGroupedDistribution();
        return;
    }
    fitDistributionFunctionColumns();
    ElLabel9->move(kFunctionCaptionX, kSecondGridCaptionY);
    ElLabel9->setText(kFunctionCaption);
    StringGrid2->setRowCount(3);
    DistributionFunctionTableRows(SampleStats_, [this](int row, int col, const std::string& text) {
        if (row >= StringGrid2->rowCount())
            StringGrid2->setRowCount(row + 1);
        StringGrid2->setCell(col, row, FromUtf8(text));
    });
}

void TForm1::N5Click() {
    close();
}

void TForm1::N7Click() {
    emit aboutRequested();
}

} // namespace pelor
