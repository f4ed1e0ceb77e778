// The spark of a blow that hit, with blood for a bloody blow. The spark is a cell of
// "dat\Fighter\Kyotsu\damage.dds" facing the camera, centred on the place of the hit, added to
// what lies behind it and drawn over everything ("PR_HIT", no depth test), never in the
// photograph views "USER" and "JUDGE". Over its ten frames (ages 0 to 9) it shrinks from
// twice its size to 1.1 times and its glow fades from full to a tenth; the tenth update ends
// the effect. It plays "wav\hit.wav" when made.
//
// With blood, "dat\Fighter\Kyotsu\damage_blood.x" plays as well, turned as the fighter faces
// and set off from the place by a little at random, and "wav\bld.wav" plays instead. The
// blood model's billboards named "BLOOD" are drawn with the alpha test and without the depth
// test. The blood ends with the spark, whatever the length of its motion.
#pragma once

#include "engine/motion/HGMotionObject.h"
#include "engine/render/HGBillBoardDrawer.h"
#include "fighter/CFighterEffect.h"

class CHitEffect : public CFighterEffect {
public:
    static constexpr int32_t LIFETIME = 10;

    CHitEffect(CFighter* fighter, const D3DXVECTOR3& position, uint32_t blood);

    // Update: one frame older, or the end at the tenth. Draw: the spark, then the blood.
    uint32_t HandleEvent(uint32_t id, uint32_t arg) override;
    // Also "AttachmentCreated" from the blood model.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    int32_t GetAge() const { return m_nAge; }
    HGBillBoardDrawer& GetSpark() { return m_Spark; }
    HGMotionObject& GetBloodModel() { return m_BloodModel; }

private:
    // The spark's size and glow for the age; the blood's next frame.
    void ShowAge();

    HGBillBoardDrawer m_Spark;
    HGMotionObject m_BloodModel;
    D3DXVECTOR3 m_vPosition;
    int32_t m_nAge = 0;
    uint32_t m_dwBlood;
};
