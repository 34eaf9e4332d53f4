// What the walk-through and the motions have the folders above them do: leave the palette's
// setback-line check, show the walk palette, open a part's linked file. Filled by the folder
// that owns what it does, from its connect function in the start-up's list, before any window
// exists; an entry left empty is skipped.
#pragma once

#include "shell/PaletteKind.h"

#include <QString>

#include <cstdint>

namespace tessaline::animation {

// The materials folder: the palette.
struct PaletteRequests {
    // MainWindow::SwitchShasenCheck: the setback-line check display started (0) or ended (-1).
    void (*SwitchShasenCheck)(int32_t flag) = nullptr;
    // MainWindow::Pal_ChangePalette: the palette of that kind shown.
    void (*Pal_ChangePalette)(PaletteRequest kind) = nullptr;
};
inline PaletteRequests& PaletteRequestsTable() {
    static PaletteRequests table;
    return table;
}

// The documents folder: the files linked to a part.
struct DocumentRequests {
    // QW_MAIN::OpenWithAssociatedApp: a file opened with the program its extension is set to.
    void (*OpenWithAssociatedApp)(const QString& path) = nullptr;
    // QW_MAIN::AutoSaveIdleTick: one idle minute counted, the autosave written when it is due.
    void (*IdleMinute)() = nullptr;
};
inline DocumentRequests& DocumentRequestsTable() {
    static DocumentRequests table;
    return table;
}

} // namespace tessaline::animation
