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
    int mostTicks() const { return most_; }

private:
    void look(const QValueAxis* axis) {
        const int ticks = TicksImplied(axis);
        most_ = std::max(most_, ticks);
        if (ticks > kMostTicks) {
            qCritical("An axis came to hold %d ticks (range %g..%g, interval %g)", ticks,
                      axis->min(), axis->max(), axis->tickInterval());
            std::abort();
        }
    }
    int most_ = 0;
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
    std::unique_ptr<TChart> chart_;
    std::unique_ptr<AxisWatch> watch_;

    QPoint at(double fx, double fy) const {
        const QRectF plot = chart_->chart()->plotArea();
        return chart_->mapFromScene(
            QPointF(plot.left() + fx * plot.width(), plot.top() + fy * plot.height()));
    }

    void drag(QPoint from, QPoint to) {
        QWidget* surface = chart_->viewport();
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
        QVERIFY2(labelsAreSound(chart_->bottomAxisLabels(), chart_->bottomAxisRange(), &why),
                 qPrintable(QStringLiteral("%1, bottom axis: %2").arg(stage, why)));
        QVERIFY2(labelsAreSound(chart_->leftAxisLabels(), chart_->leftAxisRange(), &why),
                 qPrintable(QStringLiteral("%1, left axis: %2").arg(stage, why)));
        const auto items = chart_->scene()->items().size();
        QVERIFY2(items <= kMostSceneItems,
                 qPrintable(QStringLiteral("%1: %2 scene items").arg(stage).arg(items)));
        const QImage painted = chart_->viewport()->grab().toImage();
        QVERIFY(!painted.isNull());
    }

    // One chart as the results window draws it, or with the settings made after the points.
    void draw(const TSampleStats& stats, int chart, bool settingsFirst) {
        const pelor::PointSink append = [this](pelor::ChartPoint p) {
            chart_->series().addXY(p.x, p.y);
        };
        const auto settings = [&] {
            chart_->setLeftAxisAutomaticMaximum(chart != 0);
            if (chart == 0)
                chart_->setLeftAxisMaximum(1.02);
        };
        chart_->series().clear();
        if (settingsFirst)
            settings();
        pelor::testing::DeliverChartPoints(stats, chart, append);
        if (!settingsFirst)
            settings();
    }

private slots:
    void init() {
        chart_ = std::make_unique<TChart>();
        chart_->setLeftAxisMinimumIncrement(0.01);
        chart_->resize(557, 376);
        chart_->show();
        QVERIFY(QTest::qWaitForWindowExposed(chart_.get()));
        watch_ = std::make_unique<AxisWatch>(chart_->chart());
    }
    void cleanup() {
        watch_.reset();
        chart_.reset();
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
        chart_->setBackgroundGradientVisible(variant % 2 == 0);
        if (variant % 3 == 1)
            chart_->resize(300, 200);
        for (int chart = 0; chart < 3; ++chart) {
            for (bool settingsFirst : {true, false}) {
                draw(stats, chart, settingsFirst);
                checkDrawn("full view");
                drag(at(0.3, 0.3), at(0.6, 0.55));
                checkDrawn("zoomed");
                drag(at(0.2, 0.25), at(0.8, 0.75));
                checkDrawn("zoomed again");
                drag(at(0.7, 0.7), at(0.3, 0.3));
                QVERIFY(!chart_->isZoomed());
                checkDrawn("zoom undone");
            }
        }
        QVERIFY(watch_->mostTicks() <= kMostTicks);
    }
};

QTEST_MAIN(ChartRangesTest)
#include "test_chart_ranges.moc"
