// A number on a frame of the owner's model, in screen pixels; it shows 0 until its receiver
// sets a value (GetDrawer()->SetValue).
//
// Block lines after the drawable base's: 12 the texture, 13 the cell of the digit 0 (digits 1
// to 9 follow it), 14 the digit spacing in pixels, 15 the horizontal alignment ("RIGHT",
// "CENTER", else left), 16 the vertical alignment ("BOTTOM", "CENTER", else top).
#pragma once

#include "engine/attachment/HGTextureDrawerAttachment.h"
#include "engine/render/HGNumberDrawer.h"

class HGNumberAttachment : public HGTextureDrawerAttachment {
public:
    HGNumberAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                       const HGAttachmentBlock* block);

    static CString GetKindName();

    HGNumberDrawer* GetDrawer() override { return &m_Drawer; }

private:
    HGNumberDrawer m_Drawer;
};
