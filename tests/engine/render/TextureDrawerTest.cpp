/*
 * Checks the texture drawers against the resource manager's texture cache. Init takes the cached
 * record for a picture, and GetCellUV divides the chosen cell's texel rectangle by the texture's
 * size to give texture coordinates. The second test renders a sprite, a billboard and a number
 * drawer through the fixture's Render. It then uses Lit to see whether any texel showed, for a
 * good cell, cells outside the table, no record, and a record whose texture is gone.
 */
#include "DrawerFixture.h"

#include "engine/render/HGBillBoardDrawer.h"
#include "engine/render/HGNumberDrawer.h"
#include "engine/render/HGRepeatDrawer.h"
#include "engine/render/HGSpriteDrawer.h"
#include "engine/resource/HGResourceMgr.h"
#include "tests/platform/d3dx9/ImageFixtures.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/ScratchFolder.h"

#include <filesystem>
#include <fstream>

namespace {

class TextureDrawerTest : public DrawerTest {};

void WriteFile(const char* name, const std::string& bytes) {
    std::ofstream(name, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace

TEST_F(TextureDrawerTest, InitTakesTheCachedRecordAndCellsGiveTextureCoordinates) {
    ScratchFolder folder("texture_drawer");
    MessageBoxRecorder boxes;
    // 3 by 5 texels on a texture of 4 by 8.
    BmpDesc bmp{3, 5};
    // Five rows of 3 texels at 3 bytes each, every byte 0xFF.
    bmp.rows.assign(5, Bytes(9, 0xFF));
    const Bytes image = MakeBmp(bmp);
    WriteFile("sheet.bmp", std::string(image.begin(), image.end()));
    // Two cells, each given as left, top, right, bottom in texels: {0,0,3,5} and {1,2,2,4}. Over a
    // 4 by 8 texture, cell 1 gives 1/4, 2/8, 2/4, 4/8, which is the 0.25, 0.25, 0.5, 0.5 expected
    // below; cell 0 gives 0, 0, 3/4 and 5/8.
    WriteFile("sheet.tdf", "0\n0\n3\n5\n1\n2\n2\n4\n");
    HGResourceMgr resources;

    HGSpriteDrawer drawer;
    drawer.Init(&resources, "sheet.bmp");
    ASSERT_NE(drawer.GetTextureRecord(), nullptr);
    // The drawer holds the cache's own record for the name, not a second one.
    EXPECT_EQ(drawer.GetTextureRecord(), resources.GetTextureContainer()->GetTexture("sheet.bmp"));
    const struct {
        int16_t cell;
        int32_t found;
        float uL, vT, uR, vB;
    } cases[] = {
        {0, 1, 0, 0, 0.75f, 0.625f},
        {1, 1, 0.25f, 0.25f, 0.5f, 0.5f},
        {2, 0, -1, -1, -1, -1},
        {-1, 0, -1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cell);
        drawer.SetCell(c.cell);
        // Preset to -1 so that a cell outside the table is seen to leave every output untouched
        // while GetCellUV returns 0.
        float uv[4] = {-1, -1, -1, -1};
        EXPECT_EQ(drawer.GetCellUV(&uv[0], &uv[1], &uv[2], &uv[3]), c.found);
        EXPECT_EQ(uv[0], c.uL);
        EXPECT_EQ(uv[1], c.vT);
        EXPECT_EQ(uv[2], c.uR);
        EXPECT_EQ(uv[3], c.vB);
    }
    EXPECT_TRUE(boxes.texts.empty());

    HGSpriteDrawer missing;
    // A missing picture leaves the drawer with no record and shows exactly one message box, with
    // the cause after the failing call's name.
    missing.Init(&resources, "missing.bmp");
    EXPECT_EQ(missing.GetTextureRecord(), nullptr);
    EXPECT_EQ(boxes.texts, std::vector<std::string>{
                               "HGTextureDrawer::Init failed.\nmissing.bmp: the file is missing"});
    resources.ReleaseAll();
}

TEST_F(TextureDrawerTest, NothingIsDrawnWithoutATextureOrWithACellOutsideTheTable) {
    HGTexture* sheet = MakeSheet(8, 8, [](UINT, UINT) { return 0xFFFFFFFFu; }, {{0, 0, 8, 8}});
    // The same one-cell table as the sheet, but with a null texture.
    HGTexture released{nullptr, {{0, 0, 8, 8}}};
    MessageBoxRecorder boxes; // the number drawers' Init without a manager
    // Each drawer is placed where it would show.
    std::unique_ptr<HGTextureDrawer> drawers[] = {
        std::make_unique<HGSpriteDrawer>(),
        std::make_unique<HGBillBoardDrawer>(),
        std::make_unique<HGNumberDrawer>(),
    };
    drawers[0]->SetWorldMatrix(Translation(100, 100, 0));
    drawers[1]->SetWorldMatrix(Translation(0, 0, 5));
    drawers[1]->SetRenderState(D3DRS_LIGHTING, FALSE);
    drawers[2]->SetWorldMatrix(Translation(100, 100, 0));
    const struct {
        const char* name;
        HGTexture* record;
        int16_t cell;
        bool drawn;
    } cases[] = {
        {"the one cell", sheet, 0, true},
        {"past the table", sheet, 1, false},
        {"before the table", sheet, -1, false},
        {"no record", nullptr, 0, false},
        {"a record without a texture", &released, 0, false},
    };
    for (const auto& c : cases) {
        for (auto& drawer : drawers) {
            const auto& kind = *drawer;
            SCOPED_TRACE(testing::Message() << c.name << " " << typeid(kind).name());
            // The number drawer gets the case's cell through Init, with no manager, before the
            // SetTexture and SetCell that all three drawers receive.
            if (auto* number = dynamic_cast<HGNumberDrawer*>(drawer.get()))
                number->Init(nullptr, "", c.cell, 0);
            drawer->SetTexture(c.record);
            drawer->SetCell(c.cell);
            Render({drawer.get()});
            // Lit being non-empty means some pixel was drawn.
            EXPECT_EQ(!Lit().Empty(), c.drawn);
        }
    }
}
