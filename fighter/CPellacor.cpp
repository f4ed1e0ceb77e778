/*
 * Builds Pellacor's roster fighter with a one-entry table that maps the request "CreateCMD2" to
 * the maker of CPellacorCMD2.
 */
#include "fighter/CPellacor.h"

#include "fighter/MotionMoves.h"

namespace {

const MoveCommand kCommands[] = {{"CreateCMD2", &CreateMove<CPellacorCMD2>}};

} // namespace

CPellacor::CPellacor(HGResourceMgr* parent, HGMessageListener* stage, int16_t side,
                     int32_t hipIndex)
    : CRosterFighter(ID, kCommands, parent, stage, side, hipIndex) {}
