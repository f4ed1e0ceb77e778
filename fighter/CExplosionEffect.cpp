/*
 * Turns the explosion's position into a pure translation matrix, which goes to CModelEffect with
 * the model path as the start matrix.
 */
#include "fighter/CExplosionEffect.h"

namespace {

D3DXMATRIX Translation(const D3DXVECTOR3& position) {
    D3DXMATRIX translation;
    return *D3DXMatrixTranslation(&translation, position.x, position.y, position.z);
}

} // namespace

CExplosionEffect::CExplosionEffect(CFighter* fighter, const D3DXVECTOR3& position)
    : CModelEffect(fighter, MODEL, Translation(position)) {}
