// Where the application object gets its Direct3D object: Direct3DCreate9, unless a test has
// put a maker of its own in place (one that answers from tables, or fails).
#pragma once

#include "platform/d3d9/D3D9.h"

#include <functional>

using Direct3DCreator = std::function<IDirect3D9*(UINT sdkVersion)>;

// An empty function restores Direct3DCreate9.
void SetDirect3DCreator(Direct3DCreator creator);
IDirect3D9* CreateDirect3D(UINT sdkVersion);
