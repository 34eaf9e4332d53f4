// The walk sliders of eye height, tilt and field of view: their thumbs follow the camera, and a
// thumb dragged sets the camera at once.
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"

#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/globals.h"
#include "shell/qw_main/redraw.h"
#include "shell/qw_main/units.h"

#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>

#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace tessaline::MainWindow {

namespace {
constexpr double kPi = 3.14159265358979;
int16_t DraggedSlider = -1;
float SliderGrab = 0;

controls::ImageControl* Slider(int16_t i) {
    if (!MainWindowForm::IsLoaded())
        return nullptr;
    MainWindowControls& c = Controls();
    return c.WalkSlider.Exists(i) ? &c.WalkSlider(i) : nullptr;
}
void MoveThumb(int16_t i, float top) {
    if (controls::ImageControl* s = Slider(i))
        s->move(s->x(), static_cast<int>(std::lround(
                            std::clamp(top, WalkSliderTop, WalkSliderBottom))));
}
void ShowText(int16_t i, double value) {
    if (!MainWindowForm::IsLoaded())
        return;
    MainWindowControls& c = Controls();
    if (c.WalkSliderText.Exists(i))
        c.WalkSliderText(i).setText(QString::number(std::lround(value)));
}
bool HighMethod() { return CurrentWalkMethod == 2 || CurrentWalkMethod == 3; }
} // namespace

float WalkSliderThumbTop(int16_t slider, double value) {
    const double top = WalkSliderTop, span = WalkSliderSpan;
    switch (slider) {
    case 0: // eye height in millimetres
        return static_cast<float>(HighMethod() ? top + (10000 - value) * span / 10000
                                               : top + (2400 - value) * span / 2000);
    case 1: // tilt in degrees
        return static_cast<float>(top + span - (value + 90) * span / 180);
    case 2: // field of view in degrees
        return static_cast<float>((100 - (value - 30) / 0.9) * span / 100 + top);
    default: return WalkSliderTop;
    }
}

double WalkSliderValueAt(int16_t slider, float thumbTop) {
    // The fraction of the travel, 100 at the top.
    const double f =
        WalkSliderSpan > 0 ? (WalkSliderBottom - thumbTop) * 100.0 / WalkSliderSpan : 0;
    switch (slider) {
    case 0: return HighMethod() ? f * 100 : 400 + f * 20;
    case 1: return 1.8 * f - 90;
    case 2: return 0.9 * f + 30;
    default: return f;
    }
}

void Mai_SetSlider() {
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    char name[512] = {};
    Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
    float tall = 1500;
    Kxi_GetTall(&tall);
    const float mm = QW_MAIN::FromDisplayUnit(tall);
    const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    const double tilt = len > 0 ? std::asin(std::clamp(d.z / len, -1.0, 1.0)) * 180 / kPi : 0;
    MoveThumb(0, WalkSliderThumbTop(0, mm));
    MoveThumb(1, WalkSliderThumbTop(1, tilt));
    MoveThumb(2, WalkSliderThumbTop(2, fov));
    ShowText(0, mm / 10);
    ShowText(1, tilt);
    // The field-of-view box keeps what the user typed: only its thumb follows the camera.
}

void WalkSlider_MouseDown(int16_t index, float y) {
    DraggedSlider = index;
    SliderGrab = y;
}

void WalkSlider_MouseMove(int16_t index, float y) {
    controls::ImageControl* s = Slider(index);
    if (DraggedSlider != index || !s)
        return;
    const float top = std::clamp(y + s->y() - SliderGrab, WalkSliderTop, WalkSliderBottom);
    s->move(s->x(), static_cast<int>(std::lround(top)));
    const double v = WalkSliderValueAt(index, top);
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    char name[512] = {};
    Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
    if (index == 0) {
        float old = 1500;
        Kxi_GetTall(&old);
        float mm = static_cast<float>(v);
        const float height = QW_MAIN::ToDisplayUnit(mm);
        e.z += height - old;
        Kxi_SetTall(&height);
        ShowText(0, v / 10);
    } else if (index == 1) {
        if (WalkPlaybackActive != 0)
            return;
        d.z = static_cast<float>(std::sin(v * kPi / 180));
        ShowText(1, v);
    } else if (index == 2) {
        if (WalkPlaybackActive != 0)
            return;
        fov = static_cast<float>(v);
        ShowText(2, v);
    } else {
        return;
    }
    if (WalkPlaybackActive != 0)
        return;
    QW_UTIL::Vector3D eye = QW_UTIL::FromKx(e), dir = QW_UTIL::FromKx(d);
    QW_UTIL::SetViewByDirection(0, 0, eye, dir, fov, bank, dist, name);
    QW_MAIN::RedrawViewsByKind(3);
    QW_MAIN::DrawCameraMarks();
}

void WalkSlider_MouseUp() { DraggedSlider = -1; }

void ConnectWalkSliders() {
    if (!MainWindowForm::IsLoaded())
        return;
    QWidget* w = &MainWindowForm::Instance();
    for (int16_t i = 0; i < 3; ++i) {
        controls::ImageControl* s = Slider(i);
        if (!s || s->property("walkSlider").toBool())
            continue;
        s->setProperty("walkSlider", true);
        QObject::connect(s, &controls::ImageControl::MouseDown, w,
                         [i](int16_t, int16_t, float, float y) { WalkSlider_MouseDown(i, y); });
        QObject::connect(s, &controls::ImageControl::MouseMove, w,
                         [i](int16_t, int16_t, float, float y) { WalkSlider_MouseMove(i, y); });
        QObject::connect(s, &controls::ImageControl::MouseUp, w,
                         [](int16_t, int16_t, float, float) { WalkSlider_MouseUp(); });
    }
}

} // namespace tessaline::MainWindow
