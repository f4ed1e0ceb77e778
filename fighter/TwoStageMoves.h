// Barrec's missile and Quessa's mine: a flight, then an explosion of the fighters' common
// explosion model (EXPLOSION_MODEL). The flight model reports where it is
// through a position note as it goes; the explosion starts where it last reported (at the
// flight's start before any report), upright and unscaled: with the flight motion's name and
// "_COL" when the flight ends by itself, with "_NOCOL" when one of its spheres hits or is
// guarded. Only one explosion ever starts. From then on the flight model stands still and is
// not drawn, and the object ends with the explosion's motion.
#pragma once

#include "fighter/CExplosionEffect.h"
#include "fighter/CSpecialMove.h"

class CTwoStageMove : public CSpecialMove {
public:
    static constexpr const char* EXPLOSION_MODEL = CExplosionEffect::MODEL;
    // Appended to the flight motion's name: the explosion after a flight that ended by itself,
    // and after one whose sphere hit or was guarded.
    static constexpr char ENDED[] = "_COL";
    static constexpr char STRUCK[] = "_NOCOL";

    HGMotionObject& GetExplosion() { return m_Explosion; }

protected:
    // Both models drawn "PR_NROMAL".
    CTwoStageMove(CFighter* fighter, const char* modelFile, const char* flight);
    // Places the flight model and starts its flight.
    void Launch(const D3DXMATRIX& world);

private:
    bool Step() override;
    bool OnStruck() override;
    // "PosNote" from a position note of the flight model.
    void OnMoveMessage(const CString& message, uintptr_t arg, HGMessageSender* sender) override;
    HGMotionObject& Shown() override;

    bool HasExploded() const { return !m_Explosion.GetMotionName().empty(); }
    // Starts the explosion at the noted place, unless it has started.
    void Explode(const char* ending);

    CString m_strFlight;
    HGMotionObject m_Explosion;
    D3DXVECTOR3 m_vNotedPos{0, 0, 0};
};

// Scaled to 0.35, from 0.91 up and 0.77 ahead: "MOT_BARREC_CMD3".
class CBarrecCMD3 final : public CTwoStageMove {
public:
    static constexpr char MODEL[] = "dat\\Fighter\\Barrec\\barrec_missile.x";
    static constexpr char MOTION[] = "MOT_BARREC_CMD3";

    explicit CBarrecCMD3(CFighter* fighter);
};

// Where the fighter stands: "MOT_QUESSA_CMD2".
class CQuessaCMD2 final : public CTwoStageMove {
public:
    static constexpr char MODEL[] = "dat\\Fighter\\Quessa\\quessa_zirai.x";
    static constexpr char MOTION[] = "MOT_QUESSA_CMD2";

    explicit CQuessaCMD2(CFighter* fighter);
};
