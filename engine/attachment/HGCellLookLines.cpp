#include "engine/attachment/HGCellLookLines.h"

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
    if (cell < std::numeric_limits<int16_t>::min() || cell > std::numeric_limits<int16_t>::max())
        return -1;
    return static_cast<int16_t>(cell);
}

void ReadAlign(HGTextureDrawer& drawer, const HGAttachmentBlock& block, size_t line) {
    drawer.SetAlign(ParseHorizontalAlign(block.GetLine(line)),
                    ParseVerticalAlign(block.GetLine(line + 1)));
}

void ReadCellLook(HGTextureDrawer& drawer, HGResourceMgr* resources, const HGAttachmentBlock& block,
                  size_t first) {
    if (!block.GetLine(first).IsEmpty())
        drawer.Init(resources, block.GetLine(first));
    drawer.SetCell(ParseCell(block.GetLine(first + 1)));
    ReadAlign(drawer, block, first + 2);
    drawer.SetFlip(block.GetLine(first + 4) == "1" ? 1 : 0);
}
