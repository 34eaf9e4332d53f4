// The part tree: the scan (primitive count, highest floor level, wall directions) and the
// conversion of parts into nodes with their models, primitives, lights and children.
#include "colexport/C3DMatrix.h"
#include "colexport/EngineOps.h"
#include "colexport/PathHelpers.h"
#include "colexport/SceneConverter.h"

#include <cmath>
#include <cstring>

namespace colexport {

using namespace vardello;

namespace {

bool Begins(const std::string& name, const char* text) {
    return name.compare(0, std::strlen(text), text) == 0;
}

int32_t I32(const std::string& b, size_t at) {
    int32_t v;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

double F64(const std::string& b, size_t at) {
    double v;
    std::memcpy(&v, b.data() + at, 8);
    return v;
}

} // namespace

int ApplyLevelRules(const std::string& name, int inherited, int hostClass) {
    if (hostClass == 0 || hostClass == 1 || hostClass == 4) {
        static const struct {
            const char* a;
            const char* b;
            int level;
        } rules[] = {
            {"4階外壁", "▼4階インテリア", 4}, {"4階屋根", nullptr, 5},
            {"3階外壁", "▼3階インテリア", 3}, {"3階屋根", nullptr, 4},
            {"2階外壁", "▼2階インテリア", 2}, {"2階屋根", nullptr, 3},
            {"1階外壁", "▼1階インテリア", 1}, {"1階屋根", nullptr, 2},
            {"地下外壁", "▼地下インテリア", 0}, {"地下屋根", nullptr, 1},
            {"基礎", nullptr, 1},             {"敷地", nullptr, 1},
        };
        for (const auto& r : rules)
            if (Begins(name, r.a) || (r.b && Begins(name, r.b)))
                return r.level;
        if (Begins(name, "天井"))
            return inherited + 1;
        return inherited;
    }
    if (hostClass == 2 || hostClass == 3) {
        if (Begins(name, "Ceiling"))
            return 3;
        if (Begins(name, "Floor"))
            return 1;
        if (Begins(name, "Door"))
            return 2;
    }
    return inherited;
}

WallBlock301 ParseBlock301(const std::string& b) {
    WallBlock301 r;
    if (b.size() < 56)
        return r;
    r.size = static_cast<int32_t>(b.size());
    for (int i = 0; i < 3; ++i)
        r.direction[i] = F64(b, 16 + 8 * i);
    r.kind = I32(b, 44);
    const int64_t offset = I32(b, 0), count = I32(b, 48);
    // The entry list counts only when it ends exactly at the block's end.
    if (offset >= 0 && count >= 0 && offset + 8 * count == int64_t(b.size()))
        for (int64_t k = 0; k < count; ++k)
            r.wallIds.push_back(I32(b, size_t(offset + 8 * k + 4)));
    return r;
}

int32_t ParseBlock300Kind(const std::string& b, bool& present) {
    present = b.size() >= 24;
    return present ? I32(b, 8) : 0;
}

std::string SceneConverter::ShapeBlock(int32_t model, int32_t shape, int32_t number) {
    const int32_t size = e->GetShapeExtendBlockData(model, shape, number, nullptr, 0);
    if (size <= 0)
        return {};
    std::string bytes(size_t(size), '\0');
    if (e->GetShapeExtendBlockData(model, shape, number, bytes.data(), size) < 0)
        return {};
    return bytes;
}

int32_t SceneConverter::ReadPartsExtendBlock300(int32_t model, int32_t shape, uint8_t record[24]) {
    std::memset(record, 0, 24);
    if (!e && !(e = Engine()))
        return 0;
    const std::string b = ShapeBlock(model, shape, 300);
    if (b.size() < 24)
        return 0;
    std::memcpy(record, b.data(), 24);
    return static_cast<int32_t>(b.size());
}

int32_t SceneConverter::ReadPartsExtendBlock301(int32_t model, int32_t shape, uint8_t header[56],
                                                std::vector<int32_t>& wallIds) {
    if (!e && !(e = Engine()))
        return 0;
    const std::string b = ShapeBlock(model, shape, 301);
    const WallBlock301 parsed = ParseBlock301(b);
    if (parsed.size == 0)
        return 0;
    std::memcpy(header, b.data(), 56);
    wallIds.insert(wallIds.end(), parsed.wallIds.begin(), parsed.wallIds.end());
    return parsed.size;
}

SceneConverter::ShapeWalls SceneConverter::ReadShapeWalls(int32_t model, int32_t shape) {
    ShapeWalls w;
    uint8_t record[24], header[56] = {};
    w.has300 = ReadPartsExtendBlock300(model, shape, record) != 0;
    w.kind300 = I32(std::string(reinterpret_cast<const char*>(record), 24), 8);
    w.has301 = ReadPartsExtendBlock301(model, shape, header, w.wallIds) != 0;
    const std::string h(reinterpret_cast<const char*>(header), 56);
    w.kind301 = I32(h, 44);
    // The doubles of the block are kept as singles.
    for (int i = 0; i < 3; ++i)
        w.direction[size_t(i)] = float(F64(h, 16 + 8 * size_t(i)));
    return w;
}

int SceneConverter::ScanPartTree(int32_t part, int floorLevel, int& highestLevel) {
    char name[512] = {};
    e->GetPartsName(part, name);
    const int level = ApplyLevelRules(name, floorLevel, m_hostClass);
    highestLevel = std::max(highestLevel, level);
    const int32_t model = e->GetPartsModelIndex(part);
    if (model == -2)
        return 0;
    int count = 0;
    if (model >= 0) {
        const int32_t shapes = e->GetShapeNum(model);
        if (shapes == -2)
            return 0;
        for (int32_t s = 0; s < shapes; ++s) {
            const int32_t prims = e->GetPrimitiveListNum(model, s);
            for (int32_t p = 0; p < prims; ++p) {
                int32_t type = 0;
                e->GetPrimitiveType(model, s, p, &type);
                if (type != 4 && type != 5)
                    ++count;
            }
            const ShapeWalls w = ReadShapeWalls(model, s);
            for (int32_t id : w.wallIds) {
                if (w.has300 && (w.kind300 == -1 || w.kind300 == 20))
                    m_wallDirections[id] = w.direction;
                else if (w.has301 && (w.kind301 == -1 || w.kind301 == 20 || w.kind301 == 21))
                    m_wallDirections[id] = {-w.direction[0], -w.direction[1], -w.direction[2]};
                else
                    m_undirectedWalls[id] = {0, 0, 0};
            }
        }
    }
    const int32_t children = e->GetChildPartsNum(part);
    for (int32_t i = 0; i < children; ++i) {
        const int32_t child = e->GetChildPartsIndex(part, i);
        if (child < 0)
            break;
        count += ScanPartTree(child, level, highestLevel);
    }
    return count;
}

void SceneConverter::ShapeWallData(int32_t model, int32_t shape, int32_t wallId, bool& flag,
                                   bool& hasDir, std::array<float, 3>& dir) {
    const bool known = m_wallDirections.count(wallId) || m_undirectedWalls.count(wallId);
    if (auto it = m_wallDirections.find(wallId); it != m_wallDirections.end()) {
        hasDir = true;
        dir = it->second;
        flag = true;
        return;
    }
    const ShapeWalls w = ReadShapeWalls(model, shape);
    const std::array<float, 3>& d = w.direction;
    hasDir = false;
    if (w.has300 && (w.kind300 == -1 || w.kind300 == 20)) {
        hasDir = true;
        dir = d;
    } else if (w.has301 && (w.kind301 == -1 || w.kind301 == 20 || w.kind301 == 21)) {
        hasDir = true;
        dir = {-d[0], -d[1], -d[2]};
    }
    flag = known || w.has301;
}

void SceneConverter::ConvertPart(Node* parent, int32_t part, int floorLevel, int32_t wallId) {
    if (Cancelled())
        return;
    int32_t blockSize = 0;
    if (e->GetPartsExtendBlock(part, 302, &blockSize) == 0 && blockSize == 4) {
        int32_t id = -1;
        if (e->GetPartsExtendBlockData(part, 302, &id) == 0 &&
            (m_wallDirections.count(id) || m_undirectedWalls.count(id)))
            wallId = id;
    }
    const int32_t model = e->GetPartsModelIndex(part);
    const int32_t children = e->GetChildPartsNum(part);
    char partName[256] = {};
    e->GetPartsName(part, partName);
    const int level = ApplyLevelRules(partName, floorLevel, m_hostClass);
    if (model == -2)
        return;

    KxVec3 pos{}, rot{}, scale{1, 1, 1};
    e->GetPartsOffset(part, &pos, &rot, &scale);
    C3DMatrix t, rz, ry, rx, s;
    t.SetTranslation(C3DVector(pos.x, pos.y, pos.z, 1));
    rz.SetRotation(DegToRad(rot.z), C3DVector(0, 0, 1, 1));
    ry.SetRotation(DegToRad(rot.y), C3DVector(0, 1, 0, 1));
    rx.SetRotation(DegToRad(rot.x), C3DVector(1, 0, 0, 1));
    s.SetScaling(C3DVector(scale.x, scale.y, scale.z, 1));
    const C3DMatrix placed = t * rz * ry * rx * s;
    auto* node = new Node;
    node->setId("Part_" + std::to_string(part));
    node->setName(partName);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            node->matrix().at(r, c) = placed.GetElement(c, r);
    parent->addChild(node);

    if (model >= 0) {
        const int32_t shapes = e->GetShapeNum(model);
        if (shapes == -2)
            return;
        char modelName[256] = {};
        e->GetModelName(model, modelName);
        auto* modelNode = new Node;
        modelNode->setId("Part_" + std::to_string(part) + "_Model");
        modelNode->setName(modelName);
        node->addChild(modelNode);
        // The name buffer of the geometries starts with the model's name for each part.
        char geometryName[256] = {};
        std::memcpy(geometryName, modelName, sizeof geometryName);
        for (int32_t sh = 0; sh < shapes; ++sh) {
            if (Cancelled())
                return;
            e->BeforeShape(model, sh);
            char shapeName[256] = {};
            e->GetShapeName(model, sh, shapeName);
            const int32_t shapeTexture = e->GetShapeTexture(model, sh);
            const int32_t prims = e->GetPrimitiveListNum(model, sh);
            bool wallFlag = false, hasDir = false;
            std::array<float, 3> dir{};
            ShapeWallData(model, sh, wallId, wallFlag, hasDir, dir);
            for (int32_t p = 0; p < prims; ++p) {
                if (Cancelled())
                    return;
                uint16_t nv = 0, nn = 0, nt = 0, nc = 0;
                e->GetPrimitiveArrange(model, sh, p, &nv, &nn, &nt, &nc);
                std::vector<float> v(size_t(std::max<int>(nv, 1)) * 3),
                    n(size_t(std::max<int>(nn, 1)) * 3), uv(size_t(std::max<int>(nt, 1)) * 2),
                    col(size_t(std::max<int>(nc, 1)) * 4);
                int32_t r1 = 0, r2 = 0, r3 = 0;
                e->GetPrimitiveDetail(model, sh, p, v.data(), n.data(), uv.data(), col.data(), &r1,
                                      &r2, &r3);
                int32_t type = 0;
                e->GetPrimitiveType(model, sh, p, &type);
                int32_t texture = e->GetPrimitiveTexture(model, sh, p);
                if (texture < 0)
                    texture = shapeTexture;
                const int32_t colour = e->GetShapeColor(model, sh);
                if (type == 4 || type == 5)
                    continue;
                uint16_t length = 0;
                e->GetPrimitivePolygonArrange(model, sh, p, &length);
                std::vector<uint16_t> list(size_t(length) + 1, 0);
                uint16_t polygons = 0;
                e->GetPrimitivePolygon(model, sh, p, &polygons, list.data());
                const std::vector<Triangle> triangles =
                    Triangulate(type, list.data(), length, polygons);

                const int number = m_primitiveCounter++;
                auto* primNode = new Node;
                primNode->setId(std::to_string(number) + "_primitive");
                primNode->setExtra("FLOOR_NO", Extra(level));
                primNode->setName(shapeName);
                modelNode->addChild(primNode);
                e->GetGeometryName(model, shapes, prims, geometryName);
                geometryName[sizeof geometryName - 1] = '\0';
                AddPrimitiveGeometry(std::to_string(number), geometryName, primNode, *m_scene, nv,
                                     v.data(), nn, n.data(), nt, uv.data(), triangles, colour,
                                     texture);
                if (wallFlag)
                    primNode->setExtra("WALL_FLAG", Extra(true));
                if (hasDir) {
                    primNode->setExtra("WALL_DIRECTION_X", Extra(dir[0]));
                    primNode->setExtra("WALL_DIRECTION_Y", Extra(dir[1]));
                    primNode->setExtra("WALL_DIRECTION_Z", Extra(dir[2]));
                }
                Advance(m_primitiveStep);
            }
        }
    }
    int32_t lightSize = 0;
    if (e->GetPartsExtendBlock(part, 330, &lightSize) == 0 && lightSize > 0)
        AddPartsLight(*m_scene, part, node);
    for (int32_t i = 0; i < children; ++i) {
        const int32_t child = e->GetChildPartsIndex(part, i);
        if (child < 0)
            break;
        ConvertPart(node, child, level, wallId);
        if (Cancelled())
            return;
    }
}

} // namespace colexport
