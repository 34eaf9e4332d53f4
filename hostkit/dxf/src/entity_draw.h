// The pen set-up shared by the entities that draw lines: a styled-line drawer with the pen of
// the entity's line type, line-type scale and colour, selected for the drawing and restored after.
#pragma once

#include "dxf/colors.h"
#include "dxf/primitive.h"
#include "dxf/styled_line_drawer.h"
#include "text_codec.h"

#include <QPainter>

#include <cmath>

namespace dxf::detail {

class EntityPen {
public:
    EntityPen(QPainter& dc, const std::string& lineType, double lineTypeScale, int color)
        : m_dc(dc), m_drawer(&dc, nullptr, 0), m_oldPen(dc.pen()) {
        QPen pen;
        m_drawer.CreateLinePen(pen, LineStyleFromName(lineType),
                               ClampTo<int>(std::trunc(lineTypeScale)), ColorOfNumber(color));
        m_dc.setPen(pen);
    }
    ~EntityPen() { m_dc.setPen(m_oldPen); }
    EntityPen(const EntityPen&) = delete;
    EntityPen& operator=(const EntityPen&) = delete;

    void MoveTo(const CVector& p) { m_drawer.MoveTo(DevicePoint(p.GetX()), DevicePoint(p.GetY())); }
    void LineTo(const CVector& p) { m_drawer.LineTo(DevicePoint(p.GetX()), DevicePoint(p.GetY())); }
    // From the first point through the others in order.
    template <typename Points> void Chain(const Points& pts) {
        bool first = true;
        for (const CVector& p : pts) {
            if (first)
                MoveTo(p);
            else
                LineTo(p);
            first = false;
        }
    }

private:
    QPainter& m_dc;
    CStyledLineDrawer m_drawer;
    QPen m_oldPen;
};

} // namespace dxf::detail
