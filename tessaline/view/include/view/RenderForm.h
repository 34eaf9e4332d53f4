// The render surface: a bare top-level window of a chosen place and size that the engine draws
// into when an output needs a window of its own (image output at a size, printing, full screen,
// video frames). It draws nothing itself; a 1 ms timer runs create, render and close through
// its events, and it forwards its keys, mouse and wheel. A new instance serves each use and is
// unloaded after it. ClientHWND is a message-layer token, never a native window id.
#pragma once

#include <qtforms/Form.h>

#include <QRect>

#include <cstdint>
#include <functional>
#include <memory>

class FormTimer;
namespace platform {
class MessageWindow;
}

namespace tessaline {

class clsMouseWheel;

class RenderForm : public FormT<QWidget> {
public:
    // Held "with events": every argument but the wheel's is by reference, as raised.
    struct Events {
        std::function<void(int16_t amount, float x, float y)> OnMouseWheel;
        std::function<void(RenderForm&, int32_t& state)> OnCreate;
        std::function<void(RenderForm&)> OnClose;
        std::function<void(RenderForm&, int32_t& state)> OnRender;
        std::function<void(RenderForm&)> OnEscape;
        std::function<void(int16_t& button, int16_t& shift, float& x, float& y)> OnMouseDown,
            OnMouseMove, OnMouseUp;
        std::function<void(int16_t& keyCode, int16_t& shift)> OnKeyDown, OnKeyUp;
        std::function<void(int16_t& key)> OnKeyPress;
        std::function<void()> OnDblClick;
    };
    static constexpr int32_t kTopmost = 16;
    static constexpr int32_t kResultShown = 1, kResultEscaped = 2;

    RenderForm();
    ~RenderForm() override;
    void SetEvents(Events events) { events_ = std::move(events); }

    // Shows the surface without blocking; 1.
    int32_t ShowForRendering(int32_t x, int32_t y, int32_t width, int32_t height, int32_t flags,
                             QWidget* owner, QWidget* reference = nullptr);
    // Shows it modally until it hides, unloads it and returns 1, or 2 when Esc ended it.
    int32_t ShowForFullScreen(int32_t x, int32_t y, int32_t width, int32_t height, int32_t flags,
                              QWidget* owner, QWidget* reference = nullptr);
    // The same in video mode: one OnRender per timer tick, none for a repaint.
    int32_t ShowForOutputVideo(int32_t x, int32_t y, int32_t width, int32_t height,
                               int32_t flags, QWidget* owner, QWidget* reference = nullptr);
    // The surface's window token while it is loaded, 0 otherwise; reading it loads nothing.
    int32_t ClientHWND() const;
    int32_t DrawAreaSizeX() const { return std::abs(client_.right() + 1 - client_.left()); }
    int32_t DrawAreaSizeY() const { return std::abs(client_.bottom() + 1 - client_.top()); }
    bool VideoMode() const { return videoMode_ != 0; }
    int32_t TimerState() const { return timerState_; }

    // Where the placement kind (flags bits 0 to 3) puts a window of width x height, in pixels;
    // reference is the reference window's outer rectangle, null when there is none.
    static QRect PlaceWindow(int32_t flags, int32_t x, int32_t y, int32_t width, int32_t height,
                             const QRect* reference, const QRect& screen);

    // One tick of RenderTimer (tests drive it directly).
    void RenderTimer_Timer();

protected:
    void Form_Load() override;
    void Form_QueryUnload(int16_t& Cancel, int16_t UnloadMode) override;
    void Form_Unload(int16_t& Cancel) override;
    void Form_Resize() override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    int32_t ShowModally(int32_t x, int32_t y, int32_t width, int32_t height, int32_t flags,
                        QWidget* owner, QWidget* reference, int32_t videoMode);
    void Store(int32_t x, int32_t y, int32_t width, int32_t height, int32_t flags,
               QWidget* owner, QWidget* reference, int32_t videoMode);
    void SetTopmost(bool topmost);
    void RaiseRender();
    void StopAndHide();

    Events events_;
    FormTimer* RenderTimer = nullptr;
    std::unique_ptr<platform::MessageWindow> token_;
    // Catches the wheel over this window while it is loaded.
    std::unique_ptr<clsMouseWheel> wheel_;
    bool loaded_ = false;
    int32_t videoMode_ = 0, result_ = kResultShown;
    QRect client_;
    int32_t x_ = 0, y_ = 0, width_ = 0, height_ = 0, flags_ = 0;
    QWidget* reference_ = nullptr;
    int32_t timerState_ = 0;
    std::function<void()> hidden_;
};

} // namespace tessaline
