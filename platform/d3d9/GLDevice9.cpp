#include "platform/d3d9/GLDevice9.h"

#include "platform/d3d9/AdapterModes.h"
#include "platform/d3d9/D3D9Errors.h"
#include "platform/d3d9/DeviceLoss.h"
#include "platform/d3d9/FormatSupport.h"
#include "platform/win32/Window.h"

#include <algorithm>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Mesa's software renderer takes its working memory for each frame (64 KiB blocks, vertex
// buffers) from the heap and gives it back when the frame is drawn. By default the C library
// hands the freed top of the heap back to the system each time, and the next frame takes it
// again as fresh pages: hundreds of page faults a frame on the drawing thread. The heap keeps
// up to 32 MiB free instead, and blocks below 16 MiB come from the heap, not from mappings of
// their own.
void KeepFrameMemory() {
#ifdef __GLIBC__
    mallopt(M_TRIM_THRESHOLD, 32 << 20);
    mallopt(M_MMAP_THRESHOLD, 16 << 20);
#endif
}

// The software renderer's fast path for sampling textures of 8-bit channels reads white from
// textures without alpha (OpenGL's RGB8, in which X8R8G8B8 is kept) on some processors (seen on
// one with AVX-512), while its general path samples them right. The renderer reads the choice
// when it starts, which may be before the first device (at the first OpenGL window), so it is
// made as the program starts, unless whoever runs the program chose otherwise.
[[maybe_unused]] const bool kGeneralSampling = setenv("GALLIVM_PERF", "no_aos_sampling", 0) == 0;

// OpenGL features the device is built on: framebuffer objects for every surface, sampler
// objects for Direct3D's per-stage filtering, clip control for Direct3D's screen conventions,
// BGRA vertex colours for D3DCOLOR, base vertices for indexed drawing, and fences for copies
// read without waiting.
bool HasRequiredExtensions() {
    const char* required[] = {
        "GL_ARB_framebuffer_object", "GL_ARB_sampler_objects",           "GL_ARB_clip_control",
        "GL_ARB_vertex_array_bgra",  "GL_ARB_draw_elements_base_vertex", "GL_ARB_sync"};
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
    KeepFrameMemory();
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
    const HRESULT hr =
        created->InitPipeline() ? created->ApplyPresentParameters(params) : D3DERR_NOTAVAILABLE;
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
    glDeleteFramebuffers(1, &m_copyFramebuffer);
    glDeleteTextures(1, &m_whiteTexture);
    glDeleteSamplers(static_cast<GLsizei>(m_samplers.size()), m_samplers.data());
    m_vertexPrograms.Destroy();
    SetWindowPainter(HwndFromSDL(m_window), {});
    SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_DeleteContext(m_context);
    m_d3d->Release();
}

bool GLDevice9::InitPipeline() {
    MakeCurrent();
    glGenFramebuffers(1, &m_drawFramebuffer);
    glGenFramebuffers(1, &m_readFramebuffer);
    glGenFramebuffers(1, &m_copyFramebuffer);
    glGenSamplers(static_cast<GLsizei>(m_samplers.size()), m_samplers.data());
    const uint32_t white = 0xFFFFFFFF;
    m_whiteTexture = CreateColorStorage(D3DFMT_A8R8G8B8, 1, 1, 1);
    UploadColor(m_whiteTexture, 0, RECT{0, 0, 1, 1}, &white, 4);
    glClipControl(GL_UPPER_LEFT, GL_ZERO_TO_ONE);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Every draw has positions; a vertex without a normal has none.
    glEnableClientState(GL_VERTEX_ARRAY);
    glNormal3f(0.0f, 0.0f, 0.0f);
    return m_vertexPrograms.Create();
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
    if (window != m_window)
        SetWindowPainter(HwndFromSDL(m_window), {});
    m_window = window;
    // Flushed: the picture is drawn on under another context.
    SetWindowPainter(HwndFromSDL(window), [this] {
        ShowBackBuffer();
        glFlush();
    });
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
    SetWindowFullScreen(HwndFromSDL(window), !p.Windowed);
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

void GLDevice9::ResourceCreated(D3DPOOL pool) {
    if (pool == D3DPOOL_DEFAULT)
        ++m_defaultPoolResources;
}

void GLDevice9::ResourceDestroyed(D3DPOOL pool) {
    if (pool == D3DPOOL_DEFAULT)
        --m_defaultPoolResources;
}
