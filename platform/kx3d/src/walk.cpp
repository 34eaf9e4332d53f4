// The walker: camera moves by mode, collision with faces in the way and climbing onto floors.
#include "views.h"

#include "kx3d/kx3d.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace kx;

namespace {

// Added to each ray's reach and taken off its hit distance: for a move of 400 with a face 500
// ahead, the ray reaches 550 and the move is cut to 350.
constexpr double kBodyRadius = 150; // mm kept between the eye and a face in the way
constexpr double kBodySpacing = 100; // mm between the rays that feel the way of a walker's body

Vec3 Level(const Vec3& d) {
    return Normalized(Vec3{d.x, d.y, 0});
}

// Turns about the vertical first, then tilts about the new rightward axis. Tilt counts positive
// downwards, so dy = 50 looks 10 degrees lower.
void Look(View& v, double dx, double dy) {
    Vec3 z{0, 0, 1};
    Vec3 d = RotateAbout(Normalized(v.dir), z, -dx * 0.2 * kDeg);
    double tilt = std::asin(std::clamp(-d.z, -1.0, 1.0)) / kDeg;
    double newTilt = std::clamp(tilt + dy * 0.2, -89.0, 89.0);
    Vec3 right = Normalized(Cross(d, z));
    // Looking straight up or down leaves no rightward axis, and the tilt then stays as it is.
    if (Length(right) > 0)
        d = RotateAbout(d, right, (tilt - newTilt) * kDeg);
    v.dir = Normalized(d);
}

} // namespace

namespace kx {

// The same turn for the eye's offset and the direction keeps the pivot where it is on screen.
void OrbitView(View& v, const Vec3& pivot, double dx, double dy) {
    Vec3 z{0, 0, 1};
    double a = -dx * 0.5 * kDeg;
    Vec3 o = RotateAbout(v.eye - pivot, z, a);
    Vec3 d = RotateAbout(Normalized(v.dir), z, a);
    double tilt = std::asin(std::clamp(-d.z, -1.0, 1.0)) / kDeg;
    double newTilt = std::clamp(tilt + dy * 0.5, -89.0, 89.0);
    Vec3 right = Normalized(Cross(d, z));
    if (Length(right) > 0) {
        // Uses the clamped change, not the raw drag: from a tilt of 80, dy = 40 asks for 100 but
        // gets 89, so eye and direction both turn by 9 degrees.
        double b = (tilt - newTilt) * kDeg;
        o = RotateAbout(o, right, b);
        d = RotateAbout(d, right, b);
    }
    v.eye = pivot + o;
    v.dir = Normalized(d);
}

// First shortens the move to what the rays allow, then, for kind 1, sets the height from the floor
// under the new place. The second step runs even with collision off or a zero move.
Vec3 WalkerMove(const Vec3& eye, const Vec3& move) {
    const Walker& w = VS().walker;
    bool floors = w.kind == 1;
    Vec3 m = floors ? Vec3{move.x, move.y, 0} : move;
    double len = Length(m);
    Vec3 to = eye + m;
    if (w.collision && len > 0) {
        Vec3 dir = m * (1 / len);
        double allowed = len;
        double feet = eye.z - w.tall;
        // At eye height and, for a walker on the floors, over its whole body: from just above
        // the highest step it may take up to the eye, a ray every kBodySpacing. A seat or a
        // table top between the two ends stops it as a wall does, whatever a rug under its
        // feet adds to its height.
        std::vector<double> heights{eye.z};
        // With the eye at 1500, tall 1500 and threshold 300, the rays lie at 301, 401 and so on to
        // 1401.
        if (floors)
            for (double h = feet + w.threshold + 1; h < eye.z; h += kBodySpacing)
                heights.push_back(h);
        for (double h : heights) {
            RayHit hit;
            Vec3 from{eye.x, eye.y, h};
            // The nearest face over all heights decides. An eye already closer than the radius
            // stays put and is not pushed back.
            if (NearestHit(0, from, dir, {}, hit, len + kBodyRadius))
                allowed = std::min(allowed, std::max(hit.dist - kBodyRadius, 0.0));
        }
        to = eye + dir * allowed;
    }
    if (floors) {
        double feet = eye.z - w.tall;
        RayHit hit;
        // Starting just above the highest step lets a step of exactly the threshold be climbed,
        // while higher surfaces are missed. With feet at 0 and threshold 300, a step of 200 is hit
        // at 100.5, so the floor is 200. The drop has no limit; with nothing below, base serves as
        // floor.
        Vec3 from{to.x, to.y, feet + w.threshold + 0.5};
        double floorZ = w.base;
        if (NearestHit(0, from, {0, 0, -1}, {}, hit))
            floorZ = from.z - hit.dist;
        to.z = floorZ + w.tall;
    }
    return to;
}

} // namespace kx

// Works on a copy of the camera overwritten with the caller's values, and stores it at the end.
KXAPI int32_t Kxi_WalkAlong(int32_t mode, KxVec3* eye, KxVec3* direction, float fov, float bank,
                            float distance, float dx, float dy) {
    if (!eye || !direction || mode < -1 || mode > 9)
        return KX_ERR_ARG;
    View v = Camera();
    v.eye = InV(eye);
    v.dir = Normalized(ToV(direction));
    if (Length(v.dir) == 0)
        return KX_ERR_ARG;
    v.fov = fov;
    v.bank = bank;
    v.dist = In(distance);
    Frame f = CameraFrame(v);
    Vec3 level = Level(v.dir);
    // A vertical view has no level heading, so the camera's up axis, laid flat, serves as forward.
    if (Length(level) == 0)
        level = Level(f.u);
    Vec3 right = Normalized(Cross(level, {0, 0, 1}));
    double step = std::max(v.dist, 100.0) * 0.01; // per pixel in the drag modes
    switch (mode) {
    case 0:
        // Here dx and dy are lengths, not pixels, and negative values go forward and right.
        v.eye = WalkerMove(v.eye, level * -In(dy) + right * -In(dx));
        break;
    case -1:
        v.eye = WalkerMove(v.eye, right * -In(dy));
        break;
    case 1:
        v.eye = v.eye + right * (dx * step) + level * (-dy * step);
        break;
    case 2:
        v.eye = v.eye + right * (dx * step) + Vec3{0, 0, -dy * step};
        break;
    case 3:
        OrbitView(v, v.eye + v.dir * v.dist, dx, dy);
        break;
    case 4:
        if (v.proj == 1) {
            // A drag of 200 pixels halves the extent, and -200 doubles it.
            v.extW = std::max(v.extW * std::pow(2.0, -dy / 200.0), 1e-3);
        } else {
            // Leaves dist at 1 or more. Since dist shrinks by the distance moved, the point looked
            // at stays fixed: dist 5000 and dy 20 give a move of 1000 and dist 4000.
            double move = std::min(dy * step, v.dist - 1);
            v.eye = v.eye + v.dir * move;
            v.dist -= move;
        }
        break;
    case 5:
        Look(v, dx, dy);
        break;
    case 6:
        v.fov = std::clamp(fov + dy / 4, 1.0f, 179.0f);
        break;
    case 7:
        v.bank = bank + dx / 2;
        break;
    case 8: {
        Vec3 pivot;
        // The pivot is the selection's centre, else the scene's, else the point dist ahead.
        if (!SelectionCentre(pivot)) {
            Box b = SceneBox();
            pivot = b.Empty() ? v.eye + v.dir * v.dist : (b.lo + b.hi) * 0.5;
        }
        OrbitView(v, pivot, dx, dy);
        break;
    }
    case 9: {
        Vec3 a, b;
        View start = v;
        // PaneToWorld takes no camera, so the caller's view must be stored before the pixels are
        // mapped.
        SetCamera(start);
        const PaneSize& ps = VS().pane[3];
        PaneToWorld(3, ps.w / 2.0, ps.h / 2.0, a);
        PaneToWorld(3, ps.w / 2.0 + dx, ps.h / 2.0 + dy, b);
        v.eye = v.eye - (b - a);
        break;
    }
    }
    SetCamera(v);
    if (mode <= 0)
        OutV(v.eye, eye);
    return KX_OK;
}

KXAPI int32_t Kxi_WalkOrthogonal(int32_t pane, const KxVec3* eye, const KxVec3* newEye) {
    if (pane < 0 || pane > 3 || !eye || !newEye)
        return KX_ERR_ARG;
    if (pane == 3)
        return KX_OK;
    View v = Camera();
    Vec3 e = InV(eye);
    // The move starts from the caller's eye, not the stored camera's, and keeps the walker's
    // rules.
    v.eye = WalkerMove(e, InV(newEye) - e);
    SetCamera(v);
    return KX_OK;
}

KXAPI int32_t Kxi_TurnAround(float degrees) {
    View v = Camera();
    // Positive degrees turn counterclockwise seen from above.
    v.dir = Normalized(RotateAbout(v.dir, {0, 0, 1}, degrees * kDeg));
    SetCamera(v);
    return KX_OK;
}

KXAPI int32_t Kxi_SetPanning(float tilt, float turn) {
    VS().walker.panTilt = tilt;
    VS().walker.panTurn = turn;
    return KX_OK;
}

KXAPI int32_t Kxi_CheckProfile(int32_t, int32_t) {
    return KX_OK;
}

KXAPI int32_t Kxi_GetWalkThroughMode(int32_t* collision, int32_t* kind) {
    Put(collision, VS().walker.collision);
    Put(kind, VS().walker.kind);
    return KX_OK;
}

KXAPI int32_t Kxi_SetWalkThroughMode(int32_t collision, int32_t kind) {
    if (kind < -1 || kind > 1)
        return KX_ERR_ARG;
    VS().walker.collision = collision ? 1 : 0;
    VS().walker.kind = kind;
    return KX_OK;
}

KXAPI int32_t Kxi_GetTall(float* height) {
    Put(height, Out(VS().walker.tall));
    return KX_OK;
}

KXAPI int32_t Kxi_SetTall(const float* height) {
    // Written as a negated comparison so that NaN is refused along with negative heights.
    if (!height || !(*height >= 0))
        return KX_ERR_ARG;
    VS().walker.tall = In(*height);
    return KX_OK;
}

KXAPI int32_t Kxi_SetWalkHeight(float z) {
    VS().walker.base = In(z);
    return KX_OK;
}

KXAPI int32_t Kxi_SetThreshold(float height) {
    if (!(height >= 0))
        return KX_ERR_ARG;
    VS().walker.threshold = In(height);
    return KX_OK;
}
