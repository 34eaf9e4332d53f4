/*
 * Draws dashed lines by walking each one a device step at a time and sending only the dashes to
 * the painter. Dashes sit at even pattern indexes and gaps at odd ones. m_index and m_remaining
 * keep the place in the pattern between LineTo calls, so dashes run on around corners until MoveTo
 * starts the pattern afresh. With an empty pattern the lines go to the painter whole.
 */
#include "dxf/styled_line_drawer.h"

#include <QPainter>

#include <cstdlib>

namespace dxf {

namespace {
constexpr long long kLongestWalk = 1LL << 22;
}

CStyledLineDrawer::CStyledLineDrawer(QPainter* dc, const int* pattern, int count) : m_pDC(dc) {
    SetPattern(pattern, count > 0 ? static_cast<unsigned>(count) : 0u);
}

// A null pattern or a count of 0 means solid lines. Elements must be positive, because LineTo
// counts each down to exactly 0, and even in number, so that dashes keep even indexes after the
// wrap.
void CStyledLineDrawer::SetPattern(const int* pattern, unsigned count) {
    m_pattern.clear();
    m_count = static_cast<int>(count);
    if (count > 0 && pattern)
        m_pattern.assign(pattern, pattern + count);
    if (!pattern)
        m_count = 0;
    ResetPattern();
}

void CStyledLineDrawer::ResetPattern() {
    m_index = 0;
    if (m_count > 0)
        m_remaining = m_pattern[0];
}

void CStyledLineDrawer::ContextMoveTo(int x, int y) {
    m_dcX = x;
    m_dcY = y;
}

void CStyledLineDrawer::ContextLineTo(int x, int y) {
    if (m_pDC)
        m_pDC->drawLine(QPoint(m_dcX, m_dcY), QPoint(x, y));
    m_dcX = x;
    m_dcY = y;
}

void CStyledLineDrawer::MoveTo(int x, int y) {
    ResetPattern();
    m_x = x;
    m_y = y;
    ContextMoveTo(x, y);
}

void CStyledLineDrawer::LineTo(int x, int y) {
    if (m_count == 0) {
        ContextLineTo(x, y);
        m_x = x;
        m_y = y;
        return;
    }
    // Widened before subtracting, since the difference of two ints can overflow int.
    const long long dx = static_cast<long long>(x) - m_x;
    const long long dy = static_cast<long long>(y) - m_y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const long long major = xMajor ? std::llabs(dx) : std::llabs(dy);
    const long long minor = xMajor ? std::llabs(dy) : std::llabs(dx);
    const int sx = dx < 0 ? -1 : 1;
    const int sy = dy < 0 ? -1 : 1;
    if (major > kLongestWalk) {
        // A walk this long lies far outside any device; stepping it would only stall drawing.
        ContextLineTo(x, y);
        m_x = x;
        m_y = y;
        return;
    }
    // e loses minor at each step and triggers a sideways move on reaching 0 or less. That happens
    // exactly minor times, so the walk ends on (x, y). For dx 4 and dy 2, y moves on the second
    // and fourth steps.
    long long e = major;
    for (long long i = 0; i < major; ++i) {
        e -= minor;
        if (e <= 0) {
            if (xMajor)
                m_y += sy;
            else
                m_x += sx;
            e += major;
        }
        if (xMajor)
            m_x += sx;
        else
            m_y += sy;
        if (--m_remaining == 0) {
            m_index = (m_index + 1) % m_count;
            m_remaining = m_pattern[m_index];
            // An odd new index means a dash has just ended and is drawn; an even one means a gap
            // has ended and the next dash starts here.
            if (m_index % 2 == 1)
                ContextLineTo(m_x, m_y);
            else
                ContextMoveTo(m_x, m_y);
            // The line ended on an element boundary, so no partial dash is left to draw.
            if (i == major - 1)
                return;
        }
    }
    // The line ended inside a dash, so the part walked so far is drawn and the rest of the element
    // carries over to the next LineTo.
    if (m_index % 2 == 0)
        ContextLineTo(m_x, m_y);
}

void CStyledLineDrawer::Polyline(const QPoint* points, int n) {
    if (n <= 0 || !points)
        return;
    if (m_count == 0) {
        if (m_pDC)
            m_pDC->drawPolyline(points, n);
        return;
    }
    // The drawer's logical position is put back at the end, so a polyline neither starts from it
    // nor moves it.
    const int sx = m_x, sy = m_y;
    MoveTo(points[0].x(), points[0].y());
    for (int i = 1; i < n; ++i)
        LineTo(points[i].x(), points[i].y());
    m_x = sx;
    m_y = sy;
}

void CStyledLineDrawer::Polygon(const QPoint* points, int n) {
    if (n <= 0 || !points)
        return;
    if (m_count == 0) {
        if (m_pDC)
            m_pDC->drawPolygon(points, n);
        return;
    }
    const int sx = m_x, sy = m_y;
    if (m_pDC) {
        const QPen old = m_pDC->pen();
        // The interior is filled without an outline first, and the dashes are then laid along its
        // edge.
        m_pDC->setPen(Qt::NoPen);
        m_pDC->drawPolygon(points, n);
        m_pDC->setPen(old);
    }
    MoveTo(points[0].x(), points[0].y());
    for (int i = 1; i < n; ++i)
        LineTo(points[i].x(), points[i].y());
    LineTo(points[0].x(), points[0].y());
    m_x = sx;
    m_y = sy;
}

namespace {
Qt::PenStyle QtStyle(unsigned style) {
    switch (style & 0xFF) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}
} // namespace

void CStyledLineDrawer::CreateLinePen(QPen& pen, unsigned style, int width, const QColor& color) {
    if (width <= 1) {
        pen = QPen(QBrush(color), width & 0xFF, QtStyle(style), Qt::FlatCap, Qt::MiterJoin);
        return;
    }
    unsigned s = style & 0xFF;
    if (s < 1 || s > 4)
        s = 0;
    int pattern[8];
    const int n = MakeDashPattern(pattern, width, static_cast<int>(s));
    // The pen made below is solid, so the dashes of a wide line come from the pattern set here and
    // need this drawer's LineTo.
    SetPattern(pattern, static_cast<unsigned>(n));
    // A wide pen has round ends, so a dot of length 1 shows as a round dot of the pen's width.
    pen = QPen(QBrush(color), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

int CStyledLineDrawer::MakeDashPattern(int out[8], int width, int style) {
    // Dash and gap are twice the width, a dot is one unit.
    const int dash = 2 * width, gap = 2 * width, dot = 1;
    // Width 3 with style 3 gives 6, 6, 1, 6. The counts are even, as the walk in LineTo requires.
    const int elements[5][6] = {
        {}, {dash, gap}, {dot, gap}, {dash, gap, dot, gap}, {dash, gap, dot, gap, dot, gap}};
    static constexpr int kCounts[5] = {0, 2, 2, 4, 6};
    if (style < 0 || style > 4)
        return 0;
    for (int i = 0; i < kCounts[style]; ++i)
        out[i] = elements[style][i];
    return kCounts[style];
}

} // namespace dxf
