// The main window's commands on the motions of the selected part: the same dialogs the parts'
// tree opens on a node.
#include "animation/MainWindow_motions.h"

#include "animation/RouteForm.h"
#include "animation/Run_ObjectRelSetForm.h"
#include "animation/SensorDefineForm.h"
#include "animation/AnimationCommands.h"
#include "shell/MainWindow_menus.h"
#include "shell/qw_main/guidance.h"
#include "ui/QW_UICTL_modes.h"

namespace tessaline::MainWindow {

void RouteMenu_Click() {
    QW_MAIN::ShowGuidance(QStringLiteral("ModelRoute"));
    RouteForm::ShowModal();
}

void SensorMenu_Click() {
    QW_MAIN::ShowGuidance(QStringLiteral("SensorDef"));
    QW_UICTL::SetCommandMode(CommandMode::SensorDefinition);
    SensorDefineForm::Show();
}

void SetObjectMenu_Click() {
    QW_MAIN::ShowGuidance(QStringLiteral("SetObject"));
    Run_ObjectRelSetForm::ShowModal();
}

} // namespace tessaline::MainWindow
