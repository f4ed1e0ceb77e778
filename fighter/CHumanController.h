// Steers a fighter from one player's stick and four buttons: every update it reads the
// player's held inputs, keeps a short history of the inputs that became active, matches it
// against the command script's sequences and sends the request of the command that matched
// (after the wait its last step asks for, during which a later-ordered command may replace
// it); when no command is sent, the hold command of the direction held is sent.
#pragma once

#include "fighter/CFighterController.h"
#include "fighter/CommandScript.h"
#include "platform/win32/WinTypes.h"

#include <array>
#include <cstdint>
#include <vector>

// An input that became active: a button code 10..13 or a direction 1..9, with the update it
// happened in and the (mirrored) direction held then, 0 for neutral.
struct InputEvent {
    int64_t frame;
    int32_t direction;
    int32_t value;
};

class CHumanController : public CFighterController {
public:
    static constexpr size_t HISTORY_LENGTH = 10;

    // side: the player (0 or 1) whose bindings steer the fighter. The commands are read
    // from the command script at scriptPath and sorted.
    CHumanController(HGMessageListener* fighter, CanExecuteFunc canExecute, int16_t side,
                     const CString& scriptPath);

    // The update event runs Step; every event goes on to the subscribers.
    uint32_t HandleEvent(uint32_t id, uint32_t arg) override;

    // One update with the player's held inputs from the input manager.
    void Step();
    // One update with the held inputs given, as the input manager gives them: left, up,
    // right, down, then buttons 1 to 4, nonzero while held.
    void Step(const std::array<BYTE, 8>& keys);

    // The keypad direction of held left, up, right and down (contradictions included: left
    // with right reads as left, up with down as up), 0 when none is held.
    static int32_t DirectionFromKeys(bool left, bool up, bool right, bool down);
    // The direction seen from the other side: left and right swapped.
    static int32_t MirrorDirection(int32_t direction);

    const std::vector<InputEvent>& GetHistory() const { return m_History; }
    const std::vector<CommandRecord>& GetCommands() const { return m_Commands; }

private:
    // Whether the command's steps match the newest events of the history, whose frames
    // have been turned into gaps (frames to the next event, the newest to now).
    static bool Matches(const CommandRecord& command, const std::vector<InputEvent>& gaps);
    void MatchCommands();
    // Sends the hold command of the held direction, if there is one.
    void SendHoldCommand(int32_t direction);

    int16_t m_nSide;
    std::vector<InputEvent> m_History; // oldest first
    std::vector<CommandRecord> m_Commands;
    int64_t m_nFrameCount;
    // The direction, then the codes of buttons 10 to 13 (0 while up).
    std::array<int32_t, 5> m_PreviousInput;
    const CommandRecord* m_pPending; // an entry of m_Commands, or nullptr
    int32_t m_nCountdown;            // -1 while nothing is pending
};
