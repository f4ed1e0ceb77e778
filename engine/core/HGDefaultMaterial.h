// The material every drawable starts with.
#pragma once

#include "platform/d3d9/D3D9Types.h"

// Diffuse and ambient white (1, 1, 1, 1), no specular, emissive 0.25 in every channel,
// power 5.
void InitDefaultMaterial(D3DMATERIAL9& material);
