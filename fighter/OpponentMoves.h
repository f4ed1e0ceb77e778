// The special moves that appear where the opponent stands: Gastrov's trident and spear and
// Quessa's strikes at the opponent's feet. They read the fighter's own state and its copy of
// the opponent's. Hits and guards do not stop them; each ends with its motion.
#pragma once

#include "fighter/CSpecialMove.h"

// A trident plays "MOT_GASTROV_EX1" at the fighter until its motion data sends "ToP2"; from
// then on the trident stands still and is not drawn, and a spear ("gastrov_exyari.x") plays its
// "MOT_GASTROV_EX1" at the opponent, at two motion frames a game frame, following the opponent
// every frame (its height too), turned the way the fighter faced when the move began. A further
// "ToP2" starts the spear's motion again. The object ends with the spear's motion, or with the
// trident's when that ends before any "ToP2".
class CGastrovEX1 final : public CSpecialMove {
public:
    static constexpr char MODEL[] = "dat\\Fighter\\Gastrov\\gastrov_mitsumata.x";
    static constexpr char SPEAR_MODEL[] = "dat\\Fighter\\Gastrov\\gastrov_exyari.x";
    // Played by the trident and by the spear.
    static constexpr char MOTION[] = "MOT_GASTROV_EX1";

    explicit CGastrovEX1(CFighter* fighter);

    HGMotionObject& GetSpear() { return m_Spear; }

private:
    bool Step() override;
    bool OnStruck() override { return true; }
    void OnMoveMessage(const CString& message, uintptr_t arg, HGMessageSender* sender) override;
    HGMotionObject& Shown() override;

    bool HasSpear() const { return !m_Spear.GetMotionName().empty(); }
    // At the opponent, turned as the fighter faced.
    void PlaceSpear();

    D3DXQUATERNION m_qFacing;
    HGMotionObject m_Spear;
};

// Rises at the opponent's feet (on the ground below the opponent), turned as its own fighter
// faces: "MOT_QUESSA_CMD3".
class CQuessaCMD3 final : public CSpecialMove {
public:
    static constexpr char MODEL[] = "dat\\Fighter\\Quessa\\quessa_kinno.x";
    static constexpr char MOTION[] = "MOT_QUESSA_CMD3";

    explicit CQuessaCMD3(CFighter* fighter);

private:
    bool OnStruck() override { return true; }
};

// Plays "MOT_P2". Every "AdjustPos" of its motion data moves it onto the ground below the
// opponent as the opponent stands then, its forward axis pointing level away from the fighter
// through the opponent; with both fighters on one spot it keeps the fighter's orientation.
// The motion data places it before it is first drawn (an "AdjustPos" at frame 0); until then
// it stands at the world's origin.
class CQuessaEX1 final : public CSpecialMove {
public:
    static constexpr char MODEL[] = "dat\\Fighter\\Quessa\\quessa_icbm_move.x";
    static constexpr char MOTION[] = "MOT_P2";

    explicit CQuessaEX1(CFighter* fighter);

private:
    bool OnStruck() override { return true; }
    void OnMoveMessage(const CString& message, uintptr_t arg, HGMessageSender* sender) override;
};
