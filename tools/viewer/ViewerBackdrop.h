// What the viewer draws behind the model, first in every frame: the whole picture cleared to a
// neutral grey (or another colour, as portraits ask), so that nothing of the frame before stays
// and dark and light parts both show, and, when asked, a floor on y = 0: a checkerboard of
// half-unit squares six units on a side, centred under the model, on which its feet and its shadow
// can be judged.
#pragma once

#include "engine/render/HGDrawable.h"

#include <cstdint>
#include <vector>

class ViewerBackdrop : public HGDrawable {
public:
    static constexpr D3DCOLOR kBackground = 0xFF5C636B;
    static constexpr D3DCOLOR kFloorLight = 0xFF9A9A94;
    static constexpr D3DCOLOR kFloorDark = 0xFF7E7E7A;

    ViewerBackdrop();

    void ShowFloor(bool shown) { m_bFloor = shown; }
    bool IsFloorShown() const { return m_bFloor; }
    void SetColour(D3DCOLOR colour) { m_Colour = colour; }

    void Draw() override;

private:
    struct FloorVertex {
        float x, y, z;
        D3DCOLOR colour;
    };
    std::vector<FloorVertex> m_vecFloor;
    bool m_bFloor = false;
    D3DCOLOR m_Colour = kBackground;
};
