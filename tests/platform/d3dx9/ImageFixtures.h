// Small image files made in memory for the decoder tests.
#pragma once

#include "platform/win32/WinTypes.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>
#include <png.h>
#include <stdexcept>
#include <vector>

using Bytes = std::vector<BYTE>;

// Appends the low 16 bits little-endian; higher bits are dropped.
inline void Put16(Bytes& b, DWORD v) {
    b.push_back(static_cast<BYTE>(v));
    b.push_back(static_cast<BYTE>(v >> 8));
}
// Low half first, so 0x11223344 becomes 44 33 22 11.
inline void Put32(Bytes& b, DWORD v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

struct BmpDesc {
    LONG width = 0, height = 0; // a negative height stores the rows top-down
    WORD bits = 24;
    DWORD compression = 0;
    DWORD headerSize = 40;
    std::vector<DWORD> masks = {};   // inside a header longer than 40 bytes, else right after it
    std::vector<DWORD> palette = {}; // 0x00RRGGBB entries
    std::vector<Bytes> rows = {};    // from the top, without the padding to 4 bytes
};

// Builds the info header first, then any masks, then pads it with zeros up to headerSize. With a
// 124-byte header the masks lie inside it; with 40 they follow it, since resize only grows.
// Palette entries, rows and the 14-byte file header come after.
inline Bytes MakeBmp(const BmpDesc& s) {
    Bytes header, body;
    Put32(header, s.headerSize);
    // A negative height keeps its two's-complement bits, so -2 is written as FE FF FF FF.
    Put32(header, static_cast<DWORD>(s.width));
    Put32(header, static_cast<DWORD>(s.height));
    Put16(header, 1);
    Put16(header, s.bits);
    Put32(header, s.compression);
    Put32(header, 0);
    Put32(header, 2835);
    Put32(header, 2835);
    // The palette length is stored as the count of colours used.
    Put32(header, static_cast<DWORD>(s.palette.size()));
    Put32(header, 0);
    for (DWORD m : s.masks) {
        Put32(header, m);
    }
    header.resize(std::max<size_t>(header.size(), s.headerSize), 0);
    // Each 0x00RRGGBB entry is written little-endian, that is as blue, green, red, 0.
    for (DWORD c : s.palette) {
        Put32(header, c);
    }
    for (size_t i = 0; i < s.rows.size(); ++i) {
        // A positive height means bottom-up, so the last row given is written first.
        Bytes row = s.rows[s.height < 0 ? i : s.rows.size() - 1 - i];
        // Rounds each row up to a multiple of 4 bytes: 6 becomes 8 and 3 becomes 4.
        row.resize((row.size() + 3) / 4 * 4, 0);
        body.insert(body.end(), row.begin(), row.end());
    }
    Bytes file = {'B', 'M'};
    Put32(file, static_cast<DWORD>(14 + header.size() + body.size()));
    Put32(file, 0);
    // The pixel offset counts the file header, the info header, masks and palette, as MakeBmp lays
    // them out.
    Put32(file, static_cast<DWORD>(14 + header.size()));
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// The defaults describe 32-bit colour with red, green and blue masks and no alpha.
struct DdsDesc {
    DWORD width = 0, height = 0;
    DWORD mipCount = 0; // 0: the header does not claim a count
    DWORD formatFlags = 0x40;
    DWORD bits = 32;
    DWORD masks[4] = {0xFF0000, 0xFF00, 0xFF, 0};
    const char* fourCC = "\0\0\0\0";
    DWORD caps2 = 0;
    Bytes data = {};
};

// Writes the 4-byte magic and then a 124-byte header, followed by the data with nothing in
// between.
inline Bytes MakeDds(const DdsDesc& s) {
    Bytes f = {'D', 'D', 'S', ' '};
    Put32(f, 124);
    // The mip count is meaningful only when nonzero, and only then is the 0x20000 bit added to the
    // header flags.
    Put32(f, 0x1007 | (s.mipCount ? 0x20000 : 0));
    Put32(f, s.height);
    Put32(f, s.width);
    Put32(f, 0);
    Put32(f, 0);
    Put32(f, s.mipCount);
    // Eleven reserved DWORDs, zeroed.
    f.resize(f.size() + 44, 0);
    Put32(f, 32);
    Put32(f, s.formatFlags);
    f.insert(f.end(), s.fourCC, s.fourCC + 4);
    Put32(f, s.bits);
    for (DWORD m : s.masks) {
        Put32(f, m);
    }
    Put32(f, 0x1000);
    Put32(f, s.caps2);
    // The last three DWORDs, zeroed, bring the header to 124 bytes.
    f.resize(f.size() + 12, 0);
    f.insert(f.end(), s.data.begin(), s.data.end());
    return f;
}

// format: PNG_FORMAT_GRAY, PNG_FORMAT_RGB or PNG_FORMAT_RGBA; samples row by row.
inline Bytes MakePng(UINT width, UINT height, png_uint_32 format, const Bytes& samples) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = format;
    png_alloc_size_t size = 0;
    // With libpng's simplified API the size is asked for first; a row stride of 0 means rows
    // packed at width times channels. A failure throws with libpng's message.
    if (!png_image_write_get_memory_size(image, size, 0, samples.data(), 0, nullptr)) {
        throw std::runtime_error(image.message);
    }
    Bytes out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, samples.data(), 0, nullptr)) {
        throw std::runtime_error(image.message);
    }
    // Shrinks the buffer to the size actually written.
    out.resize(size);
    return out;
}

// components: 1 (grey) or 3 (RGB); samples row by row.
inline Bytes MakeJpeg(UINT width, UINT height, int components, const Bytes& samples) {
    jpeg_compress_struct encoder;
    jpeg_error_mgr errors;
    encoder.err = jpeg_std_error(&errors);
    jpeg_create_compress(&encoder);
    unsigned char* memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&encoder, &memory, &size);
    encoder.image_width = width;
    encoder.image_height = height;
    encoder.input_components = components;
    encoder.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&encoder);
    // Top quality keeps the decoding error small, though still not zero, which is why the JPEG
    // cases allow a tolerance.
    jpeg_set_quality(&encoder, 100, TRUE);
    jpeg_start_compress(&encoder, TRUE);
    while (encoder.next_scanline < height) {
        // Row n starts at n times width times components in the packed samples.
        JSAMPROW row = const_cast<JSAMPLE*>(&samples[encoder.next_scanline * width * components]);
        jpeg_write_scanlines(&encoder, &row, 1);
    }
    jpeg_finish_compress(&encoder);
    // jpeg_mem_dest's buffer is copied out and then released with free.
    Bytes out(memory, memory + size);
    jpeg_destroy_compress(&encoder);
    std::free(memory);
    return out;
}
