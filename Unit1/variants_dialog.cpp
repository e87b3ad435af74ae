// SPDX-License-Identifier: MIT
#include "variants_dialog.h"

#include "file_path.h"
#include "latin_mnemonics.h"
#include "ui_seams.h"
#include "variant_set.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

namespace pelor {

namespace {

const QString kTitle = QStringLiteral("Варианты для группы");

// The laws as the command line names them, with the fields' captions and first values.
struct LawFields {
    // The identifier createSet() compares to choose which options the two value fields give.
    const char* name;
    QString shown;
    QString first;
    // Empty for a law with a single parameter, which is the sign for lawChanged() to hide the
    // second field.
    QString second;
    QString firstValue;
    QString secondValue;
};

// Built on the first call and shared afterwards. The order matters: the combo box is filled from
// this array, and its index is used to look the law up again.
const std::array<LawFields, 3>& Laws() {
    static const std::array<LawFields, 3> laws = {{
        {"normal", QStringLiteral("нормальный"), QStringLiteral("Сре&днее a:"),
         QStringLiteral("Стандартное &отклонение σ:"), QStringLiteral("50"), QStringLiteral("8")},
        {"uniform", QStringLiteral("равномерный"), QStringLiteral("Ми&нимум:"),
         QStringLiteral("Макси&мум:"), QStringLiteral("0"), QStringLiteral("10")},
        {"exponential", QStringLiteral("показательный"), QStringLiteral("Сре&днее a:"), QString(),
         QStringLiteral("5"), QString()},
    }};
    return laws;
}

QString Shown(const std::string& path) {
    return FilePath{path}.shown();
}

// A field's text as an option's value: blanks around it dropped; an empty field is an option
// not given.
void Give(GivenVariantOptions& given, std::string_view name, const QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    // The name must be an option that slot() has a place for, since the result is dereferenced
    // directly.
    if (!text.isEmpty())
        *given.slot(name) = text.toStdString();
}

// A field as the dialog's messages name it: its label's text without the mnemonic and colon.
QString FieldName(const QWidget* dialog, const QWidget* field) {
    // The label is found through its buddy, so a field can be named in a message only if some
    // label points to it. "Сре&днее a:" comes out as "«Среднее a»".
    for (const QLabel* label : dialog->findChildren<QLabel*>()) {
        if (label->buddy() == field) {
            QString text = label->text().remove(QLatin1Char('&')).trimmed();
            if (text.endsWith(QLatin1Char(':')))
                text.chop(1);
            return QStringLiteral("«%1»").arg(text);
        }
    }
    return {};
}

QString Quoted(const std::string& text) {
    return QStringLiteral("«%1»").arg(QString::fromStdString(text));
}

// A refusal of the fields in the dialog's own words: the fields by their labels, never an option
// of the command line, which the window's user never typed.
QString FieldsMessage(const VariantOptionError& error, const QString& field, const QString& other) {
    // The cases use the members of the error differently, so a new fault needs its own reading of
    // low, high, text and other. Several arguments given to one arg() call are filled in together,
    // so a "%" typed by the user is not taken for a marker.
    switch (error.fault) {
    case VariantOptionFault::None:
        return {};
    case VariantOptionFault::Missing:
    case VariantOptionFault::Empty:
        return QStringLiteral("Заполните поле %1.").arg(field);
    case VariantOptionFault::NotOfLaw:
        return QStringLiteral("У этого закона нет поля %1.").arg(field);
    case VariantOptionFault::NotWhole:
        return QStringLiteral("В поле %1 должно быть целое число от %2 до %3, а не %4.")
            .arg(field, QString::number(error.low), QString::number(error.high),
                 Quoted(error.text));
    case VariantOptionFault::NotNumber:
        return QStringLiteral("В поле %1 не число: %2.").arg(field, Quoted(error.text));
    case VariantOptionFault::TooLarge:
        return QStringLiteral("Число %1 в поле %2 больше 1 000 000 000 по модулю.")
            .arg(Quoted(error.text), field);
    case VariantOptionFault::NotPositive:
        return QStringLiteral("В поле %1 должно быть число больше 0, а не %2.")
            .arg(field, Quoted(error.text));
    // This case and the next are the two that read `other`, the field of the maximum.
    case VariantOptionFault::MinNotBelowMax:
        return QStringLiteral("%1 должен быть меньше, чем %2, а заданы %3 и %4.")
            .arg(field, other, Quoted(error.text), Quoted(error.other));
    // Here low carries a number of decimals, not the lower end of a range as in NotWhole.
    case VariantOptionFault::BoundsTooFine:
        return QStringLiteral("У чисел в полях %1 и %2 знаков после запятой должно быть не больше, "
                              "чем у значений: %3.")
            .arg(field, other, QString::number(error.low));
    case VariantOptionFault::UnknownFormat:
        return QStringLiteral("Неизвестный формат ключей %1.").arg(Quoted(error.text));
    }
    // Reached only by a value outside the enumeration.
    return {};
}

} // namespace

// Builds the form and leaves the work to two slots: lawChanged() fits the value fields to the
// chosen law, and createSet() reads the fields when the user asks for a set. The day is stored as
// given; an invalid one is replaced by the current date at the time of writing.
VariantsDialog::VariantsDialog(QDate day, QWidget* parent) : QDialog(parent), day_(day) {
    setWindowTitle(kTitle);
    setObjectName(QStringLiteral("VariantsDialog"));

    law_ = new QComboBox(this);
    // The items keep the order of Laws(), because lawChanged() and createSet() take the combo's
    // index as an index into that array.
    for (const LawFields& law : Laws())
        law_->addItem(law.shown, QString::fromLatin1(law.name));
    first_ = new QLineEdit(this);
    second_ = new QLineEdit(this);
    firstLabel_ = new QLabel(this);
    secondLabel_ = new QLabel(this);
    // The buddy does two jobs: the label's mnemonic moves the focus to the field, and FieldName()
    // finds the label of a refused field by it.
    firstLabel_->setBuddy(first_);
    secondLabel_->setBuddy(second_);
    size_ = new QLineEdit(QStringLiteral("100"), this);
    decimals_ = new QLineEdit(QString::number(kDefaultVariantDecimals), this);
    count_ = new QLineEdit(QStringLiteral("25"), this);
    names_ = new QLineEdit(this);
    names_->setPlaceholderText(QStringLiteral("одно имя в строке"));
    namesButton_ = new QPushButton(QStringLiteral("Выбрать..."), this);
    seed_ = new QLineEdit(this);
    seed_->setPlaceholderText(QStringLiteral("по умолчанию — из остальных полей"));
    keyFormat_ = new QComboBox(this);
    // The visible text is also the option's value, so these names must stay untranslated.
    for (std::string_view format : kKeyFormatNames)
        keyFormat_->addItem(QString::fromLatin1(format.data(), qsizetype(format.size())));
    folder_ = new QLineEdit(this);
    folderButton_ = new QPushButton(QStringLiteral("Выбрать..."), this);
    namesButton_->setObjectName(QStringLiteral("namesButton"));
    folderButton_->setObjectName(QStringLiteral("folderButton"));

    // The field takes the spare width and the button keeps its own.
    const auto withButton = [this](QLineEdit* edit, QPushButton* button) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit, 1);
        row->addWidget(button);
        return row;
    };
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Закон:"), law_);
    form->addRow(firstLabel_, first_);
    form->addRow(secondLabel_, second_);
    form->addRow(QStringLiteral("Объём выборки &n:"), size_);
    form->addRow(QStringLiteral("Знаков после запято&й:"), decimals_);
    form->addRow(QStringLiteral("Число &вариантов:"), count_);
    // A label beside a row of two takes its buddy by hand, or its mnemonic shows as "&".
    auto* namesLabel = new QLabel(QStringLiteral("Файл &имён:"), this);
    namesLabel->setBuddy(names_);
    form->addRow(namesLabel, withButton(names_, namesButton_));
    form->addRow(QStringLiteral("З&ерно:"), seed_);
    form->addRow(QStringLiteral("Формат &ключей:"), keyFormat_);
    auto* folderLabel = new QLabel(QStringLiteral("&Папка:"), this);
    folderLabel->setBuddy(folder_);
    form->addRow(folderLabel, withButton(folder_, folderButton_));

    // The box's accepted() signal is not connected. "Создать" runs createSet() through its own
    // clicked() signal, so the dialog stays open after a set and the fields can be corrected or
    // used again.
    auto* buttons = new QDialogButtonBox(this);
    create_ = buttons->addButton(QStringLiteral("&Создать"), QDialogButtonBox::AcceptRole);
    close_ = buttons->addButton(QStringLiteral("Закрыть"), QDialogButtonBox::RejectRole);
    create_->setDefault(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(520);

    // Connected after the items are added: the first addItem() already changes the index, and
    // lawChanged() would then have used fields not yet created. The call at the end of the
    // constructor does that first fill.
    connect(law_, &QComboBox::currentIndexChanged, this, &VariantsDialog::lawChanged);
    connect(namesButton_, &QPushButton::clicked, this, &VariantsDialog::chooseNames);
    connect(folderButton_, &QPushButton::clicked, this, &VariantsDialog::chooseFolder);
    // A names file gives the count: one variant a name.
    connect(names_, &QLineEdit::textChanged, this,
            [this](const QString& text) { count_->setEnabled(text.trimmed().isEmpty()); });
    connect(create_, &QPushButton::clicked, this, &VariantsDialog::createSet);
    connect(close_, &QPushButton::clicked, this, &VariantsDialog::reject);
    lawChanged();
    InstallLatinMnemonics(this);
}

VariantsDialog::~VariantsDialog() = default;

// Puts the law's starting values in the fields, replacing whatever was typed there. For the
// exponential law the second caption is empty, so the second field is cleared and hidden and the
// first starts at 5.
void VariantsDialog::lawChanged() {
    // currentIndex() is -1 when nothing is selected; the first law is used then.
    const LawFields& law = Laws()[std::size_t(std::max(0, law_->currentIndex()))];
    firstLabel_->setText(law.first);
    first_->setText(law.firstValue);
    const bool two = !law.second.isEmpty();
    secondLabel_->setText(law.second);
    second_->setText(law.secondValue);
    secondLabel_->setVisible(two);
    second_->setVisible(two);
}

// An empty path leaves the field as it was. Setting a name also disables the count field, through
// the textChanged connection.
void VariantsDialog::chooseNames() {
    OpenFileOptions options;
    options.caption = QStringLiteral("Файл имён");
    options.filters = {{QStringLiteral("Текстовый файл (*.txt)"), QStringLiteral("*.txt")},
                       {QStringLiteral("Все файлы (*)"), QStringLiteral("*")}};
    options.mustExist = true;
    const FilePath chosen = Seams().getOpenFileName(this, options);
    if (!chosen.isEmpty())
        names_->setText(chosen.shown());
}

// The dialog is given the folder now in the field, so a second choice can start from the first.
void VariantsDialog::chooseFolder() {
    const FilePath chosen = Seams().getExistingFolder(
        this, QStringLiteral("Папка вариантов"), FilePath::fromQString(folder_->text().trimmed()));
    if (!chosen.isEmpty())
        folder_->setText(chosen.shown());
}

// createSet() handles events while its writer thread uses its local variables, so a click on the
// window's close button can arrive in the middle of a run. Closing then could take the dialog away
// under the running function.
void VariantsDialog::closeEvent(QCloseEvent* event) {
    // A set being written ends by its own "Отмена", so that it leaves whole files only.
    if (running_)
        event->ignore();
    else
        QDialog::closeEvent(event);
}

// Esc comes here without passing through closeEvent(), so the same guard is needed in both.
void VariantsDialog::reject() {
    if (!running_)
        QDialog::reject();
}

// Works in stages: the fields become options, the options become a checked plan, the user confirms
// any replacement, a second thread writes the set while this one shows progress, and one message
// tells the outcome. Each return before running_ is set leaves the disk and the dialog as they
// were.
void VariantsDialog::createSet() {
    // Events are handled during a run, so this slot could be entered again before the first call
    // has ended.
    if (running_)
        return;
    const LawFields& law = Laws()[std::size_t(std::max(0, law_->currentIndex()))];
    GivenVariantOptions given;
    const std::string lawName = law.name;
    // The two fields stand for different options by law. With the starting values, normal gives
    // mean 50 and sd 8, uniform gives min 0 and max 10, and exponential gives mean 5 with no
    // second option.
    if (lawName == "uniform") {
        Give(given, "min", first_);
        Give(given, "max", second_);
    } else {
        Give(given, "mean", first_);
        if (lawName == "normal")
            Give(given, "sd", second_);
    }
    Give(given, "size", size_);
    Give(given, "decimals", decimals_);
    Give(given, "seed", seed_);
    *given.slot("key-format") = keyFormat_->currentText().toStdString();
    // The folder skips Give() because it must pass through FilePath, which turns the shown text
    // into the bytes used for the file system.
    const QString folderText = folder_->text().trimmed();
    if (!folderText.isEmpty())
        *given.slot("out") = FilePath::fromQString(folderText).bytes;
    const QString namesText = names_->text().trimmed();
    if (!namesText.isEmpty()) {
        // The count is the names file's: it is read first, and its faults are told as the
        // command line tells them.
        const std::string file = FilePath::fromQString(namesText).bytes;
        // Reading reports a bad file through this outcome, so it has to be tested before the names
        // are counted. Three names give "3" as the number of variants, and the disabled count
        // field is not read.
        VariantSetOutcome unread;
        const std::vector<std::string> names = ReadVariantNames(file, unread);
        if (unread.failure != VariantSetFailure::None) {
            Seams().showMessage(this, MessageKind::Warning, kTitle,
                                QString::fromStdString(unread.message));
            return;
        }
        *given.slot("names") = file;
        *given.slot("variants") = std::to_string(names.size());
    } else {
        Give(given, "variants", count_);
    }

    // The check fills the plan as it goes, so the plan may be used only when no fault comes back.
    // The table of fields below must list each option that is given above, or a refusal would name
    // no field.
    VariantPlan plan;
    if (const VariantOptionError error = FindVariantOptionFault(given, lawName, plan)) {
        // Each option the fields give, and the field that gives it.
        const std::pair<std::string_view, const QWidget*> fields[] = {
            {"mean", first_},
            {"min", first_},
            {"sd", second_},
            {"max", second_},
            {"size", size_},
            {"decimals", decimals_},
            {"seed", seed_},
            {"key-format", keyFormat_},
            {"out", folder_},
            {"names", names_},
            {"variants",
             names_->text().trimmed().isEmpty() ? static_cast<const QWidget*>(count_) : names_},
        };
        // The first value field answers for both "mean" and "min", the second for "sd" and "max".
        // A refused "variants" points to the names field when the count came from a names file.
        const auto name = [&](std::string_view option) {
            for (const auto& [known, field] : fields) {
                if (known == option)
                    return FieldName(this, field);
            }
            return QString();
        };
        // The maximum's field is passed with each refusal, and FieldsMessage() uses it only where
        // two fields are compared.
        Seams().showMessage(this, MessageKind::Warning, kTitle,
                            FieldsMessage(error, name(error.option), name("max")));
        return;
    }
    plan.conventions = conventions_;
    const std::filesystem::path folder(plan.outFolder);
    const QString shownFolder = Shown(plan.outFolder);
    // With an error code is_directory() does not throw: a folder that does not exist yet gives
    // false, and no question is asked.
    std::error_code error;
    if (std::filesystem::is_directory(folder, error) && HoldsVariantFiles(folder)) {
        if (!Seams().askYesNo(
                this, kTitle,
                QStringLiteral("В папке «%1» уже есть варианты. Заменить их?").arg(shownFolder)))
            return;
        // Set only after a "yes". Variants that turn up later, without that consent, lead to the
        // heldVariants message below.
        plan.force = true;
    }

    // From here until the thread is joined the dialog refuses to close and to start a second set.
    running_ = true;
    create_->setEnabled(false);
    close_->setEnabled(false);

    // The writer tells each variant on its own thread and waits until the progress dialog has
    // heard it: "Отмена" pressed there then stops the set after exactly the variants shown.
    std::mutex mutex;
    // The mutex guards reported, answered and finished. The cancel flag is atomic because it is
    // set here without the mutex. The outcome and the exception need no lock: the writer sets
    // them, and this thread reads them after join().
    std::condition_variable changed;
    // A variant waits for its answer while reported is greater than answered. After the first one
    // reported is 1 and answered 0; this thread shows it and sets answered to 1, and the writer
    // goes on.
    int reported = 0;
    int answered = 0;
    bool finished = false;
    std::atomic<bool> cancel = false;
    VariantSetOutcome outcome;
    std::exception_ptr failure;
    const QDate day = day_.isValid() ? day_ : QDate::currentDate();
    // The thread captures local variables by reference, so it must be joined before this function
    // leaves their scope.
    std::thread writer([&] {
        VariantSetProgress progress;
        progress.cancel = &cancel;
        progress.told = [&](int written, int) {
            // Waiting releases the mutex, which lets the other thread take the number and answer.
            // The condition is tested again on each wake-up, so a spurious one does not let the
            // writer run ahead.
            std::unique_lock lock(mutex);
            reported = written;
            changed.notify_all();
            changed.wait(lock, [&] { return answered >= written; });
        };
        // An exception that left the thread function would end the program, so it is carried over
        // and thrown again on the calling thread.
        try {
            outcome = WriteVariantSet(plan, day, progress);
        } catch (...) {
            failure = std::current_exception();
        }
        // Runs after success and after an exception alike; without it the progress loop would
        // never end.
        const std::lock_guard lock(mutex);
        finished = true;
        changed.notify_all();
    });

    {
        // The block ends the progress report before any result message is shown.
        const std::unique_ptr<ProgressReport> progress = Seams().startProgress(
            this, QStringLiteral("Запись вариантов в папку «%1»...").arg(shownFolder));
        // A refusal here sets the flag before the first variant is shown. The loop still runs,
        // because the writer has to finish by itself.
        if (!progress->advance(0, plan.count))
            cancel = true;
        for (;;) {
            std::unique_lock lock(mutex);
            // The wait is limited to 20 ms so that events are still handled while one variant
            // takes long to write.
            changed.wait_for(lock, std::chrono::milliseconds(20),
                             [&] { return reported > answered || finished; });
            // Tested before finished, so a number still unanswered is shown before the loop can
            // end.
            if (reported > answered) {
                const int told = reported;
                // The lock is released while the progress report runs, so no window code executes
                // under it. The number was copied first, and exactly that number is answered
                // afterwards.
                lock.unlock();
                if (!progress->advance(told, plan.count))
                    cancel = true;
                // answered is set after cancel, so a writer that wakes up for the next variant
                // already finds the user's decision.
                lock.lock();
                answered = told;
                changed.notify_all();
            } else if (finished) {
                break;
            }
            // Handling events may run other slots of the program, which must not happen with the
            // mutex held.
            lock.unlock();
            QCoreApplication::processEvents();
        }
    }
    // After this the outcome and the exception are complete and belong to this thread alone.
    writer.join();
    running_ = false;
    create_->setEnabled(true);
    close_->setEnabled(true);
    // Thrown only after the dialog is usable again, so an error does not leave it locked with its
    // buttons disabled.
    if (failure)
        std::rethrow_exception(failure);

    const QString count = QString::number(plan.count);
    // A further press of "Создать" finds the variants in the folder and asks the question first.
    if (outcome.heldVariants) {
        // Another program put variants there after the question: they stay as they are.
        Seams().showMessage(this, MessageKind::Warning, kTitle,
                            QStringLiteral("Пока шла подготовка, в папке «%1» появились варианты. "
                                           "Они не заменены; чтобы заменить их, нажмите «Создать» "
                                           "ещё раз.")
                                .arg(shownFolder));
        return;
    }
    // Tested before cancelled, so an error is told even if the user also stopped the run. The
    // count of finished variants is added only when at least one was written.
    if (outcome.failure != VariantSetFailure::None) {
        QString text = QString::fromStdString(outcome.message);
        if (outcome.written > 0)
            text += QStringLiteral("\nЗаписано вариантов до ошибки: %1 из %2, каждый целиком.")
                        .arg(outcome.written)
                        .arg(count);
        Seams().showMessage(this, MessageKind::Error, kTitle, text);
        return;
    }
    // Names are made from the number and the total, as for variants 1 and 25 of 25. With a single
    // variant the first and last names are the same.
    const QString last = QString::fromStdString(VariantFileName(plan.count, plan.count));
    const QString lastKey =
        QString::fromStdString(KeyFileName(plan.count, plan.count, plan.keyFormat));
    const QString first = QString::fromStdString(VariantFileName(1, plan.count));
    const QString firstKey = QString::fromStdString(KeyFileName(1, plan.count, plan.keyFormat));
    // The first arg() fills %1 with the number written; the second fills %2 to %4 together.
    if (outcome.cancelled) {
        Seams().showMessage(
            this, MessageKind::Information, kTitle,
            QStringLiteral("Запись прервана. Записано вариантов: %1 из %2, каждый целиком, и "
                           "сводка этих вариантов (%3).\nПапка: «%4»")
                .arg(outcome.written)
                .arg(count, QString::fromUtf8(kSummaryFileName), shownFolder));
        return;
    }
    // All seven texts go in by one call, so a folder name that contains "%3" is shown as it is.
    Seams().showMessage(this, MessageKind::Information, kTitle,
                        QStringLiteral("Записано вариантов: %1.\nПапка: «%2»\nВыборки: %3 … %4, "
                                       "ключи: %5 … %6, сводка: %7.")
                            .arg(count, shownFolder, first, last, firstKey, lastKey,
                                 QString::fromUtf8(kSummaryFileName)));
}

} // namespace pelor
