// The configuration program's window: a dialog window (platform/dialog) in which Dear ImGui
// draws the two players' bindings (a button each: click it, then press the input), the
// full-screen check box and the buttons that restore the defaults, save and quit.
#pragma once

#include "platform/dialog/DialogWindow.h"
#include "vantorconfig/ConfigModel.h"

#include <string>

class ConfigWindow {
public:
    static constexpr int kWidth = 520;
    static constexpr int kHeight = 300;

    // Makes the window (kept hidden when `hidden`: tests) and the UI. IsOpen tells whether that
    // worked, GetError why not.
    explicit ConfigWindow(bool hidden = false);

    bool IsOpen() const { return m_dialog.IsOpen(); }
    const std::string& GetError() const { return m_dialog.GetError(); }
    HWND Window() const { return m_dialog.GetWindow(); }

    // One frame: the queued events, HGInputMgr::Update, a pressed input for a waiting binding,
    // then the picture. False when the program is to end: the window was closed, Escape was
    // pressed with no binding waiting, or Quit was clicked.
    bool RunFrame(ConfigModel& model);

    // The parts of a frame. HandleEvents gives false when the program is to end; Draw leaves
    // the picture in the back buffer, Present shows it.
    bool HandleEvents(ConfigModel& model);
    void Draw(ConfigModel& model);
    void Present() { m_dialog.Present(); }

private:
    void DrawBindings(ConfigModel& model);
    void DrawButtons(ConfigModel& model);

    DialogWindow m_dialog;
    bool m_quit = false;
    // The outcome of the last Save, until the next change.
    std::string m_status;
};
