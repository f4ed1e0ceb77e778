/*
 * Each constructor loads its move's model with "PR_NORMAL" and starts its motion at a fixed offset
 * from its fighter.
 */
#include "fighter/MotionMoves.h"

CLumivekCMD1::CLumivekCMD1(CFighter* fighter) : CSpecialMove(fighter, MODEL, "PR_NORMAL") {
    Start(OnFighter({0, 0, 0}), MOTION);
}

CMordelinCMD1::CMordelinCMD1(CFighter* fighter) : CSpecialMove(fighter, MODEL, "PR_NORMAL") {
    Start(OnFighter({0, 1.02f, 0.73f}), MOTION);
}

CPellacorCMD2::CPellacorCMD2(CFighter* fighter) : CSpecialMove(fighter, MODEL, "PR_NORMAL") {
    Start(OnFighter({0, 0, 0.33f}), MOTION);
}
