// The device on OpenGL. It draws into an off-screen back buffer of the presented size (row 0 at
// the top), keeps every state in a shadow copy with Direct3D 9's defaults, brings OpenGL in line
// with it when drawing (a vertex program of its own that places and lights the vertices as
// Direct3D does, and OpenGL's fixed-function fragment stage), and scales the back buffer into
// the window on Present. See README.md for the conventions.
//
// By concern: its life (GLDevice9.cpp: creation, reset, loss), its frames (GLDevice9Frame.cpp:
// targets, scenes, clearing, presenting), its states (GLDevice9States.cpp), its resources
// (GLDevice9Resources.cpp) and their OpenGL storage (GLDevice9Storage.cpp), and drawing
// (GLDevice9Draw.cpp).
#pragma once

#include "platform/d3d9/DeviceCursor.h"
#include "platform/d3d9/DeviceState.h"
#include "platform/d3d9/GLBuffer9.h"
#include "platform/d3d9/GLHeaders.h"
#include "platform/d3d9/GLTexture9.h"
#include "platform/d3d9/IDirect3D9.h"
#include "platform/d3d9/VertexLayout.h"
#include "platform/d3d9/VertexProgram.h"
#include "platform/win32/RefCounted.h"

#include <SDL.h>

#include <memory>

class GLQuery9;

class GLDevice9 final : public RefCounted<IDirect3DDevice9> {
public:
    // Makes the OpenGL context on the device window and the device. The caller (the Direct3D
    // object) has checked the adapter, the device type, the flags and the out-pointer.
    static HRESULT Create(IDirect3D9* d3d, UINT adapter, HWND focusWindow,
                          D3DPRESENT_PARAMETERS* params, IDirect3DDevice9** device);

    HRESULT TestCooperativeLevel() override;
    HRESULT GetDeviceCaps(D3DCAPS9* pCaps) override;
    HRESULT GetBackBuffer(UINT iSwapChain, UINT iBackBuffer, D3DBACKBUFFER_TYPE Type,
                          IDirect3DSurface9** ppBackBuffer) override;
    HRESULT Reset(D3DPRESENT_PARAMETERS* pPresentationParameters) override;
    HRESULT Present(const RECT* pSourceRect, const RECT* pDestRect, HWND hDestWindowOverride,
                    const RGNDATA* pDirtyRegion) override;

    HRESULT CreateTexture(UINT Width, UINT Height, UINT Levels, DWORD Usage, D3DFORMAT Format,
                          D3DPOOL Pool, IDirect3DTexture9** ppTexture,
                          HANDLE* pSharedHandle) override;
    HRESULT CreateVertexBuffer(UINT Length, DWORD Usage, DWORD FVF, D3DPOOL Pool,
                               IDirect3DVertexBuffer9** ppVertexBuffer,
                               HANDLE* pSharedHandle) override;
    HRESULT CreateIndexBuffer(UINT Length, DWORD Usage, D3DFORMAT Format, D3DPOOL Pool,
                              IDirect3DIndexBuffer9** ppIndexBuffer,
                              HANDLE* pSharedHandle) override;
    HRESULT CreateDepthStencilSurface(UINT Width, UINT Height, D3DFORMAT Format,
                                      D3DMULTISAMPLE_TYPE MultiSample, DWORD MultisampleQuality,
                                      BOOL Discard, IDirect3DSurface9** ppSurface,
                                      HANDLE* pSharedHandle) override;
    HRESULT GetRenderTargetData(IDirect3DSurface9* pRenderTarget,
                                IDirect3DSurface9* pDestSurface) override;
    HRESULT StretchRect(IDirect3DSurface9* pSourceSurface, const RECT* pSourceRect,
                        IDirect3DSurface9* pDestSurface, const RECT* pDestRect,
                        D3DTEXTUREFILTERTYPE Filter) override;
    HRESULT CreateOffscreenPlainSurface(UINT Width, UINT Height, D3DFORMAT Format, D3DPOOL Pool,
                                        IDirect3DSurface9** ppSurface,
                                        HANDLE* pSharedHandle) override;
    HRESULT CreateQuery(D3DQUERYTYPE Type, IDirect3DQuery9** ppQuery) override;
    HRESULT SetCursorProperties(UINT XHotSpot, UINT YHotSpot,
                                IDirect3DSurface9* pCursorBitmap) override;
    BOOL ShowCursor(BOOL bShow) override;
    const DeviceCursor& Cursor() const { return m_cursor; }

    HRESULT SetRenderTarget(DWORD RenderTargetIndex, IDirect3DSurface9* pRenderTarget) override;
    HRESULT SetDepthStencilSurface(IDirect3DSurface9* pNewZStencil) override;
    HRESULT GetDepthStencilSurface(IDirect3DSurface9** ppZStencilSurface) override;
    HRESULT BeginScene() override;
    HRESULT EndScene() override;
    HRESULT Clear(DWORD Count, const D3DRECT* pRects, DWORD Flags, D3DCOLOR Color, float Z,
                  DWORD Stencil) override;
    HRESULT SetViewport(const D3DVIEWPORT9* pViewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* pViewport) override;

    HRESULT SetTransform(D3DTRANSFORMSTATETYPE State, const D3DMATRIX* pMatrix) override;
    HRESULT SetMaterial(const D3DMATERIAL9* pMaterial) override;
    HRESULT SetLight(DWORD Index, const D3DLIGHT9* pLight) override;
    HRESULT LightEnable(DWORD Index, BOOL Enable) override;
    HRESULT SetRenderState(D3DRENDERSTATETYPE State, DWORD Value) override;
    HRESULT GetRenderState(D3DRENDERSTATETYPE State, DWORD* pValue) override;
    HRESULT SetTexture(DWORD Stage, IDirect3DBaseTexture9* pTexture) override;
    HRESULT GetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type,
                                 DWORD* pValue) override;
    HRESULT SetTextureStageState(DWORD Stage, D3DTEXTURESTAGESTATETYPE Type, DWORD Value) override;
    HRESULT GetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD* pValue) override;
    HRESULT SetSamplerState(DWORD Sampler, D3DSAMPLERSTATETYPE Type, DWORD Value) override;
    HRESULT SetVertexShaderConstantF(UINT StartRegister, const float* pConstantData,
                                     UINT Vector4fCount) override;

    HRESULT SetFVF(DWORD FVF) override;
    HRESULT SetStreamSource(UINT StreamNumber, IDirect3DVertexBuffer9* pStreamData,
                            UINT OffsetInBytes, UINT Stride) override;
    HRESULT SetIndices(IDirect3DIndexBuffer9* pIndexData) override;
    HRESULT DrawPrimitiveUP(D3DPRIMITIVETYPE PrimitiveType, UINT PrimitiveCount,
                            const void* pVertexStreamZeroData,
                            UINT VertexStreamZeroStride) override;
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE Type, INT BaseVertexIndex, UINT MinVertexIndex,
                                 UINT NumVertices, UINT startIndex, UINT primCount) override;

    // Puts the device into the lost state (DeviceLoss.h).
    void Lose();

    // Used by this device's resources.
    void MakeCurrent() const;
    // Neither lost nor waiting for a reset.
    bool Operational() const { return m_cooperation == Cooperation::Operational; }
    // The occlusion query OpenGL counts for now (one at a time), or NULL.
    GLQuery9*& CountingQuery() { return m_countingQuery; }
    void ResourceCreated(D3DPOOL pool);
    void ResourceDestroyed(D3DPOOL pool);
    // OpenGL storage; 0 when OpenGL has no room.
    GLuint CreateColorStorage(D3DFORMAT format, UINT width, UINT height, UINT levels);
    GLuint CreateDepthStorage(D3DFORMAT format, UINT width, UINT height);
    void DeleteColorStorage(GLuint name);
    void DeleteDepthStorage(GLuint name);
    // Fills a buffer object (made when `name` is 0) with `size` bytes and returns its name; the
    // earlier contents are dropped, not overwritten, so that no draw still reading them waits.
    GLuint StoreBuffer(GLuint name, const void* data, UINT size);
    void DeleteBufferStorage(GLuint name);
    // Copies 0xAARRGGBB words between memory (rows `pitch` bytes apart, top first) and a
    // rectangle of a level of colour storage.
    void UploadColor(GLuint name, UINT level, const RECT& rect, const void* pixels, INT pitch);
    void ReadColor(GLuint name, UINT level, const RECT& rect, void* pixels, INT pitch);
    // A fence behind the commands given so far, and whether they are done (without waiting).
    GLsync FenceAfterCommands();
    bool Passed(GLsync fence);
    void DeleteFence(GLsync fence);
    // Copies a rectangle of a level of colour storage into a rectangle of another, scaled to
    // fit, on OpenGL's side: the copy is queued behind the drawing before it and nothing waits.
    void CopyColor(GLuint from, UINT fromLevel, const RECT& fromRect, GLuint to, UINT toLevel,
                   const RECT& toRect, bool linear);

private:
    GLDevice9(IDirect3D9* d3d, UINT adapter, HWND focusWindow, SDL_Window* window,
              SDL_GLContext context);
    ~GLDevice9() override;

    enum class Cooperation { Operational, Lost, NotReset };

    // What the OpenGL pipeline must catch up with before the next draw.
    enum Dirty : unsigned {
        kDirtyTarget = 1u << 0,
        kDirtyViewport = 1u << 1,
        kDirtyRender = 1u << 2,
        kDirtyStages = 1u << 3,
        kDirtySamplers = 1u << 4,
        kDirtyTransforms = 1u << 5,
        kDirtyScreen = 1u << 6,
        kDirtyLights = 1u << 7,
        kDirtyMaterial = 1u << 8,
        kDirtyAll = 0xFFFFFFFFu,
    };

    // Checks the parameters, completes them as Direct3D does (sizes and format from the window
    // and the desktop), and builds the back buffer and the automatic depth buffer.
    HRESULT ApplyPresentParameters(D3DPRESENT_PARAMETERS* params);
    // Draws the back buffer into the window's own back buffer, scaled to fit and letterboxed
    // (what Present shows, and what the window shows again under a message box).
    void ShowBackBuffer();
    // False when OpenGL refuses the vertex programs.
    bool InitPipeline();
    void RestoreDefaultState();
    void UnbindAll();
    GLSurface9* OwnSurface(IDirect3DSurface9* surface) const;
    template <class T>
    void Bind(T*& slot, T* resource);

    // Drawing (GLDevice9Draw.cpp). Where a draw reads vertices or indices: a buffer object
    // and an offset into it, or memory (buffer 0) and an address.
    struct DrawSource {
        GLuint buffer;
        uintptr_t base;
        const void* At(uintptr_t offset) const {
            return reinterpret_cast<const void*>(base + offset);
        }
    };
    // The indices of an indexed draw: their lowest and highest value, and the base vertex added
    // to each.
    struct IndexedRun {
        DrawSource indices;
        bool wide;
        INT baseVertex;
        UINT lowest, highest;
    };
    HRESULT Draw(const VertexLayout& layout, D3DPRIMITIVETYPE type, UINT count,
                 const DrawSource& vertices, UINT stride, const IndexedRun* run);
    void ApplyTarget();
    void ApplyViewport(bool pretransformed);
    void ApplyRenderStates();
    // False when OpenGL refused the program the draw needs.
    bool ApplyVertexProgram(const VertexLayout& layout);
    // Works out the transforms of transformed vertices again when they changed.
    void UpdatePlacement();
    // Whether a box of positions lies wholly beyond one side of the view.
    bool OutsideView(const GLVertexBuffer9::Box& box);
    void ApplyStages();
    // Forgets what a unit was last given, where OpenGL's own binding changed behind it.
    void ForgetStage(DWORD unit);
    void ApplySamplers();
    void BindVertexArrays(const VertexLayout& layout, const DrawSource& vertices, UINT stride);
    // Switches a client array (a k*Array bit) on or off; false when it already was.
    bool SwitchArray(unsigned array, bool on);

    IDirect3D9* m_d3d;
    UINT m_adapter;
    HWND m_focusWindow;
    SDL_Window* m_window = nullptr;
    SDL_GLContext m_context;
    D3DPRESENT_PARAMETERS m_params{};
    D3DCAPS9 m_caps;
    Cooperation m_cooperation = Cooperation::Operational;
    bool m_inScene = false;
    int m_defaultPoolResources = 0;
    GLQuery9* m_countingQuery = nullptr;

    std::unique_ptr<GLSurface9> m_backBuffer;
    std::unique_ptr<GLSurface9> m_autoDepthStencil;
    GLSurface9* m_renderTarget = nullptr;
    GLSurface9* m_depthStencil = nullptr;
    std::array<GLTexture9*, kMaxStages> m_textures{};
    GLVertexBuffer9* m_stream = nullptr;
    UINT m_streamOffset = 0;
    UINT m_streamStride = 0;
    GLIndexBuffer9* m_indices = nullptr;

    DeviceState m_state;
    D3DVIEWPORT9 m_viewport{};
    unsigned m_dirty = kDirtyAll;
    DWORD m_activeStages = 0;
    // What each texture unit was last given. After calls on texture units, even ones that
    // change nothing, the software renderer stores its whole fragment state again (33 KB
    // copied at the next draw), so a unit whose stage asks for the same again is left alone.
    struct AppliedStage {
        bool known = false;
        bool enabled = false;
        GLuint texture = 0;
        std::array<DWORD, 6> combiner{};
        bool operator==(const AppliedStage&) const = default;
    };
    std::array<AppliedStage, kMaxStages> m_appliedStages{};
    VertexPrograms m_vertexPrograms;
    VertexUniforms m_vertexUniforms;
    VertexProgramKey m_lights; // the number and types of the enabled lights
    bool m_colorSum = false;
    // The client arrays switched on besides the positions': bits of these, the texture
    // coordinates' shifted by the unit.
    enum : unsigned { kNormalArray = 1u << 0, kColorArray = 1u << 1, kCoordinateArray = 1u << 2 };
    unsigned m_arrays = 0;

    GLuint m_drawFramebuffer = 0;
    GLuint m_readFramebuffer = 0;
    GLuint m_copyFramebuffer = 0; // the destination of copies
    GLuint m_whiteTexture = 0;
    std::array<GLuint, kMaxSamplers> m_samplers{};
    DeviceCursor m_cursor;
};

// Points a binding slot at a resource: the new one is pinned first, then the old one unpinned,
// which frees it if the application holds no reference any more.
template <class T>
void GLDevice9::Bind(T*& slot, T* resource) {
    if (slot == resource)
        return;
    if (resource)
        resource->Pin();
    T* old = slot;
    slot = resource;
    if (old) {
        MakeCurrent();
        old->Unpin();
    }
}
