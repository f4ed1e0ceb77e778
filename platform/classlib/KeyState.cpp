/*
 * Tracks whether each key listed in kKeys is down, through an SDL event watch that is installed
 * while at least one CKeyStateWatch exists. The first watch seeds g_down from SDL's current
 * keyboard state. OnEvent then updates a key's slot on each key event, and GetAsyncKeyState reads
 * the slots by virtual key.
 */
#include "platform/classlib/KeyState.h"

#include <SDL.h>

#include <array>
#include <atomic>
#include <iterator>

namespace {

struct KeyOfScancode {
    SDL_Scancode scancode;
    UINT virtualKey;
};

constexpr KeyOfScancode kKeys[] = {
    {SDL_SCANCODE_TAB, VK_TAB},         {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN}, {SDL_SCANCODE_ESCAPE, VK_ESCAPE},
    {SDL_SCANCODE_SPACE, VK_SPACE},     {SDL_SCANCODE_END, VK_END},
    {SDL_SCANCODE_HOME, VK_HOME},       {SDL_SCANCODE_LEFT, VK_LEFT},
    {SDL_SCANCODE_UP, VK_UP},           {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_DOWN, VK_DOWN},       {SDL_SCANCODE_F2, VK_F2},
};

// Per scancode of kKeys: down or not. Events may be pushed from any thread.
std::array<std::atomic<bool>, std::size(kKeys)> g_down;
int g_watches = 0;

int OnEvent(void*, SDL_Event* event) {
    if (event->type != SDL_KEYDOWN && event->type != SDL_KEYUP)
        return 1;
    // Both Enter scancodes map to VK_RETURN, and each has its own slot.
    for (size_t i = 0; i < std::size(kKeys); ++i)
        if (kKeys[i].scancode == event->key.keysym.scancode)
            g_down[i] = event->key.state == SDL_PRESSED;
    return 1;
}

} // namespace

UINT VirtualKeyFromScancode(int scancode) {
    for (const KeyOfScancode& key : kKeys)
        if (key.scancode == scancode)
            return key.virtualKey;
    // A letter as the keyboard's layout places it.
    const SDL_Keycode letter = SDL_GetKeyFromScancode(static_cast<SDL_Scancode>(scancode));
    // SDL's letter keycodes run in order from SDLK_a to SDLK_z, so SDLK_c gives 'A' + 2 = 'C'.
    if (letter >= SDLK_a && letter <= SDLK_z)
        return static_cast<UINT>('A' + (letter - SDLK_a));
    return 0;
}

SHORT GetAsyncKeyState(int virtualKey) {
    if (g_watches == 0)
        return 0;
    for (size_t i = 0; i < std::size(kKeys); ++i)
        if (kKeys[i].virtualKey == static_cast<UINT>(virtualKey) && g_down[i])
            return static_cast<SHORT>(0x8000);
    return 0;
}

CKeyStateWatch::CKeyStateWatch() {
    // Only the first watch seeds the state and installs the event watch; later ones only add to
    // the count.
    if (g_watches++ > 0)
        return;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    for (size_t i = 0; i < std::size(kKeys); ++i)
        g_down[i] = kKeys[i].scancode < count && state[kKeys[i].scancode] != 0;
    SDL_AddEventWatch(OnEvent, nullptr);
}

CKeyStateWatch::~CKeyStateWatch() {
    // The event watch goes with the last CKeyStateWatch; g_down keeps its last values, but
    // GetAsyncKeyState returns 0 from then on.
    if (--g_watches == 0)
        SDL_DelEventWatch(OnEvent, nullptr);
}
