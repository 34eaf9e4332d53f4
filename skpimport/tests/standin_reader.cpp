// A stand-in for the SketchUp reader: the "model" file is text. "BAD" cannot be opened;
// otherwise the model is a cube of six faces, three with a PNG texture and three in red;
// "SLOW" makes every face take 50 ms, so that a cancel finds the worker busy.
#include "skpimport/SkpReader.h"

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

const unsigned char kPng[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x02, 0x00, 0x00, 0x00, 0x90,
    0x77, 0x53, 0xDE, 0x00, 0x00, 0x00, 0x0C, 0x49, 0x44, 0x41, 0x54, 0x08, 0xD7, 0x63, 0xF8,
    0xCF, 0xC0, 0x00, 0x00, 0x03, 0x01, 0x01, 0x00, 0x18, 0xDD, 0x8D, 0xB0, 0x00, 0x00, 0x00,
    0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};

const float kCube[6][12] = {
    {0, 0, 0, 0, 1000, 0, 1000, 1000, 0, 1000, 0, 0},
    {0, 0, 1000, 1000, 0, 1000, 1000, 1000, 1000, 0, 1000, 1000},
    {0, 0, 0, 1000, 0, 0, 1000, 0, 1000, 0, 0, 1000},
    {0, 1000, 0, 0, 1000, 1000, 1000, 1000, 1000, 1000, 1000, 0},
    {0, 0, 0, 0, 0, 1000, 0, 1000, 1000, 0, 1000, 0},
    {1000, 0, 0, 1000, 1000, 0, 1000, 1000, 1000, 1000, 0, 1000},
};
const float kUv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
bool g_slow = false;

int32_t Open(const char* path) {
    std::ifstream f(path);
    std::stringstream s;
    s << f.rdbuf();
    const std::string text = s.str();
    if (!f || text.rfind("BAD", 0) == 0)
        return -1;
    g_slow = text.find("SLOW") != std::string::npos;
    return 7;
}
int32_t MaterialCount(int32_t) { return 2; }
int32_t Material(int32_t, int32_t i, SkpMaterial* out) {
    if (i == 0)
        *out = {"木目", 0x336699, kPng, static_cast<int32_t>(sizeof kPng)};
    else
        *out = {"赤", 0x0000FF, nullptr, 0};
    return 0;
}
int32_t FaceCount(int32_t) { return 6; }
int32_t Face(int32_t, int32_t i, SkpFace* out) {
    if (g_slow)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    *out = {i < 3 ? 0 : 1, 4, kCube[i], i < 3 ? kUv : nullptr};
    return 0;
}
void Close(int32_t) {}

const SkpSceneReader kReader = {Open, MaterialCount, Material, FaceCount, Face, Close};

} // namespace

extern "C" __attribute__((visibility("default"))) const SkpSceneReader* SKR_GetReader() {
    return &kReader;
}
