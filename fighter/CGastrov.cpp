/*
 * Builds Gastrov on the shared roster fighter, with one command, "CreateEX1", that creates
 * CGastrovEX1.
 */
#include "fighter/CGastrov.h"

#include "fighter/OpponentMoves.h"

namespace {

const MoveCommand kCommands[] = {{"CreateEX1", &CreateMove<CGastrovEX1>}};

} // namespace

CGastrov::CGastrov(HGResourceMgr* parent, HGMessageListener* stage, int16_t side, int32_t hipIndex)
    : CRosterFighter(ID, kCommands, parent, stage, side, hipIndex) {}
