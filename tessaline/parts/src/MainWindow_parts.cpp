#include "parts/MainWindow_parts.h"

#include "parts/PartsCommands.h"
#include "ui/UiState.h"
#include "parts/PartServices.h"
#include "parts/PartLights.h"
#include "shell/globals.h"
#include "parts/ActionView.h"
#include "parts/ActionViewForm.h"
#include "parts/MainWindow_levels.h"
#include "parts/AllocateBaseForm.h"
#include "parts/Atr_SetForm.h"
#include "parts/Lev_WindowForm.h"
#include "parts/Prt_OriginExForm.h"
#include "parts/Prt_OriginForm.h"
#include "parts/Viw_EasyForm.h"
#include "ui/FormPlacement.h"
#include "view/MainWindow_viewcmds.h"
#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/PRT_ALOC.h"
#include "parts/Prt_AllocateForm.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"
#include "view/qw_main/redraw.h"
#include "parts/PartsState.h"
#include "view/ViewState.h"

#include <shell/qw_main/guidance.h>

#include <kx3d/kx3d.h>
#include <qtforms/rt_format.h>

namespace tessaline::MainWindow {

void StartAllocateSelection() {
    SetModelCreateIndex(-1);
    QW_MAIN::ShowGuidance(QStringLiteral("Allocate"));
    const auto& s = CurrentSelection();
    if (s.HasShape()) {
        KxVec3 p{}, r{}, z{};
        Kxi_GetShapeOffset(s.ShapeModel, s.ShapeNumber, &p, &r, &z);
        SetSelectionOffset({QW_UTIL::FromKx(p), QW_UTIL::FromKx(r), QW_UTIL::FromKx(z)});
        Mai_AllocateObject(-1, s.ShapeModel, s.ShapeNumber, s.ShapeKind);
    } else {
        Mai_AllocateObject(s.SelectedPart, -1, -1, -1);
    }
    UpdateReCalcWireFlag();
}

void Mai_AllocateObject(int32_t, int32_t model, int32_t shape, int32_t kind) {
    const auto& s = CurrentSelection();
    if (model == -1 || shape == -1) {
        // With nothing to open, nothing would unlock the layer controls again: lock nothing.
        if (s.SelectedPart == -1 && s.GroupPart == -1)
            return;
        QW_UICTL::SetCommandMode(s.GroupPart != -1 ? CommandMode::GroupSheet
                                                   : CommandMode::PartSheet);
        Prt_AllocateForm::Instance().Show(MainWindowForm::InstanceIfLoaded());
        SetOpenDialog(1);
    } else if (kind == 11) {
        // A plug-in shape is edited by running its plug-in again, to its end: no dialog stays
        // open, so neither the mode nor a lock of the layer controls is left behind.
        SetNewShape(0);
        Parts().ShapeModelExisted = 1;
        QW_UICTL::SetCommandMode(CommandMode::ShapeDialog);
        if (parts::ShapeDialogsTable().PluginShowPanel)
            parts::ShapeDialogsTable().PluginShowPanel();
        // A plug-in that is not installed here runs nothing and leaves the mode as it was set
        // above: with no dialog to close, the open dialog's lock would stay on the menus.
        if (Shell().CommandMode == CommandMode::ShapeDialog)
            QW_UICTL::SetCommandMode(CommandMode::ShapeSelected);
        return;
    } else {
        // A kind without a dialog opens nothing, and nothing would close the mode again.
        if (!((kind >= 0 && kind <= 10) || kind == 99))
            return;
        if (!parts::ShapeDialogsTable().ShowShapeDialog)
            return;
        // The dialog opens in its own mode: what it sets up as it loads is not undone by the
        // mode change.
        QW_UICTL::SetCommandMode(CommandMode::ShapeDialog);
        SetNewShape(0);
        Parts().ShapeModelExisted = 1;
        parts::ShapeDialogsTable().ShowShapeDialog(static_cast<int16_t>(kind));
        SetOpenShapeDialog(static_cast<int16_t>(kind));
    }
    QW_UICTL::LockLayerControls();
}

void RootPropertyMenu_Click() {
    PRT_ALOC::ClearSelection();
    SelectPart(0);
    QW_UICTL::SetCommandMode(CommandMode::PartSheet);
    Prt_AllocateForm::Instance().Show(MainWindowForm::InstanceIfLoaded());
    SetOpenDialog(1);
    QW_UICTL::LockLayerControls();
}

void EditAttributeSubMenu_Click(int16_t Index) {
    switch (Index) {
    case 0: StartAllocateSelection(); break;
    case 1:
        if (auto edit = parts::SelectionMaterialsTable().EditSelectionTexture)
            edit();
        break;
    case 2:
        if (auto edit = parts::SelectionMaterialsTable().EditSelectionColor)
            edit();
        break;
    case 3: EditPartsLight(); break;
    case 4:
        if (auto show = parts::SelectionMaterialsTable().EnvMap_ShowDialog)
            show(CurrentSelection().SelectedPart);
        break;
    case 6: EditPartsBasePoint(0); break;
    default: break;
    }
}

void EditPartsLight() {
    if (parts::PartLightsTable().ExecutePartsLightForm)
        parts::PartLightsTable().ExecutePartsLightForm(true, nullptr);
}

void EditPartsBasePoint(int16_t flag) {
    if (flag != 0)
        return;
    Prt_OriginForm::Execute(CurrentSelection().SelectedPart);
    UpdateReCalcWireFlag();
}

bool IsActionPartAtPoint(float x, float y) {
    PickHit hit;
    // No handle pick; the object pick passes over the glass of windows and doors.
    if (PickHandleOrObject(3, x, y, hit, 0, 0, true) != 0)
        return false;
    const int32_t level = CurrentSelection().LevelPart;
    // The walk up ends at the level; a broken parent chain ends it too.
    for (int32_t p = hit.part, steps = 0; p >= 0 && steps < 10000;
         p = Kxi_GetParentPartsIndex(p), ++steps) {
        if (p == level)
            return false;
        const int32_t model = Kxi_GetPartsModelIndex(p);
        if (model >= 0 && Kxi_GetActionStatus(p) != -1)
            return true;
        if (Kxi_GetActionRouteNum(p) > 0)
            return true;
        if (model >= 0) {
            const int32_t attribute = Kxi_GetAttributeIndex(model);
            if (attribute >= 0 && Kxi_GetObjectNum(attribute) != 0)
                return true;
        }
    }
    return false;
}

void ShowActionView(int16_t, int32_t part, int16_t& result) {
    result = part > 0 ? ActionViewForm::Execute(part) : 0;
}

void ViewActionMenu_Click() {
    int16_t result = 0;
    ShowActionView(3, CurrentSelection().SelectedPart, result);
}

void SetAttributeMenu_Click() {
    QW_MAIN::ShowGuidance(QStringLiteral("SetAttribute"));
    Atr_SetForm::Mdl_AttrSetLoad(CurrentSelection().SelectedPart);
}

void AllocateBaseSet_Click() {
    AllocateBaseForm::Instance().ShowModal(MainWindowForm::InstanceIfLoaded());
    if (AllocateBaseForm* f = AllocateBaseForm::InstanceIfLoaded())
        f->UnloadWithMode(vbFormCode, false);
    Lev_WindowForm::SetWindowPosWhileOpen(QW_MAIN::kHwndTopmost);
}

void StartPointMenu_Click() {
    const auto& s = CurrentSelection();
    if (s.SelectedPart != -1)
        Prt_OriginExForm::Execute(0);
    else if (s.LevelPart != -1)
        Prt_OriginExForm::Execute(1);
}

} // namespace tessaline::MainWindow

namespace tessaline::MDL_MAIN {
bool IsShapeLocked(int32_t model, int32_t shape) {
    if (model == -1 || shape == -1)
        return false;
    int32_t move = 7, rotate = 7, size = 7;
    Kxi_GetShapeHandleControlSW(model, shape, &move, &rotate, &size);
    return move == 0 && rotate == 0 && size == 0;
}
bool IsCurrentShapeLocked() {
    const auto& s = CurrentSelection();
    return IsShapeLocked(s.ShapeModel, s.ShapeNumber);
}
void SetCurrentShapeLock(int16_t state) {
    const auto& s = CurrentSelection();
    if (!s.HasShape())
        return;
    const int32_t v = state == 1 ? 0 : 7;
    Kxi_SetShapeHandleControlSW(s.ShapeModel, s.ShapeNumber, v, v, v);
    int32_t mv = v, rt = v, sz = v;
    Kxi_GetShapeHandleControlSW(s.ShapeModel, s.ShapeNumber, &mv, &rt, &sz);
    Kxi_SetHandleControlSW(mv, rt, sz);
}
void SaveAllocateBase() {
    const auto& s = CurrentSelection();
    const int32_t key = Kxi_RegOpenKey("Environment");
    Kxi_RegSetValueLong(key, "AllocateType", s.BaseOption);
    const float plane[3] = {s.BasePosition.x, s.BasePosition.y, s.BasePosition.z};
    const char* planeNames[3] = {"BasePlaneX", "BasePlaneY", "BasePlaneZ"};
    const char* sideNames[3] = {"BaseDir0", "BaseDir1", "BaseDir2"};
    for (int i = 0; i < 3; ++i)
        Kxi_RegSetValueString(key, planeNames[i], rt::Format(plane[i]).toUtf8().constData());
    for (int i = 0; i < 3; ++i)
        Kxi_RegSetValueString(key, sideNames[i],
                              QByteArray::number(s.BaseSides[static_cast<size_t>(i)]).constData());
    Kxi_RegCloseKey(key);
}

int32_t GetAllocateLayer() {
    // The floor mode's placement entry takes it while one is chosen: the part that entry holds,
    // whatever else the layer part was last set to; without a chosen entry, and outside that
    // mode, the current level does.
    const auto& list = Ui().AllocateCombo;
    if (Ui().PartsLayerMode == 1 && list.current >= 0 && list.current < int(list.entries.size()))
        return list.entries[size_t(list.current)].part;
    return CurrentSelection().LevelPart;
}
} // namespace tessaline::MDL_MAIN

namespace tessaline::QW_MAIN {
void SetPartHandles(int32_t part) {
    const auto& s = CurrentSelection();
    if (part != -1 && part == s.GroupPart) {
        Kxi_SetHandleControlSW(7, 0, 0);
        return;
    }
    int32_t move = 7, rotate = 7, size = 7;
    Kxi_GetPartsHandleControlSW(part, &move, &rotate, &size);
    // Without the size-and-tilt box only the turn about the vertical is offered; a part file
    // may hold a set switch as -1.
    if (s.SizeTiltByMouse == 0) {
        if (rotate != 0)
            rotate = 4;
        size = 0;
    }
    Kxi_SetHandleControlSW(move, rotate, size);
}
} // namespace tessaline::QW_MAIN
