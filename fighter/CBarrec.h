// Barrec, fighter 0: "CreateGrenade" throws a grenade (CBarrecGrenade), "Create9milli" fires a
// level shot and "Create9milliJump" a downward one (CBarrec9milli), "CreateCMD3" launches a
// missile (CBarrecCMD3). The shot and the grenade models are loaded with the fighter, so that
// the first of them does not hold up the fight.
#pragma once

#include "fighter/CRosterFighter.h"

class CBarrec final : public CRosterFighterOf<0> {
public:
    CBarrec(HGResourceMgr* parent, HGMessageListener* stage, int16_t side, int32_t hipIndex);
};
