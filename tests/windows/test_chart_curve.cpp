// SPDX-License-Identifier: MIT
// The chart's second, smooth line: a theoretical curve over the steps, with its legend.
#include "step_chart.h"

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

const QColor kOrange(0xff, 0x8c, 0x00);

// Bars up to 0.2 and a bell over them reaching 0.3.
const Points kBars = {{0, 0}, {0, 0.1}, {1, 0.1}, {1, 0.2}, {2, 0.2}, {2, 0}};
const Points kBell = {{0, 0.05}, {0.5, 0.15}, {1, 0.3}, {1.5, 0.15}, {2, 0.05}};

int pixelsOf(const QImage& image, const QColor& colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                ++count;
    return count;
}

} // namespace

class ChartCurveTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TChart> m_chart;

    void settle() {
        // The chart brings its path and axes up to date in the next turn of the event loop.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

private slots:
    void init() {
        m_chart = std::make_unique<TChart>();
        m_chart->resize(560, 400);
        m_chart->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_chart.get()));
        for (const QPointF& p : kBars)
            m_chart->series().addXY(p.x(), p.y());
        settle();
    }
    void cleanup() { m_chart.reset(); }

    void withoutACurveTheChartHasOneSeriesAndNoLegend() {
        QCOMPARE(m_chart->chart()->series().size(), 1);
        QVERIFY(!m_chart->hasCurve());
        QVERIFY(m_chart->curveLegend().isEmpty());
        QCOMPARE(pixelsOf(m_chart->grab().toImage(), kOrange), 0);
    }

    void aCurveIsDrawnOverTheStepsAndTheViewTakesInItsTop() {
        const TChart::Range before = m_chart->leftAxisRange();
        QVERIFY(before.max < 0.3);
        m_chart->setCurve(kBell, kOrange, QStringLiteral("выборка"),
                          QStringLiteral("нормальный закон"));
        settle();
        QVERIFY(m_chart->hasCurve());
        QCOMPARE(m_chart->curvePoints(), kBell);
        QVERIFY(m_chart->leftAxisRange().max >= 0.3);
        QCOMPARE(m_chart->curveLegend(),
                 QStringList({QStringLiteral("выборка"), QStringLiteral("нормальный закон")}));
        QVERIFY(pixelsOf(m_chart->grab().toImage(), kOrange) > 50);
    }

    void pointsThatCannotBeDrawnAreLeftOut() {
        const double inf = std::numeric_limits<double>::infinity();
        const double nan = std::numeric_limits<double>::quiet_NaN();
        m_chart->setCurve({{0, 0.1}, {0.5, inf}, {nan, 0.2}, {1, 0.2}}, kOrange, "a", "b");
        QCOMPARE(m_chart->curvePoints(), Points({{0, 0.1}, {1, 0.2}}));
    }

    void clearingTheCurveGivesBackTheChartAsBefore() {
        const TChart::Range x = m_chart->bottomAxisRange();
        const TChart::Range y = m_chart->leftAxisRange();
        const QStringList labels = m_chart->leftAxisLabels();
        const QImage plain = m_chart->grab().toImage();
        m_chart->setCurve(kBell, kOrange, "a", "b");
        settle();
        m_chart->clearCurve();
        settle();
        QVERIFY(!m_chart->hasCurve());
        QCOMPARE(m_chart->bottomAxisRange(), x);
        QCOMPARE(m_chart->leftAxisRange(), y);
        QCOMPARE(m_chart->leftAxisLabels(), labels);
        QCOMPARE(m_chart->grab().toImage(), plain);
    }

    void aNoteStandsInTheLegendWithoutACurve() {
        m_chart->setCurve(kBell, kOrange, "a", "b");
        settle();
        m_chart->setCurveNote(QStringLiteral("закон неприменим"));
        settle();
        QVERIFY(!m_chart->hasCurve());
        QCOMPARE(m_chart->curveLegend(), QStringList{QStringLiteral("закон неприменим")});
        QCOMPARE(pixelsOf(m_chart->grab().toImage(), kOrange), 0);
    }
};

QTEST_MAIN(ChartCurveTest)
#include "test_chart_curve.moc"
