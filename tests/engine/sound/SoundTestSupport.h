// The global sound device mixed by hand, in a temporary current folder with a "wav" folder.
#pragma once

#include "engine/sound/HGSoundDevice.h"
#include "tests/engine/sound/WaveFixtures.h"

#include <gtest/gtest.h>

#include <vector>

inline HWND TestWindow() {
    static int window;
    return reinterpret_cast<HWND>(&window);
}

class SoundTest : public ::testing::Test {
protected:
    SoundTest() : m_folder("sound") {}
    void SetUp() override {
        DSoundSetManualMixing(true);
        ASSERT_TRUE(CreateSoundDevice(TestWindow()));
    }
    void TearDown() override {
        DestroySoundDevice();
        DSoundSetManualMixing(false);
    }

    // The left channel of the next `frames` frames of the device's stereo output.
    static std::vector<int16_t> Render(DWORD frames) {
        std::vector<int16_t> stereo(size_t(frames) * 2);
        DSoundRender(g_pSoundDevice->GetDirectSound(), stereo.data(), frames);
        std::vector<int16_t> left;
        for (size_t i = 0; i < stereo.size(); i += 2) {
            EXPECT_EQ(stereo[i], stereo[i + 1]);
            left.push_back(stereo[i]);
        }
        return left;
    }

    ScopedFolder m_folder;
};
