// PRT_ALOC: the operations on the current selection: clearing it, the multiple-selection group,
// the offset buffer and its saved copy, the lock and visibility queries, the paste step, the
// mouse placement of the selection (move, resize, rotate, gravity, placement marks) and the
// fitting of wall openings to moved window and door parts.
#pragma once

#include "parts/CurrentSelection.h"
#include "ui/UiState.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace tessaline {

// A wall's opening as it was before the first fit changed it.
struct SavedWall {
    int32_t Model = -1, Shape = -1;
    int32_t Kind = 0;
    float W = 0, H = 0, L = 0, D = 0;
    int32_t Sixth = 0, Seventh = 0;
};

// Kept in the parts folder's state (parts/PartsState.h): what the operations on the selection
// keep beside it. They start again with the selection (PRT_ALOC::ResetSelectionKeptValues).
struct SelectionKeptValues {
    // The offset buffer and name as the dialog found them, for its Cancel.
    OffsetTriple SavedOffset;
    QString SavedName;
    // The drag's start before a wall-opening fit changed it (Set -1 while kept), given back
    // with the walls.
    struct {
        int16_t Set = 0;
        QW_UTIL::Vector3D Position, Rotation, Size;
    } DragStartSaved;

    // The paste step: the object whose moves teach it (part, shape model, shape number).
    std::array<int32_t, 3> PasteSource{{-1, -1, -1}};
    QW_UTIL::Vector3D PasteLastPosition, PasteStepPosition;
    QW_UTIL::Vector3D PasteLastRotation, PasteStepRotation;
    int32_t PasteCount = 0;

    std::vector<SavedWall> SavedWalls;
};

} // namespace tessaline

namespace tessaline::PRT_ALOC {

// Selection-wide operations.
// Puts the values kept beside the selection back to their start values; called wherever the
// selection itself is reset.
void ResetSelectionKeptValues();
void ClearSelection();
void DissolveGroupPart();
void LoadCurrentOffset();
void SaveCurrentOffset();
void RestoreSavedOffset();
void ApplyCurrentOffset();
void RefreshPropertyDialog();

// The lock, visibility and layer queries answer 1 and 0.
int16_t IsPartsLocked();
int16_t GetHandleLockState(int32_t part);
void SetHandleLock(int16_t lock);
int16_t GetPartsVisible();
void SetPartsVisible(int16_t flag);
int32_t GetPartsLayerVisible();
void SetPartsLayerVisible(int16_t flag);

// The paste step: isCopy 1 for a copy, 0 for a cut; -1 where an index does not apply.
int32_t BeginPasteStep(int32_t isCopy, int32_t part, int32_t shapeModel, int32_t shapeNumber);
int32_t ApplyPasteStep(int32_t part, int32_t shapeModel, int32_t shapeNumber);
int32_t UpdatePasteStep(int32_t part, int32_t shapeModel, int32_t shapeNumber, int32_t unused = 0);
// A part pasted from the buffer: its paste step, its own floor-plan id and its lights, and the
// floor-plan program told that the light-parts table changed.
void SettlePastedPart(int32_t part);

// Mouse placement: one call per mouse move of a drag of the selection. The previous point and
// shift are accepted and not used; every move works from the mouse-down reference.
void DragPlacement(int16_t pane, int16_t shift, float x, float y, float lastX, float lastY,
                   float pressX, float pressY, int32_t perspectivePlane);
// Gravity: lowers q onto the first surface below it (at most 2 m below the probe start).
void DropOnSurface(QW_UTIL::Vector3D& q);
// The placement base marks on the bottom and left edges of an orthographic pane.
void DrawPlacementMark(int16_t pane);

// Wall openings.
bool IsInWallBand(float angle, float top, float bottom, const QW_UTIL::Vector3D& q,
                  const QW_UTIL::Vector3D& size);
// -1 when it switched the perspective plane, else 0; rotation.z may be turned to the wall.
int16_t FitWallOpeningToParts(const QW_UTIL::Vector3D& position, QW_UTIL::Vector3D& rotation,
                              const QW_UTIL::Vector3D& size);
// The fit of the offset buffer's placement, whose rotation may be turned to the wall.
int16_t FitWallOpeningToCurrentOffset();
void FindWallAtPartsPosition();
void RecordWall(int32_t model, int32_t shape);
void ForgetSavedWalls();
void RestoreSavedShapeOffset();

// The light colour list's entry as a 00BBGGRR word; -1 for entries without a colour.
int32_t LightColorFromIndex(int32_t index);
// Enables or greys the part-light controls of the older parameters: all of them by the switch,
// the length for a line light and the angles for a spot, both only when the switch is -1.
void EnableLightControls(int16_t enabled);

} // namespace tessaline::PRT_ALOC

namespace tessaline::VIW_MAIN {
// Kept in the parts folder's state (parts/PartsState.h).
struct PrtAlocValues {
    // The position of the dragged object at mouse down.
    QW_UTIL::Vector3D DragStartPosition;
    // 2 while the simple viewpoint dialog is open, else 0; kept with the command mode's menus,
    // which follow it (ui/QW_UICTL.h).
    int16_t& OpenViewDialogKind = Ui().OpenViewDialogKind;
    // The edit handle picked by the last press on a pane; -1 after every release.
    int16_t PickedHandle = -1;
};
} // namespace tessaline::VIW_MAIN
