// Quessa, fighter 7: "CreateCMD2" lays a mine (CQuessaCMD2), "CreateCMD3" strikes at the
// opponent's feet (CQuessaCMD3) and "CreateEX1" strikes from above the opponent (CQuessaEX1).
#pragma once

#include "fighter/CRosterFighter.h"

class CQuessa final : public CRosterFighterOf<7> {
public:
    using CRosterFighterOf::CRosterFighterOf;
};
