#include "channel/AppState.h"

#include "channel/ChannelRequests.h"

#include <kx3d/kx3d.h>

namespace tessaline::AppState {

namespace {
bool IsKeptPicture(int32_t type, const QString& path) {
    return type == 1 && path.compare(QLatin1String("<extblock>"), Qt::CaseInsensitive) == 0;
}

// The three drawing panes take the colour here; the background module sets the perspective
// pane's. Undo brings the colour back the same way, or those panes keep the undone one.
void SetPaneColours(int32_t colour) {
    if (colour != -1)
        for (int32_t pane = 0; pane < 3; ++pane)
            Kxi_SetBackColor(pane, colour);
}
} // namespace

void GetBGInfo(int32_t& nType, int32_t& nColor, int32_t& nMode, QString& sPath) {
    char buf[1024] = {};
    int32_t k = 0, m = 0;
    Kxi_GetBackInfo(&k, &m, buf);
    buf[sizeof buf - 1] = '\0';
    nType = k != 0 ? 1 : 0;
    nMode = m;
    sPath = nType == 1 ? QString::fromUtf8(buf) : QString();
    int32_t c = 0;
    Kxi_GetBackColor(3, &c);
    nColor = c;
}

// A background that cannot be shown changes no pane.
bool ApplyBackground(int32_t type, int32_t colour, int32_t mode, const QString& path) {
    const channel::PaletteRequests& h = channel::PaletteRequestsTable();
    if (!h.SetBackground)
        return false;
    bool shown = false;
    // The picture kept inside the model is taken out first and applied without keeping it again.
    if (IsKeptPicture(type, path)) {
        const QString file = h.GetExtendBackImageFile ? h.GetExtendBackImageFile() : QString();
        shown = !file.isEmpty() && h.SetBackground(1, colour, file, mode, false, true);
    } else {
        shown = h.SetBackground(type, colour, path, mode, true, true);
    }
    if (shown)
        SetPaneColours(colour);
    return shown;
}

void RestoreBackground(int32_t type, int32_t colour, int32_t mode, const QString& path) {
    SetPaneColours(colour);
    const channel::PaletteRequests& h = channel::PaletteRequestsTable();
    if (IsKeptPicture(type, path)) {
        if (h.RestoreExtendBackImage)
            h.RestoreExtendBackImage();
    } else if (h.SetBackground) {
        h.SetBackground(type, colour, path, mode, false, true);
    }
}

} // namespace tessaline::AppState
