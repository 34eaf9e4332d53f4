// A main window loaded the way "/direct" loads it, shut down again after each test.
#pragma once

#include "app/MainWindow_shell.h"
#include "app/OpenningForm.h"
#include "app/StartupState.h"
#include "app/qw_main/quit_probe.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "shell/qw_main/command_line.h"

#include <kx3d/kx3d.h>

#include <QFile>
#include <QDir>

#include <gtest/gtest.h>

namespace tessaline::testing {

class LoadedMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test starts from the program's start values, as a new process would.
        ResetProgramState();
        qputenv("LANG", "ja_JP.UTF-8");
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
        UseTemporaryDataFolder();
        Shell().CommandLineArgs = {"/direct"};
        Startup().QuitProbe = nullptr;
        BeforeLoad();
        OpenningForm::Instance().Load();
        ASSERT_TRUE(MainWindowForm::IsLoaded());
    }
    // The program writes search results, favourites and light files below its data folder;
    // a test that sets none gets one of its own, in its own temporary folder, so that what one
    // test writes there never meets the next.
    static void UseTemporaryDataFolder() {
        QString set;
        EngineRegistry::ReadString(0, QStringLiteral("Directories"), QStringLiteral("CommonDataDir"),
                                   set, false);
        if (!set.isEmpty())
            return;
        const QString folder = QDir::temp().filePath(QStringLiteral("program-data"));
        ASSERT_TRUE(QDir().mkpath(folder));
        Kxi_RegSetDefaultRoot(0);
        const int32_t key = Kxi_RegOpenKey("Directories");
        Kxi_RegSetValueString(key, "CommonDataDir", QFile::encodeName(folder + u'/').constData());
        Kxi_RegCloseKey(key);
        Kxi_RegSetDefaultRoot(1);
        ASSERT_FALSE(KxRegist().DataDir().isEmpty());
    }
    // What a test sets up for the start itself, after the start values are in place.
    virtual void BeforeLoad() {}
#ifdef TL_DATA_DIR
    // The build's program folder, where the rendered pictures are.
    static void UseBuildPictures() {
        Kxi_RegSetDefaultRoot(0);
        const int32_t key = Kxi_RegOpenKey("Directories");
        Kxi_RegSetValueString(key, "ProgramDir", TL_DATA_DIR);
        Kxi_RegCloseKey(key);
        Kxi_RegSetDefaultRoot(1);
    }
#endif
    void TearDown() override {
        if (MainWindowForm::IsLoaded())
            MainWindow::Mai_ExecuteQuit(QString());
        Kxi_ReleaseSynchroObject();
    }
};

} // namespace tessaline::testing
