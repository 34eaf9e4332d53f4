// The command mode: the common state every mode starts from, then the changes of each mode,
// then the groups that follow the mode (return-to-floor-plan, ray-trace output, tiling,
// toolbars, the view naming).
#include "ui/QW_UICTL_modes.h"

#include "ui/CommandModeContext.h"

#include "ui/FeatureSteps.h"
#include "materials/qw_main/navi.h"

#include "materials/MainWindow_palette_extras.h"
#include "materials/MaterialsState.h"
#include "shell/AppInfo.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/QW_UTIL.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "shell/qw_main/cursors.h"
#include "shell/qw_main/pictures.h"
#include "shell/qw_main/settings.h"
#include "ui/CurrentSelection.h"
#include "ui/NaviInfoClass.h"
#include "ui/QW_MAIN_window_helpers.h"
#include "ui/QW_UICTL.h"
#include "view/ViewState.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/qw_main/drag_state.h"
#include "view/qw_main/redraw.h"
#include "shell/ShellState.h"
#include "ui/UiState.h"

#include <controls/Bar3DCR3.h>
#include <controls/CMB3DCR3.h>
#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <QCheckBox>
#include <QComboBox>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace tessaline::QW_UICTL {

namespace {
using MainWindow::HasMenu;
using MainWindow::Menu;

// Items that this edition's menu table lacks are left alone.
void En(const char* name, int16_t index, bool on) {
    const QString n = QString::fromLatin1(name);
    if (HasMenu(n, index))
        Menu(n, index).SetEnabled(on);
}
void En(const char* name, bool on) {
    En(name, -1, on);
}
bool IsEn(const char* name, int16_t index = -1) {
    const QString n = QString::fromLatin1(name);
    return HasMenu(n, index) && Menu(n, index).Enabled();
}
bool IsCk(const char* name, int16_t index = -1) {
    const QString n = QString::fromLatin1(name);
    return HasMenu(n, index) && Menu(n, index).Checked();
}
// The folders whose items follow the command mode, in the order their installers added them.
std::vector<ModeMenuOwner>& Owners() {
    return Ui().ModeMenuOwners;
}

MainWindowControls* Ctl() {
    return MainWindowForm::InstanceIfLoaded() ? &MainWindow::Controls() : nullptr;
}
void EnWidget(QWidget* w, bool on) {
    if (w)
        w->setEnabled(on);
}
// The walk-path lists: the hidden one a choice goes through, and the one the walk palette shows.
void EnWalkPathLists(MainWindowControls* c, bool on) {
    if (MainWindowForm* w = MainWindowForm::InstanceIfLoaded())
        EnWidget(w->WalkNameCombo, on);
    if (c)
        EnWidget(c->WalkNameComboNew, on);
}
template <typename A> void EnMember(A& array, int16_t i, bool on) {
    if (array.Exists(i))
        array(i).setEnabled(on);
}
template <typename A> void ShowMember(A& array, int16_t i, bool on) {
    if (array.Exists(i))
        array(i).setVisible(on);
}
// Shown as the window would show it: neither it nor a container of it is hidden.
bool Shown(QWidget* w) {
    MainWindowForm* form = MainWindowForm::InstanceIfLoaded();
    return w && form && w->isVisibleTo(form);
}

bool TreeOpen() {
    return Ui().TreeWindowOpen == -1;
}

QString ProgramFile(const QString& relative) {
    return KxRegist().ProgramDir() + relative;
}

void SetPicture(ImageControl* image, const QString& file) {
    if (image)
        image->LoadPicture(file);
}

// The rules several modes share.
void LevelUpRule() {
    if (CurrentSelection().LevelPart == 0)
        return;
    if (MainWindow::ModeChangeStepsTable().EnableTreeLevelUp)
        MainWindow::ModeChangeStepsTable().EnableTreeLevelUp(true);
}
void ViewCombo(bool on = true) {
    SetToolButtonEnabled(0, 39, on ? -1 : 0);
}
void LayerCombo(bool on) {
    SetLayerComboEnabled(on);
}
void DialogLock(std::initializer_list<const char*> tops) {
    for (const char* n : tops)
        En(n, false);
}

void EraseMeasureBand(CommandMode oldMode) {
    using namespace MainWindow;
    if (oldMode != CommandMode::Measure || View().measureClickCount != 1)
        return;
    if (View().DrawLinesMode != 0) {
        view::Engine().DeleteDiagram(View().measureClickPane, 3);
        view::Engine().Draw(View().measureClickPane);
    } else if (PictureBox* box = view::Pane(View().measureClickPane)) {
        box->Line(View().MeasureX, View().MeasureY, View().oldMeasureX, View().oldMeasureY, 0xFFFFFF);
    }
}

void CommonState(CommandMode mode) {
    const bool treeClosed = !TreeOpen();
    for (const char* n : {"FileMenu", "EditMenu", "DispMenu", "ViewMenu", "ToolMenu",
                          "EnvironmentMenu", "HelpMenu"})
        En(n, true);
    En("WalkThroughMenu", treeClosed);
    if (auto* c = Ctl()) {
        for (int16_t i = 1; i <= 3; ++i)
            EnMember(c->TabStrip1, i, true);
        EnMember(c->TabStrip1, 4, treeClosed);
    }
    UpdateUndoMenus();
    if (MainWindow::ModeChangeStepsTable().EnableTreeLevelUp)
        MainWindow::ModeChangeStepsTable().EnableTreeLevelUp(false);
    EnWalkPathLists(Ctl(), true);
    if (auto* c = Ctl())
        EnWidget(c->PollingChk, true);
    {
        // The telephoto and wide-angle item names the field of view of the view in force.
        KxVec3 eye{}, dir{};
        float fovy = 0, bank = 0, dist = 0;
        char viewName[KX_TEXT_CAPACITY + 4] = {};
        Kxi_GetView(0, 0, &eye, &dir, &fovy, &bank, &dist, viewName);
        MainWindow::SetFovyMenuCaption(0, 0, fovy);
    }
    // The walk-path group.
    const int32_t paths = Kxi_GetPathNum();
    auto* c = Ctl();
    auto playback = [&](bool on) {
        if (c) {
            EnWidget(c->RewCmd, on);
            EnWidget(c->CueCmd, on);
            EnWidget(c->WalkPlaySlider, on);
            EnWidget(c->PlayCmd, on);
            SetPicture(c->AVCmd, on ? QString() : ProgramFile(QStringLiteral("bitmap/palwalkD14.bmp")));
        }
    };
    playback(mode != CommandMode::NumericViewpoint && paths >= 1);
    ViewCombo(false);
    LayerCombo(false);
    MainWindow::UpdateLightAndBackUndo();
    if (c) {
        const bool lightBase = Shown(c->LightPaletteBase);
        ShowMember(c->ViewBar, 7, mode == CommandMode::WalkThrough);
        ShowMember(c->ViewBar, 2, mode != CommandMode::WalkThrough);
        ShowMember(c->ViewBar, 3, mode != CommandMode::WalkThrough && !lightBase);
        ShowMember(c->ViewBar, 8, lightBase);
        SetPicture(c->PalDiagIntrBtn, QString());
    }
    // The panes' image commands follow the side the elevation pane shows.
    if (MainWindowForm::InstanceIfLoaded()) {
        int32_t level = CurrentSelection().LevelPart;
        MainWindow::SetDirectionMode(level);
    }
}

// Idle viewing.
void IdleMenus() {
    LevelUpRule();
    if (Ui().OpenViewDialogKind == 2) {
        // Idle ends camera dragging: the open dialog's box and the drag mode go off
        // together, as the box's own click would take it off.
        if (auto setDragMode = MainWindow::ModeChangeStepsTable().SetCameraDragMode)
            setDragMode(0, 2);
        DialogLock({"FileMenu", "EditMenu", "WalkThroughMenu"});
    }
    ViewCombo();
    LayerCombo(true);
    QW_MAIN::UpdateViewCursorFiles();
}

// Selecting, nothing selected.
void SelectModeMenus() {
    LevelUpRule();
    ViewCombo();
    LayerCombo(true);
}

// A part selected.
void PartSelectedMenus() {
    LevelUpRule();
    ViewCombo();
    LayerCombo(true);
}

// The parts property sheet or a shape dialog open.
void PropertyDialogMenus() {
    DialogLock({"EditMenu", "FileMenu", "ViewMenu", "WalkThroughMenu", "ToolMenu",
                "EnvironmentMenu"});
}

// A shape selected.
void ShapeSelectedMenus() {
    LevelUpRule();
    ViewCombo();
    LayerCombo(true);
}

// A light dialog or the simple viewpoint dialog open.
void LightOrViewpointDialogMenus(CommandMode mode) {
    DialogLock({"FileMenu", "EditMenu", "ViewMenu", "ToolMenu", "WalkThroughMenu",
                "EnvironmentMenu"});
    if (mode == CommandMode::LightDialog)
        ViewCombo();
}

// The texture or colour dialog of a part or shape open.
void TextureDialogMenus() {
    DialogLock({"FileMenu", "EditMenu", "ViewMenu", "WalkThroughMenu", "EnvironmentMenu"});
}

// A video being written.
void VideoOutputMenus() {
    auto* c = Ctl();
    DialogLock({"FileMenu", "EditMenu", "ViewMenu", "DispMenu", "ToolMenu"});
    En("WalkThroughMenu", true);
    if (c) {
        EnWidget(c->PlayCmd, false);
        EnWidget(c->CueCmd, false);
        EnWidget(c->RewCmd, false);
        EnWidget(c->RecCmd, false);
    }
    En("EnvironmentMenu", false);
    if (c)
        SetPicture(c->AVCmd, ProgramFile(QStringLiteral("bitmap/palwalkD14.bmp")));
}

// The file browser choosing a file.
void FileBrowserMenus() {
    DialogLock({"FileMenu", "EditMenu", "ViewMenu", "DispMenu", "ToolMenu", "WalkThroughMenu",
                "EnvironmentMenu"});
}

// A shape being drawn with the mouse.
void ShapeDrawingMenus() {
    En("FileMenu", false);
    for (const char* n : {"EditMenu", "ViewMenu", "EnvironmentMenu"})
        En(n, true);
    LevelUpRule();
    ViewCombo();
    LayerCombo(true);
}

// Sensors being defined.
void SensorMenus() {
    DialogLock({"FileMenu", "EditMenu", "ViewMenu", "ToolMenu", "WalkThroughMenu",
                "EnvironmentMenu"});
    En("DispMenu", true);
}

// A camera path edited on the timeline.
void CameraPathMenus() {
    DialogLock({"FileMenu", "EditMenu", "EnvironmentMenu", "WalkThroughMenu"});
    ViewCombo();
    En("ToolMenu", false);
    QW_MAIN::UpdateViewCursorFiles();
}

// Measuring distances.

// The interior diagnosis palette shown.
void DiagnosisPaletteMenus() {
    auto* c = Ctl();
    if (c)
        SetPicture(c->PalDiagIntrBtn, ProgramFile(QStringLiteral("bitmap/PalDiagIntr_1.bmp")));
}

// A light edited in the light palette, or the daylight palette shown.
void LightPaletteMenus() {
    ViewCombo();
    LayerCombo(true);
}

void EnableWalkButtons(MainWindowControls* c, bool on) {
    if (!c)
        return;
    for (int16_t i : {6, 7}) {
        EnMember(c->WalkPaletteBtn, i, on);
        if (c->WalkPaletteBtn.Exists(i))
            c->WalkPaletteBtn(i).LoadPicture(QString());
    }
    EnMember(c->WalkSlider, 3, on);
}

// Recording a walk path.
void WalkRecordingMenus(MainWindowControls* c) {
    En("ViewMenu", true);
    for (const char* n : {"FileMenu", "EditMenu", "DispMenu", "ToolMenu", "EnvironmentMenu"})
        En(n, false);
    if (c) {
        EnWidget(c->PlayCmd, false);
        EnWidget(c->RewCmd, false);
        EnWidget(c->CueCmd, false);
        EnWidget(c->StopCmd, true);
        SetPicture(c->AVCmd, ProgramFile(QStringLiteral("bitmap/palwalkD14.bmp")));
    }
    ViewCombo();
}

// Playing a walk path back.
void WalkPlaybackMenus(MainWindowControls* c) {
    EnWalkPathLists(c, false);
    if (c)
        EnWidget(c->PollingChk, false);
    EnableWalkButtons(c, false);
    if (c)
        SetPicture(c->AVCmd, ProgramFile(QStringLiteral("bitmap/palwalkD14.bmp")));
    for (const char* n : {"EditMenu", "DispMenu", "ViewMenu", "EnvironmentMenu"})
        En(n, false);
    ViewCombo(false);
}

// Walking.
void WalkNavigationMenus(MainWindowControls* c) {
    EnableWalkButtons(c, true);
    ViewCombo();
    En("EditMenu", false);
    for (const char* n : {"DispMenu", "ViewMenu"})
        En(n, true);
    for (const char* n : {"ToolMenu", "EnvironmentMenu"})
        En(n, false);
    QW_MAIN::UpdateViewCursorFiles();
}

// Walk-through: walking, recording a path or playing one back.
void WalkThroughMenus() {
    auto* c = Ctl();
    if (Ui().WalkRecording != 0)
        WalkRecordingMenus(c);
    else if (Shell().WalkPlaybackActive != 0)
        WalkPlaybackMenus(c);
    else
        WalkNavigationMenus(c);
    if (c)
        for (int16_t i : {3, 8, 4})
            ShowMember(c->ViewBar, i, false);
}

void ModeChanges(CommandMode mode) {
    switch (mode) {
    case CommandMode::Idle:
        IdleMenus();
        break;
    case CommandMode::Select:
        SelectModeMenus();
        break;
    case CommandMode::PartSelected:
        PartSelectedMenus();
        break;
    case CommandMode::PartSheet:
    case CommandMode::ShapeDialog:
        PropertyDialogMenus();
        break;
    case CommandMode::ShapeSelected:
        ShapeSelectedMenus();
        break;
    case CommandMode::LightDialog:
    case CommandMode::ViewpointDialog:
        LightOrViewpointDialogMenus(mode);
        break;
    case CommandMode::MaterialDialog:
        TextureDialogMenus();
        break;
    case CommandMode::VideoOutput:
        VideoOutputMenus();
        break;
    case CommandMode::ImageChoice:
        FileBrowserMenus();
        break;
    case CommandMode::ShapeDrawing:
        ShapeDrawingMenus();
        break;
    case CommandMode::SensorDefinition:
        SensorMenus();
        break;
    case CommandMode::NumericViewpoint:
        CameraPathMenus();
        break;
    case CommandMode::WalkThrough:
        WalkThroughMenus();
        break;
    case CommandMode::Measure:
    case CommandMode::SunlightCheckPoint:
        break;
    case CommandMode::InteriorCheck:
        DiagnosisPaletteMenus();
        break;
    case CommandMode::Eyedropper:
        ViewCombo();
        break;
    case CommandMode::LightPalette:
    case CommandMode::SunlightPalette:
        LightPaletteMenus();
        break;
    case CommandMode::PickResult:
    case CommandMode::MultipleSelection:
    case CommandMode::WalkPlayback:
    case CommandMode::OtherWalk:
    case CommandMode::Rendering:
    case CommandMode::GroupSheet:
    case CommandMode::Startup:
        break;
    }
}

// The caption of the way back, from the wizard parts the model holds; false when none of them
// leads back to a wizard.
void AskWayBackToPlan(bool& flag) {
    auto caption = [](const QString& text) {
        if (auto set = MainWindow::MenuItemSettersTable().SetVidiviMenuCaption)
            set(text);
    };
    auto& engine = view::Engine();
    const auto current = MainWindow::MenuItemSettersTable().CurrentWizardId;
    // Wizard id 0 is the engine's mark of the parts no wizard made: none to count then.
    const int32_t wizard = current ? current() : 0;
    if (engine.GetWizardPartsNumEx(2) >= 1) {
        caption(QStringLiteral("間取り編集に戻る(&Z)"));
    } else if (wizard > 0 && engine.GetWizardPartsNumEx(wizard) >= 1) {
        caption(QStringLiteral("ウィザードに戻る(&Z)"));
    } else if (Kxi_GetWizardPartsNum() != 0) {
        caption(QStringLiteral("ウィザードに戻る(&Z)"));
        int32_t first = 0;
        Kxi_GetWizardFirstNum(&first);
        flag = false;
        for (int32_t p = Kxi_GetTopPartsIndex(); p >= 0; p = Kxi_GetNextPartsIndex()) {
            const int32_t id = Kxi_GetWizardID(p);
            char name[KX_TEXT_CAPACITY + 4] = {};
            if (id > 0 && Kxi_GetWizardName(id, name) >= 0 && name[0] != 0)
                flag = true;
        }
    } else {
        flag = false;
    }
}

void ReturnToFloorPlan(CommandMode mode) {
    bool flag = Ui().OpenViewDialogKind == 0 && !TreeOpen() && mode != CommandMode::PartSheet &&
                mode != CommandMode::ShapeDialog && mode != CommandMode::LightDialog &&
                mode != CommandMode::ViewpointDialog && mode != CommandMode::Rendering &&
                !Materials().BrowserLoaded && IsEn("FileMenu");
    // Where the way back cannot be taken it is taken away; its caption stays as it was.
    if (flag)
        AskWayBackToPlan(flag);
    MainWindow::MenuItemSettersTable().Mai_SetVidiviMenuEnabled(flag);
}

// What the owners of the items that follow the mode are told of it.
CommandModeContext ContextOf(CommandMode mode) {
    CommandModeContext c;
    const auto& sel = CurrentSelection();
    c.Mode = mode;
    c.TreeOpen = TreeOpen();
    c.WalkRecording = Ui().WalkRecording != 0;
    c.WalkPlayback = Shell().WalkPlaybackActive != 0;
    c.SelectedPart = sel.SelectedPart;
    c.ShapeModel = sel.ShapeModel;
    c.ShapeSelected = sel.HasShape();
    c.BelowTopLevel = sel.LevelPart != 0;
    c.WorkingPart = Ui().PartsLayerMode == 0 ? sel.LevelPart : sel.LayerPart;
    if (auto* ctl = Ctl()) {
        c.LightPalettesShown = Shown(ctl->LightPaletteBase) || Shown(ctl->SunnyPaletteBase);
    }
    c.GridAlign = (view::Engine().GetGridMode() & 1) != 0;
    int16_t editorMode = 0, status = 0;
    if (App().IsTessaform() && MainWindow::OutputRangeState(editorMode, status)) {
        c.OutputRangeMode = editorMode;
        c.OutputRangeStatus = status;
    }
    return c;
}
} // namespace

void AddModeMenuOwner(ModeMenuOwner owner) {
    // A window loaded again installs its commands again.
    if (std::find(Owners().begin(), Owners().end(), owner) == Owners().end())
        Owners().push_back(owner);
}

void SetControlEventsEnabled(bool on) {
    Ui().ControlEventsEnabled = on ? -1 : 0;
}

void SetToolbarSyncEnabled(bool on) {
    Ui().ToolbarSyncEnabled = on ? -1 : 0;
}

void SetCommandMode(CommandMode mode) {
    const CommandMode oldMode = Shell().CommandMode;
    MainWindow::ClosePropWindow();
    EraseMeasureBand(oldMode);
    // The opening mode ends outside selecting and the dialogs of a selection (its owner unticks it).
    const bool endsOpening = !IsSelecting(mode) && mode != CommandMode::ImageChoice;
    if (endsOpening) {
        if (auto* c = Ctl(); c && c->ModelingToolBar) {
            Ui().ControlEventsEnabled = 0;
            c->ModelingToolBar->SetButtonState(2, 0);
            Ui().ControlEventsEnabled = -1;
        }
    }
    if (MainWindow::ModeChangeStepsTable().Kxb_AutoSave)
        MainWindow::ModeChangeStepsTable().Kxb_AutoSave();
    QW_MAIN::ResetDragState(true);
    if (CurrentSelection().CreatingShapeKind == -1 && mode != CommandMode::Measure &&
        (endsOpening || !IsCk("OpenWindowMode")))
        if (MainWindowForm* w = MainWindowForm::InstanceIfLoaded())
            w->unsetCursor();
    MainWindow::Mai_SpuitExecute(-2, 0, 0);
    if (MainWindow::ModeChangeStepsTable().AbortSunnyPalette)
        MainWindow::ModeChangeStepsTable().AbortSunnyPalette();
    if (MainWindow::ModeChangeStepsTable().WindowTitle)
        MainWindow::ModeChangeStepsTable().WindowTitle();
    RecordCommandMode(mode);
    CurrentSelection().SelectedByPress = 0;
    CommonState(mode);
    ModeChanges(mode);
    Kxb_ChangeStatusbar(mode);
    ReturnToFloorPlan(mode);
    const CommandModeContext context = ContextOf(mode);
    for (ModeMenuOwner owner : Owners())
        owner(context);
    EnableTextureTiling(mode == CommandMode::Idle ? IsTextureTiling() : false);
    if (Ui().ToolbarSyncEnabled != 0 && Ui().CommandModeRefresh)
        SyncToolbarsWithMenus();
    int32_t level = CurrentSelection().LevelPart;
    MainWindow::SetDirectionMode(level);
    MainWindow::ChangeViewMenuCaption();
}

void UpdateUndoMenus() {
    if (!IsEn("EditMenu"))
        return;
    auto& undo = Undo();
    auto set = [](int16_t index, const QString& word, const QString& key, int32_t type,
                  const QString& caption) {
        // The owner sets its item: the step it would take, offered while there is one.
        if (auto state = MainWindow::MenuItemSettersTable().SetUndoMenuState)
            state(index, type != 0 ? word + key + QStringLiteral(" ") + caption : word + key,
                  type != 0);
    };
    set(0, QStringLiteral("元に戻す"), QStringLiteral("(&U)"), undo.UndoType(1),
        undo.UndoCaption(1));
    set(1, QStringLiteral("やり直し"), QStringLiteral("(&R)"), undo.RedoType(1),
        undo.RedoCaption(1));
    SetToolButtonEnabled(0, 2, (IsEn("UndoMenu", 0) || IsEn("WalkUndoMenu")) ? -1 : 0);
    SetToolButtonEnabled(0, 4, IsEn("UndoMenu", 1) ? -1 : 0);
}

void SetCommandModeRefresh(bool refresh) {
    Ui().CommandModeRefresh = refresh;
}

} // namespace tessaline::QW_UICTL
