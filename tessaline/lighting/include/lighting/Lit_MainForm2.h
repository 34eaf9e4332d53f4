// The light dialog.
#pragma once

#include <cstdint>

namespace tessaline::Lit_MainForm2 {
// Whether the view is reset when the dialog closes.
void setViewResetFlag(int16_t& flag);
bool getViewResetFlag();
} // namespace tessaline::Lit_MainForm2
