// SPDX-License-Identifier: MIT
#include "ui_seams.h"

#include "conventions_dialog.h"
#include "russian_qt_texts.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QUrl>

#include <algorithm>
#include <optional>
#include <string_view>

#include <dirent.h>
#include <sys/stat.h>

namespace pelor {
namespace {

QMessageBox::Icon IconOf(MessageKind kind) {
    switch (kind) {
    case MessageKind::Information:
        return QMessageBox::Information;
    case MessageKind::Warning:
        return QMessageBox::Warning;
    case MessageKind::Error:
        return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

template <class Options> void Prepare(QFileDialog& dialog, const Options& options) {
    // Sizes in Russian units. Set first: a new model resets the columns of the dialog's views.
    dialog.setProxyModel(new RussianFileSizes(&dialog));
    // Qt's own dialog sizes its columns for English headers and texts: the name column takes
    // what the others leave, which fit their contents (the visible rows only), in a dialog
    // wide enough for all four.
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int column = 1; column < header->count(); ++column)
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        dialog.resize(std::max(dialog.width(), 780), std::max(dialog.height(), 460));
        // Room for "Компьютер" in the list of places.
        if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter")))
            splitter->setSizes({140, dialog.width() - 140});
    }
    QStringList filters;
    for (const FileFilter& filter : options.filters)
        filters << QtNameFilter(filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!options.proposedName.isEmpty())
        dialog.selectFile(options.proposedName);
    dialog.setDefaultSuffix(DefaultSuffix(options.defaultExtension));
}

// The chosen file's bytes. A dialog of the desktop (the portal's) hands a URL back, whose
// percent-encoded path keeps every byte of the name; Qt's own dialog gives the same URL of its
// QString name.
FilePath Chosen(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QList<QUrl> urls = dialog.selectedUrls();
    if (!urls.isEmpty() && urls.front().isLocalFile()) {
        const QByteArray bytes =
            QByteArray::fromPercentEncoding(urls.front().path(QUrl::FullyEncoded).toLatin1());
        return {std::string(bytes.constData(), std::size_t(bytes.size()))};
    }
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? FilePath() : FilePath::fromQString(files.front());
}

bool Exists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

// The one entry of `folder` whose name, read as Qt reads names, is `shown`.
std::optional<std::string> OnlyEntryShownAs(const std::string& folder, const std::string& shown) {
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
        return std::nullopt;
    std::optional<std::string> found;
    int matches = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (FilePath{name}.shown().toUtf8().toStdString() == shown) {
            ++matches;
            found = name;
        }
    }
    ::closedir(dir);
    return matches == 1 ? found : std::nullopt;
}

// A progress dialog that Qt shows once the task has lasted its minimum duration and, being
// window-modal, then keeps painted and answering through the calls of setValue.
class DialogProgress final : public ProgressReport {
public:
    DialogProgress(QWidget* parent, const QString& label)
        : dialog_(label, QStringLiteral("Отмена"), 0, kSteps, parent) {
        dialog_.setWindowTitle(QGuiApplication::applicationDisplayName());
        dialog_.setWindowModality(Qt::WindowModal);
        dialog_.setMinimumDuration(500);
        dialog_.setAutoClose(false);
        dialog_.setAutoReset(false);
        dialog_.setValue(0);
    }

    bool advance(qint64 done, qint64 total) override {
        const qint64 step = total > 0 ? std::clamp<qint64>(done * kSteps / total, 0, kSteps) : 0;
        dialog_.setValue(static_cast<int>(step));
        return !dialog_.wasCanceled();
    }

private:
    static constexpr int kSteps = 1000;
    QProgressDialog dialog_;
};

class RealSeams final : public UiSeams {
public:
    void showMessage(QWidget* parent, MessageKind kind, const QString& title,
                     const QString& text) override {
        QMessageBox box(IconOf(kind), title, text, QMessageBox::Ok, parent);
        // Our own caption, whatever translation of Qt is loaded.
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }

    FilePath getOpenFileName(QWidget* parent, const OpenFileOptions& options) override {
        QFileDialog dialog(parent, options.caption);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(options.mustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
        Prepare(dialog, options);
        // Only a file to be read is looked up by its shown name: a name to be written stays as
        // the dialog gave it, so a save never replaces a file the user could not see named.
        return FileOnDisk(Chosen(dialog));
    }

    FilePath getSaveFileName(QWidget* parent, const SaveFileOptions& options) override {
        QFileDialog dialog(parent, options.caption);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.confirmOverwrite);
        Prepare(dialog, options);
        // A name typed without an extension takes that of the filter chosen, so that choosing a
        // format in the list is enough; the default extension holds until one is chosen.
        QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                         [&dialog, &options](const QString& chosen) {
                             for (const FileFilter& filter : options.filters) {
                                 const QString suffix = DefaultSuffix(filter.pattern);
                                 if (QtNameFilter(filter) == chosen && !suffix.isEmpty() &&
                                     !suffix.contains(QLatin1Char('*')) &&
                                     !suffix.contains(QLatin1Char(' ')))
                                     dialog.setDefaultSuffix(suffix);
                             }
                         });
        return Chosen(dialog);
    }

    bool setUpPrinter(QWidget* parent, QPrinter& printer) override {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    void showPrintPreview(QWidget* parent, QPrinter& printer,
                          const std::function<void(QPrinter*)>& paint) override {
        QPrintPreviewDialog dialog(&printer, parent);
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
        dialog.exec();
    }
};

RealSeams& Real() {
    static RealSeams real;
    return real;
}

UiSeams* current = nullptr;

} // namespace

std::unique_ptr<ProgressReport> UiSeams::startProgress(QWidget* parent, const QString& label) {
    return std::make_unique<DialogProgress>(parent, label);
}

FilePath UiSeams::getExistingFolder(QWidget* parent, const QString& caption,
                                    const FilePath& proposed) {
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (!proposed.isEmpty())
        dialog.setDirectory(proposed.shown());
    return Chosen(dialog);
}

bool UiSeams::askYesNo(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // Our own captions, whatever translation of Qt is loaded.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Да"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Нет"));
    box.setDefaultButton(QMessageBox::No);
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

bool UiSeams::editReportTitle(QWidget* parent, ReportTitle& title) {
    ReportTitleDialog dialog(parent);
    dialog.setTitle(title);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    title = dialog.title();
    return true;
}

bool UiSeams::editConventions(QWidget* parent, Conventions& conventions) {
    ConventionsDialog dialog(parent);
    dialog.setConventions(conventions);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    conventions = dialog.conventions();
    return true;
}

UiSeams& Seams() {
    return current != nullptr ? *current : Real();
}

void SetSeams(UiSeams* seams) {
    current = seams;
}

ScopedSeams::ScopedSeams(UiSeams& seams) : previous_(current) {
    current = &seams;
}

ScopedSeams::~ScopedSeams() {
    current = previous_;
}

FilePath FileOnDisk(const FilePath& path) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    if (path.bytes.find(kReplacement) == std::string::npos || Exists(path.bytes))
        return path;
    std::string resolved;
    std::size_t start = 0;
    while (start <= path.bytes.size()) {
        std::size_t end = path.bytes.find('/', start);
        if (end == std::string::npos)
            end = path.bytes.size();
        const std::string part = path.bytes.substr(start, end - start);
        std::string next = resolved + part;
        if (part.find(kReplacement) != std::string::npos && !Exists(next)) {
            const std::optional<std::string> entry = OnlyEntryShownAs(resolved, part);
            if (!entry)
                return path;
            next = resolved + *entry;
        }
        resolved = std::move(next);
        if (end == path.bytes.size())
            break;
        resolved += '/';
        start = end + 1;
    }
    return {resolved};
}

QString QtNameFilter(const FileFilter& filter) {
    if (filter.pattern.isEmpty())
        return filter.caption;
    const QString tail = QLatin1Char('(') + filter.pattern + QLatin1Char(')');
    if (filter.caption.endsWith(tail))
        return filter.caption;
    if (filter.caption.isEmpty())
        return tail;
    return filter.caption + QLatin1Char(' ') + tail;
}

QString DefaultSuffix(const QString& defaultExtension) {
    QString suffix = defaultExtension;
    if (suffix.startsWith(QLatin1Char('*')))
        suffix.remove(0, 1);
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    return suffix;
}

} // namespace pelor
