// The main window's menu tree: every designed item by its given name and array index, and the
// click handlers the subsystems bind to them.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class MenuItem;
class QMenu;

namespace tessaline::MainWindow {

// The item of that name (and index, for an array member); run-time error 340 when missing.
MenuItem& Menu(const QString& name, int16_t index = -1);
bool HasMenu(const QString& name, int16_t index = -1);
// The top menu or submenu of an item that has children (the pop-up menus included).
QMenu* SubMenu(const QString& name, int16_t index = -1);

// What choosing an item runs: the handler gets the member index (-1 outside an array). An
// item without a handler does nothing.
// Array members loaded and unloaded at run time.
MenuItem& AddMenuMember(QMenu* menu, const QString& name, int16_t index, const QString& caption);
void RemoveMenuMember(const QString& name, int16_t index);

using MenuHandler = std::function<void(int16_t Index)>;
// name is an item's name, or "Name(i)" for one member of an array whose other members wait for
// their own commands.
void SetMenuHandler(const QString& name, MenuHandler handler);
// Runs the handler bound to the items of that name, as choosing the item does (toolbar buttons
// reach the menu commands this way); nothing when none is bound.
void RunMenuCommand(const QString& name, int16_t index = -1);
// Whether a handler is bound to the items of that name (or to that "Name(i)").
bool HasMenuHandler(const QString& name);
// The items that run a command (no submenu, no separator) and that a user can reach now: shown,
// under shown menus. Keys are "Name" or "Name(i)", in menu order.
QStringList ReachableMenuCommands();

// The menus of the Tessalux edition, once when the window object is made: the SketchUp import
// shown; the setback-line check, bulk exterior change, 3D DXF, DIDUDO and Google Earth exports,
// reference manual and thumbnail-ratio perspective hidden.
void SetupTessaluxMenus();

} // namespace tessaline::MainWindow

namespace tessaline::QW_MAIN {
// Once at load: the keys of the commands that the key handlers serve, shown after a tab in
// their menu captions.
void SetMenuShortcutTexts();
} // namespace tessaline::QW_MAIN
