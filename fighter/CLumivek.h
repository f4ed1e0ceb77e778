// Lumivek, fighter 4: "CreateCMD1" throws a clog (CLumivekCMD1).
#pragma once

#include "fighter/CRosterFighter.h"

class CLumivek final : public CRosterFighterOf<4> {
public:
    using CRosterFighterOf::CRosterFighterOf;
};
