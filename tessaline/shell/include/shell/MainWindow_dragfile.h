// The file of the palette item being carried, as the drop targets read it.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::MainWindow {

// Folder (ending in "/"), file name, width, height, length and file kind of the carried palette
// item: 1 when there is one, 0 with the outputs untouched.
// least form: images deeper than 24 bits are handed on as they are, not converted into the
// user's texture folder. Owner: the main window's drag and drop (the dropped file's
// information).
int16_t DragFileInfo(QString& folder, QString& name, int32_t& width, int32_t& height,
                     int32_t& length, int16_t& format);

} // namespace tessaline::MainWindow
