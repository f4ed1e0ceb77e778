#include "engine/attachment/HGNumberAttachment.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/HGCellLookLines.h"
#include "engine/motion/HGTextNumber.h"

HGNumberAttachment::HGNumberAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                       const HGAttachmentBlock* block)
    : HGTextureDrawerAttachment(owner, receiver, block) {
    m_Drawer.Init(GetOwnerResources(owner), block->GetLine(12),
                  TextToInt(block->GetLine(13).c_str()), TextToInt(block->GetLine(14).c_str()));
    ReadDrawableLines(&m_Drawer);
    ReadAlign(m_Drawer, *block, 15);
}

CString HGNumberAttachment::GetKindName() {
    return GetAttachmentKind(AttachmentKind::Number).name;
}
