/*
 * Turns the text lines of an attachment block into a texture drawer's look. Alignment words become
 * the drawer's align constants and a cell text becomes a 16-bit index. ReadCellLook reads a fixed
 * run of lines from an offset the caller gives, and ReadAlign serves kinds whose lines are laid
 * out differently.
 */
#include "engine/attachment/HGCellLookLines.h"

#include "engine/attachment/AttachmentLines.h"
#include "engine/motion/HGMotionObject.h"
#include "engine/motion/HGTextNumber.h"

#include <limits>

HGResourceMgr* GetOwnerResources(const HGMotionObject* owner) {
    return owner ? owner->GetResourceMgr() : nullptr;
}

int32_t ParseHorizontalAlign(const CString& word) {
    if (word == "RIGHT")
        return HGTextureDrawer::ALIGN_RIGHT;
    return word == "CENTER" ? HGTextureDrawer::ALIGN_CENTER : HGTextureDrawer::ALIGN_LEFT;
}

int32_t ParseVerticalAlign(const CString& word) {
    if (word == "BOTTOM")
        return HGTextureDrawer::ALIGN_BOTTOM;
    return word == "CENTER" ? HGTextureDrawer::ALIGN_CENTER : HGTextureDrawer::ALIGN_TOP;
}

int16_t ParseCell(const CString& text) {
    const int32_t cell = TextToInt(text.c_str());
    // TextToInt yields 32 bits, and anything outside -32768..32767 would wrap in the cast, so it
    // becomes -1 instead; e.g. "40000" gives -1, not -25536.
    if (cell < std::numeric_limits<int16_t>::min() || cell > std::numeric_limits<int16_t>::max())
        return -1;
    return static_cast<int16_t>(cell);
}

void ReadAlign(HGTextureDrawer& drawer, const HGAttachmentBlock& block, size_t horizontal,
               size_t vertical) {
    drawer.SetAlign(ParseHorizontalAlign(block.GetLine(horizontal)),
                    ParseVerticalAlign(block.GetLine(vertical)));
}

void ReadCellLook(HGTextureDrawer& drawer, HGResourceMgr* resources, const HGAttachmentBlock& block,
                  size_t first) {
    // An empty texture line skips Init, so the drawer keeps whatever texture it already had rather
    // than loading one by an empty name.
    if (!block.GetLine(first + CellLookLine::Texture).IsEmpty())
        drawer.Init(resources, block.GetLine(first + CellLookLine::Texture));
    drawer.SetCell(ParseCell(block.GetLine(first + CellLookLine::Cell)));
    ReadAlign(drawer, block, first + CellLookLine::Horizontal, first + CellLookLine::Vertical);
    // Only the exact text "1" flips; "true" or "2" leave the drawer unflipped.
    drawer.SetFlip(block.GetLine(first + CellLookLine::Flip) == "1" ? 1 : 0);
}
