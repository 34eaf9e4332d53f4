// The parts level window: the tree of the model's levels beside the panes.
#pragma once

namespace tessaline::Lev_WindowForm {
// The window's open flag, set by its load and cleared by its unload.
bool IsLoaded();
void Unload();
} // namespace tessaline::Lev_WindowForm
