// SPDX-License-Identifier: MIT
// The results window's copy, save and print commands, offscreen: the context menus and what
// their commands leave on the clipboard, in files and in PDF prints, failing writes included.
//
// Set PELOR_SHOW_RESULTS_MENU=1 to open the window on the distribution function and keep it
// open instead of running the tests (for looking at the chart's menu under xvfb-run).

#include "TForm2.h"
#include "loaded_samples.h"
#include "results_export.h"
#include "sample_stats.h"
#include "side_bar.h"
#include "step_chart.h"
#include "string_grid.h"
#include "ui_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

using pelor::MessageKind;
using pelor::TForm2;
using pelor::TSampleStats;
using pelor::testing::FakeSeams;
using pelor::testing::Loaded;
using pelor::testing::ModalWatchdog;

namespace {

// Both initTestCase and the branch of main that shows the window make this the application's name.
// The failed-write test then expects the same string as the title of the error message, so that
// test breaks if the name is set from anywhere else.
const QString kApplicationTitle = QStringLiteral("Пелор_9");

// The texts come back in menu order with separators left out, so an expected list need not know
// where the separators stand. A submenu counts as one text, its own title, and its entries are not
// visited.
QStringList ActionTexts(const QMenu& menu) {
    QStringList texts;
    for (QAction* action : menu.actions()) {
        if (!action->isSeparator())
            texts << action->text();
    }
    return texts;
}

// Matches the whole text exactly and gives nullptr when nothing matches, which the caller must
// check. The action belongs to a menu that the caller holds, so the pointer must not be used after
// that menu is destroyed.
QAction* FindAction(const QMenu& menu, const QString& text) {
    for (QAction* action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// A file that cannot be opened reads as empty bytes, the same as an empty file. Comparing the
// result with bytes that are not empty therefore also proves that the file exists.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Opening for writing alone truncates a file that is already there, and the file is closed on
// return, so the code under test sees the bytes complete. A failed check returns from this helper
// and marks the test as failed, but the calling test goes on.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A menu that the window opens by itself is not handed to the test, so it is looked for among the
// application's top-level widgets. The first visible one is returned; VisibleMenuCount tells
// whether there are others.
QMenu* VisibleMenu() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* menu = qobject_cast<QMenu*>(widget); menu != nullptr && menu->isVisible())
            return menu;
    }
    return nullptr;
}

// One right click answered twice, say by the view and again by a widget around it, would give 2
// here, which VisibleMenu alone would not reveal. Menus that exist but are hidden add 0.
int VisibleMenuCount() {
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<QMenu*>(widget) != nullptr && widget->isVisible() ? 1 : 0;
    return count;
}

} // namespace

// For each test, init builds the fakes, an empty folder, a small sample and a window on it. openOn
// shows the window and clicks to a section and item, then a command runs through a new context
// menu (trigger) or by a direct call. The answers to its dialogs must be preset on seams_ before
// the command runs. The outcome is read from the messages and dialog counts in seams_, the
// clipboard and the files in dir_.
class TestResultsWindowExport : public QObject {
    Q_OBJECT

private:
    // Answers the save, print and preview dialogs with what a test has preset and records the
    // messages shown, so that no real dialog waits for a user.
    std::unique_ptr<FakeSeams> seams_;
    std::unique_ptr<ModalWatchdog> watchdog_;
    // The window is constructed on this object. It is declared before form_, so it is destroyed
    // after the window even when cleanup has not reset the members.
    TSampleStats stats_;
    std::unique_ptr<TForm2> form_;
    std::unique_ptr<QTemporaryDir> dir_;

    TForm2& form() { return *form_; }
    QString path(const QString& name) const { return dir_->filePath(name); }

    // Shown as "Дополнительно" shows it, then one side-bar item clicked.
    void openOn(int section, int item, int tableRows = -1) {
        // The row count includes the header: 2 shows the header and one interval, and the default
        // of -1 stands for a row for each interval plus the header. The test sample has three
        // intervals, so it gets 4 rows.
        form().showOnCharts(tableRows >= 0 ? tableRows : stats_.IntervalCount + 1);
        QVERIFY(QTest::qWaitForWindowExposed(&form()));
        QTest::mouseClick(form().sideBar()->sectionButton(section), Qt::LeftButton);
        QTest::mouseClick(form().sideBar()->itemButton(section, item), Qt::LeftButton);
        // Showing the window and picking an item must be silent, because later checks count the
        // messages and take the first one as the command's own.
        QVERIFY(seams_->messages().empty());
    }

    // Runs one command of a new menu, as picking it would.
    void trigger(QMenu* (TForm2::*create)(QWidget*), const QString& text) {
        // The menu is created without a parent, so nothing else would delete it. The unique_ptr
        // keeps it, and the action found in it, alive until trigger has returned.
        std::unique_ptr<QMenu> menu((form().*create)(nullptr));
        QAction* action = FindAction(*menu, text);
        // Stops before a null action is used and names the missing text in the failure.
        QVERIFY2(action != nullptr, qPrintable(text));
        action->trigger();
    }

    // The printer setup a user who picks "print to file" would make.
    void printInto(const QString& pdf) {
        // The callback runs later, when the command asks for the printer setup, so it holds its
        // own copy of the path. Returning true stands for accepting the dialog; the cancelling
        // test returns false.
        seams_->setPrinterSetup([pdf](QPrinter& printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        });
    }

    // A preview whose print button the user presses, printing to file.
    void previewInto(const QString& pdf) {
        // The output format and the file are set before paint is called, because painting starts
        // the print job with whatever the printer holds at that moment. Calling paint is what
        // pressing the preview's print button amounts to.
        seams_->setPrintPreview(
            [pdf](QPrinter& printer, const std::function<void(QPrinter*)>& paint) {
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(pdf);
                paint(&printer);
            });
    }

private slots:
    void initTestCase() { QCoreApplication::setApplicationName(kApplicationTitle); }

    void init() {
        // The fakes and the watchdog come first, so that they are in place for anything the
        // window's constructor might open.
        seams_ = std::make_unique<FakeSeams>();
        watchdog_ = std::make_unique<ModalWatchdog>();
        dir_ = std::make_unique<QTemporaryDir>();
        QVERIFY(dir_->isValid());
        // Ten values from 1 to 7, typed with a decimal comma. They give three intervals of width
        // 2, and the value 3 falls exactly on a boundary, which the expected table rows rely on.
        stats_ = Loaded({"1", "2", "2,5", "3", "4", "4", "5,5", "6", "7", "7"});
        form_ = std::make_unique<TForm2>(stats_);
    }

    void cleanup() {
        // The window goes first, while the fakes it may still call exist. The watchdog is asked
        // after that, so a dialog opened during the window's destruction is counted too.
        form_.reset();
        QCOMPARE(watchdog_->unexpected(), 0);
        watchdog_.reset();
        seams_.reset();
        dir_.reset();
    }

    // ----- menus -----

    void chartMenuOffersCopySaveAndPrint() {
        std::unique_ptr<QMenu> menu(form().createChartContextMenu());
        // Comparing the whole list fixes the order as well and lets no extra command through. The
        // last text is the title of the submenu of laws.
        QCOMPARE(ActionTexts(*menu),
                 QStringList({"Копировать", "Сохранить изображение...", "Печать...",
                              "Предварительный просмотр...", "Теоретический закон"}));
    }

    void tableMenuTakesTheGridsCopyAndAddsSaveAndPrint() {
        std::unique_ptr<QMenu> menu(form().createTableContextMenu());
        const QStringList texts = ActionTexts(*menu);
        // The copy command comes from the grid's own menu; adding another one for the window would
        // make this count 2. The check also guarantees that the indexOf below finds the text and
        // does not compare a -1.
        QCOMPARE(texts.count(QStringLiteral("Копировать")), 1);
        QVERIFY(texts.indexOf(QStringLiteral("Копировать")) <
                texts.indexOf(QStringLiteral("Сохранить таблицу...")));
        QCOMPARE(texts.mid(texts.size() - 3),
                 QStringList({"Сохранить таблицу...", "Печать...", "Предварительный просмотр..."}));
        QVERIFY(!texts.contains(QStringLiteral("Вставить"))); // the table is not editable
    }

    // The rows run through the test function of the same name without the suffix. The enumerators
    // are cast to int because the column is declared as int, and QTest checks that the types
    // agree.
    void rightClickOnTheChartOrTheTableOpensExactlyOneMenuOfItsOwn_data() {
        QTest::addColumn<int>("section");
        QTest::addColumn<QString>("ownItem");
        QTest::newRow("chart") << int(TForm2::ChartsSection)
                               << QStringLiteral("Сохранить изображение...");
        QTest::newRow("table") << int(TForm2::TablesSection)
                               << QStringLiteral("Сохранить таблицу...");
    }
    void rightClickOnTheChartOrTheTableOpensExactlyOneMenuOfItsOwn() {
        QFETCH(int, section);
        QFETCH(QString, ownItem);
        openOn(section, 0);
        // The cast gives both branches of the conditional a common type, since the chart and the
        // grid are different classes. Both are scroll areas, whose mouse events arrive at the
        // viewport and not at the frame around it.
        QAbstractScrollArea* view = section == TForm2::ChartsSection
                                        ? static_cast<QAbstractScrollArea*>(form().chart())
                                        : form().tableGrid();
        QWidget* viewport = view->viewport();
        const QPoint pos = viewport->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, pos, viewport->mapToGlobal(pos));
        QApplication::sendEvent(viewport, &event);
        // The menu may appear a few turns of the event loop after the event, so the check is
        // retried until it does or the time runs out.
        QTRY_VERIFY(VisibleMenu() != nullptr);
        QCOMPARE(VisibleMenuCount(), 1);
        QMenu* menu = VisibleMenu();
        QVERIFY(ActionTexts(*menu).contains(ownItem));
        menu->close();
        // Waits until the menu is really gone, so that it cannot be counted by the next row's
        // search among the top-level widgets.
        QTRY_COMPARE(VisibleMenuCount(), 0);
    }

    void menuKeyOnTheChartOpensItsMenu() {
        openOn(TForm2::ChartsSection, 0);
        form().chart()->setFocus();
        // A menu key goes to the widget with the focus, so this event is sent to the chart itself,
        // unlike the mouse event above, which goes to the viewport.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                form().chart()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(form().chart(), &event);
        QTRY_VERIFY(VisibleMenu() != nullptr);
        QVERIFY(ActionTexts(*VisibleMenu()).contains(QStringLiteral("Копировать")));
        VisibleMenu()->close();
    }

    // ----- the chart -----

    void copyPutsTheChartAsDrawnOnTheClipboardAtItsSize() {
        openOn(TForm2::ChartsSection, TForm2::DistributionFunctionItem);
        // An image left on the clipboard by something earlier would let the test pass without any
        // copying.
        QGuiApplication::clipboard()->clear();
        trigger(&TForm2::createChartContextMenu, QStringLiteral("Копировать"));
        const QImage image = QGuiApplication::clipboard()->image();
        QVERIFY(!image.isNull());
        QCOMPARE(image.size(), form().chart()->viewport()->size());
        // The filled scheme's dark gradient ends in the bottom right corner.
        QCOMPARE(image.pixelColor(image.width() - 2, image.height() - 2), QColor(0x00, 0x40, 0x80));
    }

    void savedPngIsTwiceTheChartsSizeAndNamedAfterItsTitle() {
        openOn(TForm2::ChartsSection, TForm2::EqualIntervalChartItem);
        const QString png = path(QStringLiteral("chart.png"));
        // The answer must be preset before the command runs. With no name preset the fake dialog
        // counts as cancelled and nothing would be saved.
        seams_->setNextSaveFileName(png);
        trigger(&TForm2::createChartContextMenu, QStringLiteral("Сохранить изображение..."));
        QVERIFY(seams_->messages().empty());
        const pelor::SaveFileOptions& options = seams_->lastSaveOptions();
        QCOMPARE(options.proposedName, QStringLiteral("Равноинтервальная гистограмма"));
        QCOMPARE(options.filters.size(), 2);
        QCOMPARE(options.filters[0].caption, QStringLiteral("Рисунок PNG (*.png)"));
        QCOMPARE(options.filters[1].caption, QStringLiteral("Рисунок SVG (*.svg)"));
        QCOMPARE(options.defaultExtension, QStringLiteral("png"));
        QImage image;
        QVERIFY(image.load(png, "PNG"));
        // Both sides are doubled, so a viewport of 600 by 400 gives a picture of 1200 by 800,
        // whereas the clipboard gets the viewport's own size.
        QCOMPARE(image.size(), form().chart()->viewport()->size() * 2);
        QVERIFY(QDir(dir_->path()).entryList(QDir::Files | QDir::Hidden) ==
                QStringList{QStringLiteral("chart.png")}); // no temporary file left behind
    }

    // The format follows from the extension of the chosen name, so the comparison must ignore
    // case. Otherwise CHART.SVG would not hold the SVG document its name promises.
    void savedSvgIsAnSvgDocumentWhateverTheCaseOfItsExtension_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("lower case") << QStringLiteral("chart.svg");
        QTest::newRow("upper case") << QStringLiteral("CHART.SVG");
    }
    void savedSvgIsAnSvgDocumentWhateverTheCaseOfItsExtension() {
        QFETCH(QString, name);
        openOn(TForm2::ChartsSection, TForm2::DistributionFunctionItem);
        seams_->setNextSaveFileName(path(name));
        trigger(&TForm2::createChartContextMenu, QStringLiteral("Сохранить изображение..."));
        QVERIFY(seams_->messages().empty());
        const QByteArray svg = ReadAll(path(name));
        QVERIFY(svg.startsWith("<?xml"));
        QVERIFY(svg.contains("<svg"));
        // The title is looked for as UTF-8 text inside the document, so the test also fails if the
        // letters are written as outlines or escaped.
        QVERIFY(svg.contains("Эмпирическая функция распределения"));
    }

    // ----- the table -----

    void savedTableHoldsTheShownRowsTabSeparatedInUtf8() {
        openOn(TForm2::TablesSection, TForm2::EqualIntervalTableItem);
        const QString txt = path(QStringLiteral("table.txt"));
        seams_->setNextSaveFileName(txt);
        trigger(&TForm2::createTableContextMenu, QStringLiteral("Сохранить таблицу..."));
        QVERIFY(seams_->messages().empty());
        QCOMPARE(seams_->lastSaveOptions().proposedName,
                 QStringLiteral("Таблица для построения равноинтервальной гистограммы"));
        QCOMPARE(seams_->lastSaveOptions().defaultExtension, QStringLiteral("txt"));
        // A value on a boundary counts half to either side. The first interval holds 1, 2, 2,5 and
        // half of the 3, so Vj is 3,5; the second holds the other half and both 4s, so 2,5; the
        // third holds 5,5, 6, 7 and 7, so 4,0. With n = 10 and hj = 2, p*1 is 3,5 / 10 = 0,35 and
        // f*1 is 0,35 / 2 = 0,1750.
        const QByteArray expected = "j\tAj\tBj\thj\tVj\tp*j\tf*j\r\n"
                                    "1\t1,00\t3,00\t2,000\t3,5\t0,35\t0,1750\r\n"
                                    "2\t3,00\t5,00\t2,000\t2,5\t0,25\t0,1250\r\n"
                                    "3\t5,00\t7,00\t2,000\t4,0\t0,40\t0,2000\r\n";
        QCOMPARE(ReadAll(txt), expected);
    }

    void savedTableStopsAtTheRowCountThoughMoreRowsAreKept() {
        // A count of 2 leaves the header and the first interval on show. The sample still has
        // three intervals, so a save that went by the sample instead of the shown rows would write
        // two lines too many.
        openOn(TForm2::TablesSection, TForm2::EqualIntervalTableItem, 2);
        const QString txt = path(QStringLiteral("short.txt"));
        seams_->setNextSaveFileName(txt);
        form().saveTable();
        QCOMPARE(ReadAll(txt), QByteArray("j\tAj\tBj\thj\tVj\tp*j\tf*j\r\n"
                                          "1\t1,00\t3,00\t2,000\t3,5\t0,35\t0,1750\r\n"));
    }

    // ----- failures -----

    void failedWriteIsReportedAndLeavesNoFile_data() {
        QTest::addColumn<bool>("chart");
        // The folder is made by init, which runs for each row after this function has finished.
        // Its path is unknown here, so the test puts it in place of {dir}.
        QTest::addColumn<QString>("target"); // {dir} is the test's folder
        QTest::addColumn<QString>("message");
        // The test writes "plain" as an ordinary file, so a path that goes through it as if it
        // were a folder cannot be opened.
        QTest::newRow("picture under a regular file")
            << true << QStringLiteral("{dir}/plain/x.png")
            << QStringLiteral("File not found.\nФайл не найден.");
        QTest::newRow("table in a missing folder")
            << false << QStringLiteral("{dir}/missing/x.txt")
            << QStringLiteral("File not found.\nФайл не найден.");
        QTest::newRow("table onto a folder")
            << false << QStringLiteral("{dir}")
            << QStringLiteral("File access denied.\nДоступ к файлу запрещён.");
        // On Linux this device can be opened for writing but refuses the data as a full disk
        // would. The row thus reaches the failure of the write itself, which has its own message,
        // and not the failure of opening.
        QTest::newRow("table onto a full device")
            << false << QStringLiteral("/dev/full")
            << QStringLiteral("I/O error 101.\nОшибка записи на диск.");
        QTest::newRow("picture onto a full device")
            << true << QStringLiteral("/dev/full")
            << QStringLiteral("I/O error 101.\nОшибка записи на диск.");
    }
    void failedWriteIsReportedAndLeavesNoFile() {
        QFETCH(bool, chart);
        QFETCH(QString, target);
        QFETCH(QString, message);
        if (target == QStringLiteral("/dev/full") && !QFile::exists(target))
            QSKIP("no /dev/full here");
        // This file is both the obstacle for the first row and a witness: its content and its
        // being the sole entry are checked after the failure.
        WriteAll(path(QStringLiteral("plain")), "kept");
        openOn(chart ? TForm2::ChartsSection : TForm2::TablesSection, 0);
        target.replace(QStringLiteral("{dir}"), dir_->path());
        seams_->setNextSaveFileName(target);
        if (chart)
            form().saveChartImage();
        else
            form().saveTable();
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        const FakeSeams::Message& shown = seams_->messages().front();
        QCOMPARE(shown.kind, MessageKind::Error);
        QCOMPARE(shown.title, kApplicationTitle);
        QCOMPARE(shown.text, message);
        // Folders and hidden entries are listed too, so a temporary file left behind or a
        // "missing" folder created on the way would show up.
        QCOMPARE(QDir(dir_->path())
                     .entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("plain")});
        QCOMPARE(ReadAll(path(QStringLiteral("plain"))), QByteArray("kept"));
    }

    void failedReplaceLeavesTheExistingFileAsItWas() {
        // File permissions do not hold root back, so the refusal this test needs would not happen.
        if (QFileInfo(QStringLiteral("/")).isWritable() && ::geteuid() == 0)
            QSKIP("root writes into read-only folders");
        const QString folder = path(QStringLiteral("locked"));
        QVERIFY(QDir().mkdir(folder));
        const QString txt = folder + QStringLiteral("/table.txt");
        WriteAll(txt, "old table");
        // The folder can be listed and entered but takes no new entries, while the old file itself
        // stays writable. The refusal therefore comes from the folder, when the new text is to be
        // put beside the old file before replacing it.
        QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        openOn(TForm2::TablesSection, TForm2::EqualIntervalTableItem);
        seams_->setNextSaveFileName(txt);
        form().saveTable();
        // Write permission comes back before the comparisons, because a failed one returns at once
        // and the temporary folder could then not be removed.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QCOMPARE(seams_->messages().front().text,
                 QStringLiteral("File access denied.\nДоступ к файлу запрещён."));
        QCOMPARE(ReadAll(txt), QByteArray("old table"));
    }

    void replacingAnExistingFileWritesTheNewTextWhole() {
        openOn(TForm2::TablesSection, TForm2::EqualIntervalTableItem);
        const QString txt = path(QStringLiteral("table.txt"));
        // The old content is much longer than the new table and made of a letter that the table
        // does not contain. A file overwritten in place without being cut would keep a tail of x.
        WriteAll(txt, QByteArray(10000, 'x'));
        seams_->setNextSaveFileName(txt);
        form().saveTable();
        QVERIFY(seams_->messages().empty());
        QVERIFY(ReadAll(txt).startsWith("j\tAj\t"));
        QVERIFY(!ReadAll(txt).contains('x'));
    }

    void cancelledSaveWritesNothingAndReportsNothing_data() {
        QTest::addColumn<bool>("chart");
        QTest::newRow("picture") << true;
        QTest::newRow("table") << false;
    }
    void cancelledSaveWritesNothingAndReportsNothing() {
        QFETCH(bool, chart);
        openOn(chart ? TForm2::ChartsSection : TForm2::TablesSection, 0);
        if (chart)
            form().saveChartImage(); // no name preset: the user cancels
        else
            form().saveTable();
        // Proves that the dialog was really asked, so the empty folder below is due to the
        // cancelling and not to a command that did nothing.
        QCOMPARE(seams_->saveDialogCount(), 1);
        QVERIFY(seams_->messages().empty());
        QVERIFY(QDir(dir_->path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    // ----- printing -----

    void printingWritesAPdfOfTheChartOrOfTheTableUnderItsCaption_data() {
        // An empty text means that the PDF's words are not looked at, as for the chart. The table
        // rows look for the caption in one case and for a value of the first interval in the
        // other.
        QTest::addColumn<int>("section");
        QTest::addColumn<bool>("preview");
        QTest::addColumn<QString>("text");
        QTest::newRow("chart") << int(TForm2::ChartsSection) << false << QString();
        QTest::newRow("chart previewed") << int(TForm2::ChartsSection) << true << QString();
        QTest::newRow("table") << int(TForm2::TablesSection) << false
                               << QStringLiteral(
                                      "Таблица для построения равноинтервальной гистограммы");
        QTest::newRow("table previewed")
            << int(TForm2::TablesSection) << true << QStringLiteral("0,1750");
    }
    void printingWritesAPdfOfTheChartOrOfTheTableUnderItsCaption() {
        QFETCH(int, section);
        QFETCH(bool, preview);
        QFETCH(QString, text);
        openOn(section, 0);
        const QString pdf = path(QStringLiteral("print.pdf"));
        if (preview) {
            previewInto(pdf);
        } else {
            printInto(pdf);
        }
        // Both functions have the same signature, so one pointer can stand for either menu, and
        // trigger calls through it.
        auto create = section == TForm2::ChartsSection ? &TForm2::createChartContextMenu
                                                       : &TForm2::createTableContextMenu;
        trigger(create, preview ? QStringLiteral("Предварительный просмотр...")
                                : QStringLiteral("Печать..."));
        QVERIFY(seams_->messages().empty());
        // The two ways must not mix: printing asks the print dialog once and opens no preview, and
        // the preview opens once without the print dialog.
        QCOMPARE(seams_->printDialogCount(), preview ? 0 : 1);
        QCOMPARE(seams_->printPreviewCount(), preview ? 1 : 0);
        const QByteArray bytes = ReadAll(pdf);
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.size() > 1000);
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        // Without the tool the row still passes on the checks of the header and size above;
        // reading the words back is an addition where the tool exists.
        if (text.isEmpty() || pdftotext.isEmpty())
            return;
        QProcess process;
        process.start(pdftotext, {pdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(10000));
        // The caption may be broken over lines on the page. simplified turns line breaks and runs
        // of spaces into single spaces, so the text is still found whole.
        QVERIFY2(QString::fromUtf8(process.readAllStandardOutput()).simplified().contains(text),
                 qPrintable(text));
    }

    // A table longer than a page goes on over pages, each starting with the header row, and
    // every row is printed once, whole.
    void aLongPrintedTableRepeatsItsHeaderOnEveryPage() {
        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext is missing");
        std::vector<QStringList> rows{{QStringLiteral("j"), QStringLiteral("Значение")}};
        constexpr int kRows = 150;
        // The letters around the number keep values apart: v1w does not occur within v15w, so a
        // row cannot be counted for another.
        for (int i = 1; i <= kRows; ++i)
            rows.push_back({QString::number(i), QStringLiteral("v%1w").arg(i)});
        const QString pdf = path(QStringLiteral("long.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QVERIFY(pelor::PrintTable(printer, QStringLiteral("Длинная таблица"), rows));
        QProcess process;
        process.start(pdftotext, {pdf, QStringLiteral("-")});
        QVERIFY(process.waitForFinished(10000));
        // pdftotext ends a page with a form feed, so splitting there gives one text for each page.
        // What follows the last one may be blank and is removed below.
        QStringList pages = QString::fromUtf8(process.readAllStandardOutput())
                                .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        while (!pages.isEmpty() && pages.back().trimmed().isEmpty())
            pages.removeLast();
        QVERIFY2(pages.size() > 1, qPrintable(QString::number(pages.size())));
        // One slot more than there are rows lets the row number serve as the index; slot 0 stays
        // unused.
        std::vector<int> printed(kRows + 1, 0);
        const QRegularExpression value(QStringLiteral("v(\\d+)w"));
        for (const QString& page : pages) {
            QCOMPARE(page.count(QStringLiteral("Значение")), 1);
            for (auto match = value.globalMatch(page); match.hasNext();)
                ++printed[std::size_t(match.next().captured(1).toInt())];
        }
        // A row lost at a page break would have 0 here, and one repeated on the next page would
        // have 2.
        for (int i = 1; i <= kRows; ++i)
            QVERIFY2(printed[std::size_t(i)] == 1, qPrintable(QString::number(i)));
    }

    // The first page of a PDF as a picture, or a null image when poppler-utils is missing.
    QImage FirstPage(const QString& pdf) {
        // The page is drawn at 40 dots per inch, about 331 by 468 pixels for A4, which keeps the
        // pixel loops of the callers short. With -singlefile the tool adds just ".png" to the
        // stem, with no page number, so the name of the result is known. A picture that cannot be
        // read gives a null image as well.
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty())
            return {};
        QProcess process;
        const QString stem = pdf + QStringLiteral(".page");
        process.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"),
                                 QStringLiteral("-singlefile"), pdf, stem});
        if (!process.waitForFinished(20000))
            return {};
        return QImage(stem + QStringLiteral(".png"));
    }

    void aPrintedChartSavesInkWhateverTheSchemeOnScreen_data() {
        QTest::addColumn<int>("scheme");
        QTest::newRow("filled scheme on the screen") << int(TForm2::FilledItem);
        QTest::newRow("unfilled scheme on the screen") << int(TForm2::UnfilledItem);
    }
    void aPrintedChartSavesInkWhateverTheSchemeOnScreen() {
        QFETCH(int, scheme);
        openOn(TForm2::ChartsSection, TForm2::EqualIntervalChartItem);
        openOn(TForm2::ColourSection, scheme);
        QTest::mouseClick(form().sideBar()->sectionButton(TForm2::ChartsSection), Qt::LeftButton);
        // Taken after the scheme is chosen and the charts are shown again, so that the comparison
        // at the end finds any change that printing made to the window.
        const QImage before = form().chartImage();
        const QString pdf = path(QStringLiteral("chart.pdf"));
        printInto(pdf);
        form().printChart();
        QVERIFY(seams_->messages().empty());
        const QImage page = FirstPage(pdf);
        if (page.isNull())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        qint64 dark = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                dark += page.pixelColor(x, y).lightness() < 128;
        const double share = double(dark) / (double(page.width()) * page.height());
        // On an A4 page of 331 by 468 pixels the limit is about 3100 dark ones. Lines and letters
        // stay beneath it, while a filled background would exceed it many times over.
        QVERIFY2(share < 0.02, qPrintable(QString::number(share)));
        QVERIFY(dark > 0); // something was printed
        // The screen keeps its scheme.
        QCOMPARE(form().chartImage(), before);
    }

    void aPrintedTableFillsThePageWidth() {
        openOn(TForm2::TablesSection, TForm2::EqualIntervalTableItem);
        const QString pdf = path(QStringLiteral("table.pdf"));
        printInto(pdf);
        form().printTable();
        QVERIFY(seams_->messages().empty());
        const QImage page = FirstPage(pdf);
        if (page.isNull())
            QSKIP("pdftoppm (poppler-utils) is not installed");
        // The table's frame runs from the left margin to the right one: its row lines span
        // the printable width (the page less its margins, the same on both sides).
        int left = page.width(), right = -1;
        for (int y = page.height() / 10; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixelColor(x, y).lightness() < 100) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY(right > left);
        // Pixel columns count from 0, so the last one is width - 1. On a page 331 wide with the
        // frame from 16 to 314, the right margin is 330 - 314 = 16, equal to the left. A
        // difference of up to 3 is allowed for rounding to whole pixels.
        const int rightMargin = page.width() - 1 - right;
        QVERIFY2(std::abs(rightMargin - left) <= 3,
                 qPrintable(QStringLiteral("left %1, right margin %2").arg(left).arg(rightMargin)));
    }

    void cancelledPrintDialogPrintsNothing() {
        openOn(TForm2::ChartsSection, 0);
        int asked = 0;
        // Returning false is the user's Cancel. The counter shows that the setup was reached, so
        // nothing printed means refused and not merely skipped.
        seams_->setPrinterSetup([&](QPrinter&) {
            ++asked;
            return false;
        });
        form().printChart();
        QCOMPARE(asked, 1);
        QCOMPARE(seams_->printDialogCount(), 1);
        QVERIFY(seams_->messages().empty());
        QVERIFY(QDir(dir_->path()).isEmpty());
    }

    void printerThatCannotStartIsReported() {
        openOn(TForm2::TablesSection, 0);
        // The folder "missing" is not created, so the PDF file cannot be opened and the print job
        // fails to start.
        printInto(path(QStringLiteral("missing/print.pdf")));
        form().printTable();
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QCOMPARE(seams_->messages().front().text, QStringLiteral("Не удалось начать печать."));
    }

    // The preview's own print button meets a printer that does not start as the print dialog's
    // printing does, and says so in the same words.
    void printerThatCannotStartFromThePreviewIsReported_data() {
        QTest::addColumn<int>("section");
        QTest::newRow("chart") << int(TForm2::ChartsSection);
        QTest::newRow("table") << int(TForm2::TablesSection);
    }
    void printerThatCannotStartFromThePreviewIsReported() {
        QFETCH(int, section);
        openOn(section, 0);
        const QString pdf = path(QStringLiteral("missing/print.pdf"));
        previewInto(pdf);
        if (section == TForm2::ChartsSection)
            form().previewChart();
        else
            form().previewTable();
        // The preview itself opens normally; the failure arises when its paint callback runs, and
        // it must be reported exactly once.
        QCOMPARE(seams_->printPreviewCount(), 1);
        QCOMPARE(seams_->messages().size(), std::size_t(1));
        QCOMPARE(seams_->messages().front().text, QStringLiteral("Не удалось начать печать."));
    }
};

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("PELOR_SHOW_RESULTS_MENU")) {
        // initTestCase does not run on this branch, so the name is set here.
        QCoreApplication::setApplicationName(kApplicationTitle);
        // Declared before the window that is built on it, so it is destroyed after the window.
        TSampleStats stats = Loaded({"1", "2", "2,5", "3", "4", "4", "5,5", "6", "7", "7"});
        TForm2 form(stats);
        form.showOnCharts(stats.IntervalCount + 1);
        if (!QTest::qWaitForWindowExposed(&form))
            return 1;
        QTest::mouseClick(form.sideBar()->itemButton(0, 0), Qt::LeftButton);
        return app.exec();
    }
    TestResultsWindowExport test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_results_window_export.moc"
