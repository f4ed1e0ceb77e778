/*
 * Builds a number's digits as pre-transformed screen vertices, two triangles per digit, from the
 * rightmost digit leftward. It then shifts the whole row by the alignment and hands it to
 * PlaceOnScreen and DrawPrimitives in one call. The buffer holds ten digits, enough for any
 * non-negative int32.
 */
#include "engine/render/HGNumberDrawer.h"

#include <algorithm>

namespace {

struct NumberVertex {
    float x, y, z, rhw;
    D3DCOLOR color;
    float u, v;
};

constexpr DWORD kNumberFVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
// The digits of the largest int32.
constexpr size_t kMaxDigits = 10;

} // namespace

void HGNumberDrawer::Init(HGTextureSource* textures, const CString& textureName,
                          int32_t firstDigitCell, int32_t spacing) {
    HGTextureDrawer::Init(textures, textureName);
    m_nFirstDigitCell = firstDigitCell;
    m_nSpacing = spacing;
}

void HGNumberDrawer::Draw() {
    HGCellFrame first;
    // The digit 0 cell must exist: its height sets the vertical alignment of every digit.
    if (!GetCellFrame(m_nFirstDigitCell, first))
        return;
    const D3DCOLOR color = GetDiffuseColor();
    NumberVertex vertices[6 * kMaxDigits];
    size_t count = 0;
    // From the least significant digit leftward; the cursor is the current digit's right edge.
    int64_t cursor = 0;
    // Negative values become 0, and the do-while draws one digit for 0.
    int32_t rest = std::max(m_nValue, 0);
    do {
        const int64_t cell = int64_t{m_nFirstDigitCell} + rest % 10;
        HGCellFrame frame;
        // A missing digit cell stops the whole draw; m_nCell keeps the last digit that had a cell.
        if (!GetCellFrame(cell, frame))
            return;
        m_nCell = static_cast<int16_t>(cell);
        const float left = static_cast<float>(cursor - frame.Width());
        const float right = static_cast<float>(cursor);
        const float h = static_cast<float>(frame.Height());
        const NumberVertex corners[] = {
            {left, h, 0, 1, color, frame.uL, frame.vB},
            {left, 0, 0, 1, color, frame.uL, frame.vT},
            {right, h, 0, 1, color, frame.uR, frame.vB},
            {right, h, 0, 1, color, frame.uR, frame.vB},
            {left, 0, 0, 1, color, frame.uL, frame.vT},
            {right, 0, 0, 1, color, frame.uR, frame.vT},
        };
        std::copy(std::begin(corners), std::end(corners), vertices + count);
        count += 6;
        // Example: digits 12 pixels wide with spacing 2 move the cursor to -10 after the first and
        // -20 after the second.
        cursor -= frame.Width() - m_nSpacing;
        rest /= 10;
    } while (rest > 0);

    // The whole advance; the row ends on the origin before the alignment moves it.
    const int64_t advance = -cursor;
    int64_t ox = 0;
    // Left alignment shifts the row right by the whole advance, center by half of it (advance 20
    // gives 10); any other alignment leaves the row ending at the origin.
    if (m_nHorizontalAlign == ALIGN_LEFT)
        ox = advance;
    else if (m_nHorizontalAlign == ALIGN_CENTER)
        ox = advance / 2;
    // The vertical offset comes from AlignPixels with the height of the digit 0 cell.
    const int64_t oy = AlignPixels(m_nVerticalAlign, ALIGN_BOTTOM, first.Height());
    PlaceOnScreen(vertices, count, ox, oy, 0.5f);
    // Six vertices per digit make two triangles, hence count / 3.
    DrawPrimitives(kNumberFVF, D3DPT_TRIANGLELIST, static_cast<UINT>(count / 3), vertices,
                   sizeof(NumberVertex));
}
