// The axis indicator in the lower left corner of each pane.
#include "parts/CurrentSelection.h"
#include "view/qw_main/overlays.h"

#include "shell/ShellState.h"
#include "shell/globals.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <qtforms/PictureBox.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace tessaline::QW_MAIN {

namespace {
constexpr int32_t kAxisDiagram = 1, kCameraDiagram = 0;
constexpr int16_t kPerspective = 3;
const DiagramColour kBlack{0, 0, 0, 1}, kRed{1, 0, 0, 1};

bool AxisHiddenByState() {
    return view::Engine().GetDragMode() != 0 || IsWalking(Shell().CommandMode) ||
           View().AxisDisplay != 1;
}

// The lowest byte is red and the third is blue, so 0x0000FF gives pure red.
QColor FromBgr(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QFont PaneFont() {
    QFont font;
    font.setPointSize(9);
    font.setBold(false);
    return font;
}
} // namespace

// The width of X stands for all three letters. The font is the one PrintPaneText draws with, so
// the measured size fits the printed letter too.
void AxisLetterSize(float& w, float& h) {
    const QFontMetricsF metrics(PaneFont());
    w = static_cast<float>(metrics.horizontalAdvance(QStringLiteral("X")));
    h = static_cast<float>(metrics.height());
}

// Axes are numbered 1 to 3 for X, Y and Z. The first of the order is the one DrawAxisDiagram draws
// black, the other two are red: plane 0 gives Z black, then X and Y.
std::array<int16_t, 3> TriadOrder(int32_t plane, bool& valid) {
    valid = plane >= 0 && plane <= 2;
    static const std::array<int16_t, 3> kOrders[3] = {{3, 1, 2}, {2, 3, 1}, {1, 2, 3}};
    return valid ? kOrders[plane] : std::array<int16_t, 3>{0, 0, 0};
}

// The direction counts upwards in dy while the pane's y grows downwards, hence the minus signs.
// The letter is built from strokes because the diagram is given lines only.
void AddAxisLetterToDiagram(int16_t pane, int16_t axis, float ox, float oy, float dx, float dy,
                            float w, float h, const DiagramColour& colour) {
    auto& engine = view::Engine();
    auto line = [&](float x1, float y1, float x2, float y2) {
        engine.AddLineToDiagram(pane, kAxisDiagram, x1, y1, x2, y2, colour);
    };
    line(ox, oy, ox + h * dx, oy - h * dy);
    // The letter's left edge is counted from the pane's edge, not from ox, and fits an origin at 2
    // * h, which DrawAxisDiagram passes. With h 16, w 8 and direction (1, 0) the axis runs from 32
    // to 48 and the letter from 52 to 57.6. A caller with another origin would part the letter
    // from its axis.
    const float xl = 1.5f * h * dx + 1.75f * h, xr = xl + 0.7f * w;
    const float yt = oy - h / 2 - 1.5f * h * dy, yb = yt + 0.7f * h;
    const float xm = xl + 0.35f * w, ym = yt + 0.35f * h;
    switch (axis) {
    case 1:
        line(xl, yt, xr, yb);
        line(xr, yt, xl, yb);
        break;
    case 2:
        line(xl, yt, xm, ym);
        line(xr, yt, xm, ym);
        line(xm, ym, xm, yb);
        break;
    case 3:
        line(xl, yt, xr, yt);
        line(xr, yt, xl, yb);
        line(xl, yb, xr, yb);
        break;
    default:
        break;
    }
}

void PrintPaneText(PictureBox& box, float x, float y, const QString& text) {
    box.SetCurrentX(x);
    box.SetCurrentY(y);
    // Without a picture or text the current position stays at x, y; after printing it moves to the
    // left edge, one line down.
    if (box.Image().isNull() || text.isEmpty())
        return;
    QPainter painter(&box.Image());
    painter.setFont(PaneFont());
    painter.setPen(FromBgr(box.ForeColor()));
    const QFontMetricsF metrics(painter.font());
    // drawText takes the baseline, so the ascent is added to make y the top of the text.
    painter.drawText(QPointF(x, y + metrics.ascent()), text);
    box.SetCurrentX(0);
    box.SetCurrentY(y + float(metrics.height()));
}

void DrawAxisOnPane(int16_t axis, float ox, float oy, float dx, float dy, float h,
                    int32_t colour) {
    PictureBox* box = view::Pane(kPerspective);
    if (!box)
        return;
    // The draw mode is set even when the lines mode then stops the drawing, so the box leaves here
    // with the copy pen.
    box->SetDrawMode(PictureBox::vbCopyPen);
    if (View().DrawLinesMode != 0)
        return;
    box->Line(ox, oy, ox + h * dx, oy - h * dy, colour);
    static const char16_t* kLetters[] = {u"X", u"Y", u"Z"};
    // PrintPaneText takes its pen from the box's fore colour, which keeps the axis colour
    // afterwards.
    box->SetForeColor(colour);
    PrintPaneText(*box, 1.5f * h * dx + 1.75f * h, oy - h / 2 - 1.5f * h * dy,
                  axis >= 1 && axis <= 3 ? QString::fromUtf16(kLetters[axis - 1]) : QString());
}

void DrawAxisDiagram(int16_t pane) {
    if (View().DrawLinesMode != 1)
        return;
    auto& engine = view::Engine();
    if (View().AxisDisplay != 1)
        engine.DeleteDiagram(pane, kAxisDiagram);
    if (View().OutputInProgress == 1)
        engine.DeleteDiagram(pane, kCameraDiagram);
    // The range test comes first because PanePainted is read here for the orthographic panes 0 to
    // 2 only; the perspective pane goes on without it.
    if (pane >= 0 && pane <= 2 && !View().PanePainted[pane]) {
        engine.DeleteDiagram(pane, kCameraDiagram);
        return;
    }
    if (AxisHiddenByState()) {
        engine.DeleteDiagram(pane, kAxisDiagram);
        return;
    }
    // Measured only when drawn: shaping the letter costs more than a drag step's diagram.
    const float H = static_cast<float>(view::PaneHeight(pane));
    float w = 0, h = 0;
    AxisLetterSize(w, h);
    engine.CreateDiagram(pane, kAxisDiagram, 1);
    engine.SetDiagramVisible(pane, kAxisDiagram, 1);
    const float y0 = H - 2 * h;
    if (pane == kPerspective) {
        std::array<float, 6> axes{};
        engine.GetAxisOnPersView(axes);
        bool valid = false;
        const auto order = TriadOrder(CurrentSelection().PerspectivePlane, valid);
        // The diagram has been created by now, so an unknown plane leaves it without lines.
        if (!valid)
            return;
        for (int i = 0; i < 3; ++i) {
            const int16_t axis = order[i];
            // The engine's array holds an x and y pair per axis: axis 3 reads elements 4 and 5.
            AddAxisLetterToDiagram(pane, axis, 2 * h, y0, axes[(axis - 1) * 2],
                                   axes[(axis - 1) * 2 + 1], w, h, i == 0 ? kBlack : kRed);
        }
        return;
    }
    // The orthographic panes get a plain corner of two arrows. With H 400, h 16 and w 8 the corner
    // is at (4, 392), the upright ends at y 368 and the foot at x 24, each with two short strokes
    // as its head.
    const float c = w / 2, yb = H - h / 2;
    const std::array<std::array<float, 4>, 6> lines = {{{c, yb, c, y0},
                                                        {c, y0, c - 2, y0 + 5},
                                                        {c, y0, c + 2, y0 + 5},
                                                        {c, yb, 3 * w, yb},
                                                        {3 * w, yb, 3 * w - 5, yb - 2},
                                                        {3 * w, yb, 3 * w - 5, yb + 2}}};
    for (const auto& l : lines)
        engine.AddLineToDiagram(pane, kAxisDiagram, l[0], l[1], l[2], l[3], kBlack);
}

} // namespace tessaline::QW_MAIN
