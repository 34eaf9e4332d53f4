// Shadow map of the first parallel light (the sun, unless it is off): the frame's solids are
// drawn once from the light into a depth texture that the scene pass compares against. Draw
// option 0x10000 switches shadows on, 0x10002 is the darkness (0..255) and 0x10003 the blur,
// which spreads the filter taps around each lookup.
#include "../engine.h"
#include "../views.h"
#include "gl_util.h"
#include "passes.h"
#include "settings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

namespace kx::render {
namespace {

constexpr int kMapSize = 2048;
constexpr int kUnit = 7; // texture unit of the map, clear of the material textures

const char* const kDepthVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (uModel * vec4(aPos, 1.0));
}
)";
// The same for many casters of one mesh in one call: each instance's model matrix comes as four
// columns, so that every vertex comes out where the program above puts it.
const char* const kDepthInstancedVS = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uLightViewProj;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProj * (model * vec4(aPos, 1.0));
}
)";
const char* const kDepthFS = R"(#version 330 core
void main() {}
)";

// What a pass draws into the map: one caster.
struct Caster {
    GLuint vao, vbo, ebo;
    GLsizei triCount;
    GLenum indexType;
    float model[16];
    bool operator==(const Caster& o) const {
        return vao == o.vao && triCount == o.triCount && indexType == o.indexType &&
               std::memcmp(model, o.model, sizeof model) == 0;
    }
};

struct ShadowState {
    GLuint program = 0, fbo = 0, map = 0;
    // Casters of one mesh go out together: the program, a vertex array pointed at each mesh in
    // turn and the buffer of the instances' matrices.
    GLuint instancedProgram = 0, instancedVao = 0, instances = 0;
    GLint uInstancedLightViewProj = -1;
    std::vector<size_t> order;
    std::vector<float> matrices;
    // What the map holds: the casters, the light's matrix and the uploads they were drawn from.
    bool drawn = false;
    std::vector<Caster> casters, next;
    float drawnMatrix[16] = {};
    uint64_t drawnMeshes = 0;
    GLint uModel = -1, uLightViewProj = -1;
    bool failed = false;
    bool active = false; // this frame has a map
    int light = -1;      // index among the lights the scene program receives
    float matrix[16] = {};
    // The shadow uniforms of each scene program the frames have used, found once.
    struct SceneLocations {
        GLuint program = 0;
        GLint uLight = -1, uMat = -1, uMap = -1, uFactor = -1, uRadius = -1, uTexel = -1;
    };
    std::vector<SceneLocations> scenePrograms;
} G;

bool EnsureResources() {
    if (G.fbo)
        return true;
    if (G.failed)
        return false;
    G.program = LinkProgram(kDepthVS, {kDepthFS});
    if (!G.program) {
        G.failed = true;
        return false;
    }
    G.uModel = glGetUniformLocation(G.program, "uModel");
    G.uLightViewProj = glGetUniformLocation(G.program, "uLightViewProj");
    G.instancedProgram = LinkProgram(kDepthInstancedVS, {kDepthFS});
    if (G.instancedProgram) {
        G.uInstancedLightViewProj = glGetUniformLocation(G.instancedProgram, "uLightViewProj");
        glGenVertexArrays(1, &G.instancedVao);
        glGenBuffers(1, &G.instances);
        glBindVertexArray(G.instancedVao);
        glEnableVertexAttribArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, G.instances);
        for (int c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(3 + c);
            glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, 64, (void*)(size_t)(16 * c));
            glVertexAttribDivisor(3 + c, 1);
        }
        glBindVertexArray(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    glGenTextures(1, &G.map);
    glBindTexture(GL_TEXTURE_2D, G.map);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kMapSize, kMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    const float far[4] = {1, 1, 1, 1}; // beyond the map nothing shades
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &G.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, G.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, G.map, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        ReleaseShadows();
        G.failed = true;
    }
    return ok;
}

// The first parallel light among those the scene program receives (same order and limit).
int ShadowLight(Vec3& dir) {
    if (!S().sceneLightsOn)
        return -1;
    int n = 0;
    for (int32_t i = 0; i < D().lights.Limit() && n < 16; ++i) {
        const LightRec* l = D().lights.Get(i);
        if (!l || !l->applied)
            continue;
        KxLightRecord r;
        std::memcpy(&r, l->rec, sizeof r);
        if (r.kind == 0) {
            dir = Normalized({r.direction[0], r.direction[1], r.direction[2]});
            if (Length(dir) == 0)
                dir = {0, 0, -1};
            return n;
        }
        ++n;
    }
    return -1;
}

// Orthographic projection along the light that holds the whole scene box.
Mat4 LightViewProj(const Vec3& d, const Box& box) {
    Vec3 up = std::abs(d.z) < 0.9 ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    Vec3 r = Normalized(Cross(d, up)), u = Cross(r, d);
    const Vec3 axes[3] = {r, u, d};
    double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    for (int i = 0; i < 8; ++i) {
        Vec3 c{i & 1 ? box.hi.x : box.lo.x, i & 2 ? box.hi.y : box.lo.y,
               i & 4 ? box.hi.z : box.lo.z};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], Dot(c, axes[a]));
            hi[a] = std::max(hi[a], Dot(c, axes[a]));
        }
    }
    Mat4 m;
    m.m.fill(0);
    for (int a = 0; a < 3; ++a) {
        double margin = 1 + 0.01 * (hi[a] - lo[a]);
        double l = lo[a] - margin, h = hi[a] + margin;
        m.at(0, a) = 2 * axes[a].x / (h - l);
        m.at(1, a) = 2 * axes[a].y / (h - l);
        m.at(2, a) = 2 * axes[a].z / (h - l);
        m.at(3, a) = -(h + l) / (h - l);
    }
    m.at(3, 3) = 1;
    return m;
}

// Casters outside the shown scene (hidden parts) still need room in the map.
void AddCaster(const Solid& s, void* box) {
    if (!s.castsShadow)
        return;
    for (int i = 0; i < 8; ++i) {
        const double p[3] = {i & 1 ? s.hi.x : s.lo.x, i & 2 ? s.hi.y : s.lo.y,
                             i & 4 ? s.hi.z : s.lo.z};
        const float* m = s.model;
        static_cast<Box*>(box)->Add(Vec3{p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12],
                                         p[0] * m[1] + p[1] * m[5] + p[2] * m[9] + m[13],
                                         p[0] * m[2] + p[1] * m[6] + p[2] * m[10] + m[14]});
    }
}

void ListCaster(const Solid& s, void* out) {
    if (!s.castsShadow || !s.triCount)
        return;
    Caster c{s.vao, s.vbo, s.ebo, s.triCount, s.indexType, {}};
    std::memcpy(c.model, s.model, sizeof c.model);
    static_cast<std::vector<Caster>*>(out)->push_back(c);
}

// Draws the casters into the bound map. The map keeps the nearest depth of each texel, whatever
// order the casters come in, so those of one mesh go out together in one instanced call.
void DrawCasters(const std::vector<Caster>& casters) {
    std::vector<size_t>& order = G.order;
    order.resize(casters.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return casters[a].vao < casters[b].vao; });
    for (size_t i = 0; i < order.size();) {
        const Caster& first = casters[order[i]];
        size_t j = i + 1;
        while (j < order.size() && casters[order[j]].vao == first.vao)
            ++j;
        if (j - i == 1 || !G.instancedProgram) {
            glUseProgram(G.program);
            glUniformMatrix4fv(G.uLightViewProj, 1, GL_FALSE, G.matrix);
            for (; i < j; ++i) {
                const Caster& c = casters[order[i]];
                glUniformMatrix4fv(G.uModel, 1, GL_FALSE, c.model);
                glBindVertexArray(c.vao);
                glDrawElements(GL_TRIANGLES, c.triCount, c.indexType, nullptr);
                SentTriangles((size_t)c.triCount / 3);
            }
            continue;
        }
        G.matrices.resize(16 * (j - i));
        for (size_t k = i; k < j; ++k)
            std::memcpy(&G.matrices[16 * (k - i)], casters[order[k]].model, 64);
        glUseProgram(G.instancedProgram);
        glUniformMatrix4fv(G.uInstancedLightViewProj, 1, GL_FALSE, G.matrix);
        glBindVertexArray(G.instancedVao);
        glBindBuffer(GL_ARRAY_BUFFER, G.instances);
        glBufferData(GL_ARRAY_BUFFER, G.matrices.size() * sizeof(float), G.matrices.data(),
                     GL_STREAM_DRAW);
        glBindBuffer(GL_ARRAY_BUFFER, first.vbo);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, first.ebo);
        glBindBuffer(GL_ARRAY_BUFFER, G.instances);
        InstancesInPieces(j - i, (size_t)first.triCount / 3, [&](size_t from, size_t n) {
            for (int c = 0; c < 4; ++c)
                glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, 64,
                                      (void*)(64 * from + 16 * (size_t)c));
            glDrawElementsInstanced(GL_TRIANGLES, first.triCount, first.indexType, nullptr,
                                    (GLsizei)n);
        });
        // The mesh's buffers are let go, so that they go with the mesh.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, nullptr);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        i = j;
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

} // namespace

void PrepareShadows() {
    G.active = false;
    G.light = -1;
    const DrawSettings& ds = DS();
    if (!ds.Option(0x10000) || !ds.shaded)
        return;
    Vec3 dir;
    int light = ShadowLight(dir);
    Box box = SceneBox();
    ForEachSolid(AddCaster, &box);
    if (light < 0 || box.Empty() || !EnsureResources())
        return;
    Mat4 vp = LightViewProj(dir, box);
    for (int i = 0; i < 16; ++i)
        G.matrix[i] = (float)vp.m[i];
    G.next.clear();
    ForEachSolid(ListCaster, &G.next);
    // The panes of one scene share its map: drawn again from the same casters, the same light
    // and the same uploads it would come out as it is, so the map is drawn only after a change.
    const bool current = G.drawn && G.next == G.casters && G.drawnMeshes == MeshUploads() &&
                         std::memcmp(G.matrix, G.drawnMatrix, sizeof G.matrix) == 0;
    glBindFramebuffer(GL_FRAMEBUFFER, G.fbo);
    glViewport(0, 0, kMapSize, kMapSize);
    glClearDepth(1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glUseProgram(G.program);
    if (!current) {
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(2, 4);
        DrawCasters(G.next);
        glDisable(GL_POLYGON_OFFSET_FILL);
        std::swap(G.casters, G.next);
        std::memcpy(G.drawnMatrix, G.matrix, sizeof G.matrix);
        G.drawnMeshes = MeshUploads();
        G.drawn = true;
    }
    G.active = true;
    G.light = light;
}

void ReadyShadows() {
    EnsureResources();
}

bool ShadowsActive() {
    return G.active;
}

void BindShadows(GLuint program) {
    auto at = std::find_if(G.scenePrograms.begin(), G.scenePrograms.end(),
                           [program](const auto& l) { return l.program == program; });
    if (at == G.scenePrograms.end()) {
        ShadowState::SceneLocations l;
        l.program = program;
        l.uLight = glGetUniformLocation(program, "uShadowLight");
        l.uMat = glGetUniformLocation(program, "uShadowMat");
        l.uMap = glGetUniformLocation(program, "uShadowMap");
        l.uFactor = glGetUniformLocation(program, "uShadowFactor");
        l.uRadius = glGetUniformLocation(program, "uShadowRadius");
        l.uTexel = glGetUniformLocation(program, "uShadowTexel");
        at = G.scenePrograms.insert(G.scenePrograms.end(), l);
    }
    const ShadowState::SceneLocations& u = *at;
    glUniform1i(u.uMap, kUnit);
    glUniform1i(u.uLight, G.active ? G.light : -1);
    if (!G.active)
        return;
    const DrawSettings& ds = DS();
    glActiveTexture(GL_TEXTURE0 + kUnit);
    glBindTexture(GL_TEXTURE_2D, G.map);
    glActiveTexture(GL_TEXTURE0);
    glUniformMatrix4fv(u.uMat, 1, GL_FALSE, G.matrix);
    glUniform1f(u.uFactor, std::clamp(ds.Option(0x10002, 120), 0, 255) / 255.0f);
    glUniform1i(u.uRadius, (int)std::lround(std::clamp(ds.Option(0x10003), 0, 255) / 64.0));
    glUniform1f(u.uTexel, 1.0f / kMapSize);
}

void ReleaseShadows() {
    glDeleteFramebuffers(1, &G.fbo);
    glDeleteTextures(1, &G.map);
    glDeleteProgram(G.program);
    glDeleteProgram(G.instancedProgram);
    glDeleteVertexArrays(1, &G.instancedVao);
    glDeleteBuffers(1, &G.instances);
    G = ShadowState{};
}

} // namespace kx::render
