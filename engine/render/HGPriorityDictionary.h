// The draw-order dictionary: symbolic priority names ("PR_NORMAL", "PR_SKYBOX", ...) and the
// numbers drawables sort by. The game loads it once at start-up from
// "dat\PriorityDictionary.txt", which lists the names in drawing order, one per line.
#pragma once

#include "platform/classlib/CString.h"

#include <cstdint>

class HGPriorityDictionary {
public:
    // What Lookup gives for a name the dictionary does not hold.
    static constexpr int32_t UNKNOWN_PRIORITY = 32767;

    // Reads the dictionary through the file layer. Line n of the file (from 0) gives the name in
    // its first tab-separated cell the value n plus the sum of every "+N" line above it; an
    // empty line names "". A name listed again keeps its first value and is reported in a
    // message box. Returns 0, keeping the dictionary as it was, when there is no such file,
    // and when it is larger than HGFile::MAX_TEXT_SIZE (that is shown in a message box).
    static int32_t Load(const CString& path);
    // The value of "NAME" or "NAME OFFSET" (white-space separated, the offset read as atoi
    // does, "+2" and "-1" alike); UNKNOWN_PRIORITY, whatever the offset, for an unknown name.
    static int32_t Lookup(const CString& text);
};
