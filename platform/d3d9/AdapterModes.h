// Adapters are SDL's displays. Their display modes come from SDL, with 32-bit modes reported as
// X8R8G8B8 (the only display format drawn to), plus a 640x480 mode at the desktop's refresh rate
// when the display lacks one: full screen is a desktop-sized window showing the back buffer
// scaled, so that mode is always available.
#pragma once

#include "platform/d3d9/D3D9Structs.h"

#include <vector>

UINT AdapterCount();
bool IsAdapter(UINT adapter);
bool GetDesktopMode(UINT adapter, D3DDISPLAYMODE* mode);
std::vector<D3DDISPLAYMODE> GetAdapterModes(UINT adapter, D3DFORMAT format);
