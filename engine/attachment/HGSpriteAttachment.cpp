/*
 * Reads the sprite drawer's cell look and excluded cameras from the block; the texture-drawer base
 * places and submits the drawer on Post.
 */
#include "engine/attachment/HGSpriteAttachment.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/HGCellLookLines.h"

HGSpriteAttachment::HGSpriteAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                       const HGAttachmentBlock* block)
    : HGTextureDrawerAttachment(owner, receiver, block) {
    // The cell look starts at the sprite's texture line, after the drawable base's lines.
    ReadCellLook(m_Drawer, GetOwnerResources(owner), *block, SpriteLine::Texture);
    ReadDrawableLines(&m_Drawer);
}

CString HGSpriteAttachment::GetKindName() {
    return GetAttachmentKind(AttachmentKind::Sprite).name;
}
