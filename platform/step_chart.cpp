// SPDX-License-Identifier: MIT
#include "step_chart.h"

#include "axis_plan.h"
#include "palette.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetrics>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QRubberBand>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace pelor {

namespace {

using palette::kNavy;
// The light end of the gradient, at the top left: white texts of 11 and 13 pixels on it keep a
// contrast of 4.5:1 (4.66).
const QColor kGradientStart(0x46, 0x76, 0xb4);
const QColor kGrid(0x80, 0x80, 0x80);
constexpr int kMinorTicks = 3; // between two major ticks
constexpr int kMinorTickLength = 4;
constexpr int kDragThreshold = 4; // pixels; a shorter drag is a click

using Real = long double;

constexpr int kBottomLabelGap = 10; // pixels between two bottom labels
constexpr int kLeftLabelGap = 2;
// A zoom stops a few steps of the doubles above the data's own resolution.
constexpr Real kFinestRelativeZoom = 0x1p-50L;

QFont ArialFont(int pixels) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

// A long double that may lie beyond the doubles (a padded range at the edge of the double
// range) is clamped before it becomes one: the conversion itself would be undefined.
double ToDouble(Real value) {
    constexpr Real largest = std::numeric_limits<double>::max();
    return double(std::clamp(value, -largest, largest));
}

struct RealPoint {
    Real x, y;
};

// The part of the segment a..b inside the box (Liang and Barsky's clipping), appended to `path`
// without repeating the point the previous part ended on; nothing when it misses the box. For a
// line that rises in x and y (an ogive) the parts inside follow one another, so that joining
// them draws exactly what shows.
void AppendClipped(QList<QPointF>& path, RealPoint a, RealPoint b, RealPoint low, RealPoint high) {
    Real t0 = 0, t1 = 1;
    const Real dx = b.x - a.x, dy = b.y - a.y;
    const auto edge = [&](Real p, Real q) {
        if (p == 0)
            return q >= 0;
        const Real t = q / p;
        if (p < 0) {
            if (t > t1)
                return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0)
                return false;
            t1 = std::min(t1, t);
        }
        return true;
    };
    if (!edge(-dx, a.x - low.x) || !edge(dx, high.x - a.x) || !edge(-dy, a.y - low.y) ||
        !edge(dy, high.y - a.y))
        return;
    const QPointF from(ToDouble(a.x + t0 * dx), ToDouble(a.y + t0 * dy));
    const QPointF to(ToDouble(a.x + t1 * dx), ToDouble(a.y + t1 * dy));
    if (path.isEmpty() || path.back() != from)
        path.append(from);
    path.append(to);
}

// The labels as the axes show them: plain ASCII, digits and a comma.
QStringList LabelTexts(const std::vector<std::string>& labels) {
    QStringList texts;
    texts.reserve(qsizetype(labels.size()));
    for (const std::string& label : labels)
        texts << QString::fromLatin1(label.data(), qsizetype(label.size()));
    return texts;
}

} // namespace

// --- TLineSeries -----------------------------------------------------------------------------

TLineSeries::TLineSeries(TChart& chart) : chart_(chart) {}

void TLineSeries::clear() {
    points_.clear();
    chart_.pointsChanged();
}

bool TLineSeries::addXY(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    // After every point of equal x: appending in non-decreasing x costs O(log n).
    const auto at = std::upper_bound(points_.begin(), points_.end(), x,
                                     [](double value, const QPointF& p) { return value < p.x(); });
    points_.insert(at, QPointF(x, y));
    chart_.pointsChanged();
    return true;
}

int TLineSeries::count() const {
    return int(points_.size());
}

QList<QPointF> TLineSeries::points() const {
    return QList<QPointF>(points_.begin(), points_.end());
}

QList<QPointF> TLineSeries::stepPath() const {
    if (straight_)
        return points();
    QList<QPointF> path;
    path.reserve(qsizetype(points_.size() * 2));
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) {
            const QPointF& from = points_[i - 1];
            const QPointF& to = points_[i];
            if (from.x() != to.x() && from.y() != to.y())
                path.append(QPointF(to.x(), from.y()));
        }
        path.append(points_[i]);
    }
    return path;
}

void TLineSeries::setJoinedStraight(bool straight) {
    if (straight == straight_)
        return;
    straight_ = straight;
    chart_.pointsChanged();
}

void TLineSeries::setColor(const QColor& colour) {
    colour_ = colour;
    chart_.line_->setPen(QPen(colour, 1));
}

QColor TLineSeries::color() const {
    return colour_;
}

// --- TChart ----------------------------------------------------------------------------------

// The chart goes to the base constructor: replacing the view's default chart with setChart()
// leaks the default one in Qt 6.4.
TChart::TChart(QWidget* parent) : QChartView(new QChart(), parent), series_(*this) {
    QChart* chart = this->chart();
    chart->legend()->hide();
    chart->setBackgroundRoundness(0);
    chart->setDropShadowEnabled(false);
    chart->setBackgroundPen(Qt::NoPen);
    chart->setPlotAreaBackgroundVisible(false);      // the back wall is clear
    chart->layout()->setContentsMargins(0, 0, 0, 0); // the background fills the whole view
    chart->setMargins(QMargins(6, 6, 14, 4));
    QLocale russian(QLocale::Russian, QLocale::Russia);
    russian.setNumberOptions(QLocale::OmitGroupSeparator);
    chart->setLocale(russian);
    chart->setLocalizeNumbers(true);
    chart->setTitleFont(ArialFont(13));
    chart->setTitleBrush(titleColour_);

    line_ = new QLineSeries(chart);
    chart->addSeries(line_);
    bottom_ = new QCategoryAxis(chart);
    left_ = new QCategoryAxis(chart);
    chart->addAxis(bottom_, Qt::AlignBottom);
    chart->addAxis(left_, Qt::AlignLeft);
    line_->attachAxis(bottom_);
    line_->attachAxis(left_);
    for (QCategoryAxis* axis : {bottom_, left_}) {
        // The ticks are the categories' bounds; nothing that Qt would derive from the range
        // itself (a tick interval) is in use, so no range can make it build many items.
        axis->setTickType(QValueAxis::TicksFixed);
        axis->setTickCount(2);
        axis->setMinorTickCount(0);
        axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        // Labels are never cut (a cut number reads as another one): the plan leaves room.
        axis->setTruncateLabels(false);
        axis->setGridLinePen(QPen(kGrid, 1, Qt::DotLine));
    }
    // The bottom axis line and its ticks are drawn in drawForeground(), at our tick length.
    bottom_->setLineVisible(false);
    bottom_->setLabelsFont(ArialFont(11));
    bottom_->setLabelsColor(bottomLabelsColour_);
    left_->setLabelsColor(leftLabelsColour_);
    left_->setLinePen(QPen(kGrid, 1));

    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing, false);
    series_.setColor(series_.color());
    applyBackground();

    rubberBand_ = new QRubberBand(QRubberBand::Rectangle, viewport());
    rubberBand_->hide();
    connect(chart, &QChart::plotAreaChanged, viewport(), qOverload<>(&QWidget::update));
    applyFullView();
}

TChart::~TChart() = default;

TLineSeries& TChart::series() {
    return series_;
}

const TLineSeries& TChart::series() const {
    return series_;
}

void TChart::setTitle(const QString& title) {
    chart()->setTitle(title);
}

QString TChart::title() const {
    return chart()->title();
}

void TChart::setTitleFont(const QFont& font) {
    chart()->setTitleFont(font);
}

QFont TChart::titleFont() const {
    return chart()->titleFont();
}

void TChart::setTitleColor(const QColor& colour) {
    titleColour_ = colour;
    chart()->setTitleBrush(colour);
}

QColor TChart::titleColor() const {
    return titleColour_;
}

void TChart::setBottomAxisLabelsFont(const QFont& font) {
    bottom_->setLabelsFont(font);
}

QFont TChart::bottomAxisLabelsFont() const {
    return bottom_->labelsFont();
}

void TChart::setBottomAxisLabelsColor(const QColor& colour) {
    bottomLabelsColour_ = colour;
    bottom_->setLabelsColor(colour);
}

QColor TChart::bottomAxisLabelsColor() const {
    return bottomLabelsColour_;
}

void TChart::setBottomAxisTicksColor(const QColor& colour) {
    ticksColour_ = colour;
    viewport()->update();
}

QColor TChart::bottomAxisTicksColor() const {
    return ticksColour_;
}

void TChart::setBottomAxisMinorTicksColor(const QColor& colour) {
    minorTicksColour_ = colour;
    viewport()->update();
}

QColor TChart::bottomAxisMinorTicksColor() const {
    return minorTicksColour_;
}

void TChart::setBottomAxisTickLength(int pixels) {
    tickLength_ = std::max(0, pixels);
    viewport()->update();
}

int TChart::bottomAxisTickLength() const {
    return tickLength_;
}

void TChart::setLeftAxisLabelsColor(const QColor& colour) {
    leftLabelsColour_ = colour;
    left_->setLabelsColor(colour);
}

QColor TChart::leftAxisLabelsColor() const {
    return leftLabelsColour_;
}

void TChart::setLeftAxisAutomaticMaximum(bool automatic) {
    leftAutomaticMaximum_ = automatic;
    viewDirty_ = true;
    scheduleSync();
}

bool TChart::leftAxisAutomaticMaximum() const {
    return leftAutomaticMaximum_;
}

void TChart::setLeftAxisMaximum(double maximum) {
    if (!std::isfinite(maximum))
        return;
    leftMaximum_ = maximum;
    viewDirty_ = true;
    scheduleSync();
}

double TChart::leftAxisMaximum() const {
    return leftMaximum_;
}

void TChart::setLeftAxisMinimumIncrement(double increment) {
    leftMinimumIncrement_ = std::isfinite(increment) ? std::max(0.0, increment) : 0.0;
    viewDirty_ = true;
    scheduleSync();
}

void TChart::setBackgroundGradientVisible(bool visible) {
    gradientVisible_ = visible;
    applyBackground();
}

bool TChart::isBackgroundGradientVisible() const {
    return gradientVisible_;
}

void TChart::setChartColor(const QColor& colour) {
    chartColour_ = colour;
    applyBackground();
}

QColor TChart::chartColor() const {
    return chartColour_;
}

void TChart::renderInkSaving(QPainter* painter, const QRectF& target) {
    sync();
    const bool gradient = gradientVisible_;
    const QColor chartColour = chartColour_, title = titleColour_;
    const QColor bottomLabels = bottomLabelsColour_, leftLabels = leftLabelsColour_;
    const QColor ticks = ticksColour_, minorTicks = minorTicksColour_;
    const QColor line = series_.color();
    setBackgroundGradientVisible(false);
    setChartColor(Qt::white);
    setTitleColor(Qt::black);
    setBottomAxisLabelsColor(Qt::black);
    setLeftAxisLabelsColor(Qt::black);
    setBottomAxisTicksColor(Qt::black);
    setBottomAxisMinorTicksColor(Qt::black);
    series_.setColor(Qt::black);
    render(painter, target, viewport()->rect());
    setBackgroundGradientVisible(gradient);
    setChartColor(chartColour);
    setTitleColor(title);
    setBottomAxisLabelsColor(bottomLabels);
    setLeftAxisLabelsColor(leftLabels);
    setBottomAxisTicksColor(ticks);
    setBottomAxisMinorTicksColor(minorTicks);
    series_.setColor(line);
}

TChart::Range TChart::bottomAxisRange() const {
    sync();
    return {ToDouble(xPlan_.min), ToDouble(xPlan_.max)};
}

TChart::Range TChart::leftAxisRange() const {
    sync();
    return {ToDouble(yPlan_.min), ToDouble(yPlan_.max)};
}

bool TChart::isZoomed() const {
    sync();
    return zoomed_;
}

void TChart::undoZoom() {
    sync();
    zoomed_ = false;
    applyFullView();
}

QStringList TChart::bottomAxisLabels() const {
    sync();
    return xLabels_;
}

QStringList TChart::leftAxisLabels() const {
    sync();
    return yLabels_;
}

QPointF TChart::mapToPosition(QPointF value) const {
    sync();
    return chart()->mapToPosition(
        QPointF(ToDouble(xPlan_.toAxis(value.x())), ToDouble(yPlan_.toAxis(value.y()))), line_);
}

void TChart::pointsChanged() {
    pathDirty_ = true;
    scheduleSync();
}

void TChart::scheduleSync() const {
    if (syncPosted_)
        return;
    syncPosted_ = true;
    QMetaObject::invokeMethod(
        const_cast<TChart*>(this),
        [this] {
            syncPosted_ = false;
            sync();
        },
        Qt::QueuedConnection);
}

// Brings the drawn path and the axes up to date with the kept points and settings.
void TChart::sync() const {
    if (!pathDirty_ && !viewDirty_)
        return;
    if (pathDirty_) {
        pathDirty_ = false;
        zoomed_ = false; // new data is shown whole
        viewDirty_ = true;
    }
    viewDirty_ = false;
    if (zoomed_)
        applyView(zoomX_.min, zoomX_.max, false, zoomY_.min, zoomY_.max, false, false);
    else
        applyFullView();
    if (QGraphicsLayout* layout = chart()->layout())
        layout->activate();
    viewport()->update();
}

void TChart::applyFullView() const {
    const std::vector<QPointF>& points = series_.points_;
    AxisRange x{0, 1};
    AxisRange y{0, 1};
    if (!points.empty()) {
        // Kept in ascending x.
        x = WidenEmptyRange(points.front().x(), points.back().x());
        const auto [low, high] =
            std::minmax_element(points.begin(), points.end(),
                                [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
        y = {std::min(Real(0), Real(low->y())), Real(high->y())};
    }
    if (!curvePoints_.empty()) {
        const auto top =
            std::max_element(curvePoints_.begin(), curvePoints_.end(),
                             [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
        if (points.empty()) {
            x = WidenEmptyRange(curvePoints_.front().x(), curvePoints_.back().x());
        }
        y.max = std::max(y.max, Real(top->y()));
    }
    if (leftAutomaticMaximum_) {
        if (!(y.max > y.min))
            y.max = y.min + 1;
        applyView(x.min, x.max, true, y.min, y.max, true, true);
    } else {
        y.max = leftMaximum_;
        if (!(y.max > y.min))
            y.min = y.max - 1;
        applyView(x.min, x.max, true, y.min, y.max, true, false);
    }
}

// The plot area once laid out; before that, what it will be near.
QSizeF TChart::plotSizeEstimate() const {
    const QRectF plot = chart()->plotArea();
    if (plot.width() > 20 && plot.height() > 20)
        return plot.size();
    return QSizeF(std::max(100, viewport()->width() - 80), std::max(60, viewport()->height() - 70));
}

void TChart::applyView(long double xMin, long double xMax, bool roundX, long double yMin,
                       long double yMax, bool roundYMin, bool roundYMax) const {
    const QSizeF plot = plotSizeEstimate();
    const QFontMetricsF bottomFont(bottom_->labelsFont());
    const QFontMetricsF leftFont(left_->labelsFont());
    xPlan_ = PlanAxis(xMin, xMax, roundX, roundX, 0, [&](const std::vector<std::string>& labels) {
        qreal widest = 0;
        for (const std::string& label : labels) {
            widest = std::max(widest, bottomFont.horizontalAdvance(QString::fromLatin1(
                                          label.data(), qsizetype(label.size()))));
        }
        return qreal(labels.size()) * (widest + kBottomLabelGap) <= plot.width();
    });
    yPlan_ = PlanAxis(yMin, yMax, roundYMin, roundYMax, leftMinimumIncrement_,
                      [&](const std::vector<std::string>& labels) {
                          return qreal(labels.size()) * (leftFont.height() + kLeftLabelGap) <=
                                 plot.height();
                      });
    xLabels_ = LabelTexts(xPlan_.labels);
    yLabels_ = LabelTexts(yPlan_.labels);
    // The last bottom label is centred on the right end of the plot: room for its half.
    const qreal lastHalf =
        xLabels_.isEmpty() ? 0 : bottomFont.horizontalAdvance(xLabels_.last()) / 2;
    const QMargins margins(6, 6, std::max(14, int(std::ceil(lastHalf)) + 2), 4);
    if (chart()->margins() != margins)
        chart()->setMargins(margins);
    applyPlan(bottom_, xPlan_, xLabels_);
    applyPlan(left_, yPlan_, yLabels_);
    drawPath();
}

// The categories are cleared before the range changes and filled after it, so that at no
// moment does the axis hold more than one plan's ticks.
void TChart::applyPlan(QCategoryAxis* axis, const AxisPlan& plan, const QStringList& labels) const {
    for (const QString& label : axis->categoriesLabels())
        axis->remove(label);
    const double low = ToDouble(plan.toAxis(plan.min));
    const double high = ToDouble(plan.toAxis(plan.max));
    axis->setRange(low, high);
    axis->setStartValue(low);
    for (int i = 0; i < plan.ticks; ++i)
        axis->append(labels.at(i), i);
}

// The step path in the axes' coordinates. Every segment of steps is horizontal or vertical, so
// clamping both coordinates to a box around the view keeps exactly the part that shows, and
// a point far outside a zoomed view never reaches the painter as a huge coordinate. A line
// joined straight is clipped to the box instead, which keeps its slopes.
void TChart::drawPath() const {
    const Real x0 = xPlan_.toAxis(xPlan_.min), x1 = xPlan_.toAxis(xPlan_.max);
    const Real y0 = yPlan_.toAxis(yPlan_.min), y1 = yPlan_.toAxis(yPlan_.max);
    const Real xPad = x1 - x0, yPad = y1 - y0;
    if (series_.joinedStraight()) {
        const RealPoint low{x0 - xPad, y0 - yPad}, high{x1 + xPad, y1 + yPad};
        QList<QPointF> path;
        const QList<QPointF> points = series_.points();
        const auto at = [&](const QPointF& p) {
            return RealPoint{xPlan_.toAxis(p.x()), yPlan_.toAxis(p.y())};
        };
        if (points.size() == 1)
            AppendClipped(path, at(points[0]), at(points[0]), low, high);
        for (qsizetype i = 1; i < points.size(); ++i)
            AppendClipped(path, at(points[i - 1]), at(points[i]), low, high);
        line_->replace(path);
        drawCurve();
        return;
    }
    QList<QPointF> path = series_.stepPath();
    for (QPointF& p : path) {
        p.setX(ToDouble(std::clamp(xPlan_.toAxis(p.x()), x0 - xPad, x1 + xPad)));
        p.setY(ToDouble(std::clamp(yPlan_.toAxis(p.y()), y0 - yPad, y1 + yPad)));
    }
    line_->replace(path);
    drawCurve();
}

// The curve in the axes' coordinates, clamped to a box around the view like the steps, so a
// zoomed view never hands the painter huge coordinates; a segment that leaves the box is
// drawn bent at its edge, out of sight.
void TChart::drawCurve() const {
    if (curve_ == nullptr)
        return;
    const Real x0 = xPlan_.toAxis(xPlan_.min), x1 = xPlan_.toAxis(xPlan_.max);
    const Real y0 = yPlan_.toAxis(yPlan_.min), y1 = yPlan_.toAxis(yPlan_.max);
    const Real xPad = x1 - x0, yPad = y1 - y0;
    QList<QPointF> path;
    path.reserve(qsizetype(curvePoints_.size()));
    for (const QPointF& p : curvePoints_) {
        path.append(QPointF(ToDouble(std::clamp(xPlan_.toAxis(p.x()), x0 - xPad, x1 + xPad)),
                            ToDouble(std::clamp(yPlan_.toAxis(p.y()), y0 - yPad, y1 + yPad))));
    }
    curve_->replace(path);
}

void TChart::setCurve(const QList<QPointF>& points, const QColor& colour, const QString& seriesName,
                      const QString& curveName) {
    if (curve_ == nullptr) {
        curve_ = new QLineSeries(chart());
        chart()->addSeries(curve_);
        curve_->attachAxis(bottom_);
        curve_->attachAxis(left_);
    }
    curvePoints_.clear();
    for (const QPointF& p : points) {
        if (std::isfinite(p.x()) && std::isfinite(p.y()))
            curvePoints_.push_back(p);
    }
    curveColour_ = colour;
    curve_->setPen(QPen(colour, 2));
    curve_->setVisible(true);
    curveLegend_ = QStringList{seriesName, curveName};
    pointsChanged();
}

void TChart::setCurveNote(const QString& note) {
    clearCurve();
    curveLegend_ = QStringList{note};
    viewport()->update();
}

void TChart::clearCurve() {
    const bool had = !curvePoints_.empty() || !curveLegend_.isEmpty();
    curvePoints_.clear();
    curveLegend_.clear();
    if (curve_ != nullptr) {
        curve_->clear();
        curve_->setVisible(false);
    }
    if (had)
        pointsChanged();
}

bool TChart::hasCurve() const {
    return !curvePoints_.empty();
}

QList<QPointF> TChart::curvePoints() const {
    return QList<QPointF>(curvePoints_.begin(), curvePoints_.end());
}

QColor TChart::curveColor() const {
    return curveColour_;
}

QStringList TChart::curveLegend() const {
    return curveLegend_;
}

// A small box in a top corner of the plot: a line sample and a name for the steps and for
// the curve, or a single line of note. Drawn on the title font's colour scheme so it reads on
// the gradient and on white alike.
void TChart::drawCurveLegend(QPainter* painter) const {
    if (curveLegend_.isEmpty())
        return;
    const QRectF plot = chart()->plotArea();
    if (plot.width() <= 40 || plot.height() <= 20)
        return;
    QFont font = bottom_->labelsFont();
    const QFontMetricsF metrics(font);
    const qreal sample = curveLegend_.size() > 1 ? 18 : 0;
    qreal widest = 0;
    for (const QString& line : curveLegend_)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const qreal lineHeight = metrics.height();
    const QSizeF size(std::min(plot.width() - 8, widest + sample + 12),
                      lineHeight * curveLegend_.size() + 6);
    // In the top corner the curve stays clear of: the left one for a rising curve (a
    // distribution function), the right one otherwise.
    const bool rising =
        curvePoints_.size() > 1 && curvePoints_.back().y() > curvePoints_.front().y();
    const qreal left = rising ? plot.left() + 4 : plot.right() - size.width() - 4;
    const QRectF box(QPointF(left, plot.top() + 4), size);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(titleColour_, 0));
    QColor fill = gradientVisible_ ? kNavy : QColor(Qt::white);
    fill.setAlpha(200);
    painter->setBrush(fill);
    painter->drawRect(box);
    painter->setFont(font);
    for (int i = 0; i < curveLegend_.size(); ++i) {
        const qreal top = box.top() + 3 + i * lineHeight;
        if (sample > 0) {
            const QColor colour = i == 0 ? series_.color() : curveColour_;
            painter->setPen(QPen(colour, 2));
            const qreal y = top + lineHeight / 2;
            painter->drawLine(QPointF(box.left() + 5, y), QPointF(box.left() + 5 + sample - 4, y));
        }
        painter->setPen(titleColour_);
        const QRectF text(box.left() + 6 + sample, top, box.width() - sample - 9, lineHeight);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                          metrics.elidedText(curveLegend_.at(i), Qt::ElideRight, text.width()));
    }
    painter->restore();
}

void TChart::applyBackground() {
    if (gradientVisible_) {
        QLinearGradient gradient(QPointF(0, 0), QPointF(1, 1));
        gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
        gradient.setColorAt(0, kGradientStart);
        gradient.setColorAt(1, kNavy);
        chart()->setBackgroundBrush(gradient);
    } else {
        chart()->setBackgroundBrush(chartColour_);
    }
    setBackgroundBrush(gradientVisible_ ? kNavy : chartColour_);
}

void TChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QChartView::mousePressEvent(event);
        return;
    }
    dragging_ = true;
    dragOrigin_ = event->position().toPoint();
    rubberBand_->setGeometry(QRect(dragOrigin_, QSize()));
    rubberBand_->show();
    event->accept();
}

void TChart::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) {
        QChartView::mouseMoveEvent(event);
        return;
    }
    rubberBand_->setGeometry(QRect(dragOrigin_, event->position().toPoint()).normalized());
    event->accept();
}

void TChart::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_ || event->button() != Qt::LeftButton) {
        QChartView::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    rubberBand_->hide();
    event->accept();
    const QPoint end = event->position().toPoint();
    const QPoint delta = end - dragOrigin_;
    if (std::abs(delta.x()) < kDragThreshold && std::abs(delta.y()) < kDragThreshold)
        return;
    if (delta.x() > 0 && delta.y() > 0)
        zoomTo(QRect(dragOrigin_, end));
    else
        undoZoom();
}

void TChart::zoomTo(const QRectF& viewRect) {
    sync();
    const QRectF plot = chart()->plotArea();
    const QRectF area = mapToScene(viewRect.toRect()).boundingRect().intersected(plot);
    if (area.width() <= 0 || area.height() <= 0 || plot.width() <= 0 || plot.height() <= 0)
        return;
    const Real u0 = bottom_->min(), u1 = bottom_->max();
    const Real v0 = left_->min(), v1 = left_->max();
    auto xAt = [&](double px) {
        return xPlan_.fromAxis(u0 + (px - plot.left()) / plot.width() * (u1 - u0));
    };
    auto yAt = [&](double py) {
        return yPlan_.fromAxis(v1 - (py - plot.top()) / plot.height() * (v1 - v0));
    };
    const Real left = xAt(area.left()), right = xAt(area.right());
    const Real bottom = yAt(area.bottom()), top = yAt(area.top());
    // No deeper than the doubles can tell apart: nothing new would show.
    auto tooNarrow = [](Real lo, Real hi) {
        const Real finest = std::max(std::max(std::fabs(lo), std::fabs(hi)) * kFinestRelativeZoom,
                                     Real(std::numeric_limits<double>::denorm_min()) * 4);
        return !(hi - lo >= finest);
    };
    if (tooNarrow(left, right) || tooNarrow(bottom, top))
        return;
    zoomed_ = true;
    zoomX_ = {left, right};
    zoomY_ = {bottom, top};
    applyView(left, right, false, bottom, top, false, false);
    viewport()->update();
}

void TChart::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    // How many labels fit depends on the size.
    viewDirty_ = true;
    scheduleSync();
}

// The bottom axis line with major and minor ticks pointing outwards, in their own colours and
// at the set tick length (Qt Charts fixes its tick length).
void TChart::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    const QRectF plot = chart()->plotArea();
    const double min = bottom_->min(), max = bottom_->max();
    if (plot.width() <= 0 || !(max > min))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const double y = std::floor(plot.bottom()) + 0.5;
    auto xOf = [&](double u) { return plot.left() + (u - min) / (max - min) * plot.width(); };
    painter->setPen(QPen(ticksColour_, 0));
    painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));

    // In the axis' own coordinates the major ticks are 0, 1, ... ticks - 1.
    const auto tick = [&](double u, int length) {
        if (u < min - 1e-9 || u > max + 1e-9)
            return;
        const double px = std::round(xOf(u)) + 0.5;
        painter->drawLine(QPointF(px, y), QPointF(px, y + length));
    };
    painter->setPen(QPen(minorTicksColour_, 0));
    const int firstMinor = int(std::ceil(min * (kMinorTicks + 1)));
    const int lastMinor = int(std::floor(max * (kMinorTicks + 1)));
    for (int i = firstMinor; i <= lastMinor; ++i) {
        if (i % (kMinorTicks + 1) != 0)
            tick(double(i) / (kMinorTicks + 1), kMinorTickLength);
    }
    painter->setPen(QPen(ticksColour_, 0));
    for (int i = 0; i < xPlan_.ticks; ++i)
        tick(i, tickLength_);
    painter->restore();
    drawCurveLegend(painter);
    drawEmptyText(painter);
}

void TChart::setEmptyText(const QString& text) {
    if (text == emptyText_)
        return;
    emptyText_ = text;
    viewport()->update();
}

void TChart::drawEmptyText(QPainter* painter) const {
    if (emptyText_.isEmpty() || series_.count() > 0)
        return;
    const QRectF plot = chart()->plotArea().adjusted(12, 12, -12, -12);
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    painter->save();
    painter->setPen(QPen(titleColour_, 0));
    painter->setFont(chart()->titleFont());
    painter->drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, emptyText_);
    painter->restore();
}

} // namespace pelor
