// SPDX-License-Identifier: MIT
// The results window's "Ход решения" section: the working of each result for the sample of the
// last compute, at the level and for the law chosen in "Критерии", with its copy and print.
#include "TForm2.h"

#include "error_report.h"
#include "number_texts.h"
#include "side_bar.h"
#include "step_chart.h"
#include "string_grid.h"
#include "ui_seams.h"
#include "working.h"
#include "working_pane.h"

#include <QAbstractTextDocumentLayout>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

#include <algorithm>
#include <memory>
#include <string>

namespace pelor {

namespace {

const QString kWorkingStatus =
    QStringLiteral("    Ctrl+C копирует выделенное, Ctrl+A выделяет всё; печать — в меню");

const char* const kLegendTitle = "Обозначения";

bool IsTopic(int item) {
    return item >= 0 && item < int(std::size(WorkingTopics));
}

// The items whose results depend on the level chosen above the tables.
bool UsesLevel(int item) {
    if (!IsTopic(item))
        return false;
    const WorkingTopic topic = WorkingTopics[std::size_t(item)];
    return topic == WorkingTopic::Characteristics || topic == WorkingTopic::Pearson ||
           topic == WorkingTopic::Kolmogorov;
}

bool UsesLaw(WorkingTopic topic) {
    return topic == WorkingTopic::Pearson || topic == WorkingTopic::Kolmogorov;
}

const char* LawName(TheoreticalLaw law) {
    switch (law) {
    case TheoreticalLaw::Normal:
        return "нормальный";
    case TheoreticalLaw::Uniform:
        return "равномерный";
    case TheoreticalLaw::Exponential:
        return "показательный";
    }
    return "";
}

} // namespace

void TForm2::buildWorkingPane(QWidget* area) {
    workingPane_ = new TWorkingPane(area);
    workingPane_->hide();
    workingPane_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(workingPane_, &QWidget::customContextMenuRequested, this, [this](QPoint pos) {
        QMenu* menu = createWorkingContextMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        QWidget* viewport = workingPane_->viewport();
        if (!viewport->rect().contains(pos))
            pos = viewport->rect().center();
        menu->popup(viewport->mapToGlobal(pos));
    });
}

TheoreticalLaw TForm2::workingLaw() const {
    return criteriaLaw_.value_or(theoreticalLaw_.value_or(TheoreticalLaw::Normal));
}

// The topic of the chart, table or criterion shown before; where none was shown, the item last
// picked here stays.
void TForm2::pickWorkingOfTheViewShown() {
    setStatusText(kWorkingStatus);
    StringGrid1->hide();
    Chart1->hide();
    workingPane_->show();
    int item = -1;
    switch (sectionShown_) {
    case ChartsSection:
    case ColourSection:
        if (chartItemShown_ == DistributionFunctionItem)
            item = DistributionFunctionWorkingItem;
        else if (chartItemShown_ >= 0)
            item = IntervalsWorkingItem;
        break;
    case TablesSection:
        item = IntervalsWorkingItem;
        break;
    case CriteriaSection:
        if (criteriaItemShown_ == CharacteristicsItem)
            item = CharacteristicsWorkingItem;
        else if (criteriaItemShown_ >= 0)
            item = PearsonWorkingItem;
        break;
    case WorkingSection:
        // The header clicked again: the item stays, its working made afresh if the sample, the
        // level or the law changed meanwhile.
        levelBar_->setVisible(UsesLevel(ElSideBar1->currentItem()));
        if (workingIsStale())
            guarded([this] { showWorking(ElSideBar1->currentItem()); });
        return;
    default:
        break;
    }
    if (item < 0)
        item = std::max(workingShown_.item, 0);
    ElSideBar1->setCurrentItem(item);
    levelBar_->setVisible(UsesLevel(item));
}

bool TForm2::workingIsStale() const {
    return workingShown_.item != ElSideBar1->currentItem() || !views_.isShown(workingShown_.made) ||
           workingShown_.law != workingLaw() || workingShown_.alpha != significanceLevel();
}

void TForm2::showWorking(int item) {
    if (item == CheckAnswersWorkingItem) {
        // A command, not a view: the working on show stays, and so does its item.
        ElSideBar1->setCurrentItem(std::max(workingShown_.item, 0));
        emit answersCheckRequested();
        return;
    }
    if (item == LegendWorkingItem) {
        setWindowTitle(QStringLiteral("Ход решения: ") + QString::fromUtf8(kLegendTitle));
        levelBar_->hide();
        workingShown_ = {views_.made(), item, workingLaw(), significanceLevel()};
        workingPane_->showLegend(kLegendTitle, views_.workingLegend());
        return;
    }
    if (!IsTopic(item))
        return;
    const WorkingTopic topic = WorkingTopics[std::size_t(item)];
    const std::string title = WorkingTitle(topic);
    setWindowTitle(shownCaption(QStringLiteral("Ход решения: ") + QString::fromStdString(title)));
    levelBar_->setVisible(UsesLevel(item));
    const double alpha = significanceLevel();
    const TheoreticalLaw law = workingLaw();
    // Remembered first: a working that fails is not made again at every header click.
    workingShown_ = {views_.made(), item, law, alpha};
    WorkingHeading heading;
    if (UsesLaw(topic))
        heading.context = std::string("Теоретический закон: ") + LawName(law) +
                          "; уровень значимости α = " + FloatToStr(alpha);
    else if (UsesLevel(item))
        heading.context = "Уровень значимости α = " + FloatToStr(alpha) +
                          "; доверительная вероятность γ = " + FloatToStr(1 - Extended(alpha));
    // The estimates are the main window's, named there by other symbols than the textbook's.
    if (topic == WorkingTopic::Estimates)
        heading.context = "Обозначения программы и учебника — в пункте «Обозначения»";
    building_ = BuilderKind::None;
    // An error of the engine reaches the error report and leaves the pane empty under the
    // topic's caption, never showing the working of the topic picked before.
    workingPane_->clearWorking();
    workingPane_->showWorking(views_.topicWorking(topic, law, alpha, conventions_), heading);
}

QMenu* TForm2::createWorkingContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    QAction* copy = menu->addAction(QStringLiteral("Копировать"), QKeySequence::Copy, workingPane_,
                                    &QTextEdit::copy);
    copy->setEnabled(workingPane_->textCursor().hasSelection());
    menu->addAction(QStringLiteral("Выделить всё"), QKeySequence::SelectAll, workingPane_, [this] {
        workingPane_->completeWorking(); // the whole working, also what follows the paint
        workingPane_->selectAll();
    });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Печать..."), this, &TForm2::printWorking);
    menu->addAction(QStringLiteral("Предварительный просмотр..."), this, &TForm2::previewWorking);
    return menu;
}

void TForm2::printWorking() {
    print(&TForm2::paintWorking);
}

void TForm2::previewWorking() {
    preview(&TForm2::paintWorking);
}

// The pane's document as the screen lays it out, page after page, scaled to the printer's
// resolution: laid out on the printer itself, its tab stops would scale and its indents not.
bool TForm2::paintWorking(QPrinter& printer) const {
    workingPane_->completeWorking();
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const std::unique_ptr<QTextDocument> document(workingPane_->document()->clone());
    const qreal scale = qreal(printer.logicalDpiY()) / qreal(workingPane_->logicalDpiY());
    const QSizeF paper = printer.pageLayout().paintRectPixels(printer.resolution()).size();
    const QSizeF page(paper.width() / scale, paper.height() / scale);
    document->setPageSize(page);
    const int pages = document->pageCount();
    for (int at = 0; at < pages; ++at) {
        if (at > 0)
            printer.newPage();
        painter.save();
        painter.scale(scale, scale);
        const QRectF shown(0, at * page.height(), page.width(), page.height());
        painter.translate(0, -shown.top());
        painter.setClipRect(shown);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = shown;
        context.palette.setColor(QPalette::Text, Qt::black);
        document->documentLayout()->draw(&painter, context);
        painter.restore();
    }
    return painter.end();
}

} // namespace pelor
