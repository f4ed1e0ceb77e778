// D3DX values made in one expression, and comparisons of them within a tolerance.
#pragma once

#include "platform/d3dx9/D3DXMath.h"

#include <gtest/gtest.h>

// Each helper fills a local matrix and returns a copy of it, since the D3DX call returns the
// pointer it was given.
inline D3DXMATRIX MatrixIdentity() {
    D3DXMATRIX m;
    return *D3DXMatrixIdentity(&m);
}
inline D3DXMATRIX MatrixTranslation(float x, float y, float z) {
    D3DXMATRIX m;
    return *D3DXMatrixTranslation(&m, x, y, z);
}
inline D3DXMATRIX MatrixScaling(float x, float y, float z) {
    D3DXMATRIX m;
    return *D3DXMatrixScaling(&m, x, y, z);
}
inline D3DXMATRIX MatrixRotationX(float angle) {
    D3DXMATRIX m;
    return *D3DXMatrixRotationX(&m, angle);
}
inline D3DXMATRIX MatrixRotationY(float angle) {
    D3DXMATRIX m;
    return *D3DXMatrixRotationY(&m, angle);
}
inline D3DXMATRIX MatrixRotationZ(float angle) {
    D3DXMATRIX m;
    return *D3DXMatrixRotationZ(&m, angle);
}

// Compares element by element against an absolute tolerance. A failure names the element by row,
// then column, counting from 1, so m[2][3] prints as "element 34".
inline void ExpectNear(const D3DXMATRIX& actual, const D3DXMATRIX& expected,
                       float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual.m[r][c], expected.m[r][c], tolerance)
                << "element " << r + 1 << c + 1;
}
inline void ExpectNear(const D3DXVECTOR3& actual, const D3DXVECTOR3& expected,
                       float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}
// Components are compared as they stand, so q and -q fail to match even though both describe the
// same rotation.
inline void ExpectNear(const D3DXQUATERNION& actual, const D3DXQUATERNION& expected,
                       float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
    EXPECT_NEAR(actual.w, expected.w, tolerance);
}
