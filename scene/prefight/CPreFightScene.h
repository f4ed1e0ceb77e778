// Before every match, on the stage's landscape with its ambience playing: the fighter of side 0
// taunts, then the fighter of side 1 (their "MOT_GOAD", whose camera controller frames the
// fighter), one at a time; then the first round begins. Button 2 of either player skips to it.
// The ambience plays on through the match; the stage starts the music.
#pragma once

#include "engine/motion/HGMotionObject.h"
#include "scene/CScene.h"

#include <memory>

class CLandscape;

class CPreFightScene : public CScene {
public:
    // Frames of each side's taunt: side 0 shows for one frame less, as its count runs out in
    // the frame side 1 starts, so the scene lasts 2 * TAUNT_FRAMES steps.
    static constexpr int TAUNT_FRAMES = 240;

    // Loads both fighters (side 0 turned to face +x, side 1 to face -x), each playing its
    // taunt, builds the session's stage and plays its ambience, looped.
    CPreFightScene(HGRenderer* renderer, CGameSession* session);
    ~CPreFightScene() override;

    // Camera controllers of the fighters get the back-buffer camera.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    // One frame: the taunts count down and the taunting fighter moves on. 0 when the scene has
    // handed over to the first round (it no longer exists).
    uint32_t Step() override;
    // The fighter that is taunting. The landscape below the scene steps and draws itself.
    void SubmitModels() override;
    // The taunts' counts, as though that many frames had passed without a press; the next
    // step ends the scene at the latest.
    void FastForward(int frames) override;

    // The side shown now: 0 while side 0's count runs, then 1; -1 once both have run out.
    int GetShownSide() const;
    int GetTauntFrames(int side) const { return m_nTauntFrames[side]; }
    const HGMotionObject& GetFighter(int side) const { return m_Fighter[side]; }
    CLandscape* GetLandscape() const { return m_pLandscape.get(); }

private:
    // One frame off the counts; true when the last frame of side 1's taunt has passed.
    bool CountDown();

    HGMotionObject m_Fighter[2];
    std::unique_ptr<CLandscape> m_pLandscape;
    int m_nTauntFrames[2] = {TAUNT_FRAMES, TAUNT_FRAMES};
};
