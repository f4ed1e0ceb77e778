// Images for textures: 32-bit pixels 0xAARRGGBB, row 0 at the top, with a few painting
// helpers, and the encoders for the three file types the game's textures come in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GenImage {
    GenImage(uint32_t width, uint32_t height, uint32_t fill);

    uint32_t& At(uint32_t x, uint32_t y) { return pixels[size_t(y) * width + x]; }
    uint32_t At(uint32_t x, uint32_t y) const { return pixels[size_t(y) * width + x]; }

    uint32_t width, height;
    std::vector<uint32_t> pixels;
};

// A rectangle of an image in texels: left and top inside, right and bottom just outside.
struct GenCell {
    int32_t left, top, right, bottom;
};

bool IsPowerOfTwo(uint32_t value);

// The colour t (0 to 1) of the way from `from` to `to`, each channel (alpha too) on a straight
// line.
uint32_t MixColour(uint32_t from, uint32_t to, float t);

// Paints the rectangle (clipped to the image) in one colour.
void FillRect(GenImage& image, const GenCell& rect, uint32_t colour);
// Alternating squares of the given side.
void FillChecker(GenImage& image, uint32_t side, uint32_t colourA, uint32_t colourB);
// A disc centred on (x, y) in one colour; texels count as inside by their centres.
void FillDisc(GenImage& image, float x, float y, float radius, uint32_t colour);
// A disc whose colour (alpha included) runs from inner at its centre to outer at its edge.
void PaintRadial(GenImage& image, float x, float y, float radius, uint32_t inner, uint32_t outer);
// The rectangle in colours that run from `from` at its top (left when horizontal) to `to` at
// its bottom (right) texel.
void PaintGradient(GenImage& image, const GenCell& rect, uint32_t from, uint32_t to,
                   bool horizontal);
// The digit (0 to 9) filling the rectangle, drawn in a 3 by 5 block font.
void DrawDigit(GenImage& image, int digit, const GenCell& rect, uint32_t colour);

// Encoded files; the encoders take any size (the data set demands powers of two).
// BMP: 24 bits per pixel, bottom-up rows; alpha is dropped.
std::string EncodeBmp(const GenImage& image);
// PNG: 8-bit RGBA. False with a message when libpng fails.
bool EncodePng(const GenImage& image, std::string& bytes, std::string& error);
// DDS: uncompressed A8R8G8B8 with every mip level down to 1 by 1, each the 2 by 2 average of
// the level above.
std::string EncodeDds(const GenImage& image);

// A cell table (.tdf): four lines per cell, left, top, right, bottom, CR LF line ends.
std::string FormatCellTable(const std::vector<GenCell>& cells);
