/*
 * Keeps a list of every living clipper and maps screen points onto a clipper's mask. The
 * constructor appends the clipper and the destructor removes it, so CollectClippers sees just the
 * clippers alive at the call, in construction order. Clip inverts the world matrix and reads the
 * cell on every call, so a change to either takes effect at the next sprite.
 */
#include "engine/render/HGClipperDrawer.h"

#include <algorithm>

namespace {

// Every living clipper in creation order. Never destroyed, so that clippers destroyed late at
// exit still find it.
std::vector<HGClipperDrawer*>& Clippers() {
    static auto* clippers = new std::vector<HGClipperDrawer*>;
    return *clippers;
}

} // namespace

HGClipperDrawer::HGClipperDrawer() {
    Clippers().push_back(this);
}

HGClipperDrawer::~HGClipperDrawer() {
    // std::erase removes every entry equal to this; the constructor added it once, so only its own
    // entry goes.
    std::erase(Clippers(), this);
}

int32_t HGClipperDrawer::SetRange(int32_t low, int32_t high) {
    m_nLow = low;
    m_nHigh = high;
    return 1;
}

bool HGClipperDrawer::Masks(int32_t priority) const {
    const auto value = static_cast<uint32_t>(priority);
    // Example: range 0 to 100 with priority -1 gives 4294967295, outside; a range of -10 to -1
    // masks exactly the priorities -10 to -1, as 4294967286 to 4294967295.
    return static_cast<uint32_t>(m_nLow) <= value && value <= static_cast<uint32_t>(m_nHigh);
}

// The out-parameters are filled with FAR_OUTSIDE before anything can fail, so each early return
// leaves them there.
int32_t HGClipperDrawer::Clip(float x, float y, float* u, float* v) const {
    *u = FAR_OUTSIDE;
    *v = FAR_OUTSIDE;
    D3DXMATRIX inverse;
    HGCellFrame frame;
    if (!D3DXMatrixInverse(&inverse, nullptr, &m_matWorld) || !GetCellFrame(m_nCell, frame))
        return 0;
    D3DXMATRIX half;
    D3DXMatrixTranslation(&half, 0.5f, 0.5f, 0);
    // D3DX multiplies row vectors left to right, so the point is moved by half a pixel first and
    // then taken into the clipper's own pixels.
    const D3DXMATRIX toCell = half * inverse;
    D3DXVECTOR4 point(x, y, 0, 1);
    D3DXVec4Transform(&point, &point, &toCell);
    const HGTextureCell& cell = frame.texels;
    float pu = point.x -
               static_cast<float>(AlignPixels(m_nHorizontalAlign, ALIGN_RIGHT, frame.Width())) +
               static_cast<float>(cell.left);
    const float pv =
        point.y - static_cast<float>(AlignPixels(m_nVerticalAlign, ALIGN_BOTTOM, frame.Height())) +
        static_cast<float>(cell.top);
    // Mirrors within the cell: with left 10 and right 42, pu 12 becomes 40; the sum is widened to
    // 64 bits so it cannot overflow.
    if (m_nFlip)
        pu = static_cast<float>(int64_t{cell.left} + cell.right) - pu;
    *u = std::clamp(pu / frame.textureWidth, -FAR_OUTSIDE, FAR_OUTSIDE);
    *v = std::clamp(pv / frame.textureHeight, -FAR_OUTSIDE, FAR_OUTSIDE);
    return 1;
}

void CollectClippers(int32_t priority, std::vector<HGClipperDrawer*>& clippers) {
    // Cleared first, so entries from an earlier call never mix in.
    clippers.clear();
    for (HGClipperDrawer* clipper : Clippers())
        if (clipper->Masks(priority))
            clippers.push_back(clipper);
}
