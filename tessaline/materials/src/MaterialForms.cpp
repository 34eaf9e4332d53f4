#include "materials/MaterialForms.h"

#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "ui/FormPlacement.h"

namespace tessaline::MaterialForms {

namespace {
// Through the tree's own rule: a minimised or maximised tree keeps its place.
void TreeWindowZOrder(int32_t insertAfter) {
    Lev_WindowForm::SetWindowPosWhileOpen(insertAfter);
}
} // namespace

void LowerTreeWindow() {
    TreeWindowZOrder(QW_MAIN::kHwndNoTopmost);
}
void RaiseTreeWindow() {
    TreeWindowZOrder(QW_MAIN::kHwndTopmost);
}

} // namespace tessaline::MaterialForms
