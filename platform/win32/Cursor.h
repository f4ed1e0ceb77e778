// Cursors and the bitmaps they are made of: the part of the Windows graphics interface that
// turns a window's cursor into pixels. Bitmaps are 1 bit per pixel (monochrome; rows padded to
// 16 bits, the top row first) or 32 bits per pixel (0x00RRGGBB). A cursor is a mask bitmap and,
// for a colour cursor, a colour bitmap of the same size; a monochrome cursor's mask is twice
// its height: the AND mask above the XOR mask.
#pragma once

#include "platform/win32/WinTypes.h"

typedef struct HBITMAP__* HBITMAP;
typedef struct HICON__* HICON;
typedef HICON HCURSOR;
typedef struct HDC__* HDC;
typedef void* HGDIOBJ;
typedef uintptr_t ULONG_PTR;

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};

struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

struct BITMAPINFOHEADER {
    DWORD biSize;
    LONG biWidth;
    LONG biHeight; // negative: the top row first
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    LONG biXPelsPerMeter;
    LONG biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};

struct RGBQUAD {
    BYTE rgbBlue;
    BYTE rgbGreen;
    BYTE rgbRed;
    BYTE rgbReserved;
};

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

constexpr DWORD BI_RGB = 0;
constexpr UINT DIB_RGB_COLORS = 0;
constexpr int GCLP_HCURSOR = -12;
// The standard arrow, as LoadCursorA takes its name.
inline const LPCSTR IDC_ARROW = reinterpret_cast<LPCSTR>(uintptr_t(32512));

// A bitmap of 1 or 32 bits per pixel with one plane, from `bits` (zeros when NULL); NULL for
// other formats or an empty size.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits);
// A cursor made of copies of the bitmaps (hbmColor may be NULL: a monochrome cursor).
HICON CreateIconIndirect(const ICONINFO* info);
// Copies of the cursor's bitmaps and its hot spot; the caller deletes the bitmaps.
BOOL GetIconInfo(HICON icon, ICONINFO* info);
// Only IDC_ARROW of the system (instance NULL): the standard arrow, a monochrome 32 by 32
// cursor with its hot spot at the tip. It belongs to the system and is never destroyed.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
BOOL DestroyCursor(HCURSOR cursor);
// Only GCLP_HCURSOR: every window class of this system has the standard arrow.
ULONG_PTR GetClassLongPtrA(HWND window, int index);
// Only bitmaps: fills a BITMAP and returns its size; 0 for anything else.
int GetObjectA(HANDLE object, int size, LPVOID out);
BOOL DeleteObject(HGDIOBJ object);
// The screen's device context; the bitmaps do not depend on it.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// Reads `lines` rows from `start` of the bitmap as 32-bit BI_RGB pixels (0x00RRGGBB; a 1-bit
// bitmap gives black for 0 and white for 1), bottom row first unless biHeight is negative.
// Returns the rows copied; 0 for another format, a bitmap of another width, or no bitmap.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, BITMAPINFO* info,
              UINT usage);
