// The main window's layer selectors as the property sheet uses them: locked while the sheet is
// open, and an entry renamed, added or dropped after the sheet changed a part; and the base of
// the product page addresses.
#pragma once

#include <QString>

#include <cstdint>

namespace tessaline::QW_UICTL {

// Kept in the ui folder's state (ui/UiState.h).
struct QwUictlLayersValues {
    // True between LockLayerControls and UnlockLayerControls.
    bool LayerControlsLocked = false;
};
// While a dialog edits a part the navigation images and the floor tabs are greyed and the layer
// and floor lists ignore every change; there is no count, so one unlock ends any number of
// locks.
void LockLayerControls();
void UnlockLayerControls();
// The lock alone let go, the controls left as they are: a new model starts with the lists free.
void ReleaseLayerControlsLock();
// The navigation images can be clicked (true) or are greyed; nothing while the lock holds.
// Enabling leaves the return to the floor plan off when there is no floor plan to return to.
void EnableNaviImages(bool enabled);
// The part's level list entry takes its name again; a part added to both lists, then the lists
// rebuilt from the model.
void RenameLayerComboItem(int32_t part);
void AddLayerComboItem(int32_t part);
// The lists rebuilt from the model with their change events held off, which drops a part no
// longer flagged for the level list.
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
