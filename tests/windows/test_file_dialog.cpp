// SPDX-License-Identifier: MIT
// The real file dialog behind the seams, opened on a folder of sample files and read while it
// is open: every column shows its header and its texts whole.
#include "ui_seams.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

class FileDialogTest : public QObject {
    Q_OBJECT

private slots:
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
            QVERIFY(dialog);
            auto* view = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            auto* model = dialog->findChild<QFileSystemModel*>();
            QVERIFY(view && model);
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
            dialog->reject();
        });
        pelor::OpenFileOptions options;
        options.caption = QStringLiteral("Открыть");
        options.mustExist = true;
        pelor::Seams().getOpenFileName(nullptr, options);
        QVERIFY(seen);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    }
};

QTEST_MAIN(FileDialogTest)
#include "test_file_dialog.moc"
