#include "fighter/MotionMoves.h"

CLumivekCMD1::CLumivekCMD1(CFighter* fighter)
    : CSpecialMove(fighter, "dat\\Fighter\\Lumivek\\Lumivek_geta.x", "PR_NORMAL") {
    Start(OnFighter({0, 0, 0}), "MOT_LUMIVEK_CMD1");
}

CMordelinCMD1::CMordelinCMD1(CFighter* fighter)
    : CSpecialMove(fighter, "dat\\Fighter\\Mordelin\\mordelin_sensu_move.x", "PR_NORMAL") {
    Start(OnFighter({0, 1.02f, 0.73f}), "MOT_CMD1");
}

CPellacorCMD2::CPellacorCMD2(CFighter* fighter)
    : CSpecialMove(fighter, "dat\\Fighter\\Pellacor\\pellacor_iwa.x", "PR_NORMAL") {
    Start(OnFighter({0, 0, 0.33f}), "MOT_PELLACOR_CMD2");
}
