/*
 * Runs the same chunk-walking checks over a memory file and a disk file, chosen by the test
 * parameter. Opened makes the file from a byte image built with Riff, Chunk and Text; the tests
 * descend, read, ascend and seek through it with the mmio calls and compare offsets with the
 * layout in kFile's comment. Further cases use a parent that ends early, a chunk claiming more
 * bytes than exist and headers cut short, and MmioOpenTest checks the error codes of failed opens.
 */
#include "platform/win32/Mmio.h"

#include "tests/platform/win32/RiffBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

// RIFF "WAVE" holding: a LIST "INFO" chunk of odd size, an odd-sized unknown chunk, "fmt "
// and "data". Offsets: RIFF data 8; LIST at 12 (data 20, 9 bytes + pad); "odd " at 30
// (data 38, 3 bytes + pad); "fmt " at 42 (data 50, 16 bytes); "data" at 66 (data 74).
const Bytes kFile =
    Riff("WAVE", Concat({Chunk("LIST", Text("INFOabcde")), Chunk("odd ", Text("xyz")),
                         Chunk("fmt ", Text("0123456789abcdef")), Chunk("data", Text("DATA"))}));

enum class Kind { Memory, File };

// Opens `bytes` as a memory file, or as a disk file named with backslashes and another case.
class Opened {
public:
    // The memory file is opened on m_bytes, a copy Opened owns until its destructor closes the
    // file. The disk file is written under a mixed-case slash path and opened through a backslash
    // path in another case, so the lookup must ignore case.
    Opened(Kind kind, const Bytes& bytes) : m_bytes(bytes), m_folder("mmio") {
        if (kind == Kind::Memory) {
            MMIOINFO info{};
            info.fccIOProc = FOURCC_MEM;
            info.cchBuffer = LONG(m_bytes.size());
            info.pchBuffer = reinterpret_cast<HPSTR>(m_bytes.data());
            m_file = mmioOpenA(nullptr, &info, MMIO_ALLOCBUF | MMIO_READ);
        } else {
            WriteBytes("wav/Sub/test.wav", m_bytes);
            // mmioOpenA takes a writable name, so a char array is used instead of a literal.
            char name[] = "WAV\\sub\\Test.WAV";
            m_file = mmioOpenA(name, nullptr, MMIO_ALLOCBUF | MMIO_READ);
        }
    }
    ~Opened() {
        if (m_file)
            mmioClose(m_file, 0);
    }
    HMMIO Get() const { return m_file; }

private:
    Bytes m_bytes;
    ScopedFolder m_folder;
    HMMIO m_file = nullptr;
};

class MmioTest : public ::testing::TestWithParam<Kind> {};

// mmioRead returns -1 on failure; clamping to 0 keeps resize from a negative count, so both a
// failed read and a read at the end give "".
std::string ReadText(HMMIO file, LONG count) {
    std::string text(size_t(count), '\0');
    text.resize(size_t(std::max<LONG>(0, mmioRead(file, text.data(), count))));
    return text;
}

} // namespace

TEST_P(MmioTest, WalksChunksSkippingUnknownOnesAndPadBytes) {
    Opened opened(GetParam(), kFile);
    HMMIO file = opened.Get();
    ASSERT_NE(file, nullptr);

    MMCKINFO riff{};
    riff.fccType = mmioFOURCC('W', 'A', 'V', 'E');
    ASSERT_EQ(mmioDescend(file, &riff, nullptr, MMIO_FINDRIFF), MMSYSERR_NOERROR);
    EXPECT_EQ(riff.ckid, FOURCC_RIFF);
    EXPECT_EQ(riff.cksize, kFile.size() - 8);
    EXPECT_EQ(riff.dwDataOffset, 8u);
    // Past the RIFF header and its "WAVE" form type the position is 12.
    EXPECT_EQ(mmioSeek(file, 0, SEEK_CUR), 12);

    MMCKINFO format{};
    format.ckid = mmioFOURCC('f', 'm', 't', ' ');
    // The search starts at 12 and skips "LIST" (to 30: 9 bytes plus a pad byte) and "odd " (to 42:
    // 3 plus pad) before reaching "fmt ".
    ASSERT_EQ(mmioDescend(file, &format, &riff, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    EXPECT_EQ(format.cksize, 16u);
    EXPECT_EQ(format.dwDataOffset, 50u);
    EXPECT_EQ(ReadText(file, 4), "0123");
    // Ascending after only four bytes read still moves past the whole 16-byte chunk, to "data" at
    // 66.
    ASSERT_EQ(mmioAscend(file, &format, 0), MMSYSERR_NOERROR);

    MMCKINFO next{};
    // With no flags, Descend takes whichever chunk comes next.
    ASSERT_EQ(mmioDescend(file, &next, &riff, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(next.ckid, mmioFOURCC('d', 'a', 't', 'a'));
    EXPECT_EQ(next.dwDataOffset, 74u);
    // Asking for 100 bytes returns only the 4 left in the file; the next read finds nothing.
    EXPECT_EQ(ReadText(file, 100), "DATA");
    EXPECT_EQ(ReadText(file, 100), "");

    MMCKINFO list{};
    list.fccType = mmioFOURCC('I', 'N', 'F', 'O');
    ASSERT_EQ(mmioSeek(file, 12, SEEK_SET), 12);
    // FINDLIST matches on the form type, so the data offset 20 points at "INFO" and reading begins
    // after it with "abcde".
    ASSERT_EQ(mmioDescend(file, &list, &riff, MMIO_FINDLIST), MMSYSERR_NOERROR);
    EXPECT_EQ(list.dwDataOffset, 20u);
    EXPECT_EQ(ReadText(file, 5), "abcde");
    ASSERT_EQ(mmioAscend(file, &list, 0), MMSYSERR_NOERROR);
    // Ascending from LIST skips the rest of its 9 data bytes and the pad: 20 + 9 = 29, rounded up
    // to 30.
    EXPECT_EQ(mmioSeek(file, 0, SEEK_CUR), 30);

    MMCKINFO missing{};
    missing.ckid = mmioFOURCC('n', 'o', 'n', 'e');
    EXPECT_EQ(mmioDescend(file, &missing, &riff, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
    EXPECT_EQ(mmioSeek(file, 0, SEEK_END), LONG(kFile.size()));
}

TEST_P(MmioTest, SearchStopsAtTheEndOfTheParentAndOfTheFile) {
    // The RIFF chunk claims to end before "data"; a chunk claims more bytes than there are.
    const Bytes file =
        Concat({Riff("WAVE", Chunk("fmt ", Bytes(16)), "RIFF", 4 + 24), Chunk("data", Text("ab")),
                Chunk("huge", Text("cd"), 0x7FFFFF00u), Chunk("tail", Text("ef"))});
    Opened opened(GetParam(), file);
    ASSERT_NE(opened.Get(), nullptr);
    MMCKINFO riff{};
    ASSERT_EQ(mmioDescend(opened.Get(), &riff, nullptr, 0), MMSYSERR_NOERROR);

    MMCKINFO data{};
    data.ckid = mmioFOURCC('d', 'a', 't', 'a');
    // The RIFF size of 4 + 24 covers only "WAVE" and the 24-byte "fmt " chunk, so a search bounded
    // by that parent stops before "data".
    EXPECT_EQ(mmioDescend(opened.Get(), &data, &riff, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
    ASSERT_EQ(mmioSeek(opened.Get(), 12, SEEK_SET), 12);
    // From offset 12 with no parent the search runs past the RIFF chunk's end and finds "data".
    ASSERT_EQ(mmioDescend(opened.Get(), &data, nullptr, MMIO_FINDCHUNK), MMSYSERR_NOERROR);
    ASSERT_EQ(mmioAscend(opened.Get(), &data, 0), MMSYSERR_NOERROR);

    MMCKINFO tail{};
    tail.ckid = mmioFOURCC('t', 'a', 'i', 'l');
    // Skipping "huge" by its claimed size overshoots the file, so "tail" is not found and nothing
    // is left to read.
    EXPECT_EQ(mmioDescend(opened.Get(), &tail, nullptr, MMIO_FINDCHUNK), MMIOERR_CHUNKNOTFOUND);
    EXPECT_EQ(ReadText(opened.Get(), 10), "");
}

TEST_P(MmioTest, CutShortChunkHeadersAreNotFound) {
    // Each length is shorter than the 12 bytes of a RIFF header with its form type.
    for (size_t length : {size_t(0), size_t(3), size_t(7), size_t(11)}) {
        SCOPED_TRACE(length);
        const Bytes cut(kFile.begin(), kFile.begin() + std::ptrdiff_t(length));
        // An empty image is replaced by one zero byte so the open, which is asserted, has data;
        // one byte still holds no chunk header.
        Opened opened(GetParam(), cut.empty() ? Bytes{0} : cut);
        ASSERT_NE(opened.Get(), nullptr);
        MMCKINFO riff{};
        EXPECT_NE(mmioDescend(opened.Get(), &riff, nullptr, 0), MMSYSERR_NOERROR);
    }
}

// Names the instances Memory and File so a failing test's name shows which kind of file it used.
INSTANTIATE_TEST_SUITE_P(MemoryAndFile, MmioTest, ::testing::Values(Kind::Memory, Kind::File),
                         [](const auto& info) {
                             return info.param == Kind::Memory ? "Memory" : "File";
                         });

TEST(MmioOpenTest, RefusesWhatItCannotOpen) {
    ScopedFolder folder("mmio_open");
    char missing[] = "wav\\missing.wav";
    MMIOINFO info{};
    EXPECT_EQ(mmioOpenA(missing, &info, MMIO_READ), nullptr);
    EXPECT_EQ(info.wErrorRet, MMIOERR_FILENOTFOUND);

    std::filesystem::create_directories("wav/folder.wav");
    // A named pipe is a path that exists but is not a regular file, like the folder above, and
    // both must be refused.
    ASSERT_EQ(::mkfifo("wav/pipe.wav", 0600), 0);
    for (const char* name : {"wav\\folder.wav", "wav\\pipe.wav"}) {
        std::string path = name;
        EXPECT_EQ(mmioOpenA(path.data(), &info, MMIO_READ), nullptr) << name;
        EXPECT_EQ(info.wErrorRet, MMIOERR_CANNOTOPEN) << name;
    }

    WriteBytes("wav/there.wav", kFile);
    char there[] = "wav\\there.wav";
    // Only reading is supported: an existing file opened for writing, reading and writing, or
    // creation is refused.
    for (DWORD flags : {MMIO_WRITE, MMIO_READWRITE, MMIO_CREATE}) {
        EXPECT_EQ(mmioOpenA(there, &info, flags), nullptr) << flags;
        EXPECT_EQ(info.wErrorRet, MMSYSERR_NOTSUPPORTED);
    }

    MMIOINFO memory{};
    memory.fccIOProc = FOURCC_MEM;
    // A memory file with no buffer given is refused as an invalid parameter.
    EXPECT_EQ(mmioOpenA(nullptr, &memory, MMIO_READ), nullptr);
    EXPECT_EQ(memory.wErrorRet, MMSYSERR_INVALPARAM);
}
