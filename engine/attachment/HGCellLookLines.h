// How the block lines of the texture-drawing attachment kinds describe what a drawer shows:
// alignment words, compared exactly and case-sensitively, and the run of lines texture, cell,
// alignment and flip that the sprite and clipper kinds share.
#pragma once

#include "engine/motion/HGAttachmentBlock.h"
#include "engine/render/HGTextureDrawer.h"
#include "engine/resource/HGResourceMgr.h"

#include <cstddef>
#include <cstdint>

class HGMotionObject;

// The resource manager that loaded the owner's model, whose texture cache the kinds' drawers
// use; NULL without an owner.
HGResourceMgr* GetOwnerResources(const HGMotionObject* owner);

// "RIGHT" or "CENTER"; any other word aligns the left edge.
int32_t ParseHorizontalAlign(const CString& word);
// "BOTTOM" or "CENTER"; any other word aligns the top edge.
int32_t ParseVerticalAlign(const CString& word);
// A cell index as atoi reads it; one outside the range of cell indices names no cell (-1).
int16_t ParseCell(const CString& text);

// Reads the cell look whose first line is `first` (CellLookLine): the texture (taken from the
// manager's cache only when the line is not empty), the cell, the horizontal and vertical
// alignment, and the flip ("1").
void ReadCellLook(HGTextureDrawer& drawer, HGResourceMgr* resources, const HGAttachmentBlock& block,
                  size_t first);
// Reads the horizontal and the vertical alignment from their lines.
void ReadAlign(HGTextureDrawer& drawer, const HGAttachmentBlock& block, size_t horizontal,
               size_t vertical);
