/*
 * Binds Corvane's one command name, "CreateEX1", to CreateMove<CCorvaneEX1> in the table handed to
 * CRosterFighter.
 */
#include "fighter/CCorvane.h"

#include "fighter/SelfMovingMoves.h"

namespace {

const MoveCommand kCommands[] = {{"CreateEX1", &CreateMove<CCorvaneEX1>}};

} // namespace

CCorvane::CCorvane(HGResourceMgr* parent, HGMessageListener* stage, int16_t side, int32_t hipIndex)
    : CRosterFighter(ID, kCommands, parent, stage, side, hipIndex) {}
