// SPDX-License-Identifier: MIT
// The rows of a paste into the grid of groups, on any text: they must be those of a reference that
// splits the Unicode text character by character into lines (CR LF, CR, LF) and fields (tab,
// semicolon), trims each field of its blanks (QChar::isSpace and the zero-width ones) code unit by
// code unit, makes its first "." a ",", drops the empty fields after a line's last text and the
// lines left with none. And what lands in a cell is what a compute reads: no field has a blank at
// either end or a separator inside, and the paste holds a number exactly when a field is one.
// An input that starts with "w" is read as UTF-16 code units (lone surrogates included), any other
// as UTF-8 bytes.
#include "pasted_rows.h"

#include "blank_text.h"
#include "number_texts.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_pasted_rows: %s\n", what);
    std::abort();
}

bool IsReferenceBlank(QChar c) {
    return c.isSpace() || c == QChar(0x200B) || c == QChar(0x2060) || c == QChar(0xFEFF);
}

QString Trimmed(const QString& piece) {
    qsizetype start = 0;
    qsizetype stop = piece.size();
    while (start < stop && IsReferenceBlank(piece[start]))
        ++start;
    while (stop > start && IsReferenceBlank(piece[stop - 1]))
        --stop;
    return piece.mid(start, stop - start);
}

QString TextOf(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && data[0] == 'w') {
        QString text;
        for (std::size_t i = 1; i + 1 < size; i += 2)
            text += QChar(static_cast<char16_t>(data[i] | data[i + 1] << 8));
        return text;
    }
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = TextOf(data, size);
    const QByteArray utf8 = text.toUtf8();
    const pelor::PastedRows pasted = pelor::SplitPastedRows(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));

    std::vector<std::vector<std::string>> expected;
    std::vector<std::string> fields;
    QString field;
    const auto endField = [&] {
        QString piece = Trimmed(field);
        const qsizetype dot = piece.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            piece[dot] = QLatin1Char(',');
        fields.push_back(piece.toUtf8().toStdString());
        field.clear();
    };
    const auto endLine = [&] {
        endField();
        while (!fields.empty() && fields.back().empty())
            fields.pop_back();
        if (!fields.empty())
            expected.push_back(fields);
        fields.clear();
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endLine();
        } else if (c == u'\t' || c == u';') {
            endField();
        } else {
            field += c;
        }
    }
    endLine();

    if (pasted.rows != expected)
        Fail("rows other than the reference's");
    bool holdsANumber = false;
    for (const std::vector<std::string>& row : pasted.rows) {
        if (row.empty() || row.back().empty())
            Fail("a row that ends in an empty field");
        for (const std::string& got : row) {
            if (pelor::WithoutOuterBlanks(got) != got)
                Fail("a field that the compute reads as another text");
            if (got.find_first_of("\r\n\t;") != std::string::npos)
                Fail("a field with a separator inside");
            holdsANumber = holdsANumber || pelor::IsFloatText(got);
        }
    }
    if (pasted.holdsANumber != holdsANumber)
        Fail("a paste that holds a number by one answer and not by the other");
    return 0;
}
