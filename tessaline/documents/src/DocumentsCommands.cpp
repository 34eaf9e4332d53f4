/*
 * Decides which of the documents' menu items are enabled in each command mode, lists the rows of
 * those menus and ties the items to their click handlers. Installation registers ModeMenus with
 * the mode code; when called, it writes its decisions to one record kept in the documents' state.
 * The items get their state through ModeState, which is built on that same record. The decisions
 * are made in layers, with later steps overwriting earlier ones, so the order of the calls inside
 * ModeMenus matters.
 */
#include "documents/DocumentsCommands.h"

#include "documents/CurtainWizard.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_imports.h"
#include "documents/MainWindow_outside.h"
#include "documents/MainWindow_wizards.h"
#include "documents/SendMailForm.h"
#include "output/ArrangePaletteControl.h"
#include "output/MainWindow_print.h"
#include "output/XQVOutput.h"
#include "shell/MainWindowForm.h"
#include "shell/MenuRows.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"
#include "view/MenuItemStates.h"

#include <qtforms/MenuItem.h>

namespace tessaline::documents {

namespace {
// Handed over by address in ModeState, so an item's state is tied to the record ModeMenus fills
// and not to a copy made at installation.
const MenuDecisions& Record() {
    return Docs().ModeMenus;
}

// Asks the menu item itself, not the decisions being filled. An item that isn't in the menu counts
// as disabled, and HasMenu is asked first so that Menu is never called for it.
bool IsEnabled(const char* name) {
    const QString n = QString::fromLatin1(name);
    return MainWindow::HasMenu(n) && MainWindow::Menu(n).Enabled();
}

// The drawing's outputs go with the high-quality output.
void FollowRaytrace(MenuDecisions& m) {
    // Both callers decide RaytraceFileMenu before they come here. The indices are the rendering
    // file, the smartphone view, Google Earth and the CAD output; 0 and 1 are decided elsewhere,
    // and 4 and 5 are left alone.
    const bool on = IsEnabled("RaytraceFileMenu");
    for (int16_t i : {2, 6, 7, 3})
        m.Enable("ExportDataMenu", i, on);
}

// The File menu group, on in viewing and off while walking.
void FileMenus(MenuDecisions& m, const QW_UICTL::CommandModeContext& c, bool enabled) {
    // Opening, saving and the recent files also need the tree closed. With enabled true and the
    // tree open, OpenScriptMenu is on while OpenMenu stays off.
    const bool closed = !c.TreeOpen;
    for (const char* n : {"InitMenu", "OpenMenu"})
        m.Enable(n, enabled && closed);
    m.EnableRange("WriteMenu", 1, 2, enabled && closed);
    m.EnableRange("OpenFileName", 0, 7, enabled && closed);
    m.EnableRange("AutoSaveFile", 0, 4, enabled && closed);
    for (const char* n : {"OpenScriptMenu", "RaytraceFileMenu", "SendMailMenu"})
        m.Enable(n, enabled);
    // Only the first two import rows are decided here; rows 2 and 3 get no decision.
    m.EnableRange("ImportDataMenu", 0, 1, enabled);
    m.Enable("WriteMenu", 0, enabled && closed);
    FollowRaytrace(m);
    m.EnableRange("ExportDataMenu", 0, 1, enabled && closed);
    // Needs the texture wizard as well, so viewing alone doesn't turn these two rows on.
    m.EnableRange("GazouKakouMenu", 0, 1, enabled && Shell().HasTextureWizard);
}

// The starting point for each mode. The record outlives the call, so without this an item switched
// off in one mode would stay off in the next: ExecuteXQVMenu goes off for PartSheet and comes back
// here when another mode follows. Items not named here, such as SendMailMenu, keep their last
// decision until viewing or walking decides them again.
void CommonState(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    const bool closed = !c.TreeOpen;
    m.Enable("ExecuteXQVMenu", true);
    for (const char* n : {"InitMenu", "OpenMenu"})
        m.Enable(n, closed);
    m.EnableRange("WriteMenu", 0, 2, closed);
    m.EnableRange("OpenFileName", 0, 7, closed);
    m.EnableRange("AutoSaveFile", 0, 4, closed);
    m.EnableRange("ExportDataMenu", 0, 1, true);
}

// Holds only what differs from CommonState, so a mode that isn't listed keeps the common
// decisions. It has to run after CommonState, which would otherwise switch these items on again.
void ModeChanges(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    switch (c.Mode) {
    case CommandMode::Idle:
        FileMenus(m, c, true);
        break;
    case CommandMode::PartSheet:
    case CommandMode::ShapeDialog:
    case CommandMode::LightDialog:
    case CommandMode::ViewpointDialog:
    case CommandMode::NumericViewpoint:
        m.Enable("ExecuteXQVMenu", false);
        break;
    case CommandMode::VideoOutput:
    case CommandMode::Measure:
        m.EnableRange("ExportDataMenu", 0, 1, false);
        break;
    case CommandMode::WalkThrough:
        m.EnableRange("ExportDataMenu", 0, 1, false);
        m.Enable("ExecuteXQVMenu", false);
        // While a walk is being recorded only the two decisions above apply; otherwise the whole
        // File group goes off too.
        if (!c.WalkRecording)
            FileMenus(m, c, false);
        break;
    default:
        break;
    }
}

// The high-quality output needs something drawn in the part it starts from.
void RaytraceOutput(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    const CommandMode mode = c.Mode;
    // The range test rests on the order of the CommandMode values: a mode added between Idle and
    // ShapeDialog falls under this rule too. In Idle the result replaces the plain "on" that
    // FileMenus has just given, so an empty working part or an open tree switches the item off.
    if ((mode >= CommandMode::Idle && mode <= CommandMode::ShapeDialog) || mode == CommandMode::ShapeDrawing || mode == CommandMode::LightPalette)
        m.Enable("RaytraceFileMenu", QW_MAIN::PartHasShapes(c.WorkingPart) && !c.TreeOpen);
    else if (mode == CommandMode::Rendering)
        m.Enable("RaytraceFileMenu", false);
    else
        return;
    // Repeated because the item may have changed since FileMenus called it. Modes that return
    // above leave both the item and its followers as they were.
    FollowRaytrace(m);
}
} // namespace

void ModeMenus(const QW_UICTL::CommandModeContext& c) {
    // The same record is reused for each mode change and not emptied here, so an item that no step
    // decides keeps its earlier value.
    MenuDecisions& m = Docs().ModeMenus;
    // Reading parts and printing stop while walking or playing a path back, and viewing offers
    // them again.
    const bool walking = c.Mode == CommandMode::WalkThrough && !c.WalkRecording;
    // Modes other than viewing and walking make no decision for these three. A walk that is being
    // recorded isn't counted as walking, so it leaves them alone too.
    if (c.Mode == CommandMode::Idle || walking)
        for (const char* n : {"ReadMenu", "WriteVRMLMenu", "PrintMenu"})
            m.Enable(n, !walking);
    // Hidden on each mode change whatever the decision above says; that one sets only whether the
    // item is enabled.
    if (MainWindow::HasMenu(QStringLiteral("WriteVRMLMenu")))
        MainWindow::Menu(QStringLiteral("WriteVRMLMenu")).SetVisible(false);
    // CommonState lays the ground, ModeChanges takes away or adds for the mode, and RaytraceOutput
    // comes last because its test of the working part must win over FileMenus.
    CommonState(m, c);
    ModeChanges(m, c);
    RaytraceOutput(m, c);
}

// The name must be the one the decisions were made under, since it is the only link between an
// item and its entries in the record.
MainWindow::MenuState ModeState(const QString& name) {
    return DecidedMenuState(name, {&Record});
}

} // namespace tessaline::documents

namespace tessaline::MainWindow {

namespace {
// The documents' items, each block opened by the row it follows.
const MenuRow kMenuRows[] = {
    MenuRowsAfter("FileMenu"),
    {1, "InitMenu", -1, u"新規作成(&N)", "Ctrl+N", 0},
    {1, "OpenMenu", -1, u"開く(&O)...", "Ctrl+O", 0},
    {1, "ReadMenu", -1, u"パーツを読み込む(&G)", "", 0},
    {2, "ImportDataMenu", 0, u"K3Dパーツを読み込む(&M)...", "", 0},
    {2, "ImportDataMenu", 1, u"3次元DXFを読み込む(&D)...", "", kMenuHidden | kMenuDisabled},
    {2, "ImportDataMenu", 2, u"データセンターに接続(&C)...", "", 0},
    {2, "ImportDataMenu", 3, u"SketchUpデータを読み込む(&S)...", "", kMenuHidden},
    {1, "OpenScriptMenu", -1, u"スクリプトを開く(&C)...", "", 0},
    {1, "sepf0", -1, u"-", "", 0},
    {1, "WriteMenu", 0, u"上書き保存(&S)", "Ctrl+S", 0},
    {1, "WriteMenu", 1, u"名前を付けて保存(&A)...", "", 0},
    {1, "WriteMenu", 2, u"現在の階層を保存...", "", kMenuHidden | kMenuDisabled},
    MenuRowsAfter("ImageWriteMenu(5)"),
    {1, "WriteVRMLMenu", -1, u"VRML97保存(&V)...", "", kMenuHidden},
    {1, "sepf1", -1, u"-", "", 0},
    {1, "PrintMenu", -1, u"印刷(&P)", "", 0},
    {2, "PrintPersMenu", -1, u"パース図を印刷(&P)...", "Ctrl+P", 0},
    MenuRowsAfter("PrintOrthoMenu(2)"),
    {1, "SendMailMenu", -1, u"メール送信(&M)...", "", 0},
    {1, "ExecuteXQVMenu", -1, u"Vexboを起動(&V)...", "", kMenuHidden | kMenuDisabled},
    {1, "ExportMenu", -1, u"エクスポート(&E)", "", 0},
    {2, "ExportDataMenu", 0, u"パーツリスト出力(&T)...", "", kMenuDisabled},
    {2, "ExportDataMenu", 1, u"面積・パーツ集計出力(&F)...", "", kMenuDisabled},
    {2, "ExportDataMenu", 2, u"レンダリング用ファイル出力(&R)...", "", kMenuDisabled},
    {2, "ExportDataMenu", 3, u"CADデータ出力(&C)", "", 0},
    {3, "ExportCADMenu", 0, u"平面図(&T)", "", 0},
    {3, "ExportCADMenu", 1, u"東立面図(&E)", "", 0},
    {3, "ExportCADMenu", 2, u"西立面図(&W)", "", 0},
    {3, "ExportCADMenu", 3, u"南立面図(&S)", "", 0},
    {3, "ExportCADMenu", 4, u"北立面図(&N)", "", 0},
    {2, "ExportDataMenu", 4, u"3D DXF形式で保存(&D)...", "", kMenuDisabled},
    {2, "ExportDataMenu", 5, u"DIDUDO形式で保存(&C)...", "", kMenuHidden},
    {2, "ExportDataMenu", 6, u"スマートフォンで見る／Roomcast(&I)...", "", 0},
    {2, "ExportDataMenu", 7, u"Google Earth形式で保存(&E)...", "", 0},
    MenuRowsAfter("FullScreenMenu"),
    {1, "sepf2", -1, u"-", "", 0},
    {1, "OpenFileName", 0, u"OFile0", "", kMenuHidden},
    {1, "OpenFileName", 1, u"OFile1", "", kMenuHidden},
    {1, "OpenFileName", 2, u"OFile2", "", kMenuHidden},
    {1, "OpenFileName", 3, u"OFile3", "", kMenuHidden},
    {1, "OpenFileName", 4, u"OFile4", "", kMenuHidden},
    {1, "OpenFileName", 5, u"OFile5", "", kMenuHidden},
    {1, "OpenFileName", 6, u"OFile6", "", kMenuHidden},
    {1, "OpenFileName", 7, u"OFile7", "", kMenuHidden},
    {1, "separatorSFile", -1, u"-", "", kMenuHidden},
    {1, "AutoSaveFile", 0, u"AFile0", "", kMenuHidden},
    {1, "AutoSaveFile", 1, u"AFile1", "", kMenuHidden},
    {1, "AutoSaveFile", 2, u"AFile2", "", kMenuHidden},
    {1, "AutoSaveFile", 3, u"AFile3", "", kMenuHidden},
    {1, "AutoSaveFile", 4, u"AFile4", "", kMenuHidden},
    {1, "separatorAFile", -1, u"-", "", kMenuHidden},
    MenuRowsAfter("WorkMenu"),
    {1, "VidiviMenu", -1, u"間取り編集に戻る(&Z)", "", 0},
    MenuRowsAfter("ToolMenu"),
    {1, "GazouKakouMenu", 0, u"テクスチャ・背景作成(&G)...", "", 0},
    {1, "GazouKakouMenu", 1, u"フォトフレーム作成(&F)... ", "", 0},
    {1, "RaytraceFileMenu", -1, u"高画質イメージ作成(&R)...", "", 0},
    MenuRowsAfter("ModelPlugIn(0)"),
    {2, "SeparatorWizard", -1, u"-", "", kMenuHidden},
    {2, "CurtainWizardMenu", -1, u"カーテン・ブラインド(&K)...", "", kMenuHidden},
};
} // namespace

// In the rows an index of -1 marks an item that stands alone, while numbers from 0 up tell apart
// items sharing one name. The click handlers of such groups choose by that index, so renumbering a
// row changes what its click does.
void AddDocumentsMenuRows() { AddMenuRows(kMenuRows); }

void InstallDocumentsCommands() {
    QW_UICTL::AddModeMenuOwner(&documents::ModeMenus);
    // These get a state but no click handler here. ReadMenu and PrintMenu only open the rows below
    // them, and WriteVRMLMenu is kept hidden.
    for (const char* n : {"ReadMenu", "WriteVRMLMenu", "PrintMenu"})
        SetMenuState(QString::fromLatin1(n), documents::ModeState(QString::fromLatin1(n)));
    SetMenuHandler(QStringLiteral("InitMenu"), [](int16_t) { InitMenu_Click(); },
                   documents::ModeState(QStringLiteral("InitMenu")));
    SetMenuHandler(QStringLiteral("ExecuteXQVMenu"), [](int16_t) { ExecuteXQVMenu_Click(); },
                   documents::ModeState(QStringLiteral("ExecuteXQVMenu")));
    // Offered while the perspective pane shows: the view decides with the panes it shows.
    SetMenuHandler(QStringLiteral("PrintPersMenu"), [](int16_t) { PrintPersMenu_Click(); },
                   DecidedMenuState(QStringLiteral("PrintPersMenu"), {&view::ViewMenuDecisions}));
    SetMenuHandler(QStringLiteral("OpenMenu"), [](int16_t) { OpenMenu_Click(); },
                   documents::ModeState(QStringLiteral("OpenMenu")));
    SetMenuHandler(QStringLiteral("WriteMenu"), [](int16_t i) { WriteMenu_Click(i); },
                   documents::ModeState(QStringLiteral("WriteMenu")));
    SetMenuHandler(QStringLiteral("OpenFileName"), [](int16_t i) { OpenFileName_Click(i); },
                   documents::ModeState(QStringLiteral("OpenFileName")));
    SetMenuHandler(QStringLiteral("AutoSaveFile"), [](int16_t i) { AutoSaveFile_Click(i); },
                   documents::ModeState(QStringLiteral("AutoSaveFile")));
    // The plug-in runs are the documents' even on the basic-shape menu: a run's scene script
    // becomes a new part the way a wizard's does.
    SetMenuHandler(QStringLiteral("ModelPlugIn"), [](int16_t i) { ModelPlugIn_Click(i); });
    SetMenuHandler(QStringLiteral("ImportDataMenu"), [](int16_t i) { ImportDataMenu_Click(i); },
                   documents::ModeState(QStringLiteral("ImportDataMenu")));
    SetMenuHandler(QStringLiteral("OpenScriptMenu"), [](int16_t) { OpenScriptMenu_Click(); },
                   documents::ModeState(QStringLiteral("OpenScriptMenu")));
    SetMenuHandler(QStringLiteral("RaytraceFileMenu"), [](int16_t) { RaytraceFileMenu_Click(); },
                   documents::ModeState(QStringLiteral("RaytraceFileMenu")));
    SetMenuHandler(QStringLiteral("ExportDataMenu"), [](int16_t i) { ExportDataMenu_Click(i); },
                   documents::ModeState(QStringLiteral("ExportDataMenu")));
    SetMenuHandler(QStringLiteral("GazouKakouMenu"), [](int16_t i) { GazouKakouMenu_Click(i); },
                   documents::ModeState(QStringLiteral("GazouKakouMenu")));
    // This item and ExportCADMenu are given no mode state, so ModeMenus doesn't govern them
    // directly. The CAD rows sit under ExportDataMenu 3, which follows the high-quality output.
    SetMenuHandler(QStringLiteral("VidiviMenu"), [](int16_t) { VidiviMenu_Click(); });
    SetMenuHandler(QStringLiteral("ExportCADMenu"), [](int16_t i) { ExportCADMenu_Click(i); });
    SetMenuHandler(QStringLiteral("SendMailMenu"), [](int16_t) { SendMailMenu_Click(); },
                   documents::ModeState(QStringLiteral("SendMailMenu")));
    // Registered without a mode state: BuildCurtainWizardMenu shows and enables the item according
    // to whether the wizard is installed.
    SetMenuHandler(QStringLiteral("CurtainWizardMenu"), [](int16_t) { CurtainWizardMenu_Click(); });
    ConnectRunThreadEnds();
}

} // namespace tessaline::MainWindow
