// Sends a message to its receiver on every "FrameChange" it lives for, the creating one
// included: lifetime 1 sends it exactly once.
//
// Block lines: 5 the message name; 6 the argument text, sent as the address of the string.
#pragma once

#include "engine/attachment/HGAttachment.h"

class HGMessageAttachment : public HGAttachment {
public:
    HGMessageAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                        const HGAttachmentBlock* block);

    uint32_t HandleMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    static CString GetKindName();

private:
    CString m_strMessage;
    CString m_strArgument;
};
