// Lumivek, fighter 4: "CreateCMD1" throws a clog (CLumivekCMD1).
#pragma once

#include "fighter/CRosterFighter.h"

class CLumivek final : public CRosterFighter {
public:
    static constexpr int32_t ID = 4;

    CLumivek(HGResourceMgr* parent, HGMessageListener* stage, int16_t side, int32_t hipIndex)
        : CRosterFighter(ID, parent, stage, side, hipIndex) {}
};
