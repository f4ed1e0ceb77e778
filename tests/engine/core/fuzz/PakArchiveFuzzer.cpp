// Fuzzes the archive scan: the input is an archive scrambled with the game's key, searched
// for a name that is missing (the whole archive is walked) and for "a.txt".
#include "engine/core/HGArchiveKey.h"
#include "engine/core/HGFile.h"
#include "platform/classlib/CMemFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20))
        return 0;
    HGFile::s_strKey = HG_ARCHIVE_KEY;
    CMemFile archive;
    archive.Write(data, static_cast<UINT>(size));
    for (const char* name : {"missing entry", "a.txt"}) {
        std::unique_ptr<CFile> found(HGFile::FindArchiveEntry(&archive, name));
        if (found) {
            uint8_t byte;
            while (found->Read(&byte, 1) == 1) {
            }
        }
    }
    return 0;
}
