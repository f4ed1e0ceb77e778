// The spark of a guarded blow: "dat\Fighter\Kyotsu\guard.x" playing once where the guarding
// fighter's reaction puts it, drawn among the see-through things ("PR_ALPHA").
#pragma once

#include "fighter/CModelEffect.h"

class CGuardEffect : public CModelEffect {
public:
    CGuardEffect(CFighter* fighter, const D3DXMATRIX& world);
};
