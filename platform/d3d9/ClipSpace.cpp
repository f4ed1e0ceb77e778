/*
 * Builds the two matrices that move geometry onto Direct3D 9's pixel centres, shifted by kTieBreak
 * of a pixel.
 */
#include "platform/d3d9/ClipSpace.h"

#include "platform/d3d9/Matrix4.h"

D3DMATRIX ProjectionWithPixelCentres(const D3DMATRIX& projection, DWORD viewportWidth,
                                     DWORD viewportHeight) {
    D3DMATRIX shift = IdentityMatrix();
    // Clip space spans 2 units across the viewport, so half a pixel is 1/width; for width 640 this
    // is (1 - 2/128) / 640, about 0.00154. The y shift is negated because clip-space y points up.
    shift._41 = (1.0f - 2.0f * kTieBreak) / static_cast<float>(viewportWidth);
    shift._42 = -(1.0f - 2.0f * kTieBreak) / static_cast<float>(viewportHeight);
    return MultiplyMatrices(projection, shift);
}

D3DMATRIX ScreenPixelsToClip(const D3DVIEWPORT9& viewport) {
    const float width = static_cast<float>(viewport.Width);
    const float height = static_cast<float>(viewport.Height);
    D3DMATRIX m = IdentityMatrix();
    m._11 = 2.0f / width;
    // Maps pixel X to clip -1 and then adds half a pixel less the tie-break; for X = 0 and width
    // 640, this gives (1 - 1/64) / 640 - 1.
    m._41 = (1.0f - 2.0f * kTieBreak - 2.0f * static_cast<float>(viewport.X)) / width - 1.0f;
    m._22 = -2.0f / height;
    m._42 = 1.0f - (1.0f - 2.0f * kTieBreak - 2.0f * static_cast<float>(viewport.Y)) / height;
    return m;
}
