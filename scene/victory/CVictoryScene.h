// After the last round of a match: the winner (the side with two wins) strikes its victory pose
// ("MOT_VICTORY", whose camera controller frames it) under the winner's banner on the stage's
// landscape, for SHOW_FRAMES frames or until either player presses button 2; a pose or banner
// that cannot play its motion is said in a box and the scene ends at its first step. Then the
// game goes on:
//   - versus: to the character select;
//   - arcade: a win moves the run on to the next opponent. After the last one, the total
//     score follows, with the match's wins and scores as they stand. Otherwise the next match
//     (the next opponent after a win, the same one after a loss) is set up on a stage other
//     than this one, its rounds, wins and gauges cleared, and the pre-fight follows a win, the
//     game over (the offer to fight on) a loss.
// The scores and the run's statistics carry over. No sound is started: the stage stopped the
// music and ambience when the match ended.
#pragma once

#include "engine/motion/HGMotionObject.h"
#include "scene/CScene.h"

#include <memory>

class CLandscape;

class CVictoryScene : public CScene {
public:
    static constexpr int SHOW_FRAMES = 300;

    // Loads the winner (turned to face +x) in its victory pose and the banner, and builds the
    // session's stage.
    CVictoryScene(HGRenderer* renderer, CGameSession* session);
    ~CVictoryScene() override;

    // Camera controllers of the winner and the banner get the back-buffer camera.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    // One frame. 0 when the scene has handed over (it no longer exists).
    uint32_t Step() override;
    // The winner and the banner. The landscape below the scene steps and draws itself.
    void SubmitModels() override { SubmitTwoModels(m_Winner, m_Banner); }
    // The frames left, as though that many had passed without a press; the next step ends the
    // scene at the latest.
    void FastForward(int frames) override;

    int GetFramesLeft() const { return m_nFramesLeft; }
    // The side whose fighter is shown.
    int GetWinner() const { return m_nWinner; }
    const HGMotionObject& GetWinnerModel() const { return m_Winner; }
    const HGMotionObject& GetBanner() const { return m_Banner; }

private:
    // Where the game goes on, the session set up for it.
    SceneKind Continue();

    HGMotionObject m_Winner;
    HGMotionObject m_Banner;
    std::unique_ptr<CLandscape> m_pLandscape;
    int m_nFramesLeft = SHOW_FRAMES;
    int m_nWinner = 0;
};
