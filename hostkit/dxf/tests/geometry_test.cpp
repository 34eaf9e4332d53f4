/*
 * Checks the vector, matrix, rectangle and angle helpers against values worked out by hand. Much
 * of it pins down conventions that callers depend on: what happens to w, which matrix applies
 * first, how tolerant the comparisons are, and which output elements a call leaves alone. Several
 * tests fill an output with marker values beforehand to show that last point. The tests share no
 * state and can run in any order.
 */
#include <dxf/double_rect.h>
#include <dxf/matrix.h>
#include <dxf/vector.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace dxf;

namespace {

// Looks at x, y and z only; tests that care about w check it themselves.
void ExpectVec(const CVector& v, double x, double y, double z) {
    EXPECT_NEAR(v.GetX(), x, 1e-9);
    EXPECT_NEAR(v.GetY(), y, 1e-9);
    EXPECT_NEAR(v.GetZ(), z, 1e-9);
}

TEST(DxfVector, NormalizeLeavesWAndGuardsZero) {
    // The w of 0.25 is a marker: GetNormalized writes x, y and z and must leave it. A zero vector
    // gives zeros rather than the NaN of 0/0.
    CVector out(9, 9, 9, 0.25);
    CVector(0, 0, 0).GetNormalized(out);
    ExpectVec(out, 0, 0, 0);
    EXPECT_EQ(out.GetW(), 0.25);
    CVector(3, 0, 4).GetNormalized(out);
    ExpectVec(out, 0.6, 0, 0.8);
    EXPECT_EQ(out.GetW(), 0.25);
}

TEST(DxfVector, EqualityIsPerComponentTolerance) {
    // The two differences, 0.000009 and 0.00002, lie on either side of the tolerance.
    EXPECT_TRUE(CVector(1, 2, 3).IsEqual(CVector(1.000009, 2, 3)));
    EXPECT_FALSE(CVector(1, 2, 3).IsEqual(CVector(1.00002, 2, 3)));
    EXPECT_TRUE(CVector(1, 2, 3, 1).IsEqual(CVector(1, 2, 3, 7))); // w not compared
    EXPECT_TRUE(CVector(1, 2, 3).IsNotEqual(CVector(1, 2, 3.1)));
}

TEST(DxfVector, CrossDistanceAndArithmeticGiveWOne) {
    CVector out;
    CVector(1, 0, 0).Cross(out, CVector(0, 1, 0));
    ExpectVec(out, 0, 0, 1);
    EXPECT_EQ(out.GetW(), 1.0);
    EXPECT_DOUBLE_EQ(CVector(1, 1, 0).DistanceTo(CVector(4, 5, 0)), 5.0);
    CVector a(1, 2, 3, 0.5);
    a.Add(out, CVector(1, 1, 1, 0.5));
    EXPECT_EQ(out.GetW(), 1.0);
    a += CVector(1, 1, 1, 9);
    EXPECT_EQ(a.GetW(), 0.5); // in place keeps w
    ExpectVec(2.0 * CVector(1, 2, 3, 4), 2, 4, 6);
}

// A difference of exactly the tolerance makes both operators return 0, so neither may be replaced
// by the negation of the other.
TEST(DxfMatrix, ComparisonsAtTheToleranceAreNeither) {
    CMatrix a, b;
    *b.ElementPtr(2, 1) = 0.00001;
    EXPECT_EQ(a == b, 0);
    EXPECT_EQ(a != b, 0);
    *b.ElementPtr(2, 1) = 0.00002;
    EXPECT_EQ(a != b, 1);
}

// The point (1, 0, 0) turns to (0, 1, 0) and then moves to (1, 1, 0). The other order would give
// (2, 0, 0) and then (0, 2, 0).
TEST(DxfMatrix, MultiplyAppliesArgumentFirst) {
    const CMatrix move = CMatrix::Translation(CVector(1, 0, 0));
    const CMatrix turn = CMatrix::RotationZ(CMath::kPi / 2);
    CMatrix out;
    move.Multiply(out, turn); // out = turn × move: turned first, then moved
    CVector p;
    out.Transform(p, CVector(1, 0, 0));
    ExpectVec(p, 1, 1, 0);
}

// With w 0 a vector is a direction and ignores the translation; with w 1 it is a position.
TEST(DxfMatrix, TransformUsesWForTranslation) {
    const CMatrix m = CMatrix::Translation(CVector(10, 20, 30));
    CVector p;
    m.Transform(p, CVector(1, 2, 3, 0));
    ExpectVec(p, 1, 2, 3);
    m.Transform(p, CVector(1, 2, 3, 1));
    ExpectVec(p, 11, 22, 33);
}

// Every term with an axis component drops out, which leaves cos(0.5), about 0.878, on the
// diagonal: a shrinking matrix, not a rotation or the identity.
TEST(DxfMatrix, RotationAboutZeroAxisKeepsOnlyCosine) {
    CMatrix m;
    m.MakeRotation(0.5, CVector(0, 0, 0));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(m.Element(r, c), r == c ? std::cos(0.5) : 0.0, 1e-12);
}

TEST(DxfMatrix, InvertRoundTripsAndFlagsSingular) {
    CMatrix m = CMatrix::Scaling(CVector(2, 4, 8, 1))
                    .Then(CMatrix::RotationZ(0.3))
                    .Then(CMatrix::Translation(CVector(5, -3, 2)));
    CMatrix inv;
    m.Invert(inv);
    EXPECT_EQ(m.Then(inv) == CMatrix(), 1);
    CMatrix identityInv;
    CMatrix().Invert(identityInv);
    EXPECT_EQ(identityInv == CMatrix(), 1);

    CMatrix singular;
    // The default matrix is the identity, so one zero row makes the determinant zero.
    singular.SetRow(1, CVector(0, 0, 0, 0));
    testing::internal::CaptureStderr();
    singular.Invert(inv);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Singular Matrix"), std::string::npos);
    // Invert reports a singular matrix on stderr only. The caller still gets a result, with at
    // least one infinite or NaN element.
    bool finite = true;
    for (int i = 0; i < 16; ++i)
        finite = finite && std::isfinite(inv.GetData()[i]);
    EXPECT_FALSE(finite);
}

TEST(DxfMatrix, InvertRigidLeavesColumnThree) {
    const CMatrix m = CMatrix::RotationZ(0.7).Then(CMatrix::Translation(CVector(3, 4, 5)));
    // The markers 7, 8, 9 and 6 fill column 3. InvertRigid does not write that column, so a caller
    // must set it to 0, 0, 0, 1 before using the result as a full matrix.
    CMatrix out(1, 1, 1, 7, 1, 1, 1, 8, 1, 1, 1, 9, 1, 1, 1, 6);
    m.InvertRigid(out);
    EXPECT_EQ(out.Element(0, 3), 7);
    EXPECT_EQ(out.Element(3, 3), 6);
    out.SetColumn(3, CVector(0, 0, 0, 1));
    EXPECT_EQ(m.Then(out) == CMatrix(), 1);
}

TEST(DxfRect, IncludeSortsAndMinMaxCompareCorners) {
    CDoubleRect box;
    // A default box already holds the origin, so including one point spans from there to the
    // point.
    box.Include(CVector(5, 5, 5));
    ExpectVec(box.GetCorner1(), 0, 0, 0);
    ExpectVec(box.GetCorner2(), 5, 5, 5);

    CDoubleRect r;
    r.SetCorners(CVector(3, 0, 0), CVector(1, 2, 0));
    EXPECT_EQ(r.MinX(), 1);
    EXPECT_EQ(r.MaxX(), 3);
    // The point lies inside the box, so the extents stay and only the corners are put in order.
    r.Include(CVector(2, 1, 0));
    ExpectVec(r.GetCorner1(), 1, 0, 0);
    ExpectVec(r.GetCorner2(), 3, 2, 0);

    CDoubleRect tiny(CVector(0, 0, 0), CVector(0.000001, 0.000001, 0.000001));
    EXPECT_EQ(tiny.IsEmpty(), 1);
}

TEST(DxfMath, DegreesAndRadians) {
    EXPECT_DOUBLE_EQ(CMath::DegToRad(180), CMath::kPi);
    EXPECT_DOUBLE_EQ(CMath::RadToDeg(CMath::kPi), 180);
}

} // namespace
