// SPDX-License-Identifier: MIT
// The lab report of the shown results: saved to a file, or printed after a preview.
#include "TForm1.h"

#include "answer_check_window.h"

#include "engine_errors.h"
#include "error_report.h"
#include "lab_report.h"
#include "report_formats.h"
#include "safe_file.h"
#include "ui_seams.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <string>
#include <string_view>

namespace pelor {

namespace {

// The format of a chosen name; a name without an extension is the dialog's default, PDF.
ReportFormat FormatOf(FilePath& name) {
    if (QFileInfo(name.shownFileName()).suffix().isEmpty())
        name.bytes += ".pdf";
    if (const std::optional<ReportFormat> format = ReportFormatForFileName(name.shownFileName()))
        return *format;
    throw Exception("Формат отчёта задаётся расширением имени файла: .pdf, .odt, .html, .htm "
                    "или .txt");
}

} // namespace

LabReport TForm1::labReport() {
    ReportSource source;
    source.fileName = computedFileName_.toStdString();
    source.date = ReportDateText(reportDay_.isValid() ? reportDay_ : QDate::currentDate());
    source.law = reportLaw_;
    source.alpha = reportAlpha_;
    source.conventions = reportConventions_;
    source.student = reportTitle_.student.toStdString();
    source.group = reportTitle_.group.toStdString();
    source.variant = reportTitle_.variant.toStdString();
    source.teacher = reportTitle_.teacher.toStdString();
    source.includeWorking = reportTitle_.includeWorking;
    if (computedGroups_)
        return BuildLabReport(*computedGroups_, source);
    return BuildLabReport(SampleStats_, source);
}

void TForm1::updateReportActions() {
    // The report holds the results on show: it is there exactly while the results panel is.
    const bool shown = !ElPanel1->testAttribute(Qt::WA_ForceDisabled);
    N9->setEnabled(shown);
    N10->setEnabled(shown);
    N11->setEnabled(shown);
}

void TForm1::N11Click() {
    if (!N11->isEnabled())
        return;
    // A check of a sample since computed again, or of another law or level, gives way to a new
    // one: its verdicts would be of numbers no longer shown.
    if (answerCheck_ != nullptr &&
        !(computedGroups_
              ? answerCheck_->checks(*computedGroups_, reportLaw_, reportAlpha_, reportConventions_)
              : answerCheck_->checks(SampleStats_, reportLaw_, reportAlpha_, reportConventions_))) {
        answerCheck_->close();
        answerCheck_ = nullptr;
    }
    if (answerCheck_ == nullptr) {
        // The check computes every answer of the sample as it opens: what fails goes to the
        // error report, and no window opens.
        const bool opened = Guarded(this, explained, [&] {
            answerCheck_ = computedGroups_
                               ? new AnswerCheckWindow(*computedGroups_, reportLaw_, reportAlpha_,
                                                       reportConventions_, this)
                               : new AnswerCheckWindow(SampleStats_, reportLaw_, reportAlpha_,
                                                       reportConventions_, this);
        });
        if (!opened)
            return;
        answerCheck_->setAttribute(Qt::WA_DeleteOnClose);
    }
    answerCheck_->show();
    answerCheck_->raise();
    answerCheck_->activateWindow();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (variants_ != nullptr && variants_->running()) {
        event->ignore();
        variants_->raise();
        variants_->activateWindow();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TForm1::setReportConventions(const Conventions& conventions) {
    const bool newK = conventions.Intervals != reportConventions_.Intervals ||
                      conventions.TypedIntervals != reportConventions_.TypedIntervals;
    reportConventions_ = conventions;
    // The histograms, Pearson's table and the report all read k from the sample state: a new
    // rule re-cuts the computed sample at once, as a compute under it would have.
    if (newK)
        ApplyIntervalRule(SampleStats_, reportConventions_);
    // A set written after the choice follows it, even from a window opened before.
    if (variants_ != nullptr)
        variants_->setConventions(conventions);
}

void TForm1::N12Click() {
    // A set needs no sample of the window's: the item is always there.
    if (variants_ == nullptr) {
        variants_ = new VariantsDialog(reportDay_, this);
        variants_->setAttribute(Qt::WA_DeleteOnClose);
        variants_->setConventions(reportConventions_);
    }
    variants_->show();
    variants_->raise();
    variants_->activateWindow();
}

void TForm1::N9Click() {
    if (!N9->isEnabled())
        return;
    // The title block first, as a lab's first page is; the values taken stay for the next
    // report of the run even when the file dialog is then cancelled.
    ReportTitle title = reportTitle_;
    if (!Seams().editReportTitle(this, title))
        return;
    reportTitle_ = title;
    SaveFileOptions options;
    options.caption = QStringLiteral("Сохранить отчёт");
    options.proposedName = QStringLiteral("Отчёт.pdf");
    for (const auto& [caption, pattern] : ReportFileFilters())
        options.filters.push_back({caption, pattern});
    options.defaultExtension = QStringLiteral("pdf");
    options.confirmOverwrite = true;
    FilePath name = Seams().getSaveFileName(this, options);
    if (name.isEmpty())
        return;
    Guarded(this, explained, [&] {
        const ReportFormat format = FormatOf(name);
        const QByteArray bytes = ReportBytes(labReport(), format);
        // The one safe writer: an existing file is replaced only by a complete report.
        WriteFileSafely(name.bytes, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    });
}

void TForm1::N10Click() {
    if (!N10->isEnabled())
        return;
    Guarded(this, explained, [&] {
        const LabReport report = labReport();
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(QStringLiteral("Отчёт"));
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          kReportPageMargins, QPageLayout::Millimeter));
        // The preview's own print button prints what it shows. The preview calls back from its
        // own event loop, so a printer that does not start is reported there.
        Seams().showPrintPreview(this, printer, [this, &report](QPrinter* target) {
            Guarded(this, explained, [&] {
                if (!PrintReport(*target, report))
                    throw PrintNotStarted();
            });
        });
    });
}

} // namespace pelor
