// Draw settings of the session: modes, options, fog and per-pane backgrounds. Undo leaves them
// alone; every change marks the kept pane images stale.
#pragma once

#include <cstdint>
#include <map>

namespace kx::render {

struct DrawSettings {
    int32_t shaded = 1, texture = 1, outline = 0, whiteModel = 0;
    int32_t partsDispMode = 0; // hidden levels: 0 shown, 1 translucent, 2 hidden
    int32_t fogMode = 0;
    float fogDensity = 0.5f, fogA = 3.5f, fogB = 0.05f;
    int32_t backColor[4] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    int32_t dragMode = 0, levelOfDetail = 0, partsDrawDepth = -1;
    int32_t gridMode = 0, baseSizeMode = 0, checker = 0;
    double gridInterval = 100, baseSize = 1000; // millimetres
    float unitDegree = 15;
    int32_t reusePixelFormat = 1, forceTrueColor = 0, windowSaveBits = 0, drawFactor = 0;
    int32_t currentDispMode = 0;
    std::map<int32_t, int32_t> options;
    int32_t Option(int32_t k, int32_t dflt = 0) const {
        auto it = options.find(k);
        return it == options.end() ? dflt : it->second;
    }
    uint64_t generation = 1; // bumped by every change the fields below do not show
};

DrawSettings& DS();
inline void Touch() {
    ++DS().generation;
}
// Counts the changes to the selection's box and handles, which lie over the scene: a pane whose
// scene is still current draws them again over its kept scene instead of drawing the scene.
inline uint64_t& MarksGeneration() {
    static uint64_t generation = 1;
    return generation;
}
inline void TouchMarks() {
    ++MarksGeneration();
}
// The fields as they stand: a setting switched for a moment and back (the drag mode of a walk
// step) leaves a kept pane image current.
uint64_t SettingsFingerprint(const DrawSettings& s);
// A fresh session draws with the defaults; the generation goes on, so no image kept from the
// last session counts as current.
inline void ResetDrawSettings() {
    const uint64_t generation = DS().generation;
    DS() = DrawSettings{};
    DS().generation = generation + 1;
}

} // namespace kx::render
