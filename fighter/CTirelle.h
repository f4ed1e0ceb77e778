// Tirelle, fighter 8: her special moves are her own motions; she makes no special-move
// objects.
#pragma once

#include "fighter/CRosterFighter.h"

class CTirelle final : public CRosterFighter {
public:
    static constexpr int32_t ID = 8;

    CTirelle(HGResourceMgr* parent, HGMessageListener* stage, int16_t side, int32_t hipIndex)
        : CRosterFighter(ID, parent, stage, side, hipIndex) {}
};
