// SPDX-License-Identifier: MIT
#pragma once

// Shared by the report tests: samples from value texts, the outside tools that read the files
// back (pdftotext, pdffonts, unzip), and the rows of the tables in an ODT's or an HTML's markup.

#include "lab_report.h"
#include "sample_stats.h"
#include "working.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace pelor::testing {

/// The state after a successful compute of the given value texts.
TSampleStats ComputedSample(const QStringList& values);

/// A program's standard output; fails the running test (and returns nothing) when it cannot run
/// or ends with an error.
QByteArray ToolOutput(const QString& program, const QStringList& arguments);

/// The cell texts of every table row of markup, in order: `row` and `cell` are the element names
/// ("tr" and "td|th" for HTML, "table:table-row" and "table:table-cell" for ODF). Tags inside a
/// cell are dropped and the five XML entities read back.
std::vector<QStringList> MarkupRows(const QString& markup, const QString& row, const QString& cell);

/// Every row of the report's tables as the tests expect to find them: the variational series in
/// its column pairs, then the rows of the three tables (the distribution function in its column
/// groups), each row's cells as texts, then the
/// characteristics and criteria (a spanning note as one text, a name/value row as two).
std::vector<QStringList> ExpectedRows(const LabReport& report);

/// A working of every topic as the engine lays one out, with fixed texts: what is computed, a
/// formula with subscripts, superscripts and a bar, the numbers substituted, the result, a note,
/// a control that holds and one that fails, and tables of rows (with "…" for elided terms). The
/// report's layout of the working is tested on it whatever the engine's texts become.
/// `longRows` rows make the distribution function's table, as a long sample's would.
std::vector<WorkingSection> WorkingFixture(std::size_t longRows = 4);

/// A legend and conclusions of the same kind.
std::vector<std::vector<std::string>> LegendFixture();
std::vector<std::string> ConclusionsFixture();

/// A row as a regular expression matching one line of `pdftotext -layout`: the cells in order,
/// blanks between them.
QString RowPattern(const QStringList& cells);

} // namespace pelor::testing
