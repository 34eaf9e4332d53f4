// The one OpenGL 3.3 core context every pane draws in, made through EGL without a window
// (Mesa's surfaceless platform, or the first EGL device), so drawing needs no display server.
#pragma once

#include <string>

namespace kx::render {

// Makes the context current, creating it on first use (or taking the one StartCreating made).
// False when no context can be made.
bool MakeCurrent();
// Starts making the context on a helper thread, which then runs `warmUp` with the context
// current there and lets it go: loading the graphics driver and compiling the first program
// take place while the caller goes on. The next MakeCurrent, DestroyContext or Settle waits for
// it. Nothing happens when the context exists or is being made.
void StartCreating(void (*warmUp)());
// Waits for a context StartCreating is making; what the helper wrote is then the caller's.
void Settle();
void DestroyContext();
// GL_RENDERER of the context, empty before it exists.
std::string RendererName();

} // namespace kx::render
