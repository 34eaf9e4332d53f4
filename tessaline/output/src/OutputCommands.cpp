#include "output/OutputCommands.h"

#include "output/OutPutRange.h"
#include "output/OutputState.h"
#include "output/ThumbnailSetForm.h"
#include "output/ViewImages.h"
#include "shell/MainWindowForm.h"
#include "shell/MenuRows.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "view/MainWindow_view.h"
#include "view/MainWindow_viewcmds.h"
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
    // Saving and copying a drawing stop while walking or playing a path back; viewing offers
    // them again, and the image saving waits for the parts tree to close.
    const bool walking = c.Mode == CommandMode::WalkThrough && !c.WalkRecording;
    m.Enable("ImagePrintMenu", !c.TreeOpen && !walking);
    if (c.Mode == CommandMode::Idle || walking)
        m.Enable("CopyClipboardMenu", !walking);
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

namespace tessaline::MainWindow {

namespace {
// The output's items, each block opened by the row it follows.
const MenuRow kMenuRows[] = {
    MenuRowsAfter("WriteMenu(2)"),
    {1, "ImagePrintMenu", -1, u"イメージ保存(&I)", "", 0},
    {2, "ImageWriteMenu", 0, u"パース図(&P)...", "Ctrl+I", 0},
    {2, "ImageWriteMenu", 1, u"上面図(&T)...", "", 0},
    {2, "ImageWriteMenu", 2, u"正面図(&E)...", "", 0},
    {2, "ImageWriteMenu", 3, u"背面図(&W)...", "", 0},
    {2, "ImageWriteMenu", 4, u"右側面図(&S)...", "", 0},
    {2, "ImageWriteMenu", 5, u"左側面図(&N)...", "", 0},
    MenuRowsAfter("PrintPersMenu"),
    {2, "PrintOrthoMenu", 0, u"平面図・立面図を印刷(&O)...", "", 0},
    {2, "PrintOrthoMenu", 1, u"範囲指定立面図を印刷(&A)...", "", 0},
    {2, "PrintOrthoMenu", 2, u"立面図の出力範囲(&S)...", "", 0},
    MenuRowsAfter("DeleteMenu"),
    {1, "CopyClipboardMenu", -1, u"図面をクリップボードへコピー(&F)", "", 0},
    {2, "CopyClipboard", 0, u"パース図(&P)", "", 0},
    {2, "CopyClipboard", 1, u"上面図(&T)", "", 0},
    {2, "CopyClipboard", 2, u"正面図(&E)", "", 0},
    {2, "CopyClipboard", 3, u"背面図(&W)", "", 0},
    {2, "CopyClipboard", 4, u"右側面図(&S)", "", 0},
    {2, "CopyClipboard", 5, u"左側面図(&N)", "", 0},
    MenuRowsAfter("DispModeMenu(5)"),
    {1, "DispModeMenu", 6, u"色覚・白内障シミュレーション(&W)", "", 0},
    MenuRowsAfter("StartPointMenu"),
    {1, "ThumbnailMenu", -1, u"サムネイル用一括設定(&T)...", "", kMenuDisabled},
};
} // namespace

void AddOutputMenuRows() { AddMenuRows(kMenuRows); }

void InstallOutputCommands() {
    QW_UICTL::AddModeMenuOwner(&output::ModeMenus);
    for (const char* n : {"ImagePrintMenu", "CopyClipboardMenu"})
        SetMenuState(QString::fromLatin1(n), output::ModeState(QString::fromLatin1(n)));
    SetMenuHandler(QStringLiteral("PrintOrthoMenu"), [](int16_t i) { PrintOrthoMenu_Click(i); });
    // Its tick follows the simulation as the view sets it.
    SetMenuHandler(QStringLiteral("DispModeMenu(6)"), [](int16_t i) { DispModeMenu_Click(i); },
                   view::AsModeAndViewDecide(QStringLiteral("DispModeMenu")));
    SetMenuHandler(QStringLiteral("ThumbnailMenu"), [](int16_t) { ThumbnailMenu_Click(); });
    // Offered for the panes shown: the ui folder decides with the split (and the view, as it
    // lays the panes out).
    SetMenuHandler(QStringLiteral("ImageWriteMenu"), [](int16_t i) { ImageWriteMenu_Click(i); },
                   output::ModeState(QStringLiteral("ImageWriteMenu")));
    SetMenuHandler(QStringLiteral("CopyClipboard"), [](int16_t i) { CopyClipboard_Click(i); },
                   output::ModeAndViewState(QStringLiteral("CopyClipboard")));
}

} // namespace tessaline::MainWindow
