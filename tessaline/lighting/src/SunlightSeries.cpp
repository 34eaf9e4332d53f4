/*
 * Follows the light that reaches one point through a day, and keeps the sphere that marks such a
 * point in the scene. ComputeSunlightAtPoint asks TowardSun for the sun's direction at each
 * sample, weighs it by the tilt of the surface, and lets ShadeAlong dim the result by the faces
 * between the point and the sun. The marker's part and colour live in the shared Lighting() state:
 * ShowMarkerSphere sets them, and ShadeAlong reads the part so that the marker does not shade its
 * own point.
 */
#include "lighting/SunlightSeries.h"

#include "lighting/LightingState.h"

#include "parts/CurrentSelection.h"
#include "view/qw_main/redraw.h"

#include <kx3d/kx3d.h>
#include <qtforms/rt.h>

#include <algorithm>
#include <cmath>

namespace tessaline::QW_MAIN {

namespace {
constexpr double kPi = 3.14159265358979;
// Light below this counts as used up: ShadeAlong stops walking the faces, but still returns the
// small remainder and not zero.
constexpr float kCutOff = 0.003921569f;
// 15 degrees in radians to seven places: the hour angle of one hour and the sun's longitude of
// one season step are reckoned with this value, not with pi.
constexpr double kFifteenDegrees = 0.2617994;

// The unit direction toward the sun, by the model of the sun direction with its bounds taken
// where the sun direction would have no value; false when the sun is not above the horizon.
bool TowardSun(float latitude, float longitude, float season, float clock, double north,
               QW_UTIL::Vector3D& s) {
    const float t = static_cast<float>(clock + (double(longitude) * 3600 - 486000) / 15);
    const float eps = static_cast<float>(4420.2208636008345 / 180 / 60);
    const float h = static_cast<float>(-(double(t) - 43200) * kFifteenDegrees / 3600);
    const double phi = double(latitude) * kPi / 180;
    const float delta = static_cast<float>(eps * std::sin(double(season) * kFifteenDegrees));
    const float sinAlt = std::clamp(
        static_cast<float>(std::sin(phi) * std::sin(double(delta)) +
                           std::cos(double(delta)) * std::cos(phi) * std::cos(double(h))),
        -1.0f, 1.0f);
    const float alpha = static_cast<float>(std::asin(double(sinAlt)));
    if (alpha <= 0)
        return false;
    const double den = std::cos(phi) * std::cos(double(alpha));
    // A sun straight overhead leaves nothing to divide by; 1 then stands for a bearing of due
    // south, so the direction still has a value.
    float c = den != 0 ? static_cast<float>((std::sin(double(alpha)) * std::sin(phi) -
                                             std::sin(double(delta))) / den)
                       : 1.0f;
    c = std::clamp(c, -1.0f, 1.0f);
    // Counted from the south (0) round through the east: the noon sun stands at 0, and with
    // +y as north the direction below puts it on the south side.
    float a = static_cast<float>(std::acos(double(c)));
    if (h < 0)
        a = -a;
    const double b = a - north * kPi / 180;
    // With north at 0, a morning sun at a = 90 degrees points along +x, and the noon sun at a = 0
    // along -y.
    s = {static_cast<float>(std::cos(double(alpha)) * std::sin(b)),
         static_cast<float>(-std::cos(double(alpha)) * std::cos(b)),
         static_cast<float>(std::sin(double(alpha)))};
    QW_UTIL::VectorNormalize(s);
    return true;
}

float ShadeAlong(const QW_UTIL::Vector3D& point, const QW_UTIL::Vector3D& s, float factor) {
    const KxVec3 origin = QW_UTIL::ToKx(point), dir = QW_UTIL::ToKx(s);
    int32_t part = 0, model = 0, shape = 0, a = 0, b = 0, c = 0, parent = 0;
    float distance = 0;
    // The marker is opaque and centred on a checked point, so while one exists its part is handed
    // to the pick to be left out; otherwise the sphere would darken the point it marks.
    const int32_t hit =
        Lighting().markerPart >= 0
            ? Kxi_SelectWithout(Lighting().markerPart, &origin, &dir, 0, &part, &model, &shape, &a,
                                &b, &c, &distance)
            : Kxi_Select(0, &origin, &dir, 0, &part, &model, &shape, &a, &b, &c, &distance);
    if (hit < 0 || Kxi_SelectNum() <= 0)
        return factor;
    Kxi_SortSelect(&part, &model, &shape, &a, &b, &c, &parent, &distance);
    // Every face on the way dims the light, the first one whatever the light left.
    while (Kxi_NextSelectionParentDist(&part, &model, &shape, &a, &b, &c, &parent, &distance) >=
           0) {
        KxColorInfo info{};
        char name[512] = {};
        // A face whose colour cannot be read dims nothing. Otherwise the opacities multiply: a
        // factor of 0.8 through two faces of opacity 0.5 leaves 0.8 * 0.5 * 0.5 = 0.2.
        if (Kxi_GetColor(Kxi_GetShapeColor(model, shape), &info, name) >= 0)
            factor *= 1 - std::clamp(info.opacity, 0.0f, 1.0f);
        if (factor < kCutOff)
            break;
    }
    return factor;
}
} // namespace

// The series gets n + 1 entries, of which the first n are sampled and the last stays 0; the return
// value is the count to read. From 0 to 86399 by 60 the quotient 1439.98 rounds to n = 1440. An
// entry of -1 means the sun is down, 0 that the surface faces away from it, and a larger value is
// the light left after shading.
int32_t ComputeSunlightAtPoint(std::vector<float>& series, float latitude, float longitude,
                               float season, const QW_UTIL::Vector3D& point,
                               const QW_UTIL::Vector3D& normal, double planNorth, int32_t start,
                               int32_t end, int32_t step) {
    series.clear();
    if (step <= 0)
        return 0; // no step, no samples
    const int32_t n = rt::CLng(double(end - start) / step);
    if (n < 0)
        return 0; // an end before the start: no series at all
    series.assign(static_cast<size_t>(n) + 1, 0.0f);
    QW_UTIL::Vector3D unit = normal;
    QW_UTIL::VectorNormalize(unit);
    // A zero normal means that no surface is given: the sun then counts in full at any angle and
    // only the shade is reckoned.
    const bool useNormal = !(unit == QW_UTIL::Vector3D{});
    Kxi_SetAllocateLayer(0);
    for (int32_t i = 0; i < n; ++i) {
        const float clock = static_cast<float>(start + double(i) * (end - start) / n);
        QW_UTIL::Vector3D s;
        if (!TowardSun(latitude, longitude, season, clock, planNorth, s)) {
            series[static_cast<size_t>(i)] = -1;
            continue;
        }
        const float factor = useNormal ? QW_UTIL::VectorDot(unit, s) : 1.0f;
        series[static_cast<size_t>(i)] = factor > 0 ? ShadeAlong(point, s, factor) : 0.0f;
    }
    // The picks above run with layer 0; the current layer is put back here. The early returns
    // stand before the switch and so have nothing to restore.
    Kxi_SetAllocateLayer(CurrentSelection().LayerPart);
    return n;
}

int32_t MarkerSpherePart() {
    return Lighting().markerPart;
}

void ShowMarkerSphere(int32_t parent, const QW_UTIL::Vector3D& position, bool show) {
    if (Lighting().markerPart >= 0)
        Kxi_DeleteParts(Lighting().markerPart);
    if (Lighting().markerColor >= 0)
        Kxi_DelColor(Lighting().markerColor);
    // Both handles are reset before anything new is made, so a failure further down leaves the
    // state saying that there is no marker.
    Lighting().markerPart = Lighting().markerColor = -1;
    if (show) {
        const int32_t part = Kxi_CreateChildParts(parent);
        if (part >= 0) {
            const int32_t model = Kxi_CreateModel();
            const int32_t shape =
                model >= 0 && Kxi_AddModel(part, model) >= 0 ? Kxi_CreateShape(model, KX_SHAPE_SPHERE)
                                                             : -1;
            // A failed model, link or shape ends here too, and the half-built part is removed
            // before its handle is stored.
            if (shape < 0) {
                Kxi_DeleteParts(part);
            } else {
                Lighting().markerPart = part;
                const float vs = -180, ve = 180, hs = 0, he = 360;
                Kxi_SetSphereParameter(model, shape, 8, 16, &vs, &ve, &hs, &he, 0);
                Kxi_SetShapeOption(model, shape, 464);
                const KxVec3 at = QW_UTIL::ToKx(position), none{0, 0, 0}, one{1, 1, 1};
                Kxi_SetPartsOffset(part, &at, &none, &one);
                float unit = 1;
                Kxi_GetUnitFactor(&unit);
                // The sphere's size follows the unit factor: a factor of 1 gives 0.03, a factor of
                // 1000 gives 30.
                const float k = 30 * (unit / 1000);
                const KxVec3 size{k, k, k};
                Kxi_SetShapeOffset(model, shape, &none, &none, &size);
                Lighting().markerColor = Kxi_CreateColor();
                KxColorInfo c{};
                const float orange[3] = {1, 0.5f, 0.06f};
                for (int i = 0; i < 3; ++i) {
                    c.diffuse[i] = orange[i];
                    c.ambient[i] = orange[i];
                    c.emission[i] = orange[i];
                }
                c.opacity = 1;
                c.refraction = 1;
                Kxi_SetColor(Lighting().markerColor, &c, "");
                Kxi_SetShapeColor(model, shape, Lighting().markerColor);
                Kxi_FixShape(model, shape);
            }
        }
    }
    RedrawViewsByKind(5);
}

} // namespace tessaline::QW_MAIN
