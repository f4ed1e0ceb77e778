/*
 * Checks what the device draws by reading pixels back after each draw: pixel coverage of screen
 * rectangles, lighting, culling, blending, alpha and depth tests, clipping, the transform chain,
 * empty texture stages and refused draw calls. Every test uses the DrawTest fixture in the same
 * order: set state, ClearTo, draw through DrawRect or Draw, then ReadBack, and only then Rgb or
 * Pixel. Rgb is compared with colours without their alpha byte, Pixel with whole colours. State
 * set in one case of a loop stays for the next, so each case sets everything it relies on.
 */
#include "DrawFixture.h"

// A pixel is covered when its integer coordinate lies in [left, right) and [top, bottom):
// 10.5..30.5 holds 11..30, 9.5..29.5 holds 10..29, and 0..1 holds only pixel 0.
TEST_F(DrawTest, PretransformedQuadsLandOnExactPixels) {
    struct Case {
        float left, top, right, bottom;
        int firstX, firstY, lastX, lastY; // covered pixels, inclusive
    };
    const Case cases[] = {
        {10.0f, 20.0f, 30.0f, 40.0f, 10, 20, 29, 39}, // edges on pixel centres
        {9.5f, 19.5f, 29.5f, 39.5f, 10, 20, 29, 39},  // the sprites' half-pixel shift
        {10.5f, 20.5f, 30.5f, 40.5f, 11, 21, 30, 40}, // the numbers' half-pixel shift
        {0.0f, 0.0f, 1.0f, 1.0f, 0, 0, 0, 0},         // the top-left pixel alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << "," << c.top);
        ClearTo(0xFF000000);
        DrawRect(c.left, c.top, c.right, c.bottom, 0xFFFFFFFF);
        ReadBack();
        int covered = 0;
        // Only the 60 x 60 corner is scanned; every case ends by pixel 40, so a pixel leaking one
        // past any edge is still inside the scan.
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 60; ++x) {
                const bool inside = x >= c.firstX && x <= c.lastX && y >= c.firstY && y <= c.lastY;
                covered += Rgb(x, y) == 0xFFFFFF;
                if (inside != (Rgb(x, y) == 0xFFFFFF))
                    ADD_FAILURE() << "pixel " << x << "," << y << " = " << std::hex << Pixel(x, y);
            }
        // The white count must equal the inclusive area, 20 x 20 = 400 for the first three cases
        // and 1 for the last, so no pixel is missed or covered twice.
        EXPECT_EQ(covered, (c.lastX - c.firstX + 1) * (c.lastY - c.firstY + 1));
    }
}

TEST_F(DrawTest, UnlitVerticesShowTheirColourOrWhite) {
    ASSERT_EQ(Device()->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    ClearTo(0xFF000000);
    // Clip x from -1 to 0 is the left half of the screen, where pixel (100, 240) falls; the plain
    // quad covers the right half, sampled at 540.
    const ColorVertex coloured[] = {{-1, 1, 0.5f, 0xFF336699},
                                    {0, 1, 0.5f, 0xFF336699},
                                    {0, -1, 0.5f, 0xFF336699},
                                    {-1, -1, 0.5f, 0xFF336699}};
    EXPECT_EQ(Draw(kColorFVF, D3DPT_TRIANGLEFAN, 2, coloured), D3D_OK);
    const struct {
        float x, y, z;
    } plain[] = {{0, 1, 0.5f}, {1, 1, 0.5f}, {1, -1, 0.5f}, {0, -1, 0.5f}};
    // D3DFVF_XYZ carries no colour, so this half has nothing but the default to show, and the test
    // expects white.
    EXPECT_EQ(Draw(D3DFVF_XYZ, D3DPT_TRIANGLEFAN, 2, plain), D3D_OK);
    ReadBack();
    EXPECT_EQ(Rgb(100, 240), 0x336699u);
    EXPECT_EQ(Rgb(540, 240), 0xFFFFFFu);
}

TEST_F(DrawTest, PretransformedVerticesAreNeverLit) {
    ClearTo(0xFF000000);
    DrawRect(0, 0, 64, 64, 0xFF804020); // LIGHTING is on by default, with no light
    ReadBack();
    // The vertex colour comes through unchanged, although lighting was left at its default.
    EXPECT_EQ(Rgb(32, 32), 0x804020u);
}

TEST_F(DrawTest, CullingByWindingOnScreen) {
    // Clockwise on screen (y down): top-left, top-right, bottom-left.
    const ScreenVertex clockwise[] = {
        {100, 100, 0, 1, 0xFFFFFFFF}, {200, 100, 0, 1, 0xFFFFFFFF}, {100, 200, 0, 1, 0xFFFFFFFF}};
    const ScreenVertex counterClockwise[] = {
        {100, 100, 0, 1, 0xFFFFFFFF}, {100, 200, 0, 1, 0xFFFFFFFF}, {200, 100, 0, 1, 0xFFFFFFFF}};
    // The same triangles through the transform (identity matrices: clip space, y up).
    const ColorVertex transformedClockwise[] = {{-0.5f, 0.5f, 0.5f, 0xFFFFFFFF},
                                                {0.5f, 0.5f, 0.5f, 0xFFFFFFFF},
                                                {-0.5f, -0.5f, 0.5f, 0xFFFFFFFF}};
    const ColorVertex transformedCounterClockwise[] = {{-0.5f, 0.5f, 0.5f, 0xFFFFFFFF},
                                                       {-0.5f, -0.5f, 0.5f, 0xFFFFFFFF},
                                                       {0.5f, 0.5f, 0.5f, 0xFFFFFFFF}};
    struct Case {
        DWORD cull;
        bool clockwiseShown, counterClockwiseShown;
    };
    const Case cases[] = {
        {D3DCULL_NONE, true, true}, {D3DCULL_CW, false, true}, {D3DCULL_CCW, true, false}};
    // Lighting is off so the transformed triangles show their white vertex colour, as in the unlit
    // test above.
    ASSERT_EQ(Device()->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "cull mode " << c.cull);
        ASSERT_EQ(Device()->SetRenderState(D3DRS_CULLMODE, c.cull), D3D_OK);
        // Both paths are run because the transformed triangles reach the screen through the y flip
        // from clip space, and culling must follow the winding they have there.
        for (bool transformed : {false, true}) {
            SCOPED_TRACE(transformed ? "transformed" : "pre-transformed");
            for (bool cw : {true, false}) {
                ClearTo(0xFF000000);
                if (transformed)
                    EXPECT_EQ(Draw(kColorFVF, D3DPT_TRIANGLELIST, 1,
                                   cw ? transformedClockwise : transformedCounterClockwise),
                              D3D_OK);
                else
                    EXPECT_EQ(
                        Draw(kScreenFVF, D3DPT_TRIANGLELIST, 1, cw ? clockwise : counterClockwise),
                        D3D_OK);
                ReadBack();
                // The transformed triangle lands on (160, 120), (480, 120), (160, 360); at y = 150
                // its long edge is at x = 440, so (200, 150) is inside, as (120, 120) is for the
                // pre-transformed one.
                const int x = transformed ? 200 : 120, y = transformed ? 150 : 120;
                EXPECT_EQ(Rgb(x, y) == 0xFFFFFF, cw ? c.clockwiseShown : c.counterClockwiseShown)
                    << (cw ? "clockwise" : "counter-clockwise");
            }
        }
    }
}

TEST_F(DrawTest, BlendModesOfTheRenderStatePresets) {
    const D3DCOLOR background = 0xFF4080C0;
    // Worked for "alpha" with a = 128 / 255: red 255 x 0.502 + 64 x 0.498 = 160 = 0xA0, green 64 x
    // 0.502 + 128 x 0.498 = 96 = 0x60, blue 32 x 0.502 + 192 x 0.498 = 112 = 0x70.
    const D3DCOLOR source = 0x80FF4020; // alpha 128
    struct Case {
        const char* name;
        DWORD source, destination;
        uint32_t expected;
    };
    const Case cases[] = {
        // src * a + dst * (1 - a)
        {"alpha", D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0xA06070},
        // src + dst, saturated
        {"add", D3DBLEND_ONE, D3DBLEND_ONE, 0xFFC0E0},
        // dst * src
        {"multiply", D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, 0x402018},
        // src * (1 - dst) + dst
        {"screen", D3DBLEND_INVDESTCOLOR, D3DBLEND_ONE, 0xFFA0C8},
    };
    IDirect3DDevice9* device = Device();
    // Alpha is taken from the vertex colour, so SRCALPHA sees the 128 of the source colour.
    ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE), D3D_OK);
    ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE), D3D_OK);
    ASSERT_EQ(device->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE), D3D_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(device->SetRenderState(D3DRS_SRCBLEND, c.source), D3D_OK);
        ASSERT_EQ(device->SetRenderState(D3DRS_DESTBLEND, c.destination), D3D_OK);
        ClearTo(background);
        DrawRect(0, 0, 32, 32, source);
        ReadBack();
        // A tolerance of 1 per channel allows for rounding, as in the screen case: green 64 x 127
        // / 255 + 128 = 159.9, expected 0xA0.
        EXPECT_TRUE(Near(Pixel(16, 16), c.expected, 1)) << std::hex << Pixel(16, 16);
        // The pixel right of the rectangle keeps the background, so blending reaches only the
        // drawn pixels.
        EXPECT_EQ(Rgb(40, 16), background & 0xFFFFFF);
    }
}

TEST_F(DrawTest, AlphaTestComparesWithTheReference) {
    IDirect3DDevice9* device = Device();
    // The game's stage 0: texture (white when none) times the vertex colour, alpha too.
    ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE), D3D_OK);
    ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE), D3D_OK);
    ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE), D3D_OK);
    ASSERT_EQ(device->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE), D3D_OK);
    // GREATEREQUAL draws when alpha >= reference: 143 against 144 is dropped, 144 is drawn, and 0
    // against 0 is drawn.
    ASSERT_EQ(device->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL), D3D_OK);
    struct Case {
        DWORD reference, alpha;
        bool drawn;
    };
    const Case cases[] = {{1, 0, false},    {1, 1, true},     {144, 143, false},
                          {144, 144, true}, {144, 255, true}, {0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ref " << c.reference << " alpha " << c.alpha);
        ASSERT_EQ(device->SetRenderState(D3DRS_ALPHAREF, c.reference), D3D_OK);
        ClearTo(0xFF000000);
        // The case's alpha goes in the top byte over white, so a drawn pixel reads 0xFFFFFF and a
        // dropped one keeps the black clear.
        DrawRect(0, 0, 16, 16, (c.alpha << 24) | 0xFFFFFF);
        ReadBack();
        EXPECT_EQ(Rgb(8, 8) == 0xFFFFFF, c.drawn);
    }
}

TEST_F(DrawTest, DepthTestAndDepthWrites) {
    IDirect3DDevice9* device = Device();
    struct Case {
        const char* name;
        float firstZ, secondZ;
        DWORD firstWrites;
        uint32_t expected;
    };
    const Case cases[] = {
        {"nearer drawn last wins", 0.8f, 0.2f, TRUE, 0x00FF00},
        {"farther drawn last is hidden", 0.2f, 0.8f, TRUE, 0xFF0000},
        {"equal depth passes LESSEQUAL", 0.5f, 0.5f, TRUE, 0x00FF00},
        {"no depth written, farther shows", 0.2f, 0.8f, FALSE, 0x00FF00},
        {"z = 0 writes depth 0", 0.0f, 0.0001f, TRUE, 0xFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearTo(0xFF000000);
        // Only the first rectangle's depth write changes per case; with writes off the second
        // rectangle is compared with the cleared depth and passes even at 0.8.
        ASSERT_EQ(device->SetRenderState(D3DRS_ZWRITEENABLE, c.firstWrites), D3D_OK);
        DrawRect(0, 0, 16, 16, 0xFFFF0000, c.firstZ);
        // Writes are turned back on before the second rectangle, and stay on for the next case.
        ASSERT_EQ(device->SetRenderState(D3DRS_ZWRITEENABLE, TRUE), D3D_OK);
        DrawRect(0, 0, 16, 16, 0xFF00FF00, c.secondZ);
        ReadBack();
        // In the last case depth 0 is stored as it is, so 0.0001 drawn next fails LESSEQUAL and
        // red remains.
        EXPECT_EQ(Rgb(8, 8), c.expected);
    }
}

TEST_F(DrawTest, ClipSpaceDepthRunsFromZeroToW) {
    IDirect3DDevice9* device = Device();
    ASSERT_EQ(device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    // Depth testing is off so only clipping decides whether the quad shows; z just below 0 or
    // above w = 1 removes it, 0 and 1 themselves do not.
    ASSERT_EQ(device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE), D3D_OK);
    const std::pair<float, bool> cases[] = {
        {-0.01f, false}, {0.0f, true}, {0.5f, true}, {1.0f, true}, {1.01f, false}};
    for (const auto& [z, drawn] : cases) {
        SCOPED_TRACE(z);
        ClearTo(0xFF000000);
        const ColorVertex quad[] = {{-0.5f, 0.5f, z, 0xFFFFFFFF},
                                    {0.5f, 0.5f, z, 0xFFFFFFFF},
                                    {0.5f, -0.5f, z, 0xFFFFFFFF},
                                    {-0.5f, -0.5f, z, 0xFFFFFFFF}};
        EXPECT_EQ(Draw(kColorFVF, D3DPT_TRIANGLEFAN, 2, quad), D3D_OK);
        ReadBack();
        EXPECT_EQ(Rgb(320, 240) == 0xFFFFFF, drawn);
    }
}

TEST_F(DrawTest, WorldViewAndProjectionPlaceGeometryAsDirect3DDoes) {
    IDirect3DDevice9* device = Device();
    ASSERT_EQ(device->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
    const D3DMATRIX world = Translation(0.0f, 0.0f, 3.0f);
    // World and view together move the square 5 units in front of the camera.
    const D3DMATRIX view = Translation(0.0f, 0.0f, 2.0f); // the camera at z = -2
    // A 90 degree vertical field of view gives a y scale of 1 and an x scale of 1 / (640 / 480) =
    // 0.75.
    const D3DMATRIX projection = PerspectiveFovLH(1.5707963f, 640.0f / 480.0f, 1.0f, 100.0f);
    ASSERT_EQ(device->SetTransform(D3DTS_WORLD, &world), D3D_OK);
    ASSERT_EQ(device->SetTransform(D3DTS_VIEW, &view), D3D_OK);
    ASSERT_EQ(device->SetTransform(D3DTS_PROJECTION, &projection), D3D_OK);
    // A square from -1 to 1 at distance 5: red above y = 0, blue below.
    const ColorVertex square[] = {
        {-1, 1, 0, 0xFFFF0000}, {1, 1, 0, 0xFFFF0000},  {1, 0, 0, 0xFFFF0000},
        {-1, 1, 0, 0xFFFF0000}, {1, 0, 0, 0xFFFF0000},  {-1, 0, 0, 0xFFFF0000},
        {-1, 0, 0, 0xFF0000FF}, {1, 0, 0, 0xFF0000FF},  {1, -1, 0, 0xFF0000FF},
        {-1, 0, 0, 0xFF0000FF}, {1, -1, 0, 0xFF0000FF}, {-1, -1, 0, 0xFF0000FF},
    };
    ClearTo(0xFF000000);
    EXPECT_EQ(Draw(kColorFVF, D3DPT_TRIANGLELIST, 4, square), D3D_OK);
    ReadBack();
    // x: +-0.75 / 5 of the half width around 320 = 272..368; y: +-1 / 5 of 240 = 192..288.
    EXPECT_EQ(Rgb(273, 193), 0xFF0000u);
    EXPECT_EQ(Rgb(366, 238), 0xFF0000u);
    EXPECT_EQ(Rgb(273, 242), 0x0000FFu);
    EXPECT_EQ(Rgb(366, 286), 0x0000FFu);
    // These four probes sit just outside the square's edges on each side and must stay black.
    EXPECT_EQ(Rgb(270, 240), 0u);
    EXPECT_EQ(Rgb(370, 240), 0u);
    EXPECT_EQ(Rgb(320, 190), 0u);
    EXPECT_EQ(Rgb(320, 290), 0u);
}

TEST_F(DrawTest, AStageWithoutATextureReadsWhite) {
    IDirect3DDevice9* device = Device();
    // Stage 0 is set to show only its texture argument, and no texture is set.
    ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1), D3D_OK);
    ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE), D3D_OK);
    ClearTo(0xFF000000);
    DrawRect(0, 0, 16, 16, 0xFF102030);
    // The second rectangle reads the diffuse colour instead, showing that the stage setting is
    // applied.
    ASSERT_EQ(device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_DIFFUSE), D3D_OK);
    DrawRect(16, 0, 32, 16, 0xFF102030);
    ReadBack();
    EXPECT_EQ(Rgb(8, 8), 0xFFFFFFu);
    EXPECT_EQ(Rgb(24, 8), 0x102030u);
}

TEST_F(DrawTest, DrawingRefusesWhatItCannotDraw) {
    IDirect3DDevice9* device = Device();
    const ScreenVertex v[3] = {};
    // All refusals happen inside one scene, which still ends with D3D_OK.
    ASSERT_EQ(device->BeginScene(), D3D_OK);
    ASSERT_EQ(device->SetFVF(0), D3D_OK);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, sizeof(ScreenVertex)),
              D3DERR_INVALIDCALL); // no vertex format
    ASSERT_EQ(device->SetFVF(kScreenFVF), D3D_OK);
    // A stride that is not the size of the vertex format is refused.
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, v, 16), D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 0, v, sizeof(ScreenVertex)),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, nullptr, sizeof(ScreenVertex)),
              D3DERR_INVALIDCALL);
    // Primitive type 9 is past the last type Direct3D 9 defines, the triangle fan at 6.
    EXPECT_EQ(device->DrawPrimitiveUP(static_cast<D3DPRIMITIVETYPE>(9), 1, v, sizeof(ScreenVertex)),
              D3DERR_INVALIDCALL);
    EXPECT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1),
              D3DERR_INVALIDCALL); // no buffers
    ASSERT_EQ(device->EndScene(), D3D_OK);
}
