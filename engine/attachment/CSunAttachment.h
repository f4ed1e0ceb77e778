// A sun in the sky with its lens flare (CLensFlare). It follows no frame: the sun keeps a fixed
// direction from whichever camera draws it. The fighters' cameras ("USER" and "JUDGE") never
// draw the flare nor its test square.
//
// Block lines of its own (SunLine): the pitch and the yaw of the sun's direction in radians,
// and the flare's brightness when the sun is fully visible.
#pragma once

#include "engine/attachment/HGAttachment.h"
#include "engine/render/CLensFlare.h"

class CSunAttachment : public HGAttachment {
public:
    CSunAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                   const HGAttachmentBlock* block);

    static CString GetKindName();

    // The base's lifetime rules, then on "Post" the flare's submit.
    uint32_t HandleMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    CLensFlare* GetLensFlare() { return &m_LensFlare; }

private:
    CLensFlare m_LensFlare;
};
