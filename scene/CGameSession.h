// The state of a game that outlives the scenes: the difficulty, who plays which side, the
// chosen fighters and stage, the rounds and wins of the match, scores and gauges, the arcade
// run's opponents and statistics, the photographs of the round and the sounds that are
// playing. There is one session for the program's life; the scenes, the stage and the
// controllers read and write its fields directly.
#pragma once

#include "engine/core/HGMessageSender.h"
#include "engine/sound/HGSoundContainer.h"

#include <cstdint>
#include <memory>
#include <vector>

class HGResourceMgr;
struct IDirect3DTexture9;

// Values of m_nPlayMode.
enum : int {
    PLAYMODE_ARCADE_SIDE0 = 0, // arcade started by player 1: side 0 human, side 1 computer
    PLAYMODE_ARCADE_SIDE1 = 1, // arcade started by player 2: side 1 human, side 0 computer
    PLAYMODE_VERSUS = 2,       // both sides human
    PLAYMODE_DEMO = 4,         // both sides computer
};

class CGameSession : public HGMessageListener {
public:
    // Registers with the device-lifecycle sender and reads the difficulty from settings.ini
    // (section "HGale", key "Difficulty", scrambled; 1 unless a valid 0 to 4 is stored).
    CGameSession();
    // Releases the photographs still held; the resource manager goes with the session.
    ~CGameSession() override;

    // Side 0 in arcade started by player 1 and in versus, side 1 in arcade started by
    // player 2 and in versus; never any other side.
    bool IsHumanSide(int side) const;
    // "DeleteDeviceObjects" releases the photographs; every other message is ignored.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    // Releases every photograph of both sides (one reference each) and empties both lists.
    void ReleaseCaptureHistory();
    // Stops the music and the ambience and sets both handles to -1.
    void StopMusicAndAmbience();

    // The model, texture and sound caches; set once at start-up.
    std::unique_ptr<HGResourceMgr> m_pResources;
    int m_nDifficulty; // 0 to 4, for the computer controllers
    int m_nPlayMode = PLAYMODE_VERSUS;
    int m_nFighter[2] = {0, 0}; // fighter id per side; -1 while a computer side has none
    int m_nStage = 0;           // stage id 0 to 4
    int m_nRoundsPlayed = 0;    // rounds of the match that ended in a KO
    int m_nWins[2] = {0, 0};    // rounds won per side; the match ends at 2
    int m_nScore[2] = {0, 0};
    int m_nExgage[2] = {0, 0};      // gauge per side, 0 to 300 (three bars of 100)
    int m_nPantsIndex[2] = {0, 0};  // which unlocked picture each side's fighter wears
    std::vector<int> m_ArcadeOrder; // the arcade run's opponents in order
    int m_nArcadeIndex = 0;         // the current opponent: how many have been beaten
    // The run's statistics for the total score.
    int m_nFightFrames = 0;
    int m_nDamage = 0; // damage taken by the human side(s)
    int m_nGreatCount = 0;
    int m_nGoodCount = 0;
    int m_nBadCount = 0;
    // The photographs of the round per side, oldest first; one reference held on each.
    std::vector<IDirect3DTexture9*> m_CaptureHistory[2];
    HGSoundHandle m_hMusic = -1;    // -1: none
    HGSoundHandle m_hAmbience = -1; // the stage's ambience loop; -1: none
};
