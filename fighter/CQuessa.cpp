/*
 * Builds Quessa's roster fighter with three create commands, each pairing a request name with the
 * maker of its own move class.
 */
#include "fighter/CQuessa.h"

#include "fighter/OpponentMoves.h"
#include "fighter/TwoStageMoves.h"

namespace {

const MoveCommand kCommands[] = {
    {"CreateCMD2", &CreateMove<CQuessaCMD2>},
    {"CreateCMD3", &CreateMove<CQuessaCMD3>},
    {"CreateEX1", &CreateMove<CQuessaEX1>},
};

} // namespace

CQuessa::CQuessa(HGResourceMgr* parent, HGMessageListener* stage, int16_t side, int32_t hipIndex)
    : CRosterFighter(ID, kCommands, parent, stage, side, hipIndex) {}
