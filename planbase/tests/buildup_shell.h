// The totals of the faces of built parts that tell a closed shell: area-weighted normals sum to
// zero, and the signed volume is negative when the faces look into the space they enclose.
#pragma once

#include <algorithm>
#include <cmath>
#include <vector>

#include "meshbase/store.h"
#include "planbase/geometry.h"

namespace plan {

struct Totals {
    double vectorArea[3] = {0, 0, 0}; // sum of area-weighted normals: zero for a closed shell
    double volume = 0.0;              // signed: negative when the faces look inwards
    double smallest = 1e300;          // the smallest face area
    int faces = 0;
};

// Adds the faces of a part, placed by its position and its owner part's (a ceiling sub-part
// hangs under its room part).
inline void AddPart(const meshbase::Part& part, Totals* t) {
    double offset[3] = {part.position[0], part.position[1], part.position[2]};
    if (const meshbase::Part* owner = meshbase::FindPart(part.owner))
        for (int k = 0; k < 3; ++k)
            offset[k] += owner->position[k];
    for (const meshbase::Shape& s : part.shapes) {
        std::size_t base = 0;
        for (std::int32_t n : s.polygonSizes) {
            std::vector<MDPoint3D> p;
            for (std::int32_t i = 0; i < n; ++i)
                p.push_back({s.points[3 * (base + i)] + offset[0],
                             s.points[3 * (base + i) + 1] + offset[1],
                             s.points[3 * (base + i) + 2] + offset[2]});
            base += static_cast<std::size_t>(n);
            MDPoint3D sum{};
            for (std::int32_t i = 1; i + 1 < n; ++i) {
                MDPoint3D u{p[i].x - p[0].x, p[i].y - p[0].y, p[i].z - p[0].z};
                MDPoint3D v{p[i + 1].x - p[0].x, p[i + 1].y - p[0].y, p[i + 1].z - p[0].z};
                MDPoint3D c;
                Cross3(&c, u, v);
                sum = {sum.x + c.x / 2, sum.y + c.y / 2, sum.z + c.z / 2};
                t->volume += Dot3(p[0], c) / 6.0;
            }
            t->vectorArea[0] += sum.x;
            t->vectorArea[1] += sum.y;
            t->vectorArea[2] += sum.z;
            t->smallest = std::min(t->smallest, std::sqrt(Dot3(sum, sum)));
            ++t->faces;
        }
    }
}

} // namespace plan
