// The render settings that the settings dialog keeps under "...\Rendrix\Settings" of the current
// user (DWORD values), read and written through one table so the two never disagree.
#pragma once

#include <string>

namespace rendrix {

struct RenderSettings {
    int resolution = 125;
    int unit = 0;
    int leftMargin = 20, rightMargin = 20, topMargin = 20, bottomMargin = 20;
    int height = 480, width = 640;
    bool sameRatio = true;
    int renderType = 0;
    int order = 0;
    int antiAliasType = 1;
    int sampling = 2;
    int raycast = 4;
    int minGain = 10; // percent
    int method = 0;
    int textureBase = 0;
    int sizing = 0;
    int paper = 4;
    bool portrait = false;
    int pixelSizeType = 1;
    int antiAliasEps1 = 20, antiAliasEps2 = 1, antiAliasEps3 = 0;
    bool antiAliasFlag = false;
    float textureAmb = 0.5f;  // stored x 100
    float textureSpec = 0.5f; // stored x 100
    int textureShin = 64;
    bool useBGLookup = false;

    // Every member from its value, or its default when the value is missing: a choice the
    // user made and then cancelled never outlives the dialog because nothing was stored yet.
    void Read();
    // Every value; "RenderType" always 0.
    void Write() const;
};

inline constexpr const char* kSettingsKey = "Software\\Vardello\\Rendering Service\\Rendrix\\Settings";

} // namespace rendrix
