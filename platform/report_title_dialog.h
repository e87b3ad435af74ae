// SPDX-License-Identifier: MIT
#pragma once

// The small dialog that comes before a report is saved: the title block of a lab as it is handed
// in (student, group, variant, teacher) and whether the working goes into the report.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace pelor {

/// What the dialog asks. An empty field is left out of the report's title block.
struct ReportTitle {
    QString student;
    QString group;
    QString variant;
    QString teacher;
    bool includeWorking = true;
    friend bool operator==(const ReportTitle&, const ReportTitle&) = default;
};

/// The fields top to bottom, then the check box "Включить ход решения", then "OK" and "Отмена",
/// in that tab order; the first field has the focus when the dialog opens. Enter in a field or on
/// the check box takes the values ("OK" is the default button), on a button presses that one;
/// Escape cancels.
class ReportTitleDialog final : public QDialog {
    Q_OBJECT

public:
    explicit ReportTitleDialog(QWidget* parent = nullptr);

    /// Fills the dialog; the fields' texts are selected, so that typing replaces them.
    void setTitle(const ReportTitle& title);
    /// The values as they stand, each field without the blanks at its ends.
    ReportTitle title() const;

    // ----- the dialog's parts, for the tests -----
    QLineEdit* studentEdit() const { return student_; }
    QLineEdit* groupEdit() const { return group_; }
    QLineEdit* variantEdit() const { return variant_; }
    QLineEdit* teacherEdit() const { return teacher_; }
    QCheckBox* workingBox() const { return working_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    QLineEdit* student_ = nullptr;
    QLineEdit* group_ = nullptr;
    QLineEdit* variant_ = nullptr;
    QLineEdit* teacher_ = nullptr;
    QCheckBox* working_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace pelor
