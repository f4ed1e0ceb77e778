/*
 * Builds the winner's model, the banner and the stage's landscape, counts the show frames down in
 * Step, and once they run out, or a press or an unshowable motion cuts them to zero, lets Continue
 * rewrite the session for the next match or scene before handing over through ChangeScene.
 */
#include "scene/victory/CVictoryScene.h"

#include "engine/core/HGRandom.h"
#include "engine/resource/HGResourceMgr.h"
#include "scene/CGameSession.h"
#include "scene/SceneKeys.h"
#include "scene/victory/VictoryData.h"
#include "stage/StageLandscapes.h"
#include "stage/StageScenery.h"

#include <algorithm>
#include <numbers>

namespace {

constexpr int kWinsOfMatch = 2;

} // namespace

CVictoryScene::CVictoryScene(HGRenderer* renderer, CGameSession* session)
    : CScene(renderer, session, SceneKind::Victory),
      m_nWinner(session->m_nWins[0] == kWinsOfMatch ? 0 : 1) {
    HGResourceMgr* resources = session->m_pResources.get();
    LoadFighterModel(m_Winner, session->m_nFighter[m_nWinner], std::numbers::pi_v<float> / 2,
                     VictoryData::VICTORY_MOTION);
    m_Banner.LoadModel(resources, VictoryData::BANNER_MODEL, this, 1);
    m_Banner.ChangeMotion(VictoryData::BANNER_MOTION);
    // The banner is checked only when the winner's pose passes, so at most one box is shown.
    if (CheckShowable(m_Winner, VictoryData::VICTORY_MOTION))
        CheckShowable(m_Banner, VictoryData::BANNER_MOTION);
    m_pLandscape = CreateLandscape(session->m_nStage, resources, this);
    if (m_pLandscape)
        m_pLandscape->CreateAmbience();
}

CVictoryScene::~CVictoryScene() = default;

uint32_t CVictoryScene::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    CScene::OnMessage(message, arg, sender);
    GiveScreenCamera(message, sender);
    return 0;
}

void CVictoryScene::FastForward(int frames) {
    // Negative frames count as none, and the result never goes below 1. For example, with 300
    // left, forwarding 500 leaves 1, and the next Step takes it to 0 and hands over.
    m_nFramesLeft = std::max(m_nFramesLeft - std::max(frames, 0), 1);
}

uint32_t CVictoryScene::Step() {
    m_Winner.AdvanceFrame();
    m_Banner.AdvanceFrame();
    --m_nFramesLeft;
    if (CannotShow() || IsNewlyPressedByEither(KEY_BUTTON2))
        m_nFramesLeft = 0;
    if (m_nFramesLeft != 0)
        return 1;
    return ChangeScene(Continue());
}

SceneKind CVictoryScene::Continue() {
    CGameSession& s = *m_pSession;
    if (s.m_nPlayMode == PLAYMODE_VERSUS)
        return SceneKind::CharaSel;
    // Side 1 is the human's side only in arcade side 1; every other mode, versus included, uses
    // side 0.
    const int human = s.m_nPlayMode == PLAYMODE_ARCADE_SIDE1 ? 1 : 0;
    const bool won =
        (s.m_nPlayMode == PLAYMODE_ARCADE_SIDE0 || s.m_nPlayMode == PLAYMODE_ARCADE_SIDE1) &&
        s.m_nWins[human] == kWinsOfMatch;
    if (won)
        ++s.m_nArcadeIndex;
    // Past the last opponent (an index beyond the order counts as past it).
    if (s.m_nArcadeIndex >= static_cast<int>(s.m_ArcadeOrder.size()))
        return SceneKind::TotalScore;
    // The opponent's side takes the fighter at the run's current index. After a loss the index is
    // unchanged, so it is the same opponent.
    s.m_nFighter[1 - human] = s.m_ArcadeOrder[static_cast<size_t>(s.m_nArcadeIndex)];
    const int previous = s.m_nStage;
    // The stage is redrawn until it differs from the one just played.
    do
        s.m_nStage = HGRand() % STAGE_COUNT;
    while (s.m_nStage == previous);
    s.m_nRoundsPlayed = 0;
    s.m_nWins[0] = s.m_nWins[1] = 0;
    s.m_nExgage[0] = s.m_nExgage[1] = 0;
    return won ? SceneKind::PreFight : SceneKind::Gameover;
}
