/*
 * Plays the opening model's motion one frame per Step, and hands over to the title when the model
 * cannot be shown, the motion has ended or button 2 is newly pressed.
 */
#include "scene/title/COpeningScene.h"

#include "scene/CGameSession.h"
#include "scene/SceneKeys.h"

COpeningScene::COpeningScene(HGRenderer* renderer, CGameSession* session)
    : CScene(renderer, session, SceneKind::Opening) {
    m_Model.LoadModel(session->m_pResources.get(), "dat\\Opening\\animvelk.x", this, 1);
    m_Model.ChangeMotion("MOT_DEFAULT");
    CheckShowable(m_Model, "MOT_DEFAULT");
}

uint32_t COpeningScene::Step() {
    if (CannotShow() || m_Model.IsMotionEnd() || IsNewlyPressedByEither(KEY_BUTTON2))
        return ChangeScene(SceneKind::Title);
    m_Model.AdvanceFrame();
    return 1;
}
