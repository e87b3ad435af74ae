// SPDX-License-Identifier: MIT
// The split of a pasted text on any text, well-formed or not: the texts and the "holds a number"
// answer must be those of a reference that splits the Unicode text character by character, trims
// each piece of its blanks (QChar::isSpace and the zero-width ones) code unit by code unit, drops
// the pieces that trim to nothing and makes each first "." a ",". And what lands in a cell is what
// a compute reads: no kept text has a blank at either end, so the compute's reading of it is the
// text itself, and it is a number exactly when the reference piece reads as one.
// (A regular expression cannot be the reference: it matches nothing in a text with a lone
// surrogate.)
// An input that starts with "w" is read as UTF-16 code units (lone surrogates included), any other
// as UTF-8 bytes.
#include "pasted_values.h"

#include "blank_text.h"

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

// The blanks of the reference, by UTF-16 code unit: every blank lies in the basic plane, and a
// surrogate is never one.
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
    for (const QString& raw : pieces) {
        QString piece = Trimmed(raw);
        if (piece.isEmpty())
            continue;
        const qsizetype dot = piece.indexOf(QLatin1Char('.'));
        if (dot >= 0)
            piece[dot] = QLatin1Char(',');
        const QByteArray expected = piece.toUtf8();
        const std::string_view want(expected.constData(),
                                    static_cast<std::size_t>(expected.size()));
        if (count >= values.texts.size())
            Fail("fewer pasted texts than the reference's");
        const std::string_view got = values.texts.text(count);
        if (got != want)
            Fail("a pasted text other than the reference's");
        if (pelor::WithoutOuterBlanks(got) != got)
            Fail("a pasted text that the compute reads as another text");
        // The value: where only plain blanks stood around it, which the number grammar reads
        // itself, the whole piece and the text kept read as the same number, or as none.
        QString whole = raw;
        const qsizetype wholeDot = whole.indexOf(QLatin1Char('.'));
        if (wholeDot >= 0)
            whole[wholeDot] = QLatin1Char(',');
        qsizetype lead = 0;
        while (lead < whole.size() && whole[lead] == u' ')
            ++lead;
        qsizetype trail = 0;
        while (trail < whole.size() - lead && whole[whole.size() - 1 - trail] == u' ')
            ++trail;
        if (whole.mid(lead, whole.size() - lead - trail) == piece) {
            const QByteArray wholeUtf8 = whole.toUtf8();
            pelor::Extended fromWhole = 0;
            pelor::Extended fromKept = 0;
            const bool wholeNumber = pelor::TryStrToFloat(
                std::string_view(wholeUtf8.constData(), std::size_t(wholeUtf8.size())), fromWhole);
            const bool keptNumber = pelor::TryStrToFloat(got, fromKept);
            if (wholeNumber != keptNumber || (wholeNumber && fromWhole != fromKept))
                Fail("a pasted number that reads as another value than the piece it came from");
        }
        holdsANumber = holdsANumber || pelor::IsFloatText(got);
        ++count;
    }
    if (values.texts.size() != count)
        Fail("a number of pasted texts other than the reference's");
    if (values.holdsANumber != holdsANumber)
        Fail("a paste that holds a number by one answer and not by the other");
    return 0;
}
