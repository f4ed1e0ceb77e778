// Mordelin, fighter 5: "CreateCMD1" sends a fan (CMordelinCMD1).
#pragma once

#include "fighter/CRosterFighter.h"

class CMordelin final : public CRosterFighter {
public:
    static constexpr int32_t ID = 5;

    CMordelin(HGResourceMgr* parent, HGMessageListener* stage, int16_t side, int32_t hipIndex)
        : CRosterFighter(ID, parent, stage, side, hipIndex) {}
};
