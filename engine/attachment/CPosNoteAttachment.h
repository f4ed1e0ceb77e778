// Tells its receiver where it is: on every "FrameChange", "PosNote" with the address of its
// world position (three floats). Receivers tell notes apart by the instance name.
#pragma once

#include "engine/attachment/HGFrameAttachment.h"

class CPosNoteAttachment : public HGFrameAttachment {
public:
    CPosNoteAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                       const HGAttachmentBlock* block);

    uint32_t HandleMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    static CString GetKindName();
};
