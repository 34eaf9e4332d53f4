#include "view/qw_main/drag_state.h"

#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "view/ViewRequests.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <parts/MainWindow_parts.h>
#include <view/MainWindow_mouse.h>

namespace tessaline::QW_MAIN {

void ResetDragState(bool discard) {
    View().DragSource = -1;
    if (Shell().CurrentCursorKind == QLatin1String("10")) {
        // The drag pointer was given to the panes, which keep it over the window's own.
        MainWindow::form().unsetCursor();
        view::Tools().SetPaneCursor(QString());
        QW_MAIN::MarkCursorStale();
    }
    if (!discard)
        return;
    bool removed = false;
    if (const auto reset = view::DropRequestsTable().ResetDragDropParts)
        reset(removed);
    if (removed)
        RedrawAllViews();
}

} // namespace tessaline::QW_MAIN
