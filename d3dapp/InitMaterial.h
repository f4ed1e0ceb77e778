// Material set-up for the framework's device defaults.
#pragma once

#include "platform/d3d9/D3D9Types.h"

// Every field 0, then diffuse and ambient (r, g, b, a).
void InitMaterial(D3DMATERIAL9& material, float r, float g, float b, float a);
