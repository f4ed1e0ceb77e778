#include "engine/attachment/HGClipperAttachment.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/HGCellLookLines.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/render/HGPriorityDictionary.h"

HGClipperAttachment::HGClipperAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                         const HGAttachmentBlock* block)
    : HGFrameAttachment(owner, receiver, block) {
    ReadCellLook(m_Clipper, GetOwnerResources(owner), *block, 10);
    const int32_t low = HGPriorityDictionary::Lookup(block->GetLine(16));
    m_Clipper.SetRange(low, HGPriorityDictionary::Lookup(block->GetLine(17)));
    m_Clipper.m_nPriority = low;
    m_Clipper.SetMode(block->GetLine(18) == "1" ? 1 : 0);
}

uint32_t HGClipperAttachment::HandleMessage(const CString* message, uintptr_t arg,
                                            HGMessageSender* sender) {
    if (!HGFrameAttachment::HandleMessage(message, arg, sender))
        return 0;
    if (*message == HGMotionMessage::POST) {
        m_Clipper.SetWorldMatrix(GetWorldMatrix());
        m_Clipper.Submit();
    }
    return 1;
}

CString HGClipperAttachment::GetKindName() {
    return GetAttachmentKind(AttachmentKind::Clipper).name;
}
