// The wave format record of the multimedia functions, laid out as in wave files: 18 bytes,
// followed in memory by `cbSize` bytes of format-specific data.
#pragma once

#include "platform/win32/WinTypes.h"

constexpr WORD WAVE_FORMAT_PCM = 1;

#pragma pack(push, 1)
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

typedef WAVEFORMATEX* LPWAVEFORMATEX;
typedef const WAVEFORMATEX* LPCWAVEFORMATEX;

// The PCM part of a format: the first 16 bytes of a "fmt " chunk.
constexpr DWORD PCM_FORMAT_BYTES = 16;
