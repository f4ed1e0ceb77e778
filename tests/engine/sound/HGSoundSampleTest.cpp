/*
 * Tests HGSoundSample through the global sound device that SoundTest creates with manual mixing.
 * Each test writes wave files into the fixture's temporary folder, then either checks
 * CreateSample's result and stderr, or plays buffers and renders frames by hand to compare the
 * mixed output sample by sample. Files are written with forward slashes and opened by backslash
 * names. Samples live in unique_ptrs local to the test body, so they are deleted before TearDown
 * destroys the device.
 */
#include "engine/sound/HGSoundDevice.h"

#include "tests/engine/sound/SoundTestSupport.h"

#include <filesystem>
#include <memory>

using Samples = std::vector<int16_t>;

namespace {

// Uses EXPECT, not ASSERT, so a failed creation is reported and an empty pointer comes back. The
// caller owns the sample through the unique_ptr. count is the number of buffers; the default of
// three is what the tests index as 0 to 2.
std::unique_ptr<HGSoundSample> MakeSample(const char* name, DWORD flags = 0, DWORD count = 3) {
    HGSoundSample* sample = nullptr;
    EXPECT_EQ(g_pSoundDevice->CreateSample(&sample, name, flags, DS3DALG_DEFAULT, count), DS_OK);
    return std::unique_ptr<HGSoundSample>(sample);
}

} // namespace

using HGSoundSampleTest = SoundTest;

TEST_F(HGSoundSampleTest, CreateSampleRefusesWhatCannotBePlayed) {
    // A data chunk with no bytes at all.
    WriteBytes("wav/empty.wav", Wave(1, 22050, 16, {}));
    // Format tag 2 with 32 extra bytes; the expected message reports its channels, rate and 4 bits
    // as written in the header.
    WriteBytes("wav/adpcm.wav",
               Riff("WAVE", Concat({Chunk("fmt ", FormatData(2, 1, 22050, 4, Bytes(32))),
                                    Chunk("data", Bytes(64))})));
    WriteBytes("wav/bits24.wav", Wave(1, 22050, 24, Bytes(6)));
    // An extensible header whose subformat is IEEE float, refused even though the header itself is
    // well formed.
    WriteBytes("wav/float.wav",
               Riff("WAVE", Concat({Chunk("fmt ", ExtensibleFormat(KSDATAFORMAT_SUBTYPE_IEEE_FLOAT,
                                                                   1, 22050, 32, 32)),
                                    Chunk("data", Bytes(64))})));
    // Three bytes, one under the four-byte minimum that the message gives.
    WriteBytes("wav/tiny.wav", Wave(1, 22050, 8, Bytes(3)));
    WriteBytes("wav/good.wav", Wave(1, 22050, 16, Samples16({1})));
    // The chunk declares DSBSIZE_MAX + 1 bytes while holding only four; the message reports
    // 268435456, one past the 268435455 limit, so the declared size is what gets checked.
    WriteBytes("wav/huge.wav",
               Riff("WAVE", Concat({Chunk("fmt ", FormatData(1, 1, 22050, 16)),
                                    Chunk("data", Samples16({1, 2}), DSBSIZE_MAX + 1)})));
    // withOut says whether an out pointer is passed at all.
    struct Case {
        const char* name;
        bool withOut;
        DWORD count;
        HRESULT expected;
        const char* message; // NULL: none
    };
    // The first three cases are argument errors, which print nothing; every file case must print
    // both the file's name and its reason.
    const Case cases[] = {
        {nullptr, true, 3, E_INVALIDARG, nullptr},
        {"wav\\good.wav", false, 3, E_INVALIDARG, nullptr},
        {"wav\\good.wav", true, 0, E_INVALIDARG, nullptr},
        {"wav\\missing.wav", true, 3, E_FAIL, "no such file"},
        {"wav\\empty.wav", true, 3, E_FAIL, "holds no wave data"},
        {"wav\\adpcm.wav", true, 3, DSERR_BADFORMAT,
         "it holds ADPCM sounds, 1 channels, 22050 Hz, 4 bits; 8- or 16-bit PCM in one or two "
         "channels at 100 to 200000 Hz is played"},
        {"wav\\bits24.wav", true, 3, DSERR_BADFORMAT,
         "it holds PCM sounds, 1 channels, 22050 Hz, 24 bits; 8- or 16-bit PCM"},
        {"wav\\float.wav", true, 3, DSERR_BADFORMAT,
         "it holds floating-point (extensible header) sounds"},
        {"wav\\tiny.wav", true, 3, DSERR_INVALIDPARAM,
         "its 3 bytes of sound do not fit a sound buffer (4 to 268435455 bytes)"},
        {"wav\\huge.wav", true, 3, DSERR_INVALIDPARAM,
         "its 268435456 bytes of sound do not fit a sound buffer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "no name");
        HGSoundSample* sample = nullptr;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(g_pSoundDevice->CreateSample(c.withOut ? &sample : nullptr, c.name, 0,
                                               DS3DALG_DEFAULT, c.count),
                  c.expected);
        const std::string message = ::testing::internal::GetCapturedStderr();
        // Whether the failure came from the arguments or from the file, the out pointer stays
        // null.
        EXPECT_EQ(sample, nullptr);
        if (c.message) {
            EXPECT_NE(message.find(c.name), std::string::npos) << message;
            EXPECT_NE(message.find(c.message), std::string::npos) << message;
        } else {
            EXPECT_EQ(message, "");
        }
    }

    // A device that is constructed but never initialised refuses both calls with
    // CO_E_NOTINITIALIZED.
    HGSoundDevice uninitialised;
    HGSoundSample* sample = nullptr;
    EXPECT_EQ(uninitialised.CreateSample(&sample, "wav\\good.wav", 0, DS3DALG_DEFAULT, 3),
              CO_E_NOTINITIALIZED);
    EXPECT_EQ(uninitialised.SetPrimaryBufferFormat(2, 22050, 16), CO_E_NOTINITIALIZED);
}

TEST_F(HGSoundSampleTest, EveryBufferPlaysTheWave) {
    WriteBytes("wav/wave.wav", Wave(1, 22050, 16, Samples16({100, -200, 300})));
    // With and without the effects flag, each of the three buffers in turn plays the whole
    // three-sample wave. The fourth frame is silent and the buffer reports that it has stopped, so
    // playback ends at the wave's end.
    for (DWORD flags : {DWORD(0), DSBCAPS_CTRLFX}) {
        SCOPED_TRACE(flags);
        auto sample = MakeSample("wav\\wave.wav", flags);
        for (DWORD index = 0; index < 3; ++index) {
            sample->Play(index, 0, 0, 0, -1, 0);
            EXPECT_TRUE(sample->IsBufferPlaying(index));
            EXPECT_EQ(Render(4), Samples({100, -200, 300, 0})) << index;
            EXPECT_FALSE(sample->IsBufferPlaying(index));
        }
    }
}

// As many tools write PCM: the extensible header with the PCM subformat.
TEST_F(HGSoundSampleTest, AWaveWithTheExtensibleHeaderOfPcmPlays) {
    // A 16-bit container holding only 12 valid bits still plays its samples unchanged.
    for (uint16_t validBits : {16, 12}) {
        SCOPED_TRACE(validBits);
        WriteBytes("wav/extensible.wav",
                   Riff("WAVE", Concat({Chunk("fmt ", ExtensibleFormat(KSDATAFORMAT_SUBTYPE_PCM, 1,
                                                                       22050, 16, validBits)),
                                        Chunk("data", Samples16({160, -320, 480}))})));
        auto sample = MakeSample("wav\\extensible.wav");
        sample->Play(0, 0, 0, 0, -1, 0);
        EXPECT_EQ(Render(4), Samples({160, -320, 480, 0}));
    }
}

TEST_F(HGSoundSampleTest, FreeBuffersAreTheLowestNotPlaying) {
    WriteBytes("wav/wave.wav", Wave(1, 22050, 16, Samples16({1, 2, 3, 4})));
    auto sample = MakeSample("wav\\wave.wav");
    EXPECT_EQ(sample->GetFreeBuffer(), 0);
    sample->Play(0, 0, 0, 0, -1, 0);
    sample->Play(1, 0, DSBPLAY_LOOPING, 0, -1, 0);
    EXPECT_EQ(sample->GetFreeBuffer(), 2);
    sample->Play(2, 0, 0, 0, -1, 0);
    EXPECT_EQ(sample->GetFreeBuffer(), -1);
    // All three buffers play 1, 2, 3, 4, so the first four frames are their sums: 3, 6, 9, 12. By
    // the fifth frame buffers 0 and 2 have ended, and only the looping buffer 1 wraps back to 1.
    EXPECT_EQ(Render(5), Samples({3, 6, 9, 12, 1}));
    // Buffer 0 ended during the render, so it is the lowest free buffer again.
    EXPECT_EQ(sample->GetFreeBuffer(), 0);
    EXPECT_TRUE(sample->IsPlaying());
    sample->Stop(1);
    // Only the looping buffer kept the sample playing; stopping it leaves none.
    EXPECT_FALSE(sample->IsPlaying());
    sample->Play(7, 0, 0, 0, -1, 0); // no such buffer: nothing happens
    sample->Stop(7);
    EXPECT_FALSE(sample->IsBufferPlaying(7));
}

TEST_F(HGSoundSampleTest, LostBufferIsRestoredAndRefilledBeforeItPlays) {
    WriteBytes("wav/wave.wav", Wave(1, 22050, 16, Samples16({100, 200})));
    auto sample = MakeSample("wav\\wave.wav");
    // Even with its buffers marked lost, buffer 1 still plays the whole wave, so it is restored
    // and refilled from the file before it starts.
    DSoundLoseBuffers(g_pSoundDevice->GetDirectSound(), 3);
    sample->Play(1, 0, 0, 0, -1, 0);
    EXPECT_EQ(Render(3), Samples({100, 200, 0}));

    // Restoring gives up after a bounded time; nothing plays.
    DSoundLoseBuffers(g_pSoundDevice->GetDirectSound(), -1);
    // When restoring cannot succeed, Play starts nothing and the output stays silent.
    sample->Play(0, 0, 0, 0, -1, 0);
    EXPECT_FALSE(sample->IsPlaying());
    EXPECT_EQ(Render(2), Samples({0, 0}));
}

TEST_F(HGSoundSampleTest, WaveShorterThanItsBufferEndsInSilence) {
    struct Case {
        const char* name;
        Bytes file;
        Samples expected; // the first half of the data was read again, the rest is silence
    };
    // For 8 bits, the expected 4096 and -4096 equal (0x90 - 128) * 256 and (0x70 - 128) * 256.
    const Case cases[] = {
        {"8 bits", Wave(1, 22050, 8, {0x90, 0x70, 0x90, 0x70}), {4096, -4096, 0, 0}},
        {"16 bits", Wave(1, 22050, 16, Samples16({5, 6, 7, 8})), {5, 6, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("wav/short.wav", c.file);
        auto sample = MakeSample("wav\\short.wav");
        // The file loses the second half of its data after loading.
        std::filesystem::resize_file("wav/short.wav", c.file.size() - (c.file.size() - 44) / 2);
        // Marking the buffers lost makes the next Play refill them from the shortened file.
        DSoundLoseBuffers(g_pSoundDevice->GetDirectSound(), 0);
        sample->Play(0, 0, 0, 0, -1, 0);
        EXPECT_EQ(Render(4), c.expected);
    }
}

// A file that ends inside its data chunk plays: what it holds, then silence to the size the
// chunk gives.
TEST_F(HGSoundSampleTest, WaveCutInsideItsDataPlaysWithASilentTail) {
    struct Case {
        const char* name;
        int bits;
        Bytes data;
        Samples expected;
    };
    const Case cases[] = {
        {"8 bits", 8, {0x90, 0x70, 0x90, 0x70}, {4096, -4096, 0, 0}},
        {"16 bits", 16, Samples16({5, 6, 7, 8}), {5, 6, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes file = Wave(1, 22050, c.bits, c.data);
        // Drops the second half of the data bytes while the chunk header still declares the whole
        // size.
        WriteBytes("wav/cut.wav", Bytes(file.begin(), file.end() - c.data.size() / 2));
        auto sample = MakeSample("wav\\cut.wav");
        // MakeSample only expects success and may return null, so the test stops here before
        // dereferencing.
        ASSERT_NE(sample, nullptr);
        sample->Play(0, 0, 0, 0, -1, 0);
        EXPECT_EQ(Render(4), c.expected);
        // After the four frames, the declared length, silent tail included, has been played and
        // the sample has stopped.
        EXPECT_FALSE(sample->IsPlaying());
    }
}
