// Painting steps for backgrounds and menus, beyond GenImage's basic ones. Positions are in
// texels; a texel counts as inside a round shape by its centre, distances along x are
// multiplied by `aspect` (so a shape drawn with aspect 4/3 on an image that the game stretches
// 4/3 times as far across as down shows round).
#pragma once

#include "tools/gen/GenImage.h"

#include <vector>

// Mixes every texel within the radius towards the colour, by strength at the centre falling
// off with the square of the distance to nothing at the edge.
void PaintGlow(GenImage& image, float x, float y, float radius, float aspect, uint32_t colour,
               float strength);
// Mixes every texel within the radius towards the colour by `opacity` (1 paints it).
void BlendDisc(GenImage& image, float x, float y, float radius, float aspect, uint32_t colour,
               float opacity);

// A streak of wind: a line of `length` texels ending at (x, y), rising by `slope` texels per
// texel towards its right end, mixed in by `strength` at that end fading to nothing at the left.
struct GenStreak {
    float x, y, length;
};
void PaintStreaks(GenImage& image, const std::vector<GenStreak>& streaks, uint32_t colour,
                  float slope, float strength);

// `count` stars in the area, always at the same texels for the same seed, each mixed towards
// the colour by 0.5, 0.7 or 0.9 in turn.
void PaintStars(GenImage& image, const GenCell& area, int count, uint32_t seed, uint32_t colour);

// A wave of a hill line: height (texels) and the texels per radian of its sine.
struct GenWave {
    float height, length;
};
// Paints below the line y = base + the sum of the waves' height * sin(x / length): texels wholly
// below it take the colour, texels the line crosses are mixed towards it by the share of them
// that lies below the line.
void PaintHills(GenImage& image, float base, const std::vector<GenWave>& waves, uint32_t colour);

// Tiles laid in rows over an area: stones, planks, bricks, floor tiles, slats. Each tile is
// `width` by `height` texels of which the last `gap` columns and rows are grout; row k is
// shifted right by k times `offset` tile widths (0.5 for bricks). Tiles leaving the area's right
// side come back on its left, so an area whose height is a whole number of rows, as many as
// make the shifts come round, repeats seamlessly. Each tile takes one of the colours, picked
// by the seed; `bevel` texels along its top and left are lighter, along its bottom and right
// darker.
struct GenTiles {
    int width, height, gap;
    float offset;
    std::vector<uint32_t> colours;
    uint32_t grout;
    uint32_t seed;
    int bevel;
};
void PaintTiles(GenImage& image, const GenCell& area, const GenTiles& tiles);
// Bars `width` texels wide across the rectangle, one every `period` texels from its left edge
// (from its top edge when horizontal).
void PaintStripes(GenImage& image, const GenCell& rect, int width, int period, uint32_t colour,
                  bool horizontal);
// Discs of the radius in rows `spacing` texels apart, centres `spacing` apart along each row,
// every other row shifted by half of it; the first centre lies half the spacing inside the
// rectangle's top left corner, the last within the rectangle.
void PaintDots(GenImage& image, const GenCell& rect, float radius, int spacing, uint32_t colour);

// A box with corners rounded by the radius.
void FillRoundedBox(GenImage& image, const GenCell& box, int radius, uint32_t colour);

// A triangle pointing right, filling the box's height and reaching its right edge at its
// middle row: an outline of `outline` texels in one colour around a fill that runs from `top`
// to `bottom`.
void PaintArrow(GenImage& image, const GenCell& box, int outline, uint32_t outlineColour,
                uint32_t top, uint32_t bottom);

// The picture laid over the image with its top left corner at (left, top), each texel mixed in
// by its alpha (what lies outside the image is left out).
void PaintOver(GenImage& image, const GenImage& picture, int32_t left, int32_t top);
