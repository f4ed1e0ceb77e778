#include "CameraFixture.h"

#include <climits>
#include <cmath>
#include <memory>

namespace {

class CameraTest : public BackBufferCameraTest {};

} // namespace

TEST_F(CameraTest, DrawsByPriorityAsUnsignedNumbersKeepingSubmissionOrderAmongEquals) {
    struct Case {
        const char* name;
        std::vector<int32_t> priorities; // in submission order
        std::vector<int> order;          // indices into priorities, in drawing order
    };
    const Case cases[] = {
        {"ascending", {3, 1, 2}, {1, 2, 0}},
        {"equal priorities keep submission order", {7, 7, 7, 7}, {0, 1, 2, 3}},
        {"negative priorities after all others", {5, -1, 0, 5, 32767, INT_MIN}, {2, 0, 3, 4, 5, 1}},
        {"unknown names (32767) after the listed ones", {32767, 10, 32767, 20}, {1, 3, 0, 2}},
        {"stable among equals across the list", {2, 1, 2, 1, 2}, {1, 3, 0, 2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> drawn;
        std::vector<std::unique_ptr<ProbeDrawable>> drawables;
        g_pCurrentCamera = &m_camera;
        for (size_t i = 0; i < c.priorities.size(); ++i) {
            drawables.push_back(std::make_unique<ProbeDrawable>(
                [&drawn, i] { drawn.push_back(static_cast<int>(i)); }, c.priorities[i]));
            drawables.back()->Submit();
        }
        m_camera.Render();
        EXPECT_EQ(drawn, c.order);
        EXPECT_TRUE(m_camera.GetDrawList().empty());
    }
}

TEST_F(CameraTest, ClearsToBlackAndDrawsOnlyVisibleDrawables) {
    RectDrawable shown(0, 0, 10, 10, 0xFFFF0000), hidden(20, 0, 30, 10, 0xFF00FF00);
    ClearTo(0xFFFFFFFF);
    g_pCurrentCamera = &m_camera;
    shown.Submit();
    hidden.Submit();
    hidden.Hide(); // hidden after submitting: listed, but not drawn
    m_camera.Render();
    ReadBack();
    EXPECT_EQ(Pixel(5, 5), 0xFFFF0000u);
    EXPECT_EQ(Rgb(25, 5), 0x000000u);
    EXPECT_EQ(Rgb(320, 240), 0x000000u);

    // Nothing submitted: still cleared.
    ClearTo(0xFFFFFFFF);
    m_camera.Render();
    ReadBack();
    EXPECT_EQ(Rgb(5, 5), 0x000000u);
}

TEST_F(CameraTest, TheCameraSetsItsTransformsFromItsSurface) {
    // A 45-degree perspective of the surface's aspect, looking along +z from the origin: a
    // square at z = 1 of half-width tan(22.5 degrees) * aspect fills the screen.
    D3DXMATRIX expected;
    D3DXMatrixPerspectiveFovLH(&expected, D3DX_PI / 4, 640.0f / 480.0f, 0.2f, 550.0f);
    EXPECT_TRUE(*m_camera.GetMatrix(D3DTS_PROJECTION) == expected);
    EXPECT_EQ(m_camera.GetMatrix(D3DTS_WORLD), nullptr);
    D3DXMATRIX moved;
    D3DXMatrixTranslation(&moved, 0, 0, 1);
    m_camera.SetMatrix(D3DTS_WORLD, moved); // ignored
    m_camera.SetMatrix(D3DTS_VIEW, moved);  // the world moves 1 further away
    EXPECT_TRUE(*m_camera.GetMatrix(D3DTS_VIEW) == moved);

    const float h = std::tan(D3DX_PI / 8) * 2.0f; // half-height at z = 2
    const float w = h * 640.0f / 480.0f;
    const struct {
        float x, y, z;
    } square[] = {{-w / 2, h / 2, 1}, {w / 2, h / 2, 1}, {w / 2, -h / 2, 1}, {-w / 2, -h / 2, 1}};
    ProbeDrawable drawable([&] {
        Device()->SetRenderState(D3DRS_LIGHTING, FALSE);
        Device()->SetFVF(D3DFVF_XYZ);
        Device()->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, square, sizeof(square[0]));
        Device()->SetRenderState(D3DRS_LIGHTING, TRUE);
    });
    g_pCurrentCamera = &m_camera;
    drawable.Submit();
    m_camera.Render();
    ReadBack();
    // The square covers the middle half of the picture in both directions.
    EXPECT_EQ(Rgb(320, 240), 0xFFFFFFu);
    EXPECT_EQ(Rgb(165, 125), 0xFFFFFFu);
    EXPECT_EQ(Rgb(474, 354), 0xFFFFFFu);
    EXPECT_EQ(Rgb(155, 240), 0x000000u);
    EXPECT_EQ(Rgb(320, 365), 0x000000u);
}
