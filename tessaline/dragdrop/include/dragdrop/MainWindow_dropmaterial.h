// Materials dropped on the panes: the target under the pointer (or the selection), textures laid
// with the paste settings or exchanging the image of a texture already there, colours found or
// made from their files, live previews in material drag mode, the bulk wall textures of a room or
// a floor, and the pack and preset drops of the style palettes.
#pragma once

#include "materials/MaterialsState.h"
#include "materials/QW_DropInfo.h"

#include <kx3d/kx3d_types.h>

#include <QString>

#include <cstdint>
#include <vector>

namespace tessaline::MainWindow {

struct DragFile;

// Kept in the dragdrop folder's state (dragdrop/DragdropState.h).
struct MainWindowDropmaterialValues {
    // The element part and the face picked by the last drop-target pick; -1 none.
    int32_t ElementPart = -1;
    int32_t FaceNo = -1;
    // The part one level below the selected part on the way to the hit part, and the pick's fourth
    // value; -1 none.
    int32_t DropTargetSubPart = -1;
    int32_t DropTargetElement = -1;
    // True while an exterior-wall drop forces the paste settings' image exchange, which the
    // palette's drop hooks read too.
    bool& ForcedUseDefault = Materials().ForcedUseDefault;
    // The targets of the last bulk wall texture change.
    std::vector<DropTargetInfo> BulkTextureTargets;
};

// Drops of kind 2 and 3 after the common beginning of the drop worker.
void DropMaterialOrPack(int16_t pane, float x, float y, const DragFile& info);
// The exterior (7), interior (8) and light-and-background (12) pack drops.
void DropStylePack(int16_t pane, float x, float y, const DragFile& info);

// Material drag mode.
void DragMat_DropTexture(int16_t pane, float x, float y);
void DragMat_DropColor(int16_t pane, float x, float y);
bool DragMat_EnterDragMode();
bool DragMat_ResetDragDropMaterial();
// Takes back the material preview under the pointer.
void CancelMaterialDropPreview();
// The carried material gone on from the pane into another window: its preview is taken back and
// the drag mode left, so that a drop there finds the model without it; a pane that the drag
// enters again takes the drag mode up anew.
void LeaveMaterialPreviewForAnotherWindow();
// Leaves the material drag mode (undoing a preview, and redrawing then when flag is non-zero);
// true when it was on.
bool DragMat_ExitDragMode(int16_t flag);
// Puts the material drag object back to no drag (no dropped file, no undo, the range buttons
// off).
void ResetDragDropMat();
// A range menu item is the palette's range buttons' (materials/DropRange.h).

void DropTextureAt(int16_t pane, float x, float y, const QString& file, DropTargetInfo& record,
                   bool& result);
bool DropColorAt(int16_t pane, float x, float y, const QString& file, DropTargetInfo& record,
                 int32_t color);
bool ApplyDropColor(const DropTargetInfo& record, int32_t color, bool recordUndo);
int32_t FindOrCreateDropColor(const QString& file);
void PickExteriorColorTarget(int16_t pane, float x, float y, bool& result);

bool ApplyDropTexture(DropTargetInfo record, bool recordUndo);
bool DropTextureImage(int16_t& kind, const QString& file, bool recordUndo);
bool ChangeInteriorWallTexturePerRoom(DropTargetInfo& record);
bool ChangeExteriorWallTexture(DropTargetInfo& record);
void AddBulkTextureTarget(const DropTargetInfo& record);
void ClearBulkTextureTargets();

// The texture made with the paste settings is the palette's (materials/PaletteDropHooks.h).
void IsSameColor(const KxColorInfo& a, const KxColorInfo& b, bool& same);
// result 0 a target was found and stored, -1 nothing was hit.
void PickDropTarget(int16_t pane, float x, float y, int16_t range, QW_UTIL::Vector3D& hit,
                    int32_t& result);

} // namespace tessaline::MainWindow
