#include "app/MainWindow_startfile.h"

#include "channel/CommandForm.h"
#include "channel/CommandForm_requests.h"

#include "app/MainWindow_init_window.h"
#include "channel/ChannelState.h"
#include "shell/MainWindowForm.h"
#include "shell/globals.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/view_targets.h"

#include <kx3d/kx3d.h>

#include <QFile>
#include <QLayout>

namespace tessaline::MainWindow {

bool Mai_OpenStartFile(const QString& file) {
    // The open, the readying of the window and the materials each draw every pane; the panes
    // are drawn once, for the window as it is readied.
    struct Deferred {
        Deferred() { QW_MAIN::SetPaneDrawsDeferred(true); }
        ~Deferred() { QW_MAIN::SetPaneDrawsDeferred(false); }
    } deferred;
    // The same open request the suite's menu program makes; it reports its own failures.
    if (!CommandForm::RequestOpen(file))
        return false;
    // The panes take their final shapes before the window is readied for the model.
    if (QLayout* layout = form().layout())
        layout->activate();
    // Readied as File > Open readies it, so a start with a file shows what opening it shows.
    InitMainWindow(true);
    Kxi_SetOrgMaterial();
    return true;
}

} // namespace tessaline::MainWindow
