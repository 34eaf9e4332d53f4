#include "shapes/ShapesCommands.h"

#include "shapes/MenuItemStates.h"
#include "shapes/Mdl_Forms.h"
#include "shapes/ModelCreateDefaultForm.h"
#include "shapes/ShapesState.h"
#include "shell/MainWindow_menus.h"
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

} // namespace MainWindow

} // namespace tessaline
