// The walk palette's four texts as values, and a typed value applied: the eye height, tilt and
// field of view glide there as a view warp, the step threshold is set at once.
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"
#include "WalkSliderCamera.h"

#include "animation/AnimationState.h"
#include "animation/qw_main/walk_methods.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/MainWindow_projection.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_convert.h>

#include <QLineEdit>

#include <algorithm>

namespace tessaline::MainWindow {

float GetWalkSliderVlaue(int16_t index) {
    if (!MainWindowForm::IsLoaded() || !Controls().WalkSliderText.Exists(index))
        return 0;
    // The leading number of the text; a text without one counts as 0.
    const double v = rt::Val(Controls().WalkSliderText(index).text());
    switch (index) {
    case 0: return static_cast<float>(std::clamp(v * 10, 0.0, 99990.0)); // cm shown, mm held
    case 1: return static_cast<float>(std::clamp(v, -90.0, 90.0));
    case 2: return static_cast<float>(std::clamp(v, 30.0, 120.0));
    case 3: return static_cast<float>(std::clamp(v, 0.0, 100.0));
    default: return 0;
    }
}

void WalkSliderTextChange(int16_t index) {
    // A warp under way goes on from where it is bound.
    const WalkCamera now = ReadWalkCamera();
    QW_UTIL::Vector3D fromEye = now.eye, fromDir = now.dir;
    float fromFov = now.fov;
    if (Animation().WarpInProgress == 1) {
        fromEye = Animation().WarpFromEye;
        fromDir = Animation().WarpFromDirection;
        fromFov = Animation().WarpFromFovy;
    }
    QW_UTIL::Vector3D toEye = Animation().WarpInProgress == 1 ? Animation().WarpToEye : now.eye;
    QW_UTIL::Vector3D toDir =
        Animation().WarpInProgress == 1 ? Animation().WarpToDirection : now.dir;
    float toFov = Animation().WarpInProgress == 1 ? Animation().WarpToFovy : now.fov;
    const bool all = index == -1;
    if (all || index == 0) {
        float mm = GetWalkSliderVlaue(0);
        const float height = QW_MAIN::ToDisplayUnit(mm);
        float old = 0;
        Kxi_GetTall(&old);
        toEye.z += height - old;
        ShowWalkSliderText(0, mm / 10);
        Kxi_SetTall(&height);
    }
    if (all || index == 1) {
        const float tilt = GetWalkSliderVlaue(1);
        toDir = TiltedDirection(fromDir, tilt);
        ShowWalkSliderText(1, tilt);
    }
    if (all || index == 2) {
        float fov = GetWalkSliderVlaue(2);
        toFov = fov;
        ShowWalkSliderText(2, fov);
        SetFovyMenuCaption(-1, 0, fov);
        EnableFovyDragMode(true);
    }
    if (all || index == 3) {
        float threshold = GetWalkSliderVlaue(3);
        QW_MAIN::SetWalkThreshold(threshold);
    }
    // Only the walk's tick carries a warp: one left standing outside the walk-through would be
    // played by the next two-point view or walk start from where it stood.
    if (index != 3 && Shell().CommandMode == CommandMode::WalkThrough) {
        StartWarp(fromEye, toEye, fromDir, toDir, fromFov, toFov);
        RunMainTimerFast();
    }
    CopySlidersToCustomSet();
}

void WalkSliderText_GotFocus(int16_t) {
    Animation().SliderTextFocus = 1;
}

void WalkSliderText_KeyDown(int16_t index, int16_t KeyCode, int16_t) {
    if (KeyCode == 13)
        WalkSliderTextChange(index);
}

void WalkSliderText_LostFocus(int16_t index) {
    Animation().SliderTextFocus = 0;
    WalkSliderTextChange(index);
}

} // namespace tessaline::MainWindow
