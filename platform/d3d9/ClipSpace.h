// Direct3D's screen conventions, reproduced in one place. The device sets OpenGL's clip control
// to (upper-left origin, depth 0..1): clip-space depth runs 0..w as in Direct3D, and window row
// 0 is the top row, so every surface is stored with row 0 at the top as Direct3D stores it (and
// the facing of triangles is judged as Direct3D judges it on screen). What is left is Direct3D
// 9's pixel centres, which lie on integer coordinates where OpenGL's lie half a pixel further,
// and its fill rule: a pixel whose centre lies exactly on an edge belongs to the triangle when
// the edge is a top or left one. OpenGL leaves that tie to the implementation, so geometry is
// moved up and left by kTieBreak of a pixel: enough to outlast the rasteriser's snapping of
// vertices to 1/256 of a pixel, and too little to change any coverage but such ties.
#pragma once

#include "platform/d3d9/D3D9Types.h"

constexpr float kTieBreak = 1.0f / 128.0f;

// The projection to give OpenGL for transformed vertices: Direct3D's, followed by a shift of
// half a pixel (less the tie-break) right and down in a viewport of the given size.
D3DMATRIX ProjectionWithPixelCentres(const D3DMATRIX& projection, DWORD viewportWidth,
                                     DWORD viewportHeight);

// The projection for pre-transformed vertices, whose x and y are render-target pixels (y down)
// with centres on integers and whose z is the depth itself.
D3DMATRIX ScreenPixelsToClip(const D3DVIEWPORT9& viewport);
