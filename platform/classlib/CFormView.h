// The class library's form view: the view that fills its frame's client area (it shows in the
// frame's SDL window), with contents of a fixed size. There are no dialog templates and no
// controls here: the view's own client area is the area the program draws into.
#pragma once

#include "platform/classlib/CWnd.h"

class CFrameWnd;

struct SIZE {
    LONG cx;
    LONG cy;
};

// Mapping mode of SetScrollSizes: one logical unit is one pixel.
constexpr int MM_TEXT = 1;

class CFormView : public CWnd {
public:
    // Called once, after the view and its frame were made and before the frame is shown. The
    // base does nothing.
    virtual void OnInitialUpdate();

    // The size of the view's contents in pixels (MM_TEXT).
    void SetScrollSizes(int mapMode, SIZE total);
    // Sizes the frame's client area to the contents; with shrinkOnly only when it is larger.
    void ResizeParentToFit(BOOL shrinkOnly);
    CFrameWnd* GetParentFrame() const { return m_pParentFrame; }

private:
    friend class CFrameWnd;

    CFrameWnd* m_pParentFrame = nullptr;
    SIZE m_totalSize{};
};
