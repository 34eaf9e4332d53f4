// The automatic walk-round path "一周まわす": 120 keys circling the whole model once at eye
// level, the camera looking at the model's centre.
#include "ui/QW_UICTL.h"

#include "ui/UiState.h"
#include "shell/DisplayUnits.h"
#include "view/MainWindow_viewcmds.h"
#include "view/QW_UTIL_vectors.h"

#include <kx3d/kx3d.h>

#include <array>
#include <cmath>
#include <string>

namespace tessaline::QW_UICTL {

namespace {

constexpr int kLocusSteps = 120;
constexpr double kTwoPi = 6.28318530717958;

struct Camera {
    KxVec3 eye{}, direction{};
    float fov = 0, second = 0, distance = 0;
    std::string name;
};

// Takes the view at 0, 0, which CreateLocusPath also uses as its working camera. The name buffer
// starts zeroed and its last byte is forced to zero, so a name that fills it still ends inside it.
Camera ReadCamera() {
    Camera c;
    std::array<char, 1024> name{};
    Kxi_GetView(0, 0, &c.eye, &c.direction, &c.fov, &c.second, &c.distance, name.data());
    name.back() = '\0';
    c.name = name.data();
    return c;
}

// The lead of the walk path named as the automatic one, -1 when there is none.
int32_t FindByName() {
    // The first exact match wins; the same name on a later entry is not reached.
    const std::string wanted = Ui().g_LocusPathName.toStdString();
    std::array<char, 1024> name{};
    for (int32_t entry = Kxi_GetViewNameTop(2, name.data()); entry != -1;
         entry = Kxi_GetViewNameNext(2, name.data())) {
        name.back() = '\0';
        if (wanted == name.data())
            return entry;
    }
    return -1;
}

} // namespace

// A straight line in the ratio for each of three field-of-view bands; exactly 45 and exactly 55
// belong to the middle one. A large ratio takes the line below zero, so the size is returned: fov
// 50 and ratio 50 give 0.921437 - 1.0695 = -0.148063, returned as 0.148063.
float LocusZoomFactor(float fov, float ratio) {
    float f = 0;
    if (fov > 55)
        f = 0.946225f - 0.02668f * ratio;
    else if (fov >= 45)
        f = 0.921437f - 0.02139f * ratio;
    else
        f = 0.849987f - 0.01434f * ratio;
    return f < 0 ? -f : f;
}

double LocusStartAngle(double dx, double dy) {
    if (dx < 0.1)
        return dy > 0 ? 1.570796326794895 : 4.712388980384685;
    // Reached only with dx of 0.1 or more, so the division never meets zero; dx 1 and dy 1 give
    // about 0.785.
    return std::atan(dy / dx);
}

int32_t FindLocusPath() {
    return FindByName();
}

void DeleteLocusPath() {
    const int32_t lead = FindByName();
    if (lead != -1)
        Kxi_DeleteLead(lead);
}

int32_t CreateLocusPath(int32_t lead) {
    // The steps below move the current view to measure the framing, so it is kept here and put
    // back before the return.
    const Camera kept = ReadCamera();
    MainWindow::Mai_FixedViewChange(9);
    Kxi_ViewWholePerspective(0, 0, 1.0f);
    Camera c = ReadCamera();
    // The eye is framed as from 2 m up at least, in the unit the engine gives lengths in.
    int32_t unit = -1;
    Kxi_GetUnit(&unit);
    const double perUnit = MillimetresPerUnit(unit);
    // With 10 mm to the unit the floor is 200; an unknown unit counts as millimetres. The floor
    // also keeps the division below from meeting zero.
    const float h = std::max(c.eye.z, perUnit > 0 ? float(2000 / perUnit) : 2000.0f);
    Kxi_ViewWholePerspective(0, 0, LocusZoomFactor(c.fov, c.distance / h));
    c = ReadCamera();

    if (lead < 2)
        lead = Kxi_CreateLead();
    const int32_t view = Kxi_CreateView(lead);
    KxVec3 centre{0, 0, 0};
    KxVec3 position{}, rotation{}, size{};
    // When this call fails, the circle is centred on the origin.
    if (Kxi_GetPartsOffset(0, &position, &rotation, &size) >= 0) {
        KxVec3 a{}, b{};
        Kxi_GetPartsBoundary(0, 0, &a);
        Kxi_GetPartsBoundary(0, 1, &b);
        centre = {(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2};
    }
    const double dx = centre.x - c.eye.x, dy = centre.y - c.eye.y;
    float radius = float(std::sqrt(dx * dx + dy * dy));
    const double start = LocusStartAngle(dx, dy);
    auto keyAt = [&](double angle, QW_UTIL::Vector3D& eye, QW_UTIL::Vector3D& direction) {
        // The eye stands back from the centre against its direction: radius 10 at angle 0 puts it
        // 10 below the centre in x, looking along +x.
        direction = {float(std::cos(angle)), float(std::sin(angle)), c.direction.z};
        eye = {centre.x - radius * direction.x, centre.y - radius * direction.y,
               centre.z - radius * direction.z};
    };
    QW_UTIL::Vector3D eye, direction;
    keyAt(start, eye, direction);
    QW_UTIL::SetViewByDirection(lead, view, eye, direction, c.fov, c.second, radius,
                                Ui().g_LocusPathName.toStdString());
    for (int i = 1; i <= kLocusSteps; ++i) {
        // Each key turns 3 degrees; the 120th wraps to k = 0 and repeats the start angle exactly,
        // closing the circle. The times add up to 5.0.
        const int k = i % kLocusSteps;
        keyAt(start - k * kTwoPi / kLocusSteps, eye, direction);
        const KxVec3 e = QW_UTIL::ToKx(eye), d = QW_UTIL::ToKx(direction);
        Kxi_InsertViewWithTime(lead, view, &e, &d, c.fov, c.second, radius, 5.0 / kLocusSteps);
    }
    QW_UTIL::Vector3D keptEye{kept.eye.x, kept.eye.y, kept.eye.z};
    QW_UTIL::Vector3D keptDirection{kept.direction.x, kept.direction.y, kept.direction.z};
    float keptDistance = kept.distance;
    QW_UTIL::SetViewByDirection(0, 0, keptEye, keptDirection, kept.fov, kept.second, keptDistance,
                                c.name);
    return lead;
}

} // namespace tessaline::QW_UICTL
