#include "platform/win32/MessageBox.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <set>

namespace {

MessageBoxHook& Hook() {
    static MessageBoxHook hook;
    return hook;
}

MessageBoxPresenter& Presenter() {
    static MessageBoxPresenter presenter;
    return presenter;
}

// The texts shown so far.
std::set<std::string>& ShownTexts() {
    static std::set<std::string> texts;
    return texts;
}

// A box is shown on the display SDL drives. A box asked for before any window is open (a
// start-up check) opens SDL's video for as long as it is shown.
class BoxDisplay {
public:
    BoxDisplay()
        : m_bOpened(SDL_WasInit(SDL_INIT_VIDEO) == 0 && SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {}
    ~BoxDisplay() {
        if (m_bOpened)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    BoxDisplay(const BoxDisplay&) = delete;
    BoxDisplay& operator=(const BoxDisplay&) = delete;

    // Whether the display can show a box: not one of SDL's drivers without a screen.
    static bool IsReal() {
        if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
            return false;
        const char* driver = SDL_GetCurrentVideoDriver();
        return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
    }

private:
    bool m_bOpened;
};

} // namespace

void SetMessageBoxHook(MessageBoxHook hook) {
    Hook() = std::move(hook);
}

void SetMessageBoxPresenter(MessageBoxPresenter presenter) {
    Presenter() = std::move(presenter);
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    const std::string body = text ? text : "";
    const std::string title = caption ? caption : "";
    const BoxDisplay display;
    if (Hook())
        return Hook()(body, title, type);
    if (!ShownTexts().insert(body).second)
        return IDOK;

    std::fprintf(stderr, "%s%s%s\n", title.c_str(), title.empty() ? "" : ": ", body.c_str());
    std::fflush(stderr);
    if (!BoxDisplay::IsReal())
        return IDOK;
    // A copy: the presenter may replace itself while the box is up.
    const MessageBoxPresenter presenter = Presenter();
    if (presenter && presenter(owner, body, title, type))
        return IDOK;

    Uint32 flags = SDL_MESSAGEBOX_INFORMATION;
    if ((type & 0xF0) == MB_ICONERROR)
        flags = SDL_MESSAGEBOX_ERROR;
    else if ((type & 0xF0) == MB_ICONWARNING)
        flags = SDL_MESSAGEBOX_WARNING;
    SDL_ShowSimpleMessageBox(flags, title.c_str(), body.c_str(), nullptr);
    return IDOK;
}
