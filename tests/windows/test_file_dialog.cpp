// SPDX-License-Identifier: MIT
// The real file dialog behind the seams, with Qt's texts in Russian as the program loads them,
// opened on a folder of sample files and read while it is open: every column shows its header
// and its texts whole and in Russian; sorting, choosing and opening folders work through it.
#include "application_shell.h"
#include "ui_seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

namespace {

// A file of `size` bytes; a large one takes no room on the disk.
bool MakeFile(const QString& path, qint64 size) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(size);
}

// The texts of one column of the dialog's list, row by row, as the view shows them.
QStringList ColumnTexts(const QTreeView& view, int column) {
    QStringList texts;
    const QAbstractItemModel* shown = view.model();
    for (int row = 0; row < shown->rowCount(view.rootIndex()); ++row)
        texts << shown->index(row, column, view.rootIndex()).data().toString();
    return texts;
}

// Closes the dialog when the check that found it ends, also when a failing QVERIFY returns from
// it early: a dialog left open would block the test until the watchdog ends it.
class RejectOnExit {
public:
    explicit RejectOnExit(QDialog* dialog) : dialog_(dialog) {}
    ~RejectOnExit() {
        if (dialog_ && dialog_->isVisible())
            dialog_->reject();
    }
    RejectOnExit(const RejectOnExit&) = delete;
    RejectOnExit& operator=(const RejectOnExit&) = delete;

private:
    QPointer<QDialog> dialog_;
};

// Runs `look` in the open dialog once the `rows` entries of `folder` are listed with their
// sizes, types and dates, and returns what the dialog gave back.
pelor::FilePath WhileOpen(const QString& folder, int rows,
                          std::function<void(QFileDialog&, QTreeView&)> look) {
    QTimer::singleShot(0, [folder, rows, look = std::move(look)] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        const RejectOnExit closer(dialog);
        auto* view = dialog ? dialog->findChild<QTreeView*>(QStringLiteral("treeView")) : nullptr;
        QVERIFY(dialog && view);
        // Not the working folder: a dialog opens where the one before it was closed.
        dialog->setDirectory(folder);
        // The sizes, types and dates arrive from Qt's file-information thread.
        const bool listed = QTest::qWaitFor([&] {
            return view->model()->rowCount(view->rootIndex()) == rows &&
                   !ColumnTexts(*view, 2).contains(QString()) &&
                   !ColumnTexts(*view, 3).contains(QString());
        });
        QVERIFY(listed);
        look(*dialog, *view);
    });
    pelor::OpenFileOptions options;
    options.caption = QStringLiteral("Открыть");
    options.mustExist = true;
    options.mustExist = false;
    return pelor::Seams().getOpenFileName(nullptr, options);
}

} // namespace

class FileDialogTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(pelor::InstallQtTranslations(*qobject_cast<QApplication*>(qApp)));
        // A Russian desktop: the names of the files' formats come in its language.
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }

    void everyColumnShowsItsTextsWhole() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        for (const char* name : {"выборка.txt", "рост студентов группы 101.txt", "a.dat"}) {
            QFile file(QDir(folder.path()).filePath(QString::fromUtf8(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray(123456, '1'));
        }
        QDir::setCurrent(folder.path());

        QStringList cut;
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            const RejectOnExit closer(dialog);
            QVERIFY(dialog);
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            QVERIFY(view);
            const QAbstractItemModel* model = view->model();
            QVERIFY(QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) == 3; }));
            // The sizes and dates arrive from Qt's file-information thread.
            QVERIFY(QTest::qWaitFor([&] {
                return !model->index(0, 3, view->rootIndex()).data().toString().isEmpty();
            }));
            const QFontMetrics metrics = view->fontMetrics();
            QHeaderView* header = view->header();
            const auto cutTexts = [&] {
                QStringList texts;
                for (int column = 0; column < header->count(); ++column) {
                    // The style keeps a few pixels of margin on both sides of a cell's text.
                    const int room = header->sectionSize(column) - 6;
                    const QString title = model->headerData(column, Qt::Horizontal).toString();
                    if (metrics.horizontalAdvance(title) > room)
                        texts << title;
                    // The name column also holds the icon.
                    const int icon = column == 0 ? view->iconSize().width() + 8 : 0;
                    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                        const QString text =
                            model->index(row, column, view->rootIndex()).data().toString();
                        if (metrics.horizontalAdvance(text) + icon > room)
                            texts << text;
                    }
                }
                return texts;
            };
            // The header lays its sections out again after the data arrives; what is still cut
            // when the wait gives up is reported below.
            static_cast<void>(QTest::qWaitFor([&] {
                cut = cutTexts();
                return cut.isEmpty();
            }));
            seen = true;
        });
        pelor::OpenFileOptions options;
        options.caption = QStringLiteral("Открыть");
        options.mustExist = true;
        pelor::Seams().getOpenFileName(nullptr, options);
        QVERIFY(seen);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    }

    // Qt's own texts of the type and size columns are English where its Russian translation has
    // none ("Folder") or where the Russian units are those of the data of locales ("1,85 KiB",
    // "30 байты").
    void typesAndSizesReadInRussian() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDir dir(folder.path());
        QVERIFY(dir.mkdir(QStringLiteral("Архив")));
        const QList<std::pair<qint64, QString>> sizes = {
            {0, QStringLiteral("0 байт")},           {1, QStringLiteral("1 байт")},
            {3, QStringLiteral("3 байта")},          {12, QStringLiteral("12 байт")},
            {22, QStringLiteral("22 байта")},        {30, QStringLiteral("30 байт")},
            {1023, QStringLiteral("1023 байта")},    {1894, QStringLiteral("1,85 КиБ")},
            {3'000'000, QStringLiteral("2,86 МиБ")}, {5LL << 30, QStringLiteral("5,00 ГиБ")}};
        // Name, size and, for the folder, type; the types of the files are the names of their
        // format, from the desktop's data.
        QStringList expected{QStringLiteral("Архив |  | Папка")};
        for (const auto& [size, text] : sizes) {
            const QString name = QStringLiteral("выборка %1.txt").arg(size);
            QVERIFY(MakeFile(dir.filePath(name), size));
            expected << name + QStringLiteral(" | ") + text;
        }
        QStringList shown, latin;
        WhileOpen(folder.path(), int(expected.size()), [&](QFileDialog&, QTreeView& view) {
            const QStringList names = ColumnTexts(view, 0);
            const QStringList sizeTexts = ColumnTexts(view, 1);
            const QStringList types = ColumnTexts(view, 2);
            for (int row = 0; row < names.size(); ++row) {
                shown << names[row] + QStringLiteral(" | ") + sizeTexts[row] +
                             (names[row] == QStringLiteral("Архив")
                                  ? QStringLiteral(" | ") + types[row]
                                  : QString());
                for (const QString& text : {sizeTexts[row], types[row]}) {
                    if (text.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                        latin << text;
                }
            }
        });
        shown.sort();
        expected.sort();
        QCOMPARE(shown, expected);
        QVERIFY2(latin.isEmpty(), qPrintable(latin.join(QStringLiteral(" | "))));
    }

    // The sizes shown are texts; a click on the size column's header still sorts by the sizes
    // themselves, folders first.
    void aClickOnTheSizeHeaderSortsBySize() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDir dir(folder.path());
        QVERIFY(dir.mkdir(QStringLiteral("Архив")));
        // The names in the opposite order to the sizes; 100 bytes sort above 3 KiB and 30 bytes.
        const QList<std::pair<QString, qint64>> files = {{QStringLiteral("а.txt"), 3'000'000},
                                                         {QStringLiteral("б.txt"), 3000},
                                                         {QStringLiteral("в.txt"), 100},
                                                         {QStringLiteral("г.txt"), 30}};
        for (const auto& [name, size] : files)
            QVERIFY(MakeFile(dir.filePath(name), size));
        QStringList ascending, descending;
        WhileOpen(folder.path(), 5, [&](QFileDialog&, QTreeView& view) {
            QHeaderView* header = view.header();
            const auto clickSize = [&] {
                QTest::mouseClick(
                    header->viewport(), Qt::LeftButton, {},
                    QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) / 2,
                           header->height() / 2));
            };
            const auto orderAfterClick = [&](Qt::SortOrder order) {
                clickSize();
                if (header->sortIndicatorOrder() != order)
                    clickSize();
                return ColumnTexts(view, 0);
            };
            ascending = orderAfterClick(Qt::AscendingOrder);
            descending = orderAfterClick(Qt::DescendingOrder);
        });
        QCOMPARE(ascending, QStringList({QStringLiteral("Архив"), QStringLiteral("г.txt"),
                                         QStringLiteral("в.txt"), QStringLiteral("б.txt"),
                                         QStringLiteral("а.txt")}));
        QCOMPARE(descending, QStringList({QStringLiteral("а.txt"), QStringLiteral("б.txt"),
                                          QStringLiteral("в.txt"), QStringLiteral("г.txt"),
                                          QStringLiteral("Архив")}));
    }

    // The dialog's list runs through the model that writes the sizes: a double click on a folder
    // opens it, a click on a file puts its name in the name field, and a typed name is chosen.
    void foldersOpenAndFilesAreChosenThroughTheList() {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QDir dir(folder.path());
        QVERIFY(dir.mkdir(QStringLiteral("Архив")));
        QVERIFY(MakeFile(dir.filePath(QStringLiteral("доходы.txt")), 30));
        QVERIFY(MakeFile(dir.filePath(QStringLiteral("Архив/рост.txt")), 32));
        QVERIFY(MakeFile(dir.filePath(QStringLiteral("Архив/вес.txt")), 1894));
        QString clickedName;
        const pelor::FilePath chosen =
            WhileOpen(folder.path(), 2, [&](QFileDialog& dialog, QTreeView& view) {
                const auto rowOf = [&](const QString& name) {
                    const int row = int(ColumnTexts(view, 0).indexOf(name));
                    return view.model()->index(row, 0, view.rootIndex());
                };
                auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                const QModelIndex file = rowOf(QStringLiteral("доходы.txt"));
                QVERIFY(file.isValid());
                QTest::mouseClick(view.viewport(), Qt::LeftButton, {},
                                  view.visualRect(file).center());
                clickedName = name->text();

                const QModelIndex archive = rowOf(QStringLiteral("Архив"));
                QVERIFY(archive.isValid());
                const QPoint centre = view.visualRect(archive).center();
                // A double click is a press, a release and a double-click event; the first press
                // selects the folder.
                QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, centre);
                QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, centre);
                QVERIFY(QTest::qWaitFor([&] {
                    return dialog.directory() == QDir(dir.filePath(QStringLiteral("Архив"))) &&
                           view.model()->rowCount(view.rootIndex()) == 2;
                }));
                name->setText(QStringLiteral("вес.txt"));
                QTest::keyClick(name, Qt::Key_Return);
            });
        QCOMPARE(clickedName, QStringLiteral("доходы.txt"));
        QCOMPARE(chosen.shown(), dir.filePath(QStringLiteral("Архив/вес.txt")));
    }

    // Qt reads a name that is not UTF-8 with U+FFFD and lists no such file at all; a name given
    // back with U+FFFD (typed, or from a dialog of the desktop) is taken for the one entry of its
    // folder that reads so, and for nothing when two do.
    void aNameReadWithReplacementCharactersMeansTheOneFileThatReadsSo_data() {
        QTest::addColumn<QList<QByteArray>>("entries"); // files made, by their bytes
        QTest::addColumn<QStringList>("listed");        // what Qt's dialog lists of them
        QTest::addColumn<QString>("asked");
        QTest::addColumn<QByteArray>("meant");
        QTest::newRow("a name in Latin-1")
            << QList<QByteArray>{"r\xFF.txt", "r.txt"} << QStringList{QStringLiteral("r.txt")}
            << QStringLiteral("r\uFFFD.txt") << QByteArray("r\xFF.txt");
        QTest::newRow("a file in a folder named in Windows-1251")
            << QList<QByteArray>{"\xE4\xE0/s.txt"} << QStringList()
            << QStringLiteral("\uFFFD\uFFFD/s.txt") << QByteArray("\xE4\xE0/s.txt");
        QTest::newRow("two names that read alike: none is guessed")
            << QList<QByteArray>{"r\xFF.txt", "r\xFE.txt"} << QStringList()
            << QStringLiteral("r\uFFFD.txt") << QByteArray("r\uFFFD.txt");
        QTest::newRow("a name that holds U+FFFD itself")
            << QList<QByteArray>{"r\uFFFD.txt", "r\xFF.txt"}
            << QStringList{QStringLiteral("r\uFFFD.txt")} << QStringLiteral("r\uFFFD.txt")
            << QByteArray("r\uFFFD.txt");
        QTest::newRow("a new name") << QList<QByteArray>{"r\xFF.txt"} << QStringList()
                                    << QStringLiteral("s\uFFFD.txt") << QByteArray("s\uFFFD.txt");
    }
    void aNameReadWithReplacementCharactersMeansTheOneFileThatReadsSo() {
        QFETCH(QList<QByteArray>, entries);
        QFETCH(QStringList, listed);
        QFETCH(QString, asked);
        QFETCH(QByteArray, meant);
        QTemporaryDir folder;
        const std::filesystem::path root(pelor::FilePath::fromQString(folder.path()).bytes);
        for (const QByteArray& entry : entries) {
            const std::filesystem::path file = root / entry.toStdString();
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file) << "1\n";
        }
        const std::string rootBytes = root.string() + "/";
        // Typed into Qt's own dialog, where the file itself is not listed.
        QStringList shown;
        const pelor::FilePath chosen =
            WhileOpen(folder.path(), int(listed.size()), [&](QFileDialog& dialog, QTreeView& view) {
                shown = ColumnTexts(view, 0);
                auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QVERIFY(name);
                name->setText(asked);
                QTest::keyClick(name, Qt::Key_Return);
            });
        QCOMPARE(shown, listed);
        QCOMPARE(QByteArray::fromStdString(chosen.bytes),
                 QByteArray::fromStdString(rootBytes) + meant);
        QCOMPARE(
            QByteArray::fromStdString(pelor::FileOnDisk({rootBytes + asked.toStdString()}).bytes),
            QByteArray::fromStdString(rootBytes) + meant);
        // Qt lists none of them, so QTemporaryDir would leave them behind.
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(root, ignored))
            std::filesystem::remove_all(entry.path(), ignored);
    }
};

QTEST_MAIN(FileDialogTest)
#include "test_file_dialog.moc"
