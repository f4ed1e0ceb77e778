/*
 * Exercises the profile reader and writer through their platform-style entry points against real
 * files in a scratch folder. It covers reads of strings and integers, defaults for missing,
 * damaged or oversized files, the read-once cache that trusts an unchanged size and time stamp,
 * removal of stale temporary files, and writes that keep every other byte of the file. Writes go
 * through an atomic replacement whose rename step can be swapped with SetAtomicRenameHook, which
 * lets a test make it fail. Where the code reports a refusal on standard error, the exact text is
 * captured and checked.
 */
#include "platform/win32/PrivateProfile.h"
#include "platform/win32/AtomicFile.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

class PrivateProfileTest : public ::testing::Test {
protected:
    // Clears any failing rename hook a test installed, so the next test's writes use the normal
    // rename even when an assertion ended this one early.
    void TearDown() override { SetAtomicRenameHook({}); }
    // Writes in binary mode so line ends such as \r\n reach the file byte for byte, which the
    // tests of CRLF handling depend on.
    static void Put(const std::string& text, const char* name = "settings.ini") {
        std::ofstream(name, std::ios::binary) << text;
    }
    // Reads the whole file back in binary mode, so tests can compare every byte, line ends and
    // zero bytes included.
    static std::string Contents(const char* name = "settings.ini") {
        std::ifstream in(name, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    // Reads through the backslash form of the relative path, so every read made with it also
    // checks that this spelling finds the same file as the plain name.
    static std::string Get(const char* section, const char* key, const char* fallback,
                           DWORD size = 512) {
        char buffer[512];
        GetPrivateProfileStringA(section, key, fallback, buffer, size, ".\\settings.ini");
        return buffer;
    }
    ScratchFolder m_dir{"profile"};
};

TEST_F(PrivateProfileTest, StringReadsValueOrDefaultCutToTheBuffer) {
    Put("[HGale]\r\nFullScreen=0\r\nName=abcdef\r\n");
    // Section and key match without regard to case: hgale and fullscreen find HGale and
    // FullScreen.
    EXPECT_EQ(Get("hgale", "fullscreen", "1"), "0");
    EXPECT_EQ(Get("HGale", "Missing", "dflt  "), "dflt"); // trailing blanks of the default go
    EXPECT_EQ(Get("HGale", "Missing", nullptr), "");
    EXPECT_EQ(Get("Other", "Name", "x"), "x");

    char buffer[4] = {'?', '?', '?', '?'};
    // The value abcdef is cut to fit a 4-byte buffer: three characters plus the terminating zero,
    // and the count returned is 3.
    EXPECT_EQ(GetPrivateProfileStringA("HGale", "Name", "", buffer, 4, "settings.ini"), 3u);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(GetPrivateProfileStringA("HGale", "Name", "", buffer, 0, "settings.ini"), 0u);
    EXPECT_EQ(buffer[0], 'a'); // a zero size writes nothing
}

// With no file at all, or with a folder under the profile's name, each read gives the default
// passed in.
TEST_F(PrivateProfileTest, MissingFileGivesDefaults) {
    EXPECT_EQ(Get("HGale", "FullScreen", "1"), "1");
    EXPECT_EQ(GetPrivateProfileIntA("HGale", "FullScreen", 1, "settings.ini"), 1u);
    fs::create_directory("folder.ini");
    EXPECT_EQ(GetPrivateProfileIntA("HGale", "FullScreen", 3, "folder.ini"), 3u);
}

// Each case puts something other than a readable profile under settings.ini and checks that both
// the integer and the string read fall back to their defaults; an ordinary open of a named pipe
// for reading blocks until a writer comes, so returning at all shows the reader does not wait.
TEST_F(PrivateProfileTest, DamagedFilesGiveDefaultsAndNeverWait) {
    const struct {
        const char* name;
        Stands stands;
        std::string text;
        const char* report; // on standard error; "" for none
    } cases[] = {
        {"empty", Stands::FILE, "", ""},
        {"cut inside the section's name", Stands::FILE, "[HGa", ""},
        {"cut inside the key", Stands::FILE, "[HGale]\nFullScr", ""},
        {"garbage", Stands::FILE, std::string(3000, '\xA5'), ""},
        {"folder", Stands::FOLDER, "", ""},
        {"named pipe", Stands::PIPE, "", ""},
        {"huge", Stands::FILE, "[HGale]\nFullScreen=0\n" + std::string(1 << 20, ';'),
         "settings.ini: larger than 1048576 bytes; its settings are not read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PutDamaged("settings.ini", c.stands, c.text));
        testing::internal::CaptureStderr();
        EXPECT_EQ(GetPrivateProfileIntA("HGale", "FullScreen", 7, "settings.ini"), 7u);
        EXPECT_EQ(Get("HGale", "FullScreen", "d"), "d");
        const std::string report = testing::internal::GetCapturedStderr();
        // Only the huge case must print: its 1 << 20 semicolons alone are 1048576 bytes, and the
        // section line pushes the file past the limit quoted in the report.
        EXPECT_EQ(report.empty(), *c.report == '\0') << report;
        // For the cases with no report, find of the empty string always succeeds at 0, so this
        // line checks the substring only for the huge case.
        EXPECT_NE(report.find(c.report), std::string::npos) << report;
    }
}

// A file unchanged since well before it was read is read once: key after key comes from the
// text read, until the file changes.
TEST_F(PrivateProfileTest, AnUnchangedFileIsReadOnce) {
    Put("[S]\nA=1\nB=2\n");
    const auto past = fs::file_time_type::clock::now() - std::chrono::hours(1);
    // Setting the time stamp an hour back makes the file count as unchanged since well before the
    // first read, the condition for its text to be kept.
    fs::last_write_time("settings.ini", past);
    EXPECT_EQ(GetPrivateProfileIntA("S", "A", 0, "settings.ini"), 1u);
    // Changed behind the reader's back without a trace: same size, same time stamp.
    Put("[S]\nA=3\nB=4\n");
    fs::last_write_time("settings.ini", past);
    // Both texts are twelve bytes long and the time stamp is set back to the same value, so
    // nothing marks the change and the kept text still gives B=2.
    EXPECT_EQ(GetPrivateProfileIntA("S", "B", 0, "settings.ini"), 2u);
    // A change the file shows is read.
    fs::last_write_time("settings.ini", past + std::chrono::seconds(1));
    // Moving the time stamp by one second is enough to make the reader take the new text, where B
    // is 4.
    EXPECT_EQ(GetPrivateProfileIntA("S", "B", 0, "settings.ini"), 4u);
    ASSERT_TRUE(WritePrivateProfileStringA("S", "A", "5", "settings.ini"));
    // After a write through this module the next read sees the written 5.
    EXPECT_EQ(GetPrivateProfileIntA("S", "A", 0, "settings.ini"), 5u);
}

// Replacements that never finished leave their temporary files; the first look at the file
// removes those a minute old, and nothing else.
TEST_F(PrivateProfileTest, StaleTemporaryFilesOfAReplacementAreRemoved) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    // The names cover each rule: settings.ini.Ab3xYz is an old regular file with a six-character
    // suffix and goes; Fresh1 keeps its new time stamp; long789 and ab have suffixes of seven and
    // two characters; other.ini belongs to another profile; Dir123 is a folder.
    for (const char* name : {"settings.ini.Ab3xYz", "settings.ini.Fresh1", "settings.ini.long789",
                             "settings.ini.ab", "other.ini.Ab3xYz", "settings.ini.Dir123"}) {
        if (std::string(name).ends_with("Dir123"))
            fs::create_directory(name);
        else
            Put("x", name);
        if (!std::string(name).ends_with("Fresh1"))
            fs::last_write_time(name, old);
    }
    // This single read is the first look at settings.ini; its return value does not matter here.
    GetPrivateProfileIntA("HGale", "FullScreen", 1, "settings.ini");
    std::set<std::string> left;
    for (const auto& entry : fs::directory_iterator(m_dir.Path()))
        left.insert(entry.path().filename().string());
    EXPECT_EQ(left, (std::set<std::string>{"settings.ini.Fresh1", "settings.ini.long789",
                                           "settings.ini.ab", "other.ini.Ab3xYz",
                                           "settings.ini.Dir123"}));
}

TEST_F(PrivateProfileTest, IntegersReadLikeThePlatform) {
    // Worked cases: 4294967297 is 2^32 + 1 and comes back as 1; -3 comes back in its unsigned
    // form; text that is not a number gives 0, while an empty value gives the default 77.
    const std::pair<const char*, UINT> cases[] = {
        {"0", 0},     {"1", 1},      {"  42  ", 42}, {"55zz", 55},   {"-3", UINT(-3)},  {"+8", 8},
        {"0x1F", 31}, {"0XfF", 255}, {"abc", 0},     {"\"12\"", 12}, {"4294967297", 1}, {"", 77},
    };
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text);
        Put(std::string("[HGale]\nFullScreen=") + text + "\n");
        EXPECT_EQ(GetPrivateProfileIntA("HGale", "FullScreen", 77, "settings.ini"), expected);
    }
}

TEST_F(PrivateProfileTest, GarbageFilesReadSafely) {
    // Since 131 is odd, i * 131 modulo 256 runs through all 256 byte values in each block of 256,
    // so the 4096 bytes hold every byte value sixteen times.
    std::string binary(4096, '\0');
    for (size_t i = 0; i < binary.size(); ++i)
        binary[i] = static_cast<char>((i * 131) & 0xFF);
    // The cases are arbitrary bytes, a value of 200000 digits, a value that is a single zero byte,
    // and a section name never closed.
    const std::string cases[] = {
        binary,
        "[HGale]\nFullScreen=" + std::string(200000, '9'),
        "[HGale]\nFullScreen=\0\n"s,
        "[HGale",
    };
    for (const auto& text : cases) {
        Put(text);
        Get("HGale", "FullScreen", "d");
        GetPrivateProfileIntA("HGale", "FullScreen", 5, "settings.ini");
        EXPECT_EQ(Contents(), text); // reading never changes the file
    }
    Put("[HGale]\nFullScreen=\0\n"s);
    EXPECT_EQ(Get("HGale", "FullScreen", "d"), ""); // the value ends at the zero byte
}

TEST_F(PrivateProfileTest, WriteCreatesAndKeepsEverythingElse) {
    EXPECT_TRUE(WritePrivateProfileStringA("HGale", "Difficulty", "AB", ".\\settings.ini"));
    EXPECT_EQ(Contents(), "[HGale]\nDifficulty=AB\n");

    // Existing CRLF text with a comment, a garbage line and an unended last line; the writes must
    // keep all of them.
    Put("; keep me\r\n[HGale]\r\nFullScreen=0\r\n\x01garbage\r\n[Barrec]\r\nPants=Q");
    EXPECT_TRUE(WritePrivateProfileStringA("hgale", "difficulty", "CD", "settings.ini"));
    EXPECT_TRUE(WritePrivateProfileStringA("Barrec", "Pants", "R", "settings.ini"));
    // The new key goes after the HGale section's last line, the garbage one, with the spelling
    // passed in and the file's CRLF line end; Pants is changed in place and its line stays
    // unended.
    EXPECT_EQ(Contents(), "; keep me\r\n[HGale]\r\nFullScreen=0\r\n\x01garbage\r\n"
                          "difficulty=CD\r\n[Barrec]\r\nPants=R");
    EXPECT_EQ(Get("HGale", "Difficulty", ""), "CD");
    EXPECT_EQ(GetPrivateProfileIntA("HGale", "FullScreen", 1, "settings.ini"), 0u);
}

TEST_F(PrivateProfileTest, WriteFindsTheFileWithoutRegardToCase) {
    // The file exists only as Settings.INI; the write must find and change it rather than create a
    // second file with the lower-case name.
    Put("[S]\nK=1\n", "Settings.INI");
    EXPECT_TRUE(WritePrivateProfileStringA("S", "K", "2", "settings.ini"));
    EXPECT_EQ(Contents("Settings.INI"), "[S]\nK=2\n");
    EXPECT_FALSE(fs::exists("settings.ini"));
}

TEST_F(PrivateProfileTest, FailedWritesChangeNothing) {
    Put("[S]\nK=old\n");
    // The hook fails every rename with ENOSPC, so the write fails at its last step and the old
    // text must remain.
    SetAtomicRenameHook([](const char*, const char*) {
        errno = ENOSPC;
        return -1;
    });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(WritePrivateProfileStringA("S", "K", "new", "settings.ini"));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "WritePrivateProfileStringA: settings.ini cannot be written: " +
                  std::string(std::strerror(ENOSPC)) + "\n");
    SetAtomicRenameHook({});
    EXPECT_EQ(Contents(), "[S]\nK=old\n");

    // Each of these is refused: a value holding a line break, a missing section name and a folder
    // path that does not exist.
    EXPECT_FALSE(WritePrivateProfileStringA("S", "K", "a\r\nb", "settings.ini"));
    EXPECT_FALSE(WritePrivateProfileStringA(nullptr, "K", "v", "settings.ini"));
    EXPECT_FALSE(WritePrivateProfileStringA("S", "K", "v", "no\\such\\folder\\settings.ini"));
    // What stands in the file's place is never waited on nor replaced, and the refusal says so.
    for (const auto& [name, stands] :
         {std::pair("folder.ini", Stands::FOLDER), std::pair("pipe.ini", Stands::PIPE)}) {
        ASSERT_TRUE(PutDamaged(name, stands));
        testing::internal::CaptureStderr();
        EXPECT_FALSE(WritePrivateProfileStringA("S", "K", "v", name));
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "WritePrivateProfileStringA: "s + name +
                      " cannot be read (no regular file, or too large), so it is not written\n");
        EXPECT_EQ(fs::status(name).type(),
                  stands == Stands::FOLDER ? fs::file_type::directory : fs::file_type::fifo);
    }
    EXPECT_EQ(Contents(), "[S]\nK=old\n");

    // No temporary file is left behind.
    size_t entries = 0;
    // Counts every entry but the folder and the pipe; only settings.ini itself may remain, so a
    // temporary file left by any failed write would make the count exceed 1.
    for (const auto& entry : fs::directory_iterator(m_dir.Path()))
        entries += entry.path().filename() != "folder.ini" && entry.path().filename() != "pipe.ini";
    EXPECT_EQ(entries, 1u);
}

TEST_F(PrivateProfileTest, ReplaceKeepsTheFileMode) {
    Put("[S]\nK=1\n");
    // Mode 0640, owner read and write plus group read, must survive the replacement of the
    // contents.
    fs::permissions("settings.ini",
                    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_TRUE(ReplaceFileContents("settings.ini", "x"));
    EXPECT_EQ(Contents(), "x");
    EXPECT_EQ(fs::status("settings.ini").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

} // namespace
