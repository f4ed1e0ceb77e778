// Reads a RIFF wave: its format and the bytes of its data chunk. The wave is a file, or
// else a resource of the program of type "WAVE" or "WAV" of the same name. A file that
// is not a well-formed wave is refused with a message naming it.
#pragma once

#include "platform/win32/Mmio.h"
#include "platform/win32/WaveFormat.h"
#include "platform/win32/WinTypes.h"

#include <string>
#include <vector>

constexpr DWORD WAVEFILE_READ = 1;
constexpr DWORD WAVEFILE_WRITE = 2;

class HGWaveReader {
public:
    HGWaveReader();
    ~HGWaveReader();
    HGWaveReader(const HGWaveReader&) = delete;
    HGWaveReader& operator=(const HGWaveReader&) = delete;

    // Opens `name` for reading (WAVEFILE_READ; writing is not offered: E_NOTIMPL) and reads
    // its header; E_FAIL, with a message, when it is missing or malformed.
    HRESULT Open(LPCSTR name, const WAVEFORMATEX* format, DWORD mode);
    HRESULT Close();
    // Copies up to `size` bytes of what is left of the data chunk; fewer, down to none, when
    // the file ends before the chunk does.
    HRESULT Read(BYTE* buffer, DWORD size, DWORD* read);
    // Back to the start of the data chunk.
    HRESULT ResetFile();
    // Bytes of the data chunk, as its header gives them.
    DWORD GetSize() const { return m_dwSize; }
    // The format (with its extra bytes), or NULL while nothing is open.
    const WAVEFORMATEX* GetFormat() const;

private:
    // The program's resource of that name, when the file could not be opened (fileError says
    // why).
    HRESULT OpenResource(LPCSTR name, MMRESULT fileError);
    HRESULT ReadMMIO();
    // Reports why the wave is refused, closes it and returns E_FAIL.
    HRESULT Refuse(const std::string& reason);

    std::vector<BYTE> m_Format; // WAVEFORMATEX followed by its extra bytes
    HMMIO m_hmmio = nullptr;
    MMCKINFO m_ck{};     // the data chunk
    MMCKINFO m_ckRiff{}; // the RIFF chunk
    DWORD m_dwSize = 0;
    DWORD m_dwLeft = 0; // bytes of the data chunk not read yet
    DWORD m_dwFlags = 0;
    std::vector<BYTE> m_Resource; // the copy of a resource opened as a memory file
    std::string m_strName;
};
