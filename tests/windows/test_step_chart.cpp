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

// Adds the points one at a time, in list order, because the ordering tests depend on the sequence
// in which addXY sees them. The result of addXY is ignored, so a refused point would go unnoticed
// here; refusesPointsThatCannotBeDrawn calls addXY itself for that reason.
void add(TChart& chart, const Points& points) {
    for (const QPointF& p : points)
        chart.series().addXY(p.x(), p.y());
}

// Collects the text of each visible text item in the whole scene, not just those belonging to an
// axis, so callers should look for a label with contains() and not rely on the list's length or
// order. The cast is a dynamic_cast because QGraphicsItem is not a QObject and qobject_cast cannot
// start from it.
QStringList axisLabels(const TChart& chart) {
    QStringList labels;
    for (QGraphicsItem* item : chart.scene()->items())
        if (auto* text = dynamic_cast<QGraphicsTextItem*>(item); text && text->isVisible())
            labels << text->toPlainText();
    return labels;
}

} // namespace

// Drives one shown TChart per test through its public calls and through simulated mouse drags,
// then checks it at three levels. The series' points, its step path and the axis ranges are read
// straight after a change. The QLineSeries that does the drawing is read after the event loop has
// turned, since it is updated later. Colours and words are checked on pixels grabbed from the
// viewport. A new test that inspects the line or the labels must call processEvents() first, or it
// sees the state before the change.
class StepChartTest : public QObject {
    Q_OBJECT

private:
    // Holds a chart only between init() and cleanup(); the helpers below dereference it without a
    // check.
    std::unique_ptr<TChart> chart_;

    // Turns fractions of the plot area into a viewport pixel. fy grows downwards from the top
    // edge, against the left axis: on an axis from 0 to 10, fy = 0.25 is the value 7.5. The result
    // is rounded to whole pixels, so values derived from it need a tolerance of about a pixel.
    QPoint viewPointAt(double fx, double fy) const {
        const QRectF plot = chart_->chart()->plotArea();
        return chart_->mapFromScene(
            QPointF(plot.left() + fx * plot.width(), plot.top() + fy * plot.height()));
    }

    // The events go to the viewport, since that is the widget that receives the mouse in a
    // graphics view. The move to the halfway point gives the chart an intermediate position before
    // the final one, as a real drag would.
    void drag(QPoint from, QPoint to) {
        QWidget* surface = chart_->viewport();
        QTest::mousePress(surface, Qt::LeftButton, {}, from);
        QTest::mouseMove(surface, (from + to) / 2);
        QTest::mouseMove(surface, to);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
    }

private slots:
    // The size is fixed before showing, so that the plot area and all positions derived from it
    // are the same for each test. Waiting for exposure ensures the window is on screen before a
    // test sends mouse events or grabs pixels.
    void init() {
        chart_ = std::make_unique<TChart>();
        chart_->resize(560, 400);
        chart_->show();
        QVERIFY(QTest::qWaitForWindowExposed(chart_.get()));
    }
    // Destroying the chart keeps zoom, colours and axis settings from leaking into the next test.
    void cleanup() { chart_.reset(); }

    void keepsPointsInAscendingXWithNewOnesAfterEqualX_data() {
        QTest::addColumn<Points>("added");
        QTest::addColumn<Points>("kept");
        QTest::newRow("points whose x never decreases stay in the order appended")
            << Points{{0, 0}, {0, 1}, {2, 1}, {2, 0}} << Points{{0, 0}, {0, 1}, {2, 1}, {2, 0}};
        QTest::newRow("a point of smaller x goes before the larger ones")
            << Points{{2, 5}, {3, 1}, {1, 3}} << Points{{1, 3}, {2, 5}, {3, 1}};
        // The third point {1, 2} must pass over {3, 3} but stop behind {1, 9}, and {1, 5} then
        // lands behind {1, 2}. Putting a new point before its equals would turn a vertical step
        // upside down.
        QTest::newRow("a new point goes after every point of equal x")
            << Points{{1, 9}, {3, 3}, {1, 2}, {1, 5}} << Points{{1, 9}, {1, 2}, {1, 5}, {3, 3}};
        QTest::newRow("an unordered list is sorted by x keeping the order within equal x")
            << Points{{3, 0}, {1, 0}, {2, 0}, {1, 1}, {3, 1}, {-1, 4}}
            << Points{{-1, 4}, {1, 0}, {1, 1}, {2, 0}, {3, 0}, {3, 1}};
    }
    void keepsPointsInAscendingXWithNewOnesAfterEqualX() {
        QFETCH(Points, added);
        QFETCH(Points, kept);
        add(*chart_, added);
        QCOMPARE(chart_->series().count(), kept.size());
        QCOMPARE(chart_->series().points(), kept);
    }

    // NaN or infinity in either coordinate makes addXY return false and leaves the series
    // untouched. The last check makes sure that the single point left still gives the bottom axis
    // a range of positive width.
    void refusesPointsThatCannotBeDrawn() {
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const double inf = std::numeric_limits<double>::infinity();
        QVERIFY(chart_->series().addXY(1, 1));
        QVERIFY(!chart_->series().addXY(nan, 2));
        QVERIFY(!chart_->series().addXY(0, nan));
        QVERIFY(!chart_->series().addXY(inf, 1));
        QVERIFY(!chart_->series().addXY(2, -inf));
        QCOMPARE(chart_->series().points(), (Points{{1, 1}}));
        QCOMPARE(chart_->bottomAxisRange().max > chart_->bottomAxisRange().min, true);
    }

    void drawsTheKeptPointsAsSteps_data() {
        QTest::addColumn<Points>("added");
        QTest::addColumn<Points>("path");
        QTest::newRow("an empty series draws nothing") << Points{} << Points{};
        QTest::newRow("a single point is its own path") << Points{{2, 3}} << Points{{2, 3}};
        QTest::newRow("vertical and horizontal segments need no corner")
            << Points{{0, 0}, {0, 1}, {2, 1}, {2, 0}} << Points{{0, 0}, {0, 1}, {2, 1}, {2, 0}};
        // A corner is put in wherever both x and y change, at the new x and the old y. From {0, 0}
        // to {1, 2} that is {1, 0}; from {1, 2} to {3, 1} it is {3, 2}. Three points thus become a
        // path of five.
        QTest::newRow("a rise goes across at the old height, then up")
            << Points{{0, 0}, {1, 2}, {3, 1}} << Points{{0, 0}, {1, 0}, {1, 2}, {3, 2}, {3, 1}};
        QTest::newRow("steps are drawn between the sorted points, not in adding order")
            << Points{{3, 1}, {0, 0}} << Points{{0, 0}, {3, 0}, {3, 1}};
    }
    void drawsTheKeptPointsAsSteps() {
        QFETCH(Points, added);
        QFETCH(Points, path);
        add(*chart_, added);
        // The path is computed from the points on request, so it is right before the event loop
        // has run; the line checked below is not.
        QCOMPARE(chart_->series().stepPath(), path);
        // What the chart draws catches up within one turn of the event loop.
        QCoreApplication::processEvents();
        auto* line = qobject_cast<QLineSeries*>(chart_->chart()->series().value(0));
        QVERIFY(line);
        // The line works in the axes' own coordinates; on the screen it lies on the path.
        QCOMPARE(line->count(), path.size());
        for (qsizetype i = 0; i < path.size(); ++i) {
            // Both sides are compared as screen positions: the line's point is mapped through the
            // line's own axes, the expected one through the chart's data coordinates. Comparing
            // line->at(i) with path[i] directly would mix two coordinate systems.
            const QPointF drawn = chart_->chart()->mapToPosition(line->at(i), line);
            const QPointF expected = chart_->mapToPosition(path[i]);
            QVERIFY2((drawn - expected).manhattanLength() < 1e-6,
                     qPrintable(QStringLiteral("point %1").arg(i)));
        }
    }

    void aLineJoinedStraightDrawsItsPointsAsTheyAre() {
        const Points ogive{{0, 0}, {1, 0.2}, {3, 0.9}, {4, 1}};
        add(*chart_, ogive);
        chart_->series().setJoinedStraight(true);
        QCOMPARE(chart_->series().stepPath(), ogive);
        QCoreApplication::processEvents();
        auto* line = qobject_cast<QLineSeries*>(chart_->chart()->series().value(0));
        QVERIFY(line);
        QCOMPARE(line->count(), ogive.size());
        for (qsizetype i = 0; i < ogive.size(); ++i) {
            const QPointF drawn = chart_->chart()->mapToPosition(line->at(i), line);
            QVERIFY((drawn - chart_->mapToPosition(ogive[i])).manhattanLength() < 1e-6);
        }
        // Steps again once it is off.
        chart_->series().setJoinedStraight(false);
        // All three joins of the ogive change both x and y, so each gains a corner: 4 points + 3
        // corners = 7.
        QCOMPARE(chart_->series().stepPath().size(), 7);
        QCoreApplication::processEvents();
        // The pointer was fetched before the switch, so this also requires the chart to refill the
        // same QLineSeries and not replace it.
        QCOMPARE(line->count(), 7);
    }

    // Zoomed far into one end, the line's other end lies far outside the view: what is drawn
    // must still lie on the line itself, not bend towards the view's box.
    void aZoomedLineJoinedStraightKeepsItsSlope() {
        const QPointF from(0, 0), to(100, 1);
        add(*chart_, {from, to});
        chart_->series().setJoinedStraight(true);
        QCoreApplication::processEvents();
        // Zooms to roughly x = 10 to 20 of a line running from 0 to 100. Its left end then lies
        // about one view width outside the plot and its right end about eight.
        drag(viewPointAt(0.1, 0.02), viewPointAt(0.2, 0.98));
        QVERIFY(chart_->isZoomed());
        QCoreApplication::processEvents();
        auto* line = qobject_cast<QLineSeries*>(chart_->chart()->series().value(0));
        QVERIFY(line);
        // Only a lower bound is asked for, because the drawn line may be cut to other points than
        // the two added, as long as they lie on it.
        QVERIFY(line->count() >= 2);
        const QPointF a = chart_->mapToPosition(from), b = chart_->mapToPosition(to);
        for (qsizetype i = 0; i < line->count(); ++i) {
            const QPointF p = chart_->chart()->mapToPosition(line->at(i), line);
            // The distance of p from the screen line through a and b, in pixels.
            const double cross =
                (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
            // The cross product is twice the area of the triangle a, b, p; divided by the length
            // of ab it gives the perpendicular distance. The ends differ, so the length is not
            // zero.
            const double distance = std::abs(cross) / std::hypot(b.x() - a.x(), b.y() - a.y());
            QVERIFY2(distance < 0.01,
                     qPrintable(QStringLiteral("point %1 off by %2 px").arg(i).arg(distance)));
        }
    }

    // Words over an empty plot say why nothing is drawn; once there are points they give way.
    void wordsOverAnEmptyPlotGiveWayToPoints() {
        chart_->setBackgroundGradientVisible(false);
        chart_->setTitleColor(Qt::black);
        // Pending drawing is flushed before the reference image is taken; otherwise a late update
        // could make the images differ and pass for the words.
        QCoreApplication::processEvents();
        const QImage plain = chart_->viewport()->grab().toImage();
        chart_->setEmptyText(QStringLiteral("Эту гистограмму по данным построить нельзя"));
        QCOMPARE(chart_->emptyText(), QStringLiteral("Эту гистограмму по данным построить нельзя"));
        QVERIFY(chart_->viewport()->grab().toImage() != plain);
        add(*chart_, {{0, 0}, {1, 1}});
        QCoreApplication::processEvents();
        const QImage withText = chart_->viewport()->grab().toImage();
        chart_->setEmptyText(QString());
        QCoreApplication::processEvents();
        // Taking the text away must not change a single pixel once there are points, which shows
        // that the words were no longer being painted although emptyText was still set.
        QCOMPARE(chart_->viewport()->grab().toImage(), withText);
    }

    void clearingEmptiesTheSeriesAndItsDrawing() {
        add(*chart_, {{0, 0}, {1, 1}, {2, 0.5}});
        QCoreApplication::processEvents();
        chart_->series().clear();
        QCOMPARE(chart_->series().count(), 0);
        QCOMPARE(chart_->series().points(), Points{});
        QCoreApplication::processEvents();
        const auto* line = qobject_cast<QLineSeries*>(chart_->chart()->series().value(0));
        QVERIFY(line);
        // Clearing empties the line but leaves it in the chart as its first series, where the
        // other tests look it up.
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
        // The data runs from 1.3 to 9.7 and the bottom axis widens to the round values 1 and 10,
        // while the left maximum stays at 1.02 and is not rounded.
        QTest::newRow("a distribution function keeps the fixed maximum 1,02")
            << false << 1.02 << Points{{1.3, 0}, {1.3, 0.25}, {4.1, 0.25}, {9.7, 1}} << 1.0 << 10.0
            << 0.0 << 1.02;
        // With the automatic maximum on, the fixed 1.02 is ignored: the height 0.37 goes up to
        // 0.4, and the right end 2.25 to 2.5.
        QTest::newRow("a histogram rounds the maximum up to a round step")
            << true << 1.02 << Points{{-0.5, 0}, {-0.5, 0.37}, {2.25, 0.37}, {2.25, 0}} << -0.5
            << 2.5 << 0.0 << 0.4;
        QTest::newRow("negative data moves the left minimum below zero")
            << true << 1.0 << Points{{0, -3}, {10, 7}} << 0.0 << 10.0 << -3.0 << 7.0;
        QTest::newRow("a left maximum fixed below the data still wins")
            << false << 0.5 << Points{{0, 0}, {5, 2}} << 0.0 << 5.0 << 0.0 << 0.5;
        // All x are 4, which would give an axis of zero width; the range opens by 0.4 each way
        // instead.
        QTest::newRow("points of one x get room on both sides")
            << true << 1.0 << Points{{4, 0}, {4, 1}} << 3.6 << 4.4 << 0.0 << 1.0;
        QTest::newRow("an empty series shows the unit square")
            << true << 1.0 << Points{} << 0.0 << 1.0 << 0.0 << 1.0;
        // Rounding 0.0004 up to a label increment would flatten the bars against the axis, so the
        // maximum stays at the data; in the next row 0.047 is tall enough to be rounded to 0.05.
        QTest::newRow("bars lower than the label increment keep their own height")
            << true << 1.0 << Points{{0, 0}, {1, 0.0004}} << 0.0 << 1.0 << 0.0 << 0.0004;
        QTest::newRow("bars a few label increments high round up to one")
            << true << 1.0 << Points{{0, 0}, {1, 0.047}} << 0.0 << 1.0 << 0.0 << 0.05;
    }
    void axesFollowTheDataOrAFixedLeftMaximum() {
        QFETCH(bool, automatic);
        QFETCH(double, fixedMaximum);
        QFETCH(Points, added);
        chart_->setLeftAxisAutomaticMaximum(automatic);
        chart_->setLeftAxisMaximum(fixedMaximum);
        add(*chart_, added);
        const TChart::Range bottom = chart_->bottomAxisRange();
        const TChart::Range left = chart_->leftAxisRange();
        const double eps = 1e-9;
        QFETCH(double, bottomMin);
        QFETCH(double, bottomMax);
        QFETCH(double, leftMin);
        QFETCH(double, leftMax);
        // The limits are results of floating-point arithmetic on steps, so they are compared
        // within eps and not for equality.
        QVERIFY2(std::abs(bottom.min - bottomMin) < eps, qPrintable(QString::number(bottom.min)));
        QVERIFY2(std::abs(bottom.max - bottomMax) < eps, qPrintable(QString::number(bottom.max)));
        QVERIFY2(std::abs(left.min - leftMin) < eps, qPrintable(QString::number(left.min)));
        QVERIFY2(std::abs(left.max - leftMax) < eps, qPrintable(QString::number(left.max)));
    }

    void switchingTheAutomaticMaximumBackFollowsTheDataAgain() {
        add(*chart_, {{0, 0}, {1, 3.3}});
        chart_->setLeftAxisAutomaticMaximum(false);
        chart_->setLeftAxisMaximum(1.02);
        QCOMPARE(chart_->leftAxisRange().max, 1.02);
        chart_->setLeftAxisAutomaticMaximum(true);
        // The 1.02 set above no longer counts, and 3.3 is rounded up to 3.5.
        QVERIFY(std::abs(chart_->leftAxisRange().max - 3.5) < 1e-9);
    }

    void axisLabelsUseADecimalComma() {
        chart_->setLeftAxisAutomaticMaximum(false);
        chart_->setLeftAxisMaximum(1.02);
        add(*chart_, {{-1.5, 0}, {1.5, 1}});
        QCoreApplication::processEvents();
        const QStringList labels = axisLabels(*chart_);
        QVERIFY2(labels.contains(QStringLiteral("0,2")), qPrintable(labels.join(u'|')));
        QVERIFY2(labels.contains(QStringLiteral("-1,5")), qPrintable(labels.join(u'|')));
        // One label with a point is enough to fail, so both axes are covered, not only the two
        // labels looked up above.
        for (const QString& label : labels)
            QVERIFY2(!label.contains(u'.'), qPrintable(label));
    }

    void draggingDownRightZoomsToTheRectangle() {
        add(*chart_, {{0, 0}, {10, 10}});
        QCoreApplication::processEvents();
        QVERIFY(!chart_->isZoomed());
        drag(viewPointAt(0.25, 0.25), viewPointAt(0.75, 0.75));
        QVERIFY(chart_->isZoomed());
        const TChart::Range x = chart_->bottomAxisRange();
        const TChart::Range y = chart_->leftAxisRange();
        // Within a pixel of the dragged quarter marks.
        const double pixel = 10.0 / chart_->chart()->plotArea().width() * 1.5;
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
        // Moving left is enough to restore the view even when the drag goes down, and moving up is
        // enough without any sideways movement; only a drag both right and down zooms in these
        // tests.
        QTest::newRow("left and down") << QPointF(0.7, 0.3) << QPointF(0.3, 0.7);
    }
    void draggingTowardsTheTopLeftRestoresTheFullView() {
        QFETCH(QPointF, from);
        QFETCH(QPointF, to);
        add(*chart_, {{0, 0}, {10, 10}});
        // The full ranges must be read before the first drag, because the axis ranges report the
        // zoomed view afterwards.
        const TChart::Range fullX = chart_->bottomAxisRange();
        const TChart::Range fullY = chart_->leftAxisRange();
        drag(viewPointAt(0.2, 0.2), viewPointAt(0.6, 0.6));
        QVERIFY(chart_->isZoomed());
        drag(viewPointAt(from.x(), from.y()), viewPointAt(to.x(), to.y()));
        QVERIFY(!chart_->isZoomed());
        QCOMPARE(chart_->bottomAxisRange(), fullX);
        QCOMPARE(chart_->leftAxisRange(), fullY);
    }

    void aClickWithoutDraggingNeitherZoomsNorRestores() {
        add(*chart_, {{0, 0}, {10, 10}});
        drag(viewPointAt(0.2, 0.2), viewPointAt(0.6, 0.6));
        const TChart::Range zoomed = chart_->bottomAxisRange();
        const QPoint at = viewPointAt(0.5, 0.5);
        // Two pixels right and one down is the zooming direction, so only the shortness of the
        // movement keeps it from counting as a drag. The chart is zoomed beforehand to show that
        // such a click does not restore the full view either.
        drag(at, at + QPoint(2, 1));
        QVERIFY(chart_->isZoomed());
        QCOMPARE(chart_->bottomAxisRange(), zoomed);
    }

    void newPointsShowTheWholeSeriesAgain() {
        add(*chart_, {{0, 0}, {10, 10}});
        drag(viewPointAt(0.2, 0.2), viewPointAt(0.6, 0.6));
        QVERIFY(chart_->isZoomed());
        chart_->series().clear();
        add(*chart_, {{0, 0}, {20, 1}});
        QVERIFY(!chart_->isZoomed());
        // The range must come from the new points, 0 to 20, and not from the old zoom or the old
        // data's 0 to 10.
        QCOMPARE(chart_->bottomAxisRange(), (TChart::Range{0, 20}));
    }

    void theNoFillSchemePaintsAPlainBackgroundAndTheFilledOneAGradient() {
        add(*chart_, {{0, 0}, {10, 10}});
        // The step path runs along the bottom and up the right edge, so the top left corner shows
        // background only.
        const QPoint corner = viewPointAt(0.05, 0.05);
        chart_->setBackgroundGradientVisible(false);
        chart_->setChartColor(Qt::white);
        QCoreApplication::processEvents();
        QCOMPARE(chart_->viewport()->grab().toImage().pixelColor(corner), QColor(Qt::white));
        chart_->setBackgroundGradientVisible(true);
        const QImage filled = chart_->viewport()->grab().toImage();
        const QColor nearTopLeft = filled.pixelColor(corner);
        const QColor nearBottomRight = filled.pixelColor(viewPointAt(0.95, 0.95));
        QVERIFY(nearTopLeft != QColor(Qt::white));
        QVERIFY(nearTopLeft.blue() > nearTopLeft.red());
        QVERIFY(nearBottomRight.lightness() < nearTopLeft.lightness()); // towards #004080
    }

    void whiteTextsReadOnTheLightEndOfTheGradient() {
        // The gradient starts at the top left corner; small white texts need 4.5:1 there.
        const QColor light = chart_->viewport()->grab().toImage().pixelColor(0, 0);
        auto luminance = [](const QColor& c) {
            auto channel = [](double v) {
                return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
            };
            return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
                   0.0722 * channel(c.blueF());
        };
        // White has luminance 1, so the ratio is (1 + 0.05) / (L + 0.05). Reaching 4.5 requires L
        // to be at most about 0.183; a lighter gradient start would fail.
        const double contrast = 1.05 / (luminance(light) + 0.05);
        QVERIFY2(contrast >= 4.5,
                 qPrintable(QStringLiteral("%1 on %2").arg(contrast).arg(light.name())));
    }

    void theSeriesIsDrawnInItsColour() {
        // A horizontal step across the middle of the plot.
        add(*chart_, {{0, 0}, {0, 5}, {10, 5}, {10, 10}});
        chart_->setBackgroundGradientVisible(false);
        chart_->setChartColor(Qt::white);
        chart_->series().setColor(Qt::black);
        QCoreApplication::processEvents(); // the drawing catches up in the event loop
        const QImage image = chart_->viewport()->grab().toImage();
        const QPoint middle = viewPointAt(0.5, 0.5);
        bool found = false;
        // The line may fall a pixel or so off the computed middle through rounding, so five pixels
        // in a column are searched. The match is exact, so one of them must be pure black and not
        // a blended shade.
        for (int dy = -2; dy <= 2 && !found; ++dy)
            found = image.pixelColor(middle + QPoint(0, dy)) == QColor(Qt::black);
        QVERIFY(found);
    }

    void startsWithTheFilledSchemeAndAnEmptyTitle() {
        QVERIFY(chart_->title().isEmpty());
        QVERIFY(!chart_->chart()->legend()->isVisible());
        QVERIFY(chart_->isBackgroundGradientVisible());
        QCOMPARE(chart_->titleFont().family(), QStringLiteral("Arial"));
        // QFont::pixelSize() returns -1 for a font sized in points, so these checks also require
        // the fonts to be set in pixels.
        QCOMPARE(chart_->titleFont().pixelSize(), 13);
        QCOMPARE(chart_->bottomAxisLabelsFont().pixelSize(), 11);
        QCOMPARE(chart_->titleColor(), QColor(Qt::white));
        QCOMPARE(chart_->bottomAxisTickLength(), 7);
        QVERIFY(chart_->leftAxisAutomaticMaximum());
        chart_->setTitle(QStringLiteral("Эмпирическая функция распределения"));
        QCOMPARE(chart_->chart()->title(), QStringLiteral("Эмпирическая функция распределения"));
        chart_->setAccessibleName(QStringLiteral("График"));
        QCOMPARE(chart_->accessibleName(), QStringLiteral("График"));
    }
};

// The macro's main() creates the QApplication that widgets need before any test runs. The
// generated moc code is included after it because the Q_OBJECT class is defined in this source
// file, not in a header.
QTEST_MAIN(StepChartTest)
#include "test_step_chart.moc"
