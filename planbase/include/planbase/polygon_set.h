// MDPolygonSet: a set of closed plan contours, each an outer boundary or a hole, combined by
// union, difference, intersection and exclusive-or through the polygon clipping library. Contour
// reads return the normalised form (disjoint outer contours, each followed by its holes), made
// lazily; emptiness and bounds look at the contours as they stand.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "planbase/types.h"

namespace planbase {

struct MDContourInfo {
    const MDPoint2D* points = nullptr;
    std::int16_t count = 0;
    std::uint8_t hole = 0;
    std::uint8_t clockwise = 0; // 1 when the contour is not counter-clockwise
};

class MDPolygonSet {
public:
    MDPolygonSet() = default;
    MDPolygonSet(const MDPolygonSet& other) { CopyFrom(other); }
    MDPolygonSet& operator=(const MDPolygonSet& other) {
        CopyFrom(other);
        return *this;
    }
    ~MDPolygonSet() = default;

    // Empties the set.
    void Free();
    bool IsEmpty() const { return contours_.empty(); }
    // Passes the contours through the clipping library once after each change.
    void Normalise();
    int GetContourCount();
    // An all-zero record for an index out of range.
    MDContourInfo GetContourInfo(int index);
    // Copies the contour's points into points when given, in the wanted sense (clockwise 0:
    // counter-clockwise, 1: clockwise); the point count, or -1 for a bad index.
    int GetContour(int index, MDPoint2D* points, int* hole, int clockwise);
    // min x, min y, max x, max y of all points, cached; null for an empty set.
    const double* GetBounds();
    bool GetBounds(double* minX, double* minY, double* maxX, double* maxY);

    // One contour with every coordinate rounded to 2 decimals (nothing for count 0 or null).
    void Assign(const MDPoint2D* points, int count, bool hole);
    void CopyFrom(const MDPolygonSet& other);
    // Appends a contour as given, without rounding.
    void AddContour(const MDPoint2D* points, int count, bool hole);

    // result = a op b; result may be a or b.
    static void Difference(MDPolygonSet& result, const MDPolygonSet& a, const MDPolygonSet& b);
    static void Intersect(MDPolygonSet& result, const MDPolygonSet& a, const MDPolygonSet& b);
    static void Xor(MDPolygonSet& result, const MDPolygonSet& a, const MDPolygonSet& b);
    static void Union(MDPolygonSet& result, const MDPolygonSet& a, const MDPolygonSet& b);
    MDPolygonSet& Difference(const MDPolygonSet& b) {
        Difference(*this, *this, b);
        return *this;
    }
    MDPolygonSet& Intersect(const MDPolygonSet& b) {
        Intersect(*this, *this, b);
        return *this;
    }
    MDPolygonSet& Xor(const MDPolygonSet& b) {
        Xor(*this, *this, b);
        return *this;
    }
    MDPolygonSet& Union(const MDPolygonSet& b) {
        Union(*this, *this, b);
        return *this;
    }

    // Contours as they stand, without normalising.
    std::size_t RawContourCount() const { return contours_.size(); }
    bool IsNormalised() const { return normalised_; }
    // Total area of the normalised set: outer contours minus holes.
    double Area();

    // Clipping-library operation codes.
    enum Operation { kDifference = 0, kIntersection = 1, kXor = 2, kUnion = 3 };

private:
    struct Contour {
        bool hole = false;
        std::vector<MDPoint2D> points;
    };
    static void Clip(MDPolygonSet& result, const MDPolygonSet& a, const MDPolygonSet& b,
                     Operation op);
    void ResetCache() {
        bounds_.reset();
        normalised_ = false;
    }

    std::vector<Contour> contours_;
    std::optional<std::array<double, 4>> bounds_;
    bool normalised_ = false;
};

// Rounds x and y of count points in place, half away from zero on the digit after the last kept
// decimal; decimals -1 leaves them unchanged.
void RoundPoints(MDPoint2D* points, int count, int decimals);
// 1 counter-clockwise, -1 clockwise, 0 for fewer than 3 points or a degenerate ring.
int RingOrientation(const MDPoint2D* points, int count);

} // namespace planbase
