/*
 * Exercises the class-library file layer: CFile opening, reading and seeking a real file named by
 * a lower-case, backslash-separated path; CMemFile growing and overwriting; and CArchive splitting
 * lines and reading bytes over a memory file. The fixture writes a ten-byte file before each disk
 * test. ReadLines pushes text through a rewound CMemFile into a loading archive whose buffer size
 * can be shrunk to force refills.
 */
#include "platform/classlib/CArchive.h"
#include "platform/classlib/CFile.h"
#include "platform/classlib/CMemFile.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <vector>

namespace {

class FileTest : public ::testing::Test {
protected:
    // Dat/Data.Bin holds exactly the ten bytes "0123456789", which every length, seek and read
    // expectation below counts on.
    void SetUp() override {
        std::filesystem::create_directories("Dat");
        std::ofstream("Dat/Data.Bin", std::ios::binary) << "0123456789";
    }
    ScratchFolder m_scratch{"classlib_file"};
};

// The rewind is needed because Write leaves the position at the end, and an archive made there
// would read nothing. Once ReadString returns false, the string it was given must be left empty.
std::vector<CString> ReadLines(const std::string& text, int bufferSize = 4096) {
    CMemFile file;
    file.Write(text.data(), static_cast<UINT>(text.size()));
    file.SeekToBegin();
    CArchive archive(&file, CArchive::load, bufferSize);
    std::vector<CString> lines;
    CString line;
    while (archive.ReadString(line))
        lines.push_back(line);
    EXPECT_EQ(line, "");
    return lines;
}

} // namespace

TEST_F(FileTest, DiskFileReadsAndSeeksByWindowsPath) {
    CFile file;
    // The name differs from the file on disk in case and separator, yet the open must find
    // Dat/Data.Bin.
    ASSERT_TRUE(file.Open("dat\\data.bin", CFile::modeRead | CFile::shareDenyNone));
    EXPECT_EQ(file.GetLength(), 10u);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, 4), 4u);
    EXPECT_STREQ(buffer, "0123");
    // Four bytes read put the position at 4, so 2 from the current position gives 6.
    EXPECT_EQ(file.Seek(2, CFile::current), 6u);
    EXPECT_EQ(file.Read(buffer, 16), 4u);
    EXPECT_EQ(std::string(buffer, 4), "6789");
    EXPECT_EQ(file.Read(buffer, 16), 0u);
    // 10 - 3 gives 7. Then 7 - 8 would be -1, so that seek is refused with ULONGLONG(-1) and the
    // position stays 7.
    EXPECT_EQ(file.Seek(-3, CFile::end), 7u);
    EXPECT_EQ(file.Seek(-8, CFile::current), ULONGLONG(-1));
    EXPECT_EQ(file.GetPosition(), 7u);
    // A seek past the end is allowed, and reading there yields nothing.
    EXPECT_EQ(file.Seek(20, CFile::begin), 20u);
    EXPECT_EQ(file.Read(buffer, 16), 0u);
}

TEST_F(FileTest, OpenFailsForMissingFilesFoldersPipesAndWriting) {
    // The pipe has no writer, so an open that waited for one would hang the test.
    ASSERT_EQ(::mkfifo("Dat/Pipe.bin", 0600), 0);
    const std::pair<const char*, UINT> cases[] = {
        {"dat\\missing.bin", CFile::modeRead},
        {"dat", CFile::modeRead},
        {"dat\\pipe.bin", CFile::modeRead}, // no writer: opening must not wait for one
        {"/dev/null", CFile::modeRead},
        {"", CFile::modeRead},
        {"dat\\data.bin", CFile::modeWrite},
        {"dat\\data.bin", CFile::modeCreate | CFile::modeReadWrite},
    };
    for (const auto& [name, flags] : cases) {
        SCOPED_TRACE(name);
        CFile file;
        EXPECT_FALSE(file.Open(name, flags));
        // A failed open must leave the object reporting zero length.
        EXPECT_EQ(file.GetLength(), 0u);
    }
}

TEST(MemFileTest, WritesGrowAndOverwrite) {
    CMemFile file;
    file.Write("abcdef", 6);
    file.Seek(2, CFile::begin);
    // Written at position 2, the five bytes replace "cdef" and add one: 2 + 5 = 7 bytes, with the
    // position at 7.
    file.Write("XYZWV", 5);
    EXPECT_EQ(file.GetLength(), 7u);
    EXPECT_EQ(file.GetPosition(), 7u);
    file.SeekToBegin();
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 8), 7u);
    EXPECT_STREQ(buffer, "abXYZWV");
    // A negative absolute seek is refused and leaves the position at 7.
    EXPECT_EQ(file.Seek(-1, CFile::begin), ULONGLONG(-1));
    EXPECT_EQ(file.GetPosition(), 7u);
    EXPECT_EQ(file.SeekToEnd(), 7u);
    file.Close();
    // Closing a memory file discards its contents.
    EXPECT_EQ(file.GetLength(), 0u);
}

TEST(ArchiveTest, ReadStringSplitsLinesAsTheClassLibraryDoes) {
    struct Case {
        std::string text;
        std::vector<CString> lines;
    };
    // Only a carriage return right before a newline, or at the very end, is stripped; others stay
    // in the line. Empty text gives no lines, a last line without a newline is still returned, and
    // NUL bytes are kept.
    const Case cases[] = {
        {"", {}},
        {"one", {"one"}},
        {"one\n", {"one"}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"\n\n", {"", ""}},
        {"a\rb\r\r\n", {"a\rb\r"}},
        {"tail\r", {"tail"}},
        {std::string("nul\0byte\n", 9), {CString("nul\0byte", 8)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.text));
        EXPECT_EQ(ReadLines(c.text), c.lines);
    }
}

TEST(ArchiveTest, LinesAndBytesCrossBufferBoundaries) {
    std::string text;
    std::vector<CString> lines;
    for (int i = 0; i < 50; ++i) {
        lines.push_back(CString('a' + i % 26, i));
        text += lines.back() + "\r\n";
    }
    EXPECT_EQ(ReadLines(text, 16), lines);

    CMemFile file;
    file.Write(text.data(), static_cast<UINT>(text.size()));
    file.SeekToBegin();
    CArchive archive(&file, CArchive::load, 16);
    std::string bytes(text.size() + 10, '\0');
    // Asking for ten bytes more than exist must return only the count actually there.
    EXPECT_EQ(archive.Read(bytes.data(), static_cast<UINT>(bytes.size())), text.size());
    EXPECT_EQ(bytes.substr(0, text.size()), text);
}
