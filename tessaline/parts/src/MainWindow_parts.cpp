#include "parts/MainWindow_parts.h"

#include <shell/qw_main/guidance.h>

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

namespace tessaline::PRT_ALOC {
// least form: the mouse-edit locks are not kept yet: every part can be moved. Owner: parts/,
// the part locks.
bool IsPartsLocked() {
    return false;
}
} // namespace tessaline::PRT_ALOC

namespace tessaline::MDL_MAIN {
// least form: shape locks are not kept yet. Owner: shapes/, the shape locks.
bool IsCurrentShapeLocked() {
    return false;
}
} // namespace tessaline::MDL_MAIN
