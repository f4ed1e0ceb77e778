// The base of the controllers that steer a fighter: the human controller (a player's stick
// and buttons) and the computer controller. A controller is an event object that the stage
// updates before the fighter, and a message sender whose one listener is the fighter: its
// requests reach the fighter as "StatusChange" with the address of the request name.
//
// The stage creates a controller with its sender disabled, enables it on
// "EnableFighterController" and disables it again when the round is decided; while it is
// disabled the controller keeps working but its requests go nowhere. Every fight frame the
// stage hands it copies of both fighters' state records.
#pragma once

#include "engine/core/HGEventObject.h"
#include "engine/core/HGMessageSender.h"
#include "fighter/CFighterState.h"

#include <cstdint>
#include <functional>

class CFighterController : public HGEventObject, public HGMessageSender {
public:
    // The fighter's answer whether its current status takes the request now (the request is
    // in its table, not refused, and the gauge covers its cost).
    using CanExecuteFunc = std::function<bool(const CString& request)>;

    // fighter: the fighter's message listener, the sender's one listener.
    CFighterController(HGMessageListener* fighter, CanExecuteFunc canExecute);

    // Copies both records whole; rightSide is nonzero when the own fighter stands to the
    // right of its opponent on the screen.
    void SetStates(const CFighterState& own, const CFighterState& opponent, uint32_t rightSide);

    const CFighterState& GetOwnState() const { return m_OwnState; }
    const CFighterState& GetOpponentState() const { return m_OpponentState; }
    uint32_t GetRightSide() const { return m_dwRightSide; }
    // What keeps the controller from steering, for a message: "" when its script was read,
    // else the script's path and that it cannot be read.
    const CString& GetLoadProblem() const { return m_strLoadProblem; }

protected:
    bool CanExecute(const CString& request) const { return m_CanExecute(request); }
    // "StatusChange" with the request to the fighter; nothing while the sender is disabled.
    void SendRequest(const CString& request);
    // Notes whether the controller's script could be read.
    void NoteScript(const CString& path, bool read);

private:
    CanExecuteFunc m_CanExecute;
    CFighterState m_OwnState;
    CFighterState m_OpponentState;
    uint32_t m_dwRightSide;
    CString m_strLoadProblem;
};
