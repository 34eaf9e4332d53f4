// Camera marks of the orthographic panes: where the perspective camera stands and what it sees.
#include "view/qw_main/overlays.h"

#include "shell/ShellState.h"
#include "shell/globals.h"
#include "shell/qw_main/settings.h"
#include "view/MainWindow_view.h"
#include "view/ViewEngine.h"
#include "view/ViewPanes.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"

#include <qtforms/PictureBox.h>
#include <qtforms/rt_trap.h>

#include <cmath>
#include <string>
#include <vector>

namespace tessaline::QW_MAIN {

namespace {
constexpr int32_t kCameraDiagram = 0;
constexpr int32_t kMarkColour = 0x5FA0A0;
const DiagramColour kDiagramBlue{0, 0, 1, 1};
constexpr double kPi = 3.14159265358979;
constexpr float kRangeLength = 50;

using Segment = std::array<float, 4>;

double Rad(double degrees) { return degrees * kPi / 180.0; }

// The lines of a stored mark: the body, the lens when it was computed, then the view range and
// the line of sight when they are to be shown.
std::vector<Segment> MarkLines(const CameraMark& m, bool withRange) {
    std::vector<Segment> out;
    // The modulo closes the outline: the last line joins corner 3 to corner 0.
    for (int i = 0; i < 4; ++i)
        out.push_back({m.BodyX[i], m.BodyY[i], m.BodyX[(i + 1) % 4], m.BodyY[(i + 1) % 4]});
    // A zero start X on either side stands for a mark without a lens; only the body is drawn then,
    // even with the range asked for.
    const bool lens = m.LeftStartX != 0 && m.RightStartX != 0;
    if (!lens)
        return out;
    // Three lines for four points: the side of the lens that lies on the body stays open.
    for (int i = 0; i < 3; ++i)
        out.push_back({m.LensX[i], m.LensY[i], m.LensX[i + 1], m.LensY[i + 1]});
    if (withRange) {
        out.push_back({m.LeftStartX, m.LeftStartY, m.FarLeftX, m.FarLeftY});
        out.push_back({m.FarLeftX, m.FarLeftY, m.FarRightX, m.FarRightY});
        out.push_back({m.FarRightX, m.FarRightY, m.RightStartX, m.RightStartY});
        out.push_back({m.SightStartX, m.SightStartY, m.SightEndX, m.SightEndY});
    }
    return out;
}

bool RangeShown() {
    return view::Engine().GetProjectionMode(0, 0) != 1 && Shell().DisplayViewArea;
}

// XOR drawing undoes itself: the same lines drawn a second time bring the picture back. An erase
// therefore has to pass exactly the lines that were drawn, the view range included.
void XorLines(int16_t pane, const std::vector<Segment>& lines) {
    PictureBox* box = view::Pane(pane);
    if (!box)
        return;
    box->SetDrawMode(PictureBox::vbXorPen);
    for (const Segment& s : lines)
        box->Line(s[0], s[1], s[2], s[3], kMarkColour);
}
} // namespace

// At angle 0 the body reaches 5 to either side of x and 10 above and below y, and the lens sticks
// out on the left from x - 5 to x - 10. Mirroring flips only the X values about the camera, which
// puts the lens on the right, so the Y values serve both cases.
void BuildCameraIcon(float x, float y, float angle, bool mirrored, std::array<float, 4>& bodyX,
                     std::array<float, 4>& bodyY, std::array<float, 4>& lensX,
                     std::array<float, 4>& lensY) {
    const float C = static_cast<float>(std::cos(Rad(angle)));
    const float S = static_cast<float>(std::sin(Rad(angle)));
    if (!mirrored) {
        bodyX = {x - 5 * C - 10 * S, x - 5 * C + 10 * S, x + 5 * C + 10 * S, x + 5 * C - 10 * S};
        lensX = {x - 5 * C - 5 * S, x - 10 * C - 5 * S, x - 10 * C + 5 * S, x - 5 * C + 5 * S};
    } else {
        bodyX = {x + 5 * C + 10 * S, x + 5 * C - 10 * S, x - 5 * C - 10 * S, x - 5 * C + 10 * S};
        lensX = {x + 5 * C + 5 * S, x + 10 * C + 5 * S, x + 10 * C - 5 * S, x + 5 * C - 5 * S};
    }
    bodyY = {y - 10 * C + 5 * S, y + 10 * C + 5 * S, y + 10 * C - 5 * S, y - 10 * C - 5 * S};
    lensY = {y - 5 * C + 5 * S, y - 5 * C + 10 * S, y + 5 * C + 10 * S, y + 5 * C + 5 * S};
}

void DrawCameraDiagram(int16_t pane) {
    if (pane < 0 || pane > 2)
        return;
    auto& engine = view::Engine();
    if (View().DrawLinesMode == 1 && View().OutputInProgress == 1) {
        engine.DeleteDiagram(pane, kCameraDiagram);
        return;
    }
    // The diagram is only hidden here, and the stored mark stays as the last full pass left it.
    if (!View().PanePainted[pane] || Shell().CommandMode == CommandMode::ViewpointDialog) {
        engine.SetDiagramVisible(pane, kCameraDiagram, 0);
        return;
    }
    if (PictureBox* box = view::Pane(pane))
        box->SetDrawMode(PictureBox::vbXorPen);
    const float W = static_cast<float>(view::PaneWidth(pane));
    const float H = static_cast<float>(view::PaneHeight(pane));

    KxVec3 eye{}, direction{}, centre{};
    float fov = 0, bank = 0, distance = 0, vw = 0, vh = 0;
    std::string name;
    engine.GetView(0, 0, eye, direction, fov, bank, distance, name);
    engine.GetTheCenter(centre);
    engine.GetVirtualWindowSize(pane, vw, vh);
    // The sizes are divisors below.
    if (vw <= 0 || vh <= 0)
        return; // the pane has no world window yet
    // A pane showing the back or the left side has its horizontal axis reversed, so the eye and
    // the centre are both negated; the angle d is turned over to match further down.
    const bool back = View().FrontOrBack != 0, left = View().RightOrLeft != 0;
    float h = 0, hc = 0, v = eye.z, vc = centre.z;
    if (pane == 0) {
        h = back ? -eye.x : eye.x;
        hc = back ? -centre.x : centre.x;
    } else if (pane == 1) {
        h = left ? -eye.y : eye.y;
        hc = left ? -centre.y : centre.y;
    } else {
        h = eye.x;
        hc = centre.x;
        v = eye.y;
        vc = centre.y;
    }
    CameraMark m;
    // The world offset from the centre becomes a share of the window, with the centre at one half.
    // In a pane 400 wide showing 20 units, an eye 5 units to the right lands at 400 * (0.25 + 0.5)
    // = 300. The vertical share is subtracted because pane y grows downwards.
    m.CameraX = W * ((h - hc) / vw + 0.5f);
    m.CameraY = H * (0.5f - (v - vc) / vh);

    float e = 0, d = 0;
    KxVec3 target{};
    engine.GetView2(0, 0, e, d, target, fov, bank, distance);
    // Brings d to at most 180, as the tests below work with both signs: 270 becomes -90.
    if (d > 180)
        d -= 360;
    float angle = 0, theta = 0;
    bool mirrored = false, square = false;
    int sigma = 0; // 0: no lens and no lines
    if (pane == 0) {
        // Seen from behind, left and right change places: 30 becomes 150 and -30 becomes -150.
        if (back)
            d = d > 0 ? 180 - d : -180 - d;
        angle = theta = e;
        mirrored = std::fabs(d) > 90;
        // sigma is the side the lines run to, -1 for left and 1 for right, and agrees with
        // mirrored so that lens and lines point the same way. Between 75 and 105 degrees the
        // camera looks nearly along the pane's own line of sight, so the mark is a plain box
        // without a lens.
        if (std::fabs(d) < 75)
            sigma = -1;
        else if (std::fabs(d) > 105)
            sigma = 1;
        else
            square = true;
    } else if (pane == 1) {
        if (left)
            d = -d;
        angle = theta = e;
        mirrored = d > -165 && d < -15;
        // Within 15 degrees of 0 or 180 neither case holds: sigma stays 0 and the body is drawn
        // alone, keeping its turned shape.
        if (d > 15 && d < 165)
            sigma = -1;
        else if (d > -165 && d < -15)
            sigma = 1;
    } else {
        angle = theta = d;
        // A camera looking steeply up or down has no useful direction on the plan.
        if (e <= -75 || e >= 75)
            square = true;
        else
            sigma = -1;
    }
    BuildCameraIcon(m.CameraX, m.CameraY, angle, mirrored, m.BodyX, m.BodyY, m.LensX, m.LensY);
    if (square) {
        const float mean = (m.BodyX[0] + m.BodyX[1] + m.BodyX[2] + m.BodyX[3]) / 4;
        const float y0 = m.BodyY[0];
        // Replaces the turned body with an upright box, 20 wide and 10 high, about the same middle
        // x.
        m.BodyX = {mean + 10, mean - 10, mean - 10, mean + 10};
        m.BodyY = {y0, y0, y0 + 10, y0 + 10};
    }
    const double half = fov * kPi / 360.0, t = Rad(theta);
    // The far corners lie further out than the sight line's end, so that the far edge crosses that
    // end at a right angle. A field of view of 60 gives a half angle of 30 degrees and corners at
    // 50 / 0.866, about 57.7.
    const double k = kRangeLength / std::cos(half);
    const float x = m.CameraX, y = m.CameraY;
    auto sy = [&](double r, double a) { return static_cast<float>(y + r * std::sin(a)); };
    m.SightStartY = sy(10, t);
    m.SightEndY = sy(kRangeLength, t);
    m.LeftStartY = sy(11, t - half);
    m.RightStartY = sy(11, t + half);
    m.FarLeftY = sy(k, t - half);
    m.FarRightY = sy(k, t + half);
    // With sigma 0 the X values are not computed, and MarkLines takes a zero start X as its sign
    // to leave out the lens and the range.
    if (sigma != 0) {
        auto sx = [&](double r, double a) {
            return static_cast<float>(x + sigma * r * std::cos(a));
        };
        m.SightStartX = sx(10, t);
        m.SightEndX = sx(kRangeLength, t);
        m.LeftStartX = sx(11, t - half);
        m.RightStartX = sx(11, t + half);
        m.FarLeftX = sx(k, t - half);
        m.FarRightX = sx(k, t + half);
    }
    // While printing, the mark is still computed and stored but not drawn.
    if (View().PrintInProgress == 0) {
        const auto lines = MarkLines(m, RangeShown());
        rt::IgnoreErrors([&] {
            if (View().DrawLinesMode != 1) {
                XorLines(pane, lines);
                return;
            }
            engine.CreateDiagram(pane, kCameraDiagram, 1);
            for (const Segment& s : lines)
                engine.AddLineToDiagram(pane, kCameraDiagram, s[0], s[1], s[2], s[3],
                                        kDiagramBlue);
            engine.SetDiagramVisible(pane, kCameraDiagram, 1);
        });
    }
    // DrawCameraLines later draws from this store to take the XOR mark off again, and
    // DrawCameraMarks compares it with the previous mark to see whether the camera moved.
    View().CameraMarkStore[pane] = m;
}

void RefreshCameraDiagram(int16_t pane) {
    if (!View().LinePathEditing)
        DrawCameraDiagram(pane);
}

// Computes nothing anew: it XORs the stored marks, which removes those on the panes. It has to run
// before DrawCameraDiagram overwrites the store, or the old lines could no longer be found.
void DrawCameraLines() {
    if (Shell().CommandMode == CommandMode::ViewpointDialog || View().PrintInProgress != 0)
        return;
    rt::IgnoreErrors([] {
        const bool range = RangeShown();
        for (int16_t pane = 0; pane <= 2; ++pane)
            if (View().PanePainted[pane])
                XorLines(pane, MarkLines(View().CameraMarkStore[pane], range));
    });
}

void DrawCameraLinesIfNeeded() {
    // In mode 1 the marks are engine diagrams, which are replaced rather than XORed away.
    if (View().DrawLinesMode != 1)
        DrawCameraLines();
}

} // namespace tessaline::QW_MAIN
