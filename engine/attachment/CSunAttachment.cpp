/*
 * A sun placed by direction alone. The constructor reads pitch, yaw and intensity into the lens
 * flare and keeps the fighters' cameras from drawing it; each "Post" then submits the flare.
 */
#include "engine/attachment/CSunAttachment.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/AttachmentLines.h"
#include "engine/attachment/HGCellLookLines.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/motion/HGTextNumber.h"

CSunAttachment::CSunAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                               const HGAttachmentBlock* block)
    : HGAttachment(owner, receiver, block) {
    // Parses one block line as a float; the block is read here only and is not kept.
    const auto number = [block](size_t line) { return TextToFloat(block->GetLine(line).c_str()); };
    m_LensFlare.Init(GetOwnerResources(owner), number(SunLine::Pitch), number(SunLine::Yaw),
                     number(SunLine::Intensity));
    // Both cameras are excluded by name, once, at construction.
    m_LensFlare.ExcludeCamera("USER");
    m_LensFlare.ExcludeCamera("JUDGE");
}

uint32_t CSunAttachment::HandleMessage(const CString* message, uintptr_t arg,
                                       HGMessageSender* sender) {
    if (!HGAttachment::HandleMessage(message, arg, sender))
        return 0;
    if (*message == HGMotionMessage::POST)
        m_LensFlare.Submit();
    return 1;
}

CString CSunAttachment::GetKindName() {
    return GetAttachmentKind(AttachmentKind::Sun).name;
}
