// The navigation panel's buttons: their hover and pressed pictures, the selection a release
// makes, folding the panel from its button or the menu, and the selections by command code of
// the command channel, the diagnosis menu and the look-change menu.
#include "materials/MainWindow_navi.h"
#include "parts/MenuItemStates.h"

#include "animation/AnimationState.h"
#include "documents/MainWindow_wizards.h"
#include "materials/MaterialsState.h"
#include "materials/NaviModes.h"
#include "materials/Pal_TexForm.h"
#include "shell/ShellState.h"
#include "ui/QW_UICTL_openforms.h"

#include <animation/MainWindow_walk.h>
#include <animation/ScheduleForm.h>
#include <channel/AppState.h>
#include <controls/ImageControl.h>
#include <parts/Lev_WindowForm.h>
#include <parts/PRT_ALOC.h>
#include <parts/Viw_EasyForm.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <shell/DBG_UTIL.h>
#include <shell/KxRegistClass.h>
#include <shell/MainWindowForm.h>
#include <shell/MainWindow_controls.h>
#include <shell/MainWindow_menus.h>
#include <shell/globals.h>
#include <shell/qw_main/app_log.h>
#include <view/qw_main/drag_state.h>
#include <materials/qw_main/navi.h>
#include <shell/qw_main/pictures.h>
#include <ui/MainWindow_palette_mode.h>
#include <ui/NaviInfoClass.h>
#include <ui/QW_UICTL.h>
#include <ui/QW_UICTL_modes.h>
#include <view/MainWindow_projection.h>
#include <view/MainWindow_view.h>
#include <view/MainWindow_viewcmds.h>
#include <view/VIW_MAIN_navigate.h>

#include <QCheckBox>

namespace tessaline::MainWindow {

namespace {
// Slots from 0 up to kNaviListSlots hold the navigation list; this slot's release opens or closes
// the modelling navigation instead.
constexpr int16_t kModelingSwitch = 16;
constexpr int16_t kSpareSlot = 15;

bool IsListSlot(int16_t slot) { return slot >= 0 && slot < QW_MAIN::kNaviListSlots; }

bool NaviIs(const char* code) { return Mai_GetCurrentNavi() == QLatin1String(code); }

// The fixed picture of slots 13, 14 and 16 in a state (0 normal, 1 under the mouse, 2 pressed)
// for the present condition of the panel and the modelling bar; empty for other slots.
QString FixedPicture(int16_t slot, int16_t state) {
    // A state outside 0 to 2 falls back to the normal picture, so the index stays inside the
    // three-entry tables.
    static const char* const kLetters[3] = {"d", "r", "c"};
    const char* letter = kLetters[state < 0 || state > 2 ? 0 : state];
    if (slot == QW_MAIN::kNaviFoldSwitch) {
        // The picture names the action a click would perform: with the panel shown and state 1 the
        // result is nvClosR, with it folded nvOpenR.
        static const char* const kOpen[3] = {"nvOpenD", "nvOpenR", "nvOpenC"};
        static const char* const kClose[3] = {"nvClosD", "nvClosR", "nvClosC"};
        const char* name =
            (Materials().NaviShown ? kClose : kOpen)[state < 0 || state > 2 ? 0 : state];
        return NaviInfo().GetFixedBmpFileName(QString::fromLatin1(name));
    }
    if (slot == QW_MAIN::kNaviFloorPlanButton)
        return NaviInfo().GetFixedBmpFileName(QStringLiteral("nvmdri") + QLatin1String(letter));
    // The modelling pictures are plain files under the program directory; shown and pressed (state
    // 2) gives bitmap/nvksdnc.bmp.
    if (slot == kModelingSwitch)
        return KxRegist().ProgramDir() + QStringLiteral("bitmap/") +
               (Materials().ModelingNaviShown ? QStringLiteral("nvksdn")
                                              : QStringLiteral("nvksup")) +
               QLatin1String(letter) + QStringLiteral(".bmp");
    return {};
}

void ShowFixedPicture(int16_t slot, int16_t state) {
    auto& images = Controls().NaviImage;
    if (images.Exists(slot))
        images(slot).setPixmap(QW_MAIN::LoadPictureIfExists(FixedPicture(slot, state)));
}

// Shows a state picture on a slot: the list slots only while the panel is open, the fixed
// pictures always; false when the slot shows nothing for it.
bool ShowButtonState(int16_t slot, int16_t state) {
    if (IsListSlot(slot)) {
        // Returning false here keeps ResetNaviHoverImages from recording a hover for a button
        // whose picture was not changed.
        if (!Materials().NaviShown)
            return false;
        QW_MAIN::SetNaviImageState(slot, state);
        return true;
    }
    if (slot == QW_MAIN::kNaviFoldSwitch || slot == QW_MAIN::kNaviFloorPlanButton ||
        slot == kModelingSwitch) {
        ShowFixedPicture(slot, state);
        return true;
    }
    return false;
}

void Log(const char* step) {
    QW_MAIN::AppLog(QStringLiteral("NaviImage_Select ") + QString::fromUtf8(step));
}

// Runs one step of the selection; an error is logged and, unless it is a missing file, shown,
// and the selection goes on.
template <class F> void Step(F&& fn) {
    // Each step has its own trap, so an error abandons only the rest of that lambda. A return
    // inside a step likewise leaves the lambda, not the calling function.
    rt::TrapAndReport(fn, [](const rt::Error& e) {
        DBG_UTIL::Trace(e.Description());
        QW_MAIN::AppLog(e.Description());
        if (e.Number() != 53)
            rt::MsgBox(QStringLiteral("NaviImage_Selectでエラーが発生しました。\nエラー詳細:") +
                           e.Description(),
                       48, QStringLiteral("エラー"));
    });
}

// The callers pass a whole clause rather than a bare style name, because the prefix only
// introduces it. The spaced form puts a full-width space in front, to part the note from the text
// before it.
QString StyleNote(const QString& name, bool spaced) {
    if (name.isEmpty())
        return {};
    return (spaced ? QStringLiteral("　") : QString()) + QStringLiteral("参考：現在の") + name;
}

// The bulk-change status texts: the other side's style named when there is one.
QString BulkChangeStatus(bool interior, bool spaced) {
    // An interior change names the exterior style and the reverse. With exterior style X and no
    // spacing the text is 内装一括変更参考：現在の外装はXです。
    if (interior) {
        const QString style = GetExteriorStyleName();
        return QStringLiteral("内装一括変更") +
               (style.isEmpty() ? QString()
                                : StyleNote(QStringLiteral("外装は") + style + QStringLiteral("です。"), spaced));
    }
    const QString style = GetInteriorStyleName();
    return QStringLiteral("外装一括変更") +
           (style.isEmpty() ? QString()
                            : StyleNote(QStringLiteral("内装は") + style + QStringLiteral("です。"), spaced));
}

// The bulk-change palette of the current navigation when it is a bulk change, with every level
// shown, nothing selected and the perspective pane viewed whole: from the menu as its view
// command does it, from the fold switch without a redraw or an undo step of the fit.
void ShowBulkChangePalette(bool fromMenu) {
    // ToggleWithFoldSwitch can also arrive here because of the palette type alone. The navigation
    // may then be neither bulk change; no palette is requested, but the display, selection and
    // view steps below still run.
    if (NaviIs("EXMT_ALLC"))
        SelectPaletteMode(PaletteRequest::ExteriorPack);
    else if (NaviIs("INMT_ALLC"))
        SelectPaletteMode(PaletteRequest::InteriorPack);
    PartsDispModeSelect_CB(RoofDisplay::Shown, -1);
    // Unfolding from the menu keeps the floor tabs off before the selection is given up.
    if (fromMenu)
        QW_UICTL::EnableFloorTabs(false);
    PRT_ALOC::ClearSelection();
    if (fromMenu)
        AllViewMenu_Click(1);
    else
        AllViewMenu_CB(1, false, false);
}

// False when the slot held no command: the panel is then reset and the status left alone.
bool SelectListSlot(int16_t Index, int16_t ByUser, QString& status) {
    QString command;
    int16_t defaultSlot = 0;
    bool opened = QW_MAIN::Kxb_SelectNavi(Index, command, status, defaultSlot, ByUser != 0);
    // A group that opens goes straight on to its default entry, as the program's choice and not
    // the user's; IMAG and DIAG stop at the group. The default is counted one below its slot, so 3
    // selects slot 4. The same command and status variables are handed in again, so the steps
    // below work with the entry rather than the group.
    if (opened && Mai_CompareNavi(command, {QStringLiteral("IMAG"), QStringLiteral("DIAG")}) == 0)
        QW_MAIN::Kxb_SelectNavi(int16_t(defaultSlot + 1), command, status, defaultSlot, false);
    if (command.isEmpty()) {
        Materials().CurrentNaviKey.clear();
        Step([] { QW_MAIN::RefreshNaviImages(); });
        Step([] { CancelNaviCheckMode(); });
        Step([] { QW_MAIN::LayoutNaviButtons(); });
        return false;
    }
    // The four navigations listed work with the floor tabs off; a comparison result of 0 means
    // none of them matched. NaviPaletteMenu_Click turns the tabs off for the same codes when it
    // unfolds the panel, so the two lists have to agree.
    Step([&] {
        QW_UICTL::EnableFloorTabs(Mai_CompareNavi(command, {QStringLiteral("CHCK_EXTR"),
                                                           QStringLiteral("EXMT_ALLC"),
                                                           QStringLiteral("EXMT_EXTR"),
                                                           QStringLiteral("EXMT_ROOF")}) == 0);
    });
    Step([&] {
        auto& check = Controls().PalTexCheck;
        if (check.Exists(0) && check(0).isEnabled())
            EnablePalTexCheck(0);
    });
    // The two exterior material navigations are left out here; for them the fold and unfold paths
    // pair SetPalTexAllParam with folding and GetPalTexAllParam with opening.
    Step([&] {
        if (command != QLatin1String("EXMT_EXTR") && command != QLatin1String("EXMT_ROOF"))
            SetPalTexAllParam();
    });
    // The split view is changed only for check, exterior and interior navigations, and then only
    // if NaviInfo allows a view change.
    Step([&] {
        if ((CaptionMatches(command, QStringLiteral("CHCK_*")) ||
             CaptionMatches(command, QStringLiteral("EXMT_*")) ||
             CaptionMatches(command, QStringLiteral("INMT_*"))) &&
            NaviInfo().CheckIfViewChange(0))
            SplitAMenu_CB(2, 0);
    });
    // The tests below read the current navigation and not the local command, so they must follow
    // this call. For navigations other than the two bulk changes, status keeps the text it got
    // from Kxb_SelectNavi.
    Step([&] { Mai_SelectNavi(command, false); });
    if (NaviIs("INMT_ALLC"))
        status = BulkChangeStatus(true, false);
    else if (NaviIs("EXMT_ALLC"))
        status = BulkChangeStatus(false, false);
    return true;
}

void ToggleWithFoldSwitch() {
    auto& images = Controls().NaviImage;
    // This runs before ShowNaviPanel flips NaviShown, so the choice is the reverse of
    // FixedPicture's: a panel still shown is about to fold and gets the open picture.
    images(QW_MAIN::kNaviFoldSwitch)
        .setPixmap(QW_MAIN::LoadPictureIfExists(NaviInfo().GetFixedBmpFileName(
            Materials().NaviShown ? QStringLiteral("nvOpenD") : QStringLiteral("nvClosD"))));
    CancelNaviCheckMode();
    QW_MAIN::ShowNaviPanel();
    form().Form_Resize();
    // Read again after ShowNaviPanel, so from here on the flag describes the new state of the
    // panel.
    const bool open = Materials().NaviShown;
    // The palette type counts as well as the navigation, so a material palette follows the panel
    // even under another navigation. FoldNaviPanel and the menu look at the navigation only.
    if (NaviIs("EXMT_EXTR") || NaviIs("EXMT_ROOF") ||
        Shell().PaletteType == PaletteKind::ExteriorMaterials ||
        Shell().PaletteType == PaletteKind::InteriorMaterials) {
        if (open)
            GetPalTexAllParam();
        else
            SetPalTexAllParam();
        EnablePalTexCheck(open ? -1 : 0);
        Pal_TexForm::InitForm();
    }
    // Folding replaces the bulk-change palette with the texture palette; unfolding brings it back
    // through ShowBulkChangePalette.
    if (NaviIs("EXMT_ALLC") || NaviIs("INMT_ALLC") || IsBulkChangePack(Shell().PaletteType)) {
        if (!open)
            SelectPaletteMode(PaletteRequest::Textures);
        else
            ShowBulkChangePalette(false);
    }
}

// Shared steps of the selections by code: the group opened, then the entry chosen, both as the
// program's; false when the definitions have no such entry.
bool SelectNaviEntry(const QString& code) {
    QW_MAIN::RefreshNaviImages();
    int16_t group = -1, slot = -1;
    if (!QW_MAIN::FindNaviItem(code, group, slot))
        return false;
    // These results are dropped. The callers run Mai_SelectNavi themselves where it is wanted and
    // set their own status text.
    QString name, caption;
    int16_t followUp = 0;
    QW_MAIN::Kxb_SelectNavi(group, name, caption, followUp, false);
    QW_MAIN::Kxb_SelectNavi(slot, name, caption, followUp, false);
    return true;
}
} // namespace

// Hovering, pressing and selecting all ask this first, so a condition added here stops all three.
// NaviImage_Select asks it only after ending a running exterior turn.
bool NaviPanelBlocked() {
    if (Shell().CommandMode == CommandMode::LightDialog)
        return true;
    // IsLoaded comes first so that Instance is asked only for a form that is already loaded.
    if (ScheduleForm::IsLoaded() && ScheduleForm::Instance().isVisible())
        return true;
    // The viewpoint dialog edits the camera a navigation would move.
    const Viw_EasyForm* easy = Viw_EasyForm::InstanceIfLoaded();
    return easy && easy->isVisible();
}

// NaviHoverButton holds the hovered slot plus one, with 0 for none: hovering slot 3 stores 4. An
// Index of -1 therefore means that no button is under the mouse, and the call only restores the
// last hovered one. If nothing was hovered, -1 + 1 equals the stored 0 and the call returns at
// once.
void ResetNaviHoverImages(int16_t Index) {
    if (NaviInfo().NaviTypeNo() == 1)
        ResetPaletteSwitchImage();
    if (NaviPanelBlocked() || Materials().NaviHoverButton == Index + 1)
        return;
    if (Materials().NaviHoverButton != 0) {
        const int16_t hovered = int16_t(Materials().NaviHoverButton - 1);
        if (hovered != kSpareSlot)
            ShowButtonState(hovered, 0);
        Materials().NaviHoverButton = 0;
    }
    // The hover is recorded only when a picture was really shown. A list slot on a folded panel
    // leaves the field at 0.
    if (Index >= 0 && ShowButtonState(Index, 1))
        Materials().NaviHoverButton = int16_t(Index + 1);
}

void NaviImage_MouseDown(int16_t Index, int16_t, int16_t, float, float) {
    if (NaviPanelBlocked())
        return;
    // Drag state is reset only once the press is accepted; a blocked panel leaves it untouched.
    QW_MAIN::ResetDragState(true);
    if (IsListSlot(Index))
        QW_MAIN::SetNaviImageState(Index, 2);
    else
        ShowButtonState(Index, 2);
    // With the hover forgotten, the next move over this button no longer matches the early return
    // in ResetNaviHoverImages and draws the hover picture again.
    Materials().NaviHoverButton = 0;
}

void NaviImage_MouseMove(int16_t Index, int16_t, int16_t, float, float) {
    ResetNaviHoverImages(Index);
}

void NaviImage_MouseUp(int16_t Index, int16_t, int16_t, float, float) {
    // The release of any button chooses.
    NaviImage_Select(Index, -1);
    // The present mode is set again after the selection, except while an exterior turn is still
    // active.
    if (!Animation().ExteriorTurnActive)
        QW_UICTL::SetCommandMode(Shell().CommandMode);
    // The parts tree stays above the window that the navigation may have raised.
    if (Lev_WindowForm* tree = Lev_WindowForm::InstanceIfLoaded(); tree && tree->isVisible())
        tree->SetWindowPos(-1);
}

// The order matters: a running exterior turn is ended first, even if a dialog then blocks the
// selection; a walk recording is stopped next; the view centre is saved and the undo item offered
// before any slot changes the view. Only then does the slot decide what happens. Most steps are
// trapped one by one, so a failure in one does not keep the later ones from running.
void NaviImage_Select(int16_t Index, int16_t ByUser) {
    Materials().PlaceTarget = 0;
    if (Animation().ExteriorTurnActive) {
        Log("一周まわすを終了");
        Step([] { Mai_ControlExteriorTurn(1); });
        if (Controls().EnterTurnPoint)
            Controls().EnterTurnPoint->move(10, Controls().EnterTurnPoint->y());
        Step([] { MarkExteriorTurnEnded(); });
    }
    if (NaviPanelBlocked()) {
        Log("ダイアログ表示中はナビ切り替え不可");
        return;
    }
    if (Animation().WalkRecording != 0) {
        Log("軌跡の記録中のとき、記録をストップ");
        Step([] { StopNaviWalkRecording(); });
        Step([] { QW_UICTL::SetWalkRecording(0); });
        // Stopping a recording with the floor plan button also returns to the perspective
        // projection and walk-through mode; other buttons only stop the recording.
        if (Index == QW_MAIN::kNaviFloorPlanButton) {
            Log("パースペクティブ表示に変更");
            Step([] { SetPrj_Perspective(); });
            Step([] { QW_UICTL::SetCommandMode(CommandMode::WalkThrough); });
        }
    }
    Log("Kxb_SaveViewOrtho");
    // The view centre has to be saved before the slot is handled, since list selections can split
    // or refit the view.
    Step([] { VIW_MAIN::SaveViewCenter(); });
    Log("SetToolbarButtonEnabled");
    Step([] {
        OfferUndoItem(QStringLiteral("元に戻す(&U)ナビ視点変更"));
        QW_UICTL::SetToolButtonEnabled(0, 2, -1);
    });
    Log("Indexチェック");
    QString status;
    if (IsListSlot(Index)) {
        // A slot without a command ends here, so the status line keeps its text. The fixed buttons
        // never fill status and so reach the end with an empty message.
        if (!SelectListSlot(Index, ByUser, status))
            return;
    } else if (Index == kModelingSwitch) {
        Step([] {
            if (Materials().ModelingNaviShown)
                CloseModelingNavi();
            else
                OpenModelingNavi();
        });
    } else if (Index == QW_MAIN::kNaviFoldSwitch) {
        Step([] { ToggleWithFoldSwitch(); });
    } else if (Index == QW_MAIN::kNaviFloorPlanButton) {
        // The press left the pressed picture on the button, so the normal one is put back before
        // the wizard part is edited again.
        Step([Index] { ShowFixedPicture(Index, 0); });
        Step([] { ReEditWizardPart(); });
    }
    Step([&status] { QW_UICTL::SetStatusMessage(status); });
}

void FoldNaviPanel() {
    // ShowNaviPanel toggles the panel, so without this test a call on a folded panel would unfold
    // it.
    if (!Materials().NaviShown)
        return;
    QW_MAIN::ShowNaviPanel();
    form().Form_Resize();
    // NaviShown is already false here, and the palette follows as in the folding half of
    // ToggleWithFoldSwitch. Unlike the switch, this path does not call CancelNaviCheckMode.
    if (NaviIs("EXMT_EXTR") || NaviIs("EXMT_ROOF")) {
        SetPalTexAllParam();
        EnablePalTexCheck(0);
        Pal_TexForm::InitForm();
    } else if (NaviIs("EXMT_ALLC") || NaviIs("INMT_ALLC")) {
        SelectPaletteMode(PaletteRequest::Textures);
    }
}

void NaviPaletteMenu_Click() {
    if (Materials().NaviShown) {
        FoldNaviPanel();
        return;
    }
    QW_MAIN::ShowNaviPanel();
    form().Form_Resize();
    // The mirror of FoldNaviPanel: parameters are fetched instead of set and the check gets -1
    // instead of 0. The floor tabs are turned off as well, as SelectListSlot does for these codes.
    if (NaviIs("EXMT_EXTR") || NaviIs("EXMT_ROOF")) {
        GetPalTexAllParam();
        EnablePalTexCheck(-1);
        Pal_TexForm::InitForm();
        QW_UICTL::EnableFloorTabs(false);
    }
    if (NaviIs("EXMT_ALLC") || NaviIs("INMT_ALLC")) {
        ShowBulkChangePalette(true);
    } else if (NaviIs("CHCK_EXTR")) {
        QW_UICTL::EnableFloorTabs(false);
    }
}

void SelectNaviByCommand(const QString& strCommand, const QString& strCaption, int32_t bForce,
                         int32_t bExecCommand) {
    // Both flags are cut to 16 bits before the test, so -1 counts as set while 65536 counts as 0.
    // Without force, choosing the navigation that is already current does nothing and leaves the
    // status alone.
    if (strCommand == Mai_GetCurrentNavi() && int16_t(bForce) == 0)
        return;
    if (!SelectNaviEntry(strCommand))
        return;
    // Without this flag the entry is only chosen in the panel and the caption shown; the
    // navigation's command is not run.
    if (int16_t(bExecCommand) != 0)
        Mai_SelectNavi(strCommand, false);
    QW_UICTL::SetStatusMessage(strCaption);
}

void DiagMenu_Click(int16_t Index) {
    // The codes and texts are parallel tables in the order of the DiagMenu rows: index 2 gives
    // DIAG_SLSH with 斜線チェック. A new row needs an entry in both and a wider range test.
    static const char* const kCodes[3] = {"DIAG_INTR", "DIAG_SUNY", "DIAG_SLSH"};
    static const char16_t* const kTexts[3] = {u"インテリア診断", u"日当たりチェック", u"斜線チェック"};
    if (Index < 0 || Index > 2)
        return;
    const QString code = QString::fromLatin1(kCodes[Index]);
    if (!SelectNaviEntry(code))
        return;
    Mai_SelectNavi(code, false);
    QW_UICTL::SetStatusMessage(QString::fromUtf16(kTexts[Index]));
}

void LookChangeMenu_Click(int16_t Index) {
    if (Index != 0 && Index != 1)
        return;
    // Index 0 is the exterior and 1 the interior change, matching the LookChangeMenu rows. A
    // missing entry empties the status line, whereas DiagMenu_Click leaves it as it was.
    const QString code = Index == 1 ? QStringLiteral("INMT_ALLC") : QStringLiteral("EXMT_ALLC");
    if (!SelectNaviEntry(code)) {
        QW_UICTL::SetStatusMessage(QString());
        return;
    }
    Mai_SelectNavi(code, false);
    QW_UICTL::SetStatusMessage(BulkChangeStatus(Index == 1, true));
}

QString GetExteriorStyleName() { return CutStyleName(AppState::GetExteriorStyle()); }
QString GetInteriorStyleName() { return CutStyleName(AppState::GetInteriorStyle()); }

} // namespace tessaline::MainWindow
