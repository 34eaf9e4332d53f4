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
#include "shell/MenuRows.h"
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

void ConnectSettingsCommands() {
    SetMenuHandler(QStringLiteral("EnvMenu"), [](int16_t i) { EnvMenu_Click(i); });
    SetMenuHandler(QStringLiteral("ObjectRelEnvMenu"), [](int16_t) { ObjectRelEnvMenu_Click(); });
    ConnectHelpCommands();
}

namespace {
// The start-up's items, each block opened by the row it follows.
const MenuRow kMenuRows[] = {
    MenuRowsAfter("separatorAFile"),
    {1, "WorkMenu", -1, u"メインメニューに戻る(&B)", "", 0},
    MenuRowsAfter("VidiviMenu"),
    {1, "sepf3", -1, u"-", "", 0},
    {1, "QuitMenu", -1, u"システム終了(&X)", "", 0},
    MenuRowsAfter("GravityMenu"),
    {1, "sepe1", -1, u"-", "", 0},
    {1, "ObjectRelEnvMenu", -1, u"*ファイルの関連付け(&O)...", "", kMenuHidden},
    MenuRowsAfter("PersAxisSetMenu(2)"),
    {1, "sepe2", -1, u"-", "", 0},
    {1, "EnvMenu", 0, u"環境設定(&E)...", "", 0},
    {1, "EnvMenu", 1, u"グラフィックスライブラリ切替(&L)...", "", 0},
    {1, "ShowWorkMenu", -1, u"作業メニューから実行（次回から有効）", "", kMenuHidden | kMenuChecked},
    MenuRowsAfter("HelpMenu"),
    {1, "HelpHLPMenu", 0, u"ユーザーズマニュアル(&U)...", "F1", 0},
    {1, "HelpHLPMenu", 1, u"リファレンスマニュアル(&R)...", "", 0},
    {1, "HelpHLPMenu", 2, u"建築用語集(&B)...", "", kMenuHidden},
    {1, "HelpHLPMenu", 3, u"-", "", 0},
    {1, "WebPageMenu", -1, u"VardelloのWebページを表示(&M)", "", 0},
    {2, "OpenWebPageMenu", 0, u"サポート情報ページ(&S)...", "", 0},
    {2, "OpenWebPageMenu", 1, u"「パースギャラリー」のページ(&K)...", "", 0},
    {2, "OpenWebPageMenu", 2, u"素材データダウンロード「データセンター」のページ(&D)...", "", 0},
    {2, "OpenWebPageMenu", 3, u"「Webマガジン」のページ(&I)...", "", 0},
    {2, "OpenWebPageMenu", 4, u"「フォトアルバム」のページ(&N)...", "", 0},
    {2, "OpenWebPageMenu", 5, u"「工務店検索」のページ(&B)...", "", 0},
    {2, "OpenWebPageMenu", 6, u"3DCasarelデザイナーのページ(&P)...", "", 0},
    {2, "OpenWebPageMenu", 7, u"-", "", 0},
    {2, "OpenWebPageMenu", 9, u"-", "", 0},
    {2, "OpenWebPageMenu", 10, u"Vardelloのトップページ(&M)...", "", 0},
    {1, "VersionInfoMenu", -1, u"バージョン情報(&A)...", "", 0},
    MenuRowsAfter("DemandMenu"),
    {1, "DemandMenuEntry", 0, u"Popup1", "", 0},
};
} // namespace

void AddStartupMenuRows() { AddMenuRows(kMenuRows); }

} // namespace tessaline::MainWindow
