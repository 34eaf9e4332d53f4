// Views and cameras, projection and clipping, pane geometry and fitting.
#include "views.h"

#include "kx3d/kx3d.h"

#include <algorithm>
#include <cmath>

using namespace kx;

namespace kx {

// The one view session of the process, built on first use and handed out by reference so callers
// write into it directly. It is not part of the Document; undo keeps the pane centre and
// unitFactor in its records separately.
ViewSession& VS() {
    static ViewSession s;
    return s;
}

void ResetViewSession() {
    VS() = ViewSession{};
}

// The first view of list 0 is the camera that Camera and SetCamera work on. List 1 starts empty
// but must exist, since CreateView refuses a list that is not there. Lists from 2 up are walk
// paths.
void AddDefaultViews(Document& doc) {
    ViewList current;
    View cam;
    cam.name = "現在の視点";
    current.views.push_back(cam);
    doc.views.Put(0, current);
    doc.views.Put(1, ViewList{});
}

// Rodrigues' rotation. The axis must have unit length, which is not checked here. A positive angle
// turns counter-clockwise seen with the axis pointing at the viewer: (1,0,0) about (0,0,1) by 90
// degrees gives (0,1,0).
Vec3 RotateAbout(const Vec3& v, const Vec3& axis, double rad) {
    double c = std::cos(rad), s = std::sin(rad);
    return v * c + Cross(axis, v) * s + axis * (Dot(axis, v) * (1 - c));
}

// Unit vectors right, up and forward. Looking along +y without bank gives r = +x and u = +z.
Frame CameraFrame(const View& v) {
    Frame f;
    f.d = Normalized(v.dir);
    Vec3 r = Cross(f.d, {0, 0, 1});
    if (Length(r) < 1e-9)
        r = Cross(f.d, {0, 1, 0}); // looking straight down or up: +y is up the pane
    f.r = Normalized(r);
    f.u = Cross(f.r, f.d);
    // Right and up turn together about the view direction, so the frame stays square. Looking
    // along +y, a bank of 90 takes r to -z and u to +x.
    if (v.bank != 0) {
        f.r = RotateAbout(f.r, f.d, v.bank * kDeg);
        f.u = RotateAbout(f.u, f.d, v.bank * kDeg);
    }
    return f;
}

// Null for a bad list or index, found out through Get before Mut is called. The pointer looks into
// the list's vector, so it must not be kept across adding or deleting a view there.
View* MutView(int32_t list, int32_t index) {
    const ViewList* l = D().views.Get(list);
    if (!l || index < 0 || index >= (int32_t)l->views.size())
        return nullptr;
    return &D().views.Mut(list)->views[index];
}

const View* GetView(int32_t list, int32_t index) {
    const ViewList* l = D().views.Get(list);
    if (!l || index < 0 || index >= (int32_t)l->views.size())
        return nullptr;
    return &l->views[index];
}

// Without a camera in the document the answer is a default View, never null. The reference may
// look into the document: callers that want a change copy it, edit the copy and pass it to
// SetCamera.
const View& Camera() {
    static const View fallback;
    const View* v = GetView(0, 0);
    return v ? *v : fallback;
}

// Does nothing when the document has no camera. The old name is saved before the overwrite, so a
// view without a name leaves the camera's name in place.
void SetCamera(const View& v) {
    View* c = MutView(0, 0);
    if (!c)
        return;
    std::string name = c->name;
    *c = v;
    if (c->name.empty())
        c->name = name;
}

Box SceneBox() {
    // Every pane's camera asks for it on every frame, and it walks every vertex: keep it until
    // the parts or models change.
    static struct {
        uint64_t generation = 0;
        // Null until the first call, so that call never matches and always computes the box.
        const Document* doc = nullptr;
        Box box;
    } kept;
    if (kept.generation != DocumentGeneration() || kept.doc != &D()) {
        kept.box = SubtreeBox(0, Mat4{}, true);
        kept.generation = DocumentGeneration();
        kept.doc = &D();
    }
    return kept.box;
}

// World axes (0 x, 1 y, 2 z) that run across, up and into a pane, with the sign of the across
// axis. Seen from the other side, the across axis runs right to left, hence -1; up is unchanged.
PaneAxes AxesOf(int32_t pane) {
    const ViewSession& s = VS();
    switch (pane) {
    case 0:
        return {0, 2, 1, s.otherSide[0] ? -1.0 : 1.0};
    case 1:
        return {1, 2, 0, s.otherSide[1] ? -1.0 : 1.0};
    default:
        return {0, 1, 2, 1.0};
    }
}

// Depth of the orthographic pick plane: before the scene on the side the fixed rays come from.
static double PickDepth(int32_t pane) {
    Box b = SceneBox();
    int a = AxesOf(pane).depth;
    if (b.Empty())
        return Axis(VS().centre, a);
    // The margin grows with the scene: a box with a diagonal of 5000 gets 1000 + 50 = 1050.
    double margin = 1000 + 0.01 * Length(b.hi - b.lo);
    return pane == 0 ? Axis(b.lo, a) - margin : Axis(b.hi, a) + margin;
}

// World units per pixel in the perspective pane; fov is the full angle across the width. With
// perspective it holds at the view distance only: fov 90, distance 1000 and 500 pixels give 1000 *
// 1 / 250 = 4. The clamps keep the tangent finite and the distance above zero, since WorldToPane
// divides by this result.
static double PixelScale3(const View& v, const PaneSize& ps) {
    double w = std::max(ps.w, 1);
    if (v.proj == 1)
        return v.extW / w;
    double dist = std::max(v.dist, 1e-3);
    return dist * std::tan(std::clamp((double)v.fov, 0.01, 179.0) * kDeg / 2) / (w / 2);
}

bool PaneToWorld(int32_t pane, double x, double y, Vec3& out) {
    if (pane < 0 || pane > 3)
        return false;
    const PaneSize& ps = VS().pane[pane];
    // Pixels count from the top left with y down; from here on they count from the pane's middle
    // with y up.
    double cx = x - ps.w / 2.0, cy = ps.h / 2.0 - y;
    if (pane == 3) {
        const View& v = Camera();
        Frame f = CameraFrame(v);
        double s = PixelScale3(v, ps);
        // With perspective the point lies on the plane at the view distance, where PixelScale3
        // holds, so the distance has the same lower limit as there. A parallel view uses the plane
        // through the eye.
        Vec3 base = v.proj == 1 ? v.eye : v.eye + f.d * std::max(v.dist, 1e-3);
        out = base + f.r * (cx * s) + f.u * (cy * s);
        return true;
    }
    PaneAxes a = AxesOf(pane);
    double k = VS().unitFactor;
    out = VS().centre;
    Axis(out, a.u) += a.su * cx * k;
    Axis(out, a.v) += cy * k;
    Axis(out, a.depth) = PickDepth(pane);
    return true;
}

// The reverse of PaneToWorld, with depth dropped. The result may lie outside the pane. On false, x
// and y are left unwritten.
bool WorldToPane(int32_t pane, const Vec3& p, double& x, double& y) {
    if (pane < 0 || pane > 3)
        return false;
    const PaneSize& ps = VS().pane[pane];
    double cx, cy;
    if (pane == 3) {
        const View& v = Camera();
        Frame f = CameraFrame(v);
        double s = PixelScale3(v, ps);
        Vec3 rel = p - v.eye;
        if (v.proj == 1) {
            cx = Dot(rel, f.r) / s;
            cy = Dot(rel, f.u) / s;
        } else {
            double z = Dot(rel, f.d);
            // A point level with the eye or behind it has no place in the picture, and the
            // division below needs z above zero.
            if (z <= 1e-9)
                return false;
            // Pixels per world unit at depth z. With distance 1000, s = 4 and z = 2000 this is
            // 0.125, so a point 800 to the right lands 100 pixels from the middle.
            double k = std::max(v.dist, 1e-3) / z / s;
            cx = Dot(rel, f.r) * k;
            cy = Dot(rel, f.u) * k;
        }
    } else {
        PaneAxes a = AxesOf(pane);
        double k = VS().unitFactor;
        cx = a.su * (Axis(p, a.u) - Axis(VS().centre, a.u)) / k;
        cy = (Axis(p, a.v) - Axis(VS().centre, a.v)) / k;
    }
    x = cx + ps.w / 2.0;
    y = ps.h / 2.0 - cy;
    return true;
}

} // namespace kx

namespace {

// Eye and distance are lengths and go through the unit conversion; the direction is a unit vector
// and goes out plain. Kxi_GetView2 passes null for both vectors.
void OutView(const View& v, KxVec3* eye, KxVec3* dir, float* fov, float* bank, float* dist,
             char* name) {
    OutV(v.eye, eye);
    OutPlain(Normalized(v.dir), dir);
    Put(fov, v.fov);
    Put(bank, v.bank);
    Put(dist, Out(v.dist));
    if (name)
        PutText(name, v.name);
}

// Angle form of a direction.
void ToAngles(const Vec3& dir, double& tilt, double& heading) {
    // Degrees. Tilt is positive looking down; heading is the bearing from the target back to the
    // eye. Looking along +y gives tilt 0 and heading -90.
    Vec3 d = Normalized(dir);
    // Rounding can leave z a little beyond 1, where asin would give NaN.
    tilt = std::asin(std::clamp(-d.z, -1.0, 1.0)) / kDeg;
    // Straight up or down has no heading; 0 stands for it.
    heading = (std::abs(d.x) + std::abs(d.y) < 1e-12) ? 0 : std::atan2(-d.y, -d.x) / kDeg;
}
// The reverse of ToAngles; the result already has unit length.
Vec3 FromAngles(double tilt, double heading) {
    double t = tilt * kDeg, h = heading * kDeg;
    return Vec3{-std::cos(t) * std::cos(h), -std::cos(t) * std::sin(h), -std::sin(t)};
}

// Looks up one name and leaves the list's cursor there for Kxi_GetViewNameNext. List 2 stands for
// all walk paths: the walk goes over list ids, skips gaps, and takes the name of each path's first
// view. Returns the index or id found, or -1 past the end.
int32_t NameEntry(int32_t list, int32_t from, char* name) {
    int32_t& cursor = VS().nameCursor[list];
    if (list == 2) { // walk paths by id
        for (int32_t id = std::max(from, 2); id < D().views.Limit(); ++id) {
            const ViewList* l = D().views.Get(id);
            if (!l)
                continue;
            cursor = id;
            if (name)
                PutText(name, l->views.empty() ? std::string() : l->views[0].name);
            return id;
        }
        cursor = D().views.Limit();
        return -1;
    }
    const View* v = GetView(list, from);
    cursor = from;
    if (!v)
        return -1;
    if (name)
        PutText(name, v->name);
    return from;
}

// A stored height of 0 means the height follows the pane: a width of 4000 in an 800 by 600 pane
// gives 3000.
double EffectiveExtH(const View& v) {
    if (v.extH > 0)
        return v.extH;
    const PaneSize& p = VS().pane[3];
    return v.extW * std::max(p.h, 1) / std::max(p.w, 1);
}

// Distances from the eye to the nearest and farthest corner of the scene box along the view.
void AutoClip(double& nearD, double& farD) {
    Box b = SceneBox();
    const View& v = Camera();
    if (b.Empty()) {
        nearD = 10;
        farD = 100000;
        return;
    }
    Vec3 d = Normalized(v.dir);
    double lo = 1e300, hi = -1e300;
    // Depth is linear over the box, so its extremes lie at corners. The bits of i choose them: 5
    // is high x, low y, high z.
    for (int i = 0; i < 8; ++i) {
        Vec3 c{(i & 1) ? b.hi.x : b.lo.x, (i & 2) ? b.hi.y : b.lo.y, (i & 4) ? b.hi.z : b.lo.z};
        double z = Dot(c - v.eye, d);
        lo = std::min(lo, z);
        hi = std::max(hi, z);
    }
    // One percent of room on each side: depths 2000 to 8000 give 1980 and 8080. With the eye
    // inside the box the lowest depth is negative, so near falls back to a ten-thousandth of far,
    // which is why far is worked out first.
    farD = std::max(hi * 1.01, 10.0);
    nearD = std::max(lo * 0.99, farD * 1e-4);
}

// Centres the panes on the scene and sets their common scale so that the box takes up at most the
// share `fill` of each pane counted. An empty scene fails and changes nothing.
int32_t FitOrthogonal(float fill) {
    Box b = SceneBox();
    if (b.Empty())
        return KX_ERR;
    fill = fill > 0 ? fill : 0.9f;
    VS().centre = (b.lo + b.hi) * 0.5;
    // The three panes share one scale: it is fitted to the panes the window shows. A pane that
    // is not shown has a clipping size of one pixel and would shrink the others to nothing.
    auto shown = [](const PaneSize& ps) { return ps.w > 1 && ps.h > 1; };
    // When no pane is shown, all three are counted.
    bool any = false;
    for (int pane = 0; pane < 3; ++pane)
        any = any || shown(VS().pane[pane]);
    // Starts above zero, so a scene without extent still leaves a scale that WorldToPane can
    // divide by.
    double k = 1e-9;
    for (int pane = 0; pane < 3; ++pane) {
        PaneAxes a = AxesOf(pane);
        const PaneSize& ps = VS().pane[pane];
        if (any && !shown(ps))
            continue;
        // The largest need wins, so the box fits everywhere: 9000 across a pane of 1000 pixels at
        // 0.9 asks for about 10 units per pixel.
        k = std::max(k, (Axis(b.hi, a.u) - Axis(b.lo, a.u)) / (std::max(ps.w, 1) * fill));
        k = std::max(k, (Axis(b.hi, a.v) - Axis(b.lo, a.v)) / (std::max(ps.h, 1) * fill));
    }
    VS().unitFactor = k;
    return KX_OK;
}

// Plane of an orthographic pane: the axis pointing at the viewer.
Vec3 TowardViewer(int32_t pane) {
    // Follows the same otherSide flags as AxesOf; the two must change together. RotateCamera uses
    // it as its turning axis, so a turn has the same sense on screen from either side.
    const ViewSession& s = VS();
    switch (pane) {
    case 0:
        return {0, s.otherSide[0] ? 1.0 : -1.0, 0};
    case 1:
        return {s.otherSide[1] ? -1.0 : 1.0, 0, 0};
    default:
        return {0, 0, 1};
    }
}

// Exact comparison, meant for values copied from the camera itself. Bank, projection and extents
// are not compared, so a change to those alone does not start a new turn in RotateCamera.
bool SameCamera(const View& a, const View& b) {
    return a.eye == b.eye && a.dir == b.dir && a.fov == b.fov && a.dist == b.dist;
}

} // namespace

KXAPI int32_t Kxi_GetView(int32_t list, int32_t index, KxVec3* eye, KxVec3* direction,
                          float* fov, float* bank, float* distance, char* name) {
    const View* v = GetView(list, index);
    if (!v)
        return KX_ERR;
    OutView(*v, eye, direction, fov, bank, distance, name);
    return KX_OK;
}

KXAPI int32_t Kxi_SetView(int32_t list, int32_t index, const KxVec3* eye,
                          const KxVec3* direction, float fov, float bank, float distance,
                          const char* name) {
    // Everything is checked before MutView, so a refused call leaves the view as it was.
    if (!GetView(list, index) || !eye || !direction || !Finite({eye, direction}) ||
        !Finite({fov, bank, distance}))
        return KX_ERR;
    Vec3 d = Normalized(ToV(direction));
    if (Length(d) == 0)
        return KX_ERR_ARG;
    View* v = MutView(list, index);
    v->eye = InV(eye);
    v->dir = d;
    v->fov = fov;
    v->bank = bank;
    v->dist = In(distance);
    if (name)
        v->name = InText(name);
    return KX_OK;
}

KXAPI int32_t Kxi_GetView2(int32_t list, int32_t index, float* tilt, float* heading,
                           KxVec3* target, float* fov, float* bank, float* distance, char* name) {
    const View* v = GetView(list, index);
    if (!v)
        return KX_ERR;
    double t, h;
    ToAngles(v->dir, t, h);
    Put(tilt, t);
    Put(heading, h);
    // The target is not stored; it is the point at the view distance along the direction.
    OutV(v->eye + Normalized(v->dir) * v->dist, target);
    OutView(*v, nullptr, nullptr, fov, bank, distance, name);
    return KX_OK;
}

KXAPI int32_t Kxi_SetView2(int32_t list, int32_t index, float tilt, float heading,
                           const KxVec3* target, float fov, float bank, float distance,
                           const char* name) {
    if (!GetView(list, index) || !target || !Finite({target}) ||
        !Finite({tilt, heading, fov, bank, distance}))
        return KX_ERR;
    View* v = MutView(list, index);
    // Direction and distance come first because the eye is worked out from them. Tilt 0, heading
    // -90 and distance 1000 about the origin put the eye at (0, -1000, 0).
    v->dir = FromAngles(tilt, heading);
    v->dist = In(distance);
    v->eye = InV(target) - v->dir * v->dist;
    v->fov = fov;
    v->bank = bank;
    if (name)
        v->name = InText(name);
    return KX_OK;
}

KXAPI int32_t Kxi_CreateView(int32_t list) {
    // List 0 is refused, here and in DeleteView, so it keeps the camera as its view.
    if (list < 1 || !D().views.Has(list))
        return KX_ERR;
    View v = Camera();
    v.duration = 1.0;
    if (list == 1)
        v.name.clear();
    ViewList* l = D().views.Mut(list);
    l->views.push_back(v);
    return (int32_t)l->views.size() - 1;
}

// Views behind the deleted one move down by one index.
KXAPI int32_t Kxi_DeleteView(int32_t list, int32_t index) {
    if (list < 1 || !GetView(list, index))
        return KX_ERR;
    auto& vs = D().views.Mut(list)->views;
    vs.erase(vs.begin() + index);
    return KX_OK;
}

KXAPI int32_t Kxi_GetViewNameTop(int32_t list, char* name) {
    return NameEntry(list, list == 2 ? 2 : 0, name);
}

// Needs an earlier Kxi_GetViewNameTop on the same list, which makes the cursor; without one it
// fails.
KXAPI int32_t Kxi_GetViewNameNext(int32_t list, char* name) {
    auto it = VS().nameCursor.find(list);
    if (it == VS().nameCursor.end())
        return KX_ERR;
    return NameEntry(list, it->second + 1, name);
}

KXAPI int32_t Kxi_GetProjectionMode(int32_t list, int32_t index) {
    const View* v = GetView(list, index);
    return v ? v->proj : KX_ERR;
}

KXAPI int32_t Kxi_SetProjectionMode(int32_t list, int32_t index, int32_t mode) {
    if (!GetView(list, index) || (mode != 0 && mode != 1))
        return KX_ERR;
    MutView(list, index)->proj = mode;
    return KX_OK;
}

KXAPI int32_t Kxi_GetViewExtent(int32_t list, int32_t index, float* width, float* height) {
    const View* v = GetView(list, index);
    if (!v)
        return KX_ERR;
    Put(width, Out(v->extW));
    Put(height, Out(EffectiveExtH(*v)));
    return KX_OK;
}

KXAPI int32_t Kxi_SetViewExtent(int32_t list, int32_t index, float width, float height) {
    // The negated comparisons also refuse NaN. Height 0 is allowed and means that it follows the
    // pane.
    if (!GetView(list, index) || !(width > 0) || !(height >= 0) || !Finite({width, height}))
        return KX_ERR;
    View* v = MutView(list, index);
    v->extW = In(width);
    v->extH = In(height);
    return KX_OK;
}

KXAPI int32_t Kxi_GetClippingMode(void) {
    return VS().clipMode;
}

KXAPI int32_t Kxi_SetClippingMode(int32_t mode) {
    if (mode != 0 && mode != 1)
        return KX_ERR;
    VS().clipMode = mode;
    return KX_OK;
}

// Which 1 asks for the fixed distance whatever the mode; otherwise the answer is the distance in
// effect, taken from the scene while the clipping mode is 0.
KXAPI int32_t Kxi_GetNearClip(int32_t which, float* value) {
    double n = VS().nearFixed, f;
    if (which != 1 && VS().clipMode == 0)
        AutoClip(n, f);
    Put(value, Out(n));
    return KX_OK;
}

KXAPI int32_t Kxi_GetFarClip(int32_t which, float* value) {
    double n, f = VS().farFixed;
    if (which != 1 && VS().clipMode == 0)
        AutoClip(n, f);
    Put(value, Out(f));
    return KX_OK;
}

KXAPI int32_t Kxi_SetFixedNearClip(float value) {
    if (!(value >= 0))
        return KX_ERR_ARG;
    VS().nearFixed = In(value);
    return KX_OK;
}

KXAPI int32_t Kxi_SetFixedFarClip(float value) {
    if (!(value >= 0))
        return KX_ERR_ARG;
    VS().farFixed = In(value);
    return KX_OK;
}

KXAPI int32_t Kxi_SetClippingVolume(int32_t w0, int32_t h0, int32_t w1, int32_t h1, int32_t w2,
                                    int32_t h2, int32_t w3, int32_t h3) {
    int32_t s[8] = {w0, h0, w1, h1, w2, h2, w3, h3};
    for (int i = 0; i < 4; ++i) // a hidden pane reports 0: keep a usable size
        VS().pane[i] = {std::max(s[2 * i], 1), std::max(s[2 * i + 1], 1)};
    return KX_OK;
}

// Unlike Kxi_SetClippingVolume, which raises small sizes to 1, this refuses them.
KXAPI int32_t Kxi_SetScreenSize(int32_t pane, int32_t width, int32_t height) {
    if (pane < 0 || pane > 3 || width < 1 || height < 1)
        return KX_ERR_ARG;
    VS().pane[pane] = {width, height};
    return KX_OK;
}

KXAPI int32_t Kxi_GetVirtualCoordinates(int32_t pane, float x, float y, KxVec3* point) {
    Vec3 p;
    if (!PaneToWorld(pane, x, y, p))
        return KX_ERR_ARG;
    OutV(p, point);
    return KX_OK;
}

// Also fails for a point that is not in front of a perspective camera.
KXAPI int32_t Kxi_GetPosInWindow(int32_t pane, const KxVec3* point, float* x, float* y) {
    double px, py;
    if (!point || !WorldToPane(pane, InV(point), px, py))
        return KX_ERR;
    Put(x, px);
    Put(y, py);
    return KX_OK;
}

KXAPI int32_t Kxi_GetVirtualWindowSize(int32_t pane, float* width, float* height) {
    if (pane < 0 || pane > 3)
        return KX_ERR_ARG;
    const PaneSize& ps = VS().pane[pane];
    // For a perspective view this is the size seen at the view distance.
    double k = pane == 3 ? PixelScale3(Camera(), ps) : VS().unitFactor;
    Put(width, Out(ps.w * k));
    Put(height, Out(ps.h * k));
    return KX_OK;
}

KXAPI int32_t Kxi_GetTheCenter(KxVec3* centre) {
    OutV(VS().centre, centre);
    return KX_OK;
}

KXAPI int32_t Kxi_SetTheCenter(const KxVec3* centre) {
    if (!centre)
        return KX_ERR_ARG;
    VS().centre = InV(centre);
    return KX_OK;
}

KXAPI int32_t Kxi_GetUnitFactor(float* factor) {
    Put(factor, Out(VS().unitFactor));
    return KX_OK;
}

KXAPI int32_t Kxi_SetUnitFactor(float factor) {
    if (!(factor > 0))
        return KX_ERR_ARG;
    // The limits are in the caller's units, so they apply before the conversion.
    VS().unitFactor = In(std::clamp((double)factor, 1e-5, 8e10));
    return KX_OK;
}

KXAPI int32_t Kxi_SetZoomFactor(float* a, float* b) {
    if (a)
        VS().zoom[0] = *a;
    if (b)
        VS().zoom[1] = *b;
    return KX_OK;
}

// Pane sizes, side flags, zoom and the fixed clipping distances stay. The rotation base is dropped
// so that the next RotateCamera starts from the new camera, which keeps its name.
KXAPI int32_t Kxi_ViewInitialize(void) {
    ViewSession& s = VS();
    s.unitFactor = ViewSession{}.unitFactor;
    s.centre = {};
    s.clipMode = 0;
    s.rotateBase.reset();
    View v;
    v.name = Camera().name.empty() ? "現在の視点" : Camera().name;
    SetCamera(v);
    return KX_OK;
}

// Fits the sphere around the scene box and keeps the view's direction. A factor above 1 brings the
// scene closer.
KXAPI int32_t Kxi_ViewWholePerspective(int32_t, int32_t, float factor) {
    Box b = SceneBox();
    if (b.Empty())
        return KX_ERR;
    factor = factor > 0 ? factor : 1.0f;
    View v = Camera();
    const PaneSize& ps = VS().pane[3];
    Vec3 c = (b.lo + b.hi) * 0.5;
    double r = std::max(Length(b.hi - b.lo) / 2, 1.0);
    Vec3 d = Normalized(v.dir);
    if (v.proj == 1) {
        double narrow = std::min(ps.w, ps.h);
        // The narrower side of the pane must show the sphere: radius 1000 in an 800 by 600 pane
        // needs a width of 2000 * 800 / 600, about 2667.
        v.extW = 2 * r / factor * ps.w / std::max(narrow, 1.0);
        v.dist = std::max(v.dist, r * 2);
    } else {
        double halfW = std::clamp((double)v.fov, 1.0, 179.0) * kDeg / 2;
        double halfH = std::atan(std::tan(halfW) * ps.h / std::max(ps.w, 1));
        // The sine, not the tangent, because the edges of the view touch the sphere rather than a
        // flat disc at its centre. Radius 1000 with a half angle of 30 degrees gives 2000. The
        // smaller half angle decides.
        v.dist = r / factor / std::sin(std::min(halfW, halfH));
    }
    v.eye = c - d * v.dist;
    SetCamera(v);
    return KX_OK;
}

KXAPI int32_t Kxi_ViewWholeOrthogonal(int32_t) {
    return FitOrthogonal(0.9f);
}

KXAPI int32_t Kxi_ViewWholeOrthogonalEx(int32_t, float factor) {
    return FitOrthogonal(factor);
}

KXAPI int32_t Kxi_SetOtherSideViewFlag(int32_t pane, int32_t flag) {
    if (pane != 0 && pane != 1)
        return KX_ERR_ARG;
    VS().otherSide[pane] = flag ? 1 : 0;
    return KX_OK;
}

KXAPI int32_t Kxi_GetAxisOnPersView(float* xdx, float* xdy, float* ydx, float* ydy, float* zdx,
                                    float* zdy) {
    // The dot product of a world axis with r or u is simply that component, so each pair is the
    // axis as drawn on the pane, right and up.
    Frame f = CameraFrame(Camera());
    Put(xdx, f.r.x);
    Put(xdy, f.u.x);
    Put(ydx, f.r.y);
    Put(ydy, f.u.y);
    Put(zdx, f.r.z);
    Put(zdy, f.u.z);
    return KX_OK;
}

KXAPI int32_t Kxi_SetCameraMode(int32_t mode) {
    VS().cameraMode = mode;
    return KX_OK;
}

// Height of the horizon above the pane's middle, in half pane heights, for a view without bank.
// Fov 90, a square pane and tilt 45 give 1, the upper edge. A parallel view answers 0.
KXAPI int32_t Kxi_GetAoriParam(int32_t list, int32_t index, int32_t width, int32_t height,
                               float* value) {
    const View* v = GetView(list, index);
    if (!v || width < 1 || height < 1)
        return KX_ERR;
    double tilt, heading;
    ToAngles(v->dir, tilt, heading);
    double halfW = std::clamp((double)v->fov, 1.0, 179.0) * kDeg / 2;
    double tanHalfH = std::tan(halfW) * height / width;
    Put(value, v->proj == 1 ? 0.0 : std::tan(tilt * kDeg) / tanHalfH);
    return KX_OK;
}

KXAPI int32_t Kxi_MoveCamera(int32_t pane, const KxVec3* point, const KxVec3* previous) {
    if (pane < 0 || pane > 2 || !point || !previous)
        return KX_ERR_ARG;
    PaneAxes a = AxesOf(pane);
    Vec3 delta = InV(point) - InV(previous);
    // The camera moves only within the pane's plane. Direction and distance stay, so the target
    // moves along with the eye.
    Axis(delta, a.depth) = 0;
    View v = Camera();
    v.eye = v.eye + delta;
    SetCamera(v);
    return KX_OK;
}

// The angle counts from the start of the turn, not from the last call: 10 and then 20 end at 20
// degrees. The eye stays and only the direction turns, clockwise on the pane for a positive angle.
KXAPI int32_t Kxi_RotateCamera(int32_t pane, float angle) {
    if (pane < 0 || pane > 2)
        return KX_ERR_ARG;
    ViewSession& s = VS();
    // A camera changed by anything else since the last call starts a new turn from where it is
    // now.
    if (!s.rotateBase || !s.rotateLast || !SameCamera(*s.rotateLast, Camera()))
        s.rotateBase = Camera();
    View v = *s.rotateBase;
    v.dir = Normalized(RotateAbout(v.dir, TowardViewer(pane), -angle * kDeg));
    SetCamera(v);
    s.rotateLast = Camera();
    return KX_OK;
}

KXAPI int32_t Kxi_RotateViewAgainstSelection(const KxVec3* eye, const KxVec3* direction,
                                             float distance, const KxVec3* pivot, float dx,
                                             float dy) {
    if (!eye || !direction || !pivot)
        return KX_ERR_ARG;
    Vec3 d = Normalized(ToV(direction));
    if (Length(d) == 0)
        return KX_ERR_ARG;
    View v = Camera();
    v.eye = InV(eye);
    v.dir = d;
    OrbitView(v, InV(pivot), dx, dy);
    // Set after the orbit, so the caller's distance is the one stored.
    v.dist = In(distance);
    SetCamera(v);
    return KX_OK;
}

KXAPI int32_t Kxi_RotateViewAgainstSelection2(const KxVec3* eye, const KxVec3*,
                                              float distance, const KxVec3* pivot, float tilt,
                                              float heading, float fov) {
    if (!eye || !pivot)
        return KX_ERR_ARG;
    Vec3 e = InV(eye), p = InV(pivot);
    // The given eye supplies only the radius. The new eye lies that far from the pivot, looking at
    // it: radius 5000 and tilt 90 put it 5000 straight above. The stored view distance is
    // separate.
    double r = Length(e - p);
    View v = Camera();
    v.dir = FromAngles(tilt, heading);
    v.eye = p - v.dir * r;
    v.fov = fov;
    v.dist = In(distance);
    SetCamera(v);
    return KX_OK;
}
