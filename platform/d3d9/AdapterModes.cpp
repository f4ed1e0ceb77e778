/*
 * Translates SDL displays and their display modes into Direct3D adapters and modes.
 * GetAdapterModes keeps only the SDL modes whose format maps to the one asked for. For the
 * desktop's format, it also appends a 640x480 mode at the desktop refresh rate when the list lacks
 * one.
 */
#include "platform/d3d9/AdapterModes.h"

#include <SDL.h>

namespace {

// The display format of an SDL pixel format: 32-bit RGB is X8R8G8B8; anything else is not a
// format this runtime draws to.
D3DFORMAT FormatOf(Uint32 sdlFormat) {
    // 24 bits of colour stored in 4 bytes without alpha covers the XRGB8888 layouts.
    if (SDL_BITSPERPIXEL(sdlFormat) == 24 && SDL_BYTESPERPIXEL(sdlFormat) == 4 &&
        !SDL_ISPIXELFORMAT_ALPHA(sdlFormat))
        return D3DFMT_X8R8G8B8;
    // ARGB8888 is reported as X8R8G8B8 as well.
    if (sdlFormat == SDL_PIXELFORMAT_ARGB8888)
        return D3DFMT_X8R8G8B8;
    return D3DFMT_UNKNOWN;
}

D3DDISPLAYMODE ModeOf(const SDL_DisplayMode& sdl) {
    return {static_cast<UINT>(sdl.w), static_cast<UINT>(sdl.h), static_cast<UINT>(sdl.refresh_rate),
            FormatOf(sdl.format)};
}

} // namespace

UINT AdapterCount() {
    const int count = SDL_GetNumVideoDisplays();
    // A negative count, which is how SDL reports an error, gives no adapters.
    return count > 0 ? static_cast<UINT>(count) : 0;
}

bool IsAdapter(UINT adapter) {
    return adapter < AdapterCount();
}

bool GetDesktopMode(UINT adapter, D3DDISPLAYMODE* mode) {
    SDL_DisplayMode sdl;
    if (!IsAdapter(adapter) || SDL_GetDesktopDisplayMode(static_cast<int>(adapter), &sdl) != 0)
        return false;
    *mode = ModeOf(sdl);
    // A desktop whose format has no mapping counts as failure, even though *mode has already been
    // written.
    return mode->Format != D3DFMT_UNKNOWN;
}

std::vector<D3DDISPLAYMODE> GetAdapterModes(UINT adapter, D3DFORMAT format) {
    std::vector<D3DDISPLAYMODE> modes;
    D3DDISPLAYMODE desktop;
    // An unknown format or an unreadable desktop mode gives an empty list.
    if (format == D3DFMT_UNKNOWN || !GetDesktopMode(adapter, &desktop))
        return modes;
    const int index = static_cast<int>(adapter);
    const int count = SDL_GetNumDisplayModes(index);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode sdl;
        if (SDL_GetDisplayMode(index, i, &sdl) != 0)
            continue;
        const D3DDISPLAYMODE mode = ModeOf(sdl);
        if (mode.Format == format)
            modes.push_back(mode);
    }
    if (format == desktop.Format) {
        bool have640 = false;
        for (const D3DDISPLAYMODE& mode : modes)
            have640 = have640 || (mode.Width == 640 && mode.Height == 480 &&
                                  mode.RefreshRate == desktop.RefreshRate);
        if (!have640)
            modes.push_back({640, 480, desktop.RefreshRate, desktop.Format});
    }
    return modes;
}
