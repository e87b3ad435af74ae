// SPDX-License-Identifier: MIT
#include "table_text.h"

#include <QString>

namespace pelor {

// Builds the whole table as one string and encodes it once at the end; no rows give an empty
// array.
QByteArray TabSeparatedText(const std::vector<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        text += row.join(QLatin1Char('\t'));
        text += QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

} // namespace pelor
