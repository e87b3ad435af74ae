// SPDX-License-Identifier: MIT
#include "application_shell.h"

#include "TAboutBox.h"
#include "TForm1.h"
#include "TForm2.h"
#include "characteristics.h"
#include "pelor_resources.h"
#include "program_titles.h"
#include "russian_qt_texts.h"
#include "theoretical_laws.h"
#include "ui_seams.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace pelor {

namespace {

// The application's own style with one difference no user can see: the pictures of the extension
// button of tool bars and menu bars are read when the button is first painted. Every menu bar
// makes that button at once, hidden while all its menus fit (the main window's always do), and
// reading its picture at start-up would be the run's first image read, which loads every image
// format plugin before the main window's first paint.
class StyleWithExtensionIconOnDemand final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which != SP_ToolBarHorizontalExtensionButton &&
            which != SP_ToolBarVerticalExtensionButton)
            return QProxyStyle::standardIcon(which, option, widget);
        // The option and the widget may be gone when the picture is read; of them, the base style
        // reads only the direction of the option.
        const Qt::LayoutDirection direction =
            option != nullptr ? option->direction : QGuiApplication::layoutDirection();
        return resources::IconOnDemand([base = QPointer<QStyle>(baseStyle()), which, direction] {
            if (base == nullptr)
                return QIcon();
            QStyleOption directed;
            directed.direction = direction;
            return base->standardIcon(which, &directed, nullptr);
        });
    }
};

} // namespace

QString ApplicationTitle() {
    return QString::fromUtf8(kProgramName);
}

void SetApplicationTitle() {
    // Not setApplicationDisplayName: once that is set, the platform appends it to every window
    // title ("Расчет параметров одномерной выборки — Пелор_9").
    QCoreApplication::setApplicationName(ApplicationTitle());
}

bool InstallQtTranslations(QApplication& app) {
    static QPointer<QTranslator> installed;
    if (installed != nullptr)
        return true;
    auto* translator = new QTranslator(&app);
    // qtbase_ru.qm: the texts of Qt Widgets and Qt Print Support.
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    installed = translator;
    if (!QCoreApplication::installTranslator(translator))
        return false;
    // Installed last, so asked first: it answers the few texts qtbase_ru lacks, the rest it
    // leaves to qtbase_ru.
    return QCoreApplication::installTranslator(new QtTextsSupplement(&app));
}

MainWindowShell::MainWindowShell(QWidget* mainWindow) : mainWindow_(mainWindow) {
    mainWindow_->installEventFilter(this);
}

bool MainWindowShell::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mainWindow_) {
        if (event->type() == QEvent::WindowStateChange) {
            followWindowState();
        } else if (event->type() == QEvent::Close) {
            // The window may still refuse the close; once the event is handled, a hidden main
            // window means the close went through.
            QTimer::singleShot(0, this, [this] {
                if (!mainWindow_->isVisible())
                    QCoreApplication::quit();
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void MainWindowShell::followWindowState() {
    const bool minimised = mainWindow_->isMinimized();
    if (minimised && !titleShown_) {
        caption_ = mainWindow_->windowTitle();
        titleShown_ = true;
        mainWindow_->setWindowTitle(ApplicationTitle());
    } else if (!minimised && titleShown_) {
        titleShown_ = false;
        mainWindow_->setWindowTitle(caption_);
    }
}

void BringBackOnClose(TForm2& results, QWidget& mainWindow) {
    QObject::connect(&results, &TForm2::closed, &mainWindow, [&mainWindow] {
        mainWindow.showNormal();
        mainWindow.raise();
        mainWindow.activateWindow();
    });
}

namespace {

// What the user chose in the results window, as a report holds it.
struct CriteriaChoice {
    std::optional<TheoreticalLaw> shown; // the law of the criteria shown
    std::optional<TheoreticalLaw> drawn; // the law drawn over the charts
    double alpha = DefaultSignificanceLevel;
};

// A report holds the criteria of the law and level the user chose in the results window: the
// law of the criteria shown there, else the law drawn over its charts, else the normal law;
// normal and 0,05 while the window was never made.
void JoinResults(TForm1& mainWindow, TForm2& results) {
    auto choice = std::make_shared<CriteriaChoice>();
    const auto tell = [&mainWindow, choice] {
        mainWindow.setReportCriteria(
            choice->shown.value_or(choice->drawn.value_or(TheoreticalLaw::Normal)), choice->alpha);
    };
    QObject::connect(&results, &TForm2::answersCheckRequested, &mainWindow, &TForm1::N11Click);
    QObject::connect(&results, &TForm2::conventionsChosen, &mainWindow,
                     &TForm1::setReportConventions);
    QObject::connect(&results, &TForm2::criteriaChosen, &mainWindow,
                     [choice, tell](std::optional<TheoreticalLaw> law, double alpha) {
                         choice->shown = law;
                         choice->alpha = alpha;
                         tell();
                     });
    QObject::connect(&results, &TForm2::drawnLawChosen, &mainWindow,
                     [choice, tell](std::optional<TheoreticalLaw> law) {
                         choice->drawn = law;
                         tell();
                     });
    BringBackOnClose(results, mainWindow);
}

// `results` gives the results window, making it if need be; `made` gives it only if it exists.
void Connect(TForm1& mainWindow, std::function<TForm2&()> results, std::function<TForm2*()> made,
             std::function<QWidget&()> aboutBox) {
    // The results of grouped data when they were computed from it, else of the raw sample.
    QObject::connect(&mainWindow, &TForm1::resultsRequested, &mainWindow,
                     [&mainWindow, results = std::move(results)](int tableRows) {
                         if (const GroupedSample* groups = mainWindow.computedGroups())
                             results().showGroupedOnCharts(*groups);
                         else
                             results().showOnCharts(tableRows);
                     });
    QObject::connect(&mainWindow, &TForm1::resultsWithdrawn, &mainWindow, [made] {
        if (TForm2* window = made())
            window->hide();
    });
    QObject::connect(&mainWindow, &TForm1::aboutRequested, &mainWindow,
                     [aboutBox = std::move(aboutBox)] {
                         QWidget& box = aboutBox();
                         box.show();
                         box.raise();
                         box.activateWindow();
                     });
}

} // namespace

void ConnectWindows(TForm1& mainWindow, TForm2& results, QWidget& aboutBox) {
    JoinResults(mainWindow, results);
    Connect(
        mainWindow, [&results]() -> TForm2& { return results; }, [&results] { return &results; },
        [&aboutBox]() -> QWidget& { return aboutBox; });
}

void ConnectWindows(TForm1& mainWindow, WindowOnDemand<TForm2>& results,
                    WindowOnDemand<TAboutBox>& aboutBox) {
    results.whenMade([&mainWindow](TForm2& window) { JoinResults(mainWindow, window); });
    Connect(
        mainWindow, [&results]() -> TForm2& { return results.window(); },
        [&results] { return results.madeWindow(); },
        [&aboutBox]() -> QWidget& { return aboutBox.window(); });
}

ApplicationWindows::ApplicationWindows() = default;
ApplicationWindows::~ApplicationWindows() {
    // The windows that point at Form1 go first.
    shell.reset();
    if (AboutBox != nullptr && aboutBox && AboutBox == aboutBox->madeWindow())
        AboutBox = nullptr;
    aboutBox.reset();
    form2.reset();
    form1.reset(); // clears Form1 itself
}
ApplicationWindows::ApplicationWindows(ApplicationWindows&&) noexcept = default;

ApplicationWindows CreateApplicationWindows(QApplication& app) {
    SetApplicationTitle();
    InstallQtTranslations(app);
    // Only the main window's close ends the run; the results window and the About box only hide.
    app.setQuitOnLastWindowClosed(false);
    QApplication::setStyle(new StyleWithExtensionIconOnDemand);

    ApplicationWindows windows;
    windows.form1 = std::make_unique<TForm1>();
    Form1 = windows.form1.get();
    TForm1* mainWindow = Form1;
    windows.form2 = std::make_unique<WindowOnDemand<TForm2>>([mainWindow] {
        auto window = std::make_unique<TForm2>(mainWindow->SampleStats());
        window->hide();
        return window;
    });
    // The About box's credit alternates every second from here on, whenever the box is made.
    QElapsedTimer startUp;
    startUp.start();
    windows.aboutBox = std::make_unique<WindowOnDemand<TAboutBox>>([startUp] {
        auto box =
            std::make_unique<TAboutBox>(nullptr, std::chrono::milliseconds(startUp.elapsed()));
        box->hide();
        AboutBox = box.get();
        return box;
    });

    ConnectWindows(*Form1, *windows.form2, *windows.aboutBox);
    windows.shell = std::make_unique<MainWindowShell>(Form1);
    QApplication::setWindowIcon(resources::ApplicationIcon());
    return windows;
}

void ShowMainWindow(ApplicationWindows& windows, const std::optional<std::string>& sampleFile,
                    bool grouped) {
    TForm1* mainWindow = windows.form1.get();
    mainWindow->show();
    if (sampleFile)
        QTimer::singleShot(0, mainWindow, [mainWindow, grouped, name = FilePath{*sampleFile}] {
            if (grouped)
                mainWindow->importGroupedFile(name);
            else
                mainWindow->importSampleFile(name);
        });
}

} // namespace pelor
