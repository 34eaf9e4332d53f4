// The full-screen run of DispModeSettingDlg: the surface over the chosen display, pane 3 bound
// to it, playback through the player, and the mouse, wheel and keys of free viewing.
#include "fullscreen/DispModeSettingDlg.h"

#include "fullscreen/PlayCtrl.h"

#include "parts/ActionView.h"
#include "parts/CurrentSelection.h"
#include "parts/PartsState.h"
#include "shell/KxRegistClass.h"
#include "shell/MainWindowForm.h"
#include "shell/QW_ICON.h"
#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_mouse.h"
#include "view/MainWindow_pick.h"
#include "view/RenderForm.h"
#include "view/ScreenSaver.h"
#include "view/VIW_MAIN_navigate.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/overlays.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>
#include <qtforms/FormTimer.h>
#include <qtforms/PictureBox.h>

#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace tessaline {

namespace {
constexpr int16_t kPane = 3;
constexpr int32_t kShadowOption = 65536;
constexpr int32_t kParallaxOption = 48, kDepthOption = 49;
constexpr int16_t kLeft = 1, kRight = 2, kMiddle = 4;

QString Bitmap(const char* file) {
    return KxRegist().ProgramDir() + QStringLiteral("bitmap/") + QString::fromLatin1(file);
}

using QW_UTIL::Vector3D;

KxVec3 Kx(const Vector3D& v) { return QW_UTIL::ToKx(v); }

// The camera at the press, as the drags of the main window's perspective pane keep it.
void ReadDragStart() {
    auto& c = View().DragStartView;
    KxVec3 e{}, d{};
    float fov = 0, bank = 0, dist = 0;
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &e, &d, &fov, &bank, &dist, name);
    c = {QW_UTIL::FromKx(e), QW_UTIL::FromKx(d), fov, bank, dist, name};
}

// In projection mode 1 the width of the view extent takes the place of Fov in the drag start. It
// must follow ReadDragStart, which rewrites the whole record.
void ExtentAsFov() {
    if (view::Engine().GetProjectionMode(0, 0) == 1) {
        float w = 0, h = 0;
        view::Engine().GetViewExtent(0, 0, w, h);
        View().DragStartView.Fov = w;
    }
}
} // namespace

// The picture of pane 3 on the surface; the surface itself draws nothing.
class DispModeSettingDlg::SurfacePicture : public QWidget {
public:
    // The picture covers the surface, so mouse events pass through it to the surface, whose
    // handlers drive the run. It paints every pixel itself, which lets Qt skip clearing the
    // background between frames.
    explicit SurfacePicture(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("FullScreenPicture"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
    }
    QImage image;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (image.isNull())
            p.fillRect(rect(), Qt::black);
        else
            p.drawImage(rect(), image);
    }
};

RenderForm* DispModeSettingDlg::Surface() const { return surface_; }

// Returns a reference into the picture, valid only until the run deletes the surface; between runs
// it refers to a static null image.
const QImage& DispModeSettingDlg::SurfaceImage() const {
    static const QImage none;
    return picture_ ? picture_->image : none;
}

// Copies what the engine has drawn to the surface, so it has to follow each Draw that should be
// seen. With no picture, or when the read fails, nothing is repainted.
void DispModeSettingDlg::Present() {
    if (!picture_)
        return;
    if (view::Engine().ReadPaneImage(kPane, picture_->image))
        picture_->update();
}

// --- the run ---

void DispModeSettingDlg::SuspendPaneMarks() {
    savedMovePlane_ = CurrentSelection().PerspectivePlane;
    savedAxes_ = View().AxisDisplay;
    SetPerspectivePlane(0);
    View().AxisDisplay = 0;
    if (View().DrawLinesMode == 1)
        view::Engine().DeleteDiagram(kPane, 1);
}

void DispModeSettingDlg::RestorePaneMarks() {
    SetPerspectivePlane(savedMovePlane_);
    View().AxisDisplay = savedAxes_;
}

void DispModeSettingDlg::RunFullScreen() {
    SuspendPaneMarks();
    hide();
    auto* s = new RenderForm();
    // Set before the surface is shown, because FullScreenForm_OnCreate already uses it to confine
    // and shape the pointer.
    surface_ = s;
    RenderForm::Events ev;
    ev.OnCreate = [this](RenderForm& f, int32_t& st) { FullScreenForm_OnCreate(f, st); };
    ev.OnRender = [this](RenderForm& f, int32_t& st) { FullScreenForm_OnRender(f, st); };
    ev.OnClose = [this](RenderForm& f) { FullScreenForm_OnClose(f); };
    ev.OnMouseDown = [this](int16_t& b, int16_t& sh, float& x, float& y) { FullScreenForm_OnMouseDown(b, sh, x, y); };
    ev.OnMouseMove = [this](int16_t& b, int16_t& sh, float& x, float& y) { FullScreenForm_OnMouseMove(b, sh, x, y); };
    ev.OnMouseUp = [this](int16_t& b, int16_t& sh, float& x, float& y) { FullScreenForm_OnMouseUp(b, sh, x, y); };
    ev.OnDblClick = [this] { FullScreenForm_OnDblClick(); };
    ev.OnMouseWheel = [this](int16_t d, float x, float y) { FullScreenForm_OnMouseWheel(d, x, y); };
    ev.OnKeyDown = [this](int16_t& k, int16_t& sh) { FullScreenForm_OnKeyDown(k, sh); };
    ev.OnKeyUp = [this](int16_t& k, int16_t& sh) { FullScreenForm_OnKeyUp(k, sh); };
    s->SetEvents(std::move(ev));
    s->installEventFilter(this);
    // The surface belongs to the main window and lies on the chosen display.
    s->ShowForFullScreen(display_.x(), display_.y(), display_.width(), display_.height(),
                         RenderForm::kTopmost, MainWindowForm::InstanceIfLoaded());
    // The surface has closed: it goes, with its picture, rather than staying behind under the
    // main window after every run.
    delete s;
    // The picture and the message label are children of the surface and were deleted with it.
    // Clearing the pointers makes Present, UpdateCursor and ShowSurfaceMessage do nothing between
    // runs and lets the next run create its own.
    surface_ = nullptr;
    picture_ = nullptr;
    msgLabel_ = nullptr;
}

// Turning it on changes the caller's copies as well as two engine options: flags of 0x203001
// become 0x1 and the type becomes 2. Turning it off leaves both copies alone and sets the options
// to match the 0x200000 bit, so it also suits a run that never turned it on.
void DispModeSettingDlg::SetSmoothDrawing(int32_t& type, int32_t& flags, bool on) {
    auto& engine = view::Engine();
    if (on) {
        type = 2;
        flags &= ~(0x200000 | 0x2000 | 0x1000 | 0x400000 | 0x100000);
        engine.SetDrawOption(33, 0);
        engine.SetDrawOption(131073, 0);
    } else if (flags & 0x200000) {
        engine.SetDrawOption(33, 2);
        engine.SetDrawOption(131073, 1);
    } else {
        engine.SetDrawOption(33, 0);
        engine.SetDrawOption(131073, 0);
    }
}

void DispModeSettingDlg::FullScreenForm_OnCreate(RenderForm& sender, int32_t& state) {
    // Stays 0 if the engine refuses the surface; success ends as 1, or as 2 with a stereo picture.
    state = 0;
    // Full screen on the display whose rectangle was chosen.
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry() == display_ && sender.windowHandle()) {
            // The window is moved to the screen first, so that full screen takes that display.
            // Without an exact match it keeps the rectangle given to ShowForFullScreen.
            sender.windowHandle()->setScreen(screen);
            sender.setWindowState(sender.windowState() | Qt::WindowFullScreen);
            break;
        }
    picture_ = new SurfacePicture(&sender);
    picture_->setGeometry(0, 0, sender.DrawAreaSizeX(), sender.DrawAreaSizeY());
    picture_->show();
    const QW_MAIN::DrawWindowInfo& bound = Shell().DrawWindows[kPane];
    int32_t flags = bound.DrawFlags, type = bound.LibraryType;
    if (fullScreen_)
        flags |= 1;
    if (stereogram_ == 2)
        flags |= 16 | 1;
    // Only playback with the second option replaces the pane's own drawing flags. This must come
    // before InitDrawEx, which receives the resulting type and flags.
    if (IsQualityChoiceAvailable() && operation_ == 1 && quality_ == 1)
        SetSmoothDrawing(type, flags, true);
    const int32_t width = sender.DrawAreaSizeX(), height = sender.DrawAreaSizeY();
    auto& engine = view::Engine();
    if (engine.InitDrawEx(sender.ClientHWND(), kPane, flags, 0, type) < 0)
        return;
    engine.SetScreenSize(kPane, width, height);
    state = 1;
    // Side by side: sub-view 0 gives way to 1 and 2, each half the width. At 1920 the halves start
    // at 0 and 960. swapSide_ exchanges the sub-views, while the options stay with the side: 1
    // left and 2 right, or 5 and 6 with compression.
    if (stereogram_ == 1) {
        const int32_t c = compression_ ? 4 : 0;
        engine.SetSubViewVisible(kPane, 0, 0);
        const int32_t l = swapSide_ ? 2 : 1, r = swapSide_ ? 1 : 2;
        const int32_t half = int32_t(std::nearbyint(width / 2.0));
        engine.SetSubViewExtent(kPane, l, 0, 0, half, 0);
        engine.SetSubViewOption(kPane, l, c + 1);
        engine.SetSubViewVisible(kPane, l, 1);
        engine.SetSubViewExtent(kPane, r, half, 0, half, 0);
        engine.SetSubViewOption(kPane, r, c + 2);
        engine.SetSubViewVisible(kPane, r, 1);
    }
    // Both stereo kinds take their starting parallax and depth from the members. Later key steps
    // change the engine's values only, so a new run starts from the members again.
    if (stereogram_ == 1 || stereogram_ == 2) {
        engine.SetDrawOption(kParallaxOption, parallax_);
        engine.SetDrawOption(kDepthOption, depth_);
        state = 2;
    }
    ConfineCursor(true, true);
    // The surface is new and has no cursor yet; 0 matches no kind and makes UpdateCursor set one.
    cursorKind_ = 0;
    UpdateCursor();
    // Playback draws from the timer; free viewing has no timer running and needs its first picture
    // drawn now.
    if (operation_ == 1) {
        QW_UTIL::EnableScreenSaver(false);
        PlaySelectedPath();
    } else {
        if (engine.Redraw(kPane) != 0)
            engine.Draw(kPane);
        Present();
    }
}

void DispModeSettingDlg::FullScreenForm_OnRender(RenderForm&, int32_t&) {
    if (operation_ != 0)
        return;
    UpdateCursor();
    auto& engine = view::Engine();
    if (engine.Redraw(kPane) != 0)
        engine.Draw(kPane);
    Present();
}

void DispModeSettingDlg::FullScreenForm_OnClose(RenderForm&) {
    // Stops the timer before the pane is taken off the surface, so that no tick draws in between.
    PausePlay();
    ConfineCursor(false, false);
    QW_UTIL::EnableScreenSaver(true);
    auto& engine = view::Engine();
    if (stereogram_ == 1) {
        engine.SetSubViewVisible(kPane, 0, 1);
        engine.SetSubViewVisible(kPane, 1, 0);
        engine.SetSubViewVisible(kPane, 2, 0);
    }
    // Binds the pane back to its own window with the flags and type it had before, then gives it
    // that window's size, or 0 by 0 if there is no such pane.
    const QW_MAIN::DrawWindowInfo& bound = Shell().DrawWindows[kPane];
    int32_t flags = bound.DrawFlags, type = bound.LibraryType;
    SetSmoothDrawing(type, flags, false);
    engine.InitDrawEx(view::PaneWindowHandle(kPane), kPane, flags, 0, type);
    int32_t w = 0, h = 0;
    if (QWidget* pane = view::Pane(kPane)) {
        w = pane->width();
        h = pane->height();
    }
    engine.SetScreenSize(kPane, w, h);
    RestorePaneMarks();
    ActionView::SwitchActionView(-1, 0, true);
}

// Sets the rectangle that KeepInClip enforces; a null one leaves the pointer free. Side by side,
// only the right half is allowed and the centre lies at three quarters of the width: on a 1920 by
// 1080 surface at the origin, x runs from 960 to 1919 and the pointer starts at 1440, 540.
void DispModeSettingDlg::ConfineCursor(bool confine, bool centre) {
    clip_ = QRect();
    if (!confine || !surface_)
        return;
    QRect r(surface_->mapToGlobal(QPoint(0, 0)), surface_->size());
    if (stereogram_ == 1)
        r.setLeft(r.left() + r.width() / 2);
    clip_ = r;
    if (centre) {
        const double x = surface_->mapToGlobal(QPoint(0, 0)).x() +
                         surface_->width() * (stereogram_ == 1 ? 0.75 : 0.5);
        QCursor::setPos(int(x), r.top() + r.height() / 2);
    }
}

// Qt has no pointer clip: each move that leaves the area is pulled back into it.
void DispModeSettingDlg::KeepInClip() {
    if (clip_.isNull())
        return;
    const QPoint at = QCursor::pos();
    const QPoint in(std::clamp(at.x(), clip_.left(), clip_.right()),
                    std::clamp(at.y(), clip_.top(), clip_.bottom()));
    // Setting the position can cause a further move event; doing it only for a changed point stops
    // that from repeating.
    if (in != at)
        QCursor::setPos(in);
}

// A pointer that leaves the surface altogether (onto another display) sends no move to pull it
// back by: its leaving does.
bool DispModeSettingDlg::eventFilter(QObject* watched, QEvent* event) {
    if (watched == surface_ && event->type() == QEvent::Leave)
        KeepInClip();
    return Form::eventFilter(watched, event);
}

// --- playback ---

void DispModeSettingDlg::StartDrawTimer(int32_t ms) {
    // Switching off and on restarts the wait, so with each wheel notch the zoom cursor stays until
    // 500 ms after the last one.
    DrawTimer->SetEnabled(false);
    DrawTimer->SetInterval(ms);
    DrawTimer->SetEnabled(true);
}

void DispModeSettingDlg::StopDrawTimer() {
    DrawTimer->SetEnabled(false);
    DrawTimer->SetInterval(0);
}

void DispModeSettingDlg::PlaySelectedPath() {
    if (pathIndex_ < 0)
        return;
    PlayCtrl& p = Player();
    if (p.IsPlayingMode())
        p.StopPlay(false);
    p.SelectPath(pathIndex_);
    p.SetRepeatFlag(repeat_);
    p.SetSpeed(speed_);
    p.StartPlay(true);
    StartDrawTimer(1);
}

void DispModeSettingDlg::ResumePlay() {
    Player().StartPlay(false);
    StartDrawTimer(1);
}

void DispModeSettingDlg::PausePlay() {
    StopDrawTimer();
    // Tested directly, as Player() would create a player just to stop it.
    if (player_)
        player_->StopPlay(true);
}

// One timer, several uses. In free viewing, state 8 or 9 means the 500 ms cursor display is over,
// while a key state means another step for the held key. In playback a tick applies a held
// parallax or depth key, advances and shows the path unless paused, and stops the timer once the
// player has finished.
void DispModeSettingDlg::DrawTimer_Timer() {
    if (operation_ == 0) {
        if (inputState_ == 8 || inputState_ == 9) {
            inputState_ = 0;
            UpdateCursor();
            StopDrawTimer();
        } else {
            ApplyKeyAction();
        }
        return;
    }
    if (IsStereoKeyState())
        ApplyKeyAction();
    PlayCtrl& p = Player();
    if (p.IsPlayingMode()) {
        if (!p.IsPauseMode()) {
            p.TimerProc();
            Present();
        }
    } else {
        PausePlay();
    }
}

// --- navigation ---

void DispModeSettingDlg::UpdateCursor() {
    if (!surface_)
        return;
    auto set = [this](int16_t kind, const char* file, Qt::CursorShape fallback) {
        if (cursorKind_ == kind)
            return;
        const std::optional<QCursor> c = QW_ICON::LoadCursorFile(Bitmap(file));
        surface_->setCursor(c ? *c : QCursor(fallback));
        cursorKind_ = kind;
    };
    if (operation_ == 1) {
        set(1, "hidden.cur", Qt::BlankCursor);
        return;
    }
    // inputState_ says what is under way: 1 and 2 key zoom, 3 and 4 key turn, 5 rotating drag, 6
    // middle drag, 7 right drag, 8 wheel zoom, 9 whole model. The parallax and depth keys, 10 to
    // 13, fall to the default and keep the present cursor.
    switch (inputState_) {
    case 0: set(1, "fs_default.cur", Qt::ArrowCursor); break;
    case 3: case 4: case 5: set(2, "fs_rotate.cur", Qt::ClosedHandCursor); break;
    case 6: set(3, "fs_scroll.cur", Qt::SizeAllCursor); break;
    case 7: set(4, "fs_look.cur", Qt::CrossCursor); break;
    case 1: case 2: case 8: set(5, "fs_zoom.cur", Qt::SizeVerCursor); break;
    case 9: set(6, "fs_viewall.cur", Qt::PointingHandCursor); break;
    default: break;
    }
}

void DispModeSettingDlg::FullScreenForm_OnMouseDown(int16_t button, int16_t, float x, float y) {
    // In playback a click of any button starts, pauses or resumes; after the path has ended it
    // plays the path again.
    if (operation_ == 1) {
        PlayCtrl& p = Player();
        if (!p.IsPlayingMode())
            PlaySelectedPath();
        else if (p.IsPauseMode())
            ResumePlay();
        else
            PausePlay();
        return;
    }
    HandleMouseDown(button, x, y);
}

void DispModeSettingDlg::FullScreenForm_OnMouseMove(int16_t button, int16_t shift, float x, float y) {
    KeepInClip();
    if (operation_ == 0)
        HandleMouseMove(button, shift, x, y);
}

void DispModeSettingDlg::FullScreenForm_OnMouseUp(int16_t button, int16_t, float, float) {
    if (operation_ == 0)
        HandleMouseUp(button);
}

void DispModeSettingDlg::FullScreenForm_OnDblClick() {
    if (operation_ == 0)
        ShowWholeModel();
}

void DispModeSettingDlg::FullScreenForm_OnMouseWheel(int16_t delta, float, float) {
    if (operation_ == 0)
        HandleMouseWheel(delta);
}

void DispModeSettingDlg::HandleMouseWheel(int16_t delta) {
    inputState_ = 8;
    UpdateCursor();
    ZoomView(delta);
    StartDrawTimer(500);
}

void DispModeSettingDlg::HandleMouseDown(int16_t button, float x, float y) {
    auto& engine = view::Engine();
    // dragPhase_ is 0 without a press, -1 after one and -2 once the pointer has really moved. The
    // drawing modes are saved only at 0: a second button pressed during a drag would otherwise
    // save the simplified modes, and HandleMouseUp would then restore those.
    if (dragPhase_ == 0) {
        savedShading_ = engine.GetShadingMode();
        savedTexture_ = engine.GetTextureMode();
        savedShadow_ = engine.GetDrawOption(kShadowOption);
    }
    pressX_ = lastX_ = x;
    pressY_ = lastY_ = y;
    inputState_ = 0;
    dragPhase_ = -1;
    ReadDragStart();
    MainWindow::PickPanePoint(kPane, x, y, View().PickedPoint);
    if (button != kMiddle)
        ExtentAsFov();
}

void DispModeSettingDlg::HandleMouseMove(int16_t button, int16_t shift, float x, float y) {
    if (dragPhase_ >= 0)
        return;
    auto& engine = view::Engine();
    if (dragPhase_ == -1) {
        // A move of up to one pixel on both axes still counts as a click: after a press at 100,
        // 100 a pointer at 101, 101 does nothing, and at 102, 100 the drag begins.
        if (std::fabs(pressX_ - x) <= 1 && std::fabs(pressY_ - y) <= 1)
            return;
        dragPhase_ = -2;
        if (Shell().BothViewMode == ZoomCameraMode::Off) {
            if (DragDrawFlags() & 1)
                engine.SetShadingMode(0);
            if (DragDrawFlags() & 2)
                engine.SetTextureMode(0);
            if (!KeepShadowInDrag())
                engine.SetDrawOption(kShadowOption, 0);
        }
    }
    engine.SetDragMode(1);
    // MoveView takes its kind of movement from the shared PerspectiveViewMode, so the mode is
    // borrowed for the call and put back right after it.
    const int16_t kept = Shell().PerspectiveViewMode;
    if (button == kLeft) {
        SetPerspectiveViewMode(8);
        inputState_ = 5;
    } else if (button == kRight) {
        SetPerspectiveViewMode(5);
        inputState_ = 7;
    } else if (button == kMiddle) {
        SetPerspectiveViewMode((shift & 1) ? 8 : 0);
        inputState_ = (shift & 1) ? 5 : 6;
    }
    MoveView(kPane, x, y, lastX_, lastY_, pressX_, pressY_);
    SetPerspectiveViewMode(kept);
    lastX_ = x;
    lastY_ = y;
    if (Shell().CommandMode != CommandMode::WalkThrough)
        MarkModified();
    if (inputState_ != 0)
        UpdateCursor();
}

// Calculates the new view from the drag start and the whole distance since the press, not from the
// previous move, so rounding does not build up over a long drag. With viewFact_ 0.4 a drag of 50
// pixels passes 20 on; only the pan takes plain positions.
void DispModeSettingDlg::MoveView(int16_t pane, float x, float y, float, float, float pressX,
                                  float pressY) {
    if (pane != kPane)
        return;
    const auto& c = View().DragStartView;
    KxVec3 eye = Kx(c.Eye), dir = Kx(c.Direction);
    const float f = viewFact_;
    const int16_t mode = Shell().PerspectiveViewMode;
    if (mode == 0) {
        VIW_MAIN::PanView(kPane, View().PickedPoint, c.Direction, pressX, pressY, x, y);
    } else if (mode == 8) {
        // The pivot is the centre of the current boundary projected onto the line of sight. For an
        // eye at 0, 0, 10 looking along 0, 0, -1 and a centre at 2, 0, 0 it is 0, 0, 0, straight
        // ahead of the eye.
        KxVec3 lo{}, hi{};
        Kxi_GetCurrentBoundary(&lo, &hi);
        Vector3D centre{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f}, foot;
        const Vector3D ahead{c.Eye.x + c.Direction.x, c.Eye.y + c.Direction.y, c.Eye.z + c.Direction.z};
        QW_UTIL::ProjectPointOnLine(centre, c.Eye, ahead, foot);
        const KxVec3 pivot = Kx(foot);
        Kxi_RotateViewAgainstSelection(&eye, &dir, c.Distance, &pivot, (x - pressX) * f,
                                       (y - pressY) * f);
    } else if (mode == 4) {
        Kxi_WalkAlong(4, &eye, &dir, c.Fov, c.Bank, c.Distance, (x - pressX) * f, (pressY - y) * f);
    } else {
        Kxi_WalkAlong(mode, &eye, &dir, c.Fov, c.Bank, c.Distance, (x - pressX) * f,
                      (y - pressY) * f);
    }
    QW_MAIN::ApplyWallDisplayMode(false);
    view::Engine().Draw(kPane);
    Present();
    VIW_MAIN::RefreshViewpointDialog();
}

void DispModeSettingDlg::HandleMouseUp(int16_t button) {
    auto& engine = view::Engine();
    // The saved modes go back before the final Draw, so the picture left standing is not the
    // simplified one.
    engine.SetShadingMode(savedShading_);
    engine.SetTextureMode(savedTexture_);
    engine.SetDrawOption(kShadowOption, savedShadow_);
    engine.SetDragMode(0);
    if (button == kMiddle)
        button = kLeft;
    if ((button == kLeft || button == kRight) && dragPhase_ < 0) {
        engine.Draw(kPane);
        Present();
    }
    inputState_ = 0;
    dragPhase_ = 0;
    SetPickedHandle(-1);
    UpdateCursor();
}

// Positive steps narrow the extent. A step of 120 with viewFact_ 0.4 gives s = -24: in projection
// mode 1 the extent is divided by 1.04, otherwise the walk receives -7.2. Rounding can bring a
// small step to 0, which leaves the extent as it was.
void DispModeSettingDlg::ZoomView(int32_t step) {
    auto& engine = view::Engine();
    const int32_t s = -int32_t(std::nearbyint(step * viewFact_ * 0.5));
    if (engine.GetProjectionMode(0, 0) == 1) {
        float e = 0, h = 0;
        engine.GetViewExtent(0, 0, e, h);
        // Dividing one way and multiplying the other makes equal steps in and out cancel, where
        // factors of 0.96 and 1.04 would drift.
        if (s < 0)
            e = e / (1 + 0.2f * float(std::abs(s)) / 120);
        else if (s > 0)
            e = e * (1 + 0.2f * float(s) / 120);
        View().DragStartView.Fov = e;
        engine.SetViewExtent(0, 0, e, 0);
        engine.Draw(kPane);
        QW_MAIN::DrawCameraMarks();
    } else {
        engine.SetDragMode(1);
        KxVec3 eye{}, dir{};
        float fov = 0, bank = 0, dist = 0;
        char name[KX_TEXT_CAPACITY + 4] = {};
        Kxi_GetView(0, 0, &eye, &dir, &fov, &bank, &dist, name);
        Kxi_WalkAlong(4, &eye, &dir, fov, bank, dist, 0, float(s) / 120 * 30 * 1.2f);
        engine.SetDragMode(0);
        engine.Draw(kPane);
    }
    Present();
}

// Turns by a simulated drag: the press is at x = step and the pointer at 0, so 60 with viewFact_
// 0.4 passes -24 to the rotation. The drag start is read afresh each time, so repeated steps add
// up.
void DispModeSettingDlg::TurnView(int32_t step) {
    ReadDragStart();
    ExtentAsFov();
    const int16_t kept = Shell().PerspectiveViewMode;
    SetPerspectiveViewMode(8);
    MoveView(kPane, 0, 0, 0, 0, float(step), 0);
    SetPerspectiveViewMode(kept);
}

void DispModeSettingDlg::ShowWholeModel() {
    inputState_ = 9;
    UpdateCursor();
    Kxi_ViewWholePerspective(0, 0, 0.7f);
    view::Engine().Draw(kPane);
    Present();
    StartDrawTimer(500);
}

namespace {
constexpr int16_t kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;
constexpr int16_t kPad2 = 98, kPad4 = 100, kPad6 = 102, kPad8 = 104;
bool IsLeft(int16_t k) { return k == kKeyLeft || k == kPad4; }
bool IsRight(int16_t k) { return k == kKeyRight || k == kPad6; }
bool IsUp(int16_t k) { return k == kKeyUp || k == kPad8; }
bool IsDown(int16_t k) { return k == kKeyDown || k == kPad2; }
} // namespace

// Takes every key pressed with bits 1 and 2 of shift both set and returns true, so that it never
// reaches the zoom and turn keys. While a state is active, repeats change nothing.
bool DispModeSettingDlg::HandleStereoKeyDown(int16_t key, int16_t shift) {
    if ((shift & 3) != 3)
        return false;
    if (inputState_ != 0)
        return true;
    inputState_ = IsLeft(key) ? 10 : IsRight(key) ? 11 : IsUp(key) ? 12 : IsDown(key) ? 13 : 0;
    const bool pausedPlay = player_ && player_->IsPlayingMode() && player_->IsPauseMode();
    // While a path is running, the playback timer applies the state itself, and restarting it at
    // 100 ms would slow the playback; the timer is therefore started only in free viewing or a
    // pause.
    if (inputState_ != 0 && (operation_ == 0 || pausedPlay)) {
        keyApplied_ = false;
        StartDrawTimer(100);
    }
    return true;
}

void DispModeSettingDlg::FullScreenForm_OnKeyDown(int16_t key, int16_t shift) {
    HandleKeyDown(key, shift);
}

void DispModeSettingDlg::HandleKeyDown(int16_t key, int16_t shift) {
    if (HandleStereoKeyDown(key, shift))
        return;
    if (operation_ != 0)
        return;
    // A held key's auto-repeats find the state set: the running timer keeps stepping, where a
    // restart at every repeat would never let it tick.
    if (inputState_ == 0) {
        inputState_ = IsLeft(key) ? 3 : IsRight(key) ? 4 : IsUp(key) ? 1 : IsDown(key) ? 2 : 0;
        keyApplied_ = false;
        StartDrawTimer(100);
    }
    if (inputState_ != 0)
        UpdateCursor();
}

void DispModeSettingDlg::FullScreenForm_OnKeyUp(int16_t, int16_t) {
    HandleKeyUp();
}

void DispModeSettingDlg::HandleKeyUp() {
    if (operation_ != 0 && !IsStereoKeyState())
        return;
    const bool pausedPlay = player_ && player_->IsPlayingMode() && player_->IsPauseMode();
    // Stopping the timer while a path is running would halt the path as well.
    if (inputState_ != 0 && (operation_ == 0 || pausedPlay))
        StopDrawTimer();
    // A tap shorter than the 100 ms wait has seen no tick, so its step is made now; a longer hold
    // has had its steps from the timer and gets no extra one.
    if (!keyApplied_)
        ApplyKeyAction();
    inputState_ = 0;
    keyApplied_ = false;
    if (operation_ == 0)
        UpdateCursor();
}

bool DispModeSettingDlg::IsStereoKeyState() const { return inputState_ >= 10 && inputState_ <= 13; }

void DispModeSettingDlg::ApplyKeyAction() {
    switch (inputState_) {
    case 1: ZoomView(60); break;
    case 2: ZoomView(-60); break;
    case 3: TurnView(60); break;
    case 4: TurnView(-60); break;
    case 10: AdjustParallax(2); break;
    case 11: AdjustParallax(-2); break;
    case 12: AdjustDepth(2); break;
    case 13: AdjustDepth(-2); break;
    default: break;
    }
    if (inputState_ != 0)
        keyApplied_ = true;
}

void DispModeSettingDlg::AdjustParallax(int32_t delta) {
    AdjustOption(kParallaxOption, delta, QStringLiteral("視差:"));
}

void DispModeSettingDlg::AdjustDepth(int32_t delta) {
    AdjustOption(kDepthOption, delta, QStringLiteral("奥行:"));
}

// Starts from the engine's present value: a parallax of 65 raised by 2 is set to 67, drawn, and
// shown as the caption followed by 67.
void DispModeSettingDlg::AdjustOption(int32_t option, int32_t delta, const QString& caption) {
    auto& engine = view::Engine();
    const int32_t v = engine.GetDrawOption(option) + delta;
    engine.SetDrawOption(option, v);
    engine.Draw(kPane);
    Present();
    ShowSurfaceMessage(caption + QString::number(v));
}

void DispModeSettingDlg::ShowSurfaceMessage(const QString& text) {
    if (!surface_)
        return;
    if (!msgLabel_) {
        msgLabel_ = new QLabel(surface_);
        msgLabel_->setObjectName(QStringLiteral("msgLabel"));
        msgLabel_->setAttribute(Qt::WA_TransparentForMouseEvents);
        msgLabel_->setStyleSheet(QStringLiteral("color: #FF0000;"));
    }
    msgLabel_->setText(text);
    // The text length varies, so the label is resized each time; raising it keeps it above the
    // picture, which covers the whole surface.
    msgLabel_->adjustSize();
    msgLabel_->move(0, 0);
    msgLabel_->raise();
    msgLabel_->show();
}

} // namespace tessaline
