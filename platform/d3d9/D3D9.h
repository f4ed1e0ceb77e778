// Everything the game includes to use Direct3D 9: the interfaces, their types and numbers, and
// Direct3DCreate9.
#pragma once

#include "platform/d3d9/D3D9Errors.h"
#include "platform/d3d9/IDirect3D9.h"

// The SDK versions this runtime accepts.
constexpr UINT D3D_SDK_VERSION = 32;

// Makes the Direct3D object, or returns NULL when the SDK version is not one this runtime
// accepts (31 or 32) or SDL's video subsystem cannot start. Release it when done.
IDirect3D9* Direct3DCreate9(UINT SDKVersion);
