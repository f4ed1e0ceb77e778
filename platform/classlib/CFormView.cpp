/*
 * Sizes a form view's frame window to the view's content size, which SetScrollSizes stores and
 * ResizeParentToFit applies to the parent frame's SDL window.
 */
#include "platform/classlib/CFormView.h"

#include "platform/classlib/CFrameWnd.h"
#include "platform/win32/Window.h"

#include <SDL.h>

#include <algorithm>

void CFormView::OnInitialUpdate() {}

// The mapping mode is not kept; the size is taken as pixels.
void CFormView::SetScrollSizes(int, SIZE total) {
    m_totalSize = total;
}

void CFormView::ResizeParentToFit(BOOL shrinkOnly) {
    SDL_Window* window = SDLFromHwnd(m_pParentFrame->GetSafeHwnd());
    int width = m_totalSize.cx, height = m_totalSize.cy;
    // Contents of 800 by 400 in a 640 by 480 window give 640 by 400.
    if (shrinkOnly) {
        int currentWidth = 0, currentHeight = 0;
        SDL_GetWindowSize(window, &currentWidth, &currentHeight);
        width = std::min(width, currentWidth);
        height = std::min(height, currentHeight);
    }
    SDL_SetWindowSize(window, width, height);
}
