// The command mode: the common state every mode starts from, then the changes of each mode,
// then the groups that follow the mode (return-to-floor-plan, ray-trace output, tiling,
// toolbars, the view naming).
#include "ui/QW_UICTL_modes.h"

#include "shell/AppHooks.h"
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
#include <QWidget>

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
// Items whose owners answer from this folder's decisions: the mode decides, the owner shows it.
void Allow(const char* name, int16_t index, bool on) {
    Ui().ModeMenus.Enable(QString::fromLatin1(name), index, on);
}
void Allow(const char* name, bool on) {
    Allow(name, -1, on);
}
void Mark(const char* name, int16_t index, bool on) {
    Ui().ModeMenus.Check(QString::fromLatin1(name), index, on);
}
void Mark(const char* name, bool on) {
    Mark(name, -1, on);
}
void AllowRange(const char* name, int16_t first, int16_t last, bool on) {
    for (int16_t i = first; i <= last; ++i)
        Allow(name, i, on);
}

MainWindowControls* Ctl() {
    return MainWindowForm::InstanceIfLoaded() ? &MainWindow::Controls() : nullptr;
}
void EnWidget(QWidget* w, bool on) {
    if (w)
        w->setEnabled(on);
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

// The part or anything below it holds geometry: a model's shapes usually sit in child parts.
bool PartHasShapes(int32_t part) {
    const int32_t model = Kxi_GetPartsModelIndex(part);
    if (model != -1 && Kxi_GetShapeNum(model) > 0)
        return true;
    for (int32_t i = 0, n = Kxi_GetChildPartsNum(part); i < n; ++i)
        if (PartHasShapes(Kxi_GetChildPartsIndex(part, i)))
            return true;
    return false;
}

QString ProgramFile(const QString& relative) {
    return KxRegist().ProgramDir() + relative;
}

void SetPicture(ImageControl* image, const QString& file) {
    if (image)
        image->LoadPicture(file);
}

// The rules several modes share.
void PasteRule() {
    const int16_t kind = CurrentSelection().BufferKind;
    Allow("PasteMenu", (Kxi_CheckPartsBuffer() == 1 && kind == 2) ||
                           (Kxi_CheckShapeBuffer() == 1 && kind == 1));
}
void LevelUpRule() {
    if (CurrentSelection().LevelPart == 0)
        return;
    Allow("MoveUpMenu", 0, true);
    Allow("MoveUpMenu", 1, true);
    if (Hooks().EnableTreeLevelUp)
        Hooks().EnableTreeLevelUp(true);
}
void CameraCheckRule() {
    if (Shell().BothViewMode >= 1) {
        Mark("BothViewChange", Shell().BothViewMode, true);
    } else {
        Mark("OrthogonalViewChange", Shell().OrthogonalViewMode, true);
        CheckPerspectiveModeItem(Shell().PerspectiveViewMode, true);
    }
}
void DisplayGroup() {
    En("PartsDispModeSelectMenu", true);
    AllowRange("WallDispModeSubMenu", 0, 2, true);
}
void ViewCombo(bool on = true) {
    SetToolButtonEnabled(0, 39, on ? -1 : 0);
}
void LayerCombo(bool on) {
    SetLayerComboEnabled(on);
}
void SelectionEditSet() {
    for (const char* n : {"DeselectMenu", "CutMenu", "LockMenu", "DeleteMenu"})
        Allow(n, true);
    Allow("EditAttributeSubMenu", 0, true);
    Allow("CopyMenu", 0, true);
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
    for (const char* n : {"ExecuteXQVMenu", "PersModeMenu"})
        Allow(n, true);
    for (const char* n : {"ImagePrintMenu", "WalkThroughMenu"})
        En(n, treeClosed);
    for (const char* n : {"InitMenu", "OpenMenu", "PartsLevelViewMenu"})
        Allow(n, treeClosed);
    AllowRange("WriteMenu", 0, 2, treeClosed);
    AllowRange("OpenFileName", 0, 7, treeClosed);
    AllowRange("AutoSaveFile", 0, 4, treeClosed);
    if (auto* c = Ctl()) {
        for (int16_t i = 1; i <= 3; ++i)
            EnMember(c->TabStrip1, i, true);
        EnMember(c->TabStrip1, 4, treeClosed);
    }
    UpdateUndoMenus();
    Allow("EditModeMenu", true);
    Mark("EditModeMenu", false);
    for (const char* n : {"ModelCreateMenu", "AlignModelMenu", "PartsDispModeSelectMenu"})
        En(n, false);
    for (const char* n : {"DeselectMenu", "LockMenu", "CutMenu", "PasteMenu", "DeleteMenu",
                          "SetAttributeMenu", "SetObjectMenu", "ModelActionMenu", "RouteMenu",
                          "SensorMenu", "MoveDownMenu", "SetTransparentToPartsMenu",
                          "ViewActionMenu", "CopyToUserPartsMenu", "OpenWindowMode"})
        Allow(n, false);
    AllowRange("EditAttributeSubMenu", 0, 4, false);
    Allow("EditAttributeSubMenu", 6, false);
    AllowRange("CopyMenu", 0, 1, false);
    AllowRange("MoveUpMenu", 0, 1, false);
    if (Hooks().EnableTreeLevelUp)
        Hooks().EnableTreeLevelUp(false);
    AllowRange("WallDispModeSubMenu", 0, 2, false);
    Allow("AddPartsToListMenu", false);
    Mark("AddPartsToListMenu", false);
    Mark("AlignToGridMenu", (view::Engine().GetGridMode() & 1) != 0);
    if (Shell().BothViewMode >= 1)
        Mark("BothViewChange", Shell().BothViewMode, false);
    Mark("OrthogonalViewChange", Shell().OrthogonalViewMode, false);
    CheckPerspectiveModeItem(Shell().PerspectiveViewMode, false);
    AllowRange("BothViewChange", 1, 2, true);
    AllowRange("OrthogonalViewChange", 1, 2, true);
    AllowRange("PerspectiveViewChange", 0, 8, true);
    for (const char* n : {"FovyMenu", "ViewDatabase"})
        En(n, true);
    for (const char* n : {"ViewTwoPointMenu", "ViewEasySetMenu", "CreateChildPartsMenu",
                          "RegisterView", "StartWalkThrough", "AutoPlayMenu"})
        Allow(n, true);
    Allow("PerspectiveViewChange2", 2, true);
    Allow("FovySelectMenuA", 0, true);
    AllowRange("LeadMenu", 0, 1, true);
    AllowRange("ExportDataMenu", 0, 1, true);
    Allow("DispModeMenu", 5, true);
    if (auto* c = Ctl()) {
        EnWidget(c->WalkNameComboNew, true);
        EnWidget(c->PollingChk, true);
    }
    En("SpeedMenu", false);
    for (const char* n : {"StopWalkThrough", "RegisterWalkThrough", "StopRegister", "ExitPlay",
                          "WalkUndoMenu"})
        Allow(n, false);
    Allow("PerspectiveViewChange2", 1, Kxi_GetProjectionMode(0, 0) != 1);
    {
        // The telephoto and wide-angle item names the field of view of the view in force.
        KxVec3 eye{}, dir{};
        float fovy = 0, bank = 0, dist = 0;
        char viewName[KX_TEXT_CAPACITY + 4] = {};
        Kxi_GetView(0, 0, &eye, &dir, &fovy, &bank, &dist, viewName);
        MainWindow::SetFovyMenuCaption(0, 0, fovy);
    }
    {
        auto* c = Ctl();
        const bool lights = c && (Shown(c->LightPaletteBase) || Shown(c->SunnyPaletteBase));
        Allow("LightMenu", !lights);
    }
    // The walk-path group.
    const int32_t paths = Kxi_GetPathNum();
    auto* c = Ctl();
    auto playback = [&](bool on) {
        for (const char* n : {"PlayWalkThrough", "AVIOutputMenu"})
            Allow(n, on);
        if (c) {
            EnWidget(c->RewCmd, on);
            EnWidget(c->CueCmd, on);
            EnWidget(c->WalkPlaySlider, on);
            EnWidget(c->PlayCmd, on);
            SetPicture(c->AVCmd, on ? QString() : ProgramFile(QStringLiteral("bitmap/palwalkD14.bmp")));
        }
    };
    if (mode == CommandMode::NumericViewpoint || paths < 2) {
        Allow("LeadMenu", 2, false);
        Allow("LeadMenu", 3, false);
        playback(!(mode == CommandMode::NumericViewpoint || paths < 1));
    } else {
        playback(true);
        Allow("LeadMenu", 2, true);
        Allow("LeadMenu", 3, true);
    }
    char name[KX_TEXT_CAPACITY + 4] = {};
    Allow("DeleteViewMenu", Kxi_GetViewNameTop(1, name) != -1);
    if (HasMenu(QStringLiteral("WriteVRMLMenu")))
        Menu(QStringLiteral("WriteVRMLMenu")).SetVisible(false);
    Allow("MeasureMenu", true);
    Mark("MeasureMenu", false);
    ViewCombo(false);
    LayerCombo(false);
    const bool navi = c && Shown(c->NaviBase);
    Allow("LookChangeMenu", 0, treeClosed && navi);
    Allow("LookChangeMenu", 1, treeClosed && navi);
    MainWindow::UpdateLightAndBackUndo();
    Allow("MakeColorFileMenu",
          Shell().PaletteType == PaletteKind::Colours && MainWindow::GetPalInfoTabpos() == 1);
    if (c) {
        const bool lightBase = Shown(c->LightPaletteBase);
        ShowMember(c->ViewBar, 7, mode == CommandMode::WalkThrough);
        ShowMember(c->ViewBar, 2, mode != CommandMode::WalkThrough);
        ShowMember(c->ViewBar, 3, mode != CommandMode::WalkThrough && !lightBase);
        ShowMember(c->ViewBar, 8, lightBase);
        SetPicture(c->PalDiagIntrBtn, QString());
    }
    QW_MAIN::CheckShapeCreateMenu(-1);
    UpdatePaneImageMenus();
}

// Idle viewing.
void IdleMenus() {
    const auto& sel = CurrentSelection();
    SetFileMenusEnabled(true);
    Allow("DeselectMenu", sel.SelectedPart != -1 || sel.ShapeModel != -1);
    En("ModelCreateMenu", true);
    PasteRule();
    LevelUpRule();
    CameraCheckRule();
    if (Ui().OpenViewDialogKind == 2) {
        // Idle ends camera dragging: the open dialog's box and the drag mode go off
        // together, as the box's own click would take it off.
        if (auto setDragMode = Hooks().SetCameraDragMode)
            setDragMode(0, 2);
        DialogLock({"FileMenu", "EditMenu", "WalkThroughMenu"});
    }
    ViewCombo();
    LayerCombo(true);
    Allow("OpenWindowMode", true);
    DisplayGroup();
    QW_MAIN::UpdateViewCursorFiles();
}

// Selecting, nothing selected.
void SelectModeMenus() {
    Mark("EditModeMenu", true);
    En("ModelCreateMenu", true);
    PasteRule();
    LevelUpRule();
    Allow("SensorMenu", true);
    Allow("OpenWindowMode", true);
    ViewCombo();
    LayerCombo(true);
    DisplayGroup();
}

// A part selected.
void PartSelectedMenus() {
    const auto& sel = CurrentSelection();
    Mark("EditModeMenu", true);
    SelectionEditSet();
    En("ModelCreateMenu", true);
    Allow("EditAttributeSubMenu", 3, true);
    Allow("EditAttributeSubMenu", 4, true);
    Allow("CopyMenu", 1, true);
    PasteRule();
    En("AlignModelMenu", true);
    for (const char* n : {"SetAttributeMenu", "SetObjectMenu", "ModelActionMenu", "RouteMenu"})
        Allow(n, true);
    LevelUpRule();
    for (const char* n : {"MoveDownMenu", "SetTransparentToPartsMenu", "AddPartsToListMenu"})
        Allow(n, true);
    if (sel.SelectedPart != -1) {
        int32_t layer = 0;
        Kxi_GetPartsLayerDispSW(sel.SelectedPart, &layer);
        Mark("AddPartsToListMenu", layer == 1);
    }
    Allow("SensorMenu", true);
    Allow("EditAttributeSubMenu", 6, true);
    Allow("OpenWindowMode", true);
    ViewCombo();
    LayerCombo(true);
    DisplayGroup();
    Allow("CopyToUserPartsMenu", true);
    bool action = false;
    if (sel.SelectedPart != -1) {
        const int32_t model = Kxi_GetPartsModelIndex(sel.SelectedPart);
        action = model != -1 && Kxi_CheckAction(model) == 0 && Kxi_GetActionNum(model) >= 2;
    }
    Allow("ViewActionMenu", action);
}

// The parts property sheet or a shape dialog open.
void PropertyDialogMenus() {
    DialogLock({"EditMenu", "FileMenu", "ViewMenu", "WalkThroughMenu", "ToolMenu",
                "EnvironmentMenu"});
    for (const char* n : {"MeasureMenu", "ExecuteXQVMenu"})
        Allow(n, false);
    Mark("EditModeMenu", true);
    AllowRange("BothViewChange", 1, 2, false);
    AllowRange("OrthogonalViewChange", 1, 2, false);
    Allow("DispModeMenu", 5, false);
}

// A shape selected.
void ShapeSelectedMenus() {
    Mark("EditModeMenu", true);
    SelectionEditSet();
    En("ModelCreateMenu", true);
    PasteRule();
    Allow("EditAttributeSubMenu", 2, true);
    Allow("EditAttributeSubMenu", 1, true);
    En("AlignModelMenu", true);
    LevelUpRule();
    Allow("SensorMenu", true);
    Allow("OpenWindowMode", true);
    ViewCombo();
    LayerCombo(true);
    DisplayGroup();
}

// A light dialog or the simple viewpoint dialog open.
void LightOrViewpointDialogMenus(CommandMode mode) {
    DialogLock({"FileMenu", "EditMenu", "ViewMenu", "ToolMenu", "WalkThroughMenu",
                "EnvironmentMenu"});
    for (const char* n : {"MeasureMenu", "ExecuteXQVMenu"})
        Allow(n, false);
    DisplayGroup();
    if (mode == CommandMode::LightDialog)
        ViewCombo();
    AllowRange("BothViewChange", 1, 2, false);
    AllowRange("OrthogonalViewChange", 1, 2, false);
    Allow("DispModeMenu", 5, false);
}

// The texture or colour dialog of a part or shape open.
void TextureDialogMenus() {
    DialogLock({"FileMenu", "EditMenu", "ViewMenu", "WalkThroughMenu", "EnvironmentMenu"});
    Allow("MeasureMenu", false);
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
    for (const char* n : {"StopWalkThrough", "RegisterWalkThrough", "PlayWalkThrough",
                          "MeasureMenu", "AVIOutputMenu"})
        Allow(n, false);
    AllowRange("LeadMenu", 2, 3, false);
    AllowRange("ExportDataMenu", 0, 1, false);
    if (c)
        SetPicture(c->AVCmd, ProgramFile(QStringLiteral("bitmap/palwalkD14.bmp")));
}

// The file browser choosing a file.
void FileBrowserMenus() {
    DialogLock({"FileMenu", "EditMenu", "ViewMenu", "DispMenu", "ToolMenu", "WalkThroughMenu",
                "EnvironmentMenu"});
    Allow("MeasureMenu", false);
}

// A shape being drawn with the mouse.
void ShapeDrawingMenus() {
    const auto& sel = CurrentSelection();
    En("FileMenu", false);
    for (const char* n : {"EditMenu", "ViewMenu", "ModelCreateMenu", "EnvironmentMenu"})
        En(n, true);
    Allow("OpenWindowMode", true);
    Mark("EditModeMenu", false);
    QW_MAIN::CheckShapeCreateMenu(Ui().CurrentShapeKind);
    if (sel.SelectedPart != -1 || sel.HasShape()) {
        SelectionEditSet();
        Allow("EditAttributeSubMenu", 2, true);
        Allow("EditAttributeSubMenu", 1, true);
        En("AlignModelMenu", true);
    }
    PasteRule();
    LevelUpRule();
    ViewCombo();
    LayerCombo(true);
    DisplayGroup();
    Allow("MeasureMenu", false);
}

// Sensors being defined.
void SensorMenus() {
    DialogLock({"FileMenu", "EditMenu", "ViewMenu", "ToolMenu", "WalkThroughMenu",
                "EnvironmentMenu"});
    Allow("MeasureMenu", false);
    En("DispMenu", true);
}

// A camera path edited on the timeline.
void CameraPathMenus() {
    CameraCheckRule();
    DialogLock({"FileMenu", "EditMenu", "EnvironmentMenu", "WalkThroughMenu"});
    for (const char* n : {"PlayWalkThrough", "MeasureMenu", "ExecuteXQVMenu"})
        Allow(n, false);
    Allow("FovySelectMenuA", 0, false);
    DisplayGroup();
    ViewCombo();
    Allow("DispModeMenu", 5, false);
    En("ToolMenu", false);
    QW_MAIN::UpdateViewCursorFiles();
}

// Measuring distances.
void MeasureModeMenus() {
    Mark("MeasureMenu", true);
    En("ViewDatabase", false);
    Allow("RegisterView", false);
    AllowRange("ExportDataMenu", 0, 1, false);
}

// A multiple selection.
void MultipleSelectionMenus() {
    Mark("EditModeMenu", true);
    Allow("DeselectMenu", true);
    Allow("EditAttributeSubMenu", 0, true);
    Allow("DeleteMenu", true);
}

// The interior diagnosis palette shown.
void DiagnosisPaletteMenus() {
    auto* c = Ctl();
    DisplayGroup();
    if (c)
        SetPicture(c->PalDiagIntrBtn, ProgramFile(QStringLiteral("bitmap/PalDiagIntr_1.bmp")));
}

// A light edited in the light palette, or the daylight palette shown.
void LightPaletteMenus(CommandMode mode) {
    En("ModelCreateMenu", false);
    for (const char* n : {"ViewEasySetMenu", "CreateChildPartsMenu", "LightMenu",
                          "PartsLevelViewMenu", "OpenWindowMode", "MeasureMenu", "MoveDownMenu"})
        Allow(n, false);
    Allow("DispModeMenu", 5, false);
    if (mode == CommandMode::LightPalette)
        Allow("PerspectiveViewChange2", 1, false);
    AllowRange("MoveUpMenu", 0, 1, false);
    PasteRule();
    ViewCombo();
    LayerCombo(true);
    DisplayGroup();
}

void EnablePerspectiveModes(bool on) {
    for (int16_t i : {0, 1, 2, 4, 5, 6, 8})
        Allow("PerspectiveViewChange", i, on);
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
    for (const char* n : {"SpeedMenu", "ViewMenu"})
        En(n, true);
    for (const char* n : {"WalkHomeMenu", "StopRegister", "RegisterView"})
        Allow(n, true);
    for (const char* n : {"FileMenu", "EditMenu", "DispMenu", "ToolMenu", "EnvironmentMenu"})
        En(n, false);
    for (const char* n : {"StopWalkThrough", "AutoPlayMenu", "RegisterWalkThrough",
                          "PlayWalkThrough", "AVIOutputMenu", "WalkUndoMenu", "StartWalkThrough"})
        Allow(n, false);
    AllowRange("LeadMenu", 0, 3, false);
    Mark("OrthogonalViewChange", Shell().OrthogonalViewMode, true);
    EnablePerspectiveModes(false);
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
    SetFileMenusEnabled(false);
    if (c) {
        EnWidget(c->WalkNameComboNew, false);
        EnWidget(c->PollingChk, false);
    }
    Allow("AutoPlayMenu", false);
    EnableWalkButtons(c, false);
    AllowRange("LeadMenu", 0, 3, false);
    En("SpeedMenu", false);
    Allow("AVIOutputMenu", false);
    En("FovyMenu", true);
    for (const char* n : {"StopWalkThrough", "ExitPlay"})
        Allow(n, true);
    if (c)
        SetPicture(c->AVCmd, ProgramFile(QStringLiteral("bitmap/palwalkD14.bmp")));
    for (const char* n : {"EditMenu", "DispMenu", "ViewMenu", "EnvironmentMenu"})
        En(n, false);
    for (const char* n : {"WalkUndoMenu", "WalkHomeMenu", "PlayWalkThrough",
                          "RegisterWalkThrough", "RegisterView", "StartWalkThrough"})
        Allow(n, false);
    ViewCombo(false);
}

// Walking.
void WalkNavigationMenus(MainWindowControls* c) {
    Allow("ExitPlay", false);
    CameraCheckRule();
    EnableWalkButtons(c, true);
    ViewCombo();
    SetFileMenusEnabled(false);
    for (const char* n : {"SpeedMenu", "FovyMenu"})
        En(n, true);
    for (const char* n : {"WalkHomeMenu", "StopWalkThrough", "AutoPlayMenu",
                          "RegisterWalkThrough"})
        Allow(n, true);
    En("EditMenu", false);
    for (const char* n : {"DispMenu", "ViewMenu"})
        En(n, true);
    AllowRange("BothViewChange", 1, 2, true);
    AllowRange("OrthogonalViewChange", 1, 2, true);
    EnablePerspectiveModes(false);
    En("ViewDatabase", true);
    for (const char* n : {"ToolMenu", "EnvironmentMenu"})
        En(n, false);
    for (const char* n : {"DeleteViewMenu", "WalkUndoMenu", "StartWalkThrough"})
        Allow(n, false);
    QW_MAIN::UpdateViewCursorFiles();
}

// Walk-through: walking, recording a path or playing one back.
void WalkThroughMenus() {
    auto* c = Ctl();
    Allow("MeasureMenu", false);
    AllowRange("ExportDataMenu", 0, 1, false);
    DisplayGroup();
    Allow("ViewEasySetMenu", false);
    Allow("FovySelectMenuA", 0, false);
    Allow("ExecuteXQVMenu", false);
    AllowRange("PerspectiveViewChange2", 1, 2, false);
    Mark("PersModeMenu", false);
    Allow("PersModeMenu", false);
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
        MeasureModeMenus();
        break;
    case CommandMode::MultipleSelection:
        MultipleSelectionMenus();
        break;
    case CommandMode::SunlightCheckPoint:
        DisplayGroup();
        break;
    case CommandMode::InteriorCheck:
        DiagnosisPaletteMenus();
        break;
    case CommandMode::Eyedropper:
        ViewCombo();
        break;
    case CommandMode::LightPalette:
    case CommandMode::SunlightPalette:
        LightPaletteMenus(mode);
        break;
    case CommandMode::PickResult:
    case CommandMode::WalkPlayback:
    case CommandMode::OtherWalk:
    case CommandMode::Rendering:
    case CommandMode::GroupSheet:
    case CommandMode::Startup:
        break;
    }
}

void ReturnToFloorPlan(CommandMode mode) {
    bool flag = Ui().OpenViewDialogKind == 0 && !TreeOpen() && mode != CommandMode::PartSheet &&
                mode != CommandMode::ShapeDialog && mode != CommandMode::LightDialog &&
                mode != CommandMode::ViewpointDialog && mode != CommandMode::Rendering &&
                Materials().FileSelectFormOpen != -1 && IsEn("FileMenu");
    if (!flag)
        return;
    auto caption = [](const QString& text) {
        if (auto set = Hooks().SetVidiviMenuCaption)
            set(text);
    };
    auto& engine = view::Engine();
    if (engine.GetWizardPartsNumEx(2) >= 1) {
        caption(QStringLiteral("間取り編集に戻る(&Z)"));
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
    Hooks().Mai_SetVidiviMenuEnabled(flag);
}

void RaytraceOutput(CommandMode mode) {
    if (mode == CommandMode::Idle || IsSelecting(mode) || mode == CommandMode::ShapeDrawing ||
        mode == CommandMode::LightPalette) {
        const int32_t part = Ui().PartsLayerMode == 0 ? CurrentSelection().LevelPart
                                                          : CurrentSelection().LayerPart;
        Allow("RaytraceFileMenu", PartHasShapes(part) && !TreeOpen());
    } else if (mode == CommandMode::Rendering) {
        Allow("RaytraceFileMenu", false);
    } else {
        return;
    }
    const bool on = IsEn("RaytraceFileMenu");
    for (int16_t i : {2, 6, 7, 3})
        Allow("ExportDataMenu", i, on);
}
} // namespace

void SetFileMenusEnabled(bool enabled) {
    const bool closed = !TreeOpen();
    En("ImagePrintMenu", enabled && closed);
    for (const char* n : {"InitMenu", "OpenMenu"})
        Allow(n, enabled && closed);
    AllowRange("WriteMenu", 1, 2, enabled && closed);
    AllowRange("OpenFileName", 0, 7, enabled && closed);
    AllowRange("AutoSaveFile", 0, 4, enabled && closed);
    for (const char* n : {"ReadMenu", "WriteVRMLMenu", "CopyClipboardMenu", "PrintMenu"})
        En(n, enabled);
    for (const char* n : {"OpenScriptMenu", "RaytraceFileMenu", "SendMailMenu"})
        Allow(n, enabled);
    AllowRange("ImportDataMenu", 0, 1, enabled);
    Allow("WriteMenu", 0, enabled && closed);
    const bool ray = IsEn("RaytraceFileMenu");
    for (int16_t i : {2, 6, 7, 3})
        Allow("ExportDataMenu", i, ray);
    AllowRange("ExportDataMenu", 0, 1, enabled && closed);
    AllowRange("GazouKakouMenu", 0, 1, enabled && Shell().HasTextureWizard);
}

void ApplyOutputRangeMenuLimits() {
    int16_t editorMode = 0, status = 0;
    if (!App().IsTessaform() || !MainWindow::OutputRangeState(editorMode, status))
        return;
    switch (editorMode) {
    case 3:
        Allow("EditModeMenu", false);
        if (status == 2)
            for (int16_t i : {4, 5, 8})
                Allow("PerspectiveViewChange", i, false);
        Allow("OrthogonalViewChange", 2, false);
        Allow("ViewTwoPointMenu", false);
        break;
    case 4:
        Allow("EditModeMenu", false);
        Allow("PerspectiveViewChange", 5, false);
        Allow("PerspectiveViewChange", 8, false);
        Allow("OrthogonalViewChange", 2, false);
        Allow("ViewTwoPointMenu", false);
        break;
    case 5:
        Allow("EditModeMenu", false);
        Allow("PerspectiveViewChange", 5, false);
        Allow("PerspectiveViewChange", 8, false);
        break;
    default:
        break;
    }
}

const MenuDecisions& ModeMenuDecisions() {
    return Ui().ModeMenus;
}

MainWindow::MenuState AsModeDecides(const QString& name) {
    return DecidedMenuState(name, {&ModeMenuDecisions});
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
    if (!IsSelecting(mode) && mode != CommandMode::ImageChoice) {
        Mark("OpenWindowMode", false);
        if (auto* c = Ctl(); c && c->ModelingToolBar) {
            Ui().ControlEventsEnabled = 0;
            c->ModelingToolBar->SetButtonState(2, 0);
            Ui().ControlEventsEnabled = -1;
        }
    }
    if (Hooks().Kxb_AutoSave)
        Hooks().Kxb_AutoSave();
    QW_MAIN::ResetDragState(true);
    if (CurrentSelection().CreatingShapeKind == -1 && mode != CommandMode::Measure &&
        !IsCk("OpenWindowMode"))
        if (MainWindowForm* w = MainWindowForm::InstanceIfLoaded())
            w->unsetCursor();
    MainWindow::Mai_SpuitExecute(-2, 0, 0);
    if (Hooks().AbortSunnyPalette)
        Hooks().AbortSunnyPalette();
    if (Hooks().WindowTitle)
        Hooks().WindowTitle();
    RecordCommandMode(mode);
    CurrentSelection().SelectedByPress = 0;
    CommonState(mode);
    ModeChanges(mode);
    Kxb_ChangeStatusbar(mode);
    ReturnToFloorPlan(mode);
    RaytraceOutput(mode);
    ApplyOutputRangeMenuLimits();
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
        if (auto state = Hooks().SetUndoMenuState)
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

void CheckPerspectiveModeItem(int16_t mode, bool on) {
    Mark("PerspectiveViewChange", mode, on);
    if (mode == 6 || mode == 7)
        Mark("PerspectiveViewChange2", int16_t(mode - 5), on);
}

void SetCommandModeRefresh(bool refresh) {
    Ui().CommandModeRefresh = refresh;
}

} // namespace tessaline::QW_UICTL
