// SPDX-License-Identifier: MIT
#include "working_pane.h"

#include "results_export.h"

#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>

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
    AppendTable(html, step.Rows, false);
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
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int start = std::max(from, fragment.position());
            const int end = std::min(to, fragment.position() + fragment.length());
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
    setHtml(WorkingHtml(section, heading));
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
