// The class library's file object. CFile itself reads a file on disk; CMemFile keeps its
// bytes in memory. Only reading is supported on disk: the game writes no file through it.
#pragma once

#include "platform/win32/WinTypes.h"

class CFile {
public:
    enum OpenFlags : UINT {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareDenyWrite = 0x0020,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

    CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // Opens a regular file for reading; the name is a Windows-style path (HostPath). Fails
    // for folders, named pipes, devices, missing files and every mode that would write, and
    // never waits.
    virtual BOOL Open(LPCTSTR fileName, UINT openFlags);
    // Reads up to count bytes at the position and advances it; 0 at or past the end.
    virtual UINT Read(void* buffer, UINT count);
    // Moves the position and returns it. A position past the end is allowed (reads give 0);
    // one before the start leaves the position as it was and returns ULONGLONG(-1).
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    virtual ULONGLONG GetLength() const;
    virtual ULONGLONG GetPosition() const;
    virtual void Close();

    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }

protected:
    // The new position for a seek over a file of the given length, or ULONGLONG(-1).
    static ULONGLONG SeekTarget(ULONGLONG position, ULONGLONG length, LONGLONG offset, UINT from);

private:
    int m_hFile;
    ULONGLONG m_nPosition;
    ULONGLONG m_nLength;
};
