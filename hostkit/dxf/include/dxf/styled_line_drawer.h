// CStyledLineDrawer: draws line types with wide pens. The painter draws dash styles itself only
// for thin pens; for a wider pen the drawer walks each line unit by unit through a dash pattern
// of device-unit lengths, alternately drawing and skipping. With an empty pattern every call goes
// straight to the painter.
#pragma once

#include <QColor>
#include <QPen>
#include <QPoint>

#include <vector>

class QPainter;

namespace dxf {

class CStyledLineDrawer {
public:
    CStyledLineDrawer(QPainter* dc, const int* pattern, int count);

    void SetPattern(const int* pattern, unsigned count);
    void ResetPattern();
    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void Polyline(const QPoint* points, int n);
    void Polygon(const QPoint* points, int n);
    // A thin pen of the style itself, or a solid wide pen with the drawer's pattern set from it.
    void CreateLinePen(QPen& pen, unsigned style, int width, const QColor& color);
    // Elements for a wide pen (0, 2, 4 or 6): dash 2w, gap 2w, dot 1.
    static int MakeDashPattern(int out[8], int width, int style);

    QPoint CurrentPoint() const { return {m_x, m_y}; }

private:
    void ContextMoveTo(int x, int y);
    void ContextLineTo(int x, int y);

    QPainter* m_pDC;
    int m_index = 0;
    int m_count = 0;
    int m_remaining = 0;
    std::vector<int> m_pattern;
    int m_x = 0;
    int m_y = 0;
    // The painter keeps no current position of its own, so the drawer keeps the context's.
    int m_dcX = 0;
    int m_dcY = 0;
};

} // namespace dxf
