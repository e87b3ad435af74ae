// SPDX-License-Identifier: MIT
#include "ui_test_support.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTest>

namespace pelor::testing {

FakeSeams::FakeSeams() = default;

FakeSeams::~FakeSeams() = default;

// The message is recorded before the handler is called, so a handler that looks at the list finds
// it there.
void FakeSeams::showMessage(QWidget* parent, MessageKind kind, const QString& title,
                            const QString& text) {
    messages_.push_back({kind, title, text, parent});
    if (onMessage_)
        onMessage_(messages_.back());
}

// The call is counted and its options are kept even when no answer is queued. Answers are used up
// in order, one per call, and an empty queue gives an empty path, as a cancelled dialog would.
FilePath FakeSeams::getOpenFileName(QWidget*, const OpenFileOptions& options) {
    ++openCount_;
    lastOpen_ = options;
    if (openAnswers_.empty())
        return {};
    FilePath answer = openAnswers_.front();
    openAnswers_.pop_front();
    return answer;
}

namespace {

// Writes into a list owned by the seams, so the reports can still be read after the progress
// object is gone; the seams have to outlive it.
class FakeProgress final : public ProgressReport {
public:
    FakeProgress(std::vector<std::pair<qint64, qint64>>& advances, int cancelAfter)
        : advances_(advances), cancelAfter_(cancelAfter) {}
    bool advance(qint64 done, qint64 total) override {
        advances_.emplace_back(done, total);
        ++told_;
        // With a limit of 3 the first two calls return true and the third false; a limit of 1
        // refuses the first call, and a negative one refuses none.
        return cancelAfter_ < 0 || told_ < cancelAfter_;
    }

private:
    std::vector<std::pair<qint64, qint64>>& advances_;
    int cancelAfter_;
    int told_ = 0;
};

} // namespace

// The limit is copied at the start, so a later change affects the next run only. Reports of
// successive runs are appended to one list.
std::unique_ptr<ProgressReport> FakeSeams::startProgress(QWidget*, const QString& label) {
    progressLabels_.push_back(label);
    return std::make_unique<FakeProgress>(progressAdvances_, cancelAfter_);
}

FilePath FakeSeams::getSaveFileName(QWidget*, const SaveFileOptions& options) {
    ++saveCount_;
    lastSave_ = options;
    if (saveAnswers_.empty())
        return {};
    FilePath answer = saveAnswers_.front();
    saveAnswers_.pop_front();
    return answer;
}

FilePath FakeSeams::getExistingFolder(QWidget*, const QString&, const FilePath&) {
    ++folderCount_;
    if (folderAnswers_.empty())
        return {};
    FilePath answer = folderAnswers_.front();
    folderAnswers_.pop_front();
    return answer;
}

// With no answer queued the reply is "no", so a test has to allow a replacement explicitly.
bool FakeSeams::askYesNo(QWidget* parent, const QString& title, const QString& text) {
    questions_.push_back({MessageKind::Information, title, text, parent});
    if (yesNoAnswers_.empty())
        return false;
    const bool yes = yesNoAnswers_.front();
    yesNoAnswers_.pop_front();
    return yes;
}

// The title is copied before the handler may change it. Without a handler the dialog counts as
// accepted with the title unchanged.
bool FakeSeams::editReportTitle(QWidget* parent, ReportTitle& title) {
    ++titleCount_;
    lastTitle_ = title;
    return !titleAnswer_ || titleAnswer_(parent, title);
}

bool FakeSeams::editConventions(QWidget* parent, Conventions& conventions) {
    ++conventionsCount_;
    return !conventionsAnswer_ || conventionsAnswer_(parent, conventions);
}

// Unlike the two editors above, a missing handler means a refusal here, so no test prints by
// accident.
bool FakeSeams::setUpPrinter(QWidget*, QPrinter& printer) {
    ++printCount_;
    return printerSetup_ && printerSetup_(printer);
}

void FakeSeams::showPrintPreview(QWidget*, QPrinter& printer,
                                 const std::function<void(QPrinter*)>& paint) {
    ++previewCount_;
    if (printPreview_)
        printPreview_(printer, paint);
}

QString DescribeModal(QWidget* widget) {
    QString description = QString::fromLatin1(widget->metaObject()->className()) +
                          QStringLiteral(" \"") + widget->windowTitle() + QLatin1Char('"');
    if (auto* box = qobject_cast<QMessageBox*>(widget))
        description += QStringLiteral(": \"") + box->text() + QLatin1Char('"');
    return description;
}

namespace {

// reject() ends a dialog's exec() with the rejected result; other widgets only have close().
void CloseModal(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

} // namespace

// A modal dialog holds the test inside its own event loop, where timers still fire; polling is how
// the watchdog gets its turn.
ModalWatchdog::ModalWatchdog(int intervalMs) {
    timer_.setInterval(intervalMs);
    connect(&timer_, &QTimer::timeout, this, &ModalWatchdog::check);
    timer_.start();
}

ModalWatchdog::~ModalWatchdog() = default;

void ModalWatchdog::check() {
    QWidget* modal = QApplication::activeModalWidget();
    // A modal seen on an earlier tick is skipped, so each one is handled once however long it
    // stays.
    if (modal == nullptr || !modal->isVisible() || modal == last_)
        return;
    last_ = modal;
    ++seen_;
    if (inspect_) {
        // The inspector is taken out before it runs: it serves one modal, and it may spin the
        // event loop, which can bring check() in again, or set a successor.
        auto inspect = std::move(inspect_);
        inspect_ = nullptr;
        inspect(modal);
        // A failed check ends the inspector early: the box must not stay and block the test.
        if (last_ && last_->isVisible())
            CloseModal(last_);
        return;
    }
    ++unexpected_;
    const QByteArray what =
        (QStringLiteral("unexpected modal widget: ") + DescribeModal(modal)).toUtf8();
    // qFail only records the failure; closing the modal afterwards is what lets the blocked test
    // go on.
    QTest::qFail(what.constData(), __FILE__, __LINE__);
    CloseModal(modal);
}

} // namespace pelor::testing
