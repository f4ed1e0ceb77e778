// The mouse cursor a device sets over its window: an image of at most 32 by 32 pixels with a
// hot spot, made into an SDL cursor, shown or hidden.
#pragma once

#include "platform/win32/WinTypes.h"

#include <vector>

struct SDL_Cursor;

class DeviceCursor {
public:
    static constexpr UINT kMaxSize = 32;

    DeviceCursor() = default;
    ~DeviceCursor();
    DeviceCursor(const DeviceCursor&) = delete;
    DeviceCursor& operator=(const DeviceCursor&) = delete;

    // Takes the image (0xAARRGGBB, rows top first); while shown it is the cursor at once.
    // Where SDL's video has no cursors (the off-screen driver) the image is only kept.
    void SetImage(UINT width, UINT height, UINT hotX, UINT hotY, std::vector<DWORD> pixels);
    // Shows or hides it; returns whether it was shown. Showing without an image shows SDL's
    // own cursor.
    bool Show(bool show);

    UINT Width() const { return m_width; }
    UINT Height() const { return m_height; }
    UINT HotX() const { return m_hotX; }
    UINT HotY() const { return m_hotY; }
    const std::vector<DWORD>& Pixels() const { return m_pixels; }
    bool IsShown() const { return m_shown; }

private:
    UINT m_width = 0, m_height = 0, m_hotX = 0, m_hotY = 0;
    std::vector<DWORD> m_pixels;
    SDL_Cursor* m_pCursor = nullptr;
    bool m_shown = false;
};
