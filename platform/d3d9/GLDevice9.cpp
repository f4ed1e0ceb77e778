#include "platform/d3d9/GLDevice9.h"

#include "platform/d3d9/AdapterModes.h"
#include "platform/d3d9/D3D9Errors.h"
#include "platform/d3d9/DeviceLoss.h"
#include "platform/d3d9/FormatSupport.h"
#include "platform/d3d9/GLTranslate.h"
#include "platform/d3d9/Letterbox.h"
#include "platform/win32/Window.h"

#include <algorithm>

namespace {

// OpenGL features the device is built on: framebuffer objects for every surface, sampler
// objects for Direct3D's per-stage filtering, clip control for Direct3D's screen conventions,
// BGRA vertex colours for D3DCOLOR, and base vertices for indexed drawing.
bool HasRequiredExtensions() {
    const char* required[] = {"GL_ARB_framebuffer_object", "GL_ARB_sampler_objects",
                              "GL_ARB_clip_control", "GL_ARB_vertex_array_bgra",
                              "GL_ARB_draw_elements_base_vertex"};
    for (const char* name : required)
        if (!SDL_GL_ExtensionSupported(name))
            return false;
    return true;
}

SDL_Window* OpenGLWindow(HWND window) {
    SDL_Window* sdl = SDLFromHwnd(window);
    return sdl && (SDL_GetWindowFlags(sdl) & SDL_WINDOW_OPENGL) ? sdl : nullptr;
}

bool IsPresentationInterval(UINT interval) {
    return interval == D3DPRESENT_INTERVAL_DEFAULT || interval == D3DPRESENT_INTERVAL_ONE ||
           interval == D3DPRESENT_INTERVAL_IMMEDIATE;
}

D3DSURFACE_DESC SurfaceDesc(D3DFORMAT format, DWORD usage, UINT width, UINT height) {
    return {format, D3DRTYPE_SURFACE, usage, D3DPOOL_DEFAULT, D3DMULTISAMPLE_NONE, 0, width,
            height};
}

} // namespace

bool SimulateDeviceLoss(IDirect3DDevice9* device) {
    auto* own = dynamic_cast<GLDevice9*>(device);
    if (!own)
        return false;
    own->Lose();
    return true;
}

HRESULT GLDevice9::Create(IDirect3D9* d3d, UINT adapter, HWND focusWindow,
                          D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device) {
    if (!params)
        return D3DERR_INVALIDCALL;
    SDL_Window* window = OpenGLWindow(params->hDeviceWindow ? params->hDeviceWindow : focusWindow);
    if (!window)
        return D3DERR_INVALIDCALL;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context)
        return D3DERR_NOTAVAILABLE;
    if (!HasRequiredExtensions()) {
        SDL_GL_DeleteContext(context);
        return D3DERR_NOTAVAILABLE;
    }
    auto* created = new GLDevice9(d3d, adapter, focusWindow, window, context);
    created->InitPipeline();
    const HRESULT hr = created->ApplyPresentParameters(params);
    if (FAILED(hr)) {
        created->Release();
        return hr;
    }
    created->RestoreDefaultState();
    *device = created;
    return D3D_OK;
}

GLDevice9::GLDevice9(IDirect3D9* d3d, UINT adapter, HWND focusWindow, SDL_Window* window,
                     SDL_GLContext context)
    : m_d3d(d3d), m_adapter(adapter), m_focusWindow(focusWindow), m_window(window),
      m_context(context), m_caps(MakeDeviceCaps(adapter)), m_state(DefaultDeviceState(false)) {
    m_d3d->AddRef();
}

GLDevice9::~GLDevice9() {
    MakeCurrent();
    UnbindAll();
    m_backBuffer.reset();
    m_autoDepthStencil.reset();
    glDeleteFramebuffers(1, &m_drawFramebuffer);
    glDeleteFramebuffers(1, &m_readFramebuffer);
    glDeleteTextures(1, &m_whiteTexture);
    glDeleteSamplers(static_cast<GLsizei>(m_samplers.size()), m_samplers.data());
    SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_DeleteContext(m_context);
    m_d3d->Release();
}

void GLDevice9::InitPipeline() {
    MakeCurrent();
    glGenFramebuffers(1, &m_drawFramebuffer);
    glGenFramebuffers(1, &m_readFramebuffer);
    glGenSamplers(static_cast<GLsizei>(m_samplers.size()), m_samplers.data());
    const uint32_t white = 0xFFFFFFFF;
    m_whiteTexture = CreateColorStorage(D3DFMT_A8R8G8B8, 1, 1, 1);
    UploadColor(m_whiteTexture, 0, RECT{0, 0, 1, 1}, &white, 4);
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
}

void GLDevice9::MakeCurrent() const {
    SDL_GL_MakeCurrent(m_window, m_context);
}

HRESULT GLDevice9::ApplyPresentParameters(D3DPRESENT_PARAMETERS* params) {
    D3DPRESENT_PARAMETERS p = *params;
    SDL_Window* window = OpenGLWindow(p.hDeviceWindow ? p.hDeviceWindow : m_focusWindow);
    if (!window || p.BackBufferCount > 1 || p.MultiSampleType != D3DMULTISAMPLE_NONE ||
        p.SwapEffect < D3DSWAPEFFECT_DISCARD || p.SwapEffect > D3DSWAPEFFECT_COPY ||
        (p.Flags & ~D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0 ||
        !IsPresentationInterval(p.PresentationInterval) ||
        (p.EnableAutoDepthStencil && !IsDepthFormat(p.AutoDepthStencilFormat)))
        return D3DERR_INVALIDCALL;
    D3DDISPLAYMODE desktop;
    if (!GetDesktopMode(m_adapter, &desktop))
        return D3DERR_NOTAVAILABLE;
    if (p.Windowed) {
        if (p.FullScreen_RefreshRateInHz != 0)
            return D3DERR_INVALIDCALL;
        if (p.BackBufferFormat == D3DFMT_UNKNOWN)
            p.BackBufferFormat = desktop.Format;
        if (p.BackBufferWidth == 0 || p.BackBufferHeight == 0) {
            int width = 0, height = 0;
            SDL_GetWindowSize(window, &width, &height);
            p.BackBufferWidth = p.BackBufferWidth ? p.BackBufferWidth : std::max(width, 1);
            p.BackBufferHeight = p.BackBufferHeight ? p.BackBufferHeight : std::max(height, 1);
        }
    } else {
        const auto modes = GetAdapterModes(m_adapter, DisplayFormatOf(p.BackBufferFormat));
        const bool listed = std::any_of(modes.begin(), modes.end(), [&](const auto& mode) {
            return mode.Width == p.BackBufferWidth && mode.Height == p.BackBufferHeight &&
                   (p.FullScreen_RefreshRateInHz == 0 ||
                    mode.RefreshRate == p.FullScreen_RefreshRateInHz);
        });
        if (!listed)
            return D3DERR_INVALIDCALL;
    }
    if (!IsColorFormat(p.BackBufferFormat) || p.BackBufferWidth > kMaxTextureSize ||
        p.BackBufferHeight > kMaxTextureSize)
        return D3DERR_INVALIDCALL;
    p.BackBufferCount = 1;

    if (SDL_GL_MakeCurrent(window, m_context) != 0)
        return D3DERR_NOTAVAILABLE;
    m_window = window;
    const GLuint color =
        CreateColorStorage(p.BackBufferFormat, p.BackBufferWidth, p.BackBufferHeight, 1);
    const GLuint depth =
        p.EnableAutoDepthStencil
            ? CreateDepthStorage(p.AutoDepthStencilFormat, p.BackBufferWidth, p.BackBufferHeight)
            : 0;
    if (!color || (p.EnableAutoDepthStencil && !depth)) {
        DeleteColorStorage(color);
        DeleteDepthStorage(depth);
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    SDL_SetWindowFullscreen(window, p.Windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_GL_SetSwapInterval(p.PresentationInterval == D3DPRESENT_INTERVAL_IMMEDIATE ? 0 : 1);

    m_backBuffer =
        GLSurface9::MakeImplicit(this,
                                 SurfaceDesc(p.BackBufferFormat, D3DUSAGE_RENDERTARGET,
                                             p.BackBufferWidth, p.BackBufferHeight),
                                 color, (p.Flags & D3DPRESENTFLAG_LOCKABLE_BACKBUFFER) != 0);
    m_autoDepthStencil.reset();
    if (depth)
        m_autoDepthStencil =
            GLSurface9::MakeImplicit(this,
                                     SurfaceDesc(p.AutoDepthStencilFormat, D3DUSAGE_DEPTHSTENCIL,
                                                 p.BackBufferWidth, p.BackBufferHeight),
                                     depth, false);
    m_params = p;
    *params = p;
    return D3D_OK;
}

void GLDevice9::RestoreDefaultState() {
    UnbindAll();
    m_state = DefaultDeviceState(m_params.EnableAutoDepthStencil != FALSE);
    Bind(m_renderTarget, m_backBuffer.get());
    Bind(m_depthStencil, m_autoDepthStencil.get());
    m_viewport = {0, 0, m_params.BackBufferWidth, m_params.BackBufferHeight, 0.0f, 1.0f};
    m_inScene = false;
    m_dirty = kDirtyAll;
}

void GLDevice9::UnbindAll() {
    for (GLTexture9*& texture : m_textures)
        Bind(texture, static_cast<GLTexture9*>(nullptr));
    Bind(m_renderTarget, static_cast<GLSurface9*>(nullptr));
    Bind(m_depthStencil, static_cast<GLSurface9*>(nullptr));
    Bind(m_stream, static_cast<GLVertexBuffer9*>(nullptr));
    Bind(m_indices, static_cast<GLIndexBuffer9*>(nullptr));
    m_streamOffset = m_streamStride = 0;
}

GLSurface9* GLDevice9::OwnSurface(IDirect3DSurface9* surface) const {
    auto* own = dynamic_cast<GLSurface9*>(surface);
    return own && own->Device() == this ? own : nullptr;
}

void GLDevice9::Lose() {
    m_cooperation = Cooperation::Lost;
}

HRESULT GLDevice9::TestCooperativeLevel() {
    switch (m_cooperation) {
    case Cooperation::Lost:
        m_cooperation = Cooperation::NotReset;
        return D3DERR_DEVICELOST;
    case Cooperation::NotReset:
        return D3DERR_DEVICENOTRESET;
    case Cooperation::Operational:
        break;
    }
    return D3D_OK;
}

HRESULT GLDevice9::Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) {
    if (!pPresentationParameters)
        return D3DERR_INVALIDCALL;
    if (m_cooperation == Cooperation::Lost)
        return D3DERR_DEVICELOST;
    MakeCurrent();
    UnbindAll();
    HRESULT hr = D3DERR_INVALIDCALL;
    const bool released = m_defaultPoolResources == 0 &&
                          m_backBuffer->OutstandingReferences() == 0 &&
                          (!m_autoDepthStencil || m_autoDepthStencil->OutstandingReferences() == 0);
    if (released)
        hr = ApplyPresentParameters(pPresentationParameters);
    RestoreDefaultState();
    m_cooperation = SUCCEEDED(hr) ? Cooperation::Operational : Cooperation::NotReset;
    return hr;
}

HRESULT GLDevice9::GetDeviceCaps(D3DCAPS9* pCaps) {
    if (!pCaps)
        return D3DERR_INVALIDCALL;
    *pCaps = m_caps;
    return D3D_OK;
}

HRESULT GLDevice9::GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                                 IDirect3DSurface9** ppBackBuffer) {
    if (!ppBackBuffer || iSwapChain != 0 || iBackBuffer != 0 || Type != D3DBACKBUFFER_TYPE_MONO)
        return D3DERR_INVALIDCALL;
    m_backBuffer->AddRef();
    *ppBackBuffer = m_backBuffer.get();
    return D3D_OK;
}

HRESULT GLDevice9::Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                           const RGNDATA* pDirtyRegion) {
    if (pSourceRect || pDestRect || hDestWindowOverride || pDirtyRegion || m_inScene)
        return D3DERR_INVALIDCALL;
    if (m_cooperation != Cooperation::Operational)
        return D3DERR_DEVICELOST;
    MakeCurrent();
    int windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(m_window, &windowWidth, &windowHeight);
    const int width = static_cast<int>(m_params.BackBufferWidth);
    const int height = static_cast<int>(m_params.BackBufferHeight);
    const LetterboxRect shown = FitKeepingAspect(windowWidth, windowHeight, width, height);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D,
                           m_backBuffer->GLName(), 0);
    // The window's rows run bottom to top; the back buffer's top to bottom.
    const int bottom = windowHeight - shown.y - shown.height;
    const bool scaled = shown.width != width || shown.height != height;
    glBlitFramebuffer(0, 0, width, height, shown.x, bottom + shown.height, shown.x + shown.width,
                      bottom, GL_COLOR_BUFFER_BIT, scaled ? GL_LINEAR : GL_NEAREST);
    SDL_GL_SwapWindow(m_window);
    m_dirty |= kDirtyTarget | kDirtyRender;
    return D3D_OK;
}

HRESULT GLDevice9::SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) {
    GLSurface9* target = OwnSurface(pRenderTarget);
    if (RenderTargetIndex != 0 || !target || !target->IsRenderTarget())
        return D3DERR_INVALIDCALL;
    Bind(m_renderTarget, target);
    m_viewport = {0, 0, target->Desc().Width, target->Desc().Height, 0.0f, 1.0f};
    m_dirty |= kDirtyTarget | kDirtyViewport | kDirtyTransforms;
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
    m_dirty |= kDirtyViewport | kDirtyTransforms;
    return D3D_OK;
}

HRESULT GLDevice9::GetViewport(D3DVIEWPORT9* pViewport) {
    if (!pViewport)
        return D3DERR_INVALIDCALL;
    *pViewport = m_viewport;
    return D3D_OK;
}

void GLDevice9::ResourceCreated(D3DPOOL pool) {
    if (pool == D3DPOOL_DEFAULT)
        ++m_defaultPoolResources;
}

void GLDevice9::ResourceDestroyed(D3DPOOL pool) {
    if (pool == D3DPOOL_DEFAULT)
        --m_defaultPoolResources;
}

GLuint GLDevice9::CreateColorStorage(D3DFORMAT format, UINT width, UINT height, UINT levels) {
    MakeCurrent();
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels) - 1);
    for (UINT level = 0; level < levels; ++level)
        glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level),
                     static_cast<GLint>(GLColorInternalFormat(format)),
                     static_cast<GLsizei>(std::max(width >> level, 1u)),
                     static_cast<GLsizei>(std::max(height >> level, 1u)), 0, GL_BGRA,
                     GL_UNSIGNED_INT_8_8_8_8_REV, nullptr);
    m_dirty |= kDirtyStages;
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &name);
        return 0;
    }
    return name;
}

GLuint GLDevice9::CreateDepthStorage(D3DFORMAT format, UINT width, UINT height) {
    MakeCurrent();
    while (glGetError() != GL_NO_ERROR) {
    }
    GLuint name = 0;
    glGenRenderbuffers(1, &name);
    glBindRenderbuffer(GL_RENDERBUFFER, name);
    glRenderbufferStorage(GL_RENDERBUFFER, GLDepthInternalFormat(format),
                          static_cast<GLsizei>(width), static_cast<GLsizei>(height));
    if (glGetError() != GL_NO_ERROR) {
        glDeleteRenderbuffers(1, &name);
        return 0;
    }
    return name;
}

void GLDevice9::DeleteColorStorage(GLuint name) {
    if (!name)
        return;
    MakeCurrent();
    glDeleteTextures(1, &name);
}

void GLDevice9::DeleteDepthStorage(GLuint name) {
    if (!name)
        return;
    MakeCurrent();
    glDeleteRenderbuffers(1, &name);
}

void GLDevice9::UploadColor(GLuint name, UINT level, const RECT& rect, const void* pixels,
                            INT pitch) {
    MakeCurrent();
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, GL_BGRA,
                    GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    m_dirty |= kDirtyStages;
}

void GLDevice9::ReadColor(GLuint name, UINT level, const RECT& rect, void* pixels, INT pitch) {
    MakeCurrent();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_readFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name,
                           static_cast<GLint>(level));
    glPixelStorei(GL_PACK_ROW_LENGTH, pitch / 4);
    glReadPixels(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, GL_BGRA,
                 GL_UNSIGNED_INT_8_8_8_8_REV, pixels);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}
