// Marks drawn with the scene: the grid of the orthographic panes under it (mode bit 2 the grid
// at the grid interval, bit 8 the guide grid: the lines through the origin and every tenth grid
// line), and the selection's box and handles over it.
#include "../views.h"
#include "gl_util.h"
#include "passes.h"
#include "settings.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kx::render {
namespace {

const char* const kFlatVS = R"(#version 330 core
layout(location = 0) in vec2 aPos;
void main() {
    gl_Position = vec4(aPos, 0.0, 1.0);
}
)";
const char* const kFlatFS = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() {
    fragColor = uColor;
}
)";

// Grid lines closer than this many pixels are thinned to every tenth.
constexpr double kMinGridPixels = 4;
// Handle squares, in pixels across.
constexpr double kHandlePixels = 7;

struct Marks {
    GLuint program = 0, vao = 0, vbo = 0;
    GLint uColor = -1;
    size_t capacity = 0; // floats the buffer holds
    bool failed = false;
    std::vector<float> fine, guide, frame, squares[3]; // kept between frames
    std::vector<HandleMark> handles;
} M;

bool EnsureProgram() {
    if (M.program)
        return true;
    if (M.failed)
        return false;
    M.program = LinkProgram(kFlatVS, {kFlatFS});
    if (!M.program) {
        M.failed = true;
        return false;
    }
    M.uColor = glGetUniformLocation(M.program, "uColor");
    glGenVertexArrays(1, &M.vao);
    glGenBuffers(1, &M.vbo);
    glBindVertexArray(M.vao);
    glBindBuffer(GL_ARRAY_BUFFER, M.vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 8, nullptr);
    glBindVertexArray(0);
    return true;
}

// Draws points given in clip space (x, y pairs) as lines or triangles in one colour.
void DrawFlat(const std::vector<float>& xy, GLenum mode, const float* rgba) {
    if (xy.empty())
        return;
    glBindBuffer(GL_ARRAY_BUFFER, M.vbo);
    if (xy.size() > M.capacity) {
        M.capacity = std::max(xy.size(), M.capacity * 2);
        glBufferData(GL_ARRAY_BUFFER, M.capacity * sizeof(float), nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, xy.size() * sizeof(float), xy.data());
    glUniform4fv(M.uColor, 1, rgba);
    glBindVertexArray(M.vao);
    glDrawArrays(mode, 0, (GLsizei)(xy.size() / 2));
}

void BeginFlat() {
    glUseProgram(M.program);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
}

void EndFlat() {
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Clip-space x, y of a world point; false behind the eye.
bool ToClip(const PaneCamera& cam, const Vec3& p, float& x, float& y) {
    const Mat4& m = cam.viewProj;
    double cx = p.x * m.at(0, 0) + p.y * m.at(1, 0) + p.z * m.at(2, 0) + m.at(3, 0);
    double cy = p.x * m.at(0, 1) + p.y * m.at(1, 1) + p.z * m.at(2, 1) + m.at(3, 1);
    double cw = p.x * m.at(0, 3) + p.y * m.at(1, 3) + p.z * m.at(2, 3) + m.at(3, 3);
    if (cw <= 1e-9)
        return false;
    x = (float)(cx / cw);
    y = (float)(cy / cw);
    return true;
}

// Shades of the grid: a step from the background towards black (or white on dark grounds).
void GridColour(int pane, float amount, float* rgba) {
    int32_t bg = DS().backColor[pane];
    float c[3] = {(bg & 0xFF) / 255.0f, ((bg >> 8) & 0xFF) / 255.0f, ((bg >> 16) & 0xFF) / 255.0f};
    float toward = (c[0] + c[1] + c[2]) / 3 > 0.5f ? 0.0f : 1.0f;
    for (int k = 0; k < 3; ++k)
        rgba[k] = c[k] + (toward - c[k]) * amount;
    rgba[3] = 1;
}

void AddLine(std::vector<float>& v, float x1, float y1, float x2, float y2) {
    v.insert(v.end(), {x1, y1, x2, y2});
}

} // namespace

void DrawGrid(int pane, const PaneCamera& cam, int w, int h) {
    const int32_t mode = DS().gridMode;
    if (pane < 0 || pane > 2 || !(mode & (2 | 8)) || !EnsureProgram())
        return;
    const ViewSession& vs = VS();
    const PaneAxes a = AxesOf(pane);
    const double k = vs.unitFactor, halfW = k * w / 2, halfH = k * h / 2;
    double step = DS().gridInterval;
    if (!(step > 0) || !(k > 0))
        return;
    while (step / k < kMinGridPixels && step < 1e12)
        step *= 10;
    M.fine.clear();
    M.guide.clear();
    for (int dir = 0; dir < 2; ++dir) { // lines across u, then across v
        const int along = dir == 0 ? a.u : a.v, other = dir == 0 ? a.v : a.u;
        const double c = Axis(vs.centre, along), half = dir == 0 ? halfW : halfH;
        const double oc = Axis(vs.centre, other), ohalf = dir == 0 ? halfH : halfW;
        const long long first = (long long)std::floor((c - half) / step);
        const long long last = (long long)std::ceil((c + half) / step);
        for (long long n = first; n <= last; ++n) {
            const bool major = n % 10 == 0; // the origin line and every tenth
            if (!(mode & 2) && !major)
                continue;
            Vec3 p1, p2;
            Axis(p1, along) = Axis(p2, along) = n * step;
            Axis(p1, other) = oc - ohalf;
            Axis(p2, other) = oc + ohalf;
            float x1, y1, x2, y2;
            if (!ToClip(cam, p1, x1, y1) || !ToClip(cam, p2, x2, y2))
                continue;
            AddLine(major && (mode & 8) ? M.guide : M.fine, x1, y1, x2, y2);
        }
    }
    float fineColour[4], guideColour[4];
    GridColour(pane, 0.18f, fineColour);
    GridColour(pane, 0.4f, guideColour);
    BeginFlat();
    DrawFlat(M.fine, GL_LINES, fineColour);
    DrawFlat(M.guide, GL_LINES, guideColour);
    EndFlat();
}

void DrawHandles(const PaneCamera& cam, int w, int h) {
    Vec3 corners[8];
    double radius = 0;
    if (!SelectionHandles(M.handles, corners, radius) || !EnsureProgram())
        return;
    M.frame.clear();
    for (auto& s : M.squares)
        s.clear();
    // The twelve edges of the box: corners that differ in one bit.
    for (int i = 0; i < 8; ++i)
        for (int bit = 1; bit < 8; bit <<= 1)
            if (!(i & bit)) {
                float x1, y1, x2, y2;
                if (ToClip(cam, corners[i], x1, y1) && ToClip(cam, corners[i | bit], x2, y2))
                    AddLine(M.frame, x1, y1, x2, y2);
            }
    const float sx = (float)(kHandlePixels / std::max(w, 1)),
                sy = (float)(kHandlePixels / std::max(h, 1));
    for (const HandleMark& m : M.handles) {
        float x, y;
        if (m.kind < 1 || m.kind > 3 || !ToClip(cam, m.at, x, y))
            continue;
        M.squares[m.kind - 1].insert(M.squares[m.kind - 1].end(),
                                     {x - sx, y - sy, x + sx, y - sy, x + sx, y + sy, x - sx,
                                      y - sy, x + sx, y + sy, x - sx, y + sy});
    }
    static const float frameColour[4] = {0.1f, 0.8f, 0.9f, 1};
    static const float handleColour[3][4] = {
        {0.0f, 0.75f, 0.0f, 1}, // size
        {1.0f, 0.7f, 0.0f, 1},  // rotate
        {0.1f, 0.3f, 1.0f, 1},  // move
    };
    BeginFlat();
    DrawFlat(M.frame, GL_LINES, frameColour);
    for (int k = 0; k < 3; ++k)
        DrawFlat(M.squares[k], GL_TRIANGLES, handleColour[k]);
    EndFlat();
}

bool AnyHandles() {
    Vec3 corners[8];
    double radius = 0;
    return SelectionHandles(M.handles, corners, radius);
}

void ReleaseMarks() {
    glDeleteBuffers(1, &M.vbo);
    glDeleteVertexArrays(1, &M.vao);
    glDeleteProgram(M.program);
    M.program = M.vao = M.vbo = 0;
    M.capacity = 0;
    M.failed = false;
}

} // namespace kx::render
