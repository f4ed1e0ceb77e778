// An explosion: "dat\Fighter\Kyotsu\explosion.x" playing once at a place, made by the fighters'
// special-move objects. It ends with its fighter like every effect.
#pragma once

#include "fighter/CModelEffect.h"

class CExplosionEffect : public CModelEffect {
public:
    static constexpr char MODEL[] = "dat\\Fighter\\Kyotsu\\explosion.x";

    CExplosionEffect(CFighter* fighter, const D3DXVECTOR3& position);
};
