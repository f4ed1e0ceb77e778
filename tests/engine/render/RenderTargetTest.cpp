/*
 * Tests of render targets on a real off-screen device. A target draws into its own texture, with a
 * viewport the size of the target and a square perspective projection, and row zero at the top.
 * Cameras named in a drawable's exclusions leave it out while the screen camera still shows it.
 * The user and judge targets change ambient, lighting and filtering only while they draw. A target
 * the device refuses, or one whose surface is gone after a loss, draws nothing until restored.
 * RenderWith stands in for a frame: it makes the camera current, submits each drawable, has the
 * camera render, and clears the current camera again.
 */
#include "RenderFixture.h"
#include "engine/render/CJudgeRenderTarget.h"
#include "engine/render/CUserRenderTarget.h"
#include "engine/render/HGRenderer.h"
#include "engine/render/HGScreenCamera.h"
#include "platform/d3d9/DeviceLoss.h"

#include <algorithm>

namespace {

// A quad in screen pixels showing the whole texture of a record, as a texture drawer does.
class TexturedRect : public HGDrawable {
public:
    // Texture coordinates run from 0 to 1 across the quad, u rightwards and v downwards, so the
    // whole texture is shown once, corner to corner, and upright.
    TexturedRect(const HGTexture* record, float left, float top, float right, float bottom)
        : m_record(record), m_quad{{left, top, 0, 1, 0xFFFFFFFF, 0, 0},
                                   {right, top, 0, 1, 0xFFFFFFFF, 1, 0},
                                   {right, bottom, 0, 1, 0xFFFFFFFF, 1, 1},
                                   {left, bottom, 0, 1, 0xFFFFFFFF, 0, 1}} {}
    void Draw() override {
        IDirect3DDevice9* device = GetRenderDevice();
        ApplyStates();
        // The record's texture pointer is read at draw time, not at construction, so after a reset
        // the quad shows whatever texture the record holds then.
        device->SetTexture(0, m_record->m_pTexture);
        device->SetFVF(kScreenTexFVF);
        device->DrawPrimitiveUP(D3DPT_TRIANGLEFAN, 2, m_quad, sizeof(ScreenTexVertex));
        // Stage 0 is unbound again so that later untextured draws on the device, such as
        // RectDrawable's, don't sample this texture.
        device->SetTexture(0, nullptr);
        RestoreStates();
    }

private:
    // Held, not owned: the record must outlive every Draw.
    const HGTexture* m_record;
    ScreenTexVertex m_quad[4];
};

class RenderTargetTest : public RenderTest {
protected:
    // The pixels come back row by row, width times height values, as the indexing in the tests
    // below uses them; a camera without a surface gives none.
    std::vector<uint32_t> Read(HGCamera& camera) {
        return ReadRenderTarget(Device(), camera.GetRenderSurface());
    }
    // Fills the camera with the drawables and has it draw.
    void RenderWith(HGCamera& camera, std::initializer_list<HGDrawable*> drawables) {
        // The camera is current only while submitting and rendering and is left null afterwards,
        // the state the renderer keeps outside its passes.
        g_pCurrentCamera = &camera;
        for (HGDrawable* drawable : drawables)
            drawable->Submit();
        camera.Render();
        g_pCurrentCamera = nullptr;
    }
    // Resets with the parameters the device was made with, sending neither InvalidateDeviceObjects
    // nor RestoreDeviceObjects, so each test chooses when those happen.
    HRESULT ResetDevice() {
        D3DPRESENT_PARAMETERS params = m_device.Params();
        return Device()->Reset(&params);
    }
};

} // namespace

TEST_F(RenderTargetTest, ARenderTargetDrawsIntoItsTextureRowZeroAtTheTop) {
    HGRenderTarget target("T", 128, 128);
    ASSERT_NE(target.GetRenderSurface(), nullptr);
    const HGTexture* record = target.GetTexture();
    ASSERT_NE(record->m_pTexture, nullptr);
    ASSERT_EQ(record->m_vecCells.size(), 1u);
    const HGTextureCell& cell = record->m_vecCells[0];
    EXPECT_EQ(std::vector<int32_t>({cell.left, cell.top, cell.right, cell.bottom}),
              std::vector<int32_t>({0, 0, 128, 128}));
    D3DXMATRIX square;
    // A 45-degree field of view, aspect 1, near 0.2 and far 550 is the projection a fresh 128 by
    // 128 target is expected to hold.
    D3DXMatrixPerspectiveFovLH(&square, D3DX_PI / 4, 1.0f, 0.2f, 550.0f);
    EXPECT_TRUE(*target.GetMatrix(D3DTS_PROJECTION) == square);

    // The viewport follows the target: a rectangle near its far corner lands there.
    RectDrawable blue(10, 20, 50, 40, 0xFF0000FF), corner(120, 120, 128, 128, 0xFF00FF00);
    RenderWith(target, {&blue, &corner});
    const std::vector<uint32_t> pixels = Read(target);
    ASSERT_EQ(pixels.size(), 128u * 128u);
    // Pixel edges fall on whole screen coordinates: the rectangle covers x 10 to 49 and y 20 to
    // 39, 40 by 20 = 800 pixels, with none spilling outside.
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFF0000FFu), 40 * 20);
    EXPECT_EQ(std::count(pixels.begin(), pixels.end(), 0xFF00FF00u), 8 * 8);
    EXPECT_EQ(pixels[20 * 128 + 10], 0xFF0000FFu);
    // The row just above the rectangle holds opaque black, so the target was cleared to black
    // before it drew.
    EXPECT_EQ(pixels[19 * 128 + 10], 0xFF000000u);
    // The bottom-right pixel is reachable only if the viewport spans the full 128 by 128.
    EXPECT_EQ(pixels[127 * 128 + 127], 0xFF00FF00u);
}

TEST_F(RenderTargetTest, ExcludedCamerasLeaveTheDrawableOutOfTheirPictures) {
    HGRenderer renderer(EVT_DRAW);
    HGScreenCamera system("SYSTEM");
    CUserRenderTarget user;
    CJudgeRenderTarget judge;
    renderer.InsertCamera(&user, HGRenderer::APPEND);
    renderer.InsertCamera(&judge, HGRenderer::APPEND);
    // Index 0 puts the screen camera ahead of the two appended targets, so its pass runs first.
    renderer.InsertCamera(&system, 0);

    // Drawn everywhere but in the photographs, below a square every camera draws.
    RectDrawable overlay(0, 0, 64, 64, 0xFFFF0000), square(0, 0, 16, 16, 0xFF0000FF);
    overlay.ExcludeCamera("USER");
    overlay.ExcludeCamera("JUDGE");
    // Priority 1 against the overlay's 0 puts the square on top where the two overlap, as pixel
    // (8, 8) shows below.
    square.m_nPriority = 1;
    struct Submitter : HGEventObject {
        std::vector<HGDrawable*> drawables;
        // Submits on every draw event, which the renderer sends once for each camera pass, so both
        // drawables go into whichever camera is current at the time.
        uint32_t HandleEvent(uint32_t id, uint32_t) override {
            if (id == EVT_DRAW)
                for (HGDrawable* drawable : drawables)
                    drawable->Submit();
            return 1;
        }
    } submitter;
    submitter.drawables = {&square, &overlay};
    renderer.Subscribe(&submitter, EVT_DRAW, 0);

    // White first, so the black later found at (100, 100) shows that the screen camera cleared the
    // back buffer.
    ClearTo(0xFFFFFFFF);
    // The renderer answers its own draw event with 0, where events it passes on return 1.
    ASSERT_EQ(renderer.HandleEvent(EVT_DRAW, 0), 0u);
    ReadBack();
    EXPECT_EQ(Rgb(8, 8), 0x0000FFu);
    EXPECT_EQ(Rgb(40, 40), 0xFF0000u);
    EXPECT_EQ(Rgb(100, 100), 0x000000u);
    for (HGRenderTarget* target :
         {static_cast<HGRenderTarget*>(&user), static_cast<HGRenderTarget*>(&judge)}) {
        SCOPED_TRACE(target->GetName());
        const std::vector<uint32_t> pixels = Read(*target);
        ASSERT_FALSE(pixels.empty());
        // The first cell's right edge equals the target's width and gives the row stride of the
        // read pixels.
        const size_t width = target->GetTexture()->m_vecCells[0].right;
        // Alpha is masked off so only colour is compared: the square reaches both targets, while
        // at (40, 40) the overlay doesn't.
        EXPECT_EQ(pixels[8 * width + 8] & 0xFFFFFF, 0x0000FFu);
        EXPECT_EQ(pixels[40 * width + 40] & 0xFFFFFF, 0x000000u);
    }
}

TEST_F(RenderTargetTest, TheUserCameraDrawsWithABrighterAmbient) {
    CUserRenderTarget user;
    struct Case {
        D3DCOLOR before, during;
    };
    // Each case traces one rule: every channel of the ambient has 0x50 added, capped at 0xC0, and
    // alpha becomes 0xFF; for example 0x00FF0010 gives red 0xFF capped to 0xC0, green 0x00 to 0x50
    // and blue 0x10 to 0x60.
    const Case cases[] = {{0x00000000, 0xFF505050},
                          {0x00707070, 0xFFC0C0C0},
                          {0x00FF0010, 0xFFC05060},
                          {0x80102030, 0xFF607080}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.before);
        ASSERT_EQ(Device()->SetRenderState(D3DRS_AMBIENT, c.before), D3D_OK);
        DWORD during = 0;
        // The probe reads the ambient while the camera is drawing, after its setup and before it
        // restores.
        ProbeDrawable probe([&] { Device()->GetRenderState(D3DRS_AMBIENT, &during); });
        RenderWith(user, {&probe});
        EXPECT_EQ(during, c.during);
        DWORD after = 0;
        Device()->GetRenderState(D3DRS_AMBIENT, &after);
        // The ambient found before the pass comes back exactly, alpha included, as 0x80102030
        // shows.
        EXPECT_EQ(after, c.before);
    }
}

TEST_F(RenderTargetTest, TheJudgeCameraDrawsUnlitWithPointSamplingAndPutsBackWhatItFound) {
    CJudgeRenderTarget judge;
    // Stage 0's three filters are read in this order and followed by lighting, so each case
    // compares four values.
    const D3DSAMPLERSTATETYPE filters[] = {D3DSAMP_MIPFILTER, D3DSAMP_MINFILTER, D3DSAMP_MAGFILTER};
    struct Case {
        const char* name;
        DWORD lighting;
        DWORD filter; // all three
    };
    // The starting points differ from what the judge sets in different ways: unlit starts with
    // lighting already off, point starts with min and mag already point, so restoring is checked
    // whether or not the judge changed a value.
    const Case cases[] = {{"lit, linear", TRUE, D3DTEXF_LINEAR},
                          {"unlit, linear", FALSE, D3DTEXF_LINEAR},
                          {"lit, point", TRUE, D3DTEXF_POINT}};
    auto read = [&] {
        std::vector<DWORD> values;
        for (D3DSAMPLERSTATETYPE type : filters) {
            DWORD value = 0;
            Device()->GetSamplerState(0, type, &value);
            values.push_back(value);
        }
        DWORD lighting = 0;
        Device()->GetRenderState(D3DRS_LIGHTING, &lighting);
        values.push_back(lighting);
        return values;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (D3DSAMPLERSTATETYPE type : filters)
            ASSERT_EQ(Device()->SetSamplerState(0, type, c.filter), D3D_OK);
        ASSERT_EQ(Device()->SetRenderState(D3DRS_LIGHTING, c.lighting), D3D_OK);
        const std::vector<DWORD> before = read();
        std::vector<DWORD> during;
        ProbeDrawable probe([&] { during = read(); });
        RenderWith(judge, {&probe});
        // The mip filter is turned off entirely, while min and mag use point sampling.
        EXPECT_EQ(during, (std::vector<DWORD>{D3DTEXF_NONE, D3DTEXF_POINT, D3DTEXF_POINT, FALSE}));
        EXPECT_EQ(read(), before);
    }
}

TEST_F(RenderTargetTest, ATargetTheDeviceRefusesDrawsNothing) {
    // A million pixels on a side is far beyond what the device will create.
    HGRenderTarget huge("HUGE", 1u << 20, 1u << 20);
    EXPECT_EQ(huge.GetRenderSurface(), nullptr);
    EXPECT_EQ(huge.GetTexture()->m_pTexture, nullptr);
    int drawn = 0;
    ProbeDrawable probe([&] { ++drawn; });
    // White beforehand, so any clear, by the target or onto the back buffer, would show.
    ClearTo(0xFFFFFFFF);
    RenderWith(huge, {&probe});
    EXPECT_EQ(drawn, 0);
    // The pass leaves the draw list empty, with nothing drawn.
    EXPECT_TRUE(huge.GetDrawList().empty());
    ReadBack();
    EXPECT_EQ(Rgb(320, 240), 0xFFFFFFu); // nothing else was cleared either
    Send("InvalidateDeviceObjects");
    // The refusal holds through InvalidateDeviceObjects and RestoreDeviceObjects too: the target
    // still has no surface.
    Send("RestoreDeviceObjects");
    EXPECT_EQ(huge.GetRenderSurface(), nullptr);
}

TEST_F(RenderTargetTest, AfterAResetTheTargetsDrawAgainAndTheRecordHoldsTheNewTexture) {
    HGScreenCamera system("SYSTEM");
    HGRenderTarget target("T", 64, 64);
    // The same record object is kept across the reset and only its texture pointer changes, which
    // is what TexturedRect relies on.
    HGTexture* record = target.GetTexture();
    D3DXMATRIX view;
    D3DXMatrixTranslation(&view, 1, 2, 3);
    // A view set before the loss checks that the reset keeps matrices the target was given, as
    // well as its projection.
    target.SetMatrix(D3DTS_VIEW, view);
    const D3DXMATRIX projection = *target.GetMatrix(D3DTS_PROJECTION);
    // A drawer that shows the record, set up once before the reset.
    TexturedRect shown(record, 100, 100, 164, 164);

    ASSERT_TRUE(SimulateDeviceLoss(Device()));
    Send("InvalidateDeviceObjects");
    EXPECT_EQ(system.GetRenderSurface(), nullptr);
    EXPECT_EQ(target.GetRenderSurface(), nullptr);
    EXPECT_EQ(record->m_pTexture, nullptr);
    int drawn = 0;
    ProbeDrawable probe([&] { ++drawn; });
    // Neither camera has a surface now, so neither pass reaches the probe.
    RenderWith(target, {&probe});
    RenderWith(system, {&probe});
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(Device()->TestCooperativeLevel(), D3DERR_DEVICELOST); // then ready for a reset
    // The reset succeeds only when the cameras gave back every default-pool surface.
    ASSERT_EQ(ResetDevice(), D3D_OK);
    Send("RestoreDeviceObjects");

    // The record now holds a texture made on restore, and the drawer built before the loss still
    // points at this record.
    ASSERT_NE(record->m_pTexture, nullptr);
    EXPECT_TRUE(*target.GetMatrix(D3DTS_PROJECTION) == projection);
    EXPECT_TRUE(*target.GetMatrix(D3DTS_VIEW) == view);
    // The top half red in the target, then the target shown on screen: upright.
    RectDrawable red(0, 0, 64, 32, 0xFFFF0000);
    RenderWith(target, {&red});
    RenderWith(system, {&shown});
    ReadBack();
    // The quad spans 100 to 164 on screen: y 110 is 10 rows into the target, in its red top half;
    // y 150 is 50 rows in, below it; x 90 is left of the quad, on the screen camera's black.
    EXPECT_EQ(Rgb(132, 110), 0xFF0000u);
    EXPECT_EQ(Rgb(132, 150), 0x000000u);
    EXPECT_EQ(Rgb(90, 110), 0x000000u);
}
