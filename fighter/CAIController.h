// Steers a fighter for the computer: every update it scores the motives that the motive
// script lists for the fighter's current status (or, for a status without a table, for
// "ST_DEFAULT"), picks one with a controlled amount of chance and sends its request.
//
// The pick: with max the best score (0 when all are below 0) and r = RandomInt(500), skewed
// toward small values, the motives scoring above max - r qualify, and among them one of
// those with the lowest score is chosen, each with equal chance. A small r thus keeps to the
// best motives, a large one lets weaker ones through; r = 0 lets none through, and nothing is
// sent in that update.
#pragma once

#include "fighter/AiMotiveScript.h"
#include "fighter/CFighterController.h"

#include <cstdint>

class CAIController : public CFighterController {
public:
    // difficulty: 0 to 4; opponentIndex: how many opponents the arcade run has beaten. The
    // motives are read from the motive script at scriptPath and merged.
    CAIController(HGMessageListener* fighter, CanExecuteFunc canExecute, int32_t difficulty,
                  int32_t opponentIndex, const CString& scriptPath);

    // The update event runs Decide; every event goes on to the subscribers.
    uint32_t HandleEvent(uint32_t id, uint32_t arg) override;

    // One decision, sent as "StatusChange".
    void Decide();
    // The motive's score against the current state records: its weight plus the terms of
    // its tests, then, where it asks for it, the level term of the difficulty and the run.
    int32_t Score(const CAiMotive& motive) const;

    const AiMotiveTables& GetMotives() const { return m_Motives; }

private:
    int32_t m_nDifficulty;
    int32_t m_nOpponentIndex;
    AiMotiveTables m_Motives;
};
