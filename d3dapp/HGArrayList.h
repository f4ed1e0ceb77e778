// A growable array of fixed-size entries: either copies of the entries themselves or
// pointers to entries owned elsewhere. The list owns its storage, not what pointer
// entries point to.
#pragma once

#include "platform/win32/WinTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class HGArrayList {
public:
    static constexpr uint32_t BY_VALUE = 0;
    static constexpr uint32_t BY_POINTER = 1;

    // `entrySize` is used by the value kind only; pointer entries are pointer-sized.
    HGArrayList(uint32_t kind, uint32_t entrySize);
    HGArrayList(const HGArrayList&) = delete;
    HGArrayList& operator=(const HGArrayList&) = delete;

    // Stores the pointer itself (pointer kind) or a copy of the entry size bytes it points
    // to (value kind), growing the storage to 16 entries and then by doubling. S_OK;
    // E_FAIL for an entry size of 0; E_INVALIDARG for a null value entry; E_OUTOFMEMORY
    // when the storage cannot grow.
    HRESULT Add(const void* entry);
    // The stored pointer, or the address of the stored entry; NULL outside 0..count-1.
    void* Get(uint32_t index) const;
    // Get as a typed pointer: the stored T* (pointer kind) or the address of the stored T
    // (value kind).
    template <class T>
    T* GetAs(uint32_t index) const {
        return static_cast<T*>(Get(index));
    }
    // Whether the same pointer (pointer kind) or an entry with the same bytes (value kind)
    // is stored.
    bool Contains(const void* entry) const;
    // Releases the storage; the list is empty again.
    void Free();

    uint32_t Count() const { return m_count; }
    uint32_t Capacity() const { return m_capacity; }

private:
    std::byte* Slot(uint32_t index) const;

    uint32_t m_kind;
    std::unique_ptr<std::byte[]> m_storage;
    uint32_t m_entrySize;
    uint32_t m_count = 0;
    uint32_t m_capacity = 0;
};
