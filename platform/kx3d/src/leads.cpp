// Walk paths: timed keys, their interpolation, the saved copy, and the engine clock.
#include "views.h"

#include "kx3d/kx3d.h"

#include <algorithm>
#include <chrono>
#include <cmath>

using namespace kx;

namespace kx {
// Ids below 2 are not walk paths, so they are refused here and in GetLead. Has is asked first, so
// Mut is only called for an id that exists.
ViewList* MutLead(int32_t path) {
    return path >= 2 && D().views.Has(path) ? D().views.Mut(path) : nullptr;
}
const ViewList* GetLead(int32_t path) {
    return path >= 2 ? D().views.Get(path) : nullptr;
}
} // namespace kx

namespace {

// The last key's duration does not count, as nothing follows it: durations 2, 3 and 1 give 5.
// Comparing i + 1 keeps an empty list from wrapping below zero.
double TotalTime(const ViewList& l) {
    double t = 0;
    for (size_t i = 0; i + 1 < l.views.size(); ++i)
        t += l.views[i].duration;
    return t;
}

// Centripetal Catmull-Rom between p1 and p2 (Barry-Goldman form).
Vec3 CatmullRom(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, double u) {
    // The square root of the distance makes the spacing centripetal: points 4 apart lie 2 apart in
    // knots. The lower limit keeps knots distinct when points coincide, so that lerp does not
    // divide by zero.
    auto knot = [](double t, const Vec3& a, const Vec3& b) {
        return t + std::max(std::sqrt(Length(b - a)), 1e-6);
    };
    double t0 = 0, t1 = knot(t0, p0, p1), t2 = knot(t1, p1, p2), t3 = knot(t2, p2, p3);
    // u runs from 0 at p1 to 1 at p2, and the curve passes through both; p0 and p3 only bend it.
    double t = t1 + (t2 - t1) * u;
    auto lerp = [](const Vec3& a, const Vec3& b, double ta, double tb, double t) {
        return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
    };
    Vec3 a1 = lerp(p0, p1, t0, t1, t), a2 = lerp(p1, p2, t1, t2, t), a3 = lerp(p2, p3, t2, t3, t);
    Vec3 b1 = lerp(a1, a2, t0, t2, t), b2 = lerp(a2, a3, t1, t3, t);
    return lerp(b1, b2, t1, t2, t);
}

// Needs at least one key, which the callers check. Times outside the path give its first or last
// key.
View ViewAt(const ViewList& l, double t) {
    const auto& k = l.views;
    if (k.size() == 1)
        return k[0];
    t = std::clamp(t, 0.0, TotalTime(l));
    size_t i = 0;
    double start = 0;
    // Stops at the last piece at the latest, so k[i + 1] exists. With durations 2 and 3, time 2
    // already belongs to the second piece, at u = 0. Pieces of zero length are passed over, except
    // a last one, which gives its end key through u = 1.
    while (i + 2 < k.size() && start + k[i].duration <= t) {
        start += k[i].duration;
        ++i;
    }
    double d = k[i].duration;
    double u = d > 0 ? std::clamp((t - start) / d, 0.0, 1.0) : 1.0;
    const View &a = k[i], &b = k[i + 1];
    View v = a;
    if (l.leadType == 1) {
        v.eye = a.eye * (1 - u) + b.eye * u;
    } else {
        // At either end of the path the missing neighbour is replaced by the end key itself.
        const Vec3& p0 = i > 0 ? k[i - 1].eye : a.eye;
        const Vec3& p3 = i + 2 < k.size() ? k[i + 2].eye : b.eye;
        v.eye = CatmullRom(p0, a.eye, b.eye, p3, u);
    }
    Vec3 d0 = Normalized(a.dir), d1 = Normalized(b.dir);
    Vec3 dir = Normalized(d0 * (1 - u) + d1 * u);
    // Opposite directions cancel out halfway; the nearer key's direction is used then.
    v.dir = Length(dir) > 0 ? dir : (u < 0.5 ? d0 : d1);
    v.fov = (float)(a.fov * (1 - u) + b.fov * u);
    v.bank = (float)(a.bank * (1 - u) + b.bank * u);
    v.dist = a.dist * (1 - u) + b.dist * u;
    return v;
}

// A null eye, or a direction that is null or of zero length, leaves the key's own value in place.
// The other values are written in any case.
void WriteKey(View& v, const KxVec3* eye, const KxVec3* dir, float fov, float bank, float dist,
              double duration) {
    if (eye)
        v.eye = InV(eye);
    if (dir && Length(ToV(dir)) > 0)
        v.dir = Normalized(ToV(dir));
    v.fov = fov;
    v.bank = bank;
    v.dist = In(dist);
    // A negative duration would make the key times run backwards in ViewAt.
    v.duration = std::max(duration, 0.0);
}

double SteadyNow() {
    using namespace std::chrono;
    // The clock counts from the first call, which sets the start before it reads the time.
    static const auto start = steady_clock::now();
    return duration<double>(steady_clock::now() - start).count();
}

} // namespace

namespace kx {
// Three keys give 3 points on a straight path and 1 + 2 * 8 = 17 on a curved one. Each piece adds
// its end but not its start, which the piece before has added. The neighbours at the ends are
// chosen as in ViewAt, so the line matches the walk. Empty for fewer than two keys.
std::vector<Vec3> CurrentLeadLine() {
    std::vector<Vec3> line;
    const ViewList* l = GetLead(VS().currentLead);
    if (!l || l->views.size() < 2)
        return line;
    const auto& k = l->views;
    line.push_back(k[0].eye);
    // Eight in-between points a piece follow the curve closely at the plan's scale.
    constexpr int kSteps = 8;
    for (size_t i = 0; i + 1 < k.size(); ++i) {
        if (l->leadType == 1) {
            line.push_back(k[i + 1].eye);
            continue;
        }
        const Vec3& p0 = i > 0 ? k[i - 1].eye : k[i].eye;
        const Vec3& p3 = i + 2 < k.size() ? k[i + 2].eye : k[i + 1].eye;
        for (int s = 1; s <= kSteps; ++s)
            line.push_back(CatmullRom(p0, k[i].eye, k[i + 1].eye, p3, double(s) / kSteps));
    }
    return line;
}
} // namespace kx

KXAPI int32_t Kxi_CreateLead(void) {
    ViewList l;
    l.leadType = 0;
    return D().views.Add(l);
}

KXAPI int32_t Kxi_DeleteLead(int32_t path) {
    if (!GetLead(path))
        return KX_ERR;
    D().views.Erase(path);
    if (VS().currentLead == path)
        VS().currentLead = -1;
    return KX_OK;
}

// The stored id is checked again, so one that no longer names a path is given as -1.
KXAPI int32_t Kxi_GetCurrentLead(int32_t* path) {
    int32_t p = GetLead(VS().currentLead) ? VS().currentLead : -1;
    Put(path, p);
    return p;
}

KXAPI int32_t Kxi_SetCurrentLead(int32_t path) {
    if (path != -1 && !GetLead(path))
        return KX_ERR;
    VS().currentLead = path;
    return KX_OK;
}

KXAPI int32_t Kxi_GetLeadType(int32_t path) {
    const ViewList* l = GetLead(path);
    return l ? l->leadType : KX_ERR;
}

KXAPI int32_t Kxi_SetLeadType(int32_t path, int32_t type) {
    ViewList* l = MutLead(path);
    if (!l)
        return KX_ERR;
    // Stored as given: 1 means straight pieces, and any other value the curve.
    l->leadType = type;
    return KX_OK;
}

KXAPI int32_t Kxi_GetLeadPointNum(int32_t path) {
    const ViewList* l = GetLead(path);
    return l ? (int32_t)l->views.size() : KX_ERR;
}

KXAPI int32_t Kxi_GetPathNum(void) {
    int32_t n = 0;
    for (int32_t id = 2; id < D().views.Limit(); ++id)
        n += D().views.Has(id) ? 1 : 0;
    return n;
}

KXAPI int32_t Kxi_GetPathTime(int32_t path, double* total) {
    const ViewList* l = GetLead(path);
    if (!l)
        return KX_ERR;
    Put(total, TotalTime(*l));
    return KX_OK;
}

KXAPI int32_t Kxi_GetViewByTime(int32_t path, double t, KxVec3* eye, KxVec3* direction,
                                float* fov, float* bank, float* distance) {
    const ViewList* l = GetLead(path);
    if (!l || l->views.empty())
        return KX_ERR;
    View v = ViewAt(*l, t);
    const Walker& w = VS().walker;
    // The walker's pan is laid over the path's direction without changing the keys. The turn about
    // the vertical comes first, because the tilt axis is taken from the turned direction. A
    // vertical direction has no such axis, so the tilt is left out.
    if (w.panTurn != 0 || w.panTilt != 0) {
        v.dir = RotateAbout(v.dir, {0, 0, 1}, w.panTurn * kDeg);
        Vec3 right = Normalized(Cross(v.dir, {0, 0, 1}));
        if (Length(right) > 0)
            v.dir = Normalized(RotateAbout(v.dir, right, -w.panTilt * kDeg));
    }
    OutV(v.eye, eye);
    OutPlain(Normalized(v.dir), direction);
    Put(fov, v.fov);
    Put(bank, v.bank);
    Put(distance, Out(v.dist));
    return KX_OK;
}

KXAPI int32_t Kxi_GetViewWithTime(int32_t path, int32_t index, KxVec3* eye, KxVec3* direction,
                                  float* fov, float* bank, float* distance, double* duration) {
    const View* v = path >= 2 ? GetView(path, index) : nullptr;
    if (!v)
        return KX_ERR;
    OutV(v->eye, eye);
    OutPlain(Normalized(v->dir), direction);
    Put(fov, v->fov);
    Put(bank, v->bank);
    Put(distance, Out(v->dist));
    Put(duration, v->duration);
    return KX_OK;
}

KXAPI int32_t Kxi_SetViewWithTime(int32_t path, int32_t index, const KxVec3* eye,
                                  const KxVec3* direction, float fov, float bank, float distance,
                                  double duration) {
    if (path < 2 || !GetView(path, index))
        return KX_ERR;
    WriteKey(*MutView(path, index), eye, direction, fov, bank, distance, duration);
    return KX_OK;
}

// Gives the index of the key at time t, splitting a piece where there is none. With keys at 0, 2
// and 5, time 3 puts a new key at index 2: the key before it now lasts 1 and the new one 2, so
// later keys keep their times.
KXAPI int32_t Kxi_InsertViewByTime(int32_t path, double t) {
    const ViewList* l = GetLead(path);
    if (!l || l->views.empty() || t < 0)
        return KX_ERR;
    double start = 0;
    size_t n = l->views.size();
    for (size_t i = 0; i < n; ++i) {
        if (std::abs(start - t) < 1e-9)
            return (int32_t)i;
        double d = l->views[i].duration;
        if (i + 1 < n && t < start + d) {
            // Taken before the durations change, since ViewAt finds its place by them.
            View mid = ViewAt(*l, t);
            mid.name.clear();
            mid.duration = start + d - t;
            ViewList* m = MutLead(path);
            m->views[i].duration = t - start;
            m->views.insert(m->views.begin() + i + 1, mid);
            return (int32_t)i + 1;
        }
        // The last key adds nothing, so after the loop start is that key's own time.
        if (i + 1 < n)
            start += d;
    }
    // Beyond the end: the path goes on to a new last key.
    ViewList* m = MutLead(path);
    View last = m->views.back();
    // With the last key at 5 and t = 7 it now lasts 2, and its copy at 7 becomes the new end.
    m->views.back().duration = t - start;
    last.name.clear();
    last.duration = 1.0;
    m->views.push_back(last);
    return (int32_t)m->views.size() - 1;
}

// The key goes to the end of the path whatever index is passed, and its real index is returned.
KXAPI int32_t Kxi_InsertViewWithTime(int32_t path, int32_t, const KxVec3* eye,
                                     const KxVec3* direction, float fov, float bank,
                                     float distance, double duration) {
    ViewList* l = MutLead(path);
    if (!l)
        return KX_ERR;
    // Supplies the values that WriteKey leaves alone when eye or direction is not given.
    View v = l->views.empty() ? Camera() : l->views.back();
    v.name = l->views.empty() ? v.name : std::string();
    WriteKey(v, eye, direction, fov, bank, distance, duration);
    l->views.push_back(v);
    return (int32_t)l->views.size() - 1;
}

KXAPI int32_t Kxi_SavePath(int32_t path) {
    ViewList* l = MutLead(path);
    if (!l)
        return KX_ERR;
    l->saved = l->views;
    l->hasSaved = true;
    return KX_OK;
}

KXAPI int32_t Kxi_RestorePath(int32_t path) {
    const ViewList* l = GetLead(path);
    // hasSaved tells a saved empty path from one that was not saved. The copy stays, so a path can
    // be restored more than once; its type is not part of it.
    if (!l || !l->hasSaved)
        return KX_ERR;
    ViewList* m = MutLead(path);
    m->views = m->saved;
    return KX_OK;
}

KXAPI int32_t Kxi_Complete(const KxVec3* p0, const KxVec3* p1, const KxVec3* p2,
                           const KxVec3* p3, float t, KxVec3* result) {
    if (!p0 || !p1 || !p2 || !p3 || !result)
        return KX_ERR_ARG;
    // All points are read before the result is written, so result may be one of them.
    Vec3 r = CatmullRom(InV(p0), InV(p1), InV(p2), InV(p3), std::clamp((double)t, 0.0, 1.0));
    OutV(r, result);
    return KX_OK;
}

KXAPI int32_t Kxi_SetCurrentTime(void) {
    VS().clock = SteadyNow();
    AdvanceMotions();
    return KX_OK;
}

// Gives the time stored by the last set call, not the present one, so calls in between agree.
KXAPI int32_t Kxi_GetCurrentTime(double* t) {
    Put(t, VS().clock);
    return KX_OK;
}

// Puts the caller's time in place of the steady clock until Kxi_SetCurrentTime next overwrites it;
// displayTime is left alone by that call.
KXAPI int32_t Kxi_SetDisplayTime(double t) {
    VS().clock = t;
    VS().displayTime = t;
    AdvanceMotions();
    return KX_OK;
}
