// SPDX-License-Identifier: MIT
// What the windows' grids show, over generated samples of every magnitude and size (subnormal to
// the largest doubles, negative values, ties, 3 to 500 values) and long value texts: every cell in
// view, in the input grid, in both views of the second grid and in both tables of the results
// window, shows either its whole text or a prefix of it marked with an ellipsis where it stops,
// within the part of the cell in view; a cut text has the whole text as its tooltip.

#include "TForm1.h"
#include "TForm2.h"
#include "chart_samples.h"
#include "number_texts.h"
#include "side_bar.h"
#include "spin_edit.h"
#include "string_grid.h"
#include "ui_test_support.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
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

            TForm2 results(form.SampleStats(), &form);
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
};

QTEST_MAIN(TestShownNumbers)
#include "test_shown_numbers.moc"
