// Drag and drop onto the view panes: the main window's drag state that the parts, file and
// material drops share. Parts (MainWindow_dragparts.h), dragged files, outside drops and downloads
// (MainWindow_dropfiles.h) and materials (MainWindow_dropmaterial.h) each have their own header.
#pragma once

#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteDrag.h"
#include "materials/PaletteItems.h"
#include "view/QW_UTIL_vectors.h"

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// Kept in the dragdrop folder's state (dragdrop/DragdropState.h).
struct DropStateValues {
    // Kind of the dragged item: 1 part (model, DXF or SketchUp file), 2 texture or image, 3 colour;
    // the palette keeps it as PaletteFileType. The part loaded for the drag in progress is
    // m_DragDropParts and the choice of target PickAtPointer (materials/PaletteDrag.h).
    int16_t& filetype = Materials().PaletteFileType;
    // Summed positions of the parts between the current level and the placement target.
    QW_UTIL::Vector3D m_DragDropPartsOffset;
    // 0 nothing pending; 1 the carried item must be fetched first; 2 it was fetched.
    int16_t m_PaletteDownloadState = 0;
    // The dragged or carried item of the bottom palette's current list (its selected item); -1
    // none.
    int32_t& m_PaletteItem = Materials().PalSelFile;
    // The last file taken from another program or fetched from a dropped address, which the
    // palette reads too.
    QString& m_DroppedFilePath = Materials().m_DroppedFilePath;
    // True while the delete pointer is shown over the palette panel.
    bool m_DeleteCursorShown = false;
    // The placement target the navigation chose (1 floor, 2 ceiling, 0 none), which decides how
    // a dragged part meets the roofs and ceilings.
    int16_t& m_NaviPlaceMode = Materials().PlaceTarget;
    // The download address of a carried catalogue search result.
    QString CarriedItemAddress;
    // The file of a part loaded while it was dragged or carried over a pane, whose use is
    // counted once it is placed: counting may ask the popularity question, and a box opened
    // while the button is held takes the release that places the part.
    QString UseCountedAtDrop;
};

// Puts every value above back to its start.
void ResetDropStateForTests();

} // namespace tessaline::MainWindow
