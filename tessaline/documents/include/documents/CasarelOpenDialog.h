// The model open dialog with preview of the common dialogs library, in its least form: a file
// dialog for model files that shows the chosen file's comment and picture.
#pragma once

#include <cstdint>

namespace tessaline::Dlgkit {

// buffer: capacity bytes, filled with the chosen path (UTF-8, NUL-ended); folder: where it
// starts; productKey: the product's registry key. 1 when a file was chosen.
int32_t CasarelOpenDialogEx(char* buffer, int32_t capacity, const char* folder,
                            const char* productKey);

} // namespace tessaline::Dlgkit
