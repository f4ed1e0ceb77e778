// Tirelle, fighter 8: her special moves are her own motions; she makes no special-move
// objects.
#pragma once

#include "fighter/CRosterFighter.h"

class CTirelle final : public CRosterFighterOf<8> {
public:
    using CRosterFighterOf::CRosterFighterOf;
};
