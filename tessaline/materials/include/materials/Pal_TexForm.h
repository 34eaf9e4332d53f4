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
// What a texture carried from the palette is pasted with: 1 puts its image into the target
// shape's present texture instead; the mapping method kind (4 and above shift the method by 4),
// the two extents, the shading bits, mirroring and the rotation in whole degrees.
// least form: the window's choices are not read yet, so these stay at their first values.
// Owner: materials/, the texture paste settings.
inline int16_t Pal_UseDefalut = 0;
inline int16_t Pal_method = 0;
inline float Pal_HDiv = 1;
inline float Pal_VDiv = 1;
inline int32_t Pal_modulation = 0;
inline int32_t Pal_reverse = 0;
inline int16_t Pal_rotate = 0;

// Loads the window (not shown) and reads its stored settings.
void PaletteRegGet();
// Fills the lists.
void InitForm();

} // namespace tessaline::Pal_TexForm
