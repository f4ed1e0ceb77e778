// The multimedia file functions the wave reader uses: buffered reading of RIFF files, from
// disk or from memory, with chunk descent and ascent. Files are named with the game's
// Windows-style paths (mapped by HostPath). Only reading is offered: opening for writing
// or creating fails.
#pragma once

#include "platform/win32/WinTypes.h"

#include <cstdio>

typedef DWORD FOURCC;
typedef UINT MMRESULT;
typedef char* HPSTR;
typedef struct HMMIO__* HMMIO;

constexpr FOURCC mmioFOURCC(char a, char b, char c, char d) {
    return static_cast<FOURCC>(static_cast<BYTE>(a)) |
           (static_cast<FOURCC>(static_cast<BYTE>(b)) << 8) |
           (static_cast<FOURCC>(static_cast<BYTE>(c)) << 16) |
           (static_cast<FOURCC>(static_cast<BYTE>(d)) << 24);
}

constexpr FOURCC FOURCC_RIFF = mmioFOURCC('R', 'I', 'F', 'F');
constexpr FOURCC FOURCC_LIST = mmioFOURCC('L', 'I', 'S', 'T');
constexpr FOURCC FOURCC_DOS = mmioFOURCC('D', 'O', 'S', ' ');
constexpr FOURCC FOURCC_MEM = mmioFOURCC('M', 'E', 'M', ' ');

constexpr DWORD MMIO_READ = 0x00000000;
constexpr DWORD MMIO_WRITE = 0x00000001;
constexpr DWORD MMIO_READWRITE = 0x00000002;
constexpr DWORD MMIO_CREATE = 0x00001000;
constexpr DWORD MMIO_ALLOCBUF = 0x00010000;

constexpr UINT MMIO_FINDCHUNK = 0x0010;
constexpr UINT MMIO_FINDRIFF = 0x0020;
constexpr UINT MMIO_FINDLIST = 0x0040;

constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_NOTSUPPORTED = 8;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT MMIOERR_FILENOTFOUND = 257;
// The name is no regular file (a folder, a named pipe, a device).
constexpr MMRESULT MMIOERR_CANNOTOPEN = 259;
constexpr MMRESULT MMIOERR_CANNOTSEEK = 263;
constexpr MMRESULT MMIOERR_CHUNKNOTFOUND = 265;

// What mmioOpenA reads of its info record: a memory file is opened with fccIOProc FOURCC_MEM
// over cchBuffer bytes at pchBuffer (the caller keeps them alive until mmioClose).
// wErrorRet receives the reason when opening fails.
struct MMIOINFO {
    DWORD dwFlags;
    FOURCC fccIOProc;
    UINT wErrorRet;
    LONG cchBuffer;
    HPSTR pchBuffer;
};
typedef MMIOINFO* LPMMIOINFO;

// One chunk: id, size of its data, form or list type (RIFF and LIST only), and the file
// offset of its data (for RIFF and LIST, of the type word that starts the data).
struct MMCKINFO {
    FOURCC ckid;
    DWORD cksize;
    FOURCC fccType;
    DWORD dwDataOffset;
    DWORD dwFlags;
};
typedef MMCKINFO* LPMMCKINFO;

HMMIO mmioOpenA(LPSTR name, LPMMIOINFO info, DWORD flags);
MMRESULT mmioClose(HMMIO file, UINT flags);
// Reads up to `count` bytes; returns the number read (0 at the end), or -1 on an error.
LONG mmioRead(HMMIO file, HPSTR buffer, LONG count);
// Moves to `offset` from SEEK_SET, SEEK_CUR or SEEK_END; returns the new position or -1.
// Moving past the end is allowed (reads there return 0 bytes).
LONG mmioSeek(HMMIO file, LONG offset, int origin);
// Descends into the chunk at the current position; with MMIO_FINDCHUNK, MMIO_FINDRIFF or
// MMIO_FINDLIST skips chunks (and their pad bytes) until one matches `chunk`'s id or type.
// The search ends at the end of `parent`'s data when given, else at the end of the file.
MMRESULT mmioDescend(HMMIO file, LPMMCKINFO chunk, const MMCKINFO* parent, UINT flags);
// Moves past the end of `chunk` and its pad byte.
MMRESULT mmioAscend(HMMIO file, LPMMCKINFO chunk, UINT flags);
