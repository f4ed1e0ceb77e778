// Pellacor, fighter 6: "CreateCMD2" rolls a rock (CPellacorCMD2).
#pragma once

#include "fighter/CRosterFighter.h"

class CPellacor final : public CRosterFighter {
public:
    static constexpr int32_t ID = 6;

    CPellacor(HGResourceMgr* parent, HGMessageListener* stage, int16_t side, int32_t hipIndex)
        : CRosterFighter(ID, parent, stage, side, hipIndex) {}
};
