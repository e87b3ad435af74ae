// SPDX-License-Identifier: MIT
#pragma once

// The lab report as a rich-text document for the OpenDocument writer: heading, variational
// series, estimates, the tables and the three charts as PNG pictures.

#include <memory>

class QTextDocument;

namespace pelor {

struct LabReport;

/// The report as a document for an office suite, which lays it out again anyway: every table
/// carries its columns' widths in points, each wide enough for its longest number on one line;
/// the default font is DejaVu Sans, which has every Cyrillic letter. Pages (a PDF, a printer) are
/// laid out by PrintReport (report_formats.h) from the same report.
std::unique_ptr<QTextDocument> LayOutReport(const LabReport& report);

} // namespace pelor
