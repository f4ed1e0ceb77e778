// The states every device starts from after its creation and after each reset: a red
// material, stage 0 modulating the texture with the diffuse colour, linear filtering on
// samplers 0 to 3, alpha test at 1 and above, depth test, no dithering or specular light,
// no ambient light, and a camera at (0, 0, -5) looking at the origin through a 45-degree
// perspective of the back buffer's aspect.
#pragma once

#include "platform/d3d9/D3D9.h"

void SetDeviceDefaults(IDirect3DDevice9* device, const D3DSURFACE_DESC& backBuffer);
