/*
 * Sets up a billboard drawer from the block: texture and cell, camera facing, the drawable base's
 * priority and cameras, alignment and flip.
 */
#include "engine/attachment/HGBillBoardAttachment.h"

#include "engine/attachment/AttachmentKinds.h"
#include "engine/attachment/HGCellLookLines.h"

HGBillBoardAttachment::HGBillBoardAttachment(HGMotionObject* owner, HGMessageListener* receiver,
                                             const HGAttachmentBlock* block)
    : HGTextureDrawerAttachment(owner, receiver, block) {
    m_Drawer.Init(GetOwnerResources(owner), block->GetLine(BillBoardLine::Texture));
    m_Drawer.SetCell(ParseCell(block->GetLine(BillBoardLine::Cell)));
    if (block->GetLine(BillBoardLine::FaceCamera).IsEmpty())
        m_Drawer.SetFaceCamera(0);
    ReadDrawableLines(&m_Drawer);
    ReadAlign(m_Drawer, *block, BillBoardLine::Horizontal, BillBoardLine::Vertical);
    // Only the exact text "1" flips; "0", "yes" or an empty line leave it unflipped.
    m_Drawer.SetFlip(block->GetLine(BillBoardLine::Flip) == "1" ? 1 : 0);
}

CString HGBillBoardAttachment::GetKindName() {
    return GetAttachmentKind(AttachmentKind::BillBoard).name;
}
