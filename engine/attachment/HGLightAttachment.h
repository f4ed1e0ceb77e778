// A fixed-function light on a frame of the owner's model: on every "Post" the light sits at
// the attachment's place and shines along its z axis. It holds a light slot of its own for as
// long as it lives.
//
// Block lines after the frame base's: 10 the type ("POINT", "SPOT", else directional); 11, 12
// and 13 the diffuse, specular and ambient colours, "r g b" (a missing number reads 0; alpha
// 1); 14 Range; 15 Falloff; 16, 17 and 18 Attenuation0, 1 and 2; 19 Theta; 20 Phi; 21 a flag
// ("1"), kept for the receivers.
#pragma once

#include "engine/attachment/HGFrameAttachment.h"
#include "engine/render/HGLightSlot.h"

class HGLightAttachment : public HGFrameAttachment {
public:
    // The slot is given the light at once: at the origin, shining down, until the first
    // "Post".
    HGLightAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                      const HGAttachmentBlock* block);

    static CString GetKindName();

    // The frame base's handling, then on "Post" the light takes the attachment's place.
    uint32_t HandleMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    const D3DLIGHT9& GetLight() const { return m_Light; }
    const HGLightSlot& GetLightSlot() const { return m_LightSlot; }
    int32_t GetFlag() const { return m_nFlag; }

private:
    D3DLIGHT9 m_Light;
    HGLightSlot m_LightSlot;
    int32_t m_nFlag;
};
