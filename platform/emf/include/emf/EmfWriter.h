// A small enhanced-metafile writer: the header, mapping modes, pens, brushes, polylines,
// rectangles, ellipses, text and bitmaps, recorded as the records of the Windows format so that
// other programs read the result. Coordinates are logical; the writer follows the window and
// viewport extents to keep the device bounds and the frame of the header.
#pragma once

#include <QImage>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace emf {

// GDI values the records carry.
inline constexpr int32_t kMapAnisotropic = 8;
inline constexpr int32_t kTransparent = 1;
inline constexpr int32_t kHalftone = 4;
inline constexpr uint32_t kStockWhiteBrush = 0x80000000u;
inline constexpr uint32_t kStockBlackBrush = 0x80000004u;
inline constexpr uint32_t kStockNullBrush = 0x80000005u;
inline constexpr uint32_t kStockBlackPen = 0x80000007u;
inline constexpr uint32_t kStockSystemFont = 0x8000000Du;

struct Point {
    int32_t x, y;
};

// A font as LOGFONT holds it; the face name is UTF-8.
struct Font {
    int32_t height = 0, width = 0, escapement = 0, orientation = 0, weight = 400;
    uint8_t italic = 0, underline = 0, strikeOut = 0, charSet = 0, outPrecision = 0,
            clipPrecision = 0, quality = 0, pitchAndFamily = 0;
    std::string faceName;
};

// Width and height of a one-line text in the font's own units (the font's height as cell
// height), measured by Qt when an application is running, else by a fixed cell rule (half a
// cell per character of the system code page's width, one cell high).
struct TextSize {
    double width, height;
};
TextSize MeasureText(const Font& font, const std::string& utf8);

class Writer {
public:
    // The reference device: its size in pixels and in millimetres (the screen by default).
    explicit Writer(int32_t devicePixelsX = 1920, int32_t devicePixelsY = 1080,
                    int32_t deviceMmX = 508, int32_t deviceMmY = 286);

    void SetMapMode(int32_t mode);
    void SetWindowExt(int32_t cx, int32_t cy);
    void SetViewportExt(int32_t cx, int32_t cy);
    uint32_t CreatePen(int32_t style, int32_t width, uint32_t colour);
    uint32_t CreateBrush(int32_t style, uint32_t colour);
    uint32_t CreateFont(const Font& font);
    void SelectObject(uint32_t handle);
    void DeleteObject(uint32_t handle);
    void SaveDC();
    void RestoreDC();
    void SetTextColor(uint32_t colour);
    void SetBkMode(int32_t mode);
    void SetStretchBltMode(int32_t mode);
    // Boxes are recorded with their corners in the page's order (top left first), whichever
    // way the mapping runs.
    void Rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom);
    // A fill with the null brush: the box joins the metafile's bounds, nothing is recorded.
    void FillNull(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void Ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void Polyline(const std::vector<Point>& points);
    // The text with its top left at (x, y) (the default alignment).
    void TextOut(int32_t x, int32_t y, const std::string& utf8);
    // The whole image stretched into the destination rectangle, upright on the page (its top
    // row at the rectangle's upper edge as the page shows it).
    void StretchImage(int32_t x, int32_t y, int32_t cx, int32_t cy, const QImage& image);

    // Ends the metafile and returns its bytes; the frame is the device bounds in 0.01 mm.
    std::string Finish();
    int32_t FrameWidth() const { return frame_[2] - frame_[0]; }
    int32_t FrameHeight() const { return frame_[3] - frame_[1]; }

private:
    void Record(uint32_t type, const std::string& body);
    void Touch(int32_t x, int32_t y);
    double DeviceX(int32_t x) const;
    double DeviceY(int32_t y) const;
    void DeviceOrder(int32_t& l, int32_t& t, int32_t& r, int32_t& b) const;
    uint32_t NewHandle();

    std::map<uint32_t, Font> fonts_; // live fonts by handle, for the text advances
    uint32_t font_ = 0;
    std::string records_;
    uint32_t count_ = 1; // the header
    std::vector<bool> handles_{true}; // slot 0 is the metafile itself
    uint16_t maxHandles_ = 1;
    int32_t device_[2], mm_[2];
    int32_t window_[2] = {1, 1}, viewport_[2] = {1, 1};
    int32_t mapMode_ = 1;
    bool any_ = false;
    int32_t bounds_[4] = {0, 0, -1, -1};
    int32_t frame_[4] = {0, 0, 0, 0};
};

} // namespace emf
