// The skinned window frame: decorators chained over a top-level window, newest first, and the
// frame decorator that draws caption, title, icon, caption buttons and borders in the bands round
// the window's client area.
//
// On this system a decorated window goes frameless, so the system draws no frame of its own (the
// "visual styles off" of the stored flags), and its contents margins make the bands: what lies
// outside the contents rectangle is the non-client area. Decorators see the window's events as
// window messages through one event filter of the process; the oldest decorator passes them on to
// the window's own handling. A press on the caption or a border starts the system's move or
// resize, as the system's default handling of those hit codes does.
#pragma once

#include "../linedraw/src/handle_table.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QPainter;
class QPaintDevice;

namespace hostkit::frame {

// Window messages the decorators handle.
inline constexpr uint32_t WM_ACTIVATE = 6;
inline constexpr uint32_t WM_SETTINGCHANGE = 26;
inline constexpr uint32_t WM_STYLECHANGED = 125;
inline constexpr uint32_t WM_NCHITTEST = 132;
inline constexpr uint32_t WM_NCPAINT = 133;
inline constexpr uint32_t WM_NCACTIVATE = 134;
inline constexpr uint32_t WM_NCMOUSEMOVE = 160;
inline constexpr uint32_t WM_NCLBUTTONDOWN = 161;
inline constexpr uint32_t WM_SYSCAPTIONPAINT = 174;
inline constexpr uint32_t WM_MOUSEMOVE = 512;
inline constexpr uint32_t WM_LBUTTONUP = 514;
inline constexpr uint32_t WM_SYSCOMMAND = 0x112;
inline constexpr int32_t SC_MINIMIZE = 0xF020, SC_MAXIMIZE = 0xF030, SC_CLOSE = 0xF060,
                         SC_RESTORE = 0xF120;

// Hit codes.
inline constexpr int32_t HTCLIENT = 1, HTCAPTION = 2, HTSYSMENU = 3, HTMINBUTTON = 8,
                         HTMAXBUTTON = 9, HTLEFT = 10, HTRIGHT = 11, HTTOP = 12, HTTOPLEFT = 13,
                         HTTOPRIGHT = 14, HTBOTTOM = 15, HTBOTTOMLEFT = 16, HTBOTTOMRIGHT = 17,
                         HTCLOSE = 20;

// A point packed as lParam: signed 16-bit x in the low word, y in the high word.
inline intptr_t PackPoint(QPoint p) {
    return intptr_t((uint32_t(uint16_t(p.x())) | (uint32_t(uint16_t(p.y())) << 16)));
}
inline QPoint UnpackPoint(intptr_t l) {
    return {int16_t(uint16_t(l & 0xFFFF)), int16_t(uint16_t((l >> 16) & 0xFFFF))};
}

// Windows-style rectangle: right and bottom exclusive.
struct Rect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool Contains(QPoint p) const {
        return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom;
    }
    QRect ToQRect() const { return QRect(left, top, right - left, bottom - top); }
    static Rect From(const QRect& r) {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    bool operator==(const Rect&) const = default;
};

class CRDMessageProcessable {
public:
    virtual ~CRDMessageProcessable() = default;
    virtual int process(QWidget* window, uint32_t message, intptr_t wParam, intptr_t lParam,
                        intptr_t* result) = 0;
};

// The window's own handling, at the end of every chain.
class CRDDefWindowProc : public CRDMessageProcessable {
public:
    int process(QWidget* window, uint32_t message, intptr_t wParam, intptr_t lParam,
                intptr_t* result) override;
};

class CRDWindowDecorator : public CRDMessageProcessable {
public:
    virtual QWidget* window() const = 0;
    virtual void redraw(int, int) = 0;

    CRDMessageProcessable* set_next(CRDMessageProcessable* next) {
        CRDMessageProcessable* old = next_;
        next_ = next;
        return old;
    }
    CRDMessageProcessable* get_next() const { return next_; }

protected:
    int forward(QWidget* window, uint32_t message, intptr_t wParam, intptr_t lParam,
                intptr_t* result) {
        return next_ ? next_->process(window, message, wParam, lParam, result) : 0;
    }

private:
    CRDMessageProcessable* next_ = nullptr;
};

// The process's decorators and the windows they decorate.
class CRDDecoratorRegistry : public QObject {
public:
    static CRDDecoratorRegistry& Instance();

    int32_t attach(CRDWindowDecorator* decorator, bool subclass);
    CRDWindowDecorator* detach(int32_t handle);
    CRDWindowDecorator* get(int32_t handle) const;

    struct WindowEntry {
        QPointer<QWidget> window;
        std::unique_ptr<CRDDefWindowProc> previous;
        std::vector<int32_t> handles; // oldest first
        bool hadSystemFrame = false;
        Qt::WindowFlags oldFlags;
        QMargins oldMargins;
        bool oldTracking = false;
    };
    WindowEntry* find_window(const QWidget* window);

    // The shared handling: the newest decorator of the window gets the message.
    intptr_t decorator_window_proc(QWidget* window, uint32_t message, intptr_t wParam,
                                   intptr_t lParam);

    // The registered redraw message.
    static uint32_t RedrawMessage();
    static constexpr int32_t kMaxDecorators = 65535;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Subclass(QWidget* window, WindowEntry& entry);
    void Unsubclass(WindowEntry& entry);

    Kxc_Items<CRDWindowDecorator> items_;
    std::vector<std::unique_ptr<WindowEntry>> windows_;
};

// Posts the registered redraw message to the window; posts a system command through its chain.
void PostRedrawEvent(QWidget* window);
void PostSysCommandEvent(QWidget* window, int32_t command);

// ---- the frame ----

inline constexpr int kParts = 20;
inline constexpr uint32_t kStyleRightText = 0x10, kStyleBottomText = 0x20, kStyleCenterText = 0x40,
                          kStyleVCenterText = 0x80, kStyleResource = 0x01000000,
                          kStyleColour = 0x02000000;
inline constexpr uint32_t kNoText = 0xFFFFFFFF;

struct Style {
    uint32_t flags = 0;
    int32_t resource = -1;
    uint32_t colour = 0; // 0x00BBGGRR
};

struct Part {
    Rect offsets;
    uint32_t options = 1; // bit 0: enabled
    std::array<Style, 4> styles;
};

// The system metrics the layout reads.
struct FrameMetrics {
    int capH = 18, fx = 4, fy = 4, icx = 16, icy = 16, menuH = 19, cxSize = 18, cySize = 18;
    static FrameMetrics FromSystem();
};

// The system colours the default styles use, as COLORREF.
struct FrameColours {
    uint32_t btnFace, activeCaption, inactiveCaption, activeBorder, inactiveBorder, menu;
    static FrameColours FromSystem();
};

// The 20 part rectangles (offsets from the window edges) and their hit codes.
std::array<Rect, kParts> LayoutRects(const FrameMetrics& m, uint32_t flags);
int32_t HitCode(int part);
// Offsets resolved against a window rectangle.
Rect ResolvePart(const Rect& offsets, const Rect& window);
uint32_t Blend(uint32_t a, uint32_t b, double w);

class CRDWidget {
public:
    virtual ~CRDWidget() = default;
    virtual void draw(QPainter& p, const QRect& r) = 0;
};

class CRDWindowFrame : public CRDWindowDecorator {
public:
    struct Resource {
        uint32_t kind = 0; // 0x01000001 bitmap, 0x01000002 icon, 0x01000003 font, 0x04000000 widget
        int32_t width = 0, height = 0;
        QImage image;
        QFont font;
        std::unique_ptr<CRDWidget> widget;
    };
    static constexpr uint32_t kBitmap = 0x01000001, kIcon = 0x01000002, kFont = 0x01000003,
                              kWidget = 0x04000000;

    CRDWindowFrame();
    ~CRDWindowFrame() override;

    bool Create(QWidget* window, uint32_t flags, QPaintDevice* target);

    int process(QWidget* window, uint32_t message, intptr_t wParam, intptr_t lParam,
                intptr_t* result) override;
    QWidget* window() const override { return window_; }
    void redraw(int, int) override;
    virtual void settings_changed();

    int32_t SetColor(uint32_t part, uint32_t state, uint32_t colour);
    int32_t SetImage(uint32_t part, uint32_t state, int32_t resource, uint32_t flags);
    int32_t load_image(const char* path, uint32_t kind, int cx, int cy);
    int32_t add_font(const QFont& font);
    int32_t reg_sys_ctrl(uint32_t type, uint32_t state);

    int layout(uint32_t flags);
    int hit_test(QPoint screen) const;
    static int32_t hit_code(int part) { return HitCode(part); }
    const Style& style(int part, int state, bool fallback) const;
    const Part& part(int i) const { return parts_[std::size_t(i < 0 || i >= kParts ? 0 : i)]; }
    uint32_t stored_flags() const { return flags_; }
    const FrameMetrics& metrics() const { return metrics_; }

    // Paints the whole frame onto p, whose origin is the window's top-left.
    void draw_frame(QPainter& p);
    // The bands the frame paints, in window coordinates.
    QRegion FrameRegion() const;
    // The window's contents margins make the bands.
    void ApplyMargins();

private:
    Rect WindowRect() const; // screen coordinates
    Rect Bounds() const;     // the window rectangle moved to 0, 0
    Rect ClientRectScreen() const;
    bool Maximised() const;
    int AutoState() const;
    void draw_part(QPainter& p, int part, int state, const Rect& bounds);
    void draw_part_now(int part, int state);
    void draw_text(QPainter& p, const Rect& r, const Style& s, const QString& text);
    void draw_title(QPainter& p, int part, int state, const Rect& bounds, const QString& text);
    void draw_resource(QPainter& p, const QRect& r, int32_t slot);
    void release_resources();
    void PostSysCommand(int32_t command);
    void PostRedraw();
    int32_t AddResource(std::unique_ptr<Resource> r);

    QPointer<QWidget> window_;
    std::array<Part, kParts> parts_{};
    uint32_t flags_ = 0;
    Kxc_Items<Resource> resources_;
    int pressed_ = -1;
    QPaintDevice* target_ = nullptr; // the caller's drawing surface (creation flag 0x4)
    QFont captionFont_;
    FrameMetrics metrics_;
    // States of single parts drawn since the last whole-frame paint (hot or pressed buttons).
    std::array<int, kParts> shownState_{};
};

} // namespace hostkit::frame
