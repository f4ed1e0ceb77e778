/*
 * Sends its receiver the frame's world position on each "FrameChange" that the frame base lets
 * through.
 */
#include "engine/attachment/CPosNoteAttachment.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/motion/HGMotionObject.h"

CPosNoteAttachment::CPosNoteAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                       const HGAttachmentBlock* block)
    : HGFrameAttachment(owner, receiver, block) {}

uint32_t CPosNoteAttachment::HandleMessage(const CString* message, uintptr_t arg,
                                           HGMessageSender* sender) {
    if (!HGFrameAttachment::HandleMessage(message, arg, sender))
        return 0;
    if (*message == HGMotionMessage::FRAME_CHANGE) {
        const D3DXMATRIX world = GetWorldMatrix();
        // The fourth row of the world matrix holds its translation, which is the frame's world
        // position.
        const D3DXVECTOR3 position(world._41, world._42, world._43);
        // The position is a local, so its address is good only during this call.
        Notify("PosNote", reinterpret_cast<uintptr_t>(&position));
    }
    return 1;
}

CString CPosNoteAttachment::GetKindName() {
    return GetAttachmentKind(AttachmentKind::PosNote).name;
}
