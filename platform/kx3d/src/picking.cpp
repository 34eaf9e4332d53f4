// Picks and the hit list, the selection's handles, and the geometry of handle drags.
#include "render/settings.h"
#include "views.h"

#include "kx3d/kx3d.h"

#include "tlos/angles.h"
#include <algorithm>
#include <cmath>

using namespace kx;

namespace {

// Casts pick rays, keeps the hits and the current selection in one shared state, and works out the
// geometry of handle drags. A pick replaces the hit list and returns its nearest entry; later
// calls walk the same list through a cursor. The select calls store ids only, and SelectionFrame
// turns them into a box and a world matrix whenever handles, handle hits or the centre are wanted.
// The intersection, grid, resize and rotation functions keep no state and work from their
// arguments alone.
struct PickState {
    std::vector<RayHit> hits;
    // Index of the next hit to hand out. A pick leaves it at 0 although it has returned hit 0, so
    // the first next-selection call repeats the nearest hit.
    size_t cursor = 0;
    // Negative means none. Selecting a part clears the shape and the reverse, so the two are not
    // set together.
    int32_t selPart = -1, selModel = -1, selShape = -1;
    // Bit i of the rotate and size masks enables axis i; the move mask shows its single handle
    // when one of its low three bits is set.
    int32_t masks[3] = {7, 7, 7}; // move, rotate, size
    int32_t handlesOn = 1;
};

PickState& P() {
    static PickState s;
    return s;
}

void WriteHit(const RayHit& h, int32_t* part, int32_t* model, int32_t* shape, int32_t* a,
              int32_t* b, int32_t* c, float* distance) {
    Put(part, h.part);
    Put(model, h.model);
    Put(shape, h.shape);
    Put(a, h.group);
    Put(b, h.poly);
    Put(c, 0);
    Put(distance, Out(h.dist));
}

// The old list is dropped before the arguments are checked, so a failed pick also leaves nothing
// for the next-selection calls to walk.
int32_t Pick(int32_t level, const KxVec3* origin, const KxVec3* direction, const RaySkip& skip,
             int32_t* part, int32_t* model, int32_t* shape, int32_t* a, int32_t* b, int32_t* c,
             float* distance) {
    PickState& s = P();
    s.hits.clear();
    s.cursor = 0;
    if (origin && direction && D().parts.Has(level))
        CastRay(level, InV(origin), ToV(direction), skip, s.hits); // nearest first
    // On a miss only the distance is written; the id outputs keep whatever the caller had in them.
    if (s.hits.empty()) {
        Put(distance, 0);
        return KX_ERR;
    }
    WriteHit(s.hits[0], part, model, shape, a, b, c, distance);
    return KX_OK;
}

// The selection's frame: its own box and the matrix to world.
bool SelectionFrame(Box& box, Mat4& world) {
    // A selected sensor takes precedence over a selected shape or part.
    if (SelectedSensorFrame(box, world))
        return true;
    PickState& s = P();
    if (s.selModel >= 0) {
        const Shape* sh = GetShape(s.selModel, s.selShape);
        if (!sh)
            return false;
        // The box is in the shape's own coordinates, so the matrix applies the shape's offset
        // first and the holding part's world matrix second. If no part holds the model, the offset
        // alone is used.
        const int32_t holder = FirstHolder(s.selModel);
        if (sh->mesh)
            for (auto& g : *sh->mesh)
                for (auto& v : g.pos)
                    box.Add(v);
        if (box.Empty())
            return false;
        world = Multiply(ShapeMatrix(*sh), holder >= 0 ? WorldMatrix(holder) : Mat4{});
        return true;
    }
    // The id is looked up again because the part may have gone since it was selected.
    if (s.selPart < 0 || !D().parts.Has(s.selPart))
        return false;
    box = PartLocalBox(s.selPart);
    world = WorldMatrix(s.selPart);
    return !box.Empty();
}

// Distance along the ray to its closest approach to point q, when within r of it.
bool NearPoint(const Vec3& o, const Vec3& d, const Vec3& q, double r, double& t) {
    // This is a true distance only for a unit d, so the caller normalises first. With o at 0, d
    // along x, q = (5, 0.3, 0) and r = 0.5, t is 5 and the gap 0.3, which is a hit.
    t = Dot(q - o, d);
    if (t < 0)
        return false;
    return Length(o + d * t - q) <= r;
}

// Points are multiplied as rows, so rows 0 to 2 are the images of the unit axes, scale included;
// normalise them where only the direction matters.
Vec3 Row(const Mat4& m, int r) {
    return {m.at(r, 0), m.at(r, 1), m.at(r, 2)};
}

constexpr int32_t kNoIntersection = KX_ERR_NO_INTERSECTION;

// Solves n . (o + d t) = n . p for t. From z = 10 with direction z = -2 to the plane z = 0, t =
// -10 / -2 = 5. A plane behind the origin returns KX_ERR but still writes the hit, while a
// parallel ray writes nothing.
int32_t PlaneHit(const KxVec3* origin, const KxVec3* direction, const Vec3& p, const Vec3& n,
                 KxVec3* hit) {
    if (!origin || !direction)
        return KX_ERR_ARG;
    Vec3 o = InV(origin), d = ToV(direction);
    double den = Dot(n, d);
    // The bound grows with the direction's length, so long and short directions are judged alike.
    // The 1e-300 floor keeps it above zero, which makes a zero direction count as parallel.
    if (std::abs(den) < 1e-12 * std::max(Length(d), 1e-300) || Length(n) == 0)
        return kNoIntersection;
    double t = Dot(p - o, n) / den;
    OutV(o + d * t, hit);
    return t < 0 ? KX_ERR : KX_OK;
}

} // namespace

KXAPI int32_t Kxi_Select(int32_t level, const KxVec3* origin, const KxVec3* direction, int32_t,
                         int32_t* part, int32_t* model, int32_t* shape, int32_t* a, int32_t* b,
                         int32_t* c, float* distance) {
    return Pick(level, origin, direction, {}, part, model, shape, a, b, c, distance);
}

KXAPI int32_t Kxi_SelectWithout(int32_t skipPart, const KxVec3* origin, const KxVec3* direction,
                                int32_t, int32_t* part, int32_t* model, int32_t* shape,
                                int32_t* a, int32_t* b, int32_t* c, float* distance) {
    // Fields not set here keep their RaySkip defaults, so only the given part is named for
    // skipping; the cast starts at part 0.
    RaySkip skip;
    skip.part = skipPart;
    return Pick(0, origin, direction, skip, part, model, shape, a, b, c, distance);
}

KXAPI int32_t Kxi_SelectWithoutShape(int32_t skipModel, int32_t skipShape, const KxVec3* origin,
                                     const KxVec3* direction, int32_t, int32_t* part,
                                     int32_t* model, int32_t* shape, int32_t* a, int32_t* b,
                                     int32_t* c, float* distance) {
    RaySkip skip;
    skip.model = skipModel;
    skip.shape = skipShape;
    return Pick(0, origin, direction, skip, part, model, shape, a, b, c, distance);
}

// Rewinds the walk as well as sorting, so the next-selection call that follows returns this same
// hit again. Hits at equal distance keep their order.
KXAPI int32_t Kxi_SortSelect(int32_t* part, int32_t* model, int32_t* shape, int32_t* a,
                             int32_t* b, int32_t* c, int32_t* parent, float* distance) {
    PickState& s = P();
    std::stable_sort(s.hits.begin(), s.hits.end(),
                     [](const RayHit& x, const RayHit& y) { return x.dist < y.dist; });
    s.cursor = 0;
    if (s.hits.empty())
        return KX_ERR;
    WriteHit(s.hits[0], part, model, shape, a, b, c, distance);
    Put(parent, s.hits[0].child);
    return KX_OK;
}

KXAPI int32_t Kxi_SelectNum(void) {
    return (int32_t)P().hits.size();
}

KXAPI int32_t Kxi_NextSelection(int32_t* part, int32_t* model, int32_t* shape, int32_t* a,
                                int32_t* b, int32_t* c, float* distance) {
    return Kxi_NextSelectionParentDist(part, model, shape, a, b, c, nullptr, distance);
}

// Each call consumes one hit. Past the end it returns KX_ERR, leaves the outputs alone and keeps
// doing so until a pick or a sort resets the cursor.
KXAPI int32_t Kxi_NextSelectionParentDist(int32_t* part, int32_t* model, int32_t* shape,
                                          int32_t* a, int32_t* b, int32_t* c, int32_t* parent,
                                          float* distance) {
    PickState& s = P();
    if (s.cursor >= s.hits.size())
        return KX_ERR;
    const RayHit& h = s.hits[s.cursor++];
    WriteHit(h, part, model, shape, a, b, c, distance);
    Put(parent, h.child);
    return KX_OK;
}

KXAPI int32_t Kxi_SelectParts(int32_t part) {
    PickState& s = P();
    // A negative part clears the selection; an unknown id is refused before anything changes, so
    // the old selection stays.
    if (part >= 0 && !D().parts.Has(part))
        return KX_ERR;
    s.selPart = part;
    s.selModel = s.selShape = -1;
    render::TouchMarks(); // the panes draw the selection's handles
    return KX_OK;
}

KXAPI int32_t Kxi_SelectShape(int32_t model, int32_t shape) {
    PickState& s = P();
    // A shape of -1 selects none, whatever the model.
    const bool none = model < 0 || shape < 0;
    // Checked before the state is touched, so a refused shape keeps the previous selection.
    if (!none && !GetShape(model, shape))
        return KX_ERR;
    s.selModel = none ? -1 : model;
    s.selShape = none ? -1 : shape;
    s.selPart = -1;
    render::TouchMarks();
    return KX_OK;
}

KXAPI int32_t Kxi_SetHandleControlSW(int32_t move, int32_t rotate, int32_t size) {
    P().masks[0] = move;
    P().masks[1] = rotate;
    P().masks[2] = size;
    render::TouchMarks();
    return KX_OK;
}

// Hides the handles of parts and shapes only. The frame stays available, so the corners are still
// produced and the selection's body can still be hit.
KXAPI int32_t Kxi_SetHandleSW(int32_t on) {
    P().handlesOn = on ? 1 : 0;
    render::TouchMarks();
    return KX_OK;
}

namespace kx {

// Drops the selection only when it is exactly this shape, so ending an edit elsewhere does not
// disturb it.
void EndShapeEdit(int32_t model, int32_t shape) {
    PickState& s = P();
    if (s.selModel != model || s.selShape != shape)
        return;
    s.selModel = s.selShape = -1;
    render::TouchMarks();
}

// Marks carry a kind, 1 for size, 2 for rotate and 3 for move, and a number. Size numbers are the
// axis plus one, negative on the low side, which is the form Kxi_RelocateBySize takes. On false,
// corners and radius are not written.
bool SelectionHandles(std::vector<HandleMark>& marks, Vec3 corners[8], double& radius) {
    marks.clear();
    Box box;
    Mat4 world;
    if (!SelectionFrame(box, world))
        return false;
    // Bits 0, 1 and 2 of the index choose the high side in x, y and z: corner 5 is high x, low y,
    // high z. Corners 0 and 7 are therefore opposite, and their midpoint is the centre.
    for (int i = 0; i < 8; ++i)
        corners[i] = TransformPoint(
            {i & 1 ? box.hi.x : box.lo.x, i & 2 ? box.hi.y : box.lo.y, i & 4 ? box.hi.z : box.lo.z},
            world);
    Vec3 sides[3] = {TransformVector({box.hi.x - box.lo.x, 0, 0}, world),
                     TransformVector({0, box.hi.y - box.lo.y, 0}, world),
                     TransformVector({0, 0, box.hi.z - box.lo.z}, world)};
    // Handle size in world lengths, from the selection's largest side.
    radius = 0.08 * std::max({Length(sides[0]), Length(sides[1]), Length(sides[2])});
    Vec3 centre = (corners[0] + corners[7]) * 0.5;
    if (VS().sensorDefineMode && VS().selectedSensor >= 0) {
        // A sensor is sized on every face; it has no turn or move handles.
        for (int i = 0; i < 3; ++i) {
            marks.push_back({centre + sides[i] * 0.5, 1, i + 1});
            marks.push_back({centre - sides[i] * 0.5, 1, -(i + 1)});
        }
        return true;
    }
    const PickState& s = P();
    if (!s.handlesOn)
        return true;
    Vec3 mid = (corners[0] + corners[7]) * 0.5;
    for (int i = 0; i < 3; ++i) {
        if (s.masks[2] & (1 << i)) {
            marks.push_back({mid + sides[i] * 0.5, 1, i + 1});
            marks.push_back({mid - sides[i] * 0.5, 1, -(i + 1)});
        }
        // Half of each of the other two sides leads to the middle of a box edge parallel to axis
        // i, so the z handle sits on the edge between the high x and high y faces.
        if (s.masks[1] & (1 << i))
            marks.push_back({mid + sides[(i + 1) % 3] * 0.5 + sides[(i + 2) % 3] * 0.5, 2, i + 1});
    }
    // One handle serves all three move axes. It floats three radii beyond the high z face, clear
    // of the size handle on that face.
    if (s.masks[0] & 7)
        marks.push_back({mid + sides[2] * 0.5 + Normalized(sides[2]) * (3 * radius), 3, 0});
    return true;
}

} // namespace kx

// Handles win over the body even where the body is nearer along the ray. Kind 0 means the body was
// hit, and -1 stays in both outputs when nothing was.
KXAPI int32_t Kxi_SelectHandle(const KxVec3* origin, const KxVec3* direction, int32_t,
                               int32_t* kind, int32_t* number) {
    Put(kind, -1);
    Put(number, -1);
    Box box;
    Mat4 world, inv;
    std::vector<HandleMark> marks;
    Vec3 corners[8];
    double r = 0;
    if (!origin || !direction || !SelectionFrame(box, world) || !Invert(world, inv) ||
        !SelectionHandles(marks, corners, r))
        return KX_ERR;
    // Work in the selection's own frame, with the handle size measured in world lengths.
    Vec3 ow = InV(origin), dw = Normalized(ToV(direction));
    if (Length(dw) == 0)
        return KX_ERR;
    double best = 1e300, t;
    int32_t k = -1, n = -1;
    // Marks and radius are in world coordinates, so the world ray is tested here; of several
    // handles in reach, the one nearest the origin wins.
    for (const HandleMark& h : marks)
        if (NearPoint(ow, dw, h.at, r, t) && t < best) {
            best = t;
            k = h.kind;
            n = h.number;
        }
    if (k < 0) {
        // The box is axis-aligned only in its own frame, so the ray is carried there. The entry
        // distance is not used, only whether the box is met.
        Vec3 ol = TransformPoint(ow, inv), dl = TransformVector(dw, inv);
        if (!RayBoxEntry(box, ol, dl, t))
            return KX_ERR;
        k = 0;
        n = 0;
    }
    Put(kind, k);
    Put(number, n);
    return KX_OK;
}

KXAPI int32_t Kxi_GetHandleInfo(KxVec3* minimum, KxVec3* maximum, KxVec3* axis0, KxVec3* axis1,
                                KxVec3* axis2) {
    Box box;
    Mat4 world;
    if (!SelectionFrame(box, world))
        return KX_ERR;
    // These are the transformed low and high corners, not a world-aligned box. After a half turn
    // about z, a high corner (2, 1, 0) lands at (-2, -1, 0), below the low one.
    OutV(TransformPoint(box.lo, world), minimum);
    OutV(TransformPoint(box.hi, world), maximum);
    OutPlain(Normalized(Row(world, 0)), axis0);
    OutPlain(Normalized(Row(world, 1)), axis1);
    OutPlain(Normalized(Row(world, 2)), axis2);
    return KX_OK;
}

// Returns the face where the ray enters the part's local box: 0 and 1 are low and high y, 2 and 3
// low and high z, 4 and 5 low and high x.
KXAPI int32_t Kxi_GetSelectBoundary(int32_t part, const KxVec3* origin, const KxVec3* direction) {
    const Part* p = D().parts.Get(part);
    Mat4 inv;
    if (!p || !origin || !direction || !Invert(WorldMatrix(part), inv))
        return KX_ERR;
    Box b = PartLocalBox(part);
    Vec3 o = TransformPoint(InV(origin), inv), d = TransformVector(ToV(direction), inv);
    double t;
    if (b.Empty() || !RayBoxEntry(b, o, d, t))
        return KX_ERR;
    Vec3 q = o + d * t;
    // The face the entry point lies on, measured relative to the box's size.
    struct Face {
        int32_t code;
        double gap;
    } faces[] = {{0, q.y - b.lo.y}, {1, b.hi.y - q.y}, {2, q.z - b.lo.z},
                 {3, b.hi.z - q.z}, {4, q.x - b.lo.x}, {5, b.hi.x - q.x}};
    Vec3 ext = b.hi - b.lo;
    double scale[] = {ext.y, ext.y, ext.z, ext.z, ext.x, ext.x};
    int32_t best = 0;
    double bestGap = 1e300;
    for (int i = 0; i < 6; ++i) {
        // With the origin inside the box, t is 0 and the relatively nearest face wins: 5 from a
        // side of length 100 (0.05) beats 2 from a side of length 10 (0.2). The floor avoids
        // dividing by zero for a flat box.
        double g = std::abs(faces[i].gap) / std::max(scale[i], 1e-9);
        if (g < bestGap) {
            bestGap = g;
            best = faces[i].code;
        }
    }
    return best;
}

// The lines need not meet: the result is the point on the second line closest to the first. For
// the x axis and a y-parallel line through (4, 5, 0), s is -5 and the hit (4, 0, 0). Both lines
// are endless, so points behind the origin count.
KXAPI int32_t Kxi_LineLineIntersect(const KxVec3* origin, const KxVec3* direction,
                                    const KxVec3* point, const KxVec3* axis, KxVec3* hit) {
    if (!origin || !direction || !point || !axis)
        return KX_ERR_ARG;
    Vec3 o = InV(origin), d = ToV(direction), p = InV(point), a = ToV(axis);
    // Closest points of two lines: solve for s on p + a s.
    double aa = Dot(a, a), dd = Dot(d, d), ad = Dot(a, d);
    double den = aa * dd - ad * ad;
    // den equals aa * dd times the squared sine of the angle between the lines, so the test does
    // not depend on the vectors' lengths.
    if (aa == 0 || dd == 0 || std::abs(den) < 1e-12 * aa * dd)
        return kNoIntersection;
    Vec3 w = p - o;
    double s = (ad * Dot(d, w) - dd * Dot(a, w)) / den;
    OutV(p + a * s, hit);
    return KX_OK;
}

KXAPI int32_t Kxi_LinePlaneIntersect(const KxVec3* origin, const KxVec3* direction,
                                     const KxVec3* point, int32_t axis, KxVec3* hit) {
    if (axis < 0 || axis > 2 || !point)
        return KX_ERR_ARG;
    Vec3 n;
    Axis(n, axis) = 1;
    return PlaneHit(origin, direction, InV(point), n, hit);
}

KXAPI int32_t Kxi_LinePlaneIntersectEx(const KxVec3* origin, const KxVec3* direction,
                                       const KxVec3* point, const KxVec3* u, const KxVec3* v,
                                       KxVec3* hit) {
    if (!point || !u || !v)
        return KX_ERR_ARG;
    // Parallel or zero u and v give a zero normal, which PlaneHit reports as no intersection.
    return PlaneHit(origin, direction, InV(point), Cross(ToV(u), ToV(v)), hit);
}

KXAPI int32_t Kxi_AdjustToGrid(const KxVec3* point, float step, KxVec3* result) {
    if (!point || !result)
        return KX_ERR_ARG;
    // Works directly in the caller's units. With a step of 25, 37 becomes 25 and 38 becomes 50; a
    // step of zero or less leaves the value alone.
    auto snap = [step](float v) { return step > 0 ? std::round(v / step) * step : v; };
    *result = {snap(point->x), snap(point->y), snap(point->z)};
    return KX_OK;
}

// Moves one face along the axis to the hit and holds the opposite face still. With extent 0 to
// 100, position 50, handle 1 and a hit at 150, k is 1.5, the position becomes 75 and the size
// component grows by half.
KXAPI int32_t Kxi_RelocateBySize(const KxVec3* position, const KxVec3* size, const KxVec3* axis,
                                 const KxVec3* minimum, const KxVec3* maximum, int32_t handle,
                                 const KxVec3* hit, float step, KxVec3* newPosition,
                                 KxVec3* newSize) {
    int32_t i = std::abs(handle) - 1;
    if (!position || !size || !axis || !minimum || !maximum || !hit || i < 0 || i > 2)
        return KX_ERR_ARG;
    Vec3 a = Normalized(ToV(axis));
    if (Length(a) == 0)
        return KX_ERR_ARG;
    Vec3 p = InV(position);
    // The corners may arrive in reverse order along the axis when the box is turned, hence the
    // swap. A positive handle then still means the face further along the axis.
    double lo = Dot(InV(minimum), a), hi = Dot(InV(maximum), a);
    if (lo > hi)
        std::swap(lo, hi);
    double len = hi - lo, target = Dot(InV(hit), a), g = In(step);
    // Snaps the face's coordinate measured from the world origin, not the distance dragged.
    if (g > 0)
        target = std::round(target / g) * g;
    // Keeps at least a hundredth of the old length, so dragging past the opposite face cannot flip
    // the box or bring it to zero.
    double minLen = std::max(len * 0.01, 1e-6);
    double nlo = lo, nhi = hi;
    if (handle > 0)
        nhi = std::max(target, lo + minLen);
    else
        nlo = std::min(target, hi - minLen);
    double k = len > 0 ? (nhi - nlo) / len : 1;
    double pc = Dot(p, a);
    // The position keeps its relative place between the two faces, wherever the object's origin
    // lies.
    double npc = nlo + (pc - lo) * k;
    OutV(p + a * (npc - pc), newPosition);
    if (newSize) {
        *newSize = *size;
        float* c = i == 0 ? &newSize->x : i == 1 ? &newSize->y : &newSize->z;
        *c = (float)(*c * k);
    }
    return KX_OK;
}

KXAPI int32_t Kxi_CalcRotAngle(const KxVec3* rotation, const KxVec3* axis0, const KxVec3* axis1,
                               const KxVec3* axis2, int32_t index, float angle, float step,
                               KxVec3* newRotation) {
    const KxVec3* axes[3] = {axis0, axis1, axis2};
    if (!rotation || index < 0 || index > 2 || !axes[index] || !newRotation)
        return KX_ERR_ARG;
    Vec3 ax = Normalized(ToV(axes[index]));
    if (Length(ax) == 0)
        return KX_ERR_ARG;
    // The angle is a turn in degrees added to the start rotation, and it is the turn that snaps,
    // not the resulting angles.
    double a = step > 0 ? std::round(angle / step) * step : angle;
    Mat4 m = FromOffset({}, ToV(rotation), {1, 1, 1});
    // Turn each row (the images of the unit axes), then read the angles back out of
    // Rx Ry Rz: row 0 = (cb cc, cb sc, -sb), row 1 z = sa cb, row 2 z = ca cb.
    Vec3 r[3];
    for (int i = 0; i < 3; ++i)
        r[i] = RotateAbout(Row(m, i), ax, a * kDeg);
    // Rounding can push the value slightly past 1, where asin would give NaN.
    double sb = std::clamp(-r[0].z, -1.0, 1.0);
    double rx, ry = std::asin(sb), rz;
    if (std::abs(sb) < 1 - 1e-9) {
        rx = std::atan2(r[1].z, r[2].z);
        rz = std::atan2(r[0].y, r[0].x);
    } else { // gimbal lock: put the whole turn into z
        rx = 0;
        // With rx at 0, row 1 reduces to (-sc, cc, 0), which yields z directly; row 0 has no
        // usable x and y here because cb is about 0.
        rz = std::atan2(-r[1].x, r[1].y);
    }
    Vec3 start = ToV(rotation);
    auto near = [](double v, double ref) { // keep the angle close to the start value
        v /= kDeg;
        // Adds the wrapped difference to the start angle, so a start of 350 and a computed -5 give
        // 355 instead of a jump.
        return (float)(ref + platform::WrapStepwise(v - ref, -180, 360));
    };
    *newRotation = {near(rx, start.x), near(ry, start.y), near(rz, start.z)};
    return KX_OK;
}

// Gives the signed turn from h0 to h1 about the normal. Both are first flattened into its plane:
// with z as normal and the centre at 0, (1, 0, 5) and (0, 2, 0) give 90.
KXAPI int32_t Kxi_GetAngle(const KxVec3* centre, const KxVec3* normal, const KxVec3* h0,
                           const KxVec3* h1, float* angle) {
    if (!centre || !normal || !h0 || !h1)
        return KX_ERR_ARG;
    Vec3 n = Normalized(ToV(normal)), c = InV(centre);
    Vec3 a = InV(h0) - c, b = InV(h1) - c;
    a = a - n * Dot(a, n);
    b = b - n * Dot(b, n);
    // A point on the axis has no direction in the plane, so no angle can be given.
    if (Length(a) < 1e-9 || Length(b) < 1e-9 || Length(n) == 0)
        return KX_ERR;
    double v = std::atan2(Dot(Cross(a, b), n), Dot(a, b)) / kDeg;
    // Folds -180 onto 180, so a half turn has a single value.
    Put(angle, v <= -180 ? 180.0 : v);
    return KX_OK;
}

namespace kx {
// Intersects the ray's ranges inside the three pairs of faces. As t0 starts at 0, an origin inside
// the box gives t = 0 and a box behind it fails. Use t only when the result is true.
bool RayBoxEntry(const Box& b, const Vec3& o, const Vec3& d, double& t) {
    double t0 = 0, t1 = 1e300;
    for (int a = 0; a < 3; ++a) {
        double da = Axis(d, a), oa = Axis(o, a);
        // A ray parallel to this pair of faces would divide by zero; it either lies between them
        // throughout or misses the box.
        if (std::abs(da) < 1e-300) {
            if (oa < Axis(b.lo, a) || oa > Axis(b.hi, a))
                return false;
            continue;
        }
        double lo = (Axis(b.lo, a) - oa) / da, hi = (Axis(b.hi, a) - oa) / da;
        if (lo > hi)
            std::swap(lo, hi);
        t0 = std::max(t0, lo);
        t1 = std::min(t1, hi);
    }
    t = t0;
    return t0 <= t1;
}

bool SelectionCentre(Vec3& out) {
    Box box;
    Mat4 world;
    if (!SelectionFrame(box, world))
        return false;
    out = TransformPoint((box.lo + box.hi) * 0.5, world);
    return true;
}
} // namespace kx
