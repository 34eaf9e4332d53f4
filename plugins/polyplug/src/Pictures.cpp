/*
 * Paints the program's toolbar icons, its own icon and the pictures for its buttons and wizard
 * with QPainter, at run time. The functions that take a command or resource number use it to
 * choose a painting callback, and Draw runs that callback once on a new transparent pixmap before
 * returning it. The small helpers share the painter, so the pen, brush and font that one leaves
 * behind are what the next one starts with. Order therefore matters: later shapes cover earlier
 * ones, and a helper call can change the pen for the lines after it. Numbers with no picture give
 * a null icon or pixmap.
 */
#include "polyplugapp/Pictures.h"

#include "polyplugapp/CommandIds.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace polyplug::app {

namespace {

// Drawn at twice the size, so the pictures stay sharp on screens of two device pixels a point.
constexpr qreal kScale = 2.0;

// The palette shared by the pictures. Shades needed in one place are written out there instead.
const QColor kInk(40, 48, 64);
const QColor kBlue(36, 96, 200);
const QColor kRed(200, 40, 40);
const QColor kGreen(40, 140, 70);
const QColor kPaper(252, 252, 248);

// The callback works in logical units: a 16 x 16 icon gets 32 x 32 device pixels, yet is painted
// with coordinates from 0 to 16. The callback must not be empty, since calling an empty
// std::function throws.
QPixmap Draw(int width, int height, const std::function<void(QPainter&)>& paint) {
    QPixmap pixmap(int(width * kScale), int(height * kScale));
    // Set before the painter is opened, so that the painter scales all coordinates, pen widths and
    // font pixel sizes by the ratio.
    pixmap.setDevicePixelRatio(kScale);
    // A new pixmap's contents are undefined until it is filled. The transparent fill also lets the
    // background show around the shapes.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paint(p);
    return pixmap;
}

// The width is in logical units, so the default 1.2 covers 2.4 device pixels. Round caps lengthen
// an open line by half the pen width at each end.
QPen Pen(const QColor& c, qreal width = 1.2) {
    QPen pen(c, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// A label of the pictures: the font's pixel size and weight, centred in the box.
void Text(QPainter& p, const QRectF& box, const QString& text, int pixels, bool bold,
          const QColor& colour, const QString& family = QString()) {
    // With no family given, the application's default font is used. An unknown family is not an
    // error: Qt substitutes another font.
    QFont font = family.isEmpty() ? QFont() : QFont(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// The point from gives the direction only; size sets how long the head's two sides are. For tip
// (2.5, 9), from (13.5, 9) and size 3.2, the back corners land near (5.3, 7.5) and (5.3, 10.5).
// The two points must differ, or there is no direction to turn from.
void Arrowhead(QPainter& p, QPointF tip, QPointF from, const QColor& c, qreal size = 3.2) {
    const QLineF back(tip, from);
    QLineF a = back, b = back;
    a.setLength(size);
    b.setLength(size);
    a.setAngle(back.angle() + 28);
    b.setAngle(back.angle() - 28);
    // The painter is left with no pen and with the brush set to c, so a caller that goes on to
    // draw lines must set its pen again.
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPolygon(QPolygonF{tip, a.p2(), b.p2()});
}

void CurvedArrow(QPainter& p, bool toLeft) {
    QPainterPath path;
    if (toLeft) {
        path.moveTo(12.5, 12.5);
        path.cubicTo(14.5, 6.5, 9.0, 3.0, 4.0, 6.5);
    } else {
        path.moveTo(3.5, 12.5);
        path.cubicTo(1.5, 6.5, 7.0, 3.0, 12.0, 6.5);
    }
    p.setPen(Pen(kBlue, 1.6));
    // A brush would fill the area between the curve and the straight line joining its ends.
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    Arrowhead(p, toLeft ? QPointF(2.5, 8.0) : QPointF(13.5, 8.0),
              toLeft ? QPointF(5.5, 5.5) : QPointF(10.5, 5.5), kBlue, 4.0);
}

// Both variants share the lens, the handle and the horizontal bar; plus adds the upright bar with
// the same blue pen.
void Magnifier(QPainter& p, bool plus) {
    p.setPen(Pen(kInk, 1.4));
    p.setBrush(kPaper);
    p.drawEllipse(QPointF(6.5, 6.5), 4.5, 4.5);
    p.setPen(Pen(kInk, 2.2));
    // The ring has radius 4.5, so on the diagonal it reaches about (9.7, 9.7), and the handle
    // starts just beyond it.
    p.drawLine(QPointF(10.0, 10.0), QPointF(14.5, 14.5));
    p.setPen(Pen(kBlue, 1.4));
    p.drawLine(QPointF(4.5, 6.5), QPointF(8.5, 6.5));
    if (plus)
        p.drawLine(QPointF(6.5, 4.5), QPointF(6.5, 8.5));
}

QPolygonF Outline() {
    return {QPointF(2, 13), QPointF(2.5, 5), QPointF(8, 2), QPointF(14, 6), QPointF(11, 13.5)};
}

// Centres a 2.4 unit square on each corner. Call it after drawing the shape, so that the squares
// cover the outline.
void Vertices(QPainter& p, const QPolygonF& shape) {
    p.setPen(Pen(kInk, 0.8));
    p.setBrush(Qt::white);
    for (const QPointF& v : shape)
        p.drawRect(QRectF(v.x() - 1.2, v.y() - 1.2, 2.4, 2.4));
}

// Lays out a 70 x 16 button: the symbol has the space left of x = 20, and the label is centred
// between 20 and 68. The symbol callback gets the painter with the edge pen and face brush still
// set, so it must choose its own.
void LabelButton(QPainter& p, const QColor& face, const QColor& edge, const QString& label,
                 const std::function<void(QPainter&)>& symbol) {
    p.setPen(Pen(edge, 1.0));
    p.setBrush(face);
    // The half-unit inset keeps the 1.0 wide edge whole: its stroke covers 0 to 1 on the left and
    // 69 to 70 on the right.
    p.drawRoundedRect(QRectF(0.5, 0.5, 69, 15), 3, 3);
    symbol(p);
    Text(p, QRectF(20, 0, 48, 16), label, 11, true, kInk, QStringLiteral("IPAPGothic"));
}

void Magnet(QPainter& p) {
    QPainterPath u;
    u.moveTo(5, 3);
    u.lineTo(5, 9);
    // Angles run counterclockwise from three o'clock, so the arc starts at (5, 9), where the left
    // leg ends, passes the bottom at (9, 13) and stops at (13, 9), ready for the right leg.
    u.arcTo(QRectF(5, 5, 8, 8), 180, 180);
    u.lineTo(13, 3);
    p.setPen(Pen(kRed, 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawPath(u);
    // The tips go over the red legs with the same width, so they must be drawn after the path.
    p.setPen(Pen(QColor(200, 200, 210), 2.6));
    p.drawLine(QPointF(5, 3), QPointF(5, 4.5));
    p.drawLine(QPointF(13, 3), QPointF(13, 4.5));
}

// The three faces meet at (9, 7.5) and share their edge points, so moving one corner means
// changing it in each face that uses it.
void Cube(QPainter& p) {
    const QPolygonF top{QPointF(3, 5), QPointF(9, 2.5), QPointF(15, 5), QPointF(9, 7.5)};
    const QPolygonF left{QPointF(3, 5), QPointF(9, 7.5), QPointF(9, 14), QPointF(3, 11.5)};
    const QPolygonF right{QPointF(9, 7.5), QPointF(15, 5), QPointF(15, 11.5), QPointF(9, 14)};
    p.setPen(Pen(kInk, 0.8));
    p.setBrush(QColor(150, 190, 240));
    p.drawPolygon(top);
    p.setBrush(QColor(90, 140, 210));
    p.drawPolygon(left);
    p.setBrush(QColor(60, 105, 180));
    p.drawPolygon(right);
}

void Cross(QPainter& p) {
    p.setPen(Pen(kRed, 2.2));
    p.drawLine(QPointF(5, 4), QPointF(13, 12));
    p.drawLine(QPointF(13, 4), QPointF(5, 12));
}

// The wizard's shapes, in a 120 x 90 picture: the outline the wizard will add.
QPolygonF WizardShape(int shape) {
    // WizardPicture relies on these points: the trapezoid's first two must stay its upper corners,
    // and the pentagon's sides must start at y = 35, the height at which its H1 and H2 lines meet.
    switch (shape) {
    case 0: return {QPointF(25, 20), QPointF(95, 20), QPointF(95, 70), QPointF(25, 70)};
    case 1: return {QPointF(60, 15), QPointF(95, 72), QPointF(25, 72)};
    case 2: return {QPointF(42, 20), QPointF(78, 20), QPointF(98, 70), QPointF(22, 70)};
    default:
        return {QPointF(60, 10), QPointF(95, 35), QPointF(95, 75), QPointF(25, 75), QPointF(25, 35)};
    }
}

// Draws the line from a to b with a head at each end pointing outward. The name is centred on at,
// separately from the line, so the caller decides whether it sits on the line or beside it.
void SizeLabel(QPainter& p, QPointF a, QPointF b, const QString& name, QPointF at) {
    p.setPen(Pen(kBlue, 0.9));
    p.drawLine(a, b);
    Arrowhead(p, a, b, kBlue, 3.5);
    Arrowhead(p, b, a, kBlue, 3.5);
    Text(p, QRectF(at.x() - 12, at.y() - 7, 24, 14), name, 10, true, kBlue);
}

} // namespace

// The case only stores a callback; the drawing happens at the end, in one 16 x 16 pixmap.
QIcon ToolBarIcon(int command) {
    using namespace cmd;
    std::function<void(QPainter&)> paint;
    switch (command) {
    case Select:
        paint = [](QPainter& p) {
            const QPolygonF arrow{QPointF(4, 2), QPointF(4, 13), QPointF(6.8, 10.4),
                                  QPointF(8.8, 14.5), QPointF(10.6, 13.6), QPointF(8.7, 9.6),
                                  QPointF(12.3, 9.4)};
            p.setPen(Pen(kInk, 1.0));
            p.setBrush(Qt::white);
            p.drawPolygon(arrow);
        };
        break;
    case Undo: paint = [](QPainter& p) { CurvedArrow(p, true); }; break;
    case Redo: paint = [](QPainter& p) { CurvedArrow(p, false); }; break;
    case InputPolygon:
        paint = [](QPainter& p) {
            p.setPen(Pen(kBlue, 1.3));
            p.setBrush(QColor(200, 220, 250));
            p.drawPolygon(Outline());
            Vertices(p, Outline());
        };
        break;
    case SectionWizard:
        paint = [](QPainter& p) {
            p.setPen(Pen(kBlue, 1.2));
            p.setBrush(QColor(200, 220, 250));
            p.drawRect(QRectF(1.5, 6.5, 9, 7));
            p.setPen(Pen(kInk, 1.6));
            p.drawLine(QPointF(7.5, 9.5), QPointF(14, 3));
            p.setPen(Pen(QColor(230, 170, 20), 1.0));
            for (const auto& [a, b] : {std::pair{QPointF(12.5, 0.8), QPointF(12.5, 2.2)},
                                       std::pair{QPointF(15.2, 4.5), QPointF(13.8, 4.5)},
                                       std::pair{QPointF(10.5, 2.5), QPointF(11.3, 3.3)}})
                p.drawLine(a, b);
        };
        break;
    case Properties:
        paint = [](QPainter& p) {
            p.setPen(Pen(kInk, 1.0));
            p.setBrush(kPaper);
            p.drawRect(QRectF(2.5, 1.5, 11, 13));
            p.setPen(Pen(kBlue, 1.0));
            for (qreal y : {4.5, 7.5, 10.5}) {
                p.drawLine(QPointF(4.5, y), QPointF(6.5, y));
                p.drawLine(QPointF(8, y), QPointF(11.5, y));
            }
        };
        break;
    case InputLine:
        paint = [](QPainter& p) {
            QPen pen = Pen(kGreen, 1.4);
            // Dash lengths count in pen widths: at width 1.4 the dash is 2.8 and the gap 2.1
            // units. The round caps add 0.7 at both ends of a dash, so about 0.7 of the gap stays
            // visible.
            pen.setDashPattern({2.0, 1.5});
            p.setPen(pen);
            p.drawLine(QPointF(2, 13), QPointF(14, 3));
            Vertices(p, {QPointF(2, 13), QPointF(14, 3)});
        };
        break;
    case InputText:
        paint = [](QPainter& p) { Text(p, QRectF(0, 0, 16, 16), QStringLiteral("A"), 14, true, kInk); };
        break;
    case InputDimension:
        paint = [](QPainter& p) {
            p.setPen(Pen(kInk, 1.0));
            p.drawLine(QPointF(2, 4), QPointF(2, 14));
            p.drawLine(QPointF(14, 4), QPointF(14, 14));
            p.setPen(Pen(kBlue, 1.0));
            // The 1.0 wide upright lines at x = 2 and x = 14 reach to 2.5 and 13.5, so the arrow
            // tips just touch them.
            p.drawLine(QPointF(2.5, 9), QPointF(13.5, 9));
            Arrowhead(p, QPointF(2.5, 9), QPointF(13.5, 9), kBlue);
            Arrowhead(p, QPointF(13.5, 9), QPointF(2.5, 9), kBlue);
            Text(p, QRectF(3, 1, 10, 7), QStringLiteral("100"), 6, false, kInk);
        };
        break;
    case ZoomAll:
        paint = [](QPainter& p) {
            p.setPen(Pen(kInk, 1.0));
            p.setBrush(kPaper);
            p.drawRect(QRectF(4.5, 4.5, 7, 7));
            p.setPen(Pen(kBlue, 1.2));
            for (const auto& [tip, from] :
                 {std::pair{QPointF(1.5, 1.5), QPointF(4, 4)}, std::pair{QPointF(14.5, 1.5), QPointF(12, 4)},
                  std::pair{QPointF(1.5, 14.5), QPointF(4, 12)},
                  std::pair{QPointF(14.5, 14.5), QPointF(12, 12)}}) {
                // Set again on each pass, because Arrowhead leaves the painter without a pen and
                // the next corner's line would not show.
                p.setPen(Pen(kBlue, 1.2));
                p.drawLine(tip, from);
                Arrowhead(p, tip, from, kBlue, 2.6);
            }
        };
        break;
    case Expand: paint = [](QPainter& p) { Magnifier(p, true); }; break;
    case Reduce: paint = [](QPainter& p) { Magnifier(p, false); }; break;
    case ToggleGrid:
        paint = [](QPainter& p) {
            p.setPen(Qt::NoPen);
            p.setBrush(kInk);
            for (qreal x : {3.0, 8.0, 13.0})
                for (qreal y : {3.0, 8.0, 13.0})
                    p.drawEllipse(QPointF(x, y), 1.0, 1.0);
        };
        break;
    case MeasureDistance:
        paint = [](QPainter& p) {
            p.setPen(Pen(kInk, 0.9));
            p.setBrush(QColor(240, 215, 120));
            p.drawRect(QRectF(1.5, 5.5, 13, 5));
            // Six marks from x = 3.5 to 13.5, alternately long (down to 8.5) and short (down to
            // 7.0), starting with a long one.
            for (int i = 0; i < 6; ++i)
                p.drawLine(QPointF(3.5 + 2 * i, 5.5), QPointF(3.5 + 2 * i, i % 2 ? 7.0 : 8.5));
        };
        break;
    default:
        // Leaves before Draw, as paint is still empty here.
        return {};
    }
    return QIcon(Draw(16, 16, paint));
}

QPixmap ProgramIcon() {
    return Draw(32, 32, [](QPainter& p) {
        // An L-shaped section on the floor, pulled up into its solid: the top face, then the
        // two faces toward the viewer.
        const QPointF up(0, -11);
        // The walls below use points 0, 1 and 2 by index, so these must stay the front edge, from
        // left to right and then back. The edge from point 2 to 3 needs no wall: both have x = 29,
        // so it is seen edge-on.
        const QPolygonF base{{3, 29}, {21, 29}, {29, 24}, {29, 19}, {20, 19}, {20, 13}, {11, 13},
                             {3, 18}};
        QPolygonF top;
        for (const QPointF& q : base)
            top << q + up;
        p.setPen(Pen(kInk, 1.2));
        p.setBrush(QColor(120, 160, 225));
        p.drawPolygon(QPolygonF{base[0], base[1], top[1], top[0]});
        p.setBrush(QColor(90, 130, 200));
        p.drawPolygon(QPolygonF{base[1], base[2], top[2], top[1]});
        p.setBrush(QColor(200, 220, 250));
        // Painted last, so that its outline lies over the upper edges of both walls.
        p.drawPolygon(top);
    });
}

QPixmap IconButtonPicture(int resource) {
    switch (resource) {
    // Both numbers give the same button and differ in the face colour alone: 392 is warm, 393
    // grey.
    case 392: // the snap button under the pointer
    case 393:
        return Draw(70, 16, [resource](QPainter& p) {
            LabelButton(p, resource == 392 ? QColor(255, 236, 200) : QColor(238, 238, 242),
                        QColor(150, 150, 160), QStringLiteral("吸着"), Magnet);
        });
    case 470:
        return Draw(70, 16, [](QPainter& p) {
            LabelButton(p, QColor(214, 232, 255), QColor(70, 110, 190), QStringLiteral("立体化"), Cube);
        });
    case 471:
        return Draw(70, 16, [](QPainter& p) {
            LabelButton(p, QColor(244, 236, 236), QColor(170, 120, 120), QStringLiteral("キャンセル"),
                        Cross);
        });
    default:
        return {};
    }
}

QPixmap WizardPicture(int resource) {
    // The check also protects the remainder below: 496 would give -1 and end up as the pentagon.
    if (resource < 497 || resource > 504)
        return {};
    // Two runs of four in the same shape order: 497 to 500 are plain, 501 to 504 carry sizes. For
    // example, 503 has sizes, and (503 - 497) % 4 = 2 picks the trapezoid.
    const bool sizes = resource >= 501;
    const int shape = (resource - 497) % 4;
    return Draw(120, 90, [shape, sizes](QPainter& p) {
        p.setPen(Pen(QColor(170, 170, 180), 1.0));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.5, 0.5, 119, 89));
        const QPolygonF outline = WizardShape(shape);
        p.setPen(Pen(kInk, 1.6));
        p.setBrush(QColor(200, 220, 250));
        p.drawPolygon(outline);
        if (!sizes)
            return;
        // The size lines are placed from the bounding box, so they follow the outline: W1 runs 7
        // units below it and the heights 8 units to its right.
        const QRectF box = outline.boundingRect();
        // W1 the (lower) width, H1 the height; the trapezoid's W2 is its upper width, the
        // pentagon's H1 its side and H2 its apex above the sides.
        SizeLabel(p, QPointF(box.left(), box.bottom() + 7), QPointF(box.right(), box.bottom() + 7),
                  QStringLiteral("W1"), QPointF(box.center().x(), box.bottom() + 7));
        // With the pentagon's box from y = 10 to 75, H2 spans 10 to 35 and H1 spans 35 to 75,
        // their names set near the middle of each.
        if (shape == 3) {
            SizeLabel(p, QPointF(box.right() + 8, 35), QPointF(box.right() + 8, box.bottom()),
                      QStringLiteral("H1"), QPointF(box.right() + 17, 55));
            SizeLabel(p, QPointF(box.right() + 8, box.top()), QPointF(box.right() + 8, 35),
                      QStringLiteral("H2"), QPointF(box.right() + 17, 22));
        } else {
            SizeLabel(p, QPointF(box.right() + 8, box.top()), QPointF(box.right() + 8, box.bottom()),
                      QStringLiteral("H1"), QPointF(box.right() + 17, box.center().y()));
        }
        // The box is as wide as the lower side, so the upper width comes from the corners
        // themselves: x = 42 to 78, drawn at y = 14 with the name above it at y = 8.
        if (shape == 2)
            SizeLabel(p, QPointF(outline[0].x(), box.top() - 6), QPointF(outline[1].x(), box.top() - 6),
                      QStringLiteral("W2"), QPointF(box.center().x(), box.top() - 12));
    });
}

} // namespace polyplug::app
