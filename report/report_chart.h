// SPDX-License-Identifier: MIT
#pragma once

// The report's charts: a printable painter of our own on the builders' points, black on white,
// drawn as the results window draws its series (steps: from each point a horizontal line to the
// next point's x, then a vertical one to its y; the ogive a straight line from point to point),
// with value axes labelled in decimal commas.
// It paints through any QPainter, so a PDF or SVG gets vectors and a picture gets pixels.

#include "axis_plan.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;

namespace pelor {

struct ReportChart;

/// The chart's size in a document, in pixels at 96 dpi (16 cm by 9 cm).
inline constexpr double kReportChartWidth = 605;
inline constexpr double kReportChartHeight = 340;

/// Paints `chart` into `area` of `painter`: frame, title, axes with ticks and labels, the step
/// line, and the builder's failure note where it stopped. Text sizes follow the area's height.
void PaintReportChart(QPainter& painter, const QRectF& area, const ReportChart& chart);

/// The axes as PaintReportChart plans them for a picture `scale` times kReportChartWidth by
/// kReportChartHeight, for the planner the results window's chart uses too.
struct ReportChartAxes {
    AxisPlan bottom;
    AxisPlan left;
};
ReportChartAxes ReportChartAxesAt(const ReportChart& chart, double scale);

/// The chart as an SVG document of kReportChartWidth by kReportChartHeight.
QByteArray ReportChartSvg(const ReportChart& chart);

/// The chart as a picture, `scale` times kReportChartWidth by kReportChartHeight.
QImage ReportChartImage(const ReportChart& chart, double scale);

/// The picture as a PNG file's bytes: 8-bit grey (the chart is black on white, its edges grey),
/// compressed for speed rather than the last kilobyte.
QByteArray ReportChartPng(const ReportChart& chart, double scale);

} // namespace pelor
