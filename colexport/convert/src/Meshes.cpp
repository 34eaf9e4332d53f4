// Primitive meshes, texture pictures and materials.
#include "colexport/EngineOps.h"
#include "colexport/FileHelpers.h"
#include "colexport/SceneConverter.h"

#include <tlos/paths.h>

#include <cmath>
#include <cstdio>

namespace colexport {

using namespace vardello;

std::vector<Triangle> Triangulate(int type, const uint16_t* list, size_t length,
                                  int polygonCount) {
    // Corners of each polygon, read defensively: a record that runs past the list ends it.
    std::vector<std::vector<uint32_t>> polygons;
    size_t at = 0;
    uint32_t start = 0;
    for (int k = 0; k < polygonCount; ++k) {
        if (at >= length)
            break;
        const uint16_t m = list[at++];
        std::vector<uint32_t> corners;
        if (type == 0) {
            for (uint32_t i = 0; i < m; ++i)
                corners.push_back(start + i);
            start += m;
        } else {
            if (length - at < m)
                break;
            for (uint32_t i = 0; i < m; ++i)
                corners.push_back(list[at++]);
        }
        polygons.push_back(std::move(corners));
    }
    std::vector<Triangle> out;
    for (const auto& c : polygons)
        if (c.size() >= 3)
            out.emplace_back(c[0], c[1], c[2]);
    for (const auto& c : polygons)
        if (c.size() == 4)
            out.emplace_back(c[0], c[2], c[3]);
    // Larger polygons are fanned whole.
    for (const auto& c : polygons)
        if (c.size() > 4)
            for (size_t i = 2; i + 1 < c.size(); ++i)
                out.emplace_back(c[0], c[i], c[i + 1]);
    return out;
}

int SceneConverter::AddPrimitiveGeometry(const std::string& id, const std::string& name,
                                         Node* node, Scene& scene, int vertexCount,
                                         const float* vertices, int normalCount,
                                         const float* normals, int uvCount, const float* uvs,
                                         const std::vector<Triangle>& triangles, int colorIndex,
                                         int textureIndex) {
    auto* g = new Geometry(id, name);
    if (textureIndex != -1) {
        if (auto it = m_textureMaterials.find(textureIndex); it != m_textureMaterials.end())
            g->setMaterial(it->second);
    } else if (auto it = m_colorMaterials.find(colorIndex); it != m_colorMaterials.end()) {
        g->setMaterial(it->second);
    }
    std::vector<Vector3> positions, unit;
    positions.reserve(vertexCount);
    for (int i = 0; i < vertexCount; ++i)
        positions.emplace_back(vertices[3 * i], vertices[3 * i + 1], vertices[3 * i + 2]);
    unit.reserve(normalCount);
    for (int i = 0; i < normalCount; ++i) {
        const float x = normals[3 * i], y = normals[3 * i + 1], z = normals[3 * i + 2];
        const float len = std::sqrt(x * x + y * y + z * z);
        unit.push_back(len > 0 ? Vector3(x / len, y / len, z / len) : Vector3(0, 0, 0));
    }
    std::vector<Vector2> coords;
    coords.reserve(uvCount);
    for (int i = 0; i < uvCount; ++i)
        coords.emplace_back(uvs[2 * i], uvs[2 * i + 1]);
    g->m_positions = std::move(positions);
    g->m_normals = std::move(unit);
    g->m_texCoords = std::move(coords);
    g->setTriangles(triangles);
    scene.addGeometry(g);
    node->setItem(g);
    return 0;
}

int SceneConverter::AddTextureImages(Scene& scene, const std::string& packagePath) {
    const std::string folder = platform::DirPart(packagePath);
    std::string base = platform::FileNamePart(packagePath);
    if (auto dot = base.rfind('.'); dot != std::string::npos)
        base.resize(dot);
    m_textureNames.clear();
    const int32_t count = e->GetMaxTextureNum();
    for (int32_t i = 0; i < count; ++i) {
        if (e->CheckTextureIndex(i) < 0)
            continue;
        char path[520] = {};
        e->GetTextureFilename(i, path);
        path[sizeof path - 1] = '\0';
        if (m_textureNames.count(path))
            continue;
        int32_t method = 0, direction = 0, modulation = 0, reverse = 0;
        float hDiv = 0, vDiv = 0, rotate = 0;
        e->GetTextureInfo(i, &method, &direction, &hDiv, &vDiv, &modulation, &reverse, &rotate);
        const uint8_t flags = static_cast<uint8_t>(modulation);
        const std::string name = "texture" + std::to_string(i);
        const std::string file = base + "_" + name + ".png";
        const std::string png = platform::JoinPath(folder, file);
        bool done = false;
        if ((flags & 2) && (flags & 4)) {
            const int32_t colour = e->GetTextureColor(i);
            KxColorInfo info{};
            char colourName[256] = {};
            if (colour != -2 && e->GetColor(colour, &info, colourName) != -2) {
                ConvertImageTo32Bit(path, png, true, uint8_t(int(info.diffuse[2] * 255)),
                                    uint8_t(int(info.diffuse[1] * 255)),
                                    uint8_t(int(info.diffuse[0] * 255)), 255);
                done = true;
            }
        }
        if (!done)
            ConvertImageTo32Bit(path, png, (flags & 2) != 0, 0, 0, 0, 0);
        m_textureNames[path] = name;
        auto* image = new Image(name + "-image", name + "-image");
        image->setFileName(file);
        scene.addImage(image);
        m_textureImages[path] = image;
    }
    return 0;
}

int SceneConverter::AddMaterials(Scene& scene) {
    const int32_t count = e->GetMaxTextureNum();
    for (int32_t i = 0; i < count; ++i) {
        if (e->CheckTextureIndex(i) < 0)
            continue;
        char path[520] = {};
        e->GetTextureFilename(i, path);
        path[sizeof path - 1] = '\0';
        auto it = m_textureImages.find(path);
        if (it == m_textureImages.end())
            continue;
        const std::string id = "texture" + std::to_string(i) + "material";
        auto* m = new Material(id, id);
        m->setImage(it->second);
        m->setAmbient({1, 1, 1, 1});
        m->setDiffuse({1, 1, 1, 1});
        m->setSpecular({0, 0, 0, 1});
        m->setEmission({0, 0, 0, 1});
        m->setShininess(0);
        scene.addMaterial(m);
        m_textureMaterials[i] = m;
    }
    char name[256] = {};
    for (int32_t c = e->GetTopColorIndex(name); c >= 0; c = e->GetNextColorIndex(name)) {
        KxColorInfo info{};
        char colourName[256] = {};
        e->GetColor(c, &info, colourName);
        const std::string id = "color" + std::to_string(c) + "material";
        auto* m = new Material(id, id);
        m->setAmbient({info.ambient[0], info.ambient[1], info.ambient[2], 1});
        m->setDiffuse({info.diffuse[0], info.diffuse[1], info.diffuse[2], info.opacity});
        m->setSpecular({info.specular[0], info.specular[1], info.specular[2], 1});
        m->setEmission({info.emission[0], info.emission[1], info.emission[2], 1});
        m->setShininess(info.highlight * 128);
        scene.addMaterial(m);
        m_colorMaterials[c] = m;
    }
    return 0;
}

} // namespace colexport
