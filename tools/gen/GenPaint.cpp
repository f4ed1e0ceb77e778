/*
 * Builds the painting steps on GenImage's helpers. The round shapes share one scan that visits
 * every texel of the image and hands each one inside the radius its distance as a fraction of the
 * radius. Rectangular patterns hand their bars to FillRect, dots reuse BlendDisc, and rounded
 * boxes reuse FillRect and FillDisc. Tiles and stars take their colours and places from integer
 * hashes of a seed, so the same inputs give the same texels. PaintOver composites with straight,
 * unpremultiplied alpha.
 */
#include "tools/gen/GenPaint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Calls paint(texel, distance / radius) for every texel closer than the radius.
template <class Paint>
void ForEachInside(GenImage& image, float x, float y, float radius, float aspect, Paint paint) {
    for (uint32_t py = 0; py < image.height; ++py)
        for (uint32_t px = 0; px < image.width; ++px) {
            // Distances run from the texel's centre, and only the x offset is scaled; with aspect
            // 2, a texel 3 across counts as 6 away, so the shape is half as wide as it is tall.
            const float d = std::hypot((float(px) + 0.5f - x) * aspect, float(py) + 0.5f - y);
            // Strictly less: a radius of 0 paints nothing, a centre exactly at the radius is left
            // alone, and t stays below 1.
            if (d < radius)
                paint(image.At(px, py), d / radius);
        }
}

} // namespace

void PaintGlow(GenImage& image, float x, float y, float radius, float aspect, uint32_t colour,
               float strength) {
    ForEachInside(image, x, y, radius, aspect, [&](uint32_t& texel, float t) {
        // The weight falls with the square of 1 - t, so at half the radius it is a quarter of the
        // strength.
        texel = MixColour(texel, colour, strength * (1 - t) * (1 - t));
    });
}

void BlendDisc(GenImage& image, float x, float y, float radius, float aspect, uint32_t colour,
               float opacity) {
    ForEachInside(image, x, y, radius, aspect,
                  [&](uint32_t& texel, float) { texel = MixColour(texel, colour, opacity); });
}

void PaintStreaks(GenImage& image, const std::vector<GenStreak>& streaks, uint32_t colour,
                  float slope, float strength) {
    for (const GenStreak& s : streaks)
        for (int i = 0; i < int(s.length); ++i) {
            // Step i lies i texels left of the end point and i * slope rows towards row 0, rounded
            // to the nearest row; x is truncated towards zero.
            const int x = int(s.x) - i, y = int(std::lround(s.y - float(i) * slope));
            if (x < 0 || y < 0 || x >= int(image.width) || y >= int(image.height))
                continue;
            uint32_t& texel = image.At(uint32_t(x), uint32_t(y));
            // Step i mixes by strength times 1 - i / length; with length 4 the steps take strength
            // times 1, 0.75, 0.5 and 0.25.
            texel = MixColour(texel, colour, strength * (1 - float(i) / s.length));
        }
}

void PaintStripes(GenImage& image, const GenCell& rect, int width, int period, uint32_t colour,
                  bool horizontal) {
    const int from = horizontal ? rect.top : rect.left, to = horizontal ? rect.bottom : rect.right;
    // Each bar is cut at the far edge, so the last one may be narrower than `width`.
    for (int at = from; at < to; at += period) {
        const int end = std::min(at + width, to);
        FillRect(image,
                 horizontal ? GenCell{rect.left, at, rect.right, end}
                            : GenCell{at, rect.top, end, rect.bottom},
                 colour);
    }
}

void PaintDots(GenImage& image, const GenCell& rect, float radius, int spacing, uint32_t colour) {
    const float half = float(spacing) / 2;
    int row = 0;
    // Odd rows start half a spacing further right; with spacing 10 and left 0, row 0 has centres
    // at 5, 15, ... and row 1 at 10, 20, ...
    for (float y = float(rect.top) + half; y < float(rect.bottom); y += float(spacing), ++row)
        for (float x = float(rect.left) + half + (row % 2 ? half : 0); x < float(rect.right);
             x += float(spacing))
            BlendDisc(image, x, y, radius, 1, colour, 1);
}

void PaintStars(GenImage& image, const GenCell& area, int count, uint32_t seed, uint32_t colour) {
    // Sizes are floored at 1 so the modulo never divides by zero; an empty area puts every star at
    // its top left corner.
    const uint32_t width = uint32_t(std::max(area.right - area.left, 1));
    const uint32_t height = uint32_t(std::max(area.bottom - area.top, 1));
    for (int i = 0; i < count; ++i) {
        // One linear congruential step gives both coordinates, x from the bits above bit 8 and y
        // from those above bit 20.
        seed = seed * 1103515245u + 12345u;
        const int32_t x = area.left + int32_t((seed >> 8) % width);
        const int32_t y = area.top + int32_t((seed >> 20) % height);
        // A star off the image is dropped but still uses up its step, so the others keep their
        // places.
        if (x < 0 || y < 0 || x >= int32_t(image.width) || y >= int32_t(image.height))
            continue;
        uint32_t& texel = image.At(uint32_t(x), uint32_t(y));
        texel = MixColour(texel, colour, 0.5f + float(i % 3) * 0.2f);
    }
}

void PaintTiles(GenImage& image, const GenCell& area, const GenTiles& tiles) {
    const int64_t across = area.right - area.left;
    // Returning here also keeps the divisions and modulos below away from zero.
    if (across <= 0 || tiles.width <= 0 || tiles.height <= 0 || tiles.colours.empty())
        return;
    const int64_t shift = std::lround(tiles.offset * float(tiles.width));
    // Only the part of the area on the image is visited, and coordinates stay relative to the
    // area, so clipping does not move the pattern.
    for (int32_t y = std::max(area.top, 0); y < std::min(area.bottom, int32_t(image.height)); ++y)
        for (int32_t x = std::max(area.left, 0); x < std::min(area.right, int32_t(image.width));
             ++x) {
            const int64_t row = (y - area.top) / tiles.height;
            // Row k reads the pattern k * shift texels further along; the second modulo brings a
            // negative remainder (C++ keeps the sign) back into 0 to across - 1, wrapping tiles.
            const int64_t along = ((x - area.left + row * shift) % across + across) % across;
            const int64_t column = along / tiles.width;
            const int64_t tx = along % tiles.width, ty = (y - area.top) % tiles.height;
            // The tile's own width: the last tile of a row may be cut short by the area.
            const int64_t width = std::min<int64_t>(tiles.width, across - column * tiles.width);
            uint32_t& texel = image.At(uint32_t(x), uint32_t(y));
            // Grout is measured from the tile's own width: with across 50, width 20 and gap 2,
            // column 2 is 10 wide and its texels 8 and 9 are grout.
            if (tx >= width - tiles.gap || ty >= tiles.height - tiles.gap) {
                texel = tiles.grout;
                continue;
            }
            // The pick depends only on seed, row and column, so every texel of a tile gets the
            // same colour.
            uint32_t pick =
                tiles.seed * 2654435761u ^ uint32_t(row) * 40503u ^ uint32_t(column) * 2246822519u;
            pick ^= pick >> 15;
            pick *= 2246822519u;
            pick ^= pick >> 13;
            texel = tiles.colours[pick % tiles.colours.size()];
            // Top and left are tested first, so where both bands meet the lighter one wins;
            // lighter mixes 25% towards white, darker 30% towards black, both keeping the alpha.
            if (tx < tiles.bevel || ty < tiles.bevel)
                texel = MixColour(texel, texel | 0x00FFFFFF, 0.25f);
            else if (tx >= width - tiles.gap - tiles.bevel ||
                     ty >= tiles.height - tiles.gap - tiles.bevel)
                texel = MixColour(texel, texel & 0xFF000000, 0.3f);
        }
}

void PaintHills(GenImage& image, float base, const std::vector<GenWave>& waves, uint32_t colour) {
    // The line is sampled at a few places across each column, so that a texel it crosses is
    // mixed by the share of it that lies below the line: a sky's hills show smooth outlines
    // rather than steps when the game stretches the picture over the view.
    constexpr int kSamples = 4;
    std::vector<float> lines(kSamples);
    for (uint32_t x = 0; x < image.width; ++x) {
        for (int i = 0; i < kSamples; ++i) {
            // The four samples sit at the centres of equal slices of the column: 0.125, 0.375,
            // 0.625 and 0.875 for column 0.
            const float at = float(x) + (float(i) + 0.5f) / float(kSamples);
            lines[size_t(i)] = base;
            for (const GenWave& wave : waves)
                lines[size_t(i)] += wave.height * std::sin(at / wave.length);
        }
        for (uint32_t y = 0; y < image.height; ++y) {
            float below = 0;
            for (const float line : lines)
                below += std::clamp(float(y) + 1 - line, 0.0f, 1.0f);
            below /= float(kSamples);
            if (below >= 1)
                image.At(x, y) = colour;
            else if (below > 0)
                image.At(x, y) = MixColour(image.At(x, y), colour, below);
        }
    }
}

void FillRoundedBox(GenImage& image, const GenCell& box, int radius, uint32_t colour) {
    // The two overlapping bars cover all but the corner squares, which the discs centred a radius
    // in from each corner round off.
    FillRect(image, {box.left + radius, box.top, box.right - radius, box.bottom}, colour);
    FillRect(image, {box.left, box.top + radius, box.right, box.bottom - radius}, colour);
    const float r = float(radius);
    for (const float x : {float(box.left) + r, float(box.right) - r})
        for (const float y : {float(box.top) + r, float(box.bottom) - r})
            FillDisc(image, x, y, r, colour);
}

void PaintArrow(GenImage& image, const GenCell& box, int outline, uint32_t outlineColour,
                uint32_t top, uint32_t bottom) {
    const int height = box.bottom - box.top, half = height / 2;
    // Reach per row of distance from the top or bottom: with height 10 and width 20, half is 5 and
    // across is 4, so row 2 reaches 8 texels and row 5 all 20.
    const float across = float(box.right - box.left) / float(std::max(half, 1));
    for (int row = 0; row < height; ++row) {
        const int reach = int(float(half - std::abs(row - half)) * across);
        const int y = box.top + row;
        FillRect(image, {box.left, y, box.left + reach, y + 1}, outlineColour);
        // The fill is inset by the outline on each side and skipped in the outline rows; its
        // colour runs from top at row 0 to bottom at the last row.
        if (row >= outline && row <= height - outline)
            FillRect(image, {box.left + outline, y, box.left + reach - outline, y + 1},
                     MixColour(top, bottom, float(row) / float(std::max(height - 1, 1))));
    }
}

void PaintOver(GenImage& image, const GenImage& picture, int32_t left, int32_t top) {
    for (uint32_t y = 0; y < picture.height; ++y)
        for (uint32_t x = 0; x < picture.width; ++x) {
            // Widened to 64 bits so that left plus x cannot overflow before the bounds test.
            const int64_t ix = int64_t{left} + x, iy = int64_t{top} + y;
            if (ix < 0 || iy < 0 || ix >= int64_t{image.width} || iy >= int64_t{image.height})
                continue;
            uint32_t& under = image.At(uint32_t(ix), uint32_t(iy));
            const uint32_t over = picture.At(x, y);
            const float a = float(over >> 24) / 255, b = float(under >> 24) / 255;
            // Alpha over: a = 0.5 over b = 0.5 gives 0.75.
            const float alpha = a + b * (1 - a);
            uint32_t mixed = uint32_t(std::lround(alpha * 255)) << 24;
            for (int shift = 0; shift < 24; shift += 8) {
                const float above = float(over >> shift & 0xFF);
                const float below = float(under >> shift & 0xFF);
                // Dividing by the new alpha undoes the weighting: red 255 at 0.5 over black at 0.5
                // gives 127.5 / 0.75 = 170; when both texels are transparent the channel is 0.
                const float channel = alpha > 0 ? (above * a + below * b * (1 - a)) / alpha : 0;
                mixed |= uint32_t(std::lround(channel)) << shift;
            }
            under = mixed;
        }
}
