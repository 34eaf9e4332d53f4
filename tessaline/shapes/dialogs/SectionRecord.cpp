/*
 * Keeps the section's and the route's points and flags in arrays of matching length in the shared
 * shapes state, and copies the section out and back. Sizing leaves one spare element past the
 * count, so 4 points give 5 elements, and a negative count is taken as 0.
 */
#include "shapes/SectionRecord.h"
#include "shapes/ShapesState.h"

#include <algorithm>

namespace tessaline::MDL_MAIN {

void SizeSection(int32_t count) {
    const auto n = static_cast<size_t>(std::max(count, 0)) + 1;
    Shapes().SectionPoints.resize(n);
    Shapes().SectionPointFlags.resize(n);
}

// Never shortens: with 8 elements held and a count of 4, all 8 stay.
void GrowSection(int32_t count) {
    const auto n = static_cast<size_t>(std::max(count, 0)) + 1;
    if (Shapes().SectionPoints.size() < n)
        Shapes().SectionPoints.resize(n);
    if (Shapes().SectionPointFlags.size() < n)
        Shapes().SectionPointFlags.resize(n);
}

void SizeRoute(int32_t count) {
    const auto n = static_cast<size_t>(std::max(count, 0)) + 1;
    Shapes().RoutePoints.resize(n);
    Shapes().RoutePointFlags.resize(n);
}

SectionCopy CopySection() {
    SectionCopy c;
    c.count = std::max(Shapes().SectionPointCount, 0);
    // The ranges below would run past the arrays if the count exceeded their length.
    GrowSection(c.count);
    c.points.assign(Shapes().SectionPoints.begin(), Shapes().SectionPoints.begin() + c.count);
    c.flags.assign(Shapes().SectionPointFlags.begin(),
                   Shapes().SectionPointFlags.begin() + c.count);
    return c;
}

void PutSection(const SectionCopy& copy) {
    Shapes().SectionPoints.assign(copy.points.begin(), copy.points.end());
    Shapes().SectionPointFlags.assign(copy.flags.begin(), copy.flags.end());
    Shapes().SectionPointCount = copy.count;
    // CopySection takes no spare element, so it is added again here.
    SizeSection(copy.count);
}

bool SectionClosed() {
    // A single point is its own first and last point.
    if (Shapes().SectionPointCount < 1)
        return false;
    // With 4 points this compares elements 0 and 3, leaving out the spare.
    return Shapes().SectionPoints[0] ==
           Shapes().SectionPoints[static_cast<size_t>(Shapes().SectionPointCount) - 1];
}

} // namespace tessaline::MDL_MAIN
