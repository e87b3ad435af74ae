// SPDX-License-Identifier: MIT
#pragma once

// Every message box, file dialog and print dialog of the program goes through one UiSeams object,
// so that a test can put a fake in its place and no modal box or dialog ever blocks a headless test
// run.

#include "conventions.h"
#include "file_path.h"
#include "report_title_dialog.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <string>

class QPrinter;

class QWidget;

namespace pelor {

/// The icon of a message box.
enum class MessageKind { Information, Warning, Error };

/// One entry of a file dialog's filter list: the caption the user reads and the file pattern, e.g.
/// {"Текстовый файл (*.txt)", "*.txt"}. The caption is shown as it stands; the real dialog appends
/// " (pattern)" only when the caption does not already end with it.
struct FileFilter {
    QString caption;
    QString pattern;
};

/// Settings of an open-file dialog. Everything empty means: no caption of our own, no filter, no
/// default extension, no proposed file name.
struct OpenFileOptions {
    QString caption;
    QString proposedName;
    QList<FileFilter> filters;
    /// Added to a typed name that has no extension; "txt", ".txt" and "*.txt" mean the same.
    QString defaultExtension;
    /// When false the user may choose a name that does not exist; the caller then meets the error.
    bool mustExist = false;
};

/// Settings of a save-file dialog; the same fields as OpenFileOptions.
struct SaveFileOptions {
    QString caption;
    QString proposedName;
    QList<FileFilter> filters;
    /// Added to a typed name that has no extension; "txt", ".txt" and "*.txt" mean the same.
    QString defaultExtension;
    /// When false an existing file is chosen without a question.
    bool confirmOverwrite = false;
};

/// How far a task that may take long has come; ending the report closes its dialog.
class ProgressReport {
public:
    virtual ~ProgressReport() = default;
    /// Tells that `done` of `total` units are done. Returns false once the user has asked to
    /// cancel; the task then stops and undoes what it began.
    virtual bool advance(qint64 done, qint64 total) = 0;
};

/// The boxes and dialogs the windows show. All calls are modal and run on the GUI thread.
class UiSeams {
public:
    virtual ~UiSeams() = default;

    /// A modal message box with the given icon, caption and text and exactly one "OK" button.
    virtual void showMessage(QWidget* parent, MessageKind kind, const QString& title,
                             const QString& text) = 0;
    /// The chosen file, or an empty path when the user cancels.
    virtual FilePath getOpenFileName(QWidget* parent, const OpenFileOptions& options) = 0;
    /// The chosen file, or an empty path when the user cancels.
    virtual FilePath getSaveFileName(QWidget* parent, const SaveFileOptions& options) = 0;
    /// The print dialog for `printer`, which it sets up as the user chooses; false when the user
    /// cancels.
    virtual bool setUpPrinter(QWidget* parent, QPrinter& printer) = 0;
    /// The print preview of `printer`'s pages; `paint` draws them whenever the preview needs them
    /// and, when the user prints from the preview, onto the printer.
    virtual void showPrintPreview(QWidget* parent, QPrinter& printer,
                                  const std::function<void(QPrinter*)>& paint) = 0;
    /// A progress dialog for a task that may take long, with `label` above its bar and a
    /// "Отмена" button. It shows only once the task has lasted half a second, and then keeps
    /// the window it belongs to from taking input until the report ends.
    virtual std::unique_ptr<ProgressReport> startProgress(QWidget* parent, const QString& label);
    /// The report's title block in ReportTitleDialog, filled with `title`. True when the user
    /// takes the values, which are then in `title`; false when the user cancels, `title` as it
    /// was.
    virtual bool editReportTitle(QWidget* parent, ReportTitle& title);
    /// "Методика" in ConventionsDialog, showing `conventions`. True when the user takes the
    /// choices, which are then in `conventions`; false when the user cancels, `conventions` as
    /// they were.
    virtual bool editConventions(QWidget* parent, Conventions& conventions);
    /// The chosen folder (it may be new, made in the dialog), or an empty path when the user
    /// cancels; the dialog opens at `proposed` when that is given.
    virtual FilePath getExistingFolder(QWidget* parent, const QString& caption,
                                       const FilePath& proposed);
    /// A modal question with the question icon and the buttons "Да" and "Нет" ("Нет" the
    /// default, so that a hasty Enter keeps what is); true for "Да".
    virtual bool askYesNo(QWidget* parent, const QString& title, const QString& text);
};

/// The seams in force: the one set by SetSeams, else the real QMessageBox, QFileDialog,
/// QPrintDialog, QPrintPreviewDialog and ReportTitleDialog ones.
UiSeams& Seams();

/// Puts `seams` in force (not owned; it must outlive its use). nullptr restores the real seams.
void SetSeams(UiSeams* seams);

/// Puts a seams object in force for one scope and restores the previous one when it ends.
class ScopedSeams {
public:
    explicit ScopedSeams(UiSeams& seams);
    ~ScopedSeams();
    ScopedSeams(const ScopedSeams&) = delete;
    ScopedSeams& operator=(const ScopedSeams&) = delete;

private:
    UiSeams* previous_;
};

/// The Qt name filter a real dialog is given for one filter entry, e.g. "Текстовый файл (*.txt)".
QString QtNameFilter(const FileFilter& filter);

/// The file an open dialog means by `path`. Qt lists no file whose name is not UTF-8, and a
/// dialog of the desktop that does may hand such a name back with U+FFFD in place of its bytes.
/// When `path` holds U+FFFD and names nothing, each part of it that names nothing is matched
/// against its folder's entries read as Qt reads them; a part is replaced only when exactly one
/// entry matches, so no name is guessed. Any other path comes back as it is.
FilePath FileOnDisk(const FilePath& path);

/// The suffix a QFileDialog wants for a default extension: "*.txt", ".txt" and "txt" give "txt".
QString DefaultSuffix(const QString& defaultExtension);

} // namespace pelor
