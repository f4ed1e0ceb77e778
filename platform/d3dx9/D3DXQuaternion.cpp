// Quaternion functions of D3DX. A unit quaternion (x, y, z, w) = (sin(a/2) axis, cos(a/2))
// turns row vectors by the angle a about the axis, as D3DXMatrixRotationQuaternion shows.
#include "platform/d3dx9/D3DXMath.h"

#include <cmath>

// With D3DXQuaternionMultiply's order, p * q turns by p first and then by q, the same order as
// matrix products.
D3DXQUATERNION D3DXQUATERNION::operator*(const D3DXQUATERNION& q) const {
    D3DXQUATERNION out;
    D3DXQuaternionMultiply(&out, this, &q);
    return out;
}

// this is passed as both output and input; D3DXQuaternionMultiply copies both operands before
// writing, so this works.
D3DXQUATERNION& D3DXQUATERNION::operator*=(const D3DXQUATERNION& q) {
    D3DXQuaternionMultiply(this, this, &q);
    return *this;
}

// For unit quaternions this is the cosine of half the angle between the two rotations.
float D3DXQuaternionDot(const D3DXQUATERNION* pQ1, const D3DXQUATERNION* pQ2) {
    return pQ1->x * pQ2->x + pQ1->y * pQ2->y + pQ1->z * pQ2->z + pQ1->w * pQ2->w;
}

D3DXQUATERNION* D3DXQuaternionMultiply(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1,
                                       const D3DXQUATERNION* pQ2) {
    // The Hamilton product q2 q1: applying q1 first, then q2.
    const D3DXQUATERNION a = *pQ2, b = *pQ1;
    *pOut = D3DXQUATERNION(a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                           a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                           a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
                           a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z);
    return pOut;
}

// The conjugate divided by the squared length; for a unit quaternion that is just the conjugate,
// the opposite rotation.
D3DXQUATERNION* D3DXQuaternionInverse(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ) {
    const float norm2 = D3DXQuaternionDot(pQ, pQ);
    *pOut = D3DXQUATERNION(-pQ->x / norm2, -pQ->y / norm2, -pQ->z / norm2, pQ->w / norm2);
    return pOut;
}

// Composes half-angle rotations in the order of D3DXMatrixRotationYawPitchRoll, roll then pitch
// then yaw; all angles zero give (0, 0, 0, 1).
D3DXQUATERNION* D3DXQuaternionRotationYawPitchRoll(D3DXQUATERNION* pOut, float yaw, float pitch,
                                                   float roll) {
    const float cy = std::cos(yaw / 2), sy = std::sin(yaw / 2);
    const float cp = std::cos(pitch / 2), sp = std::sin(pitch / 2);
    const float cr = std::cos(roll / 2), sr = std::sin(roll / 2);
    *pOut = D3DXQUATERNION(cy * sp * cr + sy * cp * sr, sy * cp * cr - cy * sp * sr,
                           cy * cp * sr - sy * sp * cr, cy * cp * cr + sy * sp * sr);
    return pOut;
}

D3DXQUATERNION* D3DXQuaternionRotationMatrix(D3DXQUATERNION* pOut, const D3DXMATRIX* pM) {
    const D3DXMATRIX& m = *pM;
    // Only the upper 3x3 part is read, and it must be a pure rotation; its trace equals 4w^2 - 1.
    const float trace = m._11 + m._22 + m._33;
    D3DXQUATERNION q;
    // Start from the largest of w, x, y, z, so that the division stays well away from zero.
    if (trace > 0.0f) {
        // Identity: trace 3, s = 2, so w = 1 and x = y = z = 0.
        const float s = std::sqrt(trace + 1.0f);
        const float k = 0.5f / s;
        q = D3DXQUATERNION((m._23 - m._32) * k, (m._31 - m._13) * k, (m._12 - m._21) * k, 0.5f * s);
    } else if (m._11 >= m._22 && m._11 >= m._33) {
        const float s = std::sqrt(1.0f + m._11 - m._22 - m._33);
        const float k = 0.5f / s;
        q = D3DXQUATERNION(0.5f * s, (m._12 + m._21) * k, (m._13 + m._31) * k, (m._23 - m._32) * k);
    } else if (m._22 >= m._33) {
        const float s = std::sqrt(1.0f + m._22 - m._11 - m._33);
        const float k = 0.5f / s;
        q = D3DXQUATERNION((m._12 + m._21) * k, 0.5f * s, (m._23 + m._32) * k, (m._31 - m._13) * k);
    } else {
        // D3DXMatrixRotationZ(pi) has diagonal (-1, -1, 1) and trace -1, so this branch runs: s =
        // 2 and q is (0, 0, 1, 0) up to rounding.
        const float s = std::sqrt(1.0f + m._33 - m._11 - m._22);
        const float k = 0.5f / s;
        q = D3DXQUATERNION((m._13 + m._31) * k, (m._23 + m._32) * k, 0.5f * s, (m._12 - m._21) * k);
    }
    *pOut = q;
    return pOut;
}

D3DXQUATERNION* D3DXQuaternionSlerp(D3DXQUATERNION* pOut, const D3DXQUATERNION* pQ1,
                                    const D3DXQUATERNION* pQ2, float t) {
    float cosAngle = D3DXQuaternionDot(pQ1, pQ2);
    // q and -q are the same rotation: go towards whichever of them is nearer.
    const float sign = cosAngle < 0.0f ? -1.0f : 1.0f;
    cosAngle *= sign;
    float k1 = 1.0f - t, k2 = t;
    // Near cos 1 the sine of the angle nears zero, so within 0.001 the linear weights 1 - t and t
    // are kept instead of dividing by it.
    if (1.0f - cosAngle > 0.001f) {
        const float angle = std::acos(cosAngle);
        const float sinAngle = std::sin(angle);
        k1 = std::sin((1.0f - t) * angle) / sinAngle;
        k2 = std::sin(t * angle) / sinAngle;
    }
    // The flip goes on q2's weight only, blending towards -q2 when the dot product was negative; t
    // = 0 gives q1 and t = 1 gives q2 or -q2.
    k2 *= sign;
    *pOut = D3DXQUATERNION(k1 * pQ1->x + k2 * pQ2->x, k1 * pQ1->y + k2 * pQ2->y,
                           k1 * pQ1->z + k2 * pQ2->z, k1 * pQ1->w + k2 * pQ2->w);
    return pOut;
}
