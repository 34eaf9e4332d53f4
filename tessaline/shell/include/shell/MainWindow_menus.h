// The main window's menu tree: every designed item by its given name and array index, and the
// click handlers the subsystems bind to them.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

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
// Array members loaded and unloaded at run time; choosing one runs its command as choosing a
// member of the form's own does.
MenuItem& AddMenuMember(QMenu* menu, const QString& name, int16_t index, const QString& caption);
void RemoveMenuMember(const QString& name, int16_t index);
// Unloads every member of the array loaded with an index above the one given.
void RemoveMenuMembersAbove(const QString& name, int16_t index);

using MenuHandler = std::function<void(int16_t Index)>;
// The owner's answers about its items, asked when a user or the code would see them (the menu
// opens, a key is pressed, Menu(...).Enabled() is read, the command is run): nothing is pushed
// to the items and nothing is asked while the window idles. Each gets the member index (-1
// outside an array). An empty function, or an answer of nullopt (nothing decided yet), leaves
// that state to the item itself: its state at load, or what the code set on it.
struct MenuState {
    std::function<std::optional<bool>(int16_t Index)> enabled;
    std::function<std::optional<bool>(int16_t Index)> checked;
};
// name is an item's name, or "Name(i)" for one member of an array whose other members wait for
// their own commands.
void SetMenuHandler(const QString& name, MenuHandler handler);
void SetMenuHandler(const QString& name, MenuHandler handler, MenuState state);
// The answers alone, for the items of that name or for one "Name(i)" (which comes before the
// array's own); the command bound stays.
void SetMenuState(const QString& name, MenuState state);
// Runs the handler bound to the items of that name, as choosing the item does (toolbar buttons
// reach the menu commands this way), whether the item is enabled or not; nothing when none is
// bound.
void RunMenuCommand(const QString& name, int16_t index = -1);
// Whether a handler is bound to the items of that name (or to that "Name(i)").
bool HasMenuHandler(const QString& name);
// The items that run a command (no submenu, no separator) and that a user can reach now: shown,
// under shown menus. Keys are "Name" or "Name(i)", in menu order.
QStringList ReachableMenuCommands();

// The menus of the Tessalux edition, once when the window object is made: the setback-line
// check, bulk exterior change, 3D DXF, DIDUDO and Google Earth exports, reference manual and
// thumbnail-ratio perspective hidden (the documents show the edition's SketchUp import).
void SetupTessaluxMenus();

} // namespace tessaline::MainWindow

namespace tessaline::QW_MAIN {
// Once at load: the keys of the commands that the key handlers serve, shown after a tab in
// their menu captions.
void SetMenuShortcutTexts();
} // namespace tessaline::QW_MAIN
