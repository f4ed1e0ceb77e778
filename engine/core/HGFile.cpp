/*
 * Opens a data file from disk or, failing that, from the archive beside its folder.
 * CreateFileObject tries the loose file, then hands the archive to FindArchiveEntry, which walks
 * its entries with ReadU32 and ReadField, unscrambling each field at its absolute offset, and
 * copies a match into a memory file. Failures leave a reason in the last-error text, and a
 * thread-local flag read by WasMissing records whether nothing of the name existed.
 */
#include "engine/core/HGFile.h"

#include "platform/classlib/CMemFile.h"
#include "platform/win32/HostPath.h"
#include "platform/win32/LastError.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

CString HGFile::s_strKey = "qelvo";

namespace {

// Bits 16 to 23 of one step of the linear congruential generator, taken as a signed number
// and divided toward zero.
uint8_t GeneratorByte(uint32_t seed) {
    // The multiply wraps modulo 2^32, and read as int32_t a state with bit 31 set is negative, so
    // the division rounds toward zero where a shift would not: state -1 gives 0, a shift 0xFF.
    // Seed 0 gives 12345, and 12345 / 65536 is 0.
    const auto state = static_cast<int32_t>(seed * 1103515245u + 12345u);
    return static_cast<uint8_t>(state / 65536);
}

// Reads count bytes at an absolute archive position and unscrambles them.
bool ReadField(CFile* archive, ULONGLONG position, void* field, uint32_t count) {
    if (archive->Seek(static_cast<LONGLONG>(position), CFile::begin) != position ||
        archive->Read(field, count) != count)
        return false;
    HGFile::Unscramble(static_cast<uint32_t>(position), field, field, count);
    return true;
}

bool ReadU32(CFile* archive, ULONGLONG position, uint32_t& value) {
    uint8_t bytes[4];
    if (!ReadField(archive, position, bytes, 4))
        return false;
    // Little-endian: bytes 01 00 00 00 give 1; the top byte is widened first so shifting it by 24
    // cannot reach the sign bit of int.
    value = bytes[0] | (bytes[1] << 8) | (bytes[2] << 16) | (uint32_t(bytes[3]) << 24);
    return true;
}

CFile* ReadEntryData(CFile* archive, ULONGLONG position, uint32_t size) {
    auto file = std::make_unique<CMemFile>(size);
    // The entry is copied in pieces of at most 64 KiB; a size of 0 gives an empty chunk and the
    // loop does not run.
    std::vector<uint8_t> chunk(std::min<uint32_t>(size, 1u << 16));
    for (uint32_t done = 0; done < size;) {
        const uint32_t count = std::min<uint32_t>(size - done, chunk.size());
        if (!ReadField(archive, position + done, chunk.data(), count))
            return nullptr;
        file->Write(chunk.data(), count);
        done += count;
    }
    file->SeekToBegin();
    return file.release();
}

// "64 MiB".
std::string Megabytes(ULONGLONG bytes) {
    return std::to_string(bytes >> 20) + " MiB";
}

// The archive is cut short or damaged at the entry starting at this offset.
CFile* Damaged(ULONGLONG entry) {
    SetLastErrorText("the archive is damaged at offset " + std::to_string(entry));
    return nullptr;
}

// Whether the last file object refused on this thread found nothing of its name.
thread_local bool t_bMissing = false;

// Why a loose file that exists neither as itself nor in its folder's archive cannot be opened.
std::string WhyNotOpened(const CString& name) {
    std::error_code error;
    const auto status = std::filesystem::status(HostPath(name), error);
    t_bMissing = status.type() == std::filesystem::file_type::not_found;
    if (t_bMissing)
        return "the file is missing";
    if (status.type() == std::filesystem::file_type::directory)
        return "it is a folder, not a file";
    if (status.type() != std::filesystem::file_type::regular)
        return "it is not a regular file";
    return "the file cannot be read";
}

} // namespace

void HGFile::Unscramble(const CString& key, uint32_t position, void* dst, const void* src,
                        uint32_t count) {
    const auto* in = static_cast<const uint8_t*>(src);
    auto* out = static_cast<uint8_t*>(dst);
    const auto keyLength = static_cast<uint32_t>(key.size());
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t x = position + i;
        // The key letter cycles with the offset and is read as signed, so a letter above 127 gives
        // a negative seed; an empty key uses letter 0 throughout.
        const auto letter = keyLength ? static_cast<int8_t>(key[x % keyLength]) : int8_t(0);
        const uint8_t b = GeneratorByte(static_cast<uint32_t>(int32_t(letter)));
        // Only the low byte of x * 41 counts: offset 7 gives 287, whose low byte is 31.
        const auto w = static_cast<uint8_t>(x * 41);
        out[i] = in[i] ^ static_cast<uint8_t>(b + w) ^ GeneratorByte(x);
    }
}

void HGFile::Unscramble(uint32_t position, void* dst, const void* src, uint32_t count) {
    Unscramble(s_strKey, position, dst, src, count);
}

CFile* HGFile::FindArchiveEntry(CFile* archive, const CString& entryName) {
    // Cleared first, so that an empty text at return means no entry matched rather than a damaged
    // archive.
    SetLastErrorText({});
    const ULONGLONG length = archive->GetLength();
    std::string name;
    for (ULONGLONG entry = 0; entry < length;) {
        uint32_t nameLength = 0, size = 0;
        const ULONGLONG namePosition = entry + 4;
        // Remainders are compared rather than sums, so offsets near the top of the range cannot
        // overflow; the name and the 4-byte size after it must both fit.
        if (length - entry < 4 || !ReadU32(archive, entry, nameLength) ||
            nameLength > MAX_ENTRY_NAME_LENGTH || length - namePosition < nameLength + 4ull)
            return Damaged(entry);
        name.assign(nameLength, '\0');
        // Data follows the 4-byte name length, the name and the 4-byte size: an entry at 0 with a
        // 5-byte name has its data at 13.
        const ULONGLONG dataPosition = namePosition + nameLength + 4;
        if (!ReadField(archive, namePosition, name.data(), nameLength) ||
            !ReadU32(archive, dataPosition - 4, size) || length - dataPosition < size)
            return Damaged(entry);
        if (CString(name).CompareNoCase(entryName.c_str()) == 0) {
            if (size > MAX_FILE_SIZE) {
                SetLastErrorText("the archive's entry is larger than " + Megabytes(MAX_FILE_SIZE));
                return nullptr;
            }
            return ReadEntryData(archive, dataPosition, size);
        }
        // Even a zero-size entry advances by at least 8 bytes, so the scan always ends.
        entry = dataPosition + size;
    }
    return nullptr;
}

bool HGFile::ReadText(CFile& file, std::string& text) {
    if (!IsWithinLimit(file, MAX_TEXT_SIZE))
        return false;
    text.clear();
    char buffer[4096];
    while (const UINT count = file.Read(buffer, sizeof buffer))
        text.append(buffer, count);
    return true;
}

bool HGFile::IsWithinLimit(const CFile& file, ULONGLONG limit) {
    if (file.GetLength() <= limit)
        return true;
    SetLastErrorText("the file is larger than " + Megabytes(limit));
    return false;
}

CFile* HGFile::CreateFileObject(const CString& path) {
    const CString name = path.Left(2) == ".\\" ? path.Mid(2) : path;
    const UINT flags = CFile::modeRead | CFile::shareDenyNone;
    auto loose = std::make_unique<CFile>();
    if (loose->Open(name.c_str(), flags))
        return loose.release();

    const int slash = name.ReverseFind('\\');
    // With no backslash the folder is empty, so the archive tried is ".pak" and, through Mid(0),
    // the entry name is the whole name.
    const CString folder = slash < 0 ? CString() : name.Left(slash);
    CFile archive;
    if (!archive.Open((folder + ".pak").c_str(), flags)) {
        SetLastErrorText(WhyNotOpened(name));
        return nullptr;
    }
    CFile* entry = FindArchiveEntry(&archive, name.Mid(slash + 1));
    if (!entry) {
        const bool noEntry = GetLastErrorText().empty();
        SetLastErrorText(WhyNotOpened(name) + ", and " + folder + ".pak " +
                         (GetLastErrorText().empty() ? "holds no entry of its name"
                                                     : "cannot give it: " + GetLastErrorText()));
        // Missing only when neither a loose file nor an archive entry exists; a damaged archive or
        // an oversized entry clears the flag.
        t_bMissing = t_bMissing && noEntry;
    }
    return entry;
}

bool HGFile::WasMissing() {
    return t_bMissing;
}
