// A blob shadow on the ground under a frame of the owner's model (a fighter's hip, say): a
// square texture lying flat at height 0, 1.5 units on a side, centred under the frame whatever
// the frame's height or turn. It darkens by multiplying whatever was drawn there before it
// (by priority, PR_SHADOW), without a depth test. The judging camera ("JUDGE") never draws it.
//
// It reads no block lines beyond the frame base's.
#pragma once

#include "engine/attachment/HGFrameAttachment.h"
#include "engine/render/HGBillBoardDrawer.h"

class CShadowAttachment : public HGFrameAttachment {
public:
    CShadowAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                      const HGAttachmentBlock* block);

    static CString GetKindName();

    // The frame base's handling; then on "FrameChange" the shadow moves under the frame, and on
    // "Post" it is submitted unless the judging camera is being filled.
    uint32_t HandleMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    HGBillBoardDrawer* GetDrawer() { return &m_Drawer; }

private:
    HGBillBoardDrawer m_Drawer;
};
