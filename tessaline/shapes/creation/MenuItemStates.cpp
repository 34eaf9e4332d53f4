#include "shapes/MenuItemStates.h"

#include "shell/MainWindow_menus.h"
#include "shell/MenuRows.h"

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

namespace {
// The shapes' items, each block opened by the row it follows.
const MenuRow kMenuRows[] = {
    MenuRowsAfter("MeasureMenu"),
    {1, "sept1", -1, u"-", "", 0},
    {1, "ModelCreateMenu", -1, u"基本形状入力(&S)", "", 0},
    {2, "ModelCreate", 0, u"床／天井(&0)", "", 0},
    {2, "ModelCreate", 1, u"壁(&1)", "", 0},
    {2, "ModelCreate", 2, u"屋根(&2)", "", 0},
    {2, "ModelCreate", 3, u"球体(&3)", "", 0},
    {2, "ModelCreate", 4, u"直方体(&4)", "", 0},
    {2, "ModelCreate", 5, u"円柱／円錐(&5)", "", 0},
    {2, "ModelCreate", 6, u"角柱／角錐(&6)", "", 0},
    {2, "ModelCreate", 7, u"輪(&7)", "", 0},
    {2, "ModelCreate", 8, u"回転体(&8)", "", 0},
    {2, "ModelCreate", 9, u"押し出し(&9)", "", 0},
    {2, "ModelCreate", 10, u"掃引体(&A)", "", 0},
    {2, "ModelCreate", 11, u"プラグイン(&P)...", "", kMenuHidden},
    {2, "SeparatoPlugIn", -1, u"-", "", 0},
    {2, "ModelPlugIn", 0, u"プラグイン", "", 0},
    MenuRowsAfter("ObjectRelEnvMenu"),
    {1, "ModelCreateDefaultMenu", -1, u"新規形状作成方法の設定(&N)...", "", 0},
};
} // namespace

void AddShapesMenuRows() { AddMenuRows(kMenuRows); }

} // namespace tessaline::MainWindow
