// The context menu of a thumbnail of the colour, texture and parts palettes (ContPalMenu with
// its elements ContSub): built anew at every right click from the palette, the tab and the
// file, its commands told apart by their captions; and the Tool menu's editing of the colours
// in use.
#pragma once

#include "shell/PaletteKind.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace tessaline::MainWindow {

struct ContSubElement {
    QString caption; // "-" a separator
    bool enabled = true;
};

// What the menu of one item depends on.
struct PaletteMenuState {
    PaletteKind paletteType = PaletteKind::None;
    bool colourInUse = false;
    bool textureInUse = false;
    bool writable = false;
    bool internetTab = false;
    bool historyTab = false;
    bool searchTab = false; // tab 0 while search results are listed
    bool developer = false;
    bool lightCopySet = false;
    bool replaceEnabled = false;
};
// The elements of the menu, top to bottom.
std::vector<ContSubElement> PaletteMenuElements(const PaletteMenuState& s);
// The state for the item of `folder` + `name` on the palette shown.
PaletteMenuState CurrentPaletteMenuState(const QString& folder, const QString& name);

// ShowPaletteContextMenu is declared with the palette's other extras (MainWindow_palette_extras.h).
void ContSub_Click(int16_t Index);
void ColorEditMenu_Click();
// The delete command of a texture (with its in-use test) or a part file.
void DeletePaletteFile(const QString& fullPath, const QString& name, bool texture);
// The palette tab menu of the palette context menu; its items are bound by the installer.
void ConnectPaletteContextMenu();

} // namespace tessaline::MainWindow
