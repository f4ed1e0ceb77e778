/*
 * Packs the regular files of one folder into one .pak archive. Names are gathered, sorted without
 * regard to case and checked for names differing only in case. The whole archive is then built in
 * memory. Each file adds a 32-bit name length, the name, a 32-bit data length and the data, and
 * every byte passes through HGFile::Unscramble keyed by its offset in the archive. The result is
 * written to a ".partial" file that is then renamed to "<folder>.pak".
 */
#include "tools/pak/PakWriter.h"

#include "engine/core/HGFile.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Entry {
    CString name;
    fs::path path;
};

// Appends bytes scrambled at their archive position.
void Append(std::vector<uint8_t>& archive, const CString& key, const void* bytes, size_t count) {
    // The offset passed is where these bytes will sit in the archive, so pieces must be appended
    // in their final order.
    const size_t at = archive.size();
    archive.resize(at + count);
    HGFile::Unscramble(key, static_cast<uint32_t>(at), archive.data() + at, bytes,
                       static_cast<uint32_t>(count));
}

void AppendU32(std::vector<uint8_t>& archive, const CString& key, uint32_t value) {
    // Little-endian: 0x01020304 is stored as 04 03 02 01 before scrambling.
    const uint8_t bytes[4] = {uint8_t(value), uint8_t(value >> 8), uint8_t(value >> 16),
                              uint8_t(value >> 24)};
    Append(archive, key, bytes, 4);
}

bool ReadWhole(const fs::path& path, std::vector<char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    // Replaces whatever bytes held; only the stream's bad flag counts as failure.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

bool WritePakArchive(const fs::path& folder, const CString& key, std::string& error) {
    // A folder given with a trailing separator, as "a/b/", has no filename, so its parent "a/b" is
    // used and the archive becomes "a/b.pak".
    const fs::path dir = folder.has_filename() ? folder : folder.parent_path();
    std::vector<Entry> entries;
    std::error_code failure;
    for (fs::directory_iterator it(dir, failure), end; !failure && it != end;
         it.increment(failure)) {
        if (it->is_regular_file())
            entries.push_back({it->path().filename().string(), it->path()});
    }
    if (failure) {
        error = dir.string() + ": " + failure.message();
        return false;
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.name.CompareNoCase(b.name.c_str()) < 0;
    });
    // After the case-blind sort, names equal without case sit next to each other, so comparing
    // neighbours finds every such pair.
    for (size_t i = 1; i < entries.size(); ++i) {
        if (entries[i - 1].name.CompareNoCase(entries[i].name.c_str()) == 0) {
            error = dir.string() + ": \"" + entries[i - 1].name + "\" and \"" + entries[i].name +
                    "\" differ only in case";
            return false;
        }
    }

    std::vector<uint8_t> archive;
    // Reused for every file to keep one buffer.
    std::vector<char> bytes;
    for (const Entry& entry : entries) {
        if (!ReadWhole(entry.path, bytes)) {
            error = entry.path.string() + ": cannot be read";
            return false;
        }
        // The length field is 32 bits wide.
        if (bytes.size() > UINT32_MAX) {
            error = entry.path.string() + ": too large for an archive entry";
            return false;
        }
        AppendU32(archive, key, static_cast<uint32_t>(entry.name.size()));
        Append(archive, key, entry.name.data(), entry.name.size());
        AppendU32(archive, key, static_cast<uint32_t>(bytes.size()));
        Append(archive, key, bytes.data(), bytes.size());
    }

    // Written beside and renamed, so that a failed write leaves no half archive.
    const fs::path target = dir.string() + ".pak";
    const fs::path partial = target.string() + ".partial";
    {
        // Scoped so the file is closed before the rename.
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(archive.data()),
                  static_cast<std::streamsize>(archive.size()));
        if (!out.flush()) {
            fs::remove(partial, failure);
            error = target.string() + ": cannot be written";
            return false;
        }
    }
    fs::rename(partial, target, failure);
    if (failure) {
        // The remove reuses failure, but this path fails regardless.
        fs::remove(partial, failure);
        error = target.string() + ": cannot be written";
        return false;
    }
    return true;
}
