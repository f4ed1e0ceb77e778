/*
 * Shows the match winner in its newest picture inside the bonus frame. The frame's motion alone
 * decides when the scene hands over to the opening. OnMessage lets the frame's camera controller
 * take the screen camera.
 */
#include "scene/newpanty/CNewPantyScene.h"

#include "engine/resource/HGResourceMgr.h"
#include "scene/CGameSession.h"
#include "scene/WinnerModel.h"
#include "scene/newpanty/NewPantyData.h"

using namespace NewPantyData;

CNewPantyScene::CNewPantyScene(HGRenderer* renderer, CGameSession* session)
    : CScene(renderer, session, SceneKind::NewPanty) {
    HGResourceMgr* resources = session->m_pResources.get();
    m_Frame.LoadModel(resources, FRAME_MODEL, this, 1);
    m_Frame.ChangeMotion(FRAME_MOTION);
    CheckShowable(m_Frame, FRAME_MOTION);
    // GetMatchWinner gives the winning side, which picks the fighter id from the session.
    const int fighter = session->m_nFighter[GetMatchWinner(*session)];
    LoadFighterModel(m_Fighter, fighter, 0.0f, FIGHTER_MOTION);
    DressInNewestPicture(m_Fighter, resources, fighter);
}

uint32_t CNewPantyScene::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    CScene::OnMessage(message, arg, sender);
    GiveScreenCamera(message, sender);
    return 0;
}

uint32_t CNewPantyScene::Step() {
    m_Frame.AdvanceFrame();
    m_Fighter.AdvanceFrame();
    if (CannotShow() || m_Frame.IsMotionEnd())
        return ChangeScene(SceneKind::Opening);
    return 1;
}
