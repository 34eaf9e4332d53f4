/*
 * Cuts polygons by planes, cuts polygon sets at a given height and offsets planar polygons.
 * SplitPolygonByPlane only describes each side as a list of entries, each naming two source
 * vertices and a position between them. The BuildSplit functions turn such a list into values, so
 * one cut can be applied to points, normals and texture coordinates alike. SplitPolygon does both
 * steps for points alone.
 */
#include "planbase/buildup/plane_split.h"

#include <cmath>

namespace planbase::buildup {

// Each corner moves along the bisector of its two edge directions, far enough that the edges
// themselves shift by the distance. Returns -1 for null pointers, fewer than three points or no
// usable normal.
int OffsetPlanarPolygon(MDVector3* out, const MDVector3* in, int n, double distance,
                        const MDVector3* normal) {
    if (!out || !in || n < 3)
        return -1;
    if (distance == 0.0) {
        CopyPoints(out, in, static_cast<std::size_t>(n));
        return 0;
    }
    MDVector3 nrm;
    if (normal) {
        const double l = Length3(*normal);
        if (l < kDblEpsilon)
            return -1;
        Scale3(&nrm, *normal, 1.0 / l);
    } else if (PolygonNormal(&nrm, in, n) == 0.0) {
        return -1;
    }
    std::vector<MDVector3> e(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        MDVector3 d;
        Sub3(&d, in[(i + 1) % n], in[i]);
        // Edge cross normal: an edge towards +x with normal +z gives -y. A positive distance thus
        // enlarges a polygon that runs counter-clockwise about the normal, and reversing the
        // normal shrinks it.
        Cross3(&d, d, nrm);
        Normalize3(&e[i], d);
    }
    std::vector<MDVector3> result(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        MDVector3 m;
        Add3(&m, e[i], e[(i + n - 1) % n]);
        Normalize3(&m, m);
        // The cosine between bisector and edge direction. At a right angle it is about 0.707, so a
        // distance of 10 moves the corner 14.14 and each edge 10.
        const double c = Dot3(m, e[i]);
        // Where the edges fold back on each other there is no usable bisector, and the corner
        // stays in place.
        if (c < kDblEpsilon)
            result[i] = in[i];
        else
            MulAdd3(&result[i], m, distance / c, in[i]);
    }
    // Copied at the end, since later corners still read their input points while the results are
    // worked out.
    for (int i = 0; i < n; ++i)
        out[i] = result[i];
    return 0;
}

int SplitPolygonByPlane(const std::vector<MDVector3>& polygon, const MDPlane& plane,
                        MDSplitList* positive, MDSplitList* negative, double tolerance) {
    if (polygon.empty())
        return -1;
    MDPlane p;
    // With a unit normal the distances are true lengths, which the tolerance relies on.
    NormalizePlane(&p, plane);
    const int n = static_cast<int>(polygon.size());
    std::vector<double> d(polygon.size());
    std::vector<int> cls(polygon.size());
    for (int i = 0; i < n; ++i) {
        d[i] = PlaneDistance(p, polygon[i], 1.0);
        // Vertices within the tolerance count as on the plane and go to both sides.
        cls[i] = d[i] >= tolerance ? 1 : (d[i] <= -tolerance ? -1 : 0);
    }
    MDSplitList pos, neg;
    int posCount = 0, negCount = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        const MDSplitPoint vertex{i, j, 0.0};
        if (cls[i] == 0) {
            pos.push_back(vertex);
            neg.push_back(vertex);
        } else if (cls[i] > 0) {
            pos.push_back(vertex);
            ++posCount;
        } else {
            neg.push_back(vertex);
            ++negCount;
        }
        // Only an edge between opposite sides needs a new point; a vertex on the plane already
        // serves as one. Distances of 30 and -10 give 30 / 40 = 0.75 along the edge.
        if (cls[i] * cls[j] < 0) {
            const MDSplitPoint cross{i, j, std::fabs(d[i] / (d[j] - d[i]))};
            pos.push_back(cross);
            neg.push_back(cross);
        }
    }
    // A side holding nothing but on-plane vertices is dropped. If this empties both, the result is
    // 0 and the polygon lies in the plane.
    if (posCount == 0)
        pos.clear();
    if (negCount == 0)
        neg.clear();
    const int bits = (pos.empty() ? 0 : kSplitPositive) | (neg.empty() ? 0 : kSplitNegative);
    if (positive)
        *positive = std::move(pos);
    if (negative)
        *negative = std::move(neg);
    return bits;
}

namespace {
template <class P, class Lerp>
int BuildSplit(std::vector<P>* out, const std::vector<P>& source, const MDSplitList& list,
               Lerp lerp) {
    // Writing over the source is allowed; keep a copy of what later entries read.
    const std::vector<P> src = source;
    out->resize(list.size());
    for (std::size_t k = 0; k < list.size(); ++k)
        lerp(&(*out)[k], src[list[k].from], src[list[k].to], list[k].t);
    return static_cast<int>(out->size());
}
} // namespace

int BuildSplitPoints(std::vector<MDVector3>* out, const std::vector<MDVector3>& source,
                     const MDSplitList& list) {
    return BuildSplit(out, source, list, Lerp3);
}

int BuildSplitCoords(std::vector<MDPoint2>* out, const std::vector<MDPoint2>& source,
                     const MDSplitList& list) {
    return BuildSplit(out, source, list, Lerp2);
}

int SplitPolygon(const std::vector<MDVector3>& polygon, const MDPlane& plane,
                 std::vector<MDVector3>* positive, std::vector<MDVector3>* negative,
                 double tolerance) {
    MDSplitList pos, neg;
    const int bits = SplitPolygonByPlane(polygon, plane, &pos, &neg, tolerance);
    // Copied because an output may be the input polygon itself, which is cleared before it is
    // rebuilt.
    const std::vector<MDVector3> src = polygon;
    if (positive) {
        positive->clear();
        // The test for a positive value matters: -1, for an empty polygon, has every bit set.
        if (bits > 0 && (bits & kSplitPositive))
            BuildSplitPoints(positive, src, pos);
    }
    if (negative) {
        negative->clear();
        if (bits > 0 && (bits & kSplitNegative))
            BuildSplitPoints(negative, src, neg);
    }
    return bits;
}

bool ClipPolygonSetByPlane(MDPolygonSet* out, MDPolygonSet& in, double z, const MDPlane& plane) {
    MDPolygonSet result;
    const int count = in.GetContourCount();
    for (int c = 0; c < count; ++c) {
        const MDContourInfo info = in.GetContourInfo(c);
        // Holes are left out here; the intersection with the input at the end brings them back.
        if (info.hole || info.count <= 0)
            continue;
        const int n = info.count;
        std::vector<double> d(static_cast<std::size_t>(n));
        std::vector<int> cls(static_cast<std::size_t>(n));
        for (int j = 0; j < n; ++j) {
            d[j] = PlaneDistance2(plane, info.points[j], z, 1.0);
            cls[j] = d[j] >= 1.0 ? 1 : (d[j] <= -1.0 ? -1 : 0);
        }
        std::vector<MDPoint2> kept;
        for (int j = 0; j < n; ++j) {
            const int k = (j + 1) % n;
            // Points on the plane or up to 1.0 below it are kept too.
            if (cls[j] != -1)
                kept.push_back(info.points[j]);
            if (cls[j] * cls[k] < 0) {
                const double t = std::fabs(d[j]) / (std::fabs(d[j]) + std::fabs(d[k]));
                MDPoint2 p;
                Lerp2(&p, info.points[j], info.points[k], t);
                kept.push_back(p);
            }
        }
        if (kept.empty())
            continue;
        MDPolygonSet one;
        one.Assign(kept.data(), static_cast<int>(kept.size()), false);
        result.Union(one);
    }
    if (!result.IsEmpty())
        result.Intersect(in);
    // Written even when nothing is left, so callers learn that from an empty set and not from the
    // return value.
    if (out)
        out->CopyFrom(result);
    return true;
}

} // namespace planbase::buildup
