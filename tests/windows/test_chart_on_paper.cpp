// SPDX-License-Identifier: MIT
// The results window's chart and the report's chart of the same builder's points label their
// axes alike: one rule of round steps and one text for each value, on the screen and on paper.
// Only the room differs (the report's fonts and plot are its own), so where the screen fits
// more bottom labels than the paper, the paper takes a coarser step of the same sequence.
#include "chart_samples.h"
#include "distribution_function.h"
#include "engine_errors.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "lab_report.h"
#include "report_chart.h"
#include "step_chart.h"

#include <QCoreApplication>
#include <QHash>
#include <QTest>

#include <cstdlib>
#include <string>
#include <vector>

using pelor::TSampleStats;

Q_DECLARE_METATYPE(TSampleStats)

namespace {

QStringList Texts(const std::vector<std::string>& labels) {
    QStringList texts;
    for (const std::string& label : labels)
        texts << QString::fromStdString(label);
    return texts;
}

long double ValueOf(QString label) {
    label.replace(u',', u'.');
    return std::strtold(label.toLatin1().constData(), nullptr);
}

// The samples users reported, whose labels are short enough for either chart's room.
bool IsReportedOrdinarySample(const std::string& name) {
    return name == "the five values from 25000 to 78000 that froze the first chart" ||
           name == "heights from 1510 to 1890" || name == "a range of 83" ||
           name == "subnormal values only";
}

} // namespace

class ChartOnPaperTest : public QObject {
    Q_OBJECT

private slots:
    void paperAndScreenLabelTheSameDataAlike_data() {
        QTest::addColumn<TSampleStats>("stats");
        QTest::addColumn<int>("chart");
        QTest::addColumn<bool>("sameRoom");
        for (const pelor::testing::ChartSample& sample : pelor::testing::GeneratedChartSamples()) {
            for (int chart = 0; chart < 3; ++chart) {
                QTest::newRow((sample.name + ", chart " + std::to_string(chart)).c_str())
                    << sample.stats << chart << IsReportedOrdinarySample(sample.name);
            }
        }
    }
    void paperAndScreenLabelTheSameDataAlike() {
        QFETCH(TSampleStats, stats);
        QFETCH(int, chart);
        QFETCH(bool, sameRoom);
        // As large as the results window shows its chart.
        pelor::TChart screen;
        screen.resize(557, 376);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        pelor::ReportChart paper;
        const pelor::PointSink append = [&](pelor::ChartPoint p) {
            screen.series().addXY(p.x, p.y);
            paper.points.push_back(p);
        };
        pelor::testing::DeliverChartPoints(stats, chart, append);
        if (chart == 0) {
            // As the results window and the report draw the distribution function.
            screen.setLeftAxisAutomaticMaximum(false);
            screen.setLeftAxisMaximum(1.02);
            paper.fixedMaximum = true;
            paper.maximum = 1.02;
        }
        QCoreApplication::processEvents();
        const pelor::ReportChartAxes axes = pelor::ReportChartAxesAt(paper, 1.0);

        QCOMPARE(Texts(axes.left.labels), screen.leftAxisLabels());
        const QStringList onScreen = screen.bottomAxisLabels();
        const QStringList onPaper = Texts(axes.bottom.labels);
        if (sameRoom) {
            QCOMPARE(onPaper, onScreen);
            return;
        }
        QVERIFY2(onPaper.size() <= onScreen.size(),
                 qPrintable(onPaper.join(u' ') + QStringLiteral(" | ") + onScreen.join(u' ')));
        QHash<long double, QString> screenText;
        for (const QString& label : onScreen)
            screenText.insert(ValueOf(label), label);
        for (const QString& label : onPaper) {
            const auto same = screenText.constFind(ValueOf(label));
            if (same != screenText.cend())
                QCOMPARE(label, *same);
        }
    }

    // Every planned label reaches the paper, in black: the SVG drawing holds each as a text.
    void everyPlannedLabelIsWrittenInBlack() {
        const auto samples = pelor::testing::GeneratedChartSamples();
        for (const pelor::testing::ChartSample& sample : samples) {
            if (!IsReportedOrdinarySample(sample.name))
                continue;
            pelor::ReportChart paper;
            paper.title = "Равноинтервальная гистограмма";
            try {
                pelor::EqualIntervalChartPoints(
                    sample.stats, [&](pelor::ChartPoint p) { paper.points.push_back(p); });
            } catch (const pelor::Exception&) {
            }
            const QString svg = QString::fromUtf8(pelor::ReportChartSvg(paper));
            const pelor::ReportChartAxes axes = pelor::ReportChartAxesAt(paper, 1.0);
            for (const auto* plan : {&axes.bottom, &axes.left}) {
                QVERIFY(!plan->labels.empty());
                for (const std::string& label : plan->labels) {
                    const QString end =
                        QStringLiteral(">%1</text>").arg(QString::fromStdString(label));
                    const qsizetype at = svg.indexOf(end);
                    QVERIFY2(at >= 0,
                             qPrintable(QString::fromStdString(sample.name + ": " + label)));
                    const QString element =
                        svg.mid(svg.lastIndexOf(u'<', at), at - svg.lastIndexOf(u'<', at));
                    QVERIFY2(
                        element.contains(QStringLiteral("fill=\"#000000\" fill-opacity=\"1\"")),
                        qPrintable(element));
                }
            }
        }
    }
};

QTEST_MAIN(ChartOnPaperTest)
#include "test_chart_on_paper.moc"
