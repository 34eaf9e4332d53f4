// What a press on the palette has the drops on the panes (the drag-and-drop folder above it) do
// with a material drag under way. Filled by the drag-and-drop folder from its connect function in
// the start-up's list, before any window exists; an entry left empty is skipped.
#pragma once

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
};
inline DropRequests& DropRequestsTable() {
    static DropRequests table;
    return table;
}

} // namespace tessaline::materials
