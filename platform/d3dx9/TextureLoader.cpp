// Textures from image files: decode, scale each level to the texture's size, fill the levels.
#include "platform/d3dx9/D3DXTexture.h"

#include "platform/win32/LastError.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <cstring>

namespace {

// Both image functions report a decode failure this way: the reason goes to stderr and to
// SetLastErrorText, and the caller gets D3DXERR_INVALIDDATA.
HRESULT Refuse(const char* function, const std::string& reason) {
    std::fprintf(stderr, "%s: %s\n", function, reason.c_str());
    SetLastErrorText(reason);
    return D3DXERR_INVALIDDATA;
}

// Gives depth 1 and a plain texture resource. The format is A8R8G8B8 when the image has alpha,
// else X8R8G8B8.
D3DXIMAGE_INFO ToImageInfo(const ImageInfo& info) {
    return {info.width,
            info.height,
            1,
            info.mipLevels,
            info.hasAlpha ? D3DFMT_A8R8G8B8 : D3DFMT_X8R8G8B8,
            D3DRTYPE_TEXTURE,
            info.fileFormat};
}

// For each of `to` cells along one axis, the `from` cells it covers with their shares.
struct Share {
    UINT cell;
    float weight;
};
// Box-filter weights along one axis. Destination cell i covers the source span [i*scale,
// (i+1)*scale) with scale = from/to. Each overlap is divided by scale, so a cell's shares add up
// to 1. Example from 3 to 2: scale 1.5, cell 0 takes source 0 at 2/3 and source 1 at 1/3, and cell
// 1 takes source 1 at 1/3 and source 2 at 2/3.
std::vector<std::vector<Share>> BoxShares(UINT from, UINT to) {
    std::vector<std::vector<Share>> shares(to);
    const double scale = static_cast<double>(from) / to;
    for (UINT i = 0; i < to; ++i) {
        const double begin = i * scale, end = (i + 1) * scale;
        // j < from keeps the last span from reaching past the source row.
        for (UINT j = static_cast<UINT>(begin); j < from && j < end; ++j) {
            const double overlap = std::min<double>(end, j + 1) - std::max<double>(begin, j);
            if (overlap > 0)
                shares[i].push_back({j, static_cast<float>(overlap / scale)});
        }
    }
    return shares;
}

using Texel = std::array<float, 4>; // a, r, g, b

// The image scaled to width x height, each texel the average of the area it covers.
ImageLevel Scale(const ImageLevel& image, UINT width, UINT height) {
    // An image that already has the size is returned as a copy, with no filtering.
    if (image.width == width && image.height == height)
        return image;
    // The filter runs in two passes. rows holds the horizontal pass (new width x source height),
    // and the vertical pass then reads from it.
    const auto across = BoxShares(image.width, width);
    const auto down = BoxShares(image.height, height);
    std::vector<Texel> rows(size_t{width} * image.height, Texel{});
    for (UINT y = 0; y < image.height; ++y)
        for (UINT x = 0; x < width; ++x)
            for (const Share& s : across[x]) {
                // Channel c sits at shift 24 - 8c, so c = 0 is alpha (bits 24 to 31) and c = 3 is
                // blue, matching the Texel order.
                const DWORD p = image.pixels[size_t{y} * image.width + s.cell];
                Texel& t = rows[size_t{y} * width + x];
                for (int c = 0; c < 4; ++c)
                    t[c] += s.weight * ((p >> (24 - 8 * c)) & 0xFF);
            }
    ImageLevel scaled{width, height, std::vector<DWORD>(size_t{width} * height)};
    for (UINT y = 0; y < height; ++y)
        for (UINT x = 0; x < width; ++x) {
            Texel t{};
            for (const Share& s : down[y])
                for (int c = 0; c < 4; ++c)
                    t[c] += s.weight * rows[size_t{s.cell} * width + x][c];
            DWORD p = 0;
            for (int c = 0; c < 4; ++c)
                p |= static_cast<DWORD>(std::clamp(t[c] + 0.5f, 0.0f, 255.0f)) << (24 - 8 * c);
            scaled.pixels[size_t{y} * width + x] = p;
        }
    return scaled;
}

HRESULT FillLevel(IDirect3DTexture9* texture, UINT level, const ImageLevel& image) {
    D3DLOCKED_RECT locked;
    const HRESULT hr = texture->LockRect(level, &locked, nullptr, 0);
    if (FAILED(hr))
        return hr;
    // The copy goes row by row because the locked pitch can be wider than width x 4. Four bytes
    // per texel holds because only A8R8G8B8 and X8R8G8B8 textures are created.
    for (UINT y = 0; y < image.height; ++y)
        std::memcpy(static_cast<BYTE*>(locked.pBits) + size_t{y} * locked.Pitch,
                    image.pixels.data() + size_t{y} * image.width, size_t{image.width} * 4);
    return texture->UnlockRect(level);
}

} // namespace

HRESULT D3DXGetImageInfoFromFileInMemory(LPCVOID pSrcData, UINT SrcDataSize,
                                         D3DXIMAGE_INFO* pSrcInfo) {
    if (!pSrcData || !pSrcInfo)
        return D3DERR_INVALIDCALL;
    ImageInfo info;
    std::string error;
    if (!GetImageInfo(pSrcData, SrcDataSize, info, error))
        return Refuse("D3DXGetImageInfoFromFileInMemory", error);
    *pSrcInfo = ToImageInfo(info);
    return D3D_OK;
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* pDevice, LPCVOID pSrcData,
                                            UINT SrcDataSize, UINT Width, UINT Height,
                                            UINT MipLevels, DWORD Usage, D3DFORMAT Format,
                                            D3DPOOL Pool, DWORD, DWORD, D3DCOLOR ColorKey,
                                            D3DXIMAGE_INFO* pSrcInfo, PALETTEENTRY*,
                                            IDirect3DTexture9** ppTexture) {
    if (!ppTexture)
        return D3DERR_INVALIDCALL;
    *ppTexture = nullptr;
    // Colour keys are refused, and so is any explicit format other than the two 32-bit ones.
    if (!pDevice || !pSrcData || ColorKey != 0 ||
        (Format != D3DFMT_UNKNOWN && Format != D3DFMT_A8R8G8B8 && Format != D3DFMT_X8R8G8B8))
        return D3DERR_INVALIDCALL;
    DecodedImage image;
    std::string error;
    if (!DecodeImage(pSrcData, SrcDataSize, image, error))
        return Refuse("D3DXCreateTextureFromFileInMemoryEx", error);
    const D3DXIMAGE_INFO info = ToImageInfo(image.info);
    // D3DX_DEFAULT or 0 means the image's own size rounded up to a power of two, for example 300
    // becomes 512.
    auto size = [](UINT given, UINT own) {
        return given == D3DX_DEFAULT || given == 0 ? std::bit_ceil(own) : given;
    };
    const UINT width = size(Width, info.Width), height = size(Height, info.Height);
    // The full chain length is the bit width of the larger side: 512 gives 10 levels, 512 down to
    // 1.
    const UINT chain = static_cast<UINT>(std::bit_width(std::max(width, height)));
    const UINT levels =
        MipLevels == D3DX_DEFAULT || MipLevels == 0 ? chain : std::min(MipLevels, chain);
    IDirect3DTexture9* texture = nullptr;
    HRESULT hr = pDevice->CreateTexture(width, height, levels, Usage,
                                        Format == D3DFMT_UNKNOWN ? info.Format : Format, Pool,
                                        &texture, nullptr);
    if (FAILED(hr))
        return hr;
    ImageLevel previous;
    // The loop stops at the first failing call, and hr carries that failure to the check below.
    for (UINT level = 0; level < levels && SUCCEEDED(hr); ++level) {
        D3DSURFACE_DESC desc;
        if (FAILED(hr = texture->GetLevelDesc(level, &desc)))
            break;
        // Levels past those decoded from the file are scaled from the level filled just before.
        // Scale builds its result before previous is overwritten, so source may refer to previous
        // itself.
        const ImageLevel& source = level < image.levels.size() ? image.levels[level] : previous;
        previous = Scale(source, desc.Width, desc.Height);
        hr = FillLevel(texture, level, previous);
    }
    // On failure the texture is released, and *ppTexture stays null.
    if (FAILED(hr)) {
        texture->Release();
        return hr;
    }
    if (pSrcInfo)
        *pSrcInfo = info;
    *ppTexture = texture;
    return D3D_OK;
}
