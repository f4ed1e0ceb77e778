// One round of a fight. A new stage scene is built for every round: the two fighters of the
// session's fighter ids, a controller for each side (the player's or the computer's), the
// stage's landscape, the fight indicator, the placard that shows the round's start, a
// knock-out or a draw, and the camera motion whose camera flies in before the round.
//
// Below the stage the event tree holds, for side 0 and then side 1, the controller and under
// it the fighter; then the landscape and the indicator. Each frame the stage steps before
// them: the guards, the judges, hit stop and the slow motion after a knock-out (by holding
// back the fighters' updates), the camera, the exchange of the fighters' state records, the
// placard, the indicator's report, and the round's decision. A stop-and-play effect handed
// over by a fighter plays alone meanwhile: nothing below the stage is updated.
//
// A round starts with the controllers off and the camera motion flying in; the placard's
// "EnableFighterController" switches them on (and starts the stage's music once a match) and
// the camera motion's "CamChange" with "ProgramMode" hands the view to the computed fight
// camera. When a vital falls to 0 the round is decided: a knock-out (one side at 0) wins the
// round, a draw (both) wins nothing, and 360 steps later the next round or, once a side has
// won two, the victory follows. A demonstration (play mode 4) starts straight with the
// computed camera, counts no wins and lasts 6000 frames, or until 360 frames after its first
// knock-out; button 2 of either player leaves it for the title, its end goes to the opening.
#pragma once

#include "engine/motion/HGMotionObject.h"
#include "fighter/CFighter.h"
#include "fighter/CFighterController.h"
#include "scene/CScene.h"
#include "scene/stage/CIndicator.h"
#include "stage/CLandscape.h"

#include <cstdint>
#include <deque>
#include <memory>

class CStageScene : public CScene {
public:
    // Frames from a round's decision to its end.
    static constexpr int32_t ROUND_END_FRAMES = 360;
    // Frames of slow motion after a knock-out.
    static constexpr int32_t KO_SLOW_FRAMES = 180;
    // The length of a demonstration, and where its counter stands at least after a knock-out.
    static constexpr uint32_t DEMO_FRAMES = 6000;
    static constexpr uint32_t DEMO_KO_FRAMES = DEMO_FRAMES - ROUND_END_FRAMES;
    // The gauge: three bars.
    static constexpr int32_t GAUGE_BAR = 100;
    static constexpr int32_t GAUGE_FULL = 300;

    // Builds the round from the session. A fighter or stage id the game does not have is
    // reported in a message box before anything is built; the scene then goes back to the
    // title in its first step.
    CStageScene(HGRenderer* renderer, CGameSession* session);
    ~CStageScene() override;

    // The messages of the fighters and of the stage's own models (CStageSceneMessages.cpp).
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    // One frame of the round: 1, or 0 while a stop-and-play effect plays and once the scene has
    // handed over (it no longer exists then).
    uint32_t Step() override;
    // The placard and the stop-and-play effect playing, into the camera being filled; the
    // camera motion is never drawn.
    void SubmitModels() override;
    // Moves the demonstration's counter and the count to the round's end on, each at most to
    // the frame before its end: the next step ends them.
    void FastForward(int frames) override;

    // NULL for a side of a round that was refused.
    CFighter* GetFighter(int side) const { return m_pFighter[side].get(); }
    CFighterController* GetController(int side) const { return m_pController[side].get(); }
    CLandscape* GetLandscape() const { return m_pLandscape.get(); }
    CIndicator* GetIndicator() const { return m_pIndicator.get(); }
    const HGMotionObject& GetPlacard() const { return m_Placard; }
    const HGMotionObject& GetCameraMotion() const { return m_CameraMotion; }
    bool IsProgramCamera() const { return m_bProgramCamera != 0; }
    const D3DXVECTOR3& GetCentre() const { return m_vCenter; }
    int32_t GetHitStop() const { return m_nHitStop; }
    int32_t GetSlowMotion() const { return m_nSlowMotion; }
    bool IsRoundOver() const { return m_bRoundOver != 0; }
    int32_t GetRoundEndCount() const { return m_nRoundEndCount; }
    uint32_t GetDemoFrames() const { return m_nDemoFrames; }
    size_t GetStopAndPlayCount() const { return m_StopAndPlay.size(); }

private:
    // Whether the session's fighter and stage ids can be built; says why not in a message box.
    bool CanBuildRound() const;
    // Whether what was built can fight the round: both fighters with their model, start motion
    // and status script, both controllers with their scripts, and the placard with the round
    // start that lets the fighters go; says why not in a message box.
    bool CanFightRound() const;
    void BuildSide(int side);

    // Parts of the step.
    // Plays the first effect; false while one plays.
    bool PlayStopAndPlay();
    void HoldFighters(bool hold);
    void CountHitStopAndSlowMotion();
    // The centre, the camera and the landscape; whether fighter 0 stands right of fighter 1.
    bool MoveCamera();
    void ExchangeStates(bool swapped);
    void ReportToIndicator();
    uint32_t DecideRound();
    uint32_t DecideDemonstration();

    // Which side's fighter sent a message: 0, 1, or -1 for any other sender.
    int SideOf(const HGMessageSender* sender) const;
    // The gauge of a side becomes the value, kept within 0 and GAUGE_FULL. With chime, the
    // chime sounds when that completed a bar or filled the gauge.
    void SetGauge(int side, int64_t value, bool chime);
    void KeepPhotograph(int side, uintptr_t photograph);
    void EnableControllers();
    // The placard's round number and its badge show the round being played.
    void ShowRoundNumber(HGMessageSender* sender);

    HGMotionObject m_CameraMotion;
    // 1: the computed fight camera; 0: the camera motion's camera.
    int32_t m_bProgramCamera = 0;
    D3DXVECTOR3 m_vCenter;
    std::unique_ptr<CFighter> m_pFighter[2];
    std::unique_ptr<CFighterController> m_pController[2];
    std::unique_ptr<CLandscape> m_pLandscape;
    std::unique_ptr<CIndicator> m_pIndicator;
    HGMotionObject m_Placard;
    int32_t m_nHitStop = 0;
    int32_t m_nSlowMotion = 0;
    int32_t m_bRoundOver = 0;
    // Steps to the round's end; -1 while not counting.
    int32_t m_nRoundEndCount = -1;
    uint32_t m_nDemoFrames = 0;
    // Effects waiting to play, the playing one first.
    std::deque<std::unique_ptr<HGMotionObject>> m_StopAndPlay;
    // The round cannot be fought (the session's ids, or what they name): the scene only goes
    // back to the title.
    bool m_bRefused = false;
};
