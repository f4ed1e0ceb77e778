/*
 * Tests HGFile's archive layer. Plain builds archive bytes in which each entry is a 32-bit
 * little-endian name length, the name, a 32-bit data size and the data. Scrambled turns those
 * bytes into their stored form with the key in s_strKey; this works because Unscramble applied
 * twice at the same position gives the bytes back. The tests pin the key stream, then entry lookup
 * over damaged archives. They then check how CreateFileObject prefers a loose file and otherwise
 * looks in the .pak named after the innermost folder. Finally they check the error text left
 * behind when nothing can be opened.
 */
#include "engine/core/HGArchiveKey.h"
#include "engine/core/HGFile.h"
#include "platform/classlib/CMemFile.h"
#include "platform/win32/LastError.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An archive's bytes before scrambling. Scrambling is by absolute position, so the whole
// archive can be scrambled in one go.
struct Plain {
    std::string bytes;
    // Writes the low byte first. For example, 5 becomes the bytes 05 00 00 00.
    Plain& U32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes += char(v >> (8 * i));
        return *this;
    }
    Plain& Raw(const std::string& s) {
        bytes += s;
        return *this;
    }
    // For example, Entry("a", "xy") adds 01 00 00 00, 'a', 02 00 00 00, 'x', 'y', which is 11
    // bytes.
    Plain& Entry(const std::string& name, const std::string& data) {
        return U32(uint32_t(name.size())).Raw(name).U32(uint32_t(data.size())).Raw(data);
    }
    std::string Scrambled() const {
        // Starting at position 0 matches the stored archive, whose scrambling is by absolute
        // offset from its first byte. This overload without a key uses s_strKey.
        std::string out(bytes.size(), '\0');
        HGFile::Unscramble(0, out.data(), bytes.data(), uint32_t(bytes.size()));
        return out;
    }
};

std::string ReadAll(CFile* file) {
    // A short read fails the expectation, and the zero-filled tail is returned.
    std::string bytes(size_t(file->GetLength()), '\0');
    EXPECT_EQ(file->Read(bytes.data(), UINT(bytes.size())), bytes.size());
    return bytes;
}

// The entry's bytes, or nothing when the lookup gives NULL.
std::optional<std::string> Contents(CFile* found) {
    if (!found)
        return std::nullopt;
    // Takes ownership so the returned file is deleted. A found entry must start at position 0 of
    // its own data.
    std::unique_ptr<CFile> owner(found);
    EXPECT_EQ(found->GetPosition(), 0u);
    return ReadAll(found);
}

std::optional<std::string> FindInMemory(const std::string& archiveBytes, const char* name) {
    CMemFile archive;
    archive.Write(archiveBytes.data(), UINT(archiveBytes.size()));
    return Contents(HGFile::FindArchiveEntry(&archive, name));
}

class KeyScope : public ::testing::Test {
protected:
    // Every test of this fixture runs with the archive key. TearDown puts back the fixed key
    // string so that a key changed by one test does not carry into later ones.
    void SetUp() override { HGFile::s_strKey = HG_ARCHIVE_KEY; }
    void TearDown() override { HGFile::s_strKey = "qelvo"; }
};

} // namespace

// Unscrambling zero bytes gives the key stream itself, which is compared with fixed bytes. The
// positions include 0x80000000 and 0xFFFFFFFF to cover the high end of the 32-bit range.
TEST(UnscrambleTest, KeyStreamFollowsTheGeneratorFormula) {
    struct Case {
        const char* key;
        uint32_t position;
        std::vector<uint8_t> mask;
    };
    const Case cases[] = {
        {"qelvo", 0, {0x88, 0xa1, 0x71, 0xb7, 0xb8, 0x8a, 0x93, 0xa4}},
        {"qelvo", 0xFFFFFFFF, {0x65}},
        {"qelvo", 0x80000000, {0x69}},
        {"qelvo", 1000, {0x13}},
        {"abcdefghijklmnopqrstuvwxyz", 0, {0x24, 0xd5, 0x8f, 0xa6, 0xfb, 0x0f, 0x18, 0xdd}},
        {"abcdefghijklmnopqrstuvwxyz", 0xFFFFFFFF, {0x05}},
        {"abcdefghijklmnopqrstuvwxyz", 0x80000000, {0xba}},
        {"abcdefghijklmnopqrstuvwxyz", 1000, {0x34}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.position));
        std::vector<uint8_t> mask(c.mask.size(), 0);
        // Source and destination may be the same buffer.
        HGFile::Unscramble(c.key, c.position, mask.data(), mask.data(), uint32_t(mask.size()));
        EXPECT_EQ(mask, c.mask);
    }
}

TEST(UnscrambleTest, KeyHighBitLettersAndEmptyKeyAreDefined) {
    // Key bytes are signed; the result must not depend on the platform's char.
    uint8_t high = 0, low = 0;
    // 0xF0 and 'p' (0x70) differ only in the top bit. If the stream depended on whether char is
    // signed, the top bit could be lost.
    HGFile::Unscramble(CString("\xF0"), 7, &high, &high, 1);
    HGFile::Unscramble(CString("p"), 7, &low, &low, 1);
    EXPECT_NE(high, low);
    uint8_t none = 0, zero = 0;
    HGFile::Unscramble(CString(), 7, &none, &none, 1);
    HGFile::Unscramble(CString(std::string(1, '\0')), 7, &zero, &zero, 1);
    EXPECT_EQ(none, zero);
}

TEST_F(KeyScope, UnscramblingTwiceAtTheSamePositionGivesTheBytesBack) {
    std::string original;
    for (int i = 0; i < 300; ++i)
        original += char(i * 7);
    // 0xFFFFFF00 and 0xFFFFFFFF make the 300 bytes run past the 32-bit limit. The check at
    // position + 1 shows that the mask depends on position.
    for (uint32_t position : {0u, 5u, 123456789u, 0xFFFFFF00u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(position);
        std::string data = original;
        HGFile::Unscramble(position, data.data(), data.data(), uint32_t(data.size()));
        EXPECT_NE(data, original);
        std::string other(data.size(), '\0');
        HGFile::Unscramble(position + 1, other.data(), data.data(), uint32_t(data.size()));
        EXPECT_NE(other, original);
        HGFile::Unscramble(position, data.data(), data.data(), uint32_t(data.size()));
        EXPECT_EQ(data, original);
    }
}

TEST_F(KeyScope, CorruptArchivesEndTheSearchWithoutAResult) {
    // Each case puts late.txt after, or in place of, damaged data. A search that stepped over the
    // damage could find it, so every case must end without a result.
    const std::string tail = Plain().Entry("late.txt", "late").bytes;
    const std::string bigName(HGFile::MAX_ENTRY_NAME_LENGTH + 1, 'n');
    struct Case {
        const char* what;
        std::string plain;
    };
    // For example, in "data size past the end", a.txt is valid, but late.txt declares 9 data bytes
    // and only 4 follow.
    const Case cases[] = {
        {"name length past the end", Plain().U32(40).Raw("a.txt").U32(0).bytes},
        {"data size past the end",
         Plain().Entry("a.txt", "x").U32(8).Raw("late.txt").U32(9).Raw("late").bytes},
        {"data size 0xFFFFFFFF", Plain().U32(5).Raw("a.txt").U32(0xFFFFFFFF).Raw("x").bytes},
        {"name length 0xFFFFFFFF", Plain().U32(0xFFFFFFFF).Raw(tail).bytes},
        {"name too long", Plain().Entry(bigName, "x").Raw(tail).bytes},
        {"cut inside a length", Plain().Entry("a.txt", "x").Raw("\x05\x00").bytes},
        {"cut inside a size", Plain().U32(8).Raw("late.txt").Raw("\x04").bytes},
        {"cut inside the data", Plain().U32(8).Raw("late.txt").U32(4).Raw("la").bytes},
        {"no room for the size", Plain().U32(8).Raw("late.txt").bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FindInMemory(Plain{c.plain}.Scrambled(), "late.txt"), std::nullopt);
    }
    // A longest allowed name is read; the entries before a corrupt one are still found.
    const std::string longest(HGFile::MAX_ENTRY_NAME_LENGTH, 'n');
    // A name of exactly MAX_ENTRY_NAME_LENGTH is accepted. Lookup ignores case, and an entry
    // before a damaged tail is still returned.
    EXPECT_EQ(FindInMemory(Plain().Entry(longest, "ok").Scrambled(), longest.c_str()), "ok");
    EXPECT_EQ(FindInMemory(Plain().Entry("a.txt", "x").U32(0).Scrambled(), "A.TXT"), "x");
}

TEST_F(KeyScope, EntriesWithAnEmptyNameAreSkippedLikeAnyOther) {
    // Entries with an empty name, with or without data, are stepped over like any other entry.
    const std::string archive =
        Plain().Entry("", "").Entry("", "nameless").Entry("late.txt", "late").Scrambled();
    EXPECT_EQ(FindInMemory(archive, "late.txt"), "late");
    EXPECT_EQ(FindInMemory(archive, "missing.txt"), std::nullopt);
}

class FileLayerTest : public KeyScope {
protected:
    // The tree holds a loose title.x beside a Title.pak that also holds title.x. It also has two
    // entries differing only in case, an archive inside the Title folder, a ".pak" for the current
    // folder, an empty archive, and one whose entry claims 0x7FFFFFFF bytes.
    void SetUp() override {
        KeyScope::SetUp();
        fs::create_directories("Dat/Title");
        Write("Dat/Title/title.x", "loose title");
        Write("Dat/Title.pak", Plain()
                                   .Entry("title.x", "packed title")
                                   .Entry("Other.TDF", "other\r\n")
                                   .Entry("x.txt", "first")
                                   .Entry("X.TXT", "second")
                                   .Entry("empty.bin", "")
                                   .Scrambled());
        Write("Dat/Title/Sub.pak", Plain().Entry("deep.txt", "deep").Scrambled());
        Write(".pak", Plain().Entry("root.txt", "root").Scrambled());
        Write("Dat/Empty.pak", "");
        Write("Dat/Broken.pak", Plain().U32(3).Raw("a.x").U32(0x7FFFFFFF).Scrambled());
    }
    static void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream is flushed and closed at the end of the statement, before any
        // lookup.
        std::ofstream(name, std::ios::binary) << bytes;
    }
    ScratchFolder m_scratch{"hgfile"};
};

TEST_F(FileLayerTest, LooseFilesWinAndArchivesStandInForTheInnermostFolder) {
    struct Case {
        const char* path;
        std::optional<std::string> contents;
    };
    // Paths ignore case and use backslashes, and a loose file wins over the archive. Of the
    // duplicate names, the first entry is found. Sub\other.tdf is not found because only the
    // innermost folder's archive is searched. "./root.txt" with a forward slash is not found.
    const Case cases[] = {
        {"dat\\Title\\title.x", "loose title"},
        {"DAT\\TITLE\\OTHER.tdf", "other\r\n"},
        {".\\dat\\title\\other.tdf", "other\r\n"},
        {"dat\\Title\\x.txt", "first"},
        {"dat\\Title\\empty.bin", ""},
        {"dat\\Title\\Sub\\deep.txt", "deep"},
        {"dat\\Title\\Sub\\other.tdf", std::nullopt},
        {"dat\\Title\\missing.x", std::nullopt},
        {"dat\\Nowhere\\title.x", std::nullopt},
        {".\\root.txt", "root"},
        {"./root.txt", std::nullopt},
        {"root.txt", "root"},
        {"dat\\Empty\\a.txt", std::nullopt},
        {"dat\\Broken\\b.x", std::nullopt},
        {"dat\\Broken\\a.x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(Contents(HGFile::CreateFileObject(c.path)), c.contents);
    }
}

// What cannot be had says why, as the thread's last error text.
TEST_F(FileLayerTest, FilesThatCannotBeHadSayWhy) {
    // A folder and a FIFO named like files each get their own cause.
    fs::create_directories("Dat/Folder.x");
    ASSERT_EQ(::mkfifo("Dat/Pipe.x", 0600), 0);
    // The entry's data really is present after the resize, so only the size limit can reject it.
    const std::string header =
        Plain().U32(5).Raw("big.x").U32(uint32_t(HGFile::MAX_FILE_SIZE + 1)).Scrambled();
    Write("Dat/Big.pak", header);
    fs::resize_file("Dat/Big.pak", header.size() + HGFile::MAX_FILE_SIZE + 1);
    const struct {
        const char* path;
        const char* cause;
        bool missing; // nothing of the name is there
    } cases[] = {
        {"dat\\Nowhere\\title.x", "the file is missing", true},
        {"dat\\Title\\missing.x",
         "the file is missing, and dat\\Title.pak holds no entry of its name", true},
        {"dat\\folder.x", "it is a folder, not a file", false},
        {"dat\\pipe.x", "it is not a regular file", false},
        {"dat\\Broken\\a.x",
         "the file is missing, and dat\\Broken.pak cannot give it: the archive is damaged at "
         "offset 0",
         false},
        {"dat\\Big\\big.x",
         "the file is missing, and dat\\Big.pak cannot give it: the archive's entry is larger "
         "than 64 MiB",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // Set beforehand so that each case must write its own text.
        SetLastErrorText("stale");
        EXPECT_EQ(Contents(HGFile::CreateFileObject(c.path)), std::nullopt);
        EXPECT_EQ(GetLastErrorText(), c.cause);
        // WasMissing is true only when nothing of the name exists. A folder, a pipe or a damaged
        // archive counts as present.
        EXPECT_EQ(HGFile::WasMissing(), c.missing);
    }

    Write("Dat/text.txt", "");
    // The file is over MAX_TEXT_SIZE but within MAX_FILE_SIZE. It opens, but ReadText refuses it
    // and leaves the output string as it was.
    fs::resize_file("Dat/text.txt", HGFile::MAX_TEXT_SIZE + 1);
    const std::unique_ptr<CFile> text(HGFile::CreateFileObject("dat\\text.txt"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(HGFile::IsWithinLimit(*text, HGFile::MAX_FILE_SIZE));
    std::string read = "kept";
    EXPECT_FALSE(HGFile::ReadText(*text, read));
    EXPECT_EQ(read, "kept");
    EXPECT_EQ(GetLastErrorText(), "the file is larger than 4 MiB");
}

TEST_F(FileLayerTest, ArchivesNeedTheKeyTheyWereWrittenWith) {
    // Title.pak was scrambled with the archive key, so under this key its entries cannot be read.
    // No loose other.tdf exists to fall back on.
    HGFile::s_strKey = "qelvo";
    EXPECT_EQ(Contents(HGFile::CreateFileObject("dat\\Title\\other.tdf")), std::nullopt);
}
