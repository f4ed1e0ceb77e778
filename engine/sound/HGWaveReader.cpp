/*
 * Reads a RIFF WAVE through the multimedia I/O functions, either from a file or, when that cannot
 * be opened, from a copy of a program resource opened as a memory file. Open checks the mode and
 * opens the source. ReadMMIO then copies the "fmt " chunk into m_Format, and ResetFile finds the
 * data chunk and sets the byte counts. After that, Read consumes m_dwLeft, and ResetFile rewinds
 * it. Every failure of Open after its argument checks goes through Refuse, which reports and
 * closes, so no handle stays open. Close runs before each Open and in the destructor.
 */
#include "engine/sound/HGWaveReader.h"

#include "engine/sound/HGSoundReport.h"
#include "platform/win32/Resource.h"
#include "platform/win32/Unknown.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// The largest offset or count of the multimedia functions (a 32-bit LONG).
constexpr LONG kLongMax = std::numeric_limits<LONG>::max();

constexpr FOURCC kWave = mmioFOURCC('W', 'A', 'V', 'E');
constexpr FOURCC kFormat = mmioFOURCC('f', 'm', 't', ' ');
constexpr FOURCC kData = mmioFOURCC('d', 'a', 't', 'a');
constexpr DWORD kOpenFlags = MMIO_ALLOCBUF | MMIO_READ;
constexpr DWORD kFormatBytes = sizeof(WAVEFORMATEX);

const char* const kFormatCutShort = "the \"fmt \" chunk is cut short";

} // namespace

HGWaveReader::HGWaveReader() = default;

HGWaveReader::~HGWaveReader() {
    Close();
}

HRESULT HGWaveReader::Open(LPCSTR name, const WAVEFORMATEX*, DWORD mode) {
    if (mode == WAVEFILE_WRITE)
        return E_NOTIMPL;
    if (mode != WAVEFILE_READ || !name)
        return E_INVALIDARG;
    // Closing first drops the handle and buffers of a wave opened before, so reusing a reader
    // leaks nothing.
    Close();
    m_strName = name;
    m_dwFlags = mode;

    // Zeroed so that, after a failed open, wErrorRet holds the reason and OpenResource can choose
    // its message from it.
    MMIOINFO opened{};
    m_hmmio = mmioOpenA(const_cast<LPSTR>(name), &opened, kOpenFlags);
    // A name that does not open as a file is looked up as a resource. A successful source of
    // either kind then goes through the same header checks.
    HRESULT result = m_hmmio ? S_OK : OpenResource(name, opened.wErrorRet);
    if (SUCCEEDED(result))
        result = ReadMMIO();
    if (FAILED(result))
        return result;
    // ResetFile both positions the handle at the data chunk and sets m_dwLeft, so Read starts
    // there.
    if (FAILED(ResetFile()))
        return Refuse("there is no \"data\" chunk");
    // The chunk's size is the wave's, even when the file ends before it does: Read then
    // gives what there is, and the sound buffer is filled up with silence.
    m_dwSize = m_ck.cksize;
    return S_OK;
}

HRESULT HGWaveReader::OpenResource(LPCSTR name, MMRESULT fileError) {
    HRSRC resource = FindResourceA(nullptr, name, "WAVE");
    if (!resource)
        resource = FindResourceA(nullptr, name, "WAV");
    if (!resource)
        return Refuse(fileError == MMIOERR_CANNOTOPEN
                          ? "it is no regular file (a folder, a named pipe or a device)"
                          : "there is no such file or resource");
    HGLOBAL data = LoadResource(nullptr, resource);
    const DWORD size = SizeofResource(nullptr, resource);
    const BYTE* bytes = data ? static_cast<const BYTE*>(LockResource(data)) : nullptr;
    // The memory file's length is a LONG, so larger resources are refused, and so is an empty one.
    if (!bytes || size == 0 || size > kLongMax)
        return Refuse("the resource cannot be read");
    // The memory file reads from this copy, which lives until Close clears it after mmioClose.
    m_Resource.assign(bytes, bytes + size);

    MMIOINFO info{};
    info.fccIOProc = FOURCC_MEM;
    info.cchBuffer = LONG(size);
    info.pchBuffer = reinterpret_cast<HPSTR>(m_Resource.data());
    m_hmmio = mmioOpenA(nullptr, &info, kOpenFlags);
    return m_hmmio ? S_OK : Refuse("the resource cannot be read");
}

HRESULT HGWaveReader::ReadMMIO() {
    // With no parent, the descent enters the first chunk of the source, which must be RIFF with
    // the form type WAVE.
    if (mmioDescend(m_hmmio, &m_ckRiff, nullptr, 0) != MMSYSERR_NOERROR ||
        m_ckRiff.ckid != FOURCC_RIFF || m_ckRiff.fccType != kWave)
        return Refuse("it is not a RIFF WAVE file");

    MMCKINFO chunk{};
    chunk.ckid = kFormat;
    if (mmioDescend(m_hmmio, &chunk, &m_ckRiff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
        return Refuse("there is no \"fmt \" chunk");
    if (chunk.cksize < PCM_FORMAT_BYTES)
        return Refuse("the \"fmt \" chunk is shorter than 16 bytes");
    BYTE pcm[PCM_FORMAT_BYTES];
    if (mmioRead(m_hmmio, reinterpret_cast<HPSTR>(pcm), sizeof pcm) != LONG(sizeof pcm))
        return Refuse(kFormatCutShort);

    // A PCM format has no extra bytes; any other gives their count after the PCM part.
    WORD extra = 0;
    // The format tag is the first two bytes, little-endian: bytes 01 00 give 1, which is
    // WAVE_FORMAT_PCM.
    if ((pcm[0] | (pcm[1] << 8)) != WAVE_FORMAT_PCM) {
        if (chunk.cksize < kFormatBytes)
            return Refuse(
                "the \"fmt \" chunk has no room for the size of the format's extra bytes");
        if (mmioRead(m_hmmio, reinterpret_cast<HPSTR>(&extra), sizeof extra) != sizeof extra)
            return Refuse(kFormatCutShort);
        // Summed as a DWORD, so a WORD count cannot overflow here. A chunk of exactly kFormatBytes
        // that declares 4 extra bytes is refused.
        if (kFormatBytes + extra > chunk.cksize)
            return Refuse("the format's extra bytes run past the \"fmt \" chunk");
    }
    // For PCM the extra count stays 0, so the stored cbSize is 0 whatever the chunk held past its
    // first 16 bytes.
    m_Format.assign(kFormatBytes + extra, 0);
    std::memcpy(m_Format.data(), pcm, sizeof pcm);
    std::memcpy(m_Format.data() + sizeof pcm, &extra, sizeof extra);
    if (extra > 0 &&
        mmioRead(m_hmmio, reinterpret_cast<HPSTR>(m_Format.data() + kFormatBytes), extra) != extra)
        return Refuse(kFormatCutShort);
    // Ascending leaves the handle past the whole "fmt " chunk, including any bytes that were not
    // read.
    if (mmioAscend(m_hmmio, &chunk, 0) != MMSYSERR_NOERROR)
        return Refuse(kFormatCutShort);
    return S_OK;
}

HRESULT HGWaveReader::Close() {
    if (m_hmmio)
        mmioClose(m_hmmio, 0);
    // mmioClose comes before m_Resource is cleared, because a memory file points into that vector.
    m_hmmio = nullptr;
    m_Format.clear();
    m_Resource.clear();
    m_dwSize = 0;
    m_dwLeft = 0;
    return S_OK;
}

HRESULT HGWaveReader::Read(BYTE* buffer, DWORD size, DWORD* read) {
    if (!m_hmmio)
        return CO_E_NOTINITIALIZED;
    if (!read || (!buffer && size > 0))
        return E_INVALIDARG;
    *read = 0;
    // The limit on LONG is there because mmioRead takes a LONG count. Example: 4096 wanted with
    // 1000 left asks for 1000; if the file ends after 600, m_dwLeft becomes 400.
    const DWORD wanted = std::min<DWORD>({size, m_dwLeft, DWORD(kLongMax)});
    const LONG got = mmioRead(m_hmmio, reinterpret_cast<HPSTR>(buffer), LONG(wanted));
    // mmioRead gives -1 on error and 0 at the end of the file.
    if (got < 0)
        return E_FAIL;
    m_dwLeft -= DWORD(got);
    *read = DWORD(got);
    return S_OK;
}

HRESULT HGWaveReader::ResetFile() {
    if (!m_hmmio)
        return CO_E_NOTINITIALIZED;
    // dwDataOffset of the RIFF chunk points at its form type, so skipping one FOURCC lands on its
    // first subchunk, and the search can be rerun any number of times.
    if (mmioSeek(m_hmmio, LONG(m_ckRiff.dwDataOffset + sizeof(FOURCC)), SEEK_SET) < 0)
        return E_FAIL;
    // MMIO_FINDCHUNK searches for the ckid set here.
    m_ck.ckid = kData;
    if (mmioDescend(m_hmmio, &m_ck, &m_ckRiff, MMIO_FINDCHUNK) != MMSYSERR_NOERROR)
        return E_FAIL;
    m_dwLeft = m_ck.cksize;
    return S_OK;
}

const WAVEFORMATEX* HGWaveReader::GetFormat() const {
    return m_Format.empty() ? nullptr : reinterpret_cast<const WAVEFORMATEX*>(m_Format.data());
}

// The report names the wave by m_strName, which Close keeps.
HRESULT HGWaveReader::Refuse(const std::string& reason) {
    ReportSoundFailure("HGWaveReader::Open", m_strName.c_str(), reason);
    Close();
    return E_FAIL;
}
