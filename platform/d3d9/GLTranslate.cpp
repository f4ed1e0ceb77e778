/*
 * Turns Direct3D state values into OpenGL enums, one switch per kind of state. Values with no case
 * get a fixed fallback: GL_ONE for blend factors, GL_ALWAYS for comparisons, GL_REPEAT for
 * wrapping, GL_TRIANGLES for primitives, GL_PREVIOUS for combiner sources.
 */
#include "platform/d3d9/GLTranslate.h"

#include "platform/d3d9/D3D9States.h"

GLenum GLBlendFactor(DWORD blend) {
    switch (blend) {
    case D3DBLEND_ZERO:
        return GL_ZERO;
    case D3DBLEND_ONE:
        return GL_ONE;
    case D3DBLEND_SRCCOLOR:
        return GL_SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return GL_ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return GL_SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return GL_ONE_MINUS_SRC_ALPHA;
    case D3DBLEND_DESTALPHA:
        return GL_DST_ALPHA;
    case D3DBLEND_INVDESTALPHA:
        return GL_ONE_MINUS_DST_ALPHA;
    case D3DBLEND_DESTCOLOR:
        return GL_DST_COLOR;
    case D3DBLEND_INVDESTCOLOR:
        return GL_ONE_MINUS_DST_COLOR;
    case D3DBLEND_SRCALPHASAT:
        return GL_SRC_ALPHA_SATURATE;
    }
    return GL_ONE;
}

GLenum GLCompareFunction(DWORD compare) {
    switch (compare) {
    case D3DCMP_NEVER:
        return GL_NEVER;
    case D3DCMP_LESS:
        return GL_LESS;
    case D3DCMP_EQUAL:
        return GL_EQUAL;
    case D3DCMP_LESSEQUAL:
        return GL_LEQUAL;
    case D3DCMP_GREATER:
        return GL_GREATER;
    case D3DCMP_NOTEQUAL:
        return GL_NOTEQUAL;
    case D3DCMP_GREATEREQUAL:
        return GL_GEQUAL;
    }
    // D3DCMP_ALWAYS has no case of its own and reaches this line.
    return GL_ALWAYS;
}

GLenum GLMinFilter(DWORD minFilter, DWORD mipFilter) {
    // Any minification filter other than linear samples the nearest texel.
    const bool linear = minFilter == D3DTEXF_LINEAR;
    // The mip filter picks how levels are chosen: point takes the nearest level, linear blends
    // two, and any other value turns mipmapping off. For example, min LINEAR with mip POINT gives
    // GL_LINEAR_MIPMAP_NEAREST.
    switch (mipFilter) {
    case D3DTEXF_POINT:
        return linear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    case D3DTEXF_LINEAR:
        return linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
    }
    return linear ? GL_LINEAR : GL_NEAREST;
}

GLenum GLMagFilter(DWORD magFilter) {
    return magFilter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST;
}

GLenum GLWrapMode(DWORD address) {
    // Wrap and every mode without a case here repeat.
    switch (address) {
    case D3DTADDRESS_MIRROR:
        return GL_MIRRORED_REPEAT;
    case D3DTADDRESS_CLAMP:
        return GL_CLAMP_TO_EDGE;
    }
    return GL_REPEAT;
}

GLenum GLPrimitiveMode(D3DPRIMITIVETYPE type) {
    switch (type) {
    case D3DPT_POINTLIST:
        return GL_POINTS;
    case D3DPT_LINELIST:
        return GL_LINES;
    case D3DPT_LINESTRIP:
        return GL_LINE_STRIP;
    case D3DPT_TRIANGLELIST:
        return GL_TRIANGLES;
    case D3DPT_TRIANGLESTRIP:
        return GL_TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
        return GL_TRIANGLE_FAN;
    }
    return GL_TRIANGLES;
}

// Anything other than diffuse or texture, the current-stage argument among them, reads the
// previous stage's result.
GLenum GLCombinerSource(DWORD argument) {
    switch (argument) {
    case D3DTA_DIFFUSE:
        return GL_PRIMARY_COLOR;
    case D3DTA_TEXTURE:
        return GL_TEXTURE;
    }
    return GL_PREVIOUS;
}

GLenum GLColorInternalFormat(D3DFORMAT format) {
    // Only A8R8G8B8 gets storage with alpha; every other colour format, X8R8G8B8 included, is
    // stored as RGB8.
    return format == D3DFMT_A8R8G8B8 ? GL_RGBA8 : GL_RGB8;
}

GLenum GLDepthInternalFormat(D3DFORMAT format) {
    // D24S8 is the only format given stencil storage; unlisted depth formats get 24-bit depth.
    switch (format) {
    case D3DFMT_D16:
        return GL_DEPTH_COMPONENT16;
    case D3DFMT_D24S8:
        return GL_DEPTH24_STENCIL8;
    case D3DFMT_D32:
        return GL_DEPTH_COMPONENT32;
    default:
        return GL_DEPTH_COMPONENT24;
    }
}
