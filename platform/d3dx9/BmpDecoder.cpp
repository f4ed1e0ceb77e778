// Windows bitmaps: uncompressed 1-, 4- and 8-bit palettised, 16- and 32-bit (with or without
// bit-field masks) and 24-bit images, stored bottom-up or top-down.
#include "platform/d3dx9/ImageFormats.h"

#include <algorithm>

namespace {

// The file header comes before the info header, whose size is read at offset 14.
constexpr size_t kFileHeader = 14;
constexpr DWORD kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kJpeg = 4, kPng = 5,
                kAlphaBitFields = 6;

const char* const kRead = "uncompressed bitmaps of 1, 4, 8, 16, 24 or 32 bits, with or without "
                          "bit fields, are read";

bool Refuse(std::string& error, const std::string& what) {
    return ImageError(error, "BMP", what + " are not read; " + kRead);
}

} // namespace

bool DecodeBmp(ImageBytes file, ImageInfo& info, std::vector<ImageLevel>* levels,
               std::string& error) {
    // The file header and the smallest info header together cover every fixed-offset read below,
    // up to the colour count at 46.
    if (file.size() < kFileHeader + 40) {
        return ImageError(error, "BMP", "the file is truncated");
    }
    const DWORD headerSize = ReadU32(file, 14);
    if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 108 &&
        headerSize != 124) {
        return ImageError(error, "BMP",
                          "header of " + std::to_string(headerSize) + " bytes is not supported");
    }
    // The cast to LONG makes the values signed: a stored height of 0xFFFFFF00 reads as -256,
    // meaning 256 rows stored top-down.
    const long long width = static_cast<LONG>(ReadU32(file, 18));
    const long long signedHeight = static_cast<LONG>(ReadU32(file, 22));
    const bool topDown = signedHeight < 0;
    const long long height = topDown ? -signedHeight : signedHeight;
    const DWORD bits = ReadU16(file, 28);
    const DWORD compression = ReadU32(file, 30);
    if (compression == kRle8 || compression == kRle4) {
        return Refuse(error, "RLE-compressed bitmaps");
    }
    if (compression == kJpeg || compression == kPng) {
        return Refuse(error,
                      compression == kJpeg ? "JPEG-compressed bitmaps" : "PNG-compressed bitmaps");
    }
    const bool bitFields = compression == kBitFields || compression == kAlphaBitFields;
    if (compression != kRgb && !bitFields) {
        return Refuse(error, "bitmaps of compression " + std::to_string(compression));
    }
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return Refuse(error, std::to_string(bits) + "-bit pixels");
    }
    if (bitFields && bits != 16 && bits != 32) {
        return ImageError(error, "BMP", "bit fields need 16- or 32-bit pixels");
    }
    if (!CheckImageSize("BMP", width, height, error)) {
        return false;
    }

    // Masks: inside a header of 52 bytes or more, else just after the 40-byte header.
    DWORD masks[4] = {0, 0, 0, 0};
    size_t paletteAt = kFileHeader + headerSize;
    if (bitFields) {
        // With a 40-byte header the masks follow it, so the palette moves past them: three masks
        // put it at 14 + 40 + 12 = 66.
        const DWORD maskCount = headerSize >= 56 || compression == kAlphaBitFields ? 4 : 3;
        if (headerSize == 40) {
            paletteAt += 4 * maskCount;
        }
        if (file.size() < kFileHeader + 40 + 4 * maskCount) {
            return ImageError(error, "BMP", "the file is truncated");
        }
        for (DWORD i = 0; i < maskCount; ++i) {
            masks[i] = ReadU32(file, kFileHeader + 40 + 4 * i);
            // Each mask must fit in the pixel: for 16-bit pixels, 0x10000 >> 16 is 1, so it is
            // refused.
            if (bits < 32 && masks[i] >> bits) {
                return ImageError(error, "BMP",
                                  "a bit field mask lies outside the " + std::to_string(bits) +
                                      "-bit pixel");
            }
        }
    } else if (bits == 16) {
        // Without bit fields, 16-bit pixels are 5-5-5 and 32-bit pixels are 8-8-8; there is no
        // alpha mask, so the image has no alpha.
        masks[0] = 0x7C00, masks[1] = 0x03E0, masks[2] = 0x001F;
    } else if (bits == 32) {
        masks[0] = 0xFF0000, masks[1] = 0xFF00, masks[2] = 0xFF;
    }

    // Rows are padded to 4 bytes: 3 pixels of 24 bits take (72 + 31) / 32 * 4 = 12 bytes.
    const size_t stride = static_cast<size_t>((width * bits + 31) / 32 * 4);
    const size_t pixelsAt = ReadU32(file, 10);
    // Dividing the remaining bytes by the stride, rather than multiplying height by stride,
    // compares row counts without overflow.
    if (pixelsAt > file.size() || (file.size() - pixelsAt) / stride < static_cast<size_t>(height)) {
        return ImageError(error, "BMP", "the pixel data is truncated");
    }

    info = ImageInfo{static_cast<UINT>(width), static_cast<UINT>(height), 1, D3DXIFF_BMP,
                     masks[3] != 0};
    // Without levels, only the header is checked and described.
    if (!levels) {
        return true;
    }

    std::vector<DWORD> palette;
    if (bits <= 8) {
        const DWORD used = ReadU32(file, 46);
        // A count of 0, or one above 2^bits, means the full 2^bits colours; the count is then cut
        // to the entries the file actually holds. Each entry is forced opaque.
        size_t count = used == 0 || used > (1u << bits) ? 1u << bits : used;
        count = std::min(count, paletteAt < file.size() ? (file.size() - paletteAt) / 4 : 0);
        for (size_t i = 0; i < count; ++i) {
            palette.push_back(0xFF000000 | ReadU32(file, paletteAt + 4 * i));
        }
    }
    const MaskedPixelFormat format(masks[0], masks[1], masks[2], masks[3]);

    ImageLevel level{info.width, info.height, {}};
    level.pixels.resize(size_t{level.width} * level.height);
    for (size_t y = 0; y < level.height; ++y) {
        // Bottom-up files store the last row first: with height 4, output row 0 reads stored row
        // 3.
        const size_t row = pixelsAt + (topDown ? y : level.height - 1 - y) * stride;
        DWORD* out = &level.pixels[y * level.width];
        for (size_t x = 0; x < level.width; ++x) {
            DWORD argb;
            if (bits <= 8) {
                const size_t bit = x * bits;
                // Pixels are packed from the high bit: at 4 bits, x = 0 shifts by 4 for the high
                // nibble and x = 1 shifts by 0 for the low one.
                const DWORD index =
                    (file[row + bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
                // An index past the palette gives opaque black.
                argb = index < palette.size() ? palette[index] : 0xFF000000;
            } else if (bits == 24) {
                const size_t at = row + 3 * x;
                // 24-bit pixels are stored blue, green, red.
                argb = 0xFF000000 | DWORD{file[at + 2]} << 16 | DWORD{file[at + 1]} << 8 | file[at];
            } else {
                argb = format.ToArgb(bits == 16 ? ReadU16(file, row + 2 * x)
                                                : ReadU32(file, row + 4 * x));
            }
            out[x] = argb;
        }
    }
    levels->assign(1, std::move(level));
    return true;
}
