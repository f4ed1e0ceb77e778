// A frame attachment that owns a drawable: it gives the drawable its draw priority and the
// cameras that must not draw it, and on "Post" the owner's render-state class and material.
//
// Block lines: 10 the draw priority, a priority name with an optional added number ("PR_ALPHA
// +1"); 11 the names of the cameras that must not draw it, separated by white space.
#pragma once

#include "engine/attachment/HGFrameAttachment.h"
#include "engine/motion/HGPostArgs.h"

class HGDrawable;

class HGDrawableAttachment : public HGFrameAttachment {
public:
    HGDrawableAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                         const HGAttachmentBlock* block);

    // Excludes the cameras of line 11 from the drawable; kinds call it once they made it.
    void ReadDrawableLines(HGDrawable* drawable) const;
    // On "Post", before the kind submits its drawable: the owner's render-state class, the
    // owner's material when it uses its motion's materials, and this attachment's priority.
    void ApplyBlendMode(HGDrawable* drawable, const HGPostArgs* args) const;

    int32_t GetPriority() const { return m_nPriority; }
    const CString& GetExcludedCameras() const { return m_strExcludedCameras; }

private:
    int32_t m_nPriority;
    CString m_strExcludedCameras;
};
