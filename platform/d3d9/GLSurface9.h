// A surface of this runtime: a level of a texture, the back buffer, the automatic depth buffer
// or a depth-stencil surface of its own. Colour surfaces live in OpenGL textures, depth
// surfaces in renderbuffers; texture levels in the managed and system-memory pools also keep
// their pixels in memory, which is what locking hands out.
#pragma once

#include "platform/d3d9/GLHeaders.h"
#include "platform/d3d9/GLResource.h"
#include "platform/d3d9/IDirect3DSurface9.h"

#include <cstdint>
#include <memory>
#include <vector>

class GLTexture9;

// The rectangle a lock covers: the whole surface for NULL; false when the rectangle is empty
// or reaches outside the surface.
bool ResolveLockRect(const RECT* requested, UINT width, UINT height, RECT* resolved);

class GLSurface9 final : public IDirect3DSurface9, public GLResource {
public:
    // A level of a texture; the texture keeps the OpenGL storage and the pixels.
    GLSurface9(GLTexture9* texture, UINT level, const D3DSURFACE_DESC& desc, GLuint glName);
    // A depth-stencil surface made by CreateDepthStencilSurface; it owns its renderbuffer.
    GLSurface9(GLDevice9* device, const D3DSURFACE_DESC& desc, GLuint glName);
    // The back buffer or the automatic depth buffer; it owns its storage.
    static std::unique_ptr<GLSurface9> MakeImplicit(GLDevice9* device, const D3DSURFACE_DESC& desc,
                                                    GLuint glName, bool lockable);
    ~GLSurface9() override;

    ULONG AddRef() override { return AddRefResource(); }
    ULONG Release() override { return ReleaseResource(); }
    HRESULT GetDesc(D3DSURFACE_DESC* pDesc) override;
    HRESULT LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) override;
    HRESULT UnlockRect() override;

    const D3DSURFACE_DESC& Desc() const { return m_desc; }
    bool IsRenderTarget() const { return (m_desc.Usage & D3DUSAGE_RENDERTARGET) != 0; }
    bool IsDepthStencil() const { return (m_desc.Usage & D3DUSAGE_DEPTHSTENCIL) != 0; }
    GLuint GLName() const { return m_glName; }
    UINT Level() const { return m_level; }
    // The texture of a system-memory texture level, or NULL.
    GLTexture9* SystemMemoryTexture() const;

private:
    GLSurface9(GLDevice9* device, const D3DSURFACE_DESC& desc, GLuint glName, bool lockable);

    D3DSURFACE_DESC m_desc;
    GLTexture9* m_texture = nullptr;
    UINT m_level = 0;
    GLuint m_glName;
    bool m_ownsName;
    bool m_lockable = false;
    bool m_locked = false;
    RECT m_lockRect{};
    DWORD m_lockFlags = 0;
    std::vector<uint32_t> m_lockCopy;
};
