#include "materials/Pal_Custom.h"

namespace tessaline::Pal_Custom {
// least form: the palette tabs have no customisation yet. Owner: materials/, the palette tab
// customisation.
void LoadTabTransfer() {}
// least form: nothing was loaded. Owner: materials/, the palette tab customisation.
void ReleaseTabTransfer() {}
} // namespace tessaline::Pal_Custom
