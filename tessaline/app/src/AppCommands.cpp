/*
 * Supplies the start-up's own menu rows and ties their names to the click functions. The table
 * goes to the base before any window exists, because the menu tree is built together with the
 * window; handlers are then attached by name through two separate installers, one for settings and
 * help, one for leaving the program. A row and its handler meet only through the name string, so
 * both must change together.
 */
#include "app/AppCommands.h"

#include "app/Env_MainForm.h"
#include "app/MainWindow_shell.h"
#include "app/Run_EnvSetForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/MenuRows.h"

namespace tessaline::MainWindow {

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

void InstallAppCommands() {
    // One handler serves every row of the same name and tells them apart by the row's index: 0 is
    // the environment settings, 1 the graphics library switch. Rows with index -1 stand alone, so
    // their handlers ignore the argument.
    SetMenuHandler(QStringLiteral("EnvMenu"), [](int16_t i) { EnvMenu_Click(i); });
    SetMenuHandler(QStringLiteral("ObjectRelEnvMenu"), [](int16_t) { ObjectRelEnvMenu_Click(); });
    SetMenuHandler(QStringLiteral("HelpHLPMenu"), [](int16_t i) { HelpHLPMenu_Click(i); });
    // The index is the number written in the row, not its position: 8 has no row, so the top page,
    // tenth in the list, arrives as 10.
    SetMenuHandler(QStringLiteral("OpenWebPageMenu"), [](int16_t i) { OpenWebPageMenu_Click(i); });
    SetMenuHandler(QStringLiteral("VersionInfoMenu"), [](int16_t) { VersionInfoMenu_Click(); });
    SetMenuHandler(QStringLiteral("ShowWorkMenu"), [](int16_t) { ShowWorkMenu_Click(); });
}

void ConnectQuitCommands() {
    SetMenuHandler(QStringLiteral("QuitMenu"), [](int16_t) { QuitMenu_Click(); });
    // Connected only if the menu has this row; QuitMenu is connected without such a test.
    if (HasMenu(QStringLiteral("WorkMenu")))
        SetMenuHandler(QStringLiteral("WorkMenu"), [](int16_t) { WorkMenu_Click(); });
}

} // namespace tessaline::MainWindow
