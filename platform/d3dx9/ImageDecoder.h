// Decodes the image files the game's textures come from (BMP, PNG, JPEG and uncompressed DDS)
// into 32-bit pixels, and reads their header facts for D3DXGetImageInfoFromFileInMemory.
// Pixels are 0xAARRGGBB words, row 0 at the top; images without alpha get alpha 0xFF.
// An image that cannot be decoded gives an error message, never a crash.
#pragma once

#include "platform/win32/WinTypes.h"

#include <cstddef>
#include <string>
#include <vector>

// D3DX's numbers for the file formats read here.
enum D3DXIMAGE_FILEFORMAT : DWORD {
    D3DXIFF_BMP = 0,
    D3DXIFF_JPG = 1,
    D3DXIFF_PNG = 3,
    D3DXIFF_DDS = 4,
};

struct ImageInfo {
    UINT width = 0, height = 0;
    UINT mipLevels = 1; // the DDS file's own level count; 1 for the other formats
    D3DXIMAGE_FILEFORMAT fileFormat = D3DXIFF_BMP;
    bool hasAlpha = false; // the file stores alpha (A8R8G8B8), else its colours only (X8R8G8B8)
};

struct ImageLevel {
    UINT width = 0, height = 0;
    std::vector<DWORD> pixels; // width x height, row by row from the top
};

struct DecodedImage {
    ImageInfo info;
    std::vector<ImageLevel> levels; // level 0 first, halving down to mipLevels levels
};

// The image's facts from its header; false with a message when the file is no image this
// decoder reads.
bool GetImageInfo(const void* data, size_t size, ImageInfo& info, std::string& error);

// The whole image; false with a message when it cannot be decoded (image is then left alone).
bool DecodeImage(const void* data, size_t size, DecodedImage& image, std::string& error);
