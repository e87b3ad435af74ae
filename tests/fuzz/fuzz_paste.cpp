// SPDX-License-Identifier: MIT
// The split of a pasted text on any text, well-formed or not: the texts and the "holds a number"
// answer must be those of a reference that splits the Unicode text character by character, drops
// the pieces that trim to nothing and makes each first "." a ",". (A regular expression cannot
// be the reference: it matches nothing in a text with a lone surrogate.)
// An input that starts with "w" is read as UTF-16 code units (lone surrogates included), any other
// as UTF-8 bytes.
#include "pasted_values.h"

#include "number_texts.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "fuzz_paste: %s\n", what);
    std::abort();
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
    const pelor::PastedValues values = pelor::SplitPastedValues(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));

    // Pieces between CR LF, CR, LF, tab and semicolon.
    QStringList pieces{QString()};
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\r' || c == u'\n' || c == u'\t' || c == u';') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            pieces.append(QString());
        } else {
            pieces.last() += c;
        }
    }
    std::size_t count = 0;
    bool holdsANumber = false;
    for (QString piece : pieces) {
        if (piece.trimmed().isEmpty())
            continue;
        const qsizetype dot = piece.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            piece[dot] = QLatin1Char(',');
        const QByteArray expected = piece.toUtf8();
        const std::string_view got = values.texts.text(count);
        if (got !=
            std::string_view(expected.constData(), static_cast<std::size_t>(expected.size())))
            Fail("a pasted text other than the reference's");
        holdsANumber = holdsANumber || pelor::IsFloatText(got);
        ++count;
    }
    if (values.texts.size() != count)
        Fail("a number of pasted texts other than the reference's");
    if (values.holdsANumber != holdsANumber)
        Fail("a paste that holds a number by one answer and not by the other");
    return 0;
}
