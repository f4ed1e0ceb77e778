// The framework's own error codes, how an error goes on (ShowError's kind) and the text the
// player is shown for each code.
#pragma once

#include "platform/win32/WinTypes.h"

constexpr HRESULT HGERR_NODIRECT3D = static_cast<HRESULT>(0x82000001u);
constexpr HRESULT HGERR_NOWINDOW = static_cast<HRESULT>(0x82000002u);
constexpr HRESULT HGERR_NOCOMPATIBLEDEVICES = static_cast<HRESULT>(0x82000003u);
constexpr HRESULT HGERR_NOWINDOWABLEDEVICES = static_cast<HRESULT>(0x82000004u);
constexpr HRESULT HGERR_NOHARDWAREDEVICE = static_cast<HRESULT>(0x82000005u);
constexpr HRESULT HGERR_HALNOTCOMPATIBLE = static_cast<HRESULT>(0x82000006u);
constexpr HRESULT HGERR_NOWINDOWEDHAL = static_cast<HRESULT>(0x82000007u);
constexpr HRESULT HGERR_NODESKTOPHAL = static_cast<HRESULT>(0x82000008u);
constexpr HRESULT HGERR_NOHALTHISMODE = static_cast<HRESULT>(0x82000009u);
constexpr HRESULT HGERR_NONZEROREFCOUNT = static_cast<HRESULT>(0x8200000Au);
constexpr HRESULT HGERR_MEDIANOTFOUND = static_cast<HRESULT>(0x8200000Bu);
constexpr HRESULT HGERR_RESETFAILED = static_cast<HRESULT>(0x8200000Cu);
constexpr HRESULT HGERR_NULLREFDEVICE = static_cast<HRESULT>(0x8200000Du);
// The system's "file not found", treated as missing media.
constexpr HRESULT HGERR_FILENOTFOUND = static_cast<HRESULT>(0x80070002u);

// What ShowError does after showing the text.
enum HGErrorKind : int {
    HGERRKIND_CONTINUE = 0, // a warning; the program goes on
    HGERRKIND_EXIT = 1,     // the program ends; later errors are not shown
    HGERRKIND_FALLBACK = 2, // a warning that the slow reference device is used instead
};

// The Japanese text (UTF-8) of an error code; the text of an internal error for a code
// without one of its own.
const char* FrameworkErrorText(HRESULT code);
