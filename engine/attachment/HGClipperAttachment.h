// A mask for sprites on a frame of the owner's model: its clipper follows the frame and masks
// the sprites whose priorities lie in its range. It is never drawn itself.
//
// Block lines after the frame base's: 10 the mask texture (none when empty), 11 the cell, 12 the
// horizontal alignment ("RIGHT", "CENTER", else left), 13 the vertical alignment ("BOTTOM",
// "CENTER", else top), 14 the flip ("1"), 15 unused, 16 and 17 the priority names of the lowest
// and highest sprite priority masked, 18 the mode ("1": the mask is point-filtered).
#pragma once

#include "engine/attachment/HGFrameAttachment.h"
#include "engine/render/HGClipperDrawer.h"

class HGClipperAttachment : public HGFrameAttachment {
public:
    HGClipperAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                        const HGAttachmentBlock* block);

    static CString GetKindName();

    // The frame base's handling, then on "Post" the clipper takes the attachment's place.
    uint32_t HandleMessage(const CString* message, uintptr_t arg, HGMessageSender* sender) override;

    HGClipperDrawer* GetDrawer() { return &m_Clipper; }

private:
    HGClipperDrawer m_Clipper;
};
