// The walk palette's control pad (nine zones and two side buttons) and its transport buttons:
// record, play and pause, stop, rewind, fast-forward and video.
#include "animation/MainWindow_walk.h"
#include "animation/WalkState.h"

#include "animation/AnimationState.h"
#include "animation/VideoOutput.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/MainWindow_menus.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/pictures.h"
#include "view/VIW_MAIN_navigate.h"

#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

#include <cmath>

namespace tessaline::MainWindow {

namespace {
using controls::ImageControl;

// The folder name is appended straight to ProgramDir(), so that string has to end in its own
// separator. The name must not be null; Show tests for that before calling.
QString Bitmap(const char* file) {
    return KxRegist().ProgramDir() + QStringLiteral("bitmap/") + QString::fromLatin1(file);
}

// A null file name loads an empty picture, which leaves the base picture behind the control to be
// seen. A control that does not exist is skipped.
void Show(ImageControl* c, const char* file) {
    if (c)
        c->LoadPicture(file ? Bitmap(file) : QString());
}

// Index 0 is the nine-zone pad, 1 and 2 are the left and right side buttons. An index without a
// control gives null, which the callers have to expect.
ImageControl* Pad(int16_t i) {
    MainWindowControls& c = Controls();
    return c.WalkJoyBtn.Exists(i) ? &c.WalkJoyBtn(i) : nullptr;
}

// Pictures at rest, in the order of the pad indices; ReleaseWalkPad picks them by the same index.
const char* const kNormal[3] = {"walkjoy0.bmp", "walkleft1.bmp", "walkright1.bmp"};
} // namespace

WalkPadZone WalkPadZoneAt(float x, float y, int width, int height) {
    // Whole pixels and thresholds, halves to the even neighbour.
    auto whole = [](double v) { return static_cast<int>(std::nearbyint(v)); };
    const int px = whole(x), py = whole(y);
    // For the usual 104 by 98 pad this gives c = 35, r1 = 11, r2 = 22, r5 = 54 and rh = 49. The
    // right column then starts at x = 71 and the middle one at x = 36, so the point (80, 60) gives
    // code 15.
    const int c = whole(width / 3.0), r1 = whole(height / 9.0), r2 = whole(2 * height / 9.0);
    const int r5 = whole(5 * height / 9.0), rh = whole(height / 2.0);
    if (px > 2 * c) {
        if (py > r5)
            return {15, "walkjoy6.bmp"};
        if (py <= r2)
            return {5, "walkjoy8.bmp"};
        return {13, "walkjoy7.bmp"};
    }
    // The middle column is cut at other heights than the outer ones. With a height of 98, y from
    // 12 to 49 is the neutral zone with code 0, while the outer columns have their middle zone
    // from 23 to 54.
    if (px > c) {
        if (py > rh)
            return {3, "walkjoy5.bmp"};
        if (py <= r1)
            return {2, "walkjoy1.bmp"};
        return {0, "walkjoy0.bmp"};
    }
    if (py > r5)
        return {14, "walkjoy4.bmp"};
    if (py > r2)
        return {12, "walkjoy3.bmp"};
    return {4, "walkjoy2.bmp"};
}

// Also called by the press itself, to find the zone under the pointer. Code -1 means that nothing
// is held, so plain hovering changes neither code nor picture.
void WalkJoyBtn_MouseMove(int16_t index, float x, float y) {
    if (Animation().WalkPadCode == -1)
        return;
    if (index == 1) {
        Animation().WalkPadCode = 8;
        Show(Pad(1), "walkleft2.bmp");
        return;
    }
    if (index == 2) {
        Animation().WalkPadCode = 9;
        Show(Pad(2), "walkright2.bmp");
        return;
    }
    // Without a pad control the zones are worked out for 104 by 98 pixels.
    ImageControl* pad = Pad(0);
    const WalkPadZone z =
        WalkPadZoneAt(x, y, pad ? pad->width() : 104, pad ? pad->height() : 98);
    // The picture is loaded only when the zone changes, not for each pixel the pointer moves.
    if (z.Code != Animation().WalkPadCode) {
        Animation().WalkPadCode = z.Code;
        Show(pad, z.Picture);
    }
}

// A running playback is stopped first, so the view read below is the one it leaves behind.
void WalkJoyBtn_MouseDown(int16_t index, float x, float y) {
    if (Shell().WalkPlaybackActive != 0)
        StopPathPlayback();
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    char name[512] = {};
    Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
    // The last two arguments are the sideways and forward distances, both zero here: the walk call
    // gets the current view without a step.
    Kxi_WalkAlong(0, &e, &d, fov, bank, dist, 0, 0);
    // The code has to leave -1 before the move handler is called, or that handler would return at
    // once. Zero also means that a press in the neutral zone loads no picture, as the code does
    // not change.
    Animation().WalkPadCode = 0;
    WalkJoyBtn_MouseMove(index, x, y);
    if (Animation().WalkPadCode != 0)
        VIW_MAIN::ReadDragStartView();
    // The first step is taken at once, and the hold time is counted from after it.
    WalkStepByPad();
    Kxi_SetDragMode(1);
    Animation().WalkPadPressTime = EngineNow();
    Animation().WalkPadShortPress = 0;
}

// The hold has to be longer than WalkPadMinHold. A shorter press only sets the flag: code, picture
// and drag mode stay as they are until ReleaseWalkPad is called.
void WalkJoyBtn_MouseUp(int16_t index) {
    if (EngineNow() - Animation().WalkPadPressTime > Animation().WalkPadMinHold)
        ReleaseWalkPad(index);
    else
        Animation().WalkPadShortPress = 1;
}

// Index -1 puts all three pictures back, so a caller need not know which control was pressed. Code
// and drag mode are reset for any index.
void ReleaseWalkPad(int16_t index) {
    Animation().WalkPadShortPress = 0;
    Animation().WalkPadCode = -1;
    for (int16_t i = 0; i < 3; ++i)
        if (index == -1 || index == i)
            Show(Pad(i), kNormal[i]);
    Kxi_SetDragMode(0);
    if (HasMenu(QStringLiteral("WalkUndoMenu")))
        Menu(QStringLiteral("WalkUndoMenu")).SetEnabled(true);
}

// May be called repeatedly: a property on each control marks it as connected, since a second
// connection would run its handlers twice per event. The main window is the context object, so the
// connections end with it.
void ConnectWalkPalette() {
    if (!MainWindowForm::IsLoaded())
        return;
    MainWindowControls& c = Controls();
    QWidget* w = &MainWindowForm::Instance();
    ConnectWalkPalettePictures();
    for (int16_t i = 0; i < 3; ++i) {
        ImageControl* pad = Pad(i);
        if (!pad || pad->property("walkPad").toBool())
            continue;
        pad->setProperty("walkPad", true);
        // Any button walks, as the pad's press reads no button.
        QObject::connect(pad, &ImageControl::MouseDown, w,
                         [i](int16_t, int16_t, float x, float y) { WalkJoyBtn_MouseDown(i, x, y); });
        QObject::connect(pad, &ImageControl::MouseMove, w,
                         [i](int16_t, int16_t, float x, float y) { WalkJoyBtn_MouseMove(i, x, y); });
        QObject::connect(pad, &ImageControl::MouseUp, w,
                         [i](int16_t, int16_t, float, float) { WalkJoyBtn_MouseUp(i); });
    }
    // The handlers are captured by value because they outlive this call. An empty one gets no
    // connection, and only button 1 triggers them.
    auto press = [w](ImageControl* b, std::function<void()> down, std::function<void()> up) {
        if (!b || b->property("walkButton").toBool())
            return;
        b->setProperty("walkButton", true);
        if (down)
            QObject::connect(b, &ImageControl::MouseDown, w,
                             [down](int16_t button, int16_t, float, float) {
                                 if (button == 1)
                                     down();
                             });
        if (up)
            QObject::connect(b, &ImageControl::MouseUp, w,
                             [up](int16_t button, int16_t, float, float) {
                                 if (button == 1)
                                     up();
                             });
    };
    press(c.RecCmd, nullptr, [] { RecCmd_Click(); });
    // The click action runs from the release, after the button's own release handling.
    press(c.PlayCmd, [] { PlayCmd_MouseDown(); }, [] {
        PlayCmd_MouseUp();
        PlayCmd_Click();
    });
    press(c.StopCmd, [] { StopCmd_MouseDown(); }, [] {
        StopCmd_MouseUp();
        StopCmd_Click();
    });
    // These two have no click action; their press and release handlers do all the work.
    press(c.CueCmd, [] { CueCmd_MouseDown(); }, [] { CueCmd_MouseUp(); });
    press(c.RewCmd, [] { RewCmd_MouseDown(); }, [] { RewCmd_MouseUp(); });
    // While the video command is unavailable the button keeps its greyed picture and does
    // nothing. Any button presses it.
    if (c.AVCmd && !c.AVCmd->property("walkButton").toBool()) {
        c.AVCmd->setProperty("walkButton", true);
        QObject::connect(c.AVCmd, &ImageControl::MouseDown, w,
                         [](int16_t button, int16_t shift, float x, float y) {
                             AVCmd_MouseDown(button, shift, x, y);
                         });
        QObject::connect(c.AVCmd, &ImageControl::MouseUp, w,
                         [](int16_t button, int16_t shift, float x, float y) {
                             AVCmd_MouseUp(button, shift, x, y);
                         });
    }
}

namespace {
// The menu's existence is tested first, so a missing item counts as unavailable and is not looked
// up.
bool VideoAvailable() {
    return HasMenu(QStringLiteral("AVIOutputMenu")) &&
           Menu(QStringLiteral("AVIOutputMenu")).Enabled();
}
} // namespace

void AVCmd_MouseDown(int16_t, int16_t, float, float) {
    ImageControl* av = Controls().AVCmd;
    if (!av || !VideoAvailable())
        return;
    const QString pressed = Bitmap("palwalkc14.bmp");
    av->SetPicture(pressed, QW_MAIN::LoadPictureIfExists(pressed));
}

void AVCmd_MouseUp(int16_t, int16_t, float, float) {
    if (!VideoAvailable())
        return;
    // The pressed picture is removed before the command starts, so it does not stay up while the
    // command runs.
    Show(Controls().AVCmd, nullptr);
    AVIOutputMenu_Click();
}

} // namespace tessaline::MainWindow
