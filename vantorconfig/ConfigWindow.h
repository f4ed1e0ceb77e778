// The configuration program's window: an SDL window with an OpenGL context in which Dear
// ImGui draws the two players' bindings (a button each: click it, then press the input),
// the full-screen check box and the buttons that restore the defaults, save and quit.
#pragma once

#include "vantorconfig/ConfigModel.h"

#include <SDL.h>

#include <string>

struct ImGuiContext;

class ConfigWindow {
public:
    static constexpr int kWidth = 520;
    static constexpr int kHeight = 300;

    // Makes the window (with `extraFlags`, such as SDL_WINDOW_HIDDEN), its OpenGL context and
    // the UI. IsOpen tells whether that worked.
    explicit ConfigWindow(Uint32 extraFlags = 0);
    ~ConfigWindow();
    ConfigWindow(const ConfigWindow&) = delete;
    ConfigWindow& operator=(const ConfigWindow&) = delete;

    bool IsOpen() const { return m_imgui != nullptr; }
    SDL_Window* Window() const { return m_window; }

    // One frame: the queued events, HGInputMgr::Update, a pressed input for a waiting binding,
    // then the picture. False when the program is to end: the window was closed, Escape was
    // pressed with no binding waiting, or Quit was clicked.
    bool RunFrame(ConfigModel& model);

    // The parts of a frame. HandleEvents gives false when the program is to end; Draw leaves
    // the picture in the back buffer, Present shows it.
    bool HandleEvents(ConfigModel& model);
    void Draw(ConfigModel& model);
    void Present();

private:
    void DrawBindings(ConfigModel& model);
    void DrawButtons(ConfigModel& model);

    bool m_videoStarted = false;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context = nullptr;
    ImGuiContext* m_imgui = nullptr;
    bool m_quit = false;
    // The outcome of the last Save, until the next change.
    std::string m_status;
};
