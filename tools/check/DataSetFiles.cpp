/*
 * Lists and opens the data set's files the way the game's file layer finds them. ListDataSetFiles
 * walks the "dat" and "wav" folders and adds each loose file. For each .pak archive it also reads
 * the entry names with ListArchiveEntries and files them under a folder named after the archive. A
 * case-blind set merges paths that differ only in case and gives the path order. OpenDataFile sets
 * the file layer's shared key to the archive key for one open and then restores it; ReadDataFile,
 * DataFileSource and ReadCellTable all open files through it.
 */
#include "tools/check/DataSetFiles.h"

#include "engine/core/HGArchiveKey.h"
#include "engine/core/HGFile.h"
#include "platform/classlib/CArchive.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <strings.h>

namespace fs = std::filesystem;

namespace {

// Orders paths without regard to case.
struct NoCase {
    // Because strcasecmp ignores case, "DAT\a.x" and "dat\A.x" compare equal, so the set keeps
    // only the spelling inserted first.
    bool operator()(const std::string& a, const std::string& b) const {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

// generic_string gives forward slashes on every platform, and swapping them gives the game's
// spelling: "dat/Test/rig.x" becomes "dat\Test\rig.x".
std::string GamePath(const fs::path& relative) {
    std::string path = relative.generic_string();
    std::replace(path.begin(), path.end(), '/', '\\');
    return path;
}

// The scrambling depends on the absolute offset, so the position is passed to Unscramble. The
// bytes are then joined little-endian, and the cast on the top byte keeps the shift out of int's
// sign bit.
uint32_t ReadU32(const std::string& archive, size_t at, const CString& key) {
    uint8_t bytes[4];
    HGFile::Unscramble(key, uint32_t(at), bytes, archive.data() + at, 4);
    return bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (uint32_t(bytes[3]) << 24);
}

} // namespace

bool ListArchiveEntries(const std::string& archive, const CString& key,
                        std::vector<std::string>& names, std::string& error) {
    names.clear();
    // Each entry is a 4-byte name length, the name, a 4-byte data size and the data, all scrambled
    // by their offsets in the archive.
    for (size_t at = 0; at < archive.size();) {
        if (archive.size() - at < 4) {
            error = "an entry is cut short at offset " + std::to_string(at);
            return false;
        }
        const uint32_t length = ReadU32(archive, at, key);
        // The check subtracts from the archive size so nothing can wrap, and widens to 64 bits so
        // length + 4 cannot overflow. For example, a 20-byte archive with length 10 at offset 0
        // leaves 16 bytes, which covers the 10-byte name plus its 4-byte size field.
        if (length == 0 || length > HGFile::MAX_ENTRY_NAME_LENGTH ||
            archive.size() - at - 4 < uint64_t(length) + 4) {
            error = "the entry at offset " + std::to_string(at) + " has a bad name length";
            return false;
        }
        std::string name(length, '\0');
        HGFile::Unscramble(key, uint32_t(at + 4), name.data(), archive.data() + at + 4, length);
        const size_t sizeAt = at + 4 + length;
        const uint32_t size = ReadU32(archive, sizeAt, key);
        // The check above guarantees that the size field fits, so this subtraction cannot wrap.
        if (archive.size() - sizeAt - 4 < size) {
            error = "the data of entry \"" + name + "\" runs past the end";
            return false;
        }
        names.push_back(name);
        // The data is skipped without being unscrambled, since only the names are wanted.
        at = sizeAt + 4 + size;
    }
    return true;
}

std::vector<std::string> ListDataSetFiles(const fs::path& gameFolder,
                                          std::vector<std::string>& problems) {
    std::set<std::string, NoCase> files;
    for (const char* top : {"dat", "wav"}) {
        std::error_code failure;
        // With the error_code form, a missing "dat" or "wav" folder ends that walk without
        // throwing, and so does any failure during the walk.
        for (fs::recursive_directory_iterator it(gameFolder / top, failure), end;
             !failure && it != end; it.increment(failure)) {
            if (!it->is_regular_file())
                continue;
            const std::string path = GamePath(fs::relative(it->path(), gameFolder));
            files.insert(path);
            // The archive itself stays listed as a file, and ".PAK" also counts as an archive.
            if (strcasecmp(it->path().extension().c_str(), ".pak") != 0)
                continue;
            std::ifstream in(it->path(), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
            std::vector<std::string> names;
            std::string error;
            // When an archive fails to read, none of its entries are listed, including those read
            // before the bad one.
            if (!ListArchiveEntries(bytes, HG_ARCHIVE_KEY, names, error)) {
                problems.push_back(path + ": " + error);
                continue;
            }
            // This drops the 4-character ".pak", so "dat\Test\Packed.pak" becomes the folder
            // "dat\Test\Packed".
            const std::string folder = path.substr(0, path.size() - 4);
            for (const std::string& name : names)
                files.insert(folder + "\\" + name);
        }
    }
    return std::vector<std::string>(files.begin(), files.end());
}

std::unique_ptr<CFile> OpenDataFile(const fs::path& gameFolder, const std::string& path) {
    // s_strKey is shared static state, and it is put back after the open so callers see no change.
    const CString saved = HGFile::s_strKey;
    HGFile::s_strKey = HG_ARCHIVE_KEY;
    std::unique_ptr<CFile> file(HGFile::CreateFileObject(gameFolder.string() + "\\" + path));
    HGFile::s_strKey = saved;
    return file;
}

bool ReadDataFile(const fs::path& gameFolder, const std::string& path, std::string& bytes) {
    const std::unique_ptr<CFile> file = OpenDataFile(gameFolder, path);
    if (!file)
        return false;
    bytes.assign(size_t(file->GetLength()), '\0');
    // The string is cut to the count that Read returns, so a short read leaves no trailing zero
    // bytes.
    bytes.resize(file->Read(bytes.data(), UINT(bytes.size())));
    return true;
}

std::function<bool(const CString& path, std::string& text)>
DataFileSource(const fs::path& gameFolder) {
    // The lambda captures the folder by value, so it stays valid after the caller's path is gone.
    return [gameFolder](const CString& path, std::string& text) {
        return ReadDataFile(gameFolder, path, text);
    };
}

std::vector<DataSetCell> ReadCellTable(const fs::path& gameFolder, const std::string& image) {
    std::vector<DataSetCell> cells;
    const size_t dot = image.rfind('.');
    // Replaces the extension, so "dat\a\b.bmp" becomes "dat\a\b.tdf"; a name without a dot just
    // gets ".tdf" appended.
    const std::string table = (dot == std::string::npos ? image : image.substr(0, dot)) + ".tdf";
    const std::unique_ptr<CFile> file = OpenDataFile(gameFolder, table);
    if (!file)
        return cells;
    CArchive archive(file.get(), CArchive::load, 4096);
    CString line;
    while (archive.ReadString(line)) {
        // Each cell takes four lines: left, top, right and bottom. atoi gives 0 for a line that is
        // not a number, and a final group shorter than four lines still makes a cell, with 0 for
        // the missing values.
        int32_t values[4] = {std::atoi(line.c_str()), 0, 0, 0};
        for (int i = 1; i < 4 && archive.ReadString(line); ++i)
            values[i] = std::atoi(line.c_str());
        cells.push_back({values[0], values[1], values[2], values[3]});
    }
    return cells;
}
