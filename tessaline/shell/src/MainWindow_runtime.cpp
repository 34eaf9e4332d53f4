/*
 * Creates the window's timers, combo boxes and pane captions at load time, refills the demand
 * pop-up menu, and works out the return to the previous palette type. The controls are stored in
 * the form's members and belong to their Qt parents.
 */
#include "shell/MainWindow_runtime.h"

#include "shell/MainWindowForm.h"
#include "shell/MainWindow_menus.h"
#include "shell/globals.h"

#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>

#include <QComboBox>
#include <QLabel>
#include <QMenu>

namespace tessaline::MainWindow {

namespace {
QComboBox* Combo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->hide();
    return c;
}
QLabel* Caption(QWidget* pane, const char* name) {
    auto* l = new QLabel(pane);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(0, 0, 51, 15);
    // A pane may be visible already, and Qt leaves a child added then hidden until it is shown.
    l->raise();
    l->show();
    return l;
}
} // namespace

void CreateRuntimeControls() {
    auto& w = form();
    // MainTimer stands for the whole group, so a second call creates no duplicates.
    if (w.MainTimer)
        return;
    w.MainTimer = new FormTimer(&w, QStringLiteral("MainTimer"));
    w.RedrawTimer = new FormTimer(&w, QStringLiteral("RedrawTimer"));
    w.SliderTimer = new FormTimer(&w, QStringLiteral("SliderTimer"));
    w.PartsLayerCombo = Combo(&w, "PartsLayerCombo");
    w.AllocateCombo = Combo(&w, "AllocateCombo");
    w.WalkNameCombo = Combo(&w, "WalkNameCombo");
    w.ColPicture = new PictureBox(&w, QStringLiteral("ColPicture"));
    w.ColPicture->hide();
    w.CapPersImage = Caption(&w.DrawAreaPicture(3), "CapPersImage");
    w.CapTopImage = Caption(&w.DrawAreaPicture(2), "CapTopImage");
    w.CapSideImage = Caption(&w.DrawAreaPicture(1), "CapSideImage");
    w.CapFrontImage = Caption(&w.DrawAreaPicture(0), "CapFrontImage");
}

void ResetDemandMenu() {
    QMenu* menu = SubMenu(QStringLiteral("DemandMenu"));
    if (!menu)
        return;
    // Removal comes first because AddMenuMember throws on a key in use; entries not yet there are
    // skipped, so the first call works too.
    for (int16_t i = 1; i <= 26; ++i)
        RemoveMenuMember(QStringLiteral("DemandMenuEntry"), i);
    for (int16_t i = 1; i <= 26; ++i)
        AddMenuMember(menu, QStringLiteral("DemandMenuEntry"), i, QStringLiteral("Popup1"));
    Menu(QStringLiteral("DemandMenuEntry"), 0).SetVisible(false);
}

void SelectPaletteMode(int16_t mode) { (void)mode; }

void RestorePreviousPalette() {
    if (PaletteType <= 3)
        return;
    if (PrvPaletteType > 3) {
        SelectPaletteMode(1);
        return;
    }
    // Types 1 and 3 trade places as modes and others pass unchanged: 1 asks for mode 3, 3 for mode
    // 1, 2 for mode 2. PaletteType takes the untraded value.
    SelectPaletteMode(PrvPaletteType == 1 ? 3 : PrvPaletteType == 3 ? 1 : PrvPaletteType);
    PaletteType = PrvPaletteType;
}

} // namespace tessaline::MainWindow
