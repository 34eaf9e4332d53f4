// The user's customisation of the palette tabs (which library folders the tabs show).
#pragma once

namespace tessaline::Pal_Custom {
// Loads the tab customisation at start and releases it at quit.
void LoadTabTransfer();
void ReleaseTabTransfer();
} // namespace tessaline::Pal_Custom
