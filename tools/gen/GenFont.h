// A small bitmap font of our own for texts drawn into the game's textures: the letters A to
// Z and a to z, the digits and a few signs, each 5 dots wide and 7 high on a 6-dot advance.
// A text is drawn with each dot a square of texels, filled with a colour that runs from top
// to bottom, inside an outline of another colour.
#pragma once

#include "tools/gen/GenImage.h"

#include <cstdint>
#include <string>

struct GenTextStyle {
    int scale = 1;   // texels per dot
    int outline = 0; // texels of outline round every dot
    uint32_t top = 0xFFFFFFFF, bottom = 0xFFFFFFFF;
    uint32_t outlineColour = 0xFF000000;
    int tall = 0; // texels per dot down, when it differs from across (0: the scale)
};

// Whether the font has the character (a blank counts).
bool GenFontHas(char c);
// The texels a text covers, its outline included.
int GenTextWidth(const std::string& text, const GenTextStyle& style);
int GenTextHeight(const GenTextStyle& style);
// Draws the text with the top left corner of its outline at (x, y) and returns the rectangle
// it covers. A character the font lacks is drawn as a hollow box.
GenCell DrawText(GenImage& image, int x, int y, const std::string& text, const GenTextStyle& style);
