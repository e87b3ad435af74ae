// SPDX-License-Identifier: MIT
// Import and export of sample text files.
#include "TForm1.h"

#include "error_report.h"
#include "sample_file.h"
#include "spin_edit.h"
#include "string_grid.h"
#include "ui_seams.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>

#include <algorithm>
#include <cstddef>
#include <deque>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace pelor {

namespace {

// The wait cursor while a file is read and the grids are filled. It ends before an error report
// is shown, since the guard unwinds before the report runs.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// A file name as the file system wants its bytes.
std::string FileNameBytes(const QString& name) {
    const QByteArray bytes = QFile::encodeName(name);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool IsAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

void TForm1::N2Click() {
    const QString name = Seams().getOpenFileName(this, OpenFileOptions{});
    if (name.isEmpty())
        return;
    Guarded(this, [&] {
        const BusyCursor busy;
        // The whole file is read before either grid changes: a file that cannot be read leaves
        // the grids and the sample size as the user left them.
        const SampleTexts texts = ReadSampleFile(FileNameBytes(name));

        // The grid holds UTF-8; the file's bytes are Windows-1251. An accepted number is plain
        // ASCII, which both share, so only a text with other bytes needs converting. A deque
        // keeps its strings in place, so the views into them stay valid.
        std::deque<std::string> converted;
        std::vector<std::string_view> cells;
        cells.reserve(texts.size());
        for (const std::string_view text : texts) {
            if (IsAscii(text)) {
                cells.push_back(text);
            } else {
                converted.push_back(Utf8FromCp1251(text));
                cells.push_back(converted.back());
            }
        }

        // One row per accepted text in both grids. Column 0 keeps whatever it holds, and the
        // second grid only grows: neither is written.
        StringGrid1->setRowCount(1);
        StringGrid2->setRowCount(1);
        if (cells.empty())
            return;
        StringGrid1->appendColumnTexts(1, 1, cells);
        StringGrid2->setRowCount(StringGrid1->rowCount());
        // Set by the program: the control clamps to its range and runs no change handler, so
        // SampleSize keeps its value until the next compute.
        const std::size_t limit = static_cast<std::size_t>(std::numeric_limits<int>::max());
        ElSpinEdit1->setValueSilently(static_cast<int>(std::min(cells.size(), limit)));
    });
}

void TForm1::N3Click() {
    SaveFileOptions options;
    options.proposedName = QStringLiteral("Одномерная выборка");
    options.filters = {{QStringLiteral("Текстовый файл (*.txt)"), QStringLiteral("*.txt")}};
    options.defaultExtension = QStringLiteral("*.txt");
    options.confirmOverwrite = false;
    const QString name = Seams().getSaveFileName(this, options);
    if (name.isEmpty())
        return;
    Guarded(this, [&] {
        // Rows 1..n, n being the sample-size control's value: the rows a compute would read.
        // After a compute or a user change of the size SampleSize equals that value; between an
        // import and the next compute the control holds the imported count (clamped to 3..500)
        // while SampleSize still holds the old size, so the control is the one right in every
        // state and no "imported" flag is needed.
        const int n = ElSpinEdit1->value();
        std::vector<std::string> texts = StringGrid1->columnUtf8Texts(1, 1, n);
        for (std::string& text : texts)
            text = Cp1251FromUtf8(text);
        // The safe writer replaces the file only once every byte is written, so a failure
        // leaves an existing file as it was; the error goes to the error report.
        WriteSampleFile(FileNameBytes(name), texts);
    });
}

} // namespace pelor
