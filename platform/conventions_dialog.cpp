// SPDX-License-Identifier: MIT
#include "conventions_dialog.h"

#include "dialog_buttons.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace pelor {

namespace {

// A box of the two ways of one choice, each named by the engine's text for it, so that the
// dialog and the tables' titles read alike; the default first.
template <typename Choice>
QComboBox* ChoiceBox(QWidget* parent, Choice Conventions::*field, Choice first, Choice second,
                     std::string (*text)(const Conventions&)) {
    // Each entry carries its enumerator as an int in the item data, which Show and Chosen go by,
    // so the position of an entry matters only for the start: a combo box selects the first item
    // added to it.
    auto* box = new QComboBox(parent);
    for (const Choice choice : {first, second}) {
        // A fresh Conventions on each pass, so that the caption reflects the one field set here
        // and the defaults of all others.
        Conventions shown;
        shown.*field = choice;
        box->addItem(QString::fromStdString(text(shown)), int(choice));
    }
    return box;
}

// findData gives -1 for a value no entry carries; the max turns that into 0, so the first entry is
// selected and the box is not left blank.
template <typename Choice> void Show(QComboBox* box, Choice choice) {
    box->setCurrentIndex(std::max(0, box->findData(int(choice))));
}

// The type cannot be deduced from the box, so the caller names it. It must be the enumeration the
// box was filled with: the item data is a bare int and a wrong type would still compile.
template <typename Choice> Choice Chosen(const QComboBox* box) {
    return Choice(box->currentData().toInt());
}

} // namespace

ConventionsDialog::ConventionsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Методика"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    intervals_ = new QComboBox(this);
    // Typed is added apart, with a fixed caption, as its number stands in the spin box beside the
    // list.
    for (const IntervalRule rule : {IntervalRule::Course, IntervalRule::Sturges}) {
        Conventions shown;
        shown.Intervals = rule;
        intervals_->addItem(QString::fromStdString(IntervalRuleText(shown)), int(rule));
    }
    intervals_->addItem(QStringLiteral("k задано"), int(IntervalRule::Typed));
    typed_ = new QSpinBox(this);
    typed_->setRange(MinTypedIntervals, MaxTypedIntervals);
    typed_->setValue(10);
    // The list starts on Course and the handler below is not yet connected while it is filled, so
    // the matching state is set by hand.
    typed_->setEnabled(false);
    connect(intervals_, &QComboBox::currentIndexChanged, this, [this] {
        typed_->setEnabled(Chosen<IntervalRule>(intervals_) == IntervalRule::Typed);
    });

    merge_ = ChoiceBox(this, &Conventions::Merge, MergeMeasure::Expected, MergeMeasure::Observed,
                       &MergeMeasureText);
    mergeTo_ = ChoiceBox(this, &Conventions::MergeTo, MergeDirection::Left, MergeDirection::Smaller,
                         &MergeDirectionText);
    sigma_ = ChoiceBox(this, &Conventions::Sigma, SigmaEstimate::Corrected, SigmaEstimate::Biased,
                       &SigmaText);
    kolmogorov_ = ChoiceBox(this, &Conventions::KolmogorovAt, KolmogorovPoints::Jumps,
                            KolmogorovPoints::Bounds, &KolmogorovPointsText);
    quartiles_ = ChoiceBox(this, &Conventions::Quartiles, QuartileRule::Interpolated,
                           QuartileRule::Halves, &QuartileRuleText);

    auto* form = new QFormLayout;
    // A label passed as a widget gets no buddy from the form; without setBuddy the letter after
    // "&" would not lead to the box.
    const auto addRow = [this, form](const QString& caption, QComboBox* box) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(box);
        form->addRow(label, box);
    };
    auto* intervalsRow = new QHBoxLayout;
    intervalsRow->addWidget(intervals_, 1);
    intervalsRow->addWidget(typed_);
    // The field of this row is a layout, which cannot be a buddy, so the label leads to the list.
    auto* intervalsLabel = new QLabel(QStringLiteral("&Число интервалов:"), this);
    intervalsLabel->setBuddy(intervals_);
    form->addRow(intervalsLabel, intervalsRow);
    addRow(QStringLiteral("&Объединение интервалов (Пирсон):"), merge_);
    addRow(QStringLiteral("&Направление объединения:"), mergeTo_);
    addRow(QStringLiteral("&σ нормального закона:"), sigma_);
    addRow(QStringLiteral("&D Колмогорова:"), kolmogorov_);
    addRow(QStringLiteral("&Квартили:"), quartiles_);

    const DialogButtons buttons = MakeDialogButtons(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addSpacing(6);
    layout->addLayout(buttons.row);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Each call places its second widget right after its first, so the calls must run in chain
    // order. Tab passes over the spin box while it is disabled.
    setTabOrder(intervals_, typed_);
    setTabOrder(typed_, merge_);
    setTabOrder(merge_, mergeTo_);
    setTabOrder(mergeTo_, sigma_);
    setTabOrder(sigma_, kolmogorov_);
    setTabOrder(kolmogorov_, quartiles_);
    setTabOrder(quartiles_, ok_);
    setTabOrder(ok_, cancel_);
    intervals_->setFocus();
}

void ConventionsDialog::setConventions(const Conventions& conventions) {
    // The whole value is kept, because conventions() starts from it and overwrites only what the
    // dialog offers.
    kept_ = conventions;
    Show(intervals_, conventions.Intervals);
    // For the other rules the spin box keeps its number, so the 0 that conventions() returns for
    // them does not replace it.
    if (conventions.Intervals == IntervalRule::Typed)
        typed_->setValue(conventions.TypedIntervals);
    // Needed besides the handler: currentIndexChanged is not emitted when Show selects the entry
    // that is already current.
    typed_->setEnabled(conventions.Intervals == IntervalRule::Typed);
    Show(merge_, conventions.Merge);
    Show(mergeTo_, conventions.MergeTo);
    Show(sigma_, conventions.Sigma);
    Show(kolmogorov_, conventions.KolmogorovAt);
    Show(quartiles_, conventions.Quartiles);
    intervals_->setFocus();
}

Conventions ConventionsDialog::conventions() const {
    Conventions result = kept_;
    // Read before TypedIntervals, which depends on it: with 10 in the spin box, Typed gives 10 and
    // Sturges gives 0.
    result.Intervals = Chosen<IntervalRule>(intervals_);
    // A k typed and then left for another rule is no part of the choice.
    result.TypedIntervals = result.Intervals == IntervalRule::Typed ? typed_->value() : 0;
    result.Merge = Chosen<MergeMeasure>(merge_);
    result.MergeTo = Chosen<MergeDirection>(mergeTo_);
    result.Sigma = Chosen<SigmaEstimate>(sigma_);
    result.KolmogorovAt = Chosen<KolmogorovPoints>(kolmogorov_);
    result.Quartiles = Chosen<QuartileRule>(quartiles_);
    return result;
}

} // namespace pelor
