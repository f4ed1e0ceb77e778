// The few 4x4 matrix operations the device itself needs, in Direct3D's row-vector convention
// (a point is transformed as v * M, so A * B applies A first).
#pragma once

#include "platform/d3d9/D3D9Types.h"

D3DMATRIX IdentityMatrix();
D3DMATRIX MultiplyMatrices(const D3DMATRIX& a, const D3DMATRIX& b);
