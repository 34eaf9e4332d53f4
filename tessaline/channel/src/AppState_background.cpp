#include "channel/AppState.h"

#include <kx3d/kx3d.h>
#include <materials/Bak_Image.h>

namespace tessaline::AppState {

void GetBGInfo(int32_t& kind, int32_t& colour, int32_t& mode, QString& path) {
    char buf[1024] = {};
    int32_t k = 0, m = 0;
    Kxi_GetBackInfo(&k, &m, buf);
    kind = k != 0 ? 1 : 0;
    mode = m;
    path = kind == 1 ? QString::fromUtf8(buf) : QString();
    int32_t c = 0;
    Kxi_GetBackColor(3, &c);
    colour = c;
}

bool SetBGInfo(int32_t kind, int32_t colour, int32_t mode, const QString& path) {
    if (kind == -1)
        return true;
    if (colour != -1)
        for (int32_t pane = 0; pane < 3; ++pane)
            Kxi_SetBackColor(pane, colour);
    // The picture kept inside the model is taken out first and applied without keeping it again.
    if (kind == 1 && path.compare(QLatin1String("<extblock>"), Qt::CaseInsensitive) == 0) {
        const QString file = Bak_Image::GetExtendBackImageFile();
        if (file.isEmpty())
            return false;
        return Bak_Image::SetBackground(1, colour, file, mode, false, true);
    }
    return Bak_Image::SetBackground(kind, colour, path, mode, true, true);
}

} // namespace tessaline::AppState
