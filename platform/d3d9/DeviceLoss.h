// Simulated device loss. OpenGL never loses its device; this puts a device into the lost state
// so that the lost, reset and restore paths run for real: Present then returns
// D3DERR_DEVICELOST, TestCooperativeLevel returns D3DERR_DEVICELOST once and D3DERR_DEVICENOTRESET
// after that, until a Reset succeeds. Returns false for a device this runtime did not make.
#pragma once

#include "platform/d3d9/IDirect3DDevice9.h"

bool SimulateDeviceLoss(IDirect3DDevice9* device);
