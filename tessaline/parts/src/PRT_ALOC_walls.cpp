// The wall-opening fit: a window or door part moved into a wall cuts its own opening and turns
// to the wall; the walls are saved before their first change so that a dialog's Cancel can
// give them back.
#include "parts/PRT_ALOC.h"

#include "parts/MainWindow_parts.h"
#include "parts/PartsState.h"

#include <kx3d/kx3d.h>

#include "tlos/angles.h"
#include <algorithm>
#include <cmath>

namespace tessaline::PRT_ALOC {

using QW_UTIL::FromKx;
using QW_UTIL::ToKx;
using QW_UTIL::Vector3D;

namespace {
constexpr double kDeg = QW_UTIL::kPi / 180.0;
constexpr int32_t kWall = KX_SHAPE_WALL;

// Size holds the wall's length in x, thickness in y and height in z. Centre is the middle in
// height too, and rotation.z is the heading in degrees.
struct WallOffset {
    Vector3D centre, rotation, size;
};
WallOffset ReadWall(int32_t m, int32_t i) {
    KxVec3 c{}, w{}, s{};
    Kxi_GetShapeOffset(m, i, &c, &w, &s);
    return {FromKx(c), FromKx(w), FromKx(s)};
}

// Tests the point, relative to the wall's centre, against an endless strip along the wall. The
// strip reaches t / 1.8 to either side, slightly past the faces: a thickness of 180 gives 100
// instead of 90.
bool WithinCentreLine(float a, float qx, float qy, float t) {
    const double band = t / 1.8;
    // The tangent has no usable value for a wall along y, so the distance is taken in x directly.
    if (a == 90 || a == -90)
        return -band <= qx && qx <= band;
    const double tn = std::tan(a * kDeg), cs = std::cos(a * kDeg);
    // Dividing by the cosine turns the half width into a distance along y. Past 90 degrees the
    // cosine is negative and swaps the two bounds, hence the min and max below.
    const double lo = qx * tn - band / cs, hi = qx * tn + band / cs;
    return std::min(lo, hi) <= qy && qy <= std::max(lo, hi);
}

float Wrap360(float a) {
    return platform::WrapTurn(a);
}
} // namespace

// The x and y of q are relative to the wall's centre, but its z is absolute, like top and bottom.
bool IsInWallBand(float a, float top, float bottom, const Vector3D& q, const Vector3D& size) {
    const float t = size.y, l = size.x;
    const float h = top - bottom;
    // One percent of the height is allowed at both ends: a wall from 0 to 2400 accepts -24 to
    // 2424.
    if (q.z > top + h / 100 || q.z < bottom - h / 100)
        return false;
    // Brings a heading such as 270 to -90, so that the exact test for walls along y catches it.
    if (a > 180)
        a -= 360;
    else if (a < -180)
        a += 360;
    if (a == 90 || a == -90)
        return WithinCentreLine(a, q.x, q.y, t) && 0.99 * std::fabs(q.y) < l / 2;
    return WithinCentreLine(a, q.x, q.y, t) && 0.99 * std::sqrt(q.x * q.x + q.y * q.y) < l / 2;
}

// Cuts the opening in each wall whose band holds p and turns r.z to that wall; s scales the part's
// own box. With several walls the lowest index is handled last and decides r.z. The result is -1
// if the perspective plane was switched, else 0.
int16_t FitWallOpeningToParts(const Vector3D& p, Vector3D& r, const Vector3D& s) {
    const auto& sel = CurrentSelection();
    int16_t result = 0;
    // A dragged group part has no box of its own to fit, and a part still selected beside it
    // is not what moves: nothing is computed or written for it.
    if (sel.SelectedPart == -1 || sel.GroupPart != -1)
        return 0;
    const int32_t m = Kxi_GetPartsModelIndex(MDL_MAIN::GetAllocateLayer());
    if (m == -1)
        return 0;
    const bool dragging = Kxi_GetDragMode() != 0;
    for (int32_t i = Kxi_GetShapeNum(m) - 1; i >= 0; --i) {
        if (Kxi_GetShapeType(m, i) != kWall)
            continue;
        const WallOffset wall = ReadWall(m, i);
        const Vector3D& c = wall.centre;
        const float l = wall.size.x, hw = wall.size.z;
        if (!IsInWallBand(wall.rotation.z, c.z + hw / 2, c.z - hw / 2,
                          {p.x - c.x, p.y - c.y, p.z}, wall.size))
            continue;
        int32_t kind = 0, sixth = 0, seventh = 0;
        float W = 0, H = 0, L = 0, D = 0;
        Kxi_GetWallParameter(m, i, &kind, &W, &H, &L, &D, &sixth, &seventh);
        KxVec3 own0{}, own1{}, placed0{}, placed1{};
        Kxi_GetPartsBoundary(sel.SelectedPart, 2, &own0);
        Kxi_GetPartsBoundary(sel.SelectedPart, 3, &own1);
        // Boundaries 2 and 3 need the scale applied here, while 0 and 1 below are used as they
        // come to find the part's centre among the walls.
        const float ex = (own1.x - own0.x) * s.x, ey = (own1.y - own0.y) * s.y,
                    ez = (own1.z - own0.z) * s.z;
        // A part deeper than it is wide runs along its own y axis and needs a further quarter turn
        // to lie along the wall.
        const float off = ey >= ex ? 90.f : 0.f;
        const float width = std::max(ex, ey), height = ez;
        Kxi_GetPartsBoundary(sel.SelectedPart, 0, &placed0);
        Kxi_GetPartsBoundary(sel.SelectedPart, 1, &placed1);
        const Vector3D e{(placed0.x + placed1.x) / 2, (placed0.y + placed1.y) / 2,
                         (placed0.z + placed1.z) / 2};
        // The opening is held in fractions of the wall: a width of 900 in a length of 3600 gives W
        // 0.25.
        W = width / l;
        H = height / hw;
        float wa = Wrap360(wall.rotation.z);
        r.z = Wrap360(r.z);
        // Of the two ways to lie along the wall, the one nearer the present heading is kept. With
        // the wall at 0, a part at 170 goes to 180 and one at 350 goes to 0.
        const float d = std::fabs(r.z - (wa + off));
        r.z = (d < 90 || d > 270) ? wa + off : wa + off + 180;
        // Picks the axis the wall mostly follows, so the divisor below, cosine or sine, stays well
        // away from zero.
        const bool alongX = wa < 45 || (wa >= 135 && wa < 225) || wa >= 315;
        if (alongX) {
            // L is the margin before the opening. Length 3600, wall centre 1800, part centre 2700
            // and W 0.25 give 0.375 + 0.25 = 0.625, so the opening spans 0.625 to 0.875.
            L = static_cast<float>((1 - W) / 2 - ((c.x - e.x) / std::cos(wa * kDeg)) / l);
            if (dragging && sel.PerspectivePlane != 1) {
                SetPerspectivePlane(1);
                result = -1;
            }
        } else {
            L = static_cast<float>((1 - W) / 2 - ((c.y - e.y) / std::sin(wa * kDeg)) / l);
            if (dragging && sel.PerspectivePlane != 2) {
                SetPerspectivePlane(2);
                result = -1;
            }
        }
        if (wa > 180)
            wa -= 360;
        if (r.z > 180)
            r.z -= 360;
        // An opening hanging over the start loses the overhang: W 0.25 with L -0.1 becomes W 0.15
        // with L 0. The far end is cut in the same way next.
        if (L < 0) {
            W += L;
            L = 0;
        }
        if (W + L > 1)
            W = 1 - L;
        if (W < 0)
            W = 1;
        // D is the margin below the opening: a door 2000 high, centred at 1000 in a wall 2400 high
        // centred at 1200, gives 0.
        D = (1 - H) / 2 - (c.z - e.z) / hw;
        if (D < 0) {
            H += D;
            D = 0;
        }
        if (H + D > 1)
            H = 1 - D;
        // Must come before the wall is written, as RecordWall reads the parameters the wall has at
        // that moment.
        if (sel.OpenDialog != 1)
            RecordWall(m, i);
        // An opening as large as the whole wall is not written.
        if (W != 1 || H != 1) {
            Kxi_SetWallParameter(m, i, 2, &W, &H, &L, &D, sixth, seventh);
            const KxVec3 kc = ToKx(c), kw{wall.rotation.x, wall.rotation.y, wa},
                         ks = ToKx(wall.size);
            Kxi_SetShapeOffset(m, i, &kc, &kw, &ks);
        }
    }
    return result;
}

// Works on a copy of the selection's offset and stores it back, which is how the new heading
// reaches the selection.
int16_t FitWallOpeningToCurrentOffset() {
    OffsetTriple o = CurrentSelection().Offset;
    const int16_t result = FitWallOpeningToParts(o.Position, o.Rotation, o.Size);
    SetSelectionOffset(o);
    return result;
}

// Replaces the saved list with the walls under the selected offset; the list is emptied even when
// the level has no model.
void FindWallAtPartsPosition() {
    ForgetSavedWalls();
    const int32_t m = Kxi_GetPartsModelIndex(CurrentSelection().LevelPart);
    if (m == -1)
        return;
    const Vector3D q = CurrentSelection().Offset.Position;
    for (int32_t i = Kxi_GetShapeNum(m) - 1; i >= 0; --i) {
        if (Kxi_GetShapeType(m, i) != kWall)
            continue;
        const WallOffset wall = ReadWall(m, i);
        const Vector3D& c = wall.centre;
        const float t = wall.size.y, l = wall.size.x, hw = wall.size.z;
        const float bottom = c.z - hw / 2, top = c.z + hw / 2;
        const float dx = q.x - c.x, dy = q.y - c.y;
        float a = wall.rotation.z;
        if (a > 180)
            a -= 360;
        else if (a < -180)
            a += 360;
        // The same strip and height limits as in IsInWallBand, but without its one percent
        // allowance in length.
        if (WithinCentreLine(a, dx, dy, t) && std::sqrt(dx * dx + dy * dy) < l / 2 &&
            q.z <= top + (top - bottom) / 100 && q.z >= bottom - (top - bottom) / 100)
            RecordWall(m, i);
    }
}

// The first record of a wall wins. Repeated fits during one move would otherwise overwrite the
// original opening with one already changed.
void RecordWall(int32_t model, int32_t shape) {
    auto& walls = Parts().SavedWalls;
    for (const SavedWall& w : walls)
        if (w.Model == model && w.Shape == shape)
            return;
    SavedWall w;
    w.Model = model;
    w.Shape = shape;
    Kxi_GetWallParameter(model, shape, &w.Kind, &w.W, &w.H, &w.L, &w.D, &w.Sixth, &w.Seventh);
    walls.push_back(w);
}

void ForgetSavedWalls() {
    auto& s = Parts();
    s.SavedWalls.clear();
    s.DragStartSaved.Set = 0;
}

void RestoreSavedShapeOffset() {
    auto& s = Parts();
    for (SavedWall& w : s.SavedWalls) {
        // The offset is read before the parameters are set and written back after, so the wall
        // keeps its present place and only its opening returns.
        KxVec3 c{}, r{}, size{};
        Kxi_GetShapeOffset(w.Model, w.Shape, &c, &r, &size);
        Kxi_SetWallParameter(w.Model, w.Shape, w.Kind, &w.W, &w.H, &w.L, &w.D, w.Sixth, w.Seventh);
        Kxi_SetShapeOffset(w.Model, w.Shape, &c, &r, &size);
    }
    // The saved drag start is used once; clearing Set keeps a later call from applying it again.
    if (s.DragStartSaved.Set != 0) {
        s.DragStartPosition = s.DragStartSaved.Position;
        SetDragStartRotation(s.DragStartSaved.Rotation);
        SetDragStartSize(s.DragStartSaved.Size);
        s.DragStartSaved.Set = 0;
    }
    s.SavedWalls.clear();
}

} // namespace tessaline::PRT_ALOC
