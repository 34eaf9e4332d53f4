// The main window's initialisation and load order.
#include "documents/MainWindow_docs.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_env.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_runtime.h"
#include "shell/MainWindow_shell.h"
#include "shell/MainWindow_init_window.h"
#include "shell/MainWindow_startfile.h"
#include "shell/MainWindow_toolbars.h"
#include "shell/OpenningForm.h"
#include "shell/QW_REG.h"
#include "shell/globals.h"
#include "shell/qw_main/app_log.h"
#include "shell/qw_main/command_line.h"
#include "shell/qw_main/walk_params.h"
#include "ui/QW_UICTL_modes.h"
#include "shell/qw_main/navi.h"
#include "shell/DBG_UTIL.h"
#include "ui/NaviInfoClass.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/named_objects.h>

#include <QFile>
#include <QIcon>

namespace tessaline {

using QW_MAIN::AppLog;

void MainWindowForm::Form_Initialize() {
    AppProductName = QStringLiteral("Tessalux");
    setWindowTitle(AppProductName);
}

// Runs the start-up in a fixed order: running mark, runtime controls, data and environment set-up,
// start text, documents, switches and menus. The window is shown near the end, and a start file is
// opened last of all.
void MainWindowForm::Form_Load() {
    RunningEvent = platform::CreateEvent("3DTessalux3DRunning", true, false);
    if (!RunningEvent) {
        // Without the running mark the suite cannot see this window: end in order instead of
        // leaving a window without engine or document.
        rt::MsgBox(QStringLiteral("３Ｄ画面を起動できませんでした。") + QChar(10) +
                       QStringLiteral("もう一度起動しなおしてください。"),
                   64, AppProductName);
        rt::End(0);
    }
    platform::SetEvent(RunningEvent);
    const QString icon = KxRegist().InstallDir() + QStringLiteral("tessalux.ico");
    if (QFile::exists(icon))
        setWindowIcon(QIcon(icon));
    setMinimumSize(800, 576);
    PendingMessage.clear();
    ShutdownMode = false;
    MainWindow::NoAccelerateLatch = -1;
    // Both calls can be repeated: the first returns at once when MainTimer exists, the second
    // removes its entries before adding them.
    MainWindow::CreateRuntimeControls();
    MainWindow::ResetDemandMenu();
    NaviInfo().SetNaviType();
    NaviInfo().InitNaviImageHeight();
    AppLog(QStringLiteral("MainWindow Form_Load"));
    // Hidden during the long set-up; the end of this method decides whether it is shown.
    MainWindow::FormHide();
    AppLog(QStringLiteral("データ初期化開始"));
    MainWindow::Mai_Initialize(0);
    AppLog(QStringLiteral("データ初期化開始"));
    QW_MAIN::LoadWalkParameters();
    AppLog(QStringLiteral("ウォークスルーパレット設定終了"));
    AppLog(QStringLiteral("プラグイン設定終了"));
    MainWindow::BuildToolbarsAndPalettes();
    AppLog(QStringLiteral("ＯＣＸ初期化終了"));
    AppLog(QStringLiteral("パレット初期化終了"));
    AppLog(QStringLiteral("環境初期化開始"));
    MainWindow::Mai_InitializeEnvironment();
    AppLog(QStringLiteral("環境初期化終了"));
    if (auto* opening = OpenningForm::InstanceIfLoaded())
        opening->Unload();
    AppLog(QStringLiteral("オープニングフォームアンロード終了"));
    // The start text: the command line, else what the suite's other programs handed over.
    QStringList args = QW_MAIN::CommandLineArgs;
    // Taken before args may be refilled from the exchange text, since only a file from the command
    // line is opened at the end. Testing args there instead would also open a file that the suite
    // sends an open request for.
    const bool fromCommandLine = !args.isEmpty();
    // Splitting at blanks with empty parts skipped turns an empty text into an empty list, so
    // args.isEmpty() below still means that there is no start text from either source.
    if (!fromCommandLine)
        args = QW_REG::ReadExchangeInfo().split(u' ', Qt::SkipEmptyParts);
    // HasMenu comes first because Menu throws for an item that is not in the set.
    if (QW_REG::Exchange.HideWorkMenu == 1 && MainWindow::HasMenu(QStringLiteral("ShowWorkMenu")))
        MainWindow::Menu(QStringLiteral("ShowWorkMenu")).SetChecked(false);
    AppLog(QStringLiteral("連携情報レジストリ取得終了"));
    AppLog(QStringLiteral("アベンドチェック終了"));
    if (QW_REG::Exchange.WizardID == 0 && args.isEmpty()) {
        // The engine starts with an empty model, which is the new document.
        AppLog(QStringLiteral("Form Load Mai_NewFile開始"));
        AppLog(QStringLiteral("Form Load Mai_NewFile終了"));
    }
    AppLog(QStringLiteral("高さ設定終了"));
    // Only an empty user version is filled in; one already stored is kept.
    if (KxRegist().UserVersion().isEmpty())
        KxRegist().SetUserVersion(KxRegist().CurrentVersion());
    // Without its definition file the panel stays empty; the window still opens.
    rt::TrapAndReport([] { QW_MAIN::LoadNaviDefinitions(); }, [](const rt::Error& e) {
        DBG_UTIL::Trace(QStringLiteral("LoadNaviDefinitions: ") + e.Description());
    });
    // Runs even if the definitions failed to load, as the error is caught above.
    QW_MAIN::LayoutNaviButtons();
    AppLog(QStringLiteral("ナビゲーションデータ取得終了"));
    MainWindow::Mai_StartDocuments();
    AppLog(QStringLiteral("以前の読み込みファイルメニュー追加終了"));
    // Reads the other way round from the switch: coop stays true without /coop and the window is
    // shown; with /coop it turns false and the window stays hidden. The switches count in the
    // suite's exchange text as well as on the command line.
    bool coop = true;
    if (!args.isEmpty()) {
        AppLog(QStringLiteral("コマンドラインオプションチェック開始"));
        if (QW_MAIN::HasCommandLineSwitch(args, QStringLiteral("/dev")))
            DeveloperMode = true;
        if (QW_MAIN::HasCommandLineSwitch(args, QStringLiteral("/coop")) ||
            QW_MAIN::HasCommandLineSwitch(args, QStringLiteral("/COOP")))
            coop = false;
    }
    if (ScreenColorBits < 16) {
        rt::MsgBox(QStringLiteral("表示色が２５６色以下なので、グリッド表示をＯＦＦに設定します"), 64,
                   AppProductName);
        // 13 is binary 1101, so the mask clears the bit of value 2 and keeps those of 1, 4 and 8:
        // mode 7 becomes 5, mode 2 becomes 0. The menu's check mark is cleared with it.
        Kxi_SetGridMode(Kxi_GetGridMode() & 13);
        MainWindow::Menu(QStringLiteral("GridModeMenu")).SetChecked(false);
    }
    AppLog(QStringLiteral("メニュー設定開始"));
    QW_UICTL::SetCommandMode(0);
    // Menu throws if the item is missing, so the menu tables must have supplied QuitMenu and
    // OpenWebPageMenu(6) before the window loads.
    MainWindow::Menu(QStringLiteral("QuitMenu"))
        .SetCaption(AppProductName + QStringLiteral("の終了(&X)"));
    MainWindow::Menu(QStringLiteral("OpenWebPageMenu"), 6)
        .SetCaption(AppProductName + QStringLiteral("のページ(&P)..."));
    // The base menu table leaves this menu visible, so it has to be hidden here for ordinary
    // users. This must follow the /dev test above, which can still set DeveloperMode.
    MainWindow::Menu(QStringLiteral("ContentsMenu")).SetVisible(DeveloperMode);
    if (DeveloperMode)
        for (const char* item : {"StartPointMenu", "ThumbnailMenu", "RootPropertyMenu"})
            MainWindow::Menu(QString::fromLatin1(item)).SetEnabled(true);
    AppLog(QStringLiteral("起動モード切替終了"));
    AppLog(QStringLiteral("CommandForm TRZRecorder_Init"));
    AppLog(QStringLiteral("CommandForm TRZ3DInfoResponder_Init"));
    AppLog(QStringLiteral("パレット選択終了"));
    MainWindow::Mai_ShowNavi(true);
    AppLog(QStringLiteral("MainWindow Form_Load 終了"));
    MainWindow::SetMenuHandler(QStringLiteral("QuitMenu"),
                               [](int16_t) { MainWindow::QuitMenu_Click(); });
    // SetMenuHandler would store a handler even for a name without an item, and HasMenuHandler
    // would then answer true; the test prevents that for a menu tree without WorkMenu.
    if (MainWindow::HasMenu(QStringLiteral("WorkMenu")))
        MainWindow::SetMenuHandler(QStringLiteral("WorkMenu"),
                                   [](int16_t) { MainWindow::WorkMenu_Click(); });
    Form_Resize();
    MainWindow::Mai_PrintGridInterval();
    MainWindow::Mai_PrintBaseSize();
    if (coop) {
        show();
        raise();
        activateWindow();
    } else {
        MainWindow::FormHide();
    }
    // A file named on the command line is opened here; one handed over by the suite comes with
    // the command channel's open request.
    QString startFile;
    if (fromCommandLine)
        QW_MAIN::GetCommandLineFile(args, startFile);
    // Comes after the resize and show steps because opening a file fits the view to the panes'
    // sizes. The result is not needed: on failure Mai_OpenStartFile shows its own message and the
    // window stays open.
    if (!startFile.isEmpty())
        MainWindow::Mai_OpenStartFile(startFile);
}

} // namespace tessaline
