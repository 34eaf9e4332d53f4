/*
 * Builds the main window's timers, combos and palette controls in code and takes part of them down
 * again at quit. CreateRuntimeControls makes what hangs on the window itself, then the placed
 * controls if the shell controls exist, and only then lets the features connect their events.
 * RemoveRuntimeControls deletes the window's own pieces and some of the placed ones and nulls
 * their pointers; the quit calls it before it unloads the forms. Two further functions refill the
 * demand menu and lead from a special palette back to an ordinary one.
 */
#include "app/MainWindow_runtime.h"

#include "app/MainWindow_controls.h"
#include "parts/MainWindow_levels.h"
#include "ui/MainWindow_palette_mode.h"

#include "materials/MaterialsState.h"
#include "materials/qw_main/navi.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/AppInfo.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "ui/QW_UICTL_floorlists.h"
#include "view/PaneTools.h"

#include <controls/CMB3DCR3.h>
#include <controls/ImageControl.h>
#include <lighting/LightViewControl.h>
#include <materials/MainWindow_navi.h>
#include <output/ArrangePaletteControl.h>
#include <qtforms/FormTimer.h>
#include <qtforms/MenuItem.h>
#include <qtforms/PictureBox.h>
#include <qtforms/rt_convert.h>
#include <qtforms/rt_trap.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>

#include <utility>

namespace tessaline::MainWindow {

namespace {
// The combo starts hidden and without a position. Its parent owns it, so Qt deletes it with the
// window unless Remove has done so first.
QComboBox* Combo(QWidget* parent, const char* name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(name));
    c->hide();
    return c;
}
// Qt keeps a child hidden when it is added to a parent already on screen, hence the explicit
// show().
QLabel* Caption(QWidget* pane, const char* name) {
    auto* l = new QLabel(pane);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(0, 0, 51, 15);
    l->raise();
    l->show();
    return l;
}
// A control placed in its container at (left, top) with size (w, h), brought to the front when
// asked; placed controls are visible and enabled unless their settings say otherwise.
template <class T> T* Place(T* c, const char* name, int left, int top, int w, int h, bool front) {
    // Returns the pointer in its own type, so a control can be made, placed and stored in one
    // expression. Settings that differ from visible and enabled must follow this call, which would
    // otherwise undo them.
    c->setObjectName(QString::fromLatin1(name));
    if (front)
        c->raise();
    c->setEnabled(true);
    c->setVisible(true);
    c->setGeometry(left, top, w, h);
    return c;
}
ImageControl* PlaceImage(QWidget* parent, const char* name, int left, int top, int w, int h) {
    return Place(new ImageControl(parent), name, left, top, w, h, true);
}
// The header texts of the palettes: hidden, read only, in the tab order.
QLineEdit* HeaderText(QWidget* parent, const char* name, int left, int top, int w, int h) {
    auto* t = Place(new QLineEdit(parent), name, left, top, w, h, true);
    // Has to come after Place, which has just made the text visible.
    t->setVisible(false);
    t->setReadOnly(true);
    // The Tab key can reach the text, but a mouse click does not give it the focus.
    t->setFocusPolicy(Qt::TabFocus);
    return t;
}
QRadioButton* TargetOption(QWidget* parent, const char* name, int left, const char16_t* caption,
                           bool on) {
    // Only the left edge varies. The box is 14 wide and its label picture starts where it ends: 52
    // + 14 = 66 for the room option, 120 + 14 = 134 for the whole house.
    auto* o =
        Place(new QRadioButton(QString::fromUtf16(caption), parent), name, left, 62, 14, 14, true);
    // Both options sit on the same parent, so Qt treats them as one group and checking one clears
    // the other.
    o->setChecked(on);
    // Back and mask colour RGB(87, 87, 87).
    o->setStyleSheet(QStringLiteral("background-color: #575757;"));
    return o;
}
controls::CMB3DCR3* PlaceCombo(QWidget* parent, const char* name, int left, int top, int w, int h) {
    return Place(new controls::CMB3DCR3(parent), name, left, top, w, h, true);
}
// A base picture box of the palette user controls: 1004 x 110 at the corner of ExterPalette.
PictureBox* PaletteBase(QWidget* parent, const char* name, bool front) {
    // The light, sunny and arrange bases all cover this same rectangle, so visibility and stacking
    // decide which one a user sees.
    return Place(new PictureBox(parent), name, 0, 0, 1004, 110, front);
}

// The containers reached through pointers, such as WalkPalette, ExterCtrl, ExterPalette and
// TexTilePanel, must exist before this runs, as none is tested. The order of creation matters too:
// where controls overlap, the later one lies in front.
void CreatePlacedControls(MainWindowForm& w, MainWindowControls& c) {
    c.PollingChk = Place(new QCheckBox(c.WalkPalettePanel), "PollingChk", 12, 86, 20, 20, true);
    // Ticked before ConnectRuntimeControlEvents runs, so this first change reaches no handler
    // connected there.
    c.PollingChk->setChecked(true);
    // The connection below has PollingChk as its context, so it ends when the box is deleted,
    // which RemoveRuntimeControls does before it deletes the picture. While the box is disabled,
    // click() does nothing.
    c.Image2 = PlaceImage(c.WalkPalettePanel, "Image2", 28, 85, 81, 17);
    // The label beside the check box ticks it as a click on the box itself would.
    QObject::connect(c.Image2, &ImageControl::Click, c.PollingChk, [&c] { c.PollingChk->click(); });
    c.AVCmd = PlaceImage(c.WalkPalette, "AVCmd", 295, 85, 25, 18);
    c.PlayCmd = PlaceImage(c.WalkPalette, "PlayCmd", 208, 40, 67, 18);
    // PlayCmd covers x 208 to 274 and this one starts at 264, so they share 11 columns, where this
    // later one is in front.
    c.StopCmd = PlaceImage(c.WalkPalette, "StopCmd", 264, 40, 55, 18);
    c.RecCmd = PlaceImage(c.WalkPalette, "RecCmd", 205, 62, 26, 18);
    c.RewCmd = PlaceImage(c.WalkPalette, "RewCmd", 235, 62, 23, 18);
    c.CueCmd = PlaceImage(c.WalkPalette, "CueCmd", 264, 62, 23, 18);
    c.WalkSubPalSelect = PlaceImage(c.WalkPalette, "WalkSubPalSelect", 170, 6, 23, 22);
    c.TexTopText = HeaderText(&c.Pic_SEL(1), "TexTopText", 10, 7, 88, 18);
    c.TexSubText = HeaderText(&c.Pic_SEL(1), "TexSubText", 20, 28, 78, 18);
    c.PartsTopText = HeaderText(&c.Pic_SEL(2), "PartsTopText", 10, 7, 88, 18);
    c.PartsSubText = HeaderText(&c.Pic_SEL(2), "PartsSubText", 20, 28, 78, 18);
    c.ColTopText = HeaderText(&c.Pic_SEL(0), "ColTopText", 10, 7, 88, 18);
    // Unlike the other header texts this one is disabled, so Tab skips it even when it is shown.
    c.ColTopText->setEnabled(false);
    c.ExterPlayBtn = PlaceImage(c.ExterCtrl, "ExterPlayBtn", 17, 25, 66, 33);
    // Same rectangle as ExterPlayBtn, so this one covers it while both are visible.
    c.ExterStopBtn = PlaceImage(c.ExterCtrl, "ExterStopBtn", 17, 25, 66, 33);
    c.FamilyComboTex = PlaceCombo(&c.Pic_SEL(1), "FamilyComboTex", 8, 24, 178, 20);
    c.FamilyComboPrt = PlaceCombo(&c.Pic_SEL(2), "FamilyComboPrt", 8, 32, 178, 20);
    c.FamilyComboChg = PlaceCombo(&c.Pic_SEL(3), "FamilyComboChg", 8, 81, 218, 19);
    c.PopularitySortCheckTex =
        Place(new QCheckBox(&c.Pic_SEL(1)), "PopularitySortCheckTex", 8, 76, 12, 12, false);
    c.PopularitySortCheckPrt =
        Place(new QCheckBox(&c.Pic_SEL(2)), "PopularitySortCheckPrt", 8, 70, 12, 12, false);
    c.PopularitySortSubLabelTex =
        PlaceImage(&c.Pic_SEL(1), "PopularitySortSubLabelTex", 21, 76, 80, 15);
    c.PopularitySortSubLabelPrt =
        PlaceImage(&c.Pic_SEL(2), "PopularitySortSubLabelPrt", 24, 69, 80, 15);
    c.InterChgTargetOptionRoom =
        TargetOption(&c.Pic_SEL(3), "InterChgTargetOptionRoom", 52, u"部屋ごと", true);
    c.InterChgTargetOptionLabelRoom =
        PlaceImage(&c.Pic_SEL(3), "InterChgTargetOptionLabelRoom", 66, 58, 51, 15);
    c.InterChgTargetOptionAll =
        TargetOption(&c.Pic_SEL(3), "InterChgTargetOptionAll", 120, u"家全体", false);
    c.InterChgTargetOptionLabelAll =
        PlaceImage(&c.Pic_SEL(3), "InterChgTargetOptionLabelAll", 134, 58, 39, 15);
    c.LightAndBackUndoButton = PlaceImage(&c.Pic_SEL(3), "LightAndBackUndoButton", 131, 32, 82, 65);
    c.PalDiagIntrBtn = PlaceImage(c.ExterPalette, "PalDiagIntrBtn", 161, 23, 86, 64);
    c.PalDiagIntrRegBtn = PlaceImage(c.ExterPalette, "PalDiagIntrRegBtn", 10, 65, 118, 22);
    w.CapPersImage = Caption(&w.DrawAreaPicture(3), "CapPersImage");
    w.CapTopImage = Caption(&w.DrawAreaPicture(2), "CapTopImage");
    w.CapSideImage = Caption(&w.DrawAreaPicture(1), "CapSideImage");
    w.CapFrontImage = Caption(&w.DrawAreaPicture(0), "CapFrontImage");
    c.PaletteDispSwPanel = Place(new PictureBox(w.ClientArea), "PaletteDispSwPanel", 0, 0, 15, 110, true);
    c.PaletteDispSwImage = PlaceImage(c.PaletteDispSwPanel, "PaletteDispSwImage", 0, 0, 15, 110);
    c.LightPaletteBase = PaletteBase(c.ExterPalette, "LightPaletteBase", false);
    // Each of the three palette controls is built in the same order: constructed on its base,
    // sized to fill it, then initialised, so the initialisation runs with the final size already
    // set.
    c.LightPalette = new LightViewControl(c.LightPaletteBase);
    c.LightPalette->setGeometry(0, 0, 1004, 110);
    c.LightPalette->InitControls();
    c.SunnyPaletteBase = PaletteBase(c.ExterPalette, "SunnyPaletteBase", true);
    c.SunnyPalette = new SunnyPaletteControl(c.SunnyPaletteBase);
    c.SunnyPalette->setGeometry(0, 0, 1004, 110);
    c.SunnyPalette->InitConrol();
    c.DropRangeComboTex = PlaceCombo(&c.Pic_SEL(1), "DropRangeComboTex", 42, 2, 178, 20);
    // Lies wholly within DropRangeComboTex: x 89 to 184 inside 42 to 219, y 4 to 21 inside 2 to
    // 21.
    c.DropRangeBtnTex = PlaceImage(&c.Pic_SEL(1), "DropRangeBtnTex", 89, 4, 96, 18);
    c.DropRangeComboCol = PlaceCombo(&c.Pic_SEL(0), "DropRangeComboCol", 14, 5, 178, 20);
    // Shares its corner with DropRangeComboCol and covers the left 96 of its 178 pixels while both
    // are visible.
    c.DropRangeBtnCol = PlaceImage(&c.Pic_SEL(0), "DropRangeBtnCol", 14, 5, 96, 18);
    // These pictures draw their captions, or their panels draw them beneath, where a screen
    // reader cannot read them: each is named by the caption a user sees.
    for (ImageControl* range : {c.DropRangeBtnTex, c.DropRangeBtnCol})
        range->setAccessibleName(QStringLiteral("貼る範囲"));
    c.InterChgTargetOptionLabelRoom->setAccessibleName(QStringLiteral("部屋ごと"));
    c.InterChgTargetOptionLabelAll->setAccessibleName(QStringLiteral("家全体"));
    c.LightAndBackUndoButton->setAccessibleName(QStringLiteral("一つ前に戻す"));
    c.PalDiagIntrBtn->setAccessibleName(QStringLiteral("診断開始"));
    c.PalDiagIntrRegBtn->setAccessibleName(QStringLiteral("家族の好みを登録"));
    c.ArrangePaletteBase = PaletteBase(c.ExterPalette, "ArrangePaletteBase", true);
    c.ArrangePalette = new ArrangePaletteControl(c.ArrangePaletteBase);
    c.ArrangePalette->setGeometry(0, 0, 1004, 110);
    // The sibling edition draws the palette's texts dark on light grey.
    if (App().IsTessaformSolo()) {
        // The colours are set ahead of InitConrol, so they are already in place when the control
        // initialises.
        c.ArrangePalette->SetTextColor(rt::RGB(0, 0, 0));
        c.ArrangePalette->SetBackColor(rt::RGB(228, 228, 228));
        c.ArrangePalette->SetTextEnableColor(rt::RGB(255, 255, 255));
        c.ArrangePalette->SetTextDisableColor(rt::RGB(164, 164, 164));
    }
    c.ArrangePalette->InitConrol();
    c.RepeatImage = PlaceImage(c.WalkPalette, "RepeatImage", 293, 62, 23, 18);
    c.TexTileLeftImage = PlaceImage(c.TexTilePanel, "TexTileLeftImage", 2, 2, 14, 13);
    c.TexTileRightImage = PlaceImage(c.TexTilePanel, "TexTileRightImage", 82, 2, 14, 13);
    // The tile control's pieces tell the size in their tips; their names say what they set.
    const std::pair<QWidget*, const char16_t*> tilePieces[] = {
        {c.TexSliderImage, u"貼り付け倍率"},
        {c.TexTileImage, u"貼り付け倍率"},
        {c.TexTileLeftImage, u"貼り付け倍率を上げる"},
        {c.TexTileRightImage, u"貼り付け倍率を下げる"}};
    // TexSliderImage and TexTileImage are not made in this function and may be absent, hence the
    // null test.
    for (const auto& [piece, name] : tilePieces)
        if (piece)
            piece->setAccessibleName(QString::fromUtf16(name));
}
} // namespace

// MainTimer doubles as the mark that the controls exist. It is made first, so a second call, even
// one arriving during creation, returns at once.
void CreateRuntimeControls() {
    auto& w = form();
    if (w.MainTimer)
        return;
    w.MainTimer = new FormTimer(&w, QStringLiteral("MainTimer"));
    w.RedrawTimer = new FormTimer(&w, QStringLiteral("RedrawTimer"));
    // None of the three ticks before the walk, the panes or the sliders give it an interval.
    w.SliderTimer = new FormTimer(&w, QStringLiteral("SliderTimer"));
    rt::Connect(w.RedrawTimer, &FormTimer::Timer, &w, QStringLiteral("MainWindow.RedrawTimer_Timer"),
                [] { RedrawTimer_Timer(); });
    w.PartsLayerCombo = Combo(&w, "PartsLayerCombo");
    // An entry chosen is the layer list's Click; a typed text its Change.
    rt::Connect(w.PartsLayerCombo, qOverload<int>(&QComboBox::activated), w.PartsLayerCombo,
                QStringLiteral("MainWindow.PartsLayerCombo_Click"),
                [](int) { PartsLayerCombo_Click(); });
    // The activated signal above comes only from a user's choice, not from code that sets the
    // index. This one needs an editable combo, and there it also fires when code changes the text.
    rt::Connect(w.PartsLayerCombo, &QComboBox::editTextChanged, w.PartsLayerCombo,
                QStringLiteral("MainWindow.PartsLayerCombo_Change"),
                [](const QString&) { PartsLayerCombo_Change(); });
    w.AllocateCombo = Combo(&w, "AllocateCombo");
    // PartsLayerCombo and AllocateCombo exist by now but the new WalkNameCombo does not, so moving
    // this call changes which combos it can find.
    QW_UICTL::MirrorHiddenCombos();
    w.WalkNameCombo = Combo(&w, "WalkNameCombo");
    w.ColPicture = new PictureBox(&w, QStringLiteral("ColPicture"));
    w.ColPicture->hide();
    // The shell controls must be there on the first call: later calls stop at the MainTimer test
    // and would not add the placed controls.
    if (w.ShellControls)
        CreatePlacedControls(w, *w.ShellControls);
    // The features connect the events of the controls made here once they all exist.
    ConnectRuntimeControlEvents();
}

namespace {
// Takes the pointer by reference so that the member itself becomes null. Deleting null does
// nothing, so a repeated removal is harmless, and Qt takes a deleted child off its parent's list,
// so it is not deleted twice.
template <class T> void Remove(T*& control) {
    delete control;
    control = nullptr;
}
} // namespace

// Does nothing when the window is not loaded. Placed controls not listed here, such as the family
// combos and the palette bases, are left in place with their pointers unchanged.
void RemoveRuntimeControls() {
    auto* w = MainWindowForm::InstanceIfLoaded();
    if (!w)
        return;
    Remove(w->MainTimer);
    Remove(w->RedrawTimer);
    Remove(w->SliderTimer);
    Remove(w->PartsLayerCombo);
    Remove(w->AllocateCombo);
    Remove(w->WalkNameCombo);
    Remove(w->ColPicture);
    if (!w->ShellControls)
        return;
    auto& c = *w->ShellControls;
    Remove(c.PollingChk);
    Remove(c.Image2);
    Remove(c.AVCmd);
    Remove(c.PlayCmd);
    Remove(c.StopCmd);
    Remove(c.RecCmd);
    Remove(c.RewCmd);
    Remove(c.CueCmd);
    Remove(c.WalkSubPalSelect);
    Remove(c.TexTopText);
    Remove(c.TexSubText);
    Remove(c.PartsTopText);
    Remove(c.PartsSubText);
    Remove(c.ExterPlayBtn);
    Remove(c.ExterStopBtn);
    Remove(c.ColTopText);
}

void ResetDemandMenu() {
    QMenu* menu = SubMenu(QStringLiteral("DemandMenu"));
    if (!menu)
        return;
    // Members above 0 go first, so that a repeated call does not add indexes 1 to 26 a second
    // time.
    RemoveMenuMembersAbove(QStringLiteral("DemandMenuEntry"), 0);
    for (int16_t i = 1; i <= 26; ++i)
        AddMenuMember(menu, QStringLiteral("DemandMenuEntry"), i, QStringLiteral("Popup1"));
    // Member 0 must exist beforehand, since the loop starts at 1 and nothing here creates it.
    Menu(QStringLiteral("DemandMenuEntry"), 0).SetVisible(false);
}

// The navi key is forgotten and the images refreshed whatever the palette; the switch back happens
// only from a special one.
void RestorePreviousPalette() {
    ForgetCurrentNaviKey();
    QW_MAIN::RefreshNaviImages();
    if (!IsSpecialPalette(Shell().PaletteType))
        return;
    // When the previous palette was special as well, going back would only lead from one special
    // palette to another, so the parts palette is chosen instead.
    if (IsSpecialPalette(Shell().PrvPaletteType)) {
        SelectPaletteMode(PaletteRequest::Parts);
        return;
    }
    // The request is worked out from PrvPaletteType before SelectPaletteMode runs, so a change the
    // switch makes to that value cannot alter the target.
    SelectPaletteMode(RequestOfKind(Shell().PrvPaletteType));
    ReturnToPreviousPaletteType();
}

} // namespace tessaline::MainWindow
