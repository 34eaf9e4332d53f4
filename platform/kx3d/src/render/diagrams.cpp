/*
 * Keeps numbered line diagrams for each pane and blends them into the pane's BGRA image on the
 * processor. The Kxi_ functions only edit g_diagrams; nothing shows until DrawDiagrams() runs, and
 * DiagramsFingerprint() tells whether it has to run again. The current walk path joins in as lines
 * worked out anew on each call. The drawing functions index g_diagrams without a check, so their
 * pane must be 0 to 3.
 */
#include "diagrams.h"

#include "../views.h"
#include "kx3d/kx3d.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace kx::render {
namespace {

struct Line {
    float x1, y1, x2, y2;
    float rgba[4];
};
struct Diagram {
    bool visible = true;
    std::vector<Line> lines;
};
// Ordered by number, so where diagrams overlap the higher number is blended later and lies on top.
std::map<int32_t, Diagram> g_diagrams[4];

void Blend(PaneImage& img, int x, int y, const float* c) {
    if (x < 0 || y < 0 || x >= img.w || y >= img.h)
        return;
    uint8_t* p = img.pixels.data() + ((size_t)y * img.w + x) * 4;
    float a = std::clamp(c[3], 0.0f, 1.0f);
    for (int k = 0; k < 3; ++k) { // BGRA in memory, RGB in the colour
        float v = std::clamp(c[2 - k], 0.0f, 1.0f) * 255;
        // Half-opaque white over a stored 100 gives 100 * 0.5 + 255 * 0.5 = 177.5, stored as 178.
        // The image's own alpha byte stays as it is.
        p[k] = (uint8_t)std::lround(p[k] * (1 - a) + v * a);
    }
}

void DrawLine(PaneImage& img, const Line& l) {
    double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
    int steps = (int)std::ceil(std::max(std::fabs(dx), std::fabs(dy)));
    // The lower bound of 1 avoids dividing by zero for a line of no length.
    steps = std::clamp(steps, 1, 1 << 16); // a line far outside the pane costs no more than this
    // Both ends are drawn: (0,0) to (4,2) takes 4 steps and blends (0,0), (1,0), (2,1), (3,1) and
    // (4,2).
    for (int i = 0; i <= steps; ++i) {
        double t = (double)i / steps;
        // The epsilon keeps whole-pixel ends from rounding down to the neighbour.
        Blend(img, (int)std::floor(l.x1 + dx * t + 1e-6), (int)std::floor(l.y1 + dy * t + 1e-6),
              l.rgba);
    }
}

bool PaneOk(int32_t pane) {
    return pane >= 0 && pane < 4;
}

// The current walk path over the plan and the elevations, in the olive of the program's own path
// lines; the perspective does not show it.
std::vector<Line> WalkPathLines(int pane) {
    std::vector<Line> lines;
    if (pane < 0 || pane > 2)
        return lines;
    const std::vector<kx::Vec3> points = kx::CurrentLeadLine();
    double x0 = 0, y0 = 0;
    bool from = false;
    for (const kx::Vec3& p : points) {
        double x = 0, y = 0;
        const bool at = kx::WorldToPane(pane, p, x, y);
        // A point that does not map to the pane breaks the path: with the third of four points
        // unmapped, only the first segment is drawn.
        if (at && from)
            lines.push_back({float(x0), float(y0), float(x), float(y),
                             {160 / 255.0f, 160 / 255.0f, 80 / 255.0f, 1}});
        x0 = x, y0 = y, from = at;
    }
    return lines;
}

} // namespace

// Blends onto whatever pixels are there, so img must hold the bare scene or translucent lines
// would build up. The walk path comes last, above the diagrams.
void DrawDiagrams(int pane, PaneImage& img) {
    for (auto& [n, d] : g_diagrams[pane])
        if (d.visible)
            for (const Line& l : d.lines)
                DrawLine(img, l);
    for (const Line& l : WalkPathLines(pane))
        DrawLine(img, l);
    img.diagrams = DiagramsFingerprint(pane);
}

bool AnyDiagramLine(int pane) {
    for (auto& [n, d] : g_diagrams[pane])
        if (d.visible && !d.lines.empty())
            return true;
    return !WalkPathLines(pane).empty();
}

uint64_t DiagramsFingerprint(int pane) {
    uint64_t h = 1469598103934665603ull; // FNV-1a over the lines that would be drawn
    auto mix = [&h](const void* data, size_t n) {
        const auto* b = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i)
            h = (h ^ b[i]) * 1099511628211ull;
    };
    auto lines = [&mix](const std::vector<Line>& drawn) {
        for (const Line& l : drawn) {
            const float v[8] = {l.x1, l.y1, l.x2, l.y2, l.rgba[0], l.rgba[1], l.rgba[2], l.rgba[3]};
            mix(v, sizeof v);
        }
    };
    for (auto& [n, d] : g_diagrams[pane]) {
        if (!d.visible)
            continue;
        // The number counts too, so the same lines under another number give another fingerprint.
        mix(&n, sizeof n);
        lines(d.lines);
    }
    lines(WalkPathLines(pane));
    return h;
}

} // namespace kx::render

using namespace kx::render;

KXAPI int32_t Kxi_CreateDiagram(int32_t pane, int32_t number, int32_t visible) {
    if (!PaneOk(pane))
        return KX_ERR_ARG;
    // A missing number is created here, while the calls below refuse one that does not exist.
    Diagram& d = g_diagrams[pane][number];
    d.lines.clear(); // a diagram made again starts empty
    d.visible = visible != 0;
    return KX_OK;
}

KXAPI int32_t Kxi_AddLineToDiagram(int32_t pane, int32_t number, float x1, float y1, float x2,
                                   float y2, const float* rgba) {
    if (!PaneOk(pane))
        return KX_ERR_ARG;
    auto it = g_diagrams[pane].find(number);
    if (it == g_diagrams[pane].end())
        return KX_ERR_NOT_FOUND;
    // Without a colour the line is opaque black; values outside 0 to 1 are kept here and clamped
    // in Blend().
    Line l{x1, y1, x2, y2, {0, 0, 0, 1}};
    if (rgba)
        std::copy(rgba, rgba + 4, l.rgba);
    it->second.lines.push_back(l);
    return KX_OK;
}

KXAPI int32_t Kxi_SetDiagramVisible(int32_t pane, int32_t number, int32_t visible) {
    if (!PaneOk(pane))
        return KX_ERR_ARG;
    auto it = g_diagrams[pane].find(number);
    if (it == g_diagrams[pane].end())
        return KX_ERR_NOT_FOUND;
    it->second.visible = visible != 0;
    return KX_OK;
}

KXAPI int32_t Kxi_DeleteDiagram(int32_t pane, int32_t number) {
    if (!PaneOk(pane))
        return KX_ERR_ARG;
    if (!g_diagrams[pane].erase(number))
        return KX_ERR_NOT_FOUND;
    return KX_OK;
}
