// Gastrov, fighter 3: "CreateEX1" summons a trident, then a spear at the opponent (CGastrovEX1).
#pragma once

#include "fighter/CRosterFighter.h"

class CGastrov final : public CRosterFighterOf<3> {
public:
    using CRosterFighterOf::CRosterFighterOf;
};
