/*
 * Stores a region as outer and hole contours and combines regions through the integer clipping
 * library. Contours stay as they were added until a reader needs clean ones; Normalise then
 * rebuilds them once by clipping the set against an empty one. The four set operations share Clip,
 * which scales the points to integers, runs the library and scales the result back. Bounds and the
 * normalised state are cached, so a change to the contours has to be followed by ResetCache.
 */
#include "planbase/polygon_set.h"

#include <polyclipping/clipper.hpp>

#include <cmath>

#include "planbase/geometry.h"

namespace planbase {
namespace {

namespace cl = ClipperLib;

// The clipping library works on integers: plan coordinates go in as micrometres.
constexpr double kScale = 1000.0;
// Dividing by the scale makes this a limit on plan coordinates; the scaled value then stays below
// 4.0e18 and also fits the 64-bit result of llround.
constexpr double kMaxCoordinate = 4.0e18 / kScale;

// Returns false for a contour the caller must skip, including one with fewer than three points.
// The negated comparisons also catch NaN, for which every ordering test is false.
bool ToPath(const std::vector<MDPoint2D>& points, bool hole, cl::Path& path) {
    path.clear();
    path.reserve(points.size());
    for (const MDPoint2D& p : points) {
        // Contours the library cannot hold (not numbers, or beyond its integer range) are left
        // out rather than thrown at.
        if (!(std::fabs(p.x) < kMaxCoordinate) || !(std::fabs(p.y) < kMaxCoordinate))
            return false;
        path.emplace_back(static_cast<cl::cInt>(std::llround(p.x * kScale)),
                          static_cast<cl::cInt>(std::llround(p.y * kScale)));
    }
    // An outer boundary winds counter-clockwise and a hole clockwise.
    if (cl::Orientation(path) == hole)
        cl::ReversePath(path);
    return path.size() >= 3;
}

} // namespace

void MDPolygonSet::Free() {
    contours_.clear();
    ResetCache();
}

// Null or non-positive input still appends a contour, one without points. Assign instead leaves
// the set empty in that case.
void MDPolygonSet::AddContour(const MDPoint2D* points, int count, bool hole) {
    Contour c;
    c.hole = hole;
    if (points && count > 0)
        c.points.assign(points, points + count);
    contours_.push_back(std::move(c));
    ResetCache();
}

void MDPolygonSet::Assign(const MDPoint2D* points, int count, bool hole) {
    Free();
    if (count != 0 && points && count > 0)
        AddContour(points, count, hole);
    for (Contour& c : contours_)
        RoundPoints(c.points.data(), static_cast<int>(c.points.size()), 2);
    ResetCache();
}

void MDPolygonSet::CopyFrom(const MDPolygonSet& other) {
    if (&other == this)
        return;
    contours_ = other.contours_;
    ResetCache();
}

// Subtracting nothing still applies the winding rule, so overlapping outer contours merge and
// unusable ones vanish. Count and order of contours can therefore change here. The flag is set
// last because Clip resets the cache.
void MDPolygonSet::Normalise() {
    if (normalised_)
        return;
    static const MDPolygonSet kEmpty;
    Clip(*this, *this, kEmpty, kDifference);
    normalised_ = true;
}

int MDPolygonSet::GetContourCount() {
    Normalise();
    return static_cast<int>(contours_.size());
}

// The returned points belong to the set and hold only until its contours change. A ring without a
// clear orientation is reported as clockwise.
MDContourInfo MDPolygonSet::GetContourInfo(int index) {
    Normalise();
    if (index < 0 || static_cast<std::size_t>(index) >= contours_.size())
        return {};
    const Contour& c = contours_[static_cast<std::size_t>(index)];
    const int n = static_cast<int>(c.points.size());
    return MDContourInfo{
        c.points.data(), static_cast<std::int16_t>(n), static_cast<std::uint8_t>(c.hole ? 1 : 0),
        static_cast<std::uint8_t>(RingOrientation(c.points.data(), n) == 1 ? 0 : 1)};
}

// Call once with null points to get the count, then again with room for that many. The points are
// copied backwards when the stored direction is not the one asked for.
int MDPolygonSet::GetContour(int index, MDPoint2D* points, int* hole, int clockwise) {
    // Normalising first, so that the index is checked against the contours it reads.
    Normalise();
    if (index < 0 || static_cast<std::size_t>(index) >= contours_.size())
        return -1;
    const Contour& c = contours_[static_cast<std::size_t>(index)];
    const int n = static_cast<int>(c.points.size());
    if (hole)
        *hole = c.hole ? 1 : 0;
    if (points) {
        const bool storedCcw = RingOrientation(c.points.data(), n) == 1;
        const bool wantCcw = clockwise == 0;
        if (storedCcw == wantCcw)
            std::copy(c.points.begin(), c.points.end(), points);
        else
            std::copy(c.points.rbegin(), c.points.rend(), points);
    }
    return n;
}

// Gives minX, minY, maxX, maxY over the contours as they stand, without normalising. The pointer
// refers to the cache, so copy the values before changing the set. Contours without any points
// give four zeros.
const double* MDPolygonSet::GetBounds() {
    if (contours_.empty())
        return nullptr;
    if (!bounds_) {
        bool seeded = false;
        std::array<double, 4> b{};
        for (const Contour& c : contours_) {
            for (const MDPoint2D& p : c.points) {
                // Starting from the first point keeps the initial zeros out: x values 5 to 9 must
                // not give a minimum of 0.
                if (!seeded) {
                    b = {p.x, p.y, p.x, p.y};
                    seeded = true;
                    continue;
                }
                b[0] = std::fmin(b[0], p.x);
                b[1] = std::fmin(b[1], p.y);
                b[2] = std::fmax(b[2], p.x);
                b[3] = std::fmax(b[3], p.y);
            }
        }
        bounds_ = b;
    }
    return bounds_->data();
}

bool MDPolygonSet::GetBounds(double* minX, double* minY, double* maxX, double* maxY) {
    const double* b = GetBounds();
    if (!b)
        return false;
    if (minX)
        *minX = b[0];
    if (minY)
        *minY = b[1];
    if (maxX)
        *maxX = b[2];
    if (maxY)
        *maxY = b[3];
    return true;
}

// Normalising first keeps an overlap of two outer contours from being counted twice.
double MDPolygonSet::Area() {
    Normalise();
    double area = 0.0;
    for (const Contour& c : contours_) {
        const double a = PolygonArea(c.points.data(), static_cast<int>(c.points.size()));
        area += c.hole ? -a : a;
    }
    return area;
}

// The result may be the same object as a or b, since both are read completely before the contours
// are swapped in.
void MDPolygonSet::Clip(MDPolygonSet& result, const MDPolygonSet& a, const MDPolygonSet& b,
                        Operation op) {
    cl::Clipper clipper;
    cl::Path path;
    for (const Contour& c : a.contours_)
        if (ToPath(c.points, c.hole, path))
            clipper.AddPath(path, cl::ptSubject, true);
    for (const Contour& c : b.contours_)
        if (ToPath(c.points, c.hole, path))
            clipper.AddPath(path, cl::ptClip, true);

    // Indexed by op, so this order must match the values of Operation.
    static constexpr cl::ClipType kTypes[] = {cl::ctDifference, cl::ctIntersection, cl::ctXor,
                                              cl::ctUnion};
    cl::PolyTree tree;
    // Positive winding: overlapping outer boundaries stay filled, a hole inside an outer one
    // cancels it, and a hole with nothing around it covers nothing.
    clipper.Execute(kTypes[op], tree, cl::pftPositive, cl::pftPositive);

    // Outer contours each followed by their holes; islands inside holes come after.
    std::vector<Contour> out;
    std::vector<const cl::PolyNode*> pending(tree.Childs.begin(), tree.Childs.end());
    // Goes by index because the list grows inside the loop and may reallocate. For a ring with an
    // island in its hole, the output is outer, hole, island.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const cl::PolyNode* outer = pending[i];
        auto emit = [&out](const cl::PolyNode* node) {
            Contour c;
            c.hole = node->IsHole();
            c.points.reserve(node->Contour.size());
            for (const cl::IntPoint& p : node->Contour)
                c.points.push_back(
                    {static_cast<double>(p.X) / kScale, static_cast<double>(p.Y) / kScale});
            out.push_back(std::move(c));
        };
        emit(outer);
        for (const cl::PolyNode* hole : outer->Childs) {
            emit(hole);
            pending.insert(pending.end(), hole->Childs.begin(), hole->Childs.end());
        }
    }
    result.contours_.swap(out);
    result.ResetCache();
}

void MDPolygonSet::Difference(MDPolygonSet& result, const MDPolygonSet& a, const MDPolygonSet& b) {
    if (&a == &b) {
        result.Free();
        return;
    }
    Clip(result, a, b, kDifference);
}

// Identical operands skip the library, so the result takes the contours as they are, and a later
// read normalises them.
void MDPolygonSet::Intersect(MDPolygonSet& result, const MDPolygonSet& a, const MDPolygonSet& b) {
    if (&a == &b) {
        result.CopyFrom(a);
        result.ResetCache();
        return;
    }
    Clip(result, a, b, kIntersection);
}

void MDPolygonSet::Xor(MDPolygonSet& result, const MDPolygonSet& a, const MDPolygonSet& b) {
    if (&a == &b) {
        result.Free();
        return;
    }
    Clip(result, a, b, kXor);
}

void MDPolygonSet::Union(MDPolygonSet& result, const MDPolygonSet& a, const MDPolygonSet& b) {
    if (&a == &b) {
        result.CopyFrom(a);
        result.ResetCache();
        return;
    }
    Clip(result, a, b, kUnion);
}

// Rounds halves away from zero, working on the fraction only, so that large whole parts do not
// enter the scaling. With 2 decimals 12.3478 gives f = 0.3478, n = 347, then (347 + 5) / 10 = 35,
// so 12.35. A decimals value of -1 leaves the points alone.
void RoundPoints(MDPoint2D* points, int count, int decimals) {
    if (!points || decimals == -1)
        return;
    const double s = std::pow(10.0, decimals);
    auto round = [s](double v) {
        if (!std::isfinite(v))
            return v;
        const double i = std::trunc(v);
        const double f = v - i;
        auto n = static_cast<std::int64_t>(f * s * 10.0);
        n = (n + (f >= 0 ? 5 : -5)) / 10;
        return i + static_cast<double>(n) / s;
    };
    for (int k = 0; k < count; ++k) {
        points[k].x = round(points[k].x);
        points[k].y = round(points[k].y);
    }
}

// Sums the cross products of a triangle fan from the first point, which gives twice the signed
// area. The unit square taken counter-clockwise sums to 2 and returns 1; clockwise returns -1, and
// a ring with almost no area returns 0.
int RingOrientation(const MDPoint2D* p, int count) {
    if (!p || count < 3)
        return 0;
    double s = 0.0;
    for (int k = 1; k <= count - 2; ++k)
        s += (p[k].x - p[0].x) * (p[k + 1].y - p[0].y) - (p[k].y - p[0].y) * (p[k + 1].x - p[0].x);
    if (std::fabs(s) < kGeomEpsilon)
        return 0;
    return s > 0 ? 1 : -1;
}

} // namespace planbase
