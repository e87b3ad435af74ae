// SPDX-License-Identifier: MIT
// "Варианты для группы...": opened from the main window's "Файл" menu, the fields of the command
// line's variants in a window; the set written by the command line's writer with a progress
// dialog, a question before a folder's variants are replaced, and a closing message that says
// where the files are. Keys take a while each: the sets here are of two to four variants.
#include "TForm1.h"
#include "main_window_fixture.h"
#include "random_variates.h"
#include "sample_file.h"
#include "ui_test_support.h"
#include "variant_set.h"
#include "variants_dialog.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>

using pelor::MessageKind;
using pelor::VariantsDialog;

namespace {

// A missing file, one that cannot be opened and an empty one all come back as an empty array, so a
// comparison with expected content fails on any of them. The file is opened without the text flag:
// line ends are compared as they stand on disk.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces a field's text through key events, so the dialog reacts as it does to a user. The
// closing QCOMPARE returns from this helper alone: a mismatch marks the test failed, but the
// caller goes on to its next line.
void Type(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    // With all of the old text selected, the first key replaces it; otherwise "7" typed into a
    // field that holds "1" would give "17".
    edit->selectAll();
    // all_of is true for an empty text as well, which is why the empty case is tested first below.
    const bool latin =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    // keyClicks sends no key for an empty text and would leave the old one in place; Delete
    // removes the selection.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else if (latin)
        QTest::keyClicks(edit, text);
    else // QTest types Latin-1 keys alone: a Cyrillic name is pasted, as a user would.
        edit->insert(text);
    // Shows that the field took every character. The rows with faulty input depend on it: "5x" has
    // to reach the dialog's own check whole.
    QCOMPARE(edit->text(), text);
}

} // namespace

// Each test opens the dialog through the menu action, fills it, clicks the create button and then
// looks at two things: what the fixture's seams_ recorded (messages, questions, progress) and
// which files lie in a temporary folder. The results are read right after the click, because the
// click returns only once the set is written, stopped or refused. The helpers stay outside the
// private slots, since QTest runs those as tests.
class TestVariantsDialog : public QObject, private pelor::testing::MainWindowFixture {
    Q_OBJECT

    VariantsDialog* open() {
        // The action is triggered before the dialog is asked for, so the pointer is the one that
        // belongs to this opening.
        form().variantsAction()->trigger();
        VariantsDialog* dialog = form().variantsDialog();
        // The visibility checks and mouse clicks of the tests need a window that is really on
        // screen. A dialog that does not appear in time gives null, the same as no dialog, and
        // callers check for null before they use the result.
        if (dialog != nullptr && QTest::qWaitForWindowExposed(dialog))
            return dialog;
        return nullptr;
    }

    // A small uniform set: n = 5 values with one decimal on [0; 10], `count` variants, into
    // `folder`.
    void fillSmallSet(VariantsDialog& dialog, const QString& folder, const QString& count) {
        // The law goes first because it decides what the two parameter fields mean: at index 1
        // they are the minimum and the maximum.
        dialog.lawBox()->setCurrentIndex(1);
        Type(dialog.firstEdit(), QStringLiteral("0"));
        Type(dialog.secondEdit(), QStringLiteral("10"));
        Type(dialog.sizeEdit(), QStringLiteral("5"));
        // Whole bounds with one decimal for the values keep the rule that bounds may not be finer
        // than the values.
        Type(dialog.decimalsEdit(), QStringLiteral("1"));
        Type(dialog.countEdit(), count);
        // The seed is fixed so that a test can generate the same samples itself and compare them
        // byte by byte.
        Type(dialog.seedEdit(), QStringLiteral("7"));
        Type(dialog.folderEdit(), folder);
    }

private slots:
    // QTest runs this before each test and before each row of a data-driven one, so no test sees
    // fields or messages of another. The day is set to the same date each time.
    void init() {
        openWindow();
        form().setReportDay(QDate(2026, 9, 1));
    }
    // Runs after a failed test too, so a window left open by an early return is still closed.
    void cleanup() { closeWindow(); }

    void theMenuItemOpensOneWindowWithTheLawsFields() {
        VariantsDialog* dialog = open();
        QVERIFY(dialog != nullptr);
        QCOMPARE(form().variantsAction()->text(), QStringLiteral("Варианты для &группы..."));
        QVERIFY(form().variantsAction()->isEnabled());
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Варианты для группы"));
        // Each law its own parameters; the exponential law has one.
        QCOMPARE(dialog->firstLabel()->text(), QStringLiteral("Сре&днее a:"));
        QVERIFY(dialog->secondEdit()->isVisible());
        dialog->lawBox()->setCurrentIndex(1);
        QCOMPARE(dialog->firstLabel()->text(), QStringLiteral("Ми&нимум:"));
        QCOMPARE(dialog->secondLabel()->text(), QStringLiteral("Макси&мум:"));
        // Index 2 is the exponential law, whose only parameter is the mean; the second field has
        // to disappear.
        dialog->lawBox()->setCurrentIndex(2);
        QVERIFY(!dialog->secondEdit()->isVisible());
        QCOMPARE(dialog->keyFormatBox()->count(), 4);
        // A second trigger while the window is open must give back the same dialog, not another
        // one.
        form().variantsAction()->trigger();
        QCOMPARE(form().variantsDialog(), dialog);

        // Every field and button answers to a letter of its own.
        QStringList texts;
        // The law is still the exponential one here, so the labels are collected with its texts.
        // findChildren also returns hidden widgets.
        for (const QLabel* label : dialog->findChildren<QLabel*>())
            texts << label->text();
        for (const QPushButton* button : dialog->findChildren<QPushButton*>())
            texts << button->text();
        // The uniform law renames the two parameter labels, so their texts are added separately.
        // Their letters must therefore differ from the exponential law's label as well, not just
        // from those of the other fields.
        dialog->lawBox()->setCurrentIndex(1);
        texts << dialog->firstLabel()->text() << dialog->secondLabel()->text();
        QSet<QChar> letters;
        for (const QString& text : texts) {
            // The character after the first ampersand is the shortcut: "Ми&нимум:" has it at index
            // 2 and gives "н". Texts with no ampersand, or with one at the very end, have no
            // shortcut and are passed over.
            const qsizetype at = text.indexOf(QLatin1Char('&'));
            if (at < 0 || at + 1 >= text.size())
                continue;
            // Shortcuts ignore case, so "П" and "п" would collide.
            const QChar letter = text.at(at + 1).toLower();
            QVERIFY2(!letters.contains(letter), qPrintable(text));
            letters.insert(letter);
        }
        // Without a lower bound the loop would also succeed if hardly any label had a shortcut, as
        // an empty set holds no duplicates.
        QVERIFY(letters.size() >= 12);
    }

    // The fields become the command line's options: the files are those of its writer for the
    // same plan, and the closing message names the folder and the files.
    void theFieldsWriteTheSetAndTheMessageSaysWhere() {
        QTemporaryDir temp;
        const QString folder = temp.filePath(QStringLiteral("ПМ-21"));
        VariantsDialog* dialog = open();
        QVERIFY(dialog != nullptr);
        fillSmallSet(*dialog, folder, QStringLiteral("2"));
        QTest::mouseClick(dialog->createButton(), Qt::LeftButton);

        // One label means that progress was started once for the whole set, not once per variant.
        QCOMPARE(seams_->progressLabels().size(), std::size_t(1));
        // The last report has to be 2 of 2, a full bar. The outer parentheses keep the comma
        // inside the pair's template arguments from splitting the macro's arguments.
        QCOMPARE(seams_->progressAdvances().back(), (std::pair<qint64, qint64>(2, 2)));
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        const auto& message = seams_->messages().front();
        QCOMPARE(message.kind, MessageKind::Information);
        QCOMPARE(message.text,
                 QStringLiteral("Записано вариантов: 2.\nПапка: «%1»\nВыборки: вариант-01.txt … "
                                "вариант-02.txt, ключи: ключ-01.txt … ключ-02.txt, сводка: "
                                "сводка.txt.")
                     .arg(folder));

        // The same law as fillSmallSet types: uniform on [0; 10].
        pelor::VariateLaw law;
        law.Law = pelor::TheoreticalLaw::Uniform;
        law.First = 0;
        law.Second = 10;
        // The samples are the generator's for seed 7, in the import's format.
        for (int number = 1; number <= 2; ++number) {
            // Five values, one decimal, seed 7. The variant's number is an argument too, which is
            // how one seed serves the whole set.
            const std::string bytes =
                pelor::FormatSampleBytes(pelor::VariantSampleTexts(law, 5, 1, 7, number));
            // The zero before the number is written by hand, so this path fits numbers below ten
            // only.
            QCOMPARE(Bytes(folder + QStringLiteral("/вариант-0%1.txt").arg(number)),
                     QByteArray::fromStdString(bytes));
            // Each key has to name the sample it belongs to: ключ-02.txt mentions вариант-02.txt.
            QVERIFY(Bytes(folder + QStringLiteral("/ключ-0%1.txt").arg(number))
                        .contains("вариант-0" + QByteArray::number(number) + ".txt"));
        }
        const QByteArray summary = Bytes(folder + QStringLiteral("/сводка.txt"));
        QVERIFY(summary.startsWith("Варианты для группы: 2\nЗакон: равномерный на [0; 10]\n"));
        QVERIFY(summary.contains("Зерно: 7\n"));
        // The conventions were left at their defaults, and the summary mentions them only when
        // they differ.
        QVERIFY(!summary.contains("Соглашения"));
    }

    // A teacher compares a hand-in with its key: the summary names the rules the keys followed
    // where they are not the program's own.
    void theSummaryNamesTheConventionsOfTheKeys() {
        pelor::Conventions textbook;
        textbook.Intervals = pelor::IntervalRule::Sturges;
        textbook.Sigma = pelor::SigmaEstimate::Biased;
        // The dialog has no field for the rules: they are set on the main window, before the
        // dialog opens, and must find their way into the summary.
        form().setReportConventions(textbook);
        QTemporaryDir temp;
        const QString folder = temp.filePath(QStringLiteral("ПМ-22"));
        VariantsDialog* dialog = open();
        QVERIFY(dialog != nullptr);
        fillSmallSet(*dialog, folder, QStringLiteral("1"));
        QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
        const QByteArray summary = Bytes(folder + QStringLiteral("/сводка.txt"));
        const QByteArray line = "Соглашения: " +
                                QByteArray::fromStdString(pelor::IntervalRuleText(textbook) + "; " +
                                                          pelor::SigmaText(textbook)) +
                                "\nКритерии согласия при α = 0,05\n";
        QVERIFY2(summary.contains(line), summary.constData());
        form().setReportConventions({});
    }

    // QTest pairs this with the test of the same name without "_data" and runs that once per row.
    // The values of a row are streamed in the order of the columns above them, so a new column
    // needs a value at the same place in each row.
    void faultyFieldsAreToldByTheirLabels_data() {
        QTest::addColumn<int>("law");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("decimals");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");

        // Each row breaks one rule and keeps the other fields valid, because the test expects
        // exactly one message. Here n is 2, just under the lower limit of 3.
        QTest::newRow("n below 3") << 0 << "50"
                                   << "8"
                                   << "2"
                                   << "2"
                                   << "2"
                                   << "В поле «Объём выборки n» должно быть целое число от 3 "
                                      "до 500, а не «2».";
        QTest::newRow("no n") << 0 << "50"
                              << "8"
                              << ""
                              << "2"
                              << "2"
                              << "Заполните поле «Объём выборки n».";
        QTest::newRow("no variants") << 0 << "50"
                                     << "8"
                                     << "5"
                                     << "2"
                                     << ""
                                     << "Заполните поле «Число вариантов».";
        // 1000 is the first count past the limit of 999.
        QTest::newRow("a thousand variants")
            << 0 << "50"
            << "8"
            << "5"
            << "2"
            << "1000"
            << "В поле «Число вариантов» должно быть целое число от 1 до 999, а не «1000».";
        QTest::newRow("seven decimals")
            << 0 << "50"
            << "8"
            << "5"
            << "7"
            << "2"
            << "В поле «Знаков после запятой» должно быть целое число от 0 до 6, а не «7».";
        // Zero itself is refused: the bound is strict.
        QTest::newRow("sd of zero") << 0 << "50"
                                    << "0"
                                    << "5"
                                    << "2"
                                    << "2"
                                    << "В поле «Стандартное отклонение σ» должно быть число "
                                       "больше 0, а не «0».";
        QTest::newRow("no sd") << 0 << "50"
                               << ""
                               << "5"
                               << "2"
                               << "2"
                               << "Заполните поле «Стандартное отклонение σ».";
        QTest::newRow("a mean too large")
            << 0 << "2000000000"
            << "8"
            << "5"
            << "2"
            << "2"
            << "Число «2000000000» в поле «Среднее a» больше 1 000 000 000 по модулю.";
        // The text begins with a digit, so this row also shows that a leading number is not
        // accepted in place of the whole text.
        QTest::newRow("a mean that is no number") << 0 << "5x"
                                                  << "8"
                                                  << "5"
                                                  << "2"
                                                  << "2"
                                                  << "В поле «Среднее a» не число: «5x».";
        QTest::newRow("min above max")
            << 1 << "10"
            << "1"
            << "5"
            << "2"
            << "2"
            << "«Минимум» должен быть меньше, чем «Максимум», а заданы «10» и «1».";
        // The minimum has two decimals and the values have one. It is still below the maximum of
        // 1, so the rule on the order of the bounds is kept and cannot answer first.
        QTest::newRow("bounds finer than the values")
            << 1 << "0,25"
            << "1"
            << "5"
            << "1"
            << "2"
            << "У чисел в полях «Минимум» и «Максимум» знаков после запятой должно быть не больше, "
               "чем у значений: 1.";
        // The second value is empty because this law hides that field and the test does not type
        // into it.
        QTest::newRow("a negative exponential mean")
            << 2 << "-1"
            << ""
            << "5"
            << "2"
            << "2"
            << "В поле «Среднее a» должно быть число больше 0, а не «-1».";
    }

    void faultyFieldsAreToldByTheirLabels() {
        QFETCH(int, law);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(QString, size);
        QFETCH(QString, decimals);
        QFETCH(QString, count);
        QFETCH(QString, message);
        QTemporaryDir temp;
        // Only the path is made up here; the folder does not exist, so the last check can tell
        // whether the dialog created it.
        const QString folder = temp.filePath(QStringLiteral("set"));
        VariantsDialog* dialog = open();
        QVERIFY(dialog != nullptr);
        dialog->lawBox()->setCurrentIndex(law);
        Type(dialog->firstEdit(), first);
        // A hidden field is skipped, as a user could not type into it either.
        if (dialog->secondEdit()->isVisible())
            Type(dialog->secondEdit(), second);
        Type(dialog->sizeEdit(), size);
        Type(dialog->decimalsEdit(), decimals);
        Type(dialog->countEdit(), count);
        Type(dialog->folderEdit(), folder);
        QTest::mouseClick(dialog->createButton(), Qt::LeftButton);

        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QCOMPARE(seams_->messages().front().kind, MessageKind::Warning);
        QCOMPARE(seams_->messages().front().text, message);
        // The window's user typed no options: no message may suggest one.
        QVERIFY2(!seams_->messages().front().text.contains(QStringLiteral("--")),
                 qPrintable(seams_->messages().front().text));
        // The fields are checked before anything starts: a refused set shows no progress and
        // leaves no folder behind.
        QVERIFY(seams_->progressLabels().empty());
        QVERIFY(!QFileInfo::exists(folder));
    }

    void noFolderIsToldAndAFolderIsChosenThroughItsButton() {
        VariantsDialog* dialog = open();
        QVERIFY(dialog != nullptr);
        // The field is emptied explicitly, so the test does not depend on what the dialog puts
        // there on opening. The other fields keep their initial values, which have to be valid for
        // the single message to be about the folder.
        Type(dialog->folderEdit(), QString());
        QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QCOMPARE(seams_->messages().front().text, QStringLiteral("Заполните поле «Папка»."));

        // A cancelled folder dialog leaves the field; a chosen one fills it.
        QTest::mouseClick(dialog->folderButton(), Qt::LeftButton);
        QCOMPARE(dialog->folderEdit()->text(), QString());
        seams_->setNextFolder(QStringLiteral("/tmp/группа"));
        QTest::mouseClick(dialog->folderButton(), Qt::LeftButton);
        // Both clicks opened the folder dialog, the cancelled one included.
        QCOMPARE(seams_->folderDialogCount(), 2);
        QCOMPARE(dialog->folderEdit()->text(), QStringLiteral("/tmp/группа"));
    }

    // A names file chosen through its button gives the count and the summary's names; one that
    // cannot be read is told and nothing is written.
    void aNamesFileGivesTheCountAndTheNames() {
        QTemporaryDir temp;
        const QString names = temp.filePath(QStringLiteral("группа.txt"));
        {
            QFile file(names);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("Иванов И. И.\nПетрова А. С.\n");
        }
        const QString folder = temp.filePath(QStringLiteral("set"));
        VariantsDialog* dialog = open();
        QVERIFY(dialog != nullptr);
        // Nine is typed on purpose: the file has two names, so a set of two proves that the count
        // came from the file and not from the field.
        fillSmallSet(*dialog, folder, QStringLiteral("9"));
        seams_->setNextOpenFileName(names);
        QTest::mouseClick(dialog->namesButton(), Qt::LeftButton);
        QCOMPARE(dialog->namesEdit()->text(), names);
        // With a names file given, the count field is locked, since the names decide the count.
        QVERIFY(!dialog->countEdit()->isEnabled());
        QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QCOMPARE(seams_->messages().front().kind, MessageKind::Information);
        // The second key is there and a third sample is not: exactly the two names were served.
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/ключ-02.txt")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/вариант-03.txt")));
        const QByteArray summary = Bytes(folder + QStringLiteral("/сводка.txt"));
        QVERIFY(summary.contains("Иванов И. И."));
        QVERIFY(summary.contains("Петрова А. С."));

        // The first run's message is dropped so that the size of one below speaks for the second
        // run alone.
        seams_->clearMessages();
        Type(dialog->namesEdit(), temp.filePath(QStringLiteral("нет.txt")));
        // A fresh folder serves two ends: its absence proves that nothing was written, and the
        // variants in the first one cannot raise the question about replacing.
        Type(dialog->folderEdit(), temp.filePath(QStringLiteral("other")));
        QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QCOMPARE(seams_->messages().front().kind, MessageKind::Warning);
        QVERIFY(seams_->messages().front().text.startsWith(
            QStringLiteral("не удаётся прочитать файл имён «")));
        QVERIFY(!QFileInfo::exists(temp.filePath(QStringLiteral("other"))));
    }

    // "Отмена" after the second of four variants: the two written are whole, the summary says
    // the set is stopped and lists them alone, and the message tells how many were written.
    void aCancelLeavesWholeVariantsAndSaysHowMany() {
        QTemporaryDir temp;
        const QString folder = temp.filePath(QStringLiteral("set"));
        VariantsDialog* dialog = open();
        QVERIFY(dialog != nullptr);
        fillSmallSet(*dialog, folder, QStringLiteral("4"));
        // Advances: 0, then 1 and 2 of 4; "Отмена" is pressed at the third.
        seams_->cancelProgressAfter(3);
        QTest::mouseClick(dialog->createButton(), Qt::LeftButton);

        for (const char* name : {"вариант-01.txt", "вариант-02.txt"}) {
            const std::string path =
                (folder + QLatin1Char('/') + QString::fromUtf8(name)).toStdString();
            // The program's own reader is used, so a sample cut short would show as fewer than
            // five values.
            const pelor::SampleTexts texts = pelor::ReadSampleFile(path);
            QCOMPARE(std::distance(texts.begin(), texts.end()), std::ptrdiff_t(5));
        }
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/ключ-02.txt")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/вариант-03.txt")));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/ключ-03.txt")));
        const QByteArray summary = Bytes(folder + QStringLiteral("/сводка.txt"));
        QVERIFY(summary.startsWith("Варианты для группы: 2 из 4 (запись прервана)\n"));
        // Trimming first removes the final line end; otherwise the last piece of the split would
        // be empty instead of the row of variant 2.
        const QList<QByteArray> lines = summary.trimmed().split('\n');
        QVERIFY(lines.back().trimmed().startsWith("2 "));
        // Nothing but the files of the two variants and the summary: no partial file left.
        QCOMPARE(QDir(folder).entryList(QDir::Files).size(), 5);

        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QCOMPARE(seams_->messages().front().text,
                 QStringLiteral("Запись прервана. Записано вариантов: 2 из 4, каждый целиком, и "
                                "сводка этих вариантов (сводка.txt).\nПапка: «%1»")
                     .arg(folder));
        // A cancelled run must leave the dialog ready to start again.
        QVERIFY(!dialog->running());
        QVERIFY(dialog->createButton()->isEnabled());
    }

    // A folder that holds variants is replaced only after a "Да"; a cancelled replacement of a
    // larger set removes none of its files.
    void variantsInTheFolderAreReplacedOnlyAfterAYes() {
        QTemporaryDir temp;
        const QString folder = temp.filePath(QStringLiteral("set"));
        VariantsDialog* dialog = open();
        QVERIFY(dialog != nullptr);
        fillSmallSet(*dialog, folder, QStringLiteral("3"));
        QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        // The contents after the first run, with seed 7, are kept to tell replaced files from
        // untouched ones.
        const QByteArray first = Bytes(folder + QStringLiteral("/вариант-01.txt"));
        const QByteArray third = Bytes(folder + QStringLiteral("/вариант-03.txt"));

        // "Нет": nothing is written.
        seams_->clearMessages();
        // Another seed makes the new samples differ from the old ones; with seed 7 again a
        // rewritten file could not be told from one left alone.
        Type(dialog->seedEdit(), QStringLiteral("8"));
        seams_->setNextAnswer(false);
        QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
        QCOMPARE(seams_->questions().size(), std::size_t(1));
        QCOMPARE(seams_->questions().back().text,
                 QStringLiteral("В папке «%1» уже есть варианты. Заменить их?").arg(folder));
        // A "Нет" ends the matter without a closing message, as the user knows that nothing was
        // done.
        QVERIFY(seams_->messages().empty());
        QCOMPARE(Bytes(folder + QStringLiteral("/вариант-01.txt")), first);

        // "Да", then "Отмена" after the first: the new first, the old third left as it was.
        seams_->setNextAnswer(true);
        // The calls are (0, 3) and (1, 3), and the second is refused, so only the first variant is
        // replaced.
        seams_->cancelProgressAfter(2);
        QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
        QCOMPARE(seams_->questions().size(), std::size_t(2));
        QVERIFY(Bytes(folder + QStringLiteral("/вариант-01.txt")) != first);
        QCOMPARE(Bytes(folder + QStringLiteral("/вариант-03.txt")), third);
        QVERIFY(Bytes(folder + QStringLiteral("/сводка.txt"))
                    .startsWith("Варианты для группы: 1 из 3 (запись прервана)\n"));

        // "Да" and to the end: the whole new set.
        seams_->clearMessages();
        // The limit stays in the seams from run to run, so it has to be lifted; a negative one
        // means no cancel.
        seams_->cancelProgressAfter(-1);
        Type(dialog->countEdit(), QStringLiteral("2"));
        seams_->setNextAnswer(true);
        QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QCOMPARE(seams_->messages().front().kind, MessageKind::Information);
        // A smaller set replaces a larger one whole: the old third goes with it.
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/вариант-03.txt")));
        QVERIFY(
            Bytes(folder + QStringLiteral("/сводка.txt")).startsWith("Варианты для группы: 2\n"));
    }

    // The main window stays while a set is written: its close would end the run mid-file.
    void theMainWindowStaysWhileASetIsWritten() {
        QTemporaryDir temp;
        const QString folder = temp.filePath(QStringLiteral("set"));
        VariantsDialog* dialog = open();
        QVERIFY(dialog != nullptr);
        fillSmallSet(*dialog, folder, QStringLiteral("2"));
        // Both flags start at the values the checks reject, so the test fails if the timer does
        // not fire before the click returns.
        bool wasRunning = false;
        bool closed = true;
        QTimer::singleShot(0, this, [&] {
            wasRunning = dialog->running();
            // close() returns false when the window refuses to go.
            closed = form().close();
        });
        QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
        QVERIFY(wasRunning);
        QVERIFY(!closed);
        QVERIFY(form().isVisible());
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/сводка.txt")));
        // Once the set is written the same window closes as usual, so the refusal lasted only for
        // the run.
        QVERIFY(form().close());
    }

    // A folder that cannot be made is told as an error, and the dialog is ready for another try.
    void aFolderThatCannotBeMadeIsTold() {
        QTemporaryDir temp;
        const QString file = temp.filePath(QStringLiteral("файл"));
        {
            // Opening for writing is enough to create the file; it stays empty.
            QFile plain(file);
            QVERIFY(plain.open(QIODevice::WriteOnly));
        }
        VariantsDialog* dialog = open();
        QVERIFY(dialog != nullptr);
        fillSmallSet(*dialog, file + QStringLiteral("/set"), QStringLiteral("2"));
        QTest::mouseClick(dialog->createButton(), Qt::LeftButton);
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QCOMPARE(seams_->messages().front().kind, MessageKind::Error);
        // Only the beginning is compared: what follows the colon is the reason, whose wording is
        // not fixed here.
        QVERIFY(seams_->messages().front().text.startsWith(
            QStringLiteral("не удаётся создать папку «%1/set»: ").arg(file)));
        QVERIFY(dialog->createButton()->isEnabled());
    }
};

// Supplies main with a QApplication, which widgets need. The include after it brings in the
// meta-object code of a Q_OBJECT class defined in a source file.
QTEST_MAIN(TestVariantsDialog)
#include "test_variants_dialog.moc"
