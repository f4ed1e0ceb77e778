/*
 * Tests the mesh cache of the resource manager. GetMesh loads a .x model together with the .mot
 * file beside it into a holder kept per name. PreloadAttachmentResources walks the motion's
 * attachment blocks to load ahead the meshes and textures they name. A model that fails to load is
 * kept as an empty model, with its reasons shown as message boxes. Holders and texture records
 * outlive a device reset and are refilled after the device's objects are deleted and made again.
 * MotionFile and Block build motion text, and PutDamaged lays down a missing entry, a folder, a
 * pipe, an oversized file or ordinary content.
 */
#include "engine/core/HGArchiveKey.h"
#include "engine/core/HGFile.h"
#include "engine/motion/HGSkinnedMeshContainer.h"
#include "tests/engine/resource/ResourceFixture.h"
#include "tests/platform/d3dx9/ImageFixtures.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/GameFolder.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// A motion file with one motion whose attachment blocks have the given lines.
std::string MotionFile(const std::vector<std::vector<std::string>>& blocks) {
    // The motion's header lines: the keyword, the name MOT_A and a 0; each attachment block
    // follows, then EndMotion.
    std::string text = "Motion\nMOT_A\n0\n";
    for (const auto& block : blocks) {
        text += "Attachment\n";
        for (const std::string& line : block)
            text += line + "\n";
        text += "EndAttachment\n";
    }
    return text + "EndMotion\n";
}

// Block lines 0 to 12: the kind on line 0, the file on line 12.
std::vector<std::string> Block(const std::string& kind, const std::string& file) {
    // Every line is "0" except the two that matter, so a block is 13 lines long; blocks shorter
    // than that are built by hand in the tests.
    std::vector<std::string> lines(13, "0");
    lines[0] = kind;
    lines[12] = file;
    return lines;
}

Bytes SolidBmp() {
    BmpDesc image{2, 2};
    // Two rows of 2 texels at 3 bytes each.
    image.rows.assign(2, Bytes(6, 0x40));
    return MakeBmp(image);
}

using MeshCacheTest = ResourceTest;

TEST_F(MeshCacheTest, PreloadFollowsMeshAttachmentsOnceEach) {
    ScratchFolder folder("mesh_cache");
    // a attaches b, b attaches a: the walk must end. Short blocks name nothing.
    WriteFile("m\\a.x", std::string("xof 0303txt 0032\nFrame A {}"));
    WriteFile("m\\b.x", std::string("xof 0303txt 0032\nFrame B {}"));
    // a's motion names b.x and a sprite picture. The three short blocks, of 3, 1 and 4 lines, and
    // the sound block must add nothing to the preload.
    WriteFile("m\\a.mot", MotionFile({Block("HGMeshAttachment", "m\\b.x"),
                                      Block("HGSpriteAttachment", "m\\s.bmp"),
                                      {"HGMeshAttachment", "0", "Short"},
                                      {"HGNumberAttachment"},
                                      {"HGSoundAttachment", "0", "Quiet", "1"}}));
    // b's motion names a.x back, closing the cycle, and adds a billboard, a number and a clipper
    // picture.
    WriteFile("m\\b.mot", MotionFile({Block("HGMeshAttachment", "m\\a.x"),
                                      Block("HGBillBoardAttachment", "m\\t.bmp"),
                                      Block("HGNumberAttachment", "m\\n.bmp"),
                                      Block("HGClipperAttachment", "m\\c.bmp")}));
    for (const char* image : {"m/s.bmp", "m/t.bmp", "m/n.bmp", "m/c.bmp"})
        WriteFile(image, SolidBmp());

    HGMeshHolder* a = Meshes()->GetMesh("m\\a.x");
    ASSERT_NE(a->GetMesh(), nullptr);
    // Starting from a reaches b.x through a.mot, and from there the pictures in b.mot, so the walk
    // follows meshes it has just loaded.
    Meshes()->PreloadAttachmentResources(a->GetMesh());

    // What was preloaded is served from the cache once the files are gone.
    for (const char* file : {"m/b.x", "m/s.bmp", "m/t.bmp", "m/n.bmp"})
        std::filesystem::remove(file);
    HGMeshHolder* b = Meshes()->GetMesh("m\\b.x");
    ASSERT_NE(b->GetMesh(), nullptr);
    EXPECT_NE(b->GetMesh()->FindFrame(HGNameKey("B")), nullptr);
    for (const char* texture : {"m\\s.bmp", "m\\t.bmp", "m\\n.bmp"})
        EXPECT_NE(Textures()->GetTexture(texture), nullptr) << texture;
    // Clippers load nothing ahead.
    std::filesystem::remove("m/c.bmp");
    // The clipper's picture was never loaded, so once its file is removed the lookup finds
    // nothing.
    EXPECT_EQ(Textures()->GetTexture("m\\c.bmp"), nullptr);
    // Preloading left a's own holder in place.
    EXPECT_EQ(Meshes()->GetMesh("m\\a.x"), a);
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(MeshCacheTest, ModelsThatFailToLoadAreKeptEmpty) {
    ScratchFolder folder("mesh_cache_failed");
    const std::string motion = MotionFile({Block("HGMeshAttachment", "m\\other.x")});
    const struct {
        const char* name;
        std::string text;
        const char* firstMessage;
        // Cases that only need ordinary content take FILE by default.
        Stands stands = Stands::FILE;
    } cases[] = {
        {"m\\missing.x", "",
         "C3DObject::Load failed. HGFile::CreateFileObject returned NULL.\nm\\missing.x: the "
         "file is missing",
         Stands::NOTHING},
        {"m\\folder.x", "",
         "C3DObject::Load failed. HGFile::CreateFileObject returned NULL.\nm\\folder.x: it is "
         "a folder, not a file",
         Stands::FOLDER},
        {"m\\pipe.x", "",
         "C3DObject::Load failed. HGFile::CreateFileObject returned NULL.\nm\\pipe.x: it is not "
         "a regular file",
         Stands::PIPE},
        {"m\\huge.x", "", "C3DObject::Load failed.\nm\\huge.x: the file is larger than 64 MiB",
         Stands::OVERSIZE},
        {"m\\zero.x", "",
         "D3DXLoadMeshHierarchyFromXInMemory failed.\nm\\zero.x: the file is empty"},
        {"m\\garbage.x", std::string(300, '\xA5'),
         "D3DXLoadMeshHierarchyFromXInMemory failed.\nm\\garbage.x: not a .x file"},
        {"m\\empty.x", "\n",
         "D3DXLoadMeshHierarchyFromXInMemory failed.\nm\\empty.x: not a .x file"},
        {"m\\binary.x", "xof 0303bin 0032\x01\x02\x03",
         "D3DXLoadMeshHierarchyFromXInMemory failed.\nm\\binary.x: binary .x files are not "
         "supported: save the model as text"},
        {"m\\cut.x", "xof 0303txt 0032\nFrame A { Frame B { Mesh { 3; 0;0;0;, 1;0;0;",
         "D3DXLoadMeshHierarchyFromXInMemory failed.\nm\\cut.x: line 2: Mesh is not closed"},
        {"m\\index.x",
         "xof 0303txt 0032\nFrame A { Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,9;; } }",
         "D3DXLoadMeshHierarchyFromXInMemory failed.\nm\\index.x: line 2: Mesh: face vertex "
         "index 9 is out of range (3 available)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = c.name;
        // PutDamaged takes "/" paths, while the cache is asked with the game's "\\".
        std::replace(path.begin(), path.end(), '\\', '/');
        // The file-size limit is passed so that the oversize case can be made larger than it.
        ASSERT_TRUE(PutDamaged(path, c.stands, c.text, HGFile::MAX_FILE_SIZE));
        std::string mot = c.name;
        // The motion file beside each model is named by cutting ".x" and adding ".mot", e.g.
        // m\\missing.x gives m\\missing.mot. It names other.x, yet only the two messages below are
        // expected.
        WriteFile(mot.substr(0, mot.size() - 2) + ".mot", motion);
        m_boxes.texts.clear();
        // The loader's stderr output is captured only to keep it out of the test log; its text is
        // not checked.
        testing::internal::CaptureStderr();
        HGMeshHolder* holder = Meshes()->GetMesh(c.name);
        testing::internal::GetCapturedStderr();
        // First the cause, then the container's own report naming the model.
        EXPECT_EQ(m_boxes.texts,
                  (std::vector<std::string>{c.firstMessage, "newMesh->Load failed. (" +
                                                                std::string(c.name) + ")"}));
        // The holder still holds a model, but one with no root frame, frames or motions.
        CD3DXObject* model = holder->GetMesh();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->GetRootFrame(), nullptr);
        EXPECT_TRUE(model->GetFrameMap().empty());
        EXPECT_TRUE(model->GetMotionMap().empty());
        HGKeyFrame pose;
        // Posing and drawing the empty model must still be possible calls.
        model->UpdateFrames(pose);
        model->Draw(1, nullptr);
        // Kept: asking again neither loads nor reports.
        EXPECT_EQ(Meshes()->GetMesh(c.name), holder);
        EXPECT_EQ(holder->GetMesh(), model);
        // Still the two messages from the first load, so the second lookup reported nothing new.
        EXPECT_EQ(m_boxes.texts.size(), 2u);
    }
}

// A model may have no motion file; one that is there and gives no motion says why.
TEST_F(MeshCacheTest, DamagedMotionFilesSayWhy) {
    ScratchFolder folder("mesh_cache_motions");
    const struct {
        const char* name;
        Stands stands;
        std::string text;
        size_t motions;
        const char* cause; // NULL: nothing shown
    } cases[] = {
        {"missing", Stands::NOTHING, "", 0, nullptr},
        {"folder", Stands::FOLDER, "", 0, "it is a folder, not a file"},
        {"pipe", Stands::PIPE, "", 0, "it is not a regular file"},
        {"empty", Stands::FILE, "", 0, "the file holds no motion"},
        {"truncated", Stands::FILE, "Motion\nMOT_A\n0\nKeyFrame\nKeyFrameLen", 1, nullptr},
        {"garbage", Stands::FILE, std::string(300, '\xA5'), 0, "the file holds no motion"},
        {"huge", Stands::OVERSIZE, "Motion\n", 0, "the file is larger than 4 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string model = std::string("m\\") + c.name + ".x";
        // Each case uses the same valid model, so only the motion file differs.
        WriteFile(model, std::string("xof 0303txt 0032\nFrame Root {}\n"));
        // Motion files are held to the text-size limit, not the model file's limit.
        ASSERT_TRUE(PutDamaged(std::string("m/") + c.name + ".mot", c.stands, c.text,
                               HGFile::MAX_TEXT_SIZE));
        m_boxes.texts.clear();
        testing::internal::CaptureStderr();
        // The model loads whatever the state of its motion file.
        CD3DXObject* loaded = Meshes()->GetMesh(model.c_str())->GetMesh();
        testing::internal::GetCapturedStderr();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetMotionMap().size(), c.motions);
        // The cause follows the motion file's path, written with "\\" as the game names it.
        EXPECT_EQ(m_boxes.texts,
                  c.cause ? std::vector<std::string>{"CD3DXObject::ReadMotionFile failed.\nm\\" +
                                                     std::string(c.name) + ".mot: " + c.cause}
                          : std::vector<std::string>{});
    }
}

TEST_F(MeshCacheTest, CachesFollowTheDeviceLifecycle) {
    GameFolder game(HG_TEST_DATA_DIR);
    // The archive key is set so that the archived model reached by the preload below can be read.
    HGFile::s_strKey = HG_ARCHIVE_KEY;
    HGMeshHolder* holder = Meshes()->GetMesh("dat\\Test\\rig.x");
    HGTexture* record = Textures()->GetTexture("dat\\Test\\sprites.png");
    ASSERT_NE(holder->GetMesh(), nullptr);
    ASSERT_NE(record, nullptr);
    CD3DXObject* model = holder->GetMesh();
    IDirect3DTexture9* texture = record->m_pTexture;
    ASSERT_NE(texture, nullptr);
    // sprites.png's cell table holds four cells.
    EXPECT_EQ(record->m_vecCells.size(), 4u);
    // The model's own textures are the cache's records.
    HGTexture* body = Textures()->GetTexture("dat\\Test\\body.png");
    // The rig's root frame is taken to carry a skinned mesh container, and its first texture must
    // be the same record the cache gives for body.png.
    const auto* container =
        static_cast<HGSkinnedMeshContainer*>(model->GetRootFrame()->pMeshContainer);
    EXPECT_EQ(container->m_vecTextures[0], body);

    // A lost device is reset: the managed textures and the models stay as they are.
    LoseAndResetDevice();
    EXPECT_EQ(holder->GetMesh(), model);
    EXPECT_EQ(record->m_pTexture, texture);

    // The device's objects deleted and made again: the same holder and record hold fresh ones.
    Send("DeleteDeviceObjects");
    EXPECT_EQ(holder->GetMesh(), nullptr);
    EXPECT_EQ(record->m_pTexture, nullptr);
    EXPECT_EQ(record->m_vecCells.size(), 4u);
    // After the objects are made again, the same holder and record are refilled and the rig's
    // frames are back.
    Send("InitDeviceObjects");
    ASSERT_NE(holder->GetMesh(), nullptr);
    EXPECT_NE(holder->GetMesh()->FindFrame(HGNameKey("Spine")), nullptr);
    EXPECT_NE(record->m_pTexture, nullptr);
    EXPECT_EQ(record->m_vecCells.size(), 4u);
    // The model is a new object now, so the pointer is taken again for the checks below.
    model = holder->GetMesh();
    EXPECT_EQ(Meshes()->GetMesh("dat\\Test\\rig.x"), holder);
    EXPECT_EQ(holder->GetMesh(), model);
    EXPECT_EQ(Textures()->GetTexture("dat\\Test\\sprites.png"), record);

    // Preloading the rig reaches the archived prop and the attachments' textures.
    Meshes()->PreloadAttachmentResources(model);
    CD3DXObject* prop = Meshes()->GetMesh("dat\\Test\\Packed\\prop.x")->GetMesh();
    ASSERT_NE(prop, nullptr);
    EXPECT_NE(prop->FindFrame(HGNameKey("Spinner")), nullptr);
    EXPECT_TRUE(m_boxes.texts.empty());

    // Under Direct3D 9, Reset fails while default-pool resources are still alive, so an OK result
    // shows that ReleaseAll left none behind.
    m_resources->ReleaseAll();
    D3DPRESENT_PARAMETERS params = m_device.Params();
    EXPECT_EQ(Device()->Reset(&params), D3D_OK);
}

} // namespace
