/*
 * Keeps the captured mark on the fighter's hip: AtHip turns the state's m_vHip into a translation,
 * used for the start matrix and after each step.
 */
#include "fighter/CCapturedEffect.h"

#include "fighter/CFighter.h"

namespace {

D3DXMATRIX AtHip(CFighter* fighter) {
    const D3DXVECTOR3& hip = fighter->GetState().m_vHip;
    D3DXMATRIX translation;
    return *D3DXMatrixTranslation(&translation, hip.x, hip.y, hip.z);
}

} // namespace

CCapturedEffect::CCapturedEffect(CFighter* fighter)
    : CModelEffect(fighter, "dat\\Fighter\\Kyotsu\\captured.x", AtHip(fighter)) {}

void CCapturedEffect::AfterStep() {
    m_Model.SetWorldMatrix(AtHip(GetFighter()));
}
