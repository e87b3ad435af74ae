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
#include <QTimer>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace pelor {

namespace {

// A control's outcome is said in words; the colour only repeats it.
const QColor kHoldsColour(0x1a, 0x7f, 0x37);
const QColor kFailsColour(0xb3, 0x26, 0x1e);
// Steps under their words, so that the eye finds each formula line below its paragraph.
constexpr qreal kStepIndent = 14;
// Marks the header row of an aligned table, whose closing tab only carries its shade.
constexpr int kHeaderRow = QTextFormat::UserProperty + 1;

using Rows = std::vector<std::vector<std::string>>;

// Qt breaks a line after a hyphen-minus that stands before a digit, and after a decimal comma
// that follows one, which would cut "-1,25" or "1,5E-5" in two: a word joiner after each keeps
// the number whole. Copies leave it out.
constexpr QChar kWordJoiner(0x2060);

QString Unbroken(const QString& text) {
    if (!text.contains(QLatin1Char('-')) && !text.contains(QLatin1Char(',')))
        return text;
    QString kept;
    kept.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        kept += text[i];
        const bool digitAfter = i + 1 < text.size() && text[i + 1].isDigit();
        const bool digitBefore = i > 0 && text[i - 1].isDigit();
        if (digitAfter &&
            (text[i] == QLatin1Char('-') || (text[i] == QLatin1Char(',') && digitBefore)))
            kept += kWordJoiner;
    }
    return kept;
}

// A cursor made afresh at `cursor`'s place that stays there when text is written at it: one
// copied from the writer's cursor moved on with it, and what followed was written before it.
QTextCursor PlaceMark(const QTextCursor& cursor) {
    QTextCursor mark(cursor.document());
    mark.setPosition(cursor.position());
    mark.setKeepPositionOnInsert(true);
    return mark;
}

// A cell of words rather than of a number or a formula: a sentence, two blanks and a few
// letters at least (a Cyrillic letter is two bytes of UTF-8, a Latin one a byte).
bool IsWords(std::string_view markup) {
    int letters = 0;
    int blanks = 0;
    for (std::size_t i = 0; i < markup.size(); ++i) {
        const auto byte = static_cast<unsigned char>(markup[i]);
        if (byte == ' ')
            ++blanks;
        else if ((byte >= 0xD0 && byte <= 0xD3) || (byte < 0x80 && std::isalpha(byte)))
            ++letters;
    }
    return blanks >= 2 && letters >= 6;
}

// The first rows of a long table and the first paragraphs of a working, written at once: about
// as many as the pane shows on a full-height screen.
constexpr std::size_t kRowsAtOnce = 45;
constexpr int kBlocksAtOnce = 45;

// Writes the pane's document block by block through a cursor: faster than Qt's HTML reader by
// far for a long sample, whose table of terms has a row per value, and each block gets its
// format (the tab stops of a table's rows) as it is made rather than in a second pass.
class Writer {
public:
    Writer(QTextDocument& document, const QFont& font)
        : cursor_(&document), plain_(font), bold_(font) {
        bold_.setBold(true);
    }
    /// Goes on after `at`, which ends a block, writing every table whole.
    Writer(const QTextCursor& at, const QFont& font)
        : cursor_(at), plain_(font), bold_(font), first_(false), defer_(false) {
        bold_.setBold(true);
    }

    /// The paragraphs written so far.
    int blocks() const { return blocks_; }

    /// Leaves `steps` to follow after the paragraphs written so far.
    void deferSteps(std::vector<WorkingStep> steps) {
        flush();
        DeferredPart later;
        later.end = PlaceMark(cursor_);
        later.steps = std::make_shared<const std::vector<WorkingStep>>(std::move(steps));
        deferred_.push_back(std::move(later));
    }

    ~Writer() { flush(); }

    /// A new paragraph; the first one takes the document's empty first block.
    void paragraph(const QTextBlockFormat& format = {}) {
        flush();
        ++blocks_;
        if (first_) {
            cursor_.setBlockFormat(format);
            first_ = false;
        } else {
            cursor_.insertBlock(format, QTextCharFormat());
        }
    }

    /// The runs of a markup text, each in `format` with its own style on top.
    void math(std::string_view markup, const QTextCharFormat& format = {}) {
        for (const MathRun& run : ParseMath(markup)) {
            QTextCharFormat styled = format;
            switch (run.Style) {
            case MathStyle::Plain:
                break;
            case MathStyle::Subscript:
                styled.setVerticalAlignment(QTextCharFormat::AlignSubScript);
                break;
            case MathStyle::Superscript:
                styled.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
                break;
            case MathStyle::Bar:
                styled.setFontOverline(true);
                break;
            }
            text(QString::fromStdString(run.Text), styled);
        }
    }

    /// Text in `format`; consecutive texts of one format go into the document at once, since
    /// each insertion costs a few microseconds and a table of 500 rows has thousands of cells.
    void text(const QString& text, const QTextCharFormat& format = {}) {
        if (!pending_.isEmpty() && format != pendingFormat_)
            flush();
        pending_ += Unbroken(text);
        pendingFormat_ = format;
    }

    /// Rows of a symbol and its meaning in words (the legend), the first a header: each
    /// meaning after a tab at a hanging indent just past the widest symbol, so that a meaning of
    /// several lines keeps its column.
    void definitions(const Rows& rows) {
        if (rows.empty())
            return;
        const QFontMetricsF bold(bold_);
        qreal indent = 0;
        for (const auto& row : rows) {
            if (!row.empty())
                indent = std::max(
                    indent, bold.horizontalAdvance(QString::fromStdString(MathPlainText(row[0]))));
        }
        indent += bold.horizontalAdvance(QStringLiteral("000"));
        QTextCharFormat header;
        header.setFontWeight(QFont::Bold);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            QTextBlockFormat format;
            format.setLeftMargin(kStepIndent + indent);
            format.setTextIndent(-indent);
            format.setTopMargin(r == 0 ? 4 : 1);
            format.setTabPositions({QTextOption::Tab(indent, QTextOption::LeftTab)});
            paragraph(format);
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                if (c > 0)
                    text(QStringLiteral("\t"), r == 0 ? header : QTextCharFormat());
                math(rows[r][c], r == 0 ? header : QTextCharFormat());
            }
        }
    }

    /// A step's table as aligned rows, one paragraph a row: each cell after a tab that stands
    /// right-aligned at its column's right edge, so that digits line up; the header row bold on
    /// the header shade, which a closing tab carries to the table's right edge. Qt's ruled
    /// tables take a tenth of a millisecond a row to lay out, and a long sample's table of terms
    /// has a row per value.
    void alignedRows(const std::vector<std::vector<std::string>>& rows) {
        if (rows.empty())
            return;
        const QFontMetricsF plain(plain_);
        const QFontMetricsF bold(bold_);
        // Each column as wide as its widest cell: the header measured, and of the other cells
        // the few longest in markup (reading and measuring each of thousands of cells would take
        // longer than the whole layout). The plain reading is a little wider than the drawn one
        // (its subscripts are full size): room to spare.
        constexpr std::size_t kMeasured = 4;
        std::vector<qreal> widths;
        std::vector<qreal> headerWidths;
        std::vector<std::vector<const std::string*>> longest;
        bool wordsLast = false;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (widths.size() < rows[r].size()) {
                widths.resize(rows[r].size(), 0);
                headerWidths.resize(rows[r].size(), 0);
                longest.resize(rows[r].size());
            }
            for (std::size_t c = 0; c < rows[r].size(); ++c) {
                const std::string& cell = rows[r][c];
                if (r == 0) {
                    widths[c] = headerWidths[c] =
                        bold.horizontalAdvance(QString::fromStdString(MathPlainText(cell)));
                    continue;
                }
                if (!wordsLast && c + 1 == rows[0].size() && c > 0 && IsWords(cell))
                    wordsLast = true;
                auto& kept = longest[c];
                const auto shorter = std::find_if(kept.begin(), kept.end(), [&](const auto* t) {
                    return t->size() < cell.size();
                });
                if (kept.size() < kMeasured)
                    kept.insert(shorter, &cell);
                else if (shorter != kept.end()) {
                    kept.insert(shorter, &cell);
                    kept.pop_back();
                }
            }
        }
        for (std::size_t c = 0; c < widths.size(); ++c) {
            for (const std::string* cell : longest[c])
                widths[c] =
                    std::max(widths[c],
                             plain.horizontalAdvance(QString::fromStdString(MathPlainText(*cell))));
        }
        // A last column of sentences ("< 5: присоединяется к следующей") reads from the left
        // and wraps under itself, rather than running past the pane's edge.
        const qreal gap = plain.horizontalAdvance(QStringLiteral("00"));
        QList<QTextOption::Tab> tabs;
        qreal edge = 0;
        qreal hanging = 0;
        for (std::size_t c = 0; c < widths.size(); ++c) {
            if (wordsLast && c + 1 == widths.size()) {
                hanging = edge + gap;
                tabs.append(QTextOption::Tab(hanging, QTextOption::LeftTab));
                edge = hanging + headerWidths[c];
            } else {
                edge += widths[c] + gap;
                tabs.append(QTextOption::Tab(edge, QTextOption::RightTab));
            }
        }
        tabs.append(QTextOption::Tab(edge + gap / 2, QTextOption::LeftTab));
        QTextBlockFormat body;
        body.setLeftMargin(kStepIndent + hanging);
        body.setTextIndent(-hanging);
        body.setNonBreakableLines(!wordsLast);
        body.setTabPositions(tabs);
        QTextBlockFormat header = body;
        header.setTopMargin(4);
        header.setProperty(kHeaderRow, true);
        header.setNonBreakableLines(true);
        // The rows beyond the first screenfuls follow once the pane has been painted: laying out
        // a row takes some ten microseconds, and the table of 500 terms would take the whole
        // frame.
        const std::size_t now = defer_ ? std::min(rows.size(), kRowsAtOnce + 1) : rows.size();
        writeRows(rows, 0, now, body, &header);
        if (now < rows.size()) {
            flush();
            DeferredPart later;
            later.end = PlaceMark(cursor_);
            later.format = body;
            later.rows =
                std::make_shared<const Rows>(rows.begin() + std::ptrdiff_t(now), rows.end());
            deferred_.push_back(std::move(later));
        }
    }

    /// Rows of a body, after the row the cursor ends.
    /// Rows from..to-1 in the format of a body row; row 0 in `header`'s, if given, as a header.
    void writeRows(const Rows& rows, std::size_t from, std::size_t to, const QTextBlockFormat& body,
                   const QTextBlockFormat* header = nullptr) {
        QTextCharFormat shaded;
        shaded.setFontWeight(QFont::Bold);
        shaded.setBackground(kTableHeaderColour);
        for (std::size_t r = from; r < to; ++r) {
            const bool isHeader = header != nullptr && r == 0;
            paragraph(isHeader ? *header : body);
            const QTextCharFormat& cells = isHeader ? shaded : QTextCharFormat();
            for (const std::string& cell : rows[r]) {
                text(QStringLiteral("\t"), cells);
                math(cell, cells);
            }
            if (isHeader)
                text(QStringLiteral("\t"), cells);
        }
        flush();
    }

    std::vector<DeferredPart> takeDeferred() { return std::move(deferred_); }

    void flush() {
        if (pending_.isEmpty())
            return;
        cursor_.insertText(pending_, pendingFormat_);
        pending_.clear();
    }

private:
    QTextCursor cursor_;
    QFont plain_;
    QFont bold_;
    bool first_ = true;
    QString pending_;
    QTextCharFormat pendingFormat_;
    bool defer_ = true;
    int blocks_ = 0;
    std::vector<DeferredPart> deferred_;
};

QTextBlockFormat Spaced(qreal top, qreal left = 0) {
    QTextBlockFormat format;
    format.setTopMargin(top);
    format.setLeftMargin(left);
    return format;
}

// "Formula = Substituted = Result", of the parts a step has.
void WriteFormulaLine(Writer& writer, const WorkingStep& step) {
    bool first = true;
    for (const std::string* part : {&step.Formula, &step.Substituted, &step.Result}) {
        if (part->empty())
            continue;
        if (!first)
            writer.text(QStringLiteral(" = "));
        writer.math(*part);
        first = false;
    }
}

// A control's outcome in the words every view uses, bold in its colour, then what it must equal
// or why it fails, in italics: "Контроль выполнен: сумма частот равна n".
void WriteCheck(Writer& writer, const WorkingStep& step) {
    QTextCharFormat outcome;
    outcome.setForeground(step.Check == WorkingCheck::Holds ? kHoldsColour : kFailsColour);
    outcome.setFontWeight(QFont::Bold);
    writer.paragraph(Spaced(2, kStepIndent));
    writer.text(QString::fromStdString(WorkingCheckText(step.Check)), outcome);
    if (step.Note.empty())
        return;
    QTextCharFormat italic;
    italic.setFontItalic(true);
    writer.text(QStringLiteral(": "), italic);
    writer.math(step.Note, italic);
}

void WriteStep(Writer& writer, const WorkingStep& step) {
    const bool hasLine = !step.Formula.empty() || !step.Substituted.empty() || !step.Result.empty();
    const bool heading =
        !hasLine && step.Note.empty() && step.Rows.empty() && step.Check == WorkingCheck::None;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    if (heading) {
        writer.paragraph(Spaced(10));
        writer.math(step.What, bold);
        return;
    }
    if (!step.What.empty()) {
        writer.paragraph(Spaced(8));
        writer.math(step.What);
    }
    if (hasLine) {
        writer.paragraph(Spaced(2, kStepIndent));
        WriteFormulaLine(writer, step);
    }
    if (step.Check != WorkingCheck::None)
        WriteCheck(writer, step);
    else if (!step.Note.empty()) {
        QTextCharFormat italic;
        italic.setFontItalic(true);
        writer.paragraph(Spaced(2, kStepIndent));
        writer.math(step.Note, italic);
    }
    writer.alignedRows(step.Rows);
}

// A fragment as plain text: a subscript, a superscript or an overlined run read back through the
// markup it was drawn from.
QString PlainOf(const QString& text, const QTextCharFormat& format) {
    QString plain = text;
    plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
    plain.replace(QChar::Nbsp, QLatin1Char(' '));
    plain.remove(QChar::ObjectReplacementCharacter);
    plain.remove(kWordJoiner);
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

// The rows of one step's aligned table: the paragraphs that start with a tab.
bool IsRow(const QTextBlock& block) {
    return block.text().startsWith(QLatin1Char('\t'));
}

} // namespace

std::vector<DeferredPart> WriteWorking(QTextDocument& document, const QFont& font,
                                       const WorkingSection& section,
                                       const WorkingHeading& heading) {
    Writer writer(document, font);
    QTextCharFormat title;
    title.setFontWeight(QFont::Bold);
    title.setFontPointSize(font.pointSizeF() * 1.25);
    writer.paragraph(Spaced(0));
    writer.math(section.Title, title);
    QTextCharFormat italic;
    italic.setFontItalic(true);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    if (!heading.context.empty()) {
        writer.paragraph(Spaced(6));
        writer.math(heading.context, italic);
    }
    if (!heading.legend.empty()) {
        writer.paragraph(Spaced(8));
        writer.text(QStringLiteral("Обозначения"), bold);
        writer.definitions(heading.legend);
    }
    if (section.Steps.empty()) {
        writer.paragraph(Spaced(8));
        writer.text(QStringLiteral("Шаги этого раздела не расписаны."), italic);
    }
    // The steps beyond the first screenfuls follow once the pane has been painted, like the
    // rows of a long table: some forty-five paragraphs fill the pane on a full-height screen, and
    // laying out a paragraph of formulas takes up to a tenth of a millisecond.
    for (std::size_t i = 0; i < section.Steps.size(); ++i) {
        if (writer.blocks() >= kBlocksAtOnce) {
            writer.deferSteps({section.Steps.begin() + std::ptrdiff_t(i), section.Steps.end()});
            break;
        }
        WriteStep(writer, section.Steps[i]);
    }
    writer.flush();
    return writer.takeDeferred();
}

void WriteDeferred(const std::vector<DeferredPart>& deferred, const QFont& font) {
    // The last part first: where two parts end at one place, the one left earlier stands
    // earlier, and a cursor that keeps its place stays before what is written at it.
    for (auto later = deferred.rbegin(); later != deferred.rend(); ++later) {
        QTextCursor at(later->end.document());
        at.setPosition(later->end.position());
        at.beginEditBlock();
        {
            Writer writer(at, font);
            if (later->rows)
                writer.writeRows(*later->rows, 0, later->rows->size(), later->format);
            if (later->steps) {
                for (const WorkingStep& step : *later->steps)
                    WriteStep(writer, step);
            }
        }
        at.endEditBlock();
    }
}

QString WorkingPlainText(const QTextCursor& selection) {
    const QTextDocument* document = selection.document();
    const int from = selection.selectionStart();
    const int to = selection.selectionEnd();
    if (document == nullptr || from >= to)
        return {};
    QString text;
    const QTextBlock firstBlock = document->findBlock(from);
    for (QTextBlock block = firstBlock; block.isValid() && block.position() < to;
         block = block.next()) {
        if (block != firstBlock)
            text += QLatin1Char('\n');
        // A row of an aligned table reads as its cells between tabs: the tab before its first
        // cell and the one after the header's last are only there to place them.
        int first = block.position();
        int last = block.position() + block.length() - 1;
        if (IsRow(block)) {
            ++first;
            if (block.blockFormat().boolProperty(kHeaderRow))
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
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(font());
    document->setDocumentMargin(this->document()->documentMargin());
    deferred_ = WriteWorking(*document, font(), section, heading);
    completionQueued_ = false;
    setDocument(document);
    moveCursor(QTextCursor::Start);
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    topic_ = section.Topic;
    shown_ = true;
}

void TWorkingPane::completeWorking() const {
    if (deferred_.empty())
        return;
    const std::vector<DeferredPart> deferred = std::move(deferred_);
    deferred_.clear();
    WriteDeferred(deferred, font());
}

// The rest of a long table follows the first paint, so that the pane is seen at once.
void TWorkingPane::paintEvent(QPaintEvent* event) {
    QTextBrowser::paintEvent(event);
    if (deferred_.empty() || completionQueued_)
        return;
    completionQueued_ = true;
    QTimer::singleShot(0, this, [this] { completeWorking(); });
}

// A selection made by the keys takes in the whole working.
void TWorkingPane::keyPressEvent(QKeyEvent* event) {
    completeWorking();
    QTextBrowser::keyPressEvent(event);
}

void TWorkingPane::showLegend(const std::string& title,
                              const std::vector<std::vector<std::string>>& legend) {
    auto* document = new QTextDocument(this);
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(font());
    document->setDocumentMargin(this->document()->documentMargin());
    {
        Writer writer(*document, font());
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        bold.setFontPointSize(font().pointSizeF() * 1.25);
        writer.paragraph(Spaced(0));
        writer.math(title, bold);
        writer.definitions(legend);
    }
    deferred_.clear();
    completionQueued_ = false;
    setDocument(document);
    moveCursor(QTextCursor::Start);
    shown_ = false;
}

void TWorkingPane::clearWorking() {
    deferred_.clear();
    clear();
    shown_ = false;
}

QString TWorkingPane::selectedPlainText() const {
    completeWorking();
    return WorkingPlainText(textCursor());
}

QString TWorkingPane::wholePlainText() const {
    completeWorking();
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
