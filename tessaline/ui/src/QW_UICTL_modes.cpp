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
void Ck(const char* name, int16_t index, bool on) {
    const QString n = QString::fromLatin1(name);
    if (HasMenu(n, index))
        Menu(n, index).SetChecked(on);
}
void Ck(const char* name, bool on) {
    Ck(name, -1, on);
}
bool IsEn(const char* name, int16_t index = -1) {
    const QString n = QString::fromLatin1(name);
    return HasMenu(n, index) && Menu(n, index).Enabled();
}
bool IsCk(const char* name, int16_t index = -1) {
    const QString n = QString::fromLatin1(name);
    return HasMenu(n, index) && Menu(n, index).Checked();
}
void EnRange(const char* name, int16_t first, int16_t last, bool on) {
    for (int16_t i = first; i <= last; ++i)
        En(name, i, on);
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
    En("PasteMenu", (Kxi_CheckPartsBuffer() == 1 && kind == 2) ||
                        (Kxi_CheckShapeBuffer() == 1 && kind == 1));
}
void LevelUpRule() {
    if (CurrentSelection().LevelPart == 0)
        return;
    En("MoveUpMenu", 0, true);
    En("MoveUpMenu", 1, true);
    if (Hooks().EnableTreeLevelUp)
        Hooks().EnableTreeLevelUp(true);
}
void CameraCheckRule() {
    if (Shell().BothViewMode >= 1) {
        Ck("BothViewChange", Shell().BothViewMode, true);
    } else {
        Ck("OrthogonalViewChange", Shell().OrthogonalViewMode, true);
        CheckPerspectiveModeItem(Shell().PerspectiveViewMode, true);
    }
}
void DisplayGroup() {
    En("PartsDispModeSelectMenu", true);
    EnRange("WallDispModeSubMenu", 0, 2, true);
}
void ViewCombo(bool on = true) {
    SetToolButtonEnabled(0, 39, on ? -1 : 0);
}
void LayerCombo(bool on) {
    SetLayerComboEnabled(on);
}
void SelectionEditSet() {
    for (const char* n : {"DeselectMenu", "CutMenu", "LockMenu", "DeleteMenu"})
        En(n, true);
    En("EditAttributeSubMenu", 0, true);
    En("CopyMenu", 0, true);
}
void DialogLock(std::initializer_list<const char*> tops) {
    for (const char* n : tops)
        En(n, false);
}

void EraseMeasureBand(int16_t oldMode) {
    using namespace MainWindow;
    if (oldMode != 19 || View().measureClickCount != 1)
        return;
    if (View().DrawLinesMode != 0) {
        view::Engine().DeleteDiagram(View().measureClickPane, 3);
        view::Engine().Draw(View().measureClickPane);
    } else if (PictureBox* box = view::Pane(View().measureClickPane)) {
        box->Line(View().MeasureX, View().MeasureY, View().oldMeasureX, View().oldMeasureY, 0xFFFFFF);
    }
}

void CommonState(int16_t mode) {
    const bool treeClosed = !TreeOpen();
    for (const char* n : {"FileMenu", "EditMenu", "DispMenu", "ViewMenu", "ToolMenu",
                          "EnvironmentMenu", "HelpMenu", "ExecuteXQVMenu", "PersModeMenu"})
        En(n, true);
    for (const char* n : {"InitMenu", "OpenMenu", "ImagePrintMenu", "PartsLevelViewMenu",
                          "WalkThroughMenu"})
        En(n, treeClosed);
    EnRange("WriteMenu", 0, 2, treeClosed);
    EnRange("OpenFileName", 0, 7, treeClosed);
    EnRange("AutoSaveFile", 0, 4, treeClosed);
    if (auto* c = Ctl()) {
        for (int16_t i = 1; i <= 3; ++i)
            EnMember(c->TabStrip1, i, true);
        EnMember(c->TabStrip1, 4, treeClosed);
    }
    UpdateUndoMenus();
    En("EditModeMenu", true);
    Ck("EditModeMenu", false);
    for (const char* n :
         {"DeselectMenu", "ModelCreateMenu", "LockMenu", "CutMenu", "PasteMenu", "DeleteMenu",
          "SetAttributeMenu", "SetObjectMenu", "ModelActionMenu", "RouteMenu", "SensorMenu",
          "AlignModelMenu", "MoveDownMenu", "SetTransparentToPartsMenu", "ViewActionMenu",
          "CopyToUserPartsMenu", "OpenWindowMode", "PartsDispModeSelectMenu"})
        En(n, false);
    EnRange("EditAttributeSubMenu", 0, 4, false);
    En("EditAttributeSubMenu", 6, false);
    EnRange("CopyMenu", 0, 1, false);
    EnRange("MoveUpMenu", 0, 1, false);
    if (Hooks().EnableTreeLevelUp)
        Hooks().EnableTreeLevelUp(false);
    EnRange("WallDispModeSubMenu", 0, 2, false);
    En("AddPartsToListMenu", false);
    Ck("AddPartsToListMenu", false);
    Ck("AlignToGridMenu", (view::Engine().GetGridMode() & 1) != 0);
    Ck("GravityMenu", CurrentSelection().GravityOn != 0);
    if (Shell().BothViewMode >= 1)
        Ck("BothViewChange", Shell().BothViewMode, false);
    Ck("OrthogonalViewChange", Shell().OrthogonalViewMode, false);
    CheckPerspectiveModeItem(Shell().PerspectiveViewMode, false);
    EnRange("BothViewChange", 1, 2, true);
    EnRange("OrthogonalViewChange", 1, 2, true);
    EnRange("PerspectiveViewChange", 0, 8, true);
    for (const char* n : {"FovyMenu", "ViewTwoPointMenu", "ViewEasySetMenu",
                          "CreateChildPartsMenu", "ViewDatabase", "RegisterView",
                          "StartWalkThrough", "AutoPlayMenu"})
        En(n, true);
    En("PerspectiveViewChange2", 2, true);
    En("FovySelectMenuA", 0, true);
    EnRange("LeadMenu", 0, 1, true);
    EnRange("ExportDataMenu", 0, 1, true);
    En("DispModeMenu", 5, true);
    if (auto* c = Ctl()) {
        EnWidget(c->WalkNameComboNew, true);
        EnWidget(c->PollingChk, true);
    }
    for (const char* n : {"StopWalkThrough", "RegisterWalkThrough", "StopRegister", "ExitPlay",
                          "SpeedMenu", "WalkUndoMenu"})
        En(n, false);
    En("PerspectiveViewChange2", 1, Kxi_GetProjectionMode(0, 0) != 1);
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
        En("LightMenu", !lights);
    }
    // The walk-path group.
    const int32_t paths = Kxi_GetPathNum();
    auto* c = Ctl();
    auto playback = [&](bool on) {
        for (const char* n : {"PlayWalkThrough", "AVIOutputMenu"})
            En(n, on);
        if (c) {
            EnWidget(c->RewCmd, on);
            EnWidget(c->CueCmd, on);
            EnWidget(c->WalkPlaySlider, on);
            EnWidget(c->PlayCmd, on);
            SetPicture(c->AVCmd, on ? QString() : ProgramFile(QStringLiteral("bitmap/palwalkD14.bmp")));
        }
    };
    if (mode == 14 || paths < 2) {
        En("LeadMenu", 2, false);
        En("LeadMenu", 3, false);
        playback(!(mode == 14 || paths < 1));
    } else {
        playback(true);
        En("LeadMenu", 2, true);
        En("LeadMenu", 3, true);
    }
    char name[KX_TEXT_CAPACITY + 4] = {};
    En("DeleteViewMenu", Kxi_GetViewNameTop(1, name) != -1);
    if (HasMenu(QStringLiteral("WriteVRMLMenu")))
        Menu(QStringLiteral("WriteVRMLMenu")).SetVisible(false);
    En("MeasureMenu", true);
    Ck("MeasureMenu", false);
    ViewCombo(false);
    LayerCombo(false);
    const bool navi = c && Shown(c->NaviBase);
    En("LookChangeMenu", 0, treeClosed && navi);
    En("LookChangeMenu", 1, treeClosed && navi);
    MainWindow::UpdateLightAndBackUndo();
    // The panel stays on screen as a strip while folded: the tick follows the panel itself.
    Ck("NaviPaletteMenu", Materials().NaviShown);
    En("MakeColorFileMenu", Shell().PaletteType == 1 && MainWindow::GetPalInfoTabpos() == 1);
    if (c) {
        const bool lightBase = Shown(c->LightPaletteBase);
        ShowMember(c->ViewBar, 7, mode == 15);
        ShowMember(c->ViewBar, 2, mode != 15);
        ShowMember(c->ViewBar, 3, mode != 15 && !lightBase);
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
    En("DeselectMenu", sel.SelectedPart != -1 || sel.ShapeModel != -1);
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
    En("OpenWindowMode", true);
    DisplayGroup();
    QW_MAIN::UpdateViewCursorFiles();
}

// Selecting, nothing selected.
void SelectModeMenus() {
    Ck("EditModeMenu", true);
    En("ModelCreateMenu", true);
    PasteRule();
    LevelUpRule();
    En("SensorMenu", true);
    En("OpenWindowMode", true);
    ViewCombo();
    LayerCombo(true);
    DisplayGroup();
}

// A part selected.
void PartSelectedMenus() {
    const auto& sel = CurrentSelection();
    Ck("EditModeMenu", true);
    SelectionEditSet();
    En("ModelCreateMenu", true);
    En("EditAttributeSubMenu", 3, true);
    En("EditAttributeSubMenu", 4, true);
    En("CopyMenu", 1, true);
    PasteRule();
    for (const char* n : {"SetAttributeMenu", "SetObjectMenu", "AlignModelMenu",
                          "ModelActionMenu", "RouteMenu"})
        En(n, true);
    LevelUpRule();
    for (const char* n : {"MoveDownMenu", "SetTransparentToPartsMenu", "AddPartsToListMenu"})
        En(n, true);
    if (sel.SelectedPart != -1) {
        int32_t layer = 0;
        Kxi_GetPartsLayerDispSW(sel.SelectedPart, &layer);
        Ck("AddPartsToListMenu", layer == 1);
    }
    En("SensorMenu", true);
    En("EditAttributeSubMenu", 6, true);
    En("OpenWindowMode", true);
    ViewCombo();
    LayerCombo(true);
    DisplayGroup();
    En("CopyToUserPartsMenu", true);
    bool action = false;
    if (sel.SelectedPart != -1) {
        const int32_t model = Kxi_GetPartsModelIndex(sel.SelectedPart);
        action = model != -1 && Kxi_CheckAction(model) == 0 && Kxi_GetActionNum(model) >= 2;
    }
    En("ViewActionMenu", action);
}

// The parts property sheet or a shape dialog open.
void PropertyDialogMenus() {
    DialogLock({"EditMenu", "FileMenu", "ViewMenu", "WalkThroughMenu", "ToolMenu",
                "EnvironmentMenu", "MeasureMenu", "ExecuteXQVMenu"});
    Ck("EditModeMenu", true);
    EnRange("BothViewChange", 1, 2, false);
    EnRange("OrthogonalViewChange", 1, 2, false);
    En("DispModeMenu", 5, false);
}

// A shape selected.
void ShapeSelectedMenus() {
    Ck("EditModeMenu", true);
    SelectionEditSet();
    En("ModelCreateMenu", true);
    PasteRule();
    En("EditAttributeSubMenu", 2, true);
    En("EditAttributeSubMenu", 1, true);
    En("AlignModelMenu", true);
    LevelUpRule();
    En("SensorMenu", true);
    En("OpenWindowMode", true);
    ViewCombo();
    LayerCombo(true);
    DisplayGroup();
}

// A light dialog or the simple viewpoint dialog open.
void LightOrViewpointDialogMenus(int16_t mode) {
    DialogLock({"FileMenu", "EditMenu", "ViewMenu", "ToolMenu", "WalkThroughMenu",
                "EnvironmentMenu", "MeasureMenu", "ExecuteXQVMenu"});
    DisplayGroup();
    if (mode == 6)
        ViewCombo();
    EnRange("BothViewChange", 1, 2, false);
    EnRange("OrthogonalViewChange", 1, 2, false);
    En("DispModeMenu", 5, false);
}

// The texture or colour dialog of a part or shape open.
void TextureDialogMenus() {
    DialogLock({"FileMenu", "EditMenu", "ViewMenu", "WalkThroughMenu", "EnvironmentMenu",
                "MeasureMenu"});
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
    for (const char* n : {"StopWalkThrough", "RegisterWalkThrough", "PlayWalkThrough",
                          "EnvironmentMenu", "MeasureMenu", "AVIOutputMenu"})
        En(n, false);
    EnRange("LeadMenu", 2, 3, false);
    EnRange("ExportDataMenu", 0, 1, false);
    if (c)
        SetPicture(c->AVCmd, ProgramFile(QStringLiteral("bitmap/palwalkD14.bmp")));
}

// The file browser choosing a file.
void FileBrowserMenus() {
    DialogLock({"FileMenu", "EditMenu", "ViewMenu", "DispMenu", "ToolMenu",
                "WalkThroughMenu", "EnvironmentMenu", "MeasureMenu"});
}

// A shape being drawn with the mouse.
void ShapeDrawingMenus() {
    const auto& sel = CurrentSelection();
    En("FileMenu", false);
    for (const char* n : {"EditMenu", "ViewMenu", "ModelCreateMenu", "EnvironmentMenu",
                          "OpenWindowMode"})
        En(n, true);
    Ck("EditModeMenu", false);
    QW_MAIN::CheckShapeCreateMenu(Ui().CurrentShapeKind);
    if (sel.SelectedPart != -1 || sel.HasShape()) {
        SelectionEditSet();
        En("EditAttributeSubMenu", 2, true);
        En("EditAttributeSubMenu", 1, true);
        En("AlignModelMenu", true);
    }
    PasteRule();
    LevelUpRule();
    ViewCombo();
    LayerCombo(true);
    DisplayGroup();
    En("MeasureMenu", false);
}

// Sensors being defined.
void SensorMenus() {
    DialogLock({"FileMenu", "EditMenu", "ViewMenu", "ToolMenu", "WalkThroughMenu",
                "EnvironmentMenu", "MeasureMenu"});
    En("DispMenu", true);
}

// A camera path edited on the timeline.
void CameraPathMenus() {
    CameraCheckRule();
    DialogLock({"FileMenu", "EditMenu", "EnvironmentMenu", "WalkThroughMenu",
                "PlayWalkThrough", "MeasureMenu", "ExecuteXQVMenu"});
    En("FovySelectMenuA", 0, false);
    DisplayGroup();
    ViewCombo();
    En("DispModeMenu", 5, false);
    En("ToolMenu", false);
    QW_MAIN::UpdateViewCursorFiles();
}

// Measuring distances.
void MeasureModeMenus() {
    Ck("MeasureMenu", true);
    for (const char* n : {"ViewDatabase", "RegisterView"})
        En(n, false);
    EnRange("ExportDataMenu", 0, 1, false);
}

// A multiple selection.
void MultipleSelectionMenus() {
    Ck("EditModeMenu", true);
    En("DeselectMenu", true);
    En("EditAttributeSubMenu", 0, true);
    En("DeleteMenu", true);
}

// The interior diagnosis palette shown.
void DiagnosisPaletteMenus() {
    auto* c = Ctl();
    DisplayGroup();
    if (c)
        SetPicture(c->PalDiagIntrBtn, ProgramFile(QStringLiteral("bitmap/PalDiagIntr_1.bmp")));
}

// A light edited in the light palette, or the daylight palette shown.
void LightPaletteMenus(int16_t mode) {
    for (const char* n : {"ViewEasySetMenu", "CreateChildPartsMenu", "LightMenu",
                          "PartsLevelViewMenu", "OpenWindowMode", "MeasureMenu",
                          "ModelCreateMenu", "MoveDownMenu"})
        En(n, false);
    En("DispModeMenu", 5, false);
    if (mode == 27)
        En("PerspectiveViewChange2", 1, false);
    EnRange("MoveUpMenu", 0, 1, false);
    PasteRule();
    ViewCombo();
    LayerCombo(true);
    DisplayGroup();
}

void EnablePerspectiveModes(bool on) {
    for (int16_t i : {0, 1, 2, 4, 5, 6, 8})
        En("PerspectiveViewChange", i, on);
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
    for (const char* n : {"SpeedMenu", "WalkHomeMenu", "StopRegister", "ViewMenu",
                          "RegisterView"})
        En(n, true);
    for (const char* n : {"StopWalkThrough", "AutoPlayMenu", "RegisterWalkThrough",
                          "PlayWalkThrough", "AVIOutputMenu", "FileMenu", "EditMenu",
                          "DispMenu", "ToolMenu", "EnvironmentMenu", "WalkUndoMenu",
                          "StartWalkThrough"})
        En(n, false);
    EnRange("LeadMenu", 0, 3, false);
    Ck("OrthogonalViewChange", Shell().OrthogonalViewMode, true);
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
    En("AutoPlayMenu", false);
    EnableWalkButtons(c, false);
    EnRange("LeadMenu", 0, 3, false);
    En("SpeedMenu", false);
    En("AVIOutputMenu", false);
    for (const char* n : {"FovyMenu", "StopWalkThrough", "ExitPlay"})
        En(n, true);
    if (c)
        SetPicture(c->AVCmd, ProgramFile(QStringLiteral("bitmap/palwalkD14.bmp")));
    for (const char* n : {"EditMenu", "DispMenu", "ViewMenu", "EnvironmentMenu",
                          "WalkUndoMenu", "WalkHomeMenu", "PlayWalkThrough",
                          "RegisterWalkThrough", "RegisterView", "StartWalkThrough"})
        En(n, false);
    ViewCombo(false);
}

// Walking.
void WalkNavigationMenus(MainWindowControls* c) {
    En("ExitPlay", false);
    CameraCheckRule();
    EnableWalkButtons(c, true);
    ViewCombo();
    SetFileMenusEnabled(false);
    for (const char* n : {"SpeedMenu", "FovyMenu", "WalkHomeMenu", "StopWalkThrough",
                          "AutoPlayMenu", "RegisterWalkThrough"})
        En(n, true);
    En("EditMenu", false);
    for (const char* n : {"DispMenu", "ViewMenu"})
        En(n, true);
    EnRange("BothViewChange", 1, 2, true);
    EnRange("OrthogonalViewChange", 1, 2, true);
    EnablePerspectiveModes(false);
    En("ViewDatabase", true);
    for (const char* n : {"DeleteViewMenu", "ToolMenu", "EnvironmentMenu",
                          "WalkUndoMenu", "StartWalkThrough"})
        En(n, false);
    QW_MAIN::UpdateViewCursorFiles();
}

// Walk-through: walking, recording a path or playing one back.
void WalkThroughMenus() {
    auto* c = Ctl();
    En("MeasureMenu", false);
    EnRange("ExportDataMenu", 0, 1, false);
    DisplayGroup();
    En("ViewEasySetMenu", false);
    En("FovySelectMenuA", 0, false);
    En("ExecuteXQVMenu", false);
    EnRange("PerspectiveViewChange2", 1, 2, false);
    Ck("PersModeMenu", false);
    En("PersModeMenu", false);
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

void ModeChanges(int16_t mode) {
    switch (mode) {
    case 0:
        IdleMenus();
        break;
    case 1:
        SelectModeMenus();
        break;
    case 2:
        PartSelectedMenus();
        break;
    case 3:
    case 5:
        PropertyDialogMenus();
        break;
    case 4:
        ShapeSelectedMenus();
        break;
    case 6:
    case 7:
        LightOrViewpointDialogMenus(mode);
        break;
    case 8:
        TextureDialogMenus();
        break;
    case 10:
        VideoOutputMenus();
        break;
    case 11:
        FileBrowserMenus();
        break;
    case 12:
        ShapeDrawingMenus();
        break;
    case 13:
        SensorMenus();
        break;
    case 14:
        CameraPathMenus();
        break;
    case 15:
        WalkThroughMenus();
        break;
    case 19:
        MeasureModeMenus();
        break;
    case 21:
        MultipleSelectionMenus();
        break;
    case 24:
        DisplayGroup();
        break;
    case 25:
        DiagnosisPaletteMenus();
        break;
    case 26:
        ViewCombo();
        break;
    case 27:
    case 28:
        LightPaletteMenus(mode);
        break;
    default:
        break;
    }
}

void ReturnToFloorPlan(int16_t mode) {
    bool flag = Ui().OpenViewDialogKind == 0 && !TreeOpen() && mode != 3 && mode != 5 &&
                mode != 6 && mode != 7 && mode != 20 && Materials().FileSelectFormOpen != -1 &&
                IsEn("FileMenu");
    if (!flag)
        return;
    auto caption = [](const QString& text) {
        if (HasMenu(QStringLiteral("VidiviMenu")))
            Menu(QStringLiteral("VidiviMenu")).SetCaption(text);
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

void RaytraceOutput(int16_t mode) {
    if ((mode >= 0 && mode <= 5) || mode == 12 || mode == 27) {
        const int32_t part = View().PartsLayerMode == 0 ? CurrentSelection().LevelPart
                                                          : CurrentSelection().LayerPart;
        En("RaytraceFileMenu", PartHasShapes(part) && !TreeOpen());
    } else if (mode == 20) {
        En("RaytraceFileMenu", false);
    } else {
        return;
    }
    const bool on = IsEn("RaytraceFileMenu");
    for (int16_t i : {2, 6, 7, 3})
        En("ExportDataMenu", i, on);
}
} // namespace

void SetFileMenusEnabled(bool enabled) {
    const bool closed = !TreeOpen();
    for (const char* n : {"InitMenu", "OpenMenu", "ImagePrintMenu"})
        En(n, enabled && closed);
    EnRange("WriteMenu", 1, 2, enabled && closed);
    EnRange("OpenFileName", 0, 7, enabled && closed);
    EnRange("AutoSaveFile", 0, 4, enabled && closed);
    for (const char* n : {"OpenScriptMenu", "ReadMenu", "WriteVRMLMenu", "CopyClipboardMenu",
                          "PrintMenu", "RaytraceFileMenu", "SendMailMenu"})
        En(n, enabled);
    EnRange("ImportDataMenu", 0, 1, enabled);
    En("WriteMenu", 0, enabled && closed);
    const bool ray = IsEn("RaytraceFileMenu");
    for (int16_t i : {2, 6, 7, 3})
        En("ExportDataMenu", i, ray);
    EnRange("ExportDataMenu", 0, 1, enabled && closed);
    EnRange("GazouKakouMenu", 0, 1, enabled && Shell().HasTextureWizard);
}

void ApplyOutputRangeMenuLimits() {
    int16_t editorMode = 0, status = 0;
    if (!App().IsTessaform() || !MainWindow::OutputRangeState(editorMode, status))
        return;
    switch (editorMode) {
    case 3:
        En("EditModeMenu", false);
        if (status == 2)
            for (int16_t i : {4, 5, 8})
                En("PerspectiveViewChange", i, false);
        En("OrthogonalViewChange", 2, false);
        En("ViewTwoPointMenu", false);
        break;
    case 4:
        En("EditModeMenu", false);
        En("PerspectiveViewChange", 5, false);
        En("PerspectiveViewChange", 8, false);
        En("OrthogonalViewChange", 2, false);
        En("ViewTwoPointMenu", false);
        break;
    case 5:
        En("EditModeMenu", false);
        En("PerspectiveViewChange", 5, false);
        En("PerspectiveViewChange", 8, false);
        break;
    default:
        break;
    }
}

void SetControlEventsEnabled(bool on) {
    Ui().ControlEventsEnabled = on ? -1 : 0;
}

void SetToolbarSyncEnabled(bool on) {
    Ui().ToolbarSyncEnabled = on ? -1 : 0;
}

void SetCommandMode(int16_t mode) {
    const int16_t oldMode = Shell().CommandMode;
    MainWindow::ClosePropWindow();
    EraseMeasureBand(oldMode);
    if (!(mode >= 1 && mode <= 5) && mode != 11) {
        Ck("OpenWindowMode", false);
        if (auto* c = Ctl(); c && c->ModelingToolBar) {
            Ui().ControlEventsEnabled = 0;
            c->ModelingToolBar->SetButtonState(2, 0);
            Ui().ControlEventsEnabled = -1;
        }
    }
    if (Hooks().Kxb_AutoSave)
        Hooks().Kxb_AutoSave();
    QW_MAIN::ResetDragState(true);
    if (CurrentSelection().CreatingShapeKind == -1 && mode != 19 && !IsCk("OpenWindowMode"))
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
    EnableTextureTiling(mode == 0 ? IsTextureTiling() : false);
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
        if (!HasMenu(QStringLiteral("UndoMenu"), index))
            return;
        MenuItem& item = Menu(QStringLiteral("UndoMenu"), index);
        if (type != 0) {
            item.SetCaption(word + key + QStringLiteral(" ") + caption);
            item.SetEnabled(true);
        } else {
            item.SetCaption(word + key);
            item.SetEnabled(false);
        }
    };
    set(0, QStringLiteral("元に戻す"), QStringLiteral("(&U)"), undo.UndoType(1),
        undo.UndoCaption(1));
    set(1, QStringLiteral("やり直し"), QStringLiteral("(&R)"), undo.RedoType(1),
        undo.RedoCaption(1));
    SetToolButtonEnabled(0, 2, (IsEn("UndoMenu", 0) || IsEn("WalkUndoMenu")) ? -1 : 0);
    SetToolButtonEnabled(0, 4, IsEn("UndoMenu", 1) ? -1 : 0);
}

void CheckPerspectiveModeItem(int16_t mode, bool on) {
    Ck("PerspectiveViewChange", mode, on);
    if (mode == 6 || mode == 7)
        Ck("PerspectiveViewChange2", int16_t(mode - 5), on);
}

} // namespace tessaline::QW_UICTL
