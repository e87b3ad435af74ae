// SPDX-License-Identifier: MIT
#pragma once

// "Варианты для группы...": the fields of `pelor9 --variants` in a window. The set is written by
// the command line's own writer (variant_set.h) on a thread of its own, so that the windows keep
// painting and answering; the progress dialog's "Отмена" stops it between two variants.

#include "conventions.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pelor {

class VariantsDialog final : public QDialog {
    Q_OBJECT

public:
    /// Keys dated `day` (today when it is not valid).
    explicit VariantsDialog(QDate day, QWidget* parent = nullptr);
    ~VariantsDialog() override;

    QComboBox* lawBox() const { return law_; }
    QLabel* firstLabel() const { return firstLabel_; }
    QLineEdit* firstEdit() const { return first_; }
    QLabel* secondLabel() const { return secondLabel_; }
    QLineEdit* secondEdit() const { return second_; }
    QLineEdit* sizeEdit() const { return size_; }
    QLineEdit* decimalsEdit() const { return decimals_; }
    QLineEdit* countEdit() const { return count_; }
    QLineEdit* namesEdit() const { return names_; }
    QPushButton* namesButton() const { return namesButton_; }
    QLineEdit* seedEdit() const { return seed_; }
    QComboBox* keyFormatBox() const { return keyFormat_; }
    QLineEdit* folderEdit() const { return folder_; }
    QPushButton* folderButton() const { return folderButton_; }
    QPushButton* createButton() const { return create_; }
    /// The conventions the keys are computed under: those chosen for the run's own results.
    void setConventions(const Conventions& conventions) { conventions_ = conventions; }
    const Conventions& conventions() const { return conventions_; }
    /// Whether a set is being written.
    bool running() const { return running_; }

    /// "Создать": checks the fields as the command line checks its options, asks before
    /// replacing the variants of a folder, writes the set with a progress dialog and tells where
    /// the files are.
    void createSet();

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void lawChanged();
    void chooseNames();
    void chooseFolder();

    QDate day_;
    QComboBox* law_ = nullptr;
    QLabel* firstLabel_ = nullptr;
    QLineEdit* first_ = nullptr;
    QLabel* secondLabel_ = nullptr;
    QLineEdit* second_ = nullptr;
    QLineEdit* size_ = nullptr;
    QLineEdit* decimals_ = nullptr;
    QLineEdit* count_ = nullptr;
    QLineEdit* names_ = nullptr;
    QPushButton* namesButton_ = nullptr;
    QLineEdit* seed_ = nullptr;
    QComboBox* keyFormat_ = nullptr;
    QLineEdit* folder_ = nullptr;
    QPushButton* folderButton_ = nullptr;
    QPushButton* create_ = nullptr;
    QPushButton* close_ = nullptr;
    bool running_ = false;
    Conventions conventions_;
};

} // namespace pelor
