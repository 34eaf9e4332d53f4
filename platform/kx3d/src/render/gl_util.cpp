/*
 * Builds shader programs, draws the triangle that full-view passes run on, and converts pixel
 * order between RGBA and BGRA. LinkProgram compiles both stages and hands the program to the
 * caller, who owns it. DrawFullView makes its vertex array on first use and ReleaseFullView drops
 * it, both with a context current. The pixel swap uses no OpenGL and hands each leftover from its
 * widest loop to the next narrower one.
 */
#include "gl_util.h"

#include <cstdio>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define KX_AVX2_SWAP 1
#endif
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kx::render {
namespace {

// The pieces are joined in order as one source, so a #version line belongs in the first. Returns 0
// after printing the log.
GLuint Compile(GLenum kind, const char* const* src, GLsizei count) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, count, src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        std::fprintf(stderr, "kx3d: shader: %s\n", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

GLuint g_emptyVao = 0;

} // namespace

GLuint LinkProgram(const char* vertex, std::initializer_list<const char*> fragment) {
    GLuint vs = Compile(GL_VERTEX_SHADER, &vertex, 1);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment.begin(), (GLsizei)fragment.size());
    // Both stages are compiled before the test, so one run shows the errors of both. Deleting
    // shader 0 is ignored.
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // An attached shader is only marked here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        std::fprintf(stderr, "kx3d: program: %s\n", log);
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Vertices 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3), and the long side passes through (1,1),
// so the whole view is covered without a diagonal seam.
const char* const kFullViewVS = R"(#version 330 core
out vec2 vUV;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUV = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

void DrawFullView() {
    // Core profile draws need a vertex array even when the shader makes its own corners.
    if (!g_emptyVao)
        glGenVertexArrays(1, &g_emptyVao);
    glBindVertexArray(g_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

void ReleaseFullView() {
    if (g_emptyVao)
        glDeleteVertexArrays(1, &g_emptyVao);
    g_emptyVao = 0;
}

#ifdef KX_AVX2_SWAP
namespace {
// Eight pixels a step, one byte shuffle each, on a processor that has it: rows in the cache go in
// about a third of the time of the shifts and masks below. The picture's read-back waits for it.
__attribute__((target("avx2"))) size_t SwapEights(const uint8_t* from, uint8_t* to, size_t n) {
    // The shuffle works within each 16-byte half, so the same indices appear twice.
    const __m256i order = _mm256_setr_epi8(2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15, 2,
                                           1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i x = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 4 * i));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + 4 * i), _mm256_shuffle_epi8(x, order));
    }
    // The number of pixels done, a multiple of eight: of 21 it does 16, the SSE2 loop 4 and the
    // last loop 1.
    return i;
}

const bool kHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();
} // namespace
#endif

// The two buffers must not overlap: the last loop writes a pixel's first byte before it reads that
// byte as the source of the third.
void SwapRedAndBlue(const uint8_t* from, uint8_t* to, size_t n) {
    size_t i = 0;
#ifdef KX_AVX2_SWAP
    if (kHasAvx2)
        i = SwapEights(from, to, n);
#endif
#ifdef __SSE2__
    const __m128i greenAlpha = _mm_set1_epi32(int(0xFF00FF00u));
    const __m128i redBlue = _mm_set1_epi32(0x00FF00FF);
    for (; i + 4 <= n; i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + 4 * i));
        const __m128i rb = _mm_and_si128(x, redBlue);
        // The bytes 11 22 33 44 load as 0x44332211. Masking leaves 0x00330011, the two shifts make
        // 0x00110033, and with green and alpha put back the bytes are 33 22 11 44.
        const __m128i br = _mm_or_si128(_mm_slli_epi32(rb, 16), _mm_srli_epi32(rb, 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + 4 * i),
                         _mm_or_si128(_mm_and_si128(x, greenAlpha), br));
    }
#endif
    for (; i < n; ++i) {
        to[4 * i] = from[4 * i + 2];
        to[4 * i + 1] = from[4 * i + 1];
        to[4 * i + 2] = from[4 * i];
        to[4 * i + 3] = from[4 * i + 3];
    }
}

} // namespace kx::render
