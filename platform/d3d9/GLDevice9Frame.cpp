// The device's frames: render targets, scenes, clearing, the viewport, and presenting the back
// buffer in the window.
#include "platform/d3d9/GLDevice9.h"

#include "platform/d3d9/D3D9Errors.h"
#include "platform/d3d9/FormatSupport.h"
#include "platform/d3d9/Letterbox.h"
#include "platform/win32/Window.h"

#include <algorithm>

HRESULT GLDevice9::Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                           const RGNDATA* pDirtyRegion) {
    if (pSourceRect || pDestRect || hDestWindowOverride || pDirtyRegion || m_inScene)
        return D3DERR_INVALIDCALL;
    if (m_cooperation != Cooperation::Operational)
        return D3DERR_DEVICELOST;
    ShowBackBuffer();
    SDL_GL_SwapWindow(m_window);
    return D3D_OK;
}

void GLDevice9::ShowBackBuffer() {
    if (m_cooperation != Cooperation::Operational || !m_backBuffer)
        return;
    MakeCurrent();
    // What the window really shows: SDL's record of its size can run ahead of the window.
    int windowWidth = 0, windowHeight = 0;
    GetDrawableSize(HwndFromSDL(m_window), &windowWidth, &windowHeight);
    const int width = static_cast<int>(m_params.BackBufferWidth);
    const int height = static_cast<int>(m_params.BackBufferHeight);
    const LetterboxRect shown = FitKeepingAspect(windowWidth, windowHeight, width, height);
    // The window's rows run bottom to top; the back buffer's top to bottom.
    const int bottom = windowHeight - shown.y - shown.height;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The picture covers all but the bars beside or above and below it, which are black. The
    // software renderer clears a whole buffer some ten times as fast for each pixel as a part
    // of one (which it draws as a rectangle): when the bars are a tenth of the window or more,
    // the whole window is cleared and the picture shown over it; narrower bars alone.
    const long long windowArea = static_cast<long long>(windowWidth) * windowHeight;
    const long long barArea = windowArea - static_cast<long long>(shown.width) * shown.height;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glDisable(GL_SCISSOR_TEST);
    if (barArea > 0 && barArea * 10 >= windowArea) {
        glClear(GL_COLOR_BUFFER_BIT);
    } else if (barArea > 0) {
        const int bars[4][4] = {
            {0, 0, shown.x, windowHeight},
            {shown.x + shown.width, 0, windowWidth - shown.x - shown.width, windowHeight},
            {0, 0, windowWidth, bottom},
            {0, bottom + shown.height, windowWidth, windowHeight - bottom - shown.height},
        };
        glEnable(GL_SCISSOR_TEST);
        for (const auto& [x, y, w, h] : bars) {
            if (w <= 0 || h <= 0)
                continue;
            glScissor(x, y, w, h);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           m_backBuffer->GLName(), 0);
    // Shown a whole number of times as large (or as it is), each pixel becomes a square block
    // of the window's: filtering would only blur the blocks' edges, and costs the software
    // renderer half as much again.
    const bool whole = shown.width % width == 0 && shown.height % height == 0;
    glBlitFramebuffer(0, 0, width, height, shown.x, bottom + shown.height, shown.x + shown.width,
                      bottom, GL_COLOR_BUFFER_BIT, whole ? GL_NEAREST : GL_LINEAR);
    m_dirty |= kDirtyTarget | kDirtyRender;
}

HRESULT GLDevice9::SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) {
    GLSurface9* target = OwnSurface(pRenderTarget);
    if (RenderTargetIndex != 0 || !target || !target->IsRenderTarget())
        return D3DERR_INVALIDCALL;
    Bind(m_renderTarget, target);
    m_viewport = {0, 0, target->Desc().Width, target->Desc().Height, 0.0f, 1.0f};
    m_dirty |= kDirtyTarget | kDirtyViewport | kDirtyTransforms | kDirtyScreen;
    return D3D_OK;
}

HRESULT GLDevice9::SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil) {
    GLSurface9* depth = OwnSurface(pNewZStencil);
    if (pNewZStencil && (!depth || !depth->IsDepthStencil()))
        return D3DERR_INVALIDCALL;
    Bind(m_depthStencil, depth);
    m_dirty |= kDirtyTarget;
    return D3D_OK;
}

HRESULT GLDevice9::GetDepthStencilSurface(IDirect3DSurface9** ppZStencilSurface) {
    if (!ppZStencilSurface)
        return D3DERR_INVALIDCALL;
    *ppZStencilSurface = m_depthStencil;
    if (!m_depthStencil)
        return D3DERR_NOTFOUND;
    m_depthStencil->AddRef();
    return D3D_OK;
}

HRESULT GLDevice9::BeginScene() {
    if (m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = true;
    return D3D_OK;
}

HRESULT GLDevice9::EndScene() {
    if (!m_inScene)
        return D3DERR_INVALIDCALL;
    m_inScene = false;
    return D3D_OK;
}

HRESULT GLDevice9::Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z,
                         DWORD Stencil) {
    constexpr DWORD kClearFlags = D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL;
    const bool depthWanted = (Flags & (D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL)) != 0;
    if ((Count > 0 && !pRects) || Flags == 0 || (Flags & ~kClearFlags) != 0 ||
        (depthWanted && !m_depthStencil) ||
        ((Flags & D3DCLEAR_STENCIL) && !HasStencil(m_depthStencil->Desc().Format)))
        return D3DERR_INVALIDCALL;
    MakeCurrent();
    ApplyTarget();
    GLbitfield mask = 0;
    if (Flags & D3DCLEAR_TARGET) {
        mask |= GL_COLOR_BUFFER_BIT;
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(((Color >> 16) & 0xFF) / 255.0f, ((Color >> 8) & 0xFF) / 255.0f,
                     (Color & 0xFF) / 255.0f, ((Color >> 24) & 0xFF) / 255.0f);
    }
    if (Flags & D3DCLEAR_ZBUFFER) {
        mask |= GL_DEPTH_BUFFER_BIT;
        glDepthMask(GL_TRUE);
        glClearDepth(std::clamp(Z, 0.0f, 1.0f));
    }
    if (Flags & D3DCLEAR_STENCIL) {
        mask |= GL_STENCIL_BUFFER_BIT;
        glStencilMask(0xFF);
        glClearStencil(static_cast<GLint>(Stencil & 0xFF));
    }
    // Clears reach the viewport, or the given rectangles within it, whatever the write masks.
    const LONG left = static_cast<LONG>(m_viewport.X), top = static_cast<LONG>(m_viewport.Y);
    const LONG right = left + static_cast<LONG>(m_viewport.Width);
    const LONG bottom = top + static_cast<LONG>(m_viewport.Height);
    const D3DRECT whole{left, top, right, bottom};
    const D3DRECT* rects = Count > 0 ? pRects : &whole;
    glEnable(GL_SCISSOR_TEST);
    for (DWORD i = 0; i < std::max<DWORD>(Count, 1); ++i) {
        const LONG x1 = std::max(rects[i].x1, left), y1 = std::max(rects[i].y1, top);
        const LONG x2 = std::min(rects[i].x2, right), y2 = std::min(rects[i].y2, bottom);
        if (x1 >= x2 || y1 >= y2)
            continue;
        glScissor(x1, y1, x2 - x1, y2 - y1);
        glClear(mask);
    }
    glDisable(GL_SCISSOR_TEST);
    m_dirty |= kDirtyRender;
    return D3D_OK;
}

HRESULT GLDevice9::SetViewport(const D3DVIEWPORT9* pViewport) {
    if (!pViewport)
        return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC& target = m_renderTarget->Desc();
    const D3DVIEWPORT9& v = *pViewport;
    if (v.Width == 0 || v.Height == 0 || v.X > target.Width || v.Y > target.Height ||
        v.Width > target.Width - v.X || v.Height > target.Height - v.Y || !(v.MinZ >= 0.0f) ||
        !(v.MaxZ <= 1.0f) || !(v.MinZ <= v.MaxZ))
        return D3DERR_INVALIDCALL;
    m_viewport = v;
    m_dirty |= kDirtyViewport | kDirtyTransforms | kDirtyScreen;
    return D3D_OK;
}

HRESULT GLDevice9::GetViewport(D3DVIEWPORT9* pViewport) {
    if (!pViewport)
        return D3DERR_INVALIDCALL;
    *pViewport = m_viewport;
    return D3D_OK;
}
