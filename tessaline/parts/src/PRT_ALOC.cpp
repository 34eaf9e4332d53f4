/*
 * Keeps the selection state and the engine's parts and shapes in step. Offsets and names are
 * loaded from the engine into the selection, saved in Parts(), and written back by
 * ApplyCurrentOffset. Where several targets could be set, a group goes before a part and a part
 * before a shape. RestoreSavedOffset changes the selection state alone, so ApplyCurrentOffset has
 * to follow before the engine holds the old values again.
 */
#include "parts/PRT_ALOC.h"

#include "parts/LEV_PRT.h"
#include "parts/MainWindow_parts.h"
#include "parts/PartsState.h"
#include "parts/Prt_AllocateForm.h"
#include "ui/FeatureSteps.h"
#include "parts/PartAnimations.h"
#include "parts/PartServices.h"
#include "shell/ShellState.h"
#include "shell/globals.h"

#include <kx3d/kx3d.h>

#include <QByteArray>

namespace tessaline::PRT_ALOC {

using QW_UTIL::FromKx;
using QW_UTIL::ToKx;
using QW_UTIL::Vector3D;

namespace {
// Names cross the engine in 260-byte buffers.
QString Name(int32_t (*get)(int32_t, char*), int32_t index) {
    // Zero-filled, so a getter that writes nothing yields an empty name.
    char buf[KX_TEXT_CAPACITY + 4] = {};
    get(index, buf);
    return QString::fromUtf8(buf);
}

// The object's offset, or `otherwise` when the engine cannot read it.
OffsetTriple ReadPartOffset(int32_t part, const OffsetTriple& otherwise = {}) {
    KxVec3 p{}, r{}, s{};
    if (Kxi_GetPartsOffset(part, &p, &r, &s) >= 0)
        return {FromKx(p), FromKx(r), FromKx(s)};
    return otherwise;
}
OffsetTriple ReadShapeOffset(int32_t model, int32_t shape, const OffsetTriple& otherwise = {}) {
    KxVec3 p{}, r{}, s{};
    if (Kxi_GetShapeOffset(model, shape, &p, &r, &s) >= 0)
        return {FromKx(p), FromKx(r), FromKx(s)};
    return otherwise;
}
void WritePartOffset(int32_t part, const OffsetTriple& o) {
    const KxVec3 p = ToKx(o.Position), r = ToKx(o.Rotation), s = ToKx(o.Size);
    Kxi_SetPartsOffset(part, &p, &r, &s);
}
void WriteShapeOffset(int32_t model, int32_t shape, const OffsetTriple& o) {
    const KxVec3 p = ToKx(o.Position), r = ToKx(o.Rotation), s = ToKx(o.Size);
    Kxi_SetShapeOffset(model, shape, &p, &r, &s);
}
} // namespace

void ResetSelectionKeptValues() {
    // Assigning through the base-class reference resets just the SelectionKeptValues portion; the
    // other members of the parts state survive.
    static_cast<SelectionKeptValues&>(Parts()) = SelectionKeptValues{};
}

void ClearSelection() {
    const auto& s = CurrentSelection();
    if (Parts().TreeWindowOpen)
        LEV_PRT::ClearNodeHighlight();
    // Has to run while the shape's numbers are still held; ClearShapeSelection below drops them.
    if (s.ShapeModel > -1 && s.ShapeNumber > -1)
        Kxi_FixShape(s.ShapeModel, s.ShapeNumber);
    if (s.SelectedPart > -1 || s.GroupPart != -1) {
        Kxi_SelectParts(-1);
        Kxi_SetHandleControlSW(7, 7, 7);
    }
    SelectPart(-1);
    ClearShapeSelection();
    SetCreatingShapeKind(-1);
    SetDragKind(-1);
    SetSelectedByPress(0);
    DissolveGroupPart();
    // Runs after the group is dissolved, so the hook meets the parts back under their own parent.
    if (MainWindow::ModeChangeStepsTable().Kxb_AutoSave)
        MainWindow::ModeChangeStepsTable().Kxb_AutoSave();
    if (HasSelection(Shell().CommandMode))
        RecordCommandMode(CommandMode::Select);
}

// Hands the group's shapes and child parts to its parent and deletes the emptied group. Positions
// are relative, so the group's position is added to each: a child at x = 20 in a group at x = 100
// ends at 120. Rotation and size of the group are not carried over; SetPartHandles offers a group
// the move handles alone.
void DissolveGroupPart() {
    const auto& s = CurrentSelection();
    if (s.GroupPart == -1)
        return;
    const int32_t group = s.GroupPart;
    const int32_t parent = Kxi_GetParentPartsIndex(group);
    const int32_t gm = Kxi_GetPartsModelIndex(group);
    const OffsetTriple g = ReadPartOffset(group);
    auto shift = [&](OffsetTriple& o) {
        o.Position.x += g.Position.x;
        o.Position.y += g.Position.y;
        o.Position.z += g.Position.z;
    };
    if (gm != -1) {
        int32_t pm = Kxi_GetPartsModelIndex(parent);
        // Shapes live in a model, so a parent without one gets a new model before it can take
        // them.
        if (pm == -1) {
            pm = Kxi_CreateModel();
            Kxi_AddModel(parent, pm);
        }
        // Index 0 is taken each time, since the shapes behind it move forward as the first one
        // leaves. The returned index is the shape's place in the parent's model.
        while (Kxi_GetShapeNum(gm) > 0) {
            const int32_t moved = Kxi_MoveShape(gm, 0, pm);
            if (moved < 0)
                break; // an engine that refuses the move would loop for ever
            OffsetTriple o = ReadShapeOffset(pm, moved);
            shift(o);
            WriteShapeOffset(pm, moved, o);
        }
    }
    // Works like the shape loop: the first child is moved until none is left, and a refused move
    // ends it.
    while (Kxi_GetChildPartsNum(group) > 0) {
        const int32_t child = Kxi_GetChildPartsIndex(group, 0);
        if (Kxi_MoveParts(child, parent) < 0)
            break;
        OffsetTriple o = ReadPartOffset(child);
        shift(o);
        WritePartOffset(child, o);
    }
    Kxi_DeleteParts(group);
    Kxi_RestoreChildPartsIndices(parent);
    SetGroupPart(-1);
}

// An unreadable offset keeps the one already in the selection. The closing save makes this moment
// the state that RestoreSavedOffset returns to, even when nothing is selected.
void LoadCurrentOffset() {
    const auto& s = CurrentSelection();
    if (s.GroupPart != -1) {
        SetSelectionOffset(ReadPartOffset(s.GroupPart, s.Offset));
        SetSelectionName(Name(Kxi_GetPartsName, s.GroupPart));
    } else if (s.SelectedPart != -1) {
        SetSelectionOffset(ReadPartOffset(s.SelectedPart, s.Offset));
        SetSelectionName(Name(Kxi_GetPartsName, s.SelectedPart));
    } else if (s.HasShape()) {
        SetSelectionOffset(ReadShapeOffset(s.ShapeModel, s.ShapeNumber, s.Offset));
        char buf[KX_TEXT_CAPACITY + 4] = {};
        Kxi_GetShapeName(s.ShapeModel, s.ShapeNumber, buf);
        SetSelectionName(QString::fromUtf8(buf));
    }
    SaveCurrentOffset();
}

void SaveCurrentOffset() {
    const auto& s = CurrentSelection();
    Parts().SavedOffset = s.Offset;
    Parts().SavedName = s.Name;
}

void RestoreSavedOffset() {
    SetSelectionOffset(Parts().SavedOffset);
    SetSelectionName(Parts().SavedName);
}

void ApplyCurrentOffset() {
    const auto& s = CurrentSelection();
    const QByteArray name = s.Name.toUtf8();
    // A group gets its offset written but not its name.
    if (s.GroupPart != -1) {
        WritePartOffset(s.GroupPart, s.Offset);
    } else if (s.SelectedPart != -1) {
        WritePartOffset(s.SelectedPart, s.Offset);
        Kxi_SetPartsName(s.SelectedPart, name.constData());
    } else if (s.HasShape()) {
        WriteShapeOffset(s.ShapeModel, s.ShapeNumber, s.Offset);
        Kxi_SetShapeName(s.ShapeModel, s.ShapeNumber, name.constData());
    }
}

// Rereads the offset from the engine before the open dialog is filled, so the dialog shows what
// the engine now holds. A shape dialog takes precedence over a part dialog.
void RefreshPropertyDialog() {
    const auto& s = CurrentSelection();
    if (s.OpenShapeDialog != -1) {
        SetSelectionOffset(ReadShapeOffset(s.ShapeModel, s.ShapeNumber, s.Offset));
        const int16_t w = s.OpenShapeDialog;
        // The same kinds for which Mai_AllocateObject opens a dialog.
        if ((w >= 0 && w <= 10) || w == 99)
            if (parts::ShapeDialogsTable().Mdl_SetData)
                parts::ShapeDialogsTable().Mdl_SetData(w);
    } else if (s.OpenDialog == 1) {
        const int32_t part = s.GroupPart != -1 ? s.GroupPart : s.SelectedPart;
        if (part != -1)
            SetSelectionOffset(ReadPartOffset(part, s.Offset));
        Prt_AllocateForm::Prt_SetData();
    } else if (s.OpenDialog == 2) {
        SetSelectionOffset(ReadPartOffset(s.SelectedPart, s.Offset));
        if (parts::ScheduleKeysTable().Prt_SetData)
            parts::ScheduleKeysTable().Prt_SetData();
    }
}

// Locked means all three switches are 0: 0, 0, 0 gives 1, but 0, 0, 4 gives 0. The starting value
// 7 makes a part whose switches are not filled in count as unlocked.
int16_t GetHandleLockState(int32_t part) {
    if (part == -1)
        return 0;
    int32_t move = 7, rotate = 7, size = 7;
    Kxi_GetPartsHandleControlSW(part, &move, &rotate, &size);
    return move == 0 && rotate == 0 && size == 0 ? 1 : 0;
}

int16_t IsPartsLocked() {
    return GetHandleLockState(CurrentSelection().SelectedPart);
}

void SetHandleLock(int16_t lock) {
    const int32_t part = CurrentSelection().SelectedPart;
    if (part == -1)
        return;
    const int32_t v = lock != 0 ? 0 : 7;
    Kxi_SetPartsHandleControlSW(part, v, v, v);
    // The handles are derived again from the stored switches. Unlocking stores 7, 7, 7, yet with
    // SizeTiltByMouse at 0 a part other than the group shows 7, 4, 0.
    QW_MAIN::SetPartHandles(part);
}

// Without a selected part the answer is 1, whereas GetPartsLayerVisible answers 0. A stored -1
// counts as visible.
int16_t GetPartsVisible() {
    const int32_t part = CurrentSelection().SelectedPart;
    if (part == -1)
        return 1;
    int32_t state = 1;
    Kxi_GetPartsDisp(part, &state);
    return state != 0 ? 1 : 0;
}

void SetPartsVisible(int16_t flag) {
    const int32_t part = CurrentSelection().SelectedPart;
    if (part != -1)
        Kxi_SetPartsDisp(part, flag != 0 ? 1 : 0);
}

int32_t GetPartsLayerVisible() {
    const int32_t part = CurrentSelection().SelectedPart;
    if (part == -1)
        return 0;
    int32_t value = 0;
    Kxi_GetPartsLayerDispSW(part, &value);
    return value != 0 ? 1 : 0;
}

void SetPartsLayerVisible(int16_t flag) {
    const int32_t part = CurrentSelection().SelectedPart;
    if (part != -1)
        Kxi_SetPartsLayerDispSW(part, flag != 0 ? 1 : 0);
}

} // namespace tessaline::PRT_ALOC
