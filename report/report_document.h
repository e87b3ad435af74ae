// SPDX-License-Identifier: MIT
#pragma once

// The lab report laid out once as a rich-text document: heading, variational series, estimates,
// the three tables and the three charts. Every writer (PDF, ODT, HTML, the printer) starts from
// this one layout; only the way the charts are embedded differs.

#include <QSizeF>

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

/// The report as a document; the default font is DejaVu Sans, which has every Cyrillic letter.
/// With a valid `pageSize` (in pixels at 96 dpi) the document is laid out on pages of that size
/// at 96 dpi, without margins of its own: tables then keep their header row at the top of every
/// page and are never cut inside a row. Without one it is laid out for the screen, as an office
/// suite or a browser will lay it out again anyway.
std::unique_ptr<QTextDocument> LayOutReport(const LabReport& report, ChartEmbedding charts,
                                            const QSizeF& pageSize = QSizeF());

} // namespace pelor
