// SPDX-License-Identifier: MIT
#include "step_chart.h"

#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QTest>
#include <QValueAxis>

#include <cmath>
#include <limits>
#include <memory>

using pelor::TChart;
using Points = QList<QPointF>;

namespace {

void add(TChart& chart, const Points& points) {
    for (const QPointF& p : points)
        chart.series().addXY(p.x(), p.y());
}

QStringList axisLabels(const TChart& chart) {
    QStringList labels;
    for (QGraphicsItem* item : chart.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            labels << text->toPlainText();
    return labels;
}

} // namespace

class StepChartTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TChart> m_chart;

    QPoint viewPointAt(double fx, double fy) const {
        const QRectF plot = m_chart->chart()->plotArea();
        return m_chart->mapFromScene(
            QPointF(plot.left() + fx * plot.width(), plot.top() + fy * plot.height()));
    }

    void drag(QPoint from, QPoint to) {
        QWidget* surface = m_chart->viewport();
        QTest::mousePress(surface, Qt::LeftButton, {}, from);
        QTest::mouseMove(surface, (from + to) / 2);
        QTest::mouseMove(surface, to);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
    }

private slots:
    void init() {
        m_chart = std::make_unique<TChart>();
        m_chart->resize(560, 400);
        m_chart->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_chart.get()));
    }
    void cleanup() { m_chart.reset(); }

    void keepsPointsInAscendingXWithNewOnesAfterEqualX_data() {
        QTest::addColumn<Points>("added");
        QTest::addColumn<Points>("kept");
        QTest::newRow("points whose x never decreases stay in the order appended")
            << Points{{0, 0}, {0, 1}, {2, 1}, {2, 0}} << Points{{0, 0}, {0, 1}, {2, 1}, {2, 0}};
        QTest::newRow("a point of smaller x goes before the larger ones")
            << Points{{2, 5}, {3, 1}, {1, 3}} << Points{{1, 3}, {2, 5}, {3, 1}};
        QTest::newRow("a new point goes after every point of equal x")
            << Points{{1, 9}, {3, 3}, {1, 2}, {1, 5}} << Points{{1, 9}, {1, 2}, {1, 5}, {3, 3}};
        QTest::newRow("an unordered list is sorted by x keeping the order within equal x")
            << Points{{3, 0}, {1, 0}, {2, 0}, {1, 1}, {3, 1}, {-1, 4}}
            << Points{{-1, 4}, {1, 0}, {1, 1}, {2, 0}, {3, 0}, {3, 1}};
    }
    void keepsPointsInAscendingXWithNewOnesAfterEqualX() {
        QFETCH(Points, added);
        QFETCH(Points, kept);
        add(*m_chart, added);
        QCOMPARE(m_chart->series().count(), kept.size());
        QCOMPARE(m_chart->series().points(), kept);
    }

    void refusesPointsThatCannotBeDrawn() {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QVERIFY(m_chart->series().addXY(1, 1));
        QVERIFY(!m_chart->series().addXY(nan, 2));
        QVERIFY(!m_chart->series().addXY(0, nan));
        QVERIFY(!m_chart->series().addXY(inf, 1));
        QVERIFY(!m_chart->series().addXY(2, -inf));
        QCOMPARE(m_chart->series().points(), (Points{{1, 1}}));
        QCOMPARE(m_chart->bottomAxisRange().max > m_chart->bottomAxisRange().min, true);
    }

    void drawsTheKeptPointsAsSteps_data() {
        QTest::addColumn<Points>("added");
        QTest::addColumn<Points>("path");
        QTest::newRow("an empty series draws nothing") << Points{} << Points{};
        QTest::newRow("a single point is its own path") << Points{{2, 3}} << Points{{2, 3}};
        QTest::newRow("vertical and horizontal segments need no corner")
            << Points{{0, 0}, {0, 1}, {2, 1}, {2, 0}} << Points{{0, 0}, {0, 1}, {2, 1}, {2, 0}};
        QTest::newRow("a rise goes across at the old height, then up")
            << Points{{0, 0}, {1, 2}, {3, 1}} << Points{{0, 0}, {1, 0}, {1, 2}, {3, 2}, {3, 1}};
        QTest::newRow("steps are drawn between the sorted points, not in adding order")
            << Points{{3, 1}, {0, 0}} << Points{{0, 0}, {3, 0}, {3, 1}};
    }
    void drawsTheKeptPointsAsSteps() {
        QFETCH(Points, added);
        QFETCH(Points, path);
        add(*m_chart, added);
        QCOMPARE(m_chart->series().stepPath(), path);
        // What the chart draws catches up within one turn of the event loop.
        QCoreApplication::processEvents();
        auto* line = qobject_cast<QLineSeries*>(m_chart->chart()->series().value(0));
        QVERIFY(line);
        // The line works in the axes' own coordinates; on the screen it lies on the path.
        QCOMPARE(line->count(), path.size());
        for (qsizetype i = 0; i < path.size(); ++i) {
            const QPointF drawn = m_chart->chart()->mapToPosition(line->at(i), line);
            const QPointF expected = m_chart->mapToPosition(path[i]);
            QVERIFY2((drawn - expected).manhattanLength() < 1e-6,
                     qPrintable(QStringLiteral("point %1").arg(i)));
        }
    }

    void clearingEmptiesTheSeriesAndItsDrawing() {
        add(*m_chart, {{0, 0}, {1, 1}, {2, 0.5}});
        QCoreApplication::processEvents();
        m_chart->series().clear();
        QCOMPARE(m_chart->series().count(), 0);
        QCOMPARE(m_chart->series().points(), Points{});
        QCoreApplication::processEvents();
        const auto* line = qobject_cast<QLineSeries*>(m_chart->chart()->series().value(0));
        QVERIFY(line);
        QCOMPARE(line->count(), 0);
    }

    void axesFollowTheDataOrAFixedLeftMaximum_data() {
        QTest::addColumn<bool>("automatic");
        QTest::addColumn<double>("fixedMaximum");
        QTest::addColumn<Points>("added");
        QTest::addColumn<double>("bottomMin");
        QTest::addColumn<double>("bottomMax");
        QTest::addColumn<double>("leftMin");
        QTest::addColumn<double>("leftMax");
        QTest::newRow("a distribution function keeps the fixed maximum 1,02")
            << false << 1.02 << Points{{1.3, 0}, {1.3, 0.25}, {4.1, 0.25}, {9.7, 1}} << 1.0 << 10.0
            << 0.0 << 1.02;
        QTest::newRow("a histogram rounds the maximum up to a round step")
            << true << 1.02 << Points{{-0.5, 0}, {-0.5, 0.37}, {2.25, 0.37}, {2.25, 0}} << -0.5
            << 2.5 << 0.0 << 0.4;
        QTest::newRow("negative data moves the left minimum below zero")
            << true << 1.0 << Points{{0, -3}, {10, 7}} << 0.0 << 10.0 << -3.0 << 7.0;
        QTest::newRow("a left maximum fixed below the data still wins")
            << false << 0.5 << Points{{0, 0}, {5, 2}} << 0.0 << 5.0 << 0.0 << 0.5;
        QTest::newRow("points of one x get room on both sides")
            << true << 1.0 << Points{{4, 0}, {4, 1}} << 3.6 << 4.4 << 0.0 << 1.0;
        QTest::newRow("an empty series shows the unit square")
            << true << 1.0 << Points{} << 0.0 << 1.0 << 0.0 << 1.0;
        QTest::newRow("bars lower than the label increment keep their own height")
            << true << 1.0 << Points{{0, 0}, {1, 0.0004}} << 0.0 << 1.0 << 0.0 << 0.0004;
        QTest::newRow("bars a few label increments high round up to one")
            << true << 1.0 << Points{{0, 0}, {1, 0.047}} << 0.0 << 1.0 << 0.0 << 0.05;
    }
    void axesFollowTheDataOrAFixedLeftMaximum() {
        QFETCH(bool, automatic);
        QFETCH(double, fixedMaximum);
        QFETCH(Points, added);
        m_chart->setLeftAxisAutomaticMaximum(automatic);
        m_chart->setLeftAxisMaximum(fixedMaximum);
        add(*m_chart, added);
        const TChart::Range bottom = m_chart->bottomAxisRange();
        const TChart::Range left = m_chart->leftAxisRange();
        const double eps = 1e-9;
        QFETCH(double, bottomMin);
        QFETCH(double, bottomMax);
        QFETCH(double, leftMin);
        QFETCH(double, leftMax);
        QVERIFY2(std::abs(bottom.min - bottomMin) < eps, qPrintable(QString::number(bottom.min)));
        QVERIFY2(std::abs(bottom.max - bottomMax) < eps, qPrintable(QString::number(bottom.max)));
        QVERIFY2(std::abs(left.min - leftMin) < eps, qPrintable(QString::number(left.min)));
        QVERIFY2(std::abs(left.max - leftMax) < eps, qPrintable(QString::number(left.max)));
    }

    void switchingTheAutomaticMaximumBackFollowsTheDataAgain() {
        add(*m_chart, {{0, 0}, {1, 3.3}});
        m_chart->setLeftAxisAutomaticMaximum(false);
        m_chart->setLeftAxisMaximum(1.02);
        QCOMPARE(m_chart->leftAxisRange().max, 1.02);
        m_chart->setLeftAxisAutomaticMaximum(true);
        QVERIFY(std::abs(m_chart->leftAxisRange().max - 3.5) < 1e-9);
    }

    void axisLabelsUseADecimalComma() {
        m_chart->setLeftAxisAutomaticMaximum(false);
        m_chart->setLeftAxisMaximum(1.02);
        add(*m_chart, {{-1.5, 0}, {1.5, 1}});
        QCoreApplication::processEvents();
        const QStringList labels = axisLabels(*m_chart);
        QVERIFY2(labels.contains(QStringLiteral("0,2")), qPrintable(labels.join(u'|')));
        QVERIFY2(labels.contains(QStringLiteral("-1,5")), qPrintable(labels.join(u'|')));
        for (const QString& label : labels)
            QVERIFY2(!label.contains(u'.'), qPrintable(label));
    }

    void draggingDownRightZoomsToTheRectangle() {
        add(*m_chart, {{0, 0}, {10, 10}});
        QCoreApplication::processEvents();
        QVERIFY(!m_chart->isZoomed());
        drag(viewPointAt(0.25, 0.25), viewPointAt(0.75, 0.75));
        QVERIFY(m_chart->isZoomed());
        const TChart::Range x = m_chart->bottomAxisRange();
        const TChart::Range y = m_chart->leftAxisRange();
        // Within a pixel of the dragged quarter marks.
        const double pixel = 10.0 / m_chart->chart()->plotArea().width() * 1.5;
        QVERIFY2(std::abs(x.min - 2.5) < pixel && std::abs(x.max - 7.5) < pixel,
                 qPrintable(QStringLiteral("%1..%2").arg(x.min).arg(x.max)));
        QVERIFY2(std::abs(y.min - 2.5) < 0.1 && std::abs(y.max - 7.5) < 0.1,
                 qPrintable(QStringLiteral("%1..%2").arg(y.min).arg(y.max)));
    }

    void draggingTowardsTheTopLeftRestoresTheFullView_data() {
        QTest::addColumn<QPointF>("from");
        QTest::addColumn<QPointF>("to");
        QTest::newRow("up and left") << QPointF(0.7, 0.7) << QPointF(0.3, 0.3);
        QTest::newRow("straight up") << QPointF(0.5, 0.7) << QPointF(0.5, 0.3);
        QTest::newRow("left and down") << QPointF(0.7, 0.3) << QPointF(0.3, 0.7);
    }
    void draggingTowardsTheTopLeftRestoresTheFullView() {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        add(*m_chart, {{0, 0}, {10, 10}});
        const TChart::Range fullX = m_chart->bottomAxisRange();
        const TChart::Range fullY = m_chart->leftAxisRange();
        drag(viewPointAt(0.2, 0.2), viewPointAt(0.6, 0.6));
        QVERIFY(m_chart->isZoomed());
        drag(viewPointAt(from.x(), from.y()), viewPointAt(to.x(), to.y()));
        QVERIFY(!m_chart->isZoomed());
        QCOMPARE(m_chart->bottomAxisRange(), fullX);
        QCOMPARE(m_chart->leftAxisRange(), fullY);
    }

    void aClickWithoutDraggingNeitherZoomsNorRestores() {
        add(*m_chart, {{0, 0}, {10, 10}});
        drag(viewPointAt(0.2, 0.2), viewPointAt(0.6, 0.6));
        const TChart::Range zoomed = m_chart->bottomAxisRange();
        const QPoint at = viewPointAt(0.5, 0.5);
        drag(at, at + QPoint(2, 1));
        QVERIFY(m_chart->isZoomed());
        QCOMPARE(m_chart->bottomAxisRange(), zoomed);
    }

    void newPointsShowTheWholeSeriesAgain() {
        add(*m_chart, {{0, 0}, {10, 10}});
        drag(viewPointAt(0.2, 0.2), viewPointAt(0.6, 0.6));
        QVERIFY(m_chart->isZoomed());
        m_chart->series().clear();
        add(*m_chart, {{0, 0}, {20, 1}});
        QVERIFY(!m_chart->isZoomed());
        QCOMPARE(m_chart->bottomAxisRange(), (TChart::Range{0, 20}));
    }

    void theNoFillSchemePaintsAPlainBackgroundAndTheFilledOneAGradient() {
        add(*m_chart, {{0, 0}, {10, 10}});
        const QPoint corner = viewPointAt(0.05, 0.05);
        m_chart->setBackgroundGradientVisible(false);
        m_chart->setChartColor(Qt::white);
        QCoreApplication::processEvents();
        QCOMPARE(m_chart->viewport()->grab().toImage().pixelColor(corner), QColor(Qt::white));
        m_chart->setBackgroundGradientVisible(true);
        const QImage filled = m_chart->viewport()->grab().toImage();
        const QColor nearTopLeft = filled.pixelColor(corner);
        const QColor nearBottomRight = filled.pixelColor(viewPointAt(0.95, 0.95));
        QVERIFY(nearTopLeft != QColor(Qt::white));
        QVERIFY(nearTopLeft.blue() > nearTopLeft.red());
        QVERIFY(nearBottomRight.lightness() < nearTopLeft.lightness()); // towards #004080
    }

    void whiteTextsReadOnTheLightEndOfTheGradient() {
        // The gradient starts at the top left corner; small white texts need 4.5:1 there.
        const QColor light = m_chart->viewport()->grab().toImage().pixelColor(0, 0);
        auto luminance = [](const QColor& c) {
            auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
                   0.0722 * channel(c.blueF());
        };
        const double contrast = 1.05 / (luminance(light) + 0.05);
        QVERIFY2(contrast >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2").arg(contrast).arg(light.name())));
    }

    void theSeriesIsDrawnInItsColour() {
        // A horizontal step across the middle of the plot.
        add(*m_chart, {{0, 0}, {0, 5}, {10, 5}, {10, 10}});
        m_chart->setBackgroundGradientVisible(false);
        m_chart->setChartColor(Qt::white);
        m_chart->series().setColor(Qt::black);
        QCoreApplication::processEvents(); // the drawing catches up in the event loop
        const QImage image = m_chart->viewport()->grab().toImage();
        const QPoint middle = viewPointAt(0.5, 0.5);
        bool found = false;
        for (int dy = -2; dy <= 2 && !found; ++dy)
            found = image.pixelColor(middle + QPoint(0, dy)) == QColor(Qt::black);
        QVERIFY(found);
    }

    void startsWithTheFilledSchemeAndAnEmptyTitle() {
        QVERIFY(m_chart->title().isEmpty());
        QVERIFY(!m_chart->chart()->legend()->isVisible());
        QVERIFY(m_chart->isBackgroundGradientVisible());
        QCOMPARE(m_chart->titleFont().family(), QStringLiteral("Arial"));
        QCOMPARE(m_chart->titleFont().pixelSize(), 13);
        QCOMPARE(m_chart->bottomAxisLabelsFont().pixelSize(), 11);
        QCOMPARE(m_chart->titleColor(), QColor(Qt::white));
        QCOMPARE(m_chart->bottomAxisTickLength(), 7);
        QVERIFY(m_chart->leftAxisAutomaticMaximum());
        m_chart->setTitle(QStringLiteral("Эмпирическая функция распределения"));
        QCOMPARE(m_chart->chart()->title(), QStringLiteral("Эмпирическая функция распределения"));
        m_chart->setAccessibleName(QStringLiteral("График"));
        QCOMPARE(m_chart->accessibleName(), QStringLiteral("График"));
    }
};

QTEST_MAIN(StepChartTest)
#include "test_step_chart.moc"
