/*
 * Tests HGWaveReader directly against wave files in a ScopedFolder and against program resources.
 * Open must parse a RIFF WAVE file's format and find its data chunk. GetSize gives the chunk's
 * declared size, and Read hands out data piece by piece until it reports zero bytes. ResetFile
 * rewinds so the same bytes come again. A failed Open prints the name as given plus a reason to
 * stderr, and leaves the reader with no format and refusing reads.
 */
#include "engine/sound/HGWaveReader.h"

#include "platform/win32/Resource.h"
#include "platform/win32/Unknown.h"
#include "tests/engine/sound/WaveFixtures.h"
#include "tests/support/DamagedFile.h"

#include <gtest/gtest.h>

namespace {

// Five bytes, an odd length.
const Bytes kPcm8 = {0x10, 0x20, 0x30, 0x40, 0x50};

// Reads pieces of `piece` bytes until a read returns none, keeping only the count each read
// reports. Every call, including the last empty one, must return S_OK, so reading at the end is
// not an error.
Bytes ReadAll(HGWaveReader& reader, DWORD piece) {
    Bytes all;
    for (;;) {
        Bytes part(piece);
        DWORD read = 0;
        EXPECT_EQ(reader.Read(part.data(), piece, &read), S_OK);
        if (read == 0)
            return all;
        all.insert(all.end(), part.begin(), part.begin() + read);
    }
}

} // namespace

TEST(HGWaveReaderTest, ReadsFormatAndDataOfWellFormedWaves) {
    struct Case {
        const char* name;
        Bytes file;
        uint16_t tag, channels, bits, extra;
        uint32_t rate;
        Bytes data;
    };
    const Bytes pcm16 = Samples16({1, -1, 300, -300});
    // The third case puts a LIST chunk and an unknown chunk with a three-byte body before the
    // data, and a LIST after it; the reader must skip all of them.
    const Case cases[] = {
        {"8-bit mono 11025", Wave(1, 11025, 8, kPcm8), 1, 1, 8, 0, 11025, kPcm8},
        {"16-bit stereo 44100", Wave(2, 44100, 16, pcm16), 1, 2, 16, 0, 44100, pcm16},
        {"LIST and odd chunks before data, LIST after",
         Riff("WAVE", Concat({Chunk("LIST", Text("INFOx")),
                              Chunk("fmt ", FormatData(1, 1, 22050, 8)), Chunk("junk", Text("odd")),
                              Chunk("data", kPcm8), Chunk("LIST", Text("INFOtrailing"))})),
         1, 1, 8, 0, 22050, kPcm8},
        {"PCM with an 18-byte fmt chunk",
         Riff("WAVE",
              Concat({Chunk("fmt ", FormatData(1, 1, 22050, 8, Bytes{})), Chunk("data", kPcm8)})),
         1, 1, 8, 0, 22050, kPcm8},
        {"format with extra bytes",
         Riff("WAVE", Concat({Chunk("fmt ", FormatData(2, 1, 22050, 4, Bytes(32, 7))),
                              Chunk("data", kPcm8)})),
         2, 1, 4, 32, 22050, kPcm8},
    };
    ScopedFolder folder("wave_reader");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("wav/Sound.wav", c.file);
        HGWaveReader reader;
        // The file was written as wav/Sound.wav; opening it as WAV\\sound.wav must still find it
        // despite the different case and separator.
        ASSERT_EQ(reader.Open("WAV\\sound.wav", nullptr, WAVEFILE_READ), S_OK);
        const WAVEFORMATEX* format = reader.GetFormat();
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->wFormatTag, c.tag);
        EXPECT_EQ(format->nChannels, c.channels);
        EXPECT_EQ(format->nSamplesPerSec, c.rate);
        EXPECT_EQ(format->wBitsPerSample, c.bits);
        EXPECT_EQ(format->cbSize, c.extra);
        if (c.extra) {
            // The extra bytes follow the WAVEFORMATEX structure in the same block, so format + 1
            // points at them; the last of the 32 must be the 7 that was written.
            EXPECT_EQ(reinterpret_cast<const BYTE*>(format + 1)[c.extra - 1], 7);
        }
        EXPECT_EQ(reader.GetSize(), c.data.size());
        // Pieces of 3 split the 5- and 8-byte data unevenly, which tests the last short read;
        // pieces of 1000 take everything in one read.
        EXPECT_EQ(ReadAll(reader, 3), c.data);
        ASSERT_EQ(reader.ResetFile(), S_OK);
        EXPECT_EQ(ReadAll(reader, 1000), c.data) << "again after a rewind";
    }
}

TEST(HGWaveReaderTest, RefusesMalformedWavesNamingTheFile) {
    const Bytes fmt = Chunk("fmt ", FormatData(1, 1, 22050, 8));
    const Bytes good = Wave(1, 22050, 8, kPcm8);
    struct Case {
        const char* name;
        Bytes file;
        const char* reason;
        Stands stands = Stands::FILE;
    };
    // The good file is 12 bytes of RIFF header, 8 of chunk header, then 16 of format. Cutting it
    // to 10 bytes stops inside the RIFF header; cutting it to 30 leaves 10 of the 16 format bytes.
    const Case cases[] = {
        {"missing", {}, "there is no such file or resource", Stands::NOTHING},
        {"folder", {}, "it is no regular file", Stands::FOLDER},
        {"named pipe", {}, "it is no regular file", Stands::PIPE},
        {"empty", {}, "not a RIFF WAVE file"},
        {"garbage", Bytes(300, 0xA5), "not a RIFF WAVE file"},
        {"big-endian RIFX", Riff("WAVE", Concat({fmt, Chunk("data", kPcm8)}), "RIFX"),
         "not a RIFF WAVE file"},
        {"another form", Riff("WAVF", Concat({fmt, Chunk("data", kPcm8)})), "not a RIFF WAVE file"},
        {"cut in the header", Bytes(good.begin(), good.begin() + 10), "not a RIFF WAVE file"},
        {"no fmt chunk", Riff("WAVE", Chunk("data", kPcm8)), "no \"fmt \" chunk"},
        {"fmt of 14 bytes", Riff("WAVE", Concat({Chunk("fmt ", Bytes(14)), Chunk("data", kPcm8)})),
         "shorter than 16 bytes"},
        {"fmt cut by the end of the file", Bytes(good.begin(), good.begin() + 30),
         "\"fmt \" chunk is cut short"},
        {"other format in 16 bytes",
         Riff("WAVE", Concat({Chunk("fmt ", FormatData(2, 1, 22050, 4)), Chunk("data", kPcm8)})),
         "no room for the size of the format's extra bytes"},
        {"extra bytes beyond the chunk",
         Riff("WAVE", Concat({Chunk("fmt ", Concat({FormatData(2, 1, 22050, 4), Le16(40)})),
                              Chunk("data", kPcm8)})),
         "extra bytes run past"},
        {"no data chunk", Riff("WAVE", fmt), "no \"data\" chunk"},
    };
    ScopedFolder folder("wave_reader_bad");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts at the path whatever the case's Stands names, using the case's bytes when that is a
        // file.
        ASSERT_TRUE(PutDamaged("wav/bad.wav", c.stands, std::string(c.file.begin(), c.file.end())));
        HGWaveReader reader;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(reader.Open("wav\\bad.wav", nullptr, WAVEFILE_READ), E_FAIL);
        const std::string message = ::testing::internal::GetCapturedStderr();
        // The message names the file exactly as it was passed, backslash included.
        EXPECT_NE(message.find("wav\\bad.wav"), std::string::npos) << message;
        EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        EXPECT_EQ(reader.GetFormat(), nullptr);
        DWORD read = 1;
        BYTE byte;
        // After a failed Open, Read still refuses with CO_E_NOTINITIALIZED instead of reading.
        EXPECT_EQ(reader.Read(&byte, 1, &read), CO_E_NOTINITIALIZED);
    }
}

// A file that ends inside its data chunk keeps the chunk's size; reading gives the bytes
// there are, after every rewind.
TEST(HGWaveReaderTest, ADataChunkRunningPastTheEndGivesWhatThereIs) {
    const Bytes data = {0x10, 0x20, 0x30, 0x40};
    const Bytes whole = Wave(1, 22050, 8, data);
    const Bytes fmt = Chunk("fmt ", FormatData(1, 1, 22050, 8));
    struct Case {
        const char* name;
        Bytes file;
        DWORD size;
        Bytes there;
    };
    // whole is 48 bytes: a 44-byte header, then 4 data bytes. Removing 1 byte leaves 3 data bytes;
    // removing 4 leaves the header alone, which still declares 4.
    const Case cases[] = {
        {"cut short", Bytes(whole.begin(), whole.end() - 1), 4, {0x10, 0x20, 0x30}},
        {"claiming more than the file",
         Riff("WAVE", Concat({fmt, Chunk("data", data, 0x10000000)})), 0x10000000, data},
        {"cut right after the chunk header", Bytes(whole.begin(), whole.end() - 4), 4, {}},
    };
    ScopedFolder folder("wave_reader_cut");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes("wav/cut.wav", c.file);
        HGWaveReader reader;
        ASSERT_EQ(reader.Open("wav\\cut.wav", nullptr, WAVEFILE_READ), S_OK);
        // GetSize keeps the declared size, 0x10000000 in the second case, even though only four
        // bytes follow.
        EXPECT_EQ(reader.GetSize(), c.size);
        EXPECT_EQ(ReadAll(reader, 3), c.there);
        ASSERT_EQ(reader.ResetFile(), S_OK);
        EXPECT_EQ(ReadAll(reader, 100), c.there);
    }
}

TEST(HGWaveReaderTest, FallsBackToWaveThenWavResources) {
    ScopedFolder folder("wave_reader_resource");
    const Bytes wave = Wave(1, 22050, 8, {1, 2});
    const Bytes wav = Wave(1, 22050, 8, {3, 4, 5});
    const Bytes file = Wave(1, 22050, 8, {6});

    HGWaveReader reader;
    ::testing::internal::CaptureStderr();
    // With neither a file nor a resource, Open fails.
    EXPECT_EQ(reader.Open("wav\\only_resource.wav", nullptr, WAVEFILE_READ), E_FAIL);
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no such file or resource"),
              std::string::npos);

    // A resource of type wav whose name is in upper case is found by the lower-case backslash
    // name.
    AddProgramResource("WAV\\ONLY_RESOURCE.WAV", "wav", wav);
    // The same reader is reopened each time, so Open replaces whatever it held before.
    ASSERT_EQ(reader.Open("wav\\only_resource.wav", nullptr, WAVEFILE_READ), S_OK);
    EXPECT_EQ(ReadAll(reader, 10), Bytes({3, 4, 5}));

    // Once a WAVE resource with the same name exists, it is read in place of the wav one.
    AddProgramResource("wav\\only_resource.wav", "WAVE", wave);
    ASSERT_EQ(reader.Open("wav\\only_resource.wav", nullptr, WAVEFILE_READ), S_OK);
    EXPECT_EQ(ReadAll(reader, 10), Bytes({1, 2}));

    WriteBytes("wav/only_resource.wav", file);
    ASSERT_EQ(reader.Open("wav\\only_resource.wav", nullptr, WAVEFILE_READ), S_OK);
    EXPECT_EQ(ReadAll(reader, 10), Bytes({6})) << "a file comes before the resources";

    // Only reading is supported; asking to write returns E_NOTIMPL.
    EXPECT_EQ(reader.Open("wav\\only_resource.wav", nullptr, WAVEFILE_WRITE), E_NOTIMPL);
}
