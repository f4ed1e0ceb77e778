#include "DrawerFixture.h"

#include "engine/render/HGBillBoardDrawer.h"

#include <cmath>

namespace {

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF;

// Pixels per world unit five units in front of the camera (45-degree field of view, 480 rows).
const float kUnit = 240.0f / std::tan(D3DX_PI / 8) / 5.0f;

class BillBoardDrawerTest : public DrawerTest {
protected:
    void SetUp() override {
        DrawerTest::SetUp();
        // Cells: 0 wide (32 by 16), 1 square, 2 tall (16 by 32); red left, blue right of the
        // middle of each.
        m_sheet = MakeSheet(128, 32,
                            [](UINT x, UINT y) {
                                const UINT middle = x < 32 ? 16 : x < 64 ? 48 : 72;
                                (void)y;
                                return 0xFF000000 | (x < middle ? kRed : kBlue);
                            },
                            {{0, 0, 32, 16}, {32, 0, 64, 32}, {64, 0, 80, 32}});
        m_board.SetTexture(m_sheet);
        m_board.SetRenderState(D3DRS_LIGHTING, FALSE);
        m_board.SetWorldMatrix(Translation(0, 0, 5));
    }

    // The screen box of a quad from (x0, y0) to (x1, y1) in the plane five units ahead.
    static PixelBox Expected(float x0, float y0, float x1, float y1) {
        return {static_cast<int>(std::ceil(320 + x0 * kUnit)),
                static_cast<int>(std::ceil(240 - y1 * kUnit)),
                static_cast<int>(std::ceil(320 + x1 * kUnit)) - 1,
                static_cast<int>(std::ceil(240 - y0 * kUnit)) - 1};
    }

    static void ExpectNear(const PixelBox& actual, const PixelBox& expected) {
        SCOPED_TRACE(testing::Message() << actual << " expected " << expected);
        EXPECT_NEAR(actual.left, expected.left, 1);
        EXPECT_NEAR(actual.top, expected.top, 1);
        EXPECT_NEAR(actual.right, expected.right, 1);
        EXPECT_NEAR(actual.bottom, expected.bottom, 1);
    }

    HGTexture* m_sheet = nullptr;
    HGBillBoardDrawer m_board;
};

} // namespace

TEST_F(BillBoardDrawerTest, TheLongerSideIsOneUnitAndTheAlignmentPlacesItYUp) {
    using D = HGTextureDrawer;
    const struct {
        int16_t cell;
        int32_t horizontal, vertical;
        float x0, y0, x1, y1;
    } cases[] = {
        {0, D::ALIGN_LEFT, D::ALIGN_TOP, 0, -0.5f, 1, 0},
        {1, D::ALIGN_LEFT, D::ALIGN_TOP, 0, -1, 1, 0},
        {2, D::ALIGN_LEFT, D::ALIGN_TOP, 0, -1, 0.5f, 0},
        {0, D::ALIGN_RIGHT, D::ALIGN_BOTTOM, -1, 0, 0, 0.5f},
        {0, D::ALIGN_CENTER, D::ALIGN_CENTER, -0.5f, -0.25f, 0.5f, 0.25f},
    };
    for (int32_t faceCamera : {0, 1}) {
        m_board.SetFaceCamera(faceCamera);
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << "cell " << c.cell << " align " << c.horizontal << " "
                                            << c.vertical << " face " << faceCamera);
            m_board.SetCell(c.cell);
            m_board.SetAlign(c.horizontal, c.vertical);
            Render({&m_board});
            ExpectNear(Lit(), Expected(c.x0, c.y0, c.x1, c.y1));
        }
    }
}

TEST_F(BillBoardDrawerTest, ShowsFromBehindAndFlipped) {
    m_board.SetFaceCamera(0);
    m_board.SetAlign(HGTextureDrawer::ALIGN_CENTER, HGTextureDrawer::ALIGN_CENTER);
    D3DXMATRIX behind;
    const D3DXVECTOR3 eye(0, 0, 10), at(0, 0, 0), up(0, 1, 0);
    D3DXMatrixLookAtLH(&behind, &eye, &at, &up);
    const struct {
        const char* name;
        D3DMATRIX view;
        int32_t flip;
        uint32_t left, right; // the colours at the ends of the middle row
    } cases[] = {
        {"in front", Identity(), 0, kRed, kBlue},
        {"in front, flipped", Identity(), 1, kBlue, kRed},
        {"behind", behind, 0, kBlue, kRed},
        {"behind, flipped", behind, 1, kRed, kBlue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_camera.SetMatrix(D3DTS_VIEW, c.view);
        m_board.SetFlip(c.flip);
        Render({&m_board});
        const PixelBox box = Lit();
        ASSERT_FALSE(box.Empty());
        ExpectNear(box, Expected(-0.5f, -0.25f, 0.5f, 0.25f));
        EXPECT_EQ(Rgb(box.left + 2, 240), c.left);
        EXPECT_EQ(Rgb(box.right - 2, 240), c.right);
    }
}

TEST_F(BillBoardDrawerTest, FacingTheCameraKeepsThePositionAndScaleButNotTheTurn) {
    // Twice the size, turned a quarter about y (edge-on to a camera looking along z), five
    // units ahead.
    D3DXMATRIX scale, turn, place;
    D3DXMatrixScaling(&scale, 2, 2, 2);
    D3DXMatrixRotationY(&turn, D3DX_PI / 2);
    D3DXMatrixTranslation(&place, 0, 0, 5);
    m_board.SetWorldMatrix(scale * turn * place);
    m_board.SetCell(1);
    m_board.SetAlign(HGTextureDrawer::ALIGN_CENTER, HGTextureDrawer::ALIGN_CENTER);
    // A camera five units to the left of the board, looking at it along x.
    D3DXMATRIX side;
    const D3DXVECTOR3 eye(-5, 0, 5), at(0, 0, 5), up(0, 1, 0);
    D3DXMatrixLookAtLH(&side, &eye, &at, &up);
    const struct {
        const char* name;
        D3DMATRIX view;
    } cases[] = {{"ahead", Identity()}, {"from the side", side}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_camera.SetMatrix(D3DTS_VIEW, c.view);
        m_board.SetFaceCamera(1);
        Render({&m_board});
        ExpectNear(Lit(), Expected(-1, -1, 1, 1));
        EXPECT_EQ(Rgb(320 - 50, 240), kRed);
        EXPECT_EQ(Rgb(320 + 50, 240), kBlue);
    }
    // Not facing, the camera ahead sees the quad edge-on.
    m_camera.SetMatrix(D3DTS_VIEW, Identity());
    m_board.SetFaceCamera(0);
    Render({&m_board});
    const PixelBox edge = Lit();
    EXPECT_TRUE(edge.Empty() || edge.right - edge.left <= 1) << edge;
}
