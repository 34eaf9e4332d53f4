#include "shapes/MenuItemStates.h"

#include "shapes/MDL_MAIN.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "view/ViewState.h"

#include <qtforms/MenuItem.h>

namespace tessaline::MainWindow {

void CheckShapeCreateMenu(int16_t kind) {
    const QString name = QStringLiteral("ModelCreate");
    for (int16_t i = 0; i <= 10; ++i)
        if (HasMenu(name, i))
            Menu(name, i).SetChecked(false);
    if (HasMenu(name, 11))
        Menu(name, 11).SetEnabled(Shell().PluginMenuShow != 0);
    if (kind == -1 && View().DrawLinesMode == 1)
        for (int16_t pane = 0; pane <= 3; ++pane)
            MDL_MAIN::ClearDragDiagram(pane);
    // Shape kinds 1 to 8 are items 3 to 10, the wall 1, the roof 2, the floor or ceiling 0.
    int16_t item = -1;
    if (kind >= 1 && kind <= 8)
        item = static_cast<int16_t>(kind + 2);
    else if (kind == 9)
        item = 1;
    else if (kind == 10)
        item = 2;
    else if (kind == 99)
        item = 0;
    if (item >= 0 && HasMenu(name, item))
        Menu(name, item).SetChecked(true);
}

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
