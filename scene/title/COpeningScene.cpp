#include "scene/title/COpeningScene.h"

#include "scene/CGameSession.h"
#include "scene/SceneKeys.h"

COpeningScene::COpeningScene(HGRenderer* renderer, CGameSession* session)
    : CScene(renderer, session, SceneKind::Opening) {
    m_Model.LoadModel(session->m_pResources.get(), "dat\\Opening\\animvelk.x", this, 1);
    m_Model.ChangeMotion("MOT_DEFAULT");
}

uint32_t COpeningScene::HandleEvent(uint32_t id, uint32_t arg) {
    if (id == EVT_UPDATE)
        return Step();
    if (id == EVT_DRAW)
        m_Model.Submit();
    return CScene::HandleEvent(id, arg);
}

uint32_t COpeningScene::Step() {
    if (m_Model.IsMotionEnd() || IsNewlyPressedByEither(KEY_BUTTON2))
        return ChangeScene(SceneKind::Title);
    m_Model.AdvanceFrame();
    return 1;
}
