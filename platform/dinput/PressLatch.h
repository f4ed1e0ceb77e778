// Inputs that went down since a device's state was last read. A key or button pressed and
// released between two reads would otherwise never be seen; with the latch it reads as down
// in the next read, and as up in the read after that.
#pragma once

#include "platform/win32/WinTypes.h"

#include <array>
#include <cstddef>

template <size_t Count>
class PressLatch {
public:
    // Input `index` went down (indices past the end are ignored).
    void Press(size_t index) {
        if (index < Count)
            m_pressed[index] = true;
    }
    // Marks each latched input among the first `count` state bytes as down (0x80), then
    // forgets every latched input: the read has seen them.
    void ApplyAndClear(BYTE* state, size_t count) {
        for (size_t i = 0; i < count && i < Count; ++i)
            if (m_pressed[i])
                state[i] = 0x80;
        m_pressed = {};
    }

private:
    std::array<bool, Count> m_pressed{};
};
