// Windows integer types, result codes and small macros, with their Windows sizes.
#pragma once

#include <cstdint>

// Fixed-width types keep the Windows sizes on every platform, so LONG and ULONG stay 32 bits even
// where long has 64.
typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int32_t INT;
typedef uint32_t UINT;
// BOOL is a 32-bit integer rather than bool, with TRUE and FALSE as its values.
typedef int32_t BOOL;
typedef float FLOAT;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef char CHAR;
typedef int64_t LONGLONG;
typedef uint64_t ULONGLONG;
typedef int32_t HRESULT;
typedef const char* LPCSTR;
typedef char* LPSTR;
typedef const char* LPCTSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
// The message and pointer-sized integers follow the build's pointer width.
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;
typedef uintptr_t DWORD_PTR;

typedef struct HWND__* HWND;
typedef struct HINSTANCE__* HINSTANCE;
typedef struct HMENU__* HMENU;
typedef void* HANDLE;

struct RECT {
    LONG left, top, right, bottom;
};

struct POINT {
    LONG x, y;
};

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef MAX_PATH
#define MAX_PATH 260
#endif

// Success codes have the top (severity) bit clear, so S_FALSE counts as succeeded and every code
// from 0x80000000 up counts as failed.
#define SUCCEEDED(hr) (static_cast<HRESULT>(hr) >= 0)
#define FAILED(hr) (static_cast<HRESULT>(hr) < 0)

// Builds an HRESULT from severity, facility and code, as the Windows macro does.
constexpr HRESULT MAKE_HRESULT(unsigned sev, unsigned fac, unsigned code) {
    // For example, MAKE_HRESULT(1, 7, 0x57) gives 0x80000000 | 0x70000 | 0x57 = 0x80070057, which
    // is E_INVALIDARG.
    return static_cast<HRESULT>((static_cast<uint32_t>(sev) << 31) |
                                (static_cast<uint32_t>(fac) << 16) | static_cast<uint32_t>(code));
}

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001u);
constexpr HRESULT E_NOINTERFACE = static_cast<HRESULT>(0x80004002u);
constexpr HRESULT E_POINTER = static_cast<HRESULT>(0x80004003u);
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000Eu);
constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057u);

inline WORD LOWORD(DWORD v) {
    return static_cast<WORD>(v & 0xFFFF);
}
inline WORD HIWORD(DWORD v) {
    return static_cast<WORD>((v >> 16) & 0xFFFF);
}
// MAKELONG(1, 2) gives 0x00020001, and LOWORD and HIWORD take it apart again.
inline DWORD MAKELONG(WORD lo, WORD hi) {
    return static_cast<DWORD>(lo) | (static_cast<DWORD>(hi) << 16);
}
