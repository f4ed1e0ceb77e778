// The match simulator's engine side: the game's own stage scene, fighters and controllers
// playing round after round as fast as they can, on the device of a Direct3D application
// object of its own, with nothing drawn to the screen. The photographs the fighters take are
// drawn, into their own views only, so that they are judged as in the game.
//
// The rounds of a pair are played as the game plays a match: rounds until a side has won two,
// the gauges carried from round to round, all on one stage; the next match of the pair goes
// to the next stage of the list. A computer side gets the options' difficulty and arcade
// progress; a newcomer or idle side is steered through the keyboard as player 1 (an arcade
// run's player), a computer side 0 makes a demonstration of the round (both sides the
// computer's), which the simulator ends itself when it is decided.
//
// Use: chdir into the game folder, CreateDisplay (on a hidden window, m_hWnd), Start, then
// Play until it returns false; Results; Stop before CleanupEnvironment and FinalCleanup.
#pragma once

#include "d3dapp/HGD3DApp.h"
#include "tools/sim/MatchTable.h"
#include "tools/sim/Newcomer.h"
#include "tools/sim/SimOptions.h"

#include <memory>
#include <string>
#include <vector>

class CStageScene;
class StageProgram;

class MatchSimulator : public HGD3DApp {
public:
    explicit MatchSimulator(const SimOptions& options);
    ~MatchSimulator() override;

    // Sets the game up around the stage scene, as its start-up does, from the current folder.
    // False with the reason when the input cannot be started.
    bool Start(std::string& error);
    // Plays at most that many frames; false once every round has been played.
    bool Play(int frames);
    const SimOptions& Options() const { return m_Options; }
    const std::vector<RoundResult>& Results() const { return m_Results; }
    // Ends the round being played and takes the game down; before the device goes.
    void Stop();

    // One frame: the newcomer's keys, the input, the game's update and the photographs.
    HRESULT StepFrame() override;

private:
    bool IsDone() const { return m_nPair >= m_Options.pairs.size(); }
    void StartRound();
    // Notes what the frame changed; ends the round once it is decided or has lasted too long.
    void WatchRound();
    void FinishRound(int winner);

    SimOptions m_Options;
    std::unique_ptr<StageProgram> m_pProgram;
    std::unique_ptr<Newcomer> m_pNewcomer;
    bool m_bInputStarted = false;
    std::vector<RoundResult> m_Results;

    // Where the schedule stands: the pair, its rounds played, its matches begun.
    size_t m_nPair = 0;
    int m_nPairRounds = 0;
    int m_nPairMatches = 0;
    // The match being played.
    bool m_bNewMatch = true;
    int m_nMatchStage = 0;
    int m_nWins[2] = {0, 0};
    int m_nKnockOuts = 0;
    // The round being played: its scene, and what it has shown so far.
    CStageScene* m_pStage = nullptr;
    RoundResult m_Round;
    bool m_bFighting = false;
};
