/*
 * Classifies Direct3D formats by role: two 32-bit colour formats, four depth formats, and one of
 * those with stencil.
 */
#include "platform/d3d9/FormatSupport.h"

bool IsColorFormat(D3DFORMAT format) {
    return format == D3DFMT_X8R8G8B8 || format == D3DFMT_A8R8G8B8;
}

bool IsDepthFormat(D3DFORMAT format) {
    return format == D3DFMT_D16 || format == D3DFMT_D24X8 || format == D3DFMT_D24S8 ||
           format == D3DFMT_D32;
}

bool HasStencil(D3DFORMAT format) {
    return format == D3DFMT_D24S8;
}

// Both colour formats are shown as X8R8G8B8, and any other format gets D3DFMT_UNKNOWN.
D3DFORMAT DisplayFormatOf(D3DFORMAT backBufferFormat) {
    return IsColorFormat(backBufferFormat) ? D3DFMT_X8R8G8B8 : D3DFMT_UNKNOWN;
}
