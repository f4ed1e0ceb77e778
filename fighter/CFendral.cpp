/*
 * Binds Fendral's one command name, "CreateCMD2", to CreateMove<CFendralCMD2> in the table handed
 * to CRosterFighter.
 */
#include "fighter/CFendral.h"

#include "fighter/SelfMovingMoves.h"

namespace {

const MoveCommand kCommands[] = {{"CreateCMD2", &CreateMove<CFendralCMD2>}};

} // namespace

CFendral::CFendral(HGResourceMgr* parent, HGMessageListener* stage, int16_t side, int32_t hipIndex)
    : CRosterFighter(ID, kCommands, parent, stage, side, hipIndex) {}
