#include "parts/Lev_WindowForm.h"

namespace tessaline::Lev_WindowForm {
// least form: the level window is never loaded yet. Owner: parts/, the parts level window.
bool IsLoaded() { return false; }
// least form: nothing to unload. Owner: parts/, the parts level window.
void Unload() {}
} // namespace tessaline::Lev_WindowForm
