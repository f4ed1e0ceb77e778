// The class library's archive over a file object, for loading: buffered reads of raw bytes
// and of text lines.
#pragma once

#include "platform/classlib/CFile.h"
#include "platform/classlib/CString.h"

#include <vector>

class CArchive {
public:
    enum Mode : UINT { store = 0, load = 1 };

    // Only loading is supported. The file stays owned by the caller and must outlive the
    // archive; the archive reads from the file's position on.
    CArchive(CFile* file, UINT mode, int bufferSize = 4096);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    // Reads up to count bytes; fewer only at the end of the file.
    UINT Read(void* buffer, UINT count);
    // Reads the next line without its line end: a line ends at LF or at the end of the file,
    // and one CR at its end is dropped. FALSE, with the string emptied, when nothing is left.
    BOOL ReadString(CString& line);

private:
    // Refills the buffer when it is used up; false at the end of the file.
    bool Fill();

    CFile* m_pFile;
    std::vector<char> m_vecBuffer;
    size_t m_nNext;
    size_t m_nEnd;
};
