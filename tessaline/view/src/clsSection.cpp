/*
 * Lets two parallel lines, a near and a far one, be laid over the plan pane and turns them into a
 * clipped section view. m_Status drives it: 0 empty, 1 near start set, 2 near line set, 3 both
 * lines set, 4 near line moving, 5 far line moving. AddPoint advances the status on clicks,
 * DrawRubber follows the pointer in between, and EditSection reopens a finished pair.
 * CalcSectionView works only in status 3; it saves camera and clipping first, and RestoreViewClip
 * puts them back.
 */
#include "view/clsSection.h"

#include "view/QW_UTIL_vectors.h"
#include "view/ViewState.h"
#include "view/qw_main/redraw.h"
#include "viewpoints/Viw_SectionForm.h"

#include <kx3d/kx3d.h>
#include <qtforms/PictureBox.h>

#include <cmath>
#include <cstring>

namespace tessaline {

namespace {
constexpr double kPi = 3.14159265358979;
constexpr int32_t kRubberDiagram = 3, kLineDiagram = 4;
const clsSection::LineStyle kRubberStyle{0.4f, 0.4f, 0.4f, 1.0f};
// The marker is matched bit for bit, so it must be handed on untouched and never used in
// arithmetic.
bool IsVertical(double m) {
    return std::memcmp(&m, &clsSection::VerticalSlope, sizeof m) == 0;
}
bool Same(clsSection::PanePoint a, clsSection::PanePoint b) {
    return a.x == b.x && a.y == b.y;
}
// Packs red into the lowest byte and drops alpha: 0.4 in all three gives 102 each, or 0x666666.
// Components must lie in 0 to 1, or one spills into the next byte.
int32_t Colour(const clsSection::LineStyle& s) {
    auto c = [](float v) { return int32_t(std::lround(v * 255)); };
    return c(s.r) + c(s.g) * 256 + c(s.b) * 65536;
}
double Horizontal(const KxVec3& a, const KxVec3& b) {
    return std::hypot(double(b.x) - a.x, double(b.y) - a.y);
}
// atan covers only the right half plane, so a negative dx is turned by half a circle: (-1, 1)
// gives -45° + 180° = 135°. A dx near zero skips the division, and a zero vector counts as -90°.
double DirectionAngle(double dx, double dy) {
    if (std::fabs(dx) >= 0.0001) {
        double a = std::atan(dy / dx);
        if (dx < 0 && dy >= 0)
            a += kPi;
        else if (dx < 0 && dy < 0)
            a -= kPi;
        return a;
    }
    return dy <= 0 ? -kPi / 2 : kPi / 2;
}
} // namespace

clsSection::~clsSection() {
    EndDrawRubber();
}

double clsSection::LineSlope(PanePoint p, PanePoint q) {
    return q.x == p.x ? VerticalSlope : (double(q.y) - p.y) / (double(q.x) - p.x);
}
// Slope 2 gives -0.5. Horizontal and vertical turn into each other by hand, since -1 / m has no
// value for them.
double clsSection::PerpendicularSlope(double m) {
    if (IsVertical(m))
        return 0;
    if (m == 0)
        return VerticalSlope;
    return -1 / m;
}
// For a vertical line this is its x position, not a y crossing, so an intercept only has meaning
// together with its slope.
double clsSection::LineIntercept(PanePoint p, double m) {
    return IsVertical(m) ? p.x : p.y - p.x * m;
}
// The slopes must differ, as they do for the perpendicular pairs passed in here. For y = x and y =
// -x + 4 it takes (0 - 4) / (2 * -1) = 2 and returns (2, 2).
clsSection::PanePoint clsSection::IntersectLines(double m1, double b1, double m2, double b2) {
    float x = 0;
    double y = 0;
    if (IsVertical(m1)) {
        x = float(b1);
        y = x * m2 + b2;
    } else if (IsVertical(m2)) {
        x = float(b2);
        y = x * m1 + b1;
    } else {
        x = float((b1 - b2) / ((m1 - m2) * -1));
        y = x * m1 + b1;
    }
    return {x, float(y)};
}
double clsSection::PointDistance(PanePoint p, PanePoint q) {
    return std::sqrt(std::pow(double(q.y) - p.y, 2) + std::pow(double(q.x) - p.x, 2));
}
// Projects p onto the line and clamps the foot to the segment, so past an end the distance is to
// that end. From (13, 4) to the segment (0, 0)-(10, 0), t is 1.3, clamped to 1, and the result is
// 5. A segment of no length measures to a.
double clsSection::SegmentDistance(PanePoint p, PanePoint a, PanePoint b) {
    const double dx = double(b.x) - a.x, dy = double(b.y) - a.y;
    const double len = dx * dx + dy * dy;
    double t = len > 0 ? -(dx * (a.x - p.x) + dy * (a.y - p.y)) / len : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// Always under the plan pane: the view index only says which pane's diagrams carry the lines.
KxVec3 clsSection::ModelPoint(PanePoint p) const {
    KxVec3 v{};
    Kxi_GetVirtualCoordinates(2, p.x, p.y, &v);
    return v;
}

void clsSection::SetLineStyles(const LineStyle& nearStyle, const LineStyle& farStyle) {
    m_NearStyle = nearStyle;
    m_FarStyle = farStyle;
}

// Both ends start on one point, which DrawRubber takes to mean that no line has been drawn yet.
void clsSection::SetNearStart(float x, float y) {
    m_NearPoints[0] = m_NearPoints[1] = {x, y};
    m_NearModel[0] = ModelPoint(m_NearPoints[0]);
    m_Status = 1;
}

void clsSection::SetNearEnd(float x, float y) {
    // Two equal points give no direction, so the click is ignored and status 1 stays.
    if (Same({x, y}, m_NearPoints[0]))
        return;
    m_NearPoints[1] = {x, y};
    m_NearModel[1] = ModelPoint(m_NearPoints[1]);
    m_NearSlope = LineSlope(m_NearPoints[0], m_NearPoints[1]);
    m_NearIntercept = LineIntercept(m_NearPoints[0], m_NearSlope);
    m_PerpSlope = PerpendicularSlope(m_NearSlope);
    // The perpendicular runs through the near start. Both lines keep their first end on it however
    // they are moved later.
    m_PerpIntercept = LineIntercept(m_NearPoints[0], m_PerpSlope);
    // The far line begins on top of the near one, so DrawRubber's first erasing stroke falls on
    // the near line.
    m_FarPoints = m_NearPoints;
    m_Status = 2;
}

// Lays a parallel to the near line through the pointer, with its first end on the shared
// perpendicular and the second shifted by the same offset. For a near line (0, 0)-(10, 0) and
// pointer (3, 5) the result is (0, 5)-(10, 5). m_FarIntercept changes even if the caller then
// drops the candidate.
void clsSection::FarCandidate(float x, float y, std::array<PanePoint, 2>& out) {
    m_FarIntercept = LineIntercept({x, y}, m_NearSlope);
    const PanePoint f0 = IntersectLines(m_PerpSlope, m_PerpIntercept, m_NearSlope, m_FarIntercept);
    out[0] = f0;
    // The marker slope cannot go into y = mx + b. The shift is purely horizontal here, so y comes
    // from the other line.
    if (IsVertical(m_NearSlope)) {
        out[1] = {f0.x, m_NearPoints[1].y};
    } else {
        const float fx = m_NearPoints[1].x + f0.x - m_NearPoints[0].x;
        out[1] = {fx, float(fx * m_NearSlope + m_FarIntercept)};
    }
}

// Mirror of FarCandidate, measured from the far line. Slope and perpendicular stay those set by
// SetNearEnd, so a move never turns the line.
void clsSection::NearCandidate(float x, float y, std::array<PanePoint, 2>& out) {
    m_NearIntercept = LineIntercept({x, y}, m_NearSlope);
    const PanePoint n0 = IntersectLines(m_PerpSlope, m_PerpIntercept, m_NearSlope, m_NearIntercept);
    out[0] = n0;
    if (IsVertical(m_NearSlope)) {
        out[1] = {n0.x, m_FarPoints[1].y};
    } else {
        const float nx = m_FarPoints[1].x + n0.x - m_FarPoints[0].x;
        out[1] = {nx, float(nx * m_NearSlope + m_NearIntercept)};
    }
}

void clsSection::SetFarLine(float x, float y) {
    std::array<PanePoint, 2> f{};
    FarCandidate(x, y, f);
    // A far line on top of the near one would leave no depth to cut, so points and status stay as
    // they were.
    if (Same(f[0], m_NearPoints[0]))
        return;
    m_FarPoints = f;
    m_Status = 3;
    m_FarModel[0] = ModelPoint(f[0]);
    m_FarModel[1] = ModelPoint(f[1]);
}

void clsSection::MoveNearLine(float x, float y) {
    std::array<PanePoint, 2> n{};
    NearCandidate(x, y, n);
    if (Same(n[0], m_FarPoints[0]))
        return;
    m_NearPoints = n;
    m_Status = 3;
    m_NearModel[0] = ModelPoint(n[0]);
    m_NearModel[1] = ModelPoint(n[1]);
}

// Bends the pointer to a multiple of 45° as seen from the near start. Within 30° of an axis it
// goes onto the axis, otherwise onto the diagonal at the same distance: from (100, 100), the
// pointer (140, 70) is 50 away at 37° and becomes about (135.4, 64.6). An angle exactly on a band
// edge is left alone.
void clsSection::SnapDirection(float& x, float& y) const {
    const PanePoint s = m_NearPoints[0];
    // Pane y grows downward, so it is negated to get the usual angle; the diagonal cases subtract
    // it again.
    const double dx = double(x) - s.x, dy = -(double(y) - s.y);
    const float r = float(std::sqrt(dx * dx + dy * dy));
    if (std::fabs(r) < 0.0001)
        return;
    const double angle = DirectionAngle(dx, dy);
    const double a = std::fabs(angle), sigma = angle < 0 ? -1 : 1, step = kPi / 6;
    if (a < step || a > 5 * step) {
        y = s.y;
    } else if (a > 2 * step && a < 4 * step) {
        x = s.x;
    } else if (a > step && a < 2 * step) {
        x = float(s.x + r * std::cos(kPi / 4));
        y = float(s.y - sigma * r * std::sin(kPi / 4));
    } else if (a > 4 * step && a < 5 * step) {
        x = float(s.x - r * std::cos(kPi / 4));
        y = float(s.y - sigma * r * std::sin(kPi / 4));
    }
}

// Takes one click according to the status. The coordinates are references, so the caller sees the
// snapped point. In status 3 clicks do nothing until EditSection picks a line.
void clsSection::AddPoint(float& x, float& y, int16_t shift) {
    switch (m_Status) {
    case 0:
        SetNearStart(x, y);
        break;
    case 1:
        if (shift & 1)
            SnapDirection(x, y);
        SetNearEnd(x, y);
        break;
    case 2:
    case 5:
        SetFarLine(x, y);
        break;
    case 4:
        MoveNearLine(x, y);
        break;
    default:
        break;
    }
}

// Creates the diagram anew for its line, which is why DrawRubber has no old line to erase in this
// mode.
void clsSection::DrawDiagramLine(int32_t diagram, PanePoint p, PanePoint q, const LineStyle& s) {
    Kxi_SetDiagramVisible(m_ViewIndex, diagram, 0);
    Kxi_CreateDiagram(m_ViewIndex, diagram, 1);
    const float style[4] = {s.r, s.g, s.b, s.a};
    Kxi_AddLineToDiagram(m_ViewIndex, diagram, p.x, p.y, q.x, q.y, style);
    Kxi_SetDiagramVisible(m_ViewIndex, diagram, 1);
    QW_MAIN::RedrawView(int16_t(m_ViewIndex), false);
}

void clsSection::DrawRubberLine(PanePoint p, PanePoint q, PictureBox* area) {
    if (View().DrawLinesMode == 1) {
        DrawDiagramLine(kRubberDiagram, p, q, kRubberStyle);
    } else if (area) {
        const int16_t mode = area->DrawMode();
        // This pen mode inverts, so drawing the same line again removes it. The box's own mode is
        // put back afterwards.
        area->SetDrawMode(7);
        area->Line(p.x, p.y, q.x, q.y, 0xFFFFFF);
        area->SetDrawMode(mode);
    }
}

void clsSection::DrawSectionLine(PanePoint p, PanePoint q, PictureBox* area, const LineStyle& s) {
    if (View().DrawLinesMode == 1) {
        DrawDiagramLine(kLineDiagram, p, q, s);
    } else if (area) {
        const int16_t mode = area->DrawMode();
        area->SetDrawMode(13);
        area->Line(p.x, p.y, q.x, q.y, Colour(s));
        area->SetDrawMode(mode);
    }
}

void clsSection::DrawRubber(float& x, float& y, PictureBox* area, int16_t shift) {
    switch (m_Status) {
    case 1: {
        if (shift & 1)
            SnapDirection(x, y);
        // Within 7 of the start on both axes the pointer is taken as not yet moved, and the last
        // line stays.
        if (std::fabs(m_NearPoints[0].x - x) <= 7 && std::fabs(m_NearPoints[0].y - y) <= 7)
            return;
        // Erases the previous line by drawing it again, and only if there was one.
        if (View().DrawLinesMode != 1 && !Same(m_NearPoints[0], m_NearPoints[1]))
            DrawRubberLine(m_NearPoints[0], m_NearPoints[1], area);
        m_NearPoints[1] = {x, y};
        DrawRubberLine(m_NearPoints[0], m_NearPoints[1], area);
        break;
    }
    case 2:
    case 5: {
        std::array<PanePoint, 2> f{};
        FarCandidate(x, y, f);
        if (View().DrawLinesMode != 1)
            DrawRubberLine(m_FarPoints[0], m_FarPoints[1], area);
        DrawRubberLine(f[0], f[1], area);
        m_FarPoints = f;
        // The inverting strokes can cross the fixed line, so it is painted again last.
        DrawSectionLine(m_NearPoints[0], m_NearPoints[1], area, m_NearStyle);
        break;
    }
    case 4: {
        std::array<PanePoint, 2> n{};
        NearCandidate(x, y, n);
        if (View().DrawLinesMode != 1)
            DrawRubberLine(m_NearPoints[0], m_NearPoints[1], area);
        DrawRubberLine(n[0], n[1], area);
        m_NearPoints = n;
        DrawSectionLine(m_FarPoints[0], m_FarPoints[1], area, m_FarStyle);
        break;
    }
    case 3:
        EndDrawRubber();
        break;
    default:
        break;
    }
}

void clsSection::EndDrawRubber() {
    if (View().DrawLinesMode != 1)
        return;
    for (int32_t d : {kRubberDiagram, kLineDiagram}) {
        Kxi_DeleteDiagram(m_ViewIndex, d);
        QW_MAIN::RedrawView(int16_t(m_ViewIndex), false);
    }
}

// Draws the lines once without erasing. With the inverting pen this needs a cleared surface, as a
// line still there would vanish.
void clsSection::Redraw(PictureBox* area) {
    switch (m_Status) {
    case 1:
        if (std::fabs(m_NearPoints[0].x - m_NearPoints[1].x) > 7 ||
            std::fabs(m_NearPoints[0].y - m_NearPoints[1].y) > 7)
            DrawRubberLine(m_NearPoints[0], m_NearPoints[1], area);
        break;
    case 2:
    case 5:
        DrawSectionLine(m_NearPoints[0], m_NearPoints[1], area, m_NearStyle);
        DrawRubberLine(m_FarPoints[0], m_FarPoints[1], area);
        break;
    case 3:
        DrawSectionLine(m_NearPoints[0], m_NearPoints[1], area, m_NearStyle);
        DrawSectionLine(m_FarPoints[0], m_FarPoints[1], area, m_FarStyle);
        break;
    case 4:
        DrawRubberLine(m_NearPoints[0], m_NearPoints[1], area);
        DrawSectionLine(m_FarPoints[0], m_FarPoints[1], area, m_FarStyle);
        break;
    default:
        break;
    }
}

// The offset goes onto both x and y, but only its part across the line counts: a horizontal near
// line moved by 5 shifts 5 in y and keeps its x.
void clsSection::ShiftNearPoint(float fScroll, PictureBox* area) {
    MoveNearLine(m_NearPoints[0].x + fScroll, m_NearPoints[0].y + fScroll);
    DrawRubberLine(m_NearPoints[0], m_NearPoints[1], area);
}

void clsSection::ShiftFarPoint(float fScroll, PictureBox* area) {
    SetFarLine(m_FarPoints[0].x + fScroll, m_FarPoints[0].y + fScroll);
    DrawRubberLine(m_FarPoints[0], m_FarPoints[1], area);
}

namespace {
// Without a backup the output keeps the caller's value and the result is false.
template <typename T> bool Backup(bool has, const T& saved, T& out) {
    if (has)
        out = saved;
    return has;
}
} // namespace

bool clsSection::GetBackupLowerClip(float& v) const { return Backup(m_HasBackup, m_SavedLowerClip, v); }
bool clsSection::GetBackupNearClip(float& v) const { return Backup(m_HasBackup, m_SavedNearClip, v); }
bool clsSection::GetBackupFarClip(float& v) const { return Backup(m_HasBackup, m_SavedFarClip, v); }
bool clsSection::GetBackupClipMode(int32_t& v) const { return Backup(m_HasBackup, m_SavedClipMode, v); }

// Reopens a finished pair by picking the line under the pointer; the next accepted AddPoint
// returns the status to 3.
bool clsSection::EditSection(float x, float y) {
    if (m_Status != 3)
        return false;
    const int32_t line = CheckSectionLine(x, y);
    if (line == 1)
        m_Status = 4;
    else if (line == 2)
        m_Status = 5;
    return line != 0;
}

int32_t clsSection::CheckSectionLine(float x, float y) const {
    // The near line is tested first, so it wins where both are within 10.
    if (SegmentDistance({x, y}, m_NearPoints[0], m_NearPoints[1]) < 10)
        return 1;
    if (SegmentDistance({x, y}, m_FarPoints[0], m_FarPoints[1]) < 10)
        return 2;
    return 0;
}

void clsSection::GetEndPoints(std::array<PanePoint, 2>& nearPoints,
                              std::array<PanePoint, 2>& farPoints) const {
    nearPoints = m_NearPoints;
    farPoints = m_FarPoints;
}

// Replays the three clicks in order, as the far line needs the slope from the near one. Only the
// first far point is used; the second is computed.
void clsSection::SetSectionPoints(const std::array<PanePoint, 2>& nearPoints,
                                  const std::array<PanePoint, 2>& farPoints, bool calcView) {
    SetNearStart(nearPoints[0].x, nearPoints[0].y);
    SetNearEnd(nearPoints[1].x, nearPoints[1].y);
    SetFarLine(farPoints[0].x, farPoints[0].y);
    m_Status = 3;
    if (calcView)
        CalcSectionView();
}

bool clsSection::CalcSectionView() {
    if (m_Status != 3)
        return false;
    using QW_UTIL::Vector3D;
    // Runs before the backup, so the saved camera is the one after this call.
    MainWindow::LevelAndFitPerspective();
    BackupView();
    BackupClip();
    const double L = PointDistance(m_NearPoints[0], m_NearPoints[1]);
    // Distance at which the near line spans the view angle: a length of 200 at 60° gives 100 / tan
    // 30° = 173.2.
    const double D = std::fabs((L / 2) / std::tan(m_SavedFovy / 2 * kPi / 180));
    const PanePoint M{(m_NearPoints[0].x + m_NearPoints[1].x) / 2,
                      (m_NearPoints[1].y + m_NearPoints[0].y) / 2};
    const KxVec3 G = ModelPoint(M);
    const double bp = LineIntercept(M, m_PerpSlope);
    // Length along the perpendicular for one step in x, which turns D into an x offset: slope 0.75
    // gives 1.25, so D = 100 becomes 80 in x and 60 in y.
    const double u = IsVertical(m_PerpSlope)
                         ? 1
                         : PointDistance(M, {M.x + 1, float((M.x + 1) * m_PerpSlope + bp)});
    double s = D / std::fabs(u);
    // Puts the camera on the side of the near line away from the far line.
    if ((IsVertical(m_PerpSlope) && m_NearPoints[0].y < m_FarPoints[0].y) ||
        m_NearPoints[0].x < m_FarPoints[0].x)
        s = -s;
    const PanePoint C = IsVertical(m_PerpSlope)
                            ? PanePoint{float(bp), float(M.y + s)}
                            : PanePoint{float(M.x + s), float((M.x + s) * m_PerpSlope + bp)};
    KxVec3 E = ModelPoint(C);
    // The eye keeps its saved height, and with z 0 in the direction the view is level.
    E.z = m_SavedEye.z;
    Vector3D camEye{E.x, E.y, E.z}, camDir{G.x - E.x, G.y - E.y, 0};
    // Clipping starts at the near line and ends at the far one: with 8 from eye to near line and 3
    // between the lines, n is 8 and f is 11.
    const double dn = Horizontal(E, G), df = Horizontal(m_NearModel[0], m_FarModel[0]);
    float n = float(std::fabs(dn));
    const float f = float(std::fabs(df + dn));
    QW_UTIL::SetViewByDirection(0, 0, camEye, camDir, m_SavedFovy, m_SavedBank, n, "現在の視点");
    Kxi_SetClippingMode(1);
    Kxi_SetFixedNearClip(n);
    Kxi_SetFixedFarClip(f);
    if (m_SavedProjection == 1)
        Kxi_SetViewExtent(0, 0, float(std::fabs(Horizontal(m_NearModel[0], m_NearModel[1]))), 0);
    EndDrawRubber();
    return true;
}

// The backup stays valid afterwards, so a second call restores the same state.
void clsSection::RestoreViewClip() {
    if (!m_HasBackup)
        return;
    RestoreClip();
    RestoreView();
}

void clsSection::BackupView() {
    char name[KX_TEXT_CAPACITY + 4] = {};
    Kxi_GetView(0, 0, &m_SavedEye, &m_SavedDir, &m_SavedFovy, &m_SavedBank, &m_SavedDist, name);
    m_SavedName = name;
    m_SavedProjection = Kxi_GetProjectionMode(0, 0);
    if (m_SavedProjection == 1)
        Kxi_GetViewExtent(0, 0, &m_SavedExtent[0], &m_SavedExtent[1]);
}

void clsSection::BackupClip() {
    m_SavedClipMode = Kxi_GetClippingMode();
    Kxi_GetNearClip(1, &m_SavedLowerClip);
    Kxi_GetNearClip(0, &m_SavedNearClip);
    Kxi_GetFarClip(0, &m_SavedFarClip);
    // This flag also vouches for the values from BackupView, which therefore has to run first.
    m_HasBackup = true;
}

// A saved mode of 0 brings back the lower clip value alone, other modes the near and far pair.
void clsSection::RestoreClip() {
    if (m_SavedClipMode != 0) {
        Kxi_SetFixedNearClip(m_SavedNearClip);
        Kxi_SetFixedFarClip(m_SavedFarClip);
    } else {
        Kxi_SetFixedNearClip(m_SavedLowerClip);
    }
    Kxi_SetClippingMode(m_SavedClipMode);
}

void clsSection::RestoreView() {
    QW_UTIL::Vector3D eye{m_SavedEye.x, m_SavedEye.y, m_SavedEye.z},
        dir{m_SavedDir.x, m_SavedDir.y, m_SavedDir.z};
    QW_UTIL::SetViewByDirection(0, 0, eye, dir, m_SavedFovy, m_SavedBank, m_SavedDist, m_SavedName);
    Kxi_SetProjectionMode(0, 0, m_SavedProjection);
    // The extent is restored only in the mode in which BackupView read it.
    if (m_SavedProjection == 1)
        Kxi_SetViewExtent(0, 0, m_SavedExtent[0], m_SavedExtent[1]);
}

} // namespace tessaline
