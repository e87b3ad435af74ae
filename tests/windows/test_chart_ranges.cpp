// SPDX-License-Identifier: MIT
// Every chart that a compute can lead to draws within one frame: the three builders' points of
// generated samples of every magnitude and spread go into the chart in the orders the results
// window uses and in others, zoomed and not, in both colour schemes. Not timed: the test checks
// structurally that no axis ever holds more than a bounded number of ticks, whatever the order
// of updates (an axis asked for range / 0.1 ticks freezes the window for minutes), that the
// labels are distinct, ascending and inside the axis, and then paints.
#include "chart_samples.h"
#include "distribution_function.h"
#include "engine_errors.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "step_chart.h"

#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsScene>
#include <QImage>
#include <QTest>
#include <QValueAxis>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

using pelor::TChart;
using pelor::TSampleStats;

Q_DECLARE_METATYPE(TSampleStats)

namespace {

// A chart keeps at most 40 ticks an axis; the ends of the range may add one each.
constexpr int kMostTicks = 42;
// Title, labels, grid lines, ticks, the line: far below what a freeze builds.
constexpr int kMostSceneItems = 400;

// The ticks an axis asks Qt to lay out in its present state.
int TicksImplied(const QValueAxis* axis) {
    int ticks = axis->tickCount();
    if (const auto* categories = qobject_cast<const QCategoryAxis*>(axis))
        ticks = std::max(ticks, categories->count() + 1);
    if (axis->tickType() == QValueAxis::TicksDynamic) {
        const double interval = axis->tickInterval();
        const double count = (axis->max() - axis->min()) / interval + 1;
        if (!(interval > 0) || !(count < 1e6))
            return INT_MAX;
        ticks = std::max(ticks, int(count));
    }
    return ticks;
}

// Watches every change of every axis of a chart as it happens, before Qt lays the axis out,
// and stops the test at the first state that would have Qt build too many ticks (going on
// would freeze the test as it froze the window).
class AxisWatch : public QObject {
public:
    explicit AxisWatch(QChart* chart) {
        for (QAbstractAxis* abstract : chart->axes()) {
            auto* axis = qobject_cast<QValueAxis*>(abstract);
            if (axis == nullptr)
                continue;
            const auto check = [this, axis] { look(axis); };
            connect(axis, &QValueAxis::minChanged, this, check);
            connect(axis, &QValueAxis::maxChanged, this, check);
            connect(axis, &QValueAxis::tickIntervalChanged, this, check);
            connect(axis, &QValueAxis::tickAnchorChanged, this, check);
            connect(axis, &QValueAxis::tickTypeChanged, this, check);
            connect(axis, &QValueAxis::tickCountChanged, this, check);
            if (auto* categories = qobject_cast<QCategoryAxis*>(axis))
                connect(categories, &QCategoryAxis::categoriesChanged, this, check);
        }
    }
    int mostTicks() const { return m_most; }

private:
    void look(const QValueAxis* axis) {
        const int ticks = TicksImplied(axis);
        m_most = std::max(m_most, ticks);
        if (ticks > kMostTicks) {
            qCritical("An axis came to hold %d ticks (range %g..%g, interval %g)", ticks,
                      axis->min(), axis->max(), axis->tickInterval());
            std::abort();
        }
    }
    int m_most = 0;
};

// What a user could read on an axis: the labels, as numbers.
long double ValueOf(QString label) {
    label.replace(u',', u'.');
    return std::strtold(label.toLatin1().constData(), nullptr);
}

} // namespace

class ChartRangesTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TChart> m_chart;
    std::unique_ptr<AxisWatch> m_watch;

    QPoint at(double fx, double fy) const {
        const QRectF plot = m_chart->chart()->plotArea();
        return m_chart->mapFromScene(
            QPointF(plot.left() + fx * plot.width(), plot.top() + fy * plot.height()));
    }

    void drag(QPoint from, QPoint to) {
        QWidget* surface = m_chart->viewport();
        QTest::mousePress(surface, Qt::LeftButton, {}, from);
        QTest::mouseMove(surface, to);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
    }

    // The labels of one axis are readable numbers, distinct, ascending, inside the range.
    static bool labelsAreSound(const QStringList& labels, TChart::Range range, QString* why) {
        if (labels.size() > kMostTicks) {
            *why = QStringLiteral("%1 labels").arg(labels.size());
            return false;
        }
        // The range is read as doubles: one step of the doubles at each end, and none where it
        // was clamped to the largest double.
        constexpr double largest = std::numeric_limits<double>::max();
        const long double low =
            range.min <= -largest ? -INFINITY : std::nextafter(range.min, -INFINITY);
        const long double high =
            range.max >= largest ? INFINITY : std::nextafter(range.max, INFINITY);
        long double previous = -INFINITY;
        for (const QString& label : labels) {
            const long double value = ValueOf(label);
            if (!(value > previous) || value < low || value > high) {
                *why = QStringLiteral("label %1 in %2").arg(label, labels.join(u' '));
                return false;
            }
            previous = value;
        }
        return true;
    }

    void checkDrawn(const char* stage) {
        QCoreApplication::processEvents();
        QString why;
        QVERIFY2(labelsAreSound(m_chart->bottomAxisLabels(), m_chart->bottomAxisRange(), &why),
                 qPrintable(QStringLiteral("%1, bottom axis: %2").arg(stage, why)));
        QVERIFY2(labelsAreSound(m_chart->leftAxisLabels(), m_chart->leftAxisRange(), &why),
                 qPrintable(QStringLiteral("%1, left axis: %2").arg(stage, why)));
        const auto items = m_chart->scene()->items().size();
        QVERIFY2(items <= kMostSceneItems,
                 qPrintable(QStringLiteral("%1: %2 scene items").arg(stage).arg(items)));
        const QImage painted = m_chart->viewport()->grab().toImage();
        QVERIFY(!painted.isNull());
    }

    // One chart as the results window draws it, or with the settings made after the points.
    void draw(const TSampleStats& stats, int chart, bool settingsFirst) {
        const pelor::PointSink append = [this](pelor::ChartPoint p) {
            m_chart->series().addXY(p.x, p.y);
        };
        const auto settings = [&] {
            m_chart->setLeftAxisAutomaticMaximum(chart != 0);
            if (chart == 0)
                m_chart->setLeftAxisMaximum(1.02);
        };
        m_chart->series().clear();
        if (settingsFirst)
            settings();
        try {
            if (chart == 0)
                pelor::DistributionFunctionChartPoints(stats, append);
            else if (chart == 1)
                pelor::EqualIntervalChartPoints(stats, append);
            else
                pelor::EqualProbabilityChartPoints(stats, append);
        } catch (const pelor::Exception&) {
            // All values equal give intervals of width 0: what came before the error stays.
        }
        if (!settingsFirst)
            settings();
    }

private slots:
    void init() {
        m_chart = std::make_unique<TChart>();
        m_chart->setLeftAxisMinimumIncrement(0.01);
        m_chart->resize(557, 376);
        m_chart->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_chart.get()));
        m_watch = std::make_unique<AxisWatch>(m_chart->chart());
    }
    void cleanup() {
        m_watch.reset();
        m_chart.reset();
    }

    void everyChartOfEverySampleDrawsWithFewTicks_data() {
        QTest::addColumn<TSampleStats>("stats");
        QTest::addColumn<int>("variant");
        int variant = 0;
        for (const pelor::testing::ChartSample& sample : pelor::testing::GeneratedChartSamples())
            QTest::newRow(sample.name.c_str()) << sample.stats << variant++;
    }
    void everyChartOfEverySampleDrawsWithFewTicks() {
        QFETCH(TSampleStats, stats);
        QFETCH(int, variant);
        // Half of the samples in the other scheme, some in a window at its smallest.
        m_chart->setBackgroundGradientVisible(variant % 2 == 0);
        if (variant % 3 == 1)
            m_chart->resize(300, 200);
        for (int chart = 0; chart < 3; ++chart) {
            for (bool settingsFirst : {true, false}) {
                draw(stats, chart, settingsFirst);
                checkDrawn("full view");
                drag(at(0.3, 0.3), at(0.6, 0.55));
                checkDrawn("zoomed");
                drag(at(0.2, 0.25), at(0.8, 0.75));
                checkDrawn("zoomed again");
                drag(at(0.7, 0.7), at(0.3, 0.3));
                QVERIFY(!m_chart->isZoomed());
                checkDrawn("zoom undone");
            }
        }
        QVERIFY(m_watch->mostTicks() <= kMostTicks);
    }
};

QTEST_MAIN(ChartRangesTest)
#include "test_chart_ranges.moc"
