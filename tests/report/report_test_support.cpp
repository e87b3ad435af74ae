// SPDX-License-Identifier: MIT
#include "report_test_support.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace pelor::testing {

// Supplies both sides of a report test: inputs with known contents, and the means to read a
// written file back. ToolOutput and MarkupRows turn a file into text or rows of cells, while
// ExpectedRows builds rows of the same form from the LabReport, and RowPattern turns such a row
// into a search in laid-out text. MarkupRows and ExpectedRows both drop empty cells at the end of
// a row, so a change to that rule in one has to be matched in the other. The fixtures are fixed
// texts that nothing here computes.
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
    // waitForFinished returns false both when the program cannot start and after 60 seconds, so
    // the exit status and code are read only for a process that has ended.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        // The QFAIL macro returns without a value, which this function cannot do. qFail only
        // records the failure: the caller goes on with an empty array.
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
    // The back-reference makes the closing tag match the name that opened, which matters for
    // "td|th", and \b keeps "tr" from matching "track". The match ends at the first closing tag,
    // so rows must not be nested. Group 2 is the content.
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
            // Tags go before entities are read back; otherwise a cell's text "&lt;b&gt;" would
            // become "<b>" and be removed as a tag.
            content.remove(tag);
            // "&amp;" comes last: "&amp;lt;" must end as the text "&lt;", not be decoded a second
            // time to "<".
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
        // A row with nothing but empty cells still adds an empty list, so there is one entry for
        // each row matched.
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
    // Must be at least 1, because the loop below advances by it.
    const auto pairs = std::size_t(report.seriesColumnPairs);
    // With 10 values and 4 pairs the rows start at 0, 4 and 8; the last holds values 9 and 10 as
    // four cells and is not padded to eight.
    for (std::size_t first = 0; first < report.series.size(); first += pairs) {
        QStringList cells;
        for (std::size_t i = first; i < first + pairs && i < report.series.size(); ++i)
            cells << QString::number(i + 1) << QString::fromStdString(report.series[i]);
        rows.push_back(cells);
    }
    // Kept in a named variable because the loop below holds a pointer to it.
    const std::vector<std::vector<std::string>> function =
        InColumnGroups(report.distributionFunction.rows, report.distributionFunctionColumnPairs);
    for (const std::vector<std::vector<std::string>>* table :
         {&function, &report.equalInterval.rows, &report.equalProbability.rows}) {
        // Unlike the criteria rows further down, these keep their empty cells.
        for (const std::vector<std::string>& row : *table)
            rows.push_back(Cells(row));
    }
    // The characteristics and criteria: a note as its one text, a name and its value as two.
    for (const ReportTable* table : {&report.characteristics, &report.goodnessOfFit}) {
        for (std::size_t r = 0; r < table->rows.size(); ++r) {
            const std::vector<std::string>& row = table->rows[r];
            // A NameValue row has its value in the fifth cell, and the cells between are ignored.
            // A Cells row loses only its trailing empty cells, so {"a", "", "b", ""} gives {"a",
            // "", "b"}, and one that is wholly empty is left out.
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

std::vector<WorkingSection> WorkingFixture(std::size_t longRows) {
    std::vector<WorkingSection> sections;
    for (const WorkingTopic topic : WorkingTopics)
        sections.push_back({topic, WorkingTitle(topic), {}});
    // Indexes by the topic's numeric value, so WorkingTopics must list the topics in enum order
    // from zero. The reference holds because no section is added after this point.
    auto steps = [&sections](WorkingTopic topic) -> std::vector<WorkingStep>& {
        return sections[std::size_t(topic)].Steps;
    };
    // The numbers agree with each other: 42 / 10 = 4,2 and (1 − 4,2)² = 10,24, and the column's
    // sum 40,1 is what the variance below divides by 9 to get 4,456.
    WorkingStep mean;
    mean.What = "Выборочное среднее";
    mean.Formula = "\\bar{x} = Σx_{i} / n";
    mean.Substituted = "(1 + 2 + 2,5 + … + 7 + 7) / 10 = 42 / 10";
    mean.Result = "4,2";
    mean.Rows = {{"i", "x_{i}", "(x_{i} − \\bar{x})^{2}"},
                 {"1", "1", "10,24"},
                 {"2", "2", "4,84"},
                 {"…", "…", "…"},
                 {"10", "7", "7,84"},
                 {"Σ", "42", "40,1"}};
    WorkingStep variance;
    variance.What = "Несмещённая оценка дисперсии S^{2}_{о}";
    variance.Formula = "S^{2}_{о} = Σ(x_{i} − \\bar{x})^{2} / (n − 1)";
    variance.Substituted = "40,1 / 9";
    variance.Result = "4,456";
    variance.Note = "промежуточные значения с 6 значащими цифрами; результат округлён до 4 "
                    "значащих цифр";
    steps(WorkingTopic::Estimates) = {mean, variance};

    WorkingStep function;
    function.What = "Эмпирическая функция F*(x) = (число x_{i} < x) / n";
    function.Rows = {{"№", "Значение", "Частота", "F*(x)"}};
    // Each row is distinct, from "1", "1,5", "1", "0,100001" on, so a row lost or repeated at a
    // page break can be told. Zero rows leave just the header.
    for (std::size_t r = 1; r <= longRows; ++r)
        function.Rows.push_back(
            {std::to_string(r), std::to_string(r) + ",5", "1", "0," + std::to_string(100000 + r)});
    steps(WorkingTopic::DistributionFunction) = {function};

    WorkingStep width;
    width.What = "Ширина интервала";
    width.Formula = "h = (x_{(n)} − x_{(1)}) / k";
    width.Substituted = "(7 − 1) / 3";
    width.Result = "2";
    WorkingStep counts;
    counts.What = "Сумма частот";
    counts.Formula = "ΣV_{j} = n";
    counts.Substituted = "3,5 + 2,5 + 4";
    counts.Result = "10";
    counts.Check = WorkingCheck::Holds;
    // The parts add up to 0,99, which agrees with the note and the failed control; the counts
    // above add up to 10 and hold.
    WorkingStep shares;
    shares.What = "Сумма относительных частот";
    shares.Formula = "Σp*_{j} = 1";
    shares.Substituted = "0,35 + 0,25 + 0,39";
    shares.Result = "0,99";
    shares.Note = "сумма 0,99 ≠ 1";
    shares.Check = WorkingCheck::Fails;
    steps(WorkingTopic::Intervals) = {width, counts, shares};

    WorkingStep median;
    median.What = "Медиана";
    median.Formula = "Me = (x_{(5)} + x_{(6)}) / 2";
    median.Substituted = "(4 + 4) / 2";
    median.Result = "4";
    steps(WorkingTopic::Characteristics) = {median};

    // Substituted stays empty, so a step with a formula and a table but no numbers put in is
    // covered; the verdict after it has What alone.
    WorkingStep chi;
    chi.What = "Статистика критерия";
    chi.Formula = "χ^{2}_{набл} = Σ(V_{j} − n·p_{j})^{2} / (n·p_{j})";
    chi.Result = "0";
    chi.Rows = {{"j", "V_{j}", "n·p_{j}"}, {"1–3", "10", "10,00"}};
    WorkingStep verdict;
    verdict.What = "Вывод невозможен: мало интервалов (l = 1, нужно не меньше 4)";
    steps(WorkingTopic::Pearson) = {chi, verdict};

    WorkingStep lambda;
    lambda.What = "Статистика Колмогорова";
    lambda.Formula = "λ = D·√n";
    lambda.Substituted = "0,1377·√10";
    lambda.Result = "0,4356";
    steps(WorkingTopic::Kolmogorov) = {lambda};
    return sections;
}

// The first row is the heading; the others pair a notation, with its markup, with a meaning.
std::vector<std::vector<std::string>> LegendFixture() {
    return {{"Обозначение", "Смысл"},
            {"\\bar{x}_{в} (X̅)", "выборочное среднее"},
            {"D_{в} (S^{2})", "выборочная дисперсия, смещённая оценка дисперсии"}};
}

// Repeats the 4,2 and 4,456 of WorkingFixture, so change them together.
std::vector<std::string> ConclusionsFixture() {
    return {"Выборочное среднее \\bar{x} = 4,2; исправленная дисперсия S^{2}_{о} = 4,456.",
            "χ^{2}_{набл} = 0 < χ^{2}_{кр}(0,05; 1) = 3,84: выборка согласуется с нормальным "
            "законом."};
}

// Cells are escaped because texts such as "F*(x)" hold regex characters. The ends demand a blank
// or the text's edge: {"1", "10"} matches "1   10" but neither "11 10" nor "1 100". An empty cell
// in the middle asks for at least two blanks.
QString RowPattern(const QStringList& cells) {
    QStringList escaped;
    for (const QString& cell : cells)
        escaped << QRegularExpression::escape(cell);
    return QStringLiteral("(^|\\s)") + escaped.join(QStringLiteral("\\s+")) +
           QStringLiteral("(\\s|$)");
}

} // namespace pelor::testing
