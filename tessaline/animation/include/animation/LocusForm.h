// "自動再生": the auto-play dialog of the walk-through, where the user picks a walk path or the
// tour around the house and plays it.
#pragma once

#include <cstdint>

namespace tessaline {

class LocusForm {
public:
    // Opens the dialog modally on the walk path of that index (the main window's current one).
    // least form: the auto-play dialog is not built yet; it opens nothing and plays nothing.
    // Owner: animation/, the walk-through's auto play.
    static void ShowAutoPlay(int32_t walkPathIndex);
};

} // namespace tessaline
