#include "parts/MainWindow_parts.h"

#include "parts/CurrentSelection.h"
#include "shell/qw_main/redraw.h"

#include <shell/qw_main/guidance.h>

#include <kx3d/kx3d.h>

namespace tessaline::MainWindow {

// least form: no palette drag places parts yet, so there is never anything to take back.
// Owner: parts/, placing parts by drag and drop.
void ResetDragDropParts(bool& removed) {
    removed = false;
}

void StartAllocateSelection() {
    QW_MAIN::ShowGuidance(QStringLiteral("Allocate"));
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
int32_t GetAllocateLayer() {
    const auto& s = CurrentSelection();
    return QW_MAIN::PartsLayerMode != 0 ? s.LayerPart : s.LevelPart;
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
    if (s.SizeTiltByMouse == 0) {
        if (rotate > 0)
            rotate = 4;
        size = 0;
    }
    Kxi_SetHandleControlSW(move, rotate, size);
}
} // namespace tessaline::QW_MAIN
