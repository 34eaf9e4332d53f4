// The walk sliders of eye height, tilt, field of view and step threshold: their thumbs follow
// the camera, a thumb dragged sets the camera at once, and the palette's step buttons, the
// slider texts and the thumbs are connected to their handlers.
#include "animation/MainWindow_walk.h"
#include "WalkSliderCamera.h"
#include "animation/WalkState.h"

#include "animation/AnimationState.h"
#include "animation/qw_main/walk_methods.h"
#include "shell/MainWindowForm.h"
#include "shell/MainWindow_controls.h"
#include "shell/QW_UTIL_arcs.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/walk_params.h"
#include "view/MainWindow_projection.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <controls/ImageControl.h>
#include <kx3d/kx3d.h>
#include <qtforms/EventAdapters.h>
#include <qtforms/rt_format.h>

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace tessaline::MainWindow {

namespace {
// Null while the main window is not loaded or has no slider of this index; callers test it before
// touching the thumb.
controls::ImageControl* Slider(int16_t i) {
    if (!MainWindowForm::IsLoaded())
        return nullptr;
    MainWindowControls& c = Controls();
    return c.WalkSlider.Exists(i) ? &c.WalkSlider(i) : nullptr;
}
// Methods 2 and 3 use an eye-height travel of 0 to 10000 mm, the others 400 to 2400 mm. Both
// conversions between value and thumb must ask this same question to stay inverse.
bool HighMethod() {
    return Animation().CurrentWalkMethod == 2 || Animation().CurrentWalkMethod == 3;
}

// The slider texts' focus and Enter, in the runtime's terms.
class SliderTextEvents : public QObject {
public:
    // The text box is passed as parent, so the filter is destroyed together with the box it
    // watches.
    SliderTextEvents(QObject* parent, int16_t index) : QObject(parent), index_(index) {}
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::FocusIn: WalkSliderText_GotFocus(index_); break;
        // Losing the focus applies the text just as Enter does, so a value typed and then left
        // with Tab still counts.
        case QEvent::FocusOut: WalkSliderText_LostFocus(index_); break;
        case QEvent::KeyPress: {
            const auto* e = static_cast<QKeyEvent*>(event);
            WalkSliderText_KeyDown(index_, rt::VirtualKeyOf(*e), rt::KeyShiftBits(*e));
            break;
        }
        default: break;
        }
        // False passes the event on, so the box keeps its own focus and key handling.
        return false;
    }

private:
    int16_t index_;
};
} // namespace

// Values beyond a slider's range are held here, at the travel's ends. WalkSliderThumbTop limits
// only the eye height itself and relies on this for the other three.
void MoveWalkSliderThumb(int16_t i, double top) {
    if (controls::ImageControl* s = Slider(i))
        s->move(s->x(),
                static_cast<int>(std::lround(std::clamp(top, double(Animation().WalkSliderTop),
                                                        double(Animation().WalkSliderBottom)))));
}

// Larger values lie higher, so the top shrinks as the value grows. With a travel starting at 10
// and a span of 100, an eye height of 1900 mm outside methods 2 and 3 gives 10 + 500 * 100 / 2000
// = 35.
float WalkSliderThumbTop(int16_t slider, double value) {
    const double top = Animation().WalkSliderTop, span = Animation().WalkSliderSpan;
    switch (slider) {
    case 0: // eye height in millimetres; the thumb holds at its ends beyond the range
        if (HighMethod())
            return static_cast<float>(value > 10000 ? top
                                      : value < 0   ? Animation().WalkSliderBottom
                                                    : top + (10000 - value) * span / 10000);
        return static_cast<float>(value > 2400  ? top
                                  : value < 400 ? Animation().WalkSliderBottom
                                                : top + (2400 - value) * span / 2000);
    case 1: return static_cast<float>(top + (90 - value) * span / 180);
    case 2: return static_cast<float>(top + (120 - value) * span / 90);
    case 3: return static_cast<float>(top + (100 - value) * span / 100);
    default:
        return Animation().WalkSliderTop;
    }
}

// Gives 100 at the upper end of the travel and 0 one span below it. With a start of 10 and a span
// of 100, a thumb at 35 gives 75. A span that is not positive gives 0 instead of a division by
// zero.
double WalkSliderFraction(float thumbTop) {
    return Animation().WalkSliderSpan > 0
               ? 100 - (thumbTop - Animation().WalkSliderTop) * 100.0 / Animation().WalkSliderSpan
               : 0;
}

// Inverse of WalkSliderThumbTop within each range, so a change to one range must be made in both.
// A fraction of 75 means 1900 mm (7500 mm for methods 2 and 3), a tilt of 45 degrees, a field of
// view of 97.5 or a threshold of 75.
double WalkSliderValueAt(int16_t slider, float thumbTop) {
    const double f = WalkSliderFraction(thumbTop);
    switch (slider) {
    case 0: return HighMethod() ? f * 100 : 400 + f * 20;
    case 1: return 1.8 * f - 90;
    case 2: return 0.9 * f + 30;
    default: return f;
    }
}

// GetWalkSliderVlaue reads this text back, so the rounding matters: 1234 mm is shown as 123 cm and
// read again as 1230 mm.
void ShowWalkSliderText(int16_t i, double value) {
    if (!MainWindowForm::IsLoaded())
        return;
    MainWindowControls& c = Controls();
    if (c.WalkSliderText.Exists(i))
        c.WalkSliderText(i).setText(rt::Format(value, QStringLiteral("##0")));
}

namespace {
// Divides by the length, so the direction need not be a unit vector: (1, 0, 1) gives 45 degrees. A
// zero vector counts as level.
double TiltOf(const QW_UTIL::Vector3D& dir) {
    const double len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    return len > 0 ? QW_UTIL::ArcSinDeg(dir.z / len) : 0;
}
} // namespace

// The line of sight and the field of view follow the camera; the eye-height slider and the
// field-of-view box keep what they show.
void Mai_SetSlider() {
    const WalkCamera cam = ReadWalkCamera();
    const double tilt = TiltOf(cam.dir);
    MoveWalkSliderThumb(1, WalkSliderThumbTop(1, tilt));
    ShowWalkSliderText(1, tilt);
    // A camera outside 30 to 120 degrees leaves the thumb at the nearer end.
    MoveWalkSliderThumb(2, WalkSliderThumbTop(2, cam.fov));
}

// Shows a given view without setting the camera or the engine's eye height. The settle is added
// before the conversion to millimetres, so it must be in display units.
void SetWalkSlidersFor(const QW_UTIL::Vector3D& dir, float fov, float settle) {
    float tall = 1500;
    Kxi_GetTall(&tall);
    float eye = tall + settle;
    const float mm = QW_MAIN::FromDisplayUnit(eye);
    const double tilt = TiltOf(dir);
    MoveWalkSliderThumb(0, WalkSliderThumbTop(0, mm));
    MoveWalkSliderThumb(1, WalkSliderThumbTop(1, tilt));
    MoveWalkSliderThumb(2, WalkSliderThumbTop(2, fov));
    // The boxes follow as well: a glide that levels the view would otherwise leave the tilt box
    // showing the tilt it started from.
    ShowWalkSliderText(0, mm / 10);
    ShowWalkSliderText(1, tilt);
}

// Holds the index plus one, so that 0 can mean no drag while slider 0 is still told apart. The
// grab offset is measured from the thumb's own top.
void WalkSlider_MouseDown(int16_t index, int16_t, int16_t, float, float y) {
    Animation().SliderDrag = static_cast<int16_t>(index + 1);
    Animation().SliderGrabOffset = y;
}

void WalkSlider_MouseMove(int16_t index, int16_t, int16_t, float, float y) {
    controls::ImageControl* s = Slider(index);
    if (Animation().SliderDrag < 1 || !s)
        return;
    // The pointer's y is relative to the thumb, which itself moves, so the thumb's position is
    // added and the grab offset taken off. A thumb at 40 grabbed at 5 with the pointer now at 12
    // goes to 47.
    const float top = std::clamp(y + s->y() - Animation().SliderGrabOffset,
                                 Animation().WalkSliderTop, Animation().WalkSliderBottom);
    s->move(s->x(), static_cast<int>(std::lround(top)));
    // Taken from the unrounded top, so the value is not tied to the whole pixel the thumb was
    // moved to.
    const double v = WalkSliderValueAt(index, top);
    WalkCamera cam = ReadWalkCamera();
    const bool playing = Shell().WalkPlaybackActive != 0;
    if (index == 0) {
        float old = 1500;
        Kxi_GetTall(&old);
        float mm = static_cast<float>(v);
        const float height = QW_MAIN::ToDisplayUnit(mm);
        // The eye moves by the change in height, which keeps the floor it stands on: with an old
        // height of 1500 and an eye at 4500, a new height of 1700 puts it at 4700. The old height
        // must be read before Kxi_SetTall replaces it.
        cam.eye.z += height - old;
        Kxi_SetTall(&height);
        ShowWalkSliderText(0, v / 10);
        if (!playing)
            ApplyWalkCamera(cam);
    } else if (index == 1) {
        // During playback the camera is not set from here; the override flag is raised instead and
        // the tilt text stays as it was.
        if (playing) {
            SetPlaybackSliderOverride(1, true);
            return;
        }
        ShowWalkSliderText(1, v);
        // The drag tilts by the vertical component alone.
        cam.dir.z = static_cast<float>(std::sin(v * kWalkPi / 180));
        ApplyWalkCamera(cam);
    } else if (index == 2) {
        float fov = static_cast<float>(v);
        // Playback gets the override flag in place of a new camera, but the menu caption below
        // follows the drag in both cases.
        if (playing) {
            SetPlaybackSliderOverride(2, true);
        } else {
            ShowWalkSliderText(2, v);
            cam.fov = fov;
            ApplyWalkCamera(cam);
        }
        SetFovyMenuCaption(0, 0, fov);
    } else if (index == 3) {
        float threshold = static_cast<float>(WalkSliderFraction(top));
        QW_MAIN::SetWalkThreshold(threshold);
    }
}

void WalkSlider_MouseUp() {
    Animation().SliderDrag = 0;
}

// Only method 5 keeps its own set. The values come from the texts, not the thumbs, so a caller
// must write the texts first; the eye height arrives in millimetres.
void CopySlidersToCustomSet() {
    if (Animation().CurrentWalkMethod != 5)
        return;
    SetCustomWalkParameters({GetWalkSliderVlaue(0), GetWalkSliderVlaue(1), GetWalkSliderVlaue(2),
                             GetWalkSliderVlaue(3)});
}

// May be called repeatedly: a property marks each control once it is connected. Without the marks
// a second call would run every handler twice for one event.
void ConnectWalkSliders() {
    if (!MainWindowForm::IsLoaded())
        return;
    QWidget* w = &MainWindowForm::Instance();
    MainWindowControls& c = Controls();
    using controls::ImageControl;
    for (int16_t i = 0; i < 4; ++i) {
        ImageControl* s = Slider(i);
        if (!s || s->property("walkSlider").toBool())
            continue;
        s->setProperty("walkSlider", true);
        QObject::connect(s, &ImageControl::MouseDown, w,
                         [i](int16_t b, int16_t sh, float x, float y) {
                             WalkSlider_MouseDown(i, b, sh, x, y);
                         });
        QObject::connect(s, &ImageControl::MouseMove, w,
                         [i](int16_t b, int16_t sh, float x, float y) {
                             WalkSlider_MouseMove(i, b, sh, x, y);
                         });
        QObject::connect(s, &ImageControl::MouseUp, w,
                         [](int16_t, int16_t, float, float) { WalkSlider_MouseUp(); });
    }
    // Walks the indexes that exist, so gaps in the button array do no harm. Each lambda copies its
    // index, since the loop variable is gone when the event comes.
    for (int16_t i : c.WalkPaletteBtn.Indexes()) {
        ImageControl* b = &c.WalkPaletteBtn(i);
        if (b->property("walkStep").toBool())
            continue;
        b->setProperty("walkStep", true);
        QObject::connect(b, &ImageControl::MouseDown, w,
                         [i](int16_t bt, int16_t sh, float x, float y) {
                             WalkPaletteBtn_MouseDown(i, bt, sh, x, y);
                         });
        QObject::connect(b, &ImageControl::MouseUp, w,
                         [i](int16_t bt, int16_t sh, float x, float y) {
                             WalkPaletteBtn_MouseUp(i, bt, sh, x, y);
                         });
    }
    for (int16_t i : c.WalkSliderText.Indexes()) {
        QLineEdit* t = &c.WalkSliderText(i);
        if (t->property("walkText").toBool())
            continue;
        t->setProperty("walkText", true);
        t->installEventFilter(new SliderTextEvents(t, i));
    }
}

} // namespace tessaline::MainWindow
