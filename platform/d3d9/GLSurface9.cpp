/*
 * Surfaces in three roles, set by the constructor used. A texture level forwards reference counts
 * and locks to its texture and does not own its OpenGL name. A created surface counts itself and
 * owns its storage. A device's implicit surface is counted through the device and, if lockable, is
 * locked by copying its pixels through a buffer in memory.
 */
#include "platform/d3d9/GLSurface9.h"

#include "platform/d3d9/D3D9Errors.h"
#include "platform/d3d9/GLDevice9.h"
#include "platform/d3d9/GLTexture9.h"

// A null request means the whole surface. An empty rectangle, or one reaching outside the surface,
// is refused. On a 64x32 surface, {0,0,64,32} passes, {0,0,65,32} fails and {10,5,10,8} fails
// because it is empty.
bool ResolveLockRect(const RECT* requested, UINT width, UINT height, RECT* resolved) {
    const RECT whole{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    const RECT r = requested ? *requested : whole;
    if (r.left < 0 || r.top < 0 || r.left >= r.right || r.top >= r.bottom ||
        r.right > whole.right || r.bottom > whole.bottom)
        return false;
    *resolved = r;
    return true;
}

GLSurface9::GLSurface9(GLTexture9* texture, UINT level, const D3DSURFACE_DESC& desc, GLuint glName)
    : GLResource(texture->Device(), Owner::Container, texture), m_desc(desc), m_texture(texture),
      m_level(level), m_glName(glName), m_ownsName(false) {}

GLSurface9::GLSurface9(GLDevice9* device, const D3DSURFACE_DESC& desc, GLuint glName)
    : GLResource(device, desc.Pool), m_desc(desc), m_glName(glName), m_ownsName(true) {}

GLSurface9::GLSurface9(GLDevice9* device, const D3DSURFACE_DESC& desc, GLuint glName, bool lockable)
    : GLResource(device, Owner::Device, nullptr), m_desc(desc), m_glName(glName), m_ownsName(true),
      m_lockable(lockable) {}

std::unique_ptr<GLSurface9> GLSurface9::MakeImplicit(GLDevice9* device, const D3DSURFACE_DESC& desc,
                                                     GLuint glName, bool lockable) {
    return std::unique_ptr<GLSurface9>(new GLSurface9(device, desc, glName, lockable));
}

// Only surfaces that own their name free storage, choosing depth or colour storage by their
// format.
GLSurface9::~GLSurface9() {
    if (!m_ownsName)
        return;
    if (IsDepthStencil())
        Device()->DeleteDepthStorage(m_glName);
    else
        Device()->DeleteColorStorage(m_glName);
}

HRESULT GLSurface9::GetDesc(D3DSURFACE_DESC* pDesc) {
    if (!pDesc)
        return D3DERR_INVALIDCALL;
    *pDesc = m_desc;
    return D3D_OK;
}

// Returns the texture only for levels of a system-memory texture, and null for every other
// surface.
GLTexture9* GLSurface9::SystemMemoryTexture() const {
    return m_texture && m_texture->Pool() == D3DPOOL_SYSTEMMEM ? m_texture : nullptr;
}

// Texture levels lock through their texture. A back buffer created lockable is read into
// memory when locked and, unless locked read-only, written back when unlocked. Nothing else
// can be locked: render-target textures are read with GetRenderTargetData.
HRESULT GLSurface9::LockRect(D3DLOCKED_RECT* pLockedRect, const RECT* pRect, DWORD Flags) {
    if (m_texture)
        return m_texture->LockRect(m_level, pLockedRect, pRect, Flags);
    RECT rect;
    // Only a lockable implicit surface that is not already locked can be locked here.
    if (!pLockedRect || !m_lockable || m_locked ||
        !ResolveLockRect(pRect, m_desc.Width, m_desc.Height, &rect))
        return D3DERR_INVALIDCALL;
    const LONG width = rect.right - rect.left;
    // The copy holds one four-byte pixel per texel, so its pitch is width * 4. For example, a
    // rectangle 16 pixels wide has a pitch of 64.
    m_lockCopy.resize(static_cast<size_t>(width) * static_cast<size_t>(rect.bottom - rect.top));
    Device()->ReadColor(m_glName, 0, rect, m_lockCopy.data(), width * 4);
    m_locked = true;
    m_lockRect = rect;
    m_lockFlags = Flags;
    pLockedRect->Pitch = width * 4;
    pLockedRect->pBits = m_lockCopy.data();
    return D3D_OK;
}

HRESULT GLSurface9::UnlockRect() {
    if (m_texture)
        return m_texture->UnlockRect(m_level);
    if (!m_locked)
        return D3DERR_INVALIDCALL;
    // A read-only lock skips the write-back, leaving the OpenGL storage untouched.
    if (!(m_lockFlags & D3DLOCK_READONLY))
        Device()->UploadColor(m_glName, 0, m_lockRect, m_lockCopy.data(),
                              (m_lockRect.right - m_lockRect.left) * 4);
    m_locked = false;
    return D3D_OK;
}
