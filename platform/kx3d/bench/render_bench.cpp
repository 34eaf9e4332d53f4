// Drawing a furnished room of about half a million triangles into a 1280 x 720 pane, and
// reading the picture back.
#include "furnished_room.h"
#include "kx3d/kx3d.h"

#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

bool BuildRoom() {
    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    if (Kxi_InitDrawEx(0, 3, 0, 0, 1) != 0)
        return false;
    Kxi_SetScreenSize(3, 1280, 720);
    BuildFurnishedRoom();
    KxVec3 eye{-3800, -2800, 1600}, dir{0.7f, 0.6f, -0.2f};
    Kxi_SetView(0, 0, &eye, &dir, 80, 0, 5000, nullptr);
    return true;
}

// The argument adds one pass: 0 none, 1 shadows (blurred), 2 outline emphasis, 3 the fast path
// while dragging (every shape as its box).
void BM_DrawFurnishedRoom(benchmark::State& state) {
    if (!BuildRoom()) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    switch (state.range(0)) {
    case 1:
        Kxi_SetDrawOption(0x10000, 1);
        Kxi_SetDrawOption(0x10003, 160);
        break;
    case 2:
        Kxi_SetOutlineFlag(1);
        break;
    case 3:
        Kxi_SetDragMode(1);
        Kxi_SetLevelOfDetail(2);
        break;
    }
    Kxi_Draw(3); // first draw uploads the meshes
    for (auto _ : state)
        benchmark::DoNotOptimize(Kxi_Draw(3));
    Kxi_SetDrawOption(0x10000, 0);
    Kxi_SetOutlineFlag(0);
    Kxi_SetDragMode(0);
    Kxi_SetLevelOfDetail(0);
    Kxi_TerminateDraw();
    Kxi_Terminate();
}
BENCHMARK(BM_DrawFurnishedRoom)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace

namespace {

// The baseline: a bare OpenGL program of its own, in the same process, drawing the room's
// triangles (as the engine hands them out) into a 1280 x 720 framebuffer with one draw call a
// shape, and reading the picture back: what the drawing costs without the engine around it.
struct BareGl {
    EGLDisplay dpy = EGL_NO_DISPLAY;
    EGLContext ctx = EGL_NO_CONTEXT;
    GLuint fbo = 0, color = 0, depth = 0, program = 0;
    GLint uModel = -1, uNormal = -1, uViewProj = -1, uColour = -1, uAmbient = -1, uSpecular = -1,
          uShininess = -1, uEye = -1, uLightDir = -1, uLightColour = -1, uLightAmbient = -1;
    struct Shape {
        GLuint vao = 0, vbo = 0, ebo = 0;
        GLsizei count = 0;
        float lo[3] = {1e30f, 1e30f, 1e30f}, hi[3] = {-1e30f, -1e30f, -1e30f};
    };
    std::vector<Shape> shapes;
    Shape cube;
    std::vector<unsigned char> pixels;

    bool Open() {
        auto platformDisplay =
            (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
        if (platformDisplay)
            dpy = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, nullptr, nullptr) ||
            !eglBindAPI(EGL_OPENGL_API))
            return false;
        const EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        ctx = eglCreateContext(dpy, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attrs);
        if (ctx == EGL_NO_CONTEXT || !eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx))
            return false;
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1280, 720, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, 1280, 720);
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        const char* vs = "#version 330 core\n"
                         "layout(location=0) in vec3 p; layout(location=1) in vec3 n;\n"
                         "uniform mat4 uModel, uViewProj; uniform mat3 uNormal; out vec3 vp, vn;\n"
                         "void main() { vec4 w = uModel * vec4(p, 1.0); vp = w.xyz;"
                         " vn = uNormal * n;"
                         " gl_Position = uViewProj * w; }\n";
        // The shading the engine gives this scene: the default document's one sun (ambient,
        // diffuse and a highlight term), its default colour, both sides of every face lit;
        // no fog, shadows or pictures, as the engine's passes 0 and 3 have none.
        const char* fs =
            "#version 330 core\n"
            "in vec3 vp, vn; uniform vec3 uEye, uLightDir, uLightColour, uLightAmbient;\n"
            "uniform vec3 uAmbient, uColour, uSpecular; uniform float uShininess; out vec4 o;\n"
            "void main() { vec3 V = normalize(uEye - vp); vec3 N = normalize(vn);"
            " if (dot(N, V) < 0.0) N = -N; vec3 L = normalize(-uLightDir);"
            " float nl = max(dot(N, L), 0.0);"
            " vec3 c = uAmbient * uLightAmbient + nl * uColour * uLightColour;"
            " if (nl > 0.0 && uShininess > 0.0) c += uSpecular * uLightColour *"
            " pow(max(dot(N, normalize(L + V)), 0.0), uShininess);"
            " o = vec4(clamp(c, 0.0, 1.0), 1.0); }\n";
        program = glCreateProgram();
        for (auto [kind, src] : {std::pair{GL_VERTEX_SHADER, vs}, {GL_FRAGMENT_SHADER, fs}}) {
            GLuint sh = glCreateShader(kind);
            glShaderSource(sh, 1, &src, nullptr);
            glCompileShader(sh);
            glAttachShader(program, sh);
        }
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        uModel = glGetUniformLocation(program, "uModel");
        uViewProj = glGetUniformLocation(program, "uViewProj");
        uNormal = glGetUniformLocation(program, "uNormal");
        uColour = glGetUniformLocation(program, "uColour");
        uAmbient = glGetUniformLocation(program, "uAmbient");
        uSpecular = glGetUniformLocation(program, "uSpecular");
        uShininess = glGetUniformLocation(program, "uShininess");
        uEye = glGetUniformLocation(program, "uEye");
        uLightDir = glGetUniformLocation(program, "uLightDir");
        uLightColour = glGetUniformLocation(program, "uLightColour");
        uLightAmbient = glGetUniformLocation(program, "uLightAmbient");
        pixels.resize(1280 * 720 * 4);
        return ok && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    static Shape Upload(const std::vector<float>& v, const std::vector<GLuint>& idx) {
        Shape s;
        for (size_t i = 0; i + 5 < v.size(); i += 6)
            for (int k = 0; k < 3; ++k) {
                s.lo[k] = std::min(s.lo[k], v[i + k]);
                s.hi[k] = std::max(s.hi[k], v[i + k]);
            }
        glGenVertexArrays(1, &s.vao);
        glBindVertexArray(s.vao);
        glGenBuffers(1, &s.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
        glBufferData(GL_ARRAY_BUFFER, v.size() * 4, v.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &s.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * 4, idx.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, (void*)0);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, (void*)12);
        glBindVertexArray(0);
        s.count = (GLsizei)idx.size();
        return s;
    }

    // Every shape of the room's parts (which stand at the origin: a part's frame is the world).
    void TakeRoom() {
        for (int32_t part = Kxi_GetTopPartsIndex(); part >= 0; part = Kxi_GetNextPartsIndex()) {
            int32_t model = Kxi_GetPartsModelIndex(part);
            for (int32_t sh = 0; model >= 0 && sh < Kxi_GetShapeNum(model); ++sh) {
                std::vector<float> v;
                std::vector<GLuint> idx;
                for (int32_t list = 0; list < Kxi_GetPrimitiveListNum(model, sh); ++list) {
                    int32_t type = 0;
                    uint16_t nv = 0, nn = 0, nu = 0, nc = 0, length = 0, count = 0;
                    Kxi_GetPrimitiveType(model, sh, list, &type);
                    Kxi_GetPrimitiveArrange(model, sh, list, &nv, &nn, &nu, &nc);
                    std::vector<float> pos(3u * nv + 3), nrm(3u * nv + 3), uv(2u * nu + 2),
                        col(4u * nc + 4);
                    Kxi_GetPrimitiveDetail(model, sh, list, pos.data(), nrm.data(), uv.data(),
                                           col.data(), nullptr, nullptr, nullptr);
                    Kxi_GetPrimtivePolygonArrange(model, sh, list, &length);
                    std::vector<uint16_t> polys(length + 1u);
                    Kxi_GetPrimtivePolygon(model, sh, list, &count, polys.data());
                    GLuint base = (GLuint)(v.size() / 6);
                    for (uint16_t i = 0; i < nv; ++i)
                        v.insert(v.end(), {pos[3 * i], pos[3 * i + 1], pos[3 * i + 2],
                                           nrm[3 * i], nrm[3 * i + 1], nrm[3 * i + 2]});
                    size_t at = 0, next = 0;
                    for (size_t p = 0; p < count && at < length; ++p) {
                        size_t corners = polys[at++];
                        std::vector<GLuint> c;
                        for (size_t k = 0; k < corners; ++k)
                            c.push_back(base + (GLuint)(type == 1 ? polys[at++] : next++));
                        for (size_t k = 1; k + 1 < c.size(); ++k)
                            idx.insert(idx.end(), {c[0], c[k], c[k + 1]});
                    }
                }
                if (!idx.empty())
                    shapes.push_back(Upload(v, idx));
            }
        }
        std::vector<float> v;
        std::vector<GLuint> idx;
        for (int f = 0; f < 6; ++f) { // the unit cube, a face at a time
            int axis = f / 2;
            float side = (float)(f % 2);
            GLuint base = (GLuint)(v.size() / 6);
            for (int c = 0; c < 4; ++c) {
                float q[3];
                q[axis] = side;
                q[(axis + 1) % 3] = (float)(c & 1);
                q[(axis + 2) % 3] = (float)(c >> 1);
                float n[3] = {0, 0, 0};
                n[axis] = side * 2 - 1;
                v.insert(v.end(), {q[0], q[1], q[2], n[0], n[1], n[2]});
            }
            idx.insert(idx.end(), {base, base + 1, base + 3, base, base + 3, base + 2});
        }
        cube = Upload(v, idx);
    }

    // The engine's camera of the room's view: a perspective of 80 degrees from its corner.
    static void ViewProj(float* m) {
        const float eye[3] = {-3800, -2800, 1600};
        float f[3] = {0.7f, 0.6f, -0.2f}, up[3] = {0, 0, 1};
        auto norm = [](float* a) {
            float l = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
            for (int i = 0; i < 3; ++i)
                a[i] /= l;
        };
        norm(f);
        float r[3] = {f[1] * up[2] - f[2] * up[1], f[2] * up[0] - f[0] * up[2],
                      f[0] * up[1] - f[1] * up[0]};
        norm(r);
        float u[3] = {r[1] * f[2] - r[2] * f[1], r[2] * f[0] - r[0] * f[2],
                      r[0] * f[1] - r[1] * f[0]};
        const float t = 1 / std::tan(40 * 3.14159265f / 180), aspect = 1280.0f / 720, n = 10,
                    fa = 20000;
        const float a = (fa + n) / (n - fa), b = 2 * fa * n / (n - fa);
        // Column-major: rows of the view matrix scaled by the projection.
        float rows[4][4] = {{r[0] * t / aspect, r[1] * t / aspect, r[2] * t / aspect, 0},
                            {u[0] * t, u[1] * t, u[2] * t, 0},
                            {-f[0] * a, -f[1] * a, -f[2] * a, b},
                            {f[0], f[1], f[2], 0}};
        rows[0][3] = -(rows[0][0] * eye[0] + rows[0][1] * eye[1] + rows[0][2] * eye[2]);
        rows[1][3] = -(rows[1][0] * eye[0] + rows[1][1] * eye[1] + rows[1][2] * eye[2]);
        rows[2][3] = -(rows[2][0] * eye[0] + rows[2][1] * eye[1] + rows[2][2] * eye[2]) + b;
        rows[3][3] = -(f[0] * eye[0] + f[1] * eye[1] + f[2] * eye[2]);
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k)
                m[c * 4 + k] = rows[k][c];
    }

    // One frame: every shape (or, dragging, every shape's box) in one call each.
    void Draw(bool boxes) {
        eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, 1280, 720);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glUseProgram(program);
        float vp[16];
        ViewProj(vp);
        glUniformMatrix4fv(uViewProj, 1, GL_FALSE, vp);
        glUniform3f(uEye, -3800, -2800, 1600);
        glUniform3f(uLightDir, 0.5f, 0.5f, -0.7071f);
        glUniform3f(uLightColour, 1, 1, 1);
        glUniform3f(uLightAmbient, 0.3f, 0.3f, 0.3f);
        for (const Shape& s : shapes) {
            float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            if (boxes)
                for (int k = 0; k < 3; ++k) {
                    m[k * 5] = std::max(s.hi[k] - s.lo[k], 1e-3f);
                    m[12 + k] = s.lo[k];
                }
            // The boxes' scales are all the model matrix holds: its inverse scales the normals.
            const float nm[9] = {1 / m[0], 0, 0, 0, 1 / m[5], 0, 0, 0, 1 / m[10]};
            glUniformMatrix4fv(uModel, 1, GL_FALSE, m);
            glUniformMatrix3fv(uNormal, 1, GL_FALSE, nm);
            glUniform3f(uColour, 0.8f, 0.8f, 0.8f);
            glUniform3f(uAmbient, 0.2f, 0.2f, 0.2f);
            glUniform3f(uSpecular, 0, 0, 0);
            glUniform1f(uShininess, 64);
            const Shape& g = boxes ? cube : s;
            glBindVertexArray(g.vao);
            glDrawElements(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr);
        }
        glReadPixels(0, 0, 1280, 720, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
    }

    void Close() {
        if (ctx != EGL_NO_CONTEXT) {
            eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(dpy, ctx);
        }
    }
};

// Argument 0 the room, 3 the dragging mode's boxes, as BM_DrawFurnishedRoom numbers them.
void BM_BareGlFurnishedRoom(benchmark::State& state) {
    Kxi_Initialize();
    Kxi_SetUnit(KX_UNIT_MM);
    BuildFurnishedRoom();
    BareGl gl;
    if (!gl.Open()) {
        state.SkipWithError("no OpenGL context");
        Kxi_Terminate();
        return;
    }
    gl.TakeRoom();
    Kxi_Terminate();
    const bool boxes = state.range(0) == 3;
    gl.Draw(boxes);
    for (auto _ : state)
        gl.Draw(boxes);
    state.counters["draws"] = double(gl.shapes.size());
    // The share of the picture the room covers: the same view as the engine's, not an empty one.
    size_t covered = 0;
    for (size_t i = 0; i < gl.pixels.size(); i += 4)
        covered += gl.pixels[i] != 0xFF || gl.pixels[i + 1] != 0xFF || gl.pixels[i + 2] != 0xFF;
    state.counters["covered"] = double(covered) / (1280.0 * 720);
    gl.Close();
}
BENCHMARK(BM_BareGlFurnishedRoom)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond);

// An empty pane: clearing and reading back 1280 x 720 pixels, the cost every draw carries.
void BM_ReadBackEmptyPane(benchmark::State& state) {
    Kxi_Initialize();
    if (Kxi_InitDrawEx(0, 3, 0, 0, 1) != 0) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    Kxi_SetScreenSize(3, 1280, 720);
    for (auto _ : state)
        benchmark::DoNotOptimize(Kxi_Draw(3));
    Kxi_TerminateDraw();
    Kxi_Terminate();
}
BENCHMARK(BM_ReadBackEmptyPane)->Unit(benchmark::kMillisecond);
} // namespace
BENCHMARK_MAIN();
