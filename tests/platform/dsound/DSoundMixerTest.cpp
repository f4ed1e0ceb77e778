/*
 * Drives a hand-mixed DirectSound device through ManualDeviceTest: each test makes secondary
 * buffers with Make, starts them with Play, pulls mixed 16-bit output with Render, then checks the
 * samples and the GetStatus flags. Output is 22050 Hz mono from SetUp unless a test calls
 * SetOutput first. The tests cover summing and clipping, conversion of each buffer's format,
 * looping and stop positions, duplicates sharing memory, wrapping locks, volume, pan and
 * frequency, lost buffers, refused arguments and reference counting.
 */
#include "tests/platform/dsound/DSoundTestSupport.h"

using Samples = std::vector<int16_t>;

using DSoundMixerTest = ManualDeviceTest;

TEST_F(DSoundMixerTest, TwoSoundsTogetherAreSummedAndClipped) {
    LPDIRECTSOUNDBUFFER a = Make(Pcm(1, 22050, 16), S16({1000, -2000, 30000, -30000}));
    LPDIRECTSOUNDBUFFER b = Make(Pcm(1, 22050, 16), S16({500, 500, 10000, -10000, 7, 8}));
    EXPECT_EQ(Render(2), Samples({0, 0})) << "nothing plays before Play";
    a->Play(0, 0, 0);
    b->Play(0, 0, 0);
    // 1000 + 500 gives 1500, 30000 + 10000 = 40000 clips to 32767 and -30000 - 10000 clips to
    // -32768. Buffer a holds four frames and b six, so frames 5 and 6 come from b alone and the
    // last two from neither.
    EXPECT_EQ(Render(8), Samples({1500, -1500, 32767, -32768, 7, 8, 0, 0}));
    // Non-looping buffers that have played to their end report no flags at all.
    EXPECT_EQ(Status(a), 0u);
    EXPECT_EQ(Status(b), 0u);
}

TEST_F(DSoundMixerTest, EachBufferIsConvertedToTheOutputFormat) {
    struct Case {
        const char* name;
        WAVEFORMATEX format;
        std::vector<BYTE> bytes;
        WORD outputChannels;
        Samples expected;
    };
    // 8-bit data is unsigned around 0x80 and scaled by 256: 0xFF is 127 above it, giving 32512,
    // and 0x90 is 16 above, giving 4096. Mixing stereo to mono averages each pair and truncates,
    // so -100 and -301 give -200. At 11025 Hz each source frame yields two output frames, the
    // second halfway to the next sample; the last sample, 2000, has nothing after it and repeats.
    // At 44100 Hz every second source frame is kept.
    const Case cases[] = {
        {"8-bit mono", Pcm(1, 22050, 8), {0x00, 0x80, 0xFF, 0x81}, 1, {-32768, 0, 32512, 256}},
        {"8-bit stereo", Pcm(2, 22050, 8), {0x90, 0x70, 0x80, 0xFF}, 2, {4096, -4096, 0, 32512}},
        {"16-bit stereo to mono", Pcm(2, 22050, 16), S16({100, 300, -100, -301}), 1, {200, -200}},
        {"16-bit mono to stereo", Pcm(1, 22050, 16), S16({7, -7}), 2, {7, 7, -7, -7}},
        {"11025 Hz, interpolated",
         Pcm(1, 11025, 16),
         S16({0, 1000, 2000}),
         1,
         {0, 500, 1000, 1500, 2000, 2000}},
        {"44100 Hz", Pcm(1, 44100, 16), S16({0, 1, 2, 3, 4, 5}), 1, {0, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case sets the output format before making its buffer; buffers from earlier cases
        // stay alive in m_buffers but have already ended, so they add nothing.
        SetOutput(22050, c.outputChannels);
        LPDIRECTSOUNDBUFFER buffer = Make(c.format, c.bytes);
        ASSERT_NE(buffer, nullptr);
        buffer->Play(0, 0, 0);
        // Render counts frames, not samples: four expected samples on two output channels are two
        // frames.
        const DWORD frames = DWORD(c.expected.size() / c.outputChannels);
        EXPECT_EQ(Render(frames), c.expected);
        // One more frame past the data must be silent on every channel, showing the buffer stopped
        // rather than wrapping.
        EXPECT_EQ(Render(1), Samples(c.outputChannels, 0)) << "ended";
        EXPECT_EQ(Status(buffer), 0u);
    }
}

TEST_F(DSoundMixerTest, LoopingBufferRepeatsUntilStoppedAndStopDoesNotRewind) {
    LPDIRECTSOUNDBUFFER loop = Make(Pcm(1, 22050, 16), S16({1, 2, 3}));
    // Three looped frames over eight rendered frames wrap twice and stop two frames into the third
    // pass, on the frame holding 3.
    loop->Play(0, 0, DSBPLAY_LOOPING);
    EXPECT_EQ(Status(loop), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
    EXPECT_EQ(Render(8), Samples({1, 2, 3, 1, 2, 3, 1, 2}));
    EXPECT_EQ(Status(loop), DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);

    loop->Stop();
    EXPECT_EQ(Status(loop), 0u);
    EXPECT_EQ(Render(3), Samples({0, 0, 0}));

    loop->Play(0, 0, 0); // once, from where it stopped
    // Stop left the position on the third frame, so one sample of 3 plays and then the buffer
    // ends.
    EXPECT_EQ(Render(3), Samples({3, 0, 0}));
    loop->SetCurrentPosition(2); // bytes: the second frame
    loop->Play(0, 0, 0);
    // Starting from the second frame, 2 and 3 play and the output then falls silent.
    EXPECT_EQ(Render(3), Samples({2, 3, 0}));
}

TEST_F(DSoundMixerTest, DuplicatesShareMemoryButPlayOnTheirOwn) {
    LPDIRECTSOUNDBUFFER original = Make(Pcm(1, 22050, 16), S16({10, 20, 30, 40}));
    LPDIRECTSOUNDBUFFER duplicate = nullptr;
    ASSERT_EQ(m_device->DuplicateSoundBuffer(original, &duplicate), DS_OK);

    original->Play(0, 0, 0);
    // Two frames of the original play alone, so when the duplicate starts at position 0 its 10 and
    // 20 sum with the original's 30 and 40; the original then ends and the duplicate's 30 is heard
    // alone.
    Render(2);
    duplicate->Play(0, 0, 0);
    EXPECT_EQ(Status(duplicate), DSBSTATUS_PLAYING);
    EXPECT_EQ(Render(3), Samples({30 + 10, 40 + 20, 30}));

    // Writing through the original changes what the duplicate plays, showing that both read the
    // same memory.
    Write(original, S16({1, 2, 3, 4}));
    original->Release();
    // The original is already released, so it is dropped from m_buffers to keep TearDown from
    // releasing it again; the duplicate was never added there and is released at the end of the
    // test.
    m_buffers.clear();
    duplicate->SetCurrentPosition(0);
    duplicate->Play(0, 0, 0);
    // The duplicate still plays the rewritten bytes after the original is gone; the fifth frame is
    // silence past its four-frame end.
    EXPECT_EQ(Render(5), Samples({1, 2, 3, 4, 0}));
    duplicate->Release();
}

TEST_F(DSoundMixerTest, LockHandsOutBothPartsOfAWrappingRange) {
    LPDIRECTSOUNDBUFFER buffer = Make(Pcm(1, 22050, 8), {0x80, 0x80, 0x80, 0x80, 0x80});
    LPVOID part1 = nullptr, part2 = nullptr;
    DWORD bytes1 = 0, bytes2 = 0;
    // In a five-byte buffer, four bytes from offset 3 wrap: bytes 3 and 4 come back as the first
    // part and bytes 0 and 1 as the second.
    ASSERT_EQ(buffer->Lock(3, 4, &part1, &bytes1, &part2, &bytes2, 0), DS_OK);
    ASSERT_EQ(bytes1, 2u);
    ASSERT_EQ(bytes2, 2u);
    EXPECT_EQ(buffer->Lock(0, 1, &part1, &bytes1, nullptr, nullptr, 0), DSERR_INVALIDCALL);
    std::memcpy(part1, "\x81\x82", 2);
    std::memcpy(part2, "\x83\x84", 2);
    // Unlock must get the pointers in the order Lock handed them out; with the second part passed
    // first it is refused and the lock stays held for the next call.
    EXPECT_EQ(buffer->Unlock(part2, 2, nullptr, 0), DSERR_INVALIDPARAM);
    ASSERT_EQ(buffer->Unlock(part1, bytes1, part2, bytes2), DS_OK);

    // DSBLOCK_ENTIREBUFFER ignores the offset and size and spans all five bytes: the second part
    // landed at 0 and 1, byte 2 kept its 0x80 and the first part filled 3 and 4.
    ASSERT_EQ(buffer->Lock(0, 0, &part1, &bytes1, nullptr, nullptr, DSBLOCK_ENTIREBUFFER), DS_OK);
    EXPECT_EQ(std::vector<BYTE>(static_cast<BYTE*>(part1), static_cast<BYTE*>(part1) + bytes1),
              std::vector<BYTE>({0x83, 0x84, 0x80, 0x81, 0x82}));
    ASSERT_EQ(buffer->Unlock(part1, bytes1, nullptr, 0), DS_OK);
}

TEST_F(DSoundMixerTest, VolumePanAndFrequencyControls) {
    // The buffers must be made with these flags, or the setters answer DSERR_CONTROLUNAVAIL as
    // RefusesWhatItCannotDo checks.
    const DWORD controls = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_CTRLFREQUENCY;
    struct Case {
        const char* name;
        LONG volume, pan;
        DWORD frequency;
        Samples expected; // stereo output of the samples 10000, 20000
    };
    // Volume and pan are in hundredths of a decibel: -2000 is -20 dB, a factor of ten, so 10000
    // becomes 1000. DSBPAN_RIGHT silences the left channel and a pan of -2000 lowers the right by
    // 20 dB. Frequency 0 keeps the format's rate; 11025 against 22050 output gives each sample two
    // frames, the second interpolated halfway, so 15000 lies between 10000 and 20000.
    const Case cases[] = {
        {"as made", 0, 0, 0, {10000, 10000, 20000, 20000}},
        {"-20 dB", -2000, 0, 0, {1000, 1000, 2000, 2000}},
        {"silent", DSBVOLUME_MIN, 0, 0, {0, 0, 0, 0}},
        {"right only", 0, DSBPAN_RIGHT, 0, {0, 10000, 0, 20000}},
        {"left -20 dB", 0, -2000, 0, {10000, 1000, 20000, 2000}},
        {"half speed", 0, 0, 11025, {10000, 10000, 15000, 15000}},
    };
    SetOutput(22050, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LPDIRECTSOUNDBUFFER buffer = Make(Pcm(1, 22050, 16), S16({10000, 20000}), controls);
        ASSERT_NE(buffer, nullptr);
        ASSERT_EQ(buffer->SetVolume(c.volume), DS_OK);
        ASSERT_EQ(buffer->SetPan(c.pan), DS_OK);
        ASSERT_EQ(buffer->SetFrequency(c.frequency), DS_OK);
        buffer->Play(0, 0, 0);
        EXPECT_EQ(Render(2), c.expected);
        // Each buffer stays alive until TearDown, so stopping it keeps it out of the next case's
        // output.
        buffer->Stop();
    }
}

TEST_F(DSoundMixerTest, LostBuffersRefuseToPlayUntilRestored) {
    LPDIRECTSOUNDBUFFER buffer = Make(Pcm(1, 22050, 16), S16({5, 6}));
    buffer->Play(0, 0, DSBPLAY_LOOPING);
    // The second argument sets how many Restore calls fail before one succeeds: with 2, the first
    // two return DSERR_BUFFERLOST and the third DS_OK. A lost buffer plays nothing, even one that
    // was looping, and refuses Play and Lock.
    DSoundLoseBuffers(m_device, 2);
    EXPECT_EQ(Status(buffer), DSBSTATUS_BUFFERLOST);
    EXPECT_EQ(Render(2), Samples({0, 0}));
    EXPECT_EQ(buffer->Play(0, 0, 0), DSERR_BUFFERLOST);
    LPVOID part = nullptr;
    DWORD bytes = 0;
    EXPECT_EQ(buffer->Lock(0, 4, &part, &bytes, nullptr, nullptr, 0), DSERR_BUFFERLOST);

    EXPECT_EQ(buffer->Restore(), DSERR_BUFFERLOST);
    EXPECT_EQ(buffer->Restore(), DSERR_BUFFERLOST);
    EXPECT_EQ(buffer->Restore(), DS_OK);
    EXPECT_EQ(Status(buffer), 0u);
    buffer->Play(0, 0, 0);
    EXPECT_EQ(Render(2), Samples({0x5555, 0x5555})) << "the memory comes back without its contents";

    // With -1 the test expects Restore never to succeed, checked over 50 tries.
    DSoundLoseBuffers(m_device, -1);
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(buffer->Restore(), DSERR_BUFFERLOST);
}

TEST_F(DSoundMixerTest, RefusesWhatItCannotDo) {
    // Creates and at once releases a buffer, so only the result code of CreateSoundBuffer is
    // compared.
    auto create = [&](DSBUFFERDESC desc) {
        LPDIRECTSOUNDBUFFER buffer = nullptr;
        const HRESULT result = m_device->CreateSoundBuffer(&desc, &buffer, nullptr);
        if (buffer)
            buffer->Release();
        return result;
    };
    WAVEFORMATEX good = Pcm(1, 22050, 16);
    // Returns a copy of the good format with one change applied, so each bad case differs from a
    // valid format in a single respect.
    auto with = [&](auto change) {
        WAVEFORMATEX format = good;
        change(format);
        return format;
    };
    WAVEFORMATEX adpcm = with([](WAVEFORMATEX& f) { f.wFormatTag = 2; });
    WAVEFORMATEX bits24 = with([](WAVEFORMATEX& f) { f = Pcm(1, 22050, 24); });
    WAVEFORMATEX channels3 = with([](WAVEFORMATEX& f) { f = Pcm(3, 22050, 16); });
    WAVEFORMATEX slow = with([](WAVEFORMATEX& f) { f = Pcm(1, 50, 16); });
    WAVEFORMATEX misaligned = with([](WAVEFORMATEX& f) { f.nBlockAlign = 4; });
    // Wraps the good format in WAVEFORMATEXTENSIBLE; a cbSize of 22 is the full size of the
    // extension, while 6 cuts it short.
    auto extensible = [&](const GUID& subFormat, WORD validBits, WORD extra) {
        WAVEFORMATEXTENSIBLE format{good, {validBits}, 0x4, subFormat};
        format.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
        format.Format.cbSize = extra;
        return format;
    };
    WAVEFORMATEXTENSIBLE pcm = extensible(KSDATAFORMAT_SUBTYPE_PCM, 16, 22);
    WAVEFORMATEXTENSIBLE fewerBits = extensible(KSDATAFORMAT_SUBTYPE_PCM, 12, 22);
    WAVEFORMATEXTENSIBLE moreBits = extensible(KSDATAFORMAT_SUBTYPE_PCM, 20, 22);
    WAVEFORMATEXTENSIBLE floats = extensible(KSDATAFORMAT_SUBTYPE_IEEE_FLOAT, 16, 22);
    WAVEFORMATEXTENSIBLE cut = extensible(KSDATAFORMAT_SUBTYPE_PCM, 16, 6);
    struct Case {
        const char* name;
        DSBUFFERDESC desc;
        HRESULT expected;
    };
    const DWORD size = sizeof(DSBUFFERDESC);
    // The 24-bit and 3-channel cases use 66 bytes, a multiple of their block sizes 3 and 6, so the
    // buffer size is valid and only the format can cause DSERR_BADFORMAT.
    const Case cases[] = {
        {"good", {size, 0, 64, 0, &good, GUID_NULL}, DS_OK},
        {"no format", {size, 0, 64, 0, nullptr, GUID_NULL}, DSERR_INVALIDPARAM},
        {"too small", {size, 0, 3, 0, &good, GUID_NULL}, DSERR_INVALIDPARAM},
        {"wrong size field", {size - 4, 0, 64, 0, &good, GUID_NULL}, DSERR_INVALIDPARAM},
        {"not PCM", {size, 0, 64, 0, &adpcm, GUID_NULL}, DSERR_BADFORMAT},
        {"24 bits", {size, 0, 66, 0, &bits24, GUID_NULL}, DSERR_BADFORMAT},
        {"3 channels", {size, 0, 66, 0, &channels3, GUID_NULL}, DSERR_BADFORMAT},
        {"50 Hz", {size, 0, 64, 0, &slow, GUID_NULL}, DSERR_BADFORMAT},
        {"block size", {size, 0, 64, 0, &misaligned, GUID_NULL}, DSERR_BADFORMAT},
        {"extensible PCM", {size, 0, 64, 0, &pcm.Format, GUID_NULL}, DS_OK},
        {"extensible PCM, fewer valid bits", {size, 0, 64, 0, &fewerBits.Format, GUID_NULL}, DS_OK},
        {"extensible PCM, more valid bits than bits",
         {size, 0, 64, 0, &moreBits.Format, GUID_NULL},
         DSERR_BADFORMAT},
        {"extensible float", {size, 0, 64, 0, &floats.Format, GUID_NULL}, DSERR_BADFORMAT},
        {"extensible header cut short", {size, 0, 64, 0, &cut.Format, GUID_NULL}, DSERR_BADFORMAT},
        {"3D", {size, DSBCAPS_CTRL3D, 64, 0, &good, GUID_NULL}, DSERR_UNSUPPORTED},
        {"primary with bytes",
         {size, DSBCAPS_PRIMARYBUFFER, 64, 0, nullptr, GUID_NULL},
         DSERR_INVALIDPARAM},
    };
    for (const Case& c : cases)
        EXPECT_EQ(create(c.desc), c.expected) << c.name;

    LPDIRECTSOUNDBUFFER plain = Make(good, S16({1, 2}));
    LPDIRECTSOUNDBUFFER effects = Make(good, S16({1, 2}), DSBCAPS_CTRLFX);
    LPDIRECTSOUNDBUFFER duplicate = nullptr;
    // A buffer made with DSBCAPS_CTRLFX cannot be duplicated.
    EXPECT_EQ(m_device->DuplicateSoundBuffer(effects, &duplicate), DSERR_INVALIDCALL);
    // plain was made without control flags, so each setter answers DSERR_CONTROLUNAVAIL; SetFormat
    // is refused on a secondary buffer.
    EXPECT_EQ(plain->SetVolume(0), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(plain->SetPan(0), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(plain->SetFrequency(0), DSERR_CONTROLUNAVAIL);
    EXPECT_EQ(plain->SetFormat(&good), DSERR_INVALIDCALL);
    // Play's second argument must be 0; a position of 4 equals the size of this two-sample buffer
    // and so lies past its last byte.
    EXPECT_EQ(plain->Play(0, 1, 0), DSERR_INVALIDPARAM);
    EXPECT_EQ(plain->SetCurrentPosition(4), DSERR_INVALIDPARAM);
    EXPECT_EQ(m_device->SetCooperativeLevel(nullptr, DSSCL_PRIORITY), DSERR_INVALIDPARAM);

    // At DSSCL_NORMAL the primary buffer can still be made, but changing its format needs
    // DSSCL_PRIORITY, the level SetUp had set.
    ASSERT_EQ(m_device->SetCooperativeLevel(TestWindow(), DSSCL_NORMAL), DS_OK);
    DSBUFFERDESC primaryDesc{size, DSBCAPS_PRIMARYBUFFER, 0, 0, nullptr, GUID_NULL};
    LPDIRECTSOUNDBUFFER primary = nullptr;
    ASSERT_EQ(m_device->CreateSoundBuffer(&primaryDesc, &primary, nullptr), DS_OK);
    EXPECT_EQ(primary->SetFormat(&good), DSERR_PRIOLEVELNEEDED);
    primary->Release();
}

TEST_F(DSoundMixerTest, ObjectsAreCountedAndOutliveEachOther) {
    LPDIRECTSOUNDBUFFER buffer = Make(Pcm(1, 22050, 16), S16({1, 2}));
    // Each object starts with the one reference the fixture holds.
    EXPECT_EQ(buffer->AddRef(), 2u);
    EXPECT_EQ(buffer->Release(), 1u);
    EXPECT_EQ(m_device->AddRef(), 2u);
    EXPECT_EQ(m_device->Release(), 1u);

    // The device may go first: its buffers stay usable.
    EXPECT_EQ(m_device->Release(), 0u);
    // Cleared so TearDown does not release the device a second time; the buffer is still in
    // m_buffers and TearDown releases it.
    m_device = nullptr;
    EXPECT_EQ(buffer->Play(0, 0, 0), DS_OK);
    EXPECT_EQ(Status(buffer), DSBSTATUS_PLAYING);
}
