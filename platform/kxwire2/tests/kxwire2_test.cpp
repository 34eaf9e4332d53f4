// Small scenes whose visible lines are worked out by hand: each expected drawing is a list of
// lines (in view coordinates, or as corner pairs projected by the test's own pinhole), compared
// after collinear pieces are joined, and the total drawn length must match too (nothing drawn
// twice, nothing hidden drawn).
#include "drawing_compare.h"

#include <kxwire2/kxwire2.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using namespace drawing_compare;

struct P3 {
    double x, y, z;
};

// Owns one engine object from construction to destruction, so builders take it by reference.
// Geometry and view are set first, then Compute is called.
class Scene {
public:
    Scene() : o_(Zri_CreateHLEObject()) {}
    ~Scene() { Zri_ReleaseHLEObject(o_); }
    ZriObject get() const { return o_; }

    // An axis-aligned box as six quads.
    void Box(P3 lo, P3 hi, int32_t flags = 0) {
        // Corners 0 to 3 go round the bottom at lo.z, and 4 to 7 stand above them in the same
        // order.
        const P3 c[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z},
                         {lo.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                         {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
        // Each quad is wound counter-clockwise seen from outside. For {0, 1, 5, 4} the first edge
        // runs along +x and the next along +z, so the normal x cross z points to -y, out of the
        // lo.y side.
        const int q[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4},
                             {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 0, 4, 7}};
        std::vector<std::vector<P3>> faces;
        for (const auto& f : q)
            faces.push_back({c[f[0]], c[f[1]], c[f[2]], c[f[3]]});
        Faces(faces, flags);
    }
    // An n-sided prism standing on z0 (a cylinder as the engine tessellates it).
    void Prism(double cx, double cy, double r, double z0, double z1, int n, int32_t flags) {
        std::vector<std::vector<P3>> faces;
        std::vector<P3> bottom, top;
        for (int i = 0; i < n; ++i) {
            // In the last step a1 is 2π, whose computed sine is not exactly 0, so the last side
            // meets the first only to within rounding.
            const double a0 = 2 * M_PI * i / n, a1 = 2 * M_PI * (i + 1) / n;
            const P3 p0{cx + r * std::cos(a0), cy + r * std::sin(a0), z0};
            const P3 p1{cx + r * std::cos(a1), cy + r * std::sin(a1), z0};
            faces.push_back({p0, p1, {p1.x, p1.y, z1}, {p0.x, p0.y, z1}});
            // Inserting at the front reverses the bottom ring, so the bottom cap faces down while
            // the top cap, appended in order, faces up. Both caps get the same flags as the sides.
            bottom.insert(bottom.begin(), p0);
            top.push_back({p0.x, p0.y, z1});
        }
        faces.push_back(bottom);
        faces.push_back(top);
        Faces(faces, flags);
    }
    // Flattens the faces into the arrays the engine takes: three doubles per corner, then one
    // corner count and one flag word per face. A Box becomes 72 doubles and six counts of 4.
    void Faces(const std::vector<std::vector<P3>>& faces, int32_t flags) {
        std::vector<double> v;
        std::vector<int32_t> counts, fl;
        for (const auto& f : faces) {
            for (const P3& p : f)
                v.insert(v.end(), {p.x, p.y, p.z});
            counts.push_back(static_cast<int32_t>(f.size()));
            fl.push_back(flags);
        }
        // A failed ASSERT returns from Faces only; the test that called it runs on, already marked
        // as failed.
        ASSERT_EQ(Zri_AddFacesEx(o_, v.data(), nullptr, counts.data(), fl.data(), nullptr, nullptr,
                                 static_cast<int32_t>(counts.size())),
                  0);
    }
    // Direction and up as a caller hands them over: x negated.
    void View(P3 eye, P3 dir, P3 up, double angle, double hw = 1, double hh = 1, double n = 0,
              double f = 0) {
        // The eye is passed unchanged; only the two vectors below have x negated.
        const double e[3] = {eye.x, eye.y, eye.z};
        const double d[3] = {-dir.x, dir.y, dir.z};
        const double u[3] = {-up.x, up.y, up.z};
        ASSERT_EQ(Zri_SetView(o_, e, d, u, angle), 0);
        ASSERT_EQ(Zri_SetViewPort(o_, hw, hh, n, f), 0);
    }
    // Copies the engine's lines into a vector before giving the list back, so the result does not
    // depend on the engine's memory.
    std::vector<L2> Compute(int32_t mode = 0) {
        ZriLine* lines = nullptr;
        // Starting at -1 makes the loop run zero times and skips the release if the call fails
        // without setting a count.
        int32_t count = -1;
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_EQ(Zri_ComputeLines(o_, mode, &lines, &count), 0);
        std::vector<L2> out;
        for (int32_t i = 0; i < count; ++i)
            out.push_back({lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2});
        if (count > 0) {
            EXPECT_EQ(Zri_ReleaseLines(o_, lines), 0);
        }
        return out;
    }

private:
    ZriObject o_;
};

// Looking along y with z up, view x is world x and view y is world z, so expected lines can be
// read straight off the box coordinates. Looking down with y up gives world x and y.
const P3 kAlongY{0, 1, 0}, kDown{0, 0, -1}, kUpZ{0, 0, 1}, kUpY{0, 1, 0};

// Table of scenes with an opening angle of 0, where sizes do not shrink with distance. The
// builders capture nothing, which lets the lambdas convert to plain function pointers.
TEST(HiddenLines, ParallelScenes) {
    struct Case {
        const char* name;
        void (*build)(Scene&);
        std::vector<L2> expected;
    };
    const std::vector<Case> cases = {
        {"cube from the front: only its outline",
         [](Scene& s) {
             s.Box({-1, 4, -1}, {1, 6, 1});
             s.View({0, 0, 0}, kAlongY, kUpZ, 0);
         },
         Rect(-1, -1, 1, 1)},
        {"a box partly hiding another: the far box's edges end at the near outline",
         [](Scene& s) {
             // On screen the near box covers 0..2 both ways and the far one 1..3. The far bottom
             // edge therefore shows from x = 2 to 3, and its left edge from height 2 to 3.
             s.Box({0, 0, 0}, {2, 1, 2});
             s.Box({1, 3, 1}, {3, 4, 3});
             s.View({0, -10, 0}, kAlongY, kUpZ, 0);
         },
         [] {
             auto v = Rect(0, 0, 2, 2);
             v.insert(v.end(), {{2, 1, 3, 1}, {3, 1, 3, 3}, {3, 3, 1, 3}, {1, 3, 1, 2}});
             return v;
         }()},
        {"cylinder from the front: smooth faces show only the outline",
         [](Scene& s) {
             // With 16 sides there are corners at exactly 0° and 180°, so the outline reaches x =
             // -1 and 1 and not slightly less.
             s.Prism(0, 5, 1, 0, 2, 16, ZRI_FACE_SMOOTH);
             s.View({0, 0, 0}, kAlongY, kUpZ, 0);
         },
         Rect(-1, 0, 1, 2)},
        {"cylinder from above: its rim",
         [](Scene& s) {
             s.Prism(0, 0, 1, 0, 2, 16, ZRI_FACE_SMOOTH);
             s.View({0, 0, 10}, kDown, kUpY, 0);
         },
         [] {
             std::vector<L2> v;
             for (int i = 0; i < 16; ++i) {
                 const double a0 = 2 * M_PI * i / 16, a1 = 2 * M_PI * (i + 1) / 16;
                 v.push_back({std::cos(a0), std::sin(a0), std::cos(a1), std::sin(a1)});
             }
             return v;
         }()},
        {"the same cylinder with hard faces from the front shows every side edge",
         [](Scene& s) {
             s.Prism(0, 5, 1, 0, 2, 8, 0);
             s.View({0, 0, 0}, kAlongY, kUpZ, 0);
         },
         [] {
             // Eight sides: front corners at 225°, 270°, 315° plus the outline at ±1.
             auto v = Rect(-1, 0, 1, 2);
             // These corners give x of about -0.707, 0 and 0.707. The rear corners at 45°, 90° and
             // 135° have the same x but are hidden, so each line must come out once.
             for (double a : {225.0, 270.0, 315.0}) {
                 const double x = std::cos(a * M_PI / 180);
                 v.push_back({x, 0, x, 2});
             }
             return v;
         }()},
        {"a near plane between two boxes leaves the far one whole",
         [](Scene& s) {
             s.Box({0, 0, 0}, {2, 1, 2});
             s.Box({1, 3, 1}, {3, 4, 3});
             // The near distance 12 from the eye at y = -10 puts the plane at y = 2, past the
             // first box (y 0 to 1) and before the second (y 3 to 4).
             s.View({0, -10, 0}, kAlongY, kUpZ, 0, 1, 1, 12, 100);
         },
         Rect(1, 1, 3, 3)},
        {"clip plane of kind 2 keeps x >= 1 and cuts the cube",
         [](Scene& s) {
             s.Box({-1, 4, -1}, {2, 6, 1});
             // Read as x - 1 >= 0, so of the box from x = -1 to 2 only 1 to 2 remains. The
             // expected list has no line at x = 1: the cut itself is not drawn.
             const double plane[4] = {1, 0, 0, -1};
             const int32_t kind = ZRI_CLIP_POSITIVE;
             ASSERT_EQ(Zri_SetClipPlane(s.get(), plane, &kind, 1), 0);
             s.View({0, 0, 0}, kAlongY, kUpZ, 0);
         },
         {{1, -1, 2, -1}, {2, -1, 2, 1}, {2, 1, 1, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene per case keeps faces and clip planes from carrying over into the next one.
        Scene s;
        c.build(s);
        ExpectDrawing(s.Compute(), c.expected);
    }
}

// The cube [-1, 1]^3 from (5, -5, 5) towards the origin with a 90° opening: the nine edges at
// the near corner and round the outline; the three at the far corner are hidden.
TEST(HiddenLines, CubeFromACornerInPerspective) {
    const P3 eye{5, -5, 5};
    const P3 dir{-1 / std::sqrt(3.0), 1 / std::sqrt(3.0), -1 / std::sqrt(3.0)};
    // right = dir x up, up' = right x dir, worked out on paper.
    const P3 right{1 / std::sqrt(2.0), 1 / std::sqrt(2.0), 0};
    const P3 up{-1 / std::sqrt(6.0), 1 / std::sqrt(6.0), 2 / std::sqrt(6.0)};
    const double hw = 100; // tan(45°) = 1: screen = 100 (X, Y) / Z
    // Projects a world point by its parts along right, up and dir. The near corner (1, -1, 1) is
    // (-4, 4, -4) from the eye, so X = Y = 0 and it lands at the screen centre. Corner (-1, -1, 1)
    // lands at about (-17.5, 10.1).
    auto project = [&](P3 p) {
        const P3 q{p.x - eye.x, p.y - eye.y, p.z - eye.z};
        const double X = q.x * right.x + q.y * right.y + q.z * right.z;
        const double Y = q.x * up.x + q.y * up.y + q.z * up.z;
        const double Z = q.x * dir.x + q.y * dir.y + q.z * dir.z;
        return std::pair{hw * X / Z, hw * Y / Z};
    };
    // Corner index bits: 1 = x high, 2 = y high, 4 = z high. Near corner 5 = (1, -1, 1), far 2.
    auto corner = [](int i) { return P3{i & 1 ? 1.0 : -1.0, i & 2 ? 1.0 : -1.0, i & 4 ? 1.0 : -1.0}; };
    // The two indices of a pair differ in one bit, which makes them a cube edge. The outline goes
    // round 4, 0, 1, 3, 7, 6 and back; the edges from 2 to 0, 3 and 6 are left out.
    const int visible[9][2] = {{5, 4}, {5, 1}, {5, 7},                       // near corner
                               {4, 0}, {0, 1}, {1, 3}, {3, 7}, {7, 6}, {6, 4}}; // outline
    std::vector<L2> expected;
    for (const auto& e : visible) {
        const auto a = project(corner(e[0])), b = project(corner(e[1]));
        expected.push_back({a.first, a.second, b.first, b.second});
    }
    Scene s;
    s.Box({-1, -1, -1}, {1, 1, 1});
    // The up vector handed over is plain z, not perpendicular to dir, while the expected numbers
    // use the perpendicular one. The test thus also covers how the engine straightens it.
    s.View(eye, dir, kUpZ, M_PI / 2, hw, hw, 0.5, 0);
    ExpectDrawing(s.Compute(), expected);
}

TEST(HiddenLines, FreeLinesAreHiddenButHideNothing) {
    Scene s;
    s.Box({0, 0, 0}, {2, 1, 2});
    // A line behind the box crossing it, and one in front of it.
    const double lines[12] = {-1, 5, 1, 3, 5, 1, -1, -1, 0.5, 3, -1, 0.5};
    // Six numbers make a line. The first, at y = 5, loses its part behind the box from x = 0 to 2;
    // the second, at y = -1, stays whole, and the box outline it crosses is not interrupted.
    ASSERT_EQ(Zri_AddLines(s.get(), lines, 2), 0);
    s.View({0, -10, 0}, kAlongY, kUpZ, 0);
    auto expected = Rect(0, 0, 2, 2);
    expected.insert(expected.end(), {{-1, 1, 0, 1}, {2, 1, 3, 1}, {-1, 0.5, 3, 0.5}});
    ExpectDrawing(s.Compute(), expected);
}

TEST(HiddenLines, CreateLinesHidesNothingAndEdgeFlagsHideInnerEdges) {
    Scene s;
    // A square made of two triangles whose shared diagonal is an inner edge.
    const double v[18] = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 1, 0, 0, 1};
    // Entry i belongs to the edge from corner i to the next corner of its triangle. The diagonal
    // is the last edge of the first triangle and the first of the second, hence the two zeros in
    // the middle.
    const uint8_t flags[6] = {1, 1, 0, 0, 1, 1};
    const int32_t counts[2] = {3, 3};
    ASSERT_EQ(Zri_AddFacesEx(s.get(), v, flags, counts, nullptr, nullptr, nullptr, 2), 0);
    // The box has the same outline as the square but lies behind it, so none of it may add to the
    // drawn length.
    s.Box({0, 5, 0}, {1, 6, 1});
    s.View({0, -10, 0}, kAlongY, kUpZ, 0);
    ExpectDrawing(s.Compute(), Rect(0, 0, 1, 1));
    ZriLine* lines = nullptr;
    int32_t count = 0;
    ASSERT_EQ(Zri_CreateLines(s.get(), 0, &lines, &count), 0);
    std::vector<L2> all(count);
    for (int32_t i = 0; i < count; ++i)
        all[i] = {lines[i].x1, lines[i].y1, lines[i].x2, lines[i].y2};
    // The square gives 4, and the box's front and back 4 each, 12 in all. The box's four edges
    // along the view direction shrink to points, and the diagonal would add about 1.41 if it were
    // drawn.
    EXPECT_NEAR(Total(all), 4 + 4 * 2, 1e-9) << "the square and the box's front and back";
    EXPECT_EQ(Zri_ReleaseLines(s.get(), lines), 0);
    EXPECT_EQ(Zri_ReleaseLines(s.get(), lines), ZRI_ERR_ARG) << "released once only";
}

// Shared between the test and OnProgress, which reaches it through the context pointer, so it must
// outlive the computation.
struct Progress {
    int calls = 0;
    // The callback compares this with a call count that starts at 1, so -1 lets the run finish.
    int stopAt = -1;
    void* seen = nullptr;
};
int32_t OnProgress(int32_t current, int32_t total, ZriProgress* r) {
    auto* p = static_cast<Progress*>(r->context);
    p->seen = r->context;
    EXPECT_EQ(r->current, current);
    EXPECT_EQ(r->total, total);
    // Counts first, then compares: with stopAt = 2 the first call returns 1 to go on and the
    // second returns 0 to cancel.
    return ++p->calls == p->stopAt ? 0 : 1;
}

TEST(HiddenLines, ProgressCallbackAndCancel) {
    for (int stopAt : {-1, 1, 2}) {
        Progress p;
        p.stopAt = stopAt;
        ZriObject o = Zri_CreateHLEObjectEx(&p, OnProgress, 0);
        // Twenty unit squares, 3 apart, neither touch nor cover one another, so a full run gives
        // 20 * 4 = 80 lines with nothing merged or hidden.
        for (int i = 0; i < 20; ++i) {
            const double x = 3.0 * i;
            const double v[12] = {x, 0, 0, x + 1, 0, 0, x + 1, 0, 1, x, 0, 1};
            const int32_t four = 4;
            ASSERT_EQ(Zri_AddFaces(o, v, &four, 1), 0);
        }
        // Passed without Scene::View; the x parts are 0, so negating them would change nothing.
        const double e[3] = {0, -5, 0}, d[3] = {0, 1, 0}, u[3] = {0, 0, 1};
        Zri_SetView(o, e, d, u, 0);
        ZriLine* lines = nullptr;
        int32_t count = 0;
        const int32_t r = Zri_ComputeLines(o, 0, &lines, &count);
        if (stopAt < 0) {
            EXPECT_EQ(r, 0);
            EXPECT_EQ(count, 80);
            EXPECT_GE(p.calls, 3) << "start, along the way, end";
            EXPECT_EQ(p.seen, &p);
        } else {
            // A cancelled run hands out no partial list, so there is nothing to release.
            EXPECT_EQ(r, ZRI_CANCELLED);
            EXPECT_EQ(count, 0);
            EXPECT_EQ(lines, nullptr);
        }
        Zri_ReleaseHLEObject(o); // frees lists not released
    }
}

TEST(HiddenLines, BadArguments) {
    ZriLine* lines = nullptr;
    int32_t count = 0;
    EXPECT_EQ(Zri_ComputeLines(nullptr, 0, &lines, &count), ZRI_ERR_ARG);
    EXPECT_EQ(Zri_ReleaseHLEObject(nullptr), ZRI_ERR_ARG);
    Scene s;
    EXPECT_EQ(Zri_AddFacesEx(s.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 2),
              ZRI_ERR_ARG);
    const int32_t negative = -3;
    const double v[3] = {0, 0, 0};
    // The array holds a single point, so the count has to be refused before it is used to read
    // corners.
    EXPECT_EQ(Zri_AddFaces(s.get(), v, &negative, 1), ZRI_ERR_ARG);
    // No view has been set either; an empty scene still succeeds, with zero lines.
    EXPECT_EQ(Zri_ComputeLines(s.get(), 0, &lines, &count), 0) << "an empty scene";
    EXPECT_EQ(count, 0);
}

} // namespace
