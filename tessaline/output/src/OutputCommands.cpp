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
    // Offered for the panes shown: the view decides with the split, at each change of mode and
    // of layout.
    SetMenuHandler(QStringLiteral("ImageWriteMenu"), [](int16_t i) { ImageWriteMenu_Click(i); },
                   output::ModeAndViewState(QStringLiteral("ImageWriteMenu")));
    SetMenuHandler(QStringLiteral("CopyClipboard"), [](int16_t i) { CopyClipboard_Click(i); },
                   output::ModeAndViewState(QStringLiteral("CopyClipboard")));
}

} // namespace tessaline::MainWindow
