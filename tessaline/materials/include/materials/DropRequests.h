// What the palette and its material drag have the drops on the panes (the drag-and-drop folder
// above it) do: a press giving up a material drag under way, the material laid on a drop target,
// the last dropped texture laid again at a new tile size, and a favourites drop fetched. Filled by
// the drag-and-drop folder from its connect function in the start-up's list, before any window
// exists; an entry left empty is skipped.
#pragma once

#include "materials/QW_DropInfo.h"

#include <QString>

#include <cstdint>

namespace tessaline::materials {

struct DropRequests {
    // MainWindow::DragMat_ExitDragMode: the material drag mode left (undoing a preview, and
    // redrawing then when flag is non-zero); true when it was on.
    bool (*DragMat_ExitDragMode)(int16_t flag) = nullptr;
    // MainWindow::CancelMaterialDropPreview: the material preview under the pointer taken back.
    void (*CancelMaterialDropPreview)() = nullptr;
    // MainWindow::ResetDragDropMat: the material drag object back to no drag (no dropped file, no
    // undo, the range buttons off).
    void (*ResetDragDropMat)() = nullptr;
    // MainWindow::ApplyDropTexture: the record's texture laid on its target (taken off when the
    // record has no file), inside an undo record when asked; false when the file would not load.
    bool (*ApplyDropTexture)(DropTargetInfo record, bool recordUndo) = nullptr;
    // MainWindow::ApplyDropColor: the colour laid on the record's target, inside an undo record
    // when asked.
    bool (*ApplyDropColor)(const DropTargetInfo& record, int32_t color, bool recordUndo) = nullptr;
    // MainWindow::ResizeDroppedTexture: the tile-size control picked a new size, so the last
    // dropped texture is laid again.
    void (*ResizeDroppedTexture)() = nullptr;
    // MainWindow::DownloadAndDrop: the address fetched into the user's folder of its kind and the
    // file dropped on the pane; pane -1 only fetches.
    void (*DownloadAndDrop)(const QString& address, int16_t pane, float x, float y) = nullptr;
    // MainWindow::CarryItemToFetch: a drag begins; a search result of the internet tab carries
    // its download address, fetched when it is dropped on a pane; an empty address carries none.
    void (*CarryItemToFetch)(const QString& address) = nullptr;
};
inline DropRequests& DropRequestsTable() {
    static DropRequests table;
    return table;
}

} // namespace tessaline::materials
