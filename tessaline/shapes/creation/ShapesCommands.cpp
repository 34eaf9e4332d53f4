#include "shapes/ShapesCommands.h"

#include "shapes/MenuItemStates.h"
#include "shapes/Mdl_Forms.h"
#include "shapes/ModelCreateDefaultForm.h"
#include "shapes/ShapesState.h"
#include "shell/MainWindow_menus.h"
#include "shell/MenuRows.h"
#include "ui/UiState.h"

namespace tessaline {

namespace shapes {

namespace {
const MenuDecisions& Record() {
    return Shapes().ModeMenus;
}
} // namespace

void ModeMenus(const QW_UICTL::CommandModeContext& c) {
    // A mode change ends a creation; drawing one shows the kind being drawn.
    MainWindow::CheckShapeCreateMenu(-1);
    if (c.Mode == CommandMode::ShapeDrawing)
        MainWindow::CheckShapeCreateMenu(Ui().CurrentShapeKind);
    // New shapes are made while viewing, selecting or drawing one; a dialog, the walk and the
    // lighting palettes keep them out.
    const CommandMode mode = c.Mode;
    Shapes().ModeMenus.Enable("ModelCreateMenu",
                              mode == CommandMode::Idle || mode == CommandMode::Select ||
                                  mode == CommandMode::PartSelected ||
                                  mode == CommandMode::ShapeSelected ||
                                  mode == CommandMode::ShapeDrawing);
}

} // namespace shapes

namespace MainWindow {

void ConnectShapeCommands() {
    SetMenuHandler(QStringLiteral("ModelCreate"), [](int16_t i) { ModelCreate_Click(i); });
    SetMenuHandler(QStringLiteral("ModelCreateDefaultMenu"),
                   [](int16_t) { ModelCreateDefaultMenu_Click(); });
    SetMenuState(QStringLiteral("ModelCreateMenu"),
                 DecidedMenuState(QStringLiteral("ModelCreateMenu"), {&shapes::Record}));
}

void InstallShapesCommands() {
    QW_UICTL::AddModeMenuOwner(&shapes::ModeMenus);
    ConnectShapeCommands();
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

} // namespace MainWindow

} // namespace tessaline
