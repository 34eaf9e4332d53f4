// The main window's layer selectors as the property sheet uses them: locked while the sheet is
// open, and an entry renamed, added or dropped after the sheet changed a part; and the base of
// the product page addresses.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::QW_UICTL {

// True between LockLayerControls and UnlockLayerControls.
inline bool LayerControlsLocked = false;
// least form: the lock is kept; the layer selectors follow it with their own work (ui/).
void LockLayerControls();
void UnlockLayerControls();
// The part's level list entry takes its name again; a part added to both lists, then the lists
// rebuilt from the model.
void RenameLayerComboItem(int32_t part);
void AddLayerComboItem(int32_t part);
// least form: the entry stays until the next rebuild. Owner: ui/, the layer selectors.
void RemoveLayerComboItem(int32_t part, int32_t unused);
// The first item of the install folder's "Product" file (up to a comma or the line end, its
// quotes removed); empty when there is no such file.
QString GetProductPageBase();

} // namespace tessaline::QW_UICTL

namespace tessaline::MainWindow {
// Rebuilds the layer list menu: an empty procedure, as the program has none.
void Mai_PartsLayerListToMenu();
} // namespace tessaline::MainWindow

namespace tessaline::QW_UICTL {
// Builds the level and floor lists and the floor tabs again from the model
// (QW_UICTL_floorlists.cpp).
void RefreshLayerCombo();
} // namespace tessaline::QW_UICTL
