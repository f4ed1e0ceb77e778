/*
 * Plays one model motion as an effect that deletes itself once the motion has ended.
 */
#include "fighter/CModelEffect.h"

namespace {

constexpr char kMotion[] = "MOT_DEFAULT";

} // namespace

CModelEffect::CModelEffect(CFighter* fighter, const char* modelFile, const D3DXMATRIX& world)
    : CFighterEffect(fighter) {
    m_Model.LoadModel(GetResources(), modelFile, this, 1);
    m_Model.SetWorldMatrix(world);
    m_Model.ChangeMotion(kMotion);
}

uint32_t CModelEffect::HandleEvent(uint32_t id, uint32_t) {
    if (id == EVT_UPDATE) {
        // The end test comes before the frame step, so the last frame stays on screen for one
        // update; returning 0 tells the caller the object is gone.
        if (m_Model.IsMotionEnd()) {
            delete this;
            return 0;
        }
        m_Model.AdvanceFrame();
        AfterStep();
    } else if (id == EVT_DRAW) {
        m_Model.Submit();
    }
    return 1;
}
