// A two-dimensional texture with its mip levels. Managed textures keep their pixels in memory
// and in OpenGL (so they survive a reset); default-pool textures live in OpenGL only (render
// targets among them, read back through GetRenderTargetData); system-memory and scratch
// textures live in memory and cannot be drawn with (the copies GetRenderTargetData queues into
// system-memory textures wait in OpenGL until they are locked).
#pragma once

#include "platform/d3d9/GLSurface9.h"
#include "platform/d3d9/IDirect3DTexture9.h"

class GLTexture9 final : public IDirect3DTexture9, public GLResource {
public:
    // The arguments have been checked by the device; width and height are final.
    GLTexture9(GLDevice9* device, UINT width, UINT height, UINT levels, DWORD usage,
               D3DFORMAT format, D3DPOOL pool, GLuint glName);
    ~GLTexture9() override;

    ULONG AddRef() override { return AddRefResource(); }
    ULONG Release() override { return ReleaseResource(); }
    HRESULT GetLevelDesc(UINT Level, D3DSURFACE_DESC* pDesc) override;
    HRESULT GetSurfaceLevel(UINT Level, IDirect3DSurface9** ppSurfaceLevel) override;
    HRESULT LockRect(UINT Level, D3DLOCKED_RECT* pLockedRect, const RECT* pRect,
                     DWORD Flags) override;
    HRESULT UnlockRect(UINT Level) override;

    GLuint GLName() const { return m_glName; }
    D3DPOOL Pool() const { return m_pool; }
    UINT LevelCount() const { return static_cast<UINT>(m_levels.size()); }
    GLSurface9* Level(UINT level) const { return m_levels[level].surface.get(); }
    // System-memory textures: queues a copy of a render target of the level's size into the
    // level. Its pixels reach memory when the level is next locked, which waits for the copy,
    // unless told not to (D3DLOCK_DONOTWAIT: D3DERR_WASSTILLDRAWING while it is not done).
    void QueueCopy(UINT level, const GLSurface9& source);

private:
    struct LevelData {
        std::unique_ptr<GLSurface9> surface;
        std::vector<uint32_t> pixels;
        bool locked = false;
        RECT lockRect{};
        DWORD lockFlags = 0;
        GLuint copy = 0;         // OpenGL storage that queued copies land in
        GLsync copied = nullptr; // set while a queued copy has not been brought into memory
    };

    GLuint m_glName;
    D3DPOOL m_pool;
    std::vector<LevelData> m_levels;
};
