// The seam to the SketchUp reader: a library that exports SKR_GetReader, which hands out the
// functions below. The importer calls them from its worker thread only.
#pragma once

#include <cstdint>

extern "C" {

struct SkpMaterial {
    const char* name;           // UTF-8
    uint32_t color;             // 0x00BBGGRR
    const unsigned char* png;   // the texture as a PNG file, or null
    int32_t pngSize;
};

struct SkpFace {
    int32_t material;    // index into the materials, -1 for none
    int32_t count;       // corners
    const float* xyz;    // 3 × count, millimetres
    const float* uv;     // 2 × count, or null
};

struct SkpSceneReader {
    // A handle of the opened model, or a negative code.
    int32_t (*open)(const char* path);
    int32_t (*materialCount)(int32_t model);
    int32_t (*material)(int32_t model, int32_t index, SkpMaterial* out);
    int32_t (*faceCount)(int32_t model);
    int32_t (*face)(int32_t model, int32_t index, SkpFace* out);
    void (*close)(int32_t model);
};

typedef const SkpSceneReader* (*SKR_GetReaderFn)(void);
}
