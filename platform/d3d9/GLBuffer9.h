// Vertex and index buffers. Their contents stay in memory in every pool: the device draws from
// there with client-side arrays, and nothing is lost on a reset.
#pragma once

#include "platform/d3d9/D3D9Errors.h"
#include "platform/d3d9/GLResource.h"
#include "platform/d3d9/IDirect3DIndexBuffer9.h"
#include "platform/d3d9/IDirect3DVertexBuffer9.h"

#include <vector>

template <class Interface>
class GLBuffer9 final : public Interface, public GLResource {
public:
    // `format` is the FVF of a vertex buffer or the index format of an index buffer.
    GLBuffer9(GLDevice9* device, UINT length, D3DPOOL pool, DWORD format)
        : GLResource(device, pool), m_data(length), m_format(format) {}

    ULONG AddRef() override { return AddRefResource(); }
    ULONG Release() override { return ReleaseResource(); }

    HRESULT Lock(UINT offset, UINT size, void** data, DWORD) override {
        if (!data || offset > m_data.size() || size > m_data.size() - offset)
            return D3DERR_INVALIDCALL;
        *data = m_data.data() + offset;
        ++m_locks;
        return D3D_OK;
    }
    HRESULT Unlock() override {
        if (m_locks == 0)
            return D3DERR_INVALIDCALL;
        --m_locks;
        return D3D_OK;
    }

    const BYTE* Data() const { return m_data.data(); }
    UINT Length() const { return static_cast<UINT>(m_data.size()); }
    DWORD Format() const { return m_format; }

private:
    std::vector<BYTE> m_data;
    DWORD m_format;
    UINT m_locks = 0;
};

using GLVertexBuffer9 = GLBuffer9<IDirect3DVertexBuffer9>;
using GLIndexBuffer9 = GLBuffer9<IDirect3DIndexBuffer9>;
