/*
 * Switches the walk-home menu item, doing nothing while no such item exists.
 */
#include "animation/MenuItemStates.h"

#include <qtforms/MenuItem.h>

namespace tessaline::MainWindow {

void EnableWalkHomeItem(bool on) {
    if (HasMenu(QStringLiteral("WalkHomeMenu")))
        Menu(QStringLiteral("WalkHomeMenu")).SetEnabled(on);
}

} // namespace tessaline::MainWindow
