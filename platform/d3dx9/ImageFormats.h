// The decoders of the single image formats and what they share. Each reads the header into
// info and, when levels is given, the pixels of every level.
#pragma once

#include "platform/d3dx9/ImageDecoder.h"

#include <span>

using ImageBytes = std::span<const BYTE>;

bool DecodeBmp(ImageBytes file, ImageInfo& info, std::vector<ImageLevel>* levels,
               std::string& error);
bool DecodePng(ImageBytes file, ImageInfo& info, std::vector<ImageLevel>* levels,
               std::string& error);
bool DecodeJpeg(ImageBytes file, ImageInfo& info, std::vector<ImageLevel>* levels,
                std::string& error);
bool DecodeDds(ImageBytes file, ImageInfo& info, std::vector<ImageLevel>* levels,
               std::string& error);

// Little-endian numbers at an offset the caller has checked.
inline DWORD ReadU16(ImageBytes b, size_t at) {
    return DWORD{b[at]} | DWORD{b[at + 1]} << 8;
}
inline DWORD ReadU32(ImageBytes b, size_t at) {
    return ReadU16(b, at) | ReadU16(b, at + 2) << 16;
}

// Sets error to the format's name followed by the message; false.
bool ImageError(std::string& error, const char* format, const std::string& message);

// Refuses sizes of 0 and sizes beyond what a texture can hold, before anything is allocated.
bool CheckImageSize(const char* format, long long width, long long height, std::string& error);

// Pixels whose channels sit under bit masks, as in 16-, 24- and 32-bit BMP and DDS files.
// A channel without a mask reads as 0, or as 0xFF for alpha.
class MaskedPixelFormat {
public:
    MaskedPixelFormat(DWORD red, DWORD green, DWORD blue, DWORD alpha);
    DWORD ToArgb(DWORD pixel) const;

private:
    struct Channel {
        DWORD mask = 0, shift = 0, max = 0;
    };
    static Channel Make(DWORD mask);
    static DWORD Expand(const Channel& c, DWORD pixel, DWORD absent);

    Channel m_red, m_green, m_blue, m_alpha;
};
