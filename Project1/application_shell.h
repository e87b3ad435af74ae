// SPDX-License-Identifier: MIT
#pragma once

// The application shell: the application title, the three windows created in their order, and
// the main window's part in ending the run. main.cpp joins them to the event loop; the tests of
// the start-up create the same windows through CreateApplicationWindows().

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QApplication;
class QEvent;
class QWidget;

namespace pelor {

class TForm1;
class TForm2;
class TAboutBox;

/// The application title "Пелор_9": the caption of the error report and the task-bar text while
/// the main window is minimised.
QString ApplicationTitle();

/// Names the application: QCoreApplication::applicationName becomes ApplicationTitle(). The
/// display name stays unset, so that no window title gets the name appended; the error report's
/// caption (the display name, which falls back to the application name) reads the title.
void SetApplicationTitle();

/// Qt's own texts (file, print and preview dialogs, standard buttons, the editors' context
/// menus) in Russian, from the translations installed with Qt (Debian: qt6-translations-l10n),
/// and the few texts they lack from QtTextsSupplement. False when they are not installed: those
/// texts then stay in English.
bool InstallQtTranslations(QApplication& app);

/// Watches the main window: while it is minimised its title is the application title, the text
/// the task bar shows, and its own caption comes back when it is restored; once it has closed,
/// the application quits, whichever other windows are still open.
class MainWindowShell : public QObject {
    Q_OBJECT

public:
    explicit MainWindowShell(QWidget* mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followWindowState();

    QWidget* mainWindow_;
    QString caption_;
    bool titleShown_ = false;
};

/// Closing `results` brings `mainWindow` back from the task bar, in front.
void BringBackOnClose(TForm2& results, QWidget& mainWindow);

/// Joins the windows: "Дополнительно" of `mainWindow` shows `results` on its charts with a table
/// row for the header and each interval; a compute or a change of the sample size hides `results`;
/// closing `results` brings `mainWindow` back; the law and level chosen in `results` are those of
/// the report's criteria; "О программе..." shows `aboutBox`, not modal, in front.
void ConnectWindows(TForm1& mainWindow, TForm2& results, QWidget& aboutBox);

/// A window of the run made when it is first asked for. A hidden window that nothing reaches
/// before it is shown would only cost start-up time; made later, it is in the state it would have
/// had from the start-up.
template <class Window> class WindowOnDemand {
public:
    explicit WindowOnDemand(std::function<std::unique_ptr<Window>()> make)
        : make_(std::move(make)) {}

    /// The window, made by the function given at construction on the first call.
    Window& window() {
        if (!window_) {
            window_ = make_();
            for (const auto& join : joins_)
                join(*window_);
        }
        return *window_;
    }
    /// Has `join` called with the window as soon as it is made (at once if it is).
    void whenMade(std::function<void(Window&)> join) {
        if (window_)
            join(*window_);
        else
            joins_.push_back(std::move(join));
    }
    /// The window once window() has made it, else nullptr.
    Window* madeWindow() const { return window_.get(); }

private:
    std::function<std::unique_ptr<Window>()> make_;
    std::vector<std::function<void(Window&)>> joins_;
    std::unique_ptr<Window> window_;
};

/// As above, with the results window and the About box made when they are first opened.
void ConnectWindows(TForm1& mainWindow, WindowOnDemand<TForm2>& results,
                    WindowOnDemand<TAboutBox>& aboutBox);

/// The program's windows, owned for the whole run and destroyed before the application object.
struct ApplicationWindows {
    ApplicationWindows();
    ~ApplicationWindows();
    ApplicationWindows(ApplicationWindows&&) noexcept;
    // Not assignable: the windows must go in their order, the main window last.
    ApplicationWindows& operator=(ApplicationWindows&&) = delete;

    std::unique_ptr<TForm1> form1;
    std::unique_ptr<WindowOnDemand<TForm2>> form2;
    std::unique_ptr<WindowOnDemand<TAboutBox>> aboutBox;
    std::unique_ptr<MainWindowShell> shell;
};

/// Start-up after the application object exists, in this order: the application title; the
/// application's style (its own, the menu bar's extension picture read when first painted); the
/// main window Form1; the results window Form2 and the About box, each made hidden when it is first
/// opened, the About box's credit alternating every second from here on; the windows joined by
/// ConnectWindows; the application icon. Closing Form1 then ends the event loop (the last-window
/// rule is off, so only Form1 counts). Sets the global Form1, and AboutBox once the box is made.
/// Shows nothing.
ApplicationWindows CreateApplicationWindows(QApplication& app);

/// Shows the main window. With a sample file (the file system's bytes of its name) the window
/// then imports it as "Импорт выборки" does, once the event loop runs, so that an error of the
/// file is reported over the window; a grouped one (--grouped) as "Импорт сгруппированных
/// данных..." does.
void ShowMainWindow(ApplicationWindows& windows, const std::optional<std::string>& sampleFile,
                    bool grouped = false);

} // namespace pelor
