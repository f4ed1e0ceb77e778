// A device mixed by hand, and helpers to make and fill buffers on it.
#pragma once

#include "platform/dsound/DSound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

// Any distinct non-null HWND value serves here; the address of a function-local static gives the
// same one on every call.
inline HWND TestWindow() {
    static int window;
    return reinterpret_cast<HWND>(&window);
}

// Derives the dependent fields: Pcm(2, 22050, 16) has a 4-byte block and 88200 bytes per second;
// cbSize stays 0.
inline WAVEFORMATEX Pcm(WORD channels, DWORD rate, WORD bits) {
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = channels;
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = bits;
    format.nBlockAlign = WORD(channels * bits / 8);
    format.nAvgBytesPerSec = rate * format.nBlockAlign;
    return format;
}

// Stores each sample little-endian, low byte first, as 16-bit PCM is laid out: -2 becomes 0xFE,
// 0xFF.
inline std::vector<BYTE> S16(std::initializer_list<int16_t> samples) {
    std::vector<BYTE> bytes;
    for (int16_t sample : samples) {
        bytes.push_back(BYTE(uint16_t(sample)));
        bytes.push_back(BYTE(uint16_t(sample) >> 8));
    }
    return bytes;
}

class ManualDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Manual mixing is switched on before the device is made, so output only advances when
        // Render calls DSoundRender.
        DSoundSetManualMixing(true);
        ASSERT_EQ(DirectSoundCreate8(nullptr, &m_device, nullptr), DS_OK);
        ASSERT_EQ(m_device->SetCooperativeLevel(TestWindow(), DSSCL_PRIORITY), DS_OK);
        // Tests start from 22050 Hz mono; m_channels follows the output so Render sizes its
        // vector.
        SetOutput(22050, 1);
    }
    void TearDown() override {
        for (LPDIRECTSOUNDBUFFER buffer : m_buffers)
            buffer->Release();
        if (m_device)
            m_device->Release();
        DSoundSetManualMixing(false);
    }

    // The output format is set on the primary buffer, which needs the DSSCL_PRIORITY level set in
    // SetUp.
    void SetOutput(DWORD rate, WORD channels) {
        DSBUFFERDESC desc{};
        desc.dwSize = sizeof desc;
        desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
        LPDIRECTSOUNDBUFFER primary = nullptr;
        ASSERT_EQ(m_device->CreateSoundBuffer(&desc, &primary, nullptr), DS_OK);
        const WAVEFORMATEX format = Pcm(channels, rate, 16);
        EXPECT_EQ(primary->SetFormat(&format), DS_OK);
        primary->Release();
        m_channels = channels;
    }

    // A buffer holding `bytes`, released at the end of the test.
    LPDIRECTSOUNDBUFFER Make(WAVEFORMATEX format, const std::vector<BYTE>& bytes, DWORD flags = 0) {
        DSBUFFERDESC desc{};
        desc.dwSize = sizeof desc;
        desc.dwFlags = flags;
        desc.dwBufferBytes = DWORD(bytes.size());
        // format is a by-value copy that lives until CreateSoundBuffer returns.
        desc.lpwfxFormat = &format;
        LPDIRECTSOUNDBUFFER buffer = nullptr;
        EXPECT_EQ(m_device->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
        // A failed create is already recorded by EXPECT_EQ; returning nullptr lets callers that
        // assert on the buffer stop there.
        if (!buffer)
            return nullptr;
        m_buffers.push_back(buffer);
        Write(buffer, bytes);
        return buffer;
    }

    static void Write(LPDIRECTSOUNDBUFFER buffer, const std::vector<BYTE>& bytes) {
        LPVOID part = nullptr;
        DWORD size = 0;
        ASSERT_EQ(buffer->Lock(0, DWORD(bytes.size()), &part, &size, nullptr, nullptr, 0), DS_OK);
        // Locking from offset 0, the whole range must come back as one part, which also means
        // bytes must fit in the buffer.
        ASSERT_EQ(size, bytes.size());
        std::memcpy(part, bytes.data(), size);
        ASSERT_EQ(buffer->Unlock(part, size, nullptr, 0), DS_OK);
    }

    std::vector<int16_t> Render(DWORD frames) {
        // Output is interleaved: frames times the current channel count.
        std::vector<int16_t> out(size_t(frames) * m_channels);
        DSoundRender(m_device, out.data(), frames);
        return out;
    }

    static DWORD Status(LPDIRECTSOUNDBUFFER buffer) {
        // Starts with all bits set so a GetStatus that leaves it unwritten cannot pass as 0.
        DWORD status = 0xFFFFFFFF;
        EXPECT_EQ(buffer->GetStatus(&status), DS_OK);
        return status;
    }

    LPDIRECTSOUND8 m_device = nullptr;
    std::vector<LPDIRECTSOUNDBUFFER> m_buffers;
    WORD m_channels = 1;
};
