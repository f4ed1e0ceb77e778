#include "engine/sound/HGSoundDevice.h"
#include "tests/engine/sound/SoundTestSupport.h"

#include <SDL.h>

namespace {
int g_audioDeviceOpenings = 0;
} // namespace

// The test program is linked with SDL_OpenAudioDevice wrapped (see CMakeLists.txt).
extern "C" SDL_AudioDeviceID __real_SDL_OpenAudioDevice(const char*, int, const SDL_AudioSpec*,
                                                        SDL_AudioSpec*, int);
extern "C" SDL_AudioDeviceID __wrap_SDL_OpenAudioDevice(const char* device, int capture,
                                                        const SDL_AudioSpec* desired,
                                                        SDL_AudioSpec* obtained,
                                                        int allowedChanges) {
    ++g_audioDeviceOpenings;
    return __real_SDL_OpenAudioDevice(device, capture, desired, obtained, allowedChanges);
}

// Start-up creates the sound device and sets the primary buffer's format: the audio device
// is opened once for both.
TEST(SoundDeviceTest, CreatingTheSoundDeviceOpensTheAudioDeviceOnce) {
    g_audioDeviceOpenings = 0;
    ASSERT_TRUE(CreateSoundDevice(TestWindow()));
    EXPECT_EQ(g_audioDeviceOpenings, 1);
    DestroySoundDevice();
}
