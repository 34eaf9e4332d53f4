// Quit and shutdown of the main window.
#include "animation/MainWindow_walk.h"
#include "app/FormEvents.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_requests.h"
#include "documents/Document.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_outside.h"
#include "documents/qw_main_docs.h"
#include "lighting/Lit_MainForm2.h"
#include "materials/MainWindow_navi.h"
#include "materials/Pal_Custom.h"
#include "materials/Pal_TexForm.h"
#include "output/OutPutRange.h"
#include "parts/Lev_WindowForm.h"
#include "shell/MainWindow_controls.h"
#include "app/MainWindow_palettes.h"
#include "materials/PalettePanels.h"
#include "app/MainWindow_runtime.h"
#include "shell/WindowFrame.h"
#include "ui/ContextMenu.h"
#include "ui/NaviInfoClass.h"
#include "ui/SRCH_MAIN.h"
#include "view/MainWindow_viewcmds.h"
#include "view/QW_GDIPLUS.h"
#include "app/MainWindow_dde.h"
#include "view/clsMouseWheel.h"
#include "shell/DBG_UTIL.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "app/MainWindow_shell.h"
#include "shell/AppInfo.h"

#include "animation/AnimationState.h"
#include "app/StartupState.h"
#include "app/qw_main/quit_probe.h"
#include "channel/ChannelState.h"
#include "documents/DocumentsState.h"
#include "materials/MaterialsState.h"
#include "shell/QW_REG.h"
#include "shell/QW_UTIL_reg.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/app_log.h"
#include "shell/qw_main/guidance.h"
#include "shell/qw_main/settings.h"
#include "shell/qw_main/walk_params.h"
#include "ui/MainWindow_palette_mode.h"
#include "view/MainWindow_view.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include <qtforms/MenuItem.h>

#include <controls/CMB3DCR3.h>
#include <lighting/LightViewControl.h>
#include <output/ArrangePaletteControl.h>
#include <qtforms/PictureBox.h>
#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_error.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/named_objects.h>
#include <tlos/run_folders.h>

#include <qtforms/RunModal.h>
#include <tlos/msgbox.h>

#include <QDate>
#include <QIcon>

#include <chrono>
#include <thread>

#include <string>

#include <cstdlib>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>

namespace tessaline {

using QW_MAIN::AppLog;

namespace {
constexpr int32_t vbYesNo = 4, vbYesNoCancel = 3, vbExclamation = 48, vbDefaultButton2 = 256;
constexpr int32_t vbYes = 6, vbNo = 7, vbCancel = 2;
const QString kHyphens = QString(47, u'-');

void Probe(int step) {
    if (Startup().QuitProbe)
        Startup().QuitProbe(step);
}

void WriteEnvironment(const char* name, int32_t value) {
    Kxi_RegSetDefaultRoot(1);
    int32_t key = Kxi_RegOpenKey("Environment");
    if (!key)
        return;
    Kxi_RegSetValueLong(key, name, value);
    Kxi_RegCloseKey(key);
}


// The splitter cross in whole percent, written only when it moved by more than one percent.
void StoreSplitCross(int32_t key) {
    const auto& split = MainWindow::Split();
    if (split.Width <= 0 || split.Height <= 0)
        return;
    auto store = [&](const char* name, int32_t cross, int32_t size) {
        const int32_t percent = rt::CLng(double(cross) * 100.0 / size);
        int32_t stored = 0; // a missing value reads as 0
        Kxi_RegGetValueLong(key, name, &stored);
        if (std::abs(percent - stored) > 1)
            Kxi_RegSetValueLong(key, name, percent);
    };
    store("SplitCrossX", split.CrossX, split.Width);
    store("SplitCrossY", split.CrossY, split.Height);
}


// A termination signal ends the program with nobody to answer: the save question is answered by
// the recovery copy, and a run that ended with unsaved changes is not recorded as a normal end,
// so the next start lists the copy as it does after a fatal error.
} // namespace

struct UnattendedEndValues {
    bool on = false;
    bool changesKept = false; // the model had unsaved changes when the end came
};

namespace {
UnattendedEndValues& EndState() {
    return Made(Startup().UnattendedEnd);
}

// How long an end by signal may take before the process goes anyway, so that an end caught in a
// loop that never returns still ends. It is well over what the end's writes take on a busy
// machine (seconds there), and under the time a session manager waits before it kills.
constexpr auto kTerminationLimit = std::chrono::seconds(20);
} // namespace

namespace MainWindow {

bool QuitStepErrorTrap(const QString& place) {
    (void)place;
    const QString line = QStringLiteral("Mai_ExecuteQuit:実行時エラー") +
                         QString::number(rt::Err.Number) + u' ' + rt::Err.Description;
    DBG_UTIL::Trace(line);
    AppLog(line);
    return rt::Err.Number == rt::ErrObjectNotSet;
}

bool Mai_GetShutdownMode() { return form().ShutdownMode; }

void QuitMenu_Click() {
    auto& w = form();
    rt::GuardedSteps q(QuitStepErrorTrap, QStringLiteral("Mai_ExecuteQuit"));
    // The step that runs next: a step that fails and may go on leaves it at the one after it,
    // so that a failed guidance still asks the question and a failed question still asks to
    // save.
    enum { Question = 2, SaveQuestion, Save, Shutdown, Cancelled } next = Question;
    auto cancel = [&] {
        QW_MAIN::RedrawAllViews();
        w.QuitCancelled = true;
        next = Cancelled;
    };
    auto title = [&](const QString& otherwise) {
        return w.isMinimized() || w.ShutdownMode ? Shell().AppProductName : otherwise;
    };
    q.Step([&] {
        w.QuitCancelled = false;
        QW_MAIN::ShowGuidance(QStringLiteral("Quit"));
    });
    q.Step([&] {
        next = SaveQuestion;
        if (MainWindow::HasChangesToLose() && EndState().on) {
            EndState().changesKept = true;
            QW_MAIN::WriteRecoveryCopy();
            next = Shutdown;
        } else if (MainWindow::HasChangesToLose()) {
            next = SaveQuestion;
        } else if (w.ShutdownMode) {
            next = Shutdown;
        } else if (rt::MsgBox(QStringLiteral("終了します。よろしいですか？"),
                              vbYesNo | vbDefaultButton2 | vbExclamation,
                              title(QStringLiteral("確認"))) == vbNo) {
            cancel();
        } else {
            next = Shutdown;
        }
    });
    if (next == SaveQuestion)
        q.Step([&] {
            next = Save;
            const int32_t style = vbExclamation | (w.ShutdownMode ? vbYesNo : vbYesNoCancel);
            const int32_t a = rt::MsgBox(QStringLiteral("終了する前に変更を保存しますか？"), style,
                                         title(QStringLiteral("保存確認")));
            if (a == vbCancel)
                cancel();
            else if (a != vbYes)
                next = Shutdown;
        });
    if (next == Save)
        q.Step([&] {
            next = Shutdown;
            if (w.isMinimized())
                w.showNormal();
            int16_t mode =
                Shell().FilePath.isEmpty() ? MainWindow::kSaveAs : MainWindow::kSaveOverwrite;
            if (Shell().WalkPlaybackActive)
                ExitPlay_Click();
            if (Shell().PaletteType == PaletteKind::Walk)
                SelectPaletteMode(PaletteRequest::Parts);
            // A save that fails keeps the program open rather than lose the changes.
            if (MainWindow::Mai_WriteQwFile(mode, true) != 0)
                cancel();
        });
    if (next == Cancelled || q.Stopped())
        return;
    q.Step([&] {
        AppLog(QStringLiteral("アプリケーション終了処理開始"));
        AppLog(QStringLiteral("終了ステップ１"));
        AppLog(QStringLiteral("連係情報レジストリ更新"));
        Kxi_RegSetDefaultRoot(1);
        int32_t clear = 0;
        QW_REG::WriteExchangeInfo(clear);
    });
    q.Step([&] {
        AppLog(QStringLiteral("ウォークスルー情報保存"));
        QW_MAIN::StoreWalkParameters();
    });
    q.Step([&] {
        AppLog(QStringLiteral("終了コマンド送信"));
        CommandForm::QuitCmd();
    });
    q.Step([&] {
        AppLog(QStringLiteral("正常終了フラグ保存"));
        if (!EndState().changesKept)
            WriteEnvironment("SystemAbend", 0);
    });
    q.Step([&] {
        AppLog(QStringLiteral("ウィンドウ位置保存"));
        SaveWindowPlacement();
    });
    q.Step([&] {
        AppLog(QStringLiteral("終了ステップ２"));
        Mai_ExecuteQuit(QString());
    });
}

void Mai_ExecuteQuit(const QString& sCommandLine) {
    auto& w = form();
    rt::GuardedSteps q(QuitStepErrorTrap, QStringLiteral("Mai_ExecuteQuit"));
    q.Step([&] {
        Probe(1);
        if (Lev_WindowForm::IsLoaded())
            Lev_WindowForm::CloseWindow();
    });
    q.Step([&] {
        Probe(2);
        FrmMinMax::Unhook(nullptr);
    });
    q.Step([&] {
        Probe(3);
        AppLog(kHyphens);
        AppLog(QStringLiteral("Mai_ExecuteQuit 開始"));
    });
    q.Step([&] {
        Probe(4);
        ReleaseSection();
    });
    q.Step([&] {
        Probe(5);
        SwitchShasenCheck(-1);
        OutputRange_Reset();
    });
    q.Step([&] {
        Probe(6);
        Kxi_RegSetDefaultRoot(1);
        int32_t key = Kxi_RegOpenKey("Environment");
        if (!key)
            return;
        StoreSplitCross(key);
        Kxi_RegSetValueLong(key, "SplitMode", StoredNumber(Shell().SplitMode));
        Kxi_RegSetValueLong(key, "FrontOrBack", View().FrontOrBack);
        Kxi_RegSetValueLong(key, "RightOrLeft", View().RightOrLeft);
        Mai_RegistPerseSize(key);
        Kxi_RegSetValueLong(key, "PartsDispMode", StoredNumber(View().PartsDispMode));
        Kxi_RegSetValueLong(key, "LinkWithNavi1", NaviInfo().LinkWithNavi(0));
        Kxi_RegSetValueLong(key, "LinkWithNavi2", NaviInfo().LinkWithNavi(1));
        Kxi_RegSetValueLong(key, "NaviViewChangeMode", NaviInfo().NaviViewChangeMode());
        Kxi_RegCloseKey(key);
    });
    q.Step([&] {
        Probe(7);
        if (w.ShellControls && Controls().CmbColObject)
            Startup().PaletteColCfg = Controls().CmbColObject->ListIndex();
        Startup().PaletteTexCfg = {Materials().Pal_ObjectIndex, Materials().Pal_DirectionIndex,
                                   Materials().Pal_MethodIndex, Materials().Pal_SizeIndex};
        Kxi_RegSetDefaultRoot(1);
        int32_t key = Kxi_RegOpenKey("Palette");
        if (!key)
            return;
        Kxi_RegSetValueLong(key, "DefaultPaletteType", StoredNumber(Shell().PaletteType));
        Kxi_RegSetValueLong(key, "DefaultPaletteColCfg0", Startup().PaletteColCfg);
        for (int i = 0; i < 4; ++i)
            Kxi_RegSetValueLong(key, ("DefaultPaletteTexCfg" + std::to_string(i)).c_str(),
                                Startup().PaletteTexCfg[i]);
        Kxi_RegSetValueLong(key, "DefaultPaletteMdlCfg0", Startup().PaletteMdlCfg);
        Kxi_RegCloseKey(key);
    });
    q.Step([&] {
        Probe(8);
        AppLog(QStringLiteral("レジストリ保存 終了"));
    });
    QString sound;
    q.Step([&] {
        Probe(9);
        sound = KxRegist().InstallDir() +
                (QDate(1899, 12, 30).daysTo(QDate::currentDate()) % 2 == 0
                     ? QStringLiteral("close1.wav")
                     : QStringLiteral("close2.wav"));
    });
    q.Step([&] {
        Probe(10);
        Pal_Custom::ReleaseTabTransfer();
    });
    if (q.Stopped())
        return;
    // From here on every step goes on whatever fails.
    // This run's folder alone: another run's, and whatever a link in it points to, stay.
    rt::IgnoreErrors(
        [&] { platform::RemoveOwnTree(QFile::encodeName(Shell().TempWorkDir).toStdString()); });
    rt::IgnoreErrors([&] {
        // Folders of fixed names, which any user may have made: only this user's files go.
        const QString temp = QDir::tempPath() + u'/';
        for (const char* name : {"~3DMENUTESSALUX", "~qwtmp", "VARDELLO_OLUpdLog", "~ybtmp"})
            platform::RemoveOwnFiles(
                QFile::encodeName(temp + QString::fromLatin1(name)).toStdString());
        AppLog(QStringLiteral("テンポラリファイル削除 終了"));
    });
    rt::IgnoreErrors([&] {
        // Played only when it can be read: a folder or a file without read access is skipped.
        QFile file(sound);
        if (file.open(QIODevice::ReadOnly)) {
            file.close();
            Kxi_PlaySound(sound.toUtf8().constData(), 1);
        }
        AppLog(QStringLiteral("終了サウンド 終了"));
    });
    rt::IgnoreErrors([&] {
        Kxi_Terminate();
        Kxi_RelaseTempWork();
        AppLog(QStringLiteral("Kxi_Terminate 終了"));
        Kxi_TerminateDraw();
        AppLog(QStringLiteral("Kxi_TerminateDraw 終了"));
    });
    rt::IgnoreErrors([&] {
        MainWindow::ReleaseThumbnailBackImage();
        QW_GDIPLUS::Shutdown();
    });
    rt::IgnoreErrors([&] { Render_EndStartedClient(); });
    rt::IgnoreErrors([&] {
        Kxi_ReleaseSynchroObject();
        AppLog(QStringLiteral("二重起動ロック解除 終了"));
    });
    rt::IgnoreErrors([&] {
        if (!sCommandLine.isEmpty()) {
            QStringList parts = QProcess::splitCommand(sCommandLine);
            if (!parts.isEmpty()) {
                QString program = parts.takeFirst();
                QProcess::startDetached(program, parts);
            }
            AppLog(QStringLiteral("他アプリ実行 終了"));
        }
    });
    // No sound server is used (start-up leaves it off), so there is none to drop here.
    rt::IgnoreErrors([&] { RemoveRuntimeControls(); });
    rt::IgnoreErrors([&] { CommandForm::TermCommandFom(); });
    rt::IgnoreErrors([&] {
        AppLog(QStringLiteral("Mai_ExecuteQuit 終了"));
        AppLog(kHyphens);
    });
    rt::IgnoreErrors([&] {
        if (w.RunningEvent) {
            platform::ResetEvent(w.RunningEvent);
            platform::CloseHandle(w.RunningEvent);
            w.RunningEvent = 0;
        }
    });
    rt::IgnoreErrors([&] {
        int16_t reset = 0;
        Lit_MainForm2::setViewResetFlag(reset);
    });
    rt::IgnoreErrors([&] {
        for (FormBase* f : Forms::All())
            if (f->Name() != QLatin1String("MainWindow"))
                f->UnloadWithMode(vbFormCode, false);
        w.UnloadWithMode(vbFormCode, false);
        AppLog(QStringLiteral("フォーム解放 終了"));
    });
}

void EndSession() {
    QW_MAIN::ShowGuidance(QStringLiteral("Quit"));
    if (MainWindow::HasChangesToLose()) {
        const MainWindowForm* w = MainWindowForm::InstanceIfLoaded();
        const bool minimised = w && w->isMinimized();
        const int32_t a =
            rt::MsgBox(QStringLiteral("終了する前に変更を保存しますか？"), vbYesNo | vbExclamation,
                       minimised ? Shell().AppProductName : QStringLiteral("保存確認"));
        if (a == vbYes) {
            int16_t mode = MainWindow::kSaveAs;
            MainWindow::Mai_WriteQwFile(mode, true);
        }
    }
    Kxi_RegSetDefaultRoot(1);
    int32_t clear = 0;
    QW_REG::WriteExchangeInfo(clear);
    QW_MAIN::StoreWalkParameters();
    WriteEnvironment("SystemAbend", 0);
    SaveWindowPlacement();
}

void Mai_EndByTermination(int signal) {
    (void)signal;
    if (EndState().on)
        return; // a second signal while the first is being served
    EndState().on = true;
    std::thread([] {
        std::this_thread::sleep_for(kTerminationLimit);
        std::_Exit(1);
    }).detach();
    // Boxes and dialogs of what was running, and of the steps below, take their defaults.
    platform::ScopedMessageBoxResponder boxes(
        [](const platform::MessageBoxRequest& r) { return platform::DefaultButtonResult(r.style); });
    ui::ScopedModalRunner dialogs([](QDialog&) { return 0; });
    rt::IgnoreErrors([] {
        if (MainWindowForm* w = MainWindowForm::InstanceIfLoaded()) {
            w->ShutdownMode = true;
            QuitMenu_Click();
        }
    });
    // The quit may have stopped at a failed step or left nested loops running; the process
    // ends here either way, after the session log that a normal end removes.
    rt::IgnoreErrors([] {
        for (FormBase* f : Forms::All())
            f->UnloadWithMode(vbFormCode, false);
    });
    DBG_UTIL::CloseSessionLog();
    rt::End(0);
}

void SaveWindowPlacement() {
    if (!MainWindowForm::InstanceIfLoaded())
        return;
    Kxi_RegSetDefaultRoot(1);
    const int32_t key = Kxi_RegOpenKey("Environment");
    if (!key)
        return;
    int32_t state = 1, left = 0, top = 0, width = 0, height = 0;
    CommandForm::GetWinPlace(state, left, top, width, height);
    // A minimised window is stored as a normal one; its normal rectangle is what comes back.
    constexpr int32_t kNormal = 1, kMinimised = 2, kMinimisedInactive = 6;
    if (state == kMinimised || state == kMinimisedInactive)
        state = kNormal;
    Kxi_RegSetValueLong(key, "MainWindowTop", top);
    Kxi_RegSetValueLong(key, "MainWindowLeft", left);
    Kxi_RegSetValueLong(key, "MainWindowWidth", width);
    Kxi_RegSetValueLong(key, "MainWindowHeight", height);
    Kxi_RegSetValueLong(key, "WindowState", state);
    Kxi_RegCloseKey(key);
}

void WorkMenu_Click() {
    if (Animation().ExteriorTurnActive)
        Mai_ControlExteriorTurn(5);
    if (Shell().PaletteType == PaletteKind::Walk) {
        if (Shell().WalkPlaybackActive)
            ExitPlay_Click();
        ExitWalkThrough_Click();
    }
    if (App().IsTessaform() && !ConfirmCancelRegistration(QStringLiteral("メインメニュー")))
        return;
    if (IsSpecialPalette(Shell().PaletteType) && form().ShellControls) {
        MainWindowControls& c = Controls();
        if (c.ExterPalette)
            c.ExterPalette->hide();
        if (c.ExterCtrl)
            c.ExterCtrl->hide();
        if (Shell().PaletteType == PaletteKind::Arrangement && c.ArrangePalette)
            c.ArrangePalette->Deactive();
        else if (Shell().PaletteType == PaletteKind::Daylight && c.SunnyPalette)
            c.SunnyPalette->Deactive(0);
        else if (Shell().PaletteType == PaletteKind::Lights && c.LightPalette)
            c.LightPalette->Deactive(-1); // the palette's choice goes with it
    }
    OutputRange_Reset();
    if (!AskSaveChanges())
        return;
    if (Lev_WindowForm::IsLoaded())
        Lev_WindowForm::CloseWindow();
    int32_t clear = 0;
    QW_REG::WriteExchangeInfo(clear);
    SaveWindowPlacement();
    CancelPickModes();
    CommandForm::ReturnMenu();
}

} // namespace MainWindow

void StartupQueryUnload(MainWindowForm& w, int16_t& Cancel, int16_t UnloadMode) {
    rt::GuardedSteps q(MainWindow::QuitStepErrorTrap, QStringLiteral("Mai_ExecuteQuit"));
    q.Step([&] {
        if (UnloadMode == vbAppWindows && !CommandForm::GetActive()) {
            // Hidden behind the menu program: the channel saves at exit, and the close goes on.
            // Nothing of it may show on a desktop that is ending.
            Channel().m_CmdType = 8;
            CommandForm::ShowCommandFrmUnseen();
            return;
        }
        if (!MainWindow::HasMenu(QStringLiteral("FileMenu")) ||
            MainWindow::Menu(QStringLiteral("FileMenu")).Enabled()) {
            if (UnloadMode == vbFormControlMenu || UnloadMode == vbAppWindows ||
                UnloadMode == vbAppTaskManager) {
                if (UnloadMode == vbAppWindows)
                    w.ShutdownMode = true;
                MainWindow::QuitMenu_Click();
                Cancel = w.QuitCancelled ? 1 : 0;
            }
        } else if (Shell().CommandMode == CommandMode::ShapeDrawing) {
            MainWindow::QuitMenu_Click();
            Cancel = w.QuitCancelled ? 1 : 0;
        } else {
            Cancel = 1;
        }
    });
}

void StartupUnload(MainWindowForm& w, int16_t& Cancel) {
    (void)Cancel;
    rt::GuardedSteps q(MainWindow::QuitStepErrorTrap, QStringLiteral("Mai_ExecuteQuit"));
    q.Step([&] { CustomFrame::Detach(w); });
    q.Step([&] { MainWindow::StopDdeServer(); });
    q.Step([&] {
        if (clsMouseWheel*& wheel = MainWindow::MouseWheel()) {
            wheel->Terminate();
            delete wheel;
            wheel = nullptr;
        }
    });
    // The library is ended even when the upload fails.
    q.Step([&] { SRCH_MAIN::UploadPopularity(); });
    q.Step([&] { SRCH_MAIN::TerminateSearch(); });
    q.Step([&] { MainWindow::PopupMenu1().Terminate(); });
    q.Step([&] {
        Undo().Clear();
        Shell().UndoFrontEnd.reset();
    });
    q.Step([&] { w.setWindowIcon(QIcon()); });
    // A window unloaded without the quit must not leave the running mark behind.
    rt::IgnoreErrors([&] {
        if (w.RunningEvent) {
            platform::ResetEvent(w.RunningEvent);
            platform::CloseHandle(w.RunningEvent);
            w.RunningEvent = 0;
        }
    });
}

} // namespace tessaline

template <>
void tessaline::StateDeleter<tessaline::UnattendedEndValues>::operator()(
    tessaline::UnattendedEndValues* p) const {
    delete p;
}
