// Picks the decoder by the file's signature.
#include "platform/d3dx9/ImageDecoder.h"

#include "platform/d3dx9/ImageFormats.h"

#include <bit>
#include <cstring>
#include <utility>

namespace {

using Decoder = bool (*)(ImageBytes, ImageInfo&, std::vector<ImageLevel>*, std::string&);

// Returns the decoder whose signature opens the file, or null with error set. The signatures
// differ from their first byte, so the order of the checks does not matter.
Decoder FindDecoder(ImageBytes file, std::string& error) {
    // Checks the length before comparing, so a file shorter than a signature fails the match
    // instead of being read past its end.
    auto starts = [&](const char* magic, size_t n) {
        return file.size() >= n && std::memcmp(file.data(), magic, n) == 0;
    };
    if (starts("BM", 2)) {
        return DecodeBmp;
    }
    if (starts("\x89PNG\r\n\x1a\n", 8)) {
        return DecodePng;
    }
    if (starts("\xFF\xD8\xFF", 3)) {
        return DecodeJpeg;
    }
    if (starts("DDS ", 4)) {
        return DecodeDds;
    }
    error = "unrecognised image format (BMP, PNG, JPEG and DDS are read)";
    return nullptr;
}

} // namespace

bool GetImageInfo(const void* data, size_t size, ImageInfo& info, std::string& error) {
    const ImageBytes file(static_cast<const BYTE*>(data), size);
    const Decoder decoder = FindDecoder(file, error);
    // Decodes into a local so that info is written only on success; the null levels pointer asks
    // the decoder for the header alone.
    ImageInfo result;
    if (!decoder || !decoder(file, result, nullptr, error)) {
        return false;
    }
    info = result;
    return true;
}

bool DecodeImage(const void* data, size_t size, DecodedImage& image, std::string& error) {
    const ImageBytes file(static_cast<const BYTE*>(data), size);
    const Decoder decoder = FindDecoder(file, error);
    DecodedImage result;
    // A null decoder short-circuits, leaving the message from FindDecoder in error.
    if (!decoder || !decoder(file, result.info, &result.levels, error)) {
        return false;
    }
    image = std::move(result);
    return true;
}

// Always returns false, so callers can write return ImageError(...).
bool ImageError(std::string& error, const char* format, const std::string& message) {
    error = std::string(format) + ": " + message;
    return false;
}

bool CheckImageSize(const char* format, long long width, long long height, std::string& error) {
    // The largest texture side Direct3D 9 hardware offers, and at most 16M pixels (64 MB).
    constexpr long long kMaxSide = 8192, kMaxPixels = 1 << 24;
    // 4096x4096 is exactly 16,777,216 pixels and passes, while 4097x4096 fails. The product cannot
    // overflow in long long, because both sides are at most 8192 when it is computed.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        width * height > kMaxPixels) {
        return ImageError(error, format,
                          "image size " + std::to_string(width) + "x" + std::to_string(height) +
                              " is not supported");
    }
    return true;
}

MaskedPixelFormat::MaskedPixelFormat(DWORD red, DWORD green, DWORD blue, DWORD alpha)
    : m_red(Make(red)), m_green(Make(green)), m_blue(Make(blue)), m_alpha(Make(alpha)) {}

// For mask 0xF800 the shift is 11 and the maximum is 31. A zero mask keeps all three fields zero,
// and Expand reads that as an absent channel.
MaskedPixelFormat::Channel MaskedPixelFormat::Make(DWORD mask) {
    Channel c;
    if (mask != 0) {
        c.shift = static_cast<DWORD>(std::countr_zero(mask));
        c.mask = mask;
        c.max = mask >> c.shift;
    }
    return c;
}

DWORD MaskedPixelFormat::Expand(const Channel& c, DWORD pixel, DWORD absent) {
    if (c.mask == 0) {
        return absent;
    }
    // The 64-bit product keeps v*255 from overflowing for a full 32-bit mask.
    const unsigned long long v = (pixel & c.mask) >> c.shift;
    // Scales 0..max to 0..255, rounding to nearest: v=16 with max=31 gives (4080+15)/31 = 132, and
    // v=31 gives 255.
    return static_cast<DWORD>((v * 255 + c.max / 2) / c.max);
}

DWORD MaskedPixelFormat::ToArgb(DWORD pixel) const {
    return Expand(m_alpha, pixel, 0xFF) << 24 | Expand(m_red, pixel, 0) << 16 |
           Expand(m_green, pixel, 0) << 8 | Expand(m_blue, pixel, 0);
}
