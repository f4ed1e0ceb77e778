/*
 * Checks the D3DX math functions against worked values: the matrix builders in the row-vector,
 * left-handed convention, matrix and quaternion products, transposes, inverses, vector transforms
 * and operators, and quaternion conversion, extraction and slerp. The helpers in the anonymous
 * namespace turn the out-parameter calls into functions that return values, so each case can be
 * written as one row of a table. Each table loop wraps its row in SCOPED_TRACE, so a failure names
 * its case. Results are compared with ExpectNear, and with exact equality where an in-place call
 * is checked against the out-of-place result.
 */
#include "platform/d3dx9/D3DXMath.h"
#include "tests/support/D3DXValues.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kHalfPi = D3DX_PI / 2;
// sqrt(0.5) is both the cosine and the sine of pi/4, so a quaternion with kRootHalf on one axis
// and on w is a quarter turn about that axis.
const float kRootHalf = std::sqrt(0.5f);

// q and -q are one rotation: compare with the sign of e.
void ExpectSameRotation(const D3DXQUATERNION& a, const D3DXQUATERNION& e) {
    // A negative dot product puts a in the opposite hemisphere from e, so it is negated first; for
    // example, a = (0, 0, 0, -1) against e = (0, 0, 0, 1) gives a dot of -1 and turns into the
    // identity.
    const float sign = D3DXQuaternionDot(&a, &e) < 0 ? -1.0f : 1.0f;
    ExpectNear(D3DXQUATERNION(a.x * sign, a.y * sign, a.z * sign, a.w * sign), e);
}

// These wrappers copy out the matrix or quaternion that D3DX fills through the pointer it returns.
D3DXMATRIX YawPitchRoll(float yaw, float pitch, float roll) {
    D3DXMATRIX m;
    return *D3DXMatrixRotationYawPitchRoll(&m, yaw, pitch, roll);
}
D3DXMATRIX FromQuaternion(const D3DXQUATERNION& q) {
    D3DXMATRIX m;
    return *D3DXMatrixRotationQuaternion(&m, &q);
}
D3DXQUATERNION QuaternionYawPitchRoll(float yaw, float pitch, float roll) {
    D3DXQUATERNION q;
    return *D3DXQuaternionRotationYawPitchRoll(&q, yaw, pitch, roll);
}

} // namespace

TEST(D3DXMatrixTest, BuildersGiveTheRowVectorLeftHandedMatrices) {
    D3DXMATRIX identity, lookFront, lookSide, perspective;
    const D3DXVECTOR3 up(0, 1, 0), origin(0, 0, 0), back(0, 0, -5), right(1, 0, 0);
    D3DXMatrixIdentity(&identity);
    // Seen from (0, 0, -5), the view only moves the world 5 along z; seen from (1, 0, 0), the z
    // axis is (-1, 0, 0) and the x axis is up cross z = (0, 0, 1), with a last row of (0, 0, 1),
    // as in the table.
    D3DXMatrixLookAtLH(&lookFront, &back, &origin, &up);
    D3DXMatrixLookAtLH(&lookSide, &right, &origin, &up);
    // Worked expectation: a field of view of pi/2 gives a y scale of 1/tan(pi/4) = 1, and an
    // aspect of 2 gives an x scale of 0.5; with near 1 and far 3, z scales by 3/(3-1) = 1.5 and
    // moves by -1*3/2 = -1.5.
    D3DXMatrixPerspectiveFovLH(&perspective, kHalfPi, 2.0f, 1.0f, 3.0f);
    const struct {
        const char* name;
        D3DXMATRIX actual, expected;
    } cases[] = {
        {"identity", identity, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"translation",
         MatrixTranslation(1, 2, 3),
         {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 2, 3, 1}},
        {"scaling", MatrixScaling(2, 3, 4), {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 0, 0, 0, 1}},
        // y turns towards z about x; z towards x about y; x towards y about z.
        {"rotation x", MatrixRotationX(kHalfPi), {1, 0, 0, 0, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1}},
        {"rotation y", MatrixRotationY(kHalfPi), {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}},
        {"rotation z", MatrixRotationZ(kHalfPi), {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}},
        {"yaw only", YawPitchRoll(kHalfPi, 0, 0), MatrixRotationY(kHalfPi)},
        {"pitch only", YawPitchRoll(0, kHalfPi, 0), MatrixRotationX(kHalfPi)},
        {"roll only", YawPitchRoll(0, 0, kHalfPi), MatrixRotationZ(kHalfPi)},
        // Pitch acts before yaw: forward (0, 0, 1) pitches down to (0, -1, 0), which yaw keeps.
        {"pitch then yaw",
         YawPitchRoll(kHalfPi, kHalfPi, 0),
         {0, 0, -1, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 1}},
        // Roll acts before pitch: x rolls to y, which pitches to z.
        {"roll then pitch",
         YawPitchRoll(0, kHalfPi, kHalfPi),
         {0, 0, 1, 0, -1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 0, 1}},
        {"quaternion about x", FromQuaternion({kRootHalf, 0, 0, kRootHalf}),
         MatrixRotationX(kHalfPi)},
        {"quaternion about y", FromQuaternion({0, kRootHalf, 0, kRootHalf}),
         MatrixRotationY(kHalfPi)},
        {"quaternion about z", FromQuaternion({0, 0, kRootHalf, kRootHalf}),
         MatrixRotationZ(kHalfPi)},
        {"look along +z", lookFront, MatrixTranslation(0, 0, 5)},
        {"look along -x", lookSide, {0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 1}},
        {"perspective", perspective, {0.5f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1.5f, 1, 0, 0, -1.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(c.actual, c.expected);
    }
}

TEST(D3DXMatrixTest, ProductAppliesTheLeftMatrixFirst) {
    const D3DXMATRIX t = MatrixTranslation(1, 0, 0), s = MatrixScaling(2, 2, 2);
    D3DXMATRIX ts, st;
    // ts moves first and then scales, so the origin goes to (1, 0, 0) and then to (2, 0, 0),
    // giving a last row of 2, 0, 0; st scales first, so the move stays 1.
    D3DXMatrixMultiply(&ts, &t, &s);
    D3DXMatrixMultiply(&st, &s, &t);
    ExpectNear(ts, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 2, 0, 0, 1});
    ExpectNear(st, {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 0, 0, 1});
    EXPECT_EQ(t * s, ts);
    D3DXMATRIX inPlace = t;
    inPlace *= s;
    EXPECT_EQ(inPlace, ts);
    // The result must equal s * ts, which holds only if the function reads all of the aliased
    // input before it writes any output.
    D3DXMatrixMultiply(&inPlace, &s, &inPlace); // output aliasing the second input
    EXPECT_EQ(inPlace, s * ts);
}

TEST(D3DXMatrixTest, TransposeSwapsRowsAndColumns) {
    D3DXMATRIX m(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    D3DXMatrixTranspose(&m, &m);
    EXPECT_EQ(m, D3DXMATRIX(1, 5, 9, 13, 2, 6, 10, 14, 3, 7, 11, 15, 4, 8, 12, 16));
    // m(0, 3) is row 0, column 3; it now holds 13, which was m(3, 0) before the transpose.
    EXPECT_EQ(m(0, 3), 13.0f);
}

TEST(D3DXMatrixTest, InverseUndoesTheMatrixAndGivesItsDeterminant) {
    const struct {
        const char* name;
        D3DXMATRIX m, inverse;
        float determinant;
    } cases[] = {
        {"scale then move",
         MatrixScaling(2, 4, 8) * MatrixTranslation(1, 2, 3),
         {0.5f, 0, 0, 0, 0, 0.25f, 0, 0, 0, 0, 0.125f, 0, -0.5f, -0.5f, -0.375f, 1},
         64},
        {"quarter turn", MatrixRotationY(kHalfPi) * MatrixTranslation(0, 0, 4),
         MatrixRotationY(-kHalfPi) * MatrixTranslation(4, 0, 0), 1},
        {"general",
         {2, 1, 0, 0, 1, 3, 1, 0, 0, 1, 4, 0, 1, 2, 3, 1},
         {11 / 18.f, -4 / 18.f, 1 / 18.f, 0, -4 / 18.f, 8 / 18.f, -2 / 18.f, 0, 1 / 18.f, -2 / 18.f,
          5 / 18.f, 0, -6 / 18.f, -6 / 18.f, -12 / 18.f, 1},
         18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        D3DXMATRIX inverse;
        float determinant = 0;
        // On success the function returns its output pointer.
        ASSERT_EQ(D3DXMatrixInverse(&inverse, &determinant, &c.m), &inverse);
        EXPECT_NEAR(determinant, c.determinant, 1e-4f);
        ExpectNear(inverse, c.inverse);
        D3DXMATRIX identity;
        ExpectNear(c.m * inverse, *D3DXMatrixIdentity(&identity));
        D3DXMATRIX inPlace = c.m;
        // A null determinant pointer is accepted, and the inverse still comes out right when the
        // output aliases the input.
        ASSERT_NE(D3DXMatrixInverse(&inPlace, nullptr, &inPlace), nullptr);
        ExpectNear(inPlace, c.inverse);
    }
}

TEST(D3DXMatrixTest, SingularMatrixHasNoInverseAndLeavesTheOutputAlone) {
    // The three cases are a zero x scale, a second row twice the first, and all zeros.
    const D3DXMATRIX cases[] = {
        MatrixScaling(0, 1, 1),
        D3DXMATRIX(1, 2, 3, 0, 2, 4, 6, 0, 0, 0, 1, 0, 0, 0, 0, 1),
        D3DXMATRIX(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
    };
    for (const auto& m : cases) {
        D3DXMATRIX out = MatrixTranslation(7, 8, 9);
        // The determinant starts at 5 and the output at a translation, so the checks show that the
        // determinant is overwritten with 0 and the output is left as it was.
        float determinant = 5;
        EXPECT_EQ(D3DXMatrixInverse(&out, &determinant, &m), nullptr);
        EXPECT_EQ(determinant, 0.0f);
        EXPECT_EQ(out, MatrixTranslation(7, 8, 9));
    }
}

TEST(D3DXVectorTest, TransformsTreatPointsDirectionsAndFourVectors) {
    D3DXMATRIX perspective;
    D3DXMatrixPerspectiveFovLH(&perspective, kHalfPi, 2.0f, 1.0f, 3.0f);
    const D3DXMATRIX move = MatrixTranslation(1, 1, 1), turn = MatrixRotationX(kHalfPi);
    // TransformCoord treats v as a point with w = 1 and divides by the resulting w;
    // TransformNormal drops the translation row and does no division.
    const struct {
        const char* name;
        D3DXVECTOR3 v;
        const D3DXMATRIX& m;
        D3DXVECTOR3 coord, normal;
    } cases[] = {
        {"translation moves points only", {1, 2, 3}, move, {2, 3, 4}, {1, 2, 3}},
        {"rotation turns both", {0, 1, 0}, turn, {0, 0, 1}, {0, 0, 1}},
        // The far plane lands on depth 1 and the near plane on 0 after the division by w.
        {"far plane", {0, 0, 3}, perspective, {0, 0, 1}, {0, 0, 4.5f}},
        {"near plane corner", {2, 1, 1}, perspective, {1, 1, 0}, {1, 1, 1.5f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        D3DXVECTOR3 out;
        ExpectNear(*D3DXVec3TransformCoord(&out, &c.v, &c.m), c.coord);
        ExpectNear(*D3DXVec3TransformNormal(&out, &c.v, &c.m), c.normal);
    }
    // With w = 2 the translation row is added twice, giving 1 + 2 = 3 and so on, while w stays 2;
    // the output aliases the input.
    D3DXVECTOR4 v(1, 2, 3, 2);
    D3DXVec4Transform(&v, &v, &move);
    EXPECT_EQ(v, D3DXVECTOR4(3, 4, 5, 2));
    D3DXVECTOR3 p(1, 2, 3);
    D3DXVec3TransformCoord(&p, &p, &move);
    EXPECT_EQ(p, D3DXVECTOR3(2, 3, 4));
}

TEST(D3DXVectorTest, LengthsProductsAndOperators) {
    const D3DXVECTOR3 a(3, 4, 12), x(1, 0, 0), y(0, 1, 0);
    EXPECT_FLOAT_EQ(D3DXVec3Length(&a), 13.0f);
    EXPECT_FLOAT_EQ(D3DXVec3Dot(&a, &a), 169.0f);
    D3DXVECTOR3 out;
    EXPECT_EQ(*D3DXVec3Cross(&out, &x, &y), D3DXVECTOR3(0, 0, 1));
    EXPECT_EQ(*D3DXVec3Cross(&out, &y, &x), D3DXVECTOR3(0, 0, -1));
    const D3DXVECTOR3 flat(3, 4, 0), zero(0, 0, 0);
    ExpectNear(*D3DXVec3Normalize(&out, &flat), D3DXVECTOR3(0.6f, 0.8f, 0));
    // A zero vector normalizes to zero.
    EXPECT_EQ(*D3DXVec3Normalize(&out, &zero), zero);

    EXPECT_EQ(a + x, D3DXVECTOR3(4, 4, 12));
    EXPECT_EQ(a - y, D3DXVECTOR3(3, 3, 12));
    EXPECT_EQ(-x, D3DXVECTOR3(-1, 0, 0));
    EXPECT_EQ(a * 0.5f, D3DXVECTOR3(1.5f, 2, 6));
    EXPECT_EQ(2.0f * x, D3DXVECTOR3(2, 0, 0));
    EXPECT_EQ(a / 2.0f, D3DXVECTOR3(1.5f, 2, 6));
    D3DXVECTOR3 b = a;
    b += x;
    b -= y;
    b *= 2;
    b /= 4;
    // Worked through: (3, 4, 12) + x = (4, 4, 12), minus y gives (4, 3, 12), times 2 gives (8, 6,
    // 24), and divided by 4 gives (2, 1.5, 6).
    EXPECT_EQ(b, D3DXVECTOR3(2, 1.5f, 6));
}

TEST(D3DXQuaternionTest, YawPitchRollMatchesTheMatrixFunction) {
    const struct {
        float yaw, pitch, roll;
    } cases[] = {
        {0, 0, 0},           {kHalfPi, 0, 0},      {0, kHalfPi, 0},         {0, 0, kHalfPi},
        {0.3f, -1.1f, 2.0f}, {-2.5f, 0.7f, -0.4f}, {D3DX_PI, kHalfPi, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.yaw << " " << c.pitch << " " << c.roll);
        // The comparison is made through matrices, so q and -q count as the same answer.
        ExpectNear(FromQuaternion(QuaternionYawPitchRoll(c.yaw, c.pitch, c.roll)),
                   YawPitchRoll(c.yaw, c.pitch, c.roll));
    }
    ExpectNear(QuaternionYawPitchRoll(kHalfPi, 0, 0), {0, kRootHalf, 0, kRootHalf});
}

TEST(D3DXQuaternionTest, ProductAppliesTheLeftRotationFirst) {
    const D3DXQUATERNION qx(kRootHalf, 0, 0, kRootHalf), qy(0, kRootHalf, 0, kRootHalf);
    D3DXQUATERNION q;
    // D3DX's product applies qx and then qy, which matches the matrix product MatrixRotationX *
    // MatrixRotationY checked on the next line.
    ExpectNear(*D3DXQuaternionMultiply(&q, &qx, &qy), {0.5f, 0.5f, -0.5f, 0.5f});
    ExpectNear(FromQuaternion(q), MatrixRotationX(kHalfPi) * MatrixRotationY(kHalfPi));
    EXPECT_EQ(qx * qy, q);
    D3DXQUATERNION inPlace = qx;
    inPlace *= qy;
    EXPECT_EQ(inPlace, q);
}

TEST(D3DXQuaternionTest, InverseIsTheConjugateOverTheSquaredNorm) {
    const D3DXQUATERNION q(1, 2, 3, 4);
    D3DXQUATERNION inverse;
    // The squared norm is 1 + 4 + 9 + 16 = 30, and the conjugate negates x, y and z.
    ExpectNear(*D3DXQuaternionInverse(&inverse, &q), {-1 / 30.f, -2 / 30.f, -3 / 30.f, 4 / 30.f});
    ExpectNear(q * inverse, {0, 0, 0, 1});
}

TEST(D3DXQuaternionTest, RotationMatrixRecoversTheRotation) {
    // Half turns reach each branch of the extraction (largest of w, x, y, z).
    const struct {
        const char* name;
        D3DXMATRIX m;
        D3DXQUATERNION q;
    } cases[] = {
        {"identity", MatrixTranslation(5, 6, 7), {0, 0, 0, 1}},
        {"quarter turn about x", MatrixRotationX(kHalfPi), {kRootHalf, 0, 0, kRootHalf}},
        {"half turn about x", MatrixRotationX(D3DX_PI), {1, 0, 0, 0}},
        {"half turn about y", MatrixRotationY(D3DX_PI), {0, 1, 0, 0}},
        {"half turn about z", MatrixRotationZ(D3DX_PI), {0, 0, 1, 0}},
        {"mixed", YawPitchRoll(2.0f, -0.5f, 2.8f), QuaternionYawPitchRoll(2.0f, -0.5f, 2.8f)},
        {"mixed, w smallest", YawPitchRoll(D3DX_PI, 0.2f, D3DX_PI - 0.1f),
         QuaternionYawPitchRoll(D3DX_PI, 0.2f, D3DX_PI - 0.1f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        D3DXQUATERNION q;
        ExpectSameRotation(*D3DXQuaternionRotationMatrix(&q, &c.m), c.q);
    }
}

TEST(D3DXQuaternionTest, SlerpFollowsTheShorterArc) {
    const D3DXQUATERNION none(0, 0, 0, 1);
    const D3DXQUATERNION yaw90 = QuaternionYawPitchRoll(kHalfPi, 0, 0);
    const D3DXQUATERNION yaw90Negated(-yaw90.x, -yaw90.y, -yaw90.z, -yaw90.w);
    const D3DXQUATERNION yaw270 = QuaternionYawPitchRoll(3 * kHalfPi, 0, 0);
    const struct {
        const char* name;
        D3DXQUATERNION a, b;
        float t;
        D3DXQUATERNION expected;
    } cases[] = {
        {"start", none, yaw90, 0, none},
        {"end", none, yaw90, 1, yaw90},
        {"halfway", none, yaw90, 0.5f, QuaternionYawPitchRoll(kHalfPi / 2, 0, 0)},
        {"quarter way", none, yaw90, 0.25f, QuaternionYawPitchRoll(kHalfPi / 4, 0, 0)},
        {"negated end takes the same path", none, yaw90Negated, 0.5f,
         QuaternionYawPitchRoll(kHalfPi / 2, 0, 0)},
        {"three quarter turn goes back", none, yaw270, 0.5f,
         QuaternionYawPitchRoll(-kHalfPi / 2, 0, 0)},
        {"equal rotations", yaw90, yaw90, 0.7f, yaw90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        D3DXQUATERNION q;
        ExpectNear(*D3DXQuaternionSlerp(&q, &c.a, &c.b, c.t), c.expected);
    }
}
