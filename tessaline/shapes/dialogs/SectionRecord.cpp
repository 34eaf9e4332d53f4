#include "shapes/SectionRecord.h"

#include <algorithm>

namespace tessaline::MDL_MAIN {

void SizeSection(int32_t count) {
    const auto n = static_cast<size_t>(std::max(count, 0)) + 1;
    SectionPoints.resize(n);
    SectionPointFlags.resize(n);
}

void SizeRoute(int32_t count) {
    const auto n = static_cast<size_t>(std::max(count, 0)) + 1;
    RoutePoints.resize(n);
    RoutePointFlags.resize(n);
}

SectionCopy CopySection() {
    SectionCopy c;
    c.count = std::max(SectionPointCount, 0);
    SizeSection(c.count);
    c.points.assign(SectionPoints.begin(), SectionPoints.begin() + c.count);
    c.flags.assign(SectionPointFlags.begin(), SectionPointFlags.begin() + c.count);
    return c;
}

void PutSection(const SectionCopy& copy) {
    SectionPoints.assign(copy.points.begin(), copy.points.end());
    SectionPointFlags.assign(copy.flags.begin(), copy.flags.end());
    SectionPointCount = copy.count;
    SizeSection(copy.count);
}

bool SectionClosed() {
    if (SectionPointCount < 2)
        return false;
    return SectionPoints[0] == SectionPoints[static_cast<size_t>(SectionPointCount) - 1];
}

} // namespace tessaline::MDL_MAIN
