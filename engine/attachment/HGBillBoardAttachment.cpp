#include "engine/attachment/HGBillBoardAttachment.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/HGCellLookLines.h"

HGBillBoardAttachment::HGBillBoardAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                             const HGAttachmentBlock* block)
    : HGTextureDrawerAttachment(owner, receiver, block) {
    m_Drawer.Init(GetOwnerResources(owner), block->GetLine(12));
    m_Drawer.SetCell(ParseCell(block->GetLine(13)));
    if (block->GetLine(14).IsEmpty())
        m_Drawer.SetFaceCamera(0);
    ReadDrawableLines(&m_Drawer);
    ReadAlign(m_Drawer, *block, 15);
    m_Drawer.SetFlip(block->GetLine(17) == "1" ? 1 : 0);
}

CString HGBillBoardAttachment::GetKindName() {
    return GetAttachmentKind(AttachmentKind::BillBoard).name;
}
