// DirectDraw surface files with uncompressed pixels under bit masks, with all their mip levels:
// RGB of 8 to 32 bits with or without alpha (A8R8G8B8, X8R8G8B8, R8G8B8, R5G6B5, A1R5G5B5,
// A4R4G4B4, R3G3B2, ...), luminance with or without alpha (L8, L16, A8L8, A4L4) and alpha
// alone (A8, read as black with that alpha). Block-compressed, DX10-header, cube and volume
// files are refused, saying what is read.
#include "platform/d3dx9/ImageFormats.h"

#include <algorithm>
#include <cstdio>

namespace {

// Offsets in the file: the 4-byte signature, then the 124-byte header.
constexpr size_t kHeaderSize = 124, kDataAt = 4 + kHeaderSize;
constexpr size_t kFlags = 8, kHeight = 12, kWidth = 16, kMipCount = 28, kFormatFlags = 80,
                 kFourCC = 84, kBitCount = 88, kMasks = 92, kCaps2 = 112;
constexpr DWORD kHasMipCount = 0x20000;
constexpr DWORD kAlphaPixels = 0x1, kAlphaOnly = 0x2, kFourCCFormat = 0x4, kRgbFormat = 0x40,
                kLuminance = 0x20000;
constexpr DWORD kCubeMap = 0x200, kVolume = 0x200000;

const char* const kRead = "uncompressed RGB, luminance and alpha pixels of 8 to 32 bits with the "
                          "classic header are read";

// The channel masks of the pixel format: red, green, blue and alpha (luminance gives its mask
// to all three colours), or false with the reason.
bool ReadMasks(ImageBytes file, DWORD flags, DWORD bits, DWORD masks[4], std::string& error) {
    for (size_t i = 0; i < 4; ++i)
        masks[i] = ReadU32(file, kMasks + 4 * i);
    if (!(flags & (kRgbFormat | kLuminance | kAlphaOnly))) {
        char text[64];
        std::snprintf(text, sizeof text, "the pixel format (flags 0x%X) is not read; ", flags);
        return ImageError(error, "DDS", text + std::string(kRead));
    }
    const char* const names[4] = {flags & kLuminance ? "luminance" : "red", "green", "blue",
                                  "alpha"};
    if (!(flags & (kAlphaPixels | kAlphaOnly)))
        masks[3] = 0;
    if (flags & kLuminance)
        masks[1] = masks[2] = 0;
    else if (!(flags & kRgbFormat))
        masks[0] = masks[1] = masks[2] = 0;
    for (size_t i = 0; i < 4; ++i) {
        if (bits < 32 && masks[i] >> bits) {
            char text[96];
            std::snprintf(text, sizeof text, "the %s mask 0x%08X lies outside the %u-bit pixel",
                          names[i], masks[i], bits);
            return ImageError(error, "DDS", text);
        }
    }
    if (!(masks[0] | masks[1] | masks[2] | masks[3]))
        return ImageError(error, "DDS", "the pixel format gives no channel masks");
    if (flags & kLuminance)
        masks[1] = masks[2] = masks[0];
    return true;
}

} // namespace

bool DecodeDds(ImageBytes file, ImageInfo& info, std::vector<ImageLevel>* levels,
               std::string& error) {
    if (file.size() < kDataAt || ReadU32(file, 4) != kHeaderSize) {
        return ImageError(error, "DDS", "the header is truncated or malformed");
    }
    const DWORD width = ReadU32(file, kWidth), height = ReadU32(file, kHeight);
    const DWORD formatFlags = ReadU32(file, kFormatFlags);
    if (ReadU32(file, kCaps2) & (kCubeMap | kVolume)) {
        return ImageError(error, "DDS",
                          "cube and volume textures are not read; " + std::string(kRead));
    }
    if (formatFlags & kFourCCFormat) {
        std::string fourCC;
        for (size_t i = 0; i < 4; ++i) {
            const char c = static_cast<char>(file[kFourCC + i]);
            fourCC += c >= 0x20 && c < 0x7F ? c : '?';
        }
        if (fourCC == "DX10")
            return ImageError(error, "DDS",
                              "files with a DX10 header are not read; " + std::string(kRead));
        return ImageError(error, "DDS",
                          "the compressed format \"" + fourCC + "\" is not read; " +
                              std::string(kRead));
    }
    const DWORD bits = ReadU32(file, kBitCount);
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32) {
        return ImageError(error, "DDS",
                          std::to_string(bits) + "-bit pixels are not read; " + std::string(kRead));
    }
    DWORD masks[4];
    if (!ReadMasks(file, formatFlags, bits, masks, error)) {
        return false;
    }
    if (!CheckImageSize("DDS", width, height, error)) {
        return false;
    }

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

    info = ImageInfo{width, height, count, D3DXIFF_DDS, masks[3] != 0};
    if (!levels) {
        return true;
    }
    const MaskedPixelFormat format(masks[0], masks[1], masks[2], masks[3]);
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
