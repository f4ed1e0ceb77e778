// The stage scene's construction, destruction and per-frame step.
#include "scene/stage/CStageScene.h"

#include "engine/core/HGRandom.h"
#include "engine/render/HGScreenCamera.h"
#include "engine/resource/HGResourceMgr.h"
#include "fighter/CAIController.h"
#include "fighter/CHumanController.h"
#include "fighter/FighterFactory.h"
#include "fighter/HitJudges.h"
#include "fighter/Roster.h"
#include "fighter/StatusNames.h"
#include "platform/classlib/AfxMessageBox.h"
#include "scene/CGameSession.h"
#include "scene/SceneKeys.h"
#include "scene/SceneServices.h"
#include "scene/stage/FightCamera.h"
#include "stage/StageLandscapes.h"

#include <algorithm>
#include <string>

namespace {

constexpr char kCameraMotionModel[] = "dat\\Stage\\stageCameraMotion.x";
constexpr char kPlacardModel[] = "dat\\Stage\\placard.x";
// The camera motions of a round's start: "MOT_STAGESTART1" or "MOT_STAGESTART2".
constexpr int kStartMotions = 2;
// The demonstration's placard motion replaces the round start, and CanFightRound checks whichever
// of the two is played.
constexpr char kRoundStart[] = "MOT_ROUNDSTART";
constexpr char kDemoRoundStart[] = "MOT_ROUNDSTARTDEMO";
constexpr char kKnockOut[] = "MOT_KO";
constexpr char kDraw[] = "MOT_DRAW";
// The vital a fighter starts a round with: the damage a human side took in a round is what it
// lost of it.
constexpr int32_t kFullVital = 700;

// Null without scene services; every caller checks for it, so the camera work is skipped without
// them.
HGScreenCamera* ScreenCamera() {
    SceneServices* services = SceneServices::Get();
    return services ? services->GetScreenCamera() : nullptr;
}

// Each problem begins with a newline, so each one sits on its own line under the heading.
void ReportUnfightableRound(const std::string& problems) {
    AfxMessageBox(("The round cannot be fought:" + problems).c_str(), MB_ICONERROR);
}

D3DXMATRIX Translation(const D3DXVECTOR3& at) {
    D3DXMATRIX matrix;
    D3DXMatrixTranslation(&matrix, at.x, at.y, at.z);
    return matrix;
}

} // namespace

CStageScene::CStageScene(HGRenderer* renderer, CGameSession* session)
    : CScene(renderer, session, SceneKind::Stage), m_vCenter(0, FightCamera::CENTRE_HEIGHT, 0) {
    // The ids are checked before anything is loaded. A refused scene keeps its members empty, and
    // Step sends it to the title on its first call.
    if (!CanBuildRound()) {
        m_bRefused = true;
        return;
    }
    HGResourceMgr* resources = session->m_pResources.get();
    m_CameraMotion.LoadModel(resources, kCameraMotionModel, this, 1);
    m_CameraMotion.SetWorldMatrix(Translation(m_vCenter));
    const bool demo = session->m_nPlayMode == PLAYMODE_DEMO;
    if (demo) {
        // Behind the centre, looking back at it across the fighters.
        m_bProgramCamera = 1;
        if (HGScreenCamera* camera = ScreenCamera()) {
            D3DXMATRIX back, turn;
            // The translation by (0, CENTRE_HEIGHT, 3) is applied first and the half turn about y
            // second, in D3DX's row-vector order.
            D3DXMatrixTranslation(&back, 0, FightCamera::CENTRE_HEIGHT, 3.0f);
            D3DXMatrixRotationY(&turn, D3DX_PI);
            camera->SetMatrix(D3DTS_VIEW, back * turn);
        }
    } else {
        // HGRand() % 2 + 1 picks "MOT_STAGESTART1" or "MOT_STAGESTART2".
        m_CameraMotion.ChangeMotion("MOT_STAGESTART" +
                                    std::to_string(HGRand() % kStartMotions + 1));
    }

    // A computer side wears one of its fighter's unlocked pictures, drawn for the match.
    for (int side = 0; side < 2; ++side)
        if (!session->IsHumanSide(side) && session->m_nRoundsPlayed == 0)
            session->m_nPantsIndex[side] = HGRand() % GetPantsCount(session->m_nFighter[side]);
    // The pick is made only in a match's first round, so later rounds, each a new scene, keep it
    // through the session. A human side keeps the index the session holds.
    for (int side = 0; side < 2; ++side)
        m_pFighter[side].reset(CreateFighter(session->m_nFighter[side], resources, this,
                                             static_cast<int16_t>(side),
                                             session->m_nPantsIndex[side]));
    // The fighters must exist first, because each controller is given its fighter. Side 0 is built
    // before side 1, which sets their order in the event tree.
    for (int side = 0; side < 2; ++side)
        BuildSide(side);

    m_pLandscape = CreateLandscape(session->m_nStage, resources, this);
    m_pLandscape->CreateAmbience();
    // The indicator takes the fighters' starting vitals as the full length of its bars.
    m_pIndicator = std::make_unique<CIndicator>(
        resources, this, session->m_nFighter[0], session->m_nFighter[1], session->IsHumanSide(0),
        session->IsHumanSide(1), m_pFighter[0]->GetState().m_nVital,
        m_pFighter[1]->GetState().m_nVital, session->m_nWins[0], session->m_nWins[1]);

    m_Placard.LoadModel(resources, kPlacardModel, this, 1);
    // Nothing of the placard belongs in a fighter's photographs.
    m_Placard.ExcludeCamera("USER");
    m_Placard.ExcludeCamera("JUDGE");
    m_Placard.ChangeMotion(demo ? kDemoRoundStart : kRoundStart);
    // Even when this refuses the round, the parts already built stay and are released by the
    // destructor.
    m_bRefused = !CanFightRound();
}

CStageScene::~CStageScene() {
    // The effects were made by the fighters' models: they go before the fighters.
    m_StopAndPlay.clear();
    for (int side = 0; side < 2; ++side) {
        m_pFighter[side].reset();
        m_pController[side].reset();
    }
    // Photographs are kept for the round only.
    m_pSession->ReleaseCaptureHistory();
    m_pLandscape.reset();
    m_pIndicator.reset();
}

bool CStageScene::CanBuildRound() const {
    std::string problems;
    for (int side = 0; side < 2; ++side) {
        const int id = m_pSession->m_nFighter[side];
        // An id of -1 for side 0 reports "Side 1 has fighter -1; fighters are numbered 0 to …".
        if (id < 0 || id >= FIGHTER_COUNT)
            problems += "\nSide " + std::to_string(side + 1) + " has fighter " +
                        std::to_string(id) + "; fighters are numbered 0 to " +
                        std::to_string(FIGHTER_COUNT - 1) + ".";
    }
    if (m_pSession->m_nStage < 0 || m_pSession->m_nStage >= STAGE_COUNT)
        problems += "\nThe stage is " + std::to_string(m_pSession->m_nStage) +
                    "; stages are numbered 0 to " + std::to_string(STAGE_COUNT - 1) + ".";
    if (problems.empty())
        return true;
    ReportUnfightableRound(problems);
    return false;
}

bool CStageScene::CanFightRound() const {
    std::string problems;
    for (int side = 0; side < 2; ++side) {
        const CString who = "\nSide " + std::to_string(side + 1) + " (" +
                            GetFighterName(m_pSession->m_nFighter[side]) + "): ";
        // The load problems of both the fighter and the controller are gathered, each empty when
        // nothing went wrong, so one box lists every problem of both sides.
        for (const CString& why :
             {m_pFighter[side]->GetLoadProblem(), m_pController[side]->GetLoadProblem()})
            if (!why.IsEmpty())
                problems += who + why + ".";
    }
    const bool demo = m_pSession->m_nPlayMode == PLAYMODE_DEMO;
    const CString placard = m_Placard.CheckMotion(demo ? kDemoRoundStart : kRoundStart);
    if (!placard.IsEmpty())
        problems += "\nThe placard that starts the round: " + placard + ".";
    if (problems.empty())
        return true;
    ReportUnfightableRound(problems);
    return false;
}

void CStageScene::BuildSide(int side) {
    CFighter* fighter = m_pFighter[side].get();
    // The controller asks through this lambda whether its fighter can execute a request; the
    // fighter it captures is owned by m_pFighter[side].
    CFighterController::CanExecuteFunc canExecute = [fighter](const CString& request) {
        return fighter->CanExecute(request);
    };
    if (m_pSession->IsHumanSide(side))
        m_pController[side] = std::make_unique<CHumanController>(
            fighter, std::move(canExecute), static_cast<int16_t>(side), COMMAND_SCRIPT_PATH);
    else
        m_pController[side] = std::make_unique<CAIController>(
            fighter, std::move(canExecute), m_pSession->m_nDifficulty, m_pSession->m_nArcadeIndex,
            AI_MOTIVE_SCRIPT_PATH);
    CFighterController* controller = m_pController[side].get();
    Subscribe(controller, EVT_UPDATE, 1);
    Subscribe(controller, EVT_DRAW, 1);
    // The controllers start switched off until the placard's message switches them on.
    controller->SetEnabled(0);
    // The fighter is subscribed under its controller, so the controller is updated and drawn
    // before it.
    controller->Subscribe(fighter, EVT_UPDATE, 1);
    controller->Subscribe(fighter, EVT_DRAW, 1);
}

void CStageScene::SubmitModels() {
    m_Placard.Submit();
    // Only the front effect, the one playing, is drawn.
    if (!m_StopAndPlay.empty())
        m_StopAndPlay.front()->Submit();
}

uint32_t CStageScene::Step() {
    if (m_bRefused)
        return ChangeScene(SceneKind::Title);
    // While an effect plays, the rest of the step is skipped and no fight frame is counted.
    if (!PlayStopAndPlay())
        return 0;
    ++m_pSession->m_nFightFrames;
    m_pFighter[0]->UpdateGuard();
    m_pFighter[1]->UpdateGuard();
    JudgeAlert();
    m_pFighter[0]->ExecuteRequest(RequestName::GUARDEND);
    m_pFighter[1]->ExecuteRequest(RequestName::GUARDEND);
    JudgeHits();
    CountHitStopAndSlowMotion();
    const bool swapped = MoveCamera();
    ExchangeStates(swapped);
    m_Placard.AdvanceFrame();
    ReportToIndicator();
    return m_pSession->m_nPlayMode == PLAYMODE_DEMO ? DecideDemonstration() : DecideRound();
}

bool CStageScene::PlayStopAndPlay() {
    if (m_StopAndPlay.empty())
        return true;
    // A finished effect is dropped and the next one advances in the same step, so no frame is lost
    // between effects. When the last one ends, the step runs on in this frame.
    if (m_StopAndPlay.front()->IsMotionEnd())
        m_StopAndPlay.pop_front();
    if (m_StopAndPlay.empty())
        return true;
    m_StopAndPlay.front()->AdvanceFrame();
    return false;
}

void CStageScene::HoldFighters(bool hold) {
    for (const std::unique_ptr<CFighter>& fighter : m_pFighter) {
        if (hold)
            fighter->BlockEvent(EVT_UPDATE);
        else
            fighter->UnblockEvent(EVT_UPDATE);
    }
}

void CStageScene::CountHitStopAndSlowMotion() {
    // A hit stop of 3 holds the fighters for two steps and releases them on the third.
    if (m_nHitStop > 0)
        HoldFighters(--m_nHitStop != 0);
    // After the hit stop, so that the slow motion decides while it lasts: the fighters step
    // every second frame.
    if (m_nSlowMotion > 0)
        HoldFighters(--m_nSlowMotion % 2 != 0);
}

bool CStageScene::MoveCamera() {
    const D3DXVECTOR3& p0 = m_pFighter[0]->GetState().m_vPos;
    const D3DXVECTOR3& p1 = m_pFighter[1]->GetState().m_vPos;
    HGScreenCamera* camera = ScreenCamera();
    D3DXMATRIX view;
    D3DXMatrixIdentity(&view);
    // Without a screen camera, the swap is judged against the identity view.
    if (camera)
        view = *camera->GetMatrix(D3DTS_VIEW);
    const bool swapped = FightCamera::IsSwapped(view, p0, p1);
    m_vCenter = FightCamera::FollowCentre(m_vCenter, p0, p1);
    if (m_bProgramCamera) {
        if (camera)
            camera->SetMatrix(D3DTS_VIEW, FightCamera::NextView(view, m_vCenter, p0, p1, swapped));
    } else if (!m_CameraMotion.IsMotionEnd()) {
        // Its camera controller sets the view as the motion moves on.
        m_CameraMotion.SetWorldMatrix(Translation(m_vCenter));
        m_CameraMotion.AdvanceFrame();
    }
    // The landscape follows the centre on the ground plane, using x and z.
    m_pLandscape->SetCenter(m_vCenter.x, m_vCenter.z);
    return swapped;
}

void CStageScene::ExchangeStates(bool swapped) {
    CFighterState& state0 = m_pFighter[0]->GetState();
    CFighterState& state1 = m_pFighter[1]->GetState();
    // Each fighter gets the other's state. Each controller gets its own state first, then the
    // opponent's, then 0 for side 0 and 1 for side 1, reversed when the fighters are swapped.
    m_pFighter[1]->SetOpponentState(state0);
    m_pFighter[0]->SetOpponentState(state1);
    m_pController[0]->SetStates(state0, state1, swapped ? 1 : 0);
    m_pController[1]->SetStates(state1, state0, swapped ? 0 : 1);
}

void CStageScene::ReportToIndicator() {
    const CFighterState& state0 = m_pFighter[0]->GetState();
    const CFighterState& state1 = m_pFighter[1]->GetState();
    // The pending damage is truncated toward zero.
    m_pIndicator->UpdateGauges(
        state0.m_nVital, state1.m_nVital, static_cast<int32_t>(state0.m_fPendingDamage),
        static_cast<int32_t>(state1.m_fPendingDamage), m_pSession->m_nScore[0],
        m_pSession->m_nScore[1], m_pSession->m_nExgage[0], m_pSession->m_nExgage[1]);
}

uint32_t CStageScene::DecideRound() {
    CGameSession& session = *m_pSession;
    const int32_t vital0 = m_pFighter[0]->GetState().m_nVital;
    const int32_t vital1 = m_pFighter[1]->GetState().m_nVital;
    // m_bRoundOver makes the decision happen once. A draw counts no win and no round played, and
    // switches off both controllers without slow motion. A knock-out switches off only the loser's
    // controller.
    if (!m_bRoundOver && vital0 <= 0 && vital1 <= 0) {
        m_bRoundOver = 1;
        m_Placard.ChangeMotion(kDraw);
        m_pController[0]->SetEnabled(0);
        m_pController[1]->SetEnabled(0);
        m_nRoundEndCount = ROUND_END_FRAMES;
    } else if (!m_bRoundOver && (vital0 <= 0 || vital1 <= 0)) {
        m_bRoundOver = 1;
        m_nSlowMotion += KO_SLOW_FRAMES;
        m_Placard.ChangeMotion(kKnockOut);
        const int winner = vital0 > 0 ? 0 : 1;
        m_pController[1 - winner]->SetEnabled(0);
        ++session.m_nWins[winner];
        m_pIndicator->AddWinMark(winner);
        ++session.m_nRoundsPlayed;
        m_nRoundEndCount = ROUND_END_FRAMES;
    }
    // The deciding step sets 360 and counts it down to 359, so the 360th step, which reaches 0,
    // hands over. A count of -1 means no countdown is running.
    if (m_nRoundEndCount <= 0 || --m_nRoundEndCount != 0)
        return 1;
    for (int side = 0; side < 2; ++side)
        if (session.IsHumanSide(side))
            session.m_nDamage += kFullVital - m_pFighter[side]->GetState().m_nVital;
    // The hand-over to the victory stops the music and the ambience.
    const bool matchOver = session.m_nWins[0] == 2 || session.m_nWins[1] == 2;
    // A match that is not over continues with a new stage scene for the next round.
    return ChangeScene(matchOver ? SceneKind::Victory : SceneKind::Stage);
}

uint32_t CStageScene::DecideDemonstration() {
    if (!m_bRoundOver &&
        (m_pFighter[0]->GetState().m_nVital <= 0 || m_pFighter[1]->GetState().m_nVital <= 0)) {
        m_bRoundOver = 1;
        // A knock-out at frame 1000 moves the counter to 5640, so the demonstration ends 360
        // frames later. A knock-out at frame 5800 leaves the counter at 5800.
        m_nDemoFrames = std::max(m_nDemoFrames, DEMO_KO_FRAMES);
        m_nSlowMotion += KO_SLOW_FRAMES;
    }
    // Either hand-over stops the music and the ambience and empties the caches.
    if (++m_nDemoFrames >= DEMO_FRAMES)
        return ChangeScene(SceneKind::Opening);
    // The frame count is checked first, so on the last frame the demonstration goes to the opening
    // even when button 2 is pressed.
    if (IsNewlyPressedByEither(KEY_BUTTON2))
        return ChangeScene(SceneKind::Title);
    return 1;
}

void CStageScene::FastForward(int frames) {
    if (frames <= 0)
        return;
    // The counter is capped at 5999, so the next step's increment reaches 6000. The sum is taken
    // in 64 bits so that a large jump cannot wrap around.
    if (m_pSession->m_nPlayMode == PLAYMODE_DEMO)
        m_nDemoFrames = static_cast<uint32_t>(
            std::min<int64_t>(int64_t{m_nDemoFrames} + frames, DEMO_FRAMES - 1));
    // Only a running count above 1 moves, and it stops at 1, so the next step's decrement reaches
    // 0 and hands over.
    if (m_nRoundEndCount > 1)
        m_nRoundEndCount = std::max(m_nRoundEndCount - frames, 1);
}
