#include "view/MainWindow_viewcmds.h"

#include <qtforms/MenuItem.h>
#include <shell/MainWindow_menus.h>
#include <shell/qw_main/redraw.h>

namespace tessaline::MainWindow {

void PersModeSelect_CB(int16_t mode, int16_t redraw) {
    if (mode == QW_MAIN::PersCorrectMode)
        return;
    QW_MAIN::PersCorrectMode = mode;
    if (HasMenu(QStringLiteral("PersModeMenu")))
        Menu(QStringLiteral("PersModeMenu")).SetChecked(mode == 1);
    if (redraw != 0)
        QW_MAIN::RedrawViewsByKind(3);
}

// The simulation dialog, the named viewpoints and the pick modes come with the viewpoint
// forms; until then these have nothing to show, apply or cancel.
void OpenViewSimulation(int16_t) {}
void MainToolBar_ViewComboSelect(int16_t) {}
void CancelPickModes() {}

} // namespace tessaline::MainWindow

namespace tessaline::Viw_TwoPnt {
void ResetCursorCache() {}
} // namespace tessaline::Viw_TwoPnt
namespace tessaline::Viw_LinePath {
void ResetCursorCache() {}
} // namespace tessaline::Viw_LinePath
