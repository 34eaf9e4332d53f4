// A scene script as plain records, parsed and checked whole before anything goes into the scene.
// Lengths are still in the script's unit.
#pragma once

#include "../document.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kx::files {

// How a texture lies on a shape, as the script's letters and values say it.
struct STexSet {
    char kind = 'P';              // P planar, C cylinder, S sphere, B box, D per-vertex coordinates
    char axis = 'X', units = 'T'; // projection axis; T repeat counts, S sizes
    float v1 = 1, v2 = 1;
    char lit = 'M', transparent = 'N', sticker = 'N';
    float rotate = 0, offX = 0, offY = 0;
    Blocks blocks;
};
struct SPartial {
    std::string file;
    int16_t number = 0;
    STexSet tex;
};
struct SFace {
    std::vector<uint16_t> v, n; // vertex and (when the mesh has normals) normal indexes
};
struct SShape {
    bool mesh = true; // POLY, else PULL
    std::string name;
    Vec3 pos, rot, size;
    int16_t color = -1, texture = -1;
    STexSet tex;
    std::vector<SPartial> partials;
    bool locked = false;
    uint16_t handle[3] = {7, 7, 7};
    Blocks blocks;
    std::vector<Vec3> verts, normals;
    std::vector<float> uvs; // two per vertex, when the mesh carries its own coordinates
    std::vector<SFace> faces;
    char optC = 'N', optS = 'N', mode = 'N';
    std::vector<Point2> section;
    std::vector<int32_t> sectionFlags;
};
struct SAction {
    int16_t type = 3;
    uint16_t option = 1;
    std::vector<std::array<float, 10>> keys; // seconds to the next key, position, rotation, scale
    std::string texts[4];
};
struct SFrame {
    std::string name;
    Vec3 pos, rot, scale;
    bool shown = true, layer = false, locked = false;
    uint16_t handle[3] = {7, 7, 7};
    int32_t envMap = -1;
    // The floor-plan program's work-parts id and flags (PMID); id 0 is an ordinary part.
    int32_t workId = 0, workFlags = 0;
    Blocks blocks, headerBlocks;
    std::vector<SShape> shapes;
    std::optional<SAction> action;
    std::vector<std::unique_ptr<SFrame>> children;
};
struct SBack {
    std::string file;
    int32_t color = 0xFFFFFF;
    int16_t fit = 0, pane = -1;
};
struct SLead {
    std::string name;
    int16_t type = 0;
    std::vector<View> keys; // each with its seconds to the next key
};
struct SSensor {
    std::string name;
    Vec3 pos, size;
    int16_t code = 0;
};
struct SScene {
    uint16_t unit = 2;
    std::vector<ColorRec> colors;
    std::vector<TextureRec> textures;
    std::vector<std::unique_ptr<SFrame>> frames; // the root first
    std::vector<LightRec> lights;
    std::vector<View> views;
    std::vector<SBack> backs;
    std::vector<SLead> leads;
    std::vector<SSensor> sensors;
};

// Either encoding; KX_OK, KX_ERR_NOT_MODEL (no script) or KX_ERR_DAMAGED.
int32_t ParseScene(const uint8_t* p, size_t n, SScene& sc);

} // namespace kx::files
