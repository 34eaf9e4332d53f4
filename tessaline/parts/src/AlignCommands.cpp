/*
 * Moves the selected part or shape up against whatever lies next to it along one axis, or turns it
 * a quarter turn about z. Both commands take the same path: Selected reads the offset from the
 * engine, one number in it changes, and Write puts the whole offset back, with the old one kept as
 * the drag start. The work sits in an undo recording that is ended on success and cancelled when
 * there is nothing to do. The push gets its distance from a ray cast off a face of the selection's
 * box.
 */
#include "parts/MainWindow_align.h"

#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "shell/MainWindow_menus.h"
#include "shell/UndoInfo.h"
#include "shell/globals.h"
#include "ui/QW_UICTL_modes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "shell/ShellState.h"
#include "parts/PartsState.h"

#include <kx3d/kx3d.h>

#include <qtforms/MenuItem.h>
#include <qtforms/rt_msgbox.h>

#include "tlos/angles.h"
#include <set>

namespace tessaline::MainWindow {

using QW_UTIL::FromKx;
using QW_UTIL::ToKx;
using QW_UTIL::Vector3D;

namespace {

// The selection's offset and box: the shape when both its numbers are set, else the part.
struct Selected {
    bool shape = false;
    int32_t part = -1, model = -1, number = -1;
    KxVec3 position{}, rotation{}, size{}, lo{}, hi{};

    // Has to succeed before the other methods are used, since they rely on the flag and indexes
    // set here. An engine result of 0 counts as success, and no selection at all gives false.
    bool Read() {
        const auto& s = CurrentSelection();
        shape = s.ShapeModel != -1 && s.ShapeNumber != -1;
        part = s.SelectedPart;
        model = s.ShapeModel;
        number = s.ShapeNumber;
        if (shape)
            return Kxi_GetShapeOffset(model, number, &position, &rotation, &size) == 0;
        if (part == -1)
            return false;
        return Kxi_GetPartsOffset(part, &position, &rotation, &size) == 0;
    }
    void ReadBox() {
        if (shape) {
            Kxi_GetShapeBoundary(model, number, 0, &lo);
            Kxi_GetShapeBoundary(model, number, 1, &hi);
        } else {
            Kxi_GetPartsBoundary(part, 0, &lo);
            Kxi_GetPartsBoundary(part, 1, &hi);
        }
    }
    void Write() {
        if (shape)
            Kxi_SetShapeOffset(model, number, &position, &rotation, &size);
        else
            Kxi_SetPartsOffset(part, &position, &rotation, &size);
    }
    // The offset before the move, which the wall-opening fitting works from.
    void KeepAsDragStart() const {
        Parts().DragStartPosition = FromKx(position);
        SetDragStartRotation(FromKx(rotation));
        SetDragStartSize(FromKx(size));
    }
};

// Gathers the models of the part and its descendants at every depth, so that a ray leaving an
// assembly passes over its own pieces. A negative index means no model and adds nothing.
void CollectModels(int32_t part, std::set<int32_t>& models) {
    const int32_t m = Kxi_GetPartsModelIndex(part);
    if (m >= 0)
        models.insert(m);
    for (int32_t i = 0; i < Kxi_GetChildPartsNum(part); ++i)
        CollectModels(Kxi_GetChildPartsIndex(part, i), models);
}

// The distance to the first thing ahead that is not the selection itself (the ray starts on
// its face, so its own faces come first); false when nothing lies ahead.
bool DistanceAhead(const Selected& sel, const KxVec3& start, const KxVec3& dir, float& d) {
    std::set<int32_t> own;
    if (!sel.shape)
        CollectModels(sel.part, own);
    int32_t part = 0, model = 0, shape = 0, a = 0, b = 0, c = 0;
    int32_t r = Kxi_Select(CurrentSelection().LevelPart, &start, &dir, 0, &part, &model, &shape,
                           &a, &b, &c, &d);
    while (r == 0) {
        // A shape is matched by model and number together, so another shape of the same model
        // still stops the ray.
        const bool mine = sel.shape ? (model == sel.model && shape == sel.number)
                                    : own.count(model) != 0;
        if (!mine)
            return true;
        r = Kxi_NextSelection(&part, &model, &shape, &a, &b, &c, &d);
    }
    return false;
}

bool WallHoleModeOn() {
    return HasMenu(QStringLiteral("OpenWindowMode")) &&
           Menu(QStringLiteral("OpenWindowMode")).Checked();
}

} // namespace

// An unlisted unit gives 0, which leaves the sideways rays at the height of the offset itself.
float AlignRayMargin(int32_t unit) {
    switch (unit) {
    case 0: return 5.0f;
    case 1: return 0.5f;
    case 2: return 0.005f;
    case 3: return 0.19685f;
    default: return 0;
    }
}

// From 180 with a non-zero direction the sum is 270, which wraps to -90; from -135 with direction
// 0 it is -225, which wraps to 135. Exactly 180 or -180 stays as it is.
float QuarterTurn(float z, int16_t direction) {
    z += direction != 0 ? 90.0f : -90.0f;
    // A value below the range comes up to [-180, 180), one above it down to (-180, 180].
    if (z < -180)
        return static_cast<float>(platform::WrapFrom(z, -180, 360));
    if (z > 180)
        return static_cast<float>(platform::WrapTo(z, 180, 360));
    return z;
}

void AlignModelToMenu_Click(int16_t Index) {
    if (Index < 0 || Index > 5)
        return;
    Selected sel;
    // Nothing selected: nothing to push, and no record or message either.
    if (!sel.Read())
        return;
    Undo().BeginRecording(3, QStringLiteral("配置"),
                          QStringLiteral("MainWindow.AlignModelToMenu_Click"));
    int32_t unit = 0;
    Kxi_GetUnit(&unit);
    const float margin = AlignRayMargin(unit);
    sel.ReadBox();
    const KxVec3 centre{(sel.lo.x + sel.hi.x) / 2, (sel.lo.y + sel.hi.y) / 2,
                        (sel.lo.z + sel.hi.z) / 2};
    KxVec3 start = centre, dir{0, 0, 0};
    // Sideways rays run a margin above the offset's z, not at half the height of the box.
    const float lifted = sel.position.z + margin;
    switch (Index) {
    case 0: dir = {0, 1, 0}; start = {centre.x, sel.hi.y, lifted}; break;
    case 1: dir = {0, -1, 0}; start = {centre.x, sel.lo.y, lifted}; break;
    case 2: dir = {1, 0, 0}; start = {sel.hi.x, centre.y, lifted}; break;
    case 3: dir = {-1, 0, 0}; start = {sel.lo.x, centre.y, lifted}; break;
    case 4: dir = {0, 0, 1}; start = {centre.x, centre.y, sel.hi.z}; break;
    default: dir = {0, 0, -1}; start = {centre.x, centre.y, sel.lo.z}; break;
    }
    float d = 0;
    // The recording is already open, so finding nothing has to cancel it before leaving.
    if (!DistanceAhead(sel, start, dir, d)) {
        Undo().CancelRecording();
        rt::MsgBox(QStringLiteral("沿わせるものがないか、すでに沿っています"), 64,
                   QStringLiteral("確認"));
        return;
    }
    sel.KeepAsDragStart();
    // With the high x face at 100 and a hit 25 ahead, the offset's x grows by 25 and the face ends
    // at 125.
    switch (Index) {
    case 0: sel.position.y += d; break;
    case 1: sel.position.y -= d; break;
    case 2: sel.position.x += d; break;
    case 3: sel.position.x -= d; break;
    case 4: sel.position.z += d; break;
    default: sel.position.z -= d; break;
    }
    sel.Write();
    // Only a whole part is fitted, and after Write, so the engine already has the new offset.
    if (!sel.shape && WallHoleModeOn()) {
        Vector3D rotation = FromKx(sel.rotation);
        PRT_ALOC::FitWallOpeningToParts(FromKx(sel.position), rotation, FromKx(sel.size));
    }
    Undo().EndRecording();
    QW_MAIN::RedrawAllViews();
    MarkModified();
    UpdateReCalcWireFlag();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
}

void Rotate90Menu_CB(int16_t direction) {
    Undo().BeginRecording(3, QStringLiteral("回転"), QStringLiteral("Rotate90Menu_CB"));
    Selected sel;
    // The recording was opened before the selection was read, so an empty selection must cancel
    // it.
    if (!sel.Read()) {
        Undo().CancelRecording();
        return;
    }
    sel.KeepAsDragStart();
    sel.rotation.z = QuarterTurn(sel.rotation.z, direction);
    sel.Write();
    Undo().EndRecording();
    QW_UICTL::SetCommandMode(Shell().CommandMode);
    QW_MAIN::RedrawAllViews();
}

} // namespace tessaline::MainWindow
