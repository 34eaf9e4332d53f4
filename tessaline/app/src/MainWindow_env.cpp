#include "app/MainWindow_env.h"
#include "shell/qw_main/environment.h"

#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/QW_WIZ.h"
#include "shapes/Mdl_PluginForm.h"
#include "shell/ShellState.h"
#include "shell/qw_main/app_log.h"
#include "ui/QW_UICTL.h"
#include "view/qw_main/redraw.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>
#include <qtforms/rt_screen.h>

#include <algorithm>

namespace tessaline::MainWindow {

using QW_MAIN::AppLog;

namespace {
int32_t Long(int32_t key, const char* name, int32_t def) {
    int32_t v = def;
    QW_UTIL::GetRegLong(key, QString::fromLatin1(name), v, def);
    return v;
}
int32_t LongNoDefault(int32_t key, const char* name) {
    int32_t v = 0;
    QW_UTIL::GetRegLongIfPresent(key, QString::fromLatin1(name), v);
    return v;
}
} // namespace

void Mai_InitializeEnvironment() {
    auto& w = form();
    AppLog(QString(47, u'-'));
    AppLog(QStringLiteral("Mai_InitializeEnvironment 開始"));
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("Environment");
    if (Kxi_RegCheckValue(key, "AutoSaveInterval") != 0) {
        QW_UTIL::SetRegLong(key, QStringLiteral("AutoSaveInterval"), 10);
        QW_UTIL::SetRegLong(key, QStringLiteral("LastFolder"), 0);
    }
    QW_MAIN::LoadEnvironmentSettings(key);
    if (Shell().AutoSaveInterval != 0 && w.MainTimer)
        w.MainTimer->SetInterval(60000);
    AppLog(QStringLiteral("自動保存設定終了"));

    // The first start's size is chosen by the screen, and the window is cut to the screen.
    const QSize screen = rt::ScreenSize();
    const bool firstStart = Kxi_RegCheckValue(key, "MainWindowTop") != 0;
    if (firstStart) {
        QW_UTIL::SetRegLong(key, QStringLiteral("MainWindowTop"), 0);
        QW_UTIL::SetRegLong(key, QStringLiteral("MainWindowLeft"), 0);
        QW_UTIL::SetRegLong(key, QStringLiteral("MainWindowWidth"),
                            screen.width() >= 800 ? 800 : 640);
        QW_UTIL::SetRegLong(key, QStringLiteral("MainWindowHeight"),
                            screen.height() >= 600 ? 600 : 480);
    }
    int32_t top = LongNoDefault(key, "MainWindowTop");
    int32_t left = LongNoDefault(key, "MainWindowLeft");
    int32_t width = LongNoDefault(key, "MainWindowWidth");
    int32_t height = LongNoDefault(key, "MainWindowHeight");
    if (top < 0)
        top = 0;
    width = std::min(width, screen.width());
    height = std::min(height, screen.height());
    // The window's smallest size holds over the cut, as the frame enforces it on every resize.
    w.setGeometry(left, top, std::max(width, w.minimumWidth()), std::max(height, w.minimumHeight()));
    AppLog(QStringLiteral("ウインドウ表示位置設定終了"));
    QW_MAIN::LoadSystemVersion();
    AppLog(QStringLiteral("ウインドウ表示位置設定終了"));
    Long(key, "WalkThroughPanel", 1);
    // Registered plug-ins make the shape menu's plug-in item available. The wizard list is
    // read from the engine's table at each use; the plug-in list is read again at its next.
    QW_WIZ::InitWizardMenuFlags();
    Mdl_PluginForm::MarkPluginInfoNotLoaded();
    QW_MAIN::LoadVrmlTextureFormat(key);
    // A first run keeps the engine's own level of detail and parts depth.
    Kxi_SetLevelOfDetail(Long(key, "LODLevel", Kxi_GetLevelOfDetail()));
    Kxi_SetPartsDrawDepth(Long(key, "LODPartsDepth", Kxi_GetPartsDrawDepth()));
    QW_MAIN::LoadDrawLinesMode(key);
    if (key)
        Kxi_RegCloseKey(key);
    AppLog(QStringLiteral("各種オプション取得終了"));
    AppLog(QStringLiteral("Mai_InitializeEnvironment 終了"));
    AppLog(QString(47, u'-'));
}

} // namespace tessaline::MainWindow
