// Matrix44, C3DMatrix and C3DVector: products, rotations, inverses and the tolerance rules.
#include "colexport/C3DMatrix.h"
#include "colexport/Matrix44.h"
#include "colexport/Scene.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace vardello;

// Checks the matrix and vector classes against small cases that can be worked out by hand.
// Matrix44 is addressed by row and column with the translation in the last column, while C3DMatrix
// keeps its translation in elements 12 to 14; the tests fix both layouts and compare the two
// classes on one rotation. In both, the right factor of a product acts first. The tests share no
// state, so their order does not matter.
TEST(ColexportMatrix, Matrix44IndexChecksReportRowFirst) {
    struct Case {
        unsigned row, col;
        bool viaAt;
        const char* text;
    } cases[] = {
        {4, 9, false, "Assertion failed: ASSERT_EXCEPTION(row < 4), file = .\\Matrix44(line 287)."},
        {0, 4, false, "Assertion failed: ASSERT_EXCEPTION(col < 4), file = .\\Matrix44(line 288)."},
        {5, 0, true, "Assertion failed: ASSERT_EXCEPTION(row < 4), file = .\\Matrix44(line 305)."},
        {3, 7, true, "Assertion failed: ASSERT_EXCEPTION(col < 4), file = .\\Matrix44(line 306)."},
    };
    // The first case has both indices out of range and expects the row message, which fixes the
    // order of the checks. set and at carry different line numbers in their texts, so both ways in
    // are tried.
    for (const Case& c : cases) {
        Matrix44 m;
        try {
            if (c.viaAt)
                m.at(c.row, c.col) = 1;
            else
                m.set(c.row, c.col, 1);
            // Reached only when the bad index was accepted without an exception.
            ADD_FAILURE() << c.row << "," << c.col;
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
    }
}

TEST(ColexportMatrix, RotationsAndProducts) {
    const float half = float(M_PI / 2);
    struct Case {
        Matrix44 m;
        Vector3 in, out;
    } cases[] = {
        {Matrix44::rotationZ(half), {1, 0, 0}, {0, 1, 0}},
        {Matrix44::rotationX(half), {0, 1, 0}, {0, 0, 1}},
        {Matrix44::rotationY(half), {0, 0, 1}, {1, 0, 0}},
        {Matrix44::rotationZ(half) * Matrix44::rotationX(half), {0, 1, 0}, {0, 0, 1}},
        {Matrix44::rotationX(half) * Matrix44::rotationZ(half), {1, 0, 0}, {0, 0, 1}},
    };
    // The products show the order: Z * X turns (0,1,0) into (0,0,1) by X, and Z then leaves it
    // alone. The cosine of a rounded quarter turn is not exactly zero, hence the tolerance.
    for (const Case& c : cases) {
        const Vector3 r = c.m.rotate(c.in);
        EXPECT_NEAR(r.x, c.out.x, 1e-6);
        EXPECT_NEAR(r.y, c.out.y, 1e-6);
        EXPECT_NEAR(r.z, c.out.z, 1e-6);
    }
    Matrix44 t;
    t.set(0, 3, 5);
    Matrix44 s(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1);
    t *= s; // the scale acts first, the translation stays
    EXPECT_FLOAT_EQ(t.get(0), 2);
    // Index 3 is row 0, column 3. Had the scale acted last, the 5 would have become 10.
    EXPECT_FLOAT_EQ(t.get(3), 5);
}

TEST(ColexportMatrix, C3DMatrixStorageIsTheTransposeAndProductsCompose) {
    C3DMatrix tr;
    tr.SetTranslation(C3DVector(1, 2, 3, 1));
    EXPECT_FLOAT_EQ(tr.m[12], 1);
    EXPECT_FLOAT_EQ(tr.m[14], 3);
    C3DMatrix sc;
    sc.SetScaling(C3DVector(2, 2, 2, 1));
    // Scaling first gives (2,2,2), and the translation makes it (3,4,5); the other order would
    // give (4,6,8).
    const C3DVector p = (tr * sc).Transform(C3DVector(1, 1, 1, 1));
    EXPECT_FLOAT_EQ(p.x, 3);
    EXPECT_FLOAT_EQ(p.y, 4);
    EXPECT_FLOAT_EQ(p.z, 5);
    C3DMatrix rz;
    // The axis has length 5, so the rotation is right only if it is brought to unit length first.
    rz.SetRotation(float(M_PI / 2), C3DVector(0, 0, 5, 1));
    const C3DVector q = rz.Transform(C3DVector(1, 0, 0, 1));
    EXPECT_NEAR(q.x, 0, 1e-6);
    EXPECT_NEAR(q.y, 1, 1e-6);
    // The same rotation as Matrix44's, transposed in storage.
    const Matrix44 m = Matrix44::rotationZ(float(M_PI / 2));
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(rz.GetElement(c, r), m.get(4 * r + c), 1e-6);
}

// With no direction to turn about, the terms that contain an axis component vanish, which leaves
// the cosine of the angle in the first three diagonal places and 1 in the last.
TEST(ColexportMatrix, ZeroAxisRotationKeepsOnlyTheDiagonal) {
    C3DMatrix r;
    r.SetRotation(0.5f, C3DVector(0, 0, 0, 1));
    const float c = std::cos(0.5f);
    for (int i = 0; i < 16; ++i) {
        const float want = (i == 15) ? 1.0f : (i % 5 == 0 ? c : 0.0f);
        EXPECT_FLOAT_EQ(r.m[i], want) << i;
    }
}

TEST(ColexportMatrix, InversesAndTolerance) {
    C3DMatrix d(2, 0, 0, 0, 0, 4, 0, 0, 0, 0, 8, 0, 0, 0, 0, 1), inv;
    d.GetInverse(inv);
    C3DVector diag;
    inv.GetDiagonal(diag);
    EXPECT_FLOAT_EQ(diag.x, 0.5f);
    EXPECT_FLOAT_EQ(diag.y, 0.25f);
    EXPECT_FLOAT_EQ(diag.z, 0.125f);
    EXPECT_FLOAT_EQ(diag.w, 1);

    // The upper left 3 by 3 part has determinant 25, so an inverse exists. No row or column is
    // trivial, unlike in the diagonal case above.
    C3DMatrix general(1, 2, 0, 0, 0, 1, 3, 0, 4, 0, 1, 0, 1, 2, 3, 1), gi;
    general.GetInverse(gi);
    EXPECT_TRUE(general * gi == C3DMatrix());

    // A singular matrix is not refused: the result holds infinities or NaNs, so a caller who may
    // have one must check the values.
    C3DMatrix zero(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), zi;
    zero.GetInverse(zi);
    bool nonFinite = false;
    for (float v : zi.m)
        nonFinite |= !std::isfinite(v);
    EXPECT_TRUE(nonFinite);

    C3DMatrix rigid;
    rigid.SetRotation(0.7f, C3DVector(1, 1, 0, 1));
    rigid.m[12] = 10, rigid.m[13] = -4, rigid.m[14] = 2;
    C3DMatrix ri; // the identity beforehand, so its projective row is right
    rigid.GetRigidInverse(ri);
    EXPECT_TRUE(rigid * ri == C3DMatrix());

    C3DMatrix a, b;
    b.m[5] = 1 + 0.00001f;
    // Floats near 1 lie about 0.00000012 apart, so the sum is rounded and the gap is measured
    // rather than assumed.
    const float gap = b.m[5] - a.m[5];
    if (gap == 0.00001f) { // exactly the tolerance: neither equal nor unequal
        EXPECT_FALSE(a == b);
        EXPECT_FALSE(a != b);
    }
    C3DVector v1(0, 0, 0, 1), v2(0.5f, 0, 0, 7);
    v2.x = 0.5f + 0.00001f;
    v1.x = 0.5f;
    // The expected value comes from the same strict comparison on the stored floats, so the check
    // holds whichever way the sum was rounded.
    EXPECT_TRUE((v1 != v2) == !(std::fabs(v1.x - v2.x) < 0.00001f));
    EXPECT_TRUE(C3DVector(1, 2, 3, 0) == C3DVector(1, 2, 3, 9)); // w is not compared
}

TEST(ColexportMatrix, VectorOperations) {
    // The odd start values show what is written: a zero vector gives x = 0 instead of a division
    // by zero, and w keeps its 7.
    C3DVector out(9, 9, 9, 7);
    C3DVector(0, 0, 0, 1).GetNormalized(out);
    EXPECT_FLOAT_EQ(out.x, 0);
    EXPECT_FLOAT_EQ(out.w, 7);
    C3DVector(0, 0, 2, 1).GetNormalized(out);
    EXPECT_FLOAT_EQ(out.z, 1);
    // Both inputs have w = 5, yet the product's w is 1: it is set, not computed.
    const C3DVector c = C3DVector(1, 0, 0, 5).Cross(C3DVector(0, 1, 0, 5));
    EXPECT_FLOAT_EQ(c.z, 1);
    EXPECT_FLOAT_EQ(c.w, 1);
    C3DVector v(1, 2, 3, 4);
    v *= 2;
    EXPECT_FLOAT_EQ(v.z, 6);
    EXPECT_FLOAT_EQ(v.w, 4); // in-place arithmetic leaves w
    EXPECT_FLOAT_EQ(C3DVector(3, 4, 0, 1).GetDistance(C3DVector(0, 0, 0, 1)), 5);
}
