// SPDX-License-Identifier: MIT
#include "working_pane.h"

#include "results_export.h"

#include <QFontMetricsF>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>

#include <algorithm>
#include <string_view>

namespace pelor {

namespace {

// A control's outcome is said in words; the colour only repeats it.
const char* const kHoldsColour = "#1a7f37";
const char* const kFailsColour = "#b3261e";
const char* const kHoldsText = "✔ контроль выполнен";
const char* const kFailsText = "✘ контроль не выполнен";
// Steps under their words, so that the eye finds each formula line below its paragraph.
const char* const kStepIndent = "margin-left: 14px";

void Append(QString& html, std::string_view utf8) {
    html += QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

void AppendMath(QString& html, std::string_view markup) {
    Append(html, MathHtml(markup));
}

// Cells are markup; the first row is the header. Numbers right-aligned, so that their digits
// line up; the legend's meanings are words and read from the left.
void AppendTable(QString& html, const std::vector<std::vector<std::string>>& rows, bool wordsLeft) {
    if (rows.empty())
        return;
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" "
                           "style=\"%1; border-collapse: collapse; border-color: #808080\">")
                .arg(QLatin1String(kStepIndent));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        html += QStringLiteral("<tr>");
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (r == 0) {
                html += QStringLiteral("<th bgcolor=\"%1\" align=\"center\">")
                            .arg(kTableHeaderColour.name());
                AppendMath(html, rows[r][c]);
                html += QStringLiteral("</th>");
            } else {
                html += wordsLeft ? QStringLiteral("<td align=\"left\">")
                                  : QStringLiteral("<td align=\"right\">");
                AppendMath(html, rows[r][c]);
                html += QStringLiteral("</td>");
            }
        }
        html += QStringLiteral("</tr>");
    }
    html += QStringLiteral("</table>");
}

// A step's table as aligned rows, one paragraph a row, its cells after tabs that the pane sets
// to the columns' widths (AlignRows): Qt's ruled tables take a tenth of a millisecond a row to
// lay out, and a long sample's table of terms has a row per value. The header row is bold on
// the header shade; every cell stands right-aligned, so that digits line up.
void AppendAlignedRows(QString& html, const std::vector<std::vector<std::string>>& rows) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
        html += QStringLiteral("<p style=\"%1; margin-top: %2px; margin-bottom: 0px; "
                               "white-space: pre\">")
                    .arg(QLatin1String(kStepIndent))
                    .arg(r == 0 ? 4 : 0);
        if (r == 0)
            html += QStringLiteral("<span style=\"background-color: %1; font-weight: bold\">")
                        .arg(kTableHeaderColour.name());
        for (const std::string& cell : rows[r]) {
            html += QLatin1Char('\t');
            AppendMath(html, cell);
        }
        if (r == 0)
            html += QLatin1Char('\t') + QStringLiteral("</span>");
        html += QStringLiteral("</p>");
    }
}

// "Formula = Substituted = Result", of the parts a step has.
void AppendFormulaLine(QString& html, const WorkingStep& step) {
    bool first = true;
    for (const std::string* part : {&step.Formula, &step.Substituted, &step.Result}) {
        if (part->empty())
            continue;
        if (!first)
            html += QStringLiteral(" = ");
        AppendMath(html, *part);
        first = false;
    }
}

void AppendCheck(QString& html, WorkingCheck check, bool afterFormula) {
    if (check == WorkingCheck::None)
        return;
    if (afterFormula)
        html += QStringLiteral(" — ");
    const bool holds = check == WorkingCheck::Holds;
    html += QStringLiteral("<span style=\"color: %1; font-weight: bold\">")
                .arg(QLatin1String(holds ? kHoldsColour : kFailsColour));
    Append(html, holds ? kHoldsText : kFailsText);
    html += QStringLiteral("</span>");
}

void AppendStep(QString& html, const WorkingStep& step) {
    const bool hasLine = !step.Formula.empty() || !step.Substituted.empty() || !step.Result.empty();
    const bool heading =
        !hasLine && step.Note.empty() && step.Rows.empty() && step.Check == WorkingCheck::None;
    if (heading) {
        html += QStringLiteral("<p style=\"margin-top: 10px\"><b>");
        AppendMath(html, step.What);
        html += QStringLiteral("</b></p>");
        return;
    }
    if (!step.What.empty()) {
        html += QStringLiteral("<p style=\"margin-top: 8px\">");
        AppendMath(html, step.What);
        html += QStringLiteral("</p>");
    }
    if (hasLine || step.Check != WorkingCheck::None) {
        html += QStringLiteral("<p style=\"%1\">").arg(QLatin1String(kStepIndent));
        AppendFormulaLine(html, step);
        AppendCheck(html, step.Check, hasLine);
        html += QStringLiteral("</p>");
    }
    if (!step.Note.empty()) {
        html += QStringLiteral("<p style=\"%1\"><i>").arg(QLatin1String(kStepIndent));
        AppendMath(html, step.Note);
        html += QStringLiteral("</i></p>");
    }
    AppendAlignedRows(html, step.Rows);
}

// A fragment as plain text: a subscript, a superscript or an overlined run read back through the
// markup it was drawn from.
QString PlainOf(const QString& text, const QTextCharFormat& format) {
    QString plain = text;
    plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
    plain.replace(QChar::Nbsp, QLatin1Char(' '));
    plain.remove(QChar::ObjectReplacementCharacter);
    std::string_view opening;
    if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        opening = "_{";
    else if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        opening = "^{";
    else if (format.fontOverline())
        opening = "\\bar{";
    if (opening.empty() || plain.contains(QLatin1Char('{')) || plain.contains(QLatin1Char('}')))
        return plain;
    const std::string markup = std::string(opening) + plain.toStdString() + "}";
    return QString::fromStdString(MathPlainText(markup));
}

// What stands between two blocks that follow each other: a tab between the cells of a table's
// row, a blank within one cell, a line break everywhere else.
QString Between(const QTextBlock& before, const QTextBlock& after) {
    QTextTable* first = QTextCursor(before).currentTable();
    QTextTable* second = QTextCursor(after).currentTable();
    if (first == nullptr || first != second)
        return QStringLiteral("\n");
    const QTextTableCell a = first->cellAt(before.position());
    const QTextTableCell b = first->cellAt(after.position());
    if (a.row() != b.row())
        return QStringLiteral("\n");
    return a.column() == b.column() ? QStringLiteral(" ") : QStringLiteral("\t");
}

// The rows of one step's table: the paragraphs that start with a tab, from a header on.
bool IsRow(const QTextBlock& block) {
    return block.text().startsWith(QLatin1Char('\t'));
}

// Sets the tab stops of each aligned table (AppendAlignedRows): a right-aligned stop at the right
// edge of each column, its width that of its widest cell and a gap, and one past the last column,
// to which the header's shade runs.
void AlignRows(QTextDocument& document, const QFont& font) {
    QFont bold = font;
    bold.setBold(true);
    const QFontMetricsF plain(font);
    const QFontMetricsF header(bold);
    const qreal gap = plain.horizontalAdvance(QStringLiteral("0000"));
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (QTextBlock block = document.begin(); block.isValid();) {
        if (!IsRow(block)) {
            block = block.next();
            continue;
        }
        std::vector<QTextBlock> rows;
        std::vector<qreal> widths;
        for (; block.isValid() && IsRow(block); block = block.next()) {
            const QFontMetricsF& metrics = rows.empty() ? header : plain;
            QStringList cells = block.text().split(QLatin1Char('\t'));
            if (rows.empty() && cells.size() > 1 && cells.back().isEmpty())
                cells.removeLast(); // the header's closing tab
            for (qsizetype c = 1; c < cells.size(); ++c) {
                if (widths.size() < std::size_t(c))
                    widths.resize(std::size_t(c), 0);
                widths[std::size_t(c - 1)] =
                    std::max(widths[std::size_t(c - 1)], metrics.horizontalAdvance(cells[c]));
            }
            rows.push_back(block);
        }
        QList<QTextOption::Tab> tabs;
        qreal edge = 0;
        for (const qreal width : widths) {
            edge += width + gap;
            tabs.append(QTextOption::Tab(edge, QTextOption::RightTab));
        }
        tabs.append(QTextOption::Tab(edge + gap / 2, QTextOption::LeftTab));
        for (const QTextBlock& row : rows) {
            QTextBlockFormat format = row.blockFormat();
            format.setTabPositions(tabs);
            QTextCursor(row).setBlockFormat(format);
        }
    }
    cursor.endEditBlock();
}

} // namespace

QString WorkingHtml(const WorkingSection& section, const WorkingHeading& heading) {
    QString html;
    html.reserve(4096);
    html += QStringLiteral("<html><body><h3>");
    AppendMath(html, section.Title);
    html += QStringLiteral("</h3>");
    if (!heading.Context.empty()) {
        html += QStringLiteral("<p><i>");
        AppendMath(html, heading.Context);
        html += QStringLiteral("</i></p>");
    }
    if (!heading.Legend.empty()) {
        html += QStringLiteral("<p style=\"margin-top: 8px\"><b>Обозначения</b></p>");
        AppendTable(html, heading.Legend, true);
    }
    if (section.Steps.empty())
        html += QStringLiteral("<p><i>Шаги этого раздела не расписаны.</i></p>");
    for (const WorkingStep& step : section.Steps)
        AppendStep(html, step);
    html += QStringLiteral("</body></html>");
    return html;
}

QString WorkingPlainText(const QTextCursor& selection) {
    const QTextDocument* document = selection.document();
    const int from = selection.selectionStart();
    const int to = selection.selectionEnd();
    if (document == nullptr || from >= to)
        return {};
    QString text;
    QTextBlock previous;
    for (QTextBlock block = document->findBlock(from); block.isValid() && block.position() < to;
         block = block.next()) {
        if (previous.isValid())
            text += Between(previous, block);
        // A row of an aligned table reads as its cells between tabs: the tab before its first
        // cell and the one after the header's last are only there to place them.
        int first = block.position();
        int last = block.position() + block.length() - 1;
        if (IsRow(block)) {
            ++first;
            if (block.text().endsWith(QLatin1Char('\t')))
                --last;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max({from, first, fragment.position()});
            const int end = std::min({to, last, fragment.position() + fragment.length()});
            if (start < end)
                text += PlainOf(fragment.text().mid(start - fragment.position(), end - start),
                                fragment.charFormat());
        }
        previous = block;
    }
    return text;
}

TWorkingPane::TWorkingPane(QWidget* parent) : QTextBrowser(parent) {
    setOpenLinks(false);
    setFrameShape(QFrame::NoFrame);
    // Keyboard selection too, so that Shift and the arrows extend a selection as in an editor.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void TWorkingPane::showWorking(const WorkingSection& section, const WorkingHeading& heading) {
    // Made apart from the view and laid out once, when the view takes it; the one it replaces
    // goes with it.
    auto* document = new QTextDocument(this);
    document->setDefaultFont(font());
    document->setDocumentMargin(this->document()->documentMargin());
    document->setHtml(WorkingHtml(section, heading));
    AlignRows(*document, font());
    setDocument(document);
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    topic_ = section.Topic;
    shown_ = true;
}

QString TWorkingPane::selectedPlainText() const {
    return WorkingPlainText(textCursor());
}

QString TWorkingPane::wholePlainText() const {
    QTextCursor all(document());
    all.select(QTextCursor::Document);
    return WorkingPlainText(all);
}

QMimeData* TWorkingPane::createMimeDataFromSelection() const {
    auto* data = new QMimeData;
    data->setText(selectedPlainText());
    return data;
}

} // namespace pelor
