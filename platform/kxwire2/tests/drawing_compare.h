// Compares 2D line drawings: collinear pieces that touch are joined into maximal lines, the
// lines compared in a canonical order, and the drawn length must match too (nothing drawn twice).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace drawing_compare {

// One drawn piece from (x1, y1) to (x2, y2). Either end may come first, because Joined gives both
// drawings' lines the same direction before they are compared.
struct L2 {
    double x1, y1, x2, y2;
};

inline double Length(const L2& l) { return std::hypot(l.x2 - l.x1, l.y2 - l.y1); }
inline double Total(const std::vector<L2>& ls) {
    double t = 0;
    for (const L2& l : ls)
        t += Length(l);
    return t;
}

// Joins collinear pieces that touch or overlap into maximal lines, in a canonical order.
inline std::vector<L2> Joined(std::vector<L2> ls, double tol = 1e-6) {
    std::vector<L2> out;
    std::vector<bool> used(ls.size(), false);
    for (size_t i = 0; i < ls.size(); ++i) {
        // Skipping pieces shorter than tol also keeps the division by len below away from zero.
        if (used[i] || Length(ls[i]) < tol)
            continue;
        const double len = Length(ls[i]);
        double ux = (ls[i].x2 - ls[i].x1) / len, uy = (ls[i].y2 - ls[i].y1) / len;
        // A line gets one direction whichever way it was drawn: towards larger x, or upwards when
        // vertical. A piece (2,0)-(0,0) has ux = -1 and is turned to (1, 0).
        if (ux < -tol || (std::fabs(ux) <= tol && uy < 0)) {
            ux = -ux;
            uy = -uy;
        }
        const double px = ls[i].x1, py = ls[i].y1;
        // Distance from the line through piece i, a true length because (ux, uy) has length 1.
        auto on = [&](double x, double y) {
            return std::fabs(-uy * (x - px) + ux * (y - py)) < tol;
        };
        std::vector<std::pair<double, double>> spans;
        // Starting at i puts piece i itself into spans, so spans[0] exists below.
        for (size_t j = i; j < ls.size(); ++j) {
            if (used[j] || !on(ls[j].x1, ls[j].y1) || !on(ls[j].x2, ls[j].y2))
                continue;
            used[j] = true;
            const double a = ux * (ls[j].x1 - px) + uy * (ls[j].y1 - py);
            const double b = ux * (ls[j].x2 - px) + uy * (ls[j].y2 - py);
            spans.emplace_back(std::min(a, b), std::max(a, b));
        }
        std::sort(spans.begin(), spans.end());
        double s0 = spans[0].first, s1 = spans[0].second;
        auto flush = [&] {
            out.push_back({px + ux * s0, py + uy * s0, px + ux * s1, py + uy * s1});
        };
        for (size_t k = 1; k < spans.size(); ++k) {
            // Spans are sorted by start, so only the furthest end so far matters. The max is
            // needed for a span inside another: (0,3), (1,2), (3,4) give 0 to 4, while a following
            // (5,6) starts a new line.
            if (spans[k].first <= s1 + tol) {
                s1 = std::max(s1, spans[k].second);
            } else {
                flush();
                s0 = spans[k].first;
                s1 = spans[k].second;
            }
        }
        flush();
    }
    auto key = [](const L2& l) { return std::array<double, 4>{l.x1, l.y1, l.x2, l.y2}; };
    for (L2& l : out) {
        l = {std::round(l.x1 * 1e6) / 1e6, std::round(l.y1 * 1e6) / 1e6,
             std::round(l.x2 * 1e6) / 1e6, std::round(l.y2 * 1e6) / 1e6};
        for (double* v : {&l.x1, &l.y1, &l.x2, &l.y2})
            if (*v == 0)
                *v = 0; // no negative zero
    }
    // Sorting the rounded coordinates lets two drawings be compared index by index, whatever order
    // their pieces came in.
    std::sort(out.begin(), out.end(), [&](const L2& a, const L2& b) { return key(a) < key(b); });
    return out;
}

inline std::string Describe(const std::vector<L2>& ls) {
    std::string s;
    for (const L2& l : ls)
        s += "(" + std::to_string(l.x1) + "," + std::to_string(l.y1) + ")-(" +
             std::to_string(l.x2) + "," + std::to_string(l.y2) + ") ";
    return s;
}

// tol: how far apart the ends of two pieces of one line may be (engine scenes hold floats).
inline void ExpectDrawing(const std::vector<L2>& got, const std::vector<L2>& expected,
                          double tol = 1e-6) {
    const auto g = Joined(got, tol), e = Joined(expected, tol);
    // Returns here when the counts differ, so the loop below can index e by the size of g.
    ASSERT_EQ(g.size(), e.size()) << "got " << Describe(g) << "\nexpected " << Describe(e);
    for (size_t i = 0; i < g.size(); ++i) {
        EXPECT_NEAR(g[i].x1, e[i].x1, 1e-5) << Describe(g);
        EXPECT_NEAR(g[i].y1, e[i].y1, 1e-5) << Describe(g);
        EXPECT_NEAR(g[i].x2, e[i].x2, 1e-5) << Describe(g);
        EXPECT_NEAR(g[i].y2, e[i].y2, 1e-5) << Describe(g);
    }
    // Uses the raw lists, because Joined merges repeats: a unit line given twice joins to length 1
    // but totals 2.
    EXPECT_NEAR(Total(got), Total(expected), 1e-5) << "a line is drawn twice";
}

inline std::vector<L2> Rect(double x0, double y0, double x1, double y1) {
    return {{x0, y0, x1, y0}, {x1, y0, x1, y1}, {x1, y1, x0, y1}, {x0, y1, x0, y0}};
}

} // namespace drawing_compare
