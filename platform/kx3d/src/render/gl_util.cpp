#include "gl_util.h"

#include <cstdio>

namespace kx::render {
namespace {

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
    if (!vs || !fs) {
        glDeleteShader(vs);
        glDeleteShader(fs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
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

} // namespace kx::render
