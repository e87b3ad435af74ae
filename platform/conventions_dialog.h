// SPDX-License-Identifier: MIT
#pragma once

// "Методика": the small dialog of the results window's "Критерии" section in which the user picks
// how the textbook at hand merges Pearson's groups, estimates the normal law's σ, seeks
// Kolmogorov's D and finds the quartiles, and how many intervals both histograms have. Each
// choice reads as the tables name it.

#include "conventions.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QSpinBox;

namespace pelor {

/// The choices top to bottom, then "OK" and "Отмена", in that tab order; the first choice has
/// the focus. Enter takes the choices ("OK" is the default button), Escape cancels.
class ConventionsDialog final : public QDialog {
    Q_OBJECT

public:
    explicit ConventionsDialog(QWidget* parent = nullptr);

    /// Shows the choices of `conventions`; the ones the dialog does not offer are kept as given.
    void setConventions(const Conventions& conventions);
    /// The choices as they stand.
    Conventions conventions() const;

    // ----- the dialog's parts, for the tests -----
    QComboBox* intervalsBox() const { return intervals_; }
    /// The typed k, enabled only while "задано" is chosen.
    QSpinBox* typedIntervalsBox() const { return typed_; }
    QComboBox* mergeBox() const { return merge_; }
    QComboBox* mergeToBox() const { return mergeTo_; }
    QComboBox* sigmaBox() const { return sigma_; }
    QComboBox* kolmogorovBox() const { return kolmogorov_; }
    QComboBox* quartilesBox() const { return quartiles_; }
    QPushButton* okButton() const { return ok_; }
    QPushButton* cancelButton() const { return cancel_; }

private:
    Conventions kept_;
    QComboBox* intervals_ = nullptr;
    QSpinBox* typed_ = nullptr;
    QComboBox* merge_ = nullptr;
    QComboBox* mergeTo_ = nullptr;
    QComboBox* sigma_ = nullptr;
    QComboBox* kolmogorov_ = nullptr;
    QComboBox* quartiles_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace pelor
