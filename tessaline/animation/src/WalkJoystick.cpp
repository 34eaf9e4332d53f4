// Walking by joystick: the stick walks forward, back and sideways at a speed growing with the
// square of its deflection, scaled by the throttle; four buttons turn and tilt the look (the
// standard operation) or sidestep and pan it. The calibration and the button numbers come from
// the registry key "Joystick" once at start; the program never writes them.
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"

#include "animation/AnimationState.h"
#include "shell/KxRegistClass.h"
#include "shell/ShellState.h"
#include "shell/qw_main/settings.h"
#include "view/ViewState.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>

#include <QString>

#include <cmath>

namespace tessaline::MainWindow {

namespace {
float Sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }

int32_t ReadLong(int32_t key, const char* name) {
    int32_t v = 0;
    if (Kxi_RegCheckValue(key, name) == 0)
        Kxi_RegGetValueLong(key, name, &v);
    return v;
}
} // namespace

void InitJoystick() {
    Animation().JoystickHatSwitch = 0;
    if (Kxi_GetJoystickNum() < 1) {
        Animation().JoystickState = 0;
        return;
    }
    Animation().JoystickState = 1;
    if (Kxi_RegCheckKey("Joystick") == 0) {
        const int32_t key = Kxi_RegOpenKey("Joystick");
        char text[KX_TEXT_CAPACITY + 4] = {};
        if (Kxi_RegCheckValue(key, "Calibrate") == 0 &&
            Kxi_RegGetValueString(key, "Calibrate", text) == 0 &&
            EngineRegistry::TrimBlanks(QString::fromUtf8(text)) == QStringLiteral("Yes")) {
            Animation().JoystickState = 2;
            int32_t mn[3], mx[3], rest[3], threshold[3];
            const char* axes[3] = {"X", "Y", "Z"};
            for (int i = 0; i < 3; ++i)
                mn[i] = ReadLong(key, (QByteArray("Min") + axes[i]).constData());
            for (int i = 0; i < 3; ++i)
                mx[i] = ReadLong(key, (QByteArray("Max") + axes[i]).constData());
            for (int i = 0; i < 3; ++i)
                rest[i] = ReadLong(key, (QByteArray("Orgine") + axes[i]).constData());
            for (int i = 0; i < 3; ++i)
                threshold[i] = ReadLong(key, (QByteArray("Threshold") + axes[i]).constData());
            const int32_t throttle = ReadLong(key, "Throttle");
            Animation().JoystickHatSwitch = ReadLong(key, "HatSwitch");
            const char* buttons[6] = {"Button1", "Button2", "ButtonUp", "ButtonDown",
                                      "ButtonLeft", "ButtonRight"};
            for (size_t i = 0; i < 6; ++i)
                Animation().JoystickButtons[i] = ReadLong(key, buttons[i]);
            Kxi_SetJoyCalibrate(mn, mx, rest, threshold, throttle);
        }
        Kxi_RegCloseKey(key);
    }
    if (Animation().JoystickState == 1) {
        Kxi_ResetJoyCalibrate();
        Animation().JoystickHatSwitch = 0;
        Animation().JoystickButtons = {1, 2, 15, 7, 3, 11};
    }
}

void EndJoystickWalk() {
    Animation().JoystickWalk = 0;
    // Only a tick in the dead zone ends the fast drawing, and no tick comes after the walk.
    if (Animation().JoystickMoving) {
        Kxi_SetDragMode(0);
        Animation().JoystickMoving = false;
    }
}

bool Mai_DealWithJoystick() {
    float x = 0, y = 0, z = 0;
    int32_t button = 0;
    Kxi_GetJoystickPos(&x, &y, &z, &button);
    if (Animation().JoystickWalk != 1)
        return false;
    WalkCamera c = ReadWalkCamera();
    x *= 30;
    y *= 30;
    x = -Sign(x) * x * x;
    y = Sign(y) * y * y;
    bool moved = false;
    const int32_t up = Animation().JoystickButtons[2], down = Animation().JoystickButtons[3],
                  left = Animation().JoystickButtons[4], right = Animation().JoystickButtons[5];
    auto pan = [&](float step) {
        SetPanTilt(View().PanTilt + step);
        Kxi_SetPanning(View().PanTilt, View().PanTurn);
        moved = true;
    };
    if (Shell().WalkOperateMode == 1) {
        if (button == right)
            Mai_LookSelectDirection(1);
        else if (button == left)
            Mai_LookSelectDirection(0);
        else if (button == up)
            Mai_LookSelectDirection(3);
        else if (button == down)
            Mai_LookSelectDirection(2);
    } else if (button == right) {
        x -= 500;
    } else if (button == left) {
        x += 500;
    } else if (button == up) {
        if (View().PanTilt > -85)
            pan(-5);
    } else if (button == down) {
        if (View().PanTilt < 85)
            pan(5);
    }
    if (std::fabs(x) <= 50 && std::fabs(y) <= 50 && !moved) {
        if (Animation().JoystickMoving) {
            Kxi_SetDragMode(0);
            Animation().JoystickMoving = false;
        }
        return false;
    }
    Animation().JoystickMoving = true;
    // The shaped deflection is a distance in millimetres; the engine walks in the display unit.
    float sideways = (z + 0.5f) * x, along = (z + 0.5f) * y;
    KxVec3 eye = QW_UTIL::ToKx(c.eye), dir = QW_UTIL::ToKx(c.dir);
    Kxi_WalkAlong(0, &eye, &dir, c.fov, c.bank, c.dist, QW_MAIN::ToDisplayUnit(sideways),
                  QW_MAIN::ToDisplayUnit(along));
    float height = eye.z;
    Mai_ChangeFloorTabByHeight(height);
    Kxi_SetDragMode(1);
    return true;
}

} // namespace tessaline::MainWindow
