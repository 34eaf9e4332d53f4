/*
 * Decides how a wall band ends where its wall meets the next one, and how far its faces shift
 * there. ComputeWallEnd walks round the joint for a neighbouring edge, looks up the neighbour's
 * matching band, and passes directions, offsets and thicknesses to ClassifyWallJoint. That
 * function yields an end type and a factor, which the caller multiplies by an offset or a
 * thickness to get a distance. Without a usable neighbour, the wall's own reverse edge decides the
 * end.
 */
#include "planbase/buildup/wall_joint.h"

#include <cmath>

#include "planbase/buildup/support.h"

namespace planbase::buildup {

namespace {
struct Limits {
    // Cosines shrink as angles grow, so a dot product above c10 means less than 10 degrees apart,
    // and c1 is the strictest limit.
    double c1, c10, c20, c30;
};
const Limits& AngleLimits() {
    static const Limits l{std::cos(kPi / 180.0), std::cos(10.0 * kPi / 180.0),
                          std::cos(20.0 * kPi / 180.0), std::cos(30.0 * kPi / 180.0)};
    return l;
}
} // namespace

// Both directions point away from the joint, so a wall running straight on gives a dot near -1 and
// one folding back gives a dot near 1. The tests run from strictest to loosest, and each later
// branch relies on the earlier ones having failed.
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
        // The neighbour folds back within 10 degrees on one particular side: cross <= 0 when atEnd
        // is set, cross > 0 otherwise.
        type = kEndOpen;
    } else if (!flag && dot < -lim.c30 && std::fabs(c) >= 1.0) {
        if (c >= 0.0) {
            type = kEndCovered;
        } else {
            type = kEndOpen;
            // For a neighbour at 160 degrees, cross is 0.342 and dot is -0.940, so the factor is
            // -0.364. Below a = 1 the factor stays 0.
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
        // The corner point is projected on the wall and divided by a, so callers can scale it
        // back. At a right angle with cross = 1, a = 100 and b = 50, p is (-50, -100) and the
        // factor is -0.5.
        f = a >= 1.0 ? Dot2(p, u) / a : 0.0;
        type = flag ? kEndOpen : kEndMitre;
    }
    if (factor)
        *factor = f;
    return type;
}

// Returns the first band of the same type, or -1. The loose test needs only the record's middle
// inside the band: 0 to 2400 has its middle at 1200 and matches a band from 900 to 1500.
int FindMatchingWallRecord(const MDWallBand& record, const std::vector<MDWallBand>& list,
                           bool exact) {
    const double mid = (record.lowerLimit + record.upperLimit) / 2.0;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const MDWallBand& r = list[i];
        if (r.type != record.type)
            continue;
        const bool match = exact ? IsNearValue(r.upperLimit, record.upperLimit, 1.0) &&
                                       IsNearValue(r.lowerLimit, record.lowerLimit, 1.0)
                                 : IsInRange(mid, r.lowerLimit, r.upperLimit);
        if (match)
            return static_cast<int>(i);
    }
    return -1;
}

namespace {
// 1 the candidate is taken, 2 taken with a marked opening at the joint, 0 an opening cuts the
// candidate away there.
int OpeningsAtJoint(const MDWallEdge& candidate, double position, double mid) {
    int w = 1;
    for (const MDWallEdgeOpening& o : candidate.openings) {
        if (!IsInRange(position, o.start - 1.0, o.end + 1.0) || !IsInRange(mid, o.bottom, o.top))
            continue;
        // A marked opening wins at once, even when an earlier opening had already set the result
        // to 0.
        if (o.holeType < 0)
            return 2;
        w = 0;
    }
    return w;
}
} // namespace

// Returns the end type, or -1 with out left untouched when the edge or one of its link points
// cannot be found.
int ComputeWallEnd(const MDFloorAnalysis* analysis, int a, int b, bool atEnd, double bottom,
                   double top, const MDWallBand& record, int options, WallEndRecord* out) {
    if (!analysis)
        return -1;
    const MDWallEdge* edge = analysis->FindEdge(a, b);
    const MDWallEdge* reverse = analysis->FindEdge(b, a);
    const int j = atEnd ? b : a, other = atEnd ? a : b;
    const MDLinkPoint* J = GetLinkPoint(*analysis, j);
    const MDLinkPoint* O = GetLinkPoint(*analysis, other);
    if (!edge || !J || !O)
        return -1;
    const double mid = (bottom + top) * 0.5;
    const bool partition = record.type == MDWallBand::kTopBand;

    const MDWallEdge* joint = nullptr;
    int w = 1, far = -1;
    const int e = J->FindConnection(other);
    // Starts beside this wall's own connection and stops on coming back to it, so the first
    // acceptable neighbour in the turning direction given by atEnd is used.
    for (int f = J->GetAdjacentIndex(e, atEnd); f >= 0 && f != e;
         f = J->GetAdjacentIndex(f, atEnd)) {
        const int l = J->GetConnection(f).target;
        const MDWallEdge* c = atEnd ? analysis->FindEdge(j, l) : analysis->FindEdge(l, j);
        if (!c)
            continue;
        if (partition) {
            if (FindMatchingWallRecord(record, c->bands, true) < 0)
                continue;
        } else {
            // The neighbour's edge leaves the joint when atEnd is set and arrives there otherwise,
            // so its first or second heights apply, and likewise position 0 or its length.
            const double lo = atEnd ? c->bottomFirst : c->bottomSecond;
            const double hi = atEnd ? c->topFirst : c->topSecond;
            if (!IsInRange(mid, lo, hi))
                continue;
        }
        w = OpeningsAtJoint(*c, atEnd ? 0.0 : c->length, mid);
        if (w == 0)
            continue;
        joint = c;
        far = l;
        break;
    }
    const bool accepted = joint != nullptr;
    if (!accepted)
        joint = reverse;
    // The analysis keeps no default layer offset per edge: a neighbour without a matching
    // record counts as lying on the edge line.
    const double z0 = 0.0;
    bool matched = false;
    double t2 = 0.0, o2 = 0.0;
    if (joint) {
        const int k = FindMatchingWallRecord(record, joint->bands, false);
        if (k >= 0) {
            matched = true;
            t2 = joint->bands[static_cast<std::size_t>(k)].thickness;
            o2 = joint->bands[static_cast<std::size_t>(k)].offset;
        }
    }
    const double t = record.thickness, o = record.offset;
    const bool trim = options == kWallEndTrim;

    WallEndRecord r;
    if (!accepted) {
        r.endType = matched ? kEndCovered : kEndOpen;
        const double k = partition ? 0.0 : 1.0;
        const double s = (matched && trim) ? t : 0.0;
        // A matched, trimmed band that is not a partition moves by its full thickness: 120 gives
        // 120 at the end and -120 at the start.
        r.backShift = s * (atEnd ? k : -k);
        r.cutNormalX = 0.0;
        r.cutNormalY = 1.0;
    } else {
        const MDLinkPoint* L = GetLinkPoint(*analysis, far);
        const MDPoint2 d1{O->x - J->x, O->y - J->y};
        const MDPoint2 d2 = L ? MDPoint2{L->x - J->x, L->y - J->y} : MDPoint2{0.0, 0.0};
        const double c = (t + o) - (t2 + o2);
        const double z = matched ? o2 : z0;
        double n1 = 0.0, n2 = 0.0;
        MDPoint2 normal{0.0, 1.0};
        // The first call works on the layer offsets and only its factor is kept; the second, on
        // the thicknesses, sets the end type and the cut normal.
        ClassifyWallJoint(d1, d2, o, z, c, w == 2 || z < 1.0, atEnd, &n1, nullptr);
        r.endType = ClassifyWallJoint(d1, d2, t, t2, c, w == 2 || t2 < 1.0 || !matched, atEnd, &n2,
                                      &normal);
        const double l = (r.endType == kEndCovered && matched && trim) ? (atEnd ? 1.0 : -1.0) : n2;
        r.faceShift = n1 * o;
        // The back face takes the front shift plus its own share: with o = 0, t = 100 and a factor
        // of -0.5 it moves by -50.
        r.backShift = n1 * o + l * t;
        r.cutNormalX = normal.x;
        r.cutNormalY = normal.y;
    }
    if (out)
        *out = r;
    return r.endType;
}

} // namespace planbase::buildup
