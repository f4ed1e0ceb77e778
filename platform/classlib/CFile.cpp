/*
 * Reads a regular file through a POSIX descriptor and keeps the position and the length taken at
 * Open in the object. Read uses pread at m_nPosition, not the descriptor's own offset. Seek only
 * moves m_nPosition, so reads never go past the opening length even if the file changes
 * afterwards.
 */
#include "platform/classlib/CFile.h"

#include "platform/win32/HostPath.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

CFile::CFile() : m_hFile(-1), m_nPosition(0), m_nLength(0) {}

CFile::~CFile() {
    CFile::Close();
}

BOOL CFile::Open(LPCTSTR fileName, UINT openFlags) {
    // Any earlier file is closed first, also when this open then fails.
    Close();
    // modeRead is 0, so only the writing bits can be tested; share and typeBinary flags are
    // accepted and ignored.
    if (openFlags & (modeWrite | modeReadWrite | modeCreate)) {
        std::fprintf(stderr, "CFile::Open: \"%s\": only reading is supported\n",
                     fileName ? fileName : "");
        return FALSE;
    }
    if (!fileName || !*fileName)
        return FALSE;
    // Without blocking, so that a named pipe or a device in place of a file is refused below
    // instead of waiting for a writer.
    const int handle = ::open(HostPath(fileName).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (handle < 0)
        return FALSE;
    struct stat info;
    // Only regular files pass; a folder can be opened read-only on POSIX but is refused here.
    if (::fstat(handle, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(handle);
        return FALSE;
    }
    m_hFile = handle;
    m_nPosition = 0;
    m_nLength = static_cast<ULONGLONG>(info.st_size);
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count) {
    if (m_hFile < 0 || m_nPosition >= m_nLength)
        return 0;
    // Clamped to the opening length; e.g. 100 bytes asked at position 950 of 1000 reads 50.
    if (count > m_nLength - m_nPosition)
        count = static_cast<UINT>(m_nLength - m_nPosition);
    UINT done = 0;
    while (done < count) {
        const ssize_t got = ::pread(m_hFile, static_cast<char*>(buffer) + done, count - done,
                                    static_cast<off_t>(m_nPosition + done));
        // Short reads are repeated; an error or an early end stops the loop, and the position
        // advances only by what arrived.
        if (got <= 0)
            break;
        done += static_cast<UINT>(got);
    }
    m_nPosition += done;
    return done;
}

ULONGLONG CFile::SeekTarget(ULONGLONG position, ULONGLONG length, LONGLONG offset, UINT from) {
    const ULONGLONG base = from == current ? position : from == end ? length : 0;
    // Tests offset < -base without negating offset itself, which would overflow for the smallest
    // LONGLONG; e.g. base 10: offset -10 gives 9 >= 10, false, position 0; offset -11 gives 10 >=
    // 10, refused.
    if (offset < 0 && static_cast<ULONGLONG>(-(offset + 1)) >= base)
        return static_cast<ULONGLONG>(-1);
    // For a negative offset the unsigned wrap-around yields base minus its size.
    return base + static_cast<ULONGLONG>(offset);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from) {
    const ULONGLONG target = SeekTarget(m_nPosition, m_nLength, offset, from);
    // With no file open, the target is computed against position and length 0 and returned, but
    // not stored.
    if (m_hFile >= 0 && target != static_cast<ULONGLONG>(-1))
        m_nPosition = target;
    return target;
}

ULONGLONG CFile::GetLength() const {
    return m_nLength;
}

ULONGLONG CFile::GetPosition() const {
    return m_nPosition;
}

void CFile::Close() {
    if (m_hFile >= 0)
        ::close(m_hFile);
    m_hFile = -1;
    m_nPosition = 0;
    m_nLength = 0;
}
