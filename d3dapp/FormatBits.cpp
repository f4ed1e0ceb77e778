/*
 * Bit counts of Direct3D surface formats, read from fixed switch tables. Each function gives 0 for
 * any format it does not list, so a format without that channel, or an unknown format, counts as
 * having none.
 */
#include "d3dapp/FormatBits.h"

// For uneven formats this is the smallest channel: R5G6B5 gives 5 and R3G3B2 gives 2.
UINT ColorChannelBits(D3DFORMAT format) {
    switch (format) {
    case D3DFMT_R8G8B8:
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return 8;
    case D3DFMT_R5G6B5:
    case D3DFMT_X1R5G5B5:
    case D3DFMT_A1R5G5B5:
        return 5;
    case D3DFMT_A4R4G4B4:
    case D3DFMT_X4R4G4B4:
        return 4;
    case D3DFMT_R3G3B2:
    case D3DFMT_A8R3G3B2:
        return 2;
    case D3DFMT_A2B10G10R10:
    case D3DFMT_A2R10G10B10:
        return 10;
    default:
        return 0;
    }
}

UINT AlphaChannelBits(D3DFORMAT format) {
    switch (format) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_A8R3G3B2:
        return 8;
    case D3DFMT_A1R5G5B5:
        return 1;
    case D3DFMT_A4R4G4B4:
        return 4;
    case D3DFMT_A2B10G10R10:
    case D3DFMT_A2R10G10B10:
        return 2;
    default:
        return 0;
    }
}

// Counts only the depth part, so D15S1 gives 15 and D24X4S4 gives 24.
UINT DepthBits(D3DFORMAT format) {
    switch (format) {
    case D3DFMT_D32:
        return 32;
    case D3DFMT_D15S1:
        return 15;
    case D3DFMT_D24S8:
    case D3DFMT_D24X8:
    case D3DFMT_D24X4S4:
        return 24;
    case D3DFMT_D16:
        return 16;
    default:
        return 0;
    }
}

// Only formats with a stencil part are listed, so D32, D24X8 and D16 give 0.
UINT StencilBits(D3DFORMAT format) {
    switch (format) {
    case D3DFMT_D15S1:
        return 1;
    case D3DFMT_D24S8:
        return 8;
    case D3DFMT_D24X4S4:
        return 4;
    default:
        return 0;
    }
}
