/*
 * Tests the data-set writer, which collects generated models, motions, textures and plain files
 * under a root folder and writes them out on Finish. The first test checks that a packed folder
 * becomes only an archive, whose files still read back through HGFile under their own paths,
 * motions included. The second checks that each bad request makes Finish fail with exactly one
 * matching error. The fixture sets HGFile's archive key, which is shared static state, before each
 * test and puts another value back afterwards.
 */
#include "tools/gen/GenDataSet.h"

#include "engine/core/HGArchiveKey.h"
#include "engine/core/HGFile.h"
#include "engine/motion/HGMotionFile.h"
#include "tests/support/ScratchFolder.h"
#include "tools/gen/GenMath.h"
#include "tools/gen/GenSolids.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

class GenDataSetTest : public ::testing::Test {
protected:
    void SetUp() override { HGFile::s_strKey = HG_ARCHIVE_KEY; }
    void TearDown() override { HGFile::s_strKey = "qelvo"; }

    // The file's bytes read through the file layer, or "<NULL>".
    static std::string Read(const CString& path) {
        // A null file object means the path was found neither loose nor in an archive. The buffer
        // is then trimmed to the count actually read.
        std::unique_ptr<CFile> file(HGFile::CreateFileObject(path));
        if (!file)
            return "<NULL>";
        std::string bytes(size_t(file->GetLength()), '\0');
        bytes.resize(file->Read(bytes.data(), UINT(bytes.size())));
        return bytes;
    }

    // The frame is named "Box" to match the HGNameKey the motions key their transforms by.
    static GenFrame Box() {
        GenFrame frame = MakeGenFrame("Box");
        GenMeshBuilder mesh("Mesh");
        mesh.AddBox(GenIdentity(), {1, 1, 1}, 0);
        frame.meshes.push_back(mesh.Finish());
        return frame;
    }

    ScratchFolder m_scratch{"gendataset"};
};

} // namespace

TEST_F(GenDataSetTest, PackedFoldersShipOnlyAsArchivesTheGameReads) {
    GenDataSet set(".");
    HGMotionMap motions;
    // One key frame that moves Box up by 2, which the motion read-back at the end checks.
    motions["MOT_A"].m_vecKeyFrames.resize(1);
    motions["MOT_A"].m_vecKeyFrames[0].SetFrameTransform(HGNameKey("Box")).m_vTranslation = {0, 2,
                                                                                             0};
    set.Model("dat\\Prop\\box.x", Box(), motions);
    // An 8x4 image with two 4x4 cells. The cells come back as box.tdf, one coordinate per CRLF
    // line: 0 0 4 4, then 4 0 8 4.
    set.Texture("dat\\Prop\\box.png", GenImage(8, 4, 0xFF00FF00), {{0, 0, 4, 4}, {4, 0, 8, 4}});
    set.File("dat\\Prop\\notes.txt", "a\tb\r\n");
    set.File("dat\\loose.txt", "loose");
    set.PackFolder("dat\\Prop");
    ASSERT_TRUE(set.Finish()) << set.Errors().front();

    EXPECT_TRUE(fs::is_regular_file("dat/Prop.pak"));
    // After packing, the folder is gone from disk. The reads below therefore come from Prop.pak,
    // except loose.txt, which lies outside it.
    EXPECT_FALSE(fs::exists("dat/Prop"));
    EXPECT_EQ(Read("dat\\loose.txt"), "loose");
    EXPECT_EQ(Read("dat\\Prop\\notes.txt"), "a\tb\r\n");
    EXPECT_EQ(Read("dat\\Prop\\box.tdf"), "0\r\n0\r\n4\r\n4\r\n4\r\n0\r\n8\r\n4\r\n");
    EXPECT_EQ(Read("dat\\Prop\\box.x").rfind("xof 0303txt 0032\r\nFrame Box {", 0), 0u);
    EXPECT_EQ(Read("dat\\Prop\\box.png").substr(1, 3), "PNG");

    HGMotionMap read;
    std::vector<CString> problems;
    // Model wrote box.mot next to box.x, and it must read back with Box as its only known frame
    // and no problems reported.
    ASSERT_TRUE(ReadMotionFile("dat\\Prop\\box.mot", {HGNameKey("Box")}, read, &problems));
    EXPECT_TRUE(problems.empty());
    ASSERT_EQ(read.count("MOT_A"), 1u);
    EXPECT_EQ(read["MOT_A"].m_vecKeyFrames.at(0).m_mapFrames.at(HGNameKey("Box")).m_vTranslation.y,
              2);
}

TEST_F(GenDataSetTest, RefusesWhatTheGameCouldNotUse) {
    // A frame name with a space, and a negative blend count, are what the "model" and "motions"
    // cases are refused for.
    GenFrame badModel = Box();
    badModel.name = "no name";
    HGMotionMap badMotions;
    badMotions["MOT_A"].m_nBlendFrames = -1;
    const struct {
        const char* name;
        std::function<void(GenDataSet&)> write;
        const char* error;
    } cases[] = {
        {"twice",
         [](GenDataSet& s) {
             // The two paths differ only in case and count as one file, so the second write is the
             // error.
             s.File("dat\\a.txt", "");
             s.File("DAT\\A.TXT", "");
         },
         "DAT\\A.TXT: written twice"},
        {"not a power of two", [](GenDataSet& s) { s.Texture("dat\\a.bmp", GenImage(48, 32, 0)); },
         "dat\\a.bmp: the sides 48x32 are not powers of two"},
        {"cell outside",
         [](GenDataSet& s) {
             s.Texture("dat\\a.bmp", GenImage(32, 32, 0), {{0, 0, 32, 32}, {16, 16, 33, 20}});
         },
         "dat\\a.bmp: cell 1 lies outside the image"},
        {"inverted cell",
         [](GenDataSet& s) {
             // Left 8 is past right 4, so an inverted cell is reported the same way as one outside
             // the image.
             s.Texture("dat\\a.bmp", GenImage(32, 32, 0), {{8, 0, 4, 4}});
         },
         "cell 0 lies outside"},
        {"image type", [](GenDataSet& s) { s.Texture("dat\\a.gif", GenImage(32, 32, 0)); },
         "no image format has the extension \".gif\""},
        {"model path", [&](GenDataSet& s) { s.Model("dat\\a.b\\c.x", Box(), {}); },
         "a model path holds one \".\" only"},
        {"model", [&](GenDataSet& s) { s.Model("dat\\c.x", badModel, {}); }, "dat\\c.x: frame"},
        {"motions", [&](GenDataSet& s) { s.Model("dat\\c.x", Box(), badMotions); },
         "blend frames -1"},
        {"pack", [](GenDataSet& s) { s.PackFolder("dat\\nothing"); }, "dat\\nothing: "},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh set whose root is named after the case, so no case's writes or
        // errors reach another.
        GenDataSet set(c.name);
        c.write(set);
        EXPECT_FALSE(set.Finish()) << c.name;
        ASSERT_EQ(set.Errors().size(), 1u) << c.name;
        EXPECT_NE(set.Errors()[0].find(c.error), std::string::npos)
            << c.name << ": " << set.Errors()[0];
    }
}
