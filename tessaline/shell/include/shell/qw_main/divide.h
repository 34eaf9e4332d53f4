// QW_MAIN: the longest edge, in millimetres, into which the faces of a 3D-ized floor plan are
// divided ("DivideLenMax" under the user's "Environment").
#pragma once

#include <cstdint>

namespace tessaline::QW_MAIN {

// The stored length; 1000 is written and returned when none is stored.
int32_t GetDivideLenMax();
void SetDivideLenMax(int32_t length);

} // namespace tessaline::QW_MAIN
