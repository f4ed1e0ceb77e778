/*
 * Works out byte offsets within a vertex from its format flags, laid out in a fixed order:
 * position, normal, diffuse colour, then texture sets. It also counts the vertices a number of
 * primitives uses.
 */
#include "platform/d3d9/VertexLayout.h"

bool ParseVertexFormat(DWORD fvf, VertexLayout* layout) {
    constexpr DWORD kDrawable =
        D3DFVF_POSITION_MASK | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEXCOUNT_MASK;
    const DWORD position = fvf & D3DFVF_POSITION_MASK;
    const UINT sets = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    // Refuses any flag outside kDrawable, any position other than XYZ or XYZRHW, and more than
    // eight texture sets.
    if ((fvf & ~kDrawable) != 0 || (position != D3DFVF_XYZ && position != D3DFVF_XYZRHW) ||
        sets > 8)
        return false;
    VertexLayout l{};
    l.pretransformed = position == D3DFVF_XYZRHW;
    // XYZRHW is four floats and XYZ is three.
    UINT offset = l.pretransformed ? 16 : 12;
    l.normal = (fvf & D3DFVF_NORMAL) != 0;
    // An offset is set even when its element is absent, where it equals the next element's offset,
    // so it is meaningful only when its flag is set.
    l.normalOffset = offset;
    offset += l.normal ? 12 : 0;
    l.diffuse = (fvf & D3DFVF_DIFFUSE) != 0;
    l.diffuseOffset = offset;
    offset += l.diffuse ? 4 : 0;
    l.textureSets = sets;
    l.textureOffset = offset;
    // Example: XYZ with a normal, a diffuse colour and one texture set gives normal offset 12,
    // diffuse offset 24, texture offset 28 and size 36.
    l.size = offset + sets * 8;
    *layout = l;
    return true;
}

UINT VerticesForPrimitives(D3DPRIMITIVETYPE type, UINT count) {
    if (count == 0)
        return 0;
    switch (type) {
    case D3DPT_POINTLIST:
        return count;
    case D3DPT_LINELIST:
        return count * 2;
    case D3DPT_LINESTRIP:
        // Strips and fans share vertices: a three-triangle strip uses 5 and a three-segment line
        // strip uses 4.
        return count + 1;
    case D3DPT_TRIANGLELIST:
        return count * 3;
    case D3DPT_TRIANGLESTRIP:
    case D3DPT_TRIANGLEFAN:
        return count + 2;
    }
    return 0;
}
