// A bare OpenGL program of its own that draws what the engine's perspective pane draws, for a
// scene whose parts stand at the origin and whose shapes wear the default document's colour under
// its sun, with no textures, fog, shadows, outline or selection: the engine's own scene shaders,
// the same framebuffer formats, vertex layout and buffers (the corners of a face group that agree
// in every bit shared, 16-bit indices where they fit), GL state, uniforms and draw calls (one a
// shape; one instanced call for all the boxes of the dragging mode), the same shapes left out when
// they lie outside the view, and the same read-back into a top-row-first BGRA picture. What it
// leaves out is the engine around the draw: the walk over the parts, the per-frame bookkeeping and
// the copies the pane keeps. The render benchmark measures the pane's draw against it; a render
// test holds the two pictures to each other. The dragging mode's boxes are those of the shapes'
// vertices in the part's frame, as the engine's are for shapes that are not turned.
#pragma once

#include "../src/render/shaders.h"
#include "kx3d/kx3d.h"

// The GL headers declare later entry points such as glGenFramebuffers and glDrawElementsInstanced
// only when this is defined before they are included.
#define GL_GLEXT_PROTOTYPES 1
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

// Open must succeed before TakeScene, which uploads buffers into its context; Draw may then run
// any number of times, and Close gives the GL objects back. There is no destructor, and a copy
// would hold the same GL names as the original.
struct BareGl {
    // The perspective view as the engine's Kxi_SetView takes it.
    struct View {
        // dir need not have unit length, since Camera normalises it. fov is in degrees and spans
        // the picture's width, not its height.
        double eye[3], dir[3], fov;
    };

    EGLDisplay dpy = EGL_NO_DISPLAY;
    EGLContext ctx = EGL_NO_CONTEXT;
    int w = 0, h = 0;
    GLuint fbo = 0, color = 0, depth = 0;
    struct Program {
        GLuint id = 0;
        // A location is -1 when the linked program has no such active uniform. GL ignores writes
        // to -1, so the setters need no check for it.
        GLint model, viewProj, normal, ambient, diffuse, specular, emission, opacity, shininess,
            lit, parallel, eye, forward, lightDiffuse, lightAmbient, lightPos, lightDir,
            lightAtten, lightCos, spotExp, fogMode, fogDensity, fogA, fogNear, fogFar, fogColor,
            tex, env, texOn, texMode, envOn, reflect, shadowMap, shadowLight;
    } scene, boxes;
    // One vertex buffer and one index buffer hold all primitive lists of a shape.
    struct Shape {
        GLuint vao = 0, vbo = 0, ebo = 0;
        // Counts indices, not triangles: a single quad gives 6. The edge indices behind them in
        // ebo are not counted.
        GLsizei triCount = 0;
        GLenum indexType = GL_UNSIGNED_INT;
        // The box starts inside out, so the first vertex sets both ends through min and max.
        double lo[3] = {1e300, 1e300, 1e300}, hi[3] = {-1e300, -1e300, -1e300};
    };
    std::vector<Shape> shapes;
    // boxVao draws from this shape's vbo and ebo, so they have to live as long as the boxes are
    // drawn.
    Shape cube;
    GLuint boxVao = 0, boxInstances = 0;
    // Refilled by each dragging frame; clearing keeps the capacity, so later frames seldom
    // allocate.
    std::vector<float> instances;
    // Grown by TakePart over every vertex it reads and used by Camera to set the near and far
    // distances.
    double sceneLo[3] = {1e300, 1e300, 1e300}, sceneHi[3] = {-1e300, -1e300, -1e300};
    // pixels holds the last picture, 4 bytes a pixel; row is the scratch line that Draw needs to
    // swap two rows.
    std::vector<unsigned char> pixels, row;
    size_t drawn = 0; // draw calls of the last frame

    // Returns false at the first step that fails. The size given here is fixed from then on: the
    // renderbuffers, the viewport, the aspect ratio and the read-back all depend on it.
    bool Open(int width, int height) {
        w = width;
        h = height;
        // This is an extension function, so it is looked up at run time. When it is absent dpy
        // stays EGL_NO_DISPLAY and the next test ends Open.
        auto platformDisplay =
            (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
        if (platformDisplay)
            dpy = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        // The API has to be bound before eglCreateContext, because EGL otherwise creates an OpenGL
        // ES context.
        if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, nullptr, nullptr) ||
            !eglBindAPI(EGL_OPENGL_API))
            return false;
        const EGLint cfgAttr[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
        EGLConfig cfg = nullptr;
        EGLint n = 0;
        const bool haveCfg = eglChooseConfig(dpy, cfgAttr, &cfg, 1, &n) && n > 0;
        const EGLint attrs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT, EGL_NONE};
        // Everything is drawn into the framebuffer object made below, so the config's own colour
        // and depth formats do not matter, and a context without a config will do.
        ctx = eglCreateContext(dpy, haveCfg ? cfg : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attrs);
        if (ctx == EGL_NO_CONTEXT || !eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx))
            return false;
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &color);
        glGenRenderbuffers(1, &depth);
        glBindRenderbuffer(GL_RENDERBUFFER, color);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depth);
        // The cast comes first so that the product is computed in size_t rather than int.
        pixels.resize((size_t)w * h * 4);
        row.resize((size_t)w * 4);
        // The framebuffer is still bound here, which is what the completeness check looks at. A
        // failed first Build skips the second.
        return Build(scene, false) && Build(boxes, true) &&
               glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }

    // The engine's scene program for one parallel light.
    static bool Build(Program& p, bool instanced) {
        // SceneFeatures takes a pointer to this array, so the array must outlive the call that
        // produces the sources.
        const int kinds[1] = {0};
        kx::render::SceneFeatures f;
        f.lights = 1;
        f.kinds = kinds;
        f.instanced = instanced;
        // vs and fs point into the strings of src, which therefore has to stay alive until
        // glShaderSource has copied them.
        const kx::render::SceneSources src = kx::render::SceneProgramSources(f);
        const char* vs = src.vertex.c_str();
        const char* fs[3] = {src.fragmentHead.c_str(), kx::render::kSceneFS,
                             kx::render::kShadowFS};
        p.id = glCreateProgram();
        GLuint v = glCreateShader(GL_VERTEX_SHADER), g = glCreateShader(GL_FRAGMENT_SHADER);
        glShaderSource(v, 1, &vs, nullptr);
        // GL joins the three strings into one fragment shader, in array order.
        glShaderSource(g, 3, fs, nullptr);
        glCompileShader(v);
        glCompileShader(g);
        glAttachShader(p.id, v);
        glAttachShader(p.id, g);
        glLinkProgram(p.id);
        // An attached shader is only marked for deletion, so it lives on until the program itself
        // is deleted.
        glDeleteShader(v);
        glDeleteShader(g);
        // A shader that did not compile makes the link fail, so this one status covers both
        // compiles and the link.
        GLint ok = 0;
        glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
        auto L = [&](const char* n) { return glGetUniformLocation(p.id, n); };
        p.model = L("uModel");
        p.viewProj = L("uViewProj");
        p.normal = L("uNormal");
        p.ambient = L("uAmbient");
        p.diffuse = L("uDiffuse");
        p.specular = L("uSpecular");
        p.emission = L("uEmission");
        p.opacity = L("uOpacity");
        p.shininess = L("uShininess");
        p.lit = L("uLit");
        p.parallel = L("uParallel");
        p.eye = L("uEye");
        p.forward = L("uForward");
        p.lightDiffuse = L("uLightDiffuse");
        p.lightAmbient = L("uLightAmbient");
        p.lightPos = L("uLightPos");
        p.lightDir = L("uLightDir");
        p.lightAtten = L("uLightAtten");
        p.lightCos = L("uLightCos");
        p.spotExp = L("uSpotExp");
        p.fogMode = L("uFogMode");
        p.fogDensity = L("uFogDensity");
        p.fogA = L("uFogA");
        p.fogNear = L("uFogNear");
        p.fogFar = L("uFogFar");
        p.fogColor = L("uFogColor");
        p.tex = L("uTex");
        p.env = L("uEnv");
        p.texOn = L("uTexOn");
        p.texMode = L("uTexMode");
        p.envOn = L("uEnvOn");
        p.reflect = L("uReflect");
        p.shadowMap = L("uShadowMap");
        p.shadowLight = L("uShadowLight");
        // Sampler units are part of the program's state and keep their values, so setting them
        // once is enough. glUniform writes to the program in use, hence the binding around them.
        glUseProgram(p.id);
        glUniform1i(p.tex, 0);
        glUniform1i(p.env, 1);
        glUseProgram(0);
        return ok != 0;
    }

    // Vertices as the engine lays them out (position, normal, picture coordinates), the triangles'
    // indices first and the polygons' edges after them in one element buffer. `place` maps a
    // vertex of the list to its place in the buffer.
    static void Polygons(int32_t type, const uint16_t* polys, size_t length, size_t count,
                         const uint32_t* place, uint32_t nv, std::vector<uint32_t>& tris,
                         std::vector<uint32_t>& lines) {
        // Each polygon in polys starts with its corner count. In type 1 the vertex numbers follow
        // it; in other types the corners are taken from the list in order. So polys {4, 4} with
        // type 0 means vertices 0 to 3, then 4 to 7. `at` walks polys, and `next` runs on across
        // the polygons.
        size_t at = 0;
        uint32_t next = 0;
        for (size_t k = 0; k < count && at < length; ++k) {
            uint32_t n = polys[at++], corner[256], m = 0;
            for (uint32_t j = 0; j < n; ++j) {
                // A type 1 polygon that runs past the end of polys gets nv, which the test below
                // rejects. Corners out of range or beyond 256 are dropped, but at and next still
                // advance, so the next polygon starts at its proper place.
                uint32_t v = type == 1 ? (at < length ? polys[at++] : nv) : next++;
                if (v < nv && m < 256)
                    corner[m++] = v;
            }
            // Cuts the polygon into a fan around its first corner: four corners give 0 1 2 and 0 2
            // 3. Writing j + 1 < m rather than j < m - 1 keeps the unsigned arithmetic right when
            // m is 0.
            for (uint32_t j = 1; j + 1 < m; ++j)
                tris.insert(tris.end(),
                            {place[corner[0]], place[corner[j]], place[corner[j + 1]]});
            // The modulo closes the outline, so four corners give four edges, the last from 3 back
            // to 0. A lone corner gives none.
            for (uint32_t j = 0; j < m && m > 1; ++j)
                lines.insert(lines.end(), {place[corner[j]], place[corner[(j + 1) % m]]});
        }
    }

    // Appends the vertices of one list (eight floats each) to v, each distinct one once, as the
    // engine shares the corners of a face group that agree in every bit; place gets each
    // vertex's place in v.
    static void Share(const std::vector<float>& list, std::vector<float>& v,
                      std::vector<uint32_t>& place) {
        // The map is new for each call, so vertices are shared within one list and not across
        // lists. Keys are bit patterns rather than floats: 0.0 and -0.0 stay apart, and a NaN
        // cannot upset the map's ordering.
        std::map<std::array<uint32_t, 8>, uint32_t> seen;
        place.clear();
        for (size_t i = 0; i + 7 < list.size(); i += 8) {
            std::array<uint32_t, 8> key;
            std::memcpy(key.data(), &list[i], sizeof key);
            // The candidate place is the number of vertices already in v, those of earlier lists
            // included: with 80 floats in v a new vertex gets place 10. For a key already seen,
            // emplace keeps the old place and the candidate is ignored.
            auto [it, added] = seen.emplace(key, (uint32_t)(v.size() / 8));
            if (added)
                v.insert(v.end(), list.begin() + i, list.begin() + i + 8);
            place.push_back(it->second);
        }
    }

    // The engine's buffers: 16-bit indices where the vertices allow.
    static Shape Upload(const std::vector<float>& v, std::vector<uint32_t> tris,
                        const std::vector<uint32_t>& lines) {
        // Needs a current context. tris is taken by value because the edges are appended to it
        // below.
        Shape s;
        for (size_t i = 0; i + 7 < v.size(); i += 8)
            for (int k = 0; k < 3; ++k) {
                s.lo[k] = std::min(s.lo[k], (double)v[i + k]);
                s.hi[k] = std::max(s.hi[k], (double)v[i + k]);
            }
        // Must be read before the edges are appended, or the triangle draws would run on into the
        // edge indices.
        s.triCount = (GLsizei)tris.size();
        tris.insert(tris.end(), lines.begin(), lines.end());
        glGenVertexArrays(1, &s.vao);
        glGenBuffers(1, &s.vbo);
        glGenBuffers(1, &s.ebo);
        // The vertex array records the element buffer bound while it is bound itself, and each
        // attribute pointer records the array buffer of that moment. Both buffers must therefore
        // be bound after this line and before the pointers are set.
        glBindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
        glBufferData(GL_ARRAY_BUFFER, v.size() * 4, v.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ebo);
        // The number of vertices decides, not the number of indices. With 65535 vertices the
        // highest index is 65534, which fits; from 65536 on the indices stay 32 bits wide.
        if (v.size() / 8 <= 0xFFFF) {
            s.indexType = GL_UNSIGNED_SHORT;
            const std::vector<uint16_t> narrow(tris.begin(), tris.end());
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, narrow.size() * 2, narrow.data(),
                         GL_STATIC_DRAW);
        } else {
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, tris.size() * 4, tris.data(), GL_STATIC_DRAW);
        }
        for (int a = 0; a < 3; ++a)
            glEnableVertexAttribArray(a);
        // A vertex takes 32 bytes: three floats of position at 0, three of normal at 12 and two of
        // picture coordinates at 24.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, (void*)0);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, (void*)12);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, (void*)24);
        // Unbinding keeps later element buffer bindings from changing this shape's vertex array.
        glBindVertexArray(0);
        return s;
    }

    // Every shape of the parts of the open document, in the engine's drawing order (the parts
    // tree depth first, a model's shapes in turn), with the offsets applied as the engine hands the
    // vertices out.
    void TakeScene() {
        // Meant to run once after Open: shapes are appended, so a second run would add them all
        // again. A negative index ends the walk.
        for (int32_t part = Kxi_GetTopPartsIndex(); part >= 0; part = Kxi_GetNextPartsIndex())
            TakePart(part);
        std::vector<float> v;
        std::vector<uint32_t> tris, lines;
        // The engine's unit cube: corner bits 0 x, 1 y, 2 z; each face counter-clockwise from
        // outside.
        const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                 {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
        const float normals[6][3] = {{-1, 0, 0}, {1, 0, 0}, {0, -1, 0},
                                     {0, 1, 0},  {0, 0, -1}, {0, 0, 1}};
        std::vector<uint16_t> polys;
        std::vector<float> corners;
        // Corner 6 is binary 110, so x is 0 and y and z are 1. Face 0 thus runs (0,0,0), (0,0,1),
        // (0,1,1), (0,1,0), which turns counter-clockwise seen from -x.
        for (int f = 0; f < 6; ++f) {
            for (int c : faces[f])
                corners.insert(corners.end(),
                               {(float)(c & 1), (float)((c >> 1) & 1), (float)((c >> 2) & 1),
                                normals[f][0], normals[f][1], normals[f][2], 0, 0});
            polys.push_back(4);
        }
        std::vector<uint32_t> place;
        // Corners of different faces differ in their normals, so none merge: the cube keeps 24
        // vertices, and its six quads give 36 triangle indices.
        Share(corners, v, place);
        Polygons(0, polys.data(), polys.size(), 6, place.data(), 24, tris, lines);
        cube = Upload(v, tris, lines);
        // A second vertex array over the cube's buffers, which adds the per-instance attributes
        // that the cube's own one lacks.
        glGenVertexArrays(1, &boxVao);
        glGenBuffers(1, &boxInstances);
        glBindVertexArray(boxVao);
        glBindBuffer(GL_ARRAY_BUFFER, cube.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cube.ebo);
        for (int a = 0; a < 3; ++a)
            glEnableVertexAttribArray(a);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 32, (void*)0);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 32, (void*)12);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 32, (void*)24);
        // Attributes 0 to 2 keep pointing at the cube's vertices; only the pointers set from here
        // on read the instance buffer.
        glBindBuffer(GL_ARRAY_BUFFER, boxInstances);
        // A matrix attribute takes one location per column, so the model matrix is four of 4 and
        // the normal matrix three of 3. The sizes add up to 39, the value of kInstanceFloats, and
        // their order must match the way Draw fills an instance.
        const int sizes[11] = {4, 4, 4, 4, 3, 3, 3, 4, 4, 3, 3};
        size_t at = 0;
        for (int a = 0; a < 11; ++a) {
            glEnableVertexAttribArray(3 + a);
            glVertexAttribPointer(3 + a, sizes[a], GL_FLOAT, GL_FALSE, kInstanceFloats * 4,
                                  (void*)(at * 4));
            // A divisor of 1 advances the attribute once per box instead of once per vertex.
            glVertexAttribDivisor(3 + a, 1);
            at += sizes[a];
        }
        glBindVertexArray(0);
    }

    void TakePart(int32_t part) {
        // A part with a negative model index adds nothing, as the loop condition fails at once.
        const int32_t model = Kxi_GetPartsModelIndex(part);
        for (int32_t sh = 0; model >= 0 && sh < Kxi_GetShapeNum(model); ++sh) {
            std::vector<float> v;
            std::vector<uint32_t> tris, lines;
            // All lists of a shape go into the same v, tris and lines, so the shape needs one
            // draw. place turns each list's own vertex numbers into places in the joint buffer.
            for (int32_t list = 0; list < Kxi_GetPrimitiveListNum(model, sh); ++list) {
                int32_t type = 0;
                uint16_t nv = 0, nn = 0, nu = 0, nc = 0, length = 0, count = 0;
                Kxi_GetPrimitiveType(model, sh, list, &type);
                Kxi_GetPrimitiveArrange(model, sh, list, &nv, &nn, &nu, &nc);
                // One element group to spare keeps the arrays from being empty when a count is 0,
                // so data() still points at storage.
                std::vector<float> pos(3u * nv + 3), nrm(3u * nv + 3, 0.0f), uv(2u * nv + 2, 0.0f),
                    col(4u * nc + 4);
                // Normals start as (0, 0, 1), which remains wherever the call below writes none.
                for (uint16_t i = 0; i < nv; ++i)
                    nrm[3 * i + 2] = 1;
                Kxi_GetPrimitiveDetail(model, sh, list, pos.data(), nrm.data(), uv.data(),
                                       col.data(), nullptr, nullptr, nullptr);
                // length is the number of entries in polys and is needed to size it; count,
                // fetched next, is the number of polygons.
                Kxi_GetPrimtivePolygonArrange(model, sh, list, &length);
                std::vector<uint16_t> polys(length + 1u);
                Kxi_GetPrimtivePolygon(model, sh, list, &count, polys.data());
                std::vector<float> listVerts;
                for (uint16_t i = 0; i < nv; ++i) {
                    listVerts.insert(listVerts.end(),
                                     {pos[3 * i], pos[3 * i + 1], pos[3 * i + 2], nrm[3 * i],
                                      nrm[3 * i + 1], nrm[3 * i + 2], uv[2 * i], uv[2 * i + 1]});
                    // The parts stand at the origin, so these positions are scene coordinates
                    // already and can widen the scene's box directly.
                    for (int k = 0; k < 3; ++k) {
                        sceneLo[k] = std::min(sceneLo[k], (double)pos[3 * i + k]);
                        sceneHi[k] = std::max(sceneHi[k], (double)pos[3 * i + k]);
                    }
                }
                std::vector<uint32_t> place;
                Share(listVerts, v, place);
                // length is passed instead of polys.size(), which is one larger because of the
                // spare entry.
                Polygons(type, polys.data(), length, count, place.data(), nv, tris, lines);
            }
            // A shape without triangles gets no buffers and no draw, though its vertices have
            // already counted towards the scene's box.
            if (!tris.empty())
                shapes.push_back(Upload(v, tris, lines));
        }
    }

    // The engine's perspective camera (row vectors: a point times the matrix), near and far from
    // the scene's box along the view.
    void Camera(const View& v, double m[16], double& nearZ, double& farZ, double d[3]) const {
        auto norm = [](double* a) {
            double l = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
            if (l > 0)
                for (int i = 0; i < 3; ++i)
                    a[i] /= l;
        };
        auto dot = [](const double* a, const double* b) {
            return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
        };
        d[0] = v.dir[0];
        d[1] = v.dir[1];
        d[2] = v.dir[2];
        norm(d);
        // Looking along +y, d is (0, 1, 0), which gives r = (1, 0, 0) to the right and u = r x d =
        // (0, 0, 1) upwards.
        double r[3] = {d[1], -d[0], 0}; // d x (0, 0, 1)
        norm(r);
        double u[3] = {r[1] * d[2] - r[2] * d[1], r[2] * d[0] - r[0] * d[2],
                       r[0] * d[1] - r[1] * d[0]};
        double lo = 1e300, hi = -1e300;
        // The bits of i pick the low or high end on each axis, so lo and hi become the smallest
        // and largest distance of the box's corners along the view.
        for (int i = 0; i < 8; ++i) {
            double c[3] = {(i & 1 ? sceneHi : sceneLo)[0] - v.eye[0],
                           (i & 2 ? sceneHi : sceneLo)[1] - v.eye[1],
                           (i & 4 ? sceneHi : sceneLo)[2] - v.eye[2]};
            lo = std::min(lo, dot(c, d));
            hi = std::max(hi, dot(c, d));
        }
        // hi is widened first because lo depends on it. A box from 100 to 200 ahead gives hi 214
        // and lo 98. With the eye inside the box lo * 0.98 is negative and one of the other two
        // bounds takes over, which keeps the near plane in front of the eye and far / near at 5000
        // or less.
        hi = hi * 1.02 + 10;
        lo = std::max({lo * 0.98, hi / 5000, 1.0});
        // With the whole box behind the eye hi can fall below lo: a largest distance of -100 gives
        // hi -92 and lo 1. The range then becomes 1 to 1001, so the divisions by hi - lo stay
        // valid.
        if (hi <= lo)
            hi = lo + 1000;
        nearZ = lo;
        farZ = hi;
        // The clamp keeps the tangent finite and above zero. A fov of 90 gives sx = 1, and in an
        // 800 by 600 picture sy = 1.333, so a unit covers as many pixels upwards as sideways.
        const double sx = 1 / std::tan(std::clamp(v.fov, 0.01, 179.0) * M_PI / 180 / 2);
        const double sy = sx * w / h;
        const double* axes[3] = {r, u, d};
        double rows[3][4];
        // Each row turns a scene point into its distance along one camera axis; the fourth entry
        // subtracts the eye's own distance.
        for (int i = 0; i < 3; ++i) {
            rows[i][0] = axes[i][0];
            rows[i][1] = axes[i][1];
            rows[i][2] = axes[i][2];
            rows[i][3] = -dot(v.eye, axes[i]);
        }
        // Maps depth so that, after the division by w, near lands on -1 and far on 1. With lo 1
        // and hi 1001, A is 1.002 and B is -2.002: depth 1 gives -1, and depth 1001 gives 1001,
        // which over w = 1001 is 1.
        const double A = (hi + lo) / (hi - lo), B = -2 * hi * lo / (hi - lo);
        for (int k = 0; k < 4; ++k) {
            // Row k belongs to the point's component k, and the column to the clip coordinate. GL
            // reads the same 16 numbers column by column, so they go to the shader untransposed.
            // The last column is the distance along the view, which becomes w.
            m[k * 4 + 0] = sx * rows[0][k];
            m[k * 4 + 1] = sy * rows[1][k];
            m[k * 4 + 2] = A * rows[2][k] + (k == 3 ? B : 0);
            m[k * 4 + 3] = rows[2][k];
        }
    }

    // The engine's test for a shape whose box lies wholly beyond one side of the clip volume.
    static bool Outside(const double lo[3], const double hi[3], const double model[16],
                        const double vp[16]) {
        // The product model times vp takes a corner straight to clip space; row vectors put the
        // model matrix on the left.
        double m[16];
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c) {
                double s = 0;
                for (int k = 0; k < 4; ++k)
                    s += model[r * 4 + k] * vp[k * 4 + c];
                m[r * 4 + c] = s;
            }
        // One bit for each side of the clip volume. A bit survives only if all eight corners lie
        // beyond that same side. A box with some corners past the left and the others past the top
        // is therefore kept, even if nothing of it shows.
        unsigned outside = 0x3F;
        for (int i = 0; i < 8 && outside; ++i) {
            double x = i & 1 ? hi[0] : lo[0], y = i & 2 ? hi[1] : lo[1], z = i & 4 ? hi[2] : lo[2];
            double c[4];
            for (int k = 0; k < 4; ++k)
                c[k] = x * m[k] + y * m[4 + k] + z * m[8 + k] + m[12 + k];
            // The slight widening keeps a box that just touches a side from being dropped through
            // rounding.
            double wc = c[3] + 1e-6 * std::abs(c[3]) + 1e-9;
            unsigned bits = (c[0] < -wc) | (c[0] > wc) << 1 | (c[1] < -wc) << 2 |
                            (c[1] > wc) << 3 | (c[2] < -wc) << 4 | (c[2] > wc) << 5;
            outside &= bits;
        }
        return outside != 0;
    }

    // Model matrix, normal matrix, ambient and opacity, diffuse and shininess, specular, emission.
    static constexpr int kInstanceFloats = 16 + 9 + 4 + 4 + 3 + 3;
    // The default document's colour and sun.
    static constexpr float kAmbient[3] = {0.2f, 0.2f, 0.2f}, kDiffuse[3] = {0.8f, 0.8f, 0.8f},
                           kZero[3] = {0, 0, 0}, kShininess = 64;
    static constexpr float kLightDiffuse[3] = {1, 1, 1}, kLightAmbient[3] = {0.3f, 0.3f, 0.3f},
                           kLightPos[3] = {0, 0, 10000}, kLightAtten[3] = {1, 0, 0};

    // Sets what is the same for the whole frame and leaves p in use, which the per-shape uniforms
    // and the draw calls in Draw rely on.
    void FrameUniforms(const Program& p, const View& v, const double vp[16], double nearZ,
                       double farZ, const double d[3]) const {
        glUseProgram(p.id);
        float f[16];
        for (int i = 0; i < 16; ++i)
            f[i] = (float)vp[i];
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, f);
        glUniform1i(p.parallel, 0);
        glUniform3f(p.eye, (float)v.eye[0], (float)v.eye[1], (float)v.eye[2]);
        glUniform3f(p.forward, (float)d[0], (float)d[1], (float)d[2]);
        glUniform1i(p.lit, 1);
        glUniform1i(p.texOn, 0);
        glUniform1i(p.envOn, 0);
        // The length is already close to 1 (about 0.999995); the division removes the rest.
        const double sun[3] = {0.5, 0.5, -0.7071};
        const double l = std::sqrt(sun[0] * sun[0] + sun[1] * sun[1] + sun[2] * sun[2]);
        const float dir[3] = {(float)(sun[0] / l), (float)(sun[1] / l), (float)(sun[2] / l)};
        glUniform3fv(p.lightDiffuse, 1, kLightDiffuse);
        glUniform3fv(p.lightAmbient, 1, kLightAmbient);
        glUniform3fv(p.lightPos, 1, kLightPos);
        glUniform3fv(p.lightDir, 1, dir);
        glUniform3fv(p.lightAtten, 1, kLightAtten);
        glUniform1f(p.lightCos, 1);
        glUniform1f(p.spotExp, 12);
        // Keeps the shadow sampler off units 0 and 1, which Build gave to the other two samplers.
        glUniform1i(p.shadowMap, 7);
        glUniform1i(p.shadowLight, -1);
        glUniform1i(p.fogMode, 0);
        glUniform1f(p.fogDensity, 0);
        glUniform1f(p.fogA, 0);
        glUniform1f(p.fogNear, (float)nearZ);
        glUniform1f(p.fogFar, (float)farZ);
        glUniform3f(p.fogColor, 1, 1, 1);
    }

    // One frame of the pane on white: every shape in view (or, dragging, every shape's box), then
    // the picture read back top row first.
    void Draw(const View& v, bool asBoxes) {
        // Another context may have become current on this thread since the last frame, and GL
        // calls would then go there.
        eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx);
        double vp[16], nearZ, farZ, d[3];
        Camera(v, vp, nearZ, farZ, d);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glViewport(0, 0, w, h);
        glClearColor(1, 1, 1, 1);
        glClearDepth(1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // With culling off, faces are drawn whichever way their corners turn.
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        drawn = 0;
        if (asBoxes) {
            const Program& p = boxes;
            FrameUniforms(p, v, vp, nearZ, farZ, d);
            instances.clear();
            for (const Shape& s : shapes) {
                double m[16] = {};
                // Stretches the unit cube to the shape's box: m[0], m[5] and m[10] are the extents
                // and m[12] to m[14] the low corner. A flat shape with z 5 throughout gets a
                // thickness of 0.001, which keeps the reciprocals below finite.
                for (int k = 0; k < 3; ++k) {
                    m[k * 5] = std::max(s.hi[k] - s.lo[k], 1e-3);
                    m[12 + k] = s.lo[k];
                }
                m[15] = 1;
                const double unitLo[3] = {0, 0, 0}, unitHi[3] = {1, 1, 1};
                if (Outside(unitLo, unitHi, m, vp))
                    continue;
                // The pointer holds only until the next insert, which may move the storage, so the
                // instance is filled within this pass.
                float* f = &*instances.insert(instances.end(), kInstanceFloats, 0.0f);
                for (int i = 0; i < 16; ++i)
                    f[i] = (float)m[i];
                // For a pure scaling the normal matrix is the reciprocal diagonal, at floats 16,
                // 20 and 24: an extent of 4 gives 0.25.
                for (int k = 0; k < 3; ++k)
                    f[16 + k * 4] = (float)(1 / m[k * 5]);
                // Ambient is at 25, opacity at 28, diffuse at 29 and shininess at 32. Specular and
                // emission, 33 to 38, keep the zeros they were inserted with.
                std::copy(kAmbient, kAmbient + 3, f + 25);
                f[28] = 1;
                std::copy(kDiffuse, kDiffuse + 3, f + 29);
                f[32] = kShininess;
            }
            if (!instances.empty()) {
                glBindVertexArray(boxVao);
                glBindBuffer(GL_ARRAY_BUFFER, boxInstances);
                // Gives the buffer new storage but keeps its name, so the pointers recorded in
                // boxVao stay valid.
                glBufferData(GL_ARRAY_BUFFER, instances.size() * 4, instances.data(),
                             GL_STREAM_DRAW);
                glDrawElementsInstanced(GL_TRIANGLES, cube.triCount, cube.indexType, nullptr,
                                        (GLsizei)(instances.size() / kInstanceFloats));
                ++drawn;
            }
        } else {
            const Program& p = scene;
            FrameUniforms(p, v, vp, nearZ, farZ, d);
            const double identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            const float model[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            const float normal[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
            for (const Shape& s : shapes) {
                // Without a model transform the shape's own box is tested as it is.
                if (Outside(s.lo, s.hi, identity, vp))
                    continue;
                glUniformMatrix4fv(p.model, 1, GL_FALSE, model);
                glUniformMatrix3fv(p.normal, 1, GL_FALSE, normal);
                glUniform3fv(p.ambient, 1, kAmbient);
                glUniform3fv(p.diffuse, 1, kDiffuse);
                glUniform3fv(p.specular, 1, kZero);
                glUniform3fv(p.emission, 1, kZero);
                glUniform1f(p.opacity, 1);
                glUniform1f(p.shininess, kShininess);
                glBindVertexArray(s.vao);
                // What the engine sets for a shape without pictures before its draw.
                glUniform1i(p.texOn, 0);
                // These repeat values set just above. They change nothing in the picture but
                // belong to the work being timed, so dropping them would make the comparison
                // uneven.
                glUniform3fv(p.specular, 1, kZero);
                glUniform3fv(p.emission, 1, kZero);
                glUniform1f(p.shininess, kShininess);
                glUniform1i(p.texMode, 0);
                glUniform1i(p.envOn, 0);
                glUniform1f(p.reflect, 0);
                glDrawElements(GL_TRIANGLES, s.triCount, s.indexType, nullptr);
                ++drawn;
            }
        }
        glBindVertexArray(0);
        // Rows of w * 4 bytes are always multiples of 4, so GL adds no padding and the stride
        // below holds.
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        // Reading into client memory waits until the drawing is finished, so a timing around Draw
        // includes the rendering itself.
        glReadPixels(0, 0, w, h, GL_BGRA, GL_UNSIGNED_BYTE, pixels.data());
        const size_t stride = (size_t)w * 4;
        // Swaps rows from both ends inwards. With h = 5 rows 0 and 4 and rows 1 and 3 change
        // places, and the middle one stays.
        for (int y = 0; y < h / 2; ++y) { // GL's first row is the bottom one
            unsigned char* a = pixels.data() + y * stride;
            unsigned char* b = pixels.data() + (h - 1 - y) * stride;
            std::memcpy(row.data(), a, stride);
            std::memcpy(a, b, stride);
            std::memcpy(b, row.data(), stride);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    // Resetting ctx at the end makes a second call return at once. The display is not terminated:
    // EGL hands out the same display for the same platform arguments, so ending it would also hit
    // other contexts on it in the process.
    void Close() {
        if (ctx == EGL_NO_CONTEXT)
            return;
        // Deletions act on the current context, so this one has to be current first. Names that
        // are still 0 are ignored.
        eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, ctx);
        for (Shape* s : {&cube}) {
            glDeleteVertexArrays(1, &s->vao);
            glDeleteBuffers(1, &s->vbo);
            glDeleteBuffers(1, &s->ebo);
        }
        for (Shape& s : shapes) {
            glDeleteVertexArrays(1, &s.vao);
            glDeleteBuffers(1, &s.vbo);
            glDeleteBuffers(1, &s.ebo);
        }
        glDeleteVertexArrays(1, &boxVao);
        glDeleteBuffers(1, &boxInstances);
        glDeleteProgram(scene.id);
        glDeleteProgram(boxes.id);
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &color);
        glDeleteRenderbuffers(1, &depth);
        // A context that is still current is only marked by eglDestroyContext, so it is released
        // first.
        eglMakeCurrent(dpy, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(dpy, ctx);
        ctx = EGL_NO_CONTEXT;
    }
};

// How two pictures of the same size agree: the share of pixels that are the same, and the largest
// difference of a channel among the others.
struct PictureAgreement {
    // A share from 0 to 1, not a percentage.
    double same = 0;
    int largest = 0;
};
// Both pictures need 4 bytes a pixel without row padding. The fourth byte, alpha, is left out of
// the comparison.
inline PictureAgreement Compare(const unsigned char* a, const unsigned char* b, size_t pixels) {
    PictureAgreement r;
    size_t same = 0;
    for (size_t i = 0; i < pixels; ++i) {
        // The largest difference over the three colour channels: (10, 20, 30) against (12, 20, 25)
        // gives 5. The bytes are promoted to int before the subtraction, so it cannot wrap.
        int d = 0;
        for (int k = 0; k < 3; ++k)
            d = std::max(d, std::abs(a[4 * i + k] - b[4 * i + k]));
        same += d == 0;
        r.largest = std::max(r.largest, d);
    }
    // Three equal pixels of four give 0.75. Pictures without pixels count as fully equal, which
    // also avoids dividing by zero.
    r.same = pixels ? double(same) / pixels : 1;
    return r;
}
