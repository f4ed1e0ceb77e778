// Fendral, fighter 2: "CreateCMD2" lobs a cat (CFendralCMD2).
#pragma once

#include "fighter/CRosterFighter.h"

class CFendral final : public CRosterFighterOf<2> {
public:
    using CRosterFighterOf::CRosterFighterOf;
};
