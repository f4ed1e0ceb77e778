// A drawable attachment whose drawable is a whole animated model: an inner motion object that
// reports to the same receiver, placed by the attachment and advanced with its owner.
//
// Block lines: 12 the model file; 13 the motion it plays, or empty for the rest pose. The inner
// motion shows its frame 0 on the step that creates the attachment and advances from the next.
// A model that already shows further up the chain of mesh attachments (models that include
// each other, or themselves) is not loaded again: that inner object stays empty.
#pragma once

#include "engine/attachment/HGDrawableAttachment.h"
#include "engine/motion/HGMotionObject.h"

class HGMeshAttachment : public HGDrawableAttachment {
public:
    HGMeshAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                     const HGAttachmentBlock* block);
    // The inner object goes first, ending its own attachments.
    ~HGMeshAttachment() override;

    // "FrameChange": the inner object moves to the attachment and advances; "Post": it is
    // drawn with the owner's blend mode, at the attachment's priority.
    uint32_t HandleMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    // Scenes drive the inner object directly.
    HGMotionObject* GetMotionObject() { return &m_Motion; }
    static CString GetKindName();

private:
    HGMotionObject m_Motion;
    uint32_t m_dwSkipNextStep;
};
