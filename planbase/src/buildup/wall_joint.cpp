#include "planbase/buildup/wall_joint.h"

#include <cmath>

#include "planbase/buildup/support.h"

namespace planbase::buildup {

namespace {
struct Limits {
    double c1, c10, c20, c30;
};
const Limits& AngleLimits() {
    static const Limits l{std::cos(kPi / 180.0), std::cos(10.0 * kPi / 180.0),
                          std::cos(20.0 * kPi / 180.0), std::cos(30.0 * kPi / 180.0)};
    return l;
}
} // namespace

int ClassifyWallJoint(const MDPoint2& d1, const MDPoint2& d2, double a, double b, double c,
                      bool flag, bool atEnd, double* factor, MDPoint2* cutNormal) {
    const Limits& lim = AngleLimits();
    MDPoint2 u = d1, w2 = d2;
    Normalize2D(&u);
    Normalize2D(&w2);
    const double dot = Dot2(u, w2);
    const double cross = u.x * w2.y - u.y * w2.x;
    const MDPoint2& w = atEnd ? u : w2;
    if (cutNormal)
        *cutNormal = {-w.y, w.x};
    double f = 0.0;
    int type;
    if (std::fabs(dot) > lim.c1) {
        type = c >= 1.0 ? kEndCovered : (flag ? kEndOpen : kEndClosed);
    } else if (flag && std::fabs(dot) > lim.c20) {
        type = kEndOpen;
    } else if (!flag && dot > lim.c10 && atEnd != (cross > 0.0)) {
        type = kEndOpen;
    } else if (!flag && dot < -lim.c30 && std::fabs(c) >= 1.0) {
        if (c >= 0.0) {
            type = kEndCovered;
        } else {
            type = kEndOpen;
            f = a >= 1.0 ? cross / dot : 0.0;
        }
    } else {
        // General corner; parallel walls never reach here, so the cross product is only zero
        // for a zero direction, which moves nothing.
        MDPoint2 p{0.0, 0.0};
        if (cross != 0.0) {
            if (!flag)
                p = {u.x * b / -cross, u.y * b / -cross};
            p = {p.x + w2.x * a / -cross, p.y + w2.y * a / -cross};
        }
        f = a >= 1.0 ? Dot2(p, u) / a : 0.0;
        type = flag ? kEndOpen : kEndMitre;
    }
    if (factor)
        *factor = f;
    return type;
}

} // namespace planbase::buildup
