// MDL_MAIN: number texts of the shape and light dialogs.
#pragma once

#include <QString>

namespace tessaline::MDL_MAIN {
// The text as a number (blanks around it allowed); on a text that is no number the fallback,
// with a line in the application log.
float StringToFloat(const QString& text, float fallback = 0);
} // namespace tessaline::MDL_MAIN
