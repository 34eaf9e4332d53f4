// The settings menu: the environment dialog and the graphics-library switch; and the rows of
// the start-up's own menu items.
#include "app/Env_MainForm.h"
#include "output/OutPutRange.h"

#include "app/MainWindow_shell.h"
#include "app/Run_EnvSetForm.h"
#include "lighting/LightPaletteHooks.h"
#include "materials/MainWindow_palette_modes.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_state.h"
#include "shell/QW_PROC.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_viewcmds.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/msgbox.h>

namespace tessaline::MainWindow {

namespace {
constexpr int32_t kPhongShading = 2097152;

// Restarts the panes whose registry settings changed; a pane that cannot start the new ones
// goes back to what it had, and one failure message at most is passed on.
void RestartChangedPanes() {
    for (int16_t i = 0; i <= 3; ++i) {
        int32_t wanted[2] = {0, 0};
        GetDrawWindowMode(i, 0, wanted);
        const QW_MAIN::DrawWindowInfo& info = Shell().DrawWindows[i];
        if (wanted[0] == info.LibraryType && wanted[1] == info.DrawFlags)
            continue;
        const int32_t kept[2] = {info.LibraryType, info.DrawFlags};
        const bool lightOff = Kxi_GetLightSwitch(0) == 0;
        if (InitDrawWindow(i, wanted) < 0) {
            InitDrawWindow(i, kept);
            DelayDispMessage(QStringLiteral("グラフィックスライブラリの初期化に失敗しました。"));
        }
        if (lightOff)
            Kxi_OffLight(0);
    }
    DelayDispMessageClear();
    UpdateVisionSimMenu();
}
} // namespace

void UpdateVisionSimMenu() {
    const QW_MAIN::DrawWindowInfo& p = Shell().DrawWindows[3];
    EnableVisionSimItem(p.LibraryType == 3 && (p.DrawFlags & kPhongShading) != 0);
}

void EnvMenu_Click(int16_t index) {
    SetCtrlKedDownMode(0);
    AbortSunnyPalette();
    if (index == 0) {
        Env_MainForm::Run(MainWindowForm::InstanceIfLoaded());
    } else if (index == 1) {
        const QString utility = KxRegist().ProgramDir() + QStringLiteral("kxutl.exe");
        // Without the engine's utility nothing could be switched: say so rather than hide and
        // show the window for nothing.
        if (!QW_PROC::FileExists(utility)) {
            rt::MsgBox(kGraphicsUtilityMissingText, platform::MB_OK | platform::MB_ICONINFORMATION,
                       Shell().AppProductName);
            UpdateReCalcWireFlag();
            return;
        }
        MainWindowForm* w = MainWindowForm::InstanceIfLoaded();
        if (w)
            w->hide();
        if (QW_PROC::RunAndWait(utility, QString()))
            RestartChangedPanes();
        if (w)
            w->show();
        QW_MAIN::RedrawAllViews();
    }
    UpdateReCalcWireFlag();
}

} // namespace tessaline::MainWindow
