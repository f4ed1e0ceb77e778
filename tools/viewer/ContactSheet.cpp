/*
 * Shrinks each added picture to half size by averaging 2 by 2 blocks, stamps its frame number onto
 * that copy, and keeps the tiles in the order added. Compose lays the tiles out in rows of
 * kColumns on a kGround sheet, kGap texels apart. It takes the tile size from the first tile and
 * copies every tile at that size.
 */
#include "tools/viewer/ContactSheet.h"

#include "tools/gen/GenFont.h"

#include <algorithm>
#include <string>

namespace {

GenImage Halve(const GenImage& picture) {
    // Each side halves rounding down but stays at least 1, so a 5 by 1 picture gives 2 by 1.
    GenImage half(std::max(picture.width / 2, 1u), std::max(picture.height / 2, 1u), 0);
    for (uint32_t y = 0; y < half.height; ++y) {
        for (uint32_t x = 0; x < half.width; ++x) {
            // The clamps keep reads inside the picture: on a side of 1 the same texel is read
            // twice.
            const uint32_t x0 = std::min(2 * x, picture.width - 1);
            const uint32_t y0 = std::min(2 * y, picture.height - 1);
            const uint32_t x1 = std::min(x0 + 1, picture.width - 1);
            const uint32_t y1 = std::min(y0 + 1, picture.height - 1);
            const uint32_t texels[] = {picture.At(x0, y0), picture.At(x1, y0), picture.At(x0, y1),
                                       picture.At(x1, y1)};
            uint32_t average = 0;
            // Each of the four 8-bit channels, alpha included, is averaged on its own.
            for (int shift = 0; shift < 32; shift += 8) {
                // Starting at 2 makes the division by 4 round to nearest: texels 1, 2, 2, 2 give
                // (7 + 2) / 4 = 2.
                uint32_t sum = 2;
                for (uint32_t texel : texels)
                    sum += (texel >> shift) & 0xFF;
                // The sum is at most 4 * 255 + 2 = 1022, so the quotient fits in 8 bits and does
                // not spill into the next channel.
                average |= (sum / 4) << shift;
            }
            half.At(x, y) = average;
        }
    }
    return half;
}

} // namespace

void ContactSheet::Add(const GenImage& picture, int32_t frame) {
    m_vecTiles.push_back(Halve(picture));
    GenTextStyle label;
    label.scale = 2;
    label.outline = 1;
    label.outlineColour = kGround;
    DrawText(m_vecTiles.back(), 4, 4, std::to_string(frame), label);
}

GenImage ContactSheet::Compose() const {
    if (m_vecTiles.empty())
        return GenImage(1, 1, kGround);
    const uint32_t width = m_vecTiles[0].width, height = m_vecTiles[0].height;
    const uint32_t count = static_cast<uint32_t>(m_vecTiles.size());
    const uint32_t columns = std::min(count, kColumns);
    // Rows round up: 7 tiles in 5 columns give (7 + 4) / 5 = 2 rows.
    const uint32_t rows = (count + kColumns - 1) / kColumns;
    GenImage sheet(columns * (width + kGap) + kGap, rows * (height + kGap) + kGap, kGround);
    for (uint32_t i = 0; i < count; ++i) {
        // Tile 6 lands in column 1 of row 1, at left kGap + (width + kGap).
        const uint32_t left = kGap + (i % kColumns) * (width + kGap);
        const uint32_t top = kGap + (i / kColumns) * (height + kGap);
        for (uint32_t y = 0; y < height; ++y)
            std::copy_n(&m_vecTiles[i].pixels[size_t(y) * width], width, &sheet.At(left, top + y));
    }
    return sheet;
}
