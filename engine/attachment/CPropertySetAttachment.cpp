/*
 * Copies the five control lines at construction. Then, on each "FrameChange" that the base's
 * lifetime rules let through, it sends one message to the receiver for each non-empty line.
 */
#include "engine/attachment/CPropertySetAttachment.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/motion/HGMotionObject.h"

#include <iterator>

namespace {

// The messages of the control lines, in line order, sent with the line's address.
constexpr const char* kControls[] = {"HeightControl", "GravityControl", "SpeedControl",
                                     "FollowControl"};
// The refollow line's index within m_strLines: the copied lines start at HeightControl, so
// Refollow sits 4 past it (9 - 5).
constexpr size_t kRefollow = PropertySetLine::Refollow - PropertySetLine::HeightControl;

} // namespace

CPropertySetAttachment::CPropertySetAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                               const HGAttachmentBlock* block)
    : HGAttachment(owner, receiver, block) {
    // m_strLines[i] holds block line HeightControl + i, which keeps kControls[i] matched to its
    // line.
    for (size_t i = 0; i < std::size(m_strLines); ++i)
        m_strLines[i] = block->GetLine(PropertySetLine::HeightControl + i);
}

uint32_t CPropertySetAttachment::HandleMessage(const CString* message, uintptr_t arg,
                                               HGMessageSender* sender) {
    if (!HGAttachment::HandleMessage(message, arg, sender))
        return 0;
    if (*message != HGMotionMessage::FRAME_CHANGE)
        return 1;
    for (size_t i = 0; i < std::size(kControls); ++i)
        if (!m_strLines[i].IsEmpty())
            Notify(kControls[i], reinterpret_cast<uintptr_t>(&m_strLines[i]));
    // Refollow carries no argument; only whether its line is empty counts.
    if (!m_strLines[kRefollow].IsEmpty())
        Notify("Refollow", 0);
    return 1;
}

CString CPropertySetAttachment::GetKindName() {
    return GetAttachmentKind(AttachmentKind::PropertySet).name;
}
