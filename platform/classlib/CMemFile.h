// The class library's memory file: a file object whose bytes live in memory.
#pragma once

#include "platform/classlib/CFile.h"

#include <vector>

class CMemFile : public CFile {
public:
    explicit CMemFile(UINT growBytes = 1024);

    // Writes at the position, growing the file as needed, and advances the position.
    void Write(const void* buffer, UINT count);

    UINT Read(void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetLength() const override;
    ULONGLONG GetPosition() const override;
    // Empties the file.
    void Close() override;

private:
    std::vector<BYTE> m_vecData;
    ULONGLONG m_nPosition;
};
