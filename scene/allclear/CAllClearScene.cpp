/*
 * Plays a randomly drawn ending on the picture model, lets button 2 cut it into the fade once
 * SKIP_FRAMES frames have shown, and hands over when the fade ends. A motion missing at
 * construction sets CannotShow, and Step then hands over at once. HandOver raises the winner's
 * picture count and goes to the bonus scene only when the count really rose.
 */
#include "scene/allclear/CAllClearScene.h"

#include "engine/core/HGRandom.h"
#include "engine/resource/HGResourceMgr.h"
#include "fighter/Roster.h"
#include "scene/CGameSession.h"
#include "scene/SceneKeys.h"
#include "scene/WinnerModel.h"
#include "scene/allclear/AllClearData.h"

#include <string>

using namespace AllClearData;

CAllClearScene::CAllClearScene(HGRenderer* renderer, CGameSession* session)
    : CScene(renderer, session, SceneKind::AllClear) {
    m_Picture.LoadModel(session->m_pResources.get(), PICTURE_MODEL, this, 1);
    // HGRand() % 3 + 1 lies in 1 to 3; a draw of 7, for example, plays "MOT_2".
    const CString ending = ("MOT_" + std::to_string(HGRand() % ENDINGS + 1)).c_str();
    m_Picture.ChangeMotion(ending);
    // The fade is checked only when the ending exists, so at most one message box appears.
    if (CheckShowable(m_Picture, ending))
        CheckShowable(m_Picture, HIDE_MOTION);
}

uint32_t CAllClearScene::Step() {
    // The run was won all the same: what follows the ending follows.
    if (CannotShow())
        return HandOver();
    m_Picture.AdvanceFrame();
    if (m_Picture.GetMotionName() != HIDE_MOTION &&
        ((m_Picture.GetFrame() >= SKIP_FRAMES && IsNewlyPressedByEither(KEY_BUTTON2)) ||
         m_Picture.IsMotionEnd()))
        m_Picture.ChangeMotion(HIDE_MOTION);
    if (m_Picture.GetMotionName() == HIDE_MOTION && m_Picture.IsMotionEnd())
        return HandOver();
    return 1;
}

uint32_t CAllClearScene::HandOver() {
    const int fighter = m_pSession->m_nFighter[GetMatchWinner(*m_pSession)];
    const int count = GetPantsCount(fighter);
    if (count >= GetPantsMax())
        return ChangeScene(SceneKind::Opening);
    AddPantsCount(fighter);
    // A picture the settings could not keep is not shown as unlocked.
    if (GetPantsCount(fighter) <= count)
        return ChangeScene(SceneKind::Opening);
    // The hand-over leaves the music playing.
    return ChangeScene(SceneKind::NewPanty);
}
