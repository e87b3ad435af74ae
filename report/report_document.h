// SPDX-License-Identifier: MIT
#pragma once

// The lab report laid out once as a rich-text document: heading, variational series, estimates,
// the three tables and the three charts. Every writer (PDF, ODT, HTML, the printer) starts from
// this one layout; only the way the charts are embedded differs.

#include <memory>

class QTextDocument;

namespace pelor {

struct LabReport;

enum class ChartEmbedding {
    /// Drawn by the chart painter when the document is painted: vectors on a PDF or a printer.
    Painted,
    /// PNG pictures held as document resources (what an OpenDocument file can carry).
    Picture,
    /// SVG data URIs as image names, so that the HTML is one self-contained file.
    SvgDataUri,
};

/// The report as a document. Tables keep their header row on every page and are never cut inside
/// a row; the default font is DejaVu Sans, which has every Cyrillic letter.
std::unique_ptr<QTextDocument> LayOutReport(const LabReport& report, ChartEmbedding charts);

} // namespace pelor
