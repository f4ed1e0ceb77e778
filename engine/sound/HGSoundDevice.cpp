/*
 * Holds the global sound device and loads wave files into samples. Initialize creates the
 * DirectSound object, and SetPrimaryBufferFormat then sets the output format through the primary
 * buffer. CreateSample opens a wave, creates its first buffer, then either duplicates it or
 * creates each further buffer separately, depending on the flags. It hands all of them, with the
 * wave reader, to a new sample. A failure is reported with a cause worked out from the result code
 * and the wave's format and size. Any failure also releases every buffer made so far.
 */
#include "engine/sound/HGSoundDevice.h"

#include "engine/sound/HGSoundReport.h"

#include <cstdio>
#include <cstring>
#include <string>

// This stays NULL until CreateSoundDevice runs, and the sound cache checks it before loading.
HGSoundDevice* g_pSoundDevice = nullptr;

namespace {

constexpr const char* kCreateSample = "HGSoundDevice::CreateSample";

void ReleaseAll(std::vector<LPDIRECTSOUNDBUFFER>& buffers) {
    for (LPDIRECTSOUNDBUFFER& buffer : buffers) {
        if (buffer)
            buffer->Release();
        // Entries are set to NULL so they cannot be released twice; entries never created are
        // skipped.
        buffer = nullptr;
    }
}

// The kind of the format's samples, by its tag or, for the extensible header, its subformat.
std::string SampleKind(const WAVEFORMATEX& format) {
    switch (format.wFormatTag) {
    case WAVE_FORMAT_PCM:
        return "PCM";
    case 2:
        return "ADPCM";
    case WAVE_FORMAT_IEEE_FLOAT:
        return "floating-point";
    case 6:
        return "A-law";
    case 7:
        return "mu-law";
    case 0x11:
        return "IMA ADPCM";
    case 0x55:
        return "MP3";
    case WAVE_FORMAT_EXTENSIBLE:
        // The subformat lies past the basic header, so it is read only when cbSize says those
        // extra bytes are present.
        if (format.cbSize >= WAVEFORMATEXTENSIBLE_EXTRA_BYTES) {
            WAVEFORMATEXTENSIBLE extensible;
            std::memcpy(&extensible, &format, sizeof extensible);
            if (extensible.SubFormat == KSDATAFORMAT_SUBTYPE_PCM)
                return "PCM (extensible header, " +
                       std::to_string(extensible.Samples.wValidBitsPerSample) + " valid bits)";
            if (extensible.SubFormat == KSDATAFORMAT_SUBTYPE_IEEE_FLOAT)
                return "floating-point (extensible header)";
        }
        return "extensible header of another subformat";
    default:
        return "format tag " + std::to_string(format.wFormatTag);
    }
}

std::string Describe(HRESULT result, const WAVEFORMATEX& format, DWORD size) {
    // snprintf truncates a longer cause to 255 characters.
    char text[256];
    // An invalid-parameter result is blamed on the size only when the size lies outside the buffer
    // limits.
    if (result == DSERR_INVALIDPARAM && (size < DSBSIZE_MIN || size > DSBSIZE_MAX))
        std::snprintf(text, sizeof text,
                      "its %u bytes of sound do not fit a sound buffer (%u to %u bytes)",
                      unsigned(size), unsigned(DSBSIZE_MIN), unsigned(DSBSIZE_MAX));
    else if (result == DSERR_BADFORMAT)
        std::snprintf(text, sizeof text,
                      "it holds %s sounds, %u channels, %u Hz, %u bits; 8- or 16-bit PCM in one "
                      "or two channels at %u to %u Hz is played",
                      SampleKind(format).c_str(), format.nChannels, format.nSamplesPerSec,
                      format.wBitsPerSample, DSBFREQUENCY_MIN, DSBFREQUENCY_MAX);
    else
        std::snprintf(text, sizeof text, "no sound buffer could be made for it (0x%08X)",
                      unsigned(result));
    return text;
}

} // namespace

HGSoundDevice::~HGSoundDevice() {
    if (m_pDS)
        m_pDS->Release();
}

HRESULT HGSoundDevice::Initialize(HWND window, DWORD level) {
    if (m_pDS)
        m_pDS->Release();
    // A failed create then leaves no object, so later calls return CO_E_NOTINITIALIZED.
    m_pDS = nullptr;
    HRESULT result = DirectSoundCreate8(nullptr, &m_pDS, nullptr);
    if (FAILED(result))
        return result;
    // A failure here still keeps the object.
    return m_pDS->SetCooperativeLevel(window, level);
}

HRESULT HGSoundDevice::SetPrimaryBufferFormat(DWORD channels, DWORD frequency, DWORD bits) {
    if (!m_pDS)
        return CO_E_NOTINITIALIZED;
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(DSBUFFERDESC);
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    LPDIRECTSOUNDBUFFER primary = nullptr;
    HRESULT result = m_pDS->CreateSoundBuffer(&desc, &primary, nullptr);
    if (FAILED(result))
        return result;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = WORD(channels);
    format.nSamplesPerSec = frequency;
    format.wBitsPerSample = WORD(bits);
    // For example, 16 bits and 2 channels give a block of 4 bytes, and 4 × 22050 = 88200 bytes per
    // second.
    format.nBlockAlign = WORD(bits / 8 * channels);
    format.nAvgBytesPerSec = format.nBlockAlign * frequency;
    result = primary->SetFormat(&format);
    // The local primary reference is released whether or not SetFormat succeeded.
    primary->Release();
    return result;
}

HRESULT HGSoundDevice::CreateSample(HGSoundSample** sample, LPCSTR name, DWORD flags,
                                    GUID algorithm, DWORD count) {
    if (!m_pDS)
        return CO_E_NOTINITIALIZED;
    if (!name || !sample || count == 0)
        return E_INVALIDARG;

    auto wave = std::make_unique<HGWaveReader>();
    // An unopenable file returns without a report.
    if (FAILED(wave->Open(name, nullptr, WAVEFILE_READ)))
        return E_FAIL;
    if (wave->GetSize() == 0) {
        ReportSoundFailure(kCreateSample, name, "it holds no wave data");
        return E_FAIL;
    }

    DSBUFFERDESC desc{};
    desc.dwSize = sizeof(DSBUFFERDESC);
    desc.dwFlags = flags;
    // Each buffer holds the whole wave.
    desc.dwBufferBytes = wave->GetSize();
    desc.lpwfxFormat = const_cast<LPWAVEFORMATEX>(wave->GetFormat());
    desc.guid3DAlgorithm = algorithm;

    std::vector<LPDIRECTSOUNDBUFFER> buffers(count, nullptr);
    // This first result is what a successful call returns, so a success code other than DS_OK
    // passes through.
    const HRESULT kept = m_pDS->CreateSoundBuffer(&desc, &buffers[0], nullptr);
    if (FAILED(kept)) {
        ReportSoundFailure(kCreateSample, name,
                           Describe(kept, *wave->GetFormat(), wave->GetSize()));
        return kept;
    }
    for (DWORD i = 1; i < count; ++i) {
        // With effects, each buffer is created on its own; otherwise the buffers are duplicates of
        // buffer 0. HGSoundSample fills them to match.
        const HRESULT result = (flags & DSBCAPS_CTRLFX)
                                   ? m_pDS->CreateSoundBuffer(&desc, &buffers[i], nullptr)
                                   : m_pDS->DuplicateSoundBuffer(buffers[0], &buffers[i]);
        if (FAILED(result)) {
            ReportSoundFailure(kCreateSample, name,
                               Describe(result, *wave->GetFormat(), wave->GetSize()));
            // Buffer 0 and every buffer created before the failure are released.
            ReleaseAll(buffers);
            return result;
        }
    }
    // The size is read before the call, because the order in which arguments are evaluated is
    // unspecified and the wave pointer may already be moved.
    const DWORD size = wave->GetSize();
    *sample = new HGSoundSample(std::move(buffers), size, std::move(wave), flags);
    return kept;
}

bool CreateSoundDevice(HWND mainWindow) {
    DestroySoundDevice();
    // The device is created before Initialize, so it exists even when initialisation fails.
    g_pSoundDevice = new HGSoundDevice;
    if (FAILED(g_pSoundDevice->Initialize(mainWindow, DSSCL_PRIORITY)))
        return false;
    return SUCCEEDED(g_pSoundDevice->SetPrimaryBufferFormat(2, 22050, 16));
}

void DestroySoundDevice() {
    // Deleting NULL does nothing, so calling this twice is harmless.
    delete g_pSoundDevice;
    g_pSoundDevice = nullptr;
}
