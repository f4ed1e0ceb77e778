/*
 * Before a fight, each side's fighter goads in turn, side 0 first, while the stage's landscape
 * starts its ambience. CountDown spends side 0's taunt frames and then side 1's. GetShownSide
 * picks the one side that is drawn and advanced. The scene hands over to the stage when side 1's
 * frames run out or either player presses button 2.
 */
#include "scene/prefight/CPreFightScene.h"

#include "engine/resource/HGResourceMgr.h"
#include "scene/CGameSession.h"
#include "scene/SceneKeys.h"
#include "scene/prefight/PreFightData.h"
#include "stage/StageLandscapes.h"

#include <numbers>

CPreFightScene::CPreFightScene(HGRenderer* renderer, CGameSession* session)
    : CScene(renderer, session, SceneKind::PreFight) {
    HGResourceMgr* resources = session->m_pResources.get();
    const float quarter = std::numbers::pi_v<float> / 2;
    for (int side = 0; side < 2; ++side)
        LoadFighterModel(m_Fighter[side], session->m_nFighter[side], side == 0 ? quarter : -quarter,
                         PreFightData::GOAD_MOTION);
    m_pLandscape = CreateLandscape(session->m_nStage, resources, this);
    if (m_pLandscape) {
        m_pLandscape->CreateAmbience();
        CString music, ambience;
        m_pLandscape->GetSoundNames(music, ambience);
        // The ambience handle is kept in the session, so it outlives this scene.
        session->m_hAmbience = resources->GetSoundContainer()->Play(ambience, 1);
    }
}

CPreFightScene::~CPreFightScene() = default;

void CPreFightScene::SubmitModels() {
    const int side = GetShownSide();
    if (side >= 0)
        m_Fighter[side].Submit();
}

uint32_t CPreFightScene::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    CScene::OnMessage(message, arg, sender);
    GiveScreenCamera(message, sender);
    return 0;
}

int CPreFightScene::GetShownSide() const {
    if (m_nTauntFrames[0] != 0)
        return 0;
    return m_nTauntFrames[1] != 0 ? 1 : -1;
}

bool CPreFightScene::CountDown() {
    if (m_nTauntFrames[0] < 1)
        return m_nTauntFrames[1]-- == 1;
    --m_nTauntFrames[0];
    return false;
}

uint32_t CPreFightScene::Step() {
    bool done = CountDown();
    for (int player = 0; player < 2; ++player)
        done |= IsNewlyPressed(player, KEY_BUTTON2);
    if (done)
        return ChangeScene(SceneKind::Stage);
    const int side = GetShownSide();
    if (side >= 0)
        m_Fighter[side].AdvanceFrame();
    return 1;
}

void CPreFightScene::FastForward(int frames) {
    // Stops with one frame left, so the hand-over still happens in Step: {2, 2} runs down to {0,
    // 1}.
    for (int i = 0; i < frames && m_nTauntFrames[0] + m_nTauntFrames[1] > 1; ++i)
        CountDown();
}
