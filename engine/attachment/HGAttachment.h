// An attachment: a small object that a motion creates from one of its attachment blocks when
// the playing motion object reaches the block's frame. It listens to its owner's messages
// ("FrameChange", "MotionChange", "Post", "Destroy"), does its kind's work and reports to the
// owner's receiver through a sender of its own.
//
// Block lines read here: 2 the instance name (receivers know the attachment by it); 3 the
// lifetime: empty or 0 unlimited, n = lives for n "FrameChange" messages, a leading "M" = also
// ends at the next "MotionChange" ("M" alone: unlimited until then).
#pragma once

#include "engine/core/HGMessageSender.h"
#include "engine/motion/HGAttachmentBlock.h"
#include "platform/classlib/CString.h"

#include <cstdint>

class HGAttachment;
class HGMotionObject;

// The attachment's own sender; it knows its attachment, so that a receiver can tell which
// attachment a message comes from (HGAttachment::FromSender).
class HGAttachmentSender : public HGMessageSender {
public:
    explicit HGAttachmentSender(HGAttachment* attachment) : m_pAttachment(attachment) {}
    HGAttachment* GetAttachment() const { return m_pAttachment; }

private:
    HGAttachment* m_pAttachment;
};

class HGAttachment : public HGMessageListener {
public:
    // The receiver is made a listener of the attachment's own sender. The block is read here
    // and not kept.
    HGAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                 const HGAttachmentBlock* block);
    ~HGAttachment() override;

    // Passes the message to HandleMessage, inside an HGAttachmentScope; a deleted attachment
    // ignores it.
    uint32_t OnMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) final;
    // The name field; no kind fills it.
    virtual CString GetName() const { return m_strName; }
    // The lifetime rules: "MotionChange" while it ends with the motion, the "FrameChange" past
    // its lifetime and "Destroy" delete the attachment (returning 0); otherwise 1. Every kind
    // calls its base's handler first and returns 0 at once when that returned 0.
    virtual uint32_t HandleMessage(const CString* message, uintptr_t arg, HGMessageSender* sender);

    // Ends the attachment: it leaves every sender it listens to and sends nothing more; it is
    // freed at once, or when the outermost HGAttachmentScope closes.
    void DeleteSelf();
    bool IsDeleted() const { return m_bDeleted; }
    // Sends through the attachment's own sender to its receiver, unless it was deleted.
    void Notify(const char* message, uintptr_t arg);

    // The attachment whose own sender this is, when it is of the kind asked for; else NULL.
    // Receivers use it on the messages of attachments ("AttachmentCreated" and the kinds'),
    // so that an attachment of another kind than the data promised is never used as one.
    template <class Kind = HGAttachment>
    static Kind* FromSender(HGMessageSender* sender) {
        auto* own = dynamic_cast<HGAttachmentSender*>(sender);
        return own ? dynamic_cast<Kind*>(own->GetAttachment()) : nullptr;
    }

    const CString& GetInstanceName() const { return m_strInstanceName; }
    // The motion object that created the attachment. Valid while the attachment gets its
    // messages; an attachment outlives its owner only until it is freed.
    HGMotionObject* GetOwner() const { return m_pOwner; }
    HGMessageListener* GetReceiver() const { return m_pReceiver; }
    HGMessageSender* GetSender() { return &m_Sender; }
    int32_t GetLifetime() const { return m_nLifetime; }
    uint32_t DiesOnMotionChange() const { return m_dwDiesOnMotionChange; }

private:
    HGAttachmentSender m_Sender;
    CString m_strName;
    CString m_strInstanceName;
    HGMotionObject* m_pOwner;
    HGMessageListener* m_pReceiver;
    int32_t m_nFrameChangeCount;
    int32_t m_nLifetime;
    uint32_t m_dwDiesOnMotionChange;
    bool m_bDeleted;
};
