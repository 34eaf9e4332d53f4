// Offscreen renders for pixel probes: four panes of 200 x 150 pixels on white, the 1 m box
// 100 pixels wide in the elevations.
#pragma once

#include "kx3d_fixture.h"

#include <tltest/gl.h>

#include <algorithm>
#include <ostream>
#include <utility>
#include <vector>

struct Rgb {
    int r, g, b;
};
inline std::ostream& operator<<(std::ostream& o, Rgb c) {
    return o << "(" << c.r << "," << c.g << "," << c.b << ")";
}

class Render : public Engine {
protected:
    void SetUp() override {
        Engine::SetUp();
        for (int pane = 0; pane < 4; ++pane)
            if (Kxi_InitDrawEx(0, pane, 0, 0, 1) == KX_ERR_NO_GRAPHICS)
                TL_SKIP_WITHOUT_GL("no OpenGL context can be made on this machine");
        Kxi_SetClippingVolume(200, 150, 200, 150, 200, 150, 200, 150);
        KxVec3 centre{0, 0, 500};
        Kxi_SetTheCenter(&centre);
        Kxi_SetUnitFactor(10); // the 1 m box spans 100 pixels
        KxVec3 eye{0, -4000, 500}, dir{0, 1, 0};
        Kxi_SetView(0, 0, &eye, &dir, 60, 0, 4000, nullptr);
        for (int pane = 0; pane < 4; ++pane)
            Kxi_SetBackColor(pane, 0xFFFFFF);
    }
    void TearDown() override {
        Kxi_TerminateDraw();
        Engine::TearDown();
    }

    static int32_t Colour(float r, float g, float b, float opacity = 1) {
        KxColorInfo c{};
        float v[3] = {r, g, b};
        for (int i = 0; i < 3; ++i) {
            c.ambient[i] = v[i];
            c.diffuse[i] = v[i];
        }
        c.opacity = opacity;
        int32_t id = Kxi_CreateColor();
        Kxi_SetColor(id, &c, "probe");
        return id;
    }
    // A box of the given colour, sizes and position (centre of its base) in millimetres.
    static int32_t ColouredBox(int32_t colour, KxVec3 size, KxVec3 pos) {
        int32_t part = BoxPart(0, size, pos);
        Kxi_SetShapeColor(Kxi_GetPartsModelIndex(part), 0, colour);
        return part;
    }
    static Rgb Probe(int32_t pane, double fx, double fy) {
        int32_t w = 0, h = 0;
        if (Kxi_GetDrawImage(pane, &w, &h, nullptr, nullptr) != 0)
            return {-1, -1, -1};
        return Pixel(pane, std::clamp((int)(fx * w), 0, w - 1),
                     std::clamp((int)(fy * h), 0, h - 1));
    }
    // The pane's last image as its bytes, or none.
    static std::vector<uint8_t> PaneBytes(int32_t pane) {
        int32_t w = 0, h = 0, stride = 0;
        const uint8_t* px = nullptr;
        if (Kxi_GetDrawImage(pane, &w, &h, &stride, &px) != 0 || !px)
            return {};
        return std::vector<uint8_t>(px, px + (size_t)h * stride);
    }
    // One pixel of the pane's last image, top left first.
    static Rgb Pixel(int32_t pane, int x, int y) {
        int32_t w = 0, h = 0, stride = 0;
        const uint8_t* px = nullptr;
        if (Kxi_GetDrawImage(pane, &w, &h, &stride, &px) != 0 || x < 0 || y < 0 || x >= w || y >= h)
            return {-1, -1, -1};
        const uint8_t* p = px + (size_t)y * stride + x * 4;
        return {p[2], p[1], p[0]};
    }
    // Faces turned from the sun are lit by its ambient part only: compare hues, not brightness.
    static bool IsRed(Rgb c) { return c.r > 50 && c.r > 2 * c.g + 20 && c.r > 2 * c.b + 20; }
    static bool IsBlue(Rgb c) { return c.b > 50 && c.b > 2 * c.r + 20 && c.b > 2 * c.g + 20; }
    static bool IsGreen(Rgb c) { return c.g > 50 && c.g > 2 * c.r + 20 && c.g > 2 * c.b + 20; }
    static bool IsWhite(Rgb c) { return c.r > 245 && c.g > 245 && c.b > 245; }
};
