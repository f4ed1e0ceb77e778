// A sprite on a frame of the owner's model, in screen pixels.
//
// Block lines after the drawable base's: 12 the texture (none when empty), 13 the cell, 14 the
// horizontal alignment ("RIGHT", "CENTER", else left), 15 the vertical alignment ("BOTTOM",
// "CENTER", else top), 16 the flip ("1").
#pragma once

#include "engine/attachment/HGTextureDrawerAttachment.h"
#include "engine/render/HGSpriteDrawer.h"

class HGSpriteAttachment : public HGTextureDrawerAttachment {
public:
    HGSpriteAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                       const HGAttachmentBlock* block);

    static CString GetKindName();

    HGSpriteDrawer* GetDrawer() override { return &m_Drawer; }

private:
    HGSpriteDrawer m_Drawer;
};
