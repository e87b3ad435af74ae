// SPDX-License-Identifier: MIT
#include "answer_check_window.h"

#include "answers_file.h"
#include "error_report.h"
#include "failure_explanation.h"
#include "file_errors.h"
#include "ui_seams.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

namespace pelor {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The verdict's colour goes with its words, never in their place.
QColor VerdictColour(AnswerVerdict verdict) {
    // There is no default case: Wrong leaves the switch and shares the red return below with any
    // value outside the enumeration.
    switch (verdict) {
    case AnswerVerdict::Right:
        return QColor(0x1B, 0x7F, 0x1B);
    case AnswerVerdict::RightWithinRounding:
        return QColor(0x8A, 0x6D, 0x00);
    case AnswerVerdict::Wrong:
        break;
    }
    return QColor(0xC0, 0x00, 0x00);
}

// The flags leave out ItemIsEditable, so the user can select and copy the text but not change it.
// The caller owns the item until setItem() hands it to the table.
QTableWidgetItem* FixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

// The check is made in the initialiser list because build() already asks it which quantities
// exist. Chained arg() calls fill the lowest marker left: %1 takes the size, %2 the law, %3 the
// level.
AnswerCheckWindow::AnswerCheckWindow(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                                     const Conventions& conventions, QWidget* parent)
    : QDialog(parent), stats_(stats), law_(law), alpha_(alpha), conventions_(conventions),
      check_(std::make_unique<AnswerCheck>(stats, law, alpha, conventions)) {
    build(QStringLiteral("Выборка объёма n = %1; критерии согласия — с %2 законом, α = %3")
              .arg(stats.SampleSize)
              .arg(FromUtf8(LawInstrumental(law)))
              .arg(FromUtf8(FloatToStr(alpha))));
}

// Here grouped_ is set and stats_ stays default-constructed. That is how the two checks()
// overloads tell which kind of sample the window was opened for.
AnswerCheckWindow::AnswerCheckWindow(const GroupedSample& sample, TheoreticalLaw law, double alpha,
                                     const Conventions& conventions, QWidget* parent)
    : QDialog(parent), grouped_(sample), law_(law), alpha_(alpha), conventions_(conventions),
      check_(std::make_unique<AnswerCheck>(sample, law, alpha, conventions)) {
    build(QStringLiteral("Выборка объёма n = %1 %2; критерии согласия — с %3 законом, α = %4")
              .arg(sample.Total())
              .arg(FromUtf8(GroupedMark))
              .arg(FromUtf8(LawInstrumental(law)))
              .arg(FromUtf8(FloatToStr(alpha))));
}

// Fills keys_ first, then makes one table row per key. From then on keys_[row] names the quantity
// of that row, so the table must not be sorted and rows must not be inserted without changing
// keys_ as well.
void AnswerCheckWindow::build(const QString& setting) {
    setWindowTitle(QStringLiteral("Проверка ответов"));
    setting_ = new QLabel(setting, this);

    // Every quantity of this sample: the tables' rows as far as they go. What the kind of
    // sample cannot give at all (grouped data) has no row.
    for (const AnswerKey& key : AnswerKeys()) {
        // A key ending in "<j>" stands for a numbered series. It is probed by its first member:
        // "x<j>" is asked for as "x1", and if the sample lacks that, the whole series is skipped.
        const std::string name(key.Key);
        if (!check_->hasQuantity(name.ends_with("<j>") ? name.substr(0, name.size() - 3) + "1"
                                                       : name))
            continue;
        if (!name.ends_with("<j>")) {
            keys_.push_back(name);
            continue;
        }
        // The series has no stored length. Rows are added until the check has no value for the
        // next number: with values for x1, x2 and x3, the loop stops at x4 and three keys are
        // added.
        const std::string stem = name.substr(0, name.size() - 3);
        for (int row = 1; check_->programValue(stem + IntToStr(row)); ++row)
            keys_.push_back(stem + IntToStr(row));
    }

    table_ = new QTableWidget(int(keys_.size()), 3, this);
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("Величина"), QStringLiteral("Ответ"), QStringLiteral("Вердикт")});
    table_->verticalHeader()->hide();
    table_->setWordWrap(true);
    for (int row = 0; row < int(keys_.size()); ++row) {
        QTableWidgetItem* name = FixedItem(QString::fromStdString(AnswerKeyName(keys_[row])));
        name->setToolTip(QString::fromStdString(keys_[row]));
        table_->setItem(row, kNameColumn, name);
        // Each cell gets an item, even an empty one, because recheck(), setAnswers() and
        // pasteColumn() use table_->item() without testing for null.
        auto* answer = new QTableWidgetItem();
        answer->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        answer->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table_->setItem(row, kAnswerColumn, answer);
        table_->setItem(row, kVerdictColumn, FixedItem(QString()));
    }
    table_->horizontalHeader()->setSectionResizeMode(kNameColumn, QHeaderView::Interactive);
    table_->setColumnWidth(kNameColumn, 360);
    table_->setColumnWidth(kAnswerColumn, 110);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Puts the current row at the top, so a column pasted right after opening starts at the first
    // quantity.
    table_->setCurrentCell(0, kAnswerColumn);
    table_->installEventFilter(this);
    // Connected after the rows are filled, so building the table starts no recheck; recheck() also
    // reads showAll_, which does not exist yet at this point. Later, filling_ mutes changes made
    // by the program, and the column test ignores verdict cells.
    connect(table_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (!filling_ && item->column() == kAnswerColumn)
            recheck();
    });

    showAll_ = new QCheckBox(QStringLiteral("Показать все"), this);
    showAll_->setToolTip(QStringLiteral("Объяснить каждый неверный ответ, а не только первый"));
    connect(showAll_, &QCheckBox::toggled, this, [this] { recheck(); });
    load_ = new QPushButton(QStringLiteral("Загрузить из файла..."), this);
    connect(load_, &QPushButton::clicked, this, [this] { loadFile(); });
    close_ = new QPushButton(QStringLiteral("Закрыть"), this);
    // Push buttons in a QDialog are auto-default, so Enter pressed in the table could otherwise
    // close the window or open the file dialog.
    close_->setAutoDefault(false);
    load_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(showAll_);
    buttons->addStretch(1);
    buttons->addWidget(load_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(setting_);
    layout->addWidget(table_, 1);
    layout->addLayout(buttons);
    resize(900, 560);
}

// Members are destroyed before the QDialog base deletes its child widgets, so the table outlives
// check_ and keys_. A late itemChanged would run recheck() on members that no longer exist.
AnswerCheckWindow::~AnswerCheckWindow() {
    // An editor still open commits its text as the table goes, after the check has gone.
    disconnect(table_, nullptr, this, nullptr);
}

// A window over grouped data never matches here, since its stats_ is empty. The cheap comparisons
// come first, so the full list of values is compared only when all else agrees. The level is
// compared exactly: the question is whether it is the same setting, not a near one.
bool AnswerCheckWindow::checks(const TSampleStats& stats, TheoreticalLaw law, double alpha,
                               const Conventions& conventions) const {
    return !grouped_ && law == law_ && alpha == alpha_ && conventions == conventions_ &&
           stats.SampleSize == stats_.SampleSize && stats.IntervalCount == stats_.IntervalCount &&
           stats.ValuesPerInterval == stats_.ValuesPerInterval &&
           stats.SortedValues == stats_.SortedValues;
}

int AnswerCheckWindow::rowOf(std::string_view key) const {
    for (int row = 0; row < int(keys_.size()); ++row) {
        if (keys_[std::size_t(row)] == key)
            return row;
    }
    return -1;
}

// If a key occurs twice, the later answer overwrites the earlier one. filling_ holds back the
// recheck that each setText() would start, and one recheck at the end judges the finished column.
void AnswerCheckWindow::setAnswers(const std::vector<StudentAnswer>& answers) {
    filling_ = true;
    for (int row = 0; row < table_->rowCount(); ++row)
        table_->item(row, kAnswerColumn)->setText(QString());
    for (const StudentAnswer& answer : answers) {
        if (const int row = rowOf(answer.Key); row >= 0)
            table_->item(row, kAnswerColumn)->setText(QString::fromStdString(answer.Text));
    }
    filling_ = false;
    recheck();
}

// Judges the whole column after each change, since which wrong answer comes first depends on all
// rows. If rows 2 and 5 are wrong, row 2 is explained; once row 2 is corrected, row 5 gets its
// explanation.
void AnswerCheckWindow::recheck() {
    std::vector<StudentAnswer> answers;
    // Blank answers are not judged, so positions in the answers and in the table differ. rows[i]
    // leads back to the table row, which relies on judge() returning its judgements in the order
    // of the answers.
    std::vector<int> rows;
    for (int row = 0; row < table_->rowCount(); ++row) {
        const QString text = table_->item(row, kAnswerColumn)->text().trimmed();
        if (!text.isEmpty()) {
            answers.push_back({keys_[std::size_t(row)], text.toStdString()});
            rows.push_back(row);
        }
    }
    const std::vector<AnswerJudgement> judged = check_->judge(answers);
    // Old verdicts are blanked first, so a row whose answer was erased does not keep its former
    // one.
    filling_ = true;
    for (int row = 0; row < table_->rowCount(); ++row)
        table_->item(row, kVerdictColumn)->setText(QString());
    bool explained = false;
    for (std::size_t i = 0; i < judged.size(); ++i) {
        AnswerJudgement judgement = judged[i];
        // The first wrong step is the one to mend first; the later ones often follow from it.
        if (judgement.Verdict == AnswerVerdict::Wrong) {
            if (explained && !showAll_->isChecked())
                judgement.Explanation.clear();
            explained = true;
        }
        QTableWidgetItem* verdict = table_->item(rows[i], kVerdictColumn);
        verdict->setText(QString::fromStdString(JudgementText(judgement)));
        verdict->setForeground(VerdictColour(judgement.Verdict));
        // Built from the unshortened judgement, so a later wrong answer still has its explanation
        // in the tooltip when the cell leaves it out.
        verdict->setToolTip(QString::fromStdString(JudgementText(judged[i])));
    }
    filling_ = false;
}

// The filter sits on the table itself. While a cell editor is open the keys go to the editor, and
// a paste there puts text into that one cell.
bool AnswerCheckWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
        pasteColumn();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// "1,5\r\n2,5\r\n" splits into three lines; the empty last one is dropped and two rows are filled,
// trimmed() removing the "\r". A blank line in the middle still takes its row and clears the
// answer there. Lines beyond the last row are ignored.
void AnswerCheckWindow::pasteColumn() {
    QStringList lines = QApplication::clipboard()->text().split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().trimmed().isEmpty())
        lines.removeLast();
    // currentRow() is -1 when no cell is current; the paste then starts at the top.
    int row = std::max(table_->currentRow(), 0);
    filling_ = true;
    for (QString line : lines) {
        if (row >= table_->rowCount())
            break;
        // A column copied from a spreadsheet: the first cell of each line.
        line = line.section(QLatin1Char('\t'), 0, 0).trimmed();
        table_->item(row++, kAnswerColumn)->setText(line);
    }
    filling_ = false;
    recheck();
}

void AnswerCheckWindow::loadFile() {
    OpenFileOptions options;
    options.caption = QStringLiteral("Загрузить ответы");
    options.filters = {{QStringLiteral("Файл ответов (*.txt)"), QStringLiteral("*.txt")},
                       {QStringLiteral("Все файлы (*)"), QStringLiteral("*")}};
    options.mustExist = true;
    const FilePath path = Seams().getOpenFileName(this, options);
    if (path.isEmpty())
        return;
    // A file that cannot be read is reported as the import reports one; a file that is not an
    // answers file is named by its wrong line. Either way the answers typed before stay.
    std::optional<QString> notAnswers;
    Guarded(
        this, [](const std::exception& error) { return FromUtf8(ErrorExplanation(error)); },
        [&] {
            // The file is read to its end before setAnswers() clears the first cell, so an
            // exception from reading leaves the table untouched. EAnswersFile is caught here so
            // that it does not reach the general error report.
            try {
                setAnswers(ReadAnswersFile(path.bytes));
            } catch (const EAnswersFile& error) {
                // Both texts go in by one arg() call, so a "%2" inside a file name is not taken
                // for a marker.
                notAnswers = QStringLiteral("Файл ответов «%1», %2")
                                 .arg(path.shownFileName(), QString::fromUtf8(error.what()));
            }
        });
    if (notAnswers)
        Seams().showMessage(this, MessageKind::Error, QStringLiteral("Проверка ответов"),
                            *notAnswers);
}

bool AnswerCheckWindow::checks(const GroupedSample& sample, TheoreticalLaw law, double alpha,
                               const Conventions& conventions) const {
    return grouped_ && *grouped_ == sample && law == law_ && alpha == alpha_ &&
           conventions == conventions_;
}

} // namespace pelor
