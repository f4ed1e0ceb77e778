/*
 * Loads through one buffer window, from m_nNext to m_nEnd. Fill reads from the file again only
 * once that window is used up, and Read and ReadString both consume from it, so raw reads and line
 * reads can be mixed in any order.
 */
#include "platform/classlib/CArchive.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

CArchive::CArchive(CFile* file, UINT mode, int bufferSize)
    : m_pFile(file), m_vecBuffer(static_cast<size_t>(std::max(bufferSize, 16))), m_nNext(0),
      m_nEnd(0) {
    if (mode != load) {
        std::fprintf(stderr, "CArchive: only loading is supported\n");
        // With no file, every Fill reports the end, so reads return 0 and ReadString FALSE.
        m_pFile = nullptr;
    }
}

bool CArchive::Fill() {
    if (m_nNext < m_nEnd)
        return true;
    m_nNext = 0;
    m_nEnd = m_pFile ? m_pFile->Read(m_vecBuffer.data(), static_cast<UINT>(m_vecBuffer.size())) : 0;
    return m_nEnd > 0;
}

UINT CArchive::Read(void* buffer, UINT count) {
    UINT done = 0;
    while (done < count && Fill()) {
        // The copy is bounded by what the caller still wants and what the buffer holds; e.g. 100
        // wanted with 30 buffered copies 30, then refills.
        const size_t take = std::min<size_t>(count - done, m_nEnd - m_nNext);
        std::memcpy(static_cast<char*>(buffer) + done, m_vecBuffer.data() + m_nNext, take);
        m_nNext += take;
        done += static_cast<UINT>(take);
    }
    return done;
}

BOOL CArchive::ReadString(CString& line) {
    line.Empty();
    bool any = false;
    while (Fill()) {
        any = true;
        const char* start = m_vecBuffer.data() + m_nNext;
        const size_t available = m_nEnd - m_nNext;
        const void* newline = std::memchr(start, '\n', available);
        const size_t take = newline ? static_cast<const char*>(newline) - start : available;
        line.append(start, take);
        m_nNext += take;
        if (newline) {
            // Steps over the LF itself so the next line starts after it.
            ++m_nNext;
            break;
        }
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return any ? TRUE : FALSE;
}
