#include "output/OutputCommands.h"

#include "output/OutputState.h"
#include "shell/MainWindowForm.h"
#include "shell/ShellState.h"
#include "view/MainWindow_view.h"
#include "view/MenuItemStates.h"
#include "view/ViewState.h"

#include <qtforms/MenuItem.h>

namespace tessaline::output {

namespace {
const MenuDecisions& Record() {
    return Output().ModeMenus;
}

bool CopyEnabled(int16_t index) {
    const QString name = QStringLiteral("CopyClipboard");
    return MainWindow::HasMenu(name, index) && MainWindow::Menu(name, index).Enabled();
}

// Each pane shown offers its copies: the plan one (or two, by the side the elevation pane shows),
// the elevation two, the perspective and the other pane one each.
void CopyItems(MenuDecisions& m, const QW_UICTL::CommandModeContext& c) {
    m.EnableRange("CopyClipboard", 0, 5, false);
    int16_t b = 2, a = 4;
    if (View().DirectionMode == PaneNaming::Compass) {
        int16_t type = 0;
        MainWindow::GetDirectionTypeFromDispView(0, false, type);
        if (type != 0 && type != 1) {
            b = 4;
            a = 2;
        }
    }
    auto pair = [&](int16_t pane, int16_t first) {
        if (c.PaneShown[pane])
            m.EnableRange("CopyClipboard", first, int16_t(first + 1), true);
    };
    auto one = [&](int16_t pane, int16_t entry) {
        if (c.PaneShown[pane])
            m.Enable("CopyClipboard", entry, true);
    };
    switch (Shell().SplitMode) {
    case SplitLayout::FrontBack: pair(0, b); break;
    case SplitLayout::Side: pair(1, a); break;
    case SplitLayout::Plan: one(2, 1); break;
    case SplitLayout::Perspective: one(3, 0); break;
    case SplitLayout::FourPanes:
        one(3, 0);
        one(2, 1);
        pair(0, b);
        pair(1, a);
        break;
    case SplitLayout::PlanAndPerspective:
        one(3, 0);
        one(2, 1);
        break;
    }
}
} // namespace

void ModeMenus(const QW_UICTL::CommandModeContext& c) {
    if (!MainWindowForm::InstanceIfLoaded())
        return;
    MenuDecisions& m = Output().ModeMenus;
    CopyItems(m, c);
    // An image is saved from what a pane can copy; the perspective's from its pane alone.
    for (int16_t i = 1; i <= 5; ++i)
        m.Enable("ImageWriteMenu", i, CopyEnabled(i));
    m.Enable("ImageWriteMenu", 0, c.PerspectivePrintable);
}

MainWindow::MenuState ModeState(const QString& name) {
    return DecidedMenuState(name, {&Record});
}

MainWindow::MenuState ModeAndViewState(const QString& name) {
    return DecidedMenuState(name, {&Record, &view::ViewMenuDecisions});
}

} // namespace tessaline::output
