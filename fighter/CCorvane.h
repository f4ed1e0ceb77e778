// Corvane, fighter 1: "CreateEX1" sends a figure flying through it from behind (CCorvaneEX1).
#pragma once

#include "fighter/CRosterFighter.h"

class CCorvane final : public CRosterFighterOf<1> {
public:
    using CRosterFighterOf::CRosterFighterOf;
};
