// What the configuration program edits: the two players' eight bindings each, as
// keyconfig.dat holds them, whether the game starts in full screen (FullScreen in section
// HGale of settings.ini) and the difficulty of the computer opponents (Difficulty there,
// scrambled as the game reads it); with the one binding that may be waiting for an input, a
// binding that has just taken an input another binding of the same player already has, and
// whether anything differs from what the files held when last read or written.
#pragma once

#include "vantorconfig/KeyConfigFile.h"

#include <optional>

class ConfigModel {
public:
    static constexpr int kPlayers = 2;
    static constexpr int kBindings = 8;

    // A binding that has just taken the input of another binding of the same player.
    struct Duplicate {
        int player;
        int index; // the binding that took it
        int other; // the binding that had it already
    };

    // The default bindings, full screen and the game's default difficulty.
    ConfigModel();

    // Reads keyconfig.dat, FullScreen (absent means full screen) and the difficulty from the
    // current directory's files.
    void Load();
    // Writes keyconfig.dat and FullScreen, and the difficulty when it was changed, leaving
    // everything else in settings.ini as it was. False when either file could not be written;
    // the edits then still count as unsaved.
    bool Save();
    // Whether a binding, full screen or the difficulty differs from what was last loaded or
    // saved (from the defaults before that).
    bool HasUnsavedEdits() const;

    // Player 0 or 1, binding 0 to 7.
    const HGKeyBinding& GetBinding(int player, int index) const;
    // Both players' bindings back to the defaults; a waiting binding stops waiting.
    void RestoreDefaultBindings();

    bool IsFullScreen() const { return m_fullScreen; }
    void SetFullScreen(bool fullScreen) { m_fullScreen = fullScreen; }

    // HG_DIFFICULTY_MIN (easiest) to HG_DIFFICULTY_MAX; others are brought into that range.
    int GetDifficulty() const { return m_difficulty; }
    void SetDifficulty(int difficulty);

    // Makes the binding wait for an input; only one waits at a time.
    void StartCapture(int player, int index);
    bool IsCapturing() const { return m_capturePlayer >= 0; }
    bool IsCapturing(int player, int index) const;
    // Called once per frame after HGInputMgr::Update: while a binding waits, the first input
    // pressed in that poll becomes its binding and the wait ends. True when one was set.
    // Escape is never taken: it is the key that cancels the wait. When another binding of the
    // same player has the input too, the new binding stands and GetDuplicate says so until
    // the player keeps it or picks again.
    bool TakePressedInput();
    // Stops a waiting binding waiting; false when none was.
    bool CancelCapture();

    const std::optional<Duplicate>& GetDuplicate() const { return m_duplicate; }
    // The input stays bound to both.
    void KeepDuplicate();
    // The binding that took the input gets its input from before back and waits again.
    void PickAgain();

private:
    KeyBindings m_bindings;
    bool m_fullScreen = true;
    int m_difficulty;
    KeyBindings m_savedBindings;
    bool m_savedFullScreen = true;
    int m_savedDifficulty;
    int m_capturePlayer = -1;
    int m_captureIndex = -1;
    std::optional<Duplicate> m_duplicate;
    // The binding the duplicate replaced.
    HGKeyBinding m_replaced{};
};
