/*
 * Wraps each D3DX matrix and quaternion builder so it returns a value: each fills a local, and the
 * pointer D3DX returns, which is its output argument, is dereferenced to copy the result out.
 */
#include "tools/gen/GenMath.h"

D3DXMATRIX GenIdentity() {
    D3DXMATRIX m;
    return *D3DXMatrixIdentity(&m);
}

D3DXMATRIX GenTranslation(float x, float y, float z) {
    D3DXMATRIX m;
    return *D3DXMatrixTranslation(&m, x, y, z);
}

D3DXMATRIX GenScaling(float x, float y, float z) {
    D3DXMATRIX m;
    return *D3DXMatrixScaling(&m, x, y, z);
}

D3DXMATRIX GenRotationX(float angle) {
    D3DXMATRIX m;
    return *D3DXMatrixRotationX(&m, angle);
}

D3DXMATRIX GenRotationY(float angle) {
    D3DXMATRIX m;
    return *D3DXMatrixRotationY(&m, angle);
}

D3DXMATRIX GenRotationZ(float angle) {
    D3DXMATRIX m;
    return *D3DXMatrixRotationZ(&m, angle);
}

// The angles pass straight through in D3DX's own order.
D3DXQUATERNION GenTurn(float yaw, float pitch, float roll) {
    D3DXQUATERNION q;
    return *D3DXQuaternionRotationYawPitchRoll(&q, yaw, pitch, roll);
}
