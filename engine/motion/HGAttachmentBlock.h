// The body of one "Attachment" section of a motion file: lines addressed by index. Line 0
// names the kind, line 1 says when the attachment is created, line 2 is its instance name,
// line 3 its lifetime; the attachment bases and each kind read further lines.
#pragma once

#include "platform/classlib/CString.h"

#include <vector>

class HGAttachmentBlock {
public:
    // The line at the index, or an empty line past the end of a short block.
    const CString& GetLine(size_t index) const {
        static const CString empty;
        return index < m_vecLines.size() ? m_vecLines[index] : empty;
    }

    std::vector<CString> m_vecLines;
};
