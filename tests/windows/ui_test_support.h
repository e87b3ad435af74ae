// SPDX-License-Identifier: MIT
#pragma once

// Helpers shared by the window tests: a fake for the message boxes and the file and print dialogs,
// and a watchdog that fails the running test when a real modal box or dialog shows up.

#include "ui_seams.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace pelor::testing {

/// Stands in for the real boxes and dialogs while it lives: records every message, returns preset
/// file names (none preset = the user cancels), hands the print dialog and the preview to the
/// test's handlers (none set = the user cancels, the preview draws nothing) and shows nothing.
/// Puts itself in force on construction and restores the previous seams on destruction.
class FakeSeams final : public UiSeams {
public:
    struct Message {
        MessageKind kind;
        QString title;
        QString text;
        QWidget* parent;
    };

    FakeSeams();
    ~FakeSeams() override;
    FakeSeams(const FakeSeams&) = delete;
    FakeSeams& operator=(const FakeSeams&) = delete;

    void showMessage(QWidget* parent, MessageKind kind, const QString& title,
                     const QString& text) override;
    FilePath getOpenFileName(QWidget* parent, const OpenFileOptions& options) override;
    FilePath getSaveFileName(QWidget* parent, const SaveFileOptions& options) override;
    bool setUpPrinter(QWidget* parent, QPrinter& printer) override;
    void showPrintPreview(QWidget* parent, QPrinter& printer,
                          const std::function<void(QPrinter*)>& paint) override;

    using PrinterSetup = std::function<bool(QPrinter&)>;
    using PrintPreview =
        std::function<void(QPrinter&, const std::function<void(QPrinter*)>& paint)>;
    /// What the user does in every following print dialog: sets the printer up and agrees (true)
    /// or cancels (false).
    void setPrinterSetup(PrinterSetup setup) { printerSetup_ = std::move(setup); }
    /// What happens in every following print preview, e.g. paint onto the printer.
    void setPrintPreview(PrintPreview preview) { printPreview_ = std::move(preview); }
    /// A progress report that shows nothing; it records its label and every advance, and asks to
    /// cancel once cancelProgressAfter's count of advances has been told.
    std::unique_ptr<ProgressReport> startProgress(QWidget* parent, const QString& label) override;

    /// The title dialog: what the user does in it is the answer's (it may change the title and
    /// returns whether the user takes it); with no answer set the user takes the values shown.
    bool editReportTitle(QWidget* parent, ReportTitle& title) override;
    using ReportTitleAnswer = std::function<bool(QWidget* parent, ReportTitle& title)>;
    void setReportTitleAnswer(ReportTitleAnswer answer) { titleAnswer_ = std::move(answer); }
    /// The real dialog, run modally as the program runs it (for a test that meets it through
    /// ModalWatchdog::expectModal).
    bool realReportTitleDialog(QWidget* parent, ReportTitle& title) {
        return UiSeams::editReportTitle(parent, title);
    }
    int reportTitleDialogCount() const { return titleCount_; }
    /// The values the last title dialog opened with.
    const ReportTitle& lastReportTitleShown() const { return lastTitle_; }

    /// "Методика": as the title dialog, the answer's; with none set the user takes the choices
    /// shown.
    bool editConventions(QWidget* parent, Conventions& conventions) override;
    using ConventionsAnswer = std::function<bool(QWidget* parent, Conventions& conventions)>;
    void setConventionsAnswer(ConventionsAnswer answer) { conventionsAnswer_ = std::move(answer); }
    /// The real dialog, run modally as the program runs it.
    bool realConventionsDialog(QWidget* parent, Conventions& conventions) {
        return UiSeams::editConventions(parent, conventions);
    }
    int conventionsDialogCount() const { return conventionsCount_; }

    /// The folder dialog: the answers of the next ones, in order; an empty name (or none left)
    /// cancels. The captions and proposed folders they opened with are recorded.
    FilePath getExistingFolder(QWidget* parent, const QString& caption,
                               const FilePath& proposed) override;
    void setNextFolder(const QString& name) {
        folderAnswers_.push_back(FilePath::fromQString(name));
    }
    int folderDialogCount() const { return folderCount_; }
    /// The yes/no questions: each one asked is recorded in questions(); the answers are given
    /// in order, "Нет" when none is left.
    bool askYesNo(QWidget* parent, const QString& title, const QString& text) override;
    void setNextAnswer(bool yes) { yesNoAnswers_.push_back(yes); }
    const std::vector<Message>& questions() const { return questions_; }

    /// The user cancels every progress from its count-th advance on (-1: never).
    void cancelProgressAfter(int count) { cancelAfter_ = count; }
    /// The labels of the progress reports started, in order.
    const std::vector<QString>& progressLabels() const { return progressLabels_; }
    /// The advances told so far, over all reports: (done, total).
    const std::vector<std::pair<qint64, qint64>>& progressAdvances() const {
        return progressAdvances_;
    }

    /// The answers of the next open/save dialogs, in order; an empty name cancels.
    void setNextOpenFileName(const QString& name) {
        openAnswers_.push_back(FilePath::fromQString(name));
    }
    void setNextSaveFileName(const QString& name) {
        saveAnswers_.push_back(FilePath::fromQString(name));
    }
    /// The same with the bytes of the name, which need not be UTF-8.
    void setNextOpenFile(FilePath path) { openAnswers_.push_back(std::move(path)); }
    void setNextSaveFile(FilePath path) { saveAnswers_.push_back(std::move(path)); }

    /// Runs when a message is shown (after it is recorded), e.g. to act while a box is "open".
    void setOnMessage(std::function<void(const Message&)> callback) {
        onMessage_ = std::move(callback);
    }

    const std::vector<Message>& messages() const { return messages_; }
    void clearMessages() { messages_.clear(); }
    int openDialogCount() const { return openCount_; }
    int saveDialogCount() const { return saveCount_; }
    int printDialogCount() const { return printCount_; }
    int printPreviewCount() const { return previewCount_; }
    /// The options of the last dialog of each kind.
    const OpenFileOptions& lastOpenOptions() const { return lastOpen_; }
    const SaveFileOptions& lastSaveOptions() const { return lastSave_; }

private:
    std::vector<Message> messages_;
    std::deque<FilePath> openAnswers_;
    std::deque<FilePath> saveAnswers_;
    std::function<void(const Message&)> onMessage_;
    PrinterSetup printerSetup_;
    PrintPreview printPreview_;
    ReportTitleAnswer titleAnswer_;
    ReportTitle lastTitle_;
    int titleCount_ = 0;
    ConventionsAnswer conventionsAnswer_;
    int conventionsCount_ = 0;
    OpenFileOptions lastOpen_;
    SaveFileOptions lastSave_;
    int openCount_ = 0;
    int saveCount_ = 0;
    int printCount_ = 0;
    int previewCount_ = 0;
    int cancelAfter_ = -1;
    std::deque<FilePath> folderAnswers_;
    int folderCount_ = 0;
    std::deque<bool> yesNoAnswers_;
    std::vector<Message> questions_;
    std::vector<QString> progressLabels_;
    std::vector<std::pair<qint64, qint64>> progressAdvances_;
    ScopedSeams inForce_{*this}; // last, so that it ends first
};

/// While it lives, checks every few milliseconds for an active modal widget (a real message box
/// or file dialog that would block a headless run). An unexpected one fails the running Qt test
/// with its class, caption and text, and is closed so that the test goes on. A test that means
/// to meet a real box hands it to an inspector with expectModal(); the inspector closes it (if it
/// does not, the watchdog does).
class ModalWatchdog final : public QObject {
public:
    explicit ModalWatchdog(int intervalMs = 20);
    ~ModalWatchdog() override;

    /// The next modal widget goes to `inspect` instead of failing the test.
    void expectModal(std::function<void(QWidget*)> inspect) { inspect_ = std::move(inspect); }
    /// How many modal widgets were met, expected or not.
    int seen() const { return seen_; }
    int unexpected() const { return unexpected_; }

private:
    void check();

    QTimer timer_;
    std::function<void(QWidget*)> inspect_;
    QPointer<QWidget> last_;
    int seen_ = 0;
    int unexpected_ = 0;
};

/// A short description of a modal widget for failure messages: class, caption and, for a message
/// box, its text.
QString DescribeModal(QWidget* widget);

/// How many pixels of `image` are exactly `colour`.
inline int PixelsOf(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += image.pixelColor(x, y) == colour ? 1 : 0;
    }
    return count;
}

} // namespace pelor::testing
