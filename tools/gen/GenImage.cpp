/*
 * Builds and paints 32-bit pixel buffers and encodes them as BMP, PNG or DDS bytes, along with the
 * text cell table. A pixel holds alpha in its top byte, then red, green and blue, as the PNG
 * channel order and the DDS masks below read it. FillRect clips to the image, and DrawDigit and
 * PaintGradient draw through it, so their rectangles may run past the edges. The encoders write
 * their own headers with PutU16 and PutU32. The DDS writer adds a full mip chain made by repeated
 * HalfSize calls.
 */
#include "tools/gen/GenImage.h"

#include "tools/gen/GenBytes.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Shift 0 gives blue, 8 green, 16 red and 24 alpha.
uint8_t Channel(uint32_t pixel, int shift) {
    return uint8_t((pixel >> shift) & 0xFF);
}

// The next smaller mip level: each pixel the average of a 2 by 2 block (of the one row or
// column that is left once a side has reached 1).
GenImage HalfSize(const GenImage& image) {
    // A side of 1 stays 1 and is not averaged along: 4x1 becomes 2x1 with sx = 2 and sy = 1, so
    // each new pixel is the mean of two.
    GenImage half(std::max(image.width / 2, 1u), std::max(image.height / 2, 1u), 0);
    const uint32_t sx = image.width > 1 ? 2 : 1, sy = image.height > 1 ? 2 : 1;
    for (uint32_t y = 0; y < half.height; ++y)
        for (uint32_t x = 0; x < half.width; ++x) {
            uint32_t result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                uint32_t sum = 0;
                for (uint32_t dy = 0; dy < sy; ++dy)
                    for (uint32_t dx = 0; dx < sx; ++dx)
                        sum += Channel(image.At(x * sx + dx, y * sy + dy), shift);
                const uint32_t count = sx * sy;
                // Adding count/2 rounds to the nearest value: channels 1 and 2 over a count of 2
                // give (3+1)/2 = 2, not 1.
                result |= ((sum + count / 2) / count) << shift;
            }
            half.At(x, y) = result;
        }
    return half;
}

// The 3 by 5 block font: one row per string, '#' set.
const char* const kDigits[10][5] = {
    {"###", "# #", "# #", "# #", "###"}, {" # ", "## ", " # ", " # ", "###"},
    {"###", "  #", "###", "#  ", "###"}, {"###", "  #", "###", "  #", "###"},
    {"# #", "# #", "###", "  #", "  #"}, {"###", "#  ", "###", "  #", "###"},
    {"###", "#  ", "###", "# #", "###"}, {"###", "  #", "  #", "  #", "  #"},
    {"###", "# #", "###", "# #", "###"}, {"###", "# #", "###", "  #", "###"},
};

} // namespace

// The pixel count is computed in size_t, so width times height does not wrap at 32 bits.
GenImage::GenImage(uint32_t width, uint32_t height, uint32_t fill)
    : width(width), height(height), pixels(size_t(width) * height, fill) {}

uint32_t MixColour(uint32_t from, uint32_t to, float t) {
    uint32_t pixel = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float a = Channel(from, shift), b = Channel(to, shift);
        // Each channel is mixed on its own and rounded: 0 to 255 at t = 0.5 gives lround(127.5) =
        // 128; t 0 gives from and t 1 gives to.
        pixel |= uint32_t(std::lround(a + (b - a) * t)) << shift;
    }
    return pixel;
}

bool IsPowerOfTwo(uint32_t value) {
    // value & (value-1) clears the lowest set bit, leaving 0 only when one bit was set: 64 & 63 =
    // 0, but 48 & 47 = 32.
    return value != 0 && (value & (value - 1)) == 0;
}

void FillRect(GenImage& image, const GenCell& rect, uint32_t colour) {
    // The half-open rectangle is clamped to the image, so parts outside it are skipped and an
    // inverted rectangle draws nothing.
    const int32_t w = int32_t(image.width), h = int32_t(image.height);
    for (int32_t y = std::max(rect.top, 0); y < std::min(rect.bottom, h); ++y)
        for (int32_t x = std::max(rect.left, 0); x < std::min(rect.right, w); ++x)
            image.At(uint32_t(x), uint32_t(y)) = colour;
}

void FillChecker(GenImage& image, uint32_t side, uint32_t colourA, uint32_t colourB) {
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x)
            image.At(x, y) = ((x / side + y / side) % 2) ? colourB : colourA;
}

void FillDisc(GenImage& image, float x, float y, float radius, uint32_t colour) {
    PaintRadial(image, x, y, radius, colour, colour);
}

void PaintRadial(GenImage& image, float x, float y, float radius, uint32_t inner, uint32_t outer) {
    for (uint32_t py = 0; py < image.height; ++py)
        for (uint32_t px = 0; px < image.width; ++px) {
            // Distance is measured from each pixel's centre: a radius-1 disc at (2,2) covers the
            // four pixels around that corner. Pixels with t >= 1 are left untouched, so the edge
            // is hard and outer is only approached.
            const float t = std::hypot(float(px) + 0.5f - x, float(py) + 0.5f - y) / radius;
            if (t < 1)
                image.At(px, py) = MixColour(inner, outer, t);
        }
}

void PaintGradient(GenImage& image, const GenCell& rect, uint32_t from, uint32_t to,
                   bool horizontal) {
    // There is one stripe per texel across (or down); the first gets exactly from and the last
    // exactly to, e.g. 5 stripes at t 0, .25, .5, .75 and 1.
    const int32_t steps = horizontal ? rect.right - rect.left : rect.bottom - rect.top;
    for (int32_t i = 0; i < steps; ++i) {
        const uint32_t colour = MixColour(from, to, float(i) / float(std::max(steps - 1, 1)));
        if (horizontal)
            FillRect(image, {rect.left + i, rect.top, rect.left + i + 1, rect.bottom}, colour);
        else
            FillRect(image, {rect.left, rect.top + i, rect.right, rect.top + i + 1}, colour);
    }
}

void DrawDigit(GenImage& image, int digit, const GenCell& rect, uint32_t colour) {
    // Multiplying before dividing gives cells that tile the rectangle without gaps: a width of 10
    // gives columns 0-3, 3-6 and 6-10.
    const int32_t w = rect.right - rect.left, h = rect.bottom - rect.top;
    for (int32_t row = 0; row < 5; ++row)
        for (int32_t column = 0; column < 3; ++column)
            if (kDigits[digit][row][column] == '#')
                FillRect(image,
                         {rect.left + w * column / 3, rect.top + h * row / 5,
                          rect.left + w * (column + 1) / 3, rect.top + h * (row + 1) / 5},
                         colour);
}

std::string EncodeBmp(const GenImage& image) {
    // BMP rows are padded to a multiple of 4 bytes: width 5 is 15 bytes, so the stride is 16.
    const uint32_t stride = (image.width * 3 + 3) / 4 * 4;
    const uint32_t dataSize = stride * image.height;
    std::string out;
    out += "BM";
    // The file size is the 14-byte file header plus the 40-byte info header plus the pixels.
    PutU32(out, 54 + dataSize);
    PutU32(out, 0);
    PutU32(out, 54); // pixels after the two headers
    PutU32(out, 40); // BITMAPINFOHEADER
    PutU32(out, image.width);
    PutU32(out, image.height); // positive: bottom-up
    PutU16(out, 1);
    PutU16(out, 24);
    PutU32(out, 0); // uncompressed
    PutU32(out, dataSize);
    PutU32(out, 2835); // 72 dots per inch
    PutU32(out, 2835);
    PutU32(out, 0);
    PutU32(out, 0);
    // Rows go from last to first because the height is positive; each texel is written as blue,
    // green, red, and alpha is dropped.
    for (uint32_t row = image.height; row-- > 0;) {
        const size_t start = out.size();
        for (uint32_t x = 0; x < image.width; ++x) {
            const uint32_t p = image.At(x, row);
            out += char(Channel(p, 0));
            out += char(Channel(p, 8));
            out += char(Channel(p, 16));
        }
        // Pads the row with zero bytes up to the stride.
        out.append(start + stride - out.size(), '\0');
    }
    return out;
}

bool EncodePng(const GenImage& image, std::string& bytes, std::string& error) {
    bytes.clear();
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = image.width;
    png.height = image.height;
    png.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba;
    rgba.reserve(image.pixels.size() * 4);
    for (uint32_t p : image.pixels)
        rgba.insert(rgba.end(), {Channel(p, 16), Channel(p, 8), Channel(p, 0), Channel(p, 24)});
    png_alloc_size_t size = 0;
    // With a null buffer, libpng's simplified API only reports the size the PNG needs; the second
    // call writes into the buffer sized from it.
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, rgba.data(), 0, nullptr)) {
        error = std::string("PNG: ") + png.message;
        return false;
    }
    bytes.resize(size);
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, rgba.data(), 0, nullptr)) {
        error = std::string("PNG: ") + png.message;
        bytes.clear();
        return false;
    }
    // The second call sets size to the bytes it wrote, so the buffer is trimmed to that.
    bytes.resize(size);
    return true;
}

std::string EncodeDds(const GenImage& image) {
    // Halving stops at 1x1: 4x2 gives 4x2, 2x1 and 1x1, the three levels whose count the header
    // records.
    std::vector<GenImage> levels = {image};
    while (levels.back().width > 1 || levels.back().height > 1)
        levels.push_back(HalfSize(levels.back()));

    std::string out = "DDS ";
    PutU32(out, 124);
    PutU32(out, 0x1 | 0x2 | 0x4 | 0x8 | 0x1000 | 0x20000); // caps, size, pitch, format, mips
    PutU32(out, image.height);
    PutU32(out, image.width);
    PutU32(out, image.width * 4); // pitch
    PutU32(out, 0);               // depth
    PutU32(out, uint32_t(levels.size()));
    // Eleven reserved header words.
    for (int i = 0; i < 11; ++i)
        PutU32(out, 0);
    // Pixel format: 32-bit RGB with alpha.
    PutU32(out, 32);
    PutU32(out, 0x1 | 0x40);
    PutU32(out, 0);
    PutU32(out, 32);
    PutU32(out, 0x00FF0000);
    PutU32(out, 0x0000FF00);
    PutU32(out, 0x000000FF);
    PutU32(out, 0xFF000000);
    PutU32(out, 0x1000 | 0x8 | 0x400000); // texture, complex, mip map
    for (int i = 0; i < 4; ++i)
        PutU32(out, 0);
    // Each level's pixels go out as little-endian words, so the bytes come out blue, green, red,
    // alpha, as the masks above describe.
    for (const GenImage& level : levels)
        for (uint32_t pixel : level.pixels)
            PutU32(out, pixel);
    return out;
}

std::string FormatCellTable(const std::vector<GenCell>& cells) {
    std::string text;
    for (const GenCell& cell : cells)
        for (int32_t value : {cell.left, cell.top, cell.right, cell.bottom})
            text += std::to_string(value) + "\r\n";
    return text;
}
