#include "d3dapp/SetDeviceCursor.h"

#include <vector>

namespace {

// Rows 0 to 4 of the watermark; bit 15 - x marks column x.
constexpr WORD kWatermark[5] = {0xCCC0, 0xA2A0, 0xA4A0, 0xA2A0, 0xCCC0};
constexpr DWORD kWatermarkColumns = 12;
constexpr DWORD kWatermarkColour = 0xFF808080;

// The cursor's bitmaps, deleted when done.
struct IconBitmaps {
    ICONINFO info{};
    ~IconBitmaps() {
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
    }
};

// The bitmap's rows as 32-bit pixels, the top row first; empty when they cannot be read.
std::vector<DWORD> ReadPixels(HDC dc, HBITMAP bitmap, LONG width, LONG height) {
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    std::vector<DWORD> pixels(size_t(width) * size_t(height));
    if (GetDIBits(dc, bitmap, 0, UINT(height), pixels.data(), &format, DIB_RGB_COLORS) != height)
        pixels.clear();
    return pixels;
}

} // namespace

HRESULT SetDeviceCursor(IDirect3DDevice9* device, HCURSOR cursor, bool watermark) {
    IconBitmaps bitmaps;
    BITMAP mask{};
    if (!GetIconInfo(cursor, &bitmaps.info) ||
        GetObjectA(bitmaps.info.hbmMask, sizeof(BITMAP), &mask) == 0)
        return E_FAIL;
    const bool color = bitmaps.info.hbmColor != nullptr;
    // Without a colour bitmap the mask holds the AND mask above the XOR mask.
    const DWORD width = DWORD(mask.bmWidth);
    const DWORD height = DWORD(color ? mask.bmHeight : mask.bmHeight / 2);

    IDirect3DSurface9* surface = nullptr;
    HRESULT hr = device->CreateOffscreenPlainSurface(width, height, D3DFMT_A8R8G8B8,
                                                     D3DPOOL_SCRATCH, &surface, nullptr);
    if (FAILED(hr))
        return hr;
    HDC dc = GetDC(nullptr);
    const std::vector<DWORD> andXor =
        ReadPixels(dc, bitmaps.info.hbmMask, mask.bmWidth, mask.bmHeight);
    const std::vector<DWORD> colours =
        color ? ReadPixels(dc, bitmaps.info.hbmColor, LONG(width), LONG(height)) : andXor;
    ReleaseDC(nullptr, dc);
    // The colours of a monochrome cursor are the XOR mask's, below its AND mask.
    const size_t colourStart = color ? 0 : size_t(width) * height;

    D3DLOCKED_RECT locked{};
    if (andXor.empty() || colours.empty() || FAILED(hr = surface->LockRect(&locked, nullptr, 0))) {
        surface->Release();
        return andXor.empty() || colours.empty() ? E_FAIL : hr;
    }
    for (DWORD y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<DWORD*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
        for (DWORD x = 0; x < width; ++x) {
            const size_t at = size_t(y) * width + x;
            row[x] = andXor[at] ? 0 : colours[colourStart + at] | 0xFF000000;
            if (watermark && y < std::size(kWatermark) && x < kWatermarkColumns &&
                (kWatermark[y] & (0x8000 >> x)))
                row[x] |= kWatermarkColour;
        }
    }
    surface->UnlockRect();
    hr = device->SetCursorProperties(bitmaps.info.xHotspot, bitmaps.info.yHotspot, surface);
    surface->Release();
    return hr;
}
