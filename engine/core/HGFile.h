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
#include <string>

class HGFile {
public:
    // The key of every archive read; "qelvo" until the application sets HG_ARCHIVE_KEY.
    static CString s_strKey;
    // Longer entry names mark an archive as corrupt.
    static constexpr uint32_t MAX_ENTRY_NAME_LENGTH = 1024;
    // The largest data file the game reads whole (models, pictures); larger archive entries
    // are not read at all.
    static constexpr ULONGLONG MAX_FILE_SIZE = ULONGLONG(64) << 20;
    // The largest text the game reads (scripts, tables, motion files, cell tables).
    static constexpr ULONGLONG MAX_TEXT_SIZE = ULONGLONG(4) << 20;

    // A readable file object positioned at 0, owned by the caller, or NULL. A leading ".\"
    // is dropped; the loose file wins over an archive entry; entry names are matched without
    // regard to case. NULL says why (GetLastErrorText): the file is missing, is a folder, ...
    static CFile* CreateFileObject(const CString& path);
    // Whether the last CreateFileObject on this thread that returned NULL found nothing of the
    // name: no loose file, and no archive or none with such an entry. A name that is there but
    // cannot be had (a folder, a named pipe, a damaged archive) is not missing.
    static bool WasMissing();
    // Scans an archive from offset 0 for the entry and returns a memory file holding its
    // unscrambled bytes. NULL when the entry is missing, larger than MAX_FILE_SIZE, or the
    // archive is corrupt (a name length above MAX_ENTRY_NAME_LENGTH, a field running past the
    // end); the last two say so (GetLastErrorText), a missing entry leaves it "". An entry
    // with an empty name is skipped like any other that does not match.
    static CFile* FindArchiveEntry(CFile* archive, const CString& entryName);
    // Whether an opened file is no larger than the limit (MAX_FILE_SIZE or MAX_TEXT_SIZE);
    // when it is, the last error text says so. Readers check it before they read a file whole.
    static bool IsWithinLimit(const CFile& file, ULONGLONG limit);
    // The rest of a text file (a script, a table), or false when it is larger than
    // MAX_TEXT_SIZE (the last error text says so).
    static bool ReadText(CFile& file, std::string& text);

    // XORs count bytes of src into dst (which may be src) with the key stream at the absolute
    // archive position; applying it twice gives the bytes back. Uses s_strKey.
    static void Unscramble(uint32_t position, void* dst, const void* src, uint32_t count);
    // The same with a given key; an empty key counts as all zero bytes.
    static void Unscramble(const CString& key, uint32_t position, void* dst, const void* src,
                           uint32_t count);
};
