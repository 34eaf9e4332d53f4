// The main window's initialisation and load order.
#include "animation/MainWindow_walk.h"
#include "app/AppCommands.h"
#include "app/FormEvents.h"
#include "view/MenuItemStates.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_requests.h"
#include "channel/PartsrecImports.h"
#include "documents/CurtainWizard.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_wizards.h"
#include "materials/MainWindow_navi.h"
#include "materials/Pal_Custom.h"
#include "materials/Tex_Tile.h"
#include "parts/PartsLayers.h"
#include "shell/AppInfo.h"
#include "shell/Export3DTXInfo.h"
#include "shell/MainWindow_controls.h"
#include "app/MainWindow_palettes.h"
#include "shell/WindowFrame.h"
#include "ui/ContextMenu.h"
#include "view/MainWindow_mouse.h"
#include "ui/PaletteClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_floorlists.h"
#include "view/MainWindow_view.h"
#include "view/ViewState.h"
#include "view/MainWindow_viewcmds.h"
#include "view/qw_main/redraw.h"
#include "view/QW_GDIPLUS.h"
#include "app/MainWindow_dde.h"
#include "view/clsMouseWheel.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "app/MainWindow_env.h"
#include "shell/MainWindow_menus.h"
#include "app/MainWindow_runtime.h"
#include "app/MainWindow_shell.h"
#include "shell/MainWindow_state.h"
#include "app/MainWindow_init_window.h"
#include "app/MainWindow_toolbars.h"
#include "app/OpenningForm.h"
#include "shell/QW_REG.h"
#include "shell/QW_WIZ.h"
#include "shell/globals.h"
#include "shell/qw_main/app_log.h"
#include "shell/qw_main/command_line.h"
#include "shell/qw_main/walk_params.h"
#include "ui/QW_UICTL_modes.h"
#include "materials/qw_main/navi.h"
#include "shell/DBG_UTIL.h"
#include "ui/NaviInfoClass.h"
#include "shell/ShellState.h"
#include "animation/AnimationState.h"
#include "app/StartupState.h"
#include "materials/MaterialsState.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlkeyring/keyring.h>
#include <tlos/named_objects.h>

#include <QFile>
#include <QIcon>
#include <qtforms/PictureBox.h>

namespace tessaline {

using QW_MAIN::AppLog;

void StartupInitialize(MainWindowForm& w) {
    MainWindow::CreatePaletteModel();
    // A window started again in the same process shows no palette yet, as the first one did:
    // the kind the last window ended on (the walk palette of a playback) is not this one's.
    SetPaletteType(PaletteKind::None);
    SetPrvPaletteType(PaletteKind::None);
    // Nor does it list the last window's levels and floors: a current entry left from its
    // model would be taken for this one's level by the next refill of the lists.
    QW_UICTL::ForgetLayerLists();
    SetAppProductName(QStringLiteral("Tessalux"));
    w.setWindowTitle(Shell().AppProductName);
    MainWindow::ExportInfo().Update();
    // A keyring that does not answer is said once where the user looks, not on a terminal.
    platform::keyring::SetNoticeListener([](const std::string& notice) {
        QW_UICTL::SetStatusMessage(QString::fromStdString(notice));
    });
    // The edition's menus, once, before the load's optional items show some of them again.
    if (App().IsTessalux())
        MainWindow::SetupTessaluxMenus();
}

void StartupActivate(MainWindowForm&) { Kxi_SetWindowSaveBits(1); }

namespace {
// The running mark the suite sees this window by.
void MarkWindowRunning(MainWindowForm& w) {
    w.RunningEvent = platform::CreateEvent("3DTessalux3DRunning", true, false);
    if (!w.RunningEvent) {
        // Without the running mark the suite cannot see this window: end in order instead of
        // leaving a window without engine or document.
        rt::MsgBox(QStringLiteral("３Ｄ画面を起動できませんでした。") + QChar(10) +
                       QStringLiteral("もう一度起動しなおしてください。"),
                   64, Shell().AppProductName);
        rt::End(0);
    }
    platform::SetEvent(w.RunningEvent);
}

// Icon, size limit, wheel, frame and the per-run values of the window.
void SetUpWindowFrame(MainWindowForm& w) {
    const QString icon = KxRegist().InstallDir() + QStringLiteral("tessalux.ico");
    if (QFile::exists(icon))
        w.setWindowIcon(QIcon(icon));
    FrmMinMax::Limits().flags = FrmMinMax::kMinTrackSize;
    FrmMinMax::Limits().minTrackSize = {800, 576};
    FrmMinMax::Hook(w);
    // Qt widgets clip their children and siblings themselves: no window style to change here.
    if (!MainWindow::MouseWheel())
        MainWindow::MouseWheel() = new clsMouseWheel;
    if (MainWindow::MouseWheel()->Initialize(&w))
        MainWindow::MouseWheel()->OnMouseWheel(
            [](int16_t step, float x, float y) { MainWindow::m_CWheel_MouseWheel(step, x, y); });
    QW_GDIPLUS::Startup();
    CustomFrame::Attach(w, true);
    NaviInfo().SetNaviType();
    NaviInfo().InitNaviImageHeight();
    w.PendingMessage.clear();
    w.ShutdownMode = false;
    Startup().NoAccelerateLatch = -1;
}

// The run-time controls, the engine, the walk defaults, the toolbars, palettes and environment.
void InitializeEngineAndPalettes(MainWindowForm& w) {
    MainWindow::CreateRuntimeControls();
    // The walk palette's controls were wired when the commands were installed, before the
    // run-time ones (the transport buttons, the repeat switch) existed: those are wired now.
    MainWindow::ConnectWalkControls();
    MainWindow::InstallFormMouse(w);
    MainWindow::StartDdeServer();
    MainWindow::ResetDemandMenu();
    AppLog(QStringLiteral("MainWindow Form_Load"));
    MainWindow::FormHide();
    AppLog(QStringLiteral("データ初期化開始"));
    MainWindow::Mai_Initialize(0);
    AppLog(QStringLiteral("データ初期化開始"));
    MainWindow::ResetWalkDefaults();
    QW_MAIN::LoadWalkParameters();
    MainWindow::SetWalkSubPalette(2);
    MainWindow::InitWalkPalettePictures();
    MainWindow::EnablePalTexCheck(0);
    AppLog(QStringLiteral("ウォークスルーパレット設定終了"));
    MainWindow::BuildPlugInMenu();
    MainWindow::BuildCurtainWizardMenu();
    AppLog(QStringLiteral("プラグイン設定終了"));
    MainWindow::BuildToolbarsAndPalettes();
    Pal_Custom::LoadTabTransfer();
    AppLog(QStringLiteral("ＯＣＸ初期化終了"));
    QW_MAIN::RecordPalettePlace(1);
    MainWindow::InitPaletteSettings();
    AppLog(QStringLiteral("パレット初期化終了"));
    AppLog(QStringLiteral("環境初期化開始"));
    MainWindow::Mai_InitializeEnvironment();
    AppLog(QStringLiteral("環境初期化終了"));
}

// The start text: the command line, else what the suite's other programs handed over.
QStringList ReadStartText() {
    QStringList args = Shell().CommandLineArgs;
    const bool fromCommandLine = !args.isEmpty();
    if (!fromCommandLine)
        args = QW_REG::ReadExchangeInfo().split(u' ', Qt::SkipEmptyParts);
    if (Shell().Exchange.HideWorkMenu == 1 && MainWindow::HasMenu(QStringLiteral("ShowWorkMenu")))
        MainWindow::Menu(QStringLiteral("ShowWorkMenu")).SetChecked(false);
    QW_REG::ReadWizardExchangeInfo();
    AppLog(QStringLiteral("連携情報レジストリ取得終了"));
    return args;
}

void ShowNaviBase(MainWindowForm& w) {
    if (Shell().Exchange.WizardID == 2 && !Materials().NaviShown)
        QW_MAIN::ShowNaviPanel();
    if (w.ShellControls && MainWindow::Controls().NaviBase) {
        MainWindow::Controls().NaviBase->show();
        if (NaviInfo().NaviTypeNo() == 1) {
            for (int16_t pane = 0; pane < 4; ++pane)
                w.DrawAreaPicture(pane).raise();
            MainWindow::StackSplitBarsUnderPanes();
        }
    }
    AppLog(QStringLiteral("アベンドチェック終了"));
}

// An empty document unless something is handed over, then the navigation and recent files.
void PrepareStartDocument(const QStringList& args) {
    if (Shell().Exchange.WizardID == 0 && args.isEmpty()) {
        AppLog(QStringLiteral("Form Load Mai_NewFile開始"));
        MainWindow::Mai_NewFile(false);
        AppLog(QStringLiteral("Form Load Mai_NewFile終了"));
        QW_MAIN::SetPartsLayerMode(0);
    }
    MainWindow::SetWalkSliderTravel();
    float tall = 0;
    Kxi_GetTall(&tall);
    AppLog(QStringLiteral("高さ設定終了"));
    if (KxRegist().UserVersion().isEmpty())
        KxRegist().SetUserVersion(KxRegist().CurrentVersion());
    // Without its definition file the panel stays empty; the window still opens.
    rt::TrapAndReport([] { QW_MAIN::LoadNaviDefinitions(); }, [](const rt::Error& e) {
        DBG_UTIL::Trace(QStringLiteral("LoadNaviDefinitions: ") + e.Description());
    });
    QW_MAIN::LayoutNaviButtons();
    AppLog(QStringLiteral("ナビゲーションデータ取得終了"));
    MainWindow::Mai_StartDocuments();
    AppLog(QStringLiteral("以前の読み込みファイルメニュー追加終了"));
}

// coop: false when the menu program shows the window later.
void ReadStartSwitches(const QStringList& args, QString& startFile, bool& coop) {
    SetStartMode(0);
    SetWizardAfterLoad(0);
    if (!args.isEmpty()) {
        AppLog(QStringLiteral("コマンドラインオプションチェック開始"));
        QW_MAIN::GetCommandLineFile(args, startFile);
        if (QW_MAIN::HasCommandLineSwitch(args, QStringLiteral("/dev")))
            SetDeveloperMode(true);
        if (QW_MAIN::HasCommandLineSwitch(args, QStringLiteral("/coop")) ||
            QW_MAIN::HasCommandLineSwitch(args, QStringLiteral("/COOP")))
            coop = false;
    }
}

void RefreshWindowForStart(MainWindowForm& w) {
    QW_UICTL::DeleteLocusPath();
    QW_UICTL::CreateLocusPath(0);
    w.unsetCursor();
    w.update();
    if (Shell().ScreenColorBits < 16) {
        rt::MsgBox(QStringLiteral("表示色が２５６色以下なので、グリッド表示をＯＦＦに設定します"), 64,
                   Shell().AppProductName);
        Kxi_SetGridMode(Kxi_GetGridMode() & 13);
        MainWindow::CheckGridModeItem(false);
    }
}

// The command mode, the product name in the captions and the developer items.
void SetStartMenus(MainWindowForm& w) {
    AppLog(QStringLiteral("メニュー設定開始"));
    QW_UICTL::SetCommandMode(CommandMode::Idle);
    MainWindow::Menu(QStringLiteral("QuitMenu"))
        .SetCaption(Shell().AppProductName + QStringLiteral("の終了(&X)"));
    MainWindow::Menu(QStringLiteral("OpenWebPageMenu"), 6)
        .SetCaption(Shell().AppProductName + QStringLiteral("のページ(&P)..."));
    MainWindow::Menu(QStringLiteral("ContentsMenu")).SetVisible(Shell().DeveloperMode);
    if (Shell().DeveloperMode)
        for (const char* item : {"StartPointMenu", "ThumbnailMenu", "RootPropertyMenu"})
            MainWindow::Menu(QString::fromLatin1(item)).SetEnabled(true);
    QW_MAIN::SetMenuShortcutTexts();
    QW_MAIN::RememberWindowPosition(w.pos().x(), w.pos().y());
}

void ApplyStartMode(const QString& startFile) {
    if (Shell().StartMode == 1 || Shell().StartMode == 2) {
        bool withFile = !startFile.isEmpty();
        if (withFile)
            MainWindow::WalkThrough_Click(withFile);
        else
            QW_UICTL::ShowEditingMenus(false);
    }
    AppLog(QStringLiteral("起動モード切替終了"));
    QW_UICTL::SetPaletteDropFlag(true);
    Tex_Tile::ResetTileSlider();
    AppLog(QStringLiteral("CommandForm TRZRecorder_Init"));
    CommandForm::TRZRecorder_Init();
    AppLog(QStringLiteral("CommandForm TRZ3DInfoResponder_Init"));
    CommandForm::TRZ3DInfoResponder_Init();
    AppLog(QStringLiteral("パレット選択終了"));
    if (MainWindow::Mai_ShowNavi(true) && Shell().Exchange.WizardEditMode == 1)
        MainWindow::Mai_FixedViewChange(1);
    AppLog(QStringLiteral("MainWindow Form_Load 終了"));
}

// The start-up's own commands, the layout, then the window shown or the wizard run.
void ShowWindowOrRunWizard(MainWindowForm& w, const QStringList& args, const QString& startFile, bool coop) {
    MainWindow::ConnectQuitCommands();
    w.Form_Resize();
    MainWindow::Mai_PrintGridInterval();
    MainWindow::Mai_PrintBaseSize();
    if (Shell().WizardAfterLoad && !args.isEmpty() && !startFile.isEmpty()) {
        QW_UICTL::EnableTextureTiling(false);
        MainWindow::Mai_ExeWizard2(QW_WIZ::WizardIdOfText(startFile), 0);
    } else if (coop) {
        w.show();
        CommandForm::ForceForegroundWindow(static_cast<intptr_t>(w.internalWinId()));
    } else {
        MainWindow::FormHide();
    }
}

void InitPopupMenu(MainWindowForm& w) {
    MainWindow::PopupMenu1().Initialize();
    {
        // The menu object outlives this window; a window loaded again takes the event over.
        QMetaObject::Connection& selected = Startup().PopupMenuSelected;
        QObject::disconnect(selected);
        selected = rt::Connect(&MainWindow::PopupMenu1(), &ContextMenu::Selected, &w,
                               QStringLiteral("MainWindow.PopupMenu1_Selected"),
                               [](int32_t index, int32_t command) {
                                   MainWindow::PopupMenu1_Selected(index, command);
                               });
    }
}

} // namespace

void StartupLoad(MainWindowForm& w) {
    MarkWindowRunning(w);
    SetUpWindowFrame(w);
    InitializeEngineAndPalettes(w);
    if (auto* opening = OpenningForm::InstanceIfLoaded())
        opening->Unload();
    AppLog(QStringLiteral("オープニングフォームアンロード終了"));
    const QStringList args = ReadStartText();
    ShowNaviBase(w);
    PrepareStartDocument(args);
    bool coop = true;
    QString startFile;
    ReadStartSwitches(args, startFile, coop);
    RefreshWindowForStart(w);
    SetStartMenus(w);
    ApplyStartMode(startFile);
    ShowWindowOrRunWizard(w, args, startFile, coop);
    // The stored cross is for the first layouts only: the later ones keep where the user puts it.
    ForgetSavedSplitCross();
    InitPopupMenu(w);
}

} // namespace tessaline
