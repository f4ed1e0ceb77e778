// What the configuration program edits: the two players' eight bindings each, as
// keyconfig.dat holds them, and whether the game starts in full screen (FullScreen in
// section HGale of settings.ini), with the one binding that may be waiting for an input, and
// whether anything differs from what the files held when last read or written.
#pragma once

#include "vantorconfig/KeyConfigFile.h"

class ConfigModel {
public:
    static constexpr int kPlayers = 2;
    static constexpr int kBindings = 8;

    // The default bindings and full screen.
    ConfigModel();

    // Reads keyconfig.dat and FullScreen (absent means full screen) from the current
    // directory's files.
    void Load();
    // Writes keyconfig.dat and FullScreen, leaving everything else in settings.ini as it was.
    // False when either could not be written; the edits then still count as unsaved.
    bool Save();
    // Whether a binding or full screen differs from what was last loaded or saved (from the
    // defaults before that).
    bool HasUnsavedEdits() const;

    // Player 0 or 1, binding 0 to 7.
    const HGKeyBinding& GetBinding(int player, int index) const;
    // Both players' bindings back to the defaults; a waiting binding stops waiting.
    void RestoreDefaultBindings();

    bool IsFullScreen() const { return m_fullScreen; }
    void SetFullScreen(bool fullScreen) { m_fullScreen = fullScreen; }

    // Makes the binding wait for an input; only one waits at a time.
    void StartCapture(int player, int index);
    bool IsCapturing() const { return m_capturePlayer >= 0; }
    bool IsCapturing(int player, int index) const;
    // Called once per frame after HGInputMgr::Update: while a binding waits, the first input
    // pressed in that poll becomes its binding and the wait ends. True when one was set.
    // Escape is never taken: it is the key that cancels the wait.
    bool TakePressedInput();
    // Stops a waiting binding waiting; false when none was.
    bool CancelCapture();

private:
    KeyBindings m_bindings;
    bool m_fullScreen = true;
    KeyBindings m_savedBindings;
    bool m_savedFullScreen = true;
    int m_capturePlayer = -1;
    int m_captureIndex = -1;
};
