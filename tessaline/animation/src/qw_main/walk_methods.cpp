// The walk methods: switching the engine's walk kind, the method's menu tick and palette
// picture, the palette texts of its parameter set, the cover over the step-threshold slider, and
// the step threshold itself.
#include "animation/qw_main/walk_methods.h"

#include "animation/AnimationState.h"
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/qw_main/pictures.h"
#include "view/qw_main/units.h"

#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>
#include <qtforms/rt_format.h>

#include <QLineEdit>

#include <cmath>

namespace tessaline::QW_MAIN {

namespace {

// Null until the main window is loaded. Callers then skip their control updates, while the
// animation state and the engine are still set.
MainWindowControls* Palette() {
    return MainWindowForm::IsLoaded() ? &MainWindow::Controls() : nullptr;
}

// The "##0" pattern shows whole numbers only, so a value of 0.01 reads as 0 in the box.
void SetText(int16_t index, float value) {
    if (MainWindowControls* c = Palette(); c && c->WalkSliderText.Exists(index))
        c->WalkSliderText(index).setText(rt::Format(value, QStringLiteral("##0")));
}

// The engine hands back the whole view at once; everything but the field of view is dropped.
float EngineFieldOfView() {
    KxVec3 eye{}, direction{};
    float fov = 0, bank = 0, distance = 0;
    char name[KX_TEXT_CAPACITY] = {};
    Kxi_GetView(0, 0, &eye, &direction, &fov, &bank, &distance, name);
    return fov;
}

} // namespace

// Stores the method, sets the engine's walk kind and brings the palette into line. The custom
// texts must be saved before the SetText calls at the end, which overwrite the same boxes.
void SetWalkMethod(int16_t method) {
    Animation().CurrentWalkMethod = method;
    int32_t first = 0, kind = 0;
    // Reads the current mode first, so that `first` goes back unchanged and a method outside 0 to
    // 5 sends the engine the kind it already has.
    Kxi_GetWalkThroughMode(&first, &kind);
    int16_t subPalette = -1;
    switch (method) {
    case 0:
    case 4:
    case 5:
        kind = 1;
        Animation().BarrierFreeMode = false;
        subPalette = 1;
        break;
    case 1: {
        // Takes the engine's present height as the barrier-free height, converted to the display
        // unit.
        kind = 1;
        float tall = 0;
        Kxi_GetTall(&tall);
        Animation().BarrierFreeHeight = ToDisplayUnit(tall);
        Animation().BarrierFreeMode = true;
        subPalette = 1;
        break;
    }
    case 2:
        kind = 0;
        subPalette = 0;
        break;
    case 3:
        kind = -1;
        subPalette = 0;
        break;
    default:
        break;
    }
    // Still -1 for an unknown method, which leaves the slider's cover as it is.
    if (subPalette >= 0)
        SetWalkSubPalette(subPalette);
    // Leaving the custom method keeps what the user typed into its texts.
    if (Shell().WalkPaletteMethod == 5)
        SetCustomWalkParameters(
            {MainWindow::GetWalkSliderVlaue(0), MainWindow::GetWalkSliderVlaue(1),
             MainWindow::GetWalkSliderVlaue(2), MainWindow::GetWalkSliderVlaue(3)});
    SetWalkPaletteMethod(method);
    Kxi_SetWalkThroughMode(first, kind);
    for (int16_t i = 0; i <= 5; ++i)
        if (MainWindow::HasMenu(QStringLiteral("MethodCheck"), i))
            MainWindow::Menu(QStringLiteral("MethodCheck"), i).SetChecked(i == method);
    if (MainWindowControls* c = Palette()) {
        // All six pictures are cleared first, so that only the chosen method carries one
        // afterwards.
        for (int16_t i = 0; i <= 5; ++i)
            if (c->MethodCombo.Exists(i))
                c->MethodCombo(i).setPixmap(QPixmap());
        const QString picture = GetWalkMethodBitmap(method);
        if (!picture.isEmpty() && c->MethodCombo.Exists(method))
            c->MethodCombo(method).setPixmap(
                LoadPictureIfExists(KxRegist().ProgramDir() + picture));
    }
    // The method indexes the parameter table below, and a negative one would become a huge size_t.
    if (method < 0 || method > 5)
        return;
    const WalkParameterSet& row = Shell().WalkParameters[size_t(method)];
    // A stored eye height of 1500 shows as 150.
    SetText(0, row.EyeHeight / 10);
    SetText(1, row.Direction);
    // The field of view comes from the engine's current view, not from the parameter row.
    SetText(2, EngineFieldOfView());
    SetText(3, row.RiseThreshold);
    MainWindow::WalkSliderTextChange(-1);
}

// Kind 0 covers the step-threshold slider and locks its text box, kind 1 uncovers and unlocks
// them, and any other kind changes nothing.
void SetWalkSubPalette(int16_t kind) {
    MainWindowControls* c = Palette();
    if (!c || !c->WalkSubSlyderPalette)
        return;
    QLineEdit* text = c->WalkSliderText.Exists(3) ? &c->WalkSliderText(3) : nullptr;
    if (kind == 0) {
        c->WalkSubSlyderPalette->setPixmap(LoadPictureIfExists(
            KxRegist().ProgramDir() + QStringLiteral("bitmap/WALKBASE2_3.bmp")));
        c->WalkSubSlyderPalette->raise();
        if (text) {
            text->setEnabled(false);
            // Raised after the cover, so that the disabled box stays visible on top of it.
            text->raise();
        }
    } else if (kind == 1) {
        c->WalkSubSlyderPalette->setPixmap(QPixmap());
        c->WalkSubSlyderPalette->lower();
        if (text)
            text->setEnabled(true);
    }
}

// Clamps the threshold in the caller's own variable (zero or less becomes 0.01, above 100 becomes
// 100), then moves the thumb, writes the text and returns the engine's result.
int32_t SetWalkThreshold(float& value) {
    const float top = Animation().WalkSliderTop, bottom = Animation().WalkSliderBottom,
                travel = Animation().WalkSliderSpan;
    float thumb = 0;
    if (value <= 0) {
        value = 0.01f;
        thumb = bottom;
    } else if (value > 100) {
        value = 100;
        thumb = top;
    } else {
        // The scale runs downwards, with 100 at the top: with top 10 and travel 200, a value of 25
        // gives 10 + 75 * 200 / 100 = 160.
        thumb = top + (100 - value) * travel / 100;
    }
    if (MainWindowControls* c = Palette(); c && c->WalkSlider.Exists(3)) {
        controls::ImageControl& slider = c->WalkSlider(3);
        slider.move(slider.x(), static_cast<int>(std::lround(thumb)));
    }
    SetText(3, value);
    float engine = value * 10;
    return Kxi_SetThreshold(ToDisplayUnit(engine));
}

} // namespace tessaline::QW_MAIN
