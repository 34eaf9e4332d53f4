// The colour editor on one colour of the model.
#pragma once

#include <cstdint>

namespace tessaline {
// The number of the colour the colour and texture dialogs work on.
inline int32_t CurrentColorNumber = -1;
} // namespace tessaline

namespace tessaline::Col_MainForm2 {
// Edits colour `color` modally with the colour palette; -1 after OK, 0 otherwise.
// least form: no colour editor yet, so nothing changes and 0 comes back. Owner: materials/, the
// material dialogs.
int16_t OpenUsingPaletteFromMenu(int32_t color);
} // namespace tessaline::Col_MainForm2
