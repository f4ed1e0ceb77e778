/*
 * Provides read-only multimedia file handles over either a disk descriptor or a memory buffer
 * owned by the caller. HMMIO__ holds whichever applies, and each function branches on whether file
 * is set. mmioOpenA picks the kind from the info record, and mmioRead and mmioSeek move one
 * position. mmioDescend and mmioAscend navigate RIFF chunks using only Tell, ReadAll and SeekTo.
 * Offsets are computed in 64 bits and refused above the LONG range.
 */
#include "platform/win32/Mmio.h"

#include "platform/win32/HostPath.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

struct HMMIO__ {
    int file = -1;                // a disk file (read without a cache of ours), or
    const char* memory = nullptr; // a memory file of memorySize bytes
    LONG memorySize = 0;
    LONG memoryPosition = 0;
};

namespace {

// The largest offset or count of the multimedia functions (a 32-bit LONG).
constexpr LONG kLongMax = std::numeric_limits<LONG>::max();

void SetError(LPMMIOINFO info, MMRESULT error) {
    if (info)
        info->wErrorRet = error;
}

LONG Tell(HMMIO file) {
    return mmioSeek(file, 0, SEEK_CUR);
}

// Reads exactly `count` bytes or reports failure.
bool ReadAll(HMMIO file, void* buffer, LONG count) {
    return mmioRead(file, static_cast<HPSTR>(buffer), count) == count;
}

// A target beyond LONG is refused rather than truncated.
bool SeekTo(HMMIO file, int64_t position) {
    return position <= kLongMax && mmioSeek(file, static_cast<LONG>(position), SEEK_SET) >= 0;
}

} // namespace

HMMIO mmioOpenA(LPSTR name, LPMMIOINFO info, DWORD flags) {
    // The low two bits are the access mode, and only MMIO_READ is accepted.
    if ((flags & 0x3) != MMIO_READ || (flags & MMIO_CREATE)) {
        SetError(info, MMSYSERR_NOTSUPPORTED);
        return nullptr;
    }
    if (info && info->fccIOProc == FOURCC_MEM) {
        if (!info->pchBuffer || info->cchBuffer <= 0) {
            SetError(info, MMSYSERR_INVALPARAM);
            return nullptr;
        }
        HMMIO file = new HMMIO__;
        file->memory = info->pchBuffer;
        file->memorySize = info->cchBuffer;
        SetError(info, MMSYSERR_NOERROR);
        return file;
    }
    // A fccIOProc of 0 or FOURCC_DOS means a disk file.
    if (info && info->fccIOProc != 0 && info->fccIOProc != FOURCC_DOS) {
        SetError(info, MMSYSERR_NOTSUPPORTED);
        return nullptr;
    }
    // Without blocking, so that a named pipe in place of a file is refused instead of waited on.
    const int disk = name ? ::open(HostPath(name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK) : -1;
    if (disk < 0) {
        SetError(info, MMIOERR_FILENOTFOUND);
        return nullptr;
    }
    struct stat status {};
    // Folders, pipes and devices are refused, so every disk handle reads a regular file.
    if (::fstat(disk, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(disk);
        SetError(info, MMIOERR_CANNOTOPEN);
        return nullptr;
    }
    HMMIO file = new HMMIO__;
    file->file = disk;
    SetError(info, MMSYSERR_NOERROR);
    return file;
}

MMRESULT mmioClose(HMMIO file, UINT) {
    if (!file)
        return MMSYSERR_INVALPARAM;
    if (file->file >= 0)
        ::close(file->file);
    delete file;
    return MMSYSERR_NOERROR;
}

LONG mmioRead(HMMIO file, HPSTR buffer, LONG count) {
    if (!file || count < 0 || (count > 0 && !buffer))
        return -1;
    if (file->file >= 0) {
        LONG total = 0;
        // read may return fewer bytes than asked: EINTR is retried, and 0 ends the loop with a
        // short count.
        while (total < count) {
            const ssize_t got =
                ::read(file->file, buffer + total, static_cast<size_t>(count - total));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return -1;
            if (got == 0)
                break;
            total += static_cast<LONG>(got);
        }
        return total;
    }
    // After a seek past the end the position can exceed the size, so available is clamped to 0.
    const LONG available = std::max<LONG>(0, file->memorySize - file->memoryPosition);
    const LONG got = std::min(count, available);
    if (got > 0)
        std::memcpy(buffer, file->memory + file->memoryPosition, static_cast<size_t>(got));
    // Past the end got is 0, and the position does not move.
    file->memoryPosition += got;
    return got;
}

LONG mmioSeek(HMMIO file, LONG offset, int origin) {
    if (!file)
        return -1;
    if (file->file >= 0) {
        const off_t at = ::lseek(file->file, offset, origin);
        // A disk position beyond the LONG range is reported as -1.
        return at < 0 || at > kLongMax ? -1 : static_cast<LONG>(at);
    }
    int64_t base = 0;
    if (origin == SEEK_CUR)
        base = file->memoryPosition;
    else if (origin == SEEK_END)
        base = file->memorySize;
    else if (origin != SEEK_SET)
        return -1;
    // For example, size 100 with SEEK_END and offset -10 gives 90.
    const int64_t target = base + offset;
    if (target < 0 || target > kLongMax)
        return -1;
    file->memoryPosition = static_cast<LONG>(target);
    return file->memoryPosition;
}

MMRESULT mmioDescend(HMMIO file, LPMMCKINFO chunk, const MMCKINFO* parent, UINT flags) {
    if (!file || !chunk)
        return MMSYSERR_INVALPARAM;
    // Without a parent the only bound is the end of the file.
    const int64_t end = parent ? int64_t(parent->dwDataOffset) + parent->cksize : INT64_MAX;
    for (;;) {
        const LONG start = Tell(file);
        // The 8 header bytes must fit before the end of the parent.
        if (start < 0 || int64_t(start) + 8 > end)
            return MMIOERR_CHUNKNOTFOUND;
        DWORD header[2];
        if (!ReadAll(file, header, sizeof header))
            return MMIOERR_CHUNKNOTFOUND;
        const FOURCC id = header[0];
        const DWORD size = header[1];
        // RIFF and LIST also carry a type word, which is read, so the position ends up after it.
        const bool list = id == FOURCC_RIFF || id == FOURCC_LIST;
        FOURCC type = 0;
        if (list && !ReadAll(file, &type, sizeof type))
            return MMIOERR_CHUNKNOTFOUND;

        // With no find flag the first chunk matches.
        bool match = true;
        if (flags & MMIO_FINDCHUNK)
            match = id == chunk->ckid;
        else if (flags & MMIO_FINDRIFF)
            match = id == FOURCC_RIFF && type == chunk->fccType;
        else if (flags & MMIO_FINDLIST)
            match = id == FOURCC_LIST && type == chunk->fccType;
        // The data starts after the id and size words; for RIFF and LIST that is at the type word.
        const int64_t dataOffset = int64_t(start) + 8;
        if (match) {
            chunk->ckid = id;
            chunk->cksize = size;
            chunk->fccType = type;
            chunk->dwDataOffset = static_cast<DWORD>(dataOffset);
            chunk->dwFlags = 0;
            return MMSYSERR_NOERROR;
        }
        // Skips the data and a pad byte when the size is odd: start 12 with size 5 goes to 12 + 8
        // + 5 + 1 = 26.
        if (!SeekTo(file, dataOffset + size + (size & 1)))
            return MMIOERR_CHUNKNOTFOUND;
    }
}

MMRESULT mmioAscend(HMMIO file, LPMMCKINFO chunk, UINT) {
    if (!file || !chunk)
        return MMSYSERR_INVALPARAM;
    // The same end as the skip in mmioDescend: the data, then a pad byte for an odd size.
    const int64_t end = int64_t(chunk->dwDataOffset) + chunk->cksize + (chunk->cksize & 1);
    return SeekTo(file, end) ? MMSYSERR_NOERROR : MMIOERR_CANNOTSEEK;
}
