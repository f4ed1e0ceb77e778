// Corvane, fighter 1: "CreateEX1" sends a figure flying through it from behind (CCorvaneEX1).
#pragma once

#include "fighter/CRosterFighter.h"

class CCorvane final : public CRosterFighter {
public:
    static constexpr int32_t ID = 1;

    CCorvane(HGResourceMgr* parent, HGMessageListener* stage, int16_t side, int32_t hipIndex)
        : CRosterFighter(ID, parent, stage, side, hipIndex) {}
};
