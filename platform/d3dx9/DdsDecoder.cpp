// DirectDraw surface files with uncompressed pixels: 16-, 24- and 32-bit RGB with or without
// alpha (A8R8G8B8, X8R8G8B8, R8G8B8, R5G6B5, A1R5G5B5, X1R5G5B5, A4R4G4B4, ...) and 8- or 16-bit
// luminance, with all their mip levels. Block-compressed, cube and volume files are refused.
#include "platform/d3dx9/ImageFormats.h"

#include <algorithm>

namespace {

// Offsets in the file: the 4-byte signature, then the 124-byte header.
constexpr size_t kHeaderSize = 124, kDataAt = 4 + kHeaderSize;
constexpr size_t kFlags = 8, kHeight = 12, kWidth = 16, kMipCount = 28, kFormatFlags = 80,
                 kFourCC = 84, kBitCount = 88, kMasks = 92, kCaps2 = 112;
constexpr DWORD kHasMipCount = 0x20000;
constexpr DWORD kAlphaPixels = 0x1, kFourCCFormat = 0x4, kRgbFormat = 0x40, kLuminance = 0x20000;
constexpr DWORD kCubeMap = 0x200, kVolume = 0x200000;

} // namespace

bool DecodeDds(ImageBytes file, ImageInfo& info, std::vector<ImageLevel>* levels,
               std::string& error) {
    if (file.size() < kDataAt || ReadU32(file, 4) != kHeaderSize) {
        return ImageError(error, "DDS", "the header is truncated or malformed");
    }
    const DWORD width = ReadU32(file, kWidth), height = ReadU32(file, kHeight);
    const DWORD formatFlags = ReadU32(file, kFormatFlags);
    if (ReadU32(file, kCaps2) & (kCubeMap | kVolume)) {
        return ImageError(error, "DDS", "cube and volume textures are not supported");
    }
    if (formatFlags & kFourCCFormat) {
        std::string fourCC;
        for (size_t i = 0; i < 4; ++i) {
            const char c = static_cast<char>(file[kFourCC + i]);
            fourCC += c >= 0x20 && c < 0x7F ? c : '?';
        }
        return ImageError(error, "DDS", "compressed format \"" + fourCC + "\" is not supported");
    }
    const DWORD bits = ReadU32(file, kBitCount);
    if (!(formatFlags & (kRgbFormat | kLuminance)) ||
        (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        return ImageError(error, "DDS",
                          "pixel format is not supported (" + std::to_string(bits) + " bits)");
    }
    if (!CheckImageSize("DDS", width, height, error)) {
        return false;
    }
    const DWORD red = ReadU32(file, kMasks), green = ReadU32(file, kMasks + 4),
                blue = ReadU32(file, kMasks + 8),
                alpha = formatFlags & kAlphaPixels ? ReadU32(file, kMasks + 12) : 0;
    const bool luminance = (formatFlags & kLuminance) != 0;

    // Each level halves the larger side, down to 1x1 at the most.
    DWORD chain = 1;
    while ((std::max(width, height) >> chain) > 0) {
        ++chain;
    }
    const DWORD fileCount = ReadU32(file, kFlags) & kHasMipCount ? ReadU32(file, kMipCount) : 0;
    const DWORD count = std::max<DWORD>(fileCount, 1);
    if (count > chain) {
        return ImageError(error, "DDS",
                          std::to_string(count) + " mip levels for a " + std::to_string(width) +
                              "x" + std::to_string(height) + " image; at most " +
                              std::to_string(chain));
    }
    const size_t bytesPerPixel = bits / 8;
    size_t needed = 0;
    for (DWORD i = 0; i < count; ++i) {
        needed += size_t{std::max(width >> i, 1u)} * std::max(height >> i, 1u) * bytesPerPixel;
    }
    if (file.size() - kDataAt < needed) {
        return ImageError(error, "DDS", "the pixel data is truncated");
    }

    info = ImageInfo{width, height, count, D3DXIFF_DDS, alpha != 0};
    if (!levels) {
        return true;
    }
    const MaskedPixelFormat format(red, luminance ? red : green, luminance ? red : blue, alpha);
    std::vector<ImageLevel> result(count);
    size_t at = kDataAt;
    for (DWORD i = 0; i < count; ++i) {
        ImageLevel& level = result[i];
        level.width = std::max(width >> i, 1u);
        level.height = std::max(height >> i, 1u);
        level.pixels.resize(size_t{level.width} * level.height);
        for (DWORD& pixel : level.pixels) {
            DWORD value = 0;
            for (size_t b = 0; b < bytesPerPixel; ++b) {
                value |= DWORD{file[at + b]} << (8 * b);
            }
            pixel = format.ToArgb(value);
            at += bytesPerPixel;
        }
    }
    *levels = std::move(result);
    return true;
}
