// Vector functions of D3DX.
#include "platform/d3dx9/D3DXMath.h"

#include <cmath>

// Square root of the dot product with itself, so (3, 4, 0) has length 5.
float D3DXVec3Length(const D3DXVECTOR3* pV) {
    return std::sqrt(D3DXVec3Dot(pV, pV));
}

float D3DXVec3Dot(const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2) {
    return pV1->x * pV2->x + pV1->y * pV2->y + pV1->z * pV2->z;
}

// (1, 0, 0) x (0, 1, 0) gives (0, 0, 1).
D3DXVECTOR3* D3DXVec3Cross(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV1, const D3DXVECTOR3* pV2) {
    *pOut = D3DXVECTOR3(pV1->y * pV2->z - pV1->z * pV2->y, pV1->z * pV2->x - pV1->x * pV2->z,
                        pV1->x * pV2->y - pV1->y * pV2->x);
    return pOut;
}

// A zero-length vector comes back as (0, 0, 0) instead of being divided by zero.
D3DXVECTOR3* D3DXVec3Normalize(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV) {
    const float length = D3DXVec3Length(pV);
    *pOut = length > 0.0f ? *pV / length : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
    return pOut;
}

// Row vector times matrix; v is copied first, so pOut may be pV.
D3DXVECTOR4* D3DXVec4Transform(D3DXVECTOR4* pOut, const D3DXVECTOR4* pV, const D3DXMATRIX* pM) {
    const D3DXVECTOR4 v = *pV;
    const D3DXMATRIX& m = *pM;
    *pOut = D3DXVECTOR4(v.x * m._11 + v.y * m._21 + v.z * m._31 + v.w * m._41,
                        v.x * m._12 + v.y * m._22 + v.z * m._32 + v.w * m._42,
                        v.x * m._13 + v.y * m._23 + v.z * m._33 + v.w * m._43,
                        v.x * m._14 + v.y * m._24 + v.z * m._34 + v.w * m._44);
    return pOut;
}

// w = 1 brings in the fourth row's translation, then x, y and z are divided by the resulting w, as
// after a projection.
D3DXVECTOR3* D3DXVec3TransformCoord(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV,
                                    const D3DXMATRIX* pM) {
    D3DXVECTOR4 v(*pV, 1.0f);
    D3DXVec4Transform(&v, &v, pM);
    *pOut = D3DXVECTOR3(v.x / v.w, v.y / v.w, v.z / v.w);
    return pOut;
}

// w = 0 leaves the fourth row out, so only the upper 3x3 part applies.
D3DXVECTOR3* D3DXVec3TransformNormal(D3DXVECTOR3* pOut, const D3DXVECTOR3* pV,
                                     const D3DXMATRIX* pM) {
    D3DXVECTOR4 v(*pV, 0.0f);
    D3DXVec4Transform(&v, &v, pM);
    *pOut = D3DXVECTOR3(v.x, v.y, v.z);
    return pOut;
}
