// D3DX texture loading from image files in memory (BMP, PNG, JPEG and uncompressed DDS).
#pragma once

#include "platform/d3d9/IDirect3DDevice9.h"
#include "platform/d3dx9/D3DXErrors.h"
#include "platform/d3dx9/ImageDecoder.h"

// What an image file holds. Format is the format a texture made from it gets:
// D3DFMT_A8R8G8B8 when the file stores alpha, else D3DFMT_X8R8G8B8. MipLevels is a DDS
// file's own level count, 1 for the other formats; Depth is 1.
struct D3DXIMAGE_INFO {
    UINT Width;
    UINT Height;
    UINT Depth;
    UINT MipLevels;
    D3DFORMAT Format;
    D3DRESOURCETYPE ResourceType;
    D3DXIMAGE_FILEFORMAT ImageFileFormat;
};

struct PALETTEENTRY {
    BYTE peRed, peGreen, peBlue, peFlags;
};

// D3DXERR_INVALIDDATA, with the reason written to standard error, for a file that is no
// image of a format read here.
HRESULT D3DXGetImageInfoFromFileInMemory(LPCVOID pSrcData, UINT SrcDataSize,
                                         D3DXIMAGE_INFO* pSrcInfo);

// Makes a texture from an image file. Width and Height of D3DX_DEFAULT (or 0) take the
// image's size rounded up to a power of two; MipLevels of D3DX_DEFAULT (or 0) makes the whole
// chain down to 1x1, a count beyond it is cut to it. Level i is the file's level i (DDS
// files) or else made from level i - 1, each scaled to the level's size with a box filter,
// whatever Filter and MipFilter say. Format D3DFMT_UNKNOWN takes the image's format (see
// D3DXIMAGE_INFO); otherwise D3DFMT_A8R8G8B8 or D3DFMT_X8R8G8B8. The colour key is not
// supported (it must be 0) and no palette is written. pSrcInfo, when given, receives the
// file's facts. D3DXERR_INVALIDDATA, with the reason written to standard error, for a file
// that cannot be decoded; the device's result when it cannot make the texture.
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* pDevice, LPCVOID pSrcData,
                                            UINT SrcDataSize, UINT Width, UINT Height,
                                            UINT MipLevels, DWORD Usage, D3DFORMAT Format,
                                            D3DPOOL Pool, DWORD Filter, DWORD MipFilter,
                                            D3DCOLOR ColorKey, D3DXIMAGE_INFO* pSrcInfo,
                                            PALETTEENTRY* pPalette, IDirect3DTexture9** ppTexture);
