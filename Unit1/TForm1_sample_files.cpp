// SPDX-License-Identifier: MIT
// Import and export of sample text files.
#include "TForm1.h"

#include "error_report.h"
#include "sample_file.h"
#include "spin_edit.h"
#include "string_grid.h"
#include "ui_seams.h"

#include <QByteArray>
#include <QGuiApplication>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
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

// The largest sample a compute reads: rows past it stay out of the sample.
constexpr std::size_t kMaxSampleSize = 500;

} // namespace

namespace {

// What the status bar says after an import of `count` values.
QString ImportedText(std::size_t count) {
    const QString read = QStringLiteral("Из файла прочитано значений: %1").arg(count);
    if (count <= kMaxSampleSize)
        return read;
    return read + QStringLiteral(". В выборку входят первые %1, остальные %2 в неё не входят")
                      .arg(kMaxSampleSize)
                      .arg(count - kMaxSampleSize);
}

} // namespace

void TForm1::N2Click() {
    const FilePath name = Seams().getOpenFileName(this, OpenFileOptions{});
    if (name.isEmpty())
        return;
    importSampleFile(name);
}

void TForm1::importSampleFile(const FilePath& name) {
    Guarded(this, explained, [&] {
        const BusyCursor busy;
        // The whole file is read before either grid changes: a file that cannot be read, holds
        // no number or is cancelled leaves the grids and the sample size as the user left them.
        std::optional<SampleTexts> read;
        {
            const std::unique_ptr<ProgressReport> progress =
                Seams().startProgress(this, QStringLiteral("Чтение выборки из файла..."));
            read = ReadSampleFile(name.bytes, [&](std::uint64_t done, std::uint64_t total) {
                return progress->advance(static_cast<qint64>(done), static_cast<qint64>(total));
            });
        }
        if (!read)
            return;
        const std::size_t count = read->size();
        if (count > static_cast<std::size_t>(std::numeric_limits<int>::max() - 1))
            throw std::length_error("too many grid rows");
        // A raw sample after groups: the raw input of the start takes it.
        if (groupedInput_) {
            if (!mayDropInput(QStringLiteral("Импорт выборки")))
                return;
            startRawInput();
        }

        // A new sample: the results of the old one go, as after any edit of the grid.
        withdrawResults();

        // One row per accepted text in both grids. The second grid only grows: it is not
        // written. The grid takes the read buffers over, so the texts are never held twice.
        // An accepted number is plain ASCII (blanks, sign, digits, comma, exponent), the same
        // bytes in the file's Windows-1251 and in the grid's UTF-8: no conversion is needed.
        StringGrid1->setRowCount(1);
        StringGrid2->setRowCount(1);
        std::string chars;
        std::vector<std::uint32_t> ends;
        read->release(chars, ends);
        read.reset();
        StringGrid1->adoptColumnTexts(1, 1, std::move(chars), std::move(ends));
        StringGrid1->numberRows(0, 1, static_cast<int>(count));
        StringGrid2->setRowCount(StringGrid1->rowCount());
        // Set by the program: the control clamps to its range and runs no change handler, so
        // SampleSize keeps its value until the next compute.
        ElSpinEdit1->setValueSilently(static_cast<int>(count));
        sampleFileName_ = name.shownFileName();
        showNotice(ImportedText(count));
    });
}

void TForm1::N3Click() {
    if (groupedInput_) {
        SaveFileOptions options;
        options.proposedName = QStringLiteral("Сгруппированные данные");
        options.filters = {{QStringLiteral("Текстовый файл (*.txt)"), QStringLiteral("*.txt")}};
        options.defaultExtension = QStringLiteral("*.txt");
        options.confirmOverwrite = true;
        const FilePath name = Seams().getSaveFileName(this, options);
        if (!name.isEmpty())
            exportGroups(name);
        return;
    }
    SaveFileOptions options;
    options.proposedName = QStringLiteral("Одномерная выборка");
    options.filters = {{QStringLiteral("Текстовый файл (*.txt)"), QStringLiteral("*.txt")}};
    options.defaultExtension = QStringLiteral("*.txt");
    options.confirmOverwrite = false;
    const FilePath name = Seams().getSaveFileName(this, options);
    if (name.isEmpty())
        return;
    Guarded(this, explained, [&] {
        // Rows 1..n, n being the sample-size control's value: the rows a compute would read, as it
        // reads them (a row past the grid is an empty line).
        // After a compute or a user change of the size SampleSize equals that value; between an
        // import and the next compute the control holds the imported count (clamped to 3..500)
        // while SampleSize still holds the old size, so the control is the one right in every
        // state and no "imported" flag is needed.
        const int n = ElSpinEdit1->value();
        std::vector<std::string> texts = StringGrid1->shownColumnUtf8Texts(1, 1, n);
        for (std::string& text : texts)
            text = Cp1251FromUtf8(text);
        // The safe writer replaces the file only once every byte is written, so a failure
        // leaves an existing file as it was; the error goes to the error report.
        WriteSampleFile(name.bytes, texts);
        inputEdited_ = false;
    });
}

} // namespace pelor
