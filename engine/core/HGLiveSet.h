// The set of serial numbers of objects that are still alive. Dispatch loops keep
// (pointer, serial) pairs and call an object only while its serial is in the set, so an
// object destroyed during a running dispatch is never called. Serials are never reused.
//
// Dispatch loops ask about every object they reach, every frame: the set is a bitmap over the
// serials, one bit each, so that a question reads one word and the serials of objects made
// together share their cache lines. The bitmap is kept in pages; a page whose serials have all
// gone is freed, so that it costs memory only where objects live.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class HGLiveSet {
public:
    void Insert(uint64_t serial);
    void Erase(uint64_t serial);
    bool Contains(uint64_t serial) const {
        const uint64_t page = serial / kPageSerials;
        return page < m_pages.size() && m_pages[page] && m_pages[page]->Has(serial % kPageSerials);
    }

private:
    static constexpr uint64_t kPageSerials = 4096;

    struct Page {
        bool Has(uint64_t bit) const { return (words[bit / 64] >> (bit % 64)) & 1; }
        std::array<uint64_t, kPageSerials / 64> words{};
        // How many of its bits are set.
        size_t live = 0;
    };

    // Page k holds serials k * kPageSerials to (k + 1) * kPageSerials - 1; NULL when none of
    // them is in the set.
    std::vector<std::unique_ptr<Page>> m_pages;
};
