// The real main window for end-to-end tests and benchmarks: started through the opening form
// as the program starts it, four panes of a 1200 x 900 window, with a view engine that counts
// the engine draws each pane asks for.
#pragma once

#include "app/MainWindow_dde.h"
#include "app/MainWindow_shell.h"
#include "app/OpenningForm.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/qw_main/command_line.h"
#include "view/ViewEngine.h"
#include "../ui/RegistryValues.h"

#include <kx3d/kx3d.h>
#include <tlos/registry.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <array>

namespace tessaline::e2e {

// Forwards to the engine and counts full draws (Kxi_Draw) and quick repaints per pane.
class CountingViewEngine : public view::ViewEngine {
public:
    int32_t Draw(int32_t pane) override {
        if (pane >= 0 && pane < 4)
            ++draws[pane];
        return ViewEngine::Draw(pane);
    }
    int32_t Redraw(int32_t pane) override {
        if (pane >= 0 && pane < 4)
            ++quick[pane];
        return ViewEngine::Redraw(pane);
    }
    int Draws() const { return draws[0] + draws[1] + draws[2] + draws[3]; }
    void Reset() {
        draws.fill(0);
        quick.fill(0);
    }
    std::array<int, 4> draws{};
    std::array<int, 4> quick{};
};

using tessaline::testing::SetEnvironmentValue;
// The program folder of the build tree, where an installer would point the machine values.
using tessaline::testing::SetProgramFolder;
using tessaline::testing::SetInstallerLibraryFolders;
using tessaline::testing::SetMachineFolder;

// A file handed to the loaded window as the hand-off client does: poked into its label, then
// the link closed; false without the label.
inline bool HandOver(const QString& file) {
    auto* label = MainWindowForm::Instance().findChild<QLabel*>(QLatin1String(MainWindow::kDdeItem));
    if (!label)
        return false;
    label->setText(file);
    MainWindow::DdeLinkClosed();
    return true;
}

// Starts the program's window as "/direct FILE" does, then hands `file` (none: the new model
// stays) to it as the hand-off client does; false when the window did not come up. A first start lays out four panes in a 1200 x 900 window; a
// restart (firstStart false) keeps what the last quit stored.
// A data folder of its own (`dataFolder`, ending in "/") keeps what a test writes into the
// library out of the build's program folder.
inline bool StartRealWindow(const QString& file, bool firstStart = true,
                            const QString& dataFolder = QString()) {
    qputenv("LANG", "ja_JP.UTF-8");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    KxRegist().SetProductCode(KxRegistClass::kProductCode);
    SetProgramFolder(TL_DATA_DIR);
    // The installation as the installer leaves it: the catalogue library finds its installed
    // master copy (program/index.mdb) there when a user's catalogue is missing.
    platform::RegSetString(platform::HKEY_LOCAL_MACHINE,
                           (KxRegist().RegPath() + QStringLiteral("\\Updater")).toStdString(),
                           "InstallPath", TL_DATA_DIR);
    if (!dataFolder.isEmpty())
        SetMachineFolder("CommonDataDir", dataFolder.toUtf8().constData());
    // The installer names the data folder's own colour, texture and parts libraries; the first
    // start takes them into the user's settings.
    SetInstallerLibraryFolders(dataFolder.isEmpty() ? QStringLiteral(TL_DATA_DIR) : dataFolder);
    if (firstStart) {
        SetEnvironmentValue("SplitMode", 4);
        SetEnvironmentValue("MainWindowTop", 0);
        SetEnvironmentValue("MainWindowLeft", 0);
        SetEnvironmentValue("MainWindowWidth", 1200);
        SetEnvironmentValue("MainWindowHeight", 900);
    }
    Shell().CommandLineArgs = {QStringLiteral("/direct")};
    if (!file.isEmpty())
        Shell().CommandLineArgs << file;
    OpenningForm::Instance().Load();
    if (!MainWindowForm::IsLoaded())
        return false;
    if (!file.isEmpty() && !HandOver(file))
        return false;
    auto& w = MainWindowForm::Instance();
    if (!QTest::qWaitForWindowExposed(&w))
        return false;
    // Key shortcuts only reach the active window, and on a busy machine activation comes a
    // while after the window is exposed.
    // A window that another one keeps from activating still counts as started.
    w.activateWindow();
    (void)QTest::qWaitForWindowActive(&w, 3000);
    return true;
}

// Runs the event loop until `engine` has seen no full draw for `quietMs`, at most `limitMs`.
inline void Settle(CountingViewEngine& engine, int quietMs = 400, int limitMs = 10000) {
    QElapsedTimer all, quiet;
    all.start();
    quiet.start();
    int seen = engine.Draws();
    while (all.elapsed() < limitMs && quiet.elapsed() < quietMs) {
        QTest::qWait(20);
        if (engine.Draws() != seen) {
            seen = engine.Draws();
            quiet.restart();
        }
    }
}

// One mouse event on `w` at `at`: `button` the one that changed, `held` those down after it.
inline void Send(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held,
                 QPointF at) {
    QMouseEvent e(type, at, w->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A left click on `w` at `at`: the press and the release, with no wait after them.
inline void ClickAt(QWidget* w, QPoint at) {
    Send(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, at);
    Send(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, at);
}

// The program's own shutdown, then the lock it holds for the next start in this process.
inline void QuitRealWindow() {
    if (MainWindowForm::IsLoaded())
        MainWindow::Mai_ExecuteQuit(QString());
    Kxi_ReleaseSynchroObject();
}

} // namespace tessaline::e2e

// Leaves the test when the started window's pane `pane` drew nothing (no OpenGL context): a skip,
// or a failure under CI (TL_SKIP_WITHOUT_GL of <tltest/gl.h>). The window is closed first, so the
// next test starts it afresh.
#define TL_SKIP_UNLESS_PANE_DRAWS(pane)                                                            \
    do {                                                                                           \
        int32_t drawnWidth_ = 0, drawnHeight_ = 0;                                                 \
        if (Kxi_GetDrawImage(pane, &drawnWidth_, &drawnHeight_, nullptr, nullptr) != 0) {          \
            ::tessaline::e2e::QuitRealWindow();                                                    \
            TL_SKIP_WITHOUT_GL("the engine drew nothing: no OpenGL context");                      \
        }                                                                                          \
    } while (false)
