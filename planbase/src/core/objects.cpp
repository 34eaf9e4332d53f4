/*
 * Fills the cross sections of frame parts, either from given points or from a standard shape, and
 * gives access to the outline of flat shapes. Pillars and beams mark their section as custom when
 * points are set on them directly.
 */
#include "planbase/objects.h"

#include <cmath>
#include <numbers>

namespace planbase {

// The points must hold at least count entries; null flags become zeros. Both copies are complete
// before the swap, so passing the part's own section is fine.
void MDFrameParts::SetSection(const std::vector<MDPoint2D>* points, const std::uint8_t* flags,
                              std::size_t count) {
    std::vector<MDPoint2D> p(count);
    if (points)
        std::copy(points->begin(), points->begin() + static_cast<std::ptrdiff_t>(count), p.begin());
    std::vector<std::uint8_t> f(count, 0);
    if (flags)
        std::copy(flags, flags + count, f.begin());
    sectionPoints.swap(p);
    sectionFlags.swap(f);
}

void MDFrameParts::BuildStandardSection(std::int32_t sectionType, double width, double depth) {
    const double hw = width / 2.0;
    const double hd = depth / 2.0;
    if (sectionType == kSectionRectangle) {
        std::vector<MDPoint2D> p{{hw, hd}, {-hw, hd}, {-hw, -hd}, {hw, -hd}};
        // The qualified call bypasses the MDPillar and MDBeam versions, which would mark the
        // section custom. A 100 by 60 rectangle starts at (50, 30) and runs through (-50, 30).
        MDFrameParts::SetSection(&p, nullptr, p.size());
    } else if (sectionType == kSectionEllipse) {
        constexpr int kPoints = 16;
        std::vector<MDPoint2D> p(kPoints);
        for (int i = 0; i < kPoints; ++i) {
            const double a = i * 2.0 * std::numbers::pi / kPoints;
            p[i] = {std::cos(a) * hw, std::sin(a) * hd};
        }
        std::vector<std::uint8_t> f(kPoints, 1);
        MDFrameParts::SetSection(&p, f.data(), p.size());
    }
}

void MDPillar::SetSection(const std::vector<MDPoint2D>* points, const std::uint8_t* flags,
                          std::size_t count) {
    info.sectionType = kSectionCustom;
    MDFrameParts::SetSection(points, flags, count);
}

void MDBeam::SetSection(const std::vector<MDPoint2D>* points, const std::uint8_t* flags,
                        std::size_t count) {
    info.sectionType = kSectionCustom;
    MDFrameParts::SetSection(points, flags, count);
}

// Null for a null object and for one that is no MD2DShape.
const std::vector<MDPoint2D>* OutlineOf(const MDObject* object) {
    const auto* shape = dynamic_cast<const MD2DShape*>(object);
    return shape ? &shape->outline : nullptr;
}

} // namespace planbase
