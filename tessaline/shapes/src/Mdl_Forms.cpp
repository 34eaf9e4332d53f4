#include "shapes/Mdl_Forms.h"

#include "shell/MainWindow_menus.h"

namespace tessaline::Mdl_Forms {
void Mdl_SetData(int16_t) {}
bool ShowShapeDialog(int16_t) {
    return false;
}
} // namespace tessaline::Mdl_Forms

namespace tessaline::MainWindow {
// least form: no shape is created yet. Owner: shapes/, the shape creation commands.
void ModelCreate_Click(int16_t) {}
// least form: no plug-in runs yet. Owner: shapes/, the shape plug-ins.
void ModelPlugIn_Click(int16_t) {}
void ConnectShapeCommands() {
    SetMenuHandler(QStringLiteral("ModelCreate"), [](int16_t i) { ModelCreate_Click(i); });
    SetMenuHandler(QStringLiteral("ModelPlugIn"), [](int16_t i) { ModelPlugIn_Click(i); });
}
} // namespace tessaline::MainWindow

namespace tessaline::MDL_MAIN {
// least form: no rubber-band diagram is drawn yet. Owner: shapes/, the shape creation.
void ClearDragDiagram(int16_t) {}
} // namespace tessaline::MDL_MAIN
