#include "shapes/MenuItemStates.h"

#include "shell/MainWindow_menus.h"

#include <qtforms/MenuItem.h>

namespace tessaline::MainWindow {

void HidePlugInItems() {
    if (HasMenu(QStringLiteral("SeparatoPlugIn")))
        Menu(QStringLiteral("SeparatoPlugIn")).SetVisible(false);
    MenuItem& first = Menu(QStringLiteral("ModelPlugIn"), 0);
    first.SetEnabled(false);
    first.SetVisible(false);
}

void ShowPlugInItem(QMenu* menu, int16_t index, const QString& caption, bool shown) {
    MenuItem& item = HasMenu(QStringLiteral("ModelPlugIn"), index)
                         ? Menu(QStringLiteral("ModelPlugIn"), index)
                         : AddMenuMember(menu, QStringLiteral("ModelPlugIn"), index, caption);
    item.SetCaption(caption);
    item.SetEnabled(shown);
    item.SetVisible(shown);
}

QString PlugInItemCaption(int16_t index) {
    return Menu(QStringLiteral("ModelPlugIn"), index).Caption();
}

} // namespace tessaline::MainWindow
