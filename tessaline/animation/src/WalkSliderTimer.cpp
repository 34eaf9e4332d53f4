// The slider timer: while a walk slider key or arrow is held, one step of its slider each tick.
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"

#include "shell/MainWindowForm.h"
#include "shell/globals.h"
#include "shell/qw_main/redraw.h"
#include "shell/qw_main/units.h"
#include "shell/qw_main/walk_params.h"
#include "view/MainWindow_keys.h"
#include "view/QW_UTIL_vectors.h"

#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>

#include <algorithm>
#include <cmath>

namespace tessaline::MainWindow {

namespace {
constexpr double kPi = 3.14159265358979;

void SetCamera(const KxVec3& e, const KxVec3& d, float fov, float bank, float dist) {
    QW_UTIL::Vector3D eye = QW_UTIL::FromKx(e), dir = QW_UTIL::FromKx(d);
    QW_UTIL::SetViewByDirection(0, 0, eye, dir, fov, bank, dist, "現在の視点");
    QW_MAIN::RedrawViewsByKind(3);
    QW_MAIN::DrawCameraMarks();
}
} // namespace

// least form: the eye height, line of sight, field of view and step threshold step by the
// held action; the thumbs follow the camera afterwards. Owner: animation/, the walk palette's
// sliders.
void SliderTimer_Timer() {
    const int16_t action = SliderAction;
    if (action < 0 || action > 7)
        return;
    const double s = action % 2 == 0 ? 1 : -1, k = action % 2 == 0 ? 0 : 1;
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
    const bool playing = WalkPlaybackActive != 0;
    if (action <= 1) {
        float old = 1500;
        Kxi_GetTall(&old);
        const double oldMm = QW_MAIN::FromDisplayUnit(old);
        const bool high = CurrentWalkMethod == 2 || CurrentWalkMethod == 3;
        const double unit = high ? 500 : 100;
        double v = std::floor((oldMm + unit * s + (unit - (high ? 10 : 1)) * k) / unit) * unit;
        v = std::clamp(v, 0.0, high ? 10000.0 : 2400.0);
        float mm = static_cast<float>(v);
        const float height = QW_MAIN::ToDisplayUnit(mm);
        if (CommandMode == 15)
            Kxi_SetTall(&height);
        e.z += height - old;
        if (!playing)
            SetCamera(e, d, fov, bank, dist);
    } else if (action <= 3) {
        if (playing)
            return;
        const double len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const double tilt = len > 0 ? std::asin(std::clamp(d.z / len, -1.0, 1.0)) * 180 / kPi : 0;
        const double cur = std::round(tilt);
        const double v = std::clamp(std::floor((cur + 5 * s + 4 * k) / 5) * 5, -90.0, 90.0);
        const double h = std::hypot(d.x, d.y);
        const double c = std::cos(v * kPi / 180);
        d.x = h > 0 ? static_cast<float>(d.x / h * c) : 0.0f;
        d.y = h > 0 ? static_cast<float>(d.y / h * c) : 0.0f;
        d.z = static_cast<float>(std::sin(v * kPi / 180));
        SetCamera(e, d, fov, bank, dist);
    } else if (action <= 5) {
        const double v = std::clamp(std::floor((fov + 10 * s + 9 * k) / 10) * 10, 30.0, 120.0);
        if (playing)
            return;
        SetCamera(e, d, static_cast<float>(v), bank, dist);
    } else {
        double cur = GetWalkSliderVlaue(3);
        double v = 0;
        if (cur >= 5 && !(cur == 5 && s < 0))
            v = std::floor((std::min(cur + 5 * s, 100.0) + 4 * k) / 5) * 5;
        else
            v = std::floor(std::max(cur + s, 0.0));
        float threshold = static_cast<float>(v);
        QW_MAIN::SetWalkThreshold(threshold);
        if (MainWindowForm::IsLoaded())
            if (FormTimer* t = MainWindowForm::Instance().SliderTimer)
                t->SetInterval(250);
    }
    Mai_SetSlider();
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
