// The file of an item dragged from the palette, as the drops and the part replacement read it.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// The dragged item's file: folder with a trailing "/", name, picture size, length, file kind and
// drop kind (1 part, 2 texture, 3 colour).
struct DragFile {
    QString folder, name;
    int32_t width = 0, height = 0, length = 0, kind = 0;
    int16_t dropKind = 0;
};

} // namespace tessaline::MainWindow
