// Skylight frames over an inclined ceiling: each takes the part of the region's ceiling it covers
// (earlier records first), the region's own frames get the shaft faces that join the frame to the
// ceiling, and the covered areas go back to the caller as holes of the ceiling face.
#include <cmath>
#include <cstring>

#include "planbase/buildup/ceilings.h"
#include "planbase/buildup/texture_coords.h"
#include "planbase/object_table.h"
#include "planbase/objects.h"

namespace planbase::buildup {

namespace {
const double kCos1 = std::cos(kPi / 180.0);
const double kCos80 = std::cos(80.0 * kPi / 180.0);
const double kCos89 = std::cos(89.0 * kPi / 180.0);

MDVector3 Cross(const MDVector3& a, const MDVector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double Dot(const MDVector3& a, const MDVector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
MDVector3 Along(const MDVector3& p, const MDVector3& d, double t) {
    return {p.x + d.x * t, p.y + d.y * t, p.z + d.z * t};
}
bool Unit(MDVector3* v) {
    const double l = std::sqrt(Dot(*v, *v));
    if (l < kDblEpsilon)
        return false;
    *v = {v->x / l, v->y / l, v->z / l};
    return true;
}

// The ceiling plane's own frame: plan points are lifted onto it and measured along h and m.
struct PlaneFrame {
    MDPlane plane;
    MDVector3 n, h, m, o;
    bool Init(const MDPlane& p) {
        plane = p;
        n = {-p.a, -p.b, -p.c};
        const double len = std::sqrt(Dot(n, n));
        if (len < kDblEpsilon || std::fabs(p.c) < kDblEpsilon)
            return false;
        n = {n.x / len, n.y / len, n.z / len};
        h = Cross({0.0, 1.0, 0.0}, n);
        if (!Unit(&h))
            return false;
        m = Cross(n, h);
        Unit(&m);
        // n . P = d / len for every point of the plane.
        o = Along({}, n, p.d / len);
        return true;
    }
    MDPoint2 Map(const MDVector3& p) const { return {Dot(p, h), Dot(p, m)}; }
    MDPoint2 MapPlan(const MDPoint2& q) const { return Map(LiftPoint(q, PlaneZ(plane, q.x, q.y))); }
    MDPoint2 Unmap(const MDPoint2& q) const {
        const MDVector3 p = Along(Along(o, h, q.x), m, q.y);
        return {p.x, p.y};
    }
    // Where the line from c along d meets the plane; false when it runs along it.
    bool Carry(const MDVector3& c, const MDVector3& d, MDVector3* out) const {
        const double den = plane.a * d.x + plane.b * d.y + plane.c * d.z;
        if (std::fabs(den) < kDblEpsilon)
            return false;
        *out = Along(c, d, -PlaneValue(plane, c, 1.0) / den);
        return true;
    }
};

// The carrying direction kind of a skylight: the first word of its Info record.
int SlopeKind(MdiObjectHandle object) {
    const MDSkylight* s = GetObjectTable().FindAs<MDSkylight>(object);
    if (!s)
        return 0;
    std::int32_t k;
    std::memcpy(&k, s->info.host0.data(), 4);
    return k;
}

// The two carrying directions J and K and the texture up direction L of a kind.
bool Directions(int kind, const MDVector3& N, MDVector3* J, MDVector3* K, MDVector3* L) {
    const MDVector3 flat{N.x, N.y, 0.0}, down{0.0, 0.0, -1.0};
    switch (kind) {
    case 1:
        *J = *K = N;
        *L = {-N.x, -N.y, -N.z};
        break;
    case 2:
        *J = *K = flat;
        *L = {-N.x, -N.y, 0.0};
        break;
    case 3:
        *J = *K = down;
        *L = {0.0, 0.0, 1.0};
        break;
    case 4:
        *J = flat;
        *K = down;
        *L = {-N.x, -N.y, -N.z};
        break;
    default:
        return false;
    }
    return Unit(J) && Unit(K) && Unit(L);
}

void AddSet(MDPolygonSet* set, const std::vector<MDPoint2>& pts) {
    if (pts.size() < 3)
        return;
    MDPolygonSet one;
    one.Assign(pts.data(), static_cast<int>(pts.size()), false);
    set->Union(one);
}

double Extent(const MDSkylightEntry& r, int i) {
    double v;
    std::memcpy(&v, r.frameData.data() + 8 * i, 8);
    return v;
}

// The quads from the frame outline down to the ceiling, facing into the shaft.
void AddShaft(const std::vector<MDVector3>& top, const std::vector<MDVector3>& bottom,
              const MDVector3& N, const MDVector3& L, MDFaceGroup& g) {
    const std::size_t n = top.size();
    MDVector3 turn;
    const bool keep = PolygonNormal(&turn, top.data(), static_cast<int>(n)) > 0 && Dot(turn, N) < 0;
    for (std::size_t j = 0; j < n; ++j) {
        const std::size_t k = (j + 1) % n;
        std::vector<MDVector3> quad{top[j], top[k], bottom[k], bottom[j]};
        MDVector3 normal;
        TriangleNormal(&normal, quad[2], quad[1], quad[0], false);
        std::vector<MDPoint2> uv(4);
        if (ProjectTextureCoordsRotated(quad.data(), 4, GetDefaultTextureRecord(), uv.data(), {},
                                        normal, L, 0.0, 0) != 4)
            uv.assign(4, {});
        if (!keep) {
            std::swap(quad[1], quad[3]);
            std::swap(uv[1], uv[3]);
        }
        MDVector3 area;
        if (PolygonNormal(&area, quad.data(), 4) / 2 < 1.0)
            continue; // a frame edge that meets the ceiling leaves no face
        g.AddPolygon(quad);
        g.texCoords.insert(g.texCoords.end(), uv.begin(), uv.end());
    }
}
} // namespace

int ClipBySlopeCeilings(const std::vector<MDOutline>& outlines, std::vector<MDOutline>* holes,
                        const std::vector<MDSkylightEntry>& records, const MDPlane& plane,
                        int region, CeilingFaceList& list) {
    PlaneFrame f;
    if (!f.Init(plane))
        return -1;
    auto mapAll = [&](const MDOutline& in) {
        std::vector<MDPoint2> out;
        for (const MDPoint2& q : in)
            out.push_back(f.MapPlan(q));
        return out;
    };
    MDPolygonSet R, C;
    for (const MDOutline& o : outlines)
        AddSet(&R, mapAll(o));
    if (holes)
        for (const MDOutline& o : *holes)
            AddSet(&C, mapAll(o));
    std::vector<std::vector<MDPoint2>> taken;
    for (const MDSkylightEntry& rec : records) {
        if (!GetObjectTable().Find(rec.skylight))
            continue;
        const MDVector3 N = rec.normal;
        const int kind = SlopeKind(rec.skylight);
        MDVector3 J, K, L;
        if (!Directions(kind, N, &J, &K, &L))
            continue;
        if (kind != 3 && -Dot(f.n, N) < kCos1)
            continue;
        if (!(Dot(N, J) >= kCos89 || Dot(N, K) >= kCos89))
            continue;
        if (std::fabs(Dot(J, f.n)) < kCos80 || std::fabs(Dot(K, f.n)) < kCos80)
            continue;
        const MDVector3 P0{rec.x, rec.y, rec.z};
        const MDVector3 c00 =
            Along(Along(P0, rec.axisU, Extent(rec, 0)), rec.axisV, Extent(rec, 1));
        const MDVector3 c10 =
            Along(Along(P0, rec.axisU, Extent(rec, 2)), rec.axisV, Extent(rec, 1));
        const MDVector3 c01 =
            Along(Along(P0, rec.axisU, Extent(rec, 0)), rec.axisV, Extent(rec, 3));
        MDVector3 f00, f10, f01;
        if (!f.Carry(c00, K, &f00) || !f.Carry(c10, K, &f10) || !f.Carry(c01, J, &f01))
            continue;
        std::vector<MDVector3> top, bottom;
        std::vector<MDPoint2> footprint;
        for (const MDPoint2& st : rec.outline) {
            auto at = [&](const MDVector3& a, const MDVector3& b, const MDVector3& c) {
                return MDVector3{a.x + st.x * (b.x - a.x) + st.y * (c.x - a.x),
                                 a.y + st.x * (b.y - a.y) + st.y * (c.y - a.y),
                                 a.z + st.x * (b.z - a.z) + st.y * (c.z - a.z)};
            };
            top.push_back(at(c00, c10, c01));
            bottom.push_back(at(f00, f10, f01));
            footprint.push_back(f.Map(bottom.back()));
        }
        MDPolygonSet S;
        AddSet(&S, footprint);
        S.Difference(C);
        S.Intersect(R);
        C.Union(S);
        // Each taken piece goes back as a hole of its own: the outer boundary of the covered
        // area would also cut out any free patch that a ring of frames closes round.
        const int pieces = S.GetContourCount();
        for (int c = 0; c < pieces; ++c) {
            const MDContourInfo ci = S.GetContourInfo(c);
            if (!ci.hole && ci.count >= 3)
                taken.emplace_back(ci.points, ci.points + ci.count);
        }
        if (rec.region == region && top.size() >= 3)
            AddShaft(top, bottom, N, L, CeilingGroup(list, rec.skylight, 14, 0, 0));
    }
    // The region's own holes stay as they were; the pieces the frames took are added to them
    // (the holes of a piece lie inside the region's holes or earlier pieces).
    if (holes)
        for (const std::vector<MDPoint2>& piece : taken) {
            MDOutline back;
            for (const MDPoint2& q : piece)
                back.push_back(f.Unmap(q));
            holes->push_back(std::move(back));
        }
    return 0;
}

} // namespace planbase::buildup
