/*
 * Builds a texture's mip levels, each a surface that shares the texture's OpenGL name, and gives
 * every level outside the default pool an in-memory array of 32-bit pixels. Locking hands out a
 * pointer into that array. Unlocking a writable lock on a managed level uploads only the locked
 * rectangle. QueueCopy copies a render target into a per-level OpenGL storage and sets a fence.
 * The next lock of that level reads the storage back into memory first, so a queued copy only
 * reaches the pixels through a later LockRect.
 */
#include "platform/d3d9/GLTexture9.h"

#include "platform/d3d9/D3D9Errors.h"
#include "platform/d3d9/GLDevice9.h"

#include <algorithm>

GLTexture9::GLTexture9(GLDevice9* device, UINT width, UINT height, UINT levels, DWORD usage,
                       D3DFORMAT format, D3DPOOL pool, GLuint glName)
    : GLResource(device, pool), m_glName(glName), m_pool(pool), m_levels(levels) {
    const bool inMemory = pool != D3DPOOL_DEFAULT;
    for (UINT level = 0; level < levels; ++level) {
        // Each level halves the one above but never drops below 1: a 100 by 30 texture's level 5
        // is max(3,1) by max(0,1), that is 3 by 1.
        const UINT w = std::max(width >> level, 1u);
        const UINT h = std::max(height >> level, 1u);
        const D3DSURFACE_DESC desc{format, D3DRTYPE_SURFACE, usage, pool, D3DMULTISAMPLE_NONE, 0, w,
                                   h};
        m_levels[level].surface = std::make_unique<GLSurface9>(this, level, desc, glName);
        // One zeroed word per pixel; default-pool levels keep no array, which is why LockRect
        // refuses that pool.
        if (inMemory)
            m_levels[level].pixels.assign(static_cast<size_t>(w) * h, 0);
    }
}

GLTexture9::~GLTexture9() {
    // The levels hold their copy storage and fence as plain handles, so they are released here
    // along with the texture's storage.
    Device()->DeleteColorStorage(m_glName);
    for (const LevelData& level : m_levels) {
        Device()->DeleteColorStorage(level.copy);
        Device()->DeleteFence(level.copied);
    }
}

void GLTexture9::QueueCopy(UINT level, const GLSurface9& source) {
    LevelData& data = m_levels[level];
    const D3DSURFACE_DESC& desc = data.surface->Desc();
    // The copy storage is made on the first copy into a level and reused by every later one.
    if (!data.copy)
        data.copy = Device()->CreateColorStorage(desc.Format, desc.Width, desc.Height, 1);
    const RECT whole{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
    // The same whole rectangle serves as source and destination, so the source is taken to be the
    // level's size.
    Device()->CopyColor(source.GLName(), source.Level(), whole, data.copy, 0, whole, false);
    // A newer copy replaces the fence of one not yet locked; only the latest fence is kept.
    Device()->DeleteFence(data.copied);
    data.copied = Device()->FenceAfterCommands();
}

HRESULT GLTexture9::GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) {
    if (!pDesc || Level >= LevelCount())
        return D3DERR_INVALIDCALL;
    return m_levels[Level].surface->GetDesc(pDesc);
}

HRESULT GLTexture9::GetSurfaceLevel(UINT Level, IDirect3DSurface9** ppSurfaceLevel) {
    if (!ppSurfaceLevel || Level >= LevelCount())
        return D3DERR_INVALIDCALL;
    *ppSurfaceLevel = m_levels[Level].surface.get();
    (*ppSurfaceLevel)->AddRef();
    return D3D_OK;
}

// Textures with their pixels in memory (managed, system-memory, scratch) can be locked; the
// default pool's cannot. Unlocking a managed level sends the changed rectangle to OpenGL.
HRESULT GLTexture9::LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect,
                             DWORD Flags) {
    if (!pLockedRect || Level >= LevelCount() || m_pool == D3DPOOL_DEFAULT)
        return D3DERR_INVALIDCALL;
    LevelData& level = m_levels[Level];
    const D3DSURFACE_DESC& desc = level.surface->Desc();
    RECT rect;
    // A level that is already locked cannot be locked again, and an empty or out-of-bounds
    // rectangle fails.
    if (level.locked || !ResolveLockRect(pRect, desc.Width, desc.Height, &rect))
        return D3DERR_INVALIDCALL;
    // A pending copy is read into memory before the pointer is handed out; dropping the fence
    // afterwards means later locks skip this readback.
    if (level.copied) {
        // Returning here changes nothing: the copy stays pending and the level stays unlocked.
        if ((Flags & D3DLOCK_DONOTWAIT) && !Device()->Passed(level.copied))
            return D3DERR_WASSTILLDRAWING;
        const RECT whole{0, 0, static_cast<LONG>(desc.Width), static_cast<LONG>(desc.Height)};
        // The whole level is read whatever rectangle was asked for, at 4 bytes per pixel.
        Device()->ReadColor(level.copy, 0, whole, level.pixels.data(),
                            static_cast<INT>(desc.Width * 4));
        Device()->DeleteFence(level.copied);
        level.copied = nullptr;
    }
    level.locked = true;
    level.lockRect = rect;
    level.lockFlags = Flags;
    // Pitch is in bytes but the pointer steps in words, so the offset counts pixels: a rectangle
    // at left 2, top 3 on a 64-wide level starts 3*64+2 = 194 words in.
    pLockedRect->Pitch = static_cast<INT>(desc.Width * 4);
    pLockedRect->pBits = level.pixels.data() + static_cast<size_t>(rect.top) * desc.Width +
                         static_cast<size_t>(rect.left);
    return D3D_OK;
}

HRESULT GLTexture9::UnlockRect(UINT Level) {
    if (Level >= LevelCount() || !m_levels[Level].locked)
        return D3DERR_INVALIDCALL;
    LevelData& level = m_levels[Level];
    // Only managed levels are uploaded; system-memory and scratch levels stay in memory, and
    // read-only locks skip the upload.
    if (m_pool == D3DPOOL_MANAGED && !(level.lockFlags & D3DLOCK_READONLY)) {
        const UINT width = level.surface->Desc().Width;
        const RECT& r = level.lockRect;
        // The upload starts at the rectangle's first pixel and steps by the full row pitch.
        Device()->UploadColor(m_glName, Level, r,
                              level.pixels.data() + static_cast<size_t>(r.top) * width +
                                  static_cast<size_t>(r.left),
                              static_cast<INT>(width * 4));
    }
    level.locked = false;
    return D3D_OK;
}
