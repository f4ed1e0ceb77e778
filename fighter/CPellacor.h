// Pellacor, fighter 6: "CreateCMD2" rolls a rock (CPellacorCMD2).
#pragma once

#include "fighter/CRosterFighter.h"

class CPellacor final : public CRosterFighterOf<6> {
public:
    using CRosterFighterOf::CRosterFighterOf;
};
