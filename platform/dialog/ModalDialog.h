// Runs a dialog of the class library modally in a window of the program, as DialogBox does on
// Windows: the dialog fills the window (DialogWindow hosting it, DrawDialog drawing it) and
// takes all input until it has ended; the program's own work waits meanwhile.
//
// Each pass first delivers the messages posted to the dialog (so the changes a selection
// sets off have all run before the next input is looked at, as posted messages come before
// input on Windows), then takes the events that have come, one at a time with the dialog's
// messages delivered after each: keys pressed in the window go to the dialog's keyboard
// interface (CDialog::HandleKeyDown), the mouse to the UI, where a button press ends the
// pass so that each click gets a frame of its own. A request to quit or the window's close
// button cancels the dialog, and the request is made again once the dialog is gone, for the
// program to close. The dialog is finished when it has ended and every key pressed in it has
// been released, so that no key-up of the dialog's keys (Escape, Enter) reaches the program.
#pragma once

#include "platform/dialog/DialogWindow.h"

#include <set>

class CDialog;

class ModalDialog {
public:
    // Hosts the dialog in the window and creates it (CDialog::Create) when that works.
    ModalDialog(CDialog& dialog, HWND window);
    // Asks to quit again when the dialog was closed by such a request.
    ~ModalDialog();
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    bool IsOpen() const { return m_host.IsOpen(); }
    const std::string& GetError() const { return m_host.GetError(); }
    bool IsFinished() const;
    // One pass: messages, input, and a frame drawn and shown; when nothing came, it waits for
    // input a little first.
    void RunFrame();
    // Passes until finished; the dialog's end code.
    int Run();

private:
    // Whether the event was a mouse button pressed.
    bool HandleEvent(const SDL_Event& event);
    void Cancel();

    CDialog& m_dialog;
    DialogWindow m_host;
    // Scancodes of the keys pressed in the dialog and not released yet.
    std::set<int> m_heldKeys;
    bool m_quitRequested = false;
};

// Shows the dialog modally in the window; its end code (IDOK, IDCANCEL, or what the dialog
// chose), or -1 when it could not be shown there.
int RunModalDialog(CDialog& dialog, HWND window);
