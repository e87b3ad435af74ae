// SPDX-License-Identifier: MIT
#include "report_test_support.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace pelor::testing {

TSampleStats ComputedSample(const QStringList& values) {
    std::vector<std::string> texts;
    for (const QString& value : values)
        texts.push_back(value.toStdString());
    TSampleStats stats;
    LoadSample(stats, std::int32_t(texts.size()), texts);
    return stats;
}

QByteArray ToolOutput(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        QTest::qFail(
            qPrintable(QStringLiteral("%1 failed: %2")
                           .arg(program, QString::fromUtf8(process.readAllStandardError()))),
            __FILE__, __LINE__);
        return {};
    }
    return process.readAllStandardOutput();
}

std::vector<QStringList> MarkupRows(const QString& markup, const QString& row,
                                    const QString& cell) {
    std::vector<QStringList> rows;
    const QRegularExpression rowPattern(QStringLiteral("<(%1)\\b[^>]*>(.*?)</\\1>").arg(row),
                                        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression cellPattern(QStringLiteral("<(%1)\\b[^>]*>(.*?)</\\1>").arg(cell),
                                         QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    for (auto r = rowPattern.globalMatch(markup); r.hasNext();) {
        const QString rowText = r.next().captured(2);
        QStringList cells;
        for (auto c = cellPattern.globalMatch(rowText); c.hasNext();) {
            QString content = c.next().captured(2);
            content.remove(tag);
            content.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            cells << content.trimmed();
        }
        // A short row (the series' last, a table cut by an error) fills its row with empty cells.
        while (!cells.isEmpty() && cells.back().isEmpty())
            cells.removeLast();
        rows.push_back(cells);
    }
    return rows;
}

namespace {

QStringList Cells(const std::vector<std::string>& row) {
    QStringList cells;
    for (const std::string& text : row)
        cells << QString::fromStdString(text);
    return cells;
}

} // namespace

std::vector<QStringList> ExpectedRows(const LabReport& report) {
    std::vector<QStringList> rows;
    const auto pairs = std::size_t(report.seriesColumnPairs);
    for (std::size_t first = 0; first < report.series.size(); first += pairs) {
        QStringList cells;
        for (std::size_t i = first; i < first + pairs && i < report.series.size(); ++i)
            cells << QString::number(i + 1) << QString::fromStdString(report.series[i]);
        rows.push_back(cells);
    }
    const std::vector<std::vector<std::string>> function =
        InColumnGroups(report.distributionFunction.rows, report.distributionFunctionColumnPairs);
    for (const std::vector<std::vector<std::string>>* table :
         {&function, &report.equalInterval.rows, &report.equalProbability.rows}) {
        for (const std::vector<std::string>& row : *table)
            rows.push_back(Cells(row));
    }
    // The characteristics and criteria: a note as its one text, a name and its value as two.
    for (const ReportTable* table : {&report.characteristics, &report.goodnessOfFit}) {
        for (std::size_t r = 0; r < table->rows.size(); ++r) {
            const std::vector<std::string>& row = table->rows[r];
            switch (RowKind(*table, r)) {
            case ReportRowKind::Note:
                rows.push_back({QString::fromStdString(row[0])});
                break;
            case ReportRowKind::NameValue:
                rows.push_back({QString::fromStdString(row[0]), QString::fromStdString(row[4])});
                break;
            case ReportRowKind::Cells: {
                QStringList cells = Cells(row);
                while (!cells.isEmpty() && cells.back().isEmpty())
                    cells.removeLast();
                if (!cells.isEmpty())
                    rows.push_back(cells);
                break;
            }
            }
        }
    }
    return rows;
}

QString RowPattern(const QStringList& cells) {
    QStringList escaped;
    for (const QString& cell : cells)
        escaped << QRegularExpression::escape(cell);
    return QStringLiteral("(^|\\s)") + escaped.join(QStringLiteral("\\s+")) +
           QStringLiteral("(\\s|$)");
}

} // namespace pelor::testing
