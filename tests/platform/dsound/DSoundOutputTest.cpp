#include "tests/platform/dsound/DSoundTestSupport.h"
#include "tests/support/ScopedEnvironment.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

// These run on SDL's real audio path, with the driver named by SDL_AUDIODRIVER ("dummy" in
// the tests: nothing is heard, the callback still consumes the output in real time).

TEST(DSoundOutputTest, PlaysThroughTheAudioDriverToTheEnd) {
    LPDIRECTSOUND8 device = nullptr;
    ASSERT_EQ(DirectSoundCreate8(nullptr, &device, nullptr), DS_OK);
    ASSERT_EQ(device->SetCooperativeLevel(TestWindow(), DSSCL_PRIORITY), DS_OK);

    const WAVEFORMATEX format = Pcm(1, 22050, 16);
    DSBUFFERDESC desc{
        sizeof(DSBUFFERDESC), 0, 2205 * 2, 0, const_cast<LPWAVEFORMATEX>(&format), GUID_NULL};
    LPDIRECTSOUNDBUFFER buffer = nullptr;
    ASSERT_EQ(device->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
    ASSERT_EQ(buffer->Play(0, 0, 0), DS_OK);

    // A tenth of a second of sound; the wait is only a safety net against a hang.
    DWORD status = DSBSTATUS_PLAYING;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while ((status & DSBSTATUS_PLAYING) && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(buffer->GetStatus(&status), DS_OK);
    }
    EXPECT_EQ(status, 0u);
    buffer->Release();
    device->Release();
}

TEST(DSoundOutputTest, NoUsableDriverFailsWithoutADevice) {
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    LPDIRECTSOUND8 device = reinterpret_cast<LPDIRECTSOUND8>(1);
    EXPECT_EQ(DirectSoundCreate8(nullptr, &device, nullptr), DSERR_NODRIVER);
    EXPECT_EQ(device, nullptr);
}
