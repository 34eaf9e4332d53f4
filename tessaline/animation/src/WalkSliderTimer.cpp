// The slider timer: while a walk slider's step button or key is held, one step of its slider
// each tick; the step buttons that start and stop it; the camera the sliders read and set.
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"
#include "WalkSliderCamera.h"

#include "animation/AnimationState.h"
#include "animation/qw_main/walk_methods.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/MainWindow_keys.h"
#include "view/MainWindow_projection.h"
#include "view/QW_UTIL_vectors.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>

#include <algorithm>
#include <cmath>

namespace tessaline::MainWindow {

namespace {
// The timer is made after the walk commands are bound: it is connected at its first use.
FormTimer* Timer() {
    ConnectSliderTimer();
    return MainWindowForm::IsLoaded() ? MainWindowForm::Instance().SliderTimer : nullptr;
}
bool HighMethod() {
    return Animation().CurrentWalkMethod == 2 || Animation().CurrentWalkMethod == 3;
}

// The eye height one step up (s = 1) or down (s = -1): the next multiple of 100 mm, 500 mm
// flying; the thumb holds at its ends while the value goes on.
void StepEyeHeight(WalkCamera& cam, double s, double k, bool playing) {
    float engineOld = 1500;
    Kxi_GetTall(&engineOld);
    const double old = QW_MAIN::FromDisplayUnit(engineOld);
    const double unit = HighMethod() ? 500 : 100;
    double v = std::floor((old + unit * s + (unit - (HighMethod() ? 10 : 1)) * k) / unit) * unit;
    v = std::max(v, 0.0);
    MoveWalkSliderThumb(0, WalkSliderThumbTop(0, v));
    ShowWalkSliderText(0, v / 10);
    float mm = static_cast<float>(v);
    const float height = QW_MAIN::ToDisplayUnit(mm);
    if (Shell().CommandMode == CommandMode::WalkThrough)
        Kxi_SetTall(&height);
    cam.eye.z += height - engineOld;
    if (!playing)
        ApplyWalkCamera(cam);
}

// The threshold climbs in whole centimetres below 5 and in fives above.
double NextThreshold(double cur, double s, double k) {
    if (cur >= 5 && !(cur == 5 && s < 0))
        return std::floor((std::min(cur + 5 * s, 100.0) + 4 * k) / 5) * 5;
    return std::floor(std::max(cur + s, 0.0));
}
} // namespace

void ApplyWalkCamera(const WalkCamera& c) {
    QW_UTIL::Vector3D eye = c.eye, dir = c.dir;
    float dist = c.dist;
    QW_UTIL::SetViewByDirection(0, 0, eye, dir, c.fov, c.bank, dist, "現在の視点");
    QW_MAIN::RedrawViewsByKind(3);
    QW_MAIN::DrawCameraMarks();
}

QW_UTIL::Vector3D TiltedDirection(const QW_UTIL::Vector3D& d, double degrees) {
    const double h = std::hypot(double(d.x), double(d.y));
    const double c = std::cos(degrees * kWalkPi / 180);
    return {h > 0 ? static_cast<float>(d.x / h * c) : 0.0f,
            h > 0 ? static_cast<float>(d.y / h * c) : 0.0f,
            static_cast<float>(std::sin(degrees * kWalkPi / 180))};
}

void SliderTimer_Timer() {
    const int16_t button = View().PressedArrowButton;
    if (button < 0 || button > 7)
        return;
    const double s = button % 2 == 0 ? 1 : -1, k = button % 2 == 0 ? 0 : 1;
    WalkCamera cam = ReadWalkCamera();
    const bool playing = Shell().WalkPlaybackActive != 0;
    if (button <= 1) {
        StepEyeHeight(cam, s, k, playing);
    } else if (button <= 3) {
        if (playing) {
            SetPlaybackSliderOverride(1, true);
            return;
        }
        const double cur = GetWalkSliderVlaue(1);
        const double v = std::clamp(std::floor((cur + 5 * s + 4 * k) / 5) * 5, -90.0, 90.0);
        MoveWalkSliderThumb(1, WalkSliderThumbTop(1, v));
        ShowWalkSliderText(1, v);
        cam.dir = TiltedDirection(cam.dir, v);
        ApplyWalkCamera(cam);
    } else if (button <= 5) {
        const double cur = GetWalkSliderVlaue(2);
        float v = static_cast<float>(
            std::clamp(std::floor((cur + 10 * s + 9 * k) / 10) * 10, 30.0, 120.0));
        MoveWalkSliderThumb(2, WalkSliderThumbTop(2, v));
        if (playing) {
            SetPlaybackSliderOverride(2, true);
        } else {
            ShowWalkSliderText(2, v);
            cam.fov = v;
            ApplyWalkCamera(cam);
        }
        SetFovyMenuCaption(0, 0, v);
    } else {
        float threshold = static_cast<float>(NextThreshold(GetWalkSliderVlaue(3), s, k));
        QW_MAIN::SetWalkThreshold(threshold);
        // The threshold repeats four times a second, the other sliders every 50 ms.
        if (FormTimer* t = Timer())
            t->SetInterval(250);
    }
    CopySlidersToCustomSet();
}

void WalkPaletteBtn_MouseDown(int16_t index, int16_t, int16_t, float, float) {
    FormTimer* t = Timer();
    if (t)
        t->SetInterval(50);
    if (index >= 0 && index <= 7 && MainWindowForm::IsLoaded() &&
        Controls().WalkPaletteBtn.Exists(index))
        Controls().WalkPaletteBtn(index).LoadPicture(
            KxRegist().ProgramDir() +
            QString::fromLatin1(index % 2 == 0 ? "bitmap/palwalkc06.bmp" : "bitmap/palwalkc07.bmp"));
    SetPressedArrowButton(index);
    if (t)
        t->SetEnabled(true);
}

void WalkPaletteBtn_MouseUp(int16_t index, int16_t, int16_t, float, float) {
    if (FormTimer* t = Timer()) {
        t->SetEnabled(false);
        t->SetInterval(50);
    }
    if (index >= 0 && index <= 7 && MainWindowForm::IsLoaded() &&
        Controls().WalkPaletteBtn.Exists(index))
        Controls().WalkPaletteBtn(index).LoadPicture(QString());
}

void ConnectSliderTimer() {
    if (!MainWindowForm::IsLoaded())
        return;
    MainWindowForm& w = MainWindowForm::Instance();
    if (w.SliderTimer && !w.SliderTimer->property("sliderStep").toBool()) {
        w.SliderTimer->setProperty("sliderStep", true);
        QObject::connect(w.SliderTimer, &FormTimer::Timer, &w, [] { SliderTimer_Timer(); });
    }
}

} // namespace tessaline::MainWindow
