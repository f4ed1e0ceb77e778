// Matrices and rotations as values, for describing models and motions in expressions. Each is
// the D3DX function of its name, with D3DX's conventions (row vectors, left-handed, radians).
#pragma once

#include "platform/d3dx9/D3DXMath.h"

D3DXMATRIX GenIdentity();
D3DXMATRIX GenTranslation(float x, float y, float z);
D3DXMATRIX GenScaling(float x, float y, float z);
D3DXMATRIX GenRotationX(float angle);
D3DXMATRIX GenRotationY(float angle);
D3DXMATRIX GenRotationZ(float angle);
// Roll about z, then pitch about x, then yaw about y, as a quaternion.
D3DXQUATERNION GenTurn(float yaw, float pitch, float roll);
