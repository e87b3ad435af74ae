// SPDX-License-Identifier: MIT
// The table's text file for any cells: the bytes must be those of a byte-level reference (each
// cell's UTF-8, a tab between cells, CR LF after every row), valid UTF-8 without a byte-order mark
// of its own, and, where no cell holds a tab or a line end, read back by splitting at CR LF and
// tabs to the same rows. Input bytes 0x01 end a cell and 0x02 end a row; the rest of the input is
// the cells' text, as UTF-8 or, after a leading "w", as UTF-16 code units.
#include "table_text.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_table_text: %s\n", what);
    std::abort();
}

// Well-formed UTF-8: shortest forms only, no surrogates, nothing beyond U+10FFFF.
bool IsUtf8(const QByteArray& bytes) {
    qsizetype i = 0;
    while (i < bytes.size()) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const int length = b < 0x80                 ? 1
                           : b >= 0xC2 && b <= 0xDF ? 2
                           : b >= 0xE0 && b <= 0xEF ? 3
                           : b >= 0xF0 && b <= 0xF4 ? 4
                                                    : 0;
        if (length == 0 || i + length > bytes.size())
            return false;
        char32_t code = length == 1 ? b : b & (0x7F >> length);
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            code = code << 6 | (next & 0x3F);
        }
        const char32_t least = length == 1 ? 0 : length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::vector<QStringList> RowsOf(const std::uint8_t* data, std::size_t size) {
    const bool wide = size > 0 && data[0] == 'w';
    std::vector<QStringList> rows(1, QStringList{QString()});
    QByteArray narrow;
    const auto endCell = [&] {
        if (!wide) {
            rows.back().last() = QString::fromUtf8(narrow);
            narrow.clear();
        }
    };
    for (std::size_t i = wide ? 1 : 0; i < size; i += wide ? 2 : 1) {
        const std::uint8_t b = data[i];
        if (b == 0x01 || b == 0x02) {
            endCell();
            if (b == 0x02)
                rows.emplace_back();
            rows.back().append(QString());
            if (wide)
                --i; // a separator is one byte in either reading
            continue;
        }
        if (wide) {
            if (i + 1 < size)
                rows.back().last() += QChar(static_cast<char16_t>(b | data[i + 1] << 8));
        } else {
            narrow += static_cast<char>(b);
        }
    }
    endCell();
    return rows;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<QStringList> rows = RowsOf(data, size);
    const QByteArray text = pelor::TabSeparatedText(rows);

    QByteArray expected;
    bool plain = true; // no cell holds a tab or a line end
    for (const QStringList& row : rows) {
        for (qsizetype c = 0; c < row.size(); ++c) {
            if (c > 0)
                expected += '\t';
            expected += row[c].toUtf8();
            plain = plain && !row[c].contains(QLatin1Char('\t')) &&
                    !row[c].contains(QLatin1Char('\r')) && !row[c].contains(QLatin1Char('\n'));
        }
        expected += "\r\n";
    }
    if (text != expected)
        Fail("bytes other than the cells' UTF-8 joined by tabs and CR LF");
    if (!IsUtf8(text))
        Fail("bytes that are not valid UTF-8");
    if (text.startsWith("\xEF\xBB\xBF") && !rows.front().front().startsWith(QChar(0xFEFF)))
        Fail("a byte-order mark the cells did not hold");

    if (plain) {
        QList<QByteArray> lines = text.split('\n');
        if (lines.size() != static_cast<qsizetype>(rows.size()) + 1 || !lines.last().isEmpty())
            Fail("a line count other than the row count");
        for (std::size_t r = 0; r < rows.size(); ++r) {
            QByteArray line = lines[static_cast<qsizetype>(r)];
            if (!line.endsWith('\r'))
                Fail("a line not ended by CR LF");
            line.chop(1);
            const QList<QByteArray> cells = line.split('\t');
            if (cells.size() != rows[r].size())
                Fail("a row that reads back with another number of cells");
            for (qsizetype c = 0; c < cells.size(); ++c) {
                if (QString::fromUtf8(cells[c]) != QString::fromUtf8(rows[r][c].toUtf8()))
                    Fail("a cell that reads back as another text");
            }
        }
    }
    return 0;
}
