/*
 * Describes the palette file at index PalSelFile: returns 1 with all outputs filled, or 0 with
 * none touched when the index is outside the list. The folder gets a closing slash, so folder +
 * name is a path.
 */
#include "shell/MainWindow_dragfile.h"

#include "materials/PaletteItems.h"
#include "ui/PaletteClass.h"

namespace tessaline::MainWindow {

int16_t DragFileInfo(QString& folder, QString& name, int32_t& width, int32_t& height,
                     int32_t& length, int16_t& format) {
    const PaletteClass& m = PaletteModel();
    const int32_t e = PalSelFile;
    if (e < 0 || e >= m.CurFileNum())
        return 0;
    folder = m.CurFilePath(e);
    if (!folder.endsWith(u'/'))
        folder += u'/';
    name = m.CurFileName(e);
    width = m.CurFileWidth(e);
    height = m.CurFileHeight(e);
    length = m.CurFileLength(e);
    format = static_cast<int16_t>(m.CurFileFormat(e));
    return 1;
}

} // namespace tessaline::MainWindow
