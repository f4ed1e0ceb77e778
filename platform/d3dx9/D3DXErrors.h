// D3DX's own result codes (facility 0x876) and its "choose for me" argument value.
#pragma once

#include "platform/d3d9/D3D9Errors.h"

constexpr HRESULT D3DXERR_INVALIDMESH = MAKE_D3DHRESULT(2901);
constexpr HRESULT D3DXERR_INVALIDDATA = MAKE_D3DHRESULT(2905);

// Sizes, level counts and filters given as D3DX_DEFAULT are chosen by D3DX.
constexpr UINT D3DX_DEFAULT = 0xFFFFFFFFu;
