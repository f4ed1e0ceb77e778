// A billboard on a frame of the owner's model: a texture cell as a quad in the world, by
// default turned toward the camera.
//
// Block lines after the drawable base's: 12 the texture, 13 the cell, 14 facing the camera (an
// empty line turns it off), 15 the horizontal alignment ("RIGHT", "CENTER", else left), 16 the
// vertical alignment ("BOTTOM", "CENTER", else top), 17 the flip ("1").
#pragma once

#include "engine/attachment/HGTextureDrawerAttachment.h"
#include "engine/render/HGBillBoardDrawer.h"

class HGBillBoardAttachment : public HGTextureDrawerAttachment {
public:
    HGBillBoardAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                          const HGAttachmentBlock* block);

    static CString GetKindName();

    HGBillBoardDrawer* GetDrawer() override { return &m_Drawer; }

private:
    HGBillBoardDrawer m_Drawer;
};
