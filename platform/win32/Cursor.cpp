/*
 * Stands in for the Windows cursor and bitmap handles. Each HBITMAP points to a heap Bitmap, and
 * each HICON or HCURSOR points to a Cursor that holds its own copies of its bitmaps. CreateBitmap
 * and GetIconInfo allocate bitmaps for the caller to free with DeleteObject; CreateIconIndirect
 * copies the bitmaps it is given, so the caller keeps ownership of them. The standard arrow is
 * built once on first use and shared by LoadCursorA and GetClassLongPtrA, and DestroyCursor
 * refuses it. GetDIBits turns either pixel format into 32-bit rows, in the row order the caller's
 * header asks for.
 */
#include "platform/win32/Cursor.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

struct Bitmap {
    int width, height;
    UINT bitCount;
    std::vector<BYTE> bits; // rows top first, each WidthBytes long

    // A 1-bit row is padded to whole 16-bit words, so a width of 17 takes (17 + 15) / 16 * 2 = 4
    // bytes. A 32-bit row needs no padding.
    int WidthBytes() const { return bitCount == 1 ? (width + 15) / 16 * 2 : width * 4; }
    // 0x00RRGGBB; a 1-bit pixel is black or white.
    DWORD Pixel(int x, int y) const {
        const BYTE* row = bits.data() + size_t(y) * WidthBytes();
        if (bitCount == 1)
            return (row[x / 8] >> (7 - x % 8)) & 1 ? 0x00FFFFFF : 0;
        // memcpy reads the pixel without an unaligned access, and the mask drops the top byte.
        DWORD pixel;
        std::memcpy(&pixel, row + x * 4, 4);
        return pixel & 0x00FFFFFF;
    }
};

struct Cursor {
    DWORD hotX, hotY;
    Bitmap mask;
    bool hasColor;
    Bitmap color;
};

Bitmap* AsBitmap(HBITMAP bitmap) {
    return reinterpret_cast<Bitmap*>(bitmap);
}
HBITMAP Handle(Bitmap* bitmap) {
    return reinterpret_cast<HBITMAP>(bitmap);
}

// The standard arrow: its outline black, its inside white, the rest transparent.
constexpr std::array<const char*, 19> kArrow = {
    "X",         "XX",        "X.X",        "X..X",        "X...X",       "X....X",   "X.....X",
    "X......X",  "X.......X", "X........X", "X.........X", "X......XXXX", "X...X..X", "X..XX..X",
    "X.X  X..X", "XX   X..X", "X     X..X", "      X..X",  "       XX",
};
// The mask is kArrowSize wide and twice kArrowSize tall: the AND rows 0 to 31, then the XOR rows
// 32 to 63.
constexpr int kArrowSize = 32;

Cursor MakeArrow() {
    Bitmap mask{kArrowSize, kArrowSize * 2, 1, {}};
    mask.bits.assign(size_t(mask.WidthBytes()) * mask.height, 0);
    // AND mask 1 (transparent) everywhere but the arrow; XOR mask 1 (white) inside it.
    for (int y = 0; y < kArrowSize; ++y)
        for (int x = 0; x < kArrowSize; ++x) {
            // Rows past the table and columns past the end of a string count as spaces, so they
            // are transparent.
            const char c =
                y < int(kArrow.size()) && x < int(std::strlen(kArrow[y])) ? kArrow[y][x] : ' ';
            // Pixels are packed with the high bit first: x = 10 gives 0x80 >> 2 = 0x20 in byte 1
            // of the row.
            const BYTE bit = BYTE(0x80 >> (x % 8));
            // An 'X' sets neither bit (AND 0, XOR 0), which draws black.
            if (c == ' ')
                mask.bits[size_t(y) * mask.WidthBytes() + x / 8] |= bit;
            if (c == '.')
                mask.bits[size_t(y + kArrowSize) * mask.WidthBytes() + x / 8] |= bit;
        }
    // The hot spot is 0, 0, the arrow's tip.
    return {0, 0, std::move(mask), false, {}};
}

Cursor& Arrow() {
    // Built on the first call and kept for the program's life, so every caller gets the same
    // address.
    static Cursor arrow = MakeArrow();
    return arrow;
}

} // namespace

HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits) {
    if (width <= 0 || height <= 0 || planes != 1 || (bitCount != 1 && bitCount != 32))
        return nullptr;
    auto* bitmap = new Bitmap{width, height, bitCount, {}};
    const size_t size = size_t(bitmap->WidthBytes()) * height;
    bitmap->bits.assign(size, 0);
    // With NULL the bits stay zero; otherwise the caller must supply WidthBytes() * height bytes.
    if (bits)
        std::memcpy(bitmap->bits.data(), bits, size);
    return Handle(bitmap);
}

HICON CreateIconIndirect(const ICONINFO* info) {
    if (!info || !info->hbmMask)
        return nullptr;
    const Bitmap& mask = *AsBitmap(info->hbmMask);
    auto* cursor = new Cursor{info->xHotspot, info->yHotspot, mask, info->hbmColor != nullptr, {}};
    if (info->hbmColor)
        cursor->color = *AsBitmap(info->hbmColor);
    return reinterpret_cast<HICON>(cursor);
}

BOOL GetIconInfo(HICON icon, ICONINFO* info) {
    if (!icon || !info)
        return FALSE;
    const Cursor& cursor = *reinterpret_cast<Cursor*>(icon);
    info->fIcon = FALSE;
    info->xHotspot = cursor.hotX;
    info->yHotspot = cursor.hotY;
    // Fresh copies each time, so freeing them with DeleteObject leaves the cursor intact.
    info->hbmMask = Handle(new Bitmap(cursor.mask));
    info->hbmColor = cursor.hasColor ? Handle(new Bitmap(cursor.color)) : nullptr;
    return TRUE;
}

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name) {
    // The name is compared as a pointer value, not as a string.
    if (instance || name != IDC_ARROW)
        return nullptr;
    return reinterpret_cast<HCURSOR>(&Arrow());
}

BOOL DestroyCursor(HCURSOR cursor) {
    // The arrow is a static object and not allocated, so it is never deleted.
    if (!cursor || cursor == LoadCursorA(nullptr, IDC_ARROW))
        return FALSE;
    delete reinterpret_cast<Cursor*>(cursor);
    return TRUE;
}

ULONG_PTR GetClassLongPtrA(HWND, int index) {
    return index == GCLP_HCURSOR ? reinterpret_cast<ULONG_PTR>(LoadCursorA(nullptr, IDC_ARROW)) : 0;
}

int GetObjectA(HANDLE object, int size, LPVOID out) {
    if (!object || !out || size < int(sizeof(BITMAP)))
        return 0;
    const Bitmap& bitmap = *static_cast<Bitmap*>(object);
    *static_cast<BITMAP*>(out) = {0, bitmap.width,          bitmap.height, bitmap.WidthBytes(),
                                  1, WORD(bitmap.bitCount), nullptr};
    return sizeof(BITMAP);
}

BOOL DeleteObject(HGDIOBJ object) {
    if (!object)
        return FALSE;
    delete static_cast<Bitmap*>(object);
    return TRUE;
}

HDC GetDC(HWND) {
    // The address of a static gives a fixed, non-NULL handle.
    static int screen;
    return reinterpret_cast<HDC>(&screen);
}

int ReleaseDC(HWND, HDC) {
    return 1;
}

int GetDIBits(HDC, HBITMAP handle, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info,
              UINT usage) {
    if (!handle || !bits || !info || usage != DIB_RGB_COLORS)
        return 0;
    const Bitmap& bitmap = *AsBitmap(handle);
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // A start at or past the last row copies nothing.
    if (header.biBitCount != 32 || header.biCompression != BI_RGB ||
        header.biWidth != bitmap.width || start >= UINT(bitmap.height))
        return 0;
    const bool topDown = header.biHeight < 0;
    const UINT count = std::min<UINT>(lines, UINT(bitmap.height) - start);
    auto* out = static_cast<DWORD*>(bits);
    // Row `start` of the DIB is the top row when it is top-down, else the bottom row.
    for (UINT line = 0; line < count; ++line) {
        // Bottom-up with start 0: the first row written is y = height - 1.
        const int y = topDown ? int(start + line) : bitmap.height - 1 - int(start + line);
        for (int x = 0; x < bitmap.width; ++x)
            *out++ = bitmap.Pixel(x, y);
    }
    return int(count);
}
