/*
 * Makes the main window's optional menu items visible, most of them from a table, and offers the
 * DXF export item only when a converter path is set.
 */
#include "app/MainWindow_toolbars.h"
#include "documents/MenuItemStates.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindow_menus.h"
#include "shell/MainWindow_programfiles.h"
#include "shell/ShellState.h"

#include <qtforms/MenuItem.h>

#include <QFileInfo>

namespace tessaline::MainWindow {

void ShowOptionalMenus() {
    struct Row {
        const char* name;
        int16_t index;
        bool enable; // separators are only shown
    };
    // An item is found by name and index together: ExportDataMenu takes three rows, for indexes 0,
    // 1 and 2.
    const Row rows[] = {
        {"SetObjectMenu", -1, true},
        {"separator27", -1, false},
        {"ModelActionMenu", -1, true},
        {"RouteMenu", -1, true},
        {"SensorMenu", -1, true},
        {"PaletteShowMenu", -1, true},
        {"ImportDataMenu", 1, true},
        {"WriteMenu", 2, true},
        {"ExecuteXQVMenu", -1, true},
        {"ExportDataMenu", 0, true},
        {"ExportDataMenu", 1, true},
        {"ExportDataMenu", 2, true},
        {"CopyMenu", 1, true},
        {"OutlineModeMenu", -1, true},
        {"WhiteModelModeMenu", -1, true},
        {"DispModeMenu", 5, true},
        {"separator45", -1, false},
        {"FovySelectMenuA", 0, true},
        {"FovySelectMenuA", 1, false},
        {"Separator99_3", -1, false},
        {"ColorEditMenu", -1, true},
        {"MakeColorFileMenu", -1, true},
        {"AddPartsToListMenu", -1, true},
    };
    for (const Row& r : rows) {
        MenuItem& item = Menu(QString::fromLatin1(r.name), r.index);
        // A false flag leaves the enabled state as it was and does not disable the item:
        // FovySelectMenuA 1 is shown in whatever state it already had.
        if (r.enable)
            item.SetEnabled(true);
        item.SetVisible(true);
    }
    // The path is set before the next line tests Shell().DxfConverterPath, where an empty path
    // means the item is not offered.
    SetDxfConverterPath(GetDxfConverterPath());
    OfferDxfExportItem(!Shell().DxfConverterPath.isEmpty());
    Menu(QStringLiteral("HelpHLPMenu"), 2).SetVisible(false);
    for (const auto& [name, index] :
         {std::pair{"GazouKakouMenu", 1}, std::pair{"DiagMenu", 2}, std::pair{"EnvMenu", 1}}) {
        // The pairs deduce their index as int, hence the cast to int16_t.
        MenuItem& item = Menu(QString::fromLatin1(name), int16_t(index));
        item.SetEnabled(true);
        item.SetVisible(true);
    }
}

} // namespace tessaline::MainWindow
