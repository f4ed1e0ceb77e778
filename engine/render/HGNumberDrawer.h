// A non-negative integer as a row of digit cells in screen pixels (y down), placed by the
// world matrix. The digit d shows the cell first digit cell + d. Each digit after the first
// (from the right) moves left by its width less the spacing: a positive spacing draws the
// digits that many pixels over each other, a negative one leaves a gap.
#pragma once

#include "engine/render/HGTextureDrawer.h"

class HGNumberDrawer : public HGTextureDrawer {
public:
    // Takes the texture (HGTextureDrawer::Init), the cell of the digit 0 and the spacing.
    void Init(HGTextureSource* textures, const CString& textureName, int32_t firstDigitCell,
              int32_t spacing);
    // Values below 0 are drawn as 0.
    void SetValue(int32_t value) { m_nValue = value; }
    int32_t GetValue() const { return m_nValue; }
    int32_t GetFirstDigitCell() const { return m_nFirstDigitCell; }
    int32_t GetSpacing() const { return m_nSpacing; }

    // Draws nothing when a digit's cell lies outside the cell table. Leaves the cell at the
    // last digit drawn.
    void Draw() override;

private:
    int32_t m_nFirstDigitCell = 0;
    int32_t m_nValue = 0;
    int32_t m_nSpacing = 0;
};
