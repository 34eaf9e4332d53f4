// The main window's timeline commands: the timescale path items of the path menu and the

#include "animation/AnimationCommands.h"
// motion command on the selected part.
#include "animation/MainWindow_timeline.h"
#include "animation/ScheduleForm.h"

#include "parts/PartsState.h"
#include "shell/MainWindow_menus.h"
#include "shell/qw_main/guidance.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_viewcmds.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

namespace tessaline {

namespace MainWindow {

namespace {
void OpenTimelineOnPath(const QString& caption) {
    QW_UICTL::SetCommandMode(CommandMode::NumericViewpoint);
    SetPathOverlayMode(int16_t(Parts().PathOverlayMode + 3));
    Viw_LinePath::EndLinePathMode();
    ScheduleForm& f = ScheduleForm::Instance();
    f.Load();
    f.setWindowTitle(caption);
}
} // namespace

void CreateTimelinePath() {
    OpenTimelineOnPath(QStringLiteral("軌跡作成"));
    ScheduleForm::createNewPath();
}

void EditTimelinePath() {
    OpenTimelineOnPath(QStringLiteral("軌跡編集"));
    ScheduleForm::editPath();
}

void ModelActionMenu_Click() {
    QW_MAIN::ShowGuidance(QStringLiteral("ModelAction"));
    ScheduleForm::ActionSet();
}

} // namespace MainWindow
} // namespace tessaline
