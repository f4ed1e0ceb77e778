/*
 * Keeps one bit per serial in pages of 4096 serials, allocating a page on its first insert and
 * freeing it when its last bit is cleared.
 */
#include "engine/core/HGLiveSet.h"

void HGLiveSet::Insert(uint64_t serial) {
    const uint64_t index = serial / kPageSerials;
    if (index >= m_pages.size())
        m_pages.resize(index + 1);
    std::unique_ptr<Page>& page = m_pages[index];
    if (!page)
        page = std::make_unique<Page>();
    const uint64_t bit = serial % kPageSerials;
    // A second insert of the same serial is ignored, so the page's live count stays exact.
    if (page->Has(bit))
        return;
    page->words[bit / 64] |= uint64_t{1} << (bit % 64);
    ++page->live;
}

void HGLiveSet::Erase(uint64_t serial) {
    const uint64_t index = serial / kPageSerials;
    if (!Contains(serial))
        return;
    std::unique_ptr<Page>& page = m_pages[index];
    const uint64_t bit = serial % kPageSerials;
    page->words[bit / 64] &= ~(uint64_t{1} << (bit % 64));
    if (--page->live == 0)
        page.reset();
}
