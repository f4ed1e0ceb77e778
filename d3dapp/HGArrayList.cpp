/*
 * Keeps the entries back to back in one owned byte block of capacity times entry size, with count
 * entries in use. Pointer entries are stored as their own bytes in pointer-sized slots.
 */
#include "d3dapp/HGArrayList.h"

#include <cstring>
#include <new>

HGArrayList::HGArrayList(uint32_t kind, uint32_t entrySize)
    : m_kind(kind), m_entrySize(kind == BY_POINTER ? sizeof(void*) : entrySize) {}

std::byte* HGArrayList::Slot(uint32_t index) const {
    return m_storage.get() + static_cast<size_t>(index) * m_entrySize;
}

HRESULT HGArrayList::Add(const void* entry) {
    if (m_entrySize == 0)
        return E_FAIL;
    if (m_kind != BY_POINTER && !entry)
        return E_INVALIDARG;
    // Capacity grows 0, 16, 32, 64 and so on; the old bytes are copied and the old block is freed,
    // so any address Get returned for a value entry is invalid after a growing Add or after Free.
    if (m_count == m_capacity) {
        const uint64_t capacity = m_capacity == 0 ? 16 : uint64_t(m_capacity) * 2;
        if (capacity > UINT32_MAX)
            return E_OUTOFMEMORY;
        std::unique_ptr<std::byte[]> grown(new (std::nothrow) std::byte[capacity * m_entrySize]);
        if (!grown)
            return E_OUTOFMEMORY;
        if (m_count > 0)
            std::memcpy(grown.get(), m_storage.get(), size_t(m_count) * m_entrySize);
        m_storage = std::move(grown);
        m_capacity = static_cast<uint32_t>(capacity);
    }
    // A pointer entry may be null; the pointer value is copied, not what it points to.
    if (m_kind == BY_POINTER)
        std::memcpy(Slot(m_count), &entry, sizeof entry);
    else
        std::memcpy(Slot(m_count), entry, m_entrySize);
    ++m_count;
    return S_OK;
}

void* HGArrayList::Get(uint32_t index) const {
    if (index >= m_count)
        return nullptr;
    if (m_kind != BY_POINTER)
        return Slot(index);
    void* pointer;
    std::memcpy(&pointer, Slot(index), sizeof pointer);
    return pointer;
}

bool HGArrayList::Contains(const void* entry) const {
    if (m_kind != BY_POINTER && !entry)
        return false;
    for (uint32_t i = 0; i < m_count; ++i) {
        // Value entries compare all entry-size bytes, padding included.
        if (m_kind == BY_POINTER ? Get(i) == entry : std::memcmp(Slot(i), entry, m_entrySize) == 0)
            return true;
    }
    return false;
}

void HGArrayList::Free() {
    m_storage.reset();
    m_count = 0;
    m_capacity = 0;
}
