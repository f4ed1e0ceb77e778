/*
 * Builds Mordelin's roster fighter with a one-entry table that maps the request "CreateCMD1" to
 * the maker of CMordelinCMD1.
 */
#include "fighter/CMordelin.h"

#include "fighter/MotionMoves.h"

namespace {

const MoveCommand kCommands[] = {{"CreateCMD1", &CreateMove<CMordelinCMD1>}};

} // namespace

CMordelin::CMordelin(HGResourceMgr* parent, HGMessageListener* stage, int16_t side,
                     int32_t hipIndex)
    : CRosterFighter(ID, kCommands, parent, stage, side, hipIndex) {}
