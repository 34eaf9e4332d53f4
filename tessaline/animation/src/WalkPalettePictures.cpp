// The walk palette's pictures and layout: the three base pictures (their greyed forms while the
// palette's controls are hidden), the switch between the control pad and the operating notes,
// the command buttons' disabled and recording pictures, and the panels' places when the palette
// area changes size. Buttons have no normal picture of their own: the base pictures show them.
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"

#include "animation/AnimationState.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/pictures.h"
#include "shell/qw_main/walk_params.h"
#include "ui/QW_UICTL_modes.h"
#include "view/MainWindow_mouse.h"

#include <controls/CMB3DCR3.h>
#include <controls/ImageControl.h>
#include <qtforms/PictureBox.h>

#include <QCheckBox>
#include <QLineEdit>

namespace tessaline::MainWindow {

namespace {
using controls::ImageControl;

// An empty name stays empty; otherwise the result would be the path of the bitmap folder itself.
QString Bitmap(const QString& file) {
    return file.isEmpty() ? QString() : KxRegist().ProgramDir() + QStringLiteral("bitmap/") + file;
}

// A base picture sized as its file.
void SetBase(ImageControl& c, const QString& file) {
    c.LoadPicture(Bitmap(file));
    // If the file gives no picture, the control keeps its former size and does not shrink to
    // nothing.
    if (!c.pixmap().isNull())
        c.resize(c.pixmap().size());
}

// Index 0 is the left base, 1 the area shared by pad and notes, 2 the base to the right of it.
// Null if the control does not exist.
ImageControl* Sub(int16_t i) {
    MainWindowControls& c = MainWindow::Controls();
    return c.WalkSubPalette.Exists(i) ? &c.WalkSubPalette(i) : nullptr;
}

// The pad's sub-palette lies behind the pad buttons; the notes cover them, all but the switch.
void ShowSubPalette(bool pad, bool shown) {
    MainWindowControls& c = MainWindow::Controls();
    ImageControl* sub = Sub(1);
    if (!sub)
        return;
    // The greyed notes end in 4 where the greyed pad ends in 0, so the names are spelled out and
    // not built from the two flags.
    SetBase(*sub, pad ? (shown ? QStringLiteral("WALKBASE2_1.bmp") : QStringLiteral("WALKBASE2_0.bmp"))
                      : (shown ? QStringLiteral("WALKBASE2_2.bmp") : QStringLiteral("WALKBASE2_4.bmp")));
    if (pad) {
        // lower() puts a widget beneath all its siblings, so the one lowered last lies deepest:
        // here base 2 ends under base 1.
        sub->lower();
        if (ImageControl* path = Sub(2))
            path->lower();
    } else {
        // The switch is raised after the notes; in the other order they would cover it and there
        // would be no way back to the pad.
        sub->raise();
        if (c.WalkSubPalSelect)
            c.WalkSubPalSelect->raise();
    }
    // The tooltip names the side that a click leads to, not the one on show.
    if (c.WalkSubPalSelect)
        c.WalkSubPalSelect->setToolTip(pad ? QStringLiteral("操作方法メモに切り替える")
                                           : QStringLiteral("コントロールパッドに切り替える"));
}

// Only the value 1 means the pad; any other shows the notes. The click handler writes 2 for them.
bool PadShown() {
    return Animation().Walk.SubPalette == 1;
}
} // namespace

// Base pictures and places come first, then the stacking, then the pad buttons' pictures at rest.
// Missing controls are skipped one by one.
void InitWalkPalettePictures() {
    if (!MainWindowForm::IsLoaded())
        return;
    MainWindowControls& c = MainWindow::Controls();
    if (ImageControl* left = Sub(0)) {
        SetBase(*left, QStringLiteral("WALKBASE1.bmp"));
        left->move(0, 0);
        left->lower();
    }
    if (ImageControl* path = Sub(2)) {
        SetBase(*path, QStringLiteral("WALKBASE3.bmp"));
        path->move(196, 0);
    }
    if (ImageControl* sub = Sub(1))
        sub->move(0, 0);
    ShowSubPalette(PadShown(), true);
    // With the notes on show ShowSubPalette leaves base 2 where it was, so it is lowered here for
    // both modes.
    if (ImageControl* path = Sub(2))
        path->lower();
    // Lowered once more after base 2, the pad's base ends as the deepest of the two. The notes are
    // left out, as they must stay on top.
    if (PadShown())
        if (ImageControl* sub = Sub(1))
            sub->lower();
    const char* pads[3] = {"walkjoy0.bmp", "walkleft1.bmp", "walkright1.bmp"};
    for (int16_t i = 0; i < 3; ++i)
        if (c.WalkJoyBtn.Exists(i))
            c.WalkJoyBtn(i).LoadPicture(Bitmap(QString::fromLatin1(pads[i])));
}

// The travel has no calculation of its own; it follows from the whole palette geometry.
void SetWalkSliderTravel() { UpdateWalkPaletteGeometry(); }

// The panel is hidden while its parts move and shown again only if the walk palette is the current
// one, so a resize does not bring it up over another palette.
void Pal_ResizeWalkPalette() {
    if (!MainWindowForm::IsLoaded())
        return;
    MainWindowForm& w = MainWindowForm::Instance();
    MainWindowControls& c = MainWindow::Controls();
    PictureBox* panel = c.WalkPalettePanel;
    if (!panel || !w.PalettePanel)
        return;
    panel->hide();
    const int tab = c.TabStrip1.Exists(1) ? c.TabStrip1(1).width() : 0;
    // The panel fills what the tab strip leaves free: a palette area of 1000 with a strip of 60
    // gives a panel at 60, 940 wide. The lower bound of 0 covers an area narrower than the strip.
    // The height is kept.
    panel->setGeometry(tab, 0, std::max(0, w.PalettePanel->width() - tab), panel->height());
    if (ImageControl* left = Sub(0))
        left->move(0, 0);
    // Aligned to the right edge: in a panel 940 wide, a palette of 600 starts at 340. In a
    // narrower panel the position turns negative and the left part is cut off.
    if (c.WalkPalette)
        c.WalkPalette->move(panel->width() - c.WalkPalette->width(), 0);
    // Called after the panel has its new width, so the geometry is worked out from the final size.
    UpdateWalkPaletteGeometry();
    if (Shell().PaletteType == PaletteKind::Walk)
        panel->show();
}

// The pressed picture depends on the side on show, so it has to be chosen before the click changes
// the mode.
void WalkSubPalSelect_MouseDown() {
    if (ImageControl* s = Controls().WalkSubPalSelect)
        s->LoadPicture(Bitmap(PadShown() ? QStringLiteral("palwalkc15.bmp")
                                         : QStringLiteral("palwalkc16.bmp")));
}

void WalkSubPalSelect_MouseUp() {
    if (ImageControl* s = Controls().WalkSubPalSelect)
        s->LoadPicture(QString());
}

void WalkSubPalSelect_Click() {
    // The old mode is read before it is overwritten; the new picture and stacking follow from it.
    const bool toNotes = PadShown();
    Animation().Walk.SubPalette = toNotes ? 2 : 1;
    ShowSubPalette(!toNotes, true);
    // The click also empties the switch's picture itself, so the result does not depend on whether
    // release or click arrives first.
    WalkSubPalSelect_MouseUp();
}

// ConnectWalkPalette calls this each time it runs; the properties keep a control from being
// connected twice.
void ConnectWalkPalettePictures() {
    if (!MainWindowForm::IsLoaded())
        return;
    MainWindowControls& c = MainWindow::Controls();
    QWidget* w = &MainWindowForm::Instance();
    if (ImageControl* s = c.WalkSubPalSelect; s && !s->property("walkSwitch").toBool()) {
        s->setProperty("walkSwitch", true);
        // Any button shows the switch pressed, as any button's release empties it again.
        QObject::connect(s, &ImageControl::MouseDown, w,
                         [](int16_t, int16_t, float, float) { WalkSubPalSelect_MouseDown(); });
        QObject::connect(s, &ImageControl::MouseUp, w,
                         [](int16_t, int16_t, float, float) { WalkSubPalSelect_MouseUp(); });
        QObject::connect(s, &ImageControl::Click, w, [] { WalkSubPalSelect_Click(); });
    }
    for (int16_t i = 0; i <= 2; ++i) {
        ImageControl* sub = Sub(i);
        if (!sub || sub->property("walkHover").toBool())
            continue;
        sub->setProperty("walkHover", true);
        // Qt sends move events without a pressed button only to widgets that track the mouse, and
        // the hover reset needs just those.
        sub->setMouseTracking(true);
        QObject::connect(sub, &ImageControl::MouseMove, w, [](int16_t, int16_t, float, float) {
            // The hook is optional and looked up at each move, so one that is set after this
            // connection still takes effect.
            if (view::PaneHooksTable().ResetNaviHoverImages)
                view::PaneHooksTable().ResetNaviHoverImages();
        });
    }
}

} // namespace tessaline::MainWindow

namespace tessaline::QW_UICTL {

// Hides or shows the walk controls and swaps the base pictures to match. As the buttons' normal
// look is part of those pictures, both have to change together.
void ShowWalkPaletteControls(bool visible) {
    if (!MainWindowForm::IsLoaded())
        return;
    MainWindowControls& c = MainWindow::Controls();
    auto show = [visible](QWidget* widget) {
        if (widget)
            widget->setVisible(visible);
    };
    for (int16_t i = 0; i <= 5; ++i)
        if (c.MethodCombo.Exists(i))
            show(&c.MethodCombo(i));
    for (int16_t i = 0; i <= 3; ++i) {
        if (c.WalkSlider.Exists(i))
            show(&c.WalkSlider(i));
        // The value fields are not hidden but only disabled, unlike their sliders.
        if (c.WalkSliderText.Exists(i))
            c.WalkSliderText(i).setEnabled(visible);
    }
    for (int16_t i = 0; i <= 7; ++i)
        if (c.WalkPaletteBtn.Exists(i))
            show(&c.WalkPaletteBtn(i));
    for (int16_t i = 0; i <= 2; ++i)
        if (c.WalkJoyBtn.Exists(i))
            show(&c.WalkJoyBtn(i));
    for (int16_t i = 0; i <= 1; ++i)
        if (c.WalkNameComboSw.Exists(i))
            show(&c.WalkNameComboSw(i));
    for (QWidget* widget :
         std::initializer_list<QWidget*>{c.PollingChk, c.Image2, c.WalkNameComboNew, c.AVCmd,
                                         c.PlayCmd, c.StopCmd, c.RecCmd, c.RewCmd, c.CueCmd,
                                         c.ExterPlayBtn, c.ExterStopBtn, c.RepeatImage,
                                         c.WalkPlaySlider})
        show(widget);
    // The switch stays visible as well and only stops reacting.
    if (c.WalkSubPalSelect)
        c.WalkSubPalSelect->setEnabled(visible);
    if (c.WalkSubPalette.Exists(0))
        MainWindow::SetBase(c.WalkSubPalette(0), visible ? QStringLiteral("WALKBASE1.bmp")
                                                         : QStringLiteral("WALKBASE1_0.bmp"));
    // The current side, pad or notes, is kept; only its normal or greyed picture is chosen. This
    // call also restores the stacking for that side.
    MainWindow::ShowSubPalette(Animation().Walk.SubPalette == 1, visible);
    if (c.WalkSubPalette.Exists(2))
        MainWindow::SetBase(c.WalkSubPalette(2), visible ? QStringLiteral("WALKBASE3.bmp")
                                                         : QStringLiteral("WALKBASE3_0.bmp"));
}

// Has to run after a command is enabled or disabled, or recording starts or stops, since the
// pictures do not follow by themselves. An enabled command gets an empty picture and shows the
// base beneath it.
void RefreshWalkCommandImages() {
    if (!MainWindowForm::IsLoaded())
        return;
    MainWindowControls& c = MainWindow::Controls();
    const std::pair<ImageControl*, const char*> commands[] = {{c.PlayCmd, "palwalkD0D.bmp"},
                                                              {c.StopCmd, "palwalkD0F.bmp"},
                                                              {c.CueCmd, "palwalkD12.bmp"},
                                                              {c.RewCmd, "palwalkD11.bmp"}};
    // The command's own state: a window disabled around it (a converter run, a download) does
    // not disable the command.
    auto enabled = [](const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); };
    // Qt sets WA_ForceDisabled when setEnabled(false) is called on the widget itself, while
    // isEnabled() would also be false under a disabled parent.
    for (const auto& [image, disabled] : commands)
        if (image)
            image->LoadPicture(enabled(image) ? QString()
                                              : MainWindow::Bitmap(QString::fromLatin1(disabled)));
    // Three states, with disabled tested first: a disabled record button shows its greyed picture
    // even while WalkRecording is set.
    if (ImageControl* rec = c.RecCmd)
        rec->LoadPicture(!enabled(rec) ? MainWindow::Bitmap(QStringLiteral("palwalkD13.bmp"))
                         : Animation().WalkRecording != 0
                             ? MainWindow::Bitmap(QStringLiteral("palwalkC13.bmp"))
                             : QString());
}

} // namespace tessaline::QW_UICTL
