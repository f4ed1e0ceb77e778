// Fendral, fighter 2: "CreateCMD2" lobs a cat (CFendralCMD2).
#pragma once

#include "fighter/CRosterFighter.h"

class CFendral final : public CRosterFighter {
public:
    static constexpr int32_t ID = 2;

    CFendral(HGResourceMgr* parent, HGMessageListener* stage, int16_t side, int32_t hipIndex)
        : CRosterFighter(ID, parent, stage, side, hipIndex) {}
};
