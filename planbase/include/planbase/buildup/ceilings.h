// The ceilings of a room: the flat (or inclined) face of every region on its ceiling plane, the
// steps up to a higher neighbouring ceiling, the shafts that join the skylight frames of a region
// to its ceiling, and the bands, rising faces and raised top of coved ceilings. Faces are gathered
// in groups keyed by four words (owner, slot, two more) and each group becomes one shape.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>

#include "planbase/analysis/floor_analysis.h"
#include "planbase/buildup/support.h"
#include "planbase/buildup/tessellate.h"

namespace planbase::buildup {

// Four little-endian words compared as a byte string, the order the groups are emitted in.
struct CeilingKey {
    std::array<std::uint32_t, 4> words{};
    bool operator<(const CeilingKey& o) const {
        std::array<std::uint8_t, 16> a, b;
        for (int i = 0; i < 4; ++i)
            for (int k = 0; k < 4; ++k) {
                a[4 * i + k] = static_cast<std::uint8_t>(words[i] >> (8 * k));
                b[4 * i + k] = static_cast<std::uint8_t>(o.words[i] >> (8 * k));
            }
        return std::memcmp(a.data(), b.data(), 16) < 0;
    }
};
using CeilingFaceList = std::map<CeilingKey, MDFaceGroup>;

// The group of the key, made on first use with its owner and slot from the key.
MDFaceGroup& CeilingGroup(CeilingFaceList& list, MdiObjectHandle owner, std::int32_t slot,
                          std::int32_t third, std::int32_t fourth);

// The plane a region's ceiling lies on, facing down into the room: where a roof comes below the
// ceiling the region's ceiling follows the roof's underside.
MDPlane RegionCeilingPlane(const MDRegionHeader& header);
// The roof plane over a region with its normal up: positive above the roof.
MDPlane RegionCuttingPlane(const MDRegionHeader& header);

// Mode bits of CollectCeilingFaces.
constexpr int kCeilingFlat = 1;
constexpr int kCeilingSteps = 2;
constexpr int kCeilingSkylights = 4;

void CollectCeilingFaces(const MDFloorAnalysis& analysis, int region, CeilingFaceList& list,
                         int mode);

// Gives every skylight over the region's ceiling plane the part of the ceiling it covers (earlier
// records first, never a hole of the region), adds the shaft faces of the region's own skylights
// to the list and adds to the region's holes each skylight's covered piece as a hole of its own,
// so that a patch the frames close round keeps its ceiling. -1 for a plane without a normal
// (holes unchanged), else 0.
int ClipBySlopeCeilings(const std::vector<MDOutline>& outlines, std::vector<MDOutline>* holes,
                        const std::vector<MDSkylightEntry>& records, const MDPlane& plane,
                        int region, CeilingFaceList& list);

// The bands, rising faces and raised top of the coved ceiling over the region.
void BuildCovedCeiling(const MDFloorAnalysis& analysis, int region, CeilingFaceList& list);

} // namespace planbase::buildup
