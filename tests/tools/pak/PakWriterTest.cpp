/*
 * Checks WritePakArchive, which packs the files directly inside a folder into "<folder>.pak"
 * beside it, scrambled with the given key. Entries are read back through HGFile::CreateFileObject
 * after the folder is deleted, with HGFile::s_strKey set to the archive key; TearDown restores
 * that key. Further checks pin the exact bytes for a fixed input and key, refuse folders that
 * clash by case or do not exist, and run the hgpak program on two folders.
 */
#include "tools/pak/PakWriter.h"
#include "engine/core/HGArchiveKey.h"
#include "engine/core/HGFile.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>

namespace fs = std::filesystem;

namespace {

class PakWriterTest : public ::testing::Test {
protected:
    void TearDown() override { HGFile::s_strKey = "qelvo"; }
    // Writes in binary mode so CRLF and high bytes reach the disk unchanged.
    static void MakeFolder(const fs::path& folder,
                           const std::map<std::string, std::string>& files) {
        fs::create_directories(folder);
        for (const auto& [name, bytes] : files)
            std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    static std::string ReadHost(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The entry read through the file layer, or "<NULL>".
    static std::string ReadEntry(const CString& path) {
        // A null result means the file layer found neither a loose file nor an archive entry.
        std::unique_ptr<CFile> file(HGFile::CreateFileObject(path));
        if (!file)
            return "<NULL>";
        // Sizes the buffer from GetLength and expects Read to deliver all of it in one call.
        std::string bytes(size_t(file->GetLength()), '\0');
        EXPECT_EQ(file->Read(bytes.data(), UINT(bytes.size())), bytes.size());
        return bytes;
    }
    ScratchFolder m_scratch{"pakwriter"};
};

// Covers a text file, an empty file, every byte value from 0 to 255, a 150000-byte file, and a
// name made of high bytes.
std::map<std::string, std::string> SampleFiles() {
    std::string binary;
    for (int i = 0; i < 256; ++i)
        binary += char(i);
    std::string big;
    for (int i = 0; i < 150000; ++i)
        big += char('a' + i % 23);
    return {{"model.x", "xof 0303txt 0032\r\n"},
            {"Empty.TDF", ""},
            {"all.bin", binary},
            {"big.txt", big},
            {"\x83\x41\x83\x62.mot", "Motion\r\n"}};
}

} // namespace

TEST_F(PakWriterTest, EveryEntryReadsBackThroughTheFileLayer) {
    const auto files = SampleFiles();
    MakeFolder("dat/Fighter/Pack", files);
    MakeFolder("dat/Fighter/Pack/Inner", {{"inner.txt", "own archive"}});
    std::string error;
    // A trailing slash on the folder is accepted, and a successful write leaves error empty.
    ASSERT_TRUE(WritePakArchive("dat/Fighter/Pack/", HG_ARCHIVE_KEY, error)) << error;
    EXPECT_EQ(error, "");
    fs::remove_all("dat/Fighter/Pack");

    HGFile::s_strKey = HG_ARCHIVE_KEY;
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        // The lower-case path finds each entry whatever the case of its file name.
        EXPECT_EQ(ReadEntry("dat\\fighter\\pack\\" + name), bytes);
    }
    EXPECT_EQ(ReadEntry("dat\\Fighter\\Pack\\MODEL.X"), files.at("model.x"));
    // The subfolder's file is not an entry of this archive, and the subfolder itself is not an
    // entry either.
    EXPECT_EQ(ReadEntry("dat\\Fighter\\Pack\\inner.txt"), "<NULL>");
    EXPECT_EQ(ReadEntry("dat\\Fighter\\Pack\\Inner"), "<NULL>");
}

TEST_F(PakWriterTest, EntriesAreOrderedByNameAndScrambledByPosition) {
    MakeFolder("Two", {{"B.TDF", "1\r\n2\r\n"}, {"a.txt", "hi"}});
    std::string error;
    ASSERT_TRUE(WritePakArchive("Two", "qelvo", error)) << error;
    // The exact archive bytes for these two files and this key, so any change to entry order,
    // layout or scrambling shows here.
    const std::string expected = "\x8d\xa1\x71\xb7\xd9\xa4\xe7\xdc\xf6\x94\xe2\x87\xdd\x07\x8b"
                                 "\x75\xab\x48\xb8\xf3\xec\x8b\x7f\x83\x44\xd4\x4d\x16\x65\xd8"
                                 "\x62\x03\x0e\x2b";
    EXPECT_EQ(ReadHost("Two.pak"), expected);

    // An empty folder still gets a .pak file, which has zero bytes.
    MakeFolder("Nothing", {});
    ASSERT_TRUE(WritePakArchive("Nothing", HG_ARCHIVE_KEY, error)) << error;
    EXPECT_EQ(fs::file_size("Nothing.pak"), 0u);
}

TEST_F(PakWriterTest, RefusesFoldersItCannotPackFaithfully) {
    // Title.x and title.X would be the same entry under case-blind lookup, and Missing does not
    // exist; each must fail with a message naming the folder and write no .pak.
    MakeFolder("Clash", {{"Title.x", "a"}, {"title.X", "b"}});
    const fs::path cases[] = {"Clash", "Missing"};
    for (const fs::path& folder : cases) {
        SCOPED_TRACE(folder);
        std::string error;
        EXPECT_FALSE(WritePakArchive(folder, HG_ARCHIVE_KEY, error));
        EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
        EXPECT_FALSE(fs::exists(folder.string() + ".pak"));
    }
}

// Runs the hgpak program on two folders. Reading both back with HG_ARCHIVE_KEY shows the program
// packs each folder separately with that key.
TEST_F(PakWriterTest, ProgramPacksEachFolderWithTheGameKey) {
    MakeFolder("dat/One", {{"one.txt", "1"}});
    MakeFolder("dat/Two", {{"two.txt", "2"}});
    const std::string command = std::string(HGPAK_PROGRAM) + " dat/One dat/Two";
    ASSERT_EQ(std::system(command.c_str()), 0);
    fs::remove_all("dat/One");
    fs::remove_all("dat/Two");
    HGFile::s_strKey = HG_ARCHIVE_KEY;
    EXPECT_EQ(ReadEntry("dat\\One\\one.txt"), "1");
    EXPECT_EQ(ReadEntry("dat\\Two\\two.txt"), "2");

    // Both no arguments and a folder that does not exist must give a nonzero exit status; stderr
    // is discarded.
    EXPECT_NE(std::system((std::string(HGPAK_PROGRAM) + " 2>/dev/null").c_str()), 0);
    EXPECT_NE(std::system((std::string(HGPAK_PROGRAM) + " dat/None 2>/dev/null").c_str()), 0);
}
