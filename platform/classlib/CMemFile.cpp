/*
 * Keeps a file's bytes in a growable vector, with one position that Write, Read and Seek all share
 * and advance; Close empties the bytes and rewinds the position.
 */
#include "platform/classlib/CMemFile.h"

#include <cstring>

CMemFile::CMemFile(UINT growBytes) : m_nPosition(0) {
    // Reserves capacity only; the length starts at 0.
    m_vecData.reserve(growBytes);
}

void CMemFile::Write(const void* buffer, UINT count) {
    if (count == 0)
        return;
    const ULONGLONG end = m_nPosition + count;
    // A position past the end leaves a gap, which resize fills with zeros.
    if (end > m_vecData.size())
        m_vecData.resize(end);
    std::memcpy(m_vecData.data() + m_nPosition, buffer, count);
    m_nPosition = end;
}

UINT CMemFile::Read(void* buffer, UINT count) {
    if (m_nPosition >= m_vecData.size())
        return 0;
    // Reads are cut at the end: 10 bytes asked for at position 8 of 12 give 4.
    if (count > m_vecData.size() - m_nPosition)
        count = static_cast<UINT>(m_vecData.size() - m_nPosition);
    if (count > 0)
        std::memcpy(buffer, m_vecData.data() + m_nPosition, count);
    m_nPosition += count;
    return count;
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from) {
    const ULONGLONG target = SeekTarget(m_nPosition, m_vecData.size(), offset, from);
    // A target of all ones means the seek failed, and the position stays where it was.
    if (target != static_cast<ULONGLONG>(-1))
        m_nPosition = target;
    return target;
}

ULONGLONG CMemFile::GetLength() const {
    return m_vecData.size();
}

ULONGLONG CMemFile::GetPosition() const {
    return m_nPosition;
}

void CMemFile::Close() {
    m_vecData.clear();
    m_nPosition = 0;
}
