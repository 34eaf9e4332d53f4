// The re-edit of a wizard part: the floor plan goes back to the floor-plan program through the
// command channel, any other wizard gets the part's data and is started on thread-control
// element 0 while the main window is hidden.
#include "documents/MainWindow_outside.h"
#include "documents/MainWindow_wizards.h"
#include "documents/WizListForm.h"
#include "documents/Wiz_AskForm.h"

#include "animation/AnimationState.h"
#include "animation/MainWindow_walk.h"
#include "channel/CommandForm.h"
#include "documents/Document.h"
#include "documents/DocumentsState.h"
#include "output/OutPutRange.h"
#include "parts/CurrentSelection.h"
#include "shell/AppInfo.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_state.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "ui/MainWindow_palette_mode.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_viewcmds.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>

#include <QDir>
#include <QFile>

namespace tessaline::MainWindow {

namespace {

constexpr int32_t kFloorPlanWizard = 2;

bool WalkPaletteShown() {
    if (!MainWindowForm::IsLoaded())
        return false;
    const PictureBox* panel = Controls().WalkPalettePanel;
    return panel && !panel->isHidden();
}

void SaveCamera(HandOffState& h) {
    KxVec3 eye{}, direction{};
    char name[KX_TEXT_CAPACITY] = {};
    h.CameraSaved = Kxi_GetView(0, 0, &eye, &direction, &h.SavedFov, &h.SavedBank,
                                &h.SavedDistance, name) == 0;
    const float e[3] = {eye.x, eye.y, eye.z}, d[3] = {direction.x, direction.y, direction.z};
    std::copy(e, e + 3, h.SavedEye);
    std::copy(d, d + 3, h.SavedDirection);
    h.SavedViewName = QString::fromUtf8(name);
}

// Starts the wizard of that name. The command line names both hand-off files either way; the
// parameter file is recorded on the result only when the starter gives it.
void StartWizard(int32_t wizardId, const char* name, bool inside, bool withParameters,
                 bool saveCamera) {
    auto& h = HandOff();
    const QDir work(Shell().TempWorkDir);
    char exe[KX_TEXT_CAPACITY] = {};
    Kxi_GetWizardExePathforName(name, exe);
    const QString parameters = work.filePath(QStringLiteral("~QWWIZ.QWP"));
    h.WizardId = wizardId;
    h.WizardName = QString::fromUtf8(name);
    h.ParameterPath = withParameters ? parameters : QString();
    h.ScriptPath = work.filePath(QStringLiteral("~QWWIZ.QWS"));
    h.ProgramPath = QString::fromUtf8(exe);
    h.ReEdit = inside;
    h.Running = true;
    SetBusyFlag(1);
    if (saveCamera)
        SaveCamera(h);
    else
        h.CameraSaved = false;
    // The program and its two files go apart, so a folder with blanks stays one argument.
    RunOnThread(0, h.ProgramPath, {h.ScriptPath, parameters});
    // The window's own hiding, which takes the palette item's property window with it.
    if (MainWindowForm::IsLoaded())
        FormHide();
}

} // namespace

void Mai_ExeWizard2(int32_t wizardId, int16_t startedInside) {
    auto& h = HandOff();
    if (h.Running)
        return;
    QW_UICTL::EnableTextureTiling(false);
    const int32_t previous = h.WizardId;
    int32_t count = 0;
    Kxi_GetWizardFirstNum(&count);
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetWizardName(wizardId, name);
    if (name[0]) {
        StartWizard(wizardId, name, startedInside != 0, true, true);
        return;
    }
    Kxi_GetPlugInFirstNum(&count);
    char plugin[KX_TEXT_CAPACITY] = {};
    Kxi_GetPlugInName(wizardId, plugin);
    if (plugin[0]) {
        char exe[KX_TEXT_CAPACITY] = {};
        Kxi_GetPlugInExePath(wizardId, exe);
        const QString parameters = QDir(Shell().TempWorkDir).filePath(QStringLiteral("~QWPLG.QWP"));
        QFile::remove(parameters);
        Kxb_PlugInExeute(wizardId, QString::fromUtf8(plugin), QString::fromUtf8(exe), parameters,
                         1);
        if (Shell().CommandMode != CommandMode::PickResult)
            QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    }
    h.WizardId = previous;
}

void Mai_ExeWizard(int32_t wizardId) {
    if (HandOff().Running)
        return;
    QW_UICTL::EnableTextureTiling(false);
    int32_t count = 0;
    Kxi_GetWizardFirstNum(&count);
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetWizardName(wizardId, name);
    if (name[0])
        StartWizard(wizardId, name, true, false, false);
}

void ReEditWizardPart() {
    if (Animation().ExteriorTurnActive)
        Mai_ControlExteriorTurn(5);
    if (Shell().WalkPlaybackActive != 0)
        ExitPlay_Click();
    int32_t part = -1, wizardId = 0;
    QString name, program;
    if (!WizListForm::GetEditWizardInfo(part, wizardId, name, program))
        return;
    auto& w = MainWindowForm::Instance();
    if (wizardId == kFloorPlanWizard) {
        const QString screen = QStringLiteral("間取り画面");
        // Whether the box appeared decides, not the editor's state: with its guide closed
        // nothing is asked there, and the re-edit question below still is.
        bool asked = false;
        if (App().IsTessaform() && !ConfirmLeaveOutputRange(screen, asked))
            return;
        if (!asked && !Wiz_AskForm::Execute(part, screen, w.OldProductFile))
            return;
        w.OldProductFile = false;
        Mai_ForceEditCancel();
        CommandForm::ExecVidivi(part);
        return;
    }
    if (Shell().WalkPlaybackActive != 0)
        ExitPlay_Click();
    if (!Wiz_AskForm::Execute(part, name + QStringLiteral("で作成されたパーツ"), false))
        return;
    if (WalkPaletteShown())
        ExitWalkThrough_Click();
    CancelPickModes();
    NaviInfo().SetNaviViewChanged(false);
    SetReEditPartsID(part);
    const auto& sel = CurrentSelection();
    const int32_t kept = sel.SelectedPart;
    SelectPart(part);
    Mai_PreBackWizard();
    Mai_ExeWizard2(wizardId, 1);
    SelectPart(kept);
    const int32_t parent = Kxi_GetParentPartsIndex(part);
    SetLevelPart(parent);
    Kxi_SetCurrentParts(parent);
}

void VidiviMenu_Click() {
    ReEditWizardPart();
}

} // namespace tessaline::MainWindow
