#include "materials/MaterialForms.h"

#include "parts/LEV_PRT.h"
#include "parts/Lev_WindowForm.h"
#include "parts/PartsState.h"
#include "ui/FormPlacement.h"

namespace tessaline::MaterialForms {

namespace {
void TreeWindowZOrder(int32_t insertAfter) {
    if (Parts().TreeWindowOpen != -1)
        return;
    if (Lev_WindowForm* tree = Lev_WindowForm::InstanceIfLoaded())
        QW_MAIN::SetWindowZOrder(tree, insertAfter);
}
} // namespace

void LowerTreeWindow() {
    TreeWindowZOrder(QW_MAIN::kHwndNoTopmost);
}
void RaiseTreeWindow() {
    TreeWindowZOrder(QW_MAIN::kHwndTopmost);
}

} // namespace tessaline::MaterialForms
