/*
 * Keeps buffer contents in memory and copies them to an OpenGL buffer only when needed. Each lock
 * for writing raises a version, and Storage uploads again only when that version differs from the
 * one last stored. Index ranges and vertex boxes are cached per run, tagged with the version they
 * were worked out at. The whole cache is dropped when the version moves or when it holds 64
 * entries.
 */
#include "platform/d3d9/GLBuffer9.h"

#include "platform/d3d9/GLDevice9.h"

#include <algorithm>
#include <cfloat>
#include <cstring>

GLBufferStorage::GLBufferStorage(GLDevice9* device, UINT length, D3DPOOL pool, DWORD format)
    : GLResource(device, pool), m_data(length), m_format(format) {}

GLBufferStorage::~GLBufferStorage() {
    Device()->DeleteBufferStorage(m_glName);
}

HRESULT GLBufferStorage::LockData(UINT offset, UINT size, void** data, DWORD flags) {
    // The check compares size against length minus offset after testing offset, so the sum cannot
    // wrap: with 100 bytes, offset 90 and size 20 fails.
    if (!data || offset > m_data.size() || size > m_data.size() - offset)
        return D3DERR_INVALIDCALL;
    *data = m_data.data() + offset;
    ++m_locks;
    // Read-only locks keep the version, so they trigger no upload and leave the caches valid.
    if (!(flags & D3DLOCK_READONLY))
        ++m_version;
    return D3D_OK;
}

HRESULT GLBufferStorage::UnlockData() {
    if (m_locks == 0)
        return D3DERR_INVALIDCALL;
    --m_locks;
    return D3D_OK;
}

GLuint GLBufferStorage::Storage() {
    // With no name yet, the first call uploads even at version 0.
    if (!m_glName || m_storedVersion != m_version) {
        m_glName = Device()->StoreBuffer(m_glName, m_data.data(), Length());
        m_storedVersion = m_version;
    }
    return m_glName;
}

void GLIndexBuffer9::Range(UINT start, UINT count, UINT* lowest, UINT* highest) {
    // A full cache is cleared outright rather than trimmed entry by entry.
    if (m_rangesVersion != Version() || m_ranges.size() == kMaxCachedRanges) {
        m_ranges.clear();
        m_rangesVersion = Version();
    }
    const auto cached = std::find_if(m_ranges.begin(), m_ranges.end(), [&](const CachedRange& r) {
        return r.start == start && r.count == count;
    });
    if (cached != m_ranges.end()) {
        *lowest = cached->lowest;
        *highest = cached->highest;
        return;
    }
    const bool wide = Wide();
    const BYTE* indices = Data() + static_cast<size_t>(start) * (wide ? 4 : 2);
    UINT low = 0xFFFFFFFF, high = 0;
    for (UINT i = 0; i < count; ++i) {
        UINT index;
        if (wide) {
            // memcpy reads indices at any alignment.
            std::memcpy(&index, indices + 4 * static_cast<size_t>(i), 4);
        } else {
            uint16_t narrow;
            std::memcpy(&narrow, indices + 2 * static_cast<size_t>(i), 2);
            index = narrow;
        }
        low = std::min(low, index);
        high = std::max(high, index);
    }
    m_ranges.push_back({start, count, low, high});
    *lowest = low;
    *highest = high;
}

const GLVertexBuffer9::Box& GLVertexBuffer9::Bounds(UINT offset, UINT stride, UINT first,
                                                    UINT end) {
    if (m_boundsVersion != Version() || m_bounds.size() == kMaxCachedBounds) {
        m_bounds.clear();
        m_boundsVersion = Version();
    }
    for (const CachedBounds& cached : m_bounds)
        if (cached.offset == offset && cached.stride == stride && cached.first == first &&
            cached.end == end)
            return cached.box;
    // The box starts inverted so that the first vertex sets both corners; with first equal to end,
    // it stays inverted.
    Box box{FLT_MAX, FLT_MAX, FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (UINT i = first; i < end; ++i) {
        float position[3];
        std::memcpy(position, Data() + offset + static_cast<size_t>(i) * stride, sizeof position);
        for (int axis = 0; axis < 3; ++axis) {
            box[axis] = std::min(box[axis], position[axis]);
            box[axis + 3] = std::max(box[axis + 3], position[axis]);
        }
    }
    // The reference stays valid only until a later call adds entries or clears the cache.
    return m_bounds.emplace_back(CachedBounds{offset, stride, first, end, box}).box;
}
