// Vertex and index buffers. Their contents stay in memory in every pool, which is what locking
// hands out, so nothing is lost on a reset; the device draws from an OpenGL buffer object that
// it brings up to date with the memory before a draw reads it, when the buffer was locked for
// writing since.
#pragma once

#include "platform/d3d9/D3D9Errors.h"
#include "platform/d3d9/D3D9Formats.h"
#include "platform/d3d9/GLHeaders.h"
#include "platform/d3d9/GLResource.h"
#include "platform/d3d9/IDirect3DIndexBuffer9.h"
#include "platform/d3d9/IDirect3DVertexBuffer9.h"

#include <array>
#include <vector>

// The contents of a buffer, in memory and in OpenGL.
class GLBufferStorage : public GLResource {
public:
    const BYTE* Data() const { return m_data.data(); }
    UINT Length() const { return static_cast<UINT>(m_data.size()); }
    DWORD Format() const { return m_format; }
    // Counts the locks that may have written the contents.
    unsigned Version() const { return m_version; }

    // The OpenGL buffer object with the contents as they are in memory now.
    GLuint Storage();

protected:
    // `format` is the FVF of a vertex buffer or the index format of an index buffer.
    GLBufferStorage(GLDevice9* device, UINT length, D3DPOOL pool, DWORD format);
    ~GLBufferStorage() override;

    HRESULT LockData(UINT offset, UINT size, void** data, DWORD flags);
    HRESULT UnlockData();

private:
    std::vector<BYTE> m_data;
    DWORD m_format;
    UINT m_locks = 0;
    unsigned m_version = 0;
    GLuint m_glName = 0;
    unsigned m_storedVersion = 0;
};

template <class Interface>
class GLBuffer9 : public Interface, public GLBufferStorage {
public:
    GLBuffer9(GLDevice9* device, UINT length, D3DPOOL pool, DWORD format)
        : GLBufferStorage(device, length, pool, format) {}

    ULONG AddRef() override { return AddRefResource(); }
    ULONG Release() override { return ReleaseResource(); }
    HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) override {
        return LockData(offset, size, data, flags);
    }
    HRESULT Unlock() override { return UnlockData(); }
};

// Vertex buffers remember the box round the positions of the runs of vertices drawn from them,
// until they are written again, so that draws that would show nothing are left out.
class GLVertexBuffer9 final : public GLBuffer9<IDirect3DVertexBuffer9> {
public:
    using GLBuffer9::GLBuffer9;

    // Lowest x, y and z, then highest, of the positions of the vertices `first` to `end` - 1,
    // `stride` bytes apart from `offset`, which the caller has checked to lie within the buffer.
    using Box = std::array<float, 6>;
    const Box& Bounds(UINT offset, UINT stride, UINT first, UINT end);

private:
    static constexpr size_t kMaxCachedBounds = 64;
    struct CachedBounds {
        UINT offset, stride, first, end;
        Box box;
    };
    std::vector<CachedBounds> m_bounds;
    unsigned m_boundsVersion = 0;
};

// Index buffers remember the lowest and highest index of the runs they were drawn with, until
// they are written again: meshes draw the same runs frame after frame.
class GLIndexBuffer9 final : public GLBuffer9<IDirect3DIndexBuffer9> {
public:
    using GLBuffer9::GLBuffer9;

    bool Wide() const { return Format() == D3DFMT_INDEX32; }
    // The lowest and highest of the `count` indices from index `start`, which the caller has
    // checked to lie within the buffer.
    void Range(UINT start, UINT count, UINT* lowest, UINT* highest);

private:
    // More runs than a mesh has subsets: the cache starts afresh.
    static constexpr size_t kMaxCachedRanges = 64;
    struct CachedRange {
        UINT start, count, lowest, highest;
    };
    std::vector<CachedRange> m_ranges;
    unsigned m_rangesVersion = 0;
};
