// What the program asks of the display: its colour bits, its dots per inch, its size and the
// part of it the desktop's panels leave free. Sizes are the widgets' device-independent pixels.
#pragma once

#include <QRect>
#include <QSize>

#include <optional>

namespace rt {

struct ScreenInfo {
    int bitsPixel = 32; // colour planes times bits per plane
    double dpiX = 96;   // logical dots per inch; large fonts are 120
    double dpiY = 96;
    QSize size;     // the whole screen
    QRect workArea; // the screen less the desktop's panels
    QSize desktop;  // all screens together; the screen alone when not set

    // A full-colour screen of that size at that resolution, free of panels.
    static ScreenInfo AtDpi(double dpi, QSize size) {
        ScreenInfo info;
        info.dpiX = info.dpiY = dpi;
        info.size = size;
        return info;
    }
};

// The primary screen's answers, or those a test set in their place.
ScreenInfo Screen();
int ScreenBitsPixel();
// Twips per pixel as the display gives them: 15 at 96 dpi, 12 at 120.
int ScreenTwipsPerPixelX();
int ScreenTwipsPerPixelY();
QSize ScreenSize();
QRect ScreenWorkArea();
QSize ScreenDesktopSize();
// Whether the display runs at the 96 dots per inch the forms were drawn at.
bool ScreenAtDesignDpi();
// A form's point size for this display: the same at 15 twips per pixel, smaller on large fonts
// so that the text keeps to the pixels it was drawn in (9 points are 7 at 120 dpi); at least 1.
int ScreenFontPoints(double points);

// Tests answer for the display while one lives: a small screen, few colours, large fonts.
class ScopedScreenInfo {
public:
    explicit ScopedScreenInfo(const ScreenInfo& info);
    ~ScopedScreenInfo();
    ScopedScreenInfo(const ScopedScreenInfo&) = delete;
    ScopedScreenInfo& operator=(const ScopedScreenInfo&) = delete;

private:
    std::optional<ScreenInfo> before_;
};

} // namespace rt
