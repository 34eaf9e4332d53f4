#include "parts/MainWindow_parts.h"

#include <shell/qw_main/guidance.h>

namespace tessaline::MainWindow {

// No palette drag places parts yet, so there is never anything to take back.
void ResetDragDropParts(bool& removed) {
    removed = false;
}

void StartAllocateSelection() {
    QW_MAIN::ShowGuidance(QStringLiteral("Allocate"));
}

} // namespace tessaline::MainWindow

namespace tessaline::PRT_ALOC {
// The mouse-edit handles are not kept yet: every part can be moved.
bool IsPartsLocked() {
    return false;
}
} // namespace tessaline::PRT_ALOC

namespace tessaline::MDL_MAIN {
bool IsCurrentShapeLocked() {
    return false;
}
} // namespace tessaline::MDL_MAIN
