// SPDX-License-Identifier: MIT
#pragma once

// The application's standard error report: the one place where an error that a handler lets
// through becomes the message the user sees. Qt does not let exceptions cross its event loop, so
// every handler whose errors are meant to reach the user runs its body inside Guarded().

#include <exception>
#include <stdexcept>
#include <utility>

#include <QString>

class QWidget;

namespace pelor {

/// The error of printing that could not start (no printer, or a file it cannot make): every
/// window's printing reports it through the standard error report as "Не удалось начать печать.".
class PrintNotStarted : public std::runtime_error {
public:
    PrintNotStarted() : std::runtime_error("Не удалось начать печать") {}
};

/// The text shown for an error message: the message (read as UTF-8) followed by a full stop,
/// which is not doubled when the message already ends with one. "File not found" gives
/// "File not found.".
QString ErrorReportText(const char* message);

/// The text shown for an error: ErrorReportText(error.what()), except that an error of the C++
/// library that says memory ran out (std::bad_alloc, std::length_error) reads
/// "Недостаточно памяти: действие не выполнено.".
QString ErrorReportText(const std::exception& error);

/// The text shown for an error with a sentence that explains it: ErrorReportText(error), and
/// beneath it, on a line of its own, `explanation` (nothing more when that is empty). The message
/// stays as the user has always read it; the explanation says in Russian what caused it and where.
QString ErrorReportText(const std::exception& error, const QString& explanation);

/// The caption of the report: the application's display name (the application title).
QString ErrorReportTitle();

/// Shows the standard error report for `error` through Seams(): error icon, one OK button, the
/// application title as caption, ErrorReportText(error, explanation) as text. Modal; returns when
/// the user has closed the box.
void ReportError(const std::exception& error, QWidget* parent = nullptr,
                 const QString& explanation = QString());

/// The report for an error that is not a std::exception; its text is "Unknown error.".
void ReportUnknownError(QWidget* parent = nullptr);

/// Runs `body()` and turns any exception it lets out into the standard error report, with
/// `explain(error)` (a QString) as the explanation shown beneath its message. What the body did
/// before the error stays done. Returns true when the body ended without an error. `explain`
/// must not throw.
template <class E, class F> bool Guarded(QWidget* parent, E&& explain, F&& body) {
    try {
        std::forward<F>(body)();
        return true;
    } catch (const std::exception& error) {
        ReportError(error, parent, std::forward<E>(explain)(error));
    } catch (...) {
        ReportUnknownError(parent);
    }
    return false;
}

/// Guarded() without an explanation: the message alone.
template <class F> bool Guarded(QWidget* parent, F&& body) {
    return Guarded(
        parent, [](const std::exception&) { return QString(); }, std::forward<F>(body));
}

} // namespace pelor
