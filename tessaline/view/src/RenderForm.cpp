/*
 * A frameless window that serves as a render surface and passes its creation, painting, keyboard,
 * mouse and closing to callbacks in events_. The show functions store the request, load the form
 * and show it; the modal ones then wait in a local event loop until the window hides. A one-shot
 * timer, armed again by hand, steps through creating, rendering and hiding. Outside video mode,
 * repaints also raise OnRender. A callback asks for the end by setting its state argument to 0.
 */
#include "view/RenderForm.h"

#include "view/clsMouseWheel.h"

#include <msglayer/window_ref.h>
#include <qtforms/EventAdapters.h>
#include <qtforms/FormTimer.h>
#include <qtforms/rt_convert.h>

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QWheelEvent>

namespace tessaline {

namespace {
// The fixed size stands in when Qt reports no primary screen.
QRect PrimaryScreen() {
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->geometry() : QRect(0, 0, 1024, 768);
}
} // namespace

RenderForm::RenderForm() : FormT<QWidget>(QStringLiteral("RenderForm")) {
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::Tool);
    // Stops Qt from erasing the surface before each paint, which would show as flicker over the
    // rendered picture.
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, Qt sends move events only while a button is held.
    setMouseTracking(true);
    RenderTimer = new FormTimer(this, QStringLiteral("RenderTimer"));
    // Stays off until Form_Load has set up the window and the first timer state.
    RenderTimer->SetEnabled(false);
    RenderTimer->SetInterval(1);
    connect(RenderTimer, &FormTimer::Timer, this, [this] { RenderTimer_Timer(); });
}

RenderForm::~RenderForm() = default;

// The low four bits choose the placement: 1 centres on the screen, 2 centres on the reference, 3
// covers the reference, 4 takes the screen's size at 0, 0, and other values use the rectangle as
// given. Centring 800 x 600 on a 1920 x 1080 screen at the origin gives 560, 240.
QRect RenderForm::PlaceWindow(int32_t flags, int32_t x, int32_t y, int32_t width, int32_t height,
                              const QRect* reference, const QRect& screen) {
    switch (flags & 0x0F) {
    case 1:
        return {screen.left() + (screen.width() - width) / 2,
                screen.top() + (screen.height() - height) / 2, width, height};
    case 2:
        // With nothing to centre on, the screen takes the reference's place.
        if (!reference)
            return PlaceWindow(1, x, y, width, height, nullptr, screen);
        return {(reference->width() - width) / 2 + reference->left(),
                (reference->height() - height) / 2 + reference->top(), width, height};
    case 3:
        // The requested position and size are ignored here.
        return reference ? *reference : screen;
    case 4:
        return {0, 0, screen.width(), screen.height()};
    default:
        return {x, y, width, height};
    }
}

// Must run before Load(), because Form_Load reads the flags, rectangle and reference stored here.
// It also resets result_, so an earlier Escape doesn't carry over.
void RenderForm::Store(int32_t x, int32_t y, int32_t width, int32_t height, int32_t flags,
                       QWidget* owner, QWidget* reference, int32_t videoMode) {
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    flags_ = flags;
    reference_ = reference ? reference : owner;
    videoMode_ = videoMode;
    result_ = kResultShown;
    // The flags are passed along because setParent with a parent alone would turn the window into
    // an embedded child.
    if (owner && parentWidget() != owner)
        setParent(owner, windowFlags());
}

// Returns as soon as the window is shown, without waiting for it to close.
int32_t RenderForm::ShowForRendering(int32_t x, int32_t y, int32_t width, int32_t height,
                                     int32_t flags, QWidget* owner, QWidget* reference) {
    Store(x, y, width, height, flags, owner, reference, 0);
    Load();
    show();
    return result_;
}

int32_t RenderForm::ShowModally(int32_t x, int32_t y, int32_t width, int32_t height,
                                int32_t flags, QWidget* owner, QWidget* reference,
                                int32_t videoMode) {
    Store(x, y, width, height, flags, owner, reference, videoMode);
    setWindowModality(Qt::ApplicationModal);
    Load();
    QEventLoop loop;
    // Set before show(), so that any hide from here on ends the wait. The callback refers to the
    // local loop and must be cleared before this function returns.
    hidden_ = [&loop] { loop.quit(); };
    show();
    raise();
    activateWindow();
    setFocus();
    // If a handler already hid the window during the calls above, quit() came before exec() and
    // had no effect; waiting now would never end.
    if (isVisible())
        loop.exec();
    hidden_ = nullptr;
    // Copied before Unload() tears the window's state down.
    const int32_t result = result_;
    Unload();
    return result;
}

int32_t RenderForm::ShowForFullScreen(int32_t x, int32_t y, int32_t width, int32_t height,
                                      int32_t flags, QWidget* owner, QWidget* reference) {
    return ShowModally(x, y, width, height, flags, owner, reference, 0);
}

int32_t RenderForm::ShowForOutputVideo(int32_t x, int32_t y, int32_t width, int32_t height,
                                       int32_t flags, QWidget* owner, QWidget* reference) {
    return ShowModally(x, y, width, height, flags, owner, reference, 1);
}

// Gives 0 before loading and after unloading, when there is no message window to name.
int32_t RenderForm::ClientHWND() const {
    return loaded_ && token_ ? int32_t(token_->Ref().Token()) : 0;
}

void RenderForm::Form_Load() {
    loaded_ = true;
    const QRect screen = PrimaryScreen();
    QRect outer;
    const QRect* ref = nullptr;
    if (reference_) {
        // A window's outer rectangle takes in its frame; a control's is its own on the screen.
        outer = reference_->isWindow()
                    ? reference_->frameGeometry()
                    : QRect(reference_->mapToGlobal(QPoint(0, 0)), reference_->size());
        ref = &outer;
    }
    // The surface is a window of its own even when owned, so its place is in screen pixels.
    const QRect at = PlaceWindow(flags_, x_, y_, width_, height_, ref, screen);
    // At least one pixel each way, whatever size was asked for.
    setGeometry(at.x(), at.y(), std::max(at.width(), 1), std::max(at.height(), 1));
    SetTopmost((flags_ & kTopmost) != 0);
    token_ = std::make_unique<platform::MessageWindow>(this, Name(), QString());
    client_ = rect();
    // The wheel in the catcher's terms: the signed delta and the cursor's screen place in twips.
    wheel_ = std::make_unique<clsMouseWheel>();
    // The callback is checked on each turn of the wheel, so it may be set or replaced after
    // loading.
    wheel_->OnMouseWheel([this](int16_t amount, float x, float y) {
        if (events_.OnMouseWheel)
            events_.OnMouseWheel(amount, x, y);
    });
    wheel_->Initialize(this);
    // OnCreate is raised from the first timer tick, not from here, so it runs once control is back
    // in the event loop.
    timerState_ = 1;
    RenderTimer->SetEnabled(true);
}

// Qt hides a visible window when its flags change, another reason to call this ahead of show().
void RenderForm::SetTopmost(bool topmost) {
    // Before the window shows, so the band changes and nothing else.
    setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
}

void RenderForm::RenderTimer_Timer() {
    // Stopped first, so a handler that runs its own event loop or takes long isn't entered again
    // by the next tick.
    RenderTimer->SetEnabled(false);
    switch (timerState_) {
    case 1: {
        int32_t state = 1;
        if (events_.OnCreate)
            events_.OnCreate(*this, state);
        // A state of 0 from OnCreate skips the timer's render step and goes to hiding on the next
        // tick.
        timerState_ = state != 0 ? 2 : 3;
        RenderTimer->SetEnabled(true);
        break;
    }
    case 2: {
        int32_t state = 1;
        if (events_.OnRender)
            events_.OnRender(*this, state);
        timerState_ = state != 0 ? 2 : 3;
        // Video mode keeps ticking, one frame per tick. Otherwise the timer renders once and later
        // frames come from paintEvent.
        if (videoMode_ != 0)
            RenderTimer->SetEnabled(true);
        break;
    }
    case 3:
        StopAndHide();
        timerState_ = 0;
        break;
    default:
        timerState_ = 0;
        break;
    }
}

// Unlike the timer path, a state of 0 hides the window at once.
void RenderForm::RaiseRender() {
    int32_t state = 1;
    if (events_.OnRender)
        events_.OnRender(*this, state);
    if (state == 0)
        StopAndHide();
}

// Hiding triggers hideEvent, which in turn releases a waiting ShowModally.
void RenderForm::StopAndHide() {
    if (RenderTimer->Enabled())
        RenderTimer->SetEnabled(false);
    hide();
}

void RenderForm::hideEvent(QHideEvent* e) {
    FormT<QWidget>::hideEvent(e);
    if (hidden_)
        hidden_();
}

void RenderForm::paintEvent(QPaintEvent*) {
    // A repaint that comes before the first tick still raises OnRender, as the window's first
    // painting did; in video mode only the timer renders.
    if (loaded_ && videoMode_ == 0)
        RaiseRender();
}

void RenderForm::Form_Resize() {
    client_ = rect();
}

// The cancel argument is left alone, so OnClose is told of the closing but can't prevent it from
// here.
void RenderForm::Form_QueryUnload(int16_t&, int16_t) {
    if (events_.OnClose)
        events_.OnClose(*this);
}

// The wheel catcher is terminated before it is destroyed. Clearing loaded_ stops later paints from
// raising OnRender.
void RenderForm::Form_Unload(int16_t&) {
    RenderTimer->SetEnabled(false);
    if (wheel_)
        wheel_->Terminate();
    wheel_.reset();
    token_.reset();
    loaded_ = false;
}

void RenderForm::keyPressEvent(QKeyEvent* e) {
    int16_t key = rt::VirtualKeyOf(*e), shift = rt::KeyShiftBits(*e);
    if (events_.OnKeyDown)
        events_.OnKeyDown(key, shift);
    // Keys without a character, such as the arrows, give 0 and raise OnKeyDown alone.
    if (const int32_t ascii = rt::KeyAsciiOf(*e); ascii != 0 && events_.OnKeyPress) {
        int16_t c = int16_t(ascii);
        events_.OnKeyPress(c);
    }
}

void RenderForm::keyReleaseEvent(QKeyEvent* e) {
    // Qt sends a release for each repeat of a held key; dropping those leaves one OnKeyUp per real
    // release.
    if (e->isAutoRepeat())
        return;
    int16_t key = rt::VirtualKeyOf(*e), shift = rt::KeyShiftBits(*e);
    // Escape acts on release and without Shift. It raises OnEscape instead of OnKeyUp, and the
    // result is recorded before the hide that lets ShowModally return. With Shift held it is
    // passed on as an ordinary key.
    if (key == 27 && (shift & 1) == 0) {
        if (events_.OnEscape)
            events_.OnEscape(*this);
        result_ = kResultEscaped;
        StopAndHide();
        return;
    }
    if (events_.OnKeyUp)
        events_.OnKeyUp(key, shift);
}

void RenderForm::mousePressEvent(QMouseEvent* e) {
    rt::MouseArgs a = rt::MouseArgsOf(*e);
    if (events_.OnMouseDown)
        events_.OnMouseDown(a.Button, a.Shift, a.X, a.Y);
}
void RenderForm::mouseMoveEvent(QMouseEvent* e) {
    rt::MouseArgs a = rt::MouseArgsOf(*e);
    if (events_.OnMouseMove)
        events_.OnMouseMove(a.Button, a.Shift, a.X, a.Y);
}
void RenderForm::mouseReleaseEvent(QMouseEvent* e) {
    rt::MouseArgs a = rt::MouseArgsOf(*e);
    if (events_.OnMouseUp)
        events_.OnMouseUp(a.Button, a.Shift, a.X, a.Y);
}
void RenderForm::mouseDoubleClickEvent(QMouseEvent*) {
    if (events_.OnDblClick)
        events_.OnDblClick();
}

} // namespace tessaline
