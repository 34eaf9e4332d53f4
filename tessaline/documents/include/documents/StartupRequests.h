// What the documents folder has the start-up above it do while it empties the model for a new
// one or readies an opened one: the engine's state reset and the palette the special palettes
// return to. Filled by the start-up from its connect function, before any window exists; an
// entry left empty is skipped. (The window set up again and the quit are the channel's
// requests of the start-up, channel/ChannelRequests.h, which the documents share.)
#pragma once

#include <cstdint>

namespace tessaline::documents {

struct StartupRequests {
    // MainWindow::Mai_Initialize: the engine and display state reset (1) for a new model.
    void (*Mai_Initialize)(int16_t flag) = nullptr;
    // MainWindow::RestorePreviousPalette: the palette shown before a special palette shown again.
    void (*RestorePreviousPalette)() = nullptr;
};
inline StartupRequests& StartupRequestsTable() {
    static StartupRequests table;
    return table;
}

} // namespace tessaline::documents
