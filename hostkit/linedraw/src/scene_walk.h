// The first stage of a computation: the engine's part tree walked depth first from a root part,
// each part's own shapes collected (by category, display state and start part) and their faces
// placed in world space as face groups with a material id and face flags.
#pragma once

#include "geometry.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

struct WireFaceGroup {
    std::vector<double> vertices;  // x, y, z per corner
    std::vector<uint8_t> edgeFlags; // 1: the edge from this corner is visible
    std::vector<int32_t> cornerCounts;
    int32_t materialId = 0;
    int32_t faceFlags = 0; // 2 smooth, 4 textured with the texture flag
};

// (image index, colour index) -> id, numbered from 0 in the order of first use.
class WireMaterialTable {
public:
    int32_t Id(int32_t image, int32_t colour) {
        auto [it, fresh] = ids_.try_emplace({image, colour}, static_cast<int32_t>(ids_.size()));
        return it->second;
    }

private:
    std::map<std::pair<int32_t, int32_t>, int32_t> ids_;
};

struct WireWalkContext {
    int32_t excludeMask = 0;
    int32_t workState = 0;
    int32_t hiddenState = 0;
    Mat4 matrix;
    WireMaterialTable* materials = nullptr;
};

// 0, or -1 when the root part is refused or hidden.
int32_t WalkWireParts(int32_t rootPart, int32_t startPart, int32_t excludeMask, int32_t options,
                      WireMaterialTable& materials, std::vector<WireFaceGroup>& groups);

// The category bit of a part from its work-part id; updates the state s.
int32_t WorkPartsCategory(int32_t id, int32_t attributes, int32_t& s);
