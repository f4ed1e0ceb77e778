// The special moves that only play their motion where their fighter made them: the motion
// data moves them. Each ends at the end of its motion.
#pragma once

#include "fighter/CSpecialMove.h"

// Lumivek's clog, at the fighter's feet; a hit or a guard ends it.
class CLumivekCMD1 final : public CSpecialMove {
public:
    static constexpr char MODEL[] = "dat\\Fighter\\Lumivek\\Lumivek_geta.x";
    static constexpr char MOTION[] = "MOT_LUMIVEK_CMD1";

    explicit CLumivekCMD1(CFighter* fighter);
};

// Mordelin's fan, from 1.02 up and 0.73 ahead; a hit or a guard ends it.
class CMordelinCMD1 final : public CSpecialMove {
public:
    static constexpr char MODEL[] = "dat\\Fighter\\Mordelin\\mordelin_sensu_move.x";
    static constexpr char MOTION[] = "MOT_CMD1";

    explicit CMordelinCMD1(CFighter* fighter);
};

// Pellacor's rock, 0.33 ahead; it rolls on through hits and guards to the end of its motion.
class CPellacorCMD2 final : public CSpecialMove {
public:
    static constexpr char MODEL[] = "dat\\Fighter\\Pellacor\\pellacor_iwa.x";
    static constexpr char MOTION[] = "MOT_PELLACOR_CMD2";

    explicit CPellacorCMD2(CFighter* fighter);

private:
    bool OnStruck() override { return true; }
};
