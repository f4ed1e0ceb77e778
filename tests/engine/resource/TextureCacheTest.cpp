/*
 * Tests the texture cache of the resource manager. GetTexture loads a picture once per exact name,
 * together with the .tdf cell table beside it, which holds groups of four integers per cell.
 * LoadCells reads that table, and a missing table gives one cell covering the texture, whose size
 * is rounded up to powers of two. A picture that cannot be opened gives no record. One that cannot
 * be decoded gives a record without a texture, kept under its name, and a message box.
 */
#include "engine/core/HGFile.h"
#include "tests/engine/resource/ResourceFixture.h"
#include "tests/platform/d3dx9/ImageFixtures.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A BMP of one colour at the given size.
Bytes SolidBmp(LONG width, LONG height) {
    BmpDesc image{width, height};
    // Each row is width texels at 3 bytes each, every byte 0x80.
    image.rows.assign(height, Bytes(size_t(width) * 3, 0x80));
    return MakeBmp(image);
}

using Cell = std::array<int32_t, 4>;

// The cells are flattened into arrays so that whole tables compare with one EXPECT_EQ.
std::vector<Cell> Cells(const std::vector<HGTextureCell>& cells) {
    std::vector<Cell> out;
    for (const HGTextureCell& c : cells)
        out.push_back({c.left, c.top, c.right, c.bottom});
    return out;
}

class TextureCacheTest : public ResourceTest {
protected:
    // Every test runs inside its own scratch folder, made with the fixture.
    ScratchFolder m_folder{"texture_cache"};
};

TEST_F(TextureCacheTest, CellTablesBesideTheImages) {
    const struct {
        const char* image;
        const char* tdf; // NULL: none
        int32_t read;
        std::vector<Cell> cells;
    } cases[] = {
        {"eight.bmp", "0\n1\n2\n3\n4\n5\n6\n7\n", 1, {{0, 1, 2, 3}, {4, 5, 6, 7}}},
        {"nine.bmp", "1\n2\n3\n4\n5\n6\n7\n8\n9", 1, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 0, 0, 0}}},
        {"atoi.bmp", " -5\r\n+7\r\nabc\r\n12px\r\n", 1, {{-5, 7, 0, 12}}},
        {"none.bmp", nullptr, 0, {{0, 0, 4, 8}}},
        {"empty.bmp", "", 1, {{0, 0, 4, 8}}},
        {"d.v2\\plain", "1\n2\n3\n4\n", 1, {{1, 2, 3, 4}}},
    };
    WriteFile("d.v2\\plain", SolidBmp(3, 5));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.image);
        WriteFile(c.image, SolidBmp(3, 5));
        if (c.tdf) {
            std::string name = c.image;
            // The name is cut at its last '.', even when that dot is in a folder name.
            // "d.v2\\plain" therefore gives "d" and so "d.tdf", the table the cache is expected to
            // read for it.
            name = (name.rfind('.') == std::string::npos ? "" : name.substr(0, name.rfind('.')));
            WriteFile(name + ".tdf", std::string(c.tdf));
        }
        std::vector<HGTextureCell> cells = {{9, 9, 9, 9}};
        // LoadCells returns 1 when a table file was there to read, even an empty one, and 0 when
        // there was none.
        EXPECT_EQ(HGTextureContainer::LoadCells(c.image, cells), c.read);
        HGTexture* record = Textures()->GetTexture(c.image);
        ASSERT_NE(record, nullptr);
        ASSERT_NE(record->m_pTexture, nullptr);
        EXPECT_EQ(Cells(record->m_vecCells), c.cells);
    }
    EXPECT_TRUE(m_boxes.texts.empty());
}

TEST_F(TextureCacheTest, EachExactNameIsLoadedOnce) {
    WriteFile("a.bmp", SolidBmp(2, 2));
    // The two names differ only in case, and each becomes its own record.
    WriteFile("A.bmp", SolidBmp(2, 2));
    HGTexture* a = Textures()->GetTexture("a.bmp");
    ASSERT_NE(a, nullptr);
    IDirect3DTexture9* texture = a->m_pTexture;
    EXPECT_EQ(Textures()->GetTexture("a.bmp"), a);
    // Asking again reuses both the record and its texture object.
    EXPECT_EQ(a->m_pTexture, texture);
    HGTexture* upper = Textures()->GetTexture("A.bmp");
    EXPECT_NE(upper, nullptr);
    EXPECT_NE(upper, a);

    // A missing file is not kept: a later request tries again.
    EXPECT_EQ(Textures()->GetTexture("late.bmp"), nullptr);
    WriteFile("late.bmp", SolidBmp(2, 2));
    EXPECT_NE(Textures()->GetTexture("late.bmp"), nullptr);
    EXPECT_TRUE(m_boxes.texts.empty());
}

// A picture that cannot be had gives no record; one that cannot be decoded a record without
// texture and its message.
TEST_F(TextureCacheTest, DamagedPicturesSayWhy) {
    Bytes bmp = SolidBmp(4, 4);
    const struct {
        const char* name;
        Stands stands;
        std::string bytes;
        const char* message; // NULL: no record, nothing shown
    } cases[] = {
        {"missing", Stands::NOTHING, "", nullptr},
        {"folder", Stands::FOLDER, "", nullptr},
        {"pipe", Stands::PIPE, "", nullptr},
        {"empty", Stands::FILE, "", "the file is empty"},
        {"truncated", Stands::FILE, std::string(bmp.begin(), bmp.end() - 9),
         "BMP: the pixel data is truncated"},
        {"garbage", Stands::FILE, std::string(300, '\xA5'),
         "unrecognised image format (BMP, PNG, JPEG and DDS are read)"},
        {"huge", Stands::OVERSIZE, "BM", "the file is larger than 64 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PutDamaged("pic.bmp", c.stands, c.bytes, HGFile::MAX_FILE_SIZE));
        m_boxes.texts.clear();
        testing::internal::CaptureStderr();
        HGTexture* record = Textures()->GetTexture("pic.bmp");
        testing::internal::GetCapturedStderr();
        // A missing entry, a folder or a pipe gives no record and shows nothing.
        if (!c.message) {
            EXPECT_EQ(record, nullptr);
            EXPECT_TRUE(m_boxes.texts.empty());
            continue;
        }
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->m_pTexture, nullptr);
        EXPECT_EQ(m_boxes.texts,
                  std::vector<std::string>{"HGTextureContainer::GetTexture failed.\npic.bmp: " +
                                           std::string(c.message)});
        // Releasing everything makes the next case load pic.bmp afresh instead of getting the kept
        // record.
        m_resources->ReleaseAll();
    }
}

// A cell table that cannot be had is as none: one cell covers the picture (its texture, rounded
// up to powers of two); what it holds is read as far as it goes.
TEST_F(TextureCacheTest, DamagedCellTablesGiveWhatTheyHold) {
    WriteFile("pic.bmp", SolidBmp(3, 5));
    const struct {
        const char* name;
        Stands stands;
        std::string text;
        std::vector<Cell> cells;
        const char* message = nullptr;
    } cases[] = {
        {"missing", Stands::NOTHING, "", {{0, 0, 4, 8}}},
        {"folder", Stands::FOLDER, "", {{0, 0, 4, 8}}},
        {"pipe", Stands::PIPE, "", {{0, 0, 4, 8}}},
        {"empty", Stands::FILE, "", {{0, 0, 4, 8}}},
        {"truncated", Stands::FILE, "1\n2\n", {{1, 2, 0, 0}}},
        {"garbage", Stands::FILE, std::string(300, '\xA5'), {{0, 0, 0, 0}}},
        {"huge",
         Stands::OVERSIZE,
         "1\n",
         {{0, 0, 4, 8}},
         "HGTextureContainer::LoadCells failed.\npic.tdf: the file is larger than 4 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PutDamaged("pic.tdf", c.stands, c.text, HGFile::MAX_TEXT_SIZE));
        m_boxes.texts.clear();
        HGTexture* record = Textures()->GetTexture("pic.bmp");
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(Cells(record->m_vecCells), c.cells);
        EXPECT_EQ(m_boxes.texts,
                  c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        // The cache is emptied so that each case reads pic.tdf again.
        m_resources->ReleaseAll();
    }
}

TEST_F(TextureCacheTest, UndecodableImageGivesAMessageAndARecordWithoutTexture) {
    WriteFile("bad.bmp", std::string("BM not really"));
    WriteFile("bad2.png", std::string("\x89PNG\r\n\x1a\n cut"));
    WriteFile("bad2.tdf", std::string("1\n2\n3\n4\n"));
    HGTexture* bad = nullptr;
    testing::internal::CaptureStderr();
    bad = Textures()->GetTexture("bad.bmp");
    HGTexture* bad2 = Textures()->GetTexture("bad2.png");
    testing::internal::GetCapturedStderr();
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->m_pTexture, nullptr);
    // With no table and no texture to size it by, the single cell is all zeros.
    EXPECT_EQ(Cells(bad->m_vecCells), (std::vector<Cell>{{0, 0, 0, 0}}));
    ASSERT_NE(bad2, nullptr);
    // The table beside an undecodable picture is still read.
    EXPECT_EQ(Cells(bad2->m_vecCells), (std::vector<Cell>{{1, 2, 3, 4}}));
    // The failed record is kept, and asking again adds no third message.
    EXPECT_EQ(Textures()->GetTexture("bad.bmp"), bad);
    EXPECT_EQ(m_boxes.texts,
              (std::vector<std::string>{"HGTextureContainer::GetTexture failed.\nbad.bmp: BMP: "
                                        "the file is truncated",
                                        "HGTextureContainer::GetTexture failed.\nbad2.png: PNG: "
                                        "read beyond end of data"}));
}

} // namespace
