/*
 * Holds the one shared selection state, created on first call.
 */
#include "parts/CurrentSelection.h"

namespace tessaline {

CurrentSelectionState& CurrentSelection() {
    static CurrentSelectionState s;
    return s;
}

} // namespace tessaline
