// The configuration program's window: a dialog window (platform/dialog) in which Dear ImGui
// draws the two players' bindings (a button each: click it, then press the input), the
// full-screen check box, the difficulty of the computer opponents and the buttons that restore
// the defaults, save and quit. An input a binding takes that another binding of the same player
// has already is pointed out, to keep it for both or pick again. Quitting with unsaved edits
// first asks whether to save them.
#pragma once

#include "platform/dialog/DialogWindow.h"
#include "vantorconfig/ConfigModel.h"

#include <string>

class ConfigWindow {
public:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 320;

    // Makes the window (kept hidden when `hidden`: tests) and the UI. IsOpen tells whether that
    // worked, GetError why not.
    explicit ConfigWindow(bool hidden = false);

    bool IsOpen() const { return m_dialog.IsOpen(); }
    const std::string& GetError() const { return m_dialog.GetError(); }
    HWND Window() const { return m_dialog.GetWindow(); }

    // One frame: the queued events (a termination signal ends the program at once, the close
    // button asks to quit), HGInputMgr::Update, the keys the program answers itself (Escape:
    // cancels a waiting binding, else asks to quit; in the question whether to save, Return
    // saves, D discards and Escape cancels; of an input bound twice, Return keeps it and
    // Escape picks again), a pressed input for a waiting binding, then the picture. False when
    // the program is to end.
    bool RunFrame(ConfigModel& model);

    // Whether the question "save the edits?" is open.
    bool IsAskingToSave() const { return m_asking; }

    // The parts of a frame. Draw leaves the picture in the back buffer, Present shows it.
    void Draw(ConfigModel& model);
    void Present() { m_dialog.Present(); }

private:
    enum class Answer { Save, Discard, Cancel };

    void HandleKeys(ConfigModel& model);
    // The window was closed, Escape was pressed with no binding waiting, or Quit was clicked:
    // ends the program, or asks first when there are unsaved edits (an input bound twice
    // stays so).
    void RequestQuit(ConfigModel& model);
    void Apply(Answer answer, ConfigModel& model);
    void DrawBindings(ConfigModel& model);
    void DrawButtons(ConfigModel& model);
    void DrawDuplicate(ConfigModel& model);
    void DrawQuestion(ConfigModel& model);

    DialogWindow m_dialog;
    bool m_quit = false;
    bool m_asking = false;
    // The outcome of the last Save, until the next change.
    std::string m_status;
};
