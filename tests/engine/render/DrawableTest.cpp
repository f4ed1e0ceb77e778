/*
 * Tests HGDrawable in two parts: submitting to the camera held in g_pCurrentCamera, and recorded
 * device states. Submitting is gated by visibility and by excluded camera names. Recorded render,
 * texture-stage and sampler states must be on the device only between ApplyStates and
 * RestoreStates. The State table gives each checked state a kind, unit and type, so one index
 * pairs a device query (Read) with the matching drawable setter (Record). ReadAll snapshots
 * kStates in table order, ReadWhileApplied takes that snapshot between the apply and restore
 * calls, and the pixel tests draw with RectDrawable and ProbeDrawable and read the back buffer.
 */
#include "RenderFixture.h"

#include <algorithm>
#include <memory>

namespace {

// One state of any of the three kinds, read from and written to the device.
struct State {
    // The kind picks both the device getter and the drawable setter; unit is passed only for Stage
    // and Sampler, so Render entries carry 0 there.
    enum Kind { Render, Stage, Sampler } kind;
    DWORD unit;
    DWORD type;

    DWORD Read(IDirect3DDevice9* device) const {
        // Preset so a query that fails without writing still returns a fixed value; the hr check
        // below reports the failure.
        DWORD value = 0xDEADBEEF;
        // Starts as a failure so a kind that matches no case fails the check instead of passing
        // silently.
        HRESULT hr = E_FAIL;
        switch (kind) {
        case Render:
            hr = device->GetRenderState(static_cast<D3DRENDERSTATETYPE>(type), &value);
            break;
        case Stage:
            hr = device->GetTextureStageState(unit, static_cast<D3DTEXTURESTAGESTATETYPE>(type),
                                              &value);
            break;
        case Sampler:
            hr = device->GetSamplerState(unit, static_cast<D3DSAMPLERSTATETYPE>(type), &value);
            break;
        }
        // EXPECT rather than ASSERT, so one bad query is reported and the remaining states are
        // still read.
        EXPECT_EQ(hr, D3D_OK);
        return value;
    }
    void Record(HGDrawable& drawable, DWORD value) const {
        switch (kind) {
        case Render:
            drawable.SetRenderState(static_cast<D3DRENDERSTATETYPE>(type), value);
            break;
        case Stage:
            drawable.SetTextureStageState(unit, static_cast<D3DTEXTURESTAGESTATETYPE>(type), value);
            break;
        case Sampler:
            drawable.SetSamplerState(unit, static_cast<D3DSAMPLERSTATETYPE>(type), value);
            break;
        }
    }
};

// The order is relied on by position: recorded[] pairs with it entry by entry, the preset test
// compares the first eight (the render states), and the clearing test writes index 9 (stage 1
// COLOROP) and 12 (sampler 1 ADDRESSU).
const State kStates[] = {
    {State::Render, 0, D3DRS_ALPHABLENDENABLE}, {State::Render, 0, D3DRS_SRCBLEND},
    {State::Render, 0, D3DRS_DESTBLEND},        {State::Render, 0, D3DRS_ZWRITEENABLE},
    {State::Render, 0, D3DRS_ZENABLE},          {State::Render, 0, D3DRS_ALPHAREF},
    {State::Render, 0, D3DRS_ALPHATESTENABLE},  {State::Render, 0, D3DRS_DIFFUSEMATERIALSOURCE},
    {State::Stage, 0, D3DTSS_COLOROP},          {State::Stage, 1, D3DTSS_COLOROP},
    {State::Stage, 1, D3DTSS_ALPHAARG2},        {State::Sampler, 0, D3DSAMP_MAGFILTER},
    {State::Sampler, 1, D3DSAMP_ADDRESSU},      {State::Sampler, 1, D3DSAMP_MINFILTER},
};

class DrawableTest : public RenderTest {
protected:
    std::vector<DWORD> ReadAll() {
        std::vector<DWORD> values;
        for (const State& state : kStates)
            values.push_back(state.Read(Device()));
        return values;
    }
    // The device's values of every state while the drawable's states are applied.
    std::vector<DWORD> ReadWhileApplied(HGDrawable& drawable) {
        // Reading between ApplyStates and RestoreStates shows what the device holds while the
        // drawable draws; restoring before returning keeps the device as it was for the next read.
        drawable.ApplyStates();
        std::vector<DWORD> values = ReadAll();
        drawable.RestoreStates();
        return values;
    }
};

} // namespace

// Exclusion needs an exact match of the camera's name: "user" and "JUDGE " exclude nothing, and
// excluding "USER" twice behaves as once. With no current camera nothing is submitted.
TEST(DrawableSubmitTest, SubmitsToTheCurrentCameraUnlessHiddenOrExcluded) {
    HGCamera system("SYSTEM"), user("USER"), judge("JUDGE");
    struct Case {
        const char* name;
        bool visible;
        std::vector<const char*> excluded;
        HGCamera* camera;
        int32_t submitted;
    };
    const Case cases[] = {
        {"visible", true, {}, &system, 1},
        {"hidden", false, {}, &system, 0},
        {"no camera being filled", true, {}, nullptr, 0},
        {"photo cameras excluded, screen camera", true, {"USER", "JUDGE"}, &system, 1},
        {"photo cameras excluded, user camera", true, {"USER", "JUDGE"}, &user, 0},
        {"photo cameras excluded, judge camera", true, {"USER", "JUDGE"}, &judge, 0},
        {"hidden and excluded", false, {"JUDGE"}, &judge, 0},
        {"names compare exactly", true, {"user", "JUDGE "}, &user, 1},
        {"a name excluded twice", true, {"USER", "USER"}, &system, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HGDrawable drawable;
        if (!c.visible)
            drawable.Hide();
        for (const char* name : c.excluded)
            drawable.ExcludeCamera(name);
        // The global is set per case and cleared after the loop, as the cameras are locals and
        // would otherwise be left dangling for later tests.
        g_pCurrentCamera = c.camera;
        EXPECT_EQ(drawable.Submit(), c.submitted);
        if (c.camera) {
            // The list only holds this case's entry because the previous case's Render emptied it.
            EXPECT_EQ(c.camera->GetDrawList().size(), size_t(c.submitted));
            c.camera->Render(); // empties the list; a camera without surfaces draws nothing
        }
    }
    g_pCurrentCamera = nullptr;
}

// A hidden Submit returns 0 and adds nothing, shown by each list ending with exactly one entry;
// after Show the same drawable goes once to each camera it is submitted to.
TEST(DrawableSubmitTest, ShowingAgainSubmitsAgainOncePerCamera) {
    HGCamera system("SYSTEM"), user("USER");
    HGDrawable drawable;
    drawable.Hide();
    g_pCurrentCamera = &system;
    EXPECT_EQ(drawable.Submit(), 0);
    drawable.Show();
    EXPECT_EQ(drawable.IsVisible(), 1);
    for (HGCamera* camera : {&system, &user}) {
        g_pCurrentCamera = camera;
        EXPECT_EQ(drawable.Submit(), 1);
    }
    g_pCurrentCamera = nullptr;
    EXPECT_EQ(system.GetDrawList(), std::vector<HGDrawable*>{&drawable});
    EXPECT_EQ(user.GetDrawList(), std::vector<HGDrawable*>{&drawable});
}

// A drawable destroyed after submitting leaves a null entry in the list rather than being erased,
// and Render then empties the list including that null.
TEST(DrawableSubmitTest, ADrawableDestroyedAfterSubmittingLeavesTheList) {
    HGCamera camera("SYSTEM");
    HGDrawable kept;
    g_pCurrentCamera = &camera;
    auto gone = std::make_unique<HGDrawable>();
    gone->Submit();
    kept.Submit();
    gone.reset();
    EXPECT_EQ(std::count(camera.GetDrawList().begin(), camera.GetDrawList().end(), &kept), 1);
    EXPECT_EQ(std::count(camera.GetDrawList().begin(), camera.GetDrawList().end(), nullptr), 1);
    camera.Render();
    EXPECT_TRUE(camera.GetDrawList().empty());
    g_pCurrentCamera = nullptr;
}

TEST(DrawableSubmitTest, StartsVisibleWithPriorityZeroIdentityAndTheDefaultMaterial) {
    HGDrawable drawable;
    EXPECT_EQ(drawable.IsVisible(), 1);
    EXPECT_EQ(drawable.m_nPriority, 0);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    EXPECT_TRUE(*drawable.GetWorldMatrix() == identity);
    D3DXMATRIX moved;
    D3DXMatrixTranslation(&moved, 1, 2, 3);
    drawable.SetWorldMatrix(moved);
    EXPECT_TRUE(*drawable.GetWorldMatrix() == moved);
}

// Each state is recorded twice, first as recorded[i] + 1, to show a later Record of the same state
// replaces the earlier one. Two passes show apply and restore can be repeated. Restoring gives
// back the device's values from before, including ALPHAREF 9 and the mirror addressing set just
// below, not the defaults.
TEST_F(DrawableTest, RecordedStatesAreOnTheDeviceWhileDrawingAndTakenBackAfter) {
    // Values unlike the device's defaults, one per state of kStates.
    const DWORD recorded[] = {TRUE,
                              D3DBLEND_SRCALPHA,
                              D3DBLEND_INVSRCALPHA,
                              FALSE,
                              D3DZB_FALSE,
                              77,
                              FALSE,
                              D3DMCS_MATERIAL,
                              D3DTOP_SELECTARG2,
                              D3DTOP_MODULATE,
                              D3DTA_TEXTURE,
                              D3DTEXF_LINEAR,
                              D3DTADDRESS_CLAMP,
                              D3DTEXF_POINT};
    // Some states already changed by someone else before the drawable draws.
    ASSERT_EQ(Device()->SetRenderState(D3DRS_ALPHAREF, 9), D3D_OK);
    ASSERT_EQ(Device()->SetSamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_MIRROR), D3D_OK);
    const std::vector<DWORD> before = ReadAll();

    HGDrawable drawable;
    for (size_t i = 0; i < std::size(kStates); ++i)
        kStates[i].Record(drawable, recorded[i] + 1); // replaced just below
    for (size_t i = 0; i < std::size(kStates); ++i)
        kStates[i].Record(drawable, recorded[i]);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(ReadWhileApplied(drawable),
                  std::vector<DWORD>(std::begin(recorded), std::end(recorded)));
        EXPECT_EQ(ReadAll(), before);
    }
}

// Each preset runs after three render states are recorded, so the expected values show what it
// overrides: the blend presets turn ZWRITEENABLE off, the alpha reference preset sets ALPHAREF
// 144, and the rest keep 50. ALPHATESTENABLE is on in the device first, so an expected FALSE is
// the preset's own value.
TEST_F(DrawableTest, PresetsRecordOnlyTheStatesTheyName) {
    struct Case {
        const char* name;
        void (HGDrawable::*preset)();
        // Over ALPHAREF 50, ZENABLE FALSE, ZWRITEENABLE TRUE recorded first.
        DWORD alphaBlend, alphaTest, src, dest, zwrite, zenable, materialSource, alphaRef;
    };
    const Case cases[] = {
        {"alpha", &HGDrawable::SetAlphaBlend, TRUE, FALSE, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA,
         FALSE, D3DZB_FALSE, D3DMCS_MATERIAL, 50},
        {"add", &HGDrawable::SetAddBlend, TRUE, TRUE, D3DBLEND_ONE, D3DBLEND_ONE, FALSE,
         D3DZB_FALSE, D3DMCS_COLOR1, 50},
        {"multiply", &HGDrawable::SetMultiplyBlend, TRUE, TRUE, D3DBLEND_ZERO, D3DBLEND_SRCCOLOR,
         FALSE, D3DZB_FALSE, D3DMCS_COLOR1, 50},
        {"screen", &HGDrawable::SetScreenBlend, TRUE, TRUE, D3DBLEND_INVDESTCOLOR, D3DBLEND_ONE,
         FALSE, D3DZB_FALSE, D3DMCS_COLOR1, 50},
        {"alpha reference", &HGDrawable::SetAlphaRefPreset, FALSE, TRUE, D3DBLEND_ONE,
         D3DBLEND_ZERO, TRUE, D3DZB_FALSE, D3DMCS_COLOR1, 144},
    };
    // The device as the application sets it up: alpha test on.
    ASSERT_EQ(Device()->SetRenderState(D3DRS_ALPHATESTENABLE, TRUE), D3D_OK);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh drawable per case, so no preset's states carry into the next.
        HGDrawable drawable;
        drawable.SetRenderState(D3DRS_ALPHAREF, 50);
        drawable.SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
        drawable.SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
        (drawable.*c.preset)();
        const std::vector<DWORD> applied = ReadWhileApplied(drawable);
        // Ordered as the first eight entries of kStates, not as the Case fields: alphaTest sits at
        // index 6 and alphaRef at 5.
        const DWORD expected[] = {c.alphaBlend, c.src,      c.dest,      c.zwrite,
                                  c.zenable,    c.alphaRef, c.alphaTest, c.materialSource};
        EXPECT_EQ(std::vector<DWORD>(applied.begin(), applied.begin() + 8),
                  std::vector<DWORD>(std::begin(expected), std::end(expected)));
    }
}

// ClearRenderStates drops the states SetAddBlend recorded, which read back as the device defaults.
// The stage state (index 9) and sampler state (index 12) recorded beside them stay.
TEST_F(DrawableTest, ClearingForgetsOnlyTheRenderStates) {
    // Read before the drawable records anything, so these are the device's values as the fixture
    // left them.
    const std::vector<DWORD> defaults = ReadAll();
    HGDrawable drawable;
    drawable.SetAddBlend();
    drawable.SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    drawable.SetSamplerState(1, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    drawable.ClearRenderStates();
    std::vector<DWORD> expected = defaults;
    expected[9] = D3DTOP_MODULATE;
    expected[12] = D3DTADDRESS_CLAMP;
    EXPECT_EQ(ReadWhileApplied(drawable), expected);
}

// Worked example for alpha: red is 0xFF/4 + 0x80*3/4, about 0x9F, and add gives 0x20 + 0x80 =
// 0xA0. The tolerance of 2 covers rounding in the blend.
TEST_F(DrawableTest, BlendPresetsMixWithWhatIsAlreadyDrawn) {
    // Each preset's rectangle over a background of 0x804020; the rectangle's colour has alpha
    // 0x40 (a quarter), taken from the vertices as there is no texture.
    struct Case {
        const char* name;
        void (HGDrawable::*preset)();
        D3DCOLOR color;
        uint32_t expected;
    };
    const Case cases[] = {
        {"alpha", &HGDrawable::SetAlphaBlend, 0x40FFFFFF, 0x9F7057},       // c/4 + bg*3/4
        {"add", &HGDrawable::SetAddBlend, 0x40204080, 0xA080A0},           // c + bg
        {"multiply", &HGDrawable::SetMultiplyBlend, 0x4080FF00, 0x404000}, // c * bg
        {"screen", &HGDrawable::SetScreenBlend, 0x40808080, 0xBF9F8F},     // c*(1-bg) + bg
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared each case, as every preset reads the pixels already drawn.
        ClearTo(0xFF804020);
        RectDrawable rect(0, 0, 64, 64, c.color);
        (rect.*c.preset)();
        rect.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        ASSERT_EQ(Device()->BeginScene(), D3D_OK);
        rect.Draw();
        ASSERT_EQ(Device()->EndScene(), D3D_OK);
        ReadBack();
        EXPECT_TRUE(Near(Rgb(32, 32), c.expected, 2)) << std::hex << Rgb(32, 32);
    }
}

// Culling is turned off so the triangle shows whatever its winding. The expected 0x0080FF is the
// emissive 0.5 green scaled to 127.5, which is within the tolerance of 2 of 0x80.
TEST_F(DrawableTest, TheMaterialIsSetForTheDrawing) {
    // A lit triangle without normals shows the material's emissive colour (the scene's ambient
    // is black).
    const struct { float x, y, z; } triangle[] = {{-1, -1, 0.5f}, {-1, 3, 0.5f}, {3, -1, 0.5f}};
    ProbeDrawable drawable;
    D3DMATERIAL9 material{};
    material.Emissive = {0.0f, 0.5f, 1.0f, 1.0f};
    drawable.SetMaterial(material);
    drawable.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    ClearTo(0xFF000000);
    ASSERT_EQ(Device()->BeginScene(), D3D_OK);
    // The material reaches the device only through ApplyStates, as the draw call below sets
    // nothing but the vertex format.
    drawable.ApplyStates();
    Device()->SetFVF(D3DFVF_XYZ);
    EXPECT_EQ(Device()->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, sizeof(triangle[0])),
              D3D_OK);
    drawable.RestoreStates();
    ASSERT_EQ(Device()->EndScene(), D3D_OK);
    ReadBack();
    EXPECT_TRUE(Near(Rgb(320, 240), 0x0080FF, 2)) << std::hex << Rgb(320, 240);
}
