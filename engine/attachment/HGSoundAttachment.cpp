/*
 * Starts a sound through the sound container of the owner's resource manager when constructed, and
 * keeps the handle so the destructor can stop it.
 */
#include "engine/attachment/HGSoundAttachment.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/resource/HGResourceMgr.h"

HGSoundAttachment::HGSoundAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                     const HGAttachmentBlock* block)
    : HGAttachment(owner, receiver, block), m_pSoundContainer(nullptr), m_nHandle(-1) {
    // Without an owner or resources nothing plays, the handle stays -1, and the destructor has no
    // container to call.
    if (HGResourceMgr* resources = owner ? owner->GetResourceMgr() : nullptr) {
        m_pSoundContainer = resources->GetSoundContainer();
        m_nHandle = m_pSoundContainer->Play(block->GetLine(SoundLine::Wave),
                                            block->GetLine(SoundLine::Loop) == "1");
    }
}

HGSoundAttachment::~HGSoundAttachment() {
    // Lifetime 1 lets a one-shot sound run on after the attachment is gone; any other lifetime
    // stops the sound here.
    if (GetLifetime() != 1 && m_pSoundContainer)
        m_pSoundContainer->Stop(m_nHandle);
}

CString HGSoundAttachment::GetKindName() {
    return GetAttachmentKind(AttachmentKind::Sound).name;
}
