// SPDX-License-Identifier: MIT
#include "error_report.h"

#include "ui_seams.h"

#include <QGuiApplication>

#include <new>
#include <stdexcept>

namespace pelor {

// A null message is read as an empty one, and either gives a lone ".". Only a full stop counts as
// an ending: "Done!" becomes "Done!.".
QString ErrorReportText(const char* message) {
    QString text = QString::fromUtf8(message != nullptr ? message : "");
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

QString ErrorReportTitle() {
    return QGuiApplication::applicationDisplayName();
}

// The casts are made on pointers, so a mismatch gives null and does not throw; classes derived
// from the two match as well.
QString ErrorReportText(const std::exception& error) {
    // The library's own texts ("std::bad_alloc", "vector::reserve") mean nothing to a user; both
    // say that the data did not fit in memory.
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr ||
        dynamic_cast<const std::length_error*>(&error) != nullptr)
        return ErrorReportText("Недостаточно памяти: действие не выполнено");
    return ErrorReportText(error.what());
}

// The message already ends with its full stop here; the explanation is added as given, so it must
// bring its own punctuation.
QString ErrorReportText(const std::exception& error, const QString& explanation) {
    const QString text = ErrorReportText(error);
    return explanation.isEmpty() ? text : text + QLatin1Char('\n') + explanation;
}

void ReportError(const std::exception& error, QWidget* parent, const QString& explanation) {
    Seams().showMessage(parent, MessageKind::Error, ErrorReportTitle(),
                        ErrorReportText(error, explanation));
}

// There is no exception object to take a text from, so the message is fixed.
void ReportUnknownError(QWidget* parent) {
    Seams().showMessage(parent, MessageKind::Error, ErrorReportTitle(),
                        ErrorReportText("Unknown error"));
}

} // namespace pelor
