#include "DrawFixture.h"

namespace {

D3DLIGHT9 Directional(float x, float y, float z) {
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1.0f, 1.0f, 1.0f, 1.0f};
    light.Direction = {x, y, z};
    return light;
}

// A light at the camera (the origin), 2 in front of the facing square's centre: its corners lie
// sqrt(4.5) away, at N.L = 2 / sqrt(4.5) = 0.943 and with the same cosine to the view axis.
D3DLIGHT9 AtTheCamera(D3DLIGHTTYPE type, float diffuse) {
    D3DLIGHT9 light{};
    light.Type = type;
    light.Diffuse = {diffuse, diffuse, diffuse, 1.0f};
    light.Direction = {0.0f, 0.0f, 1.0f};
    light.Range = 100.0f;
    light.Attenuation0 = 1.0f;
    return light;
}
constexpr float kCornerCosine = 0.9428090f;

D3DMATERIAL9 Material(D3DCOLORVALUE diffuse, D3DCOLORVALUE ambient = {},
                      D3DCOLORVALUE emissive = {}) {
    D3DMATERIAL9 material{};
    material.Diffuse = diffuse;
    material.Ambient = ambient;
    material.Emissive = emissive;
    return material;
}

// A square facing the camera (normal -z) at distance `z`, seen through a perspective camera at
// the origin looking along +z.
class LightingTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        const D3DMATRIX projection = PerspectiveFovLH(1.0f, 640.0f / 480.0f, 0.5f, 50.0f);
        ASSERT_EQ(Device()->SetTransform(D3DTS_PROJECTION, &projection), D3D_OK);
    }
    void DrawFacingSquare(float z = 2.0f) {
        const LitVertex square[] = {{-0.5f, 0.5f, z, 0, 0, -1},
                                    {0.5f, 0.5f, z, 0, 0, -1},
                                    {0.5f, -0.5f, z, 0, 0, -1},
                                    {-0.5f, -0.5f, z, 0, 0, -1}};
        EXPECT_EQ(Draw(kLitFVF, D3DPT_TRIANGLEFAN, 2, square), D3D_OK);
    }
    void UseMaterial(const D3DMATERIAL9& material) {
        ASSERT_EQ(Device()->SetMaterial(&material), D3D_OK);
    }
    uint32_t Centre() {
        ReadBack();
        return Rgb(320, 240);
    }
    // The colour at the centre of the facing square lit by `light` alone, in slot 0.
    uint32_t CentreLitBy(const D3DLIGHT9& light) {
        EXPECT_EQ(Device()->SetLight(0, &light), D3D_OK);
        EXPECT_EQ(Device()->LightEnable(0, TRUE), D3D_OK);
        ClearTo(0xFF000000);
        DrawFacingSquare();
        return Centre();
    }
};

} // namespace

TEST_F(LightingTest, ADirectionalLightShinesAlongItsDirection) {
    struct Case {
        const char* name;
        D3DVECTOR direction;
        uint32_t expected; // material diffuse (1, 0.5, 0.25) times N.L
    };
    const Case cases[] = {
        {"head on", {0, 0, 1}, 0xFF8040},
        {"at 60 degrees", {0, -0.8660254f, 0.5f}, 0x804020},
        {"unnormalised", {0, 0, 7}, 0xFF8040},
        {"from behind", {0, 0, -1}, 0x000000},
    };
    UseMaterial(Material({1.0f, 0.5f, 0.25f, 1.0f}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const D3DLIGHT9 light = Directional(c.direction.x, c.direction.y, c.direction.z);
        const uint32_t centre = CentreLitBy(light);
        EXPECT_TRUE(Near(centre, c.expected, 2)) << std::hex << centre;
    }
}

TEST_F(LightingTest, LightsAreGivenInWorldSpace) {
    // The camera turned 90 degrees to look along +x, the square moved to x = 2 facing -x:
    // a light shining along +x in the world lights it fully, whatever the view.
    const D3DMATRIX view{{{0, 0, 1, 0, 0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 0, 1}}};
    const D3DMATRIX world{{{0, 0, -1, 0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1}}};
    ASSERT_EQ(Device()->SetTransform(D3DTS_VIEW, &view), D3D_OK);
    ASSERT_EQ(Device()->SetTransform(D3DTS_WORLD, &world), D3D_OK);
    UseMaterial(Material({1, 1, 1, 1}));
    const D3DLIGHT9 alongX = Directional(1, 0, 0);
    ASSERT_EQ(Device()->SetLight(3, &alongX), D3D_OK);
    ASSERT_EQ(Device()->LightEnable(3, TRUE), D3D_OK);
    ClearTo(0xFF000000);
    DrawFacingSquare();
    EXPECT_TRUE(Near(Centre(), 0xFFFFFF, 2));

    const D3DLIGHT9 alongZ = Directional(0, 0, 1); // would light it if lights were in view space
    ASSERT_EQ(Device()->SetLight(3, &alongZ), D3D_OK);
    ClearTo(0xFF000000);
    DrawFacingSquare();
    EXPECT_EQ(Centre(), 0u);
}

TEST_F(LightingTest, APointLightIsPlacedInWorldSpaceAndAttenuated) {
    const D3DMATRIX view = Translation(0, 0, 2); // the camera at z = -2
    ASSERT_EQ(Device()->SetTransform(D3DTS_VIEW, &view), D3D_OK);
    UseMaterial(Material({1, 1, 1, 1}));
    D3DLIGHT9 light{};
    light.Type = D3DLIGHT_POINT;
    light.Diffuse = {1, 1, 1, 1};
    light.Position = {0, 0, -2}; // at the camera, 2 in front of the square's centre
    light.Range = 100.0f;
    light.Attenuation1 = 1.0f; // 1 / distance
    ASSERT_EQ(Device()->SetLight(0, &light), D3D_OK);
    ASSERT_EQ(Device()->LightEnable(0, TRUE), D3D_OK);
    ClearTo(0xFF000000);
    DrawFacingSquare(0.0f);
    // Lit per vertex: the corners lie sqrt(4.5) from the light, so each gets
    // (1 / sqrt(4.5)) * (N.L = 2 / sqrt(4.5)) = 2 / 4.5 of the light, and so does the centre.
    const uint32_t centre = Centre();
    EXPECT_TRUE(Near(centre, 0x717171, 2)) << std::hex << centre;
}

TEST_F(LightingTest, APointLightWithoutAnyFalloffFactorShinesUndimmed) {
    // All three factors 0 would divide by zero and blow the square out to white; the light
    // shines as if the constant factor were 1.
    UseMaterial(Material({1, 1, 1, 1}));
    const float factors[][3] = {{1, 0, 0}, {0, 0, 0}};
    for (const auto& [a0, a1, a2] : factors) {
        SCOPED_TRACE(a0);
        D3DLIGHT9 light = AtTheCamera(D3DLIGHT_POINT, 0.5f);
        light.Attenuation0 = a0;
        light.Attenuation1 = a1;
        light.Attenuation2 = a2;
        const uint32_t centre = CentreLitBy(light);
        EXPECT_TRUE(Near(centre, 0x787878, 2)) << std::hex << centre; // 0.5 * 0.943
    }
}

TEST_F(LightingTest, ALightReachesOnlyTheVerticesWithinItsRange) {
    // Beyond its range a light gives a vertex nothing, not even its ambient light; lit per
    // vertex, the square's centre (2 from the light) is dark when its corners are out of reach.
    UseMaterial(Material({1, 1, 1, 1}, {1, 1, 1, 1}));
    struct Case {
        D3DLIGHTTYPE type;
        float range;
        uint32_t expected; // 0.25 ambient + 0.5 * 0.943 diffuse within range
    };
    const Case cases[] = {{D3DLIGHT_POINT, 2.2f, 0xB8B8B8},
                          {D3DLIGHT_POINT, 2.1f, 0x000000},
                          {D3DLIGHT_POINT, 0.0f, 0x000000},
                          {D3DLIGHT_SPOT, 2.2f, 0xB8B8B8},
                          {D3DLIGHT_SPOT, 2.1f, 0x000000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", range " << c.range);
        D3DLIGHT9 light = AtTheCamera(c.type, 0.5f);
        light.Ambient = {0.25f, 0.25f, 0.25f, 1.0f};
        light.Range = c.range;
        light.Theta = light.Phi = 3.0f; // a spot cone wider than the square
        const uint32_t centre = CentreLitBy(light);
        EXPECT_TRUE(Near(centre, c.expected, 2)) << std::hex << centre;
    }
}

TEST_F(LightingTest, ASpotLightFallsOffBetweenItsInnerAndOuterCones) {
    UseMaterial(Material({1, 1, 1, 1}));
    // An outer cone whose half-angle has the cosine 2 * 0.943 - 1 puts the corners midway
    // between it and an inner cone of nothing.
    const float midway = 2.0f * std::acos(2.0f * kCornerCosine - 1.0f);
    struct Case {
        const char* name;
        float theta, phi, falloff;
        uint32_t expected; // 0.943 times the spot factor
    };
    const Case cases[] = {
        {"inside the inner cone", 1.0f, 1.0f, 1.0f, 0xF0F0F0},
        {"outside the outer cone", 0.5f, 0.5f, 1.0f, 0x000000},
        {"midway, linear", 0.0f, midway, 1.0f, 0x787878},
        {"midway, squared", 0.0f, midway, 2.0f, 0x3C3C3C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D3DLIGHT9 light = AtTheCamera(D3DLIGHT_SPOT, 1.0f);
        light.Theta = c.theta;
        light.Phi = c.phi;
        light.Falloff = c.falloff;
        const uint32_t centre = CentreLitBy(light);
        EXPECT_TRUE(Near(centre, c.expected, 2)) << std::hex << centre;
    }
}

TEST_F(LightingTest, TheSpecularColourIsAddedWhenSpecularLightingIsOn) {
    D3DLIGHT9 light = Directional(0, 0, 1);
    light.Specular = {1, 1, 1, 1};
    D3DMATERIAL9 material = Material({0.5f, 0, 0, 1});
    material.Specular = {0, 0, 1, 1};
    material.Power = 0.0f; // a highlight over the whole lit side
    UseMaterial(material);
    const std::pair<DWORD, uint32_t> cases[] = {{FALSE, 0x800000}, {TRUE, 0x8000FF}};
    for (const auto& [enabled, expected] : cases) {
        SCOPED_TRACE(enabled);
        ASSERT_EQ(Device()->SetRenderState(D3DRS_SPECULARENABLE, enabled), D3D_OK);
        const uint32_t centre = CentreLitBy(light);
        EXPECT_TRUE(Near(centre, expected, 2)) << std::hex << centre;
    }
}

TEST_F(LightingTest, LightsOfEveryKindAddUpAndFollowEveryChange) {
    // Head on, a directional light; from the camera, 2 before the square, a point and a spot
    // light (N.L = 0.943 at the corners, within range and cone).
    D3DLIGHT9 directional = Directional(0, 0, 1);
    directional.Diffuse = {0.2f, 0, 0, 1};
    D3DLIGHT9 point = AtTheCamera(D3DLIGHT_POINT, 0);
    point.Diffuse = {0, 0.5f, 0, 1};
    D3DLIGHT9 spot = AtTheCamera(D3DLIGHT_SPOT, 0);
    spot.Diffuse = {0, 0, 0.5f, 1};
    spot.Theta = spot.Phi = 3.0f;
    int index = 0;
    for (const D3DLIGHT9& light : {directional, point, spot}) {
        ASSERT_EQ(Device()->SetLight(index, &light), D3D_OK);
        ASSERT_EQ(Device()->LightEnable(index++, TRUE), D3D_OK);
    }
    UseMaterial(Material({1, 1, 1, 1}));
    const auto centre = [&] {
        ClearTo(0xFF000000);
        DrawFacingSquare();
        // Drawn unlit and pre-transformed in between, as sprites are.
        DrawRect(0, 0, 8, 8, 0xFFFFFFFF);
        EXPECT_EQ(Device()->SetRenderState(D3DRS_LIGHTING, FALSE), D3D_OK);
        DrawFacingSquare(3.0f);
        EXPECT_EQ(Device()->SetRenderState(D3DRS_LIGHTING, TRUE), D3D_OK);
        return Centre();
    };
    EXPECT_TRUE(Near(centre(), 0x337878, 2)) << std::hex << centre();

    ASSERT_EQ(Device()->LightEnable(1, FALSE), D3D_OK);
    EXPECT_TRUE(Near(centre(), 0x330078, 2)) << std::hex << centre();

    spot.Diffuse = {0, 0, 1, 1};
    ASSERT_EQ(Device()->SetLight(2, &spot), D3D_OK);
    EXPECT_TRUE(Near(centre(), 0x3300F0, 2)) << std::hex << centre();

    UseMaterial(Material({0.5f, 1, 0.5f, 1}));
    EXPECT_TRUE(Near(centre(), 0x1A0078, 2)) << std::hex << centre();

    // The camera moved back 1 along z: the lights stay where the world has them.
    const D3DMATRIX view = Translation(0, 0, 1);
    ASSERT_EQ(Device()->SetTransform(D3DTS_VIEW, &view), D3D_OK);
    spot.Range = 2.1f; // the corners now lie beyond it
    ASSERT_EQ(Device()->SetLight(2, &spot), D3D_OK);
    EXPECT_TRUE(Near(centre(), 0x1A0000, 2)) << std::hex << centre();
}

TEST_F(LightingTest, VerticesWithoutNormalsGetOnlyAmbientAndEmissiveLight) {
    const D3DLIGHT9 light = Directional(0, 0, 1); // straight at the square
    ASSERT_EQ(Device()->SetLight(0, &light), D3D_OK);
    ASSERT_EQ(Device()->LightEnable(0, TRUE), D3D_OK);
    ASSERT_EQ(Device()->SetRenderState(D3DRS_AMBIENT, 0xFF404040), D3D_OK);
    UseMaterial(Material({1, 1, 1, 1}, {1.0f, 0.5f, 0.0f, 1}, {0.0f, 0.25f, 0.5f, 1}));
    const struct {
        float x, y, z;
    } square[] = {{-0.5f, 0.5f, 2}, {0.5f, 0.5f, 2}, {0.5f, -0.5f, 2}, {-0.5f, -0.5f, 2}};
    ClearTo(0xFF000000);
    EXPECT_EQ(Draw(D3DFVF_XYZ, D3DPT_TRIANGLEFAN, 2, square), D3D_OK);
    // ambient 0.25 * material ambient + emissive: (0.25, 0.375, 0.5)
    const uint32_t centre = Centre();
    EXPECT_TRUE(Near(centre, 0x406080, 2)) << std::hex << centre;
}

TEST_F(LightingTest, EnablingANeverSetLightGivesTheDefaultLight) {
    UseMaterial(Material({0.5f, 1.0f, 0.0f, 1}));
    ASSERT_EQ(Device()->LightEnable(5, TRUE), D3D_OK); // white, along +z
    ClearTo(0xFF000000);
    DrawFacingSquare();
    EXPECT_TRUE(Near(Centre(), 0x80FF00, 2));
    ASSERT_EQ(Device()->LightEnable(5, FALSE), D3D_OK);
    ClearTo(0xFF000000);
    DrawFacingSquare();
    EXPECT_EQ(Centre(), 0u);
}

TEST_F(LightingTest, TheVertexColourStandsInForTheMaterialColoursGivenToIt) {
    const D3DLIGHT9 light = Directional(0, 0, 1);
    ASSERT_EQ(Device()->SetLight(0, &light), D3D_OK);
    ASSERT_EQ(Device()->LightEnable(0, TRUE), D3D_OK);
    UseMaterial(Material({0, 0, 1, 1}));
    struct Vertex {
        float x, y, z, nx, ny, nz;
        D3DCOLOR color;
    };
    const Vertex square[] = {{-0.5f, 0.5f, 2, 0, 0, -1, 0xFFFF8000},
                             {0.5f, 0.5f, 2, 0, 0, -1, 0xFFFF8000},
                             {0.5f, -0.5f, 2, 0, 0, -1, 0xFFFF8000},
                             {-0.5f, -0.5f, 2, 0, 0, -1, 0xFFFF8000}};
    struct Case {
        DWORD diffuse, emissive;
        uint32_t expected;
    };
    const Case cases[] = {{D3DMCS_COLOR1, D3DMCS_MATERIAL, 0xFF8000},
                          {D3DMCS_MATERIAL, D3DMCS_MATERIAL, 0x0000FF},
                          {D3DMCS_MATERIAL, D3DMCS_COLOR1, 0xFF80FF},
                          {D3DMCS_COLOR1, D3DMCS_COLOR1, 0xFFFF00}}; // both: twice the colour
    for (const auto& [diffuse, emissive, expected] : cases) {
        SCOPED_TRACE(testing::Message() << diffuse << ", " << emissive);
        ASSERT_EQ(Device()->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, diffuse), D3D_OK);
        ASSERT_EQ(Device()->SetRenderState(D3DRS_EMISSIVEMATERIALSOURCE, emissive), D3D_OK);
        ClearTo(0xFF000000);
        EXPECT_EQ(Draw(kLitFVF | D3DFVF_DIFFUSE, D3DPT_TRIANGLEFAN, 2, square), D3D_OK);
        const uint32_t centre = Centre();
        EXPECT_TRUE(Near(centre, expected, 2)) << std::hex << centre;
    }
}

TEST_F(LightingTest, LightsAreCheckedAndLimitedToEightAtOnce) {
    D3DLIGHT9 light = Directional(0, 0, 0);
    EXPECT_EQ(Device()->SetLight(0, &light), D3DERR_INVALIDCALL); // no direction
    light = AtTheCamera(D3DLIGHT_POINT, 1.0f);
    light.Attenuation1 = -0.5f; // factors run from 0 upwards
    EXPECT_EQ(Device()->SetLight(0, &light), D3DERR_INVALIDCALL);
    light.Type = static_cast<D3DLIGHTTYPE>(4);
    EXPECT_EQ(Device()->SetLight(0, &light), D3DERR_INVALIDCALL);
    EXPECT_EQ(Device()->SetLight(0, nullptr), D3DERR_INVALIDCALL);
    EXPECT_EQ(Device()->SetMaterial(nullptr), D3DERR_INVALIDCALL);
    for (DWORD index = 0; index < 8; ++index)
        EXPECT_EQ(Device()->LightEnable(index * 10, TRUE), D3D_OK);
    EXPECT_EQ(Device()->LightEnable(100, TRUE), D3DERR_INVALIDCALL);
    EXPECT_EQ(Device()->LightEnable(0, TRUE), D3D_OK); // already on
    EXPECT_EQ(Device()->LightEnable(0, FALSE), D3D_OK);
    EXPECT_EQ(Device()->LightEnable(100, TRUE), D3D_OK);
}
