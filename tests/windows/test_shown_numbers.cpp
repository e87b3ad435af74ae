// SPDX-License-Identifier: MIT
// What the windows' grids show, over generated samples of every magnitude and size (subnormal to
// the largest doubles, negative values, ties, 3 to 500 values) and long value texts: every cell in
// view, in the input grid, in both views of the second grid and in both tables of the results
// window, shows either its whole text or a prefix of it marked with an ellipsis where it stops,
// within the part of the cell in view; a cut text has the whole text as its tooltip. In both
// histogram tables a width, frequency or density that is not 0 never reads as zeros only.

#include "TForm1.h"
#include "TForm2.h"
#include "chart_samples.h"
#include "engine_errors.h"
#include "equal_interval.h"
#include "equal_probability.h"
#include "number_texts.h"
#include "side_bar.h"
#include "spin_edit.h"
#include "string_grid.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using pelor::TForm1;
using pelor::TForm2;
using pelor::TStringGrid;
using pelor::testing::FakeSeams;

namespace {

struct TextSample {
    std::string name;
    QStringList texts;
};

std::vector<TextSample> Samples() {
    std::vector<TextSample> samples;
    for (const pelor::testing::ChartSample& chart : pelor::testing::GeneratedChartSamples()) {
        QStringList texts;
        // Typed in no particular order: the series sorts them.
        for (int i = chart.stats.SampleSize; i >= 1; --i)
            texts << QString::fromStdString(pelor::FloatToStr(chart.stats.SortedValues[i]));
        samples.push_back({chart.name, texts});
    }
    samples.push_back(
        {"long value texts",
         {QStringLiteral("-0,00000000000000000000000000000012345678901234567890"),
          QStringLiteral("123456789012345678901234567890,5"), QStringLiteral("   -1234,5678   "),
          QStringLiteral("-98765432,1"), QStringLiteral("4567890,0625"), QStringLiteral("187,3")}});
    samples.push_back(
        {"a long number of a hundred thousand digits",
         {QStringLiteral("1,") + QString(100000, QLatin1Char('0')) + QStringLiteral("E300"),
          QStringLiteral("-1"), QStringLiteral("2")}});
    return samples;
}

// Checks every cell of the grid that is in view, page by page from the top, and counts them.
void CheckShownCells(TStringGrid& grid, const std::string& where, int& checked) {
    const int margin = grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
    const QFontMetrics metrics(grid.font());
    for (int col = 0; col < grid.colCount(); ++col) {
        const QString text = grid.cell(col, 0);
        const QString shown = grid.shownHeaderText(col);
        const std::string cell = where + ", header of column " + std::to_string(col) + " " +
                                 text.toStdString() + " shown as " + shown.toStdString();
        ++checked;
        QVERIFY2(shown == text ||
                     (shown.endsWith(QChar(0x2026)) && text.startsWith(shown.chopped(1))),
                 cell.c_str());
    }
    QScrollBar* bar = grid.verticalScrollBar();
    for (int page = bar->minimum();; page = std::min(page + bar->pageStep(), bar->maximum())) {
        bar->setValue(page);
        for (int row = 1; row < grid.rowCount(); ++row) {
            for (int col = 0; col < grid.colCount(); ++col) {
                const QModelIndex index = grid.model()->index(row - 1, col);
                const QRect visible = grid.visualRect(index).intersected(grid.viewport()->rect());
                if (visible.width() < 8 || visible.height() < 8)
                    continue;
                const QString text = grid.cell(col, row);
                const QString shown = grid.shownText(col, row);
                const std::string cell = where + ", cell (" + std::to_string(col) + ", " +
                                         std::to_string(row) + ") " + text.left(60).toStdString() +
                                         " shown as " + shown.toStdString();
                ++checked;
                QVERIFY2(metrics.horizontalAdvance(shown) <= visible.width() - 2 * margin ||
                             shown.size() <= 1,
                         cell.c_str());
                if (shown == text)
                    continue;
                QVERIFY2(shown.endsWith(QChar(0x2026)), cell.c_str());
                QVERIFY2(text.startsWith(shown.chopped(1)), cell.c_str());
                if (visible.width() >= 40 && !text.trimmed().isEmpty())
                    QVERIFY2(!shown.chopped(1).trimmed().isEmpty(), cell.c_str());
                if (text.size() <= 1024)
                    QVERIFY2(index.data(Qt::ToolTipRole).toString() == text, cell.c_str());
            }
        }
        if (page == bar->maximum())
            break;
    }
}

// A cell text with no digit but zeros: it reads as 0.
bool ReadsAsZero(const QString& text) {
    return !text.contains(QRegularExpression(QStringLiteral("[1-9]")));
}

struct HistogramTable {
    int item;                    // the side-bar item of the "Таблицы" section
    std::string name;            // for the failure messages
    std::vector<bool> zeroWidth; // per row, 1-based: the interval's width is 0
    std::vector<bool> zeroCount; // per row, 1-based: the interval holds no value
};

// Which widths and counts are 0, from the engine's own boundaries and counts: the equal-interval
// width (x(n) - x(1)) / k is the same in every row; an equal-probability interval is as wide as
// its boundaries lie apart and always holds a value. Empty when the engine cannot build them.
std::vector<HistogramTable> ZeroQuantities(const pelor::TSampleStats& stats) {
    std::vector<HistogramTable> tables;
    try {
        const std::vector<double> counts = pelor::EqualIntervalCounts(stats);
        const long double spread =
            static_cast<long double>(stats.SortedValues[stats.SampleSize]) - stats.SortedValues[1];
        const bool zero = static_cast<double>(spread / stats.IntervalCount) == 0;
        HistogramTable table{0, "equal-interval", std::vector<bool>(counts.size(), zero), {}};
        for (double count : counts)
            table.zeroCount.push_back(count == 0);
        tables.push_back(table);
    } catch (const pelor::Exception&) {
    }
    const std::vector<double> bounds = pelor::EqualProbabilityBounds(stats);
    HistogramTable table{1, "equal-probability", {false}, std::vector<bool>(bounds.size(), false)};
    for (std::size_t j = 1; j < bounds.size(); ++j)
        table.zeroWidth.push_back(bounds[j - 1] == bounds[j]);
    tables.push_back(table);
    return tables;
}

} // namespace

class TestShownNumbers : public QObject {
    Q_OBJECT

private slots:
    void everyShownCellIsWholeOrAMarkedPrefix() {
        FakeSeams seams;
        pelor::testing::ModalWatchdog watchdog;
        int computed = 0;
        int checked = 0;
        for (const TextSample& sample : Samples()) {
            TForm1 form;
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            const int n = std::max(3, static_cast<int>(sample.texts.size()));
            form.sampleSizeEdit()->setValueSilently(n);
            form.ElSpinEdit1Change(n);
            for (int i = 0; i < sample.texts.size(); ++i)
                form.inputGrid()->setCell(1, i + 1, sample.texts.at(i));
            seams.clearMessages();
            form.computeButton()->click();
            CheckShownCells(*form.inputGrid(), sample.name + ", input grid", checked);
            if (!seams.messages().empty())
                continue; // a sample the compute refuses (an overflow) has no results to show
            ++computed;
            CheckShownCells(*form.resultsGrid(), sample.name + ", variational series", checked);
            form.functionViewButton()->click();
            CheckShownCells(*form.resultsGrid(), sample.name + ", distribution function", checked);

            TForm2 results(form.SampleStats());
            results.showOnCharts(form.SampleStats().IntervalCount + 1);
            QVERIFY(QTest::qWaitForWindowExposed(&results));
            for (int item = 0; item < 2; ++item) {
                seams.clearMessages();
                QTest::mouseClick(results.sideBar()->sectionButton(2), Qt::LeftButton);
                QTest::mouseClick(results.sideBar()->itemButton(2, item), Qt::LeftButton);
                CheckShownCells(*results.tableGrid(),
                                sample.name + ", table " + std::to_string(item), checked);
            }
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY2(computed > 60, qPrintable(QString::number(computed)));
        qInfo("%d samples computed, %d cells checked", computed, checked);
    }

    // hj, p*j and f*j read as zeros only exactly where the width or the count is 0, whatever
    // the magnitude: a density of 2E-310 or a frequency of 0,001 shows its digits.
    void noWidthFrequencyOrDensityThatIsNotZeroReadsAsZero() {
        FakeSeams seams;
        pelor::testing::ModalWatchdog watchdog;
        int smallShown = 0; // cells written in the general format for their small value
        for (const pelor::testing::ChartSample& sample : pelor::testing::GeneratedChartSamples()) {
            TForm2 results(sample.stats);
            results.showOnCharts(sample.stats.IntervalCount + 1);
            QVERIFY(QTest::qWaitForWindowExposed(&results));
            for (const HistogramTable& table : ZeroQuantities(sample.stats)) {
                QTest::mouseClick(results.sideBar()->sectionButton(2), Qt::LeftButton);
                QTest::mouseClick(results.sideBar()->itemButton(2, table.item), Qt::LeftButton);
                const TStringGrid& grid = *results.tableGrid();
                for (int row = 1; row < grid.rowCount(); ++row) {
                    for (int col : {3, 5, 6}) {
                        const QString text = grid.cell(col, row);
                        if (text.isEmpty())
                            continue; // not delivered: the build stopped before it
                        const bool zero = col == 3 ? table.zeroWidth.at(std::size_t(row))
                                                   : table.zeroCount.at(std::size_t(row));
                        const std::string cell = sample.name + ", " + table.name + " table, (" +
                                                 std::to_string(col) + ", " + std::to_string(row) +
                                                 ") " + text.toStdString();
                        QVERIFY2(ReadsAsZero(text) == zero, cell.c_str());
                        const int decimals = col == 3 ? 3 : col == 5 ? 2 : 4;
                        const pelor::Extended value = pelor::StrToFloat(text.toStdString());
                        if (value != 0 && ReadsAsZero(QString::fromStdString(pelor::FloatToStrF(
                                              value, pelor::TFloatFormat::ffFixed, 6, decimals))))
                            ++smallShown;
                    }
                }
            }
        }
        // The samples hold small quantities, or the check above proves little.
        QVERIFY2(smallShown > 0, "no cell needed the general format");
        qInfo("%d cells in the general format for their small value", smallShown);
    }

    // The samples users reported, as the results window shows them: the cells that the fixed
    // format showed as zeros, whole in their columns.
    void smallQuantitiesOfReportedSamplesShowWhole_data() {
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        const QStringList salaries = {"25000", "31000", "47000", "52000", "78000"};
        QStringList fiveHundred;
        for (int i = 1; i <= 499; ++i)
            fiveHundred << QString::number(i);
        fiveHundred << QStringLiteral("10000");
        QTest::newRow("salaries' equal-interval density") << salaries << 0 << 1 << 6 << "2,264E-5";
        QTest::newRow("salaries' equal-probability density")
            << salaries << 1 << 3 << 6 << "1,538E-5";
        QTest::newRow("the frequency of a single value among 500")
            << fiveHundred << 0 << 5 << 5 << "0,002";
        QTest::newRow("the density of a single value among 500")
            << fiveHundred << 0 << 5 << 6 << "1E-6";
        QTest::newRow("an empty interval among 500 keeps its zeros")
            << fiveHundred << 0 << 3 << 6 << "0,0000";
    }

    void smallQuantitiesOfReportedSamplesShowWhole() {
        QFETCH(QStringList, values);
        QFETCH(int, item);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, text);
        FakeSeams seams;
        pelor::testing::ModalWatchdog watchdog;
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.sampleSizeEdit()->setValueSilently(int(values.size()));
        form.ElSpinEdit1Change(int(values.size()));
        for (int i = 0; i < values.size(); ++i)
            form.inputGrid()->setCell(1, i + 1, values.at(i));
        form.computeButton()->click();
        QVERIFY(seams.messages().empty());
        TForm2 results(form.SampleStats());
        results.showOnCharts(form.SampleStats().IntervalCount + 1);
        QVERIFY(QTest::qWaitForWindowExposed(&results));
        QTest::mouseClick(results.sideBar()->sectionButton(2), Qt::LeftButton);
        QTest::mouseClick(results.sideBar()->itemButton(2, item), Qt::LeftButton);
        QCOMPARE(results.tableGrid()->cell(col, row), text);
        QCOMPARE(results.tableGrid()->shownText(col, row), text);
    }
};

QTEST_MAIN(TestShownNumbers)
#include "test_shown_numbers.moc"
