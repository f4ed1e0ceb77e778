/*
 * Constructs the fighter, then loads the CBarrec9milli and CBarrecGrenade models, each into a
 * temporary HGMotionObject dropped immediately.
 */
#include "fighter/CBarrec.h"

#include "fighter/SelfMovingMoves.h"

CBarrec::CBarrec(HGResourceMgr* parent, HGMessageListener* stage, int16_t side, int32_t hipIndex)
    : CRosterFighterOf(parent, stage, side, hipIndex) {
    for (const char* model : {CBarrec9milli::MODEL, CBarrecGrenade::MODEL}) {
        HGMotionObject preload;
        preload.LoadModel(parent, model, this, 1);
    }
}
