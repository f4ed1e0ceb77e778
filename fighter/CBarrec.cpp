#include "fighter/CBarrec.h"

#include "fighter/SelfMovingMoves.h"
#include "fighter/TwoStageMoves.h"

namespace {

template <int Shot>
void Fire(CFighter* fighter) {
    new CBarrec9milli(fighter, Shot);
}

const MoveCommand kCommands[] = {
    {"CreateGrenade", &CreateMove<CBarrecGrenade>},
    {"Create9milli", &Fire<CBarrec9milli::LEVEL>},
    {"Create9milliJump", &Fire<CBarrec9milli::DOWNWARD>},
    {"CreateCMD3", &CreateMove<CBarrecCMD3>},
};

} // namespace

CBarrec::CBarrec(HGResourceMgr* parent, HGMessageListener* stage, int16_t side, int32_t hipIndex)
    : CRosterFighter(ID, kCommands, parent, stage, side, hipIndex) {
    for (const char* model : {CBarrec9milli::MODEL, CBarrecGrenade::MODEL}) {
        HGMotionObject preload;
        preload.LoadModel(parent, model, this, 1);
    }
}
