// The model open dialog with the comment box, from the common dialogs library ("Dlgkit.dll"),
// bound by name at its first use. Without the library the call answers 0 (nothing chosen) and
// the binder says why on the debugger channel.
#pragma once

#include <cstdint>

namespace tessaline::Dlgkit {

// buffer: capacity bytes, filled with the chosen path (UTF-8, NUL-ended); folder: where it
// starts; productKey: the product's registry key. 1 when a file was chosen.
int32_t CasarelOpenDialogEx(char* buffer, int32_t capacity, const char* folder,
                            const char* productKey);

} // namespace tessaline::Dlgkit
