// Attachment blocks made from their lines, as a motion file holds them.
#pragma once

#include "engine/motion/HGAttachmentBlock.h"

#include <vector>

inline HGAttachmentBlock MakeBlock(std::vector<CString> lines) {
    HGAttachmentBlock block;
    block.m_vecLines = std::move(lines);
    return block;
}
