/*
 * Runs the right-click menu on the tab strips of palette kinds 0 to 2. ConnectPaletteTabMenu makes
 * the strips report right clicks; a click opens the menu, and the text of the chosen entry goes to
 * RunPaletteTabCommand, so the captions are both labels and command keys. When a form reports a
 * change, the kind's tabs are built again and selected near the old place.
 */
#include "materials/PaletteTabMenu.h"

#include "materials/MaterialsState.h"
#include "materials/Pal_FileForm.h"
#include "materials/Pal_NameForm.h"
#include "materials/PaletteItems.h"
#include "materials/PaletteFolders.h"
#include "materials/PaletteTabs.h"
#include "shell/ShellState.h"

#include <controls/Tab3DCR3.h>
#include <qtforms/PopupMenu.h>
#include <qtforms/rt_trap.h>
#include <shell/MainWindowForm.h>
#include <shell/MainWindow_controls.h>
#include <shell/globals.h>
#include <ui/PaletteClass.h>

#include <QAction>
#include <QCursor>
#include <QFileInfo>
#include <QMenu>

namespace tessaline::MainWindow {

namespace {
const QString kAdd = QStringLiteral("フォルダの追加(&A)...");
const QString kRename = QStringLiteral("名前の変更(&N)...");
const QString kDelete = QStringLiteral("フォルダの削除(&D)...");
const QString kNewFolder = QStringLiteral("新規フォルダ作成(&F)...");
const QString kSettings = QStringLiteral("パレット設定(&P)...");
const QString kComment = QStringLiteral("コメント(&C)");

// The mark is dropped before the build, so a build that ends on an error leaves the kind unbuilt.
// The selection is repeated only while this kind is shown, and clamped to the last tab: if tab 4
// of five was deleted, four remain and tab 3 is selected.
void RebuildTabs(int16_t kind, int16_t tab) {
    Materials().TabsBuilt[size_t(kind)] = false;
    MakePaletteTabs(kind);
    PaletteClass& m = PaletteModel();
    if (IsMaterialPalette(Shell().PaletteType) &&
        GetPaletteKindIndex(Shell().PaletteType) == kind && m.TabNum() > 0)
        Pal_SelectTab(std::min<int16_t>(tab, int16_t(m.TabNum() - 1)));
}
} // namespace

QStringList PaletteTabMenuCaptions() {
    return {kAdd, kRename, kDelete, kNewFolder, kSettings, kComment};
}

// Tab paths are read from the model's current kind, so a tab of another kind counts as no library
// tab. Tabs that stand for list files fail the folder test.
bool IsLibraryTab(int16_t kind, int16_t tab) {
    PaletteClass& m = PaletteModel();
    if (kind != m.PalPos() || tab < 0 || tab >= m.TabNum())
        return false;
    const QString path = m.TabPath(tab, 0);
    return !path.isEmpty() && QFileInfo(path).isDir() && ChkSpecialFolder(kind, path) == -1;
}

// Settings and comment work for any tab number, even -1; the other four commands need a library
// tab. True means something changed and the tabs have already been rebuilt, so tab numbers held by
// a caller may be out of date.
bool RunPaletteTabCommand(int16_t kind, int16_t tab, const QString& caption) {
    PaletteClass& m = PaletteModel();
    const QString folder = tab >= 0 && tab < m.TabNum() ? m.TabPath(tab, 0) : QString();
    bool changed = false;
    if (caption == kSettings) {
        changed = Pal_FileForm::SetPaletteDir(kind) == 1;
    } else if (caption == kComment) {
        Pal_ComViewForm::ShowText(SelectedItemStatusText());
    } else if (!IsLibraryTab(kind, tab)) {
        return false;
    } else if (caption == kAdd) {
        changed = Pal_NameForm::Execute(1, folder) == 1;
    } else if (caption == kRename) {
        changed = Pal_NameForm::Execute(2, folder) == 1;
    } else if (caption == kDelete) {
        changed = Pal_NameForm::Execute(3, folder) == 1;
    } else if (caption == kNewFolder) {
        changed = !Dir_NewForm::Execute(folder).isEmpty();
    }
    if (changed)
        RebuildTabs(kind, tab);
    return changed;
}

void TabStrip2_TabRightClick(int16_t Index, int16_t Tab) {
    // The strip index doubles as the palette kind, and a click on a strip whose palette is not the
    // one shown is ignored.
    if (Index < 0 || Index > 2 || !IsMaterialPalette(Shell().PaletteType) ||
        GetPaletteKindIndex(Shell().PaletteType) != Index)
        return;
    QMenu menu(&form());
    const bool library = IsLibraryTab(Index, Tab);
    for (const QString& caption : PaletteTabMenuCaptions()) {
        QAction* a = menu.addAction(caption);
        a->setEnabled(library || caption == kSettings || caption == kComment);
        if (caption == kNewFolder)
            menu.addSeparator();
    }
    QAction* chosen = ui::RunPopupMenu(menu, QCursor::pos());
    if (chosen)
        RunPaletteTabCommand(Index, Tab, chosen->text());
}

void ConnectPaletteTabMenu() {
    MainWindowControls& c = Controls();
    for (int16_t i = 0; i < 3; ++i) {
        if (!c.TabStrip2.Exists(i))
            continue;
        controls::Tab3DCR3& strip = c.TabStrip2(i);
        strip.SetRightClickReported(true);
        rt::Connect(&strip, &controls::Tab3DCR3::TabRightClick, &form(),
                    QStringLiteral("MainWindow.TabStrip2_TabRightClick"),
                    [i](int16_t tab) { TabStrip2_TabRightClick(i, tab); });
    }
}

} // namespace tessaline::MainWindow
