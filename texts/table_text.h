// SPDX-License-Identifier: MIT
#pragma once

// The table as a text file, apart from the window so that it can be fuzzed without one.

#include <QByteArray>
#include <QStringList>

#include <vector>

namespace pelor {

/// The rows as a text file: cells separated by tabs, every line ended by CR LF, UTF-8 without a
/// byte-order mark.
QByteArray TabSeparatedText(const std::vector<QStringList>& rows);

} // namespace pelor
