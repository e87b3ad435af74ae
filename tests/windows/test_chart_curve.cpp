// SPDX-License-Identifier: MIT
// The chart's second, smooth line: a theoretical curve over the steps, with its legend.
#include "step_chart.h"
#include "ui_test_support.h"

#include <QChart>
#include <QCoreApplication>
#include <QImage>
#include <QLineSeries>
#include <QTest>

#include <limits>
#include <memory>

using pelor::TChart;
using Points = QList<QPointF>;

namespace {

// The colour is the probe: the tests count pixels of exactly this value to tell whether the curve
// was painted, so nothing else in the chart may use it.
const QColor kOrange(0xff, 0x8c, 0x00);

// Bars up to 0.2 and a bell over them reaching 0.3.
const Points kBars = {{0, 0}, {0, 0.1}, {1, 0.1}, {1, 0.2}, {2, 0.2}, {2, 0}};
// Its top, 0.3 at x = 1, lies above the highest bar at 0.2, so the left axis has to grow to show
// it.
const Points kBell = {{0, 0.05}, {0.5, 0.15}, {1, 0.3}, {1.5, 0.15}, {2, 0.05}};

} // namespace

class ChartCurveTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TChart> chart_;

    void settle() {
        // The chart brings its path and axes up to date in the next turn of the event loop.
        QCoreApplication::processEvents();
        // A second turn takes up events that the first one posted.
        QCoreApplication::processEvents();
    }

private slots:
    // The size is fixed and the bars are already drawn when a test starts, so pictures grabbed
    // within one test can be compared.
    void init() {
        chart_ = std::make_unique<TChart>();
        chart_->resize(560, 400);
        chart_->show();
        QVERIFY(QTest::qWaitForWindowExposed(chart_.get()));
        for (const QPointF& p : kBars)
            chart_->series().addXY(p.x(), p.y());
        settle();
    }
    void cleanup() { chart_.reset(); }

    void withoutACurveTheChartHasOneSeriesAndNoLegend() {
        // The six points of the bars form one line, hence one series.
        QCOMPARE(chart_->chart()->series().size(), 1);
        QVERIFY(!chart_->hasCurve());
        QVERIFY(chart_->curveLegend().isEmpty());
        QCOMPARE(pelor::testing::PixelsOf(chart_->grab().toImage(), kOrange), 0);
    }

    void aCurveIsDrawnOverTheStepsAndTheViewTakesInItsTop() {
        const TChart::Range before = chart_->leftAxisRange();
        // Guards the test itself: if the axis already reached 0.3, the later check would prove
        // nothing.
        QVERIFY(before.max < 0.3);
        chart_->setCurve(kBell, kOrange, QStringLiteral("выборка"),
                         QStringLiteral("нормальный закон"));
        settle();
        QVERIFY(chart_->hasCurve());
        QCOMPARE(chart_->curvePoints(), kBell);
        QVERIFY(chart_->leftAxisRange().max >= 0.3);
        QCOMPARE(chart_->curveLegend(),
                 QStringList({QStringLiteral("выборка"), QStringLiteral("нормальный закон")}));
        // A lower bound and not an exact count, because smoothed edges blend the colour and those
        // pixels may not match.
        QVERIFY(pelor::testing::PixelsOf(chart_->grab().toImage(), kOrange) > 50);
    }

    void pointsThatCannotBeDrawnAreLeftOut() {
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        // One point has an infinite y and another a NaN x. Only these two go; the remaining points
        // keep their order and still make a curve.
        chart_->setCurve({{0, 0.1}, {0.5, inf}, {nan, 0.2}, {1, 0.2}}, kOrange, "a", "b");
        QCOMPARE(chart_->curvePoints(), Points({{0, 0.1}, {1, 0.2}}));
    }

    void clearingTheCurveGivesBackTheChartAsBefore() {
        const TChart::Range x = chart_->bottomAxisRange();
        const TChart::Range y = chart_->leftAxisRange();
        const QStringList labels = chart_->leftAxisLabels();
        // Taken before the curve is set, as the reference for the exact comparison of pictures at
        // the end.
        const QImage plain = chart_->grab().toImage();
        chart_->setCurve(kBell, kOrange, "a", "b");
        settle();
        chart_->clearCurve();
        settle();
        QVERIFY(!chart_->hasCurve());
        QCOMPARE(chart_->bottomAxisRange(), x);
        QCOMPARE(chart_->leftAxisRange(), y);
        QCOMPARE(chart_->leftAxisLabels(), labels);
        QCOMPARE(chart_->grab().toImage(), plain);
    }

    void aNoteStandsInTheLegendWithoutACurve() {
        chart_->setCurve(kBell, kOrange, "a", "b");
        settle();
        // Called without clearCurve(), so the note alone has to remove the curve and replace its
        // two legend entries with one.
        chart_->setCurveNote(QStringLiteral("закон неприменим"));
        settle();
        QVERIFY(!chart_->hasCurve());
        QCOMPARE(chart_->curveLegend(), QStringList{QStringLiteral("закон неприменим")});
        QCOMPARE(pelor::testing::PixelsOf(chart_->grab().toImage(), kOrange), 0);
    }
};

// Supplies main() and the application object; the .moc include serves the Q_OBJECT class defined
// above.
QTEST_MAIN(ChartCurveTest)
#include "test_chart_curve.moc"
