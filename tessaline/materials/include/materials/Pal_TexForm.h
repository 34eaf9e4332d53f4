// The texture paste-settings window: the target level, direction, method and size lists that a
// texture dropped from the palette is pasted with.
#pragma once

#include <cstdint>

namespace tessaline::Pal_TexForm {

// The lists' selected entries.
inline int16_t Pal_ObjectIndex = 2;
inline int16_t Pal_DirectionIndex = 0;
inline int16_t Pal_MethodIndex = 3;
inline int16_t Pal_SizeIndex = 2;

// Loads the window (not shown) and reads its stored settings.
void PaletteRegGet();
// Fills the lists.
void InitForm();

} // namespace tessaline::Pal_TexForm
