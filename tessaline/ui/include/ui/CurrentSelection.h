// The current selection of the main program: the level part and placement layer that new
// objects go into, the selected part, shape and group part, the offset buffer through which the
// numeric dialogs read and write the selected object, the drag and placement settings. One
// instance for the whole run; -1 is "none" for every index. (The parts folder keeps the paste
// step, the saved copy of the offset buffer and the walls saved before a wall-opening fit in
// its own state, parts/PRT_ALOC.h.)
#pragma once

#include "ui/QW_UTIL_vector3d.h"

#include <QString>

#include <array>
#include <cstdint>

namespace tessaline {

// Position (model units, in the parent's frame), rotation (degrees about x, y, z) and size
// (a part's scale factors over its unscaled box, a shape's dimensions).
struct OffsetTriple {
    QW_UTIL::Vector3D Position, Rotation, Size;
    bool operator==(const OffsetTriple&) const = default;
};

struct CurrentSelectionState {
    // The working level and the layer new parts go into (0 the whole model).
    int32_t LevelPart = 0;
    int32_t LayerPart = 0;
    int32_t SelectedPart = -1;
    // A shape is selected only when both are set; ShapeModel is a model index.
    int32_t ShapeModel = -1;
    int32_t ShapeNumber = -1;
    // The temporary group of a multiple selection; only DissolveGroupPart removes it.
    int32_t GroupPart = -1;
    int32_t CreatingShapeKind = -1;
    // The shape creation menu's item of the running creation, -1 none: a change of level or a
    // placement ends it (the shape creation keeps it, shapes/MDL_MAIN.h).
    int16_t ModelCreateIndex = -1;
    // The part the next wizard completion renews: the property sheet's wizard button sets it
    // (the wizard runs keep it, documents/MainWindow_wizards.h).
    int32_t g_ReEditPartsID = -1;
    int16_t NewShape = 0;
    // What the engine's cut-and-copy buffer holds: 1 a shape, 2 parts, 0 nothing yet.
    int16_t BufferKind = 0;
    // The kind of the selected shape and the face picked on it.
    int32_t ShapeKind = -1;
    int32_t PickedFace = -1;
    // The light part of the light palette, -1 none.
    int32_t LightPart = -1;

    QString Name;
    OffsetTriple Offset;

    // 1 the parts property sheet, 2 the motion timeline edits a part, 0 none.
    int16_t OpenDialog = 0;
    // The shape kind of the open shape dialog, -1 none.
    int16_t OpenShapeDialog = -1;

    // The running drag as the handle pick reported it: 0 and 3 move, 1 size, 2 rotate, -1 none.
    int32_t DragKind = -1;
    int32_t HandleNumber = 0;
    std::array<QW_UTIL::Vector3D, 4> HandleAxes{};
    std::array<QW_UTIL::Vector3D, 2> HandleBox{};
    QW_UTIL::Vector3D DragStartRotation, DragStartSize;
    // Movement plane in the perspective pane: 0 X-Y, 1 X-Z, 2 Y-Z.
    int32_t PerspectivePlane = 0;
    int16_t GravityOn = 0;
    int16_t GridDivisions = 4;
    int16_t SizeTiltByMouse = 0;
    std::array<QW_UTIL::Vector3D, 4> UnitAxes{
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}}};
    QW_UTIL::Vector3D BasePosition;
    std::array<int16_t, 3> BaseSides{{1, 1, 1}};
    int16_t BaseOption = 0;

    // Set by a press that made a selection; cleared by ClearSelection and the mode refresh.
    int16_t SelectedByPress = 0;

    bool HasShape() const { return ShapeModel != -1 && ShapeNumber != -1; }
};

// The one selection of the run.
CurrentSelectionState& CurrentSelection();

// Every folder changes the selection through these, never by writing its members: the
// selection is the ui's, and one place sees each change.
// The selected part, -1 none.
inline void SelectPart(int32_t part) {
    CurrentSelection().SelectedPart = part;
}
// The selected shape (a model index and a shape number); -1, -1 none.
inline void SelectShape(int32_t model, int32_t number) {
    auto& s = CurrentSelection();
    s.ShapeModel = model;
    s.ShapeNumber = number;
}
inline void ClearShapeSelection() {
    SelectShape(-1, -1);
}
// The kind of the selected shape and the face picked on it.
inline void SetSelectedShapeKind(int32_t kind) {
    CurrentSelection().ShapeKind = kind;
}
inline void SetPickedFace(int32_t face) {
    CurrentSelection().PickedFace = face;
}
// The working level, the layer new parts go into and the temporary group part.
inline void SetLevelPart(int32_t part) {
    CurrentSelection().LevelPart = part;
}
inline void SetLayerPart(int32_t part) {
    CurrentSelection().LayerPart = part;
}
inline void SetGroupPart(int32_t part) {
    CurrentSelection().GroupPart = part;
}
// The shape kind being created (-1 none) and whether the selected shape is a new one.
inline void SetCreatingShapeKind(int32_t kind) {
    CurrentSelection().CreatingShapeKind = kind;
}
inline void SetNewShape(int16_t isNew) {
    CurrentSelection().NewShape = isNew;
}
// What the cut-and-copy buffer holds: 1 a shape, 2 parts, 0 nothing.
inline void SetBufferKind(int16_t kind) {
    CurrentSelection().BufferKind = kind;
}
inline void SetSelectedByPress(int16_t byPress) {
    CurrentSelection().SelectedByPress = byPress;
}
// The offset buffer the numeric dialogs read and write, and the selected object's name.
inline void SetSelectionName(const QString& name) {
    CurrentSelection().Name = name;
}
inline void SetSelectionOffset(const OffsetTriple& offset) {
    CurrentSelection().Offset = offset;
}
// The open property sheet or timeline (OpenDialog) and the open shape dialog's kind.
inline void SetOpenDialog(int16_t dialog) {
    CurrentSelection().OpenDialog = dialog;
}
inline void SetOpenShapeDialog(int16_t kind) {
    CurrentSelection().OpenShapeDialog = kind;
}
// The running drag as the handle pick reported it, and its handle.
inline void SetDragKind(int32_t kind) {
    CurrentSelection().DragKind = kind;
}
inline void SetHandleNumber(int32_t number) {
    CurrentSelection().HandleNumber = number;
}
inline void SetHandleFrame(const std::array<QW_UTIL::Vector3D, 4>& axes,
                           const std::array<QW_UTIL::Vector3D, 2>& box) {
    auto& s = CurrentSelection();
    s.HandleAxes = axes;
    s.HandleBox = box;
}
// The dragged object's rotation and size when the drag started.
inline void SetDragStartRotation(const QW_UTIL::Vector3D& rotation) {
    CurrentSelection().DragStartRotation = rotation;
}
inline void SetDragStartSize(const QW_UTIL::Vector3D& size) {
    CurrentSelection().DragStartSize = size;
}
// The placement settings: the perspective pane's movement plane, gravity, the grid's
// divisions, sizing and tilting by mouse, and the base placement's position, sides and option.
inline void SetPerspectivePlane(int32_t plane) {
    CurrentSelection().PerspectivePlane = plane;
}
inline void SetGravityOn(int16_t on) {
    CurrentSelection().GravityOn = on;
}
inline void SetGridDivisions(int16_t divisions) {
    CurrentSelection().GridDivisions = divisions;
}
inline void SetSizeTiltByMouse(int16_t on) {
    CurrentSelection().SizeTiltByMouse = on;
}
inline void SetBasePosition(const QW_UTIL::Vector3D& position) {
    CurrentSelection().BasePosition = position;
}
inline void SetBaseSides(const std::array<int16_t, 3>& sides) {
    CurrentSelection().BaseSides = sides;
}
inline void SetBaseOption(int16_t option) {
    CurrentSelection().BaseOption = option;
}

// The values the selection keeps for the shape creation and the wizard runs (which name them
// Shapes().ModelCreateIndex and Docs().g_ReEditPartsID) are changed through these.
// The shape creation chosen from the menu (its item index), -1 none.
inline void SetModelCreateIndex(int16_t index) {
    CurrentSelection().ModelCreateIndex = index;
}
// The part the next wizard completion renews, -1 none.
inline void SetReEditPartsID(int32_t part) {
    CurrentSelection().g_ReEditPartsID = part;
}

// Nothing selected, every value back to its start, in place: the references other folders keep
// to the selection's values still reach them.
void ResetSelection();

} // namespace tessaline
