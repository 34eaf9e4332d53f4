// The walk palette's four texts as values, and their values handed on.
#include "animation/MainWindow_walk.h"

#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/qw_main/units.h"
#include "shell/qw_main/walk_params.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt_convert.h>

#include <QLineEdit>

namespace tessaline::MainWindow {

float GetWalkSliderVlaue(int16_t index) {
    if (!MainWindowForm::IsLoaded() || !Controls().WalkSliderText.Exists(index))
        return 0;
    const float v = static_cast<float>(rt::Val(Controls().WalkSliderText(index).text()));
    // The eye height is shown in centimetres.
    return index == 0 ? v * 10 : v;
}

void WalkSliderTextChange(int16_t index) {
    if (index == -1 || index == 0) {
        float mm = GetWalkSliderVlaue(0);
        const float height = QW_MAIN::ToDisplayUnit(mm);
        if (height > 0)
            Kxi_SetTall(&height);
    }
    if (index == -1 || index == 3) {
        float threshold = GetWalkSliderVlaue(3);
        QW_MAIN::SetWalkThreshold(threshold);
    }
    Mai_SetSlider();
}

} // namespace tessaline::MainWindow
