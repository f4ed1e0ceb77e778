/*
 * Keeps a cursor image and its SDL cursor in step. m_pCursor is owned here and is freed when it is
 * replaced and on destruction.
 */
#include "platform/d3d9/DeviceCursor.h"

#include <SDL.h>

DeviceCursor::~DeviceCursor() {
    if (m_pCursor) {
        // Restores SDL's default cursor before freeing, so SDL is not left using a freed cursor.
        if (SDL_GetCursor() == m_pCursor)
            SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_FreeCursor(m_pCursor);
    }
}

void DeviceCursor::SetImage(UINT width, UINT height, UINT hotX, UINT hotY,
                            std::vector<DWORD> pixels) {
    // The surface borrows the buffer of pixels, so it is made and freed before pixels is moved
    // into m_pixels; the pitch is 4 bytes per pixel.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), int(width), int(height), 32, int(width * 4), SDL_PIXELFORMAT_ARGB8888);
    SDL_Cursor* cursor = surface ? SDL_CreateColorCursor(surface, int(hotX), int(hotY)) : nullptr;
    SDL_FreeSurface(surface);
    // The new cursor is set before the old one is freed, and a failed creation falls back to SDL's
    // default cursor.
    if (m_shown)
        SDL_SetCursor(cursor ? cursor : SDL_GetDefaultCursor());
    if (m_pCursor)
        SDL_FreeCursor(m_pCursor);
    m_pCursor = cursor;
    m_width = width;
    m_height = height;
    m_hotX = hotX;
    m_hotY = hotY;
    m_pixels = std::move(pixels);
}

bool DeviceCursor::Show(bool show) {
    const bool was = m_shown;
    m_shown = show;
    if (show && m_pCursor)
        SDL_SetCursor(m_pCursor);
    // Hiding keeps both the image and the SDL cursor, so a later Show(true) restores them.
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
    return was;
}
