// A window that shows one dialog drawn with Dear ImGui: what stands in here for the dialogs of
// Windows, used by the configuration program and by the device settings dialog. The window has
// an OpenGL context of its own, and the dialog fills it on a dark background.
#pragma once

#include "platform/win32/WinTypes.h"

#include <functional>
#include <string>

struct ImGuiContext;

class DialogWindow {
public:
    // What the events taken in one call asked for.
    struct Requests {
        // A termination signal, or the window's close button.
        bool close = false;
        // Escape pressed (repeats of a held key not counted).
        int escapes = 0;
    };

    // Starts the video, makes the window (kept hidden when `hidden`: tests) centred with that
    // client size and title, and the dialog's UI. IsOpen tells whether that worked; GetError why
    // it did not.
    DialogWindow(const char* title, int width, int height, bool hidden = false);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    bool IsOpen() const { return m_imgui != nullptr; }
    const std::string& GetError() const { return m_error; }
    HWND GetWindow() const { return m_window; }

    // Takes the queued events: each goes to the dialog's UI, and those that ask something of
    // the program are counted.
    Requests TakeEvents();
    // Draws the dialog into the back buffer: `content` makes its widgets with Dear ImGui.
    void Draw(const std::function<void()>& content);
    // Shows the back buffer.
    void Present();
    // Waits until an event is queued, at most that long.
    static void WaitForEvents(int milliseconds);

private:
    bool m_videoStarted = false;
    HWND m_window = nullptr;
    void* m_context = nullptr;
    ImGuiContext* m_imgui = nullptr;
    std::string m_error;
};
