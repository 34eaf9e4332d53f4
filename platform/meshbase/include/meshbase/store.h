// The inside of the polygon database, for the programs and tests that inspect what was built.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "meshbase/meshbase.h"

namespace meshbase {

struct DataEntry {
    std::int32_t key = 0;
    std::vector<std::uint8_t> data;
};

struct Shape {
    std::string name;
    std::int32_t materialKey = 0;
    std::int32_t materialId = -1;
    std::int32_t textureKey = -1;
    std::int32_t mappingKind = 0;
    std::vector<double> textureCoords; // 2 per vertex, MBS_MAP_COORDS only
    std::int32_t repeatFlag = 0;
    double repeatWidth = 0.0;
    double repeatHeight = 0.0;
    std::int32_t mapFlag1 = 0;
    std::int32_t mapFlag2 = 0;
    double textureAngle = 0.0;
    double mapOrigin[3] = {};
    double mapRotation[3] = {};
    double mapScale[3] = {};
    std::vector<double> points;        // 3 per vertex
    std::vector<double> vertexNormals; // 3 per vertex, or empty
    std::vector<std::int32_t> polygonSizes;
    std::vector<std::vector<std::uint8_t>> edgeFlags; // per polygon, one per vertex, or empty
    std::int32_t flags = 0;                           // the flags of Mbs_AddShapeEx
    std::vector<DataEntry> dataEntries;
    std::size_t VertexCount() const { return points.size() / 3; }
};

struct Part {
    std::int32_t partId = 0;
    std::int32_t ref1 = 0;
    std::int32_t ref2 = 0;
    std::string name;
    std::int32_t owner = 0;
    double position[3] = {};
    double rotation[3] = {};
    double scale[3] = {1.0, 1.0, 1.0};
    std::vector<Shape> shapes;
    std::vector<DataEntry> dataEntries;
};

// The parts by id; null for an unknown id.
const Part* FindPart(std::int32_t partId);
const std::map<std::int32_t, Part>& Parts();
// Removes every part.
void Reset();

} // namespace meshbase
