/*
 * Stores a message name and an argument text from the block, and forwards them to the receiver
 * through Notify on each FrameChange that the base lets through.
 */
#include "engine/attachment/HGMessageAttachment.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/motion/HGMotionObject.h"

HGMessageAttachment::HGMessageAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                         const HGAttachmentBlock* block)
    : HGAttachment(owner, receiver, block), m_strMessage(block->GetLine(MessageLine::Message)),
      m_strArgument(block->GetLine(MessageLine::Argument)) {}

uint32_t HGMessageAttachment::HandleMessage(const CString* message, uintptr_t arg,
                                            HGMessageSender* sender) {
    if (!HGAttachment::HandleMessage(message, arg, sender))
        return 0;
    if (*message == HGMotionMessage::FRAME_CHANGE)
        Notify(m_strMessage.c_str(), reinterpret_cast<uintptr_t>(&m_strArgument));
    return 1;
}

CString HGMessageAttachment::GetKindName() {
    return GetAttachmentKind(AttachmentKind::Message).name;
}
