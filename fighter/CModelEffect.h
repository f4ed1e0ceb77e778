// An effect that plays one motion of a model once: the model's "MOT_DEFAULT", loaded from the
// fighters' common folder through the fighter's caches. Each update shows the next frame; the
// update after the one that showed the last frame deletes the effect. An effect whose model or
// motion is missing ends at its first update.
#pragma once

#include "engine/motion/HGMotionObject.h"
#include "fighter/CFighterEffect.h"

class CModelEffect : public CFighterEffect {
public:
    // Update: the next frame, or the end. Draw: the model. Other events: passed on.
    uint32_t HandleEvent(uint32_t id, uint32_t arg) override;

    HGMotionObject& GetModel() { return m_Model; }

protected:
    // The model placed by the world matrix, playing from its first frame; the effect is the
    // receiver of the model's attachments.
    CModelEffect(CFighter* fighter, const char* modelFile, const D3DXMATRIX& world);
    // After each frame step.
    virtual void AfterStep() {}

    HGMotionObject m_Model;
};
