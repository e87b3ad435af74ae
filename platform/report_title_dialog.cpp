// SPDX-License-Identifier: MIT
#include "report_title_dialog.h"

#include "dialog_buttons.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelor {

namespace {

// A field's text as the title block keeps it: one line, without the blanks at its ends (a
// line edit holds no line end).
QString Field(const QLineEdit* edit) {
    // Blanks inside the text stay. A field of nothing but blanks comes out empty and so counts as
    // left out.
    return edit->text().trimmed();
}

} // namespace

ReportTitleDialog::ReportTitleDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Титульный блок отчёта"));
    // A dialog of one fixed size: a title and a close button, nothing to minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);

    auto* note = new QLabel(QStringLiteral("Поле, оставленное пустым, в отчёт не входит."), this);
    // Wrapping lets the sentence break, so that it does not force the dialog to its full length.
    note->setWordWrap(true);

    // The edit and its label are children of the dialog from the start; the form itself is taken
    // over only when the main layout adds it.
    const auto addEdit = [this](QFormLayout* form, const QString& caption) {
        auto* edit = new QLineEdit(this);
        edit->setMinimumWidth(260);
        auto* label = new QLabel(caption, this);
        label->setBuddy(edit);
        form->addRow(label, edit);
        return edit;
    };
    auto* form = new QFormLayout;
    student_ = addEdit(form, QStringLiteral("&Студент:"));
    group_ = addEdit(form, QStringLiteral("&Группа:"));
    variant_ = addEdit(form, QStringLiteral("&Вариант:"));
    teacher_ = addEdit(form, QStringLiteral("&Преподаватель:"));

    working_ = new QCheckBox(QStringLiteral("Включить &ход решения"), this);
    // The same default as ReportTitle::includeWorking, so title() of an untouched dialog equals a
    // default ReportTitle.
    working_->setChecked(true);

    const DialogButtons buttons = MakeDialogButtons(this);
    ok_ = buttons.ok;
    cancel_ = buttons.cancel;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addLayout(form);
    layout->addWidget(working_);
    layout->addSpacing(6);
    layout->addLayout(buttons.row);
    // Holds the dialog at the size its contents ask for, so the minimum width of the edits also
    // decides how wide it is.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    setTabOrder(student_, group_);
    setTabOrder(group_, variant_);
    setTabOrder(variant_, teacher_);
    setTabOrder(teacher_, working_);
    setTabOrder(working_, ok_);
    setTabOrder(ok_, cancel_);
    student_->setFocus();
}

void ReportTitleDialog::setTitle(const ReportTitle& title) {
    student_->setText(title.student);
    group_->setText(title.group);
    variant_->setText(title.variant);
    teacher_->setText(title.teacher);
    // After the setText calls, since setting a text clears the selection.
    for (QLineEdit* edit : {student_, group_, variant_, teacher_})
        edit->selectAll();
    working_->setChecked(title.includeWorking);
    // The dialog may be filled again after use, when the focus can be on another widget.
    student_->setFocus();
}

ReportTitle ReportTitleDialog::title() const {
    // The values go in by position and must follow the order of ReportTitle's members: four are
    // strings, so two swapped ones would still compile.
    return {Field(student_), Field(group_), Field(variant_), Field(teacher_),
            working_->isChecked()};
}

} // namespace pelor
