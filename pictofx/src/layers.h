// The composition of a session's layers, shared by the painterly effects.
#pragma once

#include <cstdint>

namespace davuz::imgfx {

// Paints the layers onto the base picture and stores the composite and its alpha.
int32_t Compose();
// Compose with image-library errors caught.
int32_t GuardedCompose();

} // namespace davuz::imgfx
