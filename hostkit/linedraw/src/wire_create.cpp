// Creation of a drawing: the view from the fixed table, the engine or the caller's box, the
// scene walk, and the hidden-line computation in the library loaded for it.
#include "geometry.h"
#include "progress_dialog.h"
#include "scene_walk.h"
#include "wire_source.h"
#include "wiredata.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kTiny = 2.220446049250313e-16;

// Packs option bits 0, 3, 5 to 7 and 11 into bits 0, 1, 2 to 4 and 6 of the library's mode; bit 5
// stays clear. Options 0x829 give 1 + 2 + 4 + 64 = 0x47.
int32_t ModeWord(int32_t o) {
    return (o & 0x1) | ((o >> 3) & 0x1) << 1 | ((o >> 5) & 0x7) << 2 | ((o >> 11) & 0x1) << 6;
}

// The progress thread of one computation, ended on every path.
struct ProgressGuard {
    CProgressWinThread* thread = nullptr;
    ~ProgressGuard() {
        // A null thread means no progress was started, so there is nothing to end.
        if (thread)
            EndProgressThreadHost(thread);
    }
};

// Walks the parts, feeds their faces to the library and copies the resulting lines into w. Returns
// 0 or a WIRE_ERR code; on an error w is not filled. The geometry must be added and the view set
// before the lines are computed.
int32_t Compute(int32_t rootPart, int32_t startPart, const WireView& view, int32_t excludeMask,
                int32_t options, WIREDATA& w) {
    WireMaterialTable materials;
    // A given root part overrides the start part for the walk.
    if (rootPart != 0)
        startPart = -1;
    std::vector<WireFaceGroup> groups;
    if (WalkWireParts(rootPart, startPart, excludeMask, options, materials, groups) < 0)
        return WIRE_ERR_PART;
    if (groups.empty())
        return WIRE_ERR_EMPTY;
    ProgressGuard progress;
    const bool showProgress = (options & WIRE_OPT_PROGRESS) != 0;
    // Progress is optional: if the thread cannot be started, the computation runs without it.
    if (showProgress && !BeginProgressThreadHost(&progress.thread))
        progress.thread = nullptr;
    // Declared after progress, so it is destroyed before the progress thread is ended.
    KXWire wire; // released when it goes out of scope
    if (!wire.Load(kHiddenLineLibrary))
        return WIRE_ERR_LIBRARY;
    // Thread and callback go together: without a thread the callback is null too.
    ZriObject object = wire.Zri_CreateHLEObjectEx(progress.thread,
                                                  progress.thread ? &KXWireCallBackHost : nullptr, 0);
    if (!object)
        return WIRE_ERR_PART;
    for (WireFaceGroup& g : groups) {
        // The library takes flags and ids per face while a group holds one of each, so they are
        // repeated: three faces of material 5 give {5, 5, 5}.
        const std::vector<int32_t> flags(g.cornerCounts.size(), g.faceFlags);
        const std::vector<int32_t> ids(g.cornerCounts.size(), g.materialId);
        wire.Zri_AddFacesEx(object, g.vertices.data(),
                            (options & WIRE_OPT_ALL_EDGES) ? nullptr : g.edgeFlags.data(),
                            g.cornerCounts.data(), flags.data(), ids.data(), nullptr,
                            static_cast<int32_t>(g.cornerCounts.size()));
        g = WireFaceGroup{}; // freed as soon as the library has it
    }
    const double dir[3] = {-view.direction[0], view.direction[1], view.direction[2]};
    const double up[3] = {-view.up[0], view.up[1], view.up[2]};
    wire.Zri_SetView(object, view.eye, dir, up, view.fieldAngle);
    wire.Zri_SetViewPort(object, view.halfWidth, view.halfHeight, view.nearClip, view.farClip);
    if (!view.clipPlanes.empty()) {
        // Flattened to four doubles per plane, with kinds in the same order, so entry i of kinds
        // belongs to planes[4 * i].
        std::vector<double> planes;
        std::vector<int32_t> kinds;
        for (const WireClipPlane& p : view.clipPlanes) {
            planes.insert(planes.end(), {p.a, p.b, p.c, p.d});
            kinds.push_back(p.kind);
        }
        wire.Zri_SetClipPlane(object, planes.data(), kinds.data(),
                              static_cast<int32_t>(kinds.size()));
    }
    ZriLine* lines = nullptr;
    int32_t count = 0;
    int32_t status = 0;
    // Captures by reference and its results are read right below, so RunWithProgress must not
    // return before it has finished.
    const auto compute = [&] {
        status = wire.Zri_ComputeLines(object, ModeWord(options), &lines, &count);
    };
    if (progress.thread)
        RunWithProgress(progress.thread, compute);
    else
        compute();
    int32_t result = 0;
    // Cancelling is also a nonzero status, so it is tested ahead of the general failure.
    if (status == ZRI_CANCELLED) {
        result = WIRE_ERR_CANCELLED;
    } else if (status != 0) {
        result = WIRE_ERR_COMPUTE;
    } else if (count <= 0 || !lines) {
        result = WIRE_ERR_EMPTY;
    } else {
        // The lines belong to the library, so they are copied before Zri_ReleaseLines. The cast
        // relies on ZriLine and WireSegment having the same layout.
        w.segments.assign(reinterpret_cast<const WireSegment*>(lines),
                          reinterpret_cast<const WireSegment*>(lines) + count);
        w.halfWidth = view.halfWidth;
        w.halfHeight = view.halfHeight;
        w.m11 = w.m22 = 1;
        w.m12 = w.m21 = 0;
        wire.Zri_ReleaseLines(object, lines);
        // Starting from the extremes of double lets the first segment set every bound; count is
        // above 0 here, so the box never stays inverted.
        w.minX = w.minY = 1.7976931348623157e308;
        w.maxX = w.maxY = -1.7976931348623157e308;
        for (const WireSegment& s : w.segments) {
            w.minX = std::min({w.minX, s.x1, s.x2});
            w.minY = std::min({w.minY, s.y1, s.y2});
            w.maxX = std::max({w.maxX, s.x1, s.x2});
            w.maxY = std::max({w.maxY, s.y1, s.y2});
        }
    }
    // The outcomes above set result instead of returning, so the object is released for each of
    // them, while wire is still loaded.
    wire.Zri_ReleaseHLEObject(object);
    return result;
}

// Stores the finished drawing under a new handle.
int32_t Finish(std::unique_ptr<WIREDATA> w, int32_t viewCode, int32_t excludeMask,
               int32_t options, int32_t* handleOut) {
    w->viewCode = viewCode;
    w->excludeMask = excludeMask;
    w->options = options;
    // Set before the handle exists, so the metric setters can only replace defaults, not be
    // overwritten by them. After release() the handle table holds the drawing until DeleteWireData
    // frees it.
    PutDefaultMetrics(*w);
    *handleOut = RegisterWireData(w.release());
    return 0;
}

// Indexed by view code less 1. Up is z, except in the last two views, which look along z and need
// another axis.
const struct {
    double dir[3], up[3];
} kFixedViews[6] = {
    {{1, 0, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}},
};

} // namespace

// The high word of viewCode picks the source of the view and the low word its number: 3 is the
// third fixed view, 0x10003 engine view 3 of kind 0, 0x20003 engine view 3 of kind 1. The handle
// is 0 after any failure past the null test.
HKIT_WIRE_API int32_t CreateWireData(int32_t rootPart, int32_t startPart, int32_t viewCode,
                                     int32_t excludeMask, int32_t options, int32_t* handleOut) {
    if (!handleOut)
        return WIRE_ERR_ARG;
    *handleOut = 0;
    auto w = std::make_unique<WIREDATA>();
    // Root -1 makes an empty drawing: no view is checked and no library loaded.
    if (rootPart == -1) {
        ResetFloatingPoint();
        return Finish(std::move(w), viewCode, excludeMask, options, handleOut);
    }
    // The unsigned shift keeps a set top bit from spreading: 0x80000001 gives 0x8000, not a
    // negative number.
    const int32_t high = static_cast<int32_t>(static_cast<uint32_t>(viewCode) >> 16);
    const int32_t n = viewCode & 0xFFFF;
    if (high == 0 && (n < 1 || n > 6))
        return WIRE_ERR_ARG;
    WireView view;
    if (high == 0) {
        for (int i = 0; i < 3; ++i) {
            view.direction[i] = kFixedViews[n - 1].dir[i];
            view.up[i] = kFixedViews[n - 1].up[i];
        }
    } else {
        const int32_t kind = high == 0x1 ? 0 : 1;
        IKX3DInterface& e = GetWireSource();
        if (!e.IsLoaded())
            return WIRE_ERR_ARG;
        KxVec3 eye{}, dir{};
        float angle = 0;
        if (e.QueryView(kind, n, &eye.x, &dir.x, &angle, nullptr, nullptr, nullptr) < 0)
            return WIRE_ERR_ARG;
        // Works on eye and dir in place, so it comes before the direction is normalised and the
        // view filled.
        if (startPart > 0)
            e.Kxi_TransferPointsAndNormals(&eye, &dir, 1, startPart, rootPart, 1);
        Vector3d d{dir.x, dir.y, dir.z};
        d = d / Vector3dLength(d);
        view.eye[0] = eye.x;
        view.eye[1] = eye.y;
        view.eye[2] = eye.z;
        view.direction[0] = d.x;
        view.direction[1] = d.y;
        view.direction[2] = d.z;
        // Up is z unless the view looks straight along z, where the two would be parallel; then it
        // is y, so direction (0, 0, -1) gets up (0, 1, 0).
        const bool vertical = std::fabs(d.x) < kTiny && std::fabs(d.y) < kTiny;
        view.up[0] = 0;
        view.up[1] = vertical ? 1 : 0;
        view.up[2] = vertical ? 0 : 1;
        // Mode 1 uses a field angle of 0 and half the view's extent, a width of 8 giving 4. Other
        // modes convert the angle from degrees to radians and use a fixed half size.
        if (e.Kxi_GetProjectionMode(kind, n) == 1) {
            float width = 1.0f, height = 1.0f;
            e.Kxi_GetViewExtent(kind, n, &width, &height);
            view.fieldAngle = 0;
            view.halfWidth = width * 0.5;
            view.halfHeight = height * 0.5;
        } else {
            view.fieldAngle = angle * kPi / 180;
            view.halfWidth = view.halfHeight = 10000;
        }
        if (options & WIRE_OPT_ENGINE_CLIP) {
            const int32_t mode = e.Kxi_GetClippingMode();
            float nearClip = 100, farClip = 0;
            e.Kxi_GetNearClip(mode, &nearClip);
            e.Kxi_GetFarClip(mode, &farClip);
            // Written as a negation so that NaN also becomes 1. Far is then raised to near at
            // least: near 0.5 and far 0 both end as 1.
            if (!(nearClip > 1))
                nearClip = 1;
            if (farClip < nearClip)
                farClip = nearClip;
            view.nearClip = nearClip;
            view.farClip = farClip;
        } else {
            view.nearClip = 100;
            view.farClip = 0;
        }
    }
    const int32_t r = Compute(rootPart, startPart, view, excludeMask, options, *w);
    // Done before the result is tested, so the caller gets the default floating-point state back
    // on failure too.
    ResetFloatingPoint();
    if (r != 0)
        return r;
    return Finish(std::move(w), viewCode, excludeMask, options, handleOut);
}

// The first four bounds are two opposite corners, measured from origin along the view's right and
// up axes; the last two are the near and far clip.
HKIT_WIRE_API int32_t CreateWireDataInsideBounds(int32_t rootPart, int32_t startPart,
                                                 const double* origin, const double* direction,
                                                 const double* up, const double* bounds,
                                                 int32_t excludeMask, int32_t options,
                                                 int32_t* handleOut) {
    if (!handleOut)
        return WIRE_ERR_ARG;
    *handleOut = 0;
    if (!origin || !direction || !up || !bounds)
        return WIRE_ERR_ARG;
    auto w = std::make_unique<WIREDATA>();
    if (rootPart != -1) {
        Vector3d D{direction[0], direction[1], direction[2]}, U{up[0], up[1], up[2]}, X;
        Vector3dNormalize(D);
        Vector3dNormalize(U);
        // Rebuilds up at right angles to the direction, so the caller's up need only be roughly
        // right but not parallel to it. Direction (0, 1, 0) and up (0, 0, 1) give X (1, 0, 0) and
        // leave up as it was.
        Vector3dCross(X, D, U);
        Vector3dNormalize(X);
        Vector3dCross(U, X, D);
        Vector3dNormalize(U);
        const Vector3d O{origin[0], origin[1], origin[2]};
        // Field angle 0 and half sizes of 1 stay at their defaults, so GetWireDataPtr scales such
        // a drawing by 1.
        WireView view;
        for (int i = 0; i < 3; ++i)
            view.eye[i] = origin[i];
        view.direction[0] = D.x;
        view.direction[1] = D.y;
        view.direction[2] = D.z;
        view.up[0] = U.x;
        view.up[1] = U.y;
        view.up[2] = U.z;
        view.nearClip = bounds[4];
        view.farClip = bounds[5];
        // Sorted so that the corners may come in either order; the plane normals below rely on it.
        const double xlo = std::min(bounds[0], bounds[2]), xhi = std::max(bounds[0], bounds[2]);
        const double ylo = std::min(bounds[1], bounds[3]), yhi = std::max(bounds[1], bounds[3]);
        // Each normal points into the box: with x from -2 to 3, X stands at -2 and -X at 3.
        const std::pair<Vector3d, Vector3d> planes[4] = {
            {X, O + X * xlo}, {-X, O + X * xhi}, {U, O + U * ylo}, {-U, O + U * yhi}};
        for (const auto& [n, p] : planes) {
            Plane pl;
            PlaneFromNormalPoint(pl, n, p);
            view.clipPlanes.push_back({pl.a, pl.b, pl.c, pl.d, 2});
        }
        const int32_t r = Compute(rootPart, startPart, view, excludeMask, options, *w);
        ResetFloatingPoint();
        if (r != 0)
            return r;
    } else {
        ResetFloatingPoint();
    }
    return Finish(std::move(w), 0, excludeMask, options, handleOut);
}

HKIT_WIRE_API int32_t DeleteWireData(int32_t handle) {
    // An unknown or already deleted handle is no error: nothing is freed and 0 is returned.
    if (WIREDATA* w = LookupWireData(handle)) {
        w->images.clear(); // the pictures' bitmaps
        // The handle leaves the table before the drawing is freed, so it cannot be looked up
        // afterwards.
        delete UnregisterWireData(handle);
    }
    ResetFloatingPoint();
    return 0;
}
