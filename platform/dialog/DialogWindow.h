// A window that shows one dialog drawn with Dear ImGui: what stands in here for the dialogs of
// Windows, used by the configuration program and by the device settings dialog. The window is
// one of its own, or a window of the program that hosts the dialog for a while; either way the
// dialog has an OpenGL context of its own in it, and fills it on a dark background.
#pragma once

#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ImGuiContext;
struct SDL_Window;
union SDL_Event;

class DialogWindow {
public:
    // What the events taken in one call asked for.
    struct Requests {
        // A termination signal, or the window's close button.
        bool close = false;
        // A termination signal alone, without the close button: the program is to end now.
        bool terminate = false;
        // Escape pressed (repeats of a held key not counted).
        int escapes = 0;
    };

    // Starts the video, makes the window (kept hidden when `hidden`: tests) centred with that
    // client size and title, and the dialog's UI. IsOpen tells whether that worked; GetError why
    // it did not.
    DialogWindow(const char* title, int width, int height, bool hidden = false);
    // Hosts the dialog in a window of the program that is drawn with OpenGL (its device's
    // window): the dialog draws there with a context of its own, and when the host ends, the
    // window stays and the context that was current before is current again.
    explicit DialogWindow(HWND window);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    bool IsOpen() const { return m_imgui != nullptr; }
    const std::string& GetError() const { return m_error; }
    HWND GetWindow() const { return m_window; }

    // Takes the queued events: each goes to the dialog's UI, and those that ask something of
    // the program are counted.
    Requests TakeEvents();
    // Gives one event to the dialog's UI (for a program that takes the events itself).
    void ProcessEvent(const SDL_Event& event);
    // Draws the dialog into the back buffer: `content` makes its widgets with Dear ImGui.
    void Draw(const std::function<void()>& content);
    // Draws widgets over the window's own picture, drawn again first (PaintWindow; the dark
    // background where nothing draws the window): `content` makes its own Dear ImGui windows.
    void DrawOverPicture(const std::function<void()>& content);
    // Text is drawn with the font in that file (face `index` of a collection) at that pixel
    // size, which holds the glyphs of ASCII and of `text`; false when the file cannot be used.
    // Call before the first Draw.
    bool UseFont(const std::string& path, int index, float pixels, const std::string& text);
    // Shows the back buffer.
    void Present();
    // Waits until an event is queued, at most that long.
    static void WaitForEvents(int milliseconds);

private:
    // Makes the dialog's context on the window (with the attributes set) and its UI; m_error
    // says what failed.
    void StartUI(SDL_Window* window);
    // One frame of the UI: `content` makes the widgets; the window is cleared first when
    // `clear`.
    void Render(const std::function<void()>& content, bool clear);
    // Gives the event to the UI, noting where a mouse event of the window happened.
    void ForwardEvent(const SDL_Event& event);

    bool m_videoStarted = false;
    HWND m_window = nullptr;
    bool m_ownsWindow = true;
    void* m_context = nullptr;
    // What was current before a hosted dialog.
    SDL_Window* m_previousWindow = nullptr;
    void* m_previousContext = nullptr;
    // The pointer's place by the last mouse event in the window. The UI takes the pointer from
    // SDL's mouse while the window has the mouse or the keyboard; video drivers without a
    // screen give it neither, and there this place serves.
    bool m_haveMouseEvent = false;
    float m_mouseX = 0.0f;
    float m_mouseY = 0.0f;
    ImGuiContext* m_imgui = nullptr;
    // The glyphs of the font UseFont added, as the UI's font atlas reads them.
    std::vector<uint16_t> m_glyphRanges;
    std::string m_error;
};
