// SPDX-License-Identifier: MIT
#pragma once

// The lab report as a rich-text document: heading, variational series, estimates, the tables
// and the three charts, for the ODT and HTML writers; only the way the charts are embedded
// differs between them.

#include <memory>

class QTextDocument;

namespace pelor {

struct LabReport;

enum class ChartEmbedding {
    /// PNG pictures held as document resources (what an OpenDocument file can carry).
    Picture,
    /// SVG data URIs as image names, so that the HTML is one self-contained file.
    SvgDataUri,
};

/// The report as a document for an office suite or a browser, which lay it out again anyway;
/// the default font is DejaVu Sans, which has every Cyrillic letter. Pages (a PDF, a printer)
/// are laid out by PrintReport (report_formats.h) from the same report.
std::unique_ptr<QTextDocument> LayOutReport(const LabReport& report, ChartEmbedding charts);

} // namespace pelor
