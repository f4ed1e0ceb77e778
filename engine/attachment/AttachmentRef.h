// A hold on an attachment that someone else's model made (a scene's, a fighter's, a
// landscape's): attachments end by themselves (a lifetime, a motion change, their owner's end),
// so the holder keeps the pointer with the attachment's life serial and uses it only while that
// attachment still lives.
#pragma once

#include "engine/attachment/HGAttachment.h"

#include <cstdint>

template <class Kind>
class AttachmentRef {
public:
    AttachmentRef& operator=(Kind* attachment) {
        m_pAttachment = attachment;
        m_qwLifeSerial = attachment ? attachment->GetLifeSerial() : 0;
        return *this;
    }
    // The attachment while it lives and has not ended; else NULL.
    Kind* Get() const {
        if (!m_pAttachment || !IsListenerAlive(m_qwLifeSerial) || m_pAttachment->IsDeleted())
            return nullptr;
        return m_pAttachment;
    }

private:
    Kind* m_pAttachment = nullptr;
    uint64_t m_qwLifeSerial = 0;
};
