/*
 * Turns or moves a view to the point under the cursor, and builds the axes of a view direction.
 * Mai_LookTo changes the camera in pane 3 and the shared centre in panes 0 to 2, inside one undo
 * recording. It has no early return, so the recording is closed even when nothing could be
 * changed.
 */
#include "view/qw_main_lookto.h"

#include "shell/UndoInfo.h"
#include "ui/QW_UICTL_modes.h"
#include "view/qw_main/redraw.h"
#include "view/qw_main/units.h"

#include <kx3d/kx3d.h>

#include <cmath>

namespace tessaline::QW_MAIN {

int32_t Mai_LookTo(int16_t pane, float x, float y) {
    Undo().BeginRecording(6, QStringLiteral("視点変更"),
                          QStringLiteral("ここに視線を移動:QW_MAIN.Mai_LookTo"));
    QW_UTIL::Vector3D world, ray, origin;
    GetViewRay(pane, x, y, world, ray, origin);
    // The ray is scaled by a distance below, so it must have unit length.
    QW_UTIL::VectorNormalize(ray);
    int16_t kind = 4;
    if (pane == 3) {
        kind = 3;
        KxVec3 eye{}, dir{};
        float v1 = 0, v2 = 0, distance = 0;
        char name[KX_TEXT_CAPACITY] = {};
        if (Kxi_GetView(0, 0, &eye, &dir, &v1, &v2, &distance, name) == 0) {
            const KxVec3 o = QW_UTIL::ToKx(origin), d = QW_UTIL::ToKx(ray);
            int32_t part = -1, model = -1, shape = -1, a = 0, b = 0, c = 0;
            float hit = 0;
            const float along =
                Kxi_Select(0, &o, &d, 0, &part, &model, &shape, &a, &b, &c, &hit) == 0 ? hit
                                                                                       : distance;
            const QW_UTIL::Vector3D target{eye.x + ray.x * along, eye.y + ray.y * along,
                                           eye.z + ray.z * along};
            QW_UTIL::Vector3D view = QW_UTIL::FromKx(dir);
            QW_UTIL::VectorNormalize(view);
            // 0.98480775 is the cosine of 10 degrees. Outside that cone around the vertical the
            // camera turns: a ray of (0.6, 0.8, 0) with a hit at 5 becomes the direction, with
            // distance 5. Inside it the camera keeps its direction and height and moves over the
            // target instead.
            if (std::fabs(view.z) <= 0.98480775f) {
                QW_UTIL::Vector3D to;
                QW_UTIL::VectorSubtract(to, target, QW_UTIL::FromKx(eye));
                const float length = QW_UTIL::VectorLength(to);
                // A zero length has no direction, so the old direction and distance are kept.
                if (length > 0) {
                    distance = length;
                    QW_UTIL::VectorNormalize(to);
                    dir = QW_UTIL::ToKx(to);
                }
            } else {
                eye.x = target.x;
                eye.y = target.y;
            }
            Kxi_SetView(0, 0, &eye, &dir, v1, v2, distance, name);
        }
    } else if (pane >= 0 && pane <= 2) {
        KxVec3 centre{};
        if (Kxi_GetTheCenter(&centre) == 0) {
            // Each pane sets the two coordinates it shows and keeps the third, its depth.
            if (pane == 0) {
                centre.x = origin.x;
                centre.z = origin.z;
            } else if (pane == 1) {
                centre.y = origin.y;
                centre.z = origin.z;
            } else {
                centre.x = origin.x;
                centre.y = origin.y;
            }
            Kxi_SetTheCenter(&centre);
        }
    }
    RedrawViewsByKind(kind);
    Undo().EndRecording();
    QW_UICTL::UpdateUndoMenus();
    return 0;
}

bool MakeViewBasis(const QW_UTIL::Vector3D& direction, QW_UTIL::Vector3D& right,
                   QW_UTIL::Vector3D& up, QW_UTIL::Vector3D& forward) {
    forward = direction;
    QW_UTIL::VectorNormalize(forward);
    // A reference parallel to forward would give a zero cross product, so a nearly vertical view
    // uses the Y axis. Up is the reference made perpendicular to forward: for (0, 0, -1) it is (0,
    // -1, 0).
    QW_UTIL::Vector3D reference{0, 0, 1};
    if (forward.z > 0.999999f)
        reference = {0, 1, 0};
    else if (forward.z < -0.999999f)
        reference = {0, -1, 0};
    QW_UTIL::VectorCross(right, forward, reference);
    QW_UTIL::VectorNormalize(right);
    QW_UTIL::VectorCross(up, right, forward);
    QW_UTIL::VectorNormalize(up);
    return true;
}

} // namespace tessaline::QW_MAIN
