/*
 * Builds a clipper drawer from the block at construction: its texture look, the priority range it
 * masks (names turned into numbers by HGPriorityDictionary) and its mode. On each Post it moves
 * the clipper to the frame attachment's world matrix and submits it.
 */
#include "engine/attachment/HGClipperAttachment.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/HGCellLookLines.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/render/HGPriorityDictionary.h"

HGClipperAttachment::HGClipperAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                         const HGAttachmentBlock* block)
    : HGFrameAttachment(owner, receiver, block) {
    ReadCellLook(m_Clipper, GetOwnerResources(owner), *block, ClipperLine::Texture);
    const int32_t low = HGPriorityDictionary::Lookup(block->GetLine(ClipperLine::LowPriority));
    m_Clipper.SetRange(low,
                       HGPriorityDictionary::Lookup(block->GetLine(ClipperLine::HighPriority)));
    m_Clipper.m_nPriority = low;
    m_Clipper.SetMode(block->GetLine(ClipperLine::Mode) == "1" ? 1 : 0);
}

uint32_t HGClipperAttachment::HandleMessage(const CString* message, uintptr_t arg,
                                            HGMessageSender* sender) {
    // A zero from the base ends handling here, before the clipper is placed or submitted.
    if (!HGFrameAttachment::HandleMessage(message, arg, sender))
        return 0;
    if (*message == HGMotionMessage::POST) {
        // The world matrix is read at Post time, so the clipper uses the follow matrix that the
        // latest FrameChange left.
        m_Clipper.SetWorldMatrix(GetWorldMatrix());
        m_Clipper.Submit();
    }
    return 1;
}

CString HGClipperAttachment::GetKindName() {
    return GetAttachmentKind(AttachmentKind::Clipper).name;
}
