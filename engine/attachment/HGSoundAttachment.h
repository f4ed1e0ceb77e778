// Plays a sound of the owner's resource manager from its creation. It stops the sound when it
// ends, unless its lifetime is exactly 1: such a sound plays to its end on its own.
//
// Block lines: 5 the wave file; 6 "1" to loop the sound.
#pragma once

#include "engine/attachment/HGAttachment.h"
#include "engine/sound/HGSoundContainer.h"

class HGSoundAttachment : public HGAttachment {
public:
    HGSoundAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                      const HGAttachmentBlock* block);
    ~HGSoundAttachment() override;

    // -1 when the sound could not be played.
    HGSoundHandle GetHandle() const { return m_nHandle; }
    HGSoundContainer* GetSoundContainer() const { return m_pSoundContainer; }
    static CString GetKindName();

private:
    HGSoundContainer* m_pSoundContainer;
    HGSoundHandle m_nHandle;
};
