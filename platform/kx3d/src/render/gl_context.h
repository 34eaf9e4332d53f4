// The one OpenGL 3.3 core context every pane draws in, made through EGL without a window
// (Mesa's surfaceless platform, or the first EGL device), so drawing needs no display server.
#pragma once

#include <string>

namespace kx::render {

// Makes the context current, creating it on first use. False when no context can be made.
bool MakeCurrent();
void DestroyContext();
// GL_RENDERER of the context, empty before it exists.
std::string RendererName();

} // namespace kx::render
