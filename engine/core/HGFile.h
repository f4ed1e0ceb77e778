// Opens the game's data files: a loose file on disk, or else the entry of the same name in
// the .pak archive that stands beside the file's folder ("dat\Fighter\Barrec\barrec.x" is the
// entry "barrec.x" of "dat\Fighter\Barrec.pak").
//
// An archive is a run of entries from offset 0 to its end, each a u32 name length, the name,
// a u32 data size and the data (little-endian), every byte scrambled by its absolute offset.
#pragma once

#include "platform/classlib/CFile.h"
#include "platform/classlib/CString.h"

#include <cstdint>

class HGFile {
public:
    // The key of every archive read; "qelvo" until the application sets HG_ARCHIVE_KEY.
    static CString s_strKey;
    // Longer entry names mark an archive as corrupt.
    static constexpr uint32_t MAX_ENTRY_NAME_LENGTH = 1024;

    // A readable file object positioned at 0, owned by the caller, or NULL. A leading ".\"
    // is dropped; the loose file wins over an archive entry; entry names are matched without
    // regard to case. NULL says why (GetLastErrorText): the file is missing, is a folder, ...
    static CFile* CreateFileObject(const CString& path);
    // Scans an archive from offset 0 for the entry and returns a memory file holding its
    // unscrambled bytes. NULL when the entry is missing or the archive is corrupt (a name
    // length above MAX_ENTRY_NAME_LENGTH, a field running past the end). An entry with an
    // empty name is skipped like any other that does not match.
    static CFile* FindArchiveEntry(CFile* archive, const CString& entryName);

    // XORs count bytes of src into dst (which may be src) with the key stream at the absolute
    // archive position; applying it twice gives the bytes back. Uses s_strKey.
    static void Unscramble(uint32_t position, void* dst, const void* src, uint32_t count);
    // The same with a given key; an empty key counts as all zero bytes.
    static void Unscramble(const CString& key, uint32_t position, void* dst, const void* src,
                           uint32_t count);
};
