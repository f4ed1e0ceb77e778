/*
 * The lifetime shared by every attachment. The constructor reads the instance and lifetime lines
 * and links the receiver. Messages go through OnMessage into HandleMessage, which may end the
 * attachment, and DeleteSelf frees it at once or defers it while a scope is open.
 */
#include "engine/attachment/HGAttachment.h"

#include "engine/attachment/AttachmentLines.h"
#include "engine/motion/HGAttachmentScope.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/motion/HGTextNumber.h"

HGAttachment::HGAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                           const HGAttachmentBlock* block)
    : m_Sender(this), m_strInstanceName(block->GetLine(AttachmentLine::Instance)), m_pOwner(owner),
      m_pReceiver(receiver), m_nFrameChangeCount(0), m_bDeleted(false) {
    const CString& lifetime = block->GetLine(AttachmentLine::Lifetime);
    // A leading 'M' sets the flag to 1, and that same 1 skips the 'M' below: "M20" reads 20, while
    // "M" alone reads the empty rest as unlimited.
    m_dwDiesOnMotionChange = !lifetime.IsEmpty() && lifetime[0] == 'M';
    m_nLifetime = TextToInt(lifetime.c_str() + m_dwDiesOnMotionChange);
    if (receiver)
        m_Sender.AddListener(receiver);
}

HGAttachment::~HGAttachment() = default;

uint32_t HGAttachment::OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) {
    if (m_bDeleted)
        return 0;
    // The scope keeps a DeleteSelf made during handling from freeing the object while
    // HandleMessage still runs on it.
    HGAttachmentScope scope;
    return HandleMessage(message, arg, sender);
}

uint32_t HGAttachment::HandleMessage(const CString* message, uintptr_t, HGMessageSender*) {
    if (*message == HGMotionMessage::MOTION_CHANGE && m_dwDiesOnMotionChange) {
        DeleteSelf();
        return 0;
    }
    if (*message == HGMotionMessage::FRAME_CHANGE) {
        // Only a limited lifetime is counted, so the count never wraps round.
        if (m_nLifetime != 0 && ++m_nFrameChangeCount > m_nLifetime) {
            DeleteSelf();
            return 0;
        }
    } else if (*message == HGMotionMessage::DESTROY) {
        DeleteSelf();
        return 0;
    }
    return 1;
}

void HGAttachment::DeleteSelf() {
    if (m_bDeleted)
        return;
    m_bDeleted = true;
    while (!GetSenders().empty())
        GetSenders().front()->RemoveListener(this);
    if (HGAttachmentScope::IsOpen())
        HGAttachmentScope::Defer(this);
    else
        delete this;
}

void HGAttachment::Notify(const char* message, uintptr_t arg) {
    if (m_bDeleted)
        return;
    const CString name(message);
    m_Sender.Send(&name, arg);
}
