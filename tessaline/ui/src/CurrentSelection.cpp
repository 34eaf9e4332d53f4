#include "ui/CurrentSelection.h"

namespace tessaline {

CurrentSelectionState& CurrentSelection() {
    static CurrentSelectionState s;
    return s;
}

} // namespace tessaline
