// Gastrov, fighter 3: "CreateEX1" summons a trident, then a spear at the opponent (CGastrovEX1).
#pragma once

#include "fighter/CRosterFighter.h"

class CGastrov final : public CRosterFighter {
public:
    static constexpr int32_t ID = 3;

    CGastrov(HGResourceMgr* parent, HGMessageListener* stage, int16_t side, int32_t hipIndex)
        : CRosterFighter(ID, parent, stage, side, hipIndex) {}
};
