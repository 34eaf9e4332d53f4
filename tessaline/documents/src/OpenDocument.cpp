// New, open and the recent-file items of the File menu, and the reset to an empty model.
#include "animation/AnimationState.h"
#include "animation/MainWindow_walk.h"
#include "channel/AppState.h"
#include "channel/ChannelRequests.h"
#include "channel/ChannelState.h"
#include "channel/CommandForm.h"
#include "channel/CommandForm_requests.h"
#include "documents/CasarelOpenDialog.h"
#include "documents/Document.h"
#include "documents/DocumentsState.h"
#include "documents/MainWindow_docs.h"
#include "documents/MainWindow_outside.h"
#include "documents/MainWindow_wizards.h"
#include "documents/MaterialRequests.h"
#include "documents/StartupRequests.h"
#include "documents/qw_main_docs.h"
#include "lighting/LIT_MAIN.h"
#include "parts/ATR_TOTAL.h"
#include "parts/CurrentSelection.h"
#include "parts/PartsLayers.h"
#include "shell/DBG_UTIL.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/RegText.h"
#include "shell/ShellState.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/app_log.h"
#include "shell/qw_main/guidance.h"
#include "shell/qw_main/settings.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/SRCH_MAIN.h"
#include "ui/UiState.h"
#include "view/MainWindow_display.h"
#include "view/MainWindow_startview.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/drag_state.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <controls/Bar3DCR3.h>
#include <kx3d/kx3d.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tessaline::MainWindow {

namespace {
using QW_MAIN::AppLog;

// Compares the last four characters without regard to case, so "plan.zrd" and "PLAN.ZRD" both
// count as floor plans.
bool IsFloorPlanDocument(const QString& path) {
    return path.right(4).toUpper() == QLatin1String(".ZRD");
}

void Missing(const QString& path) {
    rt::MsgBox(u' ' + path + QStringLiteral("　が見つかりませんでした。"),
               platform::MB_OK | platform::MB_ICONEXCLAMATION, Shell().AppProductName);
}

// The value name is the stem with the number behind it: "ManualSaveFile" and 2 read
// "ManualSaveFile2". The text is trimmed, so an entry of blanks comes back empty and
// MayOpenListedFile turns it down without a message.
QString RecentValue(const char* stem, int16_t index) {
    const int32_t key = Kxi_RegOpenKey("Files");
    const QString v =
        documents::RegGetText(key, QString::fromLatin1(stem) + QString::number(index)).trimmed();
    Kxi_RegCloseKey(key);
    return v;
}

bool OpenRequest(const QString& path) {
    return CommandForm::RequestOpen(path);
}

// Loads a chosen model (a floor plan through the floor-plan program) and readies the window.
void LoadAndReady(const QString& path) {
    // A floor plan is handed over and the function ends here: the window set-up below is for a
    // model opened through OpenRequest.
    if (IsFloorPlanDocument(path)) {
        CommandForm::FileZRDOpen3D(path);
        return;
    }
    if (!OpenRequest(path))
        return;
    channel::StartupRequestsTable().InitMainWindow(true);
    if (CommandForm::GetActive()) {
        view::ClearVisiblePanes();
        QW_MAIN::RedrawAllViews();
    }
}

// A recent or autosaved file about to open: there, and the open model's changes saved or let go.
bool MayOpenListedFile(const QString& path) {
    // An empty slot is passed over silently, while a listed file that is gone gets a message. Both
    // tests come before the save question, so nobody is asked to save for a file that cannot be
    // opened.
    if (path.isEmpty())
        return false;
    if (!QFileInfo::exists(path)) {
        Missing(path);
        return false;
    }
    QW_MAIN::ShowGuidance(QStringLiteral("Open"));
    return AskSaveChanges();
}
} // namespace

void InitMenu_Click() {
    // The orthographic panes draw no caption or camera marks until each is painted anew.
    for (int pane = 0; pane <= 2; ++pane)
        SetPanePainted(int16_t(pane), false);
    QW_MAIN::ShowGuidance(QStringLiteral("Init"));
    QW_UICTL::EnableTextureTiling(false);
    // The pick modes are cancelled before the question, so they stay cancelled even when the user
    // then decides to keep the model.
    CancelPickModes();
    if (!AskSaveChanges())
        return;
    CommandForm::FileNew3D();
}

// Puts the program back to an empty model. It does not itself ask about unsaved changes, so a
// caller has to settle that first. `onOpen` is passed on to Mai_NewFile and also keeps the
// navigation panel from being laid out again.
void FileNew(bool onOpen) {
    AppLog(QStringLiteral("FileNew開始"));
    // Held off while the model is replaced and switched on again after Mai_NewFile; a return added
    // in between would leave it off.
    QW_UICTL::SetCommandModeRefresh(false);
    Mai_CleanupTempDir();
    // The wizard menu switch that the start-up read from "WizardMenuShow".
    Shell().WizardMenuSwitch = 0;
    AppLog(QStringLiteral("FileNew Mai_NewFile開始"));
    Mai_NewFile(onOpen);
    AppLog(QStringLiteral("FileNew Mai_NewFile終了"));
    QW_UICTL::SetCommandModeRefresh(true);
    ClearWalkPathPoints();
    AppLog(QStringLiteral("FileNew パーツ階層コンボ使用"));
    QW_MAIN::SetPartsLayerMode(0);
    auto* w = MainWindowForm::InstanceIfLoaded();
    if (w && CommandForm::GetActive() && !w->isVisible()) {
        AppLog(QStringLiteral("FileNew MainWindow Active Show"));
        w->show();
    }
    AppLog(QStringLiteral("FileNew ナビチェック"));
    // The table holds calls that may not be filled in, so NaviShown is tested before it is called,
    // and LayoutNaviPanel likewise.
    if (w && documents::MaterialRequestsTable().NaviShown &&
        documents::MaterialRequestsTable().NaviShown() && !onOpen) {
        AppLog(QStringLiteral("FileNew ナビ選択開始"));
        // The open panel is laid out again rather than toggled.
        if (documents::MaterialRequestsTable().LayoutNaviPanel)
            documents::MaterialRequestsTable().LayoutNaviPanel();
        AppLog(QStringLiteral("FileNew フォームリサイズ"));
        w->Form_Resize();
        AppLog(QStringLiteral("FileNew フォームリサイズ終了"));
    }
    CommandForm::ClearDimensionData(-1);
    Kxi_SetPartsLightStatus(1);
    if (w && w->ShellControls && Controls().ViewBar.Exists(7))
        Controls().ViewBar(7).hide();
    QW_UICTL::SetCommandModeRefresh(true);
    QW_UICTL::DeleteLocusPath();
    QW_UICTL::CreateLocusPath(0);
    AppState::SetExteriorStyle(QString());
    AppState::SetInteriorStyle(QString());
    CommandForm::setDividFlg(true);
    CommandForm::RebuildMode(false);
    SetFilePath(QString());
    SetComment(QString());
    // Comes after the resets above, so that a change flag raised by one of them does not survive
    // into the empty model.
    MarkUnmodified();
    // The undo records belong to the model that is gone.
    Undo().Clear();
}

void OpenMenu_Click() {
    DBG_UTIL::TraceSection(QStringLiteral("ファイルを開くメニュー選択処理開始"));
    QW_UICTL::EnableTextureTiling(false);
    CancelPickModes();
    QW_MAIN::ShowGuidance(QStringLiteral("Open"));
    if (!AskSaveChanges())
        return;
    QString folder;
    RegGetLatestFilePath(QStringLiteral("DataDir"), folder);
    DBG_UTIL::Trace(QStringLiteral("ファイルを開くダイアログ表示開始"));
    char buffer[512] = {};
    const QByteArray start = folder.toUtf8();
    // 1 means a file was chosen. With another result the block is skipped and the function goes on
    // to the foreground step at its end.
    if (Dlgkit::CasarelOpenDialogEx(buffer, sizeof buffer, start.constData(),
                                    "Software\\Vardello\\3D Tessalux") == 1) {
        // Ends the text at the last byte, so that fromUtf8 stops inside the buffer even if it was
        // filled to the brim; a path can thus take up 511 bytes.
        buffer[sizeof buffer - 1] = '\0';
        const QString path = QString::fromUtf8(buffer);
        // Remembered before the load, so the next dialog starts in this folder even if the file
        // fails to open.
        RegSetLatestFilePath(QStringLiteral("DataDir"), QFileInfo(path).absolutePath());
        if (IsFloorPlanDocument(path)) {
            DBG_UTIL::Trace(QStringLiteral("間取りで開く：") + path);
            CommandForm::FileZRDOpen3D(path);
            DBG_UTIL::Trace(QStringLiteral("間取りで開く終了"));
            return;
        }
        DBG_UTIL::Trace(QStringLiteral("３Ｄで開く：") + path);
        if (!OpenRequest(path)) {
            DBG_UTIL::Trace(QStringLiteral("CommandForm：CmdResultFalse"));
            return;
        }
        channel::StartupRequestsTable().InitMainWindow(true);
        Kxi_SetOrgMaterial();
        DBG_UTIL::Trace(QStringLiteral("３Ｄで開く終了"));
    }
    // Reached after a model was opened and after the dialog was cancelled, but not after a floor
    // plan or a failed load, which return above. An error here is swallowed, as the file is
    // already open.
    rt::IgnoreErrors([] {
        if (auto* w = MainWindowForm::InstanceIfLoaded())
            CommandForm::ForceForegroundWindow(static_cast<intptr_t>(w->internalWinId()));
    });
    DBG_UTIL::Trace(QStringLiteral("ファイルを開くメニュー選択処理終了"));
}

void OpenFileName_Click(int16_t index) {
    QW_UICTL::EnableTextureTiling(false);
    const QString path = RecentValue("ManualSaveFile", index);
    if (!MayOpenListedFile(path))
        return;
    LoadAndReady(path);
}

void OpenHandedOverFile(QString& path, int32_t& mode) {
    // Blanks only: a tab or a full-width space is part of the name handed over.
    path = EngineRegistry::TrimBlanks(path);
    // Opening the file tests more than its presence: one that cannot be read stops here too,
    // before the user is asked about the current model.
    QFile probe(path);
    if (!probe.open(QIODevice::ReadOnly)) {
        rt::MsgBox(QStringLiteral("ファイル [") + path + QStringLiteral("] は存在しません"),
                   platform::MB_ICONEXCLAMATION, QStringLiteral("確認"));
        return;
    }
    probe.close();
    if (!AskSaveChanges())
        return;
    if (!OpenRequest(path))
        return;
    // Each step readies one thing; one that fails must not keep the others from running.
    auto step = [](auto&& f) { rt::IgnoreErrors(f); };
    auto& w = form();
    step([] { documents::StartupRequestsTable().RestorePreviousPalette(); });
    step([] { channel::StartupRequestsTable().Mai_ShowNavi(true); });
    step([&w] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        w.update();
    });
    step([] { QueryMissingTextures(); });
    step([] { Kxi_TurnLights(1); });
    step([&w] { w.Form_Resize(); });
    step([] { Mai_PrintGridInterval(); });
    step([] { Mai_PrintBaseSize(); });
    // With mode 1 the model stays loaded but has no file path, the state FileNew leaves as well.
    if (mode == 1)
        SetFilePath(QString());
    step([] { Mai_ViewPointToMenu(); });
    step([] { VIW_MAIN::RebuildViewpointCombo(); });
    step([] { QW_UICTL::RefreshLayerCombo(); });
    step([] { QW_UICTL::SelectAllocateLayer(0); });
    step([] { SyncWalkMethodMenus(); });
    step([] { SyncDisplayMenus(); });
    step([] { KeepStartView(); });
    step([] {
        if (documents::MaterialRequestsTable().Mai_UpdatePalette)
            documents::MaterialRequestsTable().Mai_UpdatePalette();
    });
    step([] { QW_UICTL::SetCommandMode(Shell().CommandMode); });
    // Takes off every pointer still stacked. The number is not fixed: the step above pushes one,
    // and QueryMissingTextures may already have emptied the stack.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    step([] { QW_MAIN::RedrawAllViews(); });
}

void AutoSaveFile_Click(int16_t index) {
    const QString path = RecentValue("AutoSaveFile", index);
    if (!MayOpenListedFile(path))
        return;
    // The kind 2 holds just for this request. It goes back to -1 before the result is looked at,
    // so a failed load does not leave it set for the next file.
    CommandForm::setFileKind(2);
    const bool ok = OpenRequest(path);
    CommandForm::setFileKind(-1);
    if (ok)
        channel::StartupRequestsTable().InitMainWindow(false);
}

// Goes through the textures the engine could not load and asks about them one by one until the
// form answers true; from then on the rest are deleted without a question. With three missing and
// true for the first, the second and third are deleted here, and the first is left to the form.
// Redraw is locked throughout, so the function needs its single way out.
void QueryMissingTextures() {
    QW_MAIN::SetRedrawLocked(true);
    bool dropAll = false;
    char name[KX_TEXT_CAPACITY] = {};
    for (int32_t texture = Kxi_GetUnloadedImageTop(name); texture != -1;
         texture = Kxi_GetUnloadedImageNext(name)) {
        // Takes one hourglass off so that the form shows a normal pointer. With none stacked, as
        // on a first pass without a waiting caller, Qt does nothing.
        QApplication::restoreOverrideCursor();
        if (dropAll)
            Kxi_DeleteTexture(texture);
        else
            dropAll = documents::MaterialRequestsTable().ShowTexQueryForm &&
                      documents::MaterialRequestsTable().ShowTexQueryForm(texture,
                                                                          QString::fromUtf8(name));
        // The hourglass while the next one is fetched.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    Kxi_ClearUnloadedTexture(0);
    // Empties the whole stack, including a pointer that a caller pushed, such as the one from
    // OpenHandedOverFile.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    // The next move over a pane loads its pointer again.
    QW_MAIN::MarkCursorStale();
    QW_MAIN::SetRedrawLocked(false);
}

void Mai_CleanupTempDir() {
    rt::IgnoreErrors([] {
        // Must be tested: QDir takes an empty path as the current directory, and the loop would
        // delete the files there.
        if (!Shell().TempWorkDir.isEmpty()) {
            QDir dir(Shell().TempWorkDir);
            // Lists files only, so subfolders stay. Hidden is needed for names that begin with a
            // dot, which the plain listing leaves out.
            for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
                QFile::remove(dir.filePath(f));
        }
    });
    // The rendering client's view list goes with the work of the model that is closed.
    rt::IgnoreErrors([] {
        // Without a work folder there is no list to drop, and asking for its path would go through
        // EnsureWorkFolder.
        if (Shell().TempWorkDir.isEmpty())
            return;
        const QString clientList = Render_GetClientPrefPath();
        if (QFileInfo::exists(clientList))
            QFile::remove(clientList);
    });
}

void RunTotalsExport(int16_t item) {
    if (item == 0) {
        ATR_TOTAL::ShowModal();
        return;
    }
    if (item != 1)
        return;
    CommandForm::ShowCommandFrm(135);
    // Read straight after the command form returns, before another command can set a new result.
    if (Channel().m_CmdResult) {
        auto* w = MainWindowForm::InstanceIfLoaded();
        SRCH_MAIN::EstimateOutput(w ? static_cast<intptr_t>(w->internalWinId()) : 0);
        if (w)
            w->setEnabled(true);
    } else {
        // The floor-plan program does the tally; started on its own the 3D window has nobody
        // to ask, and the user should learn that rather than only that it failed.
        QString text = QStringLiteral("面積・パーツ集計出力に失敗しました。");
        if (CommandForm::GetModuleDisabled(CommandForm::kPeerVidivi))
            text += QChar(10) + kTotalsNeedFloorPlanText;
        rt::MsgBox(text, platform::MB_OK | platform::MB_ICONEXCLAMATION, Shell().AppProductName);
    }
}

int32_t Mai_OpenScript(const QString& path, int32_t part) {
    // The result goes back to the caller as it is. The lists, the palette and the modified flag
    // are brought up to date whatever it says, so the caller has to judge it.
    const int32_t result = Kxi_LoadScript(part, QFile::encodeName(path).constData(), 0);
    // A script can bring lights, viewpoints, levels and colours of its own.
    LIT_MAIN::UpdatePartsLightStatus();
    Mai_ViewPointToMenu();
    VIW_MAIN::RebuildViewpointCombo();
    QW_UICTL::RefreshLayerCombo();
    QW_UICTL::SelectAllocateLayer(CurrentSelection().LevelPart);
    if (documents::MaterialRequestsTable().Kxc_ColorInit)
        documents::MaterialRequestsTable().Kxc_ColorInit();
    if (documents::MaterialRequestsTable().ReloadUsedColorList)
        documents::MaterialRequestsTable().ReloadUsedColorList();
    if (documents::MaterialRequestsTable().Mai_UpdatePalette)
        documents::MaterialRequestsTable().Mai_UpdatePalette();
    MarkModified();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    QW_MAIN::RedrawAllViews();
    return result;
}

} // namespace tessaline::MainWindow
