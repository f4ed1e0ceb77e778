/*
 * Builds Lumivek's roster fighter with a one-entry table that pairs the request "CreateCMD1" with
 * the maker of CLumivekCMD1.
 */
#include "fighter/CLumivek.h"

#include "fighter/MotionMoves.h"

namespace {

const MoveCommand kCommands[] = {{"CreateCMD1", &CreateMove<CLumivekCMD1>}};

} // namespace

CLumivek::CLumivek(HGResourceMgr* parent, HGMessageListener* stage, int16_t side, int32_t hipIndex)
    : CRosterFighter(ID, kCommands, parent, stage, side, hipIndex) {}
