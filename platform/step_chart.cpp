// SPDX-License-Identifier: MIT
#include "step_chart.h"

#include "palette.h"

#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLineSeries>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QRubberBand>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace pelor {

namespace {

using palette::kNavy;
const QColor kGradientStart(0x5a, 0x8c, 0xc8); // light enough at the top left, dark enough
                                               // for white texts
const QColor kGrid(0x80, 0x80, 0x80);
constexpr int kMinorTicks = 3; // between two major ticks
constexpr int kMinorTickLength = 4;
constexpr int kDragThreshold = 4; // pixels; a shorter drag is a click
constexpr double kTargetTicks = 10.0;
constexpr int kMaxTicks = 200; // never ask Qt for more ticks than this

QFont arial(int pixels) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}

// The smallest step of the 1-2-5 sequence that divides `span` into at most kTargetTicks
// parts, but at least `minimum`. Zero when no finite step fits (the caller falls back).
double niceStep(double span, double minimum) {
    const double raw = span / kTargetTicks;
    if (!(raw > 0) || !std::isfinite(raw))
        return 0;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    double step = decade * 10;
    for (double factor : {1.0, 2.0, 5.0}) {
        if (decade * factor >= raw * (1 - 1e-12)) {
            step = decade * factor;
            break;
        }
    }
    step = std::max(step, minimum);
    return std::isfinite(step) && step > 0 ? step : 0;
}

// Digits after the decimal comma that a step of this size needs.
int decimalsFor(double step) {
    if (!(step > 0) || step >= 1)
        return 0;
    return std::clamp(int(std::ceil(-std::log10(step) - 1e-9)), 0, 15);
}

struct Bounds {
    double min, max;
};

bool finiteSpan(double lo, double hi) {
    return std::isfinite(lo) && std::isfinite(hi) && std::isfinite(hi - lo) && hi > lo;
}

// Widen an empty range [v, v] so that it can be drawn.
Bounds widen(double lo, double hi) {
    if (hi > lo)
        return {lo, hi};
    const double pad = lo == 0 ? 1.0 : std::abs(lo) * 0.1;
    Bounds b{lo - pad, hi + pad};
    if (!finiteSpan(b.min, b.max))
        b = lo > 0 ? Bounds{lo - pad, lo} : Bounds{lo, lo + pad};
    return b;
}

// Round the bounds outwards to the step that their span asks for.
Bounds nice(Bounds b, double minimumStep, bool roundMax) {
    if (!finiteSpan(b.min, b.max))
        return b;
    const double step = niceStep(b.max - b.min, minimumStep);
    if (step == 0)
        return b;
    Bounds n{std::floor(b.min / step) * step, roundMax ? std::ceil(b.max / step) * step : b.max};
    if (!finiteSpan(n.min, n.max))
        return b;
    return n;
}

} // namespace

// --- TLineSeries -----------------------------------------------------------------------------

TLineSeries::TLineSeries(TChart& chart) : m_chart(chart) {}

void TLineSeries::clear() {
    m_points.clear();
    m_chart.pointsChanged();
}

bool TLineSeries::addXY(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    // After every point of equal x: appending in non-decreasing x costs O(log n).
    const auto at = std::upper_bound(m_points.begin(), m_points.end(), x,
                                     [](double value, const QPointF& p) { return value < p.x(); });
    m_points.insert(at, QPointF(x, y));
    m_chart.pointsChanged();
    return true;
}

int TLineSeries::count() const {
    return int(m_points.size());
}

QList<QPointF> TLineSeries::points() const {
    return QList<QPointF>(m_points.begin(), m_points.end());
}

QList<QPointF> TLineSeries::stepPath() const {
    QList<QPointF> path;
    path.reserve(qsizetype(m_points.size() * 2));
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        if (i > 0) {
            const QPointF& from = m_points[i - 1];
            const QPointF& to = m_points[i];
            if (from.x() != to.x() && from.y() != to.y())
                path.append(QPointF(to.x(), from.y()));
        }
        path.append(m_points[i]);
    }
    return path;
}

void TLineSeries::setColor(const QColor& colour) {
    m_colour = colour;
    m_chart.m_line->setPen(QPen(colour, 1));
}

QColor TLineSeries::color() const {
    return m_colour;
}

// --- TChart ----------------------------------------------------------------------------------

// The chart goes to the base constructor: replacing the view's default chart with setChart()
// leaks the default one in Qt 6.4.
TChart::TChart(QWidget* parent) : QChartView(new QChart(), parent), m_series(*this) {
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
    chart->setTitleFont(arial(13));
    chart->setTitleBrush(m_titleColour);

    m_line = new QLineSeries(chart);
    chart->addSeries(m_line);
    m_bottom = new QValueAxis(chart);
    m_left = new QValueAxis(chart);
    chart->addAxis(m_bottom, Qt::AlignBottom);
    chart->addAxis(m_left, Qt::AlignLeft);
    m_line->attachAxis(m_bottom);
    m_line->attachAxis(m_left);
    for (QValueAxis* axis : {m_bottom, m_left}) {
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0);
        axis->setGridLinePen(QPen(kGrid, 1, Qt::DotLine));
        axis->setMinorTickCount(0);
    }
    // The bottom axis line and its ticks are drawn in drawForeground(), at our tick length.
    m_bottom->setLineVisible(false);
    m_bottom->setLabelsFont(arial(11));
    m_bottom->setLabelsColor(m_bottomLabelsColour);
    m_left->setLabelsColor(m_leftLabelsColour);
    m_left->setLinePen(QPen(kGrid, 1));

    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing, false);
    m_series.setColor(m_series.color());
    applyBackground();

    m_rubberBand = new QRubberBand(QRubberBand::Rectangle, viewport());
    m_rubberBand->hide();
    connect(chart, &QChart::plotAreaChanged, viewport(), qOverload<>(&QWidget::update));
    applyFullView();
}

TChart::~TChart() = default;

TLineSeries& TChart::series() {
    return m_series;
}

const TLineSeries& TChart::series() const {
    return m_series;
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
    m_titleColour = colour;
    chart()->setTitleBrush(colour);
}

QColor TChart::titleColor() const {
    return m_titleColour;
}

void TChart::setBottomAxisLabelsFont(const QFont& font) {
    m_bottom->setLabelsFont(font);
}

QFont TChart::bottomAxisLabelsFont() const {
    return m_bottom->labelsFont();
}

void TChart::setBottomAxisLabelsColor(const QColor& colour) {
    m_bottomLabelsColour = colour;
    m_bottom->setLabelsColor(colour);
}

QColor TChart::bottomAxisLabelsColor() const {
    return m_bottomLabelsColour;
}

void TChart::setBottomAxisTicksColor(const QColor& colour) {
    m_ticksColour = colour;
    viewport()->update();
}

QColor TChart::bottomAxisTicksColor() const {
    return m_ticksColour;
}

void TChart::setBottomAxisMinorTicksColor(const QColor& colour) {
    m_minorTicksColour = colour;
    viewport()->update();
}

QColor TChart::bottomAxisMinorTicksColor() const {
    return m_minorTicksColour;
}

void TChart::setBottomAxisTickLength(int pixels) {
    m_tickLength = std::max(0, pixels);
    viewport()->update();
}

int TChart::bottomAxisTickLength() const {
    return m_tickLength;
}

void TChart::setLeftAxisLabelsColor(const QColor& colour) {
    m_leftLabelsColour = colour;
    m_left->setLabelsColor(colour);
}

QColor TChart::leftAxisLabelsColor() const {
    return m_leftLabelsColour;
}

void TChart::setLeftAxisAutomaticMaximum(bool automatic) {
    m_leftAutomaticMaximum = automatic;
    m_viewDirty = true;
    scheduleSync();
}

bool TChart::leftAxisAutomaticMaximum() const {
    return m_leftAutomaticMaximum;
}

void TChart::setLeftAxisMaximum(double maximum) {
    if (!std::isfinite(maximum))
        return;
    m_leftMaximum = maximum;
    m_viewDirty = true;
    scheduleSync();
}

double TChart::leftAxisMaximum() const {
    return m_leftMaximum;
}

void TChart::setLeftAxisMinimumIncrement(double increment) {
    m_leftMinimumIncrement = std::isfinite(increment) ? std::max(0.0, increment) : 0.0;
    m_viewDirty = true;
    scheduleSync();
}

void TChart::setBackgroundGradientVisible(bool visible) {
    m_gradientVisible = visible;
    applyBackground();
}

bool TChart::isBackgroundGradientVisible() const {
    return m_gradientVisible;
}

void TChart::setChartColor(const QColor& colour) {
    m_chartColour = colour;
    applyBackground();
}

QColor TChart::chartColor() const {
    return m_chartColour;
}

TChart::Range TChart::bottomAxisRange() const {
    sync();
    return {m_bottom->min(), m_bottom->max()};
}

TChart::Range TChart::leftAxisRange() const {
    sync();
    return {m_left->min(), m_left->max()};
}

bool TChart::isZoomed() const {
    sync();
    return m_zoomed;
}

void TChart::undoZoom() {
    sync();
    m_zoomed = false;
    applyFullView();
}

QValueAxis* TChart::bottomAxis() const {
    sync();
    return m_bottom;
}

QValueAxis* TChart::leftAxis() const {
    sync();
    return m_left;
}

void TChart::pointsChanged() {
    m_pathDirty = true;
    scheduleSync();
}

void TChart::scheduleSync() const {
    if (m_syncPosted)
        return;
    m_syncPosted = true;
    QMetaObject::invokeMethod(
        const_cast<TChart*>(this),
        [this] {
            m_syncPosted = false;
            sync();
        },
        Qt::QueuedConnection);
}

// Brings the drawn path and the axes up to date with the kept points and settings.
void TChart::sync() const {
    if (!m_pathDirty && !m_viewDirty)
        return;
    if (m_pathDirty) {
        m_pathDirty = false;
        m_line->replace(m_series.stepPath());
        m_zoomed = false; // new data is shown whole
        m_viewDirty = true;
    }
    m_viewDirty = false;
    if (!m_zoomed)
        applyFullView();
    if (QGraphicsLayout* layout = chart()->layout())
        layout->activate();
    viewport()->update();
}

void TChart::applyFullView() const {
    const std::vector<QPointF>& points = m_series.m_points;
    Bounds x{0, 1};
    Bounds y{0, 1};
    if (!points.empty()) {
        // Kept in ascending x.
        x = widen(points.front().x(), points.back().x());
        const auto [low, high] =
            std::minmax_element(points.begin(), points.end(),
                                [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
        y = {std::min(0.0, low->y()), high->y()};
    }
    x = nice(x, 0, true);
    if (m_leftAutomaticMaximum) {
        if (!(y.max > y.min))
            y.max = y.min + 1;
        y = nice(y, m_leftMinimumIncrement, true);
    } else {
        y.max = m_leftMaximum;
        if (!(y.max > y.min))
            y.min = y.max - 1;
        y = nice(y, m_leftMinimumIncrement, false);
    }
    setRange(m_bottom, x.min, x.max, 0);
    setRange(m_left, y.min, y.max, m_leftMinimumIncrement);
}

void TChart::setRange(QValueAxis* axis, double min, double max, double minimumStep) const {
    axis->setRange(min, max);
    const double step = niceStep(max - min, minimumStep);
    if (step > 0 && (max - min) / step <= kMaxTicks) {
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickInterval(step);
        axis->setTickAnchor(0);
        axis->setLabelFormat(QStringLiteral("%.%1f").arg(decimalsFor(step)));
    } else {
        // No round step fits (a span at the edge of the double range): plain end ticks.
        axis->setTickType(QValueAxis::TicksFixed);
        axis->setTickCount(2);
        axis->setLabelFormat(QStringLiteral("%g"));
    }
}

void TChart::applyBackground() {
    if (m_gradientVisible) {
        QLinearGradient gradient(QPointF(0, 0), QPointF(1, 1));
        gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
        gradient.setColorAt(0, kGradientStart);
        gradient.setColorAt(1, kNavy);
        chart()->setBackgroundBrush(gradient);
    } else {
        chart()->setBackgroundBrush(m_chartColour);
    }
    setBackgroundBrush(m_gradientVisible ? kNavy : m_chartColour);
}

void TChart::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QChartView::mousePressEvent(event);
        return;
    }
    m_dragging = true;
    m_dragOrigin = event->position().toPoint();
    m_rubberBand->setGeometry(QRect(m_dragOrigin, QSize()));
    m_rubberBand->show();
    event->accept();
}

void TChart::mouseMoveEvent(QMouseEvent* event) {
    if (!m_dragging) {
        QChartView::mouseMoveEvent(event);
        return;
    }
    m_rubberBand->setGeometry(QRect(m_dragOrigin, event->position().toPoint()).normalized());
    event->accept();
}

void TChart::mouseReleaseEvent(QMouseEvent* event) {
    if (!m_dragging || event->button() != Qt::LeftButton) {
        QChartView::mouseReleaseEvent(event);
        return;
    }
    m_dragging = false;
    m_rubberBand->hide();
    event->accept();
    const QPoint end = event->position().toPoint();
    const QPoint delta = end - m_dragOrigin;
    if (std::abs(delta.x()) < kDragThreshold && std::abs(delta.y()) < kDragThreshold)
        return;
    if (delta.x() > 0 && delta.y() > 0)
        zoomTo(QRect(m_dragOrigin, end));
    else
        undoZoom();
}

void TChart::zoomTo(const QRectF& viewRect) {
    sync();
    const QRectF plot = chart()->plotArea();
    const QRectF area = mapToScene(viewRect.toRect()).boundingRect().intersected(plot);
    if (area.width() <= 0 || area.height() <= 0 || plot.width() <= 0 || plot.height() <= 0)
        return;
    const double x0 = m_bottom->min(), x1 = m_bottom->max();
    const double y0 = m_left->min(), y1 = m_left->max();
    auto xAt = [&](double px) { return x0 + (px - plot.left()) / plot.width() * (x1 - x0); };
    auto yAt = [&](double py) { return y1 - (py - plot.top()) / plot.height() * (y1 - y0); };
    const double left = xAt(area.left()), right = xAt(area.right());
    const double bottom = yAt(area.bottom()), top = yAt(area.top());
    if (!(right > left) || !(top > bottom))
        return;
    m_zoomed = true;
    setRange(m_bottom, left, right, 0);
    setRange(m_left, bottom, top, m_leftMinimumIncrement);
}

// The bottom axis line with major and minor ticks pointing outwards, in their own colours and
// at the set tick length (Qt Charts fixes its tick length).
void TChart::drawForeground(QPainter* painter, const QRectF& rect) {
    QChartView::drawForeground(painter, rect);
    const QRectF plot = chart()->plotArea();
    const double min = m_bottom->min(), max = m_bottom->max();
    if (plot.width() <= 0 || !(max > min))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const double y = std::floor(plot.bottom()) + 0.5;
    auto xOf = [&](double v) { return plot.left() + (v - min) / (max - min) * plot.width(); };
    painter->setPen(QPen(m_ticksColour, 0));
    painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));

    const auto ticks = [&](double first, double step, int count, const QColor& colour, int length) {
        painter->setPen(QPen(colour, 0));
        for (int i = 0; i < count; ++i) {
            const double v = first + i * step;
            if (v < min - step * 1e-9 || v > max + step * 1e-9)
                continue;
            const double px = std::round(xOf(v)) + 0.5;
            painter->drawLine(QPointF(px, y), QPointF(px, y + length));
        }
    };
    if (m_bottom->tickType() == QValueAxis::TicksDynamic && m_bottom->tickInterval() > 0) {
        const double step = m_bottom->tickInterval();
        const double first = std::ceil((min - m_bottom->tickAnchor()) / step) * step;
        const int count = int(std::floor((max - first) / step + 1e-9)) + 1;
        if (count > 0 && count <= kMaxTicks + 1) {
            const double minorStep = step / (kMinorTicks + 1);
            ticks(first - step, minorStep, (count + 1) * (kMinorTicks + 1), m_minorTicksColour,
                  kMinorTickLength);
            ticks(first, step, count, m_ticksColour, m_tickLength);
        }
    } else {
        ticks(min, max - min, 2, m_ticksColour, m_tickLength);
    }
    painter->restore();
}

} // namespace pelor
