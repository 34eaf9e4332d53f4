// A main window loaded the way "/direct" loads it, shut down again after each test.
#pragma once

#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_shell.h"
#include "shell/OpenningForm.h"
#include "shell/qw_main/command_line.h"
#include "shell/qw_main/quit_probe.h"

#include <kx3d/kx3d.h>

#include <gtest/gtest.h>

namespace tessaline::testing {

class LoadedMainWindow : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("LANG", "ja_JP.UTF-8");
        qunsetenv("LC_ALL");
        qunsetenv("LC_MESSAGES");
        KxRegist().SetProductCode(KxRegistClass::kProductCode);
        QW_MAIN::CommandLineArgs = {"/direct"};
        QW_MAIN::detail::QuitProbe = nullptr;
        OpenningForm::Instance().Load();
        ASSERT_TRUE(MainWindowForm::IsLoaded());
    }
    void TearDown() override {
        if (MainWindowForm::IsLoaded())
            MainWindow::Mai_ExecuteQuit(QString());
        Kxi_ReleaseSynchroObject();
    }
};

} // namespace tessaline::testing
