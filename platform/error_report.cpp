// SPDX-License-Identifier: MIT
#include "error_report.h"

#include "ui_seams.h"

#include <QGuiApplication>

namespace pelor {

QString ErrorReportText(const char* message) {
    QString text = QString::fromUtf8(message != nullptr ? message : "");
    if (!text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text;
}

QString ErrorReportTitle() {
    return QGuiApplication::applicationDisplayName();
}

void ReportError(const std::exception& error, QWidget* parent) {
    Seams().showMessage(parent, MessageKind::Error, ErrorReportTitle(),
                        ErrorReportText(error.what()));
}

void ReportUnknownError(QWidget* parent) {
    Seams().showMessage(parent, MessageKind::Error, ErrorReportTitle(),
                        ErrorReportText("Unknown error"));
}

} // namespace pelor
