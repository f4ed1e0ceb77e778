// Mordelin, fighter 5: "CreateCMD1" sends a fan (CMordelinCMD1).
#pragma once

#include "fighter/CRosterFighter.h"

class CMordelin final : public CRosterFighterOf<5> {
public:
    using CRosterFighterOf::CRosterFighterOf;
};
