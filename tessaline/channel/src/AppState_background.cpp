#include "channel/AppState.h"

#include <kx3d/kx3d.h>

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
    for (int32_t pane = 0; pane < 4; ++pane)
        Kxi_SetBackColor(pane, colour);
    if (kind == 0) {
        Kxi_ClearBackImage();
        Kxi_SetBackInfo(0, mode, "");
        return true;
    }
    const QByteArray p = path.toUtf8();
    if (Kxi_SetBackImage(p.constData()) < 0)
        return false;
    Kxi_SetBackInfo(1, mode, p.constData());
    return true;
}

} // namespace tessaline::AppState
