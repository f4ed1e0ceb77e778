// The special moves that move themselves each frame along their own axes instead of leaving
// all movement to their motion: Barrec's bullets and grenade, Fendral's lobbed cat and
// Corvane's flying figure. Distances are in the arena's units, per game frame.
//
// Those that end on the ground say how long their motion must last at least for the object to
// get there when it is made by a fighter whose feet are at a height (MotionFramesToLand): an
// object whose motion ends first vanishes in the air.
#pragma once

#include "fighter/CSpecialMove.h"

// A bullet flying 0.07 a frame. The level shot starts 0.95 up and 0.82 ahead of the fighter
// and flies straight on; the downward shot starts 0.47 up and 0.75 ahead, pitched 45 degrees
// down, and ends on reaching the ground. A hit or a guard ends it.
class CBarrec9milli final : public CSpecialMove {
public:
    enum Shot : int { LEVEL = 0, DOWNWARD = 1 };
    static constexpr char MODEL[] = "dat\\Fighter\\Barrec\\9milli.x";
    static constexpr char MOTION[] = "MOT_DEFAULT";

    CBarrec9milli(CFighter* fighter, int shot);

    // For the downward shot (the level one never comes down).
    static int32_t MotionFramesToLand(float height);

private:
    bool Step() override;
};

// A grenade thrown from 0.83 up and 0.23 ahead, 0.07 a frame forward and falling ever faster
// (0.0015 a frame more each frame). On the ground, on a hit and on a guard it explodes where it
// is (CExplosionEffect) and ends; at the end of its motion it vanishes without exploding.
class CBarrecGrenade final : public CSpecialMove {
public:
    static constexpr char MODEL[] = "dat\\Fighter\\Barrec\\grenade.x";
    static constexpr char MOTION[] = "MOT_DEFAULT";

    explicit CBarrecGrenade(CFighter* fighter);

    static int32_t MotionFramesToLand(float height);

private:
    bool Step() override;
    bool OnStruck() override;
    void Explode();

    float m_fSpeedY = 0;
};

// A cat lobbed from 1.27 up, 0.37 ahead and 0.07 to the left: it rises 0.08 in its first
// frame, 0.01 less in each frame after, and moves 0.06 a frame forward. While in the air its
// motion plays at two frames a game frame. It ends on the ground, on a hit and on a guard.
class CFendralCMD2 final : public CSpecialMove {
public:
    static constexpr char MODEL[] = "dat\\Fighter\\Fendral\\fendral_neko.x";
    static constexpr char MOTION[] = "MOT_FENDRAL_CMD2";

    explicit CFendralCMD2(CFighter* fighter);

    static int32_t MotionFramesToLand(float height);

private:
    bool Step() override;

    float m_fSpeedY;
};

// A figure flying forward 0.2 a frame from 1.0 behind the fighter at a random height between
// 0.3 and 2.7, through the fighter and on. A hit or a guard makes it play HIDDEN_MOTION (again
// from its start on every further one) and it ends with that motion.
class CCorvaneEX1 final : public CSpecialMove {
public:
    static constexpr char MODEL[] = "dat\\Fighter\\Corvane\\corvane_taisi.x";
    static constexpr char MOTION[] = "MOT_DEFAULT";
    static constexpr char HIDDEN_MOTION[] = "MOT_HIDE";

    explicit CCorvaneEX1(CFighter* fighter);

private:
    bool Step() override;
    bool OnStruck() override;
};
