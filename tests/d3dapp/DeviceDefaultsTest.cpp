/*
 * Checks the render, texture-stage and sampler states the app's device holds right after
 * CreateDisplay and after each reset made by ToggleFullscreen. It reads the states back and also
 * draws a small scene whose pixels only come out right under those states. The three checks in the
 * test use the same helpers, so a reset that loses any default shows up as a failure under its
 * trace name.
 */
#include "D3DAppFixture.h"

namespace {

// The layout must match kColoredFVF: position followed by diffuse colour, the order the FVF lays
// vertex data out.
struct ColoredVertex {
    float x, y, z;
    D3DCOLOR color;
};
constexpr DWORD kColoredFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE;

// Reads each listed state back from the device and compares it with the game's default.
void ExpectDefaultStates(IDirect3DDevice9* device) {
    const std::pair<D3DRENDERSTATETYPE, DWORD> renderStates[] = {
        {D3DRS_NORMALIZENORMALS, TRUE},
        {D3DRS_ALPHAREF, 1},
        {D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL},
        {D3DRS_ALPHATESTENABLE, TRUE},
        {D3DRS_DITHERENABLE, FALSE},
        {D3DRS_SPECULARENABLE, FALSE},
        {D3DRS_ZENABLE, D3DZB_TRUE},
        {D3DRS_AMBIENT, 0},
    };
    for (const auto& [state, value] : renderStates) {
        // Seeded with a value no checked state expects, so a call that leaves `actual` untouched
        // still fails the comparison.
        DWORD actual = 0xDEAD;
        EXPECT_EQ(device->GetRenderState(state, &actual), D3D_OK);
        EXPECT_EQ(actual, value) << "render state " << state;
    }
    // Stage 0 modulates texture by diffuse for both colour and alpha.
    const std::pair<D3DTEXTURESTAGESTATETYPE, DWORD> stageStates[] = {
        {D3DTSS_COLOROP, D3DTOP_MODULATE}, {D3DTSS_COLORARG1, D3DTA_TEXTURE},
        {D3DTSS_COLORARG2, D3DTA_DIFFUSE}, {D3DTSS_ALPHAOP, D3DTOP_MODULATE},
        {D3DTSS_ALPHAARG1, D3DTA_TEXTURE}, {D3DTSS_ALPHAARG2, D3DTA_DIFFUSE},
    };
    for (const auto& [state, value] : stageStates) {
        DWORD actual = 0xDEAD;
        EXPECT_EQ(device->GetTextureStageState(0, state, &actual), D3D_OK);
        EXPECT_EQ(actual, value) << "stage state " << state;
    }
    // Samplers 0 to 4 are read; sampler 4 is included to show that the game's linear filtering
    // stops at sampler 3.
    for (DWORD sampler = 0; sampler < 5; ++sampler) {
        for (D3DSAMPLERSTATETYPE state :
             {D3DSAMP_MIPFILTER, D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER}) {
            DWORD actual = 0xDEAD;
            EXPECT_EQ(device->GetSamplerState(sampler, state, &actual), D3D_OK);
            // Samplers above 3 keep the device's own defaults.
            const DWORD expected = sampler < 4                  ? D3DTEXF_LINEAR
                                   : state == D3DSAMP_MIPFILTER ? D3DTEXF_NONE
                                                                : D3DTEXF_POINT;
            EXPECT_EQ(actual, expected) << "sampler " << sampler << " state " << state;
        }
    }
}

// A unit square at the origin, seen from (0, 0, -5) through a 45-degree perspective of a
// 4:3 back buffer, is 232 pixels wide and high around the centre. A transparent square in
// front of it is dropped by the alpha test, as stage 0 takes its alpha from the vertices.
void ExpectDefaultPicture(IDirect3DDevice9* device) {
    // Lighting is turned off so the vertex colours reach the pixels unchanged.
    device->SetRenderState(D3DRS_LIGHTING, FALSE); // show the vertex colours
    const ColoredVertex opaque[] = {{-1, 1, 0, 0xFF00FF00},
                                    {1, 1, 0, 0xFF00FF00},
                                    {-1, -1, 0, 0xFF00FF00},
                                    {1, -1, 0, 0xFF00FF00}};
    // Nearer the camera at z -0.5, with alpha 0. Under an alpha reference of 1 with GREATEREQUAL,
    // 0 >= 1 fails, so none of its pixels are written.
    const ColoredVertex transparent[] = {{-1, 1, -0.5f, 0x00FF0000},
                                         {1, 1, -0.5f, 0x00FF0000},
                                         {-1, -1, -0.5f, 0x00FF0000},
                                         {1, -1, -0.5f, 0x00FF0000}};
    // White target and far depth, so any pixel outside the square stays 0xFFFFFFFF.
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFFFFFFFF, 1.0f, 0),
              D3D_OK);
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ASSERT_EQ(device->SetFVF(kColoredFVF), D3D_OK);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, opaque, sizeof(ColoredVertex)),
              D3D_OK);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, transparent, sizeof(ColoredVertex)),
              D3D_OK);
    ASSERT_EQ(device->EndScene(), D3D_OK);
    const auto pixels = ReadRenderTarget(device);
    ASSERT_EQ(pixels.size(), 640u * 480u);
    // The square is 232 pixels wide, 116 on each side of the centre. Points 100 pixels away lie
    // inside and must be green; points 130 away lie outside and keep the white clear colour.
    const struct {
        int x, y;
        uint32_t color;
    } samples[] = {
        {320, 240, 0xFF00FF00},       {320 + 100, 240, 0xFF00FF00}, {320 - 100, 240, 0xFF00FF00},
        {320, 240 + 100, 0xFF00FF00}, {320, 240 - 100, 0xFF00FF00}, {320 + 130, 240, 0xFFFFFFFF},
        {320 - 130, 240, 0xFFFFFFFF}, {320, 240 + 130, 0xFFFFFFFF}, {320, 240 - 130, 0xFFFFFFFF},
    };
    // The pixels are row-major at 640 per row, so index = y * 640 + x.
    for (const auto& s : samples)
        EXPECT_EQ(pixels[static_cast<size_t>(s.y) * 640 + static_cast<size_t>(s.x)], s.color)
            << "at " << s.x << ", " << s.y;
}

} // namespace

// The same state and picture checks run after creation, after the reset into full screen and after
// the reset back to the window, so each reset must restore the defaults.
TEST_F(D3DAppTest, DevicesStartFromTheGamesDefaultsAfterCreationAndEveryReset) {
    ASSERT_EQ(m_app.CreateDisplay(nullptr), S_OK);
    {
        SCOPED_TRACE("created");
        ExpectDefaultStates(m_app.m_pDevice);
        ExpectDefaultPicture(m_app.m_pDevice);
    }
    ASSERT_EQ(m_app.ToggleFullscreen(), S_OK);
    {
        SCOPED_TRACE("reset for full screen");
        ExpectDefaultStates(m_app.m_pDevice);
        ExpectDefaultPicture(m_app.m_pDevice);
    }
    ASSERT_EQ(m_app.ToggleFullscreen(), S_OK);
    {
        SCOPED_TRACE("reset for the window");
        ExpectDefaultStates(m_app.m_pDevice);
        ExpectDefaultPicture(m_app.m_pDevice);
    }
}
