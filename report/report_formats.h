// SPDX-License-Identifier: MIT
#pragma once

// The lab report in its file formats, and on paper. Every format holds the same texts; the
// format of a file follows its name's extension.

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QMarginsF>
#include <QString>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QPagedPaintDevice;

namespace pelor {

struct LabReport;

enum class ReportFormat { Pdf, Odt, Html, Text };

/// The format a file name's extension names, case ignored: .pdf, .odt, .html or .htm, .txt.
std::optional<ReportFormat> ReportFormatForFileName(const QString& fileName);

/// The save dialog's filters, in this order: caption and pattern, e.g. {"PDF (*.pdf)", "*.pdf"}.
std::vector<std::pair<QString, QString>> ReportFileFilters();

/// PDF: A4 pages, the fonts embedded, the charts as vectors.
QByteArray ReportPdf(const LabReport& report);
/// OpenDocument text: the charts as PNG pictures inside the file.
QByteArray ReportOdt(const LabReport& report);
/// One self-contained HTML file in UTF-8, well-formed as XML too: headings, paragraphs and
/// tables (caption, th, td; numbers right-aligned by the class "number"), the charts as inline
/// SVG data URIs. A browser shows it and an office suite takes it pasted.
QByteArray ReportHtml(const LabReport& report);
/// Plain UTF-8 text, LF line ends: the tables as aligned columns (numbers to the right), no
/// charts.
std::string ReportPlainText(const LabReport& report);
/// The report in `format`.
QByteArray ReportBytes(const LabReport& report, ReportFormat format);

/// The margins of a report's pages in millimetres; a printer for a report is set up with them.
inline const QMarginsF kReportPageMargins{20, 15, 15, 15};
/// The shade under a report table's header row, on paper and in every format.
inline const QColor kReportHeaderShade(0xE4, 0xE4, 0xE4);

/// Lays the report out on the pages of `device` (a printer, a PDF writer) inside its page
/// layout's margins, charts as vectors, the page number at the foot of every page. The rows fall
/// on the pages alike on every device. Returns false when the device could not be started.
bool PrintReport(QPagedPaintDevice& device, const LabReport& report);

/// The date for a report's heading, "dd.MM.yyyy". The caller chooses the day: the window dates a
/// report today, the command line may be told another day.
std::string ReportDateText(QDate day);

} // namespace pelor
