// Changes properties of its receiver on every "FrameChange" it lives for: "HeightControl",
// "GravityControl", "SpeedControl" and "FollowControl", each with the address of its line when
// the line is not empty, in this order; then "Refollow" (argument 0) when line 9 is not empty.
//
// Block lines: 5 height; 6 gravity; 7 speed; 8 follow; 9 refollow. What they mean is the
// receiver's business.
#pragma once

#include "engine/attachment/HGAttachment.h"

class CPropertySetAttachment : public HGAttachment {
public:
    CPropertySetAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                           const HGAttachmentBlock* block);

    uint32_t HandleMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    static CString GetKindName();

private:
    // Lines 5 to 9.
    CString m_strLines[5];
};
