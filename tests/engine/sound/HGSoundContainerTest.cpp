/*
 * Tests HGSoundContainer. Play loads a sound under its name exactly as written and starts an
 * instance, returning handles that run in sequence. At most three instances of one name play at
 * once. IsPlaying and Stop work by handle, and LoadSound loads a sound without playing it. A sound
 * that fails to load is tried again on each play, and loading waits for the lock given to the
 * container. The fixture's Render(n) advances n frames of mixing and returns the samples mixed.
 */
#include "engine/sound/HGSoundContainer.h"

#include "tests/engine/sound/SoundTestSupport.h"
#include "tests/support/ScopedEnvironment.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

using Samples = std::vector<int16_t>;

namespace {

// 100 frames of a steady 1000.
Bytes Beep() {
    // Each sample is a 16-bit little-endian value, and the wave is mono at 22050 Hz.
    Bytes data;
    for (int i = 0; i < 100; ++i)
        data = Concat({data, Le16(1000)});
    return Wave(1, 22050, 16, data);
}

class HGSoundContainerTest : public SoundTest {
protected:
    void SetUp() override {
        SoundTest::SetUp();
        WriteBytes("wav/beep.wav", Beep());
        // A three-sample wave, so looping can be traced: 100, 200, 300, 100 and so on.
        WriteBytes("wav/loop.wav", Wave(1, 22050, 16, Samples16({100, 200, 300})));
    }

    CCriticalSection m_lock;
    // The container shares m_lock, the lock that lookups must take.
    HGSoundContainer m_sounds{nullptr, &m_lock};
};

} // namespace

TEST_F(HGSoundContainerTest, ThreeInstancesOfASoundAtOnceAndAFourthRefused) {
    const HGSoundHandle first = m_sounds.Play("wav\\beep.wav", 0);
    ASSERT_GE(first, 0);
    Render(50);
    const HGSoundHandle second = m_sounds.Play("wav\\beep.wav", 0);
    Render(30);
    const HGSoundHandle third = m_sounds.Play("wav\\beep.wav", 0);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);
    // The first instance started at frame 0, the second at 50 and the third at 80; all three play
    // 1000, giving 3000.
    EXPECT_EQ(Render(1), Samples({3000}));
    EXPECT_EQ(m_sounds.Play("wav\\beep.wav", 0), -1) << "a fourth is refused, not queued";

    // The first ends after its 100 frames; the others still play, so it still counts.
    Render(19);
    EXPECT_EQ(Render(1), Samples({2000}));
    // A finished instance still counts as playing until a later play reuses its buffer.
    EXPECT_TRUE(m_sounds.IsPlaying(first));

    // The next play takes the finished instance's buffer, and the finished handle is gone.
    const HGSoundHandle fourth = m_sounds.Play("wav\\beep.wav", 0);
    EXPECT_EQ(fourth, first + 3) << "the refusal took no handle";
    EXPECT_FALSE(m_sounds.IsPlaying(first));
    EXPECT_TRUE(m_sounds.IsPlaying(fourth));
    // Second, third and fourth, at 1000 each.
    EXPECT_EQ(Render(1), Samples({3000}));
    EXPECT_EQ(m_sounds.Play("wav\\beep.wav", 0), -1);

    // 200 frames outlast every remaining instance.
    Render(200);
    for (HGSoundHandle handle : {second, third, fourth})
        EXPECT_FALSE(m_sounds.IsPlaying(handle)) << handle;
}

TEST_F(HGSoundContainerTest, LoopingInstancePlaysUntilStopped) {
    const HGSoundHandle loop = m_sounds.Play("wav\\loop.wav", 1);
    const HGSoundHandle beep = m_sounds.Play("wav\\beep.wav", 0);
    Render(1000);
    EXPECT_TRUE(m_sounds.IsPlaying(loop));
    EXPECT_FALSE(m_sounds.IsPlaying(beep));
    // After 1000 frames the loop is at sample 1000 mod 3 = 1, so it continues with 200, 300, 100.
    EXPECT_EQ(Render(3), Samples({200, 300, 100}));

    m_sounds.Stop(loop);
    EXPECT_FALSE(m_sounds.IsPlaying(loop));
    // A stopped loop mixes silence from the next frame.
    EXPECT_EQ(Render(3), Samples({0, 0, 0}));

    // Stopping a stopped, an unknown or no handle does nothing.
    const HGSoundHandle again = m_sounds.Play("wav\\loop.wav", 1);
    for (HGSoundHandle handle : {loop, -1, again + 100})
        m_sounds.Stop(handle);
    EXPECT_FALSE(m_sounds.IsPlaying(-1));
    EXPECT_TRUE(m_sounds.IsPlaying(again));
    // The new loop starts from its first sample.
    EXPECT_EQ(Render(2), Samples({100, 200}));

    // ReleaseAll stops every instance, and a later Play loads the sound again.
    m_sounds.ReleaseAll();
    EXPECT_FALSE(m_sounds.IsPlaying(again));
    EXPECT_EQ(Render(2), Samples({0, 0}));
    EXPECT_GE(m_sounds.Play("wav\\loop.wav", 0), 0) << "loaded again after ReleaseAll";
}

TEST_F(HGSoundContainerTest, SoundsThatCannotBeLoadedAreTriedAgainOnEveryPlay) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(m_sounds.Play("wav\\late.wav", 0), -1);
    // A RIFF WAVE header with no chunks, followed by 4 zero bytes, so the file exists but lacks a
    // format chunk.
    WriteBytes("wav/late.wav", Concat({Riff("WAVE", Bytes{}), Bytes(4)}));
    EXPECT_EQ(m_sounds.Play("wav\\late.wav", 0), -1);
    const std::string messages = ::testing::internal::GetCapturedStderr();
    // Both causes appear, so the second play read the file again instead of remembering the first
    // failure.
    EXPECT_NE(messages.find("wav\\late.wav: there is no such file"), std::string::npos) << messages;
    EXPECT_NE(messages.find("wav\\late.wav: there is no \"fmt \" chunk"), std::string::npos)
        << messages;

    WriteBytes("wav/late.wav", Beep());
    EXPECT_GE(m_sounds.Play("wav\\late.wav", 0), 0);
}

TEST_F(HGSoundContainerTest, NamesAreKeptAsWritten) {
    // Both names find the same file, but they are two sounds of three instances each.
    for (const char* name : {"wav\\beep.wav", "WAV\\Beep.wav"}) {
        for (int i = 0; i < 3; ++i)
            EXPECT_GE(m_sounds.Play(name, 0), 0) << name;
    }
    EXPECT_EQ(Render(1), Samples({6000}));
    // After LoadSound, the later Play starts the loop at its first sample while the six beeps, 4
    // frames in, still play.
    m_sounds.LoadSound("wav\\loop.wav");
    Render(3);
    EXPECT_GE(m_sounds.Play("wav\\loop.wav", 0), 0);
    EXPECT_EQ(Render(1), Samples({100 + 6000}));
}

TEST_F(HGSoundContainerTest, LookUpWaitsForTheApplicationLock) {
    std::atomic<bool> held{false}, released{false};
    std::thread other([&] {
        m_lock.Lock();
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        released = true;
        m_lock.Unlock();
    });
    // Wait until the other thread holds the lock, so that LoadSound is called while it is held.
    while (!held)
        std::this_thread::yield();
    m_sounds.LoadSound("wav\\beep.wav");
    // LoadSound could only return after the other thread released the lock.
    EXPECT_TRUE(released);
    other.join();
}

TEST_F(HGSoundContainerTest, WithoutADeviceEveryPlayGivesNoInstance) {
    DestroySoundDevice();
    EXPECT_EQ(m_sounds.Play("wav\\beep.wav", 0), -1);

    // A device that could not open any audio output: silent, and no message per sound.
    DSoundSetManualMixing(false);
    // SDL reads this variable to pick its audio driver; an unknown name makes CreateSoundDevice
    // fail.
    const ScopedEnvironment driver("SDL_AUDIODRIVER", "no-such-driver");
    EXPECT_FALSE(CreateSoundDevice(TestWindow()));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(m_sounds.Play("wav\\beep.wav", 0), -1);
    // Without a device, Play fails silently rather than reporting each sound.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_FALSE(m_sounds.IsPlaying(-1));
    m_sounds.Stop(-1);
}

TEST(HGSoundContainerDriverTest, PlaysThroughTheDummyAudioDriver) {
    ScopedFolder folder("sound_driver");
    WriteBytes("wav/beep.wav", Beep());
    ASSERT_TRUE(CreateSoundDevice(TestWindow())) << "SDL_AUDIODRIVER=dummy";
    {
        // A container with no lock, run against a real device that uses SDL's dummy audio driver.
        HGSoundContainer sounds(nullptr, nullptr);
        const HGSoundHandle handle = sounds.Play("wav\\beep.wav", 0);
        ASSERT_GE(handle, 0);
        // 100 frames: the wait is only a safety net against a hang.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (sounds.IsPlaying(handle) && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        EXPECT_FALSE(sounds.IsPlaying(handle));
        // A looping play still starts after the first instance has finished; the container is
        // destroyed before the device.
        EXPECT_GE(sounds.Play("wav\\beep.wav", 1), 0);
    }
    DestroySoundDevice();
}
