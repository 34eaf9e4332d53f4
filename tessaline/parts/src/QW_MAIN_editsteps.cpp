#include "parts/QW_MAIN_editsteps.h"
#include "parts/MenuItemStates.h"
#include <vector>
#include <qtforms/MenuItem.h>
#include "parts/PartLights.h"
#include "shell/MainWindow_menus.h"
#include "view/MainWindow_viewcmds.h"
#include "parts/PartMaterials.h"

#include "parts/CurrentSelection.h"
#include "parts/LEV_PRT.h"
#include "parts/MainWindow_levels.h"
#include "parts/MainWindow_parts.h"
#include "parts/PRT_ALOC.h"
#include "parts/PartsState.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/guidance.h"
#include "ui/QW_UICTL.h"
#include "ui/QW_UICTL_layers.h"
#include "ui/QW_UICTL_modes.h"
#include "ui/UiState.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_msgbox.h>
#include <tlos/msgbox.h>

namespace tessaline::QW_MAIN {

namespace {

QString PartName(int32_t part) {
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetPartsName(part, name);
    name[sizeof name - 1] = '\0';
    return QString::fromUtf8(name);
}

QString ShapeName(int32_t model, int32_t shape) {
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetShapeName(model, shape, name);
    name[sizeof name - 1] = '\0';
    return QString::fromUtf8(name);
}

bool ConfirmLockedDelete(const QString& name) {
    return rt::MsgBox(name + QStringLiteral(" を削除します、よろしいですか？"),
                      platform::MB_YESNO | platform::MB_DEFBUTTON2 | platform::MB_ICONEXCLAMATION,
                      QStringLiteral("確認")) != platform::IDNO;
}

void UpdateTreeMenu(int32_t shapeFlag) {
    if (Parts().TreeWindowOpen == -1)
        LEV_PRT::UpdateTreeMenuState(shapeFlag);
}

// The layer list is rebuilt after a part went or came; the level the user works in stays
// current unless the rebuild itself moved it, and then it is made current again.
void RefreshLayersKeepingLevel(bool floorEntry) {
    const auto& sel = CurrentSelection();
    const int32_t level = sel.LevelPart;
    QW_UICTL::RefreshLayerComboWithoutRedraw();
    if (Ui().PartsLayerMode != 0 && sel.LevelPart == level) {
        if (floorEntry)
            QW_UICTL::SelectAllocateFloor(sel.LayerPart);
        else
            QW_UICTL::SelectAllocateLayer(sel.LayerPart);
    } else if (Kxi_CheckPartsIndex(level) == 0) {
        MainWindow::Mai_DispSelectLevel(level, 0);
        QW_UICTL::SelectAllocateLayer(level);
    }
}

// Takes the selected part out of the model, its lights with it; cut keeps it in the buffer.
void RemoveSelectedPart(bool toBuffer) {
    const auto& sel = CurrentSelection();
    int32_t part = sel.SelectedPart;
    if (parts::PartLightsTable().DeletePartsLights)
        parts::PartLightsTable().DeletePartsLights(part);
    Kxi_SelectParts(-1);
    Kxi_SetHandleControlSW(7, 7, 7);
    if (toBuffer)
        Kxi_CutPartsToBuffer(part);
    else
        Kxi_DeleteParts(part);
    SetBufferKind(2);
    // The removal updates the tree's menus itself, and leaves them alone when the part had no
    // node.
    if (Parts().TreeWindowOpen == -1)
        LEV_PRT::RemovePartsNode(-1);
    RefreshLayersKeepingLevel(!toBuffer);
    PRT_ALOC::ClearSelection();
}

void RemoveSelectedShape(bool toBuffer) {
    const auto& sel = CurrentSelection();
    Kxi_SelectShape(sel.ShapeModel, -1);
    if (toBuffer)
        Kxi_CutShapeToBuffer(sel.ShapeModel, sel.ShapeNumber);
    else
        Kxi_DeleteShape(sel.ShapeModel, sel.ShapeNumber);
    SelectShape(sel.ShapeModel, -1);
    PRT_ALOC::ClearSelection();
    SetBufferKind(1);
    // The shape's node is gone and the tree stands on its model node, or on whatever node was
    // selected: the menus are that node's, not a shape's.
    if (Parts().TreeWindowOpen == -1) {
        LEV_PRT::RefreshShapeNodes();
        UpdateTreeMenu(0);
    }
}

} // namespace

bool DeleteSelection() {
    const auto& sel = CurrentSelection();
    MarkModified();
    if (sel.SelectedPart != -1) {
        if (PRT_ALOC::IsPartsLocked() == 1 && !ConfirmLockedDelete(PartName(sel.SelectedPart)))
            return false;
        RemoveSelectedPart(false);
    } else if (sel.HasShape()) {
        if (MDL_MAIN::IsCurrentShapeLocked() &&
            !ConfirmLockedDelete(ShapeName(sel.ShapeModel, sel.ShapeNumber)))
            return false;
        RemoveSelectedShape(false);
    }
    return true;
}

void CutSelection() {
    const auto& sel = CurrentSelection();
    ShowGuidance(QStringLiteral("Cut"));
    MarkModified();
    PRT_ALOC::BeginPasteStep(0, sel.SelectedPart, sel.ShapeModel, sel.ShapeNumber);
    if (sel.HasShape())
        RemoveSelectedShape(true);
    else if (sel.SelectedPart != -1)
        RemoveSelectedPart(true);
}

bool PasteFromBuffer() {
    const auto& sel = CurrentSelection();
    const bool shape = sel.BufferKind == 1;
    // Nothing in the buffer: the selection and the model stay as they were.
    if (shape ? Kxi_CheckShapeBuffer() != 1 : Kxi_CheckPartsBuffer() != 1)
        return false;
    MarkModified();
    ShowGuidance(QStringLiteral("Paste"));
    PRT_ALOC::ClearSelection();
    int32_t target = MDL_MAIN::GetAllocateLayer();
    if (shape) {
        int32_t model = Kxi_GetPartsModelIndex(target);
        if (model == -1) {
            model = Kxi_CreateModel();
            Kxi_AddModel(target, model);
        }
        const int32_t s = Kxi_PasteShapeFromBuffer(model);
        if (s < 0)
            return false;
        PRT_ALOC::ApplyPasteStep(-1, model, s);
        SelectShape(model, s);
        Kxi_SelectShape(model, s);
        int32_t move = 7, rotate = 7, size = 7;
        Kxi_GetShapeHandleControlSW(model, s, &move, &rotate, &size);
        Kxi_SetHandleControlSW(move, rotate, size);
        SetSelectedShapeKind(Kxi_GetShapeType(model, s));
        if (Parts().TreeWindowOpen == -1)
            LEV_PRT::RefreshCurrentLevel();
        QW_UICTL::SetCommandMode(CommandMode::ShapeSelected);
        return true;
    }
    int32_t n = Kxi_PastePartsFromBuffer(target);
    if (n < 0)
        return false;
    PRT_ALOC::SettlePastedPart(n);
    RefreshLayersKeepingLevel(true);
    SelectPart(n);
    Kxi_SelectParts(n);
    SetPartHandles(n);
    // The pasted part's whole branch, the parts below it as well, comes into the tree.
    if (Parts().TreeWindowOpen == -1)
        LEV_PRT::RebuildLevelTree(-1, -1);
    QW_UICTL::SetCommandMode(CommandMode::PartSelected);
    return true;
}

void SetPartsDrawTypeByGroup(int32_t part, int32_t type, int32_t group) {
    const int32_t top = part == -1 ? Kxi_GetTopPartsIndex() : part;
    if (top < 0)
        return;
    // Depth first in child order, without recursion: a deep tree cannot exhaust the stack.
    std::vector<int32_t> pending{top};
    while (!pending.empty()) {
        const int32_t p = pending.back();
        pending.pop_back();
        int32_t g = 0, reserved = 0;
        if (Kxi_GetPartsVisibleGroup(p, &g, &reserved) >= 0 && g == group)
            Kxi_SetPartsDrawType(p, type, 0);
        for (int32_t i = Kxi_GetChildPartsNum(p) - 1; i >= 0; --i)
            pending.push_back(Kxi_GetChildPartsIndex(p, i));
    }
}

void SetAllPartsDrawTypeByGroup(int32_t type, int32_t group) {
    SetPartsDrawTypeByGroup(0, type, group);
}

void UpdateCeilingFixtureDrawMode(bool redraw) {
    const auto navi = parts::PartMaterialsTable().Mai_IsCurrentNavi;
    const bool ceilingNavi =
        navi && navi({QStringLiteral("INMT_CEIL"), QStringLiteral("PRTS_CEIL")}) != 0;
    // Offered again outside the ceiling navigations; the view answers for its item.
    if (!ceilingNavi)
        Parts().MenuDecided.Enable(QStringLiteral("PartsDispDrawType"), true);
    Kxi_SetPartsDrawTypeEnabled(View().PartsDispMode != RoofDisplay::Shown &&
                                        Parts().CeilingFixtureDrawMode != 1 && !ceilingNavi
                                    ? 1
                                    : 0);
    if (redraw)
        RedrawAllViews();
    MainWindow::UpdateReCalcWireFlag();
}

} // namespace tessaline::QW_MAIN
