// Where a dragged part goes: on the first object under the pointer, on the placement base plane
// (the perspective pane looking level uses the upright plane through the origin), then the grid
// and, in wall-hole mode, the wall opening.
#include "dragdrop/DropState.h"
#include "dragdrop/MainWindow_dragparts.h"

#include "dragdrop/DragdropState.h"
#include "parts/CurrentSelection.h"
#include "parts/PRT_ALOC.h"
#include "shell/MainWindow_menus.h"
#include "view/MainWindow_pick.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>
#include <qtforms/MenuItem.h>

#include <cmath>

namespace tessaline::MainWindow {

namespace {
using QW_UTIL::Vector3D;

// Axis 0 is x, 1 is y and other numbers are z; this reference form lets OnBasePlane write the
// chosen coordinate.
float& Axis(Vector3D& v, int a) {
    return a == 0 ? v.x : (a == 1 ? v.y : v.z);
}
float Axis(const Vector3D& v, int a) {
    return a == 0 ? v.x : (a == 1 ? v.y : v.z);
}

bool WallHoleMode() {
    return HasMenu(QStringLiteral("OpenWindowMode")) &&
           Menu(QStringLiteral("OpenWindowMode")).Checked();
}

// The part's lower (or upper) side on the base plane of axis a.
void OnBasePlane(Vector3D& n, const Vector3D& p, const Vector3D& b0, const Vector3D& b1, int a) {
    // The part's offset and its boundary differ, so the distance between them is carried over.
    // With offset 5, boundary 3 to 9 and base 0, a positive side gives 5 + 0 - 3 = 2, which sets
    // the lower side on 0; otherwise 5 + 0 - 9 = -4 sets the upper side there.
    const auto& sel = CurrentSelection();
    const float base = Axis(sel.BasePosition, a);
    Axis(n, a) = sel.BaseSides[static_cast<size_t>(a)] > 0 ? Axis(p, a) + base - Axis(b0, a)
                                                            : Axis(p, a) + base - Axis(b1, a);
}
} // namespace

// Builds n, the part's new offset, and writes it with the part's own rotation and size. The offset
// need not be the middle of the part, so adding p - c to a point brings the centre of the boundary
// onto it.
void MoveDragDropParts(int16_t pane, int32_t part, int16_t x, int16_t y,
                       const QW_UTIL::Vector3D& layerOffset) {
    const auto& sel = CurrentSelection();
    const bool snap = Kxi_GetGridMode() % 2 == 1;
    KxVec3 kp{}, kr{}, ks{}, k0{}, k1{};
    Kxi_GetPartsOffset(part, &kp, &kr, &ks);
    Kxi_GetPartsBoundary(part, 0, &k0);
    Kxi_GetPartsBoundary(part, 1, &k1);
    const Vector3D p = QW_UTIL::FromKx(kp), b0 = QW_UTIL::FromKx(k0), b1 = QW_UTIL::FromKx(k1);
    Vector3D rotation = QW_UTIL::FromKx(kr), size = QW_UTIL::FromKx(ks);
    const Vector3D c{(b0.x + b1.x) / 2, (b0.y + b1.y) / 2, (b0.z + b1.z) / 2};

    int16_t rayPane = pane;
    float fx = x, fy = y;
    Vector3D world, d, o;
    QW_MAIN::GetViewRay(rayPane, fx, fy, world, d, o);

    // The display mode is changed for the pick below and put back after the position is known. A
    // return added in between would leave the roof display in its temporary state.
    const int32_t dispMode = Kxi_GetPartsDispMode();
    if (IsFloorOrCeilingNavi()) {
        if (Dragdrop().m_NaviPlaceMode == 2)
            Kxi_SetPartsDispMode(StoredNumber(RoofDisplay::Translucent));
        else if (Dragdrop().m_NaviPlaceMode == 1)
            Kxi_SetPartsDispMode(StoredNumber(RoofDisplay::Hidden));
    } else if (Dragdrop().m_NaviPlaceMode == 2) {
        Kxi_SetPartsDispMode(StoredNumber(RoofDisplay::Translucent));
    }

    const KxVec3 ko = QW_UTIL::ToKx(o), kd = QW_UTIL::ToKx(d);
    int32_t hp = -1, hm = -1, hs = -1, ha = -1, hb = -1, hc = -1;
    float t = 0;
    const bool hit =
        Kxi_SelectWithout(part, &ko, &kd, 0, &hp, &hm, &hs, &ha, &hb, &hc, &t) == 0;
    const int plane = sel.PerspectivePlane;
    const bool wallHole = WallHoleMode();
    Vector3D n;
    if (sel.BaseOption == 1 && hit) {
        // t is a length along the ray, so d is divided by its own length. From height 10 with d.z
        // = -2 and t = 6 the hit lies at 10 - 2 * 6 / 2 = 4.
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        const Vector3D h{o.x + d.x * t / len, o.y + d.y * t / len, o.z + d.z * t / len};
        n = {h.x + p.x - c.x, h.y + p.y - c.y, h.z + p.z - c.z};
        int a = -1;
        if (pane == 0 || (pane == 3 && plane == 1))
            a = 1;
        else if (pane == 1 || (pane == 3 && plane == 2))
            a = 0;
        else if (pane == 2 || (pane == 3 && plane == 0))
            a = 2;
        // In wall-hole mode the centre stays on the hit point unless the axis is z.
        if (wallHole && a != 2)
            a = -1;
        if (a >= 0) {
            // The side that meets the surface first is laid on it. With the hit at 10, offset 5
            // and boundary 3 to 9, a ray running up the axis gives 10 - (9 - 5) = 6, and one
            // running down gives 10 + (5 - 3) = 12.
            if (Axis(d, a) > 0)
                Axis(n, a) = Axis(h, a) - (Axis(b1, a) - Axis(p, a));
            else
                Axis(n, a) = Axis(h, a) + (Axis(p, a) - Axis(b0, a));
        }
        n = {n.x - layerOffset.x, n.y - layerOffset.y, n.z - layerOffset.z};
    } else {
        if (sel.LevelPart <= 0 && sel.LayerPart > 0) {
            KxVec3 moved = QW_UTIL::ToKx(o);
            Kxi_TransferPoints(&moved, 1, 0, sel.LayerPart, 0);
            o = QW_UTIL::FromKx(moved);
        }
        if (pane >= 0 && pane <= 2) {
            // The ray's start gives the two coordinates in the plane of the pane; the depth it
            // holds means nothing for placing and is replaced from the base plane.
            n = {o.x + p.x - c.x, o.y + p.y - c.y, o.z + p.z - c.z};
            OnBasePlane(n, p, b0, b1, pane == 0 ? 1 : (pane == 1 ? 0 : 2));
        } else {
            QW_UTIL::VectorNormalize(d);
            const KxVec3 no = QW_UTIL::ToKx(o), nd = QW_UTIL::ToKx(d);
            // Within 15 degrees of level a ray meets a horizontal plane very far away or not at
            // all. The test compares d.z with a sine, so d has to be normalised first.
            if (std::fabs(d.z) < std::sin(15.0 * M_PI / 180.0)) {
                const Vector3D up{0, 0, 1};
                Vector3D s;
                QW_UTIL::VectorCross(s, d, up);
                const KxVec3 origin{0, 0, 0}, ku = QW_UTIL::ToKx(up), kv = QW_UTIL::ToKx(s);
                KxVec3 q{};
                Kxi_LinePlaneIntersectEx(&no, &nd, &origin, &ku, &kv, &q);
                n = QW_UTIL::FromKx(q);
                KxVec3 km0{}, km1{};
                Kxi_GetPartsBoundary(0, 0, &km0);
                Kxi_GetPartsBoundary(0, 1, &km1);
                Vector3D m0 = QW_UTIL::FromKx(km0), m1 = QW_UTIL::FromKx(km1);
                const float wx = m1.x - m0.x, wy = m1.y - m0.y;
                // Twice the width of part 0 is allowed on each side: 0 to 10 becomes -20 to 30.
                m0.x -= 2 * wx;
                m0.y -= 2 * wy;
                m1.x += 2 * wx;
                m1.y += 2 * wy;
                n.x = std::min(std::max(n.x, m0.x), m1.x);
                n.y = std::min(std::max(n.y, m0.y), m1.y);
            } else {
                const KxVec3 base = QW_UTIL::ToKx(sel.BasePosition);
                KxVec3 kq{};
                Kxi_LinePlaneIntersect(&no, &nd, &base, 2, &kq);
                const Vector3D q = QW_UTIL::FromKx(kq);
                n = {q.x + p.x - c.x, q.y + p.y - c.y, q.z + p.z - c.z};
                // The plane lies behind the eye: mirrored, so the part stays in front.
                if ((q.x - o.x) * d.x < 0 && (q.y - o.y) * d.y < 0)
                    n = {p.x - q.x - c.x, p.y - q.y - c.y, p.z - q.z - c.z};
            }
            OnBasePlane(n, p, b0, b1, 2);
        }
    }

    if (snap) {
        int16_t mode = 2;
        // The code is the number of the pane's depth axis, as in the hit branch: perspective
        // planes 0, 1 and 2 give 2, 1 and 0.
        int16_t code = pane == 0 ? 1 : (pane == 1 ? 0 : (pane == 2 ? 2 : int16_t(2 - plane)));
        QW_MAIN::SnapPointToGrid(mode, code, n);
    }
    if (Dragdrop().m_NaviPlaceMode == 1) {
        Kxi_SetPartsDispMode(dispMode);
    } else if (Dragdrop().m_NaviPlaceMode == 2) {
        Kxi_SetPartsDispMode(dispMode);
        // Takes the lower-side distance out again: with offset 5 and lower side 3, an n.z of 12
        // becomes 10.
        n.z -= p.z - b0.z;
    }
    KxVec3 kn = QW_UTIL::ToKx(n), krot = QW_UTIL::ToKx(rotation), ksize = QW_UTIL::ToKx(size);
    Kxi_SetPartsOffset(part, &kn, &krot, &ksize);
    if (wallHole) {
        for (int i = 0; i < 2; ++i) {
            PRT_ALOC::FitWallOpeningToParts(n, rotation, size);
            krot = QW_UTIL::ToKx(rotation);
            Kxi_SetPartsOffset(part, &kn, &krot, &ksize);
        }
    }
}

} // namespace tessaline::MainWindow
