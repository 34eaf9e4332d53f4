/*
 * Runs the two buttons that choose how far a dropped material spreads, one for colour and one for
 * texture. A click marks the level in force in the button's combo and opens the menu that suits
 * the current navi; the entry picked there becomes a level from 1 to 3, which goes to the material
 * drag, and a redraw follows. The level in force is kept per material type, written through
 * SetRangeMenuState and read at the next click. Buttons and combos count 0 for colour and 1 for
 * texture.
 */
#include "materials/DropRange.h"

#include "materials/DragDropMat.h"
#include "materials/MainWindow_navi.h"
#include "materials/MaterialsState.h"
#include "materials/PaletteDropHooks.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/qw_main/pictures.h"
#include "view/qw_main/redraw.h"

#include <controls/CMB3DCR3.h>
#include <controls/ImageControl.h>
#include <qtforms/rt_msgbox.h>
#include <qtforms/rt_trap.h>
#include <tlos/msgbox.h>


#include <array>
#include <exception>

namespace tessaline::MainWindow {

// Indexed directly by material type, so slot 0 stays unused; a level of 0 means that none has been
// set.
struct DropRangeValues {
    // Kept per material: 1 texture, 2 colour.
    std::array<int32_t, 3> RangeState{};
};

namespace {
DropRangeValues& Range() {
    return Made(Materials().DropRange);
}

QString Bitmap(const QString& name) {
    return KxRegist().ProgramDir() + QStringLiteral("bitmap/") + name;
}

ImageControl* RangeButton(int16_t index) {
    MainWindowControls& c = Controls();
    return index == 0 ? c.DropRangeBtnCol : index == 1 ? c.DropRangeBtnTex : nullptr;
}

controls::CMB3DCR3* RangeCombo(int16_t index) {
    MainWindowControls& c = Controls();
    return index == 0 ? c.DropRangeComboCol : index == 1 ? c.DropRangeComboTex : nullptr;
}

} // namespace

QString DropRangeEntryName(int16_t entry) {
    switch (entry) {
    case 1:
    case 4: return QStringLiteral("家全体");
    case 2: return QStringLiteral("部屋ごと");
    case 3: return QStringLiteral("壁ごと");
    case 5: return QStringLiteral("壁・屋根ごと");
    default: return QString();
    }
}

// The match is case-sensitive and at the start of the name, so an empty navi gets the other menu.
int16_t RangeMenuForNavi(const QString& navi) {
    return navi.startsWith(QLatin1String("INMT_")) ? kInteriorRangeMenu : kOtherRangeMenu;
}

// Folds the five menu entries into three levels: 1 and 4 both mean the whole house and give 1,
// while an entry outside 1 to 5 gives 0, which ExpandDropMaterialRange takes as no range.
int32_t RangeLevelOfEntry(int16_t entry) {
    switch (entry) {
    case 1:
    case 4: return 1;
    case 2:
    case 5: return 2;
    case 3: return 3;
    default: return 0;
    }
}

int32_t RangeInForce(int32_t materialType) {
    return materialType == 1 || materialType == 2 ? Range().RangeState[size_t(materialType)] : 0;
}

void SetRangeMenuState(int32_t materialType, int32_t range) {
    if (materialType == 1 || materialType == 2)
        Range().RangeState[size_t(materialType)] = range;
}

void ShowDropRangeButtons(bool enabled, const QString& picture) {
    for (int16_t i = 0; i <= 1; ++i)
        if (ImageControl* b = RangeButton(i)) {
            b->setEnabled(enabled);
            b->setPixmap(QW_MAIN::LoadPictureIfExists(KxRegist().ProgramDir() + picture));
        }
}

void DropRangeBtn_MouseDown(int16_t Index) {
    if (ImageControl* b = RangeButton(Index))
        b->setPixmap(QW_MAIN::LoadPictureIfExists(Bitmap(QStringLiteral("palexpc.bmp"))));
}

void DropRangeBtn_MouseUp(int16_t Index) {
    if (ImageControl* b = RangeButton(Index))
        b->setPixmap(QW_MAIN::LoadPictureIfExists(Bitmap(QStringLiteral("palexpd.bmp"))));
}

// The button index runs opposite to the material type: button 0 reads the colour level of type 2,
// button 1 the texture level of type 1.
void DropRangeBtn_Click(int16_t Index) {
    controls::CMB3DCR3* combo = RangeCombo(Index);
    if (!combo)
        return;
    const int16_t menu = RangeMenuForNavi(Mai_GetCurrentNavi());
    // The level in force shows its chosen picture.
    const int32_t inForce = RangeInForce(Index == 0 ? 2 : 1);
    // Entries that share a level are marked together: with level 2 in force, entries 2 and 5 get
    // state 1 and the others 0, whichever menu is about to open. Level 0 marks nothing, since
    // entries 1 to 5 all have a level above 0.
    for (int16_t entry = 1; entry <= 5; ++entry)
        combo->SetGroupEntryState(entry, RangeLevelOfEntry(entry) == inForce ? 1 : 0);
    try {
        combo->ShowMenu(menu);
    } catch (const std::exception& e) {
        rt::MsgBox(QStringLiteral("CMB3DCR3.OCX エラー\n%1.ShowMenu\n%2")
                       .arg(combo->objectName(), QString::fromUtf8(e.what())),
                   platform::MB_ICONEXCLAMATION, QStringLiteral("Tessalux"));
    }
}

void DropRangeBtnCol_Click() { DropRangeBtn_Click(0); }
void DropRangeBtnTex_Click() { DropRangeBtn_Click(1); }
void DropRangeBtnCol_MouseDown() { DropRangeBtn_MouseDown(0); }
void DropRangeBtnTex_MouseDown() { DropRangeBtn_MouseDown(1); }
void DropRangeBtnCol_MouseUp() { DropRangeBtn_MouseUp(0); }
void DropRangeBtnTex_MouseUp() { DropRangeBtn_MouseUp(1); }

// An unknown entry, such as 0, expands nothing, yet the view is still redrawn.
void ExpandDropMaterialRange(int16_t item) {
    const int32_t range = RangeLevelOfEntry(item);
    if (range != 0)
        MaterialDrag().ExpandMaterial(range);
    QW_MAIN::RedrawView(3, false);
}

void DropRangeCombo_MenuClick(int16_t value) {
    ExpandDropMaterialRange(value);
}

void ConnectDropRangeEvents() {
    MainWindowForm& w = form();
    struct Events {
        const char* name;
        void (*down)();
        void (*up)();
        void (*click)();
    };
    // The order has to match RangeButton and RangeCombo, since the loop uses one index for the row
    // and the controls; swapped rows would make the colour button open the texture menu.
    static constexpr Events kEvents[] = {
        {"DropRangeBtnCol", &DropRangeBtnCol_MouseDown, &DropRangeBtnCol_MouseUp, &DropRangeBtnCol_Click},
        {"DropRangeBtnTex", &DropRangeBtnTex_MouseDown, &DropRangeBtnTex_MouseUp, &DropRangeBtnTex_Click},
    };
    for (int16_t i = 0; i <= 1; ++i) {
        const Events& e = kEvents[i];
        const QString name = QString::fromLatin1(e.name);
        if (ImageControl* b = RangeButton(i)) {
            rt::Connect(b, &ImageControl::MouseDown, &w, QStringLiteral("MainWindow.") + name + QStringLiteral("_MouseDown"),
                        [down = e.down](int16_t, int16_t, float, float) { down(); });
            rt::Connect(b, &ImageControl::MouseUp, &w, QStringLiteral("MainWindow.") + name + QStringLiteral("_MouseUp"),
                        [up = e.up](int16_t, int16_t, float, float) { up(); });
            rt::Connect(b, &ImageControl::Click, &w, QStringLiteral("MainWindow.") + name + QStringLiteral("_Click"),
                        [click = e.click] { click(); });
        }
        if (controls::CMB3DCR3* combo = RangeCombo(i))
            rt::Connect(combo, &controls::CMB3DCR3::MenuClick, &w,
                        QStringLiteral("MainWindow.DropRangeCombo_MenuClick"),
                        [](int16_t value) { DropRangeCombo_MenuClick(value); });
    }
}

} // namespace tessaline::MainWindow

// Stands here because DropRangeValues is complete in this source; a delete where it is merely
// declared would act on an incomplete type.
template <>
void tessaline::StateDeleter<tessaline::MainWindow::DropRangeValues>::operator()(
    tessaline::MainWindow::DropRangeValues* p) const {
    delete p;
}
