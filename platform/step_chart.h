// SPDX-License-Identifier: MIT
#pragma once

#include "axis_plan.h"

#include <QChartView>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <vector>

class QCategoryAxis;
class QLineSeries;
class QRubberBand;

namespace pelor {

class TChart;

/// The chart's one line series. It keeps its points in ascending x, a new point going after
/// every point of equal x, so points appended with x never decreasing stay in the order
/// appended. It is drawn as steps: from each point a horizontal line at its y to the next
/// point's x, then a vertical line to the next point's y.
///
/// The drawn path and the axes are brought up to date lazily, once in the next turn of the
/// event loop (and whenever TChart reports a range), so appending n points costs O(n) in all.
/// A grab() or render() straight after appending, with no event-loop turn between, shows the
/// previous state.
class TLineSeries {
public:
    TLineSeries(const TLineSeries&) = delete;
    TLineSeries& operator=(const TLineSeries&) = delete;

    void clear();
    /// Keeps the point; a point with an infinite or NaN coordinate cannot be drawn and is
    /// refused (returns false, nothing changes).
    bool addXY(double x, double y);
    int count() const;
    /// The kept points in their kept order (not the drawn path).
    QList<QPointF> points() const;
    /// The drawn polyline: each kept point followed by the corner (next x, its y) where the
    /// step has one; a corner that coincides with a kept point is left out. Joined straight,
    /// the kept points alone.
    QList<QPointF> stepPath() const;
    /// On: the points are joined by straight lines (a broken line, such as an ogive) instead of
    /// steps. Off at start.
    void setJoinedStraight(bool straight);
    bool joinedStraight() const { return straight_; }

    void setColor(const QColor& colour);
    QColor color() const;

private:
    friend class TChart;
    explicit TLineSeries(TChart& chart);

    TChart& chart_;
    std::vector<QPointF> points_;
    QColor colour_{Qt::white};
    bool straight_ = false;
};

/// A step chart with one line series and two value axes (bottom and left), legend hidden.
///
/// Axis ranges follow the data ("nice" bounds on round steps of the 1-2-5 sequence); the left
/// axis starts at 0 unless the data goes below it, and its maximum may be fixed instead. Any
/// change of the points returns to the full view. Labels sit on the round steps, as many as
/// fit the axis without overlapping, and each shows its tick's value exactly, with a decimal
/// comma, in fixed notation or, for very large and very small values, as in 2,5E300. Any
/// finite data draws this way, from subnormal values to spans near the largest double.
///
/// Zoom: dragging with the left button from top left to bottom right zooms to the rectangle
/// (clipped to the plot area); any other drag (towards the left or the top) restores the full
/// view. A drag shorter than a few pixels does nothing.
class TChart : public QChartView {
    Q_OBJECT

public:
    struct Range {
        double min = 0;
        double max = 0;
        friend bool operator==(const Range&, const Range&) = default;
    };

    explicit TChart(QWidget* parent = nullptr);
    ~TChart() override;

    TLineSeries& series();
    const TLineSeries& series() const;

    void setTitle(const QString& title);
    QString title() const;
    void setTitleFont(const QFont& font); ///< default: Arial, 13 px
    QFont titleFont() const;
    void setTitleColor(const QColor& colour); ///< default: white
    QColor titleColor() const;

    void setBottomAxisLabelsFont(const QFont& font); ///< default: Arial, 11 px
    QFont bottomAxisLabelsFont() const;
    void setBottomAxisLabelsColor(const QColor& colour); ///< default: white
    QColor bottomAxisLabelsColor() const;
    void setBottomAxisTicksColor(const QColor& colour); ///< default: white
    QColor bottomAxisTicksColor() const;
    void setBottomAxisMinorTicksColor(const QColor& colour); ///< default: white
    QColor bottomAxisMinorTicksColor() const;
    void setBottomAxisTickLength(int pixels); ///< default: 7, drawn outwards
    int bottomAxisTickLength() const;

    void setLeftAxisLabelsColor(const QColor& colour); ///< default: white
    QColor leftAxisLabelsColor() const;
    /// On (the default): the left maximum follows the data. Off: it is leftAxisMaximum().
    void setLeftAxisAutomaticMaximum(bool automatic);
    bool leftAxisAutomaticMaximum() const;
    void setLeftAxisMaximum(double maximum); ///< used while the automatic maximum is off
    double leftAxisMaximum() const;
    /// The smallest step between left-axis labels, default 0.01, kept whenever the data spans
    /// at least one such step; lower data is labelled at finer steps rather than flattened.
    void setLeftAxisMinimumIncrement(double increment);

    /// Shown (the default): a gradient from the top left ending in #004080. Hidden: the plain
    /// chart colour.
    void setBackgroundGradientVisible(bool visible);
    bool isBackgroundGradientVisible() const;
    void setChartColor(const QColor& colour); ///< default: white
    QColor chartColor() const;

    /// Renders the chart as shown now (its zoom included) into `target`, in a light look that
    /// saves ink on paper: white background, black texts, ticks and line, whatever the scheme
    /// on the screen, which stays as it is.
    void renderInkSaving(QPainter* painter, const QRectF& target);

    /// The ranges the axes show now (after any pending rebuild).
    Range bottomAxisRange() const;
    Range leftAxisRange() const;
    bool isZoomed() const;
    /// Back to the full view.
    void undoZoom();

    /// A second, smooth line over the steps (a theoretical curve): drawn straight from point to
    /// point in `colour`, with a small legend in a top corner of the plot naming the steps
    /// `seriesName` and the curve `curveName`. Points with an infinite or NaN coordinate are
    /// left out. The full view also takes in the curve's highest point. With no curve (the
    /// default, and after clearCurve()) the chart draws exactly as without this feature.
    void setCurve(const QList<QPointF>& points, const QColor& colour, const QString& seriesName,
                  const QString& curveName);
    /// A legend line without a curve, for a curve that cannot be drawn (`note` says why).
    void setCurveNote(const QString& note);
    void clearCurve();
    bool hasCurve() const;
    QList<QPointF> curvePoints() const;
    QColor curveColor() const;
    /// The legend's lines as drawn, empty without a curve or a note.
    QStringList curveLegend() const;

    /// Words drawn across the middle of the plot while the series has no points: why a chart
    /// cannot be drawn. Empty (the default) draws nothing.
    void setEmptyText(const QString& text);
    QString emptyText() const { return emptyText_; }

    /// The label texts the axes show now, from the smallest value up.
    QStringList bottomAxisLabels() const;
    QStringList leftAxisLabels() const;
    /// Where the value (x, y) is drawn, in the view's scene.
    QPointF mapToPosition(QPointF value) const;

    /// The plan of one axis, as planned for every chart of the program.
    using AxisPlan = pelor::AxisPlan;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    friend class TLineSeries;

    void pointsChanged();
    void scheduleSync() const;
    void sync() const;
    void applyFullView() const;
    void applyView(long double xMin, long double xMax, bool roundX, long double yMin,
                   long double yMax, bool roundYMin, bool roundYMax) const;
    void applyPlan(QCategoryAxis* axis, const AxisPlan& plan, const QStringList& labels) const;
    void drawPath() const;
    void drawCurve() const;
    void drawCurveLegend(QPainter* painter) const;
    void drawEmptyText(QPainter* painter) const;
    void applyBackground();
    void zoomTo(const QRectF& viewRect);
    QSizeF plotSizeEstimate() const;

    TLineSeries series_;
    QLineSeries* line_ = nullptr;
    QCategoryAxis* bottom_ = nullptr;
    QCategoryAxis* left_ = nullptr;
    mutable AxisPlan xPlan_;
    mutable AxisPlan yPlan_;
    mutable QStringList xLabels_; ///< the plans' labels as the axes show them
    mutable QStringList yLabels_;
    struct Span {
        long double min = 0;
        long double max = 1;
    };
    Span zoomX_;
    Span zoomY_;

    mutable bool pathDirty_ = false;
    mutable bool viewDirty_ = false;
    mutable bool syncPosted_ = false;
    mutable bool zoomed_ = false;

    bool leftAutomaticMaximum_ = true;
    double leftMaximum_ = 1.0;
    double leftMinimumIncrement_ = 0.01;
    bool gradientVisible_ = true;
    QColor chartColour_{Qt::white};
    QColor titleColour_{Qt::white};
    QColor bottomLabelsColour_{Qt::white};
    QColor leftLabelsColour_{Qt::white};
    QColor ticksColour_{Qt::white};
    QColor minorTicksColour_{Qt::white};
    int tickLength_ = 7;

    QLineSeries* curve_ = nullptr; ///< made on the first setCurve()
    std::vector<QPointF> curvePoints_;
    QColor curveColour_;
    QStringList curveLegend_;
    QString emptyText_;

    QRubberBand* rubberBand_ = nullptr;
    QPoint dragOrigin_;
    bool dragging_ = false;
};

} // namespace pelor
