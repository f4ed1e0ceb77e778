/*
 * Sets up the number drawer from the block: the texture, the cell of digit 0 and the spacing in
 * one Init call, then the excluded cameras and the alignment. The texture-drawer base draws it.
 */
#include "engine/attachment/HGNumberAttachment.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/HGCellLookLines.h"
#include "engine/motion/HGTextNumber.h"

HGNumberAttachment::HGNumberAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                       const HGAttachmentBlock* block)
    : HGTextureDrawerAttachment(owner, receiver, block) {
    // Unlike the sprite kind, this passes the texture line to Init even when it is empty.
    m_Drawer.Init(GetOwnerResources(owner), block->GetLine(NumberLine::Texture),
                  TextToInt(block->GetLine(NumberLine::FirstCell).c_str()),
                  TextToInt(block->GetLine(NumberLine::Spacing).c_str()));
    ReadDrawableLines(&m_Drawer);
    ReadAlign(m_Drawer, *block, NumberLine::Horizontal, NumberLine::Vertical);
}

CString HGNumberAttachment::GetKindName() {
    return GetAttachmentKind(AttachmentKind::Number).name;
}
