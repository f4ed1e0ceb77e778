// Makes the fighter of a roster id for one side of a fight: the stage builds both of its
// fighters through here and needs to know no fighter's class.
#pragma once

#include "fighter/CFighter.h"

#include <cstdint>

class HGMessageListener;
class HGResourceMgr;

// The fighter class of the id (0 to FIGHTER_COUNT - 1) on the side (0 or 1), loading through
// the resources, reporting to the stage and wearing the hip picture hipIndex. An id outside the
// roster is refused before anything is built: a message box names it and the result is NULL.
CFighter* CreateFighter(int fighterId, HGResourceMgr* resources, HGMessageListener* stage,
                        int16_t side, int32_t hipIndex);
